// Tools > Create 2nd Chance Pool in the built pool manager, its players carried over, after a
// player came in from a pick file: each carried player starts from the new pool's results,
// not from the picks of the player the program read last, and keeps what is his own. Tools >
// Create Repick Pool (Create Week 2 Pool in a season) carries what each player earned, his
// adjustment apart; no mini pool is written over the open pool's own file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <array>

#include "bracket/geometry.h"
#include "platform/forms/flexgrid.h"
#include "pool/playertable.h"
#include "pool/poolfile.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "programs/bkpro2013/tests/builtmanager.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "scoring/standings.h"
#include "scoring/state.h"
#include "setup/forms/frmSeasonAdjust.h"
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

// Points of each kind by pool::PointKind: standard, seed, underdog, confidence.
using Kinds = std::array<int, 4>;

// Able, Baker, Cole and Dent with picks of their own, in a pool that pooltool made of the
// template with that many rounds played; each has an adjustment of his own for each kind of
// points (some below zero) and confidence values of his own, and every kind is scored.
class BuiltRepick : public bkpro2013test::Wiring {
 protected:
  static constexpr int kPlayers = 4;
  static constexpr int kAdjustments[kPlayers][4] = {{9, 4, -2, 6}, {-3, 12, 5, 1}, {7, -1, 10, 14}, {2, 8, 3, -5}};

  void SetUp() override {
    Wiring::SetUp();
    core::AppSettings().SetValue(QStringLiteral("Launch MiniPool"), QStringLiteral("N"));
    bkpro2013test::StoreSettingsForBuiltManager();
  }

  QString MakePool(const QString& name, int templateId, int rounds) {
    const QString file = dir_.file(name);
    const QList<QStringList> steps = {
        {"new", file, "--template", QString::number(templateId)},
        {"add-players", file, "4", "--seed", "9"},
        {"play", file, "--through-round", QString::number(rounds), "--seed", "2"}};
    for (const QStringList& step : steps) {
      QProcess tool;
      tool.start(testsupport::PoolToolPath(), step);
      EXPECT_TRUE(tool.waitForFinished(60000) && tool.exitCode() == 0) << tool.readAllStandardError().toStdString();
    }
    poolops::OpenPool(file);
    EXPECT_EQ(core::state().StepFailed, QStringLiteral("N"));
    pool::State& p = pool::state();
    EXPECT_EQ(p.PlayerCount, kPlayers);
    for (const char16_t* on : {u"StandardScoring", u"SeedScoring", u"UnderdogScoring", u"ConfidenceScoring"}) {
      p.Setup.SetText(on, QStringLiteral("Y"));
    }
    for (int slot = 1; slot <= 64; ++slot) {
      if (p.Pairings.TeamSeed(slot) == 0) p.Pairings.SetTeamSeed(slot, (slot - 1) % 16 + 1);
    }
    pool::PlayerTable& t = p.Players;
    const char* const names[kPlayers] = {"Able", "Baker", "Cole", "Dent"};
    for (int n = 1; n <= kPlayers; ++n) {
      t.PlayersID.Set(n, QString::fromLatin1(names[n - 1]));
      for (int k = 0; k < 4; ++k) t.PlayersPointAdjust(n, k) = kAdjustments[n - 1][k];
      for (int slot = 1; slot <= pool::kConfidenceSlots; ++slot) {
        t.PlayersConfidence(n, slot) = static_cast<qint16>((5 * slot + 3 * n) % 16 + 1);
      }
    }
    poolops::SavePool(QStringLiteral("NORMAL"));
    EXPECT_EQ(core::state().StepFailed, QStringLiteral("N"));
    return file;
  }

  // A standings run of the open pool; each player's points of each kind.
  static std::array<Kinds, kPlayers + 1> Standings(const char* kind) {
    scoring::State& s = scoring::state();
    s.StandingsKind = QLatin1String(kind);
    s.CalcScope = QStringLiteral("G");
    core::state().AbortRequested = QStringLiteral("N");
    scoring::CalculateStandings();
    EXPECT_EQ(core::state().AbortRequested, QStringLiteral("N"));
    const pool::PlayerScoreTable& t = pool::state().PlayerScores;
    std::array<Kinds, kPlayers + 1> points{};
    for (int n = 1; n <= kPlayers; ++n) {
      points[n] = {t.StandardPoints[n], t.SeedPoints[n], t.UnderdogPoints[n], t.ConfidencePoints[n]};
    }
    return points;
  }

  // What each player earned in the open pool: its current standings without the adjustments.
  static std::array<Kinds, kPlayers + 1> Earned() {
    pool::PlayerTable& t = pool::state().Players;
    const pool::PlayerTable kept = t;
    for (int n = 1; n <= kPlayers; ++n) {
      for (int k = 0; k < 4; ++k) t.PlayersPointAdjust(n, k) = 0;
    }
    const std::array<Kinds, kPlayers + 1> earned = Standings("C");
    t = kept;
    return earned;
  }

  // Tools > Create Repick Pool (or 2nd Chance, named apart from the open pool), every page as
  // it opens, the file name and Finish.
  static QStringList CreateMiniPool(const char* command, const QString& file) {
    QStringList steps = {QStringLiteral("menu ") + QLatin1String(command)};
    if (QLatin1String(command) == QLatin1String("MNU_Tools_2nd_Chance_Pool")) {
      steps << QStringLiteral("text TourneyName Office Second Chance");
    }
    for (int page = 1; page <= 6; ++page) steps << QStringLiteral("click BUT_Next");
    return steps << QStringLiteral("text TXT_MiniPoolFile ") + file << QStringLiteral("click BUT_Next");
  }
};

TEST_F(BuiltRepick, EachCarriesWhatHeEarnedAndHisAdjustmentOnce) {
  const struct {
    const char* name;
    int templateId;
    int rounds;
    const char* kind;      // the mini pool's word
    const char* standings;  // its standings of the whole tournament or season
  } kCases[] = {
      {"bracket repick", 1, 2, "Repick", "C"},
      {"next week of a season", 401, 1, "Week 2", "S"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const QString file = MakePool(QStringLiteral("open.bk"), c.templateId, c.rounds);
    const std::array<Kinds, kPlayers + 1> earned = Earned();
    const QByteArray opened = testsupport::ReadBytes(file);
    const QString mini = dir_.file(QStringLiteral("next.bk"));
    QFile::remove(mini);
    const ManagerRun run =
        RunBuiltManager(dir_.path(), file,
                        CreateMiniPool("MNU_Tools_Repick_Pool", mini)
                            << QStringLiteral("box OK") << QStringLiteral("close frmMain") << QStringLiteral("closed"));
    ASSERT_EQ(run.ExitCode, 0) << qPrintable(run.Log.join('\n'));
    EXPECT_TRUE(run.Log.contains(QStringLiteral("box Brackora Pro Message|Your ") + QLatin1String(c.kind) +
                                 QStringLiteral(" Pool was created.")))
        << qPrintable(run.Log.join('\n'));
    EXPECT_EQ(testsupport::ReadBytes(file), opened);

    const pool::PoolImage made = ReadImage(mini);
    ASSERT_EQ(made.Players.size(), kPlayers);
    const bool season = QLatin1String(c.standings) == QLatin1String("S");
    const char16_t* const soFar[] = {u"RBRStandardPointsSoFar", u"RBRSeedPointsSoFar", u"RBRUnderdogPointsSoFar",
                                     u"RBRConfidencePointsSoFar"};
    const char16_t* const week[] = {u"SeasonStandardPoints", u"SeasonSeedPoints", u"SeasonUnderdogPoints",
                                    u"SeasonConfidencePoints"};
    Kinds anyEarned{};
    for (int n = 1; n <= kPlayers; ++n) {
      const pool::PlayerRecord& r = made.Players[n - 1];
      SCOPED_TRACE(r.PlayerID().trimmed().toStdString());
      for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(r.Int(soFar[k]), earned[n][k]);
        if (season) {
          EXPECT_EQ(r.Int(week[k], 1), earned[n][k]);
        }
        anyEarned[k] += earned[n][k];
      }
    }
    for (int k = 0; k < 4; ++k) EXPECT_GT(anyEarned[k], 0) << "no points of kind " << k;

    // Before any game of the new pool each stands at what he earned and his adjustment.
    poolops::OpenPool(mini);
    ASSERT_EQ(core::state().StepFailed, QStringLiteral("N"));
    if (season) {
      // Players > Prior Weeks: week 1 of each as he earned it (Standard .. Confidence).
      setup_forms::frmSeasonAdjust prior(setup_forms::SeasonLayout::PriorPeriods, 0);
      const auto* grid = prior.findChild<platform_forms::FlexGrid*>(QStringLiteral("FlexList"));
      ASSERT_NE(grid, nullptr);
      ASSERT_EQ(grid->Rows(), kPlayers + 1);
      for (int row = 1; row <= kPlayers; ++row) {
        const int n = grid->TextMatrix(row, 8).toInt();
        ASSERT_TRUE(n >= 1 && n <= kPlayers) << row;
        for (int k = 0; k < 4; ++k) EXPECT_EQ(grid->TextMatrix(row, 4 + k).toInt(), earned[n][k]) << n << ", " << k;
      }
    }
    const std::array<Kinds, kPlayers + 1> standings = Standings(c.standings);
    for (int n = 1; n <= kPlayers; ++n) {
      Kinds expected{};
      for (int k = 0; k < 4; ++k) expected[k] = std::max(earned[n][k] + kAdjustments[n - 1][k], 0);
      EXPECT_EQ(standings[n], expected) << n;
    }
  }
}

// Written onto the open pool's own file, by its own path or through a linked folder, a mini
// pool is refused with a word; the wizard stays open and the pool stays as it was.
TEST_F(BuiltRepick, OntoTheOpenPoolsOwnFileIsRefused) {
  ASSERT_TRUE(QFile::link(dir_.path(), dir_.file(QStringLiteral("linked"))));
  const struct {
    const char* name;
    int templateId;
    int rounds;
    const char* command;
    const char* kind;
    const char* onto;
  } kCases[] = {
      {"next week through a linked folder", 401, 1, "MNU_Tools_Repick_Pool", "Week 2", "linked/open.bk"},
      {"2nd chance onto its own path", 1, 1, "MNU_Tools_2nd_Chance_Pool", "2nd Chance", "open.bk"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const QString file = MakePool(QStringLiteral("open.bk"), c.templateId, c.rounds);
    const QByteArray opened = testsupport::ReadBytes(file);
    const QString onto = dir_.file(QLatin1String(c.onto));
    const QString shot = testsupport::BuildDir() + QStringLiteral("/screenshots/minipool-onto-its-pool.png");
    QDir().mkpath(QFileInfo(shot).path());
    const ManagerRun run = RunBuiltManager(
        dir_.path(), file,
        CreateMiniPool(c.command, onto) << QStringLiteral("box OK") << QStringLiteral("shot TXT_MiniPoolFile ") + shot
                                        << QStringLiteral("click BUT_Cancel") << QStringLiteral("close frmMain")
                                        << QStringLiteral("closed"));
    ASSERT_EQ(run.ExitCode, 0) << qPrintable(run.Log.join('\n'));
    const QString kind = QLatin1String(c.kind);
    // The box's lines, as the driver logs them.
    const int box = static_cast<int>(run.Log.indexOf(QStringLiteral("box Brackora Pro Message|") + onto +
                                                     QStringLiteral(" is the open pool's own file, so the ") + kind +
                                                     QStringLiteral(" Pool was not saved.")));
    ASSERT_GE(box, 0) << qPrintable(run.Log.join('\n'));
    EXPECT_EQ(run.Log.value(box + 1), QStringLiteral("Choose another file name for the ") + kind + QStringLiteral(" Pool."));
    EXPECT_EQ(testsupport::ReadBytes(file), opened);
  }
}

}  // namespace
