/*
 * Checks how folder and file paths are worked out, against paths written out by hand. Two tests
 * let UseProgramFolder set the folders up and read them from core::state(), while the table test
 * puts short roots straight into that state for AppFilePath and AppFolderPath to build on. The
 * tests change that shared state, so each value has to be in place before the call that depends on
 * it.
 */
#include <gtest/gtest.h>

#include <QDirIterator>

#include "core/paths.h"
#include "core/services.h"
#include "core/state.h"
#include "tests/support/support.h"

namespace {

// Only the root is cut off, so entries keep their leading slash: /r/a/b under /r gives /a/b. Files
// are not listed, so comparing two results shows changes in folders only.
QStringList Tree(const QString& root) {
  QStringList dirs;
  QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) dirs << it.next().mid(root.size());
  // QDirIterator promises no order, so unsorted listings of the same folders could differ.
  dirs.sort();
  return dirs;
}

TEST(AppPaths, SafeFileComponentsStayInsideTheirFolder) {
  const struct {
    const char* text;
    // A pair of dots becomes one underscore, as does a slash, backslash or tab, while a single dot
    // stays. So a/../b gives a___b, and three dots give an underscore and the dot left over.
    const char* name;
  } kCases[] = {{"Office Pool 2013", "Office Pool 2013"}, {"a/../b", "a___b"}, {"../x", "__x"}, {"a\\b", "a_b"},
                {"..", "_"}, {"...", "_."}, {"x.html", "x.html"}, {"tab\there", "tab_here"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(core::SafeFileComponent(QString::fromLatin1(c.text)), QString::fromLatin1(c.name));
  }
}

}  // namespace

TEST(AppPaths, NormalInstallationFolders) {
  testsupport::TempDir dir;
  const QString program = dir.file("inst/bin");
  testsupport::UseProgramFolder(program);
  const core::State& s = core::state();
  const QString data = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
  EXPECT_EQ(s.UserDataFolder, data + "/Quillmark/Brackora Pro/2013");
  EXPECT_EQ(s.ScheduleDataFolder, data + "/Quillmark/Brackora Scheduler/2013");
  EXPECT_EQ(s.SharedDataFolder, dir.file("inst/share/Quillmark/Brackora Pro/2013"));
  EXPECT_EQ(s.WindowsFolder, QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")));
  EXPECT_TRUE(QFileInfo(s.UserDataFolder + "/remote").isDir());
  EXPECT_TRUE(QFileInfo(s.SharedDataFolder + "/remote").isDir());
  EXPECT_FALSE(QFileInfo(s.ScheduleDataFolder + "/remote").exists());

  // A second start creates nothing.
  const QStringList before = Tree(data) + Tree(dir.path());
  core::InitAppFolders();
  EXPECT_EQ(Tree(data) + Tree(dir.path()), before);
}

TEST(AppPaths, LocalModeKeepsEverythingUnderTheProgramFolder) {
  testsupport::TempDir dir;
  // Has to come before UseProgramFolder, as the folders are settled there.
  core::state().LocalMode = true;
  testsupport::UseProgramFolder(dir.path());
  const core::State& s = core::state();
  EXPECT_EQ(s.UserDataFolder, dir.file("UserAppData"));
  EXPECT_EQ(s.ScheduleDataFolder, s.UserDataFolder);
  EXPECT_EQ(s.SharedDataFolder, dir.file("SharedAppData"));
  EXPECT_EQ(s.MyDocumentsFolder, dir.file("MyDocuments"));
  EXPECT_EQ(s.MyPicturesFolder, dir.file("MyPictures"));
  EXPECT_TRUE(Tree(dir.path()).isEmpty());  // nothing is created
}

TEST(AppPaths, FileAndFolderTables) {
  core::State& s = core::state();
  // Each folder gets its own root, so the start of a result shows which one it was built on.
  s.ProgramFolder = "/p";
  s.UserDataFolder = "/u";
  s.SharedDataFolder = "/s";
  s.ScheduleDataFolder = "/k";
  // The padding checks that both values are trimmed before they are joined into
  // tournamententry.html.
  core::services().PoolValue = [](const QString& n) {
    return n == "TourneyEntryFile" ? QStringLiteral("tournamententry   ") : QStringLiteral(" .html ");
  };
  const struct {
    int index;
    const char* path;
  } kFiles[] = {
      {0, ""}, {16, ""}, {26, ""}, {38, ""}, {43, ""},
      {core::FILE_MAIL_MESSAGE, "/u/mailmessage.txt"},
      {core::FILE_SCHEDULE_ERRORS, "/k/scheduleerr.txt"},
      {core::FILE_TEMPLATES, "/s/template.dat"},
      {core::FILE_TEMPLATES_BACKUP, "/s/template.dat_backup."},
      {core::FILE_REMOTE_ENTRY_PAGE, "/u/remote/tournamententry.html"},
      {core::FILE_HISTORY, "/s/history/"},
      {core::FILE_SCHEDULE, "/k/schedule.dat"},
      {core::FILE_SCHEDULER_CHECK, "/k/amirunning.dat"},
      {core::FILE_SCHEDULER_PROGRAM, "/p/bks2013"},
      {core::FILE_FAST_SPLASH, "/u/splash.fast"},
      {core::FILE_REMOTE_PROGRAM, "/p/remote/bkremote"},
      {core::FILE_HOSTED_ZIP, "/u/myQuillmark.zip"},
      {core::FILE_DATABASE_DEFINITION, "/s/db/database.txt"},
      {core::FILE_CUSTOM_DICTIONARY, "/u/custom.dct"},
  };
  for (const auto& c : kFiles) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(core::AppFilePath(c.index), QString::fromLatin1(c.path));
  }
  const struct {
    int index;
    // FOLDER_TEMP has a path without a closing slash, unlike the other folders here, so code that
    // appends a file name must add one.
    const char* path;
  } kFolders[] = {
      {0, ""}, {10, ""},
      {core::FOLDER_IMAGES, "/s/images/"}, {core::FOLDER_REMOTE_PROGRAM, "/p/remote/"},
      {core::FOLDER_SHARED, "/s/"}, {core::FOLDER_TEMP, "/u/temp"}, {core::FOLDER_SAMPLES, "/s/samples/"},
  };
  for (const auto& c : kFolders) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(core::AppFolderPath(c.index), QString::fromLatin1(c.path));
  }
}
