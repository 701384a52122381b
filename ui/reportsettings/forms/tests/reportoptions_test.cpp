#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <memory>
#include <optional>

#include "bracket/defaults.h"
#include "core/help.h"
#include "core/services.h"
#include "core/settings.h"
#include "pool/colortables.h"
#include "pool/state.h"
#include "reports/html/colors.h"
#include "setup/templates.h"
#include "tests/support/answerer.h"
#include "tests/support/modaldialogs.h"
#include "tests/support/lookpool.h"
#include "tests/support/support.h"
#include "ui/reportsettings/forms/frmReportOptions.h"
#include "ui/reportsettings/optionchecks.h"

namespace {

using reportsettings_forms::frmReportOptions;
using testsupport::answerer;
using testsupport::Click;
using testsupport::ControlAs;

// Colours are whole numbers with red in the lowest byte, as RgbOf builds them. Black and white
// read the same in either byte order, but other colours do not.
constexpr qint64 kBlack = 0;
constexpr qint64 kWhite = 0xFFFFFF;

// Packs a colour the way the record stores it, red first: QColor(10, 20, 30) gives 10 + 5120 +
// 1966080 = 1971210. This is the reverse of the usual 0xRRGGBB, so QColor(200, 0, 0) is plain 200.
qint64 RgbOf(const QColor& c) { return c.red() + 256 * c.green() + 65536 * c.blue(); }

// The pool state, settings, template record, services and dialog hooks are all global, so the
// fixture sets them anew before a test. Services and hooks are also put back afterwards, because
// tests replace them with lambdas that capture local variables.
class ReportOptionsTest : public ::testing::Test {
 protected:
  // The template record is filled after Shape and supplies what the Defaults button later
  // restores: D selects paper bracket entry 1, S selects web bracket entry 0, Y checks the regions
  // box, and theme 2 is the sport the pool's theme must match.
  void SetUp() override {
    core::AppSettings().SetDefaults();
    savedServices_ = core::services();
    savedHooks_ = reportsettings_forms::reportOptionsHooks();
    Shape(64);
    setup::TemplateRecord& t = setup::templateRecord();
    t = setup::TemplateRecord{};
    t.PaperBracketStyle = QStringLiteral("D");
    t.WebBracketStyle = QStringLiteral("S");
    t.PrintRegions = QStringLiteral("Y");
    t.ThemeColor = 2;  // Basketball
  }
  // Without this, a later test could call a hook whose captured locals no longer exist.
  void TearDown() override {
    core::services() = savedServices_;
    reportsettings_forms::reportOptionsHooks() = savedHooks_;
  }

  // Gives the global pool the wanted number of teams and a fresh report record. It may be called
  // again inside a test, which drops every earlier change to the report record, so a test's own
  // values have to be set after it.
  void Shape(int size) {
    testsupport::ShapeLookPool(pool::state(), size, "B");
    bracket::NewPoolDefaults(bracket::kPoolManagerCaller, pool::state());
    // The report record filled by NewPoolDefaults is carried across the second ShapeLookPool call.
    // The pool thus ends with the look pool's shape but a new pool's report options.
    const pool::ReportRecord report = pool::state().Report;
    testsupport::ShapeLookPool(pool::state(), size, "B");
    pool::state().Report = report;
    SetupRec().SetInt(u"TemplateType", 5);
    SetupRec().SetText(u"ReportDefaultDir", QStringLiteral("/home/pools/reports"));
    SetupRec().SetText(u"ReportWebDefaultDir", QStringLiteral("/home/pools/web"));
    SetupRec().SetText(u"ReportPackageDefaultDir", QStringLiteral("/home/pools/package"));
    const char* const rounds[7] = {"First Round", "Second Round", "Sweet 16", "Elite 8", "Final Four", "Final", "Champion"};
    for (int r = 1; r <= 6; ++r) SetupRec().SetText(QStringLiteral("Round%1_Name").arg(r), QString::fromLatin1(rounds[r - 1]));
    SetupRec().SetText(u"Champion_Name", QStringLiteral("Champion"));
    // Reset last, after all the setup writes, so that a Y seen by a test can only come from the
    // form.
    pool::state().PoolChanged = QStringLiteral("N");
  }
  // The form is shown without a modal loop and is owned by the test. It therefore outlives Ok and
  // Cancel, and OptionsAccepted and the boxes can still be read after either button.
  std::unique_ptr<frmReportOptions> Open() {
    auto form = std::make_unique<frmReportOptions>();
    form->show();
    return form;
  }
  static pool::ReportRecord& Rec() { return pool::state().Report; }
  static pool::SetupRecord& SetupRec() { return pool::state().Setup; }
  template <typename T>
  static T* C(QWidget* form, const QString& name) {
    return ControlAs<T>(form, name);
  }
  // Ok, Cancel and Defaults exist once per tab as an indexed set, so the button pressed is the one
  // on the frame now showing. VisibleFrame counts from 0 while SelectTab counts from 1: after
  // SelectTab(4), "BUT_Ok" becomes "BUT_Ok(3)".
  static void Press(frmReportOptions* form, const char* array) {
    Click(form, QStringLiteral("%1(%2)").arg(QString::fromLatin1(array)).arg(form->VisibleFrame));
  }
  static void Type(QWidget* form, const char* box, const QString& text) { C<QLineEdit>(form, QString::fromLatin1(box))->setText(text); }
  static QString Text(QWidget* form, const QString& box) { return C<QLineEdit>(form, box)->text(); }
  // Reads the colour from the label's palette, that is, what the preview really shows and not what
  // the form has in WorkingColors.
  static qint64 Fore(QWidget* form, const char* label) {
    return RgbOf(C<QLabel>(form, QString::fromLatin1(label))->palette().color(QPalette::WindowText));
  }
  static qint64 Back(QWidget* form, const char* label) {
    return RgbOf(C<QLabel>(form, QString::fromLatin1(label))->palette().color(QPalette::Window));
  }
  static QString Title(QWidget* form, const char* frame) { return C<QGroupBox>(form, QString::fromLatin1(frame))->title(); }
  static void AnswerColorDialog(std::optional<QColor> colour) { testsupport::AnswerColorDialog(colour); }
  // Must be called before the click that opens the dialog. The click does not return until the
  // dialog closes, so the answer is queued as a zero timer and runs inside the dialog's own event
  // loop. An empty value cancels the dialog.
  static void AnswerFontDialog(std::optional<QFont> font) {
    QTimer::singleShot(0, [font] {
      auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      if (font) {
        dialog->setCurrentFont(*font);
        dialog->accept();
      } else {
        dialog->reject();
      }
    });
  }

 private:
  core::Services savedServices_;
  reportsettings_forms::ReportOptionsHooks savedHooks_;
};

// Beyond the first view of the window, this pins the shared layout of the colour lists: 21
// entries, with 19 for Default and 20 for Custom. Other tests rely on those two indexes.
TEST_F(ReportOptionsTest, OpensOnGeneralWithItsNineTabsAndFullColourLists) {
  // The wording follows the template type: with this one the captions say quadrants, so the type
  // has to be in place before the form is built.
  SetupRec().SetInt(u"TemplateType", 120);  // a quadrant template
  auto form = Open();
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Report Options"));
  auto* strip = C<QTabBar>(form.get(), QStringLiteral("ReportStrip"));
  QStringList captions;
  for (int i = 0; i < strip->count(); ++i) captions << strip->tabText(i);
  EXPECT_EQ(captions, (QStringList{"General", "Header 1", "Header 2", "Body", "Footer", "Web", "Web Folders",
                                   "Paper/PDF", "Not Ready"}));
  EXPECT_EQ(strip->currentIndex(), 0);
  EXPECT_EQ(form->CurrentTab, QStringLiteral("G"));
  EXPECT_TRUE(C<QWidget>(form.get(), QStringLiteral("ReportFrame(0)"))->isVisible());
  EXPECT_FALSE(C<QWidget>(form.get(), QStringLiteral("ReportFrame(5)"))->isVisible());
  EXPECT_TRUE(C<QPushButton>(form.get(), QStringLiteral("BUT_Ok(0)"))->isDefault());
  EXPECT_EQ(core::HelpContextId(), 7);
  EXPECT_EQ(form->OptionsChanged, QStringLiteral("N"));
  EXPECT_EQ(C<QCheckBox>(form.get(), QStringLiteral("CB_IncludeRegions"))->text(), QStringLiteral("Include quadrants"));
  EXPECT_EQ(C<QLabel>(form.get(), QStringLiteral("LAB_AssignmentSpacing"))->text(), QStringLiteral("Quadrant Spacing:"));
  for (const char* list : {"TitleForeColor", "LineColor", "HeadingBackColor", "VisitedlinkForeColor", "HoverForeColor",
                           "BodyBackgroundColor", "BorderBackgroundColor"}) {
    SCOPED_TRACE(list);
    auto* combo = C<QComboBox>(form.get(), QString::fromLatin1(list));
    EXPECT_EQ(combo->count(), 21);
    EXPECT_EQ(combo->itemText(19), QStringLiteral("Default"));
    EXPECT_EQ(combo->itemText(20), QStringLiteral("Custom"));
  }
  // The frames captioned for the title edit the other element's members.
  Rec().SetInt(u"SubTitleFontSize", 31);
  auto again = Open();
  // The second form sees 31 because the working fonts are loaded from the record at opening, so
  // the first form would still hold the earlier size.
  EXPECT_EQ(again->WorkingFonts.value(QStringLiteral("SubTitle")).Size, 31);
}

// Opening and accepting an untouched form must give back the same record, apart from codes the
// form does not know, which become a valid choice. Those corrections do not count as a user's
// change: PoolChanged stays N even though bytes of the record differ.
TEST_F(ReportOptionsTest, OkWithoutEditsKeepsTheRecordButItsNormalisations) {
  // One row is a member, the value put in before opening and the value expected after Ok. Unknown
  // codes fall back, such as footer Q to C or not-ready 7 to 1, and a blank or unknown font flag
  // becomes Y. The rows with equal values show that valid data passes through unchanged.
  const struct {
    const char16_t* member;
    const char* value;
    const char* stored;
  } kValues[] = {{u"PaperBracketStyle", "X", "D"}, {u"WebBracketStyle", "S", "S"}, {u"Footer", "Q", "C"},
                 {u"NotReady", "7", "1"},          {u"TitleFontBold", " ", "Y"},   {u"DataFontItalic", "?", "Y"},
                 {u"FooterFontBold", "N", "N"},    {u"LineSize", "37", "37"},      {u"CustomFooter", "Our footer", "Our footer"},
                 {u"ThemeColor", "6", "6"},        {u"ThemeColorCustom", "1193046", "1193046"},
                 {u"UseCustomBracketPrint", "Y", "Y"}, {u"PrintRegions", "", "N"}, {u"Round2WidthD", "1234", "1234"}, {u"Class", "0", "0"}};
  for (const auto& v : kValues) ASSERT_TRUE(Rec().SetValue(v.member, QString::fromLatin1(v.value))) << v.value;
  // Kept at N to agree with the Class value 0 in the table, because that entry of the class list
  // unchecks the hover box.
  Rec().SetText(u"UseHover", QStringLiteral("N"));
  pool::ReportRecord expected = Rec();
  for (const auto& v : kValues) expected.SetValue(v.member, QString::fromLatin1(v.stored));
  const QByteArray setupBefore = SetupRec().Image();

  auto form = Open();
  Press(form.get(), "BUT_Ok");
  EXPECT_TRUE(form->OptionsAccepted);
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("N"));
  // Compares the whole record image, so a member missing from the table is caught too if Ok alters
  // it. Only the first differing byte is reported, since one wrong member can upset many bytes.
  for (int offset = 0; offset < expected.Size(); ++offset) {
    if (Rec().Image()[offset] != expected.Image()[offset]) {
      ADD_FAILURE() << "byte " << 30001 + offset << " changed";
      break;
    }
  }
  EXPECT_EQ(SetupRec().Image(), setupBefore);
}

// This correction is made in the record itself while the form opens, unlike the other out-of-range
// list values, which wait for Ok. Cancel therefore does not bring 99 back, and the pool is still
// not marked as changed.
TEST_F(ReportOptionsTest, AStoredHyperlinkStyle99ShowsDropDownAndHoldsOneEvenAfterCancel) {
  Rec().SetInt(u"HyperlinkStyle", 99);
  auto form = Open();
  EXPECT_EQ(C<QComboBox>(form.get(), QStringLiteral("HyperlinkStyle"))->currentText(), QStringLiteral("Drop-down"));
  Press(form.get(), "BUT_Cancel");
  EXPECT_FALSE(form->OptionsAccepted);
  EXPECT_EQ(Rec().Int(u"HyperlinkStyle"), 1);
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("N"));
}

// OptionsChanged alone does not tell whether something was edited. Choosing a line colour leaves
// it at N, and Ok finds the change by comparing the list's index with the stored number.
TEST_F(ReportOptionsTest, ListsAreComparedAtOkSoAListWithoutAHandlerMarksTheChange) {
  auto form = Open();
  C<QComboBox>(form.get(), QStringLiteral("LineColor"))->setCurrentIndex(5);
  EXPECT_EQ(form->OptionsChanged, QStringLiteral("N"));
  Press(form.get(), "BUT_Ok");
  EXPECT_EQ(Rec().Int(u"LineColor"), 5);
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("Y"));
}

// A number with no entry in its list is shown as the default entry, for example heading alignment
// 9 as entry 2. The record keeps the 9 until Ok, which stores 2 and marks the pool as changed
// because the two differ.
TEST_F(ReportOptionsTest, AStoredValueOutsideItsListOpensOnTheDefaultsEntryAndOkCountsItAsAChange) {
  const struct {
    const char16_t* member;
    int value;
    const char* list;
    int shown;
  } kCases[] = {{u"HeadingAlign", 9, "HeadingAlign", 2},   {u"TitleForeColor", 40, "TitleForeColor", 15},
                {u"WebStyle", -3, "WebStyle", 2},           {u"ThemeColor", 12, "ThemeColor", 2},
                {u"HyperlinkLocation", 6, "HyperlinkLocation", 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.list);
    // Starts a case from a fresh report record, so the value stored by the previous case's Ok
    // cannot reach this one.
    Shape(64);
    Rec().SetInt(u"ThemeColor", 2);
    Rec().SetInt(u"WebStyle", 2);
    // Written after the two good values above, so that the WebStyle and ThemeColor cases replace
    // them with their own bad number.
    Rec().SetInt(c.member, c.value);
    auto form = Open();
    EXPECT_EQ(C<QComboBox>(form.get(), QString::fromLatin1(c.list))->currentIndex(), c.shown);
    EXPECT_EQ(Rec().Int(c.member), c.value);  // nothing stored before Ok
    form->SelectTab(6);                       // to "Web", where the theme check passes for Basketball
    Press(form.get(), "BUT_Ok");
    EXPECT_TRUE(form->OptionsAccepted);
    EXPECT_EQ(Rec().Int(c.member), c.shown);
    EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("Y"));
  }
}

// Leaving a tab runs that tab's checks first. When they fail, SelectTab returns false, and the
// strip, CurrentTab and the visible frame's tab stay where they were, with the offending text
// selected for retyping.
TEST_F(ReportOptionsTest, ARefusedTabChangeKeepsTheStripWithTheMessageAndTheHelpFollowsTheTab) {
  auto form = Open();
  Type(form.get(), "TXT_LineSize", QStringLiteral("abc"));
  EXPECT_FALSE(form->SelectTab(2));
  EXPECT_EQ(answerer().Prompts(), QStringList{"Line size must be numeric."});
  EXPECT_EQ(C<QTabBar>(form.get(), QStringLiteral("ReportStrip"))->currentIndex(), 0);
  EXPECT_EQ(form->CurrentTab, QStringLiteral("G"));
  EXPECT_EQ(form->ValidationFailed, QStringLiteral("Y"));
  EXPECT_EQ(C<QLineEdit>(form.get(), QStringLiteral("TXT_LineSize"))->selectedText(), QStringLiteral("abc"));

  // 100 is still accepted as a line size; the next test shows 101 being refused.
  Type(form.get(), "TXT_LineSize", QStringLiteral("100"));
  EXPECT_TRUE(form->SelectTab(4));
  EXPECT_EQ(form->CurrentTab, QStringLiteral("B"));
  // Tab 4 is frame 3, and the default button moves with it: Enter must press the Ok of the visible
  // frame, not the one left behind on General.
  EXPECT_EQ(form->VisibleFrame, 3);
  EXPECT_EQ(core::HelpContextId(), 83);
  EXPECT_TRUE(C<QPushButton>(form.get(), QStringLiteral("BUT_Ok(3)"))->isDefault());
  EXPECT_FALSE(C<QPushButton>(form.get(), QStringLiteral("BUT_Ok(0)"))->isDefault());
  // Header 1, Header 2 and Footer never refuse to be left.
  for (int tab : {2, 3, 5, 3}) ASSERT_TRUE(form->SelectTab(tab));
  // The walk above ends on tab 3, so this is the help number of Header 2.
  EXPECT_EQ(core::HelpContextId(), 63);
}

// Ok validates only the tab on screen but stores all of them. The bad cell padding of 50 on the
// Body tab survives an Ok given on General, while a refused Ok stores nothing, not even valid
// edits made on another tab.
TEST_F(ReportOptionsTest, OkChecksTheShownTabOnlyAndARefusedOkStoresNoTab) {
  Rec().SetInt(u"CellPadding", 50);  // the Body check would refuse it
  Rec().SetInt(u"LineSize", 3);
  auto form = Open();
  ASSERT_TRUE(form->SelectTab(9));
  C<QRadioButton>(form.get(), QStringLiteral("RB_DisplayNotReady"))->setChecked(true);
  C<QPlainTextEdit>(form.get(), QStringLiteral("txtNotReady"))->setPlainText(QStringLiteral("  "));
  // Displaying a text needs a text, and one made of spaces counts as empty, so the Not Ready tab
  // cannot be left.
  EXPECT_FALSE(form->SelectTab(1));
  EXPECT_EQ(answerer().Prompts(), QStringList{"You must enter the information you want displayed."});
  C<QPlainTextEdit>(form.get(), QStringLiteral("txtNotReady"))->setPlainText(QStringLiteral("Soon."));
  ASSERT_TRUE(form->SelectTab(1));
  // One above the accepted limit. The Not Ready edits are valid by now, which makes the unchanged
  // record below proof that a refusal holds back the other tabs as well.
  Type(form.get(), "TXT_LineSize", QStringLiteral("101"));
  Press(form.get(), "BUT_Ok");
  EXPECT_FALSE(form->OptionsAccepted);
  EXPECT_EQ(Rec().Text(u"NotReady").trimmed(), QStringLiteral("2"));  // the new pool's value, untouched
  EXPECT_EQ(Rec().Int(u"LineSize"), 3);
  Type(form.get(), "TXT_LineSize", QStringLiteral("4.5"));
  Press(form.get(), "BUT_Ok");
  EXPECT_TRUE(form->OptionsAccepted);
  // 4.5 lies midway between 4 and 5 and goes to the even one. Plain rounding up would store 5
  // here.
  EXPECT_EQ(Rec().Int(u"LineSize"), 4);  // halves to even
  EXPECT_EQ(Rec().Int(u"CellPadding"), 50);
  EXPECT_EQ(Rec().Text(u"NotReady").trimmed(), QStringLiteral("3"));
  EXPECT_EQ(Rec().Text(u"NotReadyText").trimmed(), QStringLiteral("Soon."));
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("Y"));
}

// Defaults change controls and working values only. The line size of 7 typed on General has to
// survive a reset pressed on Body, and the record must stay identical byte for byte once the form
// is cancelled.
TEST_F(ReportOptionsTest, DefaultsResetTheShownTabOnlyAndCancelStoresNothing) {
  const QByteArray before = Rec().Image();
  auto form = Open();
  Type(form.get(), "TXT_LineSize", QStringLiteral("7"));
  ASSERT_TRUE(form->SelectTab(4));
  Type(form.get(), "TXT_CellPadding", QStringLiteral("5"));
  C<QComboBox>(form.get(), QStringLiteral("HeadingAlign"))->setCurrentIndex(0);
  Press(form.get(), "BUT_Reset");
  EXPECT_EQ(Text(form.get(), QStringLiteral("TXT_CellPadding")), QStringLiteral("2"));
  EXPECT_EQ(C<QComboBox>(form.get(), QStringLiteral("HeadingAlign"))->currentIndex(), 2);
  // The default heading background is no list colour, so the list stands on Custom and the colour
  // itself is in WorkingColors: red 255, green 255, blue 225.
  EXPECT_EQ(C<QComboBox>(form.get(), QStringLiteral("HeadingBackColor"))->currentIndex(), 20);
  EXPECT_EQ(form->WorkingColors.value(QStringLiteral("HeadingBackColor")), 255 + 256 * 255 + 65536 * 225);
  // The two row shades are greys: 14737632 is 224 in all three channels and 15329769 is 233.
  EXPECT_EQ(form->WorkingColors.value(QStringLiteral("DataOddBackColor")), 14737632);
  EXPECT_EQ(form->WorkingColors.value(QStringLiteral("DataEvenBackColor")), 15329769);
  EXPECT_EQ(Text(form.get(), QStringLiteral("TXT_LineSize")), QStringLiteral("7"));
  EXPECT_EQ(form->OptionsChanged, QStringLiteral("Y"));
  Press(form.get(), "BUT_Cancel");
  EXPECT_EQ(Rec().Image(), before);
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("N"));
}

// Defaults come from several sources: fixed values, the template record, the font name in the
// settings and the folders in the setup record. Values are stored or edited away from the default
// first, so that a reset that does nothing would fail.
TEST_F(ReportOptionsTest, DefaultsOfTheOtherTabsFollowTheirColumnAndTheTemplate) {
  // The trailing spaces are deliberate: the default font name has to come out trimmed as Arial.
  core::AppSettings().SetValue(QStringLiteral("Report Font Name"), QStringLiteral("Arial  "));
  Rec().SetText(u"BackImage", QStringLiteral("http://example.test/back.png"));
  Rec().SetText(u"CSSFile", QStringLiteral("/x/site.css"));
  Rec().SetText(u"GenericEntry", QStringLiteral("/x/entry.htm"));
  auto form = Open();
  Press(form.get(), "BUT_Reset");  // General
  EXPECT_EQ(C<QComboBox>(form.get(), QStringLiteral("lstPaperBracket"))->currentIndex(), 1);
  EXPECT_EQ(C<QComboBox>(form.get(), QStringLiteral("lstWebBracket"))->currentIndex(), 0);
  EXPECT_TRUE(C<QCheckBox>(form.get(), QStringLiteral("CB_IncludeRegions"))->isChecked());
  const frmReportOptions::WorkingFont title = form->WorkingFonts.value(QStringLiteral("Title"));
  EXPECT_EQ(title.Name, QStringLiteral("Arial"));
  EXPECT_TRUE(title.Bold);
  EXPECT_EQ(title.Size, 10);
  const frmReportOptions::WorkingFont subTitle = form->WorkingFonts.value(QStringLiteral("SubTitle"));
  EXPECT_TRUE(subTitle.Italic);
  EXPECT_EQ(subTitle.Size, 22);
  EXPECT_EQ(C<QComboBox>(form.get(), QStringLiteral("SubTitleForeColor"))->currentIndex(), 15);

  ASSERT_TRUE(form->SelectTab(6));
  C<QComboBox>(form.get(), QStringLiteral("WebStyle"))->setCurrentIndex(0);
  Type(form.get(), "TXT_SecondaryFont", QStringLiteral("Serif"));
  Press(form.get(), "BUT_Reset");
  EXPECT_EQ(C<QComboBox>(form.get(), QStringLiteral("WebStyle"))->currentText(), QStringLiteral("Themed"));
  EXPECT_EQ(C<QComboBox>(form.get(), QStringLiteral("ThemeColor"))->currentText(), QStringLiteral("Basketball"));
  EXPECT_EQ(Text(form.get(), QStringLiteral("TXT_SecondaryFont")), QStringLiteral("Verdana, Arial, Helvetica, Sans-Serif"));
  // The background image address is on the Web tab too, but its Defaults button leaves it as
  // stored.
  EXPECT_EQ(Text(form.get(), QStringLiteral("TXT_BackImage")), QStringLiteral("http://example.test/back.png"));
  EXPECT_EQ(form->WorkingColors.value(QStringLiteral("HyperlinkForeColor")), 5451787);
  EXPECT_EQ(C<QComboBox>(form.get(), QStringLiteral("VisitedlinkForeColor"))->currentIndex(), 19);

  ASSERT_TRUE(form->SelectTab(7));
  Press(form.get(), "BUT_Reset");
  // Here the file boxes are emptied, including the entry file and style sheet stored above, while
  // the folder boxes below return to the setup record's folders and do not go blank.
  for (const char* box : {"TXT_HeaderHTMLFile", "TXT_FooterHTMLFile", "TXT_MetaHTMLFile", "TXT_GenericEntry", "TXT_CSSFile"}) {
    EXPECT_EQ(Text(form.get(), QString::fromLatin1(box)), QString()) << box;
  }
  EXPECT_EQ(Text(form.get(), QStringLiteral("TXT_ReportDir")), QStringLiteral("/home/pools/reports"));
  EXPECT_EQ(Text(form.get(), QStringLiteral("TXT_PackageReportDir")), QStringLiteral("/home/pools/package"));

  ASSERT_TRUE(form->SelectTab(9));
  C<QRadioButton>(form.get(), QStringLiteral("RB_DisplayNotReady"))->setChecked(true);
  Press(form.get(), "BUT_Reset");
  EXPECT_TRUE(C<QRadioButton>(form.get(), QStringLiteral("RB_LeaveNotify"))->isChecked());
  EXPECT_EQ(C<QPlainTextEdit>(form.get(), QStringLiteral("txtNotReady"))->toPlainText(),
            QStringLiteral("This report is not yet available.  Check back later in the tournament."));
}

// Sixteen teams play four rounds, so the single bracket shows five widths, the fifth being the
// champion's, and the dual bracket shows four. Custom measures start switched on, so the reset has
// to both rewrite the boxes and disable them.
TEST_F(ReportOptionsTest, PaperDefaultsFor16TeamsSetTheRoundWidthsAndDisableTheMeasures) {
  Shape(16);
  Rec().SetText(u"UseCustomBracketPrint", QStringLiteral("Y"));
  auto form = Open();
  ASSERT_TRUE(form->SelectTab(8));
  EXPECT_TRUE(C<QLineEdit>(form.get(), QStringLiteral("TXT_GameHeightS"))->isEnabled());
  Press(form.get(), "BUT_Reset");
  // Collects only the visible boxes, in column order. The paper tab must be showing when this
  // runs, because a widget inside a hidden frame reports itself as not visible.
  const auto shown = [&](const std::vector<QString>& boxes) {
    QStringList texts;
    for (const QString& b : boxes) {
      if (C<QLineEdit>(form.get(), b)->isVisible()) texts << Text(form.get(), b);
    }
    return texts;
  };
  EXPECT_EQ(shown(reportsettings::SingleWidthBoxes()), (QStringList{"1500", "1000", "1000", "1000", "1000"}));
  EXPECT_EQ(shown(reportsettings::DualWidthBoxes()), (QStringList{"1500", "1000", "1000", "1000"}));
  EXPECT_EQ(Text(form.get(), QStringLiteral("TXT_ChampionWidthS")), QStringLiteral("0"));
  EXPECT_FALSE(C<QCheckBox>(form.get(), QStringLiteral("CB_CustomBracket"))->isChecked());
  int disabled = 0;
  // Searches the whole form, not only this tab, so a box wrongly disabled elsewhere would also
  // break the count of 21.
  for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
    if (box->objectName().startsWith(QLatin1String("TXT_")) && !box->isEnabled()) ++disabled;
  }
  EXPECT_EQ(disabled, 21);
  for (const char* box : {"TXT_HeadingTop", "TXT_HeadingLeft", "TXT_BodyTop", "TXT_BodyLeft"}) {
    EXPECT_TRUE(C<QLineEdit>(form.get(), QString::fromLatin1(box))->isEnabled()) << box;
  }
  // The box toggles the 21 boxes.
  C<QCheckBox>(form.get(), QStringLiteral("CB_CustomBracket"))->setChecked(true);
  EXPECT_TRUE(C<QLineEdit>(form.get(), QStringLiteral("TXT_Round6WidthD"))->isEnabled());
  EXPECT_TRUE(C<QLineEdit>(form.get(), QStringLiteral("TXT_RegionSpacingD"))->isEnabled());
}

// Eight teams need three rounds, which are rounds 4 to 6 of the record. The boxes are filled from
// the left, so box n shows round n + 3, and box 4 shows the champion. Ok has to shift the values
// back the same way and set the unused rounds 1 to 3 to zero.
TEST_F(ReportOptionsTest, AnEightTeamPoolShowsRoundsFourToTheChampionAndStoresZeroBeforeThem) {
  Shape(8);
  for (int r = 1; r <= 6; ++r) {
    // Every member gets its own number, so a value read from the wrong column is recognised at
    // once: 400 in box 1 can only be round 4 of the single bracket, and 401 only round 4 of the
    // dual one.
    Rec().SetInt(QStringLiteral("Round%1WidthS").arg(r), 100 * r);
    Rec().SetInt(QStringLiteral("Round%1WidthD").arg(r), 100 * r + 1);
  }
  Rec().SetInt(u"ChampionWidthS", 777);
  auto form = Open();
  ASSERT_TRUE(form->SelectTab(8));
  QStringList labels;
  for (const char* name : {"R1_Width", "R2_Width", "R3_Width", "R4_Width", "R5_Width", "R6_Width", "Champion_Width"}) {
    auto* label = C<QLabel>(form.get(), QString::fromLatin1(name));
    if (label->isVisible()) labels << label->text();
  }
  EXPECT_EQ(labels, (QStringList{"Elite 8:", "Final Four:", "Final:", "Champion:"}));
  EXPECT_EQ(Text(form.get(), QStringLiteral("TXT_Round1WidthS")), QStringLiteral("400"));
  EXPECT_EQ(Text(form.get(), QStringLiteral("TXT_Round4WidthS")), QStringLiteral("777"));
  EXPECT_TRUE(C<QLineEdit>(form.get(), QStringLiteral("TXT_Round3WidthD"))->isVisible());
  EXPECT_FALSE(C<QLineEdit>(form.get(), QStringLiteral("TXT_Round4WidthD"))->isVisible());
  C<QCheckBox>(form.get(), QStringLiteral("CB_CustomBracket"))->setChecked(true);
  Type(form.get(), "TXT_Round2WidthS", QStringLiteral("555"));  // shows round 5
  Press(form.get(), "BUT_Ok");
  ASSERT_TRUE(form->OptionsAccepted);
  EXPECT_EQ(Rec().Int(u"Round5WidthS"), 555);
  // The dual width was not edited, yet it also made the trip from round 4 to box 1 and back.
  EXPECT_EQ(Rec().Int(u"Round4WidthD"), 401);
  EXPECT_EQ(Rec().Int(u"ChampionWidthS"), 777);
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(Rec().Int(QStringLiteral("Round%1WidthS").arg(r)), 0) << r;
    EXPECT_EQ(Rec().Int(QStringLiteral("Round%1WidthD").arg(r)), 0) << r;
  }
}

// Covers the checks that run when Ok is pressed on Body, Web, Web Folders and Paper/PDF. A refusal
// gives exactly one message, even when a second box on the tab is bad as well, and puts the focus
// on the box it names.
TEST_F(ReportOptionsTest, TheDialogChecksReadItsBoxesAndTheTemplate) {
  // The edit runs once its tab is showing. An empty focus name means that the case does not check
  // where the focus goes.
  const struct {
    const char* name;
    int tab;
    std::function<void(QWidget*)> edit;
    const char* message;
    const char* focus;
  } kCases[] = {
      {"bad padding and spacing", 4,
       [](QWidget* f) {
         Type(f, "TXT_CellPadding", QStringLiteral("10"));
         Type(f, "TXT_CellSpacing", QStringLiteral("x"));
       },
       "Cell padding must be between 0 and 10.", "TXT_CellPadding"},
      {"football in a basketball pool", 6,
       [](QWidget* f) { C<QComboBox>(f, QStringLiteral("ThemeColor"))->setCurrentIndex(3); },
       "For Themed styles, the theme must match the sport being used by the pool.", ""},
      {"blank web folder", 7,
       [](QWidget* f) {
         Type(f, "TXT_ReportDir", QStringLiteral("/srv/reports//"));
         Type(f, "TXT_WebReportDir", QStringLiteral("   "));
       },
       "Folder name is required.", "TXT_WebReportDir"},
      {"large measure", 8,
       [](QWidget* f) {
         C<QCheckBox>(f, QStringLiteral("CB_CustomBracket"))->setChecked(true);
         Type(f, "TXT_GameHeightD", QStringLiteral("40000"));
       },
       "Game height must be between 0 and 32767.", "TXT_GameHeightD"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Prompts pile up in the shared answerer, so it is emptied for the comparison with a single
    // message to hold.
    answerer().Clear();
    auto form = Open();
    ASSERT_TRUE(form->SelectTab(c.tab));
    c.edit(form.get());
    Press(form.get(), "BUT_Ok");
    EXPECT_FALSE(form->OptionsAccepted);
    EXPECT_EQ(answerer().Prompts(), QStringList{QString::fromLatin1(c.message)});
    if (*c.focus) {
      // Asks the form, not the application, for its focus widget; this works even if the window
      // system never made the window active.
      EXPECT_EQ(form->focusWidget(), C<QWidget>(form.get(), QString::fromLatin1(c.focus)));
    }
  }
  auto form = Open();
  ASSERT_TRUE(form->SelectTab(7));
  Type(form.get(), "TXT_ReportDir", QStringLiteral("/srv/reports//"));
  Type(form.get(), "TXT_WebReportDir", QStringLiteral(" "));
  Press(form.get(), "BUT_Ok");
  // The reports folder has lost both trailing separators although Ok was refused for the blank web
  // folder: the cleaning is done in the box itself, before the later check fails.
  EXPECT_EQ(Text(form.get(), QStringLiteral("TXT_ReportDir")), QStringLiteral("/srv/reports"));
  // A custom tournament takes any sport theme.
  SetupRec().SetInt(u"TemplateType", setup::CUSTOM_TEMPLATE_TYPE);
  auto custom = Open();
  ASSERT_TRUE(custom->SelectTab(6));
  C<QComboBox>(custom.get(), QStringLiteral("ThemeColor"))->setCurrentIndex(3);
  // Leaving the tab runs the theme check, so a true result shows that football is accepted here,
  // whereas the same choice was refused for the basketball template.
  EXPECT_TRUE(custom->SelectTab(7));
}

// Font sizes are kept as whole points, with halves going to the even number, so 10.5 becomes 10
// and 11.5 becomes 12. The second part uses the real dialogs to show that cancelling leaves font,
// colour and the changed mark alone.
TEST_F(ReportOptionsTest, FontsTakeWholeSizesAndACancelledDialogChangesNothing) {
  auto form = Open();
  ASSERT_TRUE(form->SelectTab(3));
  // The desktop's font dialog offers whole sizes only; a chooser that gives a fraction stands in.
  double chosenSize = 0;
  // Returning true stands for a dialog closed with Ok. The size is captured by reference, so the
  // loop below can change it without installing the hook again.
  reportsettings_forms::reportOptionsHooks().ChooseFont = [&](QWidget*, QFont* font) {
    font->setFamily(QStringLiteral("Liberation Serif"));
    font->setPointSizeF(chosenSize);
    return true;
  };
  const struct {
    double size;
    int whole;
  } kCases[] = {{10.5, 10}, {11.5, 12}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.size);
    chosenSize = c.size;
    Click(form.get(), QStringLiteral("BUT_ScoringFont"));
    EXPECT_EQ(form->WorkingFonts.value(QStringLiteral("Scoring")).Size, c.whole);
    EXPECT_EQ(C<QLabel>(form.get(), QStringLiteral("LAB_ScoringFontPaper"))->font().pointSize(), c.whole);
  }
  EXPECT_EQ(form->WorkingFonts.value(QStringLiteral("Scoring")).Name, QStringLiteral("Liberation Serif"));
  // Puts the real chooser back, since the cancelled case has to go through an actual font dialog.
  reportsettings_forms::reportOptionsHooks().ChooseFont = &platform_forms::ChooseFont;
  // Cleared so that the last check speaks only about the two cancelled dialogs and not about the
  // fonts chosen above.
  form->OptionsChanged = QStringLiteral("N");
  const frmReportOptions::WorkingFont before = form->WorkingFonts.value(QStringLiteral("Comments"));
  AnswerFontDialog(std::nullopt);
  Click(form.get(), QStringLiteral("BUT_CommentsFont"));
  AnswerColorDialog(std::nullopt);
  Click(form.get(), QStringLiteral("BUT_CommentsForeColorCustom"));
  EXPECT_EQ(form->WorkingFonts.value(QStringLiteral("Comments")).Name, before.Name);
  EXPECT_EQ(C<QComboBox>(form.get(), QStringLiteral("CommentsForeColor"))->currentIndex(), 1);
  EXPECT_EQ(form->OptionsChanged, QStringLiteral("N"));
}

// Choosing a custom colour has to do three things: move the list to Custom, redraw the web and
// paper samples, and keep the number for Ok to store. The scoring colour is stored by an Ok
// pressed on General, so it must survive the change of tab.
TEST_F(ReportOptionsTest, ACustomColourSwitchesItsListAndRedrawsItsSamples) {
  auto form = Open();
  ASSERT_TRUE(form->SelectTab(3));
  AnswerColorDialog(QColor(10, 20, 30));
  Click(form.get(), QStringLiteral("BUT_ScoringForeColorCustom"));
  const qint64 chosen = 10 + 256 * 20 + 65536 * 30;
  EXPECT_EQ(C<QComboBox>(form.get(), QStringLiteral("ScoringForeColor"))->currentText(), QStringLiteral("Custom"));
  EXPECT_EQ(Fore(form.get(), "LAB_ScoringFontWeb"), chosen);
  EXPECT_EQ(Fore(form.get(), "LAB_ScoringFontPaper"), chosen);
  EXPECT_EQ(form->OptionsChanged, QStringLiteral("Y"));

  ASSERT_TRUE(form->SelectTab(1));
  AnswerColorDialog(QColor(200, 0, 0));
  Click(form.get(), QStringLiteral("BUT_LineColorCustom"));
  EXPECT_EQ(C<QComboBox>(form.get(), QStringLiteral("LineColor"))->currentIndex(), 20);
  Press(form.get(), "BUT_Ok");
  EXPECT_EQ(Rec().Int(u"LineColor"), 20);
  // 200 is pure red in the record's byte order; a swapped order would give 200 * 65536.
  EXPECT_EQ(Rec().Int(u"LineColorCustom"), 200);
  EXPECT_EQ(Rec().Int(u"ScoringForeColorCustom"), chosen);
}

// The filler page colour is an exception to the rule that nothing is stored before Ok. Choosing
// another theme writes it straight into the record, and Cancel does not undo it, while the theme
// number itself stays as stored.
TEST_F(ReportOptionsTest, TheThemeListWritesTheFillerColourAtOnceAndHeaderImagesMakeTheCustomThemeBlack) {
  Rec().SetInt(u"ThemeColor", 2);
  Rec().SetInt(u"WebFillerPageColor", 4242);
  Rec().SetText(u"WebUseBGImage", QStringLiteral("Y"));
  auto form = Open();
  ASSERT_TRUE(form->SelectTab(6));
  auto* theme = C<QComboBox>(form.get(), QStringLiteral("ThemeColor"));
  theme->setCurrentIndex(3);
  // The expected colour comes from the same function the reports use, given theme 3 and the filler
  // colour that was stored before the change.
  const qint32 football = reports::ThemeColorValue(3, 4242, 2, QStringLiteral("N"));
  EXPECT_EQ(Rec().Int(u"WebFillerPageColor"), football);
  theme->setCurrentIndex(2);  // the stored theme again: the filler colour stays
  EXPECT_EQ(Rec().Int(u"WebFillerPageColor"), football);
  theme->setCurrentIndex(6);
  EXPECT_EQ(form->WorkingColors.value(QStringLiteral("ThemeColor")), kBlack);
  AnswerColorDialog(QColor(0, 90, 200));
  Click(form.get(), QStringLiteral("BUT_ThemeColorCustom"));
  // With header images on, the custom theme stays black whatever colour the dialog returned.
  EXPECT_EQ(form->WorkingColors.value(QStringLiteral("ThemeColor")), kBlack);
  Press(form.get(), "BUT_Cancel");
  EXPECT_EQ(Rec().Int(u"WebFillerPageColor"), football);
  EXPECT_EQ(Rec().Int(u"ThemeColor"), 2);
}

// A white title would vanish on a white page, so the previews replace it with the theme's colour,
// or with black when there is no theme, and the frame title says which. The themed web style keeps
// its white title, so only its paper sample changes.
TEST_F(ReportOptionsTest, AWhiteTitleTakesTheThemeOrSafetyBlack) {
  Rec().SetInt(u"TitleForeColor", 15);
  Rec().SetInt(u"BodyBackgroundColor", 19);
  Rec().SetText(u"WebUseBGImage", QStringLiteral("N"));
  const struct {
    const char* name;
    int style;
    int theme;
    const char* paperFrame;
    const char* webFrame;
  } kCases[] = {{"basic, no theme", 0, 0, "Paper Preview (Safety Black)", "Web Preview (Safety Black)"},
                {"basic, football", 0, 3, "Paper Preview (Using Theme)", "Web Preview (Using Theme)"},
                {"themed, no theme", 2, 0, "Paper Preview (Safety Black)", "Web Preview"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Rec().SetInt(u"WebStyle", c.style);
    Rec().SetInt(u"ThemeColor", c.theme);
    Rec().SetInt(u"ThemeColorCustom", 0x102030);
    auto form = Open();
    EXPECT_EQ(Title(form.get(), "frmTitlePaper"), QString::fromLatin1(c.paperFrame));
    EXPECT_EQ(Title(form.get(), "frmTitleWeb"), QString::fromLatin1(c.webFrame));
    // The stored custom theme colour is what the samples show for a theme, even for football.
    // Giving it an unusual number makes it easy to tell from black and white.
    const qint64 substitute = c.theme ? 0x102030 : kBlack;
    EXPECT_EQ(Fore(form.get(), "LAB_TitleFontPaper"), substitute);
    EXPECT_EQ(Fore(form.get(), "LAB_TitleFontWeb"), QString::fromLatin1(c.webFrame) == QLatin1String("Web Preview") ? kWhite : substitute);
  }
  // Enhanced with header images: a black title bar.
  Rec().SetInt(u"WebStyle", 1);
  Rec().SetInt(u"ThemeColor", 3);
  Rec().SetText(u"WebUseBGImage", QStringLiteral("Y"));
  auto form = Open();
  EXPECT_EQ(Back(form.get(), "LAB_TitleFontWeb"), kBlack);
  EXPECT_EQ(Back(form.get(), "LAB_FooterFontWeb"), pool::PaperColorOfIndex(13));
}

// The expected colour is asked of the function that colours the printed title, so the preview
// cannot drift from the print unnoticed. Red, entry 12, is readable on paper and is left alone
// even when a theme is set.
TEST_F(ReportOptionsTest, TheTournamentNamesPaperSampleShowsTheColourPaperPrints) {
  Rec().SetInt(u"ThemeColorCustom", 0x102030);
  const struct {
    const char* name;
    int colour;  // SubTitleForeColor
    int theme;
    const char* frame;
  } kCases[] = {{"white, a theme", 15, 2, "Paper Preview (Using Theme)"},
                {"white, no theme", 15, 0, "Paper Preview (Safety Black)"},
                {"red keeps its colour", 12, 2, "Paper Preview"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Rec().SetInt(u"SubTitleForeColor", c.colour);
    Rec().SetInt(u"ThemeColor", c.theme);
    auto form = Open();
    EXPECT_EQ(Title(form.get(), "frmSubTitlePaper"), QString::fromLatin1(c.frame));
    // The colour the paper title is printed in.
    EXPECT_EQ(Fore(form.get(), "LAB_SubTitleFontPaper"),
              reports::PaperColorValue(pool::state(), c.colour, 0, -1));
  }
}

// Class entry 0 both unchecks and disables the hover settings. Going back to entry 1 enables them
// again but does not restore the check mark, so the user's earlier choice is lost on the way.
TEST_F(ReportOptionsTest, ClassCssStyleAndTheCustomBracketBoxActOnOtherControls) {
  auto form = Open();
  ASSERT_TRUE(form->SelectTab(6));
  auto* hover = C<QCheckBox>(form.get(), QStringLiteral("cbUseHover"));
  ASSERT_TRUE(hover->isChecked());
  C<QComboBox>(form.get(), QStringLiteral("cb_Class"))->setCurrentIndex(0);
  EXPECT_FALSE(hover->isChecked());
  EXPECT_FALSE(hover->isEnabled());
  EXPECT_FALSE(C<QComboBox>(form.get(), QStringLiteral("HoverForeColor"))->isEnabled());
  EXPECT_FALSE(C<QPushButton>(form.get(), QStringLiteral("BUT_HoverForeColorCustom"))->isEnabled());
  C<QComboBox>(form.get(), QStringLiteral("cb_Class"))->setCurrentIndex(1);
  EXPECT_TRUE(hover->isEnabled());
  EXPECT_FALSE(hover->isChecked());
  EXPECT_TRUE(C<QPushButton>(form.get(), QStringLiteral("BUT_HoverForeColorCustom"))->isEnabled());

  auto* css = C<QComboBox>(form.get(), QStringLiteral("CSSStyle"));
  css->setCurrentIndex(4);
  EXPECT_EQ(Title(form.get(), "CSSFrame"), QStringLiteral("Custom CSS Link"));
  css->setCurrentIndex(3);
  EXPECT_EQ(Title(form.get(), "CSSFrame"), QStringLiteral("Custom CSS File"));
}

TEST_F(ReportOptionsTest, BrowseButtonsStartInTheirFoldersAndFolderButtonsDropOneSeparator) {
  core::AppSettings().SetValue(QStringLiteral("Default Pool File Folder"), QStringLiteral("/pools/here"));
  std::vector<core::FileDialogRequest> asked;
  core::services().RunFileDialog = [&](const core::FileDialogRequest& r) -> std::optional<QString> {
    asked.push_back(r);
    return QStringLiteral("/pools/other/entry.htm ");
  };
  QString answer;
  core::services().BrowseForFolder = [&](const QString&) { return answer; };
  auto form = Open();
  ASSERT_TRUE(form->SelectTab(7));
  Click(form.get(), QStringLiteral("BUT_GenericEntryFile"));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Folder, QStringLiteral("/pools/here"));
  EXPECT_EQ(asked[0].Title, QStringLiteral("Browse for generic entry file..."));
  EXPECT_EQ(asked[0].Filter,
            QStringLiteral("HTML Files (*.htm;*.html;*.shtml)|*.htm;*.html;*.shtml|All Files (*.*)|*.*"));
  EXPECT_EQ(Text(form.get(), QStringLiteral("TXT_GenericEntry")), QStringLiteral("/pools/other/entry.htm"));
  EXPECT_EQ(core::AppSettings().Value(QStringLiteral("Default Pool File Folder")), QStringLiteral("/pools/other"));

  const struct {
    const char* chosen;
    const char* shown;
  } kFolders[] = {{"/", "/"}, {"/srv/www/", "/srv/www"}, {"   ", "/srv/www"}};
  // The order of the rows matters: the last answer is blank, which counts as no choice, so the box
  // must still show the folder from the row before. A lone "/" is kept, as removing its separator
  // would leave nothing.
  for (const auto& f : kFolders) {
    SCOPED_TRACE(f.chosen);
    answer = QString::fromLatin1(f.chosen);
    Click(form.get(), QStringLiteral("CB_WebReportDir"));
    EXPECT_EQ(Text(form.get(), QStringLiteral("TXT_WebReportDir")), QString::fromLatin1(f.shown));
  }
}

// While the text box has the focus, Enter must start a new line, so the tab's Ok stops being the
// default button and becomes it again when the focus leaves.
TEST_F(ReportOptionsTest, TheNotReadyTextKeepsEnterFromPressingOk) {
  auto form = Open();
  ASSERT_TRUE(form->SelectTab(9));
  auto* text = C<QPlainTextEdit>(form.get(), QStringLiteral("txtNotReady"));
  form->activateWindow();
  text->setFocus();
  // Focus changes arrive as events, so they have to be processed before the button's state is
  // read.
  QApplication::processEvents();
  EXPECT_FALSE(C<QPushButton>(form.get(), QStringLiteral("BUT_Ok(8)"))->isDefault());
  C<QRadioButton>(form.get(), QStringLiteral("RB_LeaveNoNotify"))->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(C<QPushButton>(form.get(), QStringLiteral("BUT_Ok(8)"))->isDefault());
  // Choosing another option alone marks a change.
  ASSERT_EQ(form->OptionsChanged, QStringLiteral("N"));
  C<QRadioButton>(form.get(), QStringLiteral("RB_DisplayNotReady"))->setChecked(true);
  EXPECT_EQ(form->OptionsChanged, QStringLiteral("Y"));
}

TEST_F(ReportOptionsTest, TheSmallWindowsOpenThroughTheirHooks) {
  int themed = 0;
  int orientation = 0;
  reportsettings_forms::reportOptionsHooks().ShowThemedStyle = [&](QWidget*) {
    ++themed;
    Rec().SetText(u"WebUseBGImage", QStringLiteral("Y"));
  };
  reportsettings_forms::reportOptionsHooks().ShowPageOrientation = [&](QWidget*) { ++orientation; };
  Rec().SetInt(u"ThemeColor", 6);
  Rec().SetInt(u"ThemeColorCustom", 0x405060);
  Rec().SetText(u"WebUseBGImage", QStringLiteral("N"));
  auto form = Open();
  ASSERT_TRUE(form->SelectTab(6));
  C<QComboBox>(form.get(), QStringLiteral("WebStyle"))->setCurrentIndex(0);
  // Cleared after the edits made to prepare the case, so the checks below see only the effect of
  // the buttons.
  form->OptionsChanged = QStringLiteral("N");
  Click(form.get(), QStringLiteral("cmdThemed"));
  EXPECT_EQ(themed, 1);
  EXPECT_EQ(form->WorkingColors.value(QStringLiteral("ThemeColor")), kBlack);  // header images now on
  EXPECT_EQ(form->OptionsChanged, QStringLiteral("N"));
  ASSERT_TRUE(form->SelectTab(8));
  Click(form.get(), QStringLiteral("BUT_Orientation"));
  EXPECT_EQ(orientation, 1);
  EXPECT_EQ(form->OptionsChanged, QStringLiteral("N"));
}

TEST_F(ReportOptionsTest, TheThemedStyleAndPageOrientationWindowsOpenFromTheirButtons) {
  Rec().SetInt(u"ThemeColor", 2);
  auto form = Open();
  for (const char* button : {"cmdThemed", "BUT_Orientation"}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(form->SelectTab(QLatin1String(button) == QLatin1String("cmdThemed") ? 6 : 8));
    QString opened;
    // Queued before the click, which blocks until the window closes. Capturing the local by
    // reference is sound because the timer runs inside that click. If no window opens, the name
    // stays empty and the comparison below fails too.
    QTimer::singleShot(0, [&opened] {
      QWidget* shown = QApplication::activeModalWidget();
      ASSERT_NE(shown, nullptr);
      opened = shown->objectName();
      static_cast<QDialog*>(shown)->reject();
    });
    Click(form.get(), QString::fromLatin1(button));
    EXPECT_EQ(opened, QLatin1String(button) == QLatin1String("cmdThemed") ? QStringLiteral("frmTheme") : QStringLiteral("frmPage"));
  }
}

// Walks through the tabs in order, so it also shows that a new pool's values pass the checks made
// on leaving a tab. Theme 2 matches the basketball template, which the Web tab needs, and the
// white title brings the replaced preview colours into the pictures.
TEST_F(ReportOptionsTest, ScreenshotsOfTheTabs) {
  Rec().SetInt(u"TitleForeColor", 15);
  Rec().SetInt(u"ThemeColor", 2);
  auto form = Open();
  for (int tab = 1; tab <= 9; ++tab) {
    SCOPED_TRACE(tab);
    ASSERT_TRUE(form->SelectTab(tab));
    EXPECT_FALSE(testsupport::Screenshot(form.get(), QStringLiteral("reportoptions_%1").arg(tab)).isEmpty());
  }
}

}  // namespace
