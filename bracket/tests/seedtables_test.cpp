// Per-game seed tables from the results and the slot seeds.
#include <gtest/gtest.h>

#include <memory>

#include "bracket/seedtables.h"
#include "tests/support/support.h"

namespace {

using namespace bracket;

// Seeds of positions 0..15 in every region: 1-16, 8-9, 5-12, 4-13, 6-11, 3-14, 7-10, 2-15.
constexpr int kSeeds[16] = {1, 16, 8, 9, 5, 12, 4, 13, 6, 11, 3, 14, 7, 10, 2, 15};

class SeedTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int slot = 1; slot <= 64; ++slot) pool->Pairings.SetTeamSeed(slot, kSeeds[(slot - 1) % 16]);
    for (int game = 1; game <= 63; ++game) {
      const int notPlayed = game >= 61 ? 2 : 16;
      pool->Pairings.SetWinner(game, notPlayed);
      pool->Pairings.SetWinnerSpread(game, notPlayed);
    }
  }
  GameSeedTables Build() {
    GameSeedTables t;
    t.ClearPoolWide();
    BuildSeedTables(*pool, t);
    return t;
  }
  std::unique_ptr<pool::State> pool = std::make_unique<pool::State>();
};

TEST_F(SeedTablesTest, FirstRoundGameBetweenAOneAndASixteen) {
  const struct {
    const char* name;
    int result;  // game 1: position 0 (seed 1) or 1 (seed 16), 16 undecided, 17 tied
    int winner, low, high;
    char side;
    int gap1, gap2;
  } kCases[] = {
      {"undecided", 16, 999, 1, 16, '2', 0, 15},
      {"won by the sixteen", 1, 16, 16, 16, '2', 0, 15},
      {"won by the one", 0, 1, 1, 1, 'N', 0, 0},
      {"tied", 17, 999, 1, 16, '2', 0, 15},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    pool->Pairings.SetWinner(1, c.result);
    const GameSeedTables t = Build();
    EXPECT_EQ(t.WinnerSeed[1], c.winner);
    EXPECT_EQ(t.LowSeedAlive[1], c.low);
    EXPECT_EQ(t.HighSeedAlive[1], c.high);
    EXPECT_EQ(t.UnderdogSide[1], c.side);
    EXPECT_EQ(t.Side1SeedGap[1], c.gap1);
    EXPECT_EQ(t.Side2SeedGap[1], c.gap2);
  }
}

TEST_F(SeedTablesTest, EqualSeedsHaveNoUnderdog) {
  pool->Pairings.SetTeamSeed(2, 1);
  for (const int result : {16, 0, 1}) {
    SCOPED_TRACE(result);
    pool->Pairings.SetWinner(1, result);
    EXPECT_EQ(Build().UnderdogSide[1], 'N');
  }
}

TEST_F(SeedTablesTest, LaterGamesTakeTheRangeOfTheirFeeders) {
  pool->Pairings.SetWinner(2, 3);  // the 9 beats the 8
  const GameSeedTables t = Build();
  EXPECT_EQ(t.WinnerSeed[2], 9);
  EXPECT_EQ(t.LowSeedAlive[33], 1);
  EXPECT_EQ(t.HighSeedAlive[33], 16);
  EXPECT_EQ(t.WinnerSeed[33], 999);
  // The whole region is still open above game 33.
  EXPECT_EQ(t.LowSeedAlive[57], 1);
  EXPECT_EQ(t.HighSeedAlive[57], 16);
  // A decided later game narrows to its winner.
  pool->Pairings.SetWinner(1, 0);
  pool->Pairings.SetWinner(33, 3);
  const GameSeedTables decided = Build();
  EXPECT_EQ(decided.WinnerSeed[33], 9);
  EXPECT_EQ(decided.LowSeedAlive[33], 9);
  EXPECT_EQ(decided.HighSeedAlive[33], 9);
  EXPECT_EQ(decided.LowSeedAlive[49], 4);  // game 49 still has game 34 (5-12, 4-13) open
}

TEST_F(SeedTablesTest, SemifinalsAndFinalFollowTheRegionalFinals) {
  pool->Pairings.SetWinner(57, 0);   // region 1's 1 seed
  pool->Pairings.SetWinner(58, 14);  // region 2's 2 seed
  pool->Pairings.SetWinner(59, 10);  // region 3's 3 seed
  pool->Pairings.SetWinner(60, 5);   // region 4's 12 seed
  const struct {
    const char* name;
    int r61, r62, r63;
    int w61, w62, w63;
  } kCases[] = {
      {"lower side of 61 wins the final", 1, 2, 0, 2, 999, 2},
      {"upper side of 61 wins the final", 0, 2, 0, 1, 999, 1},
      {"61 not played", 2, 2, 0, 999, 999, 999},
      {"62's lower side wins it all", 0, 1, 1, 1, 12, 12},
      {"a tied final", 0, 0, 3, 1, 3, 999},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    pool->Pairings.SetWinner(61, c.r61);
    pool->Pairings.SetWinner(62, c.r62);
    pool->Pairings.SetWinner(63, c.r63);
    const GameSeedTables t = Build();
    EXPECT_EQ(t.WinnerSeed[61], c.w61);
    EXPECT_EQ(t.WinnerSeed[62], c.w62);
    EXPECT_EQ(t.WinnerSeed[63], c.w63);
  }
}

TEST_F(SeedTablesTest, SpreadPoolsReadTheResultsAgainstTheSpread) {
  pool->Setup.SetText(u"UsePointSpreads", QStringLiteral("Y"));
  pool->Pairings.SetWinner(1, 0);        // the favourite won
  pool->Pairings.SetWinnerSpread(1, 1);  // but lost against the spread
  EXPECT_EQ(Build().WinnerSeed[1], 16);
}

TEST_F(SeedTablesTest, SlotsWithoutSeedsAndCodesOfNoPosition) {
  pool->Pairings.SetTeamSeed(3, 0);
  pool->Pairings.SetWinner(2, 2);   // the seedless team won
  pool->Pairings.SetWinner(3, 20);  // a code no game holds names no team
  const GameSeedTables t = Build();
  EXPECT_EQ(t.WinnerSeed[2], 999);
  EXPECT_EQ(t.WinnerSeed[3], 999);
  // A seedless winner reads like an open game, and the seedless side counts as the weakest.
  EXPECT_EQ(t.UnderdogSide[2], '1');
  EXPECT_EQ(t.Side1SeedGap[2], 990);
  EXPECT_EQ(t.LowSeedAlive[3], 5);
  EXPECT_EQ(t.HighSeedAlive[3], 12);
}

}  // namespace

// Tables rebuilt from a game on, after a change of results from that game on only, are the
// tables built afresh: the earlier entries are kept, the later ones hold nothing stale.
TEST(SeedTablesRebuild, FromAGameOnEqualsAFreshBuild) {
  std::array<qint16, 65> seeds{};
  for (int slot = 1; slot <= 64; ++slot) seeds[static_cast<size_t>(slot)] = static_cast<qint16>(kSeeds[(slot - 1) % 16]);
  seeds[7] = 999;  // a slot without a seed
  const auto fresh = [&seeds](const std::array<qint16, 64>& results) {
    GameSeedTables t;
    t.ClearPoolWide();
    BuildSeedTables(results, seeds, t);
    return t;
  };
  const auto same = [](const GameSeedTables& a, const GameSeedTables& b) {
    return a.WinnerSeed == b.WinnerSeed && a.LowSeedAlive == b.LowSeedAlive && a.HighSeedAlive == b.HighSeedAlive &&
           a.UnderdogSide == b.UnderdogSide && a.Side1SeedGap == b.Side1SeedGap && a.Side2SeedGap == b.Side2SeedGap;
  };
  quint32 state = 12345;
  const auto next = [&state](int n) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % static_cast<quint32>(n));
  };
  // Any code a result can hold: positions, not played, tied, and out of range.
  const auto code = [&next](int game) { return static_cast<qint16>(game >= 61 ? next(4) : next(19)); };
  for (const int first : {1, 2, 32, 33, 49, 57, 61, 62, 63}) {
    SCOPED_TRACE(first);
    for (int round = 0; round < 20; ++round) {
      std::array<qint16, 64> before{};
      for (int game = 1; game <= 63; ++game) before[static_cast<size_t>(game)] = code(game);
      std::array<qint16, 64> after = before;
      for (int game = first; game <= 63; ++game) after[static_cast<size_t>(game)] = code(game);
      GameSeedTables t = fresh(before);
      RebuildSeedTablesFrom(first, after, seeds, t);
      ASSERT_TRUE(same(t, fresh(after)));
    }
  }
}
