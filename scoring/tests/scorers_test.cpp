// The scoring pass on hand-made brackets: the chained final four, possible points with
// dead picks, byes and preset games, counts, win-loss and pick percentage.
#include <gtest/gtest.h>

#include <functional>

#include "scoring/tests/poolbuilder.h"
#include "tests/support/support.h"

namespace {

using scoring::POSSIBLE_TOTAL;
using scoringtest::PoolBuilder;

// Region 1 won by slot 1 and region 2 by slot 17 (each through its regional final), the
// first semifinal won by region 2's side, the final unplayed. The first player picked
// region 2's slot 18 to reach the semifinal and win it: his side won, his team did not.
class FinalFourChain : public ::testing::Test {
 protected:
  void SetUp() override {
    b.WinPath(1, 4);
    b.WinPath(17, 4);
    b.Result(61, 1);
    wrongRegion = b.AddPlayer(QStringLiteral("Wrong region"));
    b.PickPath(wrongRegion, 1, 4);
    b.PickPath(wrongRegion, 18, 5);
    b.Pick(wrongRegion, 63, 0);
    rightPath = b.AddPlayer(QStringLiteral("Right path"));
    b.PickPath(rightPath, 1, 4);
    b.PickPath(rightPath, 17, 6);
  }
  PoolBuilder b;
  int wrongRegion = 0;
  int rightPath = 0;
};

TEST_F(FinalFourChain, SideOfAWrongRegionalFinalPickEarnsNothing) {
  b.Run();
  const auto& s = b.scores();
  // Games 1, 33, 49, 57 of slot 1: 1 + 2 + 4 + 8; nothing for region 2 or the semifinal.
  EXPECT_EQ(s.StandardPoints[wrongRegion], 15);
  EXPECT_EQ(s.CorrectPicks(wrongRegion, 5), 0);
  EXPECT_EQ(s.PossiblePoints(wrongRegion, POSSIBLE_TOTAL), 15);
  // Both semifinal picks are dead, so the unplayed final's pick is too.
  EXPECT_EQ(s.CorrectPicks(wrongRegion, 6), 0);
  EXPECT_EQ(s.WonLost[wrongRegion], QStringLiteral("4-5       "));
}

TEST_F(FinalFourChain, PathOfCorrectPicksEarnsTheSemifinalAndKeepsTheFinalAlive) {
  b.Run();
  const auto& s = b.scores();
  // Two picks in each of columns 1-4 (1, 2, 4, 8 each) and the semifinal's 16.
  EXPECT_EQ(s.StandardPoints[rightPath], 46);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(s.CorrectPicks(rightPath, k), 2) << k;
  EXPECT_EQ(s.CorrectPicks(rightPath, 5), 1);
  EXPECT_EQ(s.CorrectPicks(rightPath, 6), 2);  // final unplayed, pick alive: not correct
  EXPECT_EQ(s.PossiblePoints(rightPath, POSSIBLE_TOTAL), 46 + 32);
  EXPECT_EQ(s.WonLost[rightPath].trimmed(), QStringLiteral("9-0"));
  EXPECT_FLOAT_EQ(s.PickPercentage[rightPath], 1.0f);
}

TEST_F(FinalFourChain, FinalWonAlongThePathSetsTheChampion) {
  b.Result(63, 0);
  b.Run();
  const auto& s = b.scores();
  EXPECT_EQ(s.StandardPoints[rightPath], 78);
  EXPECT_EQ(s.CorrectPicks(rightPath, 6), 1);
  EXPECT_EQ(s.PossiblePoints(rightPath, POSSIBLE_TOTAL), 78);
  EXPECT_EQ(s.WonLost[rightPath].trimmed(), QStringLiteral("10-0"));
  // The same final pick without the path earns nothing.
  EXPECT_EQ(s.StandardPoints[wrongRegion], 15);
  EXPECT_EQ(s.WonLost[wrongRegion].trimmed(), QStringLiteral("4-6"));
}

TEST_F(FinalFourChain, TiesCreditOnlyAlongThePathWhenTiesWin) {
  b.setup().SetText(u"TieGameAction", QStringLiteral("W"));
  b.Result(61, 3);
  b.Result(63, 17);  // a tie worked out from scores reads as the final's tie
  b.Run();
  const auto& s = b.scores();
  // The tie credits the side the player reached through correct picks, and the final.
  EXPECT_EQ(s.StandardPoints[rightPath], 46 + 32);
  EXPECT_EQ(s.StandardPoints[wrongRegion], 15);
}

// Judged against the spread, region 2's final (game 58) won by slot 17 awaits its scores:
// its straight result stands, its result against the spread does not. The player who took
// slot 17 to the title can still win 58, and each later game counts by its own result: open
// while not played, still possible where it went his side's way, lost where it did not.
TEST(Scorers, LaterGamesOfAnOpenRegionalFinalCountByTheirOwnResults) {
  constexpr int kAwaiting = -1;
  const struct {
    const char* name;
    int semifinal, final;  // results against the spread; kAwaiting: straight only
    int possible;
  } kCases[] = {
      {"semifinal covered, final open", 1, 2, 30 + 16 + 32},
      {"semifinal lost", 0, 2, 30},
      {"semifinal awaiting, final lost", kAwaiting, 1, 30 + 16},
      {"both covered", 1, 0, 30 + 16 + 32},
      {"final lost", 1, 1, 30 + 16},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    PoolBuilder b;
    b.setup().SetText(u"UsePointSpreads", QStringLiteral("Y"));
    b.WinPath(1, 4);
    b.WinPath(17, 4);
    const auto awaiting = [&b](int game, int straight) {
      b.pool().Pairings.SetWinner(game, straight);
      b.pool().Pairings.SetWinnerSpread(game, bracket::NotPlayedCode(game));
    };
    awaiting(58, 0);
    if (c.semifinal == kAwaiting) {
      awaiting(61, 1);
    } else {
      b.pool().Pairings.SetWinner(61, 1);
      b.pool().Pairings.SetWinnerSpread(61, c.semifinal);
    }
    b.pool().Pairings.SetWinner(63, 0);
    b.pool().Pairings.SetWinnerSpread(63, c.final);
    const int player = b.AddPlayer(QStringLiteral("Slot 17"));
    b.PickPath(player, 1, 4);
    b.PickPath(player, 17, 6);
    b.Run();
    // Slot 1's games 1, 33, 49, 57 and slot 17's first three earn 15 + 7; 58 may bring 8.
    EXPECT_EQ(b.scores().StandardPoints[player], 22);
    EXPECT_EQ(b.scores().PossiblePoints(player, POSSIBLE_TOTAL), c.possible);
  }
}

TEST(Scorers, TieInARegionGameCreditsEveryPickOnlyWhenTiesWin) {
  for (const char* action : {"W", "P", "L"}) {
    SCOPED_TRACE(action);
    PoolBuilder b(64, "H");
    b.setup().SetText(u"TieGameAction", QLatin1String(action));
    b.Result(1, 17);
    const int upper = b.AddPlayer(QStringLiteral("Upper"));
    b.Pick(upper, 1, 0);
    const int lower = b.AddPlayer(QStringLiteral("Lower"));
    b.Pick(lower, 1, 1);
    b.Run();
    const int points = QLatin1String(action) == QLatin1String("W") ? 1 : 0;
    EXPECT_EQ(b.scores().StandardPoints[upper], points);
    EXPECT_EQ(b.scores().StandardPoints[lower], points);
  }
}

TEST(Scorers, PlayerWithoutPicks) {
  const struct {
    const char* name;
    int decidedGames;
    const char* winLoss;
  } kCases[] = {
      {"nothing decided", 0, "0-0       "},
      {"three games decided", 3, "0-3       "},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    PoolBuilder b;
    for (int game = 1; game <= c.decidedGames; ++game) b.Result(game, 0);
    const int p = b.AddPlayer(QStringLiteral("Empty"));
    b.Run();
    const auto& s = b.scores();
    EXPECT_EQ(s.TotalPoints[p], 0);
    EXPECT_EQ(s.PossiblePoints(p, POSSIBLE_TOTAL), 0);
    EXPECT_EQ(s.WonLost[p], QLatin1String(c.winLoss));
    EXPECT_FLOAT_EQ(s.PickPercentage[p], 0.0f);
  }
}

// A player's record left from an earlier run is kept only where it reads as this run's.
TEST(Scorers, WinLossRecordLeftFromAnEarlierRunIsReplacedUnlessTheSame) {
  for (const char* before : {"0-3", "0-4", "10-3", "", "0-3       x"}) {
    SCOPED_TRACE(before);
    PoolBuilder b;
    for (int game = 1; game <= 3; ++game) b.Result(game, 0);
    const int p = b.AddPlayer(QStringLiteral("Empty"));
    pool::PlayerScoreTable& scores = b.pool().PlayerScores;
    if (scores.Rows() < p + 1) scores.Resize(p + 1);
    scores.WonLost.Set(p, QLatin1String(before));
    b.Run();
    EXPECT_EQ(b.scores().WonLost[p], QStringLiteral("0-3       "));
  }
}

TEST(Scorers, PossiblePointsBeforeAnyGameAndAfterTheLast) {
  PoolBuilder b;
  const int p = b.AddPlayer(QStringLiteral("Chalk"));
  // A full bracket: every game won by its upper team, region 1 over region 3 in the final.
  const auto everyUpperTeam = [&b](const std::function<void(int slot, int column)>& set) {
    for (int column = 1, step = 2; column <= 4; ++column, step *= 2) {
      for (int slot = 1; slot <= 64; slot += step) set(slot, column);
    }
    set(1, 5);
    set(33, 5);
    set(1, 6);
  };
  everyUpperTeam([&](int slot, int column) { b.PickPath(p, slot, column, column); });
  b.Run();
  // 32 x 1 + 16 x 2 + 8 x 4 + 4 x 8 + 2 x 16 + 32: every pick counts.
  EXPECT_EQ(b.scores().PossiblePoints(p, POSSIBLE_TOTAL), 192);
  EXPECT_EQ(b.scores().TotalPoints[p], 0);

  // The tournament played exactly as picked: possible equals won.
  everyUpperTeam([&](int slot, int column) { b.WinPath(slot, column, column); });
  b.Run();
  EXPECT_EQ(b.scores().TotalPoints[p], 192);
  EXPECT_EQ(b.scores().PossiblePoints(p, POSSIBLE_TOTAL), 192);
  EXPECT_EQ(b.scores().CorrectPicks(p, 6), 1);
}

TEST(Scorers, PickOfATeamAlreadyOutDoesNotCount) {
  PoolBuilder b;
  const int p = b.AddPlayer(QStringLiteral("Busted"));
  b.PickPath(p, 1, 6);  // slot 1 to the title
  b.Result(1, 1);       // slot 1 loses its first game
  b.Run();
  // Nothing of slot 1's path can still be won.
  EXPECT_EQ(b.scores().PossiblePoints(p, POSSIBLE_TOTAL), 0);
  EXPECT_EQ(b.scores().CorrectPicks(p, 6), 0);
}

TEST(Scorers, PickWhoseFeedersAreBothDeadDropsOutOfPossiblePoints) {
  // The player took slots 2 and 4 in round 1 (both lost) but slot 1 in game 33 (won).
  PoolBuilder b;
  const int p = b.AddPlayer(QStringLiteral("Inconsistent"));
  b.Pick(p, 1, 1);
  b.Pick(p, 2, 3);
  b.Pick(p, 33, 0);
  b.Result(1, 0);
  b.Result(2, 2);
  b.Result(33, 0);
  b.Run();
  EXPECT_EQ(b.scores().TotalPoints[p], 2);
  EXPECT_EQ(b.scores().PossiblePoints(p, POSSIBLE_TOTAL), 0);
}

TEST(Scorers, SmallerBracketPresetGamesAndByes) {
  // A 16-team bracket: slots 1, 5, 9 ... play; games 1-48 hold preset winners, copied
  // into every player's picks. Slot 5 is a BYE, so slot 1 wins game 49 without playing.
  PoolBuilder b(16, "B");
  b.setup().SetInt(u"NumberOfTeamsPlaying", 15);
  b.pool().Pairings.SetSlotName(5, QStringLiteral("BYE"));
  const int p = b.AddPlayer(QStringLiteral("Small"));
  for (int slot = 1; slot <= 64; slot += 4) {
    b.WinPath(slot, 2);
    b.PickPath(p, slot, 2);
  }
  b.Result(49, 0);  // the bye game's preset winner
  b.PickPath(p, 1, 6, 3);
  b.Run();
  const auto& s = b.scores();
  // Preset games and the bye earn nothing; the bye keeps slot 1's later picks alive:
  // 57 (8), 61 (16), 63 (32).
  EXPECT_EQ(s.TotalPoints[p], 0);
  EXPECT_EQ(s.CorrectPicks(p, 1), 0);
  EXPECT_EQ(s.CorrectPicks(p, 3), 0);
  EXPECT_EQ(s.PossiblePoints(p, POSSIBLE_TOTAL), 8 + 16 + 32);
  // Only the bracket's own games count as decided: the bye game, less the missing team.
  EXPECT_EQ(s.WonLost[p].trimmed(), QStringLiteral("0-0"));
}

TEST(Scorers, ThirtyTwoTeamBracketCarriesTheFirstRound) {
  PoolBuilder b(32, "B");
  b.setup().SetInt(u"GamesPlayedSoFar", 32);  // the earlier round's pool
  const int p = b.AddPlayer(QStringLiteral("Carried"));
  b.players().PlayersRBRCorrect(p, 1) = 21;
  for (int slot = 1; slot <= 64; slot += 2) {
    b.WinPath(slot, 1);
    b.PickPath(p, slot, 1);
  }
  b.WinPath(1, 2, 2);
  b.PickPath(p, 1, 2, 2);
  b.Run();
  const auto& s = b.scores();
  EXPECT_EQ(s.CorrectPicks(p, 1), 21);  // the earlier round's count, not the preset picks
  EXPECT_EQ(s.CorrectPicks(p, 2), 1);
  EXPECT_EQ(s.StandardPoints[p], 2);
  // The earlier round's 32 games and game 33 are decided: 21 carried + 1 of 33.
  EXPECT_EQ(s.WonLost[p].trimmed(), QStringLiteral("22-11"));
}

TEST(Scorers, TwoTeamHeadToHeadCountsOnlyTheFinal) {
  for (const int result : {0, 1}) {
    SCOPED_TRACE(result);
    PoolBuilder b(2, "H");
    const int p = b.AddPlayer(QStringLiteral("Final"));
    b.PickPath(p, 1, 6);
    b.WinPath(1, 4);
    b.WinPath(33, 4);
    b.WinPath(1, 5, 5);
    b.WinPath(33, 5, 5);
    b.Result(63, result);
    b.Run();
    EXPECT_EQ(b.scores().WonLost[p].trimmed(), result == 0 ? QStringLiteral("1-0") : QStringLiteral("0-1"));
  }
}

TEST(Scorers, ProjectedStandingsExchangeTotalAndPossible) {
  PoolBuilder b;
  const int p = b.AddPlayer(QStringLiteral("Hopeful"));
  b.PickPath(p, 1, 2);
  b.WinPath(1, 1);
  b.Run("P");
  EXPECT_EQ(b.scores().TotalPoints[p], 3);
  EXPECT_EQ(b.scores().PossiblePoints(p, POSSIBLE_TOTAL), 1);
}

}  // namespace
