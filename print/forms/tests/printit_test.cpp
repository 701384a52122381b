// The Report Selection dialog: what each button stores, the extras by report, the default
// button, the comments' line limit, the sort fields' rules and the Options button.
#include "print/forms/tests/reportwindowsfixture.h"
#include "reports/services.h"

namespace printforms_test {
namespace {

// Title and sort members are named by number, so the helpers build the name: TitleMember(2) reads
// Report2Title and SortMember(3) reads ReportSort3Listindex. The sort numbers start at 1 like the
// control names, while the dialog's own arrays start at 0.
class PrintItTest : public ReportWindowsTest {
 protected:
  QString TitleMember(int n) { return pool().Report.Text(QStringLiteral("Report%1Title").arg(n)).trimmed(); }
  QComboBox* SortField(print_forms::PrintIt& d, int k) { return ControlAs<QComboBox>(&d, QStringLiteral("Sort%1").arg(k)); }
  QString SortMember(int k) { return pool().Report.Text(QStringLiteral("ReportSort%1Listindex").arg(k)).trimmed(); }
};

// Presses each output button on a fresh dialog. BUT_Web is the one button with two modes: 1 with
// Web Display "0" and 4 with "1". The typed title loses its outer spaces, in the run and in the
// pool, and line breaks in the comments are stored as carriage return and line feed.
TEST_F(PrintItTest, EachOutputButtonSetsItsModeAndStoresTheChoices) {
  const struct Case {
    const char* button;
    const char* webDisplay;
    int mode;
  } kCases[] = {
      {"BUT_Print", "0", 5}, {"BUT_Preview", "0", 6}, {"BUT_PDF", "0", 7}, {"BUT_Export", "0", 2},
      {"BUT_Mail", "0", 3},  {"BUT_Web", "0", 1},     {"BUT_Web", "1", 4},
  };
  // Mail is offered only where a mail service is installed.
  auto& hooks = reports::runHooks();
  const auto savedMail = hooks.SendPlayerMail;
  // An empty function is enough to make Mail available. The previous hook is put back at the end
  // because hooks are shared beyond this test.
  hooks.SendPlayerMail = [](const QString&, const QString&) {};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.button) + " web display " + c.webDisplay);
    SetSetting("Web Display", QString::fromLatin1(c.webDisplay));
    Report("PS");
    pool().Setup.SetText(u"Print_Comments", QStringLiteral("old"));
    run().ReportOutputMode = 0;
    print_forms::PrintIt dialog;
    ControlAs<QLineEdit>(&dialog, "TXT_ReportTitle")->setText("  Sheet for You ");
    ControlAs<QPlainTextEdit>(&dialog, "TXT_Comments")->setPlainText("line one\nline two");
    Click(&dialog, QString::fromLatin1(c.button));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(run().ReportOutputMode, c.mode);
    EXPECT_EQ(run().ReportTitle, "Sheet for You");
    EXPECT_EQ(TitleMember(1), "Sheet for You");
    EXPECT_EQ(pool().Setup.Text(u"Print_Comments").trimmed(), "line one\r\nline two");
    EXPECT_EQ(core::state().AbortRequested, "N");
  }
  hooks.SendPlayerMail = savedMail;
}

// The title, the comments and the check box are all changed before leaving, so an unwanted store
// would show up in one of the old values checked below.
TEST_F(PrintItTest, CancelAndTheCloseBoxStopTheRunAndStoreNothing) {
  for (const bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "close box" : "Cancel");
    Report("PP");
    pool().Report.SetText(u"Report6Title", QStringLiteral("Picks"));
    pool().Setup.SetText(u"Print_Comments", QStringLiteral("keep"));
    pool().PoolChanged = QStringLiteral("N");
    run().ReportTitle = QStringLiteral("before");
    print_forms::PrintIt dialog;
    // QDialog passes a close on to reject() only while it is visible, so without this the
    // close-box case would not set AbortRequested.
    dialog.show();
    ControlAs<QLineEdit>(&dialog, "TXT_ReportTitle")->setText("Other");
    ControlAs<QPlainTextEdit>(&dialog, "TXT_Comments")->setPlainText("changed");
    ControlAs<QCheckBox>(&dialog, "C_DontShow")->setChecked(true);
    if (closeBox) dialog.close();
    else Click(&dialog, "Can_But");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(core::state().AbortRequested, "Y");
    EXPECT_EQ(run().ReportTitle, "before");
    EXPECT_EQ(TitleMember(6), "Picks");
    EXPECT_EQ(pool().Setup.Text(u"Print_Comments").trimmed(), "keep");
    EXPECT_EQ(pool().PoolChanged, "N");
    EXPECT_EQ(Setting("Display Report Selection"), "Y");
  }
}

// The run keeps up to 30 characters of the title and the pool member up to 25: the 31 characters
// typed end in 1234 for the run and in Y for the pool. An untouched dialog must not mark the pool
// as changed, even though loading fills the title box.
TEST_F(PrintItTest, TitleLengthsEditsAndTheDontShowBox) {
  Report("ST", "C");
  pool().Report.SetText(u"Report2Title", QStringLiteral("Standings"));
  pool().PoolChanged = QStringLiteral("N");
  {
    print_forms::PrintIt dialog;
    EXPECT_EQ(ControlAs<QLineEdit>(&dialog, "TXT_ReportTitle")->text(), "Standings");
    Click(&dialog, "BUT_Print");
    EXPECT_EQ(pool().PoolChanged, "N") << "loading is no edit";
  }
  const QString title = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ12345");  // 31 characters
  print_forms::PrintIt dialog;
  ControlAs<QLineEdit>(&dialog, "TXT_ReportTitle")->setText(title);
  ControlAs<QCheckBox>(&dialog, "C_DontShow")->setChecked(true);
  EXPECT_EQ(ControlAs<QCheckBox>(&dialog, "C_DontShow")->text(), "Don't show this window again ");
  Click(&dialog, "BUT_Preview");
  EXPECT_EQ(run().ReportTitle, title.left(30));
  EXPECT_EQ(TitleMember(2), title.left(25));
  EXPECT_EQ(pool().PoolChanged, "Y");
  EXPECT_EQ(Setting("Display Report Selection"), "N");
}

// Checks by report code which extras are visible. The members set first feed the captions: print
// type 4 with Report5Info4YN 1 reads "where Info 4 = NO", SummarySort 4 reads as the first round,
// descending, and the count 1234567 appears with group separators under BF. F4 shows 8 with that
// same count set, so its number comes from elsewhere.
TEST_F(PrintItTest, PurposeAndExtrasByReport) {
  pool().Report.SetText(u"Report5PrintType", QStringLiteral("4"));
  pool().Report.SetInt(u"Report5Info4YN", 1);
  run().RemainingScenarioCount() = 1234567;
  pool().Report.SetInt(u"SummarySort", 4);
  const struct Case {
    const char* code;
    const char* kind;
    bool comments;
    bool players;
    bool sortFields;
    const char* caption;  // nullptr: LAB_Scenarios hidden
    const char* purposeStart;
  } kCases[] = {
      {"PS", "", true, false, false, nullptr, "The Tournament Pick Sheet is printed"},
      {"ST", "P", false, false, false, nullptr, "The Projected Standings"},
      {"ST", "A", false, false, true, nullptr, "The Configurable Standings"},
      {"PL", "", false, false, false, "where Info 4 = NO", "The Player Listing"},
      {"PP", "", true, true, false, nullptr, "The player picks"},
      {"F4", "", false, false, false, "(8 scenarios exist)", "The Tournament scenarios"},
      {"BF", "", false, false, false, "(1,234,567 scenarios exist)", "The player scenarios"},
      {"TS", "", false, false, false, "Sorted by First Round (Descending)", "The Tournament summary"},
      {"RP", "", true, true, false, nullptr, "The report package"},
      {"TH", "", false, false, false, nullptr, "The tournament history can be printed at any time.  Use this report to see what has happend"},
      {"XX", "", false, false, false, nullptr, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.code) + c.kind);
    Report(c.code, c.kind);
    print_forms::PrintIt dialog;
    // Child widgets count as visible only when the dialog itself is shown, so the checks below
    // need this.
    dialog.show();
    const QString purpose = ControlAs<QLabel>(&dialog, "Print_Purpose")->text();
    // Any string starts with an empty one, so an unknown code such as XX has to be checked for an
    // empty purpose instead.
    EXPECT_TRUE(*c.purposeStart ? purpose.startsWith(QString::fromLatin1(c.purposeStart)) : purpose.isEmpty()) << qPrintable(purpose);
    EXPECT_EQ(ControlAs<QWidget>(&dialog, "Comments_Frame")->isVisible(), c.comments);
    EXPECT_EQ(ControlAs<QWidget>(&dialog, "PlayerList")->isVisible(), c.players);
    EXPECT_EQ(ControlAs<QWidget>(&dialog, "Sort_Frame")->isVisible(), c.sortFields);
    EXPECT_EQ(ControlAs<QWidget>(&dialog, "LAB_Scenarios")->isVisible(), c.caption != nullptr);
    if (c.caption) {
      EXPECT_EQ(ControlAs<QLabel>(&dialog, "LAB_Scenarios")->text(), c.caption);
    }
    EXPECT_EQ(ControlAs<QPushButton>(&dialog, "BUT_Export")->isEnabled(), QString(c.code) != "RP");
    testsupport::Screenshot(&dialog, QStringLiteral("PrintIt_") + c.code + c.kind);
    dialog.reject();
  }
  pool().Report.SetText(u"Report5PrintType", QStringLiteral("A"));
  Report("PL");
  print_forms::PrintIt dialog;
  EXPECT_EQ(ControlAs<QLabel>(&dialog, "LAB_Scenarios")->text(), "with no filter");
}

// The list follows pool rows, not the alphabet: rows 1 and 3 are flagged, so Zed comes before Bob,
// and Amy in row 2 is left out.
TEST_F(PrintItTest, ChosenPlayersInPlayerOrder) {
  AddPlayers({"Zed", "Amy", "Bob"});
  pool().Players.PlayerSelected[1] = 1;
  pool().Players.PlayerSelected[3] = 1;
  Report("PP");
  print_forms::PrintIt dialog;
  auto* list = ControlAs<QListWidget>(&dialog, "PlayerList");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), "Zed");
  EXPECT_EQ(list->item(1)->text(), "Bob");
}

// Settings 0 to 5 select a button, while 6 or an empty setting leaves no default at all. Export is
// disabled for the package, so setting 1 falls back to BUT_Web there.
TEST_F(PrintItTest, TheDefaultButtonFollowsTheReportDefault) {
  const struct Case {
    const char* value;
    const char* code;
    const char* button;  // nullptr: none
  } kCases[] = {
      {"0", "RU", "BUT_Web"},   {"1", "RU", "BUT_Export"}, {"1", "RP", "BUT_Web"},     {"2", "RU", "BUT_Mail"},
      {"3", "RU", "BUT_Print"}, {"4", "RU", "BUT_Preview"}, {"5", "RU", "BUT_PDF"},    {"6", "RU", nullptr},
      {"", "RU", nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.value) + " " + c.code);
    SetSetting("Report Default", QString::fromLatin1(c.value));
    Report(c.code);
    print_forms::PrintIt dialog;
    for (const char* name : {"BUT_Web", "BUT_Export", "BUT_Mail", "BUT_Print", "BUT_Preview", "BUT_PDF"}) {
      // With a null button the expected value is false for each name, so those rows show that no
      // button became the default.
      EXPECT_EQ(ControlAs<QPushButton>(&dialog, name)->isDefault(), c.button && QString(name) == c.button) << name;
    }
  }
}

// Enter has to serve the comments while they have the focus, so the default button is suspended on
// entry and restored when the focus leaves. The third line break typed would open a fourth line;
// it is swallowed with one beep and the text stays at three lines.
TEST_F(PrintItTest, TheCommentsHoldThreeLinesAtMost) {
  SetSetting("Report Default", "3");
  Report("TR");
  print_forms::PrintIt dialog;
  dialog.show();
  auto* comments = ControlAs<QPlainTextEdit>(&dialog, "TXT_Comments");
  comments->setFocus();
  QCoreApplication::processEvents();
  EXPECT_FALSE(ControlAs<QPushButton>(&dialog, "BUT_Print")->isDefault()) << "Enter makes a new line";
  Type(comments, "one\ntwo\nthree\n");
  EXPECT_EQ(comments->toPlainText(), "one\ntwo\nthree");
  EXPECT_EQ(answerer().Beeps(), 1);
  ControlAs<QLineEdit>(&dialog, "TXT_ReportTitle")->setFocus();
  QCoreApplication::processEvents();
  EXPECT_TRUE(ControlAs<QPushButton>(&dialog, "BUT_Print")->isDefault());
  Click(&dialog, "BUT_Print");
  EXPECT_EQ(pool().Setup.Text(u"Print_Comments").trimmed(), "one\r\ntwo\r\nthree");
}

// PackageList marks a report with N or Y at its position, so seventeen N letters choose none. With
// nothing to run, all six output buttons are disabled, while Options must stay usable since it is
// the way to choose reports.
TEST_F(PrintItTest, AnEmptyPackageLeavesOnlyCancelHelpAndOptions) {
  pool().Report.SetText(u"PackageList", QString(17, QLatin1Char('N')));
  Report("RP");
  print_forms::PrintIt dialog;
  auto* list = ControlAs<QListWidget>(&dialog, "PlayerList");
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), "(None Selected)");
  for (const char* name : {"BUT_Web", "BUT_Export", "BUT_Mail", "BUT_Print", "BUT_Preview", "BUT_PDF"}) {
    EXPECT_FALSE(ControlAs<QPushButton>(&dialog, name)->isEnabled()) << name;
  }
  for (const char* name : {"Can_But", "Help_But", "ReportOptions"}) {
    EXPECT_TRUE(ControlAs<QPushButton>(&dialog, name)->isEnabled()) << name;
  }
}

// The answer is the value the setup leaves in ReportSetupIndex: 99 means closed without OK, and
// then neither the title nor the extras may be refreshed. The hook changes the same members in all
// rows, so a refresh after 99 would be seen in PL and RP.
TEST_F(PrintItTest, TheOptionsButtonRefreshesUnlessTheSetupWasCancelled) {
  const struct Case {
    const char* code;
    int answer;
    bool refreshed;
  } kCases[] = {{"PL", 99, false}, {"PL", 4, true}, {"TS", 10, true}, {"RP", 17, true}, {"RP", 99, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.answer));
    Shape(64, "B");
    pool().Report.SetText(u"Report5PrintType", QStringLiteral("A"));
    pool().Report.SetInt(u"SummarySort", 0);
    pool().Report.SetText(u"PackageList", QString(17, QLatin1Char('N')));
    pool().Report.SetText(u"Report2Title", QStringLiteral("Current Standings"));
    pool().PoolChanged = QStringLiteral("N");
    Report(c.code);
    QString given;
    int indexSeen = -1;
    // Stands in for the setup dialog and notes what it was given. The title box's current text is
    // passed, not the stored title, and the index is set before the call.
    print_forms::printItHooks().ShowReportSetup = [&](const QString& title) {
      given = title;
      indexSeen = run().ReportSetupIndex;
      EXPECT_EQ(run().ReportSetupCaller, "R");
      pool().Report.SetText(u"Report5Title", QStringLiteral("New Listing"));
      pool().Report.SetText(u"Report11Title", QStringLiteral("New Summary"));
      pool().Report.SetText(u"Report99Title", QStringLiteral("New Package"));
      pool().Report.SetText(u"Report5PrintType", QStringLiteral("5"));
      pool().Report.SetInt(u"SummarySort", 1);
      // The Y in the second position chooses the report titled by Report2Title, so the refreshed
      // list reads "Current Standings".
      pool().Report.SetText(u"PackageList", QStringLiteral("NY") + QString(15, QLatin1Char('N')));
      run().ReportSetupIndex = c.answer;
      return core::Status::Ok();
    };
    print_forms::PrintIt dialog;
    auto* title = ControlAs<QLineEdit>(&dialog, "TXT_ReportTitle");
    title->setText("Typed");
    const QString caption = ControlAs<QLabel>(&dialog, "LAB_Scenarios")->text();
    Click(&dialog, "ReportOptions");
    EXPECT_EQ(given, "Typed");
    // The index is one less than the title member's number for PL and TS (Report5Title goes with
    // 4, Report11Title with 10), but the package has 17 beside Report99Title.
    EXPECT_EQ(indexSeen, QString(c.code) == "PL" ? 4 : QString(c.code) == "TS" ? 10 : 17);
    EXPECT_EQ(title->text() != "Typed", c.refreshed);
    if (QString(c.code) == "PL") {
      EXPECT_EQ(ControlAs<QLabel>(&dialog, "LAB_Scenarios")->text(), c.refreshed ? "where Info 5 = YES" : caption);
    } else if (QString(c.code) == "TS") {
      EXPECT_EQ(ControlAs<QLabel>(&dialog, "LAB_Scenarios")->text(), "Sorted by Team Name (Ascending)");
    } else {
      EXPECT_EQ(ControlAs<QListWidget>(&dialog, "PlayerList")->item(0)->text(),
                c.refreshed ? "Current Standings" : "(None Selected)");
      EXPECT_EQ(ControlAs<QPushButton>(&dialog, "BUT_Web")->isEnabled(), c.refreshed);
    }
    // Mail is disabled in the row whose package stays empty, so there is nothing to press and the
    // stored edit cannot be checked there.
    if (!ControlAs<QPushButton>(&dialog, "BUT_Mail")->isEnabled()) continue;
    Click(&dialog, "BUT_Mail");
    EXPECT_EQ(pool().PoolChanged, "Y") << "the typed title or the refresh is an edit";
  }
}

// An error from the setup is shown as one message. Error 7 has a text of its own about system
// resources; the other number, 53, is shown with its description after a slash. The pointer must
// be normal again after either.
TEST_F(PrintItTest, TheOptionsButtonReportsItsFailures) {
  Report("RU");
  for (const int number : {7, 53}) {
    SCOPED_TRACE(number);
    answerer().Clear();
    print_forms::printItHooks().ShowReportSetup = [number](const QString&) {
      return core::Status::Error(number, QStringLiteral("It broke"));
    };
    print_forms::PrintIt dialog;
    Click(&dialog, "ReportOptions");
    ASSERT_EQ(answerer().Prompts().size(), 1);
    EXPECT_EQ(answerer().Prompts()[0],
              number == 7 ? "Your computer is currently too low on system resources to open the Report Setup window.\r\n\r\n"
                            "Please close any applications, documents, or other files that you have open and try again."
                          : "An error occurred trying to load the Report Setup window.\n\nError: 53/It broke");
    EXPECT_EQ(answerer().Pointer(), core::POINTER_DEFAULT);
  }
}

// What is stored is a field's own index, not its place in the list. In this pool index 12 appears
// at position 10, and choosing position 7 stores 9. Storing the position instead would make the
// choice mean another field once the pool's shape changes the list.
TEST_F(PrintItTest, StoredSortFieldsLoadAndStoreByTheirIndex) {
  Shape(16, "B");
  pool().Report.SetText(u"ReportSort1Listindex", QStringLiteral("12"));
  pool().Report.SetText(u"ReportSort2Listindex", QStringLiteral("2"));
  pool().Report.SetText(u"ReportSort3Listindex", QStringLiteral("0"));
  pool().Report.SetText(u"ReportSort1Asc", QStringLiteral("Y"));
  pool().Report.SetText(u"ReportSort2Asc", QStringLiteral("N"));
  Report("ST", "A");
  print_forms::PrintIt dialog;
  EXPECT_TRUE(answerer().Prompts().isEmpty());
  EXPECT_EQ(SortField(dialog, 1)->currentText(), "Picked Champion?");
  EXPECT_EQ(SortField(dialog, 1)->currentIndex(), 10);
  EXPECT_EQ(SortField(dialog, 2)->currentText(), "Total Points");
  EXPECT_EQ(SortField(dialog, 3)->currentText(), "None");
  EXPECT_TRUE(ControlAs<QRadioButton>(&dialog, "Sort1Asc")->isChecked());
  EXPECT_TRUE(ControlAs<QRadioButton>(&dialog, "Sort2Desc")->isChecked());
  EXPECT_FALSE(ControlAs<QRadioButton>(&dialog, "Sort3Asc")->isEnabled());
  SortField(dialog, 3)->setCurrentIndex(7);  // "Round of 16 picks"
  ControlAs<QRadioButton>(&dialog, "Sort3Asc")->setChecked(true);
  Click(&dialog, "BUT_Web");
  EXPECT_EQ(SortMember(1), "12");
  EXPECT_EQ(SortMember(2), "2");
  EXPECT_EQ(SortMember(3), "9");
  EXPECT_EQ(pool().Report.Text(u"ReportSort3Asc"), "Y");
  EXPECT_EQ(pool().Report.Text(u"ReportSort2Asc"), "N");
}

// A round trip: the first dialog stores the choice as index 21, and a second one, built from the
// pool alone, must find the same entry again. The position is looked up by text because it depends
// on the fields this pool offers.
TEST_F(PrintItTest, AHeadToHeadSortOnTheFirstInformationLabelComesBack) {
  Shape(64, "H");
  pool().Report.SetText(u"ReportSort1Listindex", QStringLiteral("0"));
  Report("ST", "A");
  {
    print_forms::PrintIt dialog;
    SortField(dialog, 1)->setCurrentIndex(SortField(dialog, 1)->findText("Info 1"));
    Click(&dialog, "BUT_Print");
  }
  EXPECT_EQ(SortMember(1), "21");
  print_forms::PrintIt dialog;
  EXPECT_EQ(SortField(dialog, 1)->currentText(), "Info 1");
}

// Showing None must not overwrite a stored field the pool does not offer at present: printing
// without touching it leaves 16 in the member. A deliberate choice does replace it, here with 2.
TEST_F(PrintItTest, AStoredEntryThePoolNoLongerOffersShowsNoneAndKeepsItsMember) {
  pool().Report.SetText(u"ReportSort1Listindex", QStringLiteral("16"));  // confidence points, now off
  Report("ST", "A");
  {
    print_forms::PrintIt dialog;
    EXPECT_EQ(SortField(dialog, 1)->currentText(), "None");
    Click(&dialog, "BUT_Print");
  }
  EXPECT_EQ(SortMember(1), "16");
  print_forms::PrintIt dialog;
  SortField(dialog, 1)->setCurrentIndex(2);
  Click(&dialog, "BUT_Print");
  EXPECT_EQ(SortMember(1), "2");
}

// No two fields may sort by the same entry, and #1 cannot be emptied while #2 is set. A refused
// choice brings one message and the field goes back: choosing 3 in #1 repeats #2, so #1 returns to
// 2. An accepted one changes that field and leaves the others alone.
TEST_F(PrintItTest, SortFieldRules) {
  // Start: #1 Total Points (2), #2 Possible Points (3), #3 None; a choice by list position.
  const struct Case {
    const char* name;
    int field;
    int choice;
    const char* message;  // "" none
    int f1, f2, f3;       // positions afterwards
  } kCases[] = {
      {"#1 repeats #2", 1, 3, "Sort field #1 cannot be the same as Sort field #2.", 2, 3, 0},
      {"#1 removed while #2 is set", 1, 0, "Sort #1 cannot be removed because a Sort #2 is specified.", 2, 3, 0},
      {"#1 another field", 1, 5, "", 5, 3, 0},
      {"#2 repeats #1", 2, 2, "Sort field #2 cannot be the same as Sort field #1.", 2, 3, 0},
      {"#2 removed", 2, 0, "", 2, 0, 0},
      {"#3 repeats #1", 3, 2, "Sort field #3 cannot be the same as Sort field #1.", 2, 3, 0},
      {"#3 repeats #2", 3, 3, "Sort field #3 cannot be the same as Sort field #2.", 2, 3, 0},
      {"#3 another field", 3, 6, "", 2, 3, 6},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    pool().Report.SetText(u"ReportSort1Listindex", QStringLiteral("2"));
    pool().Report.SetText(u"ReportSort2Listindex", QStringLiteral("3"));
    pool().Report.SetText(u"ReportSort3Listindex", QStringLiteral("0"));
    Report("ST", "A");
    print_forms::PrintIt dialog;
    // Setting the index from code raises the same change signal as a user's choice, so the
    // dialog's rule runs here.
    SortField(dialog, c.field)->setCurrentIndex(c.choice);
    EXPECT_EQ(answerer().Prompts(), *c.message ? QStringList{c.message} : QStringList{});
    EXPECT_EQ(SortField(dialog, 1)->currentIndex(), c.f1);
    EXPECT_EQ(SortField(dialog, 2)->currentIndex(), c.f2);
    EXPECT_EQ(SortField(dialog, 3)->currentIndex(), c.f3);
  }
}

// Fields are filled from the first onward; with both #1 and #2 missing, the message for #3 names
// #1. A refused field returns to the last choice it accepted, not to None: in the last row #3 goes
// from 2 back to 5.
TEST_F(PrintItTest, LaterFieldsNeedTheEarlierOnes) {
  const struct Case {
    const char* name;
    int s1, s2, s3;  // stored indexes
    int field;
    int choice;
    const char* message;
    int after;  // the field's position afterwards
  } kCases[] = {
      {"#2 without #1", 0, 0, 0, 2, 2, "You must specify a Sort field #1 before adding a Sort field #2.", 0},
      {"#3 without #1", 0, 0, 0, 3, 2, "You must specify a Sort field #1 before adding a Sort field #3.", 0},
      {"#3 without #2", 2, 0, 0, 3, 3, "You must specify a Sort field #2 before adding a Sort field #3.", 0},
      {"#2 removed while #3 is set", 2, 3, 5, 2, 0, "Sort field #2 cannot be removed because a Sort field #3 is specified.", 3},
      {"#3 refused goes back to its last choice", 2, 3, 5, 3, 2, "Sort field #3 cannot be the same as Sort field #1.", 5},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    pool().Report.SetText(u"ReportSort1Listindex", QString::number(c.s1));
    pool().Report.SetText(u"ReportSort2Listindex", QString::number(c.s2));
    pool().Report.SetText(u"ReportSort3Listindex", QString::number(c.s3));
    Report("ST", "A");
    print_forms::PrintIt dialog;
    ASSERT_TRUE(answerer().Prompts().isEmpty()) << "stored choices raise no message";
    SortField(dialog, c.field)->setCurrentIndex(c.choice);
    EXPECT_EQ(answerer().Prompts(), QStringList{c.message});
    EXPECT_EQ(SortField(dialog, c.field)->currentIndex(), c.after);
  }
}

}  // namespace
}  // namespace printforms_test
