// Save As of a pool whose Player Picks mailing stopped, in the built pool manager, stopped by
// a kill, or by one failed write or rename, at each of its file steps in turn: whichever step
// it stopped at, the players still to be mailed are chosen beside exactly one name, the new
// one once the pool stands there and the old one until then.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <functional>
#include <string>

#include "core/sidefile.h"
#include "core/state.h"
#include "pool/entrymemory.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "poolops/mailresume.h"
#include "programs/bkpro2013/tests/builtmanager.h"
#include "programs/bkpro2013/tests/permailing.h"
#include "tests/support/answerer.h"
#include "tests/support/support.h"

namespace {

using bkpro2013test::ChosenWhenTheListOpens;
using bkpro2013test::FileSteps;
using bkpro2013test::ManagerRun;
using bkpro2013test::RunBuiltManager;
using testsupport::FileStepAction;

class SaveAsStoppedMailing : public bkpro2013test::PerPlayerMailing {
 protected:
  // office.bk with Baker and Cole still to be mailed, and other.bk, another pool of the same
  // players, in the folder pools; their files are kept to be laid out again before each run.
  void SetUp() override {
    PerPlayerMailing::SetUp();
    QDir().mkpath(dir_.file(QStringLiteral("pools")));
    old_ = StopAfterAble(QStringLiteral("pools/office.bk"));
    poolops::SavePool(QStringLiteral("NORMAL"));
    pool::State& p = pool::state();
    p.Setup.SetText(u"Tourney_Name", QStringLiteral("Other Pool"));
    p.PoolFilePath = dir_.file(QStringLiteral("pools/other.bk"));
    poolops::SavePool(QStringLiteral("TEMP"));
    ASSERT_EQ(core::state().StepFailed, QStringLiteral("N"));
    Open(old_);
    bkpro2013test::StoreSettingsForBuiltManager();
    const QDir pools(dir_.file(QStringLiteral("pools")));
    for (const QString& name : pools.entryList(QDir::Files)) laidOut_.insert(name, testsupport::ReadBytes(pools.filePath(name)));
    ASSERT_TRUE(laidOut_.contains(QStringLiteral("office.bk.mailing")));
  }

  // The pools folder as SetUp left it.
  void LayOut() {
    QDir pools(dir_.file(QStringLiteral("pools")));
    pools.removeRecursively();
    for (auto it = laidOut_.cbegin(); it != laidOut_.cend(); ++it) testsupport::WriteBytes(pools.filePath(it.key()), it.value());
  }

  // File > Save As to the file, in the program started on office.bk; every box answered OK.
  ManagerRun SaveAs(const QString& target, bool replacing, const std::optional<FileSteps>& steps) {
    QStringList script = {QStringLiteral("menu MNU_Game_SaveAs"), QStringLiteral("filled treeView"),
                          QStringLiteral("text fileNameEdit ") + target,
                          QStringLiteral("key fileNameEdit Return")};
    if (replacing) script << QStringLiteral("box Yes");
    script << QStringLiteral("boxes OK") << QStringLiteral("title frmMain");
    return RunBuiltManager(dir_.path(), old_, script, steps, QStringLiteral("title "));
  }

  // Whether the pool file opens with Baker and Cole chosen; what its open said of a mailing.
  bool ChosenAtOpen(const QString& file, QStringList* said) {
    testsupport::answerer().Clear();
    Open(file);
    const QStringList chosen = ChosenWhenTheListOpens(ListCommand);
    *said << testsupport::answerer().Prompts().filter(QStringLiteral("mailing"));
    EXPECT_TRUE(chosen.isEmpty() || chosen == kWaiting) << qPrintable(chosen.join(','));
    return chosen == kWaiting;
  }

  // The players the Player Picks list chooses as the file opens, and the memory of entries it
  // opens with; what its open said of a mailing.
  QStringList OpenedWith(const QString& file, QByteArray* remembered, QStringList* said) {
    testsupport::answerer().Clear();
    Open(file);
    *remembered = pool::state().LoadedEntries.Bytes();
    const QStringList chosen = ChosenWhenTheListOpens(ListCommand);
    *said << testsupport::answerer().Prompts().filter(QStringLiteral("mailing"));
    return chosen;
  }

  // Save As to target listed whole (afterWhole then looks at it), then stopped at each of its
  // file steps in turn, killed or failed as action says; check is told whether the new pool
  // stands there. A save that failed says so.
  void StopSaveAsAtEachStep(const QString& target, bool replacing, FileStepAction action,
                            const std::function<void()>& afterWhole, const std::function<void(bool saved)>& check) {
    const QString pools = dir_.file(QStringLiteral("pools")) + QLatin1Char('/');
    const QString log = dir_.file(QStringLiteral("filesteps.log"));
    const QByteArray before = laidOut_.value(QFileInfo(target).fileName());
    LayOut();
    QFile::remove(log);
    const ManagerRun whole = SaveAs(target, replacing, FileSteps{pools, 0, FileStepAction::Kill, log});
    ASSERT_FALSE(whole.Killed) << qPrintable(whole.Log.join('\n'));
    const QStringList steps = testsupport::FileStepsLogged(log);
    ASSERT_FALSE(steps.isEmpty()) << qPrintable(whole.Log.join('\n'));
    if (afterWhole) afterWhole();
    for (int stop = 1; stop <= steps.size(); ++stop) {
      // A write after one like it to the same file ends the same way.
      if (stop > 1 && steps[stop - 1] == steps[stop - 2]) continue;
      const bool kill = action == FileStepAction::Kill;
      SCOPED_TRACE(QStringLiteral("%1 at step %2: %3").arg(kill ? "killed" : "failed").arg(stop).arg(steps[stop - 1]).toStdString());
      LayOut();
      const ManagerRun run = SaveAs(target, replacing, FileSteps{pools, stop, action, QString()});
      ASSERT_EQ(run.Killed, kill) << qPrintable(run.Log.join('\n'));
      const QByteArray now = testsupport::ReadBytes(target);
      const bool saved = !now.isEmpty() && now != before;
      if (!kill && !saved) {
        EXPECT_FALSE(run.Log.filter(QStringLiteral("box ")).isEmpty()) << qPrintable(run.Log.join('\n'));
      }
      check(saved);
    }
  }

  QString old_;
  QMap<QString, QByteArray> laidOut_;
};

// The Save As stopped at each step: killed, or failed, a case each (each starts the program
// some dozens of times).
class SaveAsStoppedAtEachStep : public SaveAsStoppedMailing, public ::testing::WithParamInterface<FileStepAction> {};

TEST_P(SaveAsStoppedAtEachStep, TheWaitingPlayersAreChosenBesideOneNameOnly) {
  const struct {
    const char* name;
    const char* target;
    bool replacing;  // another pool stands there
  } kCases[] = {{"a new name", "renamed.bk", false}, {"over another pool", "other.bk", true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const QString target = dir_.file(QStringLiteral("pools/")) + QString::fromLatin1(c.target);
    QStringList said;
    const auto afterWhole = [&] {
      EXPECT_TRUE(ChosenAtOpen(target, &said));
      EXPECT_FALSE(ChosenAtOpen(old_, &said));
    };
    StopSaveAsAtEachStep(target, c.replacing, GetParam(), afterWhole, [&](bool saved) {
      said.clear();
      const bool oldChosen = ChosenAtOpen(old_, &said);
      const bool newChosen = QFile::exists(target) && ChosenAtOpen(target, &said);
      EXPECT_EQ(newChosen, saved) << "beside the new name";
      EXPECT_EQ(oldChosen, !saved) << "beside the old name";
      EXPECT_TRUE(said.isEmpty()) << qPrintable(said.join('\n'));
    });
  }
}

// Stopped once the file beside the old name named the new one, and the pool it was to
// replace since gone: which pool the mailing went with cannot be known, and the open says so.
TEST_F(SaveAsStoppedMailing, WhereTheOtherPoolIsGoneTheOpenSaysItCannotBeKnown) {
  const QString pools = dir_.file(QStringLiteral("pools")) + QLatin1Char('/');
  const QString target = pools + QStringLiteral("other.bk");
  const QString log = dir_.file(QStringLiteral("filesteps.log"));
  LayOut();
  SaveAs(target, true, FileSteps{pools, 0, FileStepAction::Kill, log});
  const QStringList steps = testsupport::FileStepsLogged(log);
  // The first step after the old name's file took its new bytes, renamed over the old ones.
  qsizetype marked = -1;
  for (qsizetype n = 0; n < steps.size() && marked < 0; ++n) {
    if (steps[n].startsWith(QLatin1String("rename ")) &&
        steps[n].endsWith(QStringLiteral(" -> ") + poolops::StoppedMailingPath(old_))) {
      marked = n;
    }
  }
  ASSERT_GE(marked, 0) << qPrintable(steps.join('\n'));
  LayOut();
  ASSERT_TRUE(SaveAs(target, true, FileSteps{pools, static_cast<int>(marked) + 2, FileStepAction::Kill, QString()}).Killed);
  ASSERT_TRUE(QFile::remove(target));
  QStringList said;
  EXPECT_TRUE(ChosenAtOpen(old_, &said));
  const QString word = poolops::StoppedMailingPath(old_) + QStringLiteral(" was left by a Save As of the pool to ") + target +
                       QStringLiteral(" that did not end, and that file cannot be read now, so whether the stopped "
                                      "Player Picks mailing went with the pool is not known.  Its players still to be "
                                      "mailed are chosen here: mail them from one of the two pools only.");
  EXPECT_EQ(said, QStringList{word});
  ShootBox(word, QStringLiteral("box-mailing-save-as-unknown"));
  // Said once: the file no longer names the other pool.
  said.clear();
  EXPECT_TRUE(ChosenAtOpen(old_, &said));
  EXPECT_TRUE(said.isEmpty()) << qPrintable(said.join('\n'));
}

// Save As over other.bk, a pool with its own stopped mailing (Able still to be mailed) and its
// own memory of entries, stopped at each file step: until the new pool stands there, other.bk
// opens with its own files; once it does, with none but the new pool's.
TEST_P(SaveAsStoppedAtEachStep, ThePoolItWasToReplaceKeepsItsOwnFiles) {
  poolops::StoppedMailing its;
  its.MailedBefore = 31;
  its.NotYetMailed = QStringList{QStringLiteral("Able")};
  laidOut_.insert(QStringLiteral("other.bk.mailing"), core::SealSideFile(poolops::StoppedMailingBytes(its)));
  pool::EntryMemory memory;
  memory.Remember(pool::EntryMemory::Digest(QStringLiteral("an entry of the other pool")),
                  pool::EntryMemory::PlayerKey(QStringLiteral("Able")));
  laidOut_.insert(QStringLiteral("other.bk.entries"), core::SealSideFile(memory.Bytes()));
  ASSERT_FALSE(laidOut_.contains(QStringLiteral("office.bk.entries")));
  const QString target = dir_.file(QStringLiteral("pools/other.bk"));
  StopSaveAsAtEachStep(target, true, GetParam(), {}, [&](bool saved) {
    QStringList said;
    QByteArray remembered;
    const QStringList chosen = OpenedWith(target, &remembered, &said);
    if (saved) {
      EXPECT_EQ(chosen, kWaiting) << "the new pool's own waiting players";
      EXPECT_TRUE(remembered == pool::EntryMemory().Bytes()) << "the new pool opened with the memory of the one it replaced";
    } else {
      EXPECT_EQ(chosen, QStringList{QStringLiteral("Able")}) << "the pool that stayed lost its stopped mailing";
      EXPECT_TRUE(remembered == memory.Bytes()) << "the pool that stayed lost its memory of entries";
    }
    EXPECT_EQ(OpenedWith(old_, &remembered, &said), saved ? QStringList() : kWaiting) << "beside the old name";
    EXPECT_TRUE(said.isEmpty()) << qPrintable(said.join('\n'));
  });
}

// Save As to the pool's own file by another path (a link to its folder), the replacing
// confirmed: it is the same pool, and its waiting players stay with it.
TEST_F(SaveAsStoppedMailing, SavedOverItselfThroughALinkedFolderItKeepsItsWaitingPlayers) {
  LayOut();
  const QString link = dir_.file(QStringLiteral("lnk"));
  ASSERT_TRUE(QFile::link(dir_.file(QStringLiteral("pools")), link));
  const ManagerRun run = SaveAs(link + QStringLiteral("/office.bk"), true, std::nullopt);
  ASSERT_FALSE(run.Killed) << qPrintable(run.Log.join('\n'));
  EXPECT_TRUE(run.Log.filter(QStringLiteral("box ")).filter(QStringLiteral("rror")).isEmpty()) << qPrintable(run.Log.join('\n'));
  EXPECT_TRUE(QFile::exists(poolops::StoppedMailingPath(old_))) << "the stopped mailing was removed at the save";
  QStringList said;
  EXPECT_TRUE(ChosenAtOpen(old_, &said));
  EXPECT_TRUE(ChosenAtOpen(link + QStringLiteral("/office.bk"), &said));
  EXPECT_TRUE(said.isEmpty()) << qPrintable(said.join('\n'));
}

INSTANTIATE_TEST_SUITE_P(Stops, SaveAsStoppedAtEachStep, ::testing::Values(FileStepAction::Kill, FileStepAction::Fail),
                         [](const ::testing::TestParamInfo<FileStepAction>& info) {
                           return std::string(info.param == FileStepAction::Kill ? "Killed" : "Failed");
                         });

}  // namespace
