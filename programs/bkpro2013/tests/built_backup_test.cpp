// File > Backup Tourney File in the built pool manager, over an earlier backup with its own
// memory of entries and stopped mailing, with one step of the backup failed in turn (each
// write, sync and rename in the backup folder): the folder holds the earlier copy with its own
// files or the new copy with its own, never a mix, and the box says which.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>

#include "core/services.h"
#include "pool/entrymemory.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "poolops/mailresume.h"
#include "programs/bkpro2013/tests/builtmanager.h"
#include "programs/bkpro2013/tests/permailing.h"
#include "tests/support/support.h"

namespace {

using bkpro2013test::FileSteps;
using bkpro2013test::ManagerRun;
using bkpro2013test::RunBuiltManager;
using testsupport::FileStepAction;

class BuiltBackup : public bkpro2013test::PerPlayerMailing {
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

  // File > Backup Tourney File into the folder, chosen in the folder window; a failed copy's
  // question answered No, every box OK, and the program closed.
  ManagerRun Backup(const QString& poolFile, const QString& folder, const std::optional<FileSteps>& steps) {
    return RunBuiltManager(dir_.path(), poolFile,
                           {QStringLiteral("menu MNU_File_Backup"), QStringLiteral("filled treeView"),
                            QStringLiteral("text fileNameEdit ") + folder, QStringLiteral("key fileNameEdit Return"),
                            QStringLiteral("boxes No OK"), QStringLiteral("close frmMain"), QStringLiteral("closes No")},
                           steps);
  }
};

TEST_F(BuiltBackup, EachFailedStepLeavesTheEarlierSetOrTheNewOneWholeAndSaysWhich) {
  const QString pools = dir_.file(QStringLiteral("pools"));
  QDir().mkpath(pools);
  const QString poolFile = StopAfterAble(QStringLiteral("pools/office.bk"));
  pool::state().LoadedEntries = Remembered("an earlier entry");
  poolops::SavePool(QStringLiteral("NORMAL"));
  const Files earlier = FilesOf(pools);
  ASSERT_EQ(earlier.keys(), (QStringList{"office.bk", "office.bk.entries", "office.bk.mailing"}));
  // The pool now: its mailing finished, a later entry remembered.
  ASSERT_TRUE(poolops::ForgetStoppedMailing().ok());
  pool::state().LoadedEntries = Remembered("a later entry");
  pool::state().Setup.SetText(u"Tourney_Name", QStringLiteral("Office Pool, later"));
  poolops::SavePool(QStringLiteral("NORMAL"));
  const Files current = FilesOf(pools);
  ASSERT_EQ(current.keys(), (QStringList{"office.bk", "office.bk.entries"}));
  bkpro2013test::StoreSettingsForBuiltManager();

  const QString backups = dir_.file(QStringLiteral("backups"));
  const QString log = dir_.file(QStringLiteral("backup-steps.log"));
  const QString notBackedUp = QStringLiteral("box Backup Tourney File|office.bk was not backed up.");
  const QString backedUp = QStringLiteral("|The following file was backed up:\r\n\r\noffice.bk\r\n\r\nWith the files kept "
                                          "beside it:\r\n\r\noffice.bk.entries");
  Lay(backups, earlier);
  const ManagerRun whole = Backup(poolFile, backups, FileSteps{backups, 0, FileStepAction::Fail, log});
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
    const ManagerRun run = Backup(poolFile, backups, FileSteps{backups, stop, FileStepAction::Fail, {}});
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
