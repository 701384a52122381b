// File > Backup Tourney File through the program's wiring: the copy runs in the Install
// window captioned for a backup, and a copy that fails asks whether to go on and leaves the
// backup made before whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <optional>

#include "core/feedback.h"
#include "core/text.h"
#include "core/services.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "tests/support/answerer.h"
#include "tests/support/bytes.h"
#include "tests/support/support.h"

namespace {

using testsupport::answerer;

// What the Install window showed when it was hidden: its caption and its two labels.
class InstallWindowWatch : public QObject {
 public:
  InstallWindowWatch() { qApp->installEventFilter(this); }
  ~InstallWindowWatch() override { qApp->removeEventFilter(this); }
  QStringList Seen;
  bool Shot = false;  // a picture of the window taken as it hides

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Hide && window && window->objectName() == QLatin1String("Install")) {
      if (Shot) testsupport::Screenshot(window, QStringLiteral("install_backup"));
      Seen << window->windowTitle() + QLatin1Char('|') +
                  testsupport::ControlAs<QLabel>(window, QStringLiteral("FileName"))->text() + QLatin1Char('|') +
                  testsupport::ControlAs<QLabel>(window, QStringLiteral("ToName"))->text();
    }
    return false;
  }
};

class BackupWiring : public bkpro2013test::Wiring {};

TEST_F(BackupWiring, TheBackupCopiesInTheInstallWindowAndAsksWhenTheCopyFails) {
  const QString pool = OpenNewPool(QStringLiteral("office.bk"));
  QString folder;
  core::services().BrowseForFolder = [&](const QString& prompt) {
    EXPECT_EQ(prompt, QStringLiteral("Select the destination for the backup file:"));
    return folder;
  };
  const auto question = [&](const QString& copy, const char* error) {
    return QStringLiteral("An error has been encountered trying to copy\n\n") + pool + QStringLiteral(" to ") + copy +
           QStringLiteral(".\n\nError number: ") + QLatin1String(error) +
           QStringLiteral("\n\nContinue installation anyway?");
  };
  const struct {
    const char* name;
    const char* folder;
    qint64 sizeLimit;  // 0: none
    bool readOnly;     // the folder takes no new file
    int answer;        // to the failed copy's question; 0: none asked
    const char* error;
    bool olderCopy;    // the folder holds the copy of the case before
  } kCases[] = {
      {"copied", "backups", 0, false, 0, nullptr, false},
      {"failed, stopped", "backups", 1000, false, core::IDNO, "61 - Disk full (File too large)", true},
      // Going on leaves nothing more to copy, and nothing was backed up.
      {"failed, went on", "backups", 1000, false, core::IDYES, "61 - Disk full (File too large)", true},
      {"folder that cannot be written", "locked", 0, true, core::IDYES, "70 - Permission denied", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    folder = dir_.file(QString::fromLatin1(c.folder));
    QDir().mkpath(folder);
    const QString copy = folder + QStringLiteral("/office.bk");
    const QByteArray copyBefore = testsupport::ReadBytes(copy);
    const QString older = QFileInfo(copy).isFile() ? core::DateTimeText(QFileInfo(copy).lastModified()) : QString();
    answerer().Clear();
    if (c.answer) answerer().ExpectQuestion(c.answer);
    InstallWindowWatch watch;
    watch.Shot = c.sizeLimit == 0 && !c.readOnly;
    {
      std::optional<testsupport::FileSizeLimit> limit;
      if (c.sizeLimit) limit.emplace(c.sizeLimit);
      std::optional<testsupport::ReadOnlyFolder> locked;
      if (c.readOnly) locked.emplace(folder);
      Trigger("MNU_File_Backup");
    }
    ASSERT_FALSE(watch.Seen.isEmpty()) << "no Install window";
    EXPECT_EQ(watch.Seen.front(), QStringLiteral("Backing Up File|office.bk|") + folder);
    if (!c.error) {
      EXPECT_EQ(answerer().Prompts(), QStringList{QStringLiteral("The following file was backed up:\r\n\r\noffice.bk")});
      EXPECT_TRUE(testsupport::ReadBytes(copy) == testsupport::ReadBytes(pool));
      continue;
    }
    // Whatever the answer, a box says the file was not backed up, why, and which copy the
    // folder holds.
    const QString notBackedUp =
        QStringLiteral("office.bk was not backed up.\r\n\r\nError number: ") + QLatin1String(c.error) +
        (c.olderCopy ? QStringLiteral("\r\n\r\nThe office.bk in ") + folder +
                           QStringLiteral(" is an older copy, from ") + older + QLatin1Char('.')
                     : QString());
    EXPECT_EQ(answerer().Prompts(), (QStringList{question(copy, c.error), notBackedUp}));
    EXPECT_EQ(answerer().Boxes().front().title, QStringLiteral("File Copy Error"));
    EXPECT_EQ(answerer().Boxes().back().title, QStringLiteral("Backup Tourney File"));
    // The older copy, whole, and no part of a later one.
    EXPECT_EQ(testsupport::ReadBytes(copy), copyBefore);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              c.olderCopy ? QStringList{QStringLiteral("office.bk")} : QStringList{});
  }
}

// A backup into the pool's own folder copies each file onto itself: the pool and the files
// kept beside it stay as they were.
TEST_F(BackupWiring, ABackupIntoThePoolsOwnFolderKeepsTheFilesBesideThePool) {
  const QString pool = OpenNewPool(QStringLiteral("office.bk"));
  const QString memory = pool + QStringLiteral(".entries");
  const QString mailing = pool + QStringLiteral(".mailing");
  testsupport::WriteBytes(memory, "the memory of the entries loaded\r\n");
  testsupport::WriteBytes(mailing, "a stopped mailing\r\n");
  const QMap<QString, QByteArray> before{{pool, testsupport::ReadBytes(pool)},
                                         {memory, testsupport::ReadBytes(memory)},
                                         {mailing, testsupport::ReadBytes(mailing)}};
  core::services().BrowseForFolder = [&](const QString&) { return QFileInfo(pool).path(); };
  answerer().Clear();
  Trigger("MNU_File_Backup");
  core::services().BrowseForFolder = {};
  EXPECT_EQ(answerer().Prompts(),
            QStringList{QStringLiteral("The following file was backed up:\r\n\r\noffice.bk\r\n\r\nWith the files kept "
                                       "beside it:\r\n\r\noffice.bk.entries\r\noffice.bk.mailing")});
  for (auto f = before.cbegin(); f != before.cend(); ++f) {
    EXPECT_TRUE(testsupport::ReadBytes(f.key()) == f.value()) << f.key().toStdString() << " changed";
  }
  EXPECT_EQ(QDir(QFileInfo(pool).path()).entryList({QStringLiteral("*office*")}, QDir::Files | QDir::Hidden),
            (QStringList{"office.bk", "office.bk.entries", "office.bk.mailing"}));
}

}  // namespace
