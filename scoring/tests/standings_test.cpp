// The standings run as its callers use it: one-player runs, the top-players list, places
// saved to the hosted contest database, the baseline and sort steps, refusals and stops.
#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <vector>

#include "core/account.h"
#include "core/feedback.h"
#include "core/state.h"
#include "core/text.h"
#include "core/services.h"
#include "core/threads.h"
#include "scoring/services.h"
#include "scoring/standings.h"
#include "scoring/tests/poolbuilder.h"
#include "scoring/tests/randompool.h"
#include "tests/support/answerer.h"
#include "tests/support/support.h"

namespace {

using scoringtest::PoolBuilder;

// Players whose totals are their standard adjustments in a head-to-head pool.
class Standings : public ::testing::Test {
 protected:
  Standings() : b(64, "H") {}
  // The hooks are shared by the whole program and the tests' lambdas capture local variables by
  // reference. Left installed, they would be called by a later test after those variables are
  // gone.
  void TearDown() override { scoring::standingsHooks() = {}; }
  // Players are numbered from 1, so totals[0] belongs to player 1. The adjustment gives each
  // player a total without any game being decided.
  void Players(const std::vector<int>& totals) {
    for (size_t i = 0; i < totals.size(); ++i) {
      const int p = b.AddPlayer(QStringLiteral("Player %1").arg(i + 1));
      b.Adjust(p, pool::kStandardPoints, totals[i]);
      b.players().PlayersInfo2.Set(p, QStringLiteral("Info2 of %1").arg(i + 1));
    }
  }
  // Works on the fixture's own state, so a second call starts from the table and list the first
  // one left. Note that it sets TopPlayersWanted each time, back to N unless a list is asked for.
  void Run(const char* kind = "C", bool topList = false) {
    s.StandingsKind = QLatin1String(kind);
    s.TopPlayersWanted = topList ? QStringLiteral("Y") : QStringLiteral("N");
    scoring::CalculateStandings(b.pool(), s, false, false);
  }
  // Rows count from 1. Trailing blanks are cut but the leading one stays, so places read as " 1"
  // or " 2t".
  QStringList TopPlaces() const {
    QStringList places;
    for (int r = 1; r <= s.TopPlayerRows; ++r) places << core::TrimRight(s.TopPlayersList[static_cast<size_t>(r)].TopPlace);
    return places;
  }
  PoolBuilder b;
  scoring::State s;
};

// A one-player run refreshes that player's scores, the summary and the count of completed games,
// but not the ranking. Player 2 goes from 20 to 21 in the scores while his row in the table still
// says 20.
TEST_F(Standings, OnePlayerRunLeavesTheTableAndTopListAsTheyWere) {
  Players({30, 20, 10});
  b.Pick(2, 1, 0);
  Run("C", true);
  // A copy, since the second run works on the same state.
  const std::vector<scoring::StandingsRow> table = s.StandingsTable;
  const int topRows = s.TopPlayerRows;

  b.Result(1, 0);  // player 2's pick wins
  s.CalcScope = QStringLiteral("I");
  s.CalcPlayer = 2;
  // Called directly because Run() would switch the top list off. With the list still wanted, the
  // unchanged row count shows that the one-player scope is what leaves it alone.
  scoring::CalculateStandings(b.pool(), s, false, false);
  EXPECT_EQ(b.scores().TotalPoints[2], 21);
  EXPECT_EQ(s.CompletedGames, 1);
  EXPECT_EQ(s.SummaryStandardPoints[1], 1);
  ASSERT_EQ(s.StandingsTable.size(), table.size());
  for (size_t r = 1; r < table.size(); ++r) {
    EXPECT_EQ(s.StandingsTable[r].StandingsPlace, table[r].StandingsPlace);
    EXPECT_EQ(s.StandingsTable[r].StandingsTotalPoints, table[r].StandingsTotalPoints);
  }
  EXPECT_EQ(s.TopPlayerRows, topRows);
}

// Large pools are scored by several threads: every player's scores are those of a run of
// his own, and the run's seed tables are left with the last player's picks.
TEST(LargeStandings, EveryPlayerScoresAsInARunOfHisOwn) {
  for (quint32 seed = 11; seed <= 14; ++seed) {
    for (const char* kind : {"C", "P", "S"}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << ", kind " << kind);
      // The random pool must outlive the reference taken from it on the next line.
      scenariotest::RandomPool random = scenariotest::RandomPoolMaker(seed, 600, 900).Make();
      pool::State& pool = random.pool();
      scoring::State s;
      s.StandingsKind = QLatin1String(kind);
      // The abort flag is shared by the whole program, so it is cleared before the run.
      core::state().AbortRequested = QStringLiteral("N");
      scoring::CalculateStandings(pool, s, false, false);
      // Copied because the one-player runs below write into the same table of the pool.
      const pool::PlayerScoreTable all = pool.PlayerScores;
      const bracket::GameSeedTables tables = s.GameSeedTables;

      scoring::State one;
      one.StandingsKind = QLatin1String(kind);
      one.CalcScope = QStringLiteral("I");
      std::vector<int> players;
      // Takes every 41st player to keep the test quick: in a pool of 600 that is 1, 42 and so on
      // up to 575.
      for (int p = 1; p <= pool.PlayerCount; p += 41) players.push_back(p);
      // The last player has to come last, as the seed tables compared after the loop are those of
      // the final run. If the stride has already reached him, he is merely scored twice.
      players.push_back(pool.PlayerCount);
      for (const int p : players) {
        one.CalcPlayer = p;
        scoring::CalculateStandings(pool, one, false, false);
        const pool::PlayerScoreTable& mine = pool.PlayerScores;
        EXPECT_EQ(mine.TotalPoints[p], all.TotalPoints[p]) << "player " << p;
        EXPECT_EQ(mine.SeedPoints[p], all.SeedPoints[p]) << "player " << p;
        EXPECT_EQ(mine.UnderdogPoints[p], all.UnderdogPoints[p]) << "player " << p;
        EXPECT_EQ(mine.ConfidencePoints[p], all.ConfidencePoints[p]) << "player " << p;
        for (int k = 0; k < 5; ++k) EXPECT_EQ(mine.PossiblePoints(p, k), all.PossiblePoints(p, k)) << "player " << p;
        for (int k = 1; k <= 6; ++k) EXPECT_EQ(mine.CorrectPicks(p, k), all.CorrectPicks(p, k)) << "player " << p;
        EXPECT_EQ(mine.PickPercentage[p], all.PickPercentage[p]) << "player " << p;
        EXPECT_EQ(mine.WonLost[p], all.WonLost[p]) << "player " << p;
      }
      // The last run was the last player's own.
      EXPECT_EQ(one.GameSeedTables.PickSeed, tables.PickSeed);
      EXPECT_EQ(one.GameSeedTables.PickAlive, tables.PickAlive);
      EXPECT_EQ(one.GameSeedTables.PickUnderdogSide, tables.PickUnderdogSide);
      EXPECT_EQ(one.GameSeedTables.PickSeedGap, tables.PickSeedGap);
    }
  }
}

// The rows of a large table are filled by several threads, each tallying the team names it
// looks up: the table and the tally are those of a run on one processor.
TEST(LargeStandings, TheTableAndTallyAreThoseOfARunOnOneProcessor) {
  cpu_set_t all;
  // Remembers which processors the test may use, so that the exact set can be put back later.
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  for (const quint32 seed : {21u, 22u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    scenariotest::RandomPool random = scenariotest::RandomPoolMaker(seed, 2500, 3000).Make();
    pool::State& pool = random.pool();
    // Each run gets a state of its own, so the second cannot pass by finding the table and tally
    // of the first.
    const auto run = [&pool] {
      scoring::State s;
      core::state().AbortRequested = QStringLiteral("N");
      scoring::CalculateStandings(pool, s, false, false);
      return s;
    };
    const scoring::State shared = run();
    // The processor is picked from the allowed set, since asking for one outside it would make the
    // next call fail.
    const cpu_set_t one = core::FirstProcessorOf(all);
    // Applies to the calling thread, and threads started from it afterwards inherit the limit.
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const scoring::State alone = run();
    // Restored before the comparisons and before the next seed, whose first run would otherwise be
    // held to one processor as well.
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);

    EXPECT_EQ(shared.TeamPickTally, alone.TeamPickTally);
    // Stops the test on a difference, because the loop indexes both tables by the same row.
    ASSERT_EQ(shared.StandingsTable.size(), alone.StandingsTable.size());
    for (size_t r = 1; r < alone.StandingsTable.size(); ++r) {
      const scoring::StandingsRow& a = shared.StandingsTable[r];
      const scoring::StandingsRow& b = alone.StandingsTable[r];
      SCOPED_TRACE(testing::Message() << "row " << r);
      EXPECT_EQ(a.StandingsPlayerNumber, b.StandingsPlayerNumber);
      EXPECT_EQ(a.StandingsPlayerID, b.StandingsPlayerID);
      EXPECT_EQ(a.StandingsPlace, b.StandingsPlace);
      EXPECT_EQ(a.StandingsTotalPoints, b.StandingsTotalPoints);
      EXPECT_EQ(a.StandingsWinLoss, b.StandingsWinLoss);
      EXPECT_EQ(a.StandingsChampion, b.StandingsChampion);
      EXPECT_EQ(a.StandingsFinalsTeams, b.StandingsFinalsTeams);
      EXPECT_EQ(a.StandingsChampionshipTeams, b.StandingsChampionshipTeams);
      EXPECT_EQ(a.StandingsTieBreakValues, b.StandingsTieBreakValues);
      // One differing row is enough. Without this a systematic difference would print thousands of
      // messages.
      if (HasFailure()) break;
    }
  }
}

// The count limits places, not rows. With 50, 40, 30, 30, 20 and a count of 3, both players tied
// for third are listed, which makes four rows, and place 5 ends the list. With 40, 30, 30, 20 the
// list ends at place 4.
TEST_F(Standings, TopPlayersStopAtTheFirstPlacePastTheCount) {
  const struct {
    const char* name;
    std::vector<int> totals;
    QStringList places;
  } kCases[] = {
      {"1, 2t, 2t, 4", {40, 30, 30, 20}, {" 1", " 2t", " 2t"}},
      {"1, 2, 3t, 3t, 5", {50, 40, 30, 30, 20}, {" 1", " 2", " 3t", " 3t"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new pool for each case, as Players() adds to those already there.
    b = PoolBuilder(64, "H");
    b.setup().SetInt(u"TopPlayerCount", 3);
    Players(c.totals);
    Run("C", true);
    EXPECT_EQ(TopPlaces(), c.places);
    EXPECT_EQ(s.TopPlayersList[1].TopPoints, c.totals[0]);
  }
}

// Player 12 leads with 9 and player 1 follows with 5. The other ten share third place, past the
// count of 2, so the list has two rows whichever field supplies the name.
TEST_F(Standings, TopPlayerNamesAndNumbers) {
  std::vector<int> totals(12, 0);
  totals[0] = 5;
  totals[11] = 9;
  Players(totals);
  b.setup().SetInt(u"TopPlayerCount", 2);
  const struct {
    int field;
    const char* first;
  } kCases[] = {{0, "Player 12"}, {2, "Info2 of 12"}, {7, ""}};
  // Field 0 shows the player's name and 2 his second info text. Field 7 leaves the name empty, yet
  // the row and its player number remain.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.field);
    b.setup().SetInt(u"TopPlayerField", c.field);
    Run("C", true);
    ASSERT_EQ(s.TopPlayerRows, 2);
    EXPECT_EQ(core::TrimRight(s.TopPlayersList[1].TopName), QLatin1String(c.first));
    EXPECT_EQ(s.TopPlayersList[1].TopPlayerNumber, QStringLiteral("12"));
    EXPECT_EQ(s.TopPlayersList[2].TopPlayerNumber, QString());  // player 1's page has no number
  }
}

// The hook is called for kind A and not for kind C. The top list is made after it, from whatever
// order it leaves.
TEST_F(Standings, ConfigurableStandingsListFollowTheSortedOrder) {
  Players({40, 30, 20, 10});
  b.setup().SetInt(u"TopPlayerCount", 2);
  int sorted = 0;
  scoring::standingsHooks().SortConfigurableStandings = [&sorted](pool::State&, scoring::State& out) {
    ++sorted;
    // Row 0 is not a player's row, so the reversal starts at row 1.
    std::reverse(out.StandingsTable.begin() + 1, out.StandingsTable.end());
  };
  Run("A", true);
  EXPECT_EQ(sorted, 1);
  // The fourth place comes first now and ends the list at once.
  EXPECT_EQ(s.TopPlayerRows, 0);
  Run("C", true);
  EXPECT_EQ(sorted, 1);
  EXPECT_EQ(TopPlaces(), QStringList({" 1", " 2"}));
}

// The first flag asks for the step and the second is passed on to it as actual. Of the four runs
// two reach the hook: the second does not ask, and the last is a one-player run, which skips the
// step although it asks.
TEST_F(Standings, BaselineStepFollowsThePlacesWhenAsked) {
  Players({10, 20});
  std::vector<bool> calls;
  QString firstPlace;
  scoring::standingsHooks().StandingsBaselinePrompt = [&](pool::State&, scoring::State& out, bool actual) {
    calls.push_back(actual);
    // Read inside the hook to show that the places are already filled in by then. The place is
    // padded with blanks to six characters.
    firstPlace = out.StandingsTable[1].StandingsPlace;
  };
  scoring::CalculateStandings(b.pool(), s, true, true);
  scoring::CalculateStandings(b.pool(), s, false, false);
  scoring::CalculateStandings(b.pool(), s, true, false);
  s.CalcScope = QStringLiteral("I");
  s.CalcPlayer = 1;
  scoring::CalculateStandings(b.pool(), s, true, false);
  EXPECT_EQ(calls, std::vector<bool>({true, false}));
  EXPECT_EQ(firstPlace, QStringLiteral(" 1    "));
}

// Records every SavePlace call; fails from the call numbered failAt on.
class FakeContestDatabase : public core::ContestDatabase {
 public:
  core::ProcResult ProcToLong(const QString& connection, const QString& procedure, const QString& parameters) override {
    calls.push_back(connection + QLatin1Char('|') + procedure + QLatin1Char('|') + parameters);
    core::ProcResult result;
    // The call is recorded before this check, so a failing call counts too. With failAt at 2 the
    // first call succeeds and the second fails; 0 means no failure at all.
    if (failAt && static_cast<int>(calls.size()) >= failAt) {
      result.Error = core::Status::Error(-2147217900, QStringLiteral("Could not find stored procedure"));
    }
    return result;
  }
  std::vector<QString> calls;
  int failAt = 0;
};

class SavePlaces : public Standings {
 protected:
  // Sets up the conditions for saving: a contest server in use and a web site build in progress.
  // The contest number goes out with each row.
  void SetUp() override {
    core::InstallContestDatabase(&database);
    b.setup().SetText(u"ContestServer", QStringLiteral("Y"));
    b.setup().SetInt(u"ContestID", 4711);
    core::state().BuildingWebSite = true;
  }
  // The database is a member of this fixture, so it is uninstalled before it is destroyed. The
  // base version is called by hand because this override replaces it, and the hooks still need
  // clearing.
  void TearDown() override {
    core::InstallContestDatabase(nullptr);
    Standings::TearDown();
  }
  FakeContestDatabase database;
};

// Rows go out in ranking order, here players 2, 3 and 1. Each carries the contest, the player ID,
// the place as a number, the tie mark on its own, the player number and the total. The two tied at
// 30 are both place 1 with a t, and player 1 comes third with an empty mark.
TEST_F(SavePlaces, EveryRowInStandingsOrderDuringAWebSiteBuild) {
  Players({10, 30, 30});
  b.players().PlayersID.Set(3, QStringLiteral("Ann & <Bo>"));
  Run("C");
  ASSERT_EQ(database.calls.size(), 3u);
  EXPECT_EQ(database.calls[0],
            QStringLiteral("FileDSN=ContestServer|SavePlace|<param type='int'>4711</param>"
                           "<param type='varchar'>Player 2</param><param type='int'>1</param>"
                           "<param type='char'>t</param><param type='varchar'>2</param>"
                           "<param type='int'>30</param>"));
  // The markup characters in the ID are escaped, since the parameters are themselves written as
  // tags.
  EXPECT_EQ(database.calls[1],
            QStringLiteral("FileDSN=ContestServer|SavePlace|<param type='int'>4711</param>"
                           "<param type='varchar'>Ann &amp; &lt;Bo&gt;</param><param type='int'>1</param>"
                           "<param type='char'>t</param><param type='varchar'>3</param>"
                           "<param type='int'>30</param>"));
  EXPECT_TRUE(database.calls[2].contains(QStringLiteral("<param type='int'>3</param><param type='char'></param>")));
  EXPECT_EQ(testsupport::answerer().StatusPanel(1), QStringLiteral("Saving to Database\r\n\r\n (Working on 3 of 3) "));
}

// Breaks one condition at a time: a projected run, a pool without the contest server, and a run
// outside a web site build.
TEST_F(SavePlaces, NoneOutsideTheirConditions) {
  Players({10, 30});
  Run("P");
  b.setup().SetText(u"ContestServer", QStringLiteral("N"));
  Run("C");
  b.setup().SetText(u"ContestServer", QStringLiteral("Y"));
  core::state().BuildingWebSite = false;
  Run("C");
  EXPECT_TRUE(database.calls.empty());
}

// A failed save ends the saving but not the standings. Of four rows the second fails, so there are
// two calls and one message rather than three, no abort, and a top list with all four players.
TEST_F(SavePlaces, FailureStopsTheSavingOnceAndTheRunGoesOn) {
  Players({10, 20, 30, 40});
  database.failAt = 2;
  Run("C", true);
  EXPECT_EQ(database.calls.size(), 2u);
  ASSERT_EQ(testsupport::answerer().Boxes().size(), 1u);
  EXPECT_EQ(testsupport::answerer().Boxes()[0].prompt,
            QStringLiteral("An error occurred trying to save the standings to the contest database.\r\n\r\n"
                           "Error: -2147217900/Could not find stored procedure"));
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("N"));
  EXPECT_EQ(s.TopPlayerRows, 4);
}

// When resolving the ties fails, the places cannot be relied on. The run reports the error, asks
// for an abort, and skips both the baseline step and the top list, although both were wanted.
TEST_F(Standings, FailedTieRangesAbortBeforeAnythingUsesThePlaces) {
  Players({10, 10});
  bool baseline = false;
  scoring::standingsHooks().ResolvePendingTieRanges = [](pool::State&, scoring::State&) {
    return core::Status::Error(6, QStringLiteral("Overflow"));
  };
  scoring::standingsHooks().StandingsBaselinePrompt = [&baseline](pool::State&, scoring::State&, bool) {
    baseline = true;
  };
  // A total is pending only where ties are broken by it.
  b.setup().SetInt(u"BreakTies", 0);
  b.setup().SetInt(u"BreakTiesType", 1);
  b.setup().SetInt(u"TieBreak1", 1);
  b.setup().SetInt(u"BreakTiesIfBreakerUnknown", 2);
  // Together with the tie settings above, this makes the run call the hook that fails.
  s.PendingTieTotal = true;
  s.TopPlayersWanted = QStringLiteral("Y");
  scoring::CalculateStandings(b.pool(), s, true, false);
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("Y"));
  EXPECT_EQ(testsupport::answerer().Prompts(),
            QStringList({QStringLiteral("An error occurred trying to resort the ties.\r\n\r\nError: 6/Overflow")}));
  EXPECT_FALSE(baseline);
  EXPECT_EQ(s.TopPlayerRows, 0);
}

// The refusal comes before the table is rebuilt. The adjustment would have put player 1 ahead, so
// finding player 2 still first with 20 shows that the earlier table was kept.
TEST_F(Standings, SurvivorPoolWithTwoPicksIsRefused) {
  Players({10, 20});
  Run();
  const std::vector<scoring::StandingsRow> before = s.StandingsTable;
  b.setup().SetText(u"SurvivorPool", QStringLiteral("Y"));
  b.Pick(2, 1, 0);
  b.Pick(2, 2, 2);
  b.Adjust(1, pool::kStandardPoints, 50);
  Run();
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("Y"));
  EXPECT_TRUE(testsupport::answerer().Showed(QStringLiteral("Player 2 has made more than 1 pick.")));
  ASSERT_EQ(s.StandingsTable.size(), before.size());
  EXPECT_EQ(s.StandingsTable[1].StandingsTotalPoints, 20);
  EXPECT_EQ(s.StandingsTable[1].StandingsPlayerNumber, 2);
}

// A user interface whose event processing is where the working window's Cancel acts.
class CancellingUi : public testsupport::ScriptedAnswerer {
 public:
  void ProcessEvents() override {
    ScriptedAnswerer::ProcessEvents();
    // From the event numbered cancelAt on, each further event asks for the abort again, so the
    // request holds even if something clears the flag in between.
    if (++events >= cancelAt) core::state().AbortRequested = QStringLiteral("Y");
  }
  int events = 0;
  int cancelAt = 1;
};

TEST_F(Standings, CancelInTheWorkingWindowStopsTheRun) {
  Players({10, 20, 30});
  CancellingUi ui;
  core::InstallFeedbackUi(&ui);
  // The run processes events while this window is active, which gives the cancel its chance to
  // act.
  core::state().WorkingWindowActive = true;
  s.TopPlayersWanted = QStringLiteral("Y");
  scoring::CalculateStandings(b.pool(), s, false, false);
  // The usual interface is put back before the checks, as ui is local to this test.
  core::InstallFeedbackUi(&testsupport::answerer());
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("Y"));
  // Stopped at the first yield after scoring: no row was placed and no list made.
  EXPECT_EQ(b.scores().TotalPoints[3], 30);
  EXPECT_EQ(s.StandingsTable[1].StandingsPlace, QString());
  EXPECT_EQ(s.TopPlayerRows, 0);
}

// The counterpart of the test above: the same interface would cancel at its first event, but
// without the working window no event is processed and the run completes, down to place 3.
TEST_F(Standings, WithoutTheWorkingWindowNothingYields) {
  Players({10, 20, 30});
  CancellingUi ui;
  core::InstallFeedbackUi(&ui);
  scoring::CalculateStandings(b.pool(), s, false, false);
  core::InstallFeedbackUi(&testsupport::answerer());
  EXPECT_EQ(ui.events, 0);
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("N"));
  EXPECT_EQ(core::TrimRight(s.StandingsTable[3].StandingsPlace), QStringLiteral(" 3"));
}

// The scope is set to one player beforehand to show that the service ignores it: the table has 3
// rows, the unused row 0 and both players. The baseline step is asked for with actual false.
TEST(ScoringServices, CoreHookRunsEveryPlayerWithTheBaselineStep) {
  PoolBuilder b(64, "H");
  b.AddPlayer(QStringLiteral("Ann"));
  b.AddPlayer(QStringLiteral("Bob"));
  // The service takes no arguments and works on the shared pool and scoring states, so the pool is
  // moved there. The builder's own pool must not be used after this.
  pool::state() = std::move(b.pool());
  scoring::state() = scoring::State{};
  scoring::state().CalcScope = QStringLiteral("I");
  scoring::state().CalcPlayer = 2;
  bool baseline = false;
  scoring::standingsHooks().StandingsBaselinePrompt = [&baseline](pool::State&, scoring::State&, bool actual) {
    baseline = !actual;
  };
  scoring::InstallScoringServices();
  core::services().CalculateStandings();
  // This test has no fixture to clear the hooks, and the lambda refers to the local baseline.
  scoring::standingsHooks() = {};
  EXPECT_EQ(scoring::state().StandingsTable.size(), 3u);
  EXPECT_TRUE(baseline);
  // Both shared states are emptied again, so later tests do not start with these two players or
  // the one-player scope.
  pool::state() = pool::State{};
  scoring::state() = scoring::State{};
}

}  // namespace
