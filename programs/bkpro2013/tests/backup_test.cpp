// File > Backup Tourney File through the program's wiring: the copy runs in the Install
// window captioned for a backup, and a copy that fails asks whether to go on and leaves the
// backup made before whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QProcess>
#include <optional>

#include "core/feedback.h"
#include "core/text.h"
#include "core/services.h"
#include "core/sidefile.h"
#include "pool/entrymemory.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "poolops/mailresume.h"
#include "programs/bkpro2013/tests/permailing.h"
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

class BackupWiring : public bkpro2013test::PerPlayerMailing {};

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

// A backup into the pool's own folder, or into a link to it, would copy the pool onto
// itself: nothing is backed up and the box says so; the pool and the files kept beside it
// stay as they were, and pooltool's backup fails the same way.
TEST_F(BackupWiring, ABackupIntoThePoolsOwnFolderSaysNothingWasBackedUpAndKeepsTheFiles) {
  const QString pool = OpenNewPool(QStringLiteral("office.bk"));
  const QString folder = QFileInfo(pool).path();
  const QString memory = pool + QStringLiteral(".entries");
  const QString mailing = pool + QStringLiteral(".mailing");
  pool::EntryMemory remembered;
  remembered.Remember(pool::EntryMemory::Digest(QStringLiteral("an entry")), pool::EntryMemory::PlayerKey(QStringLiteral("Able")));
  testsupport::WriteBytes(memory, core::SealSideFile(remembered.Bytes()));
  poolops::StoppedMailing stopped;
  stopped.NotYetMailed = QStringList{QStringLiteral("Baker")};
  testsupport::WriteBytes(mailing, core::SealSideFile(poolops::StoppedMailingBytes(stopped)));
  const QString link = dir_.file(QStringLiteral("linked"));
  ASSERT_TRUE(QFile::link(folder, link));
  const QMap<QString, QByteArray> before{{pool, testsupport::ReadBytes(pool)},
                                         {memory, testsupport::ReadBytes(memory)},
                                         {mailing, testsupport::ReadBytes(mailing)}};
  const QStringList listed = QDir(folder).entryList({QStringLiteral("*office*")}, QDir::Files | QDir::Hidden);
  const struct {
    const char* name;
    QString folder;
  } kCases[] = {{"its own folder", folder}, {"a link to its folder", link}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    core::services().BrowseForFolder = [&](const QString&) { return c.folder; };
    answerer().Clear();
    Trigger("MNU_File_Backup");
    core::services().BrowseForFolder = {};
    EXPECT_EQ(answerer().Prompts(),
              QStringList{QStringLiteral("office.bk was not backed up.\r\n\r\n") + c.folder +
                          QStringLiteral(" is the pool's own folder, so nothing was copied.  Choose another folder "
                                         "for the backup.")});
    EXPECT_EQ(answerer().Boxes().back().title, QStringLiteral("Backup Tourney File"));
    if (c.folder == folder) ShootBox(QStringLiteral("own folder"), QStringLiteral("box-backup-own-folder"));
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(testsupport::PoolToolPath(), {QStringLiteral("backup"), pool, c.folder});
    ASSERT_TRUE(tool.waitForFinished(30000));
    const QString said = QString::fromUtf8(tool.readAll());
    EXPECT_EQ(tool.exitCode(), 1) << qPrintable(said);
    EXPECT_TRUE(said.contains(QStringLiteral("is the pool's own folder"))) << qPrintable(said);
    for (auto f = before.cbegin(); f != before.cend(); ++f) {
      EXPECT_TRUE(testsupport::ReadBytes(f.key()) == f.value()) << f.key().toStdString() << " changed";
    }
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*office*")}, QDir::Files | QDir::Hidden), listed);
  }
}

// Backup Tourney File run by pooltool, killed or with one step failing at each file step in
// the backup folder, over an earlier backup whose stopped mailing has Baker and Cole still to
// mail: opening the backup afterwards finds the earlier copy with its own memory of entries
// and its waiting players, or the new copy with none but its own.
class StoppedBackup : public bkpro2013test::PerPlayerMailing {
 protected:
  using Files = QMap<QString, QByteArray>;
  static Files FilesOf(const QString& folder) {
    Files files;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
      files.insert(name, testsupport::ReadBytes(folder + QLatin1Char('/') + name));
    }
    return files;
  }
  static void Lay(const QString& folder, const Files& files) {
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    for (auto f = files.cbegin(); f != files.cend(); ++f) testsupport::WriteBytes(folder + QLatin1Char('/') + f.key(), f.value());
  }
  static pool::EntryMemory Remembered(const char* entry) {
    pool::EntryMemory memory;
    memory.Remember(pool::EntryMemory::Digest(QString::fromLatin1(entry)), pool::EntryMemory::PlayerKey(QStringLiteral("Able")));
    return memory;
  }
  // pooltool's backup of the pool into the folder; true when it was killed.
  static bool Backup(const QString& poolFile, const QString& folder, int stop, testsupport::FileStepAction action,
                     const QString& log = {}) {
    QProcess tool;
    tool.setProcessEnvironment(
        testsupport::WithFileSteps(QProcessEnvironment::systemEnvironment(), folder, stop, action, log));
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(testsupport::PoolToolPath(), {QStringLiteral("backup"), poolFile, folder});
    EXPECT_TRUE(tool.waitForFinished(30000));
    return tool.exitStatus() == QProcess::CrashExit;
  }
};

TEST_F(StoppedBackup, StoppedAtAnyStepTheEarlierBackupKeepsItsOwnFilesAndTheNewCopyOnlyItsOwn) {
  const QString pools = dir_.file(QStringLiteral("pools"));
  QDir().mkpath(pools);
  const QString poolFile = StopAfterAble(QStringLiteral("pools/office.bk"));
  const pool::EntryMemory earlierMemory = Remembered("an earlier entry");
  pool::state().LoadedEntries = earlierMemory;
  poolops::SavePool(QStringLiteral("NORMAL"));
  const Files earlier = FilesOf(pools);
  ASSERT_EQ(earlier.keys(), (QStringList{"office.bk", "office.bk.entries", "office.bk.mailing"}));
  // The pool now: its mailing finished, a later entry remembered.
  ASSERT_TRUE(poolops::ForgetStoppedMailing().ok());
  const pool::EntryMemory laterMemory = Remembered("a later entry");
  pool::state().LoadedEntries = laterMemory;
  pool::state().Setup.SetText(u"Tourney_Name", QStringLiteral("Office Pool, later"));
  poolops::SavePool(QStringLiteral("NORMAL"));
  const Files current = FilesOf(pools);
  ASSERT_NE(current.value(QStringLiteral("office.bk")), earlier.value(QStringLiteral("office.bk")));

  const QString backups = dir_.file(QStringLiteral("backups"));
  const QString copy = backups + QStringLiteral("/office.bk");
  const QString log = dir_.file(QStringLiteral("backup-steps.log"));
  Lay(backups, earlier);
  ASSERT_FALSE(Backup(poolFile, backups, 0, testsupport::FileStepAction::Kill, log));
  const QStringList steps = testsupport::FileStepsLogged(log);
  ASSERT_FALSE(steps.isEmpty());
  for (int stop = 1; stop <= steps.size(); ++stop) {
    for (const auto action : {testsupport::FileStepAction::Kill, testsupport::FileStepAction::Fail}) {
      const bool kill = action == testsupport::FileStepAction::Kill;
      SCOPED_TRACE(QStringLiteral("%1 at step %2: %3").arg(kill ? "killed" : "failed").arg(stop).arg(steps[stop - 1]).toStdString());
      Lay(backups, earlier);
      ASSERT_EQ(Backup(poolFile, backups, stop, action), kill);
      const QByteArray copied = testsupport::ReadBytes(copy);
      const bool isEarlier = copied == earlier.value(QStringLiteral("office.bk"));
      ASSERT_TRUE(isEarlier || copied == current.value(QStringLiteral("office.bk"))) << "the copy is neither backup";
      testsupport::answerer().Clear();
      Open(copy);
      const QStringList chosen = bkpro2013test::ChosenWhenTheListOpens(ListCommand);
      const QByteArray remembered = pool::state().LoadedEntries.Bytes();
      if (isEarlier) {
        EXPECT_EQ(chosen, kWaiting) << "the earlier backup lost its stopped mailing";
        EXPECT_TRUE(remembered == earlierMemory.Bytes()) << "the earlier backup lost its memory of entries";
      } else {
        EXPECT_TRUE(chosen.isEmpty()) << qPrintable(chosen.join(','));
        EXPECT_TRUE(remembered == pool::EntryMemory().Bytes() || remembered == laterMemory.Bytes())
            << "the new copy has a memory not its own";
      }
      EXPECT_TRUE(testsupport::answerer().Prompts().filter(QStringLiteral("mailing")).isEmpty())
          << qPrintable(testsupport::answerer().Prompts().join('\n'));
    }
  }
}

}  // namespace
