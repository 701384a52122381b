// Storing game results: the four targets, results from scores and against the spread,
// and the presetting of bye games.
#include <gtest/gtest.h>

#include <vector>

#include "bracket/byes.h"
#include "bracket/results.h"
#include "tests/support/support.h"

namespace {

using namespace bracket;

class ResultsTest : public ::testing::Test {
 protected:
  // A pool of the size with nothing decided and three players without picks.
  void Make(int size, const char* format = "B") {
    pool = pool::State{};
    pool.Setup.SetNumberOfTeams(size);
    pool.Setup.SetText(u"BracketOrHeadToHead", QLatin1String(format));
    for (int game = 1; game <= 63; ++game) {
      const int notPlayed = game <= 60 ? 16 : 2;
      pool.Pairings.SetWinner(game, notPlayed);
      pool.Pairings.SetWinnerSpread(game, notPlayed);
      pool.Setup.SetDefaultPick(game, notPlayed);
    }
    pool.PlayerCount = 3;
    pool.Players.Resize(4);
    for (int row = 1; row <= 3; ++row) {
      for (int game = 1; game <= 63; ++game) pool.Players.PlayersPicks(row, game) = game <= 60 ? 16 : 2;
    }
  }
  void Scores(int game, const char* upper, const char* lower) {
    pool.Pairings.SetGameScores(game, QLatin1String(upper), QLatin1String(lower));
  }
  int Pick(int row, int game) const { return pool.Players.PlayersPicks(row, game); }

  pool::State pool;
};

TEST_F(ResultsTest, SetGameResultWritesTheTargetsPlacesOnly) {
  const struct {
    const char* name;
    int target, player, game;
    bool result, defaultPick;
    std::vector<int> players;  // rows whose pick changes
  } kCases[] = {
      {"all, every player", STORE_ALL, 0, 7, true, true, {1, 2, 3}},
      {"all, one player", STORE_ALL, 2, 7, true, true, {2}},
      {"results only", STORE_RESULTS, 0, 7, true, false, {}},
      {"default picks only", STORE_DEFAULT_PICKS, 1, 7, false, true, {}},
      {"every player's pick", STORE_PLAYER_PICKS, 0, 40, false, false, {1, 2, 3}},
      {"one player's pick", STORE_PLAYER_PICKS, 3, 60, false, false, {3}},
      {"semifinal is ignored", STORE_ALL, 0, 61, false, false, {}},
      {"final is ignored", STORE_ALL, 0, 63, false, false, {}},
      {"a player past the table is ignored", STORE_PLAYER_PICKS, 9, 7, false, false, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Make(64);
    const int before = c.game <= 60 ? 16 : 2;
    SetGameResult(c.target, c.player, c.game, 0, pool);
    EXPECT_EQ(pool.Pairings.Winner(c.game), c.result ? 0 : before);
    // Set without scores, a result is not played against the spread.
    EXPECT_EQ(pool.Pairings.WinnerSpread(c.game), before);
    EXPECT_EQ(pool.Setup.DefaultPick(c.game), c.defaultPick ? 0 : before);
    for (int row = 1; row <= 3; ++row) {
      const bool changed = std::find(c.players.begin(), c.players.end(), row) != c.players.end();
      EXPECT_EQ(Pick(row, c.game), changed ? 0 : before) << row;
    }
  }
}

TEST_F(ResultsTest, WinnersFromScores) {
  const struct {
    const char* name;
    const char* format;
    int game;
    const char *upper, *lower;
    int result;
  } kCases[] = {
      {"both zero: not played", "B", 5, "0", "0", 16},
      {"both empty in a head-to-head pool", "H", 5, "", "  ", 16},
      {"zero and seven: the lower side", "B", 5, "0", "7", 9},  // game 5 pairs positions 8 and 9
      {"upper side wins game 12 (region 2, game 4)", "B", 12, "81", "70", 6},
      {"equal in a bracket pool", "B", 20, "21", "21", 16},
      {"equal in a head-to-head pool", "H", 20, "21", "21", 17},
      {"equal semifinal in a bracket pool", "B", 62, "21", "21", 2},
      {"tied semifinal in a head-to-head pool is 17, not 3", "H", 62, "21", "21", 17},
      {"final won by the lower side", "B", 63, "60", "61", 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Make(64, c.format);
    Scores(c.game, c.upper, c.lower);
    WinnersFromScores(c.game, pool);
    EXPECT_EQ(pool.Pairings.Winner(c.game), c.result);
  }
}

TEST_F(ResultsTest, LaterRoundsTakeTheFeedingGamesResults) {
  // Game 41 is region 3's first second-round game, fed by games 17 and 18.
  Make(64);
  Scores(41, "80", "60");
  WinnersFromScores(41, pool);
  EXPECT_EQ(pool.Pairings.Winner(41), 16);  // game 17 undecided
  pool.Pairings.SetWinner(17, 1);
  pool.Pairings.SetWinner(18, 2);
  WinnersFromScores(41, pool);
  EXPECT_EQ(pool.Pairings.Winner(41), 1);
  Scores(41, "60", "80");
  WinnersFromScores(41, pool);
  EXPECT_EQ(pool.Pairings.Winner(41), 2);
  WinnersFromScores(64, pool);  // outside the games: nothing
  WinnersFromScores(0, pool);
}

TEST_F(ResultsTest, WinnersAgainstTheSpread) {
  const struct {
    const char* name;
    int size;
    int game;
    int straight;
    const char *upper, *lower;
    int spreadIndex;  // element of the upper side; the lower side is the next
    double upperSpread, lowerSpread;
    int ats;
  } kCases[] = {
      {"push on adjusted scores", 64, 3, 4, "17", "20", 5, 3.5, 0.5, 17},
      {"the underdog covers", 64, 3, 5, "17", "20", 5, 7.5, 0, 4},
      {"the favourite covers", 64, 3, 5, "17", "24", 5, 3.5, 0, 5},
      {"not played stays not played", 64, 3, 16, "17", "20", 5, 30, 0, 16},
      {"no scores: not played against the spread", 64, 3, 4, "", "", 5, 0, 2.5, 16},
      {"scores of zero: not played against the spread", 64, 3, 5, "0", " 0", 5, -3, 0, 16},
      {"game 34 reads spreads 3 and 4", 64, 34, 2, "70", "68", 3, 0, 2, 17},
      {"semifinal 62 reads spreads 3 and 4", 64, 62, 0, "70", "60", 3, 0, 12, 1},
      {"final reads spreads 1 and 2", 64, 63, 1, "70", "71", 1, 1.5, 0, 0},
      {"16 teams: game 9 is preset to its group's top", 16, 9, 16, "", "", 1, 0, 0, 0},
      {"16 teams: game 36 is preset to 12", 16, 36, 16, "10", "20", 1, 0, 0, 12},
      {"16 teams: game 51 is played", 16, 51, 0, "70", "60", 5, 0, 0, 0},
      {"4 teams: regional finals preset to 0", 4, 58, 16, "", "", 1, 0, 0, 0},
      {"2 teams: semifinals preset to 0", 2, 62, 2, "", "", 1, 0, 0, 0},
      {"2 teams: the final is never preset", 2, 63, 2, "", "", 1, 0, 0, 2},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Make(c.size);
    // The second-round and later games take their codes from the feeding games.
    pool.Pairings.SetWinner(3, 4);
    pool.Pairings.SetWinner(4, 7);
    pool.Pairings.SetWinner(37, 0);  // a 16-team bracket's region 2 entrants at positions 0 and 4
    pool.Pairings.SetWinner(38, 4);
    pool.Pairings.SetWinner(c.game, c.straight);
    Scores(c.game, c.upper, c.lower);
    pool.Pairings.SetSpread(c.spreadIndex, c.upperSpread);
    pool.Pairings.SetSpread(c.spreadIndex + 1, c.lowerSpread);
    WinnersAgainstSpread(c.game, pool);
    EXPECT_EQ(pool.Pairings.WinnerSpread(c.game), c.ats);
  }
}

// Region 1 of a 64-team bracket scored through its third round: game 1 won by position 1,
// game 33 by it (70-60), game 49 by position 4 (60-81) and the regional final, game 57, by
// position 4 too (66-64). Each later game the changed result's old winner played loses the
// scores of that pairing; a winner that was him is withdrawn, any other stays.
TEST_F(ResultsTest, AChangedResultClearsEveryLaterGameItsOldWinnerPlayed) {
  struct Expected {
    int game, winner;
    const char* score1;
  };
  const struct {
    const char* name;
    int game, code;
    std::vector<Expected> after;
  } kCases[] = {
      {"game 1 to the other team", 1, 0, {{33, 16, ""}, {49, 4, ""}, {57, 4, "66"}}},
      {"game 1 withdrawn", 1, 16, {{33, 16, ""}, {49, 4, ""}, {57, 4, "66"}}},
      {"game 2, whose winner lost game 33", 2, 3, {{33, 1, ""}, {49, 4, "60"}, {57, 4, "66"}}},
      {"game 34, whose winner won on", 34, 6, {{33, 1, "70"}, {49, 16, ""}, {57, 16, ""}}},
      {"the same winner again", 1, 1, {{33, 1, "70"}, {49, 4, "60"}, {57, 4, "66"}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Make(64);
    pool.Pairings.SetSpread(1, -2);
    const struct {
      int game, code;
      const char *score1, *score2;
    } kPlayed[] = {{1, 1, "", ""},       {2, 2, "", ""},       {3, 4, "", ""},       {4, 6, "", ""},
                   {5, 8, "", ""},       {6, 10, "", ""},      {7, 12, "", ""},      {8, 14, "", ""},
                   {33, 1, "70", "60"},  {34, 4, "", ""},      {35, 8, "", ""},      {36, 12, "", ""},
                   {49, 4, "60", "81"},  {50, 8, "", ""},      {57, 4, "66", "64"}};
    for (const auto& g : kPlayed) {
      Scores(g.game, g.score1, g.score2);
      SetStraightResult(g.game, g.code, pool);
    }
    ASSERT_EQ(pool.Pairings.WinnerSpread(33), 1);
    StoreResult(c.game, c.code, pool);
    for (const Expected& e : c.after) {
      SCOPED_TRACE(e.game);
      EXPECT_EQ(pool.Pairings.Winner(e.game), e.winner);
      EXPECT_EQ(pool.Pairings.GameScoreTeam1(e.game).trimmed(), QLatin1String(e.score1));
      // A game left without scores is not played against the spread.
      if (QLatin1String(e.score1).isEmpty()) {
        EXPECT_EQ(pool.Pairings.WinnerSpread(e.game), 16);
      }
    }
  }
}

// The final four name sides: a semifinal or final won by the side whose team goes is
// withdrawn (a withdrawn final with its points, in a pool that breaks ties on them); one won
// by the other side keeps its winner but not the scores of the old pairing.
TEST_F(ResultsTest, TheFinalFourFollowTheTeamsTheirSidesNameNow) {
  const struct {
    const char* name;
    int semifinal, final;  // the sides that won games 61 and 63
    int semifinalAfter;
    const char* semifinalScore;
    int finalAfter;
    const char* finalScore;
    int points;
  } kCases[] = {
      {"region 1's team lost the final", 0, 1, 2, "", 1, "", 141},
      {"region 1's team won the final", 0, 0, 2, "", 2, "", 0},
      {"region 2's team won the semifinal", 1, 0, 1, "", 0, "75", 141},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Make(64);
    pool.Setup.SetInt(u"TieBreak1", 1);
    // Position 0 of regions 1, 2 and 3 through their regional finals, games 57, 58 and 59.
    for (const int game : {1, 9, 17, 33, 37, 41, 49, 51, 53, 57, 58, 59}) SetStraightResult(game, 0, pool);
    const auto scored = [&](int game, int side, const char* high, const char* low) {
      Scores(game, side == 0 ? high : low, side == 0 ? low : high);
      SetStraightResult(game, side, pool);
    };
    scored(61, c.semifinal, "70", "60");
    SetStraightResult(62, 0, pool);
    scored(63, c.final, "75", "60");
    pool.Pairings.SetInt(u"Championship_Points", 141);
    StoreResult(57, 16, pool);
    EXPECT_EQ(pool.Pairings.Winner(61), c.semifinalAfter);
    EXPECT_EQ(pool.Pairings.GameScoreTeam1(61).trimmed(), QLatin1String(c.semifinalScore));
    EXPECT_EQ(pool.Pairings.Winner(63), c.finalAfter);
    EXPECT_EQ(pool.Pairings.GameScoreTeam1(63).trimmed(), QLatin1String(c.finalScore));
    EXPECT_EQ(pool.Pairings.Int(u"Championship_Points"), c.points);
  }
}

// A stored score that names a side whose team is not known tells no result: a straight
// result set over it does not keep it, though the scores would read "not played".
TEST_F(ResultsTest, ScoresOfASideWithoutATeamDoNotStay) {
  Make(64);
  Scores(34, "60", "70");  // game 34's lower side is game 4's winner, not known
  SetStraightResult(34, 16, pool);
  EXPECT_EQ(pool.Pairings.GameScoreTeam2(34).trimmed(), QString());
  Scores(20, "21", "21");  // equal scores in a bracket pool: not played, and they stay
  SetStraightResult(20, 16, pool);
  EXPECT_EQ(pool.Pairings.GameScoreTeam2(20).trimmed(), QStringLiteral("21"));
}

TEST_F(ResultsTest, ByeGamesKeepTheirStraightResultOnlyInTheFirstRound) {
  Make(64);
  pool.Pairings.SetSlotName(6, QStringLiteral("bye "));  // game 3 pairs slots 5 and 6
  pool.Pairings.SetWinner(3, 4);
  pool.Pairings.SetSpread(6, 10);  // would give the bye's side the cover
  WinnersAgainstSpread(3, pool);
  EXPECT_EQ(pool.Pairings.WinnerSpread(3), 4);
  // The team that advanced is judged against the spread in round 2 as usual.
  pool.Pairings.SetWinner(4, 7);
  pool.Pairings.SetWinner(34, 4);
  Scores(34, "60", "62");
  WinnersAgainstSpread(34, pool);
  EXPECT_EQ(pool.Pairings.WinnerSpread(34), 7);

  // In a 32-team bracket the first round is games 33..48; the 16th game's upper slot is 61.
  Make(32);
  pool.Pairings.SetSlotName(63, QStringLiteral("BYE"));
  pool.Pairings.SetWinner(47, 12);
  pool.Pairings.SetWinner(48, 12);
  pool.Pairings.SetWinner(32, 12);
  Scores(48, "", "");
  pool.Pairings.SetSpread(32, 5);
  WinnersAgainstSpread(48, pool);
  EXPECT_EQ(pool.Pairings.WinnerSpread(48), 12);
}

TEST_F(ResultsTest, AdvanceByeTeamsPresetsTheFirstRound) {
  const struct {
    const char* name;
    int size;
    std::vector<std::pair<int, const char*>> names;
    int game;
    int code;
  } kCases[] = {
      {"8 teams: lower slot a bye, slot 17 wins", 8, {{25, "BYE"}}, 58, 0},
      {"8 teams: upper slot a bye", 8, {{17, "BYE"}}, 58, 8},
      {"both byes: the lower wins", 8, {{17, "BYE"}, {25, "BYE"}}, 58, 8},
      {"no bye clears an old result", 8, {{17, "Lions"}, {25, "Tigers"}}, 58, 16},
      {"64 teams: trailing blanks", 64, {{4, "BYE   "}}, 2, 2},
      {"64 teams: letter case and a leading blank", 64, {{3, " Bye"}}, 2, 3},
      {"32 teams: game of positions 4 and 6", 32, {{7, "BYE"}}, 34, 4},
      {"16 teams: region 4's second game", 16, {{57, "BYE"}}, 56, 12},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Make(c.size);
    for (const auto& [slot, name] : c.names) pool.Pairings.SetSlotName(slot, QLatin1String(name));
    pool.Pairings.SetWinner(c.game, 1);
    AdvanceByeTeams(STORE_ALL, 0, pool);
    EXPECT_EQ(pool.Pairings.Winner(c.game), c.code);
    EXPECT_EQ(pool.Pairings.WinnerSpread(c.game), c.code);
    EXPECT_EQ(pool.Setup.DefaultPick(c.game), c.code);
    EXPECT_EQ(Pick(2, c.game), c.code);
  }
}

TEST_F(ResultsTest, AdvanceByeTeamsTouchesOnlyItsTargetAndRound) {
  Make(64);
  pool.Pairings.SetSlotName(2, QStringLiteral("BYE"));
  AdvanceByeTeams(STORE_PLAYER_PICKS, 3, pool);
  EXPECT_EQ(Pick(3, 1), 0);
  EXPECT_EQ(Pick(2, 1), 16);
  EXPECT_EQ(pool.Pairings.Winner(1), 16);
  EXPECT_EQ(pool.Setup.DefaultPick(1), 16);

  for (int size : {4, 2}) {
    SCOPED_TRACE(size);
    Make(size);
    pool.Pairings.SetSlotName(1, QStringLiteral("BYE"));
    pool.Pairings.SetWinner(61, 0);
    pool.Pairings.SetWinner(1, 5);
    const QByteArray before = pool.Pairings.Image();
    AdvanceByeTeams(STORE_ALL, 0, pool);
    EXPECT_EQ(pool.Pairings.Image(), before);
    for (int slot = 1; slot <= 64; ++slot) EXPECT_FALSE(IsByeSlot(slot, pool)) << slot;
  }
}

TEST_F(ResultsTest, TeamEntryStatus) {
  const struct {
    const char* name;
    int size;
    std::vector<std::pair<int, const char*>> names;
    const char* status;
  } kCases[] = {
      {"fresh pool", 16, {}, "NONE"},
      {"only byes", 16, {{1, "BYE"}, {5, " bye "}}, "NONE-BYES"},
      {"a team outside the bracket size does not count", 16, {{2, "Lions"}}, "NONE"},
      {"some teams", 16, {{1, "Lions"}, {5, "BYE"}}, "SOME"},
      {"2 teams, both entered", 2, {{1, "Lions"}, {33, "Tigers"}}, "ALL"},
      {"blank name is not entered", 2, {{1, "Lions"}, {33, "   "}}, "SOME"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Make(c.size);
    for (const auto& [slot, name] : c.names) pool.Pairings.SetSlotName(slot, QLatin1String(name));
    EXPECT_EQ(TeamEntryStatus(pool), QLatin1String(c.status));
  }
  // Every used slot of a 16-team bracket named, some of them byes, and names outside.
  Make(16);
  for (int slot = 1; slot <= 64; slot += 4) pool.Pairings.SetSlotName(slot, QStringLiteral("Team %1").arg(slot));
  pool.Pairings.SetSlotName(13, QStringLiteral("BYE"));
  pool.Pairings.SetSlotName(2, QStringLiteral("Stray"));
  EXPECT_EQ(TeamEntryStatus(pool), QStringLiteral("ALL"));
}

TEST_F(ResultsTest, AnyShortNameEnteredReadsAllSlots) {
  Make(16);
  EXPECT_FALSE(AnyShortNameEntered(pool.Pairings));
  pool.Pairings.SetShortName(2, QStringLiteral("  "));
  EXPECT_FALSE(AnyShortNameEntered(pool.Pairings));
  pool.Pairings.SetShortName(2, QStringLiteral("LIO"));  // outside a 16-team bracket
  EXPECT_TRUE(AnyShortNameEntered(pool.Pairings));
}

}  // namespace
