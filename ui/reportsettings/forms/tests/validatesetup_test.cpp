/*
 * Presses Ok in the report setup dialog, after spoiling its controls, and checks what is refused,
 * asked about or silently repaired. The fixture plugs the validation functions into the form's
 * hooks, so a click reaches them as it would in use. The verdict is read from ReportSetupAccepted,
 * ReportSetupInvalid and the list item shown afterwards. Message boxes go to answerer(), which
 * records them, and a question needs its answer queued before the click that raises it. The pool,
 * the reports state and the hooks are global, so they are rebuilt before each test.
 */
#include "ui/reportsettings/forms/validatesetup.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <algorithm>
#include <memory>

#include "bracket/defaults.h"
#include "core/forms/qtfeedback.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/forms/flexgrid.h"
#include "pool/state.h"
#include "reports/state.h"
#include "setup/templates.h"
#include "tests/support/answerer.h"
#include "tests/support/lookpool.h"
#include "tests/support/support.h"
#include "ui/reportsettings/forms/frmReportSetup.h"
#include "ui/reportsettings/layouts.h"

namespace {

using reportsettings_forms::frmReportSetup;
using testsupport::answerer;
using testsupport::Click;
using testsupport::ControlAs;

// Each test opens its own form on freshly built shared state. Values that the form loads, such as
// PackageList, have to be in the pool before Open().
class ValidateSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::AppSettings().SetDefaults();
    reports::state() = reports::State{};
    // Emptied first, so no hook from another test stays behind; the three set below are then the
    // only ones in place.
    reportsettings_forms::reportSetupHooks() = {};
    auto& hooks = reportsettings_forms::reportSetupHooks();
    hooks.Checks = reportsettings_forms::ValidateReportSetup;
    hooks.PackageItemCheck = reportsettings_forms::RefuseUnavailablePackageItem;
    hooks.AvailabilityNotice = reportsettings_forms::ShowAvailabilityNotice;
    testsupport::ShapeLookPool(pool::state(), 64, "B");
    bracket::NewPoolDefaults(bracket::kPoolManagerCaller, pool::state());
    // The report defaults are saved across the second ShapeLookPool call and put back. The pool
    // thus ends up with the plain shape plus the Report record that NewPoolDefaults made. Without
    // the copy, the reshaping could overwrite those defaults.
    const pool::ReportRecord report = pool::state().Report;
    testsupport::ShapeLookPool(pool::state(), 64, "B");
    pool::state().Report = report;
    pool::state().PoolChanged = QStringLiteral("N");
  }
  std::unique_ptr<frmReportSetup> Open() {
    auto form = std::make_unique<frmReportSetup>();
    form->show();
    return form;
  }
  // The ticked rows of a grid, top first.
  static std::vector<int> TickedRows(platform_forms::FlexGrid* grid) {
    std::vector<int> rows;
    // Row 0 is left out. Hidden rows are counted, because only the tick in column 1 is looked at.
    // Elsewhere in these tests column 3 holds the position and column 4 the width in percent.
    for (int row = 1; row < grid->Rows(); ++row) {
      if (reportsettings::CellNumber(grid->TextMatrix(row, 1)) != 0) rows.push_back(row);
    }
    return rows;
  }
  static const char* const kPositionQuestion;
};

// Names 3 as the missing position because both tests that use it leave the gap there.
const char* const ValidateSetupTest::kPositionQuestion =
    "Position #3 not found.\n\nWould you like Brackora Pro to automatically position the selected fields?";

// The baseline for the tests below: new pool settings raise no box, so any box seen later comes
// from what the test spoiled.
TEST_F(ValidateSetupTest, NewPoolSettingsPassUnasked) {
  auto form = Open();
  Click(form.get(), QStringLiteral("BUT_Ok"));
  EXPECT_TRUE(form->ReportSetupAccepted);
  EXPECT_TRUE(answerer().Boxes().empty());
}

TEST_F(ValidateSetupTest, PositionQuestionNoKeepsTheDialogYesRenumbers) {
  auto form = Open();
  platform_forms::FlexGrid* grid = form->ReportFields(1);  // Current Standings
  const std::vector<int> ticked = TickedRows(grid);
  // The gap is made at the third ticked row, so fewer than three would leave nothing to ask about.
  ASSERT_GE(ticked.size(), 3u);
  // Leaves out position 3: k = 0 and 1 give 1 and 2, k = 2 gives 4, k = 3 gives 5.
  for (size_t k = 0; k < ticked.size(); ++k) grid->SetTextMatrix(ticked[k], 3, QString::number(k < 2 ? k + 1 : k + 2));
  // Moves away from the standings page, so that finding item 2 selected afterwards proves the
  // validation switched to it.
  form->SelectReportInList(0);

  answerer().ExpectQuestion(core::IDNO);
  Click(form.get(), QStringLiteral("BUT_Ok"));
  EXPECT_FALSE(form->ReportSetupAccepted);
  EXPECT_EQ(form->ReportSetupInvalid, QStringLiteral("Y"));
  // ASSERT, since the next lines index the first box and must not run on an empty list.
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].prompt, QString::fromLatin1(kPositionQuestion));
  EXPECT_EQ(answerer().Boxes()[0].title, QStringLiteral("Field Positions"));
  EXPECT_EQ(form->SelectedItem(), 2);
  EXPECT_EQ(core::state().LastMessageAnswer, core::IDNO);

  // The same form is used again: No has left the gap in place, so the second Ok raises the
  // question anew.
  answerer().ExpectQuestion(core::IDYES);
  Click(form.get(), QStringLiteral("BUT_Ok"));
  EXPECT_TRUE(form->ReportSetupAccepted);
  for (size_t k = 0; k < ticked.size(); ++k) {
    // Yes closes the gap and keeps the order, so 4 becomes 3 and 5 becomes 4.
    EXPECT_EQ(grid->TextMatrix(ticked[k], 3), QString::number(k + 1));
  }
}

TEST_F(ValidateSetupTest, RefusalsShowThePageTheMessageAndTheControl) {
  struct Case {
    const char* Name;
    // Puts one fault into an otherwise valid form. It returns nothing, which FAIL() needs, as that
    // macro uses a plain return.
    std::function<void(frmReportSetup&)> Spoil;
    const char* Message;
    int Item;  // the list item shown afterwards
  };
  const Case kCases[] = {
      {"a hidden ticked row without a width",
       [](frmReportSetup& form) {
         platform_forms::FlexGrid* grid = form.ReportFields(1);
         for (int row = 1; row < grid->Rows(); ++row) {
           // A ticked hidden row is preferred and only loses its width. If there is none, the
           // second loop ticks a hidden row and gives it "x" as width. Either way the message must
           // be the same, which shows that hidden rows are checked too.
           if (grid->RowHidden(row) && reportsettings::CellNumber(grid->TextMatrix(row, 1)) != 0) {
             grid->SetTextMatrix(row, 4, QString());
             return;
           }
         }
         for (int row = 1; row < grid->Rows(); ++row) {
           if (grid->RowHidden(row)) {
             grid->SetTextMatrix(row, 1, QStringLiteral("1"));
             grid->SetTextMatrix(row, 3, QStringLiteral("1"));
             grid->SetTextMatrix(row, 4, QStringLiteral("x"));
             return;
           }
         }
         // Leaves only this lambda, so the checks after Spoil still run for the case.
         FAIL() << "no hidden row";
       },
       "Width must be numeric.", 2},
      {"page usage 0",
       [](frmReportSetup& form) { ControlAs<QLineEdit>(&form, QStringLiteral("TXT_Report4PageUsage"))->setText("0"); },
       "Page usage % must be between 1 and 100.", 4},
      {"two equal colours",
       [](frmReportSetup& form) {
         // Both boxes get the same entry; which one does not matter, only that they are equal.
         ControlAs<QComboBox>(&form, QStringLiteral("CorrectPickForeColor"))->setCurrentIndex(19);
         ControlAs<QComboBox>(&form, QStringLiteral("WrongPickForeColor"))->setCurrentIndex(19);
       },
       "Correct/Wrong/Not Played/Tied colors must be different.", 6},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    answerer().Clear();
    auto form = Open();
    // Starts from item 0, which no case expects, so the item found at the end must have been
    // selected by the refusal.
    form->SelectReportInList(0);
    c.Spoil(*form);
    Click(form.get(), QStringLiteral("BUT_Ok"));
    EXPECT_FALSE(form->ReportSetupAccepted);
    EXPECT_EQ(form->ReportSetupInvalid, QStringLiteral("Y"));
    EXPECT_EQ(answerer().Prompts(), QStringList{QString::fromLatin1(c.Message)});
    EXPECT_EQ(form->SelectedItem(), c.Item);
  }
}

// Both boxes hold 0 and both are out of range, yet only one message may appear. The order of the
// checks is fixed and does not follow the order of the pages.
TEST_F(ValidateSetupTest, OfTwoBadBoxesTheFirstInTheFixedOrderIsRefused) {
  struct Case {
    const char* Name;
    const char* First;  // refused
    const char* Later;  // bad too, later in the order though on an earlier page
    const char* Message;
    int Item;
  };
  const Case kCases[] = {
      {"package page usage before the scenarios' places", "TXT_Report99PageUsage", "TXT_Report9PlaceCount",
       "Page usage % must be between 1 and 100.", 18},
      {"maximum scenarios before the rules' page usage", "TXT_MaxScenarios", "TXT_Report14PageUsage",
       "Maximum scenarios must be at least 1.", 13},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    answerer().Clear();
    auto form = Open();
    ControlAs<QAbstractButton>(form.get(), QStringLiteral("Report9AllPlaces"))->setChecked(true);
    ControlAs<QLineEdit>(form.get(), QString::fromLatin1(c.First))->setText(QStringLiteral("0"));
    ControlAs<QLineEdit>(form.get(), QString::fromLatin1(c.Later))->setText(QStringLiteral("0"));
    Click(form.get(), QStringLiteral("BUT_Ok"));
    EXPECT_FALSE(form->ReportSetupAccepted);
    EXPECT_EQ(answerer().Prompts(), QStringList{QString::fromLatin1(c.Message)});
    EXPECT_EQ(form->SelectedItem(), c.Item);
    auto* refused = ControlAs<QLineEdit>(form.get(), QString::fromLatin1(c.First));
    // The refused box has its whole text selected, so the user's next key replaces the bad value.
    EXPECT_TRUE(refused->hasSelectedText() && refused->selectedText() == refused->text());
  }
}

// The boxes the program would show for a refusal and for both repair questions; with
// BRACKORA_SHOT_DIR set they are saved there to be looked at.
TEST_F(ValidateSetupTest, TheRefusalAndBothQuestionsAsTheirBoxesShowThem) {
  struct Case {
    const char* Name;
    std::function<void(platform_forms::FlexGrid*, const std::vector<int>&)> Spoil;
    bool Question;
    const char* Title;
    const char* Prompt;
  };
  const Case kCases[] = {
      {"refusal", [](platform_forms::FlexGrid* grid, const std::vector<int>& ticked) {
         // 0 is numeric but out of range, so this reaches the range message and not the one about
         // numeric widths.
         grid->SetTextMatrix(ticked[1], 4, QStringLiteral("0"));
       },
       false, "Brackora Pro Message", "Width must be between 1 and 100."},
      {"positions",
       [](platform_forms::FlexGrid* grid, const std::vector<int>& ticked) {
         for (size_t k = 2; k < ticked.size(); ++k) grid->SetTextMatrix(ticked[k], 3, QString::number(k + 2));
       },
       true, "Field Positions", kPositionQuestion},
      {"widths",
       [](platform_forms::FlexGrid* grid, const std::vector<int>& ticked) {
         // Takes 5 from the widest ticked row, the one that can best spare it, so that the row's
         // own width stays valid and only the total is wrong: 100 becomes the 95 in the prompt.
         const int row = *std::max_element(ticked.begin(), ticked.end(), [grid](int a, int b) {
           return reportsettings::CellNumber(grid->TextMatrix(a, 4)) < reportsettings::CellNumber(grid->TextMatrix(b, 4));
         });
         grid->SetTextMatrix(row, 4, QString::number(reportsettings::CellNumber(grid->TextMatrix(row, 4)) - 5));
       },
       true, "Field Widths",
       "Total width must equal 100%.\n\nCurrent width is 95%\n\nWould you like Brackora Pro to automatically adjust the "
       "selected fields?"},
  };
  // An unset variable gives an empty string, and then no image is written.
  const QString shots = qEnvironmentVariable("BRACKORA_SHOT_DIR");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    answerer().Clear();
    auto form = Open();
    platform_forms::FlexGrid* grid = form->ReportFields(1);
    c.Spoil(grid, TickedRows(grid));
    // Only the two repair questions need an answer; the refusal offers nothing but Ok.
    if (c.Question) answerer().ExpectQuestion(core::IDNO);
    Click(form.get(), QStringLiteral("BUT_Ok"));
    EXPECT_FALSE(form->ReportSetupAccepted);
    ASSERT_EQ(answerer().Boxes().size(), 1u);
    const testsupport::ShownBox& shown = answerer().Boxes()[0];
    EXPECT_EQ(shown.prompt, QString::fromLatin1(c.Prompt));
    // The box is built again from the recorded prompt, buttons and title, so its icon and buttons
    // can be checked on a real QMessageBox. The unique_ptr frees it after each case.
    std::unique_ptr<QMessageBox> box(core_forms::BuildMessageBox(shown.prompt, shown.buttons, shown.title));
    EXPECT_EQ(box->windowTitle(), QString::fromLatin1(c.Title));
    EXPECT_EQ(box->icon(), c.Question ? QMessageBox::Question : QMessageBox::Information);
    EXPECT_EQ(box->standardButtons(), c.Question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::StandardButtons(QMessageBox::Ok));
    // show() does not block, while exec() would wait for a user.
    box->show();
    const QImage image = box->grab().toImage();
    EXPECT_FALSE(image.isNull());
    if (!shots.isEmpty()) image.save(shots + QStringLiteral("/reportsetup-%1.png").arg(QLatin1String(c.Name)));
  }
}

TEST_F(ValidateSetupTest, InactiveBoxesAndTheHiddenTieColourAreRepairedSilently) {
  auto form = Open();
  // "abc" would be a fault in an active box. With the break option off the box is inactive, so its
  // text is replaced by 100 without a message.
  ControlAs<QLineEdit>(form.get(), QStringLiteral("TXT_Report12BreakCount"))->setText(QStringLiteral("abc"));
  if (auto* tick = form->findChild<QAbstractButton*>(QStringLiteral("Report12Break"))) tick->setChecked(false);
  auto* tie = ControlAs<QComboBox>(form.get(), QStringLiteral("TieForeColor"));
  ASSERT_TRUE(tie->isHidden());  // bracket pools have no push colour
  ControlAs<QComboBox>(form.get(), QStringLiteral("CorrectPickForeColor"))->setCurrentIndex(3);
  ControlAs<QComboBox>(form.get(), QStringLiteral("WrongPickForeColor"))->setCurrentIndex(1);
  ControlAs<QComboBox>(form.get(), QStringLiteral("NotPlayedForeColor"))->setCurrentIndex(2);
  // Gives the hidden box the same entry as the wrong-pick colour. In a visible box that clash
  // would be refused, but a user cannot correct a hidden one, so it is moved to entry 12, which
  // none of the other three uses.
  tie->setCurrentIndex(1);
  Click(form.get(), QStringLiteral("BUT_Ok"));
  EXPECT_TRUE(form->ReportSetupAccepted);
  EXPECT_TRUE(answerer().Boxes().empty());
  EXPECT_EQ(ControlAs<QLineEdit>(form.get(), QStringLiteral("TXT_Report12BreakCount"))->text(), QStringLiteral("100"));
  EXPECT_EQ(tie->currentIndex(), 12);
}

TEST_F(ValidateSetupTest, PackageRefusesUnavailableReportsButKeepsStoredChoices) {
  // These values decide which reports are available, so they are set before the form opens.
  pool::state().Setup.SetText(u"RoundByRound", QStringLiteral("Y"));
  pool::state().Setup.SetInt(u"SeasonTimes", 1);
  setup::templateRecord().HistoryFile = QStringLiteral("tourney.his");
  // The letter at index i belongs to list item i: the only Y is at index 7, so item 7 opens
  // ticked. Loading it must not run the check that ticking by hand does.
  pool::state().Report.SetText(u"PackageList", QStringLiteral("NNNNNNNYNNNNNNNNN"));  // Champions Summary
  auto form = Open();
  auto* list = ControlAs<QListWidget>(form.get(), QStringLiteral("PackageList"));
  EXPECT_EQ(list->item(7)->checkState(), Qt::Checked);  // stored, though no longer available
  EXPECT_TRUE(answerer().Boxes().empty());

  // Ticking runs the package check at once, which shows the message and takes the tick away again
  // before the next line.
  list->item(8)->setCheckState(Qt::Checked);  // Tournament Scenarios
  EXPECT_EQ(list->item(8)->checkState(), Qt::Unchecked);
  EXPECT_EQ(answerer().Prompts(),
            QStringList{QStringLiteral("The Tournament Scenarios report is not available for Round By Round RePick Pool "
                                       "tournaments.")});
  // The refused tick still counts as a change to the setup.
  EXPECT_EQ(form->ReportSetupChanged, QStringLiteral("Y"));
  list->item(16)->setCheckState(Qt::Checked);  // Season Standings
  EXPECT_EQ(list->item(16)->checkState(), Qt::Unchecked);
  list->item(9)->setCheckState(Qt::Checked);  // Tournament History: the template has a file
  EXPECT_EQ(list->item(9)->checkState(), Qt::Checked);

  // Drops the messages from ticking, so the count below covers the notices on selection alone.
  answerer().Clear();
  form->SelectReportInList(8);  // Tournament Scenarios
  form->SelectReportInList(0);
  // Item 8 is selected a second time after a visit to item 0. Two prompts in all mean that the
  // notice comes with each selection of item 8 and not at all for item 0.
  form->SelectReportInList(8);
  EXPECT_EQ(answerer().Prompts().size(), 2);

  Click(form.get(), QStringLiteral("BUT_Ok"));
  ASSERT_TRUE(form->ReportSetupAccepted);
  // Index 7 keeps the stored choice and index 9 is the accepted tick, while the refused items 8
  // and 16 stay N. Blanks fill the rest of the member.
  EXPECT_EQ(pool::state().Report.Text(u"PackageList"), QStringLiteral("NNNNNNNYNYNNNNNNN        "));
}

}  // namespace
