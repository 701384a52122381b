// The fields each report offers for export, by the names the writers match.
#include <gtest/gtest.h>

#include "core/settings.h"
#include "pool/state.h"
#include "print/exportfields.h"
#include "tests/support/lookpool.h"
#include "tests/support/support.h"

namespace {

// Builds a pool of a given size and format and asks for the export field list of a report code,
// with a kind for the standings. Writers match fields by these names, so the tests compare exact
// texts and, in most places, exact order. A test that needs other settings makes them after Shape,
// which sets confidence scoring and the player info labels again.
class ExportFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::AppSettings().SetDefaults();
    Shape(64, "B");
  }
  void Shape(int size, const char* format) {
    testsupport::ShapeLookPool(p, size, format);
    p.Setup.SetText(u"ConfidenceScoring", QStringLiteral("N"));
    for (int i = 1; i <= 5; ++i) p.Setup.SetText(QStringLiteral("PlayerInfo%1LAB").arg(i), QStringLiteral("Info %1").arg(i));
  }
  // Gives just the names, for tests that do not look at the object name or the invalid-kind flag.
  QStringList Fields(const char* code, const char* kind = "") {
    return print::ExportFieldsOf(p, QString::fromLatin1(code), QString::fromLatin1(kind)).Fields;
  }
  pool::State p;
};

const QStringList kInfos = {"Info 1", "Info 2", "Info 3", "Info 4", "Info 5"};
const QStringList kFinish = {"Best Finish Place", "Best Finish Points", "Worst Finish Place", "Worst Finish Points",
                             "Root For"};
const QStringList kFinalTeams = {"Final Four Teams", "Championship Teams"};

TEST_F(ExportFieldsTest, StandingsOfEveryKind) {
  const QStringList roundPicks = {"First Round Picks", "Second Round Picks", "Round of 16 Picks", "Quarterfinals Picks",
                                  "Final Four Picks", "Picked Champion"};
  const QStringList points = {"Standard Points", "Seed Points", "Underdog Points"};
  const QStringList possible = {"Possible Standard Points", "Possible Seed Points", "Possible Underdog Points"};
  // The complete bracket standings list in its expected order. The cases below are built from it
  // by adding, dropping or shortening, so a new column usually has to be added only here.
  const QStringList full = QStringList{"Place", "Mover/Loser", "Player ID", "Total Points", "Possible Points",
                                       "Predicted Champion", "Pick Percentage", "Tie Breaker"} +
                           roundPicks + points + possible + kInfos;
  const struct Case {
    const char* name;
    const char* kind;
    bool scenarios;
    QString object;
    QStringList fields;
  } kCases[] = {
      {"current", "C", false, "Current Standings Report", full + kFinalTeams},
      {"current with scenario columns", "C", true, "Current Standings Report", full + kFinish + kFinalTeams},
      {"projected: no mover/loser", "P", true, "Projected Standings Report",
       full.mid(0, 1) + full.mid(2) + kFinish + kFinalTeams},
      {"configurable", "A", false, "Configurable Standings Report", full + kFinalTeams},
      {"season", "S", true, "Season Standings Report",
       QStringList{"Place", "Mover/Loser", "Player ID", "Total Points", "Pick Percentage"} + points + kInfos},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Shape(64, "B");
    // Both switches are turned off first, so a case without scenario columns does not depend on
    // what Shape left.
    for (const char16_t* member : {u"Report2ShowEliminated", u"Report3ShowEliminated"}) {
      p.Report.SetText(member, QStringLiteral("N"));
    }
    for (int report : {2, 3, 4, 17}) {
      for (int field = 23; field <= 27; ++field) {
        // The value comes before the index in this call. With scenarios on, field 24 alone is
        // non-zero, yet all five finish columns are expected together; the season list shows none
        // of them even then.
        p.Report.SetInt(QStringLiteral("Report%1Fields").arg(report), c.scenarios && field == 24 ? 5 : 0, field);
      }
    }
    if (c.scenarios) p.Report.SetText(u"Report2ShowEliminated", QStringLiteral("Y"));
    const print::ExportFieldList list = print::ExportFieldsOf(p, "ST", c.kind);
    EXPECT_EQ(list.ObjectName, c.object);
    EXPECT_EQ(list.Fields, c.fields);
    EXPECT_FALSE(list.InvalidKind);
  }
}

TEST_F(ExportFieldsTest, HeadToHeadStandingsHaveWinLossAndNoBracketFields) {
  Shape(32, "H");
  p.Setup.SetText(u"ConfidenceScoring", QStringLiteral("Y"));
  const QStringList fields = Fields("ST", "C");
  // The extra parentheses keep the commas inside the braces from being read as separate macro
  // arguments. Compared with a bracket pool, the predicted champion is gone and the win-loss
  // record follows the pick percentage.
  EXPECT_EQ(fields.mid(0, 7), (QStringList{"Place", "Mover/Loser", "Player ID", "Total Points", "Possible Points",
                                           "Pick Percentage", "Win-Loss"}));
  EXPECT_TRUE(fields.contains("Confidence Points"));
  EXPECT_TRUE(fields.contains("Possible Confidence Points"));
  EXPECT_FALSE(fields.contains("Final Four Teams"));
  EXPECT_FALSE(fields.contains("Picked Champion"));
}

TEST_F(ExportFieldsTest, AnUnknownStandingsKindListsNothing) {
  // An unknown kind sets the flag and leaves both the list and the general object name as they
  // were. The code "RP" below gets that same general name.
  const print::ExportFieldList list = print::ExportFieldsOf(p, "ST", "X");
  EXPECT_TRUE(list.InvalidKind);
  EXPECT_TRUE(list.Fields.isEmpty());
  EXPECT_EQ(list.ObjectName, "Export Object");
  EXPECT_EQ(print::ExportFieldsOf(p, "RP", "").ObjectName, "Export Object");
}

TEST_F(ExportFieldsTest, PlayerPicksOfASixteenTeamBracketWithConfidence) {
  Shape(16, "B");
  p.Setup.SetText(u"ConfidenceScoring", QStringLiteral("Y"));
  // Sixteen teams are spread over the 64 slots in steps of four, so the pairs run 01/05, 09/13 and
  // on to 57/61. These are games 1 to 8.
  QStringList expected = {"Player ID", "Team01/Team05", "Team09/Team13", "Team17/Team21", "Team25/Team29",
                          "Team33/Team37", "Team41/Team45", "Team49/Team53", "Team57/Team61"};
  // The other seven of the 15 games have no known opponents yet, so they are named by game number.
  for (int game = 9; game <= 15; ++game) expected << QStringLiteral("Result%1").arg(game);
  expected << "Tie Breaker" << "Confidence Points";
  EXPECT_EQ(Fields("PP"), expected);
  EXPECT_EQ(print::ExportFieldsOf(p, "PP", "").ObjectName, "Player Picks Report");
}

TEST_F(ExportFieldsTest, LaterGamesAreNamedByTheirFeedingResults) {
  Shape(16, "B");
  // Games 49 and 50 of the full layout open the 16-team bracket; their winners meet in 57.
  p.Pairings.SetWinner(49, testsupport::ChalkCode(49));
  p.Pairings.SetWinner(50, testsupport::ChalkCode(50));
  const QStringList fields = Fields("TR");
  // This list has no player column in front, so index 8 is game 9. Both its feeding games are
  // decided, for slots 1 and 9, and it is named by those teams.
  EXPECT_EQ(fields[8], "Team01/Team09");
  // Game 10 is still open because no winners were set for the games that feed it.
  EXPECT_EQ(fields[9], "Result10");
  p.Setup.SetText(u"TieBreakerLabel", QStringLiteral("Final Game   "));
  // The label's trailing spaces are dropped before it goes into the field name.
  EXPECT_EQ(Fields("TR").last(), "Points in Final Game");
}

TEST_F(ExportFieldsTest, PickSheetsNameTheirFirstRoundGames) {
  // The step between team numbers is 64 divided by the size: 8 for eight teams, 16 for four and 32
  // for two. There is one field for each first round game.
  const struct Case {
    int size;
    QStringList fields;
  } kCases[] = {
      {8, {"Team01 vs Team09", "Team17 vs Team25", "Team33 vs Team41", "Team49 vs Team57"}},
      {4, {"Team01 vs Team17", "Team33 vs Team49"}},
      {2, {"Team01 vs Team33"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.size);
    Shape(c.size, "B");
    EXPECT_EQ(Fields("PS"), c.fields);
  }
  Shape(8, "B");
  // With one of the two names empty the whole pairing is given up, not just that half. The pick
  // sheet then falls back to "Game1" and the player picks to "Result1", which comes second there,
  // after the player column.
  p.Pairings.SetSlotName(9, QString());
  EXPECT_EQ(Fields("PS").first(), "Game1");
  EXPECT_EQ(Fields("PP")[1], "Result1");
}

TEST_F(ExportFieldsTest, SurvivorPlayerSummaryOffersEveryPeriod) {
  p.Setup.SetText(u"SurvivorPool", QStringLiteral("Y"));
  p.Setup.SetInt(u"SeasonTimes", 99);
  p.Setup.SetText(u"SeasonLabel", QStringLiteral("Week"));
  // Zero is the value that keeps the tie breaker column; setting it to 1 below removes it.
  p.Setup.SetInt(u"BreakTies", 0);
  const QStringList fields = Fields("PX");
  // The player column, 99 weeks and the tie breaker make 101. The ASSERT guards the fixed indexes
  // used after it.
  ASSERT_EQ(fields.size(), 101);
  EXPECT_EQ(fields.first(), "Player ID");
  EXPECT_EQ(fields[1], "Week 1");
  EXPECT_EQ(fields[99], "Week 99");
  EXPECT_EQ(fields.last(), "Tie Breaker");
  p.Setup.SetInt(u"BreakTies", 1);
  EXPECT_EQ(Fields("PX").size(), 100);
}

TEST_F(ExportFieldsTest, FixedReportsAndTheSummaries) {
  // The summary ("TS") depends on format and size. A bracket lists every round from its first one
  // on, so 16 teams start at "Round of 16". A head-to-head pool lists only the round for its size,
  // and 12 teams match no round, which leaves the team name alone. The player reports put the
  // label's number before it, as in "Info1: Info 1", unlike the standings.
  const struct Case {
    const char* code;
    const char* format;
    int size;
    QString object;
    QStringList fields;
  } kCases[] = {
      {"BF", "B", 64, "Player Scenarios Report",
       QStringList{"Player ID", "Best Finish Place", "Best Finish Points", "Worst Finish Place", "Worst Finish Points",
                   "Current Place", "Current Points", "Root For", "Info1: Info 1", "Info2: Info 2", "Info3: Info 3",
                   "Info4: Info 4", "Info5: Info 5"}},
      {"PL", "B", 64, "Player Listing Report",
       QStringList{"Player ID", "Info1: Info 1", "Info2: Info 2", "Info3: Info 3", "Info4: Info 4", "Info5: Info 5",
                   "Route Mail?"}},
      {"SU", "B", 64, "Champions Summary Report", QStringList{"Team Name", "# Times Picked"}},
      {"TH", "B", 64, "Tournament History Report",
       QStringList{"Year", "Champion", "Coach", "Score", "RunnerUp", "MOP, Team"}},
      {"TS", "B", 16, "Tournament Summary",
       QStringList{"Team Name", "Round of 16", "Quarterfinals", "Final Four", "Championship"}},
      {"TS", "B", 64, "Tournament Summary",
       QStringList{"Team Name", "First Round", "Second Round", "Round of 16", "Quarterfinals", "Final Four",
                   "Championship"}},
      {"TS", "H", 16, "Tournament Summary", QStringList{"Team Name", "Round of 16"}},
      {"TS", "H", 12, "Tournament Summary", QStringList{"Team Name"}},
      {"RU", "B", 64, "Tournament Rules Report", QStringList{"Rules"}},
      {"PZ", "B", 64, "Tournament Prizes Report", QStringList{"Prizes"}},
      {"NW", "B", 64, "Tournament News Report", QStringList{"News"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.format + " " + std::to_string(c.size));
    Shape(c.size, c.format);
    const print::ExportFieldList list = print::ExportFieldsOf(p, c.code, "");
    EXPECT_EQ(list.ObjectName, c.object);
    EXPECT_EQ(list.Fields, c.fields);
  }
}

TEST_F(ExportFieldsTest, TournamentScenariosLeadWithTheScenario) {
  // The list continues like the standings after its first field, but without the finish columns.
  const QStringList fields = Fields("F4", "C");
  EXPECT_EQ(fields.first(), "Scenario");
  EXPECT_EQ(fields[1], "Place");
  // Taking the last two entries also checks that nothing follows the final teams.
  EXPECT_EQ(fields.mid(fields.size() - 2), kFinalTeams);
  EXPECT_FALSE(fields.contains("Best Finish Place"));
}

}  // namespace
