/*
 * Runs the report settings checks on tables of written-out cases, with no window and no user. Grid
 * cases are built by Rows, and an Asker stands in for the user: it gives one fixed answer and logs
 * what it was asked, so a test can tell an outright refusal from one that follows a No. The grid
 * and colour checks write into what they are given, so those loops run on a copy of each case and
 * compare the copy afterwards.
 */
#include "ui/reportsettings/validation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using reportsettings::CheckCountBox;
using reportsettings::CheckLayoutGrid;
using reportsettings::CheckPickColors;
using reportsettings::CountKind;
using reportsettings::GridColumn;
using reportsettings::GridRow;
using reportsettings::NumericValue;
using reportsettings::PickColor;

// The texts of a grid row that the checks read; the one between Include and Pos is left empty by
// Rows.
struct Cell {
  const char* Include;
  const char* Pos;
  const char* Width;
};

// Row 0 is blank because CheckLayoutGrid starts at index 1, so the first listed cell is row 1 in
// an outcome.
std::vector<GridRow> Rows(std::initializer_list<Cell> cells) {
  std::vector<GridRow> rows(1);
  for (const Cell& c : cells) rows.push_back({c.Include, QString(), c.Pos, c.Width});
  return rows;
}

// Answers every question with `yes` and records what was asked.
struct Asker {
  bool Yes;
  QStringList Asked;
  // The returned function points back to this Asker, which must outlive it; the log is kept here,
  // not in copies of the function.
  reportsettings::RepairQuestion Fn() {
    return [this](const QString& prompt, const QString& title) {
      Asked << title + QStringLiteral("|") + prompt;
      return Yes;
    };
  }
};

// Row 0 is left out, so entry 0 of the result belongs to row 1.
QStringList Column(const std::vector<GridRow>& rows, bool widths) {
  QStringList out;
  for (size_t r = 1; r < rows.size(); ++r) out << (widths ? rows[r].Width : rows[r].Pos);
  return out;
}

TEST(NumericValue, PlainDecimalsOnly) {
  struct Case {
    const char* Text;
    bool Numeric;
    double Value;
  };
  const Case kCases[] = {{"12", true, 12}, {" -3.5 ", true, -3.5}, {"+.5", true, 0.5}, {"7.", true, 7},
                         {"", false, 0},   {"1e3", false, 0},      {"1,000", false, 0}, {"abc", false, 0},
                         {"1 2", false, 0}, {".", false, 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Text);
    const auto value = NumericValue(QString::fromLatin1(c.Text));
    // ASSERT leaves the test on a mismatch, so the value below is not read from an empty optional.
    ASSERT_EQ(value.has_value(), c.Numeric);
    if (c.Numeric) {
      EXPECT_DOUBLE_EQ(*value, c.Value);
    }
  }
}

TEST(CheckLayoutGrid, RefusalsAndQuestions) {
  struct Case {
    const char* Name;
    std::vector<GridRow> Rows;
    bool Accepted;
    // Empty for an accepted grid and also for a refusal that follows a No.
    const char* Message;
    int Row;
    GridColumn Column;
    const char* FirstQuestion;  // "" when none is asked
  };
  // Unticked rows count for nothing: two of width 50 still give "nothing ticked", and "junk" in
  // one is not read. A bad cell is refused before any question, even where the total of 20 would
  // raise one. Positions 1 1 2 on three rows lack a 3, so a duplicate shows up as the missing
  // number. Widths 45 and 50 have good positions, so the first question is the one about the total
  // of 95.
  const Case kCases[] = {
      {"nothing ticked", Rows({{"0", "", "50"}, {"0", "", "50"}}), false,
       "You must select at least one column to appear on the report.", 0, GridColumn::None, ""},
      {"blank Pos before any question", Rows({{"1", "1", "10"}, {"2", "", "10"}}), false, "Position must be numeric.",
       2, GridColumn::Pos, ""},
      {"width 0", Rows({{"1", "1", "0"}, {"2", "2", "100"}}), false, "Width must be between 1 and 100.", 1,
       GridColumn::Width, ""},
      {"width 101", Rows({{"0", "", ""}, {"1", "1", "101"}}), false, "Width must be between 1 and 100.", 2,
       GridColumn::Width, ""},
      {"width blank", Rows({{"1", "1", " "}}), false, "Width must be numeric.", 1, GridColumn::Width, ""},
      {"width 1 and 99", Rows({{"1", "1", "1"}, {"2", "2", "99"}}), true, "", 0, GridColumn::None, ""},
      {"width 100", Rows({{"1", "1", "100"}, {"0", "", "junk"}}), true, "", 0, GridColumn::None, ""},
      {"positions 1 2 4", Rows({{"1", "1", "30"}, {"2", "2", "30"}, {"4", "4", "40"}}), false, "", 0,
       GridColumn::None,
       "Field Positions|Position #3 not found.\n\nWould you like Brackora Pro to automatically position the selected "
       "fields?"},
      {"positions 1 1 2", Rows({{"1", "1", "30"}, {"1", "1", "30"}, {"2", "2", "40"}}), false, "", 0,
       GridColumn::None, "Field Positions|Position #3 not found.\n\nWould you like Brackora Pro to automatically "
                         "position the selected fields?"},
      {"total 95", Rows({{"1", "1", "45"}, {"2", "2", "50"}}), false, "", 0, GridColumn::None,
       "Field Widths|Total width must equal 100%.\n\nCurrent width is 95%\n\nWould you like Brackora Pro to "
       "automatically adjust the selected fields?"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    std::vector<GridRow> rows = c.Rows;
    // Answering No ends the check at its first question, so the entry compared below is the one
    // that stopped it.
    Asker asker{false, {}};
    const auto outcome = CheckLayoutGrid(rows, true, asker.Fn());
    EXPECT_EQ(outcome.Accepted, c.Accepted);
    EXPECT_EQ(outcome.Message, QString::fromUtf8(c.Message));
    EXPECT_EQ(outcome.Row, c.Row);
    EXPECT_EQ(outcome.Column, c.Column);
    // value(0) gives an empty string when nothing was asked, which matches the "" of such cases.
    EXPECT_EQ(asker.Asked.value(0), QString::fromUtf8(c.FirstQuestion));
  }
}

TEST(CheckLayoutGrid, RepairsWhenAnsweredYes) {
  struct Case {
    const char* Name;
    std::vector<GridRow> Rows;
    QStringList Positions;
    QStringList Widths;
  };
  // Positions 4, 2, 1 on the ticked rows lack a 3 and become 1, 2, 3 from the top, while the
  // unticked 7 stays. Three widths of 30 need 10 more: three passes add 9 and the tenth goes to
  // the first row, giving 34, 33, 33. From 102, the rows of width 1 are skipped and the last loses
  // both units. 33.5 rounds to 34, which already makes 100, so no width question arises there.
  const Case kCases[] = {
      {"positions renumbered in grid order", Rows({{"4", "4", "30"}, {"0", "7", "9"}, {"2", "2", "30"}, {"1", "1", "40"}}),
       {"1", "7", "2", "3"}, {"30", "9", "30", "40"}},
      {"total 90 spread from the top", Rows({{"1", "1", "30"}, {"2", "2", "30"}, {"3", "3", "30"}}),
       {"1", "2", "3"}, {"34", "33", "33"}},
      {"total 102 passes over width 1", Rows({{"1", "1", "1"}, {"2", "2", "1"}, {"3", "3", "100"}}),
       {"1", "2", "3"}, {"1", "1", "98"}},
      {"fraction rounded half to even first", Rows({{"1", "1", "33.5"}, {"2", "2", "33"}, {"3", "3", "33"}}),
       {"1", "2", "3"}, {"34", "33", "33"}},
      {"hidden unticked rows untouched", Rows({{"0", "", "abc"}, {"1", "1", "50"}, {"2", "2", "49"}}),
       {"", "1", "2"}, {"abc", "51", "49"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    std::vector<GridRow> rows = c.Rows;
    Asker asker{true, {}};
    EXPECT_TRUE(CheckLayoutGrid(rows, true, asker.Fn()).Accepted);
    EXPECT_EQ(Column(rows, false), c.Positions);
    EXPECT_EQ(Column(rows, true), c.Widths);
    // A repaired grid must pass a second check without a question, or the user would be asked
    // again on the next Ok.
    std::vector<GridRow> again = rows;
    Asker second{true, {}};
    EXPECT_TRUE(CheckLayoutGrid(again, true, second.Fn()).Accepted);
    EXPECT_TRUE(second.Asked.isEmpty());
  }
}

TEST(CheckLayoutGrid, FlagLayoutsAndImpossibleShrinkPass) {
  // With positions false the blank Pos and Width are not looked at; with true, the ticked first
  // row would be refused.
  std::vector<GridRow> flags = Rows({{"-1", "", ""}, {"0", "", ""}});
  Asker asker{true, {}};
  EXPECT_TRUE(CheckLayoutGrid(flags, false, asker.Fn()).Accepted);
  EXPECT_TRUE(asker.Asked.isEmpty());

  // 101 ticked fields of width 1 cannot shrink to 100: Yes counts as No.
  std::vector<GridRow> many(1);
  // Include is the row number, never 0, so each row is ticked. Positions 1 to 101 have no gap,
  // which leaves only the width question.
  for (int i = 1; i <= 101; ++i) many.push_back({QString::number(i), QString(), QString::number(i), QStringLiteral("1")});
  const auto outcome = CheckLayoutGrid(many, true, asker.Fn());
  EXPECT_FALSE(outcome.Accepted);
  EXPECT_TRUE(outcome.Message.isEmpty());
  EXPECT_EQ(outcome.Row, 0);
  // The refusal comes before any width is written back.
  EXPECT_EQ(many[1].Width, QStringLiteral("1"));
}

TEST(CheckCountBox, RangesMessagesAndSilentResets) {
  struct Case {
    CountKind Kind;
    const char* Text;
    bool Active;
    bool Accepted;
    const char* Message;
    const char* After;
  };
  // The limits differ by kind: 0.5 is refused for players, which start at 1, but passes for
  // places, which need only be above 0, and it is returned unrounded. 9999 itself is out of range
  // for both. A bad inactive box is accepted with "100" or "10" as its new text, whereas a refused
  // one keeps what was typed.
  const Case kCases[] = {
      {CountKind::PageUsage, "0", true, false, "Page usage % must be between 1 and 100.", "0"},
      {CountKind::PageUsage, "101", true, false, "Page usage % must be between 1 and 100.", "101"},
      {CountKind::PageUsage, "100", true, true, "", "100"},
      {CountKind::PageUsage, "x", true, false, "Page usage % must be numeric.", "x"},
      {CountKind::Players, "9999", true, false, "Number of players must be greater than 0 and less than 9999.", "9999"},
      {CountKind::Players, "9998", true, true, "", "9998"},
      {CountKind::Players, "0.5", true, false, "Number of players must be greater than 0 and less than 9999.", "0.5"},
      {CountKind::Players, "", true, false, "Number of players must be numeric.", ""},
      {CountKind::Players, "abc", false, true, "", "100"},
      {CountKind::Players, "0", false, true, "", "100"},
      {CountKind::Places, "0", true, false, "Number of places must be greater than 0 and less than 9999.", "0"},
      {CountKind::Places, "0.5", true, true, "", "0.5"},
      {CountKind::Places, "abc", true, false, "Number of places must be numeric.", "abc"},
      {CountKind::Places, "abc", false, true, "", "10"},
      {CountKind::Places, "9999", false, true, "", "10"},
      {CountKind::Scenarios, "0", true, false, "Maximum scenarios must be at least 1.", "0"},
      {CountKind::Scenarios, "999999", true, true, "", "999999"},
  };
  for (const Case& c : kCases) {
    // The same text occurs under several kinds, so the kind's number is added to tell the failures
    // apart.
    SCOPED_TRACE(std::string(c.Text) + " kind " + std::to_string(static_cast<int>(c.Kind)));
    const auto outcome = CheckCountBox(c.Kind, QString::fromLatin1(c.Text), c.Active);
    EXPECT_EQ(outcome.Accepted, c.Accepted);
    EXPECT_EQ(outcome.Message, QString::fromLatin1(c.Message));
    EXPECT_EQ(outcome.Text, QString::fromLatin1(c.After));
  }
}

TEST(CheckPickColors, ClashesAndHiddenTieMoves) {
  struct Case {
    const char* Name;
    PickColor Correct, Wrong, NotPlayed, Tie;
    bool TieVisible;
    bool Accepted;
    // The tie's entry after the call; only a hidden tie that clashes may differ from the one
    // passed in.
    int TieAfter;
  };
  // Entry 20 beside entry 1 does not clash even with equal Rgb, since Rgb counts only between two
  // Customs. With 1, 2 and 12 shown, a hidden tie of 2 tries 1, 2 and 12 in turn, finds each taken
  // and ends on 5. The shown tie of 12 is refused and left alone.
  const Case kCases[] = {
      {"both Default", {19, 0}, {19, 0}, {3, 0}, {4, 0}, true, false, 4},
      {"different Customs", {20, 1}, {20, 2}, {3, 0}, {4, 0}, true, true, 4},
      {"equal Customs", {20, 7}, {20, 7}, {3, 0}, {4, 0}, true, false, 4},
      {"Custom beside a named colour", {20, 1}, {1, 1}, {3, 0}, {4, 0}, true, true, 4},
      {"shown tie clashes", {2, 0}, {12, 0}, {3, 0}, {12, 0}, true, false, 12},
      {"hidden tie equal to Wrong", {3, 0}, {6, 0}, {7, 0}, {6, 0}, false, true, 1},
      {"hidden tie walks past Black Blue Red", {1, 0}, {2, 0}, {12, 0}, {2, 0}, false, true, 5},
      {"hidden tie free stays", {1, 0}, {2, 0}, {12, 0}, {9, 0}, false, true, 9},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    PickColor tie = c.Tie;
    EXPECT_EQ(CheckPickColors(c.Correct, c.Wrong, c.NotPlayed, tie, c.TieVisible), c.Accepted);
    EXPECT_EQ(tie.Entry, c.TieAfter);
  }
}

}  // namespace
