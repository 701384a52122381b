// Tools > Create 2nd Chance Pool in the built pool manager, its players carried over, after a
// player came in from a pick file: each carried player starts from the new pool's results,
// not from the picks of the player the program read last, and keeps what is his own.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "bracket/geometry.h"
#include "pool/playertable.h"
#include "pool/poolfile.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "programs/bkpro2013/tests/builtmanager.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "tests/support/lookpool.h"
#include "tests/support/pickfiles.h"
#include "tests/support/support.h"

namespace {

using bkpro2013test::ManagerRun;
using bkpro2013test::RunBuiltManager;

pool::PoolImage ReadImage(const QString& path) {
  pool::PoolImage image;
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
  EXPECT_TRUE(pool::ReadPoolImage(file, image).ok()) << qPrintable(path);
  return image;
}

class BuiltSecondChance : public bkpro2013test::Wiring {
 protected:
  // Able, Baker, Cole and Dent, each with picks, a tie breaker, confidence values, survivor
  // picks, an adjustment, season points and a department of his own, in a 64-team pool two
  // rounds in; Eton's pick file for it in the documents folder, where the file dialog opens.
  void SetUp() override {
    Wiring::SetUp();
    file_ = OpenNewPool(QStringLiteral("office.bk"));
    pool::State& p = pool::state();
    for (const char* name : {"Cole", "Dent"}) {
      ASSERT_TRUE(pool::AddPlayerRow(p));
      p.Players.PlayersID.Set(p.PlayerCount, QString::fromLatin1(name));
    }
    for (int slot = 1; slot <= 64; ++slot) {
      p.Pairings.SetSlotName(slot, QStringLiteral("Team %1").arg(slot, 2, 10, QLatin1Char('0')));
      p.Pairings.SetShortName(slot, QStringLiteral("T%1").arg(slot));
    }
    testsupport::DecideChalk(p.Pairings, 48);
    pool::PlayerTable& t = p.Players;
    for (int n = 1; n <= p.PlayerCount; ++n) {
      // Each takes the lower team of every n-th first-round game, the upper team elsewhere.
      for (int game = 1; game <= 63; ++game) {
        const int chalk = testsupport::ChalkCode(game);
        t.PlayersPicks(n, game) = static_cast<qint16>(game <= 32 && game % n == 0 ? chalk + 1 : chalk);
      }
      t.PlayersTieBreaker[n] = static_cast<qint16>(130 + 7 * n);
      for (int slot = 1; slot <= pool::kConfidenceSlots; ++slot) t.PlayersConfidence(n, slot) = static_cast<qint16>(n + slot);
      t.PlayersInfo1.Set(n, QStringLiteral("Dept %1").arg(n));
      t.PlayersPointAdjust(n, 0) = 3 * n;
      t.PlayersSeasonPoints[0](n, 1) = 40 + n;
      t.PlayersSurvivorPicks.Set(n, 1, QStringLiteral("S%1").arg(n));
    }
    poolops::SavePool(QStringLiteral("NORMAL"));
    ASSERT_EQ(core::state().StepFailed, QStringLiteral("N"));
    opened_ = testsupport::ReadBytes(file_);
    before_ = ReadImage(file_);
    const QString documents = qEnvironmentVariable("HOME") + QStringLiteral("/Documents");
    ASSERT_TRUE(QDir().mkpath(documents));
    pickFile_ = testsupport::WritePickFile(
        documents + QStringLiteral("/eton.bkp"),
        testsupport::PickFileBytes(p, testsupport::PickFileRecipe().Id(QStringLiteral("Eton")).Pick(5).TieBreaker(177)));
    core::AppSettings().SetValue(QStringLiteral("Carry Over Players"), QStringLiteral("N"));
    core::AppSettings().SetValue(QStringLiteral("Launch MiniPool"), QStringLiteral("N"));
    bkpro2013test::StoreSettingsForBuiltManager();
  }
  void TearDown() override {
    QFile::remove(pickFile_);
    Wiring::TearDown();
  }

  QString file_;
  QByteArray opened_;       // the pool file's bytes
  pool::PoolImage before_;  // and its records
  QString pickFile_;
};

TEST_F(BuiltSecondChance, CarriedPlayersStartFromItsResultsWithWhatIsTheirOwn) {
  const QString mini = dir_.file(QStringLiteral("second.bk"));
  const QStringList steps = {
      // Remote > Load Remote Picks: Eton's pick file.
      QStringLiteral("menu Deploy_Load_Picks"), QStringLiteral("filled treeView"),
      QStringLiteral("text fileNameEdit eton.bkp"), QStringLiteral("key fileNameEdit Return"),
      QStringLiteral("box OK"),
      // Tools > Create 2nd Chance Pool, the players carried over.
      QStringLiteral("menu MNU_Tools_2nd_Chance_Pool"), QStringLiteral("text TourneyName Office Second Chance"),
      QStringLiteral("click CB_CarryOverPlayers"), QStringLiteral("click BUT_Next"), QStringLiteral("click BUT_Next"),
      QStringLiteral("click BUT_Next"), QStringLiteral("click BUT_Next"), QStringLiteral("click BUT_Next"),
      QStringLiteral("click BUT_Next"), QStringLiteral("text TXT_MiniPoolFile ") + mini, QStringLiteral("click BUT_Next"),
      QStringLiteral("box OK"),
      // The pool holds Eton now: closed without saving.
      QStringLiteral("close frmMain"), QStringLiteral("box No"), QStringLiteral("closed")};
  const ManagerRun run = RunBuiltManager(dir_.path(), file_, steps);
  ASSERT_EQ(run.ExitCode, 0) << qPrintable(run.Log.join('\n'));
  EXPECT_TRUE(run.Log.contains(QStringLiteral("box Brackora Pro Message|Your 2nd Chance Pool was created.")))
      << qPrintable(run.Log.join('\n'));
  // The open pool stays as it was.
  EXPECT_EQ(testsupport::ReadBytes(file_), opened_);

  const pool::PoolImage made = ReadImage(mini);
  ASSERT_EQ(made.Players.size(), 5);
  for (int game = 49; game <= 63; ++game) EXPECT_EQ(made.Pairings.Winner(game), bracket::NotPlayedCode(game)) << game;
  for (int n = 1; n <= 5; ++n) {
    const pool::PlayerRecord& r = made.Players[n - 1];
    SCOPED_TRACE(r.PlayerID().trimmed().toStdString());
    int differing = 0;
    for (int game = 1; game <= 63; ++game) differing += r.Pick(game) != made.Pairings.Winner(game);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(r.Tie_Breaker(), made.Pairings.Int(u"Championship_Points"));
    for (int slot = 1; slot <= pool::kConfidenceSlots; ++slot) EXPECT_EQ(r.Int(QStringLiteral("Confidence%1").arg(slot)), 0);
    if (n == 5) {
      EXPECT_EQ(r.PlayerID().trimmed(), QStringLiteral("Eton"));
      continue;
    }
    const pool::PlayerRecord& was = before_.Players[n - 1];
    for (const char16_t* own : {u"PlayerID", u"PlayerInfo1", u"StandardPointAdjust"}) {
      EXPECT_EQ(r.Value(own), was.Value(own)) << QString::fromUtf16(own).toStdString();
    }
    EXPECT_EQ(r.Int(u"SeasonStandardPoints", 1), was.Int(u"SeasonStandardPoints", 1));
    EXPECT_EQ(r.Text(u"SurvivorPicks", 1), was.Text(u"SurvivorPicks", 1));
  }
}

}  // namespace
