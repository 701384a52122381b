// Themed Style, Page Orientation and Report File Names, driven by their controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <memory>
#include <optional>

#include "bracket/defaults.h"
#include "core/settings.h"
#include "pool/state.h"
#include "tests/support/answerer.h"
#include "tests/support/modaldialogs.h"
#include "tests/support/lookpool.h"
#include "tests/support/support.h"
#include "ui/reportsettings/forms/frmFileNames.h"
#include "ui/reportsettings/forms/frmPage.h"
#include "ui/reportsettings/forms/frmTheme.h"

namespace {

using testsupport::answerer;
using testsupport::Click;
using testsupport::ControlAs;

// Both the tests and the dialogs work on the global pool::state(), so a test sets record values
// before opening a form and reads the outcome back from the same records. Forms are destroyed at
// the end of their scope, but the state outlives them and would carry over into the next test
// without SetUp.
class SmallDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::AppSettings().SetDefaults();
    // The pool gets its shape first and then the new-pool defaults on top. Some tests rely on
    // those defaults without setting them, such as the padding of 5 or the file name in row 18.
    testsupport::ShapeLookPool(pool::state(), 64, "B");
    bracket::NewPoolDefaults(bracket::kPoolManagerCaller, pool::state());
    // Set last, so whatever the calls above leave here, a later "Y" can only come from the dialog
    // under test.
    pool::state().PoolChanged = QStringLiteral("N");
  }
  // The caller owns the form, and closing it only hides it. That is why tests can still ask
  // isVisible() after Ok or Cancel. Any record value the form should load has to be set before
  // this call.
  template <typename Form>
  std::unique_ptr<Form> Open() {
    auto form = std::make_unique<Form>();
    form->show();
    QApplication::setActiveWindow(form.get());
    return form;
  }
  // Returns the live record, not a copy. A test that compares before and after copies it into a
  // value first; keeping the reference would compare the record with itself.
  static pool::ReportRecord& Rec() { return pool::state().Report; }
  static pool::SetupRecord& SetupRec() { return pool::state().Setup; }
  static QLineEdit* Box(QWidget* form, const QString& name) { return ControlAs<QLineEdit>(form, name); }
  static QRadioButton* Option(QWidget* form, const QString& name) { return ControlAs<QRadioButton>(form, name); }
  static QString Changed() { return pool::state().PoolChanged; }
  // Called before the click that opens the colour dialog, because the answer must be waiting when
  // the dialog appears. An empty optional stands for cancelling.
  static void AnswerColorDialog(std::optional<QColor> colour) { testsupport::AnswerColorDialog(colour); }
  // Types the text key by key at the end of the box.
  static void TypeKeys(QLineEdit* box, const QString& text) {
    box->setFocus();
    // Moves the cursor without selecting, so the keys append to the text instead of replacing a
    // selection.
    box->end(false);
    for (const QChar c : text) {
      // The key code can be 0 because a line edit inserts the text carried by the event. sendEvent
      // delivers at once and does not take ownership, so an event on the stack is enough.
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(box, &press);
    }
  }
};

// ---- Themed Style ------------------------------------------------------------------------

constexpr const char* kPaddingBoxes[4] = {"txtFillerPaddingLeft", "txtFillerPaddingTop", "txtFillerPaddingRight",
                                          "txtFillerPaddingBottom"};
// Runs parallel to kPaddingBoxes: box i is stored in member i. Reordering one array without the
// other would make the tests check the wrong member.
constexpr const char16_t* kPaddingMembers[4] = {u"WebFillerPaddingLeft", u"WebFillerPaddingTop", u"WebFillerPaddingRight",
                                                u"WebFillerPaddingBottom"};

TEST_F(SmallDialogsTest, ThemedStyleLoadsTheMembersAndStoresEveryEdit) {
  // The first four values differ from what the edits below should store, so each check after Ok
  // proves a write: 2 becomes 1, "N" becomes "Y", 4 becomes 7 and 3 becomes 1.
  Rec().SetInt(u"WebThemedStyle", 2);
  Rec().SetText(u"WebUseBGImage", QStringLiteral("N"));
  Rec().SetInt(u"WebThemeNamingStyle", 4);
  Rec().SetInt(u"WebFillerBorderWidth", 3);
  Rec().SetInt(u"WebFillerPageColor", 0x112233);
  auto form = Open<reportsettings_forms::frmTheme>();
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Themed Style"));
  EXPECT_TRUE(Option(form.get(), "optHeaderOnly")->isChecked());
  EXPECT_FALSE(ControlAs<QCheckBox>(form.get(), "cbUseBGImage")->isChecked());
  auto* style = ControlAs<QComboBox>(form.get(), "cbStyleImage");
  auto* pixels = ControlAs<QComboBox>(form.get(), "cbHeaderPixels");
  EXPECT_EQ(style->count(), 7);
  EXPECT_EQ(style->currentText(), QStringLiteral("Pick'Em"));
  EXPECT_EQ(pixels->currentText(), QStringLiteral("3px"));
  EXPECT_EQ(Box(form.get(), "txtFillerPaddingTop")->text(), QStringLiteral("5"));
  EXPECT_EQ(form->PageFillerColorWork, 0x112233);
  EXPECT_EQ(ControlAs<QPushButton>(form.get(), "BUT_FillerColor")->toolTip(), QStringLiteral("Custom Color"));
  testsupport::Screenshot(form.get(), "frmTheme");

  Click(form.get(), "optFillPage");
  Click(form.get(), "cbUseBGImage");
  // Both lists store one more than the index: index 6 of the seven styles gives 7, and index 0 of
  // the pixel list gives 1.
  style->setCurrentIndex(6);
  pixels->setCurrentIndex(0);
  // Each answer serves the click right after it. Three different components per colour would
  // expose a swap of red and blue when the value is packed.
  AnswerColorDialog(QColor(1, 2, 3));
  Click(form.get(), "BUT_FillerColor");
  AnswerColorDialog(QColor(4, 5, 6));
  Click(form.get(), "BUT_FillerBorderColor");
  AnswerColorDialog(std::nullopt);  // cancelled: the working colour stays
  Click(form.get(), "BUT_PageFillerColor");
  // Blanks around a number, a minus sign and a fraction all pass the numeric check. 2.5 is stored
  // as 2, where rounding halves up would give 3.
  const char* paddings[4] = {" 12 ", "-3", "2.5", "0"};
  for (int i = 0; i < 4; ++i) Box(form.get(), kPaddingBoxes[i])->setText(paddings[i]);
  Click(form.get(), "BUT_Ok");
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(Rec().Int(u"WebThemedStyle"), 1);
  EXPECT_EQ(Rec().Text(u"WebUseBGImage"), QStringLiteral("Y"));
  EXPECT_EQ(Rec().Int(u"WebThemeNamingStyle"), 7);
  EXPECT_EQ(Rec().Int(u"WebFillerBorderWidth"), 1);
  // Red sits in the lowest byte: QColor(1, 2, 3) becomes 1 + 512 + 196608 = 197121, or 0x030201.
  EXPECT_EQ(Rec().Int(u"WebFillerColor"), 1 + 2 * 256 + 3 * 65536);
  EXPECT_EQ(Rec().Int(u"WebFillerBorderColor"), 4 + 5 * 256 + 6 * 65536);
  EXPECT_EQ(Rec().Int(u"WebFillerPageColor"), 0x112233);
  const int stored[4] = {12, -3, 2, 0};  // fractions round half to even
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Rec().Int(kPaddingMembers[i]), stored[i]) << i;
  EXPECT_EQ(Changed(), QStringLiteral("Y"));
}

TEST_F(SmallDialogsTest, ThemedStyleRefusesTheFirstPaddingThatIsNotNumeric) {
  // refused is the index into kPaddingBoxes of the box that must get the focus. The first case has
  // two bad boxes, "x" at 1 and blank at 2, and expects one message with the focus on box 1. An
  // empty box and the exponent form "1e2" both count as not numeric.
  const struct Case {
    const char* name;
    const char* texts[4];
    int refused;
  } kCases[] = {
      {"top and right", {"5", "x", "", "5"}, 1},
      {"bottom only", {"5", "5", "5", "1e2"}, 3},
      {"left blank", {"", "5", "5", "5"}, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Prompts are compared as a whole list, so a message left from the previous case would fail
    // this one.
    answerer().Clear();
    const pool::ReportRecord before = Rec();
    auto form = Open<reportsettings_forms::frmTheme>();
    // A valid edit beside the bad padding. If Ok stored anything before all paddings were checked,
    // this change would show up in the record image.
    Click(form.get(), "cbUseBGImage");
    for (int i = 0; i < 4; ++i) Box(form.get(), kPaddingBoxes[i])->setText(c.texts[i]);
    Click(form.get(), "BUT_Ok");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(answerer().Prompts(), QStringList{QStringLiteral("Filler padding must be numeric.")});
    EXPECT_EQ(form->focusWidget(), Box(form.get(), kPaddingBoxes[c.refused]));
    EXPECT_EQ(Rec().Image(), before.Image());
    EXPECT_EQ(Changed(), QStringLiteral("N"));
  }
}

TEST_F(SmallDialogsTest, ThemedStyleOkWithoutEditsMarksThePoolAndKeepsValuesWithoutAnEntry) {
  // Neither 0 nor 9 has an entry in its list, so both boxes open with nothing selected. Storing
  // index plus one regardless would leave 0 unchanged by chance but turn 9 into 0, so the border
  // width is the value that shows the store is skipped.
  Rec().SetInt(u"WebThemeNamingStyle", 0);
  Rec().SetInt(u"WebFillerBorderWidth", 9);
  const pool::ReportRecord before = Rec();
  {
    auto form = Open<reportsettings_forms::frmTheme>();
    EXPECT_EQ(ControlAs<QComboBox>(form.get(), "cbStyleImage")->currentIndex(), -1);
    EXPECT_EQ(ControlAs<QComboBox>(form.get(), "cbHeaderPixels")->currentIndex(), -1);
    Click(form.get(), "BUT_Ok");
  }
  EXPECT_EQ(Rec().Image(), before.Image());
  // Ok marks the pool even though the record is byte for byte the same.
  EXPECT_EQ(Changed(), QStringLiteral("Y"));

  // Cleared again, since the Ok above has set it and the Cancel below must be seen to leave it
  // alone.
  pool::state().PoolChanged = QStringLiteral("N");
  auto form = Open<reportsettings_forms::frmTheme>();
  Click(form.get(), "optHeaderOnly");
  Box(form.get(), "txtFillerPaddingLeft")->setText("7");
  Click(form.get(), "BUT_Cancel");
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(Rec().Image(), before.Image());
  EXPECT_EQ(Changed(), QStringLiteral("N"));
}

// ---- Page Orientation --------------------------------------------------------------------

const char16_t* const kOrientationMembers[17] = {
    u"DualSidedBracketsOrientation", u"SingleSidedBracketsOrientation", u"Report2Orientation", u"Report3Orientation",
    u"Report4Orientation",           u"Report5Orientation",             u"Report8Orientation", u"Report9Orientation",
    u"Report10Orientation",          u"Report11Orientation",            u"Report12Orientation", u"Report13Orientation",
    u"Report14Orientation",          u"Report15Orientation",            u"Report16Orientation", u"Report17Orientation",
    u"Report99Orientation"};
// One letter per entry of kOrientationMembers, by index: 0 is L for the dual-sided brackets, 1 is
// P for the single-sided ones. The index is also the row in the dialog but not always the report
// number, because the members skip numbers: row 12 is Report14Orientation and row 15 is
// Report17Orientation.
const char kDefaultOrientations[] = "LPLLLLPLPPPLPPPPP";

// Builds the control name of a row, for example "Landscape(12)".
QString RowButton(const char* name, int row) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(row); }

// With the page setup choice the rows are disabled, yet they are still filled from the record and
// written back on Ok.
TEST_F(SmallDialogsTest, PageOrientationKeepsThePageSetupChoiceWithTheRowsDisabled) {
  Rec().SetText(u"OrientationType", QStringLiteral("P"));
  Rec().SetText(u"Report2Orientation", QStringLiteral("P"));
  Rec().SetText(u"Report14Orientation", QStringLiteral("L"));
  Rec().SetText(u"Report17Orientation", QStringLiteral(" "));
  auto form = Open<reportsettings_forms::frmPage>();
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Page Orientation"));
  EXPECT_TRUE(Option(form.get(), "RB_UseCurrent")->isChecked());
  EXPECT_EQ(ControlAs<QLabel>(form.get(), "ReportName(6)")->text(), QStringLiteral("Champions Summary:"));
  for (int i = 0; i < 17; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(Option(form.get(), RowButton("Landscape", i))->isEnabled());
    EXPECT_FALSE(Option(form.get(), RowButton("Portrait", i))->isEnabled());
  }
  EXPECT_TRUE(Option(form.get(), "Portrait(2)")->isChecked());
  EXPECT_TRUE(Option(form.get(), "Landscape(12)")->isChecked());
  EXPECT_TRUE(Option(form.get(), "Portrait(15)")->isChecked());  // blank shows portrait
  testsupport::Screenshot(form.get(), "frmPage");
  Click(form.get(), "BUT_Ok");
  EXPECT_EQ(Rec().Text(u"OrientationType"), QStringLiteral("P"));
  EXPECT_EQ(Rec().Text(u"Report2Orientation"), QStringLiteral("P"));
  EXPECT_EQ(Rec().Text(u"Report14Orientation"), QStringLiteral("L"));
  EXPECT_EQ(Rec().Text(u"Report17Orientation"), QStringLiteral("P"));
  // Report17Orientation went from blank to "P", but nobody edited it, so the mark stays "N". Here
  // the mark follows edits, unlike in Themed Style, where Ok alone sets it.
  EXPECT_EQ(Changed(), QStringLiteral("N"));
}

TEST_F(SmallDialogsTest, PageOrientationMarksThePoolOnlyForAnEdit) {
  auto form = Open<reportsettings_forms::frmPage>();
  EXPECT_TRUE(Option(form.get(), "RB_UseReport")->isChecked());
  EXPECT_TRUE(Option(form.get(), "Landscape(0)")->isEnabled());
  // Switching to the page setup and back shows that the rows follow the option at once, without
  // reopening the dialog.
  Click(form.get(), "RB_UseCurrent");
  EXPECT_FALSE(Option(form.get(), "Landscape(0)")->isEnabled());
  Click(form.get(), "RB_UseReport");
  Click(form.get(), "Portrait(5)");
  Click(form.get(), "BUT_Ok");
  EXPECT_EQ(Rec().Text(u"Report5Orientation"), QStringLiteral("P"));
  EXPECT_EQ(Changed(), QStringLiteral("Y"));
}

TEST_F(SmallDialogsTest, PageOrientationDefaultsStoreTheTableOnlyOnOk) {
  Rec().SetText(u"OrientationType", QStringLiteral("P"));
  for (int i = 0; i < 17; ++i) {
    // Every row starts as the opposite of its default, so a row that the reset missed would keep
    // the wrong letter and fail the final loop.
    Rec().SetText(kOrientationMembers[i], kDefaultOrientations[i] == 'L' ? QStringLiteral("P") : QStringLiteral("L"));
  }
  const pool::ReportRecord before = Rec();
  // Cancel has to come first: it must leave the inverted values in place, and the Ok pass then
  // starts from them. The other way round, the snapshot comparison would fail.
  for (const char* close : {"BUT_Cancel", "BUT_Ok"}) {
    SCOPED_TRACE(close);
    auto form = Open<reportsettings_forms::frmPage>();
    Click(form.get(), "BUT_Reset");
    EXPECT_TRUE(Option(form.get(), "RB_UseReport")->isChecked());
    // The record holds "P", which disables the rows on loading, so an enabled row shows that the
    // reset also switched the option.
    EXPECT_TRUE(Option(form.get(), "Portrait(16)")->isEnabled());
    Click(form.get(), close);
    EXPECT_FALSE(form->isVisible());
    if (QLatin1String(close) == QLatin1String("BUT_Cancel")) {
      EXPECT_EQ(Rec().Image(), before.Image());
      EXPECT_EQ(Changed(), QStringLiteral("N"));
    }
  }
  EXPECT_EQ(Rec().Text(u"OrientationType"), QStringLiteral("R"));
  for (int i = 0; i < 17; ++i) EXPECT_EQ(Rec().Text(kOrientationMembers[i]), QString(QLatin1Char(kDefaultOrientations[i]))) << i;
  EXPECT_EQ(Changed(), QStringLiteral("Y"));
}

// ---- Report File Names -------------------------------------------------------------------

QString Row(int i) { return QStringLiteral("txtRpt(%1)").arg(i); }
// The blanks only separate the characters in the message. A blank itself is allowed in a file
// name, as "my scenarios" further down shows.
const QString kList = QStringLiteral("/ \\ : * ? \" < > |");

// Several cases enter two faults at once, and only the expected one may be reported. This pins the
// order of the checks, for instance a missing extension before a blank row.
TEST_F(SmallDialogsTest, FileNamesRefuseInTheOrderOfTheChecks) {
  // typed is applied on top of the loaded defaults, so boxes not listed stay valid. box is where
  // the focus must land. In the duplicate case "Our News" and "OUR NEWS " clash despite capitals
  // and the trailing blank, and row 3 is named in its own spelling.
  const struct Case {
    const char* name;
    std::vector<std::pair<QString, QString>> typed;  // box, text
    QString message;
    QString box;
  } kCases[] = {
      {"prefix before postfix", {{"txtFilePrefix", "a:b"}, {"txtFilePostfix", "c*"}},
       "This filename prefix contains one of the following invalid characters: " + kList, "txtFilePrefix"},
      {"postfix", {{"txtFilePostfix", "c|"}}, "This filename postfix contains one of the following invalid characters: " + kList,
       "txtFilePostfix"},
      {"no extension", {{"TXT_HTMLExtension", "  "}, {Row(0), ""}}, "A default extension is required.", "TXT_HTMLExtension"},
      {"no period", {{"TXT_HTMLExtension", "htm"}}, "The first position of the default extension should be a period.",
       "TXT_HTMLExtension"},
      {"character after the period", {{"TXT_HTMLExtension", ".a/b"}},
       "This default extension contains one of the following invalid characters: " + kList, "TXT_HTMLExtension"},
      {"blank row before a bad one", {{Row(4), "  "}, {Row(2), "x?y"}},
       "This filename contains one of the following invalid characters: " + kList, Row(2)},
      {"blank row", {{Row(4), "  "}}, "The filename cannot be blank.", Row(4)},
      {"duplicate in other capitals", {{Row(3), "Our News"}, {Row(9), "OUR NEWS "}},
       "You have entered a duplicate filename of Our News.", Row(3)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    // The whole state is copied because this dialog stores into two records, the extension in
    // Report and the names in Setup.
    const pool::State before = pool::state();
    auto form = Open<reportsettings_forms::frmFileNames>();
    for (const auto& [box, text] : c.typed) Box(form.get(), box)->setText(text);
    Click(form.get(), "BUT_Ok");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(answerer().Prompts(), QStringList{c.message});
    EXPECT_EQ(form->focusWidget(), Box(form.get(), c.box));
    EXPECT_EQ(pool::state().Setup.Image(), before.Setup.Image());
    EXPECT_EQ(pool::state().Report.Image(), before.Report.Image());
  }
}

TEST_F(SmallDialogsTest, FileNamesStoreAsTypedAndMarkThePool) {
  {
    // Ok without a change marks the pool too.
    const QByteArray setup = SetupRec().Image();
    auto unchanged = Open<reportsettings_forms::frmFileNames>();
    Click(unchanged.get(), "BUT_Ok");
    EXPECT_EQ(Changed(), QStringLiteral("Y"));
    EXPECT_EQ(SetupRec().Image(), setup);
    // Reset so that the second Ok has to set the mark by itself.
    pool::state().PoolChanged = QStringLiteral("N");
  }
  auto form = Open<reportsettings_forms::frmFileNames>();
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Report File Names"));
  EXPECT_EQ(Box(form.get(), Row(18))->text(), QStringLiteral("tournamententry"));
  EXPECT_EQ(ControlAs<QLabel>(form.get(), "lblRpt(10)")->text(), QStringLiteral("Configurable Standings:"));
  testsupport::Screenshot(form.get(), "frmFileNames");
  // The extension loses its surrounding blanks and is padded to its five places, and a lone period
  // is accepted. The prefix keeps its leading blank: " pre " becomes those five characters plus
  // five more blanks, ten in all.
  Box(form.get(), "TXT_HTMLExtension")->setText(" . ");
  Box(form.get(), "txtFilePrefix")->setText(" pre ");
  Box(form.get(), Row(5))->setText("my scenarios");
  Click(form.get(), "BUT_Ok");
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(Rec().Text(u"HTMLExtension"), QStringLiteral(".    "));
  EXPECT_EQ(SetupRec().Text(u"FilePrefix"), QStringLiteral(" pre      "));
  EXPECT_EQ(SetupRec().Text(u"ScenariosFile").trimmed(), QStringLiteral("my scenarios"));
  EXPECT_EQ(Changed(), QStringLiteral("Y"));
}

TEST_F(SmallDialogsTest, FileNamesDefaultsFollowTheHostedPagesAndWaitForOk) {
  // With this set to "Y" the extension box is disabled. The defaults button still has to replace
  // ".php" in it, although a user could not type there.
  SetupRec().SetText(u"FTPBKHoster", QStringLiteral("Y"));
  SetupRec().SetText(u"PlayerListFile", QStringLiteral("players"));
  SetupRec().SetText(u"FilePostfix", QStringLiteral("_x"));
  Rec().SetText(u"HTMLExtension", QStringLiteral(".php"));
  const pool::State before = pool::state();
  {
    auto form = Open<reportsettings_forms::frmFileNames>();
    EXPECT_FALSE(Box(form.get(), "TXT_HTMLExtension")->isEnabled());
    Click(form.get(), "btnDefault");
    EXPECT_EQ(Box(form.get(), "TXT_HTMLExtension")->text(), QStringLiteral(".htm"));
    EXPECT_EQ(Box(form.get(), Row(12))->text(), QStringLiteral("playerlisting"));
    Click(form.get(), "BUT_Cancel");
  }
  EXPECT_EQ(SetupRec().Image(), before.Setup.Image());
  EXPECT_EQ(Rec().Image(), before.Report.Image());
  EXPECT_EQ(Changed(), QStringLiteral("N"));

  // A fresh form loads the untouched records again, so the values stored below come from this
  // second press of the defaults button.
  auto form = Open<reportsettings_forms::frmFileNames>();
  Click(form.get(), "btnDefault");
  Click(form.get(), "BUT_Ok");
  EXPECT_EQ(Rec().Text(u"HTMLExtension"), QStringLiteral(".htm "));
  EXPECT_EQ(SetupRec().Text(u"PlayerListFile").trimmed(), QStringLiteral("playerlisting"));
  // The default postfix is blank, so "_x" has to be cleared and not just left alone.
  EXPECT_EQ(SetupRec().Text(u"FilePostfix").trimmed(), QString());
}

TEST_F(SmallDialogsTest, FileNameBoxesTakeNoMoreThanTheirMembersHold) {
  auto form = Open<reportsettings_forms::frmFileNames>();
  const struct Case {
    QString box;
    int width;
  } kCases[] = {{Row(0), 30}, {"txtFilePrefix", 10}, {"txtFilePostfix", 10}, {"TXT_HTMLExtension", 5}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.box.toStdString());
    QLineEdit* box = Box(form.get(), c.box);
    // The loaded default would use up part of the limit, so the box is emptied before typing.
    box->clear();
    // Three characters too many: the prefix box is sent 13 and must keep 10. The widths match the
    // stored members, as with the five places of the extension, so nothing typed is cut off on
    // storing.
    TypeKeys(box, QString(c.width + 3, QLatin1Char('a')));
    EXPECT_EQ(box->text(), QString(c.width, QLatin1Char('a')));
  }
}

}  // namespace
