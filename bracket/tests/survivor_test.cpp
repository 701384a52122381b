// Survivor judging of the current period and the survivor pick table.
#include <gtest/gtest.h>

#include <memory>

#include "bracket/geometry.h"
#include "bracket/survivor.h"
#include "tests/support/answerer.h"
#include "tests/support/support.h"

namespace {

using namespace bracket;

// A 64-team head-to-head survivor pool: the period's games are 1..32, slot s has the short
// name "T<ss>", and a player picks by position within the game's region.
class SurvivorTest : public ::testing::Test {
 protected:
  // Sets the defaults that a case then overrides: a winner pool, pushed ties, missed picks counted
  // as losses, no repeated teams, and a player out after one miss. With 64 teams playing there are
  // no byes, so all of games 1..32 count until a test names a slot "BYE".
  void SetUp() override {
    pool::SetupRecord& s = pool->Setup;
    s.SetNumberOfTeams(64);
    s.SetInt(u"NumberOfTeamsPlaying", 64);
    s.SetText(u"BracketOrHeadToHead", QStringLiteral("H"));
    s.SetText(u"SurvivorPool", QStringLiteral("Y"));
    s.SetText(u"SurvivorWinnerOrLoser", QStringLiteral("W"));
    s.SetText(u"TieGameAction", QStringLiteral("P"));
    s.SetText(u"SurvivorMissedCountAsLoss", QStringLiteral("Y"));
    s.SetText(u"SurvivorDuplicatesAllowed", QStringLiteral("N"));
    s.SetInt(u"SurvivorEliminationAfter", 1);
    s.SetInt(u"SeasonTimes", 17);
    // The number is padded to two digits, so slot 1 is "T01" and slot 21 is "T21". The expected
    // names below rely on that width.
    for (int slot = 1; slot <= 64; ++slot) {
      pool->Pairings.SetShortName(slot, QStringLiteral("T%1").arg(slot, 2, 10, QLatin1Char('0')));
    }
    for (int game = 1; game <= 63; ++game) pool->Pairings.SetWinner(game, NotPlayedCode(game));
  }
  // Appends a row and returns its index, which is PlayerCount after the call. The picks must be
  // filled with the not-played code: 0 is a real pick, position 0, so a row of zeros would read as
  // a pick in each game and spoil PickCount.
  int AddPlayer(const QString& id) {
    pool::AddPlayerRow(*pool);
    const int row = pool->PlayerCount;
    pool->Players.PlayersID.Set(row, id);
    for (int game = 1; game <= 63; ++game) pool->Players.PlayersPicks(row, game) = NotPlayedCode(game);
    return row;
  }
  void Set(const char16_t* member, const char* value) { pool->Setup.SetText(member, QLatin1String(value)); }
  // The context and the player are taken from the pool afresh on each call, so a test can change
  // results, options or picks between two calls and judge the same row again.
  SurvivorEvaluation Evaluate(int row) {
    return EvaluateSurvivorPicks(SurvivorContext::Of(*pool), SurvivorPlayerOf(*pool, row));
  }
  // gtest constructs a new fixture for each test, so rows and results do not carry over between
  // tests. Within one test they do, which is why the case loops set again whatever they vary.
  std::unique_ptr<pool::State> pool = std::make_unique<pool::State>();
};

// A loser pool turns the verdict round: result 1 means slot 2 won, so the pick of slot 1 lost and
// the status is "W". The tie action speaks of the picked team and is turned in the same way, so a
// tie counted as a win gives "L" in a loser pool. An open game gives "?" in both kinds.
TEST_F(SurvivorTest, OnePickJudgedByItsGame) {
  const struct {
    const char* name;
    const char* winnerOrLoser;
    const char* tieAction;
    int result;  // of game 1; the pick is position 0 (slot 1, "T01")
    const char* status;
  } kCases[] = {
      {"undecided", "W", "P", 16, "?"},
      {"picked winner won", "W", "P", 0, "W"},
      {"picked winner lost", "W", "P", 1, "L"},
      {"loser pool, picked team lost", "L", "P", 1, "W"},
      {"loser pool, picked team won", "L", "P", 0, "L"},
      {"tie counted as a win", "W", "W", 17, "W"},
      {"tie counted as a loss", "W", "L", 17, "L"},
      {"tie pushed", "W", "P", 17, "L"},
      {"loser pool, tie counted as a loss", "L", "L", 17, "W"},
      {"loser pool, tie counted as a win", "L", "W", 17, "L"},
      {"undecided in a loser pool", "L", "P", 16, "?"},
  };
  const int p = AddPlayer(QStringLiteral("Pat"));
  pool->Players.PlayersPicks(p, 1) = 0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Set(u"SurvivorWinnerOrLoser", c.winnerOrLoser);
    Set(u"TieGameAction", c.tieAction);
    pool->Pairings.SetWinner(1, c.result);
    const SurvivorEvaluation e = Evaluate(p);
    EXPECT_EQ(e.PickCount, 1);
    EXPECT_EQ(e.SurvivorTeam, QStringLiteral("T01"));
    EXPECT_EQ(e.SurvivorStatus, QLatin1String(c.status));
  }
}

// Position 4 counts from region 2's first slot: 16 + 4 + 1 = 21. The pick equals the stored
// result, so the game itself is won and the "L" can come only from the repeat. The earlier pick is
// stored as "t21" to show that letter case does not matter in the comparison.
TEST_F(SurvivorTest, TeamUsedInAnEarlierPeriod) {
  const int p = AddPlayer(QStringLiteral("Pat"));
  pool->Players.PlayersPicks(p, 9) = 4;  // region 2, position 4: slot 21, "T21"
  pool->Pairings.SetWinner(9, 4);
  pool->Players.PlayersSurvivorPicks.Set(p, 3, QStringLiteral("t21"));
  const SurvivorEvaluation repeated = Evaluate(p);
  EXPECT_EQ(repeated.SurvivorTeam, QStringLiteral("T21"));
  EXPECT_EQ(repeated.SurvivorStatus, QStringLiteral("L"));
  EXPECT_TRUE(repeated.SurvivorTeamRepeated);

  // With duplicates allowed the same pick is judged by its game again, and the repeat flag stays
  // off although the earlier pick is still stored.
  Set(u"SurvivorDuplicatesAllowed", "Y");
  const SurvivorEvaluation allowed = Evaluate(p);
  EXPECT_EQ(allowed.SurvivorStatus, QStringLiteral("W"));
  EXPECT_FALSE(allowed.SurvivorTeamRepeated);
}

// No pick becomes a loss only when the period is over and the option counts misses. With 31 of 32
// games decided the status stays empty, since the period is not finished. The loss also puts the
// player out, because the limit set up is one miss.
TEST_F(SurvivorTest, MissingPick) {
  const struct {
    const char* name;
    int decided;  // games 1..decided have results
    const char* missedAsLoss;
    const char* status;
    bool eliminated;
  } kCases[] = {
      {"every game decided, misses count", 32, "Y", "L", true},
      {"every game decided, misses do not count", 32, "N", "", false},
      {"a game still open", 31, "Y", "", false},
  };
  const int p = AddPlayer(QStringLiteral("Pat"));
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Code 0 serves just as "decided" here; which team won is of no account to a player without a
    // pick. Game 32 is the one left at 16 when `decided` is 31.
    for (int game = 1; game <= 32; ++game) pool->Pairings.SetWinner(game, game <= c.decided ? 0 : 16);
    Set(u"SurvivorMissedCountAsLoss", c.missedAsLoss);
    const SurvivorEvaluation e = Evaluate(p);
    EXPECT_EQ(e.PickCount, 0);
    EXPECT_EQ(e.SurvivorTeam, QString());
    EXPECT_EQ(e.SurvivorStatus, QLatin1String(c.status));
    EXPECT_EQ(e.SurvivorEliminated, c.eliminated);
  }
}

// The stored misses come from earlier periods, and a loss now adds one. With a limit of 2, one
// stored miss and a loss make 1 + 1 = 2: out, and out now. Two stored misses had already reached
// the limit, so a win does not bring the player back and the "now" flag stays false.
TEST_F(SurvivorTest, Elimination) {
  const struct {
    const char* name;
    int after, storedMisses;
    int result;  // of the picked game: 0 won, 1 lost
    bool eliminated, now;
  } kCases[] = {
      {"first loss with one allowed", 1, 0, 1, true, true},
      {"another loss after going out", 1, 1, 1, true, false},
      {"a win after going out", 1, 1, 0, true, false},
      {"second miss of two", 2, 1, 1, true, true},
      {"already out at two", 2, 2, 0, true, false},
      {"first miss of two", 2, 0, 1, false, false},
  };
  const int p = AddPlayer(QStringLiteral("Pat"));
  pool->Players.PlayersPicks(p, 1) = 0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    pool->Setup.SetInt(u"SurvivorEliminationAfter", c.after);
    pool->Players.PlayersSurvivorMisses[p] = static_cast<qint16>(c.storedMisses);
    pool->Pairings.SetWinner(1, c.result);
    const SurvivorEvaluation e = Evaluate(p);
    EXPECT_EQ(e.SurvivorEliminated, c.eliminated);
    EXPECT_EQ(e.SurvivorEliminatedNow, c.now);
  }
}

// Game 1 pairs slots 1 and 2, so a "BYE" in slot 2 makes it a bye game and its pick is passed
// over. The pick in game 2, position 2, is slot 3. Were the bye counted, PickCount would be 2.
TEST_F(SurvivorTest, ByeGamesAreNotCounted) {
  pool->Pairings.SetSlotName(2, QStringLiteral("BYE"));
  const int p = AddPlayer(QStringLiteral("Pat"));
  pool->Players.PlayersPicks(p, 1) = 0;
  pool->Players.PlayersPicks(p, 2) = 2;
  const SurvivorEvaluation e = Evaluate(p);
  EXPECT_EQ(e.PickCount, 1);
  EXPECT_EQ(e.SurvivorTeam, QStringLiteral("T03"));
}

// Four teams start at the semifinals, so the period's games are 61 and 62 and picks there are
// sides, 0 or 1, with 2 for not played. Side 1 of game 61 is region 2's team, named by the
// player's own pick in game 58: position 0, slot 17. Game 58 is before the period, so PickCount
// stays 1.
TEST_F(SurvivorTest, FourTeamPoolSemifinals) {
  pool->Setup.SetNumberOfTeams(4);
  pool->Setup.SetInt(u"NumberOfTeamsPlaying", 4);
  const int p = AddPlayer(QStringLiteral("Pat"));
  pool->Players.PlayersPicks(p, 58) = 0;  // region 2's team: slot 17, "T17"
  pool->Players.PlayersPicks(p, 61) = 1;
  const struct {
    const char* name;
    const char* winnerOrLoser;
    int result;
    const char* status;
  } kCases[] = {
      {"undecided, winner pool", "W", 2, "?"},
      {"undecided, loser pool", "L", 2, "?"},
      {"picked side won", "W", 1, "W"},
      {"picked side lost", "W", 0, "L"},
      {"loser pool, picked side lost", "L", 0, "W"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Set(u"SurvivorWinnerOrLoser", c.winnerOrLoser);
    pool->Pairings.SetWinner(61, c.result);
    const SurvivorEvaluation e = Evaluate(p);
    EXPECT_EQ(e.PickCount, 1);
    EXPECT_EQ(e.SurvivorTeam, QStringLiteral("T17"));
    EXPECT_EQ(e.SurvivorStatus, QLatin1String(c.status));
  }
}

// Rows are built in order. Without tolerance the build stops at Bob with a message and returns
// false: Ann's entry is already written, while Bob's and Cy's are empty. With tolerance Bob gets
// the mark "XXX" with an open status, is not put out, and the build goes on to Cy.
TEST_F(SurvivorTest, TableStopsAtAPlayerWithTwoPicksUnlessTolerated) {
  const int first = AddPlayer(QStringLiteral("Ann"));
  const int second = AddPlayer(QStringLiteral("Bob"));
  const int third = AddPlayer(QStringLiteral("Cy"));
  pool->Players.PlayersPicks(first, 1) = 0;
  pool->Players.PlayersPicks(second, 2) = 2;
  pool->Players.PlayersPicks(second, 3) = 4;
  pool->Players.PlayersPicks(third, 4) = 7;
  pool->Pairings.SetWinner(1, 0);

  EXPECT_FALSE(BuildSurvivorPickTable(false, *pool));
  // The size must be asserted before the first box is read, as an index into an empty list would
  // be undefined.
  ASSERT_EQ(testsupport::answerer().Boxes().size(), 1u);
  EXPECT_TRUE(testsupport::answerer().Boxes()[0].prompt.startsWith(
      QStringLiteral("Bob has made more than 1 pick.  For survivor type pools, each player can have one and only "
                     "one pick.")));
  // A reference, so the checks after the second build see the new entries without fetching the
  // table again.
  const pool::SurvivorTable& t = pool->SurvivorTable;
  EXPECT_EQ(t.SurvivorCurrentPick[first], QStringLiteral("T01"));
  EXPECT_EQ(t.SurvivorCurrentStatus[first], QStringLiteral("W"));
  EXPECT_EQ(t.SurvivorCurrentPick[second], QString());
  EXPECT_EQ(t.SurvivorCurrentPick[third], QString());

  EXPECT_TRUE(BuildSurvivorPickTable(true, *pool));
  EXPECT_EQ(t.SurvivorCurrentPick[second], QStringLiteral("XXX"));
  EXPECT_EQ(t.SurvivorCurrentStatus[second], QStringLiteral("?"));
  EXPECT_FALSE(t.SurvivorIsOut[second]);
  EXPECT_EQ(t.SurvivorCurrentPick[third], QStringLiteral("T08"));
  EXPECT_EQ(t.SurvivorCurrentStatus[third], QStringLiteral("?"));
}

// The first build has to succeed, or the last check would have no earlier entry to find. Then the
// short names of all 64 slots are cleared, and the build must refuse before it touches the table.
TEST_F(SurvivorTest, TableNeedsShortNames) {
  const int p = AddPlayer(QStringLiteral("Ann"));
  pool->Players.PlayersPicks(p, 1) = 0;
  ASSERT_TRUE(BuildSurvivorPickTable(false, *pool));
  for (int slot = 1; slot <= 64; ++slot) pool->Pairings.SetShortName(slot, QString());
  EXPECT_FALSE(BuildSurvivorPickTable(false, *pool));
  EXPECT_TRUE(testsupport::answerer().Showed(
      QStringLiteral("Survivor pools require that you enter team short names in the Pairings.  No short names were "
                     "found.\r\n\r\nPlease select the Tournament menu, then Pairings and supply short names for each "
                     "team.")));
  // The table keeps its last build.
  EXPECT_EQ(pool->SurvivorTable.SurvivorCurrentPick[p], QStringLiteral("T01"));
}

}  // namespace
