// A save or a backup stopped at any step of its file work, killed (as kill -9 or a crash
// would) or with that one step failing, leaves the files beside the pool true: the organiser's
// own files as they were, the pool old or new and whole, no file kept beside a pool that is
// not its own; and the next save or backup leaves nothing of the program's behind. The kills
// and the failures are cases of their own, each some dozens of pooltool runs.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QMap>
#include <QProcess>
#include <functional>
#include <string>

#include "core/sidefile.h"
#include "pool/entrymemory.h"
#include "pool/poolfile.h"
#include "poolops/mailresume.h"
#include "tests/support/bytes.h"
#include "tests/support/entryfiles.h"
#include "tests/support/support.h"

namespace stoppedsaves {

using Files = QMap<QString, QByteArray>;
using testsupport::FileStepAction;

const QString kPool = QStringLiteral("office.bk");
const QString kMemory = QStringLiteral("office.bk.entries");
const QString kMailing = QStringLiteral("office.bk.mailing");

// Every file of the folder, hidden ones too, with its bytes.
Files FilesOf(const QString& folder) {
  Files files;
  const QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    files.insert(name, testsupport::ReadBytes(dir.filePath(name)));
  }
  return files;
}

// The folder emptied and the files laid in it.
void Lay(const QString& folder, const Files& files) {
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  for (auto f = files.cbegin(); f != files.cend(); ++f) testsupport::WriteBytes(folder + QLatin1Char('/') + f.key(), f.value());
}

struct ToolRun {
  int Code = -1;  // -1: killed
  QString Output;
};

ToolRun Pooltool(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(env);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(testsupport::PoolToolPath(), args);
  EXPECT_TRUE(process.waitForFinished(30000)) << args.join(' ').toStdString();
  ToolRun run;
  if (process.exitStatus() == QProcess::NormalExit) run.Code = process.exitCode();
  run.Output = QString::fromUtf8(process.readAll());
  return run;
}

// Each of the files stands in the folder as it was.
void ExpectKept(const Files& folder, const Files& files) {
  for (auto f = files.cbegin(); f != files.cend(); ++f) {
    EXPECT_TRUE(folder.contains(f.key()) && folder.value(f.key()) == f.value()) << f.key().toStdString() << " was changed";
  }
}

// The organiser's own files beside the pool: whole copies of it under names of her choosing
// (one named as a save's temporary file once was, one hidden) and an empty note.
Files OrganisersFiles(const QByteArray& pool) {
  return {{QStringLiteral("office.bk.MyCopy"), pool}, {QStringLiteral("office.bk.OldOne"), pool},
          {QStringLiteral("office.bk.backUp"), pool}, {QStringLiteral("office.bk.bkCOPY"), pool},
          {QStringLiteral("office.bk.NewOne"), pool}, {QStringLiteral("office.bk.AbCdEf"), pool},
          {QStringLiteral(".office.bk.old"), pool},   {QStringLiteral("office.bk.myNote"), {}}};
}

class StoppedSaves : public ::testing::TestWithParam<FileStepAction> {
 protected:
  // A pool of pooltool's making with that many players.
  QByteArray MakePool(int players) {
    const QString path = dir_.file(QStringLiteral("made.bk"));
    QFile::remove(path);
    EXPECT_EQ(Pooltool({QStringLiteral("new"), path, QStringLiteral("--name"), QStringLiteral("Office")}).Code, 0);
    if (players > 0) { EXPECT_EQ(Pooltool({QStringLiteral("add-players"), path, QString::number(players)}).Code, 0); }
    return testsupport::ReadBytes(path);
  }

  // The command run once to list its file steps on folder's paths, then stopped at each step
  // in turn as the case's action stops it, each run from the files lay lays; judge looks at
  // what each stopped run left.
  void StopAtEachStep(const QString& folder, const std::function<void()>& lay, const QStringList& command,
                      const std::function<void()>& judge) {
    const QString log = dir_.file(QStringLiteral("steps.log"));
    QFile::remove(log);
    lay();
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const ToolRun listed = Pooltool(command, testsupport::WithFileSteps(env, folder, 0, FileStepAction::Kill, log));
    ASSERT_EQ(listed.Code, 0) << listed.Output.toStdString();
    const QStringList steps = testsupport::FileStepsLogged(log);
    ASSERT_FALSE(steps.isEmpty()) << "no file step was seen in " << folder.toStdString();
    const FileStepAction action = GetParam();
    for (int stop = 1; stop <= steps.size(); ++stop) {
      SCOPED_TRACE(QStringLiteral("%1 at step %2: %3")
                       .arg(QLatin1String(action == FileStepAction::Kill ? "killed" : "failed"))
                       .arg(stop)
                       .arg(steps[stop - 1])
                       .toStdString());
      lay();
      const ToolRun stopped = Pooltool(command, testsupport::WithFileSteps(env, folder, stop, action));
      if (action == FileStepAction::Kill) { EXPECT_EQ(stopped.Code, -1) << stopped.Output.toStdString(); }
      judge();
    }
  }

  testsupport::TempDir dir_;
};

// A save (pooltool add-players saves as the program does) and a web load (which saves the
// pool, then beside it the memory of the entries it processed), stopped at each step; then a
// plain save of the pool, as the next save of the program or a scheduled run would make.
TEST_P(StoppedSaves, ASaveStoppedAtAnyStepKeepsTheOrganisersFilesAndTheNextSaveLeavesNothing) {
  const QByteArray before = MakePool(3);
  pool::PoolImage image;
  QBuffer buffer;
  buffer.setData(before);
  ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
  ASSERT_TRUE(pool::ReadPoolImage(buffer, image).ok());
  pool::State shape;
  shape.Setup = image.Setup;
  shape.Pairings = image.Pairings;
  const QString entries = dir_.file(QStringLiteral("web/entries.bkw"));
  testsupport::WriteEntryLines(
      entries, testsupport::EntryFileLines(
                   testsupport::EntryHeaderOf(shape),
                   {webscripts::EntryLine(testsupport::UpperTeamEntry(shape, QStringLiteral("Ann"))),
                    webscripts::EntryLine(testsupport::UpperTeamEntry(shape, QStringLiteral("Bob")))}));
  const QString folder = dir_.file(QStringLiteral("pools"));
  const QString pool = folder + QLatin1Char('/') + kPool;
  const Files organisers = OrganisersFiles(before);
  Files laid = organisers;
  laid.insert(kPool, before);
  const auto lay = [&] { Lay(folder, laid); };
  const struct {
    const char* Name;
    QStringList Command;
  } kCases[] = {
      {"a save", {QStringLiteral("add-players"), pool, QStringLiteral("3")}},
      // A file loaded before is loaded again: the question says so.
      {"a web load", {QStringLiteral("webimport"), pool, entries, QStringLiteral("--answers"), QStringLiteral("yes")}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    lay();
    const ToolRun whole = Pooltool(c.Command);
    ASSERT_EQ(whole.Code, 0) << whole.Output.toStdString();
    const Files saved = FilesOf(folder);
    ASSERT_NE(saved.value(kPool), before);
    StopAtEachStep(folder, lay, c.Command, [&] {
      const Files after = FilesOf(folder);
      ExpectKept(after, organisers);
      const QByteArray now = after.value(kPool);
      EXPECT_TRUE(now == before || now == saved.value(kPool)) << "the pool is neither the old nor the new one";
      // The memory of a load beside a pool it was not saved into would pass over entries
      // that pool never took in.
      if (after.contains(kMemory)) {
        EXPECT_TRUE(after.value(kMemory) == saved.value(kMemory)) << "the memory is not the load's";
        EXPECT_TRUE(now == saved.value(kPool)) << "the memory of the load stands beside the pool before it";
      }
      const ToolRun plain = Pooltool({QStringLiteral("add-players"), pool, QStringLiteral("0")});
      EXPECT_EQ(plain.Code, 0) << plain.Output.toStdString();
      const Files settled = FilesOf(folder);
      Files expected = organisers;
      for (const QString& kept : {kPool, kMemory}) {
        if (after.contains(kept)) expected.insert(kept, settled.value(kept));
      }
      EXPECT_EQ(settled.keys(), expected.keys()) << "the next save left something behind, or took something";
    });
  }
}

// Backup Tourney File into a folder that holds an earlier backup with a stopped mailing the
// pool has finished since, and the organiser's own files, stopped at each step; then the
// backup made again.
TEST_P(StoppedSaves, ABackupStoppedAtAnyStepLeavesNoFileBesideTheCopyThatIsNotItsOwn) {
  const QByteArray earlier = MakePool(2);
  const QByteArray current = MakePool(5);
  const auto memory = [](const char* entry) {
    pool::EntryMemory m;
    m.Remember(pool::EntryMemory::Digest(QString::fromLatin1(entry)), pool::EntryMemory::PlayerKey(QStringLiteral("Ann")));
    return core::SealSideFile(m.Bytes());
  };
  poolops::StoppedMailing stopped;
  stopped.MailedBefore = 37;
  stopped.NotYetMailed = QStringList{QStringLiteral("Player 0001"), QStringLiteral("Player 0002")};
  const QByteArray mailing = core::SealSideFile(poolops::StoppedMailingBytes(stopped));
  const Files earlierBackup{{kPool, earlier}, {kMemory, memory("an earlier entry")}, {kMailing, mailing}};
  const Files pools{{kPool, current}, {kMemory, memory("a later entry")}};
  Files organisers = OrganisersFiles(earlier);
  organisers.insert(QStringLiteral("notes.txt"), "what the backups hold\r\n");

  const QString poolFolder = dir_.file(QStringLiteral("pools"));
  const QString backups = dir_.file(QStringLiteral("backups"));
  const auto lay = [&] {
    Lay(poolFolder, pools);
    Lay(backups, earlierBackup);
    for (auto f = organisers.cbegin(); f != organisers.cend(); ++f) testsupport::WriteBytes(backups + QLatin1Char('/') + f.key(), f.value());
  };
  const QStringList backup{QStringLiteral("backup"), poolFolder + QLatin1Char('/') + kPool, backups};
  StopAtEachStep(backups, lay, backup, [&] {
    const Files after = FilesOf(backups);
    ExpectKept(after, organisers);
    EXPECT_TRUE(FilesOf(poolFolder) == pools) << "the pool backed up was changed";
    const QByteArray copy = after.value(kPool);
    // The earlier backup whole (or short of a file kept beside it), or the new copy with
    // none but its own files beside it.
    const Files& owner = copy == current ? pools : earlierBackup;
    EXPECT_TRUE(copy == current || copy == earlier) << "the copy in the backup folder is neither backup";
    for (const QString& side : {kMemory, kMailing}) {
      if (after.contains(side)) { EXPECT_TRUE(after.value(side) == owner.value(side)) << side.toStdString() << " is not the copy's own"; }
    }
    const ToolRun again = Pooltool(backup);
    EXPECT_EQ(again.Code, 0) << again.Output.toStdString();
    Files expected = organisers;
    expected.insert(pools);
    EXPECT_EQ(FilesOf(backups).keys(), expected.keys()) << "the next backup left something behind, or took something";
    EXPECT_TRUE(FilesOf(backups) == expected) << "the next backup is not the pool's";
  });
}

INSTANTIATE_TEST_SUITE_P(Stops, StoppedSaves, ::testing::Values(FileStepAction::Kill, FileStepAction::Fail),
                         [](const ::testing::TestParamInfo<FileStepAction>& info) {
                           return std::string(info.param == FileStepAction::Kill ? "Killed" : "Failed");
                         });

}  // namespace stoppedsaves
