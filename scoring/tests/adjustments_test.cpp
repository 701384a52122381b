// Point adjustments, earlier rounds' running totals and the best-periods rule of a season.
#include <gtest/gtest.h>

#include "scoring/tests/poolbuilder.h"
#include "tests/support/support.h"

namespace {

using scoring::POSSIBLE_TOTAL;
using scoringtest::PoolBuilder;

// A player with 3 standard points won (games 1 and 33 of slot 1) and game 49 still open.
struct ThreePoints {
  explicit ThreePoints(int size = 64, const char* format = "B") : b(size, format) {
    p = b.AddPlayer(QStringLiteral("Pat"));
    b.PickPath(p, 1, 3);
    b.WinPath(1, 2);
  }
  PoolBuilder b;
  int p = 0;
};

// The earned points are what a repick carries: the won points and the running total the
// run counts, never the adjustment nor the floor.
TEST(Adjustments, PlainAndSoFarFloorEachKindAtZero) {
  const struct {
    const char* name;
    const char* format;
    const char* kind;
    int adjust, soFar;
    int standard, possible, earned;
  } kCases[] = {
      {"head-to-head plain", "H", "C", 5, 100, 8, 12, 3},
      {"head-to-head plain below zero", "H", "C", -10, 100, 0, 0, 3},
      {"bracket so far", "B", "C", 5, 10, 18, 22, 13},
      {"bracket so far below zero", "B", "C", -20, 10, 0, 0, 13},
      {"head-to-head season so far", "H", "S", -1, 10, 12, 16, 13},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ThreePoints t(64, c.format);
    t.b.Adjust(t.p, pool::kStandardPoints, c.adjust);
    t.b.players().PlayersRBRPoints(t.p, pool::kStandardPoints) = c.soFar;
    t.b.Run(c.kind);
    EXPECT_EQ(t.b.scores().StandardPoints[t.p], c.standard);
    EXPECT_EQ(t.b.scores().TotalPoints[t.p], c.standard);
    EXPECT_EQ(t.b.scores().PossiblePoints(t.p, POSSIBLE_TOTAL), c.possible);
    EXPECT_EQ(t.b.scores().EarnedPoints(t.p, pool::kStandardPoints), c.earned);
  }
}

TEST(Adjustments, EachKindHasItsOwnAdjustment) {
  ThreePoints t(64, "H");
  t.b.Adjust(t.p, pool::kSeedPoints, 4);
  t.b.Adjust(t.p, pool::kUnderdogPoints, -2);
  t.b.Adjust(t.p, pool::kConfidencePoints, 1);
  t.b.Run();
  const auto& s = t.b.scores();
  EXPECT_EQ(s.StandardPoints[t.p], 3);
  EXPECT_EQ(s.SeedPoints[t.p], 4);
  EXPECT_EQ(s.UnderdogPoints[t.p], 0);
  EXPECT_EQ(s.ConfidencePoints[t.p], 1);
  EXPECT_EQ(s.TotalPoints[t.p], 8);
  EXPECT_EQ(s.EarnedPoints(t.p, pool::kStandardPoints), 3);
  for (int kind : {pool::kSeedPoints, pool::kUnderdogPoints, pool::kConfidencePoints}) {
    EXPECT_EQ(s.EarnedPoints(t.p, kind), 0) << kind;
  }
}

// A head-to-head season of 32 teams: three earlier periods of 16 games with standard
// points 10, 30 and 20 and 7, 12 and 9 correct picks; the best two periods count.
class BestPeriods : public ::testing::Test {
 protected:
  void SetUp() override {
    b.setup().SetText(u"UseTopPicks", QStringLiteral("Y"));
    b.setup().SetInt(u"UseTopPicksCount", 2);
    b.setup().SetInt(u"SeasonCounter", 3);
    b.setup().SetInt(u"GamesPlayedSoFar", 48);
    const int points[] = {10, 30, 20};
    const int correct[] = {7, 12, 9};
    p = b.AddPlayer(QStringLiteral("Pat"));
    for (int period = 1; period <= 3; ++period) {
      b.setup().SetInt(u"SeasonGamesPlayedSoFar", 16, period);
      b.players().PlayersSeasonPoints[pool::kStandardPoints](p, period) = points[period - 1];
      b.players().PlayersSeasonCorrect(p, period) = correct[period - 1];
    }
  }
  // This period: `won` of the first games of round 2 picked and won (2 points each), the
  // next `lost` picked and lost.
  void ThisPeriod(int won, int lost) {
    for (int i = 0; i < won + lost; ++i) {
      const int game = 33 + i;
      b.Result(game, 4 * i % 16);
      b.Pick(p, game, i < won ? 4 * i % 16 : 4 * i % 16 + 1);
    }
  }
  PoolBuilder b{32, "H"};
  int p = 0;
};

TEST_F(BestPeriods, CurrentPeriodDroppedKeepsTheTwoBestEarlierOnes) {
  ThisPeriod(2, 1);  // 4 points this period
  b.Adjust(p, pool::kStandardPoints, -100);
  b.Run("S");
  // Periods 2 (30) and 3 (20) count; the adjustment drives the total below zero.
  EXPECT_EQ(b.scores().StandardPoints[p], 50 - 100);
  EXPECT_EQ(b.scores().TotalPoints[p], -50);
  EXPECT_EQ(b.scores().EarnedPoints(p, pool::kStandardPoints), 50);
  // Their 32 games and 12 + 9 correct picks.
  EXPECT_EQ(b.scores().WonLost[p].trimmed(), QStringLiteral("21-11"));
}

TEST_F(BestPeriods, CurrentPeriodKept) {
  ThisPeriod(14, 2);  // 28 points, then periods 2 (30) and the current one count
  b.Run("S");
  EXPECT_EQ(b.scores().StandardPoints[p], 58);
  // 16 games of period 2 and the 16 decided now; 12 + 14 correct.
  EXPECT_EQ(b.scores().WonLost[p].trimmed(), QStringLiteral("26-6"));
}

TEST_F(BestPeriods, CountCoveringEveryPeriodFallsBackToTheRunningTotals) {
  b.setup().SetInt(u"UseTopPicksCount", 4);
  b.players().PlayersRBRPoints(p, pool::kStandardPoints) = 60;
  b.players().PlayersRBRCorrect(p, 1) = 28;
  ThisPeriod(2, 1);
  b.Run("S");
  EXPECT_EQ(b.scores().StandardPoints[p], 64);
  // The running correct count joins this period's: 28 + 2 of 48 + 3 games.
  EXPECT_EQ(b.scores().WonLost[p].trimmed(), QStringLiteral("30-21"));
}

TEST_F(BestPeriods, CurrentStandingsOfTheSamePoolAreThePeriodAlone) {
  ThisPeriod(2, 1);
  b.Run("C");
  EXPECT_EQ(b.scores().StandardPoints[p], 4);
  EXPECT_EQ(b.scores().WonLost[p].trimmed(), QStringLiteral("2-1"));
}

}  // namespace
