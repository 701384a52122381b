// The scenario gate: whether a report needs the player scenarios, and whether they can be
// calculated now and within the manager's limit, told in the asking report's words.
#include <gtest/gtest.h>

#include "core/settings.h"
#include "core/state.h"
#include "reports/run/scenariogate.h"
#include "tests/support/poolshapes.h"
#include "tests/support/reportfixture.h"

namespace {

using testsupport::answerer;

// Follows directly after the limit, hence the leading space: "10,000" and this text form one
// sentence.
const QString kLimitTail = QStringLiteral(
    " scenarios or less exist so the scenarios will be skipped.\r\n\r\nIf you want to change this setting, select the "
    "Report menu, then Report Setup.  Select the Player Scenarios report and update the maximum number of scenarios "
    "that you are willing to calculate and then run this report again.");
// Goes between the report's name and the sentence about the limit, in the message for a single
// standings report.
const QString kStandingsReason = QStringLiteral(
    " because you have selected fields on this report that require running the Player Scenarios calculation.");

// Builds pools with a known number of open games, which fixes the scenario count: every open game
// doubles it, so 15 open games make 32,768 and 5 make 32.
class ScenarioGateTest : public reporttest::ReportTest {
 protected:
  // A head-to-head pool of 32 games with `decided` of them played.
  void HeadToHead(int decided) {
    pool::State& p = pool();
    // The field of 64 gives 32 first games. Games 1 to decided get a winner, so 17 played leaves
    // 15 open and 16 played leaves one too many.
    testsupport::ShapeStandardPool(p.Setup, p.Pairings, 64, "H");
    for (int game = 1; game <= decided; ++game) p.Pairings.SetWinner(game, reporttest::UpperWinner(game));
  }
};

// A bracket has 63 games, so 48 decided leaves 15 open, 58 leaves 5 and 62 leaves 1, for 32,768,
// 32 and 2 scenarios. The limit is inclusive: 32,768 scenarios with a maximum of 32,768 go ahead.
// Turning warnings off silences the message but changes neither the answer nor the unavailable
// flag.
TEST_F(ScenarioGateTest, AnswersAndMessagesByPoolLimitSettingAndCaller) {
  const QString notBefore = QStringLiteral("The Player Scenarios report is only available after Round 2 has been completed.");
  struct Case {
    const char* name;
    const char* format;  // "H": `games` played of 32; "B": games 1..`games` decided
    int games;
    qint32 max;
    const char* warning;
    const char* code;
    const char* kind;
    // When false, the report can do without the scenarios: the answer is true even though they are
    // marked unavailable, and of these rows only the one over the limit gives a message.
    bool require;
    bool result;
    QString message;
    bool unavailable;
    qint32 remaining;  // -1: not looked at
  } const kCases[] = {
      {"16 games left", "H", 16, 128, "Y", "BF", "", true, false,
       "The Player Scenarios report is not available until there are 15 games or less remaining to be played..", true, -1},
      {"16 games left, standings", "H", 16, 128, "Y", "ST", "C", false, true, "", true, -1},
      {"15 games left, over the limit", "H", 17, 10000, "Y", "BF", "", true, false,
       "There are currently 32,768 scenarios that need to be calculated for the Player Scenarios report.  You have "
       "chosen to only run the scenarios when 10,000" + kLimitTail,
       true, 32768},
      {"15 games left, over the limit, standings", "H", 17, 10000, "Y", "ST", "P", false, true,
       "There are currently 32,768 scenarios that need to be calculated for the Projected Standings report" +
           kStandingsReason + "  You have chosen to only run the scenarios when 10,000" + kLimitTail,
       true, 32768},
      {"15 games left, within the limit", "H", 17, 32768, "Y", "BF", "", true, true, "", false, 32768},
      {"15 games left, over the limit, warnings off", "H", 17, 10000, "N", "BF", "", true, false, "", true, 32768},
      {"no game left", "H", 32, 128, "Y", "BF", "", true, false,
       "The Player Scenarios report is not available because all of the games have been played..", true, -1},
      {"round 2 under way", "B", 40, 128, "Y", "BF", "", true, false, notBefore, true, -1},
      {"round 2 under way, warnings off", "B", 40, 128, "N", "BF", "", true, false, "", true, -1},
      {"round 2 under way, standings", "B", 40, 128, "Y", "ST", "A", false, true, "", true, -1},
      {"round 2 complete, over the limit", "B", 48, 10000, "Y", "BF", "", true, false,
       "There are currently 32,768 scenarios that need to be calculated for the Player Scenarios report.  You have "
       "chosen to only run the scenarios when 10,000" + kLimitTail,
       true, 32768},
      {"round 4 under way", "B", 58, 128, "Y", "BF", "", true, true, "", false, 32},
      {"round 5 complete", "B", 62, 128, "Y", "BF", "", true, true, "", false, 2},
      {"champion decided", "B", 63, 128, "Y", "BF", "", true, false,
       "A tournament champion has already been selected.  The Player Scenarios report is only available if a champion "
       "has not yet been selected.\n\nNo scenarios exist anymore!",
       true, -1},
      {"package before round 2", "B", 40, 128, "Y", "RP", "", true, false,
       "The following reports require the calculation of the Player Scenarios because you have either selected the "
       "Player Scenarios report or a report that includes a field derived from the Player Scenarios calculation:\n\n"
       "PLAYER SCENARIOS\nCURRENT STANDINGS\n\nThis calculation is only available after Round 2 has been completed.  Any "
       "fields that depend on this calculation will be skipped.",
       true, -1},
      {"package over the limit", "B", 48, 10000, "Y", "RP", "", true, false,
       "There are currently 32,768 scenarios that need to be calculated for the following reports:\n\nPLAYER "
       "SCENARIOS\nCURRENT STANDINGS\n\nbecause you have either selected the Player Scenarios report or a report that "
       "includes a field derived from the Player Scenarios calculation.  You have chosen to only run the scenarios "
       "when 10,000" + kLimitTail,
       true, 32768},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Called again on top of the framework's own call, so that a row does not inherit the decided
    // games of the row before.
    SetUp();
    if (*c.format == 'H') {
      HeadToHead(c.games);
    } else {
      reporttest::DecideThrough(pool(), c.games);
    }
    pool().Report.SetInt(u"MaxScenarios", c.max);
    core::AppSettings().SetValue(QStringLiteral("Player Scenario Warning"), QString::fromLatin1(c.warning));
    // Set to Y beforehand so that the N expected below shows that the gate resets the flag itself,
    // also when it refuses.
    core::state().AbortRequested = QStringLiteral("Y");
    answerer().Clear();
    answerer().ApplyPointer(core::POINTER_DEFAULT);
    // The list of reports ends in a line break and blanks on purpose; the package messages must
    // show it without them, and the messages for a single report do not show it at all.
    const bool result = reports::CheckScenarioAvailability(QString::fromLatin1(c.code), QString::fromLatin1(c.kind),
                                                           QStringLiteral("PLAYER SCENARIOS\nCURRENT STANDINGS\n  "),
                                                           c.require);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(answerer().Prompts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    // Separate from the answer: a standings report may go on while this flag tells that the
    // scenario values are missing.
    EXPECT_EQ(scoring::state().ScenariosUnavailable, c.unavailable);
    // Rows refused for the state of the games, before the limit matters, carry -1 and make no
    // claim about the count.
    if (c.remaining >= 0) { EXPECT_EQ(run().RemainingScenarioCount(), c.remaining); }
    EXPECT_EQ(core::state().AbortRequested, QStringLiteral("N"));
    EXPECT_EQ(answerer().Pointer(), core::POINTER_DEFAULT);
  }
}

// A report needs the scenarios when one of its fields 23 to 27 is in use, or through the
// eliminated setting of report 2, which counts for report 4 as well. Reports 3 and 17 do not react
// to that setting.
TEST_F(ScenarioGateTest, WhichReportsNeedTheScenarios) {
  pool::ReportRecord& r = pool().Report;
  for (const char16_t* member : {u"Report2Fields", u"Report3Fields", u"Report4Fields", u"Report17Fields"}) {
    // The middle argument is the value and the last the field's index, so this switches off fields
    // 1 to 40 in all four reports and leaves the eliminated setting as the single cause.
    for (int field = 1; field <= 40; ++field) r.SetInt(member, 0, field);
  }
  r.SetText(u"Report2ShowEliminated", QStringLiteral("Y"));
  EXPECT_TRUE(reports::ReportNeedsScenarios(2));
  EXPECT_FALSE(reports::ReportNeedsScenarios(3));
  EXPECT_TRUE(reports::ReportNeedsScenarios(4));
  EXPECT_FALSE(reports::ReportNeedsScenarios(17));
  r.SetText(u"Report2ShowEliminated", QStringLiteral("N"));
  for (int number : {2, 3, 4, 17}) EXPECT_FALSE(reports::ReportNeedsScenarios(number));
  // Values on both sides of each end of the range: 22 and 28 must not count, 23 and 27 must.
  for (int field : {22, 23, 27, 28}) {
    SCOPED_TRACE(field);
    r.SetInt(u"Report3Fields", 5, field);
    EXPECT_EQ(reports::ReportNeedsScenarios(3), field >= 23 && field <= 27);
    // Cleared again so that the next field is tested alone; a leftover 23 would make 28 look as if
    // it counted.
    r.SetInt(u"Report3Fields", 0, field);
  }
  // The same range applies to report 17, while report 13 stays without a need.
  r.SetInt(u"Report17Fields", 1, 27);
  EXPECT_TRUE(reports::ReportNeedsScenarios(17));
  EXPECT_FALSE(reports::ReportNeedsScenarios(13));
}

}  // namespace
