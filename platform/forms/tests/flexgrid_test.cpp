// The grid control: row status only from the user's edits, the cell editor's limit, key
// filter and validation, and the stable case-sensitive row sort.
#include "platform/forms/flexgrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include "tests/support/support.h"

namespace {

using platform_forms::FlexGrid;

// A grid of one heading row and three data rows: a fixed name column, an editable Value column
// holding 1 to 3, and a hidden text column. Grid rows count the heading as row 0, while Qt's items
// start at the first data row, so grid row 3 is item row 2. Helpers and tests that go through Qt's
// own calls subtract one.
class FlexGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.SetCols(3);
    grid.SetFixedCols(1);
    grid.SetRows(4);
    grid.SetTextMatrix(0, 0, "Name");
    grid.SetTextMatrix(0, 1, "Value");
    const char* const kNames[] = {"amy", "Zed", "bob"};
    for (int row = 1; row <= 3; ++row) {
      grid.SetTextMatrix(row, 0, QLatin1String(kNames[row - 1]));
      grid.SetTextMatrix(row, 1, QString::number(row));
      grid.SetTextMatrix(row, 2, QStringLiteral("hidden %1").arg(row));
    }
    grid.SetColHidden(2, true);
    grid.show();
  }
  // Opens the editor on a cell of the Value column.
  QLineEdit* Edit(int row) {
    grid.setFocus();
    grid.setCurrentCell(row - 1, 1);
    grid.editItem(grid.item(row - 1, 1));
    // Null when no editor opened or when it is not a line edit, so callers assert on the result
    // before using it.
    return qobject_cast<QLineEdit*>(grid.CellEditor());
  }
  // The grid's window active, as a window manager makes it once a box above it has gone.
  void ActivateGrid() {
    // The ASSERT below leaves this helper alone and not the calling test, though it still marks
    // the test as failed.
    grid.activateWindow();
    ASSERT_TRUE(testsupport::WaitFor([&] { return grid.isActiveWindow(); }, 3000));
    QApplication::processEvents();
  }
  // Commits the open edit as a person does: Return in the editor, or a click on the cell of
  // another row, the grid taking the focus first.
  void Commit(QWidget* editor, bool byClick) {
    if (!byClick) {
      Key(editor, Qt::Key_Return);
      return;
    }
    // Item row 0 is grid row 1, so the edit being committed has to be on a different row; the test
    // that uses this edits row 2.
    const QPointF at = grid.visualRect(grid.model()->index(0, 1)).center();
    // The order matters: losing the focus makes the editor commit first, and the press on another
    // cell can then start a second commit.
    grid.setFocus(Qt::MouseFocusReason);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      // Qt's buttons argument gives the state after the event, so the left button is held for the
      // press and no button for the release.
      QMouseEvent event(type, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(grid.viewport(), &event);
    }
    QApplication::processEvents();
  }
  // The event goes straight to the widget whatever has the focus. The text is what a line edit
  // inserts; keys such as Return are sent without any.
  void Key(QWidget* to, Qt::Key key, const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &event);
    // The view commits an edit after the editor has seen its key.
    QApplication::processEvents();
  }

  FlexGrid grid;
};

TEST_F(FlexGridTest, OnlyTheUsersEditMarksItsRow) {
  EXPECT_EQ(grid.Rows(), 4);
  EXPECT_EQ(grid.TextMatrix(0, 1), "Value");
  // Set from code, so row 2 must stay unmarked here and also after the user's edit of row 3 below.
  grid.SetTextMatrix(2, 1, "20");
  for (int row = 1; row <= 3; ++row) EXPECT_FALSE(grid.RowStatus(row)) << row;
  QLineEdit* editor = Edit(3);
  ASSERT_NE(editor, nullptr);
  editor->setText("30");
  Key(editor, Qt::Key_Return);
  EXPECT_EQ(grid.CellEditor(), nullptr);
  EXPECT_EQ(grid.TextMatrix(3, 1), "30");
  EXPECT_TRUE(grid.RowStatus(3));
  EXPECT_FALSE(grid.RowStatus(2));
  EXPECT_FALSE(grid.item(0, 0)->flags() & Qt::ItemIsEditable) << "the fixed column";
}

TEST_F(FlexGridTest, TheEditorTakesTheLimitAndTheKeyFilter) {
  int starts = 0;
  // Called while the editor is being opened; the limit set from inside it has to reach that same
  // editor.
  grid.StartEdit = [&](int, int) {
    ++starts;
    grid.SetEditMaxLength(2);
  };
  // Character 8 is the backspace. It is accepted beside the digits so that a filter for numbers
  // still lets the user correct them.
  grid.KeyPressEdit = [](int, int, QChar key) { return key.isDigit() || key == QChar(8); };
  QLineEdit* editor = Edit(1);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(starts, 1);
  // Row 1 holds "1", which would take up one of the two places allowed.
  editor->clear();
  const struct {
    Qt::Key key;
    const char* text;
  } kKeys[] = {{Qt::Key_A, "a"}, {Qt::Key_4, "4"}, {Qt::Key_Minus, "-"}, {Qt::Key_2, "2"}, {Qt::Key_7, "7"}};
  // Typed in order: "a" is refused, "4" enters, "-" is refused, "2" makes "42", and "7" passes the
  // filter but exceeds the limit of two.
  for (const auto& k : kKeys) Key(editor, k.key, QLatin1String(k.text));
  EXPECT_EQ(editor->text(), "42") << "a letter, a minus and a third digit are dropped";
  Key(editor, Qt::Key_Backspace);
  EXPECT_EQ(editor->text(), "4");
}

TEST_F(FlexGridTest, ARefusingValidationKeepsTheEditorOpen) {
  grid.ValidateEdit = [](int, int, const QString& text) { return !text.isEmpty(); };
  QLineEdit* editor = Edit(2);
  ASSERT_NE(editor, nullptr);
  editor->clear();
  Key(editor, Qt::Key_Return);
  // The very same editor, not a new one opened after the refusal. The cell keeps "2" and the row
  // stays unmarked until a value is accepted.
  EXPECT_EQ(grid.CellEditor(), editor);
  EXPECT_EQ(grid.TextMatrix(2, 1), "2");
  EXPECT_FALSE(grid.RowStatus(2));
  editor->setText("5");
  Key(editor, Qt::Key_Return);
  EXPECT_EQ(grid.CellEditor(), nullptr);
  EXPECT_EQ(grid.TextMatrix(2, 1), "5");
}

// The windows' checks ask the user (a repeated confidence value): the question takes the
// focus from the editor, which commits again while the first commit waits for the answer,
// and a click commits twice. Each edit is asked about once, and either answer leaves the
// grid with its editor or its value.
TEST_F(FlexGridTest, ACheckThatAsksIsAskedOnceAnEditAndEitherAnswerLeavesTheGridStanding) {
  int asked = 0;
  bool keep = false;
  grid.ValidateEdit = [&](int, int, const QString& text) {
    // Other values pass without a question, so the later correction to "7" must leave the count at
    // one.
    if (text != "99") return true;
    ++asked;
    QMessageBox box(QMessageBox::Question, "Check", "Keep 99?", QMessageBox::Yes | QMessageBox::No, &grid);
    // Answered once the box has taken the focus from the grid, as a person answers it.
    QTimer answer;
    // The timer repeats because an early tick may come before the box has taken the activation;
    // answering then would skip the focus change this test is about.
    QObject::connect(&answer, &QTimer::timeout, &box, [&] {
      if (QApplication::activeModalWidget() == &box && !grid.isActiveWindow()) {
        box.done(keep ? QMessageBox::Yes : QMessageBox::No);
      }
    });
    answer.start(1);
    // exec() runs a nested event loop inside the grid's commit, so further commits can arrive
    // before this returns.
    return box.exec() == QMessageBox::Yes;
  };
  const struct Case {
    const char* name;
    bool byClick;  // committed by a click on another row's cell, else by Return
    bool keep;
  } kCases[] = {{"Return, kept", false, true},
                {"Return, corrected", false, false},
                {"a click, kept", true, true},
                {"a click, corrected", true, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    grid.SetTextMatrix(2, 1, "2");
    // The cases share one grid, so the value and the row marks of the previous case are put back
    // first.
    grid.ResetRowStatus();
    asked = 0;
    keep = c.keep;
    ActivateGrid();
    // A commit may delete the editor, and the QPointer then becomes null where a plain pointer
    // would dangle.
    QPointer<QLineEdit> editor = Edit(2);
    ASSERT_NE(editor, nullptr);
    editor->setText("99");
    Commit(editor, c.byClick);
    EXPECT_EQ(asked, 1);
    if (c.keep) {
      EXPECT_EQ(grid.CellEditor(), nullptr);
      EXPECT_EQ(grid.TextMatrix(2, 1), "99");
      EXPECT_TRUE(grid.RowStatus(2));
      continue;
    }
    // Kept open with what was typed, to be corrected.
    ASSERT_FALSE(editor.isNull());
    EXPECT_EQ(grid.CellEditor(), editor.data());
    EXPECT_EQ(editor->text(), "99");
    EXPECT_EQ(grid.TextMatrix(2, 1), "2");
    // The question box took the activation, so the grid's window needs it back before the second
    // commit.
    ActivateGrid();
    editor->setText("7");
    Commit(editor, c.byClick);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(grid.CellEditor(), nullptr);
    EXPECT_EQ(grid.TextMatrix(2, 1), "7");
    EXPECT_TRUE(grid.RowStatus(2));
  }
}

TEST_F(FlexGridTest, TheSortIsCaseSensitiveStableAndMovesWholeRows) {
  // Row 2 is already "Zed", so rows 2 and 3 now tie and their values tell them apart after the
  // sort.
  grid.SetTextMatrix(3, 0, "Zed");  // two equal names keep their order
  // Hidden on the "amy" row, which sorts last: capital letters come before small ones by character
  // code, "Z" being 90 and "a" 97.
  grid.SetRowHidden(1, true);
  QLineEdit* editor = Edit(2);
  ASSERT_NE(editor, nullptr);
  editor->setText("edited");
  // The commit marks row 2 as edited, giving the sort a row status to carry along.
  Key(editor, Qt::Key_Return);
  grid.SortByColumn(0);
  // Old rows 2, 3 and 1 in that order. The edited mark moves from row 2 to row 1 and the hidden
  // flag from row 1 to row 3, along with the text of every column.
  const struct {
    const char* name;
    const char* value;
    const char* hidden;
    bool status;
    bool rowHidden;
  } kRows[] = {{"Zed", "edited", "hidden 2", true, false},
               {"Zed", "3", "hidden 3", false, false},
               {"amy", "1", "hidden 1", false, true}};
  for (int row = 1; row <= 3; ++row) {
    SCOPED_TRACE(row);
    const auto& r = kRows[row - 1];
    EXPECT_EQ(grid.TextMatrix(row, 0), QLatin1String(r.name));
    EXPECT_EQ(grid.TextMatrix(row, 1), QLatin1String(r.value));
    EXPECT_EQ(grid.TextMatrix(row, 2), QLatin1String(r.hidden));
    EXPECT_EQ(grid.RowStatus(row), r.status);
    EXPECT_EQ(grid.RowHidden(row), r.rowHidden);
  }
}

TEST_F(FlexGridTest, ACheckColumnMarksItsRowOnlyWhenTheUserTicksIt) {
  grid.SetColIsCheck(2, true);
  grid.SetChecked(1, 2, true);
  EXPECT_TRUE(grid.Checked(1, 2));
  EXPECT_FALSE(grid.RowStatus(1));
  // Item row 1 is grid row 2, a different row from the one ticked by code above, so the two ways
  // of ticking do not mix.
  grid.item(1, 2)->setCheckState(Qt::Checked);  // as the view does for a click
  EXPECT_TRUE(grid.RowStatus(2));
}

}  // namespace

namespace {

TEST_F(FlexGridTest, AMaskedColumnNeverShowsItsTextAndTypingReplacesIt) {
  grid.SetColMasked(1, true);
  QLineEdit* editor = Edit(1);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), "") << "the stored text is not put in the editor";
  EXPECT_EQ(editor->echoMode(), QLineEdit::Password);
  // Since the stored text is withheld from the editor, an empty one cannot mean that the user
  // erased it; the commit leaves the value and the row status alone.
  Key(editor, Qt::Key_Return);
  EXPECT_EQ(grid.TextMatrix(1, 1), "1") << "an empty editor keeps the value";
  EXPECT_FALSE(grid.RowStatus(1));
  editor = Edit(1);
  ASSERT_NE(editor, nullptr);
  editor->setText("secret");
  Key(editor, Qt::Key_Return);
  EXPECT_EQ(grid.TextMatrix(1, 1), "secret");
  EXPECT_TRUE(grid.RowStatus(1));
  const QImage shot = grid.grab().toImage();
  EXPECT_FALSE(shot.isNull());
}

}  // namespace

namespace {

TEST_F(FlexGridTest, ACentredCheckColumnTakesTheClickInTheMiddleOfItsCell) {
  // The fixture hides this column, and a hidden cell has no area to click.
  grid.SetColHidden(2, false);
  grid.SetColIsCheck(2, true);
  grid.SetColAlignment(2, FlexGrid::AlignCenter);
  grid.SetColWidth(2, 1500);
  // Measured after the width is set, since the click positions are taken from this rectangle.
  const QRect cell = grid.visualRect(grid.model()->index(0, 2));
  const auto click = [&](QPoint at) {
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent event(type, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(grid.viewport(), &event);
    }
  };
  // Four pixels from the left is inside the cell but clear of a centred box, so the click must not
  // tick it.
  click(QPoint(cell.left() + 4, cell.center().y()));
  EXPECT_FALSE(grid.Checked(1, 2)) << "the left edge holds no check box";
  click(cell.center());
  EXPECT_TRUE(grid.Checked(1, 2));
  EXPECT_TRUE(grid.RowStatus(1));
}

}  // namespace

namespace {

// A grid whose column 1 is a numeric check column and column 2 a drop-down.
class FlexGridEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.SetCols(3);
    grid.SetRows(3);
    grid.SetColIsNumberCheck(1, true);
    grid.SetColComboList(2, QStringLiteral("Left|Center|Right"));
    grid.SetTextMatrix(1, 1, QStringLiteral("3"));
    grid.SetTextMatrix(2, 1, QStringLiteral("0"));
    // The request is logged before the answer is given, so refused edits appear in the list too.
    // Tests switch between consent and refusal through the flag.
    grid.BeforeEdit = [this](int row, int col) {
      asked.push_back({row, col});
      return allow;
    };
    grid.AfterEdit = [this](int row, int col) { after.push_back({row, col}); };
    grid.CellChanged = [this] { ++changes; };
    grid.show();
  }
  void ClickCell(int row, int col) {
    // Column numbers are used unchanged, while the row drops by one for the heading.
    const QPoint at = grid.visualItemRect(grid.item(row - 1, col)).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent event(type, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(grid.viewport(), &event);
    }
  }

  platform_forms::FlexGrid grid;
  bool allow = true;
  // Row and column pairs in grid numbering, in the order the grid reported them.
  std::vector<std::pair<int, int>> asked;
  std::vector<std::pair<int, int>> after;
  int changes = 0;
};

// Any number but zero shows as ticked, so 3 is checked and stays 3 until the user acts. Unticking
// writes 0 and ticking writes -1, so the first click turns 3 into 0 and the second turns 0 into
// -1.
TEST_F(FlexGridEventsTest, ANumericCheckHoldsItsNumberAndAsksBeforeATick) {
  EXPECT_EQ(grid.TextMatrix(1, 1), "3");
  EXPECT_EQ(grid.item(0, 1)->checkState(), Qt::Checked);
  EXPECT_EQ(grid.item(1, 1)->checkState(), Qt::Unchecked);
  EXPECT_EQ(changes, 0) << "values set from code are no edits";

  ClickCell(1, 1);
  EXPECT_EQ(grid.TextMatrix(1, 1), "0");
  ClickCell(2, 1);
  EXPECT_EQ(grid.TextMatrix(2, 1), "-1");
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, 1}, {2, 1}}));
  // Each permitted tick reports once before and once after, for the same cells in the same order.
  EXPECT_EQ(after, asked);
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(grid.RowStatus(2));

  allow = false;
  ClickCell(2, 1);
  EXPECT_EQ(grid.TextMatrix(2, 1), "-1") << "a cancelled tick changes nothing";
  EXPECT_EQ(changes, 2);
}

TEST_F(FlexGridEventsTest, ADropDownColumnEditsThroughItsListUnlessCancelled) {
  allow = false;
  // Item row 1 is grid row 2, which is why both requests are logged as {2, 2}, the refused one
  // included.
  grid.setCurrentCell(1, 2);
  grid.editItem(grid.item(1, 2));
  EXPECT_EQ(grid.CellEditor(), nullptr);
  allow = true;
  grid.editItem(grid.item(1, 2));
  auto* combo = qobject_cast<QComboBox*>(grid.CellEditor());
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), 3);
  // The list text is split at its bars, so "Left|Center|Right" gives three entries with "Right" at
  // index 2.
  EXPECT_EQ(combo->itemText(2), "Right");
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{2, 2}, {2, 2}}));
}

}  // namespace
