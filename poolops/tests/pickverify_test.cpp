// Pick verification: the lines of missing picks and tie breakers with their players and
// bracket cells, the one-error option, round-by-round pools, the survivor checks and the
// list that fills up.
#include <gtest/gtest.h>

#include "bracket/geometry.h"
#include "poolops/pickverify.h"
#include "tests/support/lookpool.h"
#include "tests/support/support.h"

namespace {

using poolops::VerifyPicks;
using testsupport::AddLookPlayer;
using testsupport::answerer;
using testsupport::ChalkCode;

// These tests hand their own pool to VerifyPicks instead of using the shared pool state. Players
// are added with a function that gives a pick code for each game, and the result is compared as
// plain text lines.
class PickVerifyTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::ShapeLookPool(pool); }

  // A full bracket except the games left without a pick.
  static testsupport::PickOf Missing(std::set<int> games) {
    // The set is captured by value because the returned function outlives the parameter. The code
    // for "no pick" depends on the game, so it is asked for per game.
    return [games](int game) { return games.count(game) ? bracket::NotPlayedCode(game) : ChalkCode(game); };
  }
  // "text|code|player" per line.
  QStringList Lines(int capacity = poolops::kVerifyListCapacity) {
    QStringList out;
    for (const poolops::VerifyLine& l : VerifyPicks(pool, capacity).Lines) {
      out << l.Text + QLatin1Char('|') + l.CellCode + QLatin1Char('|') + QString::number(l.Player);
    }
    return out;
  }
  // A zero in a player's tie breaker is reported only when this setting is 1, so tests that expect
  // the tie breaker line call this first.
  void TieBreakOnTotalPoints() { pool.Setup.SetInt(u"TieBreak2", 1); }

  pool::State pool;
};

// Game numbers run through the whole bracket, while the lines count within a round. Round 2 covers
// games 33 to 48, so game 48 is its game 16; likewise game 56 is game 8 of round 3 and game 60 is
// game 4 of round 4. Game 9 is the first game of region 2, hence the name set here. The complete
// first player gives no line but makes Pat player 2.
TEST_F(PickVerifyTest, EachMissingPickGetsItsLineAndCell) {
  pool.Setup.SetText(u"Region2", QStringLiteral("East"));
  TieBreakOnTotalPoints();
  AddLookPlayer(pool, QStringLiteral("Full"), Missing({}));
  AddLookPlayer(pool, QStringLiteral("Pat"), Missing({9, 48, 56, 60, 61, 62, 63}), 0);
  EXPECT_EQ(Lines(), (QStringList{
                         "Pat-No pick Round1/Game9/East|19|2",
                         "Pat-No pick Round2/Game16/Midwest|216|2",
                         "Pat-No pick Round3/Game8/Midwest|38|2",
                         "Pat-No pick Round4/Game4/Midwest|44|2",
                         "Pat-No Final Four/Game1 pick)|51|2",
                         "Pat-No Final Four/Game2 pick |52|2",
                         "Pat-No Championship pick|61|2",
                         "Pat-No Tie Breaker pts.|62|2",
                     }));
}

TEST_F(PickVerifyTest, NoErrorsAndLongNames) {
  AddLookPlayer(pool, QStringLiteral("Full"), Missing({}), 0);
  EXPECT_TRUE(VerifyPicks(pool).Lines.empty()) << "a zero tie breaker counts only with a total-points tie break";

  // Names over 20 characters are cut to 17 plus three dots, which again makes 20. A name of
  // exactly 20 is left whole, as the last check shows.
  AddLookPlayer(pool, QStringLiteral("A name of 25 characters!!"), Missing({1}));
  EXPECT_EQ(Lines(), QStringList{"A name of 25 char...-No pick Round1/Game1/East|11|2"});
  EXPECT_EQ(poolops::VerifyPlayerLabel(QStringLiteral("Exactly twenty chars")), QStringLiteral("Exactly twenty chars"));
}

// The option works per player and covers picks only. Of Pat's missing games 5, 40 and 63 just the
// first is listed, yet his tie breaker line still follows, and Sam gets a first line of his own.
TEST_F(PickVerifyTest, TheOneErrorOptionKeepsTheFirstMissingPickAndTheTieBreaker) {
  TieBreakOnTotalPoints();
  pool.Setup.SetText(u"PickVerifyOnly1", QStringLiteral("Y"));
  AddLookPlayer(pool, QStringLiteral("Pat"), Missing({5, 40, 63}), 0);
  AddLookPlayer(pool, QStringLiteral("Sam"), Missing({2}));
  EXPECT_EQ(Lines(), (QStringList{"Pat-No pick Round1/Game5/East|15|1", "Pat-No Tie Breaker pts.|62|1",
                                  "Sam-No pick Round1/Game2/East|12|2"}));
}

TEST_F(PickVerifyTest, RoundByRoundChecksTheOpenRoundsAndTheTieBreakerByFormat) {
  struct Case {
    const char* format;
    QStringList lines;
  };
  const Case kCases[] = {
      {"B", {"Pat-No pick Round1/Game1/East|11|1", "Pat-No pick Round3/Game1/East|31|1"}},
      {"H", {"Pat-No pick Round1/Game1/East|11|1", "Pat-No pick Round3/Game1/East|31|1", "Pat-No Tie Breaker pts.|62|1"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.format);
    // Shaping the pool again in each round of the loop also drops the player of the row before, so
    // Pat is player 1 both times.
    testsupport::ShapeLookPool(pool, 64, c.format);
    TieBreakOnTotalPoints();
    pool.Setup.SetText(u"RoundByRound", QStringLiteral("Y"));
    pool.Setup.SetInt(u"RoundsAtATime", 2);  // rounds 1 to 3 are open
    // Game 49 is the first of round 3 and is still checked. Games 57, 61 and 63 lie in later
    // rounds, so their missing picks are not reported. The zero tie breaker is reported for format
    // "H" only.
    AddLookPlayer(pool, QStringLiteral("Pat"), Missing({1, 49, 57, 61, 63}), 0);
    EXPECT_EQ(Lines(), c.lines);
  }
}

// Ann has three missing picks and Bob one. With room for two, Ann's third does not fit and Bob
// gets no line.
TEST_F(PickVerifyTest, TheListStopsAtItsCapacityAfterThePlayerBeingChecked) {
  AddLookPlayer(pool, QStringLiteral("Ann"), Missing({1, 2, 3}));
  AddLookPlayer(pool, QStringLiteral("Bob"), Missing({4}));
  const poolops::VerifyRun run = VerifyPicks(pool, 2);
  EXPECT_TRUE(run.ListFull);
  ASSERT_EQ(run.Lines.size(), 2u);
  EXPECT_EQ(run.Lines.back().Text, QStringLiteral("Ann-No pick Round1/Game2/East"));
  // Four errors in a list of four just fit. ListFull therefore means that an error was left out,
  // not that the last place was taken.
  EXPECT_FALSE(VerifyPicks(pool, 4).ListFull);
  EXPECT_EQ(poolops::VerifyListFullMessage(2),
            QStringLiteral("Brackora Pro was only able to load 2 errors into the error window.\n\n"
                           "Fix the errors displayed and then try again."));
}

class SurvivorVerifyTest : public PickVerifyTest {
 protected:
  // Shapes the pool as head-to-head in place of the base setup, which is not called. One miss
  // eliminates a player, and a team may not be picked twice, so each rule can be broken with a
  // single change.
  void SetUp() override {
    testsupport::ShapeLookPool(pool, 64, "H");
    pool::SetupRecord& s = pool.Setup;
    s.SetText(u"SurvivorPool", QStringLiteral("Y"));
    s.SetText(u"SurvivorWinnerOrLoser", QStringLiteral("W"));
    s.SetText(u"SurvivorMissedCountAsLoss", QStringLiteral("Y"));
    s.SetText(u"SurvivorDuplicatesAllowed", QStringLiteral("N"));
    s.SetInt(u"SurvivorEliminationAfter", 1);
    s.SetInt(u"SeasonTimes", 3);
  }
  // A survivor's current pick: one first-round game's upper team, or none.
  int Survivor(const QString& id, std::set<int> pickedGames) {
    // Every game outside the set gets its "no pick" code, so the size of the set is the number of
    // teams selected: one is right, none or two is an error.
    return AddLookPlayer(pool, id, [pickedGames](int game) {
      return pickedGames.count(game) ? ChalkCode(game) : bracket::NotPlayedCode(game);
    });
  }
};

// Each player breaks one rule, and "Fine" shows that a single pick gives no line. Survivor lines
// concern the player as a whole, so their cell code is empty.
TEST_F(SurvivorVerifyTest, EachSurvivorRuleGivesItsLine) {
  Survivor(QStringLiteral("Fine"), {5});
  Survivor(QStringLiteral("Two"), {1, 2});
  Survivor(QStringLiteral("None"), {});
  const int out = Survivor(QStringLiteral("Out"), {3});
  // One miss reaches the limit set in SetUp, so the pick this player still has is the error.
  pool.Players.PlayersSurvivorMisses[out] = 1;
  const int dup = Survivor(QStringLiteral("Dup"), {1});
  // The earlier pick is stored as a short name. The upper team of game 1, this player's current
  // pick, has the same one, which makes it a duplicate.
  pool.Players.PlayersSurvivorPicks.Set(dup, 2, QStringLiteral("T01"));
  EXPECT_EQ(Lines(), (QStringList{"Two-more than 1 team selected.||2", "None-no pick exists.||3",
                                  "Out-already eliminated but pick exists.||4", "Dup-duplicate pick exists.||5"}));
  EXPECT_TRUE(answerer().Boxes().empty());
}

// "Two" and "None" would each bring a line in a normal pool. Without short names the check gives
// up on lines altogether, and its message appears once for the run, not once per player.
TEST_F(SurvivorVerifyTest, WithoutShortNamesTheTableMessageComesOnceAndNoLines) {
  for (int slot = 1; slot <= 64; ++slot) pool.Pairings.SetShortName(slot, QString());
  Survivor(QStringLiteral("Two"), {1, 2});
  Survivor(QStringLiteral("None"), {});
  EXPECT_TRUE(VerifyPicks(pool).Lines.empty());
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_TRUE(answerer().Showed(QStringLiteral("No short names were found.")));
}

}  // namespace
