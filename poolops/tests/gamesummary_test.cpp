// The game summary of one game: what it shows in every round, who picked each team, and
// the store of entered scores into the game's results.
#include <gtest/gtest.h>

#include "bracket/geometry.h"
#include "poolops/gamesummary.h"
#include "setup/templates.h"
#include "tests/support/lookpool.h"
#include "tests/support/support.h"

namespace {

using poolops::GameSummary;
using poolops::GameSummaryTexts;
using testsupport::AddLookPlayer;
using testsupport::ChalkCode;

// Gives each test a freshly shaped pool. setup::templateRecord() is process-wide, so it is reset
// before and after each test; otherwise the label set here would reach tests that run later.
class GameSummaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ShapeLookPool(pool);
    setup::templateRecord() = setup::TemplateRecord{};
    setup::templateRecord().ScoreLabel = QStringLiteral("Score");
  }
  void TearDown() override { setup::templateRecord() = setup::TemplateRecord{}; }

  // Picks every game for the upper team, except the games given.
  static testsupport::PickOf ChalkExcept(std::map<int, int> picks) {
    // The map is captured by value because the returned function outlives this call. Codes for
    // games 1 to 60 are positions 0 to 15 inside a region, those for 61 to 63 are sides 0 or 1, so
    // {1, 1} means Team02 and {61, 1} the champion of the second region.
    return [picks](int game) { return picks.count(game) ? picks.at(game) : ChalkCode(game); };
  }

  pool::State pool;
};

TEST_F(GameSummaryTest, EachRoundShowsItsRoundRegionTeamsAndScoreIndex) {
  testsupport::DecideChalk(pool.Pairings, 63);
  pool.Pairings.SetGameScores(63, QStringLiteral("72 "), QStringLiteral("65 "));
  struct Case {
    int game;
    int round;
    int index;
    const char* roundName;
    const char* region;
    const char* team1;
    const char* team2;
  };
  // Game 58 shows the arithmetic: round 4 starts at 57, so its index is 1, and its teams come from
  // the two halves of the second region, slots 17 to 32, hence Team17 and Team25. For 61 to 63 the
  // region text names the regions the two teams come from.
  const Case kCases[] = {
      {1, 1, 0, "First Round", "East", "Team01", "Team02"},
      {9, 1, 8, "First Round", "West", "Team17", "Team18"},
      {32, 1, 31, "First Round", "Midwest", "Team63", "Team64"},
      {33, 2, 0, "Second Round", "East", "Team01", "Team03"},
      {48, 2, 15, "Second Round", "Midwest", "Team61", "Team63"},
      {50, 3, 1, "Round of 16", "East", "Team09", "Team13"},
      {58, 4, 1, "Quarterfinals", "West", "Team17", "Team25"},
      {61, 5, 0, "Final Four", "East/West", "Team01", "Team17"},
      {62, 5, 1, "Final Four", "South/Midwest", "Team33", "Team49"},
      {63, 6, 0, "Championship", "East/South", "Team01", "Team33"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.game);
    const GameSummaryTexts s = GameSummary(c.game, pool);
    EXPECT_EQ(s.Round, c.round);
    EXPECT_EQ(s.GameIndex, c.index);
    // GameIndex restarts at 0 in each round, while ScoreIndex runs from 0 to 62 over the whole
    // bracket: game 33 has 0 and 32.
    EXPECT_EQ(s.ScoreIndex, c.game - 1);
    EXPECT_EQ(s.RoundName, QLatin1String(c.roundName));
    EXPECT_EQ(s.RegionLabel, QStringLiteral("Region:"));
    EXPECT_EQ(s.RegionText, QLatin1String(c.region));
    EXPECT_EQ(s.Team1Name, QLatin1String(c.team1));
    EXPECT_EQ(s.Team2Name, QLatin1String(c.team2));
    EXPECT_EQ(s.Caption, QLatin1String(c.team1) + QStringLiteral(" vs. ") + QLatin1String(c.team2));
    EXPECT_EQ(s.Frame2Caption, QStringLiteral("Players who picked ") + QLatin1String(c.team2));
    EXPECT_EQ(s.Winner, QLatin1String(c.team1));
    EXPECT_EQ(s.ScoreLabel, QStringLiteral("Score:"));
  }
  // The final's scores stand at the last index.
  const GameSummaryTexts final = GameSummary(63, pool);
  // The scores were stored with a trailing space, as three characters; the summary drops the
  // padding.
  EXPECT_EQ(final.Team1Score, QStringLiteral("72"));
  EXPECT_EQ(final.Team2Score, QStringLiteral("65"));
}

TEST_F(GameSummaryTest, SeedsWinnerAndEmptyPickerLists) {
  // Seed 0 stands for no seed: the number is left out and only the "#" remains.
  pool.Pairings.SetTeamSeed(2, 0);
  const GameSummaryTexts s = GameSummary(1, pool);
  EXPECT_EQ(s.Team1Seed, QStringLiteral("#1 seed"));
  EXPECT_EQ(s.Team2Seed, QStringLiteral("# seed"));
  EXPECT_EQ(s.Winner, QStringLiteral("Not yet played"));
  EXPECT_EQ(s.Team1Picked, QStringLiteral("Picked by  0"));
  EXPECT_EQ(s.Team1List, QStringList{QStringLiteral("None")});
  EXPECT_EQ(s.Team2List, QStringList{QStringLiteral("None")});

  // A head-to-head tie has a winner of its own name.
  testsupport::ShapeLookPool(pool, 64, "H");
  pool.Pairings.SetWinner(1, bracket::GAME_TIE);
  EXPECT_EQ(GameSummary(1, pool).Winner, QStringLiteral("Tie"));
}

TEST_F(GameSummaryTest, PickersAreCountedAndSortedWithoutRegardToCase) {
  // Of four players two pick the upper team and one the lower; Dora has no pick for game 1 and
  // counts on neither side. carl is added before alice, so the expected list shows that the names
  // are sorted and not kept in row order.
  AddLookPlayer(pool, QStringLiteral("carl"), ChalkExcept({}));
  AddLookPlayer(pool, QStringLiteral("Bob"), ChalkExcept({{1, 1}}));
  AddLookPlayer(pool, QStringLiteral("alice"), ChalkExcept({}));
  AddLookPlayer(pool, QStringLiteral("Dora"), ChalkExcept({{1, bracket::GAME_NOT_PLAYED}}));
  const GameSummaryTexts s = GameSummary(1, pool);
  EXPECT_EQ(s.Team1Picked, QStringLiteral("Picked by  2"));
  EXPECT_EQ(s.Team1List, (QStringList{QStringLiteral("alice"), QStringLiteral("carl")}));
  EXPECT_EQ(s.Team2Picked, QStringLiteral("Picked by  1"));
  EXPECT_EQ(s.Team2List, QStringList{QStringLiteral("Bob")});
}

TEST_F(GameSummaryTest, FinalFourPicksCountOnlyAlongTheRealPath) {
  testsupport::DecideChalk(pool.Pairings, 60);
  // Region 1's real winner is position 0; a player who had position 8 win the region and
  // then picked "side 0" in the semifinal picked a team that is out.
  AddLookPlayer(pool, QStringLiteral("Real"), ChalkExcept({}));
  AddLookPlayer(pool, QStringLiteral("Wrong region"), ChalkExcept({{57, 8}}));
  AddLookPlayer(pool, QStringLiteral("Lower side"), ChalkExcept({{61, 1}, {63, 0}}));
  GameSummaryTexts semifinal = GameSummary(61, pool);
  EXPECT_EQ(semifinal.Team1List, (QStringList{QStringLiteral("Real")}));
  EXPECT_EQ(semifinal.Team2List, (QStringList{QStringLiteral("Lower side")}));

  pool.Pairings.SetWinner(61, 0);
  pool.Pairings.SetWinner(62, 0);
  // The final: the side pick counts only when the whole path to that finalist matches.
  AddLookPlayer(pool, QStringLiteral("Path via West"), ChalkExcept({{61, 1}}));
  // Three players besides "Real" have side 0 in the final, yet none counts for Team01: "Wrong
  // region" sends Team09 there, "Lower side" and "Path via West" send Team17. Nobody chose side 1,
  // so the second list is "None".
  const GameSummaryTexts final = GameSummary(63, pool);
  EXPECT_EQ(final.Team1List, (QStringList{QStringLiteral("Real")}));
  EXPECT_EQ(final.Team2List, QStringList{QStringLiteral("None")});
}

TEST_F(GameSummaryTest, ASideNotYetKnownHasNoPickers) {
  // Game 33 waits for games 1 and 2; players without picks must not count for the blank side.
  pool.Pairings.SetWinner(1, 0);
  AddLookPlayer(pool, QStringLiteral("Blank"), testsupport::NoPick);
  AddLookPlayer(pool, QStringLiteral("Chalk"), ChalkExcept({}));
  const GameSummaryTexts s = GameSummary(33, pool);
  EXPECT_EQ(s.Team2Name, QString());
  EXPECT_EQ(s.Team1List, QStringList{QStringLiteral("Chalk")});
  EXPECT_EQ(s.Team2List, QStringList{QStringLiteral("None")});
}

TEST_F(GameSummaryTest, AnAmpersandStaysOneAmpersand) {
  pool.Pairings.SetSlotName(1, QStringLiteral("Dorwick A&M"));
  // Qt captions can read a single "&" as a shortcut marker, but the summary must return the plain
  // name, neither doubled nor stripped.
  const GameSummaryTexts s = GameSummary(1, pool);
  EXPECT_EQ(s.Team1Name, QStringLiteral("Dorwick A&M"));
  EXPECT_EQ(s.Caption, QStringLiteral("Dorwick A&M vs. Team02"));
  EXPECT_EQ(s.Frame1Caption, QStringLiteral("Players who picked Dorwick A&M"));
}

TEST_F(GameSummaryTest, ScoreBoxesLockWithTheResultsGrid) {
  // The lock needs both LockResults "Y" and the Results grid as the source; opened from Picks, the
  // same game stays editable.
  pool.Setup.SetText(u"LockResults", QStringLiteral("Y"));
  EXPECT_FALSE(GameSummary(1, pool, QStringLiteral("Results")).ScoresEditable);
  EXPECT_TRUE(GameSummary(1, pool, QStringLiteral("Picks")).ScoresEditable);
  pool.Setup.SetText(u"LockResults", QStringLiteral("N"));
  EXPECT_TRUE(GameSummary(1, pool, QStringLiteral("Results")).ScoresEditable);
}

TEST_F(GameSummaryTest, ScoresThatAreNotWholeNumbersUpTo999AreRefused) {
  struct Case {
    const char* score1;
    const char* score2;
    int failedBox;
  };
  // FailedBox 0 means accepted; otherwise it names the first box refused, so two bad scores give
  // 1. Blank boxes are allowed, with or without spaces in them, and 999 passes where 1000 does
  // not.
  const Case kCases[] = {
      {"abc", "", 1}, {"", "abc", 2}, {"abc", "xyz", 1}, {"-5", "", 1}, {"1.5", "3", 1},
      {"1000", "3", 1}, {"$5", "3", 1}, {"   ", "", 0}, {"999", "0", 0}, {" 7", "12", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.score1) + "|" + c.score2);
    // An accepted case stores its scores and sets PoolChanged to "Y", so each case starts from a
    // new pool.
    testsupport::ShapeLookPool(pool);
    const QByteArray before = pool.Pairings.Image();
    const poolops::ScoreStore store =
        poolops::StoreGameScores(5, QLatin1String(c.score1), QLatin1String(c.score2), pool);
    EXPECT_EQ(store.FailedBox, c.failedBox);
    EXPECT_EQ(pool.PoolChanged, c.failedBox ? QStringLiteral("N") : QStringLiteral("Y"));
    if (c.failedBox) {
      // Comparing the whole record shows that a refusal writes nothing, not even the good score of
      // the other box.
      EXPECT_EQ(pool.Pairings.Image(), before);
    }
  }
}

TEST_F(GameSummaryTest, StoredScoresDecideTheGameStraightAndAgainstTheSpread) {
  pool.Setup.SetText(u"UsePointSpreads", QStringLiteral("Y"));
  // Game 5 has slots 9 and 10, which are positions 8 and 9. At 70 to 75 the lower team wins
  // straight, code 9; with ten points added the upper team has 80 against 75, code 8.
  pool.Pairings.SetSpread(9, 10);  // the upper team of game 5 gets ten points
  ASSERT_EQ(poolops::StoreGameScores(5, QStringLiteral(" 70"), QStringLiteral("75"), pool).FailedBox, 0);
  EXPECT_EQ(pool.Pairings.GameScoreTeam1(5), QStringLiteral("70 "));
  EXPECT_EQ(pool.Pairings.GameScoreTeam2(5), QStringLiteral("75 "));
  EXPECT_EQ(pool.Pairings.Winner(5), 9);
  EXPECT_EQ(pool.Pairings.WinnerSpread(5), 8);

  // Equal scores tie in a head-to-head pool only.
  struct Case {
    const char* format;
    int code;
  };
  for (const Case& c : {Case{"B", bracket::GAME_NOT_PLAYED}, Case{"H", bracket::GAME_TIE}}) {
    SCOPED_TRACE(c.format);
    testsupport::ShapeLookPool(pool, 64, c.format);
    poolops::StoreGameScores(1, QStringLiteral("3"), QStringLiteral("3"), pool);
    EXPECT_EQ(pool.Pairings.Winner(1), c.code);
  }
}

TEST_F(GameSummaryTest, AScoreThatTurnsTheWinnerTakesTheOldWinnerOutOfLaterGames) {
  struct Case {
    const char* name;
    int decidedThrough;  // chalk results up to this game
    int game;
    const char* score1;
    const char* score2;
    int code;                    // the game's result afterwards
    std::vector<int> withdrawn;  // later games the old winner had won
  };
  // With chalk results position 0 wins game 1 and the later games on its path, up to the final.
  // Turning game 1 therefore reopens 33, 49, 57, 61 and 63; the new winner is not moved into them.
  // In game 57 the sides are positions 0 and 8, so a lower win is code 8. Blank scores give 16,
  // the not-played code.
  const Case kCases[] = {
      {"a first-round upset of the champion", 63, 1, "60", "70", 1, {33, 49, 57, 61, 63}},
      {"a regional final turned", 63, 57, "60", "70", 8, {61, 63}},
      {"blank scores withdraw a winner who reached the semifinal", 61, 33, "", "", 16, {49, 57, 61}},
      {"a winner who went no further", 32, 1, "60", "70", 1, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    testsupport::ShapeLookPool(pool);
    testsupport::DecideChalk(pool.Pairings, c.decidedThrough);
    pool.Setup.SetInt(u"TieBreak1", 1);  // the final's total points break ties
    pool.Pairings.SetInt(u"Championship_Points", 150);
    // Copied before the store so that the games off the old winner's path can be checked as
    // unchanged.
    const pool::PairingsRecord before = pool.Pairings;

    ASSERT_EQ(poolops::StoreGameScores(c.game, QLatin1String(c.score1), QLatin1String(c.score2), pool).FailedBox, 0);
    EXPECT_EQ(pool.Pairings.Winner(c.game), c.code);
    for (int game = 1; game <= 63; ++game) {
      if (game == c.game) continue;
      const bool withdrawn = std::find(c.withdrawn.begin(), c.withdrawn.end(), game) != c.withdrawn.end();
      EXPECT_EQ(pool.Pairings.Winner(game), withdrawn ? bracket::NotPlayedCode(game) : before.Winner(game)) << game;
      EXPECT_EQ(pool.Pairings.WinnerSpread(game), withdrawn ? bracket::NotPlayedCode(game) : before.WinnerSpread(game))
          << game;
    }
    // The withdrawn lists are ascending, so a last entry of 63 tells that the final was reopened.
    // Its total points then fall back to 0; in the other cases the 150 stays.
    const bool finalWithdrawn = !c.withdrawn.empty() && c.withdrawn.back() == 63;
    EXPECT_EQ(pool.Pairings.Int(u"Championship_Points"), finalWithdrawn ? 0 : 150);
  }
}

}  // namespace
