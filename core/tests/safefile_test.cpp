// The one save policy: whole files through a temporary file, their error numbers, and the
// guard that keeps a file which could not be read from being written over.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/codec.h"
#include "core/feedback.h"
#include "core/paths.h"
#include "core/safefile.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/state.h"
#include "tests/support/support.h"

using testsupport::answerer;

namespace {

core::Status WriteText(const QString& path, const QByteArray& bytes) {
  return core::WriteFileSafely(path, [&](QIODevice& out) { return core::WriteAll(out, bytes); });
}

TEST(SafeFile, FailuresLeaveTheOldFileAndSayWhy) {
  testsupport::TempDir dir;
  const QString path = dir.file("list.dat");
  testsupport::WriteBytes(path, "old");
  const core::Status refused =
      core::WriteFileSafely(path, [](QIODevice&) { return core::Status::Error(57, QStringLiteral("Device I/O error")); });
  EXPECT_EQ(refused.Number, 57);
  EXPECT_EQ(testsupport::ReadBytes(path), "old");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"list.dat"}) << "no temporary file is left";

  const core::Status noFolder = WriteText(dir.file("missing/list.dat"), "new");
  EXPECT_EQ(core::ErrorTail(noFolder), "Error: 76/Path not found");
  core::SafeFile plain(dir.file("missing/list.dat"));
  EXPECT_EQ(plain.Open().Number, 76) << "the class and the helper report alike";

  ASSERT_TRUE(WriteText(path, "new").ok());
  EXPECT_EQ(testsupport::ReadBytes(path), "new");
}

class UnreadFileTest : public ::testing::Test {
 protected:
  QString Log() const {
    return core::FromAnsi(testsupport::ReadBytes(core::AppFilePath(core::FILE_SCHEDULE_ERRORS)));
  }
  void SetUp() override {
    core::state().LocalMode = true;
    testsupport::UseProgramFolder(dir.path());
    QDir().mkpath(core::state().ScheduleDataFolder);
    testsupport::WriteBytes(path, "what could not be read");
  }
  testsupport::TempDir dir;
  QString path = dir.file("folders.dat");
};

TEST_F(UnreadFileTest, AMarkedFileIsReplacedOnlyWithTheManagersYes) {
  core::MarkUnreadFile(path, QStringLiteral("folders.dat could not be read."));
  // Another spelling of the same path is the same file.
  EXPECT_TRUE(core::IsUnreadFile(dir.path() + "/./folders.dat"));
  answerer().ExpectQuestion(core::IDNO);
  EXPECT_EQ(WriteText(path, "new").Number, 75);
  EXPECT_EQ(testsupport::ReadBytes(path), "what could not be read");
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].prompt,
            path + " could not be read completely when it was loaded.  Saving now would replace it and lose what "
                   "could not be read.\n\nDo you want to replace it anyway?");
  EXPECT_EQ(answerer().Boxes()[0].buttons, core::MB_YESNO | core::MB_ICONQUESTION | core::MB_DEFBUTTON2);

  answerer().ExpectQuestion(core::IDYES);
  ASSERT_TRUE(WriteText(path, "new").ok());
  EXPECT_EQ(testsupport::ReadBytes(path), "new");
  EXPECT_FALSE(core::IsUnreadFile(path));
  ASSERT_TRUE(WriteText(path, "newer").ok()) << "the yes is not asked for again";
  EXPECT_TRUE(Log().isEmpty());
}

TEST_F(UnreadFileTest, AnUnattendedRunNeverReplacesAMarkedFileAndLogsWhy) {
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  core::MarkUnreadFile(path, QStringLiteral("folders.dat could not be read."));
  EXPECT_FALSE(WriteText(path, "new").ok());
  EXPECT_EQ(testsupport::ReadBytes(path), "what could not be read");
  EXPECT_TRUE(answerer().Boxes().empty());
  const QString log = Log();
  EXPECT_TRUE(log.contains(" - folders.dat could not be read.\r\n")) << log.toStdString();
  EXPECT_TRUE(log.contains(" - " + path + " was not written: it could not be read completely when it was loaded."))
      << log.toStdString();

  // Other files, and the same file once read again, are written as usual.
  EXPECT_TRUE(WriteText(dir.file("other.dat"), "x").ok());
  core::MarkFileRead(path);
  EXPECT_TRUE(WriteText(path, "new").ok());
}

// A local installation keeps everything in the program folder; its documents folder is
// made when a file is first saved there, not by reading the settings.
TEST(LocalDocumentsFolder, IsMadeOnlyWhenAFileIsSavedThere) {
  testsupport::TempDir dir;
  core::state().ProgramFolder = dir.path();
  core::ReadCommandLine(QStringLiteral("LOCAL"));
  core::ReadSettingsAtStartup();
  const QString documents = core::state().MyDocumentsFolder;
  ASSERT_EQ(documents, dir.file("MyDocuments"));
  EXPECT_FALSE(QFileInfo::exists(documents));
  ASSERT_TRUE(WriteText(documents + "/Office.bk", "pool").ok());
  EXPECT_EQ(testsupport::ReadBytes(documents + "/Office.bk"), "pool");
}

}  // namespace
