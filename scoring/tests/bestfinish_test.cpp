// Best and worst finish as the reports use them, with both scenario engines: places and
// points of hand-made brackets, the root-for texts, a pending tie-breaker total, runs that
// cannot or need not happen, and the open pool left as it was, also after a Cancel.
#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <limits>
#include <memory>

#include "core/feedback.h"
#include "core/state.h"
#include "core/text.h"
#include "core/threads.h"
#include "scoring/bestfinish.h"
#include "scoring/standingssteps.h"
#include "scoring/tests/scenariotest.h"
#include "tests/support/answerer.h"
#include "tests/support/support.h"

namespace {

using scenariotest::DecideUpper;
using scenariotest::PairingsHash;
using scoringtest::PoolBuilder;

struct Engine {
  const char* name;
  scoring::ScenarioEngineKind kind;
  int threads;
  int batch;
};

const Engine kEngines[] = {
    {"Reference", scoring::ScenarioEngineKind::Reference, 1, 0},
    {"FastOneThread", scoring::ScenarioEngineKind::Fast, 1, 0},
    {"FastThreeThreadsSmallBatches", scoring::ScenarioEngineKind::Fast, 3, 1},
};

// Slot 1 (region 1) and slot 33 (region 3) won everything up to the final, which is open.
class BestFinish : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    scoring::InstallStandingsSteps();
    scoring::scenarioOptions() = {GetParam().kind, GetParam().threads, GetParam().batch};
    DecideUpper(b, 1, 62);
  }
  void TearDown() override {
    scoring::standingsHooks() = {};
    scoring::scenarioOptions() = {};
  }
  int Player(const char* name, int champion = 0, int adjust = 0) {
    const int p = b.AddPlayer(QLatin1String(name));
    if (champion) b.PickPath(p, champion, 6);
    if (adjust) b.Adjust(p, pool::kStandardPoints, adjust);
    return p;
  }
  void Calculate() {
    ASSERT_EQ(scoring::PrepareScenarios(b.pool(), s, 128), scoring::ScenarioAvailability::Available);
    scoring::CalculateBestFinish(b.pool(), s);
    if (GetParam().kind == scoring::ScenarioEngineKind::Fast) {
      EXPECT_TRUE(scoring::lastScenarioRun().Fast);
    }
  }
  const scoring::BestFinishRow& Row(int p) const { return s.BestFinishTable[static_cast<size_t>(p)]; }
  QString Best(int p) const { return core::TrimRight(Row(p).BestPlace); }
  QString Worst(int p) const { return core::TrimRight(Row(p).WorstPlace); }
  QString RootFor(int p) {
    return scoring::RootForText(Row(p), false, s.ScenarioCount, true, b.pool().Setup.Text(u"TieBreakerLabel"));
  }

  PoolBuilder b;
  scoring::State s;
};

TEST_P(BestFinish, FinalAloneRootsForTheFinalistOrDoesNotMatter) {
  const int lions = Player("Lions fan", 1);
  const int tigers = Player("Tigers fan", 33);
  const int either = Player("Either way");
  b.PickPath(either, 1, 5);
  Calculate();
  // Each fan: 31 points so far and 32 more with the final; the third 31 whatever happens.
  EXPECT_EQ(Best(lions), QStringLiteral(" 1"));
  EXPECT_EQ(Row(lions).BestPoints, 63);
  EXPECT_EQ(Worst(lions), QStringLiteral(" 2t"));
  EXPECT_EQ(Row(lions).WorstPoints, 31);
  EXPECT_EQ(Row(lions).CurrentPlace.trimmed(), QStringLiteral("1t"));
  EXPECT_EQ(Row(lions).CurrentPoints, 31);
  EXPECT_EQ(RootFor(lions), QStringLiteral("Team01"));
  EXPECT_EQ(RootFor(tigers), QStringLiteral("Team33"));
  EXPECT_EQ(Best(either), QStringLiteral(" 2t"));
  EXPECT_EQ(RootFor(either), QStringLiteral("Doesn't matter"));
  EXPECT_TRUE(s.BestFinishValid);
}

TEST_P(BestFinish, UntiedBeatsTiedForTheBestAndLosesForTheWorst) {
  for (const int points : {1000, 999, 998, 997}) Player("Far ahead", 0, points);
  const int fan = Player("Fan", 1);
  const int steady = Player("Steady", 0, 31);
  Calculate();
  EXPECT_EQ(Best(fan), QStringLiteral(" 5"));
  EXPECT_EQ(Worst(fan), QStringLiteral(" 5t"));
  EXPECT_EQ(Best(steady), QStringLiteral(" 5t"));
  EXPECT_EQ(Worst(steady), QStringLiteral(" 6"));
}

TEST_P(BestFinish, SpreadPoolsPlayTheScenarioAgainstTheSpreadToo) {
  b.setup().SetText(u"UsePointSpreads", QStringLiteral("Y"));
  const int fan = Player("Fan", 1);
  Player("Other", 33);
  Calculate();
  EXPECT_EQ(Row(fan).BestPoints, 63);
  EXPECT_EQ(Row(fan).WorstPoints, 31);
}

TEST_P(BestFinish, PendingTotalGivesEachTiedPlayerItsRangeAndSpread) {
  b.setup().SetInt(u"BreakTies", 0);
  b.setup().SetInt(u"BreakTiesType", 1);
  b.setup().SetInt(u"TieBreak1", 1);
  b.setup().SetText(u"TieBreakerLabel", QStringLiteral("Total"));
  const int low = Player("Low guess", 1);
  const int high = Player("High guess", 1);
  Player("Behind");
  b.players().PlayersTieBreaker[low] = 130;
  b.players().PlayersTieBreaker[high] = 150;
  Calculate();
  // Tied on points in both scenarios; the total alone decides, so neither place is shared.
  EXPECT_EQ(Best(low), QStringLiteral(" 1"));
  EXPECT_EQ(Worst(low), QStringLiteral(" 2"));
  EXPECT_EQ(Row(low).WorstPoints, 31);
  EXPECT_EQ(RootFor(low), QStringLiteral("Doesn't matter & Total Score: 0-139"));
  EXPECT_EQ(RootFor(high), QStringLiteral("Doesn't matter & Total Score: 141-+"));
  EXPECT_EQ(b.pool().Pairings.Int(u"Championship_Points"), 0);
  EXPECT_FALSE(s.PendingTieTotal);
}

// With tie breaking off, a total-points breaker left set (the new pool's default) gives no
// pending total: the tied players share their place in every scenario and wait for no score.
TEST_P(BestFinish, WithoutTieBreakingTiedPlayersShareTheirPlaceInEveryScenario) {
  b.setup().SetInt(u"BreakTies", 1);
  b.setup().SetInt(u"TieBreak1", 1);
  Player("Far ahead", 0, 1000);
  const int low = Player("Low guess", 1);
  const int high = Player("High guess", 1);
  b.players().PlayersTieBreaker[low] = 174;
  b.players().PlayersTieBreaker[high] = 181;
  Calculate();
  for (const int p : {low, high}) {
    SCOPED_TRACE(p);
    EXPECT_EQ(Row(p).CurrentPlace.trimmed(), QStringLiteral("2t"));
    EXPECT_EQ(Best(p), QStringLiteral(" 2t"));
    EXPECT_EQ(Worst(p), QStringLiteral(" 2t"));
    EXPECT_EQ(RootFor(p), QStringLiteral("Doesn't matter"));
  }
  EXPECT_FALSE(s.PendingTieTotal);
}

// Adjustments a file may hold at the Long's limit: every sum is held at the bound instead of
// running over it, in the standings and in every scenario.
TEST_P(BestFinish, TotalsPastTheLongRangeAreHeldAtItsBound) {
  constexpr qint32 kMax = std::numeric_limits<qint32>::max();
  const int extreme = Player("Extreme", 1, kMax);
  b.Adjust(extreme, pool::kSeedPoints, kMax);
  const int fan = Player("Fan", 33);
  Calculate();
  EXPECT_EQ(Row(extreme).CurrentPoints, kMax);
  EXPECT_EQ(Row(extreme).BestPoints, kMax);
  EXPECT_EQ(Row(extreme).WorstPoints, kMax);
  EXPECT_EQ(Best(extreme), QStringLiteral(" 1"));
  EXPECT_EQ(Worst(extreme), QStringLiteral(" 1"));
  EXPECT_EQ(Row(fan).BestPoints, 63);
  EXPECT_EQ(b.pool().PlayerScores.TotalPoints[extreme], kMax);
  EXPECT_EQ(b.pool().PlayerScores.PossiblePoints(extreme, scoring::POSSIBLE_TOTAL), kMax);
}

// The scenarios play on a copy of the players that leaves out the columns a pool's standings
// never read: a bracket pool whose best periods count reads the earlier periods' points.
TEST_P(BestFinish, EarlierPeriodsOfTheBestPeriodsRuleCountInEveryScenario) {
  b.setup().SetText(u"UseTopPicks", QStringLiteral("Y"));
  b.setup().SetInt(u"UseTopPicksCount", 1);
  b.setup().SetInt(u"SeasonCounter", 1);
  const int earlier = Player("Earlier period");
  b.players().PlayersSeasonPoints[pool::kStandardPoints](earlier, 1) = 1000;
  const int fan = Player("Lions fan", 1);
  Calculate();
  EXPECT_EQ(Best(earlier), QStringLiteral(" 1"));
  EXPECT_EQ(Row(earlier).BestPoints, 1000);
  EXPECT_EQ(Row(earlier).WorstPoints, 1000);
  EXPECT_EQ(Best(fan), QStringLiteral(" 2"));
  EXPECT_EQ(Row(fan).BestPoints, 63);
}

TEST_P(BestFinish, UnavailableScenariosShowDashesAndAreCalculatedLater) {
  Player("One", 1);
  s.ScenariosUnavailable = true;
  scoring::CalculateBestFinish(b.pool(), s);
  EXPECT_EQ(Row(1).BestPlace, QStringLiteral("--"));
  EXPECT_EQ(Row(1).WorstPlace, QStringLiteral("--"));
  EXPECT_EQ(Row(1).BestPoints, 0);
  EXPECT_FALSE(s.BestFinishValid);
  Calculate();
  EXPECT_EQ(Best(1), QStringLiteral(" 1"));
}

TEST_P(BestFinish, AValidTableIsKeptWhateverChanged) {
  Player("Lions fan", 1);
  Player("Tigers fan", 33);
  Calculate();
  const QString best = Row(1).BestPlace;
  b.Result(63, 1);
  scoring::CalculateBestFinish(b.pool(), s);
  EXPECT_EQ(Row(1).BestPlace, best);
  EXPECT_EQ(Row(1).BestPoints, 63);
}

TEST_P(BestFinish, HeadToHeadPoolPastItsRoundPlaysNothing) {
  b = PoolBuilder(4, "H");
  DecideUpper(b, 1, 62);
  Player("One");
  s.ScenarioCount = 2;
  scoring::CalculateBestFinish(b.pool(), s);
  EXPECT_TRUE(s.BestFinishValid);
  EXPECT_EQ(Row(1).BestPlace, QString());
  EXPECT_EQ(Row(1).WorstPlaceNumber, 0);
}

// Sets AbortRequested as the progress reaches a scenario.
class CancelAtScenario : public testsupport::ScriptedAnswerer {
 public:
  explicit CancelAtScenario(qint32 n) : text_(QStringLiteral("Calculating current standings for scenario # %1").arg(n)) {}
  void SetStatusPanel(int panel, const QString& text) override {
    if (text.trimmed() == text_) core::state().AbortRequested = QStringLiteral("Y");
    ScriptedAnswerer::SetStatusPanel(panel, text);
  }

 private:
  QString text_;
};

TEST_P(BestFinish, CancelLeavesTheOpenPoolAsItWas) {
  for (int game = 61; game <= 63; ++game) b.Result(game, bracket::FINAL_FOUR_NOT_PLAYED);
  b.setup().SetInt(u"TieBreak1", 1);
  Player("Lions fan", 1);
  Player("Tigers fan", 33);
  const QByteArray before = PairingsHash(b.pool());
  scoring::scenarioOptions().BatchSize = 1;  // the fast engine checks between batches
  CancelAtScenario cancel(5);
  core::InstallFeedbackUi(&cancel);
  ASSERT_EQ(scoring::PrepareScenarios(b.pool(), s, 128), scoring::ScenarioAvailability::Available);
  ASSERT_EQ(s.ScenarioCount, 8);
  scoring::CalculateBestFinish(b.pool(), s);
  core::InstallFeedbackUi(&testsupport::answerer());
  EXPECT_EQ(PairingsHash(b.pool()), before);
  EXPECT_FALSE(s.BestFinishValid);
  EXPECT_EQ(scoring::lastScenarioRun().Played, 5);
  EXPECT_FALSE(s.PendingTieTotal);
}

// A survivor pool (played by the reference engine) judges each pick against the player's
// earlier survivor picks in every scenario: a team used before wins nothing.
TEST(SurvivorBestFinish, ATeamUsedBeforeWinsNothingInAnyScenario) {
  scoring::InstallStandingsSteps();
  scoring::scenarioOptions() = {};
  PoolBuilder b;
  DecideUpper(b, 1, 62);
  for (int slot = 1; slot <= 64; ++slot) b.pool().Pairings.SetShortName(slot, QStringLiteral("T%1").arg(slot));
  b.setup().SetText(u"SurvivorPool", QStringLiteral("Y"));
  b.setup().SetText(u"SurvivorWinnerOrLoser", QStringLiteral("W"));
  b.setup().SetText(u"SurvivorDuplicatesAllowed", QStringLiteral("N"));
  b.setup().SetInt(u"SeasonTimes", 1);
  const int fresh = b.AddPlayer(QStringLiteral("Fresh"));
  const int used = b.AddPlayer(QStringLiteral("Used before"));
  const int winner = bracket::PositionsCovered(1).first;  // game 1's upper team, slot 1's
  for (const int p : {fresh, used}) b.Pick(p, 1, winner);
  pool::SetSurvivorPick(b.pool(), QStringLiteral("ARRAY"), 1, QStringLiteral("T1"), used);
  scoring::State s;
  ASSERT_EQ(scoring::PrepareScenarios(b.pool(), s, 128), scoring::ScenarioAvailability::Available);
  scoring::CalculateBestFinish(b.pool(), s);
  EXPECT_FALSE(scoring::lastScenarioRun().Fast);
  EXPECT_TRUE(s.BestFinishValid);
  EXPECT_GT(s.BestFinishTable[static_cast<size_t>(fresh)].BestPoints, 0);
  EXPECT_EQ(s.BestFinishTable[static_cast<size_t>(fresh)].BestPlace.trimmed(), QStringLiteral("1"));
  EXPECT_EQ(s.BestFinishTable[static_cast<size_t>(used)].BestPoints, 0);
  EXPECT_EQ(s.BestFinishTable[static_cast<size_t>(used)].BestPlace.trimmed(), QStringLiteral("2"));
  scoring::standingsHooks() = {};
}

// Workers are chosen from the players times the scenarios and from the processors this
// process may use: a small pool's run, or a run held to one processor, takes one.
TEST(ScenarioWorkers, FollowTheWorkAndTheUsableProcessors) {
  scoring::InstallStandingsSteps();
  scoring::scenarioOptions() = {};
  cpu_set_t all;
  CPU_ZERO(&all);
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  const int usable = CPU_COUNT(&all);
  const cpu_set_t one = core::FirstProcessorOf(all);
  const struct {
    const char* name;
    int players;
    bool oneProcessor;
    int workers;
  } kCases[] = {
      {"three players", 3, false, 1},
      {"64 players: four workers' worth", 64, false, std::min(4, usable)},
      {"64 players on one processor", 64, true, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    PoolBuilder b;
    DecideUpper(b, 1, 48);
    for (int p = 0; p < c.players; ++p) b.PickPath(b.AddPlayer(QStringLiteral("P%1").arg(p)), 1 + (p * 7) % 64, 6);
    scoring::State s;
    ASSERT_EQ(scoring::PrepareScenarios(b.pool(), s, 32768), scoring::ScenarioAvailability::Available);
    ASSERT_EQ(s.ScenarioCount, 32768);
    if (c.oneProcessor) {
      ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    }
    scoring::CalculateBestFinish(b.pool(), s);
    sched_setaffinity(0, sizeof all, &all);
    ASSERT_TRUE(scoring::lastScenarioRun().Fast);
    EXPECT_EQ(scoring::lastScenarioRun().Threads, c.workers);
    EXPECT_TRUE(s.BestFinishValid);
  }
  scoring::standingsHooks() = {};
}

INSTANTIATE_TEST_SUITE_P(Engines, BestFinish, ::testing::ValuesIn(kEngines),
                         [](const ::testing::TestParamInfo<Engine>& info) { return std::string(info.param.name); });

}  // namespace
