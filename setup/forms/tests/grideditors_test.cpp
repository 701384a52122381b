// The grid editors of the pool set-up: point spreads, confidence points, the season
// adjustments in their three layouts and the standings baseline, driven through their
// controls with the scripted answerer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "core/settings.h"
#include "core/state.h"
#include "core/text.h"
#include "platform/forms/flexgrid.h"
#include "pool/state.h"
#include "setup/forms/frmBaseline.h"
#include "setup/forms/frmConfidence.h"
#include "setup/forms/frmSeasonAdjust.h"
#include "setup/forms/frmSpreads.h"
#include "setup/templates.h"
#include "tests/support/lookpool.h"
#include "tests/support/support.h"

namespace {

using platform_forms::FlexGrid;
using testsupport::answerer;
using testsupport::Click;
using testsupport::ControlAs;

// Prepares a temporary program folder, default settings and a ready-made pool. The windows under
// test read and write the global pool, so a test checks its result through P() and S() after
// closing the window.
class GridEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseProgramFolder(dir.file(QStringLiteral("program")));
    // Created before the settings are touched, so that the user data folder exists when they are
    // used.
    QDir().mkpath(core::state().UserDataFolder);
    core::AppSettings().SetDefaults();
    testsupport::ShapeLookPool(pool::state());
    setup::templateRecord() = setup::TemplateRecord{};
    answerer().Clear();
  }
  // The pool and the template record are globals. Both are blanked so that nothing carries over
  // into the next test.
  void TearDown() override {
    pool::state() = pool::State{};
    setup::templateRecord() = setup::TemplateRecord{};
  }
  static pool::State& P() { return pool::state(); }
  static pool::SetupRecord& S() { return pool::state().Setup; }

  template <typename T>
  static FlexGrid* Grid(T& window, const char* name = "FlexList") {
    // Finds the grid by its control name. Windows with a single grid use the default; the spreads
    // window has one grid for the left teams and one for the right.
    return ControlAs<FlexGrid>(&window, QString::fromLatin1(name));
  }
  // Types a text into a cell (row 1 is the first data row); false when the editor stayed open.
  static bool Type(FlexGrid* grid, int row, int col, const QString& text) {
    // TextMatrix counts the header as row 0, whereas TypeInCell counts data rows from 0. Row 2 in
    // a test is therefore passed on as 1.
    return testsupport::TypeInCell(grid, row - 1, col, text);
  }
  // Shows the window and returns it; the windows are driven without a modal loop.
  template <typename T>
  static T& Shown(T& window) {
    window.show();
    // Without a modal loop nothing activates the window, and the cell editors depend on keyboard
    // focus.
    QApplication::setActiveWindow(&window);
    return window;
  }

  testsupport::TempDir dir;
};

// ---- point spreads ----

class SpreadsTest : public GridEditorTest {
 protected:
  // Point spreads are refused for pools where the entire bracket is filled out, so these tests
  // switch to round by round. This follows the base SetUp, which shapes the pool anew.
  void SetUp() override {
    GridEditorTest::SetUp();
    S().SetText(u"RoundByRound", QStringLiteral("Y"));
  }
};

// The cells take any text; the checks run on OK. A refused entry keeps the window open with a
// single message and stores nothing.
TEST_F(SpreadsTest, LimitsAndTheOneTeamRuleStopOkWithTheirMessages) {
  // Both limits are inclusive: 1000 and -1000 pass, 1000.5 and -1000.5 do not. The pair of 3s
  // breaks the rule that one team per game may have a spread, although either value alone would be
  // valid.
  const struct Case {
    const char* name;
    const char* left;
    const char* right;
    const char* message;  // nullptr: accepted
  } kCases[] = {
      {"plus 1000", "1000", "", nullptr},
      {"minus 1000", "", "-1000", nullptr},
      {"above", "1000.5", "", "Point spreads cannot be greater than 1000."},
      {"below, in the message's own words", "-1000.5", "", "Point spreads cannot be less than 1000."},
      {"both teams", "3", "3", "Point spreads can only be assigned to 1 team per game."},
      {"not a number", "abc", "", "Point spreads must be numeric."},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The pool is shaped again for every case, because the accepted ones store spreads that the
    // next case would otherwise start with.
    testsupport::ShapeLookPool(P());
    S().SetText(u"RoundByRound", QStringLiteral("Y"));
    answerer().Clear();
    setup_forms::frmSpreads window;
    Shown(window);
    // In a bracket, grid row g holds slots 2g-1 on the left and 2g on the right. Row 2 is thus
    // slots 3 and 4, the ones read back below.
    ASSERT_TRUE(Type(Grid(window, "FlexListL"), 2, 1, QLatin1String(c.left)));
    ASSERT_TRUE(Type(Grid(window, "FlexListR"), 2, 1, QLatin1String(c.right)));
    Click(&window, QStringLiteral("BUT_Ok"));
    if (c.message) {
      EXPECT_TRUE(window.isVisible());
      ASSERT_EQ(answerer().Prompts(), QStringList{QLatin1String(c.message)});
      EXPECT_EQ(P().Pairings.Spread(3), 0.0);
      EXPECT_EQ(P().PoolChanged, QStringLiteral("N"));
    } else {
      EXPECT_FALSE(window.isVisible());
      EXPECT_TRUE(answerer().Prompts().isEmpty()) << answerer().Prompts().join('|').toStdString();
      // An empty text converts to 0, which is also what a blank cell stores, so one comparison
      // serves the typed side and the blank side.
      EXPECT_EQ(P().Pairings.Spread(3), QByteArray(c.left).toDouble());
      EXPECT_EQ(P().Pairings.Spread(4), QByteArray(c.right).toDouble());
    }
  }
}

// OK writes back just the rows that were edited. The test changes a stored spread behind the open
// window to tell a skipped row from one rewritten with the same value.
TEST_F(SpreadsTest, OnlyTouchedRowsAreWrittenAndAClearedCellStoresZero) {
  // With two slots per row, slot 1 is left row 1, slot 6 is right row 3 and slot 9 is left row 5.
  P().Pairings.SetSpread(1, -7);
  P().Pairings.SetSpread(6, 3.5);
  P().Pairings.SetSpread(9, 2);
  setup_forms::frmSpreads window;
  Shown(window);
  FlexGrid* left = Grid(window, "FlexListL");
  FlexGrid* right = Grid(window, "FlexListR");
  // One header row and 32 games.
  EXPECT_EQ(left->Rows(), 33);
  EXPECT_EQ(left->TextMatrix(1, 1), "-7");
  // Positive spreads are shown with a plus sign, and a stored 0 is shown as an empty cell.
  EXPECT_EQ(right->TextMatrix(3, 1), "+3.5");
  EXPECT_EQ(left->TextMatrix(2, 1), "");
  EXPECT_EQ(left->TextMatrix(1, 0), "Team01");
  EXPECT_EQ(right->TextMatrix(1, 0), "Team02");
  // The stored value of an untouched row stays, whatever the grid shows for it.
  P().Pairings.SetSpread(9, 5);
  ASSERT_TRUE(Type(left, 1, 1, ""));
  // Right row 4 is slot 8, where the -2.5 is expected after OK.
  ASSERT_TRUE(Type(right, 4, 1, "-2.5"));
  Click(&window, QStringLiteral("BUT_Ok"));
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(P().Pairings.Spread(1), 0.0);
  EXPECT_EQ(P().Pairings.Spread(8), -2.5);
  EXPECT_EQ(P().Pairings.Spread(6), 3.5);
  // The value set while the window was open survives. A save of all rows would have put back the 2
  // that the grid had loaded.
  EXPECT_EQ(P().Pairings.Spread(9), 5.0);
  EXPECT_EQ(P().PoolChanged, QStringLiteral("Y"));
  setup_forms::frmSpreads again;
  EXPECT_EQ(Grid(again, "FlexListL")->TextMatrix(1, 1), "") << "a cleared cell reads empty next time";
}

// Head-to-head pools place their games on other slots than brackets do, and a game against BYE is
// hidden without being removed, so row numbers still match game numbers.
TEST_F(SpreadsTest, HeadToHeadRowsByesTagsAndTheFlag) {
  testsupport::ShapeLookPool(P(), 16, "H");
  S().SetText(u"RoundByRound", QStringLiteral("Y"));
  // Ten teams make five games, hence six rows with the header.
  S().SetInt(u"NumberOfTeamsPlaying", 10);
  S().SetText(u"UsePointSpreads", QStringLiteral("N"));
  S().SetText(u"FavoriteLabel", QStringLiteral("-"));
  P().Pairings.SetSlotName(17, QStringLiteral("BYE"));
  setup_forms::frmSpreads window;
  Shown(window);
  FlexGrid* left = Grid(window, "FlexListL");
  FlexGrid* right = Grid(window, "FlexListR");
  ASSERT_EQ(left->Rows(), 6);
  // Game g uses slots 8(g-1)+1 and 8(g-1)+5. For g = 3 that gives 17 and 21, and slot 17 was named
  // BYE above.
  const int kSlots[5][2] = {{1, 5}, {9, 13}, {17, 21}, {25, 29}, {33, 37}};
  for (int g = 1; g <= 5; ++g) {
    SCOPED_TRACE(g);
    EXPECT_EQ(left->TextMatrix(g, 0), g == 3 ? QStringLiteral("BYE") : QStringLiteral("Team%1").arg(kSlots[g - 1][0], 2, 10, QLatin1Char('0')));
    EXPECT_EQ(right->TextMatrix(g, 0), QStringLiteral("Team%1").arg(kSlots[g - 1][1], 2, 10, QLatin1Char('0')));
    EXPECT_EQ(left->RowHidden(g), g == 3);
    EXPECT_EQ(right->RowHidden(g), g == 3);
  }
  auto* fav = ControlAs<QLineEdit>(&window, QStringLiteral("txtFav"));
  EXPECT_EQ(fav->text(), "-");
  testsupport::Screenshot(&window, QStringLiteral("spreads_head_to_head"));
  fav->setText(QStringLiteral("a b"));
  ControlAs<QCheckBox>(&window, QStringLiteral("cbSpreads"))->setChecked(true);
  Click(&window, QStringLiteral("BUT_Ok"));
  // A blank inside the label is stored as a tilde and turned back into a blank on loading, as the
  // second window shows. Trailing blanks of the stored field are cut before comparing.
  EXPECT_EQ(core::TrimRight(S().Text(u"FavoriteLabel")), "a~b");
  EXPECT_EQ(S().UsePointSpreads(), "Y");
  EXPECT_EQ(P().PoolChanged, "Y");
  setup_forms::frmSpreads again;
  EXPECT_EQ(ControlAs<QLineEdit>(&again, QStringLiteral("txtFav"))->text(), "a b");
}

// The check box must not reach the pool until the grid has passed its checks. Here the "x" stops
// OK, and Cancel then has to leave the flag at N.
TEST_F(SpreadsTest, AFailedCheckThenCancelLeavesTheFlagAsItWas) {
  S().SetText(u"UsePointSpreads", QStringLiteral("N"));
  setup_forms::frmSpreads window;
  Shown(window);
  testsupport::Screenshot(&window, QStringLiteral("spreads_64"));
  ControlAs<QCheckBox>(&window, QStringLiteral("cbSpreads"))->setChecked(true);
  ASSERT_TRUE(Type(Grid(window, "FlexListL"), 5, 1, "x"));
  Click(&window, QStringLiteral("BUT_Ok"));
  ASSERT_TRUE(window.isVisible());
  Click(&window, QStringLiteral("BUT_Cancel"));
  EXPECT_EQ(S().UsePointSpreads(), "N");
  EXPECT_EQ(P().PoolChanged, "N");
}

TEST_F(SpreadsTest, TheCommandRefusesAWholeBracketPool) {
  S().SetText(u"RoundByRound", QStringLiteral("N"));
  // Goes through the command, since the other tests construct the window directly and would not
  // meet this refusal.
  setup_forms::ShowPointSpreads();
  EXPECT_EQ(answerer().Prompts(),
            QStringList{"Point spreads are not available on pools where you fill out the entire bracket."});
}

// ---- confidence points ----

class ConfidenceTest : public GridEditorTest {
 protected:
  // A 32-team bracket has 16 first-round games, so the standard points are 1 to 16. Confidence
  // points belong to a player, hence the one player row.
  void SetUp() override {
    GridEditorTest::SetUp();
    testsupport::ShapeLookPool(P(), 32, "B");
    pool::AddPlayerRow(P());
    P().Players.PlayersID.Set(1, QStringLiteral("smith"));
  }
  // Reads the stored points of player 1 from the pool, not from the grid, so it shows what OK
  // really saved.
  static int Points(int g) { return pool::GetConfidencePoints(P(), QStringLiteral("ARRAY"), g, 1); }
};

TEST_F(ConfidenceTest, AFullRangeSavesWithoutAQuestion) {
  setup_forms::frmConfidence window(1);
  Shown(window);
  FlexGrid* grid = Grid(window);
  ASSERT_EQ(grid->Rows(), 17);
  EXPECT_EQ(grid->TextMatrix(1, 0), "Team01 vs Team03");
  EXPECT_EQ(grid->TextMatrix(1, 1), "0");
  // 17 - g gives 16 down to 1, every value once. The cells not yet typed hold 0, which does not
  // count as a repeat.
  for (int g = 1; g <= 16; ++g) ASSERT_TRUE(Type(grid, g, 1, QString::number(17 - g))) << g;
  Click(&window, QStringLiteral("BUT_Ok"));
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(answerer().Prompts().isEmpty());
  for (int g = 1; g <= 16; ++g) EXPECT_EQ(Points(g), 17 - g);
  EXPECT_EQ(P().PoolChanged, "Y");
}

TEST_F(ConfidenceTest, ARepeatAsksAndTheRangeQuestionPointsAtTheMissingValue) {
  setup_forms::frmConfidence window(1);
  Shown(window);
  FlexGrid* grid = Grid(window);
  // A repeat counts against row 1 and the rows after the edited one.
  ASSERT_TRUE(Type(grid, 16, 1, "15"));
  for (int g = 1; g <= 14; ++g) ASSERT_TRUE(Type(grid, g, 1, QString::number(g)));
  EXPECT_TRUE(answerer().Prompts().isEmpty());
  // No means the user does not want to correct the repeat, so the second 15 is accepted and the
  // cell closes.
  answerer().ExpectQuestion(core::IDNO);
  ASSERT_TRUE(Type(grid, 15, 1, "15"));
  ASSERT_EQ(answerer().Prompts(),
            QStringList{"You have entered a point that is already being used.  Would you like to correct it now?"});
  EXPECT_EQ(answerer().Boxes().back().title, "Confidence Error");
  answerer().ExpectQuestion(core::IDYES);
  Click(&window, QStringLiteral("BUT_Ok"));
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(answerer().Prompts().last(),
            "You have entered an invalid point range.  Points should be ordered from 1 to 16.\n\nWould you like to correct this?");
  // The values are now 1 to 14 and 15 twice, so 16 is missing and row 16 becomes current.
  // currentRow counts from 0, hence the + 1.
  EXPECT_EQ(grid->currentRow() + 1, 16);
  EXPECT_EQ(Points(16), 0) << "Yes stores nothing";
  // The range question is a warning, not a ban: No saves the points as they are, including both
  // 15s.
  answerer().ExpectQuestion(core::IDNO);
  Click(&window, QStringLiteral("BUT_Ok"));
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(Points(16), 15);
}

// Covers the two questions asked while a cell is being edited, and then the one error that OK does
// not let the user wave through.
TEST_F(ConfidenceTest, EditChecksAskInOrderAndOkRefusesAnEmptyCell) {
  setup_forms::frmConfidence window(1);
  Shown(window);
  FlexGrid* grid = Grid(window);
  ASSERT_TRUE(Type(grid, 1, 1, "3"));
  ASSERT_TRUE(Type(grid, 2, 1, "0"));
  ASSERT_TRUE(Type(grid, 3, 1, "0"));
  EXPECT_TRUE(answerer().Prompts().isEmpty()) << "0 is never a repeat";
  answerer().ExpectQuestion(core::IDYES);
  // 17 lies above the 16 games. Yes means "correct it", so the editor stays open and Type returns
  // false.
  EXPECT_FALSE(Type(grid, 4, 1, "17")) << "Yes keeps the cell in edit";
  EXPECT_TRUE(answerer().Prompts().last().startsWith("You have entered a point value that is out of the standard range of 1 to 16."));
  answerer().ExpectQuestion(core::IDNO);
  // The editor of row 4 is still open after that refusal, so the new text is put into it directly
  // and confirmed with Return instead of going through Type.
  auto* editor = qobject_cast<QLineEdit*>(grid->CellEditor());
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("3"));
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(editor, &enter);
  // Lets any queued events of the commit run before the prompt and the cell are read.
  QApplication::processEvents();
  EXPECT_EQ(answerer().Prompts().last(), "You have entered a point that is already being used.  Would you like to correct it now?");
  EXPECT_EQ(grid->TextMatrix(4, 1), "3") << "No accepts the value";
  // An empty cell closes without a question; it is refused later by OK, which also makes its row
  // current.
  ASSERT_TRUE(Type(grid, 5, 1, ""));
  answerer().Clear();
  Click(&window, QStringLiteral("BUT_Ok"));
  EXPECT_EQ(answerer().Prompts(), QStringList{"Confidence points must be numeric."});
  EXPECT_EQ(grid->currentRow() + 1, 5);
  EXPECT_EQ(P().PoolChanged, "N");
}

// With two teams the single game is held in slots 1 and 33, not in neighbouring slots, so the
// general slot spacing must not be applied here.
TEST_F(ConfidenceTest, TwoTeamsShowTheGameOfSlotsOneAndThirtyThree) {
  testsupport::ShapeLookPool(P(), 2, "B");
  pool::AddPlayerRow(P());
  setup_forms::frmConfidence window(1);
  FlexGrid* grid = Grid(window);
  ASSERT_EQ(grid->Rows(), 2);
  EXPECT_EQ(grid->TextMatrix(1, 0), "Team01 vs Team33");
}

// ---- season adjustments ----

class SeasonTest : public GridEditorTest {
 protected:
  // Builds a weekly pool with two finished weeks of 8 and 4 games and two players whose numbers
  // follow a formula, so that expected totals can be worked out by hand.
  void SetUp() override {
    GridEditorTest::SetUp();
    testsupport::ShapeLookPool(P(), 16, "H");
    S().SetInt(u"SeasonTimes", 17);
    S().SetText(u"SeasonLabel", QStringLiteral("Week"));
    S().SetInt(u"SeasonCounter", 2);
    S().SetInt(u"SeasonGamesPlayedSoFar", 8, 1);
    S().SetInt(u"SeasonGamesPlayedSoFar", 4, 2);
    // Stored order is amy in row 1 and Zed in row 2. PlayerCount is the row just added, so the id
    // goes to the new player.
    for (const char* id : {"amy", "Zed"}) {
      pool::AddPlayerRow(P());
      P().Players.PlayersID.Set(P().PlayerCount, QLatin1String(id));
    }
    for (int row = 1; row <= 2; ++row) {
      for (int j = 1; j <= 2; ++j) {
        P().Players.PlayersSeasonCorrect(row, j) = row + j;
        // Player row, week j and point kind k give 10 * row + j + k. For amy, week 2, kind 3 that
        // is 10 + 2 + 3 = 15. Games correct are row + j, so amy has 2 and then 3.
        for (int k = 0; k < 4; ++k) P().Players.PlayersSeasonPoints[static_cast<size_t>(k)](row, j) = 10 * row + j + k;
      }
    }
  }
};

// With no finished week there is nothing to edit in any of the three layouts, but OK still closes
// the window and marks the pool as changed.
TEST_F(SeasonTest, NoPeriodPlayedShowsTheHeaderOnlyAndOkMarksThePoolChanged) {
  S().SetInt(u"SeasonCounter", 0);
  S().SetInt(u"GamesPlayedSoFar", 7);
  P().Players.PlayersRBRPoints(1, 0) = 99;
  for (auto layout : {setup_forms::SeasonLayout::GamesPlayed, setup_forms::SeasonLayout::PriorPeriods,
                      setup_forms::SeasonLayout::OnePlayer}) {
    SCOPED_TRACE(static_cast<int>(layout));
    P().PoolChanged = QStringLiteral("N");
    setup_forms::frmSeasonAdjust window(layout, 1);
    Shown(window);
    EXPECT_EQ(window.windowTitle(), "Prior Week Points");
    EXPECT_EQ(Grid(window)->Rows(), 1);
    Click(&window, QStringLiteral("BUT_Ok"));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(P().PoolChanged, "Y");
  }
  // The games played become the sum over no weeks, 0, in place of 7. The player's total keeps its
  // 99, so it was not recalculated from an empty season.
  EXPECT_EQ(S().Int(u"GamesPlayedSoFar"), 0);
  EXPECT_EQ(P().Players.PlayersRBRPoints(1, 0), 99);
}

// The grid is sorted by player id while the table keeps its own order, so an edit has to find its
// way back to the right player row.
TEST_F(SeasonTest, PriorPeriodsAreSortedCaseSensitivelyAndEditsReachTheirPlayer) {
  setup_forms::frmSeasonAdjust window(setup_forms::SeasonLayout::PriorPeriods, 0);
  Shown(window);
  testsupport::Screenshot(&window, QStringLiteral("season_prior_periods"));
  FlexGrid* grid = Grid(window);
  // A header and two players with two weeks each.
  ASSERT_EQ(grid->Rows(), 5);
  EXPECT_EQ(grid->TextMatrix(0, 0), "Player ID");
  // Capital letters sort before small ones, so Zed fills grid rows 1 and 2 although he is row 2 of
  // the table.
  EXPECT_EQ(grid->TextMatrix(1, 0), "Zed");
  EXPECT_EQ(grid->TextMatrix(3, 0), "amy");
  EXPECT_EQ(grid->TextMatrix(2, 2), "4") << "games played of week 2";
  EXPECT_TRUE(grid->isColumnHidden(8));
  ASSERT_TRUE(Type(grid, 2, 3, "1"));    // Zed, week 2, correct
  ASSERT_TRUE(Type(grid, 2, 4, "100"));  // Zed, week 2, standard
  Click(&window, QStringLiteral("BUT_Ok"));
  EXPECT_FALSE(window.isVisible());
  pool::PlayerTable& t = P().Players;
  EXPECT_EQ(t.PlayersSeasonCorrect(2, 2), 1);
  EXPECT_EQ(t.PlayersSeasonPoints[0](2, 2), 100);
  EXPECT_EQ(t.PlayersSeasonCorrect(1, 2), 3) << "amy untouched";
  // Totals are rebuilt from the weeks. Zed's first week is 10 * 2 + 1 + 0 = 21, and the edited
  // second week adds 100.
  EXPECT_EQ(t.PlayersRBRPoints(2, 0), 21 + 100);
  EXPECT_EQ(t.PlayersRBRCorrect(2, 1), 3 + 1);
  // amy was not edited, yet her total is filled in too: this layout recalculates every player
  // shown.
  EXPECT_EQ(t.PlayersRBRPoints(1, 3), 14 + 15);
}

// A negative value is stopped when the cell is left; the other two errors are found by OK. In all
// three cases the window stays open.
TEST_F(SeasonTest, RefusalsOfTheAdjustmentLayouts) {
  const struct Case {
    const char* name;
    int col;  // in the one-player layout
    const char* text;
    const char* message;
    bool onCommit;
  } kCases[] = {
      {"more correct than played", 2, "5", "Games correct cannot be greater than the number of games played.", false},
      {"a pasted negative", 3, "-3", "Value cannot be negative.", true},
      {"empty", 6, "", "Adjustment values must be numeric.", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    setup_forms::frmSeasonAdjust window(setup_forms::SeasonLayout::OnePlayer, 1);
    Shown(window);
    const bool committed = Type(Grid(window), 2, c.col, QLatin1String(c.text));
    EXPECT_EQ(committed, !c.onCommit);
    // For the negative value the message has already come and the editor is still open, so OK is
    // not clicked.
    if (committed) Click(&window, QStringLiteral("BUT_Ok"));
    EXPECT_EQ(answerer().Prompts(), QStringList{QLatin1String(c.message)});
    EXPECT_TRUE(window.isVisible());
  }
  // Week 2 of player 1 still has its starting value 1 + 2 = 3 after all the refusals.
  EXPECT_EQ(P().Players.PlayersSeasonCorrect(1, 2), 3);
}

// Editing one player recalculates the totals of that player from the weeks: games correct as well
// as every point kind checked here.
TEST_F(SeasonTest, OnePlayerTotalsAreThePeriodSums) {
  setup_forms::frmSeasonAdjust window(setup_forms::SeasonLayout::OnePlayer, 1);
  Shown(window);
  testsupport::Screenshot(&window, QStringLiteral("season_one_player"));
  FlexGrid* grid = Grid(window);
  EXPECT_EQ(grid->TextMatrix(0, 0), "Week");
  EXPECT_EQ(grid->TextMatrix(1, 1), "8");
  EXPECT_EQ(grid->TextMatrix(1, 2), "2");
  // 7 is allowed because week 1 has 8 games played. The second week keeps its 3, which makes the
  // total 10.
  ASSERT_TRUE(Type(grid, 1, 2, "7"));
  // Columns 3 to 6 hold point kinds 0 to 3, so column 6 ends up in the total with index 3.
  ASSERT_TRUE(Type(grid, 1, 6, "40"));
  Click(&window, QStringLiteral("BUT_Ok"));
  ASSERT_FALSE(window.isVisible());
  pool::PlayerTable& t = P().Players;
  EXPECT_EQ(t.PlayersRBRCorrect(1, 1), 7 + 3);
  EXPECT_EQ(t.PlayersRBRPoints(1, 3), 40 + 15);
  // Kind 0 was not typed into, yet its total is written as well: 10 + 1 + 0 and 10 + 2 + 0.
  EXPECT_EQ(t.PlayersRBRPoints(1, 0), 11 + 12);
  EXPECT_EQ(t.PlayersRBRPoints(2, 0), 0) << "only the edited player is totalled";
}

// Games played are kept per week, and the pool's overall count is their sum. A refused value
// leaves the window open, so the test corrects the same cell step by step.
TEST_F(SeasonTest, GamesPlayedWritesEveryRowAndTheSum) {
  setup_forms::frmSeasonAdjust window(setup_forms::SeasonLayout::GamesPlayed, 0);
  Shown(window);
  testsupport::Screenshot(&window, QStringLiteral("season_games_played"));
  FlexGrid* grid = Grid(window);
  ASSERT_EQ(grid->Rows(), 3);
  ASSERT_TRUE(Type(grid, 2, 1, "6"));
  ASSERT_TRUE(Type(grid, 1, 1, ""));
  Click(&window, QStringLiteral("BUT_Ok"));
  EXPECT_EQ(answerer().Prompts(), QStringList{"Games played values must be numeric."});
  // A count its 16-bit member cannot hold is refused the same way.
  ASSERT_TRUE(Type(grid, 1, 1, "40000"));
  Click(&window, QStringLiteral("BUT_Ok"));
  EXPECT_EQ(answerer().Prompts().size(), 2);
  EXPECT_EQ(answerer().Prompts().last(), "Games played values must be numeric.");
  ASSERT_TRUE(Type(grid, 1, 1, "9"));
  Click(&window, QStringLiteral("BUT_Ok"));
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(S().Int(u"SeasonGamesPlayedSoFar", 2), 6);
  // The sum of 9 for week 1 and 6 for week 2.
  EXPECT_EQ(S().Int(u"GamesPlayedSoFar"), 15);
}

// ---- standings baseline ----

TEST_F(GridEditorTest, BaselineIntervalsAreCheckedAndStoredTrimmed) {
  // Mode M is the one that uses the typed intervals, so the text is checked on OK.
  S().SetText(u"BaselineMode", QStringLiteral("M"));
  setup_forms::frmBaseline window;
  Shown(window);
  auto* box = ControlAs<QLineEdit>(&window, QStringLiteral("txtMyAuto"));
  box->setText(QStringLiteral("16;32"));
  Click(&window, QStringLiteral("BUT_Ok"));
  EXPECT_EQ(answerer().Prompts(), QStringList{"The custom game intervals that you have entered are not valid.\n\n"
                                              "These games must be numbers separated by commas."});
  EXPECT_TRUE(window.isVisible());
  // Blanks around the numbers pass the check. The outer ones are cut before storing, while the one
  // after the first comma is kept.
  box->setText(QStringLiteral("  16, 32,48 "));
  Click(&window, QStringLiteral("BUT_Ok"));
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(S().Text(u"BaselineAuto").trimmed(), "16, 32,48");
  EXPECT_EQ(P().PoolChanged, "Y");
}

// OK without an edit still writes both fields in their normal form, but the pool is not marked as
// changed, so the user is not asked to save something he did not do.
TEST_F(GridEditorTest, AnUntouchedBaselineOkStoresWithoutMarkingThePool) {
  const struct Case {
    const char* stored;
    // T and N are kept as they are, while the unknown mode X falls back to P.
    const char* kept;
  } kCases[] = {{"T", "T"}, {"N", "N"}, {"X", "P"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.stored);
    S().SetText(u"BaselineMode", QLatin1String(c.stored));
    S().SetText(u"BaselineAuto", QStringLiteral("  8 "));
    P().PoolChanged = QStringLiteral("N");
    setup_forms::frmBaseline window;
    Shown(window);
    Click(&window, QStringLiteral("BUT_Ok"));
    EXPECT_EQ(S().Text(u"BaselineMode"), QLatin1String(c.kept));
    // TrimRight removes trailing blanks only, so the comparison also proves that the window itself
    // cut the leading ones.
    EXPECT_EQ(core::TrimRight(S().Text(u"BaselineAuto")), "8");
    EXPECT_EQ(P().PoolChanged, "N");
  }
}

// Checks the information labels: first for a bracket pool without a stored baseline date, then for
// a weekly pool that has one.
TEST_F(GridEditorTest, BaselineDetails) {
  setup::templateRecord().BaselineGames = QStringLiteral("32,48");
  S().SetInt(u"GamesPlayedAtLastBaseline", 32);
  {
    setup_forms::frmBaseline window;
    Shown(window);
    testsupport::Screenshot(&window, QStringLiteral("baseline"));
    EXPECT_EQ(ControlAs<QLabel>(&window, QStringLiteral("LAB_DateTime"))->text(), "No baselines have been created.");
    EXPECT_EQ(ControlAs<QLabel>(&window, QStringLiteral("LabAuto"))->text(), "32,48");
    // The number is shown with a leading blank, which is part of the expected text.
    EXPECT_EQ(ControlAs<QLabel>(&window, QStringLiteral("LAB_GamesPlayed"))->text(), " 32");
    EXPECT_TRUE(ControlAs<QLabel>(&window, QStringLiteral("LAB_GamesPlayedHDR"))->isVisible());
  }
  // The first window was closed by the end of its block, so the pool is not reshaped underneath
  // it.
  testsupport::ShapeLookPool(P(), 16, "H");
  S().SetInt(u"SeasonTimes", 17);
  S().SetText(u"LastBaselineDate", QStringLiteral("03/21/2013"));
  S().SetText(u"LastBaselineTime", QStringLiteral("10:15 PM"));
  setup_forms::frmBaseline window;
  Shown(window);
  // A head-to-head pool hides the games-played line, both its heading and its number.
  EXPECT_FALSE(ControlAs<QLabel>(&window, QStringLiteral("LAB_GamesPlayedHDR"))->isVisible());
  EXPECT_FALSE(ControlAs<QLabel>(&window, QStringLiteral("LAB_GamesPlayed"))->isVisible());
  EXPECT_EQ(ControlAs<QLabel>(&window, QStringLiteral("LAB_DateTime"))->text(), "03/21/2013 at 10:15 PM");
}

}  // namespace
