// "Package Deadline": what it shows for a pool with and without a deadline, the reports it
// will not let go in round-by-round and season-less pools, and what Ok and Cancel store.
#include "web/forms/frmPackageDeadline.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTimer>

#include "bracket/defaults.h"
#include "core/settings.h"
#include "pool/state.h"
#include "tests/support/standardpool.h"
#include "tests/support/support.h"

using testsupport::answerer;
using testsupport::Click;
using testsupport::ControlAs;

namespace {

// These eleven titles fill rows 0 to 10 of the list, and the dialog adds a twelfth row, TOP
// PLAYERS, by itself. Row i matches character i of PlayerPackageList, so the order here must not
// change without changing the flag strings and row numbers used in the tests.
const QStringList kTitles = {"CURRENT STANDINGS", "PROJECTED STANDINGS", "CONFIGURABLE STANDINGS", "PLAYER LISTING",
                             "PLAYER PICKS",      "CHAMPIONS SUMMARY",   "TOURNAMENT SCENARIOS",  "TOURNAMENT SUMMARY",
                             "PLAYER SUMMARY",    "PLAYER SCENARIOS",    "Season Table"};

class PackageDeadlineTest : public ::testing::Test {
 protected:
  // The settings and the pool state are shared by the whole process, so they are rebuilt for each
  // test. PoolChanged is cleared after the defaults and the standard pool are in place, so that a
  // later "Y" can only come from what the test does. The fixed clock makes the date and time of a
  // pool without a deadline predictable.
  void SetUp() override {
    core::AppSettings().SetDefaults();
    pool::state() = pool::State{};
    bracket::NewPoolDefaults(bracket::kPoolManagerCaller, pool::state());
    testsupport::ShapeStandardPool(pool::state().Setup, pool::state().Pairings, 64, "B");
    pool::state().PoolChanged = "N";
    testsupport::SetNow(testsupport::At("2013-03-14T12:34:56"));
  }
  pool::SetupRecord& SetupRec() { return pool::state().Setup; }
  static QListWidget* List(QWidget* d) { return ControlAs<QListWidget>(d, "PackageList"); }
  // Joins check state and title into one string per row, for example "[x] PLAYER PICKS", so a
  // single comparison covers the number of rows, their order, their text and their checks.
  static QStringList Items(QWidget* d) {
    QStringList items;
    for (int i = 0; i < List(d)->count(); ++i) {
      items << (List(d)->item(i)->checkState() == Qt::Checked ? "[x] " : "[ ] ") + List(d)->item(i)->text();
    }
    return items;
  }
  static void Ok(QDialog* d) {
    testsupport::DriveModal(d, [d] { Click(d, "BUT_Ok"); });
  }
};

TEST_F(PackageDeadlineTest, WithoutADeadlineItShowsNowAndKeepsItsChoicesDisabled) {
  // Only characters 2 and 12 are Y, so row 1 (PROJECTED STANDINGS) and row 11 (TOP PLAYERS) must
  // come up checked and the other ten unchecked.
  pool::state().Report.SetText(u"PlayerPackageList", "NYNNNNNNNNNY");
  web_forms::frmPackageDeadline dialog(kTitles);
  dialog.show();
  testsupport::Screenshot(&dialog, "frmPackageDeadline_NoDeadline");
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Package Deadline"));
  EXPECT_TRUE(ControlAs<QRadioButton>(&dialog, "RBNoDeadline")->isChecked());
  EXPECT_EQ(ControlAs<QDateEdit>(&dialog, "DeadlineDate")->date(), QDate(2013, 3, 14));
  // The clock stands at 12:34:56. QTime compares seconds too, so this also demands that the dialog
  // drops the 56 seconds.
  EXPECT_EQ(ControlAs<QTimeEdit>(&dialog, "DeadlineTime")->time(), QTime(12, 34));
  // The controls are disabled but still filled in, which is why the values can be compared here
  // while No Deadline is chosen.
  for (const char* name : {"DeadlineDate", "DeadlineTime", "PackageList"}) {
    EXPECT_FALSE(testsupport::Control(&dialog, name)->isEnabled()) << name;
  }
  QStringList expected;
  for (int i = 0; i < 11; ++i) expected << (i == 1 ? "[x] " : "[ ] ") + kTitles[i];
  expected << "[x] TOP PLAYERS";
  EXPECT_EQ(Items(&dialog), expected);
  EXPECT_EQ(List(&dialog)->currentRow(), 0);
}

TEST_F(PackageDeadlineTest, OkWithADeadlineStoresItInItsFixedFormsAndMarksThePoolChanged) {
  web_forms::frmPackageDeadline dialog(kTitles);
  dialog.show();
  Click(&dialog, "RBDeadline");
  EXPECT_TRUE(List(&dialog)->isEnabled());
  // Only the time is changed. The date stays at the clock's day, which is where the 3/14/2013
  // expected below comes from.
  ControlAs<QTimeEdit>(&dialog, "DeadlineTime")->setTime(QTime(19, 30));
  testsupport::Screenshot(&dialog, "frmPackageDeadline_Deadline");
  Ok(&dialog);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(SetupRec().Text(u"EntryDeadline"), QStringLiteral("Y"));
  EXPECT_EQ(SetupRec().Text(u"EntryDeadlineDate").trimmed(), QStringLiteral("3/14/2013"));
  // The time is stored as text on a twelve-hour clock with seconds, without leading zeros: 19:30
  // becomes 7:30:00 PM.
  EXPECT_EQ(SetupRec().Text(u"EntryDeadlineTime").trimmed(), QStringLiteral("7:30:00 PM"));
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("Y"));
  // No row was touched, so twelve Y flags also show that a new pool starts with every report in
  // the package.
  EXPECT_EQ(pool::state().Report.Text(u"PlayerPackageList").trimmed(), QStringLiteral("YYYYYYYYYYYY"));

  // Opened again, it shows the stored deadline.
  pool::state().PoolChanged = "N";
  web_forms::frmPackageDeadline again(kTitles);
  EXPECT_TRUE(ControlAs<QRadioButton>(&again, "RBDeadline")->isChecked());
  EXPECT_EQ(ControlAs<QTimeEdit>(&again, "DeadlineTime")->time(), QTime(19, 30));
  // Ok with nothing edited must leave PoolChanged at "N": the dialog has to read its stored date
  // and time text back to the same values, or a mere look at the deadline would mark the pool as
  // changed.
  Ok(&again);
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("N"));
}

TEST_F(PackageDeadlineTest, OkWithoutADeadlineBlanksItAndKeepsTheTwelveChoices) {
  // The stored date is six days after the fixed clock's, so the check on DeadlineDate can tell a
  // date read from the record from today's date.
  SetupRec().SetText(u"EntryDeadline", "Y");
  SetupRec().SetText(u"EntryDeadlineDate", "3/20/2013");
  SetupRec().SetText(u"EntryDeadlineTime", "8:00 PM");
  web_forms::frmPackageDeadline dialog(kTitles);
  dialog.show();
  EXPECT_EQ(ControlAs<QDateEdit>(&dialog, "DeadlineDate")->date(), QDate(2013, 3, 20));
  // The row is unchecked before No Deadline is clicked. The choice has to survive the switch and
  // be stored, even though the list does not apply without a deadline.
  List(&dialog)->item(0)->setCheckState(Qt::Unchecked);
  Click(&dialog, "RBNoDeadline");
  Ok(&dialog);
  EXPECT_EQ(SetupRec().Text(u"EntryDeadline"), QStringLiteral("N"));
  EXPECT_EQ(SetupRec().Text(u"EntryDeadlineDate").trimmed(), QString());
  EXPECT_EQ(SetupRec().Text(u"EntryDeadlineTime").trimmed(), QString());
  // Row 0 was unchecked, so only the first of the twelve flags turns to N.
  EXPECT_EQ(pool::state().Report.Text(u"PlayerPackageList").trimmed(), QStringLiteral("NYYYYYYYYYYY"));
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("Y"));
}

TEST_F(PackageDeadlineTest, ReportsThePoolCannotHaveCannotBeLetGo) {
  // The item field counts rows from 1, so the code below takes 1 off: item 6 is row 5, CHAMPIONS
  // SUMMARY. The last case leaves round-by-round off and sets one season, which leaves the season
  // count as the reason for the refusal.
  const struct {
    const char* name;
    const char* roundByRound;
    const char* format;
    int seasons;
    int item;
    const char* message;
  } kCases[] = {
      {"Champions Summary, round by round", "Y", "B", 1, 6,
       "The Champions Summary report is not available for Round By Round RePick Pool tournaments."},
      {"Tournament Scenarios, round by round", "Y", "B", 1, 7,
       "The Tournament Scenarios report is not available for Round By Round RePick Pool tournaments."},
      {"Player Scenarios, round by round bracket", "Y", "B", 1, 10,
       "The Player Scenarios report is not available for Round By Round RePick Pool tournaments."},
      {"Season Standings without seasons", "N", "B", 1, 11,
       "The Season Standings report is only available on seasonal type pools."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Prompts collect across dialogs, so they are cleared for each case; otherwise the comparison
    // with a single message would fail from the second case on.
    answerer().Clear();
    SetupRec().SetText(u"RoundByRound", c.roundByRound);
    SetupRec().SetText(u"BracketOrHeadToHead", c.format);
    SetupRec().SetInt(u"SeasonTimes", c.seasons);
    pool::state().PoolChanged = "N";
    web_forms::frmPackageDeadline dialog(kTitles);
    dialog.show();
    // Choosing a deadline enables the list, as it would be for a user who unchecks a report.
    Click(&dialog, "RBDeadline");
    List(&dialog)->item(c.item - 1)->setCheckState(Qt::Unchecked);
    // The whole list of prompts is compared, so the message must appear exactly once. Putting the
    // check back changes the item again, and that second change must not bring up another message.
    EXPECT_EQ(answerer().Prompts(), QStringList{c.message});
    EXPECT_EQ(List(&dialog)->item(c.item - 1)->checkState(), Qt::Checked);
    if (c.item == 6) testsupport::Screenshot(&dialog, "frmPackageDeadline_Refused");
    dialog.reject();
  }
  // In a head-to-head round-by-round pool Player Scenarios may go.
  answerer().Clear();
  SetupRec().SetText(u"RoundByRound", "Y");
  SetupRec().SetText(u"BracketOrHeadToHead", "H");
  web_forms::frmPackageDeadline dialog(kTitles);
  // This dialog is never shown and its deadline button is not clicked, so the list is enabled
  // directly. Row 9 is PLAYER SCENARIOS, the same report that the bracket case above refuses to
  // release.
  List(&dialog)->setEnabled(true);
  List(&dialog)->item(9)->setCheckState(Qt::Unchecked);
  EXPECT_TRUE(answerer().Boxes().empty());
  EXPECT_EQ(List(&dialog)->item(9)->checkState(), Qt::Unchecked);
}

TEST_F(PackageDeadlineTest, CancelStoresNothing) {
  web_forms::frmPackageDeadline dialog(kTitles);
  dialog.show();
  // Both the deadline choice and a report's check are changed first, so Cancel has something to
  // discard in the setup record as well as in the report record.
  Click(&dialog, "RBDeadline");
  List(&dialog)->item(0)->setCheckState(Qt::Unchecked);
  testsupport::DriveModal(&dialog, [&] { Click(&dialog, "BUT_Cancel"); });
  EXPECT_EQ(SetupRec().Text(u"EntryDeadline"), QStringLiteral("N"));
  EXPECT_EQ(pool::state().Report.Text(u"PlayerPackageList").trimmed(), QStringLiteral("YYYYYYYYYYYY"));
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("N"));
}

TEST_F(PackageDeadlineTest, ReportSetupsTitlesShowAsTypedBeforeTheyAreSaved) {
  // The saved title and the typed one differ on purpose, so the row's text tells which of the two
  // the dialog used.
  pool::state().Report.SetText(u"Report6Title", "PLAYER PICKS");
  QWidget reportSetup;
  // The edit belongs to the reportSetup widget and is recognised by its object name, so the name
  // set below has to match the one ShowPackageDeadline looks for.
  auto* typed = new QLineEdit(QStringLiteral("Everyone's Picks"), &reportSetup);
  typed->setObjectName("TXT_Report6Title");
  QStringList shown;
  // ShowPackageDeadline does not return until its dialog closes, so the inspection is queued
  // beforehand and runs inside the dialog's own event loop. The rows are copied out there because
  // the dialog is out of reach after the call.
  QTimer::singleShot(0, [&shown] {
    auto* dialog = qobject_cast<web_forms::frmPackageDeadline*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    shown = Items(dialog);
    Click(dialog, "BUT_Cancel");
  });
  web_forms::ShowPackageDeadline(&reportSetup);
  // This assertion stops the test before the indexed reads below if the callback never filled the
  // list.
  ASSERT_EQ(shown.size(), 12);
  EXPECT_EQ(shown[4], "[x] Everyone's Picks");
  // Row 0 pairs with Report2Title and row 4 with Report6Title, so for these rows the title's
  // number is the row plus 2. No edit exists for report 2, so its saved title is shown.
  EXPECT_EQ(shown[0], "[x] " + pool::state().Report.Text(u"Report2Title").trimmed());
  EXPECT_EQ(shown[11], "[x] TOP PLAYERS");
}

}  // namespace
