// Completed games and the underdog sides of games after round 1.
#include <gtest/gtest.h>

#include "bracket/seedtables.h"
#include "scoring/games.h"
#include "scoring/tests/poolbuilder.h"
#include "tests/support/support.h"

namespace {

using scoringtest::PoolBuilder;

// Each case decides a run of games and expects two counts: the total, which may start from earlier
// rounds or periods, and the current period's own. With 32 teams the round starts at game 33, so
// games 33 to 40 count as 8; a season with 48 earlier games then totals 56. Byes are not completed
// games: 60 of 64 teams leave four, and deciding just those counts 0. In the head-to-head cases
// with one bye, 10 and 11 decided games both count as 10.
TEST(CompletedGames, CountedByPoolFormatAndStandingsKind) {
  const struct {
    const char* name;
    int size;
    const char* format;
    int playing;
    int playedSoFar;
    const char* kind;
    int decidedFirst, decidedLast;  // games with a winner
    int tiedGame;                   // 0 = none
    const char* tieAction;
    int completed, currentPeriod;
  } kCases[] = {
      {"nothing decided", 64, "B", 64, 0, "C", 1, 0, 0, "P", 0, 0},
      {"a pushed tie is not counted", 64, "B", 64, 0, "C", 1, 3, 4, "P", 3, 3},
      {"a tie scored as a win is counted", 64, "B", 64, 0, "C", 1, 3, 4, "W", 4, 4},
      {"60 of 64 teams, only the byes decided", 64, "B", 60, 0, "C", 1, 4, 0, "P", 0, 0},
      {"head-to-head, 63 of 64 playing, 10 decided", 64, "H", 63, 0, "C", 1, 10, 0, "P", 10, 10},
      {"head-to-head, 63 of 64 playing, 11 decided", 64, "H", 63, 0, "C", 1, 11, 0, "P", 10, 10},
      {"bracket pool starts from earlier rounds", 32, "B", 32, 32, "C", 33, 36, 0, "P", 36, 4},
      {"head-to-head season starts from earlier periods", 32, "H", 32, 48, "S", 33, 40, 0, "P", 56, 8},
      {"head-to-head current standings start from 0", 32, "H", 32, 48, "C", 33, 40, 0, "P", 8, 8},
      {"head-to-head counts only its own round", 32, "H", 32, 0, "C", 1, 40, 0, "P", 8, 8},
      // A season's earlier periods may already hold the most games a count can: the total
      // stays at that limit instead of turning negative.
      {"a season at the count's limit", 32, "H", 32, 32767, "S", 33, 40, 0, "P", 32767, 8},
      {"a bracket pool at the count's limit", 32, "B", 32, 32767, "C", 33, 36, 0, "P", 32767, 4},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new pool for each case, because decided games would otherwise carry over into the next
    // count.
    PoolBuilder b(c.size, c.format);
    b.setup().SetInt(u"NumberOfTeamsPlaying", c.playing);
    b.setup().SetInt(u"GamesPlayedSoFar", c.playedSoFar);
    b.setup().SetText(u"TieGameAction", QLatin1String(c.tieAction));
    // A last game of 0 makes the loop run zero times, which is how a case decides nothing.
    for (int game = c.decidedFirst; game <= c.decidedLast; ++game) b.Result(game, 0);
    // Result 17 marks a tie. Whether it counts depends on the tie action: with games 1 to 3
    // decided and game 4 tied, "P" gives 3 and "W" gives 4.
    if (c.tiedGame) b.Result(c.tiedGame, 17);
    const scoring::CompletedGameCounts counts =
        scoring::CountCompletedGames(b.pool(), scoring::DecodeRules(b.pool()), QLatin1String(c.kind));
    EXPECT_EQ(counts.CompletedGames, c.completed);
    EXPECT_EQ(counts.CurrentPeriodGames, c.currentPeriod);
  }
}

// Game 2 has an outright winner but is a push against the spread. The count of 1 shows that the
// spread result decides when spreads are in use.
TEST(CompletedGames, SpreadPoolsCountTheResultsAgainstTheSpread) {
  PoolBuilder b(64, "H");
  b.setup().SetText(u"UsePointSpreads", QStringLiteral("Y"));
  b.Result(1, 0);
  b.Result(2, 2);
  b.pool().Pairings.SetWinnerSpread(2, 17);  // a push
  const auto counts = scoring::CountCompletedGames(b.pool(), scoring::DecodeRules(b.pool()), QStringLiteral("C"));
  EXPECT_EQ(counts.CompletedGames, 1);
}

class GameUnderdogs : public ::testing::Test {
 protected:
  // The steps depend on each other: the seed tables must be cleared and built before the underdogs
  // are derived from them. Everything is rebuilt from the pool on each call, so results set since
  // the last call are seen.
  bracket::GameSeedTables Build() {
    const scoring::PoolRules rules = scoring::DecodeRules(b.pool());
    bracket::GameSeedTables t;
    t.ClearPoolWide();
    bracket::BuildSeedTables(rules.Results, rules.SlotSeeds, t);
    scoring::FindGameUnderdogs(t);
    return t;
  }
  PoolBuilder b;
};

// A side's gap is its highest possible seed number less the lowest on the other side. Side 1 may
// send the 16 against an 8, side 2 the 9 against a 1. Both gaps are positive, so the mark is '3',
// either side.
TEST_F(GameUnderdogs, OpenSecondRoundGameEitherSide) {
  // Game 33: the winner of 1 v 16 against the winner of 8 v 9.
  const bracket::GameSeedTables t = Build();
  EXPECT_EQ(t.UnderdogSide[33], '3');
  EXPECT_EQ(t.Side1SeedGap[33], 16 - 8);
  EXPECT_EQ(t.Side2SeedGap[33], 9 - 1);
}

TEST_F(GameUnderdogs, OpenGameWithOneSideFixed) {
  b.Result(1, 0);  // the 1 is through: only the 8/9 side can be the underdog
  const bracket::GameSeedTables t = Build();
  EXPECT_EQ(t.UnderdogSide[33], '2');
  // The 1 seed is lower than both 8 and 9, so side 1 has no positive gap and stays at 0.
  EXPECT_EQ(t.Side1SeedGap[33], 0);
  EXPECT_EQ(t.Side2SeedGap[33], 9 - 1);
}

// The result of game 33 names one of the four teams that could reach it: 0 and 1 are game 1's
// pair, 2 and 3 are game 2's. Once the game is decided, only a winner with the higher seed number
// is an underdog: 9 over 1 gives side 2 a gap of 8, while 1 over 9 gives 'N' and no gaps.
TEST_F(GameUnderdogs, DecidedGames) {
  const struct {
    const char* name;
    int game1, game2, game33;
    char side;
    int gap1, gap2;
  } kCases[] = {
      {"the 9 beats the 1", 0, 3, 3, '2', 0, 8},
      {"the 1 beats the 9", 0, 3, 0, 'N', 0, 0},
      {"the 16 beats the 8", 1, 2, 1, '1', 8, 0},
      {"the 8 beats the 16", 1, 2, 2, 'N', 0, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // All three results are overwritten in each case, so sharing one pool between the cases leaves
    // nothing behind.
    b.Result(1, c.game1);
    b.Result(2, c.game2);
    b.Result(33, c.game33);
    const bracket::GameSeedTables t = Build();
    EXPECT_EQ(t.UnderdogSide[33], c.side);
    EXPECT_EQ(t.Side1SeedGap[33], c.gap1);
    EXPECT_EQ(t.Side2SeedGap[33], c.gap2);
  }
}

// Two 1 seeds meet and the gap is 0. An underdog needs a strictly higher seed number, so the
// winner is marked 'N'.
TEST_F(GameUnderdogs, SameSeedsMeeting) {
  b.pool().Pairings.SetTeamSeed(3, 1);  // game 2's upper team is another 1 seed
  b.Result(1, 0);
  b.Result(2, 2);
  b.Result(33, 2);
  EXPECT_EQ(Build().UnderdogSide[33], 'N');
}

}  // namespace
