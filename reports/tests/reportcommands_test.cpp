// The Reports menu's items: their checks in order, their messages, and the one report each
// passing item runs.
#include <gtest/gtest.h>

#include <functional>

#include "bracket/geometry.h"
#include "core/feedback.h"
#include "core/state.h"
#include "reports/run/reportcommands.h"
#include "reports/run/reportrun.h"
#include "tests/support/reportfixture.h"
#include "tests/support/answerer.h"

namespace {

using testsupport::answerer;

// Prompts are compared as whole strings, so a change of even one space in the command's text fails
// every case that expects this message.
const QString kNoPlayers = QStringLiteral("There are no players.");

// Both values go in by one arg call, which fills the two %1 places and the %2 in a single pass.
// "Rules" and "rules" give "any Tournament Rules yet" and then "set your rules by selecting the
// Rules option".
QString TextMessage(const char* what, const char* lower) {
  return QStringLiteral("You have not defined any Tournament %1 yet so this report cannot be printed.\r\n\r\n"
                        "You can set your %2 by selecting the %1 option under the Tournament menu.")
      .arg(QLatin1String(what), QLatin1String(lower));
}

// Plays the games 1..last: the upper team wins every game.
void PlayThrough(pool::State& p, int last) {
  // The games must go upwards: from game 33 on, the winner is copied from the first feeding game,
  // which has to be decided already. Games above 60 keep code 0, since there a code names a side
  // of the game and not a position in a region.
  for (int game = 1; game <= last; ++game) {
    int code = 0;
    if (game <= 32) {
      code = bracket::PositionsCovered(game).first;
    } else if (game <= 60) {
      code = p.Pairings.Winner(bracket::FeedingGames(game).first);
    }
    p.Pairings.SetWinner(game, code);
  }
}

// Runs the menu items against a real pool but with the report dispatcher replaced, so a test sees
// which report would have started without one being written.
class ReportCommandsTest : public reporttest::ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    answerer().Clear();
    // Only a standings run carries its kind: Season Standings is recorded as "ST/S", while the
    // pick sheet is "PS/" with nothing after the slash.
    reports::reportCommandHooks().RunReport = [this] {
      runs << run().ReportCode + QLatin1Char('/') + (run().ReportCode == QLatin1String("ST") ? run().StandingsKind() : QString());
    };
  }
  // The hooks outlive the fixture and the recorder holds its this pointer, so the real dispatcher
  // has to be put back and any selection hook dropped before the object goes.
  void TearDown() override { reports::reportCommandHooks() = {&reports::RunReport, {}}; }

 public:
  // Public because the case table's lambdas call it through a ReportCommandsTest reference, and a
  // derived test class may not reach protected members that way.
  void Players() {
    AddPlayer(QStringLiteral("Ann"));
    AddPlayer(QStringLiteral("Bob"));
  }
  void RoundByRound() { pool().Setup.SetText(u"RoundByRound", QStringLiteral("Y")); }

 protected:
  // One entry per dispatched report, in order, so comparing it with a one-element list also proves
  // that the report ran just once.
  QStringList runs;
};

// One menu click: shape prepares a fresh pool, then the item must either show message or start
// run. In the table exactly one of the two is filled in.
struct Case {
  const char* name;
  const char* control;
  std::function<void(ReportCommandsTest&, pool::State&)> shape;
  QString message;  // "" none
  QString run;      // "" none
};

// The order of the checks shows where a pool fails two of them at once. Season Standings in a
// single-period pool without players must complain of the period, and the Champions Summary of a
// round by round pool without players must name the pool type.
TEST_F(ReportCommandsTest, EachItemChecksInItsOrderAndRunsItsReportOnce) {
  using T = ReportCommandsTest;
  const auto none = [](T&, pool::State&) {};
  const auto players = [](T& t, pool::State&) { t.Players(); };
  const Case kCases[] = {
      // A single-period bracket pool without players, every slot named.
      {"pick sheet needs nothing", "MNU_Tourney_Pick_Sheet", none, "", "PS/"},
      {"blank rules", "MNU_Print_Tournament_Rules", none, TextMessage("Rules", "rules"), ""},
      {"blank prizes", "MNU_Print_Tournament_Prizes", none, TextMessage("Prizes", "prizes"), ""},
      {"blank news", "MNU_Print_Tournament_News", none, TextMessage("News", "news"), ""},
      {"results", "MNU_Print_Tourney_Results", none, "", "TR/"},
      {"scenarios without players", "MNU_Print_Tournament_Scenarios", none, kNoPlayers, ""},
      {"summary without players", "MNU_Print_Tourney_Summary", none, kNoPlayers, ""},
      {"current without players", "MNU_Print_Current_Standings", none, kNoPlayers, ""},
      {"projected without players", "MNU_Print_Projected_Standings", none, kNoPlayers, ""},
      {"configurable without players", "MNU_Print_Configurable_Standings", none, kNoPlayers, ""},
      {"season in a single-period pool", "MNU_Print_Season_Standings", none,
       "The Season Standings report is only available on seasonal type pools.", ""},
      {"listing without players", "MNU_Print_Players", none, kNoPlayers, ""},
      {"picks without players", "MNU_Print_Player_Picks", none, kNoPlayers, ""},
      {"player summary without players", "MNU_Print_Player_Summary", none, kNoPlayers, ""},
      {"player scenarios without players", "MNU_Print_Player_Scenarios", none, kNoPlayers, ""},
      {"champions without players", "MNU_Print_Champion_Summary", none, kNoPlayers, ""},
      // The texts, once written.
      {"rules written", "MNU_Print_Tournament_Rules",
       [](T&, pool::State& p) { p.Setup.SetText(u"Rules", QStringLiteral("Be kind")); }, "", "RU/"},
      // Season standings.
      {"season with players, single period", "MNU_Print_Season_Standings", players,
       "The Season Standings report is only available on seasonal type pools.", ""},
      {"seasonal without players", "MNU_Print_Season_Standings",
       [](T&, pool::State& p) { p.Setup.SetInt(u"SeasonTimes", 3); }, kNoPlayers, ""},
      {"seasonal with players", "MNU_Print_Season_Standings",
       [](T& t, pool::State& p) {
         p.Setup.SetInt(u"SeasonTimes", 3);
         t.Players();
       },
       "", "ST/S"},
      {"standings with players", "MNU_Print_Current_Standings", players, "", "ST/C"},
      {"projected with players", "MNU_Print_Projected_Standings", players, "", "ST/P"},
      {"configurable with players", "MNU_Print_Configurable_Standings", players, "", "ST/A"},
      {"listing with players", "MNU_Print_Players", players, "", "PL/"},
      // Tournament Summary asks for every slot before the players.
      {"summary with an unnamed slot", "MNU_Print_Tourney_Summary",
       [](T&, pool::State& p) { p.Pairings.SetSlotName(17, QString()); },
       "Not all of the pairings have been entered yet.  You cannot print the Tournament Summary until all the "
       "pairings have been entered.",
       ""},
      {"summary with players", "MNU_Print_Tourney_Summary", players, "", "TS/"},
      // Tournament Scenarios.
      {"scenarios round by round", "MNU_Print_Tournament_Scenarios",
       [](T& t, pool::State&) {
         // No game is played here either, so the pool type must be refused before the open Finals
         // are noticed.
         t.RoundByRound();
         t.Players();
       },
       "The Tournament Scenarios report is not available on Round By Round RePick Pool tournaments.", ""},
      {"scenarios with a regional final open", "MNU_Print_Tournament_Scenarios",
       [](T& t, pool::State& p) {
         t.Players();
         // Games 57 to 60 are the regional finals; stopping at 59 leaves just the last one open.
         PlayThrough(p, 59);
       },
       "The teams in the Finals have not been determined yet.  This must be done before the scenarios can be "
       "calculated.",
       ""},
      {"a champion while semifinal 61 is open", "MNU_Print_Tournament_Scenarios",
       [](T& t, pool::State& p) {
         t.Players();
         PlayThrough(p, 60);
         // Code 1 in game 63 makes the winner of semifinal 62 the champion. That semifinal is
         // decided, so the only thing lacking is the opponent from game 61.
         p.Pairings.SetWinner(62, 0);
         p.Pairings.SetWinner(63, 1);
       },
       "An impossible Finals situation exists in your pool.  You have a champion selected but do not have two teams "
       "playing in the final.  Please correct this before proceeding.",
       ""},
      {"a champion decided", "MNU_Print_Tournament_Scenarios",
       [](T& t, pool::State& p) {
         t.Players();
         PlayThrough(p, 60);
         for (int game = 61; game <= 63; ++game) p.Pairings.SetWinner(game, 0);
       },
       "A tournament champion has already been selected.  No scenarios exist anymore!", ""},
      {"regional finals played, final not", "MNU_Print_Tournament_Scenarios",
       [](T& t, pool::State& p) {
         t.Players();
         PlayThrough(p, 60);
       },
       "", "F4/"},
      // Player Summary and Player Scenarios.
      {"player summary without short names", "MNU_Print_Player_Summary",
       [](T& t, pool::State& p) {
         t.Players();
         // The fixture's pool has short names, as the passing case below relies on, so all 64 are
         // emptied to reach the "none found" refusal.
         for (int slot = 1; slot <= 64; ++slot) p.Pairings.SetShortName(slot, QString());
       },
       "The Player Summary report requires that you enter team short names in the Pairings.  No short names were "
       "found so the report cannot be printed.",
       ""},
      {"player summary", "MNU_Print_Player_Summary", players, "", "PX/"},
      {"player scenarios round by round", "MNU_Print_Player_Scenarios",
       [](T& t, pool::State&) {
         t.RoundByRound();
         t.Players();
       },
       "The Player Scenarios report is not available for Round By Round RePick Pool tournaments.", ""},
      // Champions Summary.
      {"champions round by round", "MNU_Print_Champion_Summary",
       [](T& t, pool::State&) { t.RoundByRound(); },
       "The Champions Summary report is not available on Round By Round RePick Pool tournaments.", ""},
      {"champions with players", "MNU_Print_Champion_Summary", players, "", "SU/"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own pool, since the shapes change it and nothing undoes them. The
    // framework's SetUp and TearDown still surround the whole test, so a failed ASSERT that leaves
    // the loop early is cleaned up too.
    SetUp();
    // SetUp does not empty this list, so the previous case's report would otherwise be counted
    // here.
    runs.clear();
    core::SetMousePointer(core::POINTER_DEFAULT);  // the fake dispatcher leaves the busy pointer
    answerer().Clear();
    c.shape(*this, pool());
    const reports::ReportMenuItem* item = reports::FindReportMenuItem(QString::fromLatin1(c.control));
    ASSERT_NE(item, nullptr);
    item->Run();
    // The full list is compared: a passing item must stay silent, and a refused one must stop at
    // its first message.
    EXPECT_EQ(answerer().Prompts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    EXPECT_EQ(runs, c.run.isEmpty() ? QStringList() : QStringList{c.run});
    // A refusal leaves the normal pointer.
    if (c.run.isEmpty()) {
      EXPECT_EQ(answerer().Pointer(), core::POINTER_DEFAULT);
    }
    TearDown();
  }
}

TEST_F(ReportCommandsTest, PlayerPicksRunsOnlyForAConfirmedSelection) {
  Players();
  bool asked = false;
  // The declined round comes first because runs is not cleared in between: it must still be empty
  // then, and hold a single "PP/" after the confirmed round.
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm);
    // Starting from "Y" means a command that trusted an earlier selection would be caught by the
    // "N" expected inside the hook.
    pool().PlayersChosen = QStringLiteral("Y");  // the command asks afresh
    reports::reportCommandHooks().ShowPrintSelection = [&] {
      asked = true;
      EXPECT_EQ(pool().PlayersChosen, QStringLiteral("N"));
      if (confirm) pool().PlayersChosen = QStringLiteral("Y");
    };
    reports::FindReportMenuItem(QStringLiteral("MNU_Print_Player_Picks"))->Run();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(answerer().Prompts().isEmpty());
    EXPECT_EQ(runs, confirm ? QStringList{"PP/"} : QStringList());
    // After a confirmed round the recorder leaves the busy pointer, so only the declined one is
    // checked.
    if (!confirm) {
      EXPECT_EQ(answerer().Pointer(), core::POINTER_DEFAULT);
    }
  }
}

TEST_F(ReportCommandsTest, TheChampionsSummaryCountsTheChampionPicksBeforeItRuns) {
  Players();
  // No count can be -1, so a value of 0 or more inside the hook proves that the counting came
  // before the dispatch.
  scoring::state().ChampionPickRows = -1;
  reports::reportCommandHooks().RunReport = [this] {
    EXPECT_GE(scoring::state().ChampionPickRows, 0);
    runs << run().ReportCode;
  };
  reports::FindReportMenuItem(QStringLiteral("MNU_Print_Champion_Summary"))->Run();
  // Without this the test would pass if the hook, and the check within it, were never reached.
  // This recorder adds no slash, hence plain "SU".
  EXPECT_EQ(runs, QStringList{"SU"});
}

TEST_F(ReportCommandsTest, ItemsAreFoundByControlAndByCodeAndKind) {
  // The case table above covers the same 16 controls; a new item changes this number and needs
  // cases there.
  EXPECT_EQ(reports::ReportMenuItems().size(), 16u);
  // Several items share the code ST, so the kind has to pick among them.
  EXPECT_STREQ(reports::FindReportMenuItem(QStringLiteral("ST"), QStringLiteral("A"))->Control,
               "MNU_Print_Configurable_Standings");
  // For a code with a single item the kind does not matter: "C" still finds the rules.
  EXPECT_STREQ(reports::FindReportMenuItem(QStringLiteral("RU"), QStringLiteral("C"))->Control,
               "MNU_Print_Tournament_Rules");
  // A code without a menu item gives null, which callers must expect.
  EXPECT_EQ(reports::FindReportMenuItem(QStringLiteral("TH"), QString()), nullptr);
}

}  // namespace
