// File > Backup Tourney File through the program's wiring: the copy runs in the Install
// window captioned for a backup, and a copy that fails asks whether to go on and leaves the
// backup made before whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QProcess>
#include <optional>

#include "core/feedback.h"
#include "core/heldfiles.h"
#include "core/text.h"
#include "core/services.h"
#include "core/sidefile.h"
#include "pool/entrymemory.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "poolops/mailresume.h"
#include "programs/bkpro2013/tests/builtmanager.h"
#include "programs/bkpro2013/tests/permailing.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "tests/support/answerer.h"
#include "tests/support/bytes.h"
#include "tests/support/support.h"

namespace {

using bkpro2013test::FileSteps;
using bkpro2013test::ManagerRun;
using bkpro2013test::RunBuiltManager;
using testsupport::answerer;
using testsupport::FileStepAction;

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

// A file kept beside the pool that cannot be copied (a folder stands in its place in the
// backup folder): the copy and its files go in as one set, so nothing is backed up; the
// question and the box name the file with why, and pooltool's backup fails naming each file.
TEST_F(BackupWiring, ASideFileThatCannotBeCopiedLeavesNothingBackedUpAndIsNamed) {
  const QString pool = StopAfterAble(QStringLiteral("office.bk"));
  pool::state().LoadedEntries.Remember(pool::EntryMemory::Digest(QStringLiteral("an entry")),
                                       pool::EntryMemory::PlayerKey(QStringLiteral("Able")));
  poolops::SavePool(QStringLiteral("NORMAL"));
  ASSERT_TRUE(QFile::exists(pool + QStringLiteral(".entries")));
  ASSERT_TRUE(QFile::exists(pool + QStringLiteral(".mailing")));
  const QString folder = dir_.file(QStringLiteral("backups"));
  QDir().mkpath(folder + QStringLiteral("/office.bk.entries"));
  core::services().BrowseForFolder = [&](const QString&) { return folder; };
  answerer().Clear();
  answerer().ExpectQuestion(core::IDNO);  // continue after the failed copy
  Trigger("MNU_File_Backup");
  core::services().BrowseForFolder = {};
  const QString why = QStringLiteral("Error number: 75 - Path/File access error (Is a directory); the office.bk.entries "
                                     "kept beside it could not be copied");
  EXPECT_EQ(answerer().Prompts(),
            (QStringList{QStringLiteral("An error has been encountered trying to copy\n\n") + pool + QStringLiteral(" to ") +
                             folder + QStringLiteral("/office.bk.\n\n") + why +
                             QStringLiteral("\n\nContinue installation anyway?"),
                         QStringLiteral("office.bk was not backed up.\r\n\r\n") + why}));
  EXPECT_EQ(answerer().Boxes().back().buttons & core::MB_ICONEXCLAMATION, core::MB_ICONEXCLAMATION);
  ShootBox(QStringLiteral("kept beside it could not be copied"), QStringLiteral("box-backup-side-file-not-copied"));
  EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("office.bk.entries")});

  QProcess tool;
  tool.start(testsupport::PoolToolPath(), {QStringLiteral("backup"), pool, folder});
  ASSERT_TRUE(tool.waitForFinished(30000));
  const QString err = QString::fromUtf8(tool.readAllStandardError());
  EXPECT_EQ(tool.exitCode(), 1) << qPrintable(err);
  EXPECT_TRUE(err.endsWith(QStringLiteral("pooltool: office.bk was not backed up\npooltool: office.bk.entries was not "
                                          "backed up\npooltool: office.bk.mailing was not backed up\n")))
      << qPrintable(err);
  EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("office.bk.entries")});
}

// Backup Tourney File run by pooltool, killed or with one step failing at each file step in
// the backup folder, over an earlier backup whose stopped mailing has Baker and Cole still to
// mail: the folder holds the earlier copy with its own memory of entries and its waiting
// players, or the new copy with its own files, never a mix (after a kill, once the first open
// has settled what it left).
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
  // pooltool run in the environment; what it said, its output and errors together. *killed
  // tells whether it was killed, *exitCode how it ended.
  static QString Tool(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                      bool* killed = nullptr, int* exitCode = nullptr) {
    QProcess tool;
    tool.setProcessEnvironment(env);
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(testsupport::PoolToolPath(), args);
    EXPECT_TRUE(tool.waitForFinished(30000));
    if (killed) *killed = tool.exitStatus() == QProcess::CrashExit;
    if (exitCode) *exitCode = tool.exitCode();
    return QString::fromUtf8(tool.readAll());
  }
  // The number of the file step (1 the first) at which pooltool's backup of the pool renames its
  // new copy over the earlier one in the folder; 0 when it has none. The backup is made.
  int StepRenamingTheCopy(const QString& poolFile, const QString& folder, const QString& copy) {
    const QString log = dir_.file(QStringLiteral("backup-steps.log"));
    QFile::remove(log);
    EXPECT_FALSE(Backup(poolFile, folder, 0, testsupport::FileStepAction::Kill, log));
    const QStringList steps = testsupport::FileStepsLogged(log);
    for (qsizetype i = steps.size() - 1; i >= 0; --i) {
      if (steps[i].startsWith(QStringLiteral("rename ")) && steps[i].endsWith(QStringLiteral(" -> ") + copy)) {
        return static_cast<int>(i + 1);
      }
    }
    ADD_FAILURE() << "no rename onto " << qPrintable(copy) << ":\n" << qPrintable(steps.join('\n'));
    return 0;
  }
  // The pool in the folder pools: saved once with a stopped mailing (Baker and Cole still to
  // mail) and the memory of an earlier entry, the files the folder then held in *earlier; then
  // its mailing finished and a later entry remembered in place of the earlier, the files it
  // holds now in *current.
  QString EarlierAndCurrentPool(Files* earlier, Files* current) {
    const QString pools = dir_.file(QStringLiteral("pools"));
    QDir().mkpath(pools);
    const QString poolFile = StopAfterAble(QStringLiteral("pools/office.bk"));
    pool::state().LoadedEntries = kEarlierMemory;
    poolops::SavePool(QStringLiteral("NORMAL"));
    *earlier = FilesOf(pools);
    EXPECT_EQ(earlier->keys(), (QStringList{"office.bk", "office.bk.entries", "office.bk.mailing"}));
    EXPECT_TRUE(poolops::ForgetStoppedMailing().ok());
    pool::state().LoadedEntries = kLaterMemory;
    pool::state().Setup.SetText(u"Tourney_Name", QStringLiteral("Office Pool, later"));
    poolops::SavePool(QStringLiteral("NORMAL"));
    *current = FilesOf(pools);
    EXPECT_EQ(current->keys(), (QStringList{"office.bk", "office.bk.entries"}));
    EXPECT_NE(current->value(QStringLiteral("office.bk")), earlier->value(QStringLiteral("office.bk")));
    return poolFile;
  }
  inline static const pool::EntryMemory kEarlierMemory = Remembered("an earlier entry");
  inline static const pool::EntryMemory kLaterMemory = Remembered("a later entry");
  // The held file of the side file (its name) in the folder that holds it for the owner's
  // bytes: a backup stopped as its copy took the earlier one's place holds the earlier copy's
  // files and its own new ones, each for its copy. "" when there is none but one.
  static QString HeldFor(const QString& folder, const QString& side, const QByteArray& owner) {
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(owner, QCryptographicHash::Sha256).toHex());
    QStringList found;
    for (const QString& name : QDir(folder).entryList({QLatin1Char('.') + side + QStringLiteral(".~*.held")},
                                                      QDir::Files | QDir::Hidden)) {
      const std::optional<core::HeldFile> held = core::ParseHeldFile(testsupport::ReadBytes(folder + QLatin1Char('/') + name));
      if (held && held->OwnerDigest == digest) found << folder + QLatin1Char('/') + name;
    }
    return found.size() == 1 ? found.front() : QString();
  }
  // pooltool's backup of the pool into the folder; true when it was killed.
  static bool Backup(const QString& poolFile, const QString& folder, int stop, testsupport::FileStepAction action,
                     const QString& log = {}) {
    bool killed = false;
    Tool({QStringLiteral("backup"), poolFile, folder},
         testsupport::WithFileSteps(QProcessEnvironment::systemEnvironment(), folder, stop, action, log), &killed);
    return killed;
  }
};

TEST_F(StoppedBackup, StoppedAtAnyStepTheFolderHoldsTheEarlierSetOrTheNewOneWhole) {
  Files earlier;
  Files current;
  const QString poolFile = EarlierAndCurrentPool(&earlier, &current);
  ASSERT_FALSE(HasFailure());

  const QString backups = dir_.file(QStringLiteral("backups"));
  const QString copy = backups + QStringLiteral("/office.bk");
  const QString log = dir_.file(QStringLiteral("backup-steps.log"));
  Lay(backups, earlier);
  ASSERT_FALSE(Backup(poolFile, backups, 0, testsupport::FileStepAction::Kill, log));
  ASSERT_EQ(FilesOf(backups), current);
  const QStringList steps = testsupport::FileStepsLogged(log);
  ASSERT_GE(steps.filter(QStringLiteral("write ")).size(), 2) << qPrintable(steps.join('\n'));
  int earlierKept = 0;
  for (int stop = 1; stop <= steps.size(); ++stop) {
    for (const auto action : {testsupport::FileStepAction::Kill, testsupport::FileStepAction::Fail}) {
      const bool kill = action == testsupport::FileStepAction::Kill;
      SCOPED_TRACE(QStringLiteral("%1 at step %2: %3").arg(kill ? "killed" : "failed").arg(stop).arg(steps[stop - 1]).toStdString());
      Lay(backups, earlier);
      bool killed = false;
      int exitCode = -1;
      const QString said = Tool({QStringLiteral("backup"), poolFile, backups},
                                testsupport::WithFileSteps(QProcessEnvironment::systemEnvironment(), backups, stop, action),
                                &killed, &exitCode);
      ASSERT_EQ(killed, kill) << qPrintable(said);
      const bool isEarlier = testsupport::ReadBytes(copy) == earlier.value(QStringLiteral("office.bk"));
      if (!kill) {
        // A failure leaves one set whole, and says which.
        EXPECT_EQ(FilesOf(backups), isEarlier ? earlier : current) << "the folder holds a mix";
        EXPECT_EQ(exitCode, isEarlier ? 1 : 0) << qPrintable(said);
        EXPECT_EQ(said.contains(QStringLiteral("office.bk was not backed up")), isEarlier) << qPrintable(said);
        earlierKept += isEarlier ? 1 : 0;
      }
      // The first open of the copy settles what a kill left: one set, whole.
      testsupport::answerer().Clear();
      Open(copy);
      const QStringList chosen = bkpro2013test::ChosenWhenTheListOpens(ListCommand);
      const QByteArray remembered = pool::state().LoadedEntries.Bytes();
      EXPECT_EQ(FilesOf(backups), isEarlier ? earlier : current) << "the folder holds a mix";
      if (isEarlier) {
        EXPECT_EQ(chosen, kWaiting) << "the earlier backup lost its stopped mailing";
        EXPECT_TRUE(remembered == kEarlierMemory.Bytes()) << "the earlier backup lost its memory of entries";
      } else {
        EXPECT_TRUE(chosen.isEmpty()) << qPrintable(chosen.join(','));
        EXPECT_TRUE(remembered == kLaterMemory.Bytes()) << "the new copy lost its memory of entries";
      }
      EXPECT_TRUE(testsupport::answerer().Prompts().filter(QStringLiteral("mailing")).isEmpty())
          << qPrintable(testsupport::answerer().Prompts().join('\n'));
    }
  }
  EXPECT_GT(earlierKept, 0);
}

// pooltool's backup with one step failing at each file step in the backup folder: it exits 0
// only when the folder holds the pool and each file kept beside it as they are, and names
// every file it did not back up.
TEST_F(StoppedBackup, ABackupThatMissedAnyFileSaysWhichAndFails) {
  const QString pools = dir_.file(QStringLiteral("pools"));
  QDir().mkpath(pools);
  const QString poolFile = StopAfterAble(QStringLiteral("pools/office.bk"));
  pool::state().LoadedEntries = Remembered("an entry");
  poolops::SavePool(QStringLiteral("NORMAL"));
  const Files current = FilesOf(pools);
  ASSERT_EQ(current.keys(), (QStringList{"office.bk", "office.bk.entries", "office.bk.mailing"}));

  const QString backups = dir_.file(QStringLiteral("backups"));
  const QString log = dir_.file(QStringLiteral("backup-steps.log"));
  Lay(backups, {});
  ASSERT_FALSE(Backup(poolFile, backups, 0, testsupport::FileStepAction::Kill, log));
  ASSERT_EQ(FilesOf(backups), current);
  const QStringList steps = testsupport::FileStepsLogged(log);
  ASSERT_GE(steps.filter(QStringLiteral("write ")).size(), 3) << qPrintable(steps.join('\n'));
  int missedAny = 0;
  for (int stop = 1; stop <= steps.size(); ++stop) {
    SCOPED_TRACE(QStringLiteral("failed at step %1: %2").arg(stop).arg(steps[stop - 1]).toStdString());
    Lay(backups, {});
    int exitCode = -1;
    const QString said = Tool({QStringLiteral("backup"), poolFile, backups},
                              testsupport::WithFileSteps(QProcessEnvironment::systemEnvironment(), backups, stop,
                                                         testsupport::FileStepAction::Fail),
                              nullptr, &exitCode);
    const Files backedUp = FilesOf(backups);
    QStringList missed;
    for (auto f = current.cbegin(); f != current.cend(); ++f) {
      if (backedUp.value(f.key()) != f.value()) missed << f.key();
    }
    missedAny += missed.isEmpty() ? 0 : 1;
    EXPECT_EQ(exitCode, missed.isEmpty() ? 0 : 1) << qPrintable(said);
    for (const QString& name : missed) {
      EXPECT_TRUE(said.contains(QStringLiteral("pooltool: ") + name + QStringLiteral(" was not backed up")))
          << qPrintable(said);
    }
  }
  EXPECT_GT(missedAny, 0);
}

// A backup over an earlier one killed between holding the earlier one's files and renaming the
// new copy over it, a held file then damaged (a bit changed, cut short): the first settling of
// the folder (an open, a save, the next backup) sets it aside as a damaged file beside the pool
// is, with the word that names the file it was held for; the undamaged one still goes back.
TEST_F(StoppedBackup, AHeldFileDamagedAfterTheKillIsSetAsideOnceWithAWordNamingItsFile) {
  const QString pools = dir_.file(QStringLiteral("pools"));
  const QString backups = dir_.file(QStringLiteral("backups"));
  const QString poolFile = pools + QStringLiteral("/office.bk");
  const QString copy = backups + QStringLiteral("/office.bk");
  QDir().mkpath(pools);
  Tool({QStringLiteral("new"), poolFile});
  Tool({QStringLiteral("add-players"), poolFile, QStringLiteral("5"), QStringLiteral("--seed"), QStringLiteral("2")});
  // The earlier backup: its mailing has all five still to mail, the third in doubt.
  QDir().mkpath(backups);
  ASSERT_TRUE(QFile::copy(poolFile, copy));
  poolops::StoppedMailing stopped;
  for (int n = 1; n <= 5; ++n) stopped.NotYetMailed << QStringLiteral("Player %1").arg(n, 4, 10, QLatin1Char('0'));
  stopped.Sending = stopped.NotYetMailed[2];
  ASSERT_TRUE(core::WriteSideFile(poolops::StoppedMailingPath(copy), poolops::StoppedMailingBytes(stopped)).ok());
  ASSERT_TRUE(pool::WriteEntryMemory(copy, Remembered("an earlier entry")).ok());
  const Files earlier = FilesOf(backups);
  Tool({QStringLiteral("add-players"), poolFile, QStringLiteral("1"), QStringLiteral("--seed"), QStringLiteral("5")});
  ASSERT_NE(testsupport::ReadBytes(poolFile), earlier.value(QStringLiteral("office.bk")));

  // The step that renames the new copy over the earlier one, its files held.
  Lay(backups, earlier);
  const int rename = StepRenamingTheCopy(poolFile, backups, copy);
  ASSERT_GT(rename, 0);

  const QString mailingLost = QStringLiteral(
      "The stopped Player Picks mailing it held cannot be resumed, and which players it had already mailed is not "
      "known.");
  const QString entriesLost = QStringLiteral(
      "The web entries it remembered as loaded are now held against the players in the pool, as for a pool without "
      "that file.");
  enum class Damage { None, FlippedBit, CutShort };
  enum class Settling { Open, Save, Backup };
  const struct {
    const char* name;
    const char* side;
    Damage damage;
    Settling settling;
  } kCases[] = {
      {"undamaged, opened", ".mailing", Damage::None, Settling::Open},
      {"mailing, a bit flipped, opened", ".mailing", Damage::FlippedBit, Settling::Open},
      {"mailing, cut short, opened", ".mailing", Damage::CutShort, Settling::Open},
      {"entries, a bit flipped, opened", ".entries", Damage::FlippedBit, Settling::Open},
      {"entries, cut short, opened", ".entries", Damage::CutShort, Settling::Open},
      {"mailing, a bit flipped, saved", ".mailing", Damage::FlippedBit, Settling::Save},
      {"entries, cut short, saved", ".entries", Damage::CutShort, Settling::Save},
      {"mailing, cut short, backed up again", ".mailing", Damage::CutShort, Settling::Backup},
      {"entries, a bit flipped, backed up again", ".entries", Damage::FlippedBit, Settling::Backup},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Lay(backups, earlier);
    // A save settles what was held after the pool was opened.
    if (c.settling == Settling::Save) Open(copy);
    ASSERT_TRUE(Backup(poolFile, backups, rename, testsupport::FileStepAction::Kill));
    const QString side = copy + QLatin1String(c.side);
    const QString aside = side + QStringLiteral(".damaged");
    const QStringList held = QDir(backups).entryList({QLatin1Char('.') + QFileInfo(side).fileName() + QStringLiteral(".~*.held")},
                                                     QDir::Files | QDir::Hidden);
    ASSERT_EQ(held.size(), 1) << "the backup was not stopped with the file held";
    const QString heldPath = backups + QLatin1Char('/') + held.front();
    QByteArray damaged = testsupport::ReadBytes(heldPath);
    if (c.damage == Damage::FlippedBit) damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x04);
    if (c.damage == Damage::CutShort) damaged.truncate(damaged.size() - 40);
    testsupport::WriteBytes(heldPath, damaged);

    QString said;
    switch (c.settling) {
      case Settling::Open:
        said = Tool({QStringLiteral("dialog"), QStringLiteral("PrtPicks"), copy, QStringLiteral("--press"), QStringLiteral("BUT_Ok")});
        break;
      case Settling::Save:
        testsupport::answerer().Clear();
        poolops::SavePool(QStringLiteral("NORMAL"));
        said = testsupport::answerer().Prompts().join('\n');
        break;
      case Settling::Backup:
        said = Tool({QStringLiteral("backup"), poolFile, backups});
        break;
    }
    const QString word = core::SetAsideNotice(side, aside, QLatin1String(c.side) == QLatin1String(".mailing") ? mailingLost : entriesLost);
    EXPECT_TRUE(QDir(backups).entryList({QStringLiteral(".*.held")}, QDir::Files | QDir::Hidden).isEmpty())
        << "a held file was left under its hidden name";
    if (c.damage == Damage::None) {
      EXPECT_FALSE(said.contains(QStringLiteral("not as the program wrote it"))) << qPrintable(said);
      EXPECT_FALSE(QFile::exists(aside));
      EXPECT_TRUE(said.contains(QStringLiteral("SelectedPlayerCount=5"))) << qPrintable(said);
      continue;
    }
    EXPECT_TRUE(said.contains(word)) << qPrintable(said);
    if (c.settling == Settling::Save && c.damage == Damage::FlippedBit) ShootBox(word, QStringLiteral("box-held-file-set-aside"));
    EXPECT_EQ(said.count(QStringLiteral("not as the program wrote it")), 1) << qPrintable(said);
    EXPECT_TRUE(testsupport::ReadBytes(aside) == damaged) << "the damaged file is not kept whole beside the pool";
    if (c.settling == Settling::Open) {
      // The other file was held whole and went back: the mailing waits for its five players
      // unless it was the damaged one.
      const bool mailingLostHere = QLatin1String(c.side) == QLatin1String(".mailing");
      EXPECT_TRUE(said.contains(mailingLostHere ? QStringLiteral("SelectedPlayerCount=0") : QStringLiteral("SelectedPlayerCount=5")))
          << qPrintable(said);
    }
    // Said once: the next open of the copy says nothing of it, and the damaged file stays.
    const QString again = Tool({QStringLiteral("dialog"), QStringLiteral("PrtPicks"), copy, QStringLiteral("--press"), QStringLiteral("BUT_Ok")});
    EXPECT_FALSE(again.contains(QStringLiteral("not as the program wrote it"))) << qPrintable(again);
    EXPECT_TRUE(testsupport::ReadBytes(aside) == damaged);
  }
}

// A backup killed as it renamed its copy over an earlier one, the earlier copy's held stopped
// mailing then damaged, and the next backup of a pool that keeps a stopped mailing of its own:
// that backup writes the pool's mailing beside the new copy before it settles the folder, so
// the damaged file was an earlier copy of a mailing that stands. The word says that, and that
// the mailing in place is used, not that a mailing is lost; the copy's mailing resumes. By the
// tool, and by File > Backup Tourney File in the program.
TEST_F(StoppedBackup, ADamagedHeldCopyOfASideFileThatStandsIsSaidToBeAnEarlierCopy) {
  const QString pools = dir_.file(QStringLiteral("pools"));
  const QString backups = dir_.file(QStringLiteral("backups"));
  QDir().mkpath(pools);
  QDir().mkpath(backups);
  const QString poolFile = StopAfterAble(QStringLiteral("pools/office.bk"));
  const QString first = Tool({QStringLiteral("backup"), poolFile, backups});
  const Files earlier = FilesOf(backups);
  ASSERT_TRUE(earlier.contains(QStringLiteral("office.bk.mailing"))) << qPrintable(first);
  // The pool changed since: the next backup's copy is another file than the earlier one.
  pool::state().Setup.SetText(u"Tourney_Name", QStringLiteral("Office Pool, later"));
  poolops::SavePool(QStringLiteral("NORMAL"));

  const QString copy = backups + QStringLiteral("/office.bk");
  const QString mailing = copy + QStringLiteral(".mailing");
  Lay(backups, earlier);
  const int rename = StepRenamingTheCopy(poolFile, backups, copy);
  ASSERT_GT(rename, 0);
  const QString word = poolops::HeldCopySetAsideNotice(mailing, mailing + QStringLiteral(".damaged"));
  EXPECT_EQ(word, QStringLiteral("An earlier copy of ") + mailing + QStringLiteral(" is not as the program wrote it, so it "
                                                                                     "was set aside as ") +
                      mailing + QStringLiteral(".damaged and not used.  The file ") + mailing +
                      QStringLiteral(" in place is used."));

  const struct {
    const char* name;
    bool window;
  } kCases[] = {{"pooltool backup", false}, {"File > Backup Tourney File", true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Lay(backups, earlier);
    ASSERT_TRUE(Backup(poolFile, backups, rename, testsupport::FileStepAction::Kill));
    const QString heldPath = HeldFor(backups, QStringLiteral("office.bk.mailing"), earlier.value(QStringLiteral("office.bk")));
    ASSERT_FALSE(heldPath.isEmpty()) << "the backup was not stopped with the earlier mailing held";
    QByteArray damaged = testsupport::ReadBytes(heldPath);
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x04);
    testsupport::WriteBytes(heldPath, damaged);

    QString said;
    if (c.window) {
      Open(poolFile);
      core::services().BrowseForFolder = [&backups](const QString&) { return backups; };
      answerer().Clear();
      Trigger("MNU_File_Backup");
      core::services().BrowseForFolder = {};
      said = answerer().Prompts().join('\n');
      ShootBox(QStringLiteral("An earlier copy of"), QStringLiteral("box-held-copy-set-aside"));
    } else {
      said = Tool({QStringLiteral("backup"), poolFile, backups});
    }
    EXPECT_TRUE(said.contains(word)) << qPrintable(said);
    EXPECT_FALSE(said.contains(QStringLiteral("cannot be resumed"))) << qPrintable(said);
    EXPECT_TRUE(said.contains(QStringLiteral("office.bk.mailing"))) << qPrintable(said);
    EXPECT_TRUE(testsupport::ReadBytes(mailing + QStringLiteral(".damaged")) == damaged);
    // The copy's mailing is the pool's, and it resumes.
    answerer().Clear();
    Open(copy);
    EXPECT_EQ(bkpro2013test::ChosenWhenTheListOpens(ListCommand), kWaiting);
    EXPECT_TRUE(answerer().Prompts().filter(QStringLiteral("not as the program wrote it")).isEmpty())
        << qPrintable(answerer().Prompts().join('\n'));
    QFile::remove(mailing + QStringLiteral(".damaged"));
  }
}

// File > Backup Tourney File in the built pool manager over the earlier backup, with one step
// of the backup failed in turn (each write, sync and rename in the backup folder): the folder
// holds the earlier copy with its own files or the new copy with its own, never a mix, and the
// box says which.
class BuiltBackup : public StoppedBackup {
 protected:
  // File > Backup Tourney File into the folder, chosen in the folder window; a failed copy's
  // question answered No, every box OK, and the program closed.
  ManagerRun BackupInTheWindow(const QString& poolFile, const QString& folder, const std::optional<FileSteps>& steps) {
    return RunBuiltManager(dir_.path(), poolFile,
                           {QStringLiteral("menu MNU_File_Backup"), QStringLiteral("filled treeView"),
                            QStringLiteral("text fileNameEdit ") + folder, QStringLiteral("key fileNameEdit Return"),
                            QStringLiteral("boxes No OK"), QStringLiteral("close frmMain"), QStringLiteral("closes No")},
                           steps);
  }
};

TEST_F(BuiltBackup, EachFailedStepLeavesTheEarlierSetOrTheNewOneWholeAndSaysWhich) {
  Files earlier;
  Files current;
  const QString poolFile = EarlierAndCurrentPool(&earlier, &current);
  ASSERT_FALSE(HasFailure());
  bkpro2013test::StoreSettingsForBuiltManager();

  const QString backups = dir_.file(QStringLiteral("backups"));
  const QString log = dir_.file(QStringLiteral("backup-steps.log"));
  const QString notBackedUp = QStringLiteral("box Backup Tourney File|office.bk was not backed up.");
  const QString backedUp = QStringLiteral("|The following file was backed up:\r\n\r\noffice.bk\r\n\r\nWith the files kept "
                                          "beside it:\r\n\r\noffice.bk.entries");
  Lay(backups, earlier);
  const ManagerRun whole = BackupInTheWindow(poolFile, backups, FileSteps{backups, 0, FileStepAction::Fail, log});
  ASSERT_EQ(whole.ExitCode, 0) << qPrintable(whole.Log.join('\n'));
  ASSERT_EQ(FilesOf(backups), current) << qPrintable(whole.Log.join('\n'));
  ASSERT_TRUE(whole.Log.join('\n').contains(backedUp)) << qPrintable(whole.Log.join('\n'));
  const QStringList steps = testsupport::FileStepsLogged(log);
  int failed = 0;
  int earlierKept = 0;
  for (int stop = 1; stop <= steps.size(); ++stop) {
    const QString& step = steps[stop - 1];
    if (!step.startsWith(QLatin1String("write ")) && !step.startsWith(QLatin1String("sync ")) &&
        !step.startsWith(QLatin1String("rename "))) {
      continue;
    }
    ++failed;
    SCOPED_TRACE(QStringLiteral("failed at step %1: %2").arg(stop).arg(step).toStdString());
    Lay(backups, earlier);
    const ManagerRun run = BackupInTheWindow(poolFile, backups, FileSteps{backups, stop, FileStepAction::Fail, {}});
    const QString said = run.Log.join('\n');
    EXPECT_EQ(run.ExitCode, 0) << qPrintable(said);
    const Files now = FilesOf(backups);
    const bool isEarlier = now == earlier;
    EXPECT_TRUE(isEarlier || now == current) << "the folder holds a mix: " << qPrintable(now.keys().join(' '));
    EXPECT_EQ(said.count(notBackedUp), isEarlier ? 1 : 0) << qPrintable(said);
    EXPECT_EQ(said.count(backedUp), isEarlier ? 0 : 1) << qPrintable(said);
    earlierKept += isEarlier ? 1 : 0;
  }
  EXPECT_GT(failed, 0) << qPrintable(steps.join('\n'));
  EXPECT_GT(earlierKept, 0) << qPrintable(steps.join('\n'));
}

}  // namespace
