// The point schemes of a correct pick, read through one-player runs and their per-game
// summaries.
#include <gtest/gtest.h>

#include "scoring/scoringpass.h"
#include "scoring/tests/poolbuilder.h"
#include "tests/support/support.h"

namespace {

using scoringtest::PoolBuilder;

// Slot 6 (region 1, position 5) is a 12 seed; its path is games 3, 34, 49, 57, 61, 63.
constexpr int kTwelveSeed = 6;
constexpr int kTwelvePath[] = {3, 34, 49, 57, 61, 63};

// The cases fall into a pattern. Methods 0 to 4 work from the seed 12 and methods 5 to 9 repeat
// the same five forms with the seed factor 5. Method 10 multiplies the two (12 x 5 = 60 a game),
// method 11 adds them (17 a game) and method 12 gives nothing.
TEST(Schemes, SeedMethodsOnATwelveSeedWinningEveryRound) {
  // Seedpliers 1..6 by round (sum 21), round points 1, 2, 4, 8, 16, 32 (sum 63), seed
  // factor 5 for a 12 seed.
  const struct {
    int method;
    int total;
    int perGame3;  // the amount of the round-1 game
  } kCases[] = {
      {0, 6 * 12, 12},        {1, 12 * 21, 12},      {2, 6 * 12 + 21, 13}, {3, 12 * 63, 12},
      {4, 6 * 12 + 63, 13},   {5, 6 * 5, 5},         {6, 5 * 21, 5},       {7, 6 * 5 + 21, 6},
      {8, 5 * 63, 5},         {9, 6 * 5 + 63, 6},    {10, 6 * 60, 60},     {11, 6 * 17, 17},
      {12, 0, 0},
  };
  // One pool serves all the cases. Results and picks are set once, so each run has to work out the
  // seed points afresh from the method alone, with nothing carried over from the case before.
  PoolBuilder b;
  b.setup().SetText(u"SeedScoring", QStringLiteral("Y"));
  const char16_t* const seedpliers[] = {u"Round1_Seedplier", u"Round2_Seedplier", u"Round3_Seedplier",
                                        u"Round4_Seedplier", u"Round5_Seedplier", u"Round6_Seedplier"};
  // Because the seed is the same in each round, a total would not notice two rounds' seedpliers
  // being swapped: 12 x 21 stays 252. The amount of game 3 pins round 1 to its own seedplier, 1.
  for (int k = 0; k < 6; ++k) b.setup().SetInt(seedpliers[k], k + 1);
  // The last argument is the seed the factor belongs to, so this gives 5 to the 12 seeds.
  b.setup().SetInt(u"SeedFactor", 5, 12);
  b.WinPath(kTwelveSeed, 6);
  const int p = b.AddPlayer(QStringLiteral("Cinderella"));
  b.PickPath(p, kTwelveSeed, 6);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.method);
    b.setup().SetInt(u"SeedScoringType", c.method);
    const scoring::State& s = b.Run("C", p);
    EXPECT_EQ(b.scores().SeedPoints[p], c.total);
    EXPECT_EQ(s.SummarySeedPoints[3], c.perGame3);
    // The standard points stay 1 + 2 + 4 + 8 + 16 + 32 = 63 whatever the seed method, so the two
    // kinds of points must not leak into each other.
    EXPECT_EQ(b.scores().StandardPoints[p], 63);
  }
}

// No seed scoring type is set here, so this also relies on the pool starting with method 0. Games
// 61 and 63 matter most: their results are sides rather than bracket positions, so the seed has to
// be found through the earlier games of the path.
TEST(Schemes, MethodZeroGivesTheSeedInEveryRound) {
  PoolBuilder b;
  b.setup().SetText(u"SeedScoring", QStringLiteral("Y"));
  b.WinPath(kTwelveSeed, 6);
  const int p = b.AddPlayer(QStringLiteral("Cinderella"));
  b.PickPath(p, kTwelveSeed, 6);
  const scoring::State& s = b.Run("C", p);
  for (const int game : kTwelvePath) EXPECT_EQ(s.SummarySeedPoints[game], 12) << game;
}

// A missing seed must earn 0 under both a plain and a factor method. A seed above 99 still counts
// as a plain number (6 x 120 = 720) but finds no factor.
TEST(Schemes, SeedsOutsideTheTable) {
  const struct {
    const char* name;
    int seed;  // of slot 6; 0 = none
    int method;
    int total;
  } kCases[] = {
      {"no seed, plain seed", 0, 0, 0},
      {"no seed, seed factor", 0, 5, 0},
      {"seed 120 has no seed factor", 120, 5, 0},
      {"seed 120 counts itself", 120, 0, 6 * 120},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    PoolBuilder b;
    b.setup().SetText(u"SeedScoring", QStringLiteral("Y"));
    b.setup().SetInt(u"SeedScoringType", c.method);
    // Each seed from 1 to 99 gets factor 7, so a lookup that strayed onto a neighbouring entry
    // would show as 6 x 7 = 42 instead of 0.
    for (int seed = 1; seed <= 99; ++seed) b.setup().SetInt(u"SeedFactor", 7, seed);
    b.pool().Pairings.SetTeamSeed(kTwelveSeed, c.seed);
    b.WinPath(kTwelveSeed, 6);
    const int p = b.AddPlayer(QStringLiteral("Cinderella"));
    b.PickPath(p, kTwelveSeed, 6);
    const scoring::State& s = b.Run("C", p);
    EXPECT_EQ(b.scores().SeedPoints[p], c.total);
    // Without a seed the per-game amounts are checked too, since a total of 0 alone would not show
    // what the summary holds for each game.
    if (c.seed == 0) {
      for (const int game : kTwelvePath) EXPECT_EQ(s.SummarySeedPoints[game], 0) << game;
    }
  }
}

// The switch governs the player's total, not the summary: after two correct rounds the total is 0,
// while games 3 and 34 still show 1 and 2.
TEST(Schemes, StandardScoringOffStillShowsTheRoundPointsInTheSummary) {
  PoolBuilder b;
  b.setup().SetText(u"StandardScoring", QStringLiteral("N"));
  b.WinPath(kTwelveSeed, 2);
  const int p = b.AddPlayer(QStringLiteral("Summary"));
  b.PickPath(p, kTwelveSeed, 2);
  const scoring::State& s = b.Run("C", p);
  EXPECT_EQ(b.scores().StandardPoints[p], 0);
  EXPECT_EQ(s.SummaryStandardPoints[3], 1);
  EXPECT_EQ(s.SummaryStandardPoints[34], 2);
}

// Game 3 is the 5 seed (position 4, slot 5) against the 12 seed (position 5, slot 6).
class UnderdogTest : public ::testing::Test {
 protected:
  // The round amounts 3 and 5 differ from the seed gaps used below (12 - 5 = 7, 9 - 1 = 8 and 9 -
  // 8 = 1), so an expected number tells which rule produced it.
  void SetUp() override {
    b.setup().SetText(u"UnderdogScoring", QStringLiteral("Y"));
    b.setup().SetText(u"UnderdogScoringType", QStringLiteral("S"));
    b.setup().SetText(u"UnderdogSeedScoringType", QStringLiteral("P"));
    b.setup().SetText(u"UnderdogSeedCriteria", QStringLiteral("A"));
    b.setup().SetInt(u"Underdog_First_Round_Points", 3);
    b.setup().SetInt(u"Underdog_Second_Round_Points", 5);
    p = b.AddPlayer(QStringLiteral("Dog"));
  }
  // Runs the standings before reading the total, so a setting changed between two calls takes
  // effect.
  int Underdog() {
    b.Run("C", p);
    return b.scores().UnderdogPoints[p];
  }
  // Reads one game from the summary, for tests where other games earn underdog points as well and
  // would blur the total.
  int UnderdogOfGame(int game) { return b.Run("C", p).SummaryUnderdogPoints[game]; }
  PoolBuilder b;
  int p = 0;
};

TEST_F(UnderdogTest, TwelveOverFive) {
  // Code 5 is the position of the 12 seed, so the lower seeded team wins and the player has it
  // right.
  b.Result(3, 5);
  b.Pick(p, 3, 5);
  const struct {
    const char* name;
    const char* type;
    const char* seedType;
    int points;
  } kCases[] = {
      {"seed gap of the player's matchup", "S", "P", 7},
      {"seed gap of the game", "S", "G", 7},
      {"points of the round", "R", "P", 3},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    b.setup().SetText(u"UnderdogScoringType", QLatin1String(c.type));
    b.setup().SetText(u"UnderdogSeedScoringType", QLatin1String(c.seedType));
    EXPECT_EQ(Underdog(), c.points);
  }
  // The loop leaves the type at round points, worth 3 here. Switching round 1 off has to bring
  // that down to 0.
  b.setup().SetText(u"UnderdogR1", QStringLiteral("N"));
  EXPECT_EQ(Underdog(), 0);
}

// A correct pick is not enough: the 5 seed beating the 12 seed is no upset.
TEST_F(UnderdogTest, FavouriteEarnsNothing) {
  b.Result(3, 4);
  b.Pick(p, 3, 4);
  EXPECT_EQ(Underdog(), 0);
}

TEST_F(UnderdogTest, MinimumSeed) {
  // Game 2: the 8 seed (position 2) against the 9 seed (position 3); the 9 wins.
  b.setup().SetText(u"UnderdogSeedCriteria", QStringLiteral("M"));
  b.Result(2, 3);
  b.Pick(p, 2, 3);
  // The minimum is inclusive. A 9 seed fails a minimum of 10 and passes a minimum of 9, where it
  // earns its gap over the 8 seed, 1.
  b.setup().SetInt(u"MinSeed", 10);
  EXPECT_EQ(Underdog(), 0);
  b.setup().SetInt(u"MinSeed", 9);
  EXPECT_EQ(Underdog(), 1);
}

TEST_F(UnderdogTest, LaterRoundUsesThePlayersOwnMatchup) {
  // The player put the 1 (game 1) and the 9 (game 2) into game 33 and took the 9.
  b.Pick(p, 1, 0);
  b.Pick(p, 2, 3);
  b.Pick(p, 33, 3);
  b.Result(1, 0);
  b.Result(2, 3);
  b.Result(33, 3);
  const struct {
    const char* name;
    const char* type;
    const char* seedType;
    int points;
  } kCases[] = {
      {"matchup gap", "S", "P", 8},
      {"game gap", "S", "G", 8},
      {"round points", "R", "P", 5},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    b.setup().SetText(u"UnderdogScoringType", QLatin1String(c.type));
    b.setup().SetText(u"UnderdogSeedScoringType", QLatin1String(c.seedType));
    // The total would also hold the 1 point of the 9 over the 8 in game 2, so game 33 is read by
    // itself. Its matchup gap and game gap agree at 9 - 1 = 8 because the player's two teams are
    // the ones that really met.
    EXPECT_EQ(UnderdogOfGame(33), c.points);
  }
}

TEST_F(UnderdogTest, PossiblePointsCountAnOpenGameWhoseUnderdogCanStillComeFromThePicksSide) {
  // Game 33 open between game 1 (1 v 16) and game 2 (8 v 9): either side can be the
  // underdog, by 8 seeds either way. The player's 9 over his own 1 is an underdog pick
  // (8), as is the 9 over the 8 in game 2 (1).
  b.Pick(p, 1, 0);
  b.Pick(p, 2, 3);
  b.Pick(p, 33, 3);
  b.Run("C", p);
  EXPECT_EQ(b.pool().PlayerScores.PossiblePoints(p, scoring::POSSIBLE_UNDERDOG), 8 + 1);
}

// In the 32-team bracket game 40 stands at slot 40 - 32 = 8. Winning codes count positions within
// a region, so 12 is the first of the four positions game 40 covers in region 2.
TEST(Schemes, ConfidencePointsBySlotOfTheBracketSize) {
  const struct {
    const char* name;
    int size;
    int slot;  // the player's 11 points stand here
    int game;  // the game picked correctly, with the winning code
    int code;
    int points;
  } kCases[] = {
      {"64 teams: game 5 is slot 5", 64, 5, 5, 8, 11},
      {"32 teams: game 40 is slot 8", 32, 8, 40, 12, 11},
      {"64 teams: game 40 has no slot", 64, 8, 40, 12, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    PoolBuilder b(c.size, "H");
    b.setup().SetText(u"ConfidenceScoring", QStringLiteral("Y"));
    const int p = b.AddPlayer(QStringLiteral("Sure"));
    b.players().PlayersConfidence(p, c.slot) = 11;
    b.Result(c.game, c.code);
    b.Pick(p, c.game, c.code);
    b.Run("C", p);
    EXPECT_EQ(b.scores().ConfidencePoints[p], c.points);
  }
}

TEST(Schemes, TwoTeamPoolScoresTheFinalOnSlotOne) {
  PoolBuilder b(2, "H");
  b.setup().SetText(u"ConfidenceScoring", QStringLiteral("Y"));
  const int p = b.AddPlayer(QStringLiteral("Sure"));
  b.players().PlayersConfidence(p, 1) = 11;
  // The whole path is played and picked, because the final's result names just a side and the
  // champion follows from the games before it. The total of 11 shows that those earlier games add
  // no confidence points.
  b.WinPath(1, 6);
  b.PickPath(p, 1, 6);
  const scoring::State& s = b.Run("C", p);
  EXPECT_EQ(b.scores().ConfidencePoints[p], 11);
  EXPECT_EQ(s.SummaryConfidencePoints[63], 11);
}

// The function is asked directly, without a run. It answers -1 where a game has no confidence
// points to show, which keeps that apart from a real amount.
TEST(Schemes, GameConfidencePoints) {
  const struct {
    const char* name;
    const char* scoring;
    int playing;
    int game;
    int points;
  } kCases[] = {
      {"slot 8 of 32 teams", "Y", 32, 40, 9},
      {"past the teams playing", "Y", 14, 40, -1},
      {"before the bracket's first round", "Y", 32, 20, -1},
      {"confidence scoring off", "N", 32, 40, -1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    PoolBuilder b(32, "H");
    b.setup().SetText(u"ConfidenceScoring", QLatin1String(c.scoring));
    b.setup().SetInt(u"NumberOfTeamsPlaying", c.playing);
    const int p = b.AddPlayer(QStringLiteral("Sure"));
    // The 9 is in place in all four cases, so a -1 comes from the condition under test and not
    // from an empty entry. With 14 teams there are at most 7 games, one short of slot 8.
    b.players().PlayersConfidence(p, 8) = 9;
    EXPECT_EQ(scoring::GameConfidencePoints(b.pool(), c.game, p), c.points);
  }
}

}  // namespace
