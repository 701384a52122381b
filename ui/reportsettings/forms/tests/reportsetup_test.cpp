/*
 * Drives the Report Setup dialog through its named controls and checks what the dialog shows and
 * what the pool's report record holds after Ok, Cancel or the close box. The fixture writes the
 * settings, pool, report state and hooks as shared globals, and the form picks them up when it is
 * opened, so a test sets its state first and calls Open afterwards. Edits raise ReportSetupChanged
 * on the form; the record and PoolChanged are compared once the dialog is done. Three numberings
 * meet here: the report package is report 99, item 18 of the list and page index 17.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

#include "bracket/defaults.h"
#include "core/settings.h"
#include "platform/forms/flexgrid.h"
#include "pool/colortables.h"
#include "pool/state.h"
#include "print/forms/PrintIt.h"
#include "reports/html/colors.h"
#include "reports/state.h"
#include "tests/support/answerer.h"
#include "tests/support/modaldialogs.h"
#include "tests/support/lookpool.h"
#include "tests/support/support.h"
#include "ui/reportsettings/forms/frmReportSetup.h"
#include "ui/reportsettings/layouts.h"

namespace {

using reportsettings_forms::frmReportSetup;
using testsupport::answerer;
using testsupport::Click;
using testsupport::ControlAs;

class ReportSetupTest : public ::testing::Test {
 protected:
  // The globals outlive a test, so they are put back before the next one. Clearing the hooks
  // matters most, because a test may install a lambda that captures its own local variables. Shape
  // comes last and leaves a 64-team bracket pool as the common starting point.
  void SetUp() override {
    core::AppSettings().SetDefaults();
    reports::state() = reports::State{};
    reportsettings_forms::reportSetupHooks() = {};
    Shape(64, "B");
  }
  void Shape(int size, const char* format) {
    // The report record of a new pool on the pool's own shape.
    testsupport::ShapeLookPool(pool::state(), size, format);
    // NewPoolDefaults works on the whole pool state, while only its report record is wanted here.
    // That record is therefore copied by value, the pool is shaped a second time, and the copy is
    // put back on top.
    bracket::NewPoolDefaults(bracket::kPoolManagerCaller, pool::state());
    const pool::ReportRecord report = pool::state().Report;
    testsupport::ShapeLookPool(pool::state(), size, format);
    pool::state().Report = report;
    // Label 4 is deliberately "(Not used)" and the other four are "Info 1", "Info 2", "Info 3" and
    // "Info 5". The grid and player listing tests rely on that one undefined field.
    for (int n = 1; n <= 5; ++n) {
      pool::state().Setup.SetText(QStringLiteral("PlayerInfo%1LAB").arg(n), n == 4 ? QStringLiteral("(Not used)")
                                                                                  : QStringLiteral("Info %1").arg(n));
    }
    // Cleared last, so that a later "Y" comes from the dialog and not from the preparation above.
    pool::state().PoolChanged = QStringLiteral("N");
  }
  // The form is shown with show(), which returns at once, so the test can go on to press its
  // controls. The caller owns the form; it has no parent that would delete it.
  std::unique_ptr<frmReportSetup> Open(const QString& currentTitle = QString()) {
    auto form = std::make_unique<frmReportSetup>(nullptr, currentTitle);
    form->show();
    return form;
  }
  // Refers to the live record in the pool state. A test that needs the values from before an Ok
  // has to copy them, as the copies named "before" do.
  static pool::ReportRecord& Rec() { return pool::state().Report; }
  template <typename T>
  static T* C(QWidget* form, const char* name) {
    return ControlAs<T>(form, QString::fromLatin1(name));
  }
  static void AnswerColorDialog(std::optional<QColor> colour) { testsupport::AnswerColorDialog(colour); }
};

// The record as Ok without edits stores it: flag layouts as -1, widths of unshown fields 0,
// PackageList as 17 characters, the print type one of "A", "4", "5".
pool::ReportRecord Normalised(const pool::ReportRecord& before) {
  // Works on a copy, so the caller's record stays as the reference. Rows beyond a layout's Fields
  // count are not visited and are expected back exactly as they were.
  pool::ReportRecord expected = before;
  for (const auto& layout : reportsettings::ReportLayouts()) {
    const QString fields = QString::fromLatin1(layout.FieldsMember);
    for (int row = 1; row <= layout.Fields; ++row) {
      // A layout without positions holds plain flags: a stored 1 becomes -1, and 0 stays 0.
      if (!layout.Positions) {
        if (expected.Int(fields, row) != 0) expected.SetInt(fields, -1, row);
        continue;
      }
      // Grid rows and record fields are ordered differently, so the row is translated before the
      // record is indexed. A position of 0 means the field is not shown, and its width is then
      // expected to be 0 as well.
      const int f = reportsettings::FieldOfRow(layout.Report, row);
      if (expected.Int(fields, f) == 0) expected.SetInt(QString::fromLatin1(layout.WidthMember), 0, f);
    }
  }
  expected.SetText(u"PackageList", before.Text(u"PackageList").left(17));
  return expected;
}

TEST_F(ReportSetupTest, OpensFromTheMenuOnThePickSheetWithTheSavedTitles) {
  // The leading blanks are there to show that the title box receives the trimmed text, while the
  // record still holds the blanks.
  Rec().SetText(u"Report5Title", QStringLiteral("  Our Players"));
  reports::state().ReportSetupCaller = QStringLiteral("A");
  auto form = Open();
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Report Setup"));
  auto* list = C<QTreeWidget>(form.get(), "ReportList");
  EXPECT_EQ(list->topLevelItemCount(), 18);
  EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("Reports"));
  EXPECT_EQ(list->currentItem()->text(0), QStringLiteral("Tournament Pick Sheet"));
  EXPECT_TRUE(C<QWidget>(form.get(), "ReportsFrame(0)")->isVisible());
  EXPECT_FALSE(C<QWidget>(form.get(), "ReportsFrame(1)")->isVisible());
  // The titles belong to reports 1 to 17 and 99, which makes the 18 entries counted above. The
  // number streamed at the end names the report in a failure.
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 99}) {
    EXPECT_EQ(ControlAs<QLineEdit>(form.get(), QStringLiteral("TXT_Report%1Title").arg(n))->text(),
              Rec().Text(QStringLiteral("Report%1Title").arg(n)).trimmed())
        << n;
  }
  EXPECT_EQ(C<QLineEdit>(form.get(), "TXT_Report5Title")->text(), QStringLiteral("Our Players"));
  EXPECT_EQ(form->ReportSetupChanged, QStringLiteral("N"));
}

TEST_F(ReportSetupTest, OkWithoutEditsKeepsTheRecordButItsNormalisations) {
  // "x" is not one of the print types the form can show, so Ok is expected to replace it with "A".
  Rec().SetText(u"Report5PrintType", QStringLiteral("x"));
  // Twenty characters are stored but the list has 17 entries. The first 17, sixteen Y and one N,
  // must survive, and the three Y after them must be gone.
  Rec().SetText(u"PackageList", QStringLiteral("YYYYYYYYYYYYYYYYNYYY"));
  Rec().SetInt(u"Report2FieldWidth", 9, 33);  // beyond the catalogue
  // Column 70 lies outside the rows of this flag layout. It must come back as 1, whereas a flag
  // within the rows would come back as -1.
  Rec().SetInt(u"Report99Columns", 1, 70);
  // Members away from their defaults, so each is seen to come back as it was.
  const struct {
    const char16_t* member;
    const char* value;
  } kValues[] = {{u"MaxScenarios", "654321"}, {u"Report2ShowEliminated", "Y"}, {u"Report2ShowEliminatedPlaces", "7"},
                 {u"Report9BreakType", "P"}, {u"Report13BreakType", "P"}, {u"Report17Break", "Y"},
                 {u"Report5Info5YN", "1"}, {u"ScenarioSort", "1"}, {u"TieForeColor", "20"},
                 {u"TieForeColorCustom", "1193046"}, {u"InstructionsForeColor", "7"}, {u"GameSummary", "N"},
                 {u"WebPrintable", "N"}, {u"Strikeout", "Y"}, {u"Report12Break", "N"}, {u"Report12BreakCount", "33"},
                 {u"Report14PageUsage", "80"}, {u"Report99Title", "THE PACKAGE"}, {u"Instructions2", "Line two"},
                 {u"InstructionsFontSize", "12"}, {u"SummarySort", "6"}};
  // The assertion stops the test when the record refuses a member or a value; otherwise the entry
  // would be compared with its old content and prove nothing.
  for (const auto& v : kValues) ASSERT_TRUE(Rec().SetValue(v.member, QString::fromLatin1(v.value))) << v.value;
  const pool::ReportRecord before = Rec();
  auto form = Open();
  Click(form.get(), QStringLiteral("BUT_Ok"));
  EXPECT_TRUE(form->ReportSetupAccepted);
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("N"));
  pool::ReportRecord expected = Normalised(before);
  // Normalised leaves the print type alone, so the replacement of "x" is added to the expectation
  // here.
  expected.SetText(u"Report5PrintType", QStringLiteral("A"));
  EXPECT_EQ(Rec().Text(u"PackageList"), QStringLiteral("YYYYYYYYYYYYYYYYN        "));
  EXPECT_EQ(Rec().Int(u"Report2FieldWidth", 33), 9);
  EXPECT_EQ(Rec().Int(u"Report99Columns", 70), 1);
  // Compares the whole image, which also catches members no check names. Only the first difference
  // is reported, counted from 30001, so offset 0 is reported as byte 30001.
  for (int offset = 0; offset < expected.Size(); ++offset) {
    if (Rec().Image()[offset] != expected.Image()[offset]) {
      ADD_FAILURE() << "byte " << 30001 + offset << " changed";
      break;
    }
  }
}

TEST_F(ReportSetupTest, AnEditMarksThePoolChangedAndCancelWritesNothing) {
  const char* const kBoxes[] = {"TXT_Report1Title", "TXT_Report99Title", "TXT_Report17Title", "Instructions(1)"};
  for (const char* name : kBoxes) {
    SCOPED_TRACE(name);
    // The Ok of the previous round has set this to "Y", so it is reset before each box to make the
    // check belong to that box alone.
    pool::state().PoolChanged = QStringLiteral("N");
    auto form = Open();
    C<QLineEdit>(form.get(), name)->insert(QStringLiteral("x"));
    Click(form.get(), QStringLiteral("BUT_Ok"));
    EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("Y"));
  }
  // Taken after the loop, because the Ok clicks there have already written changed titles to the
  // record.
  const QByteArray before = Rec().Image();
  auto form = Open();
  C<QLineEdit>(form.get(), "TXT_Report1Title")->setText(QStringLiteral("Changed"));
  C<QComboBox>(form.get(), "WrongPickForeColor")->setCurrentIndex(3);
  Click(form.get(), QStringLiteral("BUT_Cancel"));
  EXPECT_FALSE(form->ReportSetupAccepted);
  EXPECT_EQ(Rec().Image(), before);
  auto closed = Open();
  C<QLineEdit>(closed.get(), "TXT_Report2Title")->setText(QStringLiteral("Changed"));
  // Closing the window must count as Cancel: the flag stays false and the record keeps its bytes.
  closed->close();  // the close box
  EXPECT_FALSE(closed->ReportSetupAccepted);
  EXPECT_EQ(Rec().Image(), before);
}

TEST_F(ReportSetupTest, FromReportSelectionTheReportAndItsTypedTitleAreShown) {
  reports::State& r = reports::state();
  r.ReportSetupCaller = QStringLiteral("R");
  r.ReportSetupIndex = 17;
  auto form = Open(QStringLiteral("Typed There"));
  // Index 17 counts from 0 and SelectedItem from 1, so the same report is 17 here and 18 there.
  // Its title box carries the report number 99.
  EXPECT_EQ(form->SelectedItem(), 18);
  EXPECT_TRUE(C<QWidget>(form.get(), "ReportsFrame(17)")->isVisible());
  EXPECT_EQ(C<QLineEdit>(form.get(), "TXT_Report99Title")->text(), QStringLiteral("Typed There"));
  // The title passed in replaces the one from the record, yet showing it does not count as an
  // edit.
  EXPECT_EQ(form->ReportSetupChanged, QStringLiteral("N"));

  // Through Report Selection's hook: closed without Ok leaves 99.
  reportsettings_forms::InstallReportSetup();
  r.ReportSetupIndex = 17;
  // The hook call further down does not return until the dialog is closed, so the Cancel has to be
  // queued first. The timer fires inside the dialog's own event loop, where the dialog is the
  // active modal widget.
  QTimer::singleShot(0, [] {
    auto* shown = qobject_cast<frmReportSetup*>(QApplication::activeModalWidget());
    ASSERT_NE(shown, nullptr);
    Click(shown, QStringLiteral("BUT_Cancel"));
  });
  EXPECT_TRUE(print_forms::printItHooks().ShowReportSetup(QStringLiteral("Typed There")).ok());
  EXPECT_EQ(r.ReportSetupIndex, 99);
}

TEST_F(ReportSetupTest, PoolKindDecidesWhatIsShownAndEnabled) {
  {
    auto form = Open();
    // A control on a hidden page reports itself invisible whatever its own state. Selecting its
    // page first makes the result depend on the pool kind alone.
    form->SelectReportInList(5);
    for (const char* name : {"TieForeColor", "BUT_TieForeColorCustom", "LAB_PushPick"}) {
      EXPECT_FALSE(C<QWidget>(form.get(), name)->isVisible()) << name;
    }
    EXPECT_TRUE(C<QWidget>(form.get(), "ReportFields(11)")->isEnabled());
  }
  Shape(32, "H");
  {
    auto form = Open();
    form->SelectReportInList(5);
    for (const char* name : {"TieForeColor", "BUT_TieForeColorCustom", "LAB_PushPick"}) {
      EXPECT_TRUE(C<QWidget>(form.get(), name)->isVisible()) << name;
    }
    EXPECT_EQ(C<QComboBox>(form.get(), "SummarySort")->count(), 3);
  }
  // The pool is still the 32-team head-to-head one from the block above; only the survivor setting
  // changes. The form is opened again because the setting is read on opening.
  pool::state().Setup.SetText(u"SurvivorPool", QStringLiteral("Y"));
  auto form = Open();
  for (const char* name : {"Report12Break", "TXT_Report12BreakCount", "Report12BreakCountUpDown", "ReportFields(11)"}) {
    EXPECT_FALSE(C<QWidget>(form.get(), name)->isEnabled()) << name;
  }
}

TEST_F(ReportSetupTest, SummarySortListFollowsTheBracketSize) {
  const struct Case {
    int teams;
    // The count is three entries plus two for each round: 64 teams play 6 rounds, giving 3 + 12 =
    // 15, and 2 teams play one, giving 5.
    int items;
  } kCases[] = {{64, 15}, {32, 13}, {16, 11}, {8, 9}, {4, 7}, {2, 5}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.teams);
    Shape(c.teams, "B");
    auto form = Open();
    EXPECT_EQ(C<QComboBox>(form.get(), "SummarySort")->count(), c.items);
  }
  Shape(2, "B");
  Rec().SetInt(u"SummarySort", 13);
  auto form = Open();
  // The record keeps the number of the full 15-entry list. With 2 teams the list is 10 entries
  // shorter, so stored 13 shows as row 13 - 10 = 3, and Ok must turn row 3 back into 13.
  EXPECT_EQ(C<QComboBox>(form.get(), "SummarySort")->currentIndex(), 3);
  Click(form.get(), QStringLiteral("BUT_Ok"));
  EXPECT_EQ(Rec().Int(u"SummarySort"), 13);
}

TEST_F(ReportSetupTest, GridRulesGuardIncludePositionAndWidth) {
  auto form = Open();
  // ReportFields counts from 0, so 1 is the grid of report 2. Its columns are label, Include,
  // Align, Pos and Width, and row 0 holds the headings.
  platform_forms::FlexGrid* grid = form->ReportFields(1);  // Current Standings
  ASSERT_EQ(grid->Cols(), 5);
  EXPECT_EQ(grid->TextMatrix(0, 2), QStringLiteral("     Align"));
  // Row 23 is the fourth player-information field, "(Not used)" in this pool.
  ASSERT_EQ(grid->TextMatrix(23, 0), QStringLiteral("(Not used)"));
  answerer().Clear();
  EXPECT_FALSE(grid->UserEdit(23, 1));
  // The same edit is tried twice to show that a refusal leaves the cell as it was and that the
  // message comes each time, hence the count of 2.
  EXPECT_FALSE(grid->UserEdit(23, 1));
  EXPECT_EQ(answerer().Prompts().count(QStringLiteral("You cannot include a field that has not been defined.")), 2);
  EXPECT_EQ(reportsettings::CellNumber(grid->TextMatrix(23, 1)), 0);

  // A shown field: its Include holds its position; unticking blanks Pos and Width.
  int shown = 0;
  // Looks for the first shown field instead of fixing a row, and stops as soon as one is found. A
  // result of 0 is the heading row and means that no field is shown.
  for (int row = 1; row < grid->Rows() && !shown; ++row) {
    if (reportsettings::CellNumber(grid->TextMatrix(row, 1)) != 0) shown = row;
  }
  ASSERT_GT(shown, 0);
  EXPECT_EQ(grid->TextMatrix(shown, 1), grid->TextMatrix(shown, 3));
  EXPECT_TRUE(grid->UserEdit(shown, 1));
  EXPECT_EQ(grid->TextMatrix(shown, 3), QString());
  EXPECT_EQ(grid->TextMatrix(shown, 4), QString());
  // While the field is unticked, Pos and Width refuse input and only Align accepts it. The label
  // column is refused too.
  EXPECT_FALSE(grid->UserEdit(shown, 3, QStringLiteral("1")));
  EXPECT_FALSE(grid->UserEdit(shown, 4, QStringLiteral("10")));
  EXPECT_FALSE(grid->UserEdit(shown, 0, QStringLiteral("label")));
  EXPECT_TRUE(grid->UserEdit(shown, 2, QStringLiteral("Right")));
  // Ticking the field again makes Include nonzero, but the position blanked earlier does not
  // return to the Pos column.
  EXPECT_TRUE(grid->UserEdit(shown, 1));
  EXPECT_NE(reportsettings::CellNumber(grid->TextMatrix(shown, 1)), 0);
  EXPECT_EQ(grid->TextMatrix(shown, 3), QString());
  EXPECT_EQ(form->ReportSetupChanged, QStringLiteral("Y"));

  // Align is saved for an unshown field too.
  EXPECT_TRUE(grid->UserEdit(shown, 1));
  Click(form.get(), QStringLiteral("BUT_Ok"));
  // The record is indexed by field and not by grid row, so the row found above is mapped for
  // report 2 before reading. The stored alignment is padded to six characters, hence "Right ".
  const int f = reportsettings::MapGridRowToField(2, shown);
  EXPECT_EQ(Rec().Int(u"Report2Fields", f), 0);
  EXPECT_EQ(Rec().Text(u"Report2Align", f), QStringLiteral("Right "));
}

TEST_F(ReportSetupTest, ColourListsAndTheCustomColour) {
  // The same colour index gives different colours on paper and in HTML: 128, 64, 64 against
  // hexadecimal 66, 00, 33. The paper value carries red in its lowest byte, so it is 128 + 16384 +
  // 4194304.
  EXPECT_EQ(reports::PaperColorValue(3, 0), 128 + 256 * 64 + 65536 * 64);
  EXPECT_EQ(reports::HtmlColorValue(3, 0), QStringLiteral("#660033"));
  EXPECT_EQ(reports::PaperColorValue(19, 0), 0);
  EXPECT_EQ(reports::HtmlColorValue(19, 0), QString());

  Rec().SetInt(u"WrongPickForeColor", 20);
  Rec().SetInt(u"WrongPickForeColorCustom", 0x123456);
  auto form = Open();
  form->SelectReportInList(5);
  for (const char* list : {"CorrectPickForeColor", "WrongPickForeColor", "NotPlayedForeColor", "TieForeColor",
                           "InstructionsForeColor"}) {
    auto* combo = C<QComboBox>(form.get(), list);
    ASSERT_EQ(combo->count(), 21) << list;
    EXPECT_EQ(combo->itemText(19), QStringLiteral("Default"));
    EXPECT_EQ(combo->itemText(20), QStringLiteral("Custom"));
  }
  auto* correct = C<QComboBox>(form.get(), "CorrectPickForeColor");
  const int before = correct->currentIndex();
  // No colour stands for a cancelled colour dialog. The list entry and the change flag must both
  // stay as they were.
  AnswerColorDialog(std::nullopt);
  Click(form.get(), QStringLiteral("BUT_CorrectPickForeColorCustom"));
  EXPECT_EQ(correct->currentIndex(), before);
  EXPECT_EQ(form->ReportSetupChanged, QStringLiteral("N"));

  AnswerColorDialog(QColor(255, 0, 0));  // equal to "Red", still "Custom"
  Click(form.get(), QStringLiteral("BUT_CorrectPickForeColorCustom"));
  EXPECT_EQ(correct->currentIndex(), 20);
  // Pure red is 255 because red is the lowest byte of the number.
  EXPECT_EQ(form->CorrectPickRGB, 255);

  auto* wrong = C<QComboBox>(form.get(), "WrongPickForeColor");
  // Leaves "Custom" and returns to it without the colour dialog. The custom number must survive
  // the detour and be saved as 0x123456.
  wrong->setCurrentIndex(12);
  wrong->setCurrentIndex(20);
  Click(form.get(), QStringLiteral("BUT_Ok"));
  EXPECT_EQ(Rec().Int(u"WrongPickForeColor"), 20);
  EXPECT_EQ(Rec().Int(u"WrongPickForeColorCustom"), 0x123456);
  EXPECT_EQ(Rec().Int(u"CorrectPickForeColor"), 20);
  EXPECT_EQ(Rec().Int(u"CorrectPickForeColorCustom"), 255);
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("Y"));
}

TEST_F(ReportSetupTest, InstructionFontReadsABlankBoldAsBold) {
  // A blank is neither "Y" nor "N". It is read as bold and written back as "Y", while the explicit
  // "N" for italic stays.
  Rec().SetText(u"InstructionsFontBold", QStringLiteral(" "));
  Rec().SetText(u"InstructionsFontItalic", QStringLiteral("N"));
  auto form = Open();
  EXPECT_TRUE(form->InstructionsFont.Bold);
  EXPECT_FALSE(form->InstructionsFont.Italic);
  Click(form.get(), QStringLiteral("BUT_Ok"));
  EXPECT_EQ(Rec().Text(u"InstructionsFontBold"), QStringLiteral("Y"));
  EXPECT_EQ(Rec().Text(u"InstructionsFontItalic"), QStringLiteral("N"));
}

TEST_F(ReportSetupTest, PlayerListingFilterCaptionsAndTheUndefinedField) {
  pool::state().Setup.SetText(u"PlayerInfo4LAB", QStringLiteral("(Not used)"));
  pool::state().Setup.SetText(u"PlayerInfo5LAB", QStringLiteral("Paid"));
  Rec().SetText(u"Report5PrintType", QStringLiteral("5"));
  auto form = Open();
  EXPECT_EQ(C<QRadioButton>(form.get(), "PrintWhereInfo4")->text(), QStringLiteral("Print where: (Not used)"));
  EXPECT_TRUE(C<QRadioButton>(form.get(), "PrintWhereInfo5")->isChecked());
  EXPECT_FALSE(C<QComboBox>(form.get(), "YesNoInfo4")->isEnabled());
  answerer().Clear();
  // The message only informs: the choice still takes effect, the Yes/No list becomes enabled, and
  // Ok stores "4".
  C<QRadioButton>(form.get(), "PrintWhereInfo4")->click();
  EXPECT_TRUE(answerer().Showed(QStringLiteral("This field currently has no defintion.")));
  EXPECT_TRUE(C<QComboBox>(form.get(), "YesNoInfo4")->isEnabled());
  Click(form.get(), QStringLiteral("BUT_Ok"));
  EXPECT_EQ(Rec().Text(u"Report5PrintType"), QStringLiteral("4"));
}

TEST_F(ReportSetupTest, PackageListIsFilledFromTheTitlesAndSavedAs17Characters) {
  Rec().SetText(u"PackageList", QString());
  auto form = Open();
  auto* list = C<QListWidget>(form.get(), "PackageList");
  ASSERT_EQ(list->count(), 17);
  EXPECT_EQ(list->item(4)->text(), C<QLineEdit>(form.get(), "TXT_Report5Title")->text());
  // Row 2 is the third report, so the saved text has its "Y" in third place. The 17 characters are
  // followed by blanks that fill the field.
  list->item(2)->setCheckState(Qt::Checked);
  EXPECT_EQ(form->ReportSetupChanged, QStringLiteral("Y"));
  Click(form.get(), QStringLiteral("BUT_Ok"));
  EXPECT_EQ(Rec().Text(u"PackageList"), QStringLiteral("NNYNNNNNNNNNNNNNN        "));
}

TEST_F(ReportSetupTest, EverySelectionOfAReportGivesItsNotice) {
  std::vector<int> notices;
  // Installed before Open, because opening the form already gives a notice for item 1. The list of
  // notices is declared ahead of the form and so outlives it.
  reportsettings_forms::reportSetupHooks().AvailabilityNotice = [&](frmReportSetup&, int item) {
    notices.push_back(item);
  };
  auto form = Open();
  auto* list = C<QTreeWidget>(form.get(), "ReportList");
  QTreeWidgetItem* summary = list->topLevelItem(11);
  // A real click changes the current item first and emits itemClicked second; the two together
  // must give one notice. The second click and SelectReportInList add one each, so 12 appears
  // three times after the opening 1.
  list->setCurrentItem(summary);  // the press of a click
  emit list->itemClicked(summary, 0);
  emit list->itemClicked(summary, 0);  // clicked again
  form->SelectReportInList(11);
  EXPECT_EQ(notices, (std::vector<int>{1, 12, 12, 12}));
  EXPECT_TRUE(C<QWidget>(form.get(), "ReportsFrame(11)")->isVisible());
}

TEST_F(ReportSetupTest, ScreenshotsOfThePages) {
  const struct Shot {
    const char* name;
    int teams;
    const char* format;
    int item;
  } kShots[] = {
      {"reportsetup_picksheet", 64, "B", 1},       {"reportsetup_current", 64, "B", 2},
      {"reportsetup_listing", 64, "B", 5},         {"reportsetup_picks_bracket", 64, "B", 6},
      {"reportsetup_picks_h2h", 32, "H", 6},       {"reportsetup_tsummary", 64, "B", 11},
      {"reportsetup_psummary_16", 16, "B", 12},    {"reportsetup_psummary_h2h32", 32, "H", 12},
      {"reportsetup_pscenarios", 64, "B", 13},     {"reportsetup_package", 64, "B", 18},
  };
  for (const Shot& s : kShots) {
    SCOPED_TRACE(s.name);
    Shape(s.teams, s.format);
    auto form = Open();
    // The table counts items from 1 and SelectReportInList counts from 0.
    form->SelectReportInList(s.item - 1);
    EXPECT_FALSE(testsupport::Screenshot(form.get(), QString::fromLatin1(s.name)).isEmpty());
  }
}

}  // namespace
