// Standings baselines: when the baseline step records one (game intervals, the question,
// at once, never), clearing when the results are gone, and the place movement texts.
#include <gtest/gtest.h>

#include "core/feedback.h"
#include "core/state.h"
#include "scoring/baseline.h"
#include "scoring/standingssteps.h"
#include "scoring/tests/poolbuilder.h"
#include "scoring/tests/scenariotest.h"
#include "tests/support/answerer.h"
#include "tests/support/support.h"

namespace {

using scenariotest::DecideUpper;
using scoringtest::PoolBuilder;

// The prompt test looks up this exact wording among the boxes shown, so a change to the baseline
// step's question has to be made here too.
const QString kQuestion = QStringLiteral(
    "There have been game results recorded since the last time you calculated the standings.\r\n\r\nBecause you "
    "have selected the Mover/Loser to appear on your standings report, you now need to consider creating a "
    "standings baseline so that the program can keep track of each player's place at a given point in time.\r\n\r\n"
    "You should create a standings baseline at every point in the tournament where you distribute standings to your "
    "players.  Typically, this would be at the end of each day when games are played.\r\n\r\nWould you like to now "
    "create a baseline?");

// Three players whose places follow their standard adjustments; results decided with the
// upper teams winning, so nobody's picks score.
class Baselines : public ::testing::Test {
 protected:
  // A standings run reaches the baseline step only through its hook, so the hooks must be filled
  // before the first run. The clock is fixed because a recording stores the date and time, which
  // the tests compare as text.
  void SetUp() override {
    scoring::InstallStandingsSteps();
    testsupport::SetNow(testsupport::At(QStringLiteral("2013-03-21T15:07:00")));
    // Players 1, 2 and 3 get 10, 30 and 20 points and so take places 3, 1 and 2. That is the {3,
    // 1, 2} a recorded baseline shows in the tests below.
    for (const int points : {10, 30, 20}) {
      const int p = b.AddPlayer(QStringLiteral("Player %1").arg(points));
      b.Adjust(p, pool::kStandardPoints, points);
    }
    b.setup().SetText(u"BaselineMode", QStringLiteral("M"));
    b.setup().SetText(u"BaselineAuto", QStringLiteral("32, 48, 56"));
    // A value other than 0 in this field counts as the Mover/Loser column being shown; the prompt
    // test sets it to 0 to switch the column off.
    b.pool().Report.SetInt(u"Report2Fields", 9, 30);
  }
  // Hooks and seams outlive the fixture, so they are emptied here; otherwise a later test would
  // run with this one's steps and template intervals.
  void TearDown() override {
    scoring::standingsHooks() = {};
    scoring::baselineSeams() = {};
  }
  // A current standings run with the baseline step, after the first `decided` games.
  void RunAfter(int decided, bool setActual = false, const char* kind = "C") {
    // Every game goes back to unplayed first, so a test can also lower the number of decided
    // games, as from 48 to 40, and not just raise it.
    for (int game = 1; game <= 63; ++game) b.Result(game, bracket::NotPlayedCode(game));
    DecideUpper(b, 1, decided);
    s.StandingsKind = QLatin1String(kind);
    s.CalcScope = QStringLiteral("G");
    // Reset before the run, so that a "Y" afterwards can only come from this run and not from the
    // setup or an earlier one.
    b.pool().PoolChanged = QStringLiteral("N");
    scoring::CalculateStandings(b.pool(), s, true, setActual);
  }
  std::vector<int> Prior() {
    return {b.players().PlayersPriorPlace[1], b.players().PlayersPriorPlace[2], b.players().PlayersPriorPlace[3]};
  }
  // The places of the newest recording, by player number. The next recording at an interval moves
  // them to the prior places before it stores its own.
  std::vector<int> Pending() {
    return {b.players().PlayersPriorPlacePending[1], b.players().PlayersPriorPlacePending[2],
            b.players().PlayersPriorPlacePending[3]};
  }
  int Setting(const char16_t* name) { return b.setup().Int(name); }
  QString Text(const char16_t* name) { return b.setup().Text(name).trimmed(); }

  PoolBuilder b;
  scoring::State s;
};

// 47 is not in the list "32, 48, 56", so that run only updates the count of the last calculation;
// 48 is in it and records.
TEST_F(Baselines, ManagerIntervalsRecordAPendingBaselineAtTheIntervalOnly) {
  // A place no run has produced for this player. Finding the 2 among the prior places after game
  // 48 proves that the old pending values were moved and not recalculated.
  b.players().PlayersPriorPlacePending[1] = 2;
  RunAfter(47);
  EXPECT_EQ(Pending(), (std::vector<int>{2, 0, 0}));
  EXPECT_EQ(Setting(u"GamesPlayedAtLastCalc"), 47);
  RunAfter(48);
  EXPECT_EQ(Prior(), (std::vector<int>{2, 0, 0}));
  EXPECT_EQ(Pending(), (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(Setting(u"GamesPlayedAtLastBaseline"), 48);
  EXPECT_EQ(Text(u"LastBaselineDate"), QStringLiteral("3/21/2013"));
  EXPECT_EQ(Text(u"LastBaselineTime"), QStringLiteral("3:07 PM"));
  EXPECT_EQ(b.pool().PoolChanged, QStringLiteral("Y"));

  // Nothing new: no question, no change, the pool not marked.
  b.players().PlayersPriorPlacePending[1] = 9;
  // 48 is still in the interval list, but it equals the count of the last calculation. The planted
  // 9 would become 3 if the step recorded again.
  RunAfter(48);
  EXPECT_EQ(Pending(), (std::vector<int>{9, 1, 2}));
  EXPECT_EQ(b.pool().PoolChanged, QStringLiteral("N"));
  EXPECT_TRUE(testsupport::answerer().Boxes().empty());
}

// The question needs prompt mode, current standings and a shown column together. With the column
// off or in a season run the baseline is recorded without asking, while "Never" and mode "N"
// record nothing.
TEST_F(Baselines, PromptModeAsksOnlyWhenTheColumnIsShown) {
  const struct {
    const char* name;
    const char* mode;
    QString templateIntervals;
    const char* kind;
    int column;
    int answer;  // 0: no question
    bool recorded;
  } kCases[] = {
      {"prompt, current, column shown, yes", "P", "", "C", 9, core::IDYES, true},
      {"prompt, current, column shown, no", "P", "", "C", 9, core::IDNO, false},
      {"template prompts, column switched off", "T", "Always Prompt", "C", 0, 0, true},
      {"prompt, season standings", "P", "", "S", 9, 0, true},
      {"template never", "T", "Never", "C", 9, 0, false},
      {"never", "N", "", "C", 9, 0, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    b.setup().SetText(u"BaselineMode", QLatin1String(c.mode));
    // The cases share one pool and all decide 20 games. Without this reset the second case would
    // find no new results since the first and would not ask.
    b.setup().SetInt(u"GamesPlayedAtLastCalc", 0);
    b.pool().Report.SetInt(u"Report2Fields", c.column, 30);
    // Zeros differ from {3, 1, 2}, so the check below can tell a recording of this case from one
    // left by the case before.
    for (int p = 1; p <= 3; ++p) b.players().PlayersPriorPlacePending[p] = 0;
    // Captured by value because the seam keeps the lambda after this pass of the loop has ended.
    const QString intervals = c.templateIntervals;
    scoring::baselineSeams().TemplateBaselineIntervals = [intervals] { return intervals; };
    testsupport::answerer().Clear();
    if (c.answer) testsupport::answerer().ExpectQuestion(c.answer);
    RunAfter(20, false, c.kind);
    EXPECT_EQ(testsupport::answerer().Showed(kQuestion), c.answer != 0);
    EXPECT_EQ(Pending() == (std::vector<int>{3, 1, 2}), c.recorded);
  }
}

// With setActual the current places go into both the prior and the pending columns, and no
// question appears although the mode is "P".
TEST_F(Baselines, ActualBaselineAtOnce) {
  b.setup().SetText(u"BaselineMode", QStringLiteral("P"));
  RunAfter(10, true);
  EXPECT_EQ(Prior(), (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(Pending(), (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(Setting(u"GamesPlayedAtLastCalc"), 10);
  EXPECT_TRUE(testsupport::answerer().Boxes().empty());
}

// Three runs build on each other: 48 games record a baseline, 40 only warn that it has become
// invalid, and 0 erase it.
TEST_F(Baselines, ClearedResultsResetOrInvalidateTheBaseline) {
  RunAfter(48);
  ASSERT_EQ(Setting(u"GamesPlayedAtLastBaseline"), 48);

  RunAfter(40);
  EXPECT_TRUE(testsupport::answerer().Showed(QStringLiteral(
      "Some of the game results have been cleared out since the last baseline was created.\r\n\r\nThis will cause the "
      "previous baseline to become invalid.  You should clear out all the tournament results and recreate the "
      "standings baselines again.")));
  // The warning leaves the stored count at 48, which is why the next run, with no games decided,
  // still finds a baseline to reset.
  EXPECT_EQ(Setting(u"GamesPlayedAtLastBaseline"), 48);

  RunAfter(0);
  EXPECT_TRUE(testsupport::answerer().Showed(QStringLiteral(
      "The game results have been cleared out since the last baseline was created.\r\n\r\nThe standings baselines "
      "will now be reset.")));
  EXPECT_EQ(Prior(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(Pending(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(Setting(u"GamesPlayedAtLastBaseline"), 0);
  EXPECT_EQ(Text(u"LastBaselineDate"), QString());
  EXPECT_EQ(Text(u"LastBaselineTime"), QString());
}

// 48 is an interval, so a current run would record here. A projected run leaves even the count of
// the last calculation at 0.
TEST_F(Baselines, ProjectedStandingsNeverTouchTheBaseline) {
  RunAfter(48, false, "P");
  EXPECT_EQ(Pending(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(Setting(u"GamesPlayedAtLastCalc"), 0);
}

// Blanks and empty entries are tolerated, but one entry that is no number spoils the whole list:
// "32, x" is refused at 32 games although its first entry matches. An empty list gives the same
// message, whereas a template's "Never" is simply no interval.
TEST_F(Baselines, IntervalListsThatAreNoNumbers) {
  const struct {
    const char* name;
    const char* mode;
    const char* list;
    int games;
    bool interval;
    bool message;
  } kCases[] = {
      {"blanks after commas", "M", "32, 48, 56", 48, true, false},
      {"not in the list", "M", "32, 48, 56", 40, false, false},
      {"two commas in a row", "M", "32,,48", 48, true, false},
      {"letters", "M", "32, x", 32, false, true},
      {"empty", "M", "", 32, false, true},
      {"template never", "T", "Never", 32, false, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    testsupport::answerer().Clear();
    b.setup().SetText(u"BaselineMode", QLatin1String(c.mode));
    b.setup().SetText(u"BaselineAuto", QLatin1String(c.list));
    const QString list = QLatin1String(c.list);
    // The list goes into both the pool setting and the template seam, so one table serves mode "M"
    // and mode "T" alike.
    scoring::baselineSeams().TemplateBaselineIntervals = [list] { return list; };
    EXPECT_EQ(scoring::IsBaselineInterval(b.pool(), c.games), c.interval);
    EXPECT_EQ(testsupport::answerer().Showed(
                  QStringLiteral("An invalid number of games was found in your Auto Baseline settings.")),
              c.message);
  }
}

// Movement is the prior place minus the present one, so moving up is positive: from 5 to " 3t"
// gives 5 - 3 = 2, with the blank and the tie mark ignored. A prior place of 0 means none was
// recorded and gives movement 0, with an empty text on paper and "&nbsp;" otherwise.
TEST(PlaceMovement, ChangeTexts) {
  const struct {
    int prior;
    const char* place;
    bool paper;
    const char* text;
    int movement;
  } kCases[] = {
      {5, " 3t", true, "(+2)", 2}, {3, " 5", true, "(-2)", -2}, {4, " 4", false, "NC (0)", 0},
      {0, " 4", false, "&nbsp;", 0}, {0, " 4", true, "", 0},     {12, " 2", true, "(+10)", 10},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(scoring::PlaceChangeText(c.prior, QLatin1String(c.place), c.paper), QLatin1String(c.text));
    EXPECT_EQ(scoring::PlaceMovement(c.prior, QLatin1String(c.place)), c.movement);
  }
}

// In a bracket pool the column goes with current standings, and with configurable ones only when
// the last argument is false. Projected standings do not get it.
TEST(PlaceMovement, MoverLoserColumnByKindAndPool) {
  pool::State p;
  p.Setup.SetText(u"BracketOrHeadToHead", QStringLiteral("B"));
  p.Report.SetInt(u"Report2Fields", 4, 30);
  EXPECT_TRUE(scoring::IsMoverLoserOn(p, QStringLiteral("C"), true));
  EXPECT_FALSE(scoring::IsMoverLoserOn(p, QStringLiteral("A"), true));
  EXPECT_TRUE(scoring::IsMoverLoserOn(p, QStringLiteral("A"), false));
  EXPECT_FALSE(scoring::IsMoverLoserOn(p, QStringLiteral("P"), false));
  p.Setup.SetText(u"BracketOrHeadToHead", QStringLiteral("H"));
  // With this setting a head-to-head pool shows the column on its season standings instead of the
  // current ones.
  p.Setup.SetInt(u"SeasonTimes", 2);
  EXPECT_FALSE(scoring::IsMoverLoserOn(p, QStringLiteral("C"), false));
  EXPECT_TRUE(scoring::IsMoverLoserOn(p, QStringLiteral("S"), false));
}

}  // namespace
