// The report preview in the main window: preview mode and back, the picture buttons, report
// documents opened and saved, Page Setup, the print control's errors, and reports from the
// Reports menu shown in the preview.
#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <unistd.h>

#include "core/help.h"
#include "platform/forms/pagepreview.h"
#include "platform/printcontrol.h"
#include "print/paperpage.h"
#include "print/state.h"
#include "reports/run/reportcommands.h"
#include "reports/services.h"
#include "reports/state.h"
#include "scoring/standingssteps.h"
#include "tests/support/desktop.h"
#include "ui/main/previewmode.h"
#include "ui/main/previewpane.h"
#include "ui/main/tests/mainfixture.h"

namespace {

using maintest::answerer;
using platform::PRINT_LANDSCAPE;
using platform::PRINT_PORTRAIT;

// The object names of the nine top menus. Each is also asked for by name in preview mode, besides
// the check that the menu bar shows none.
const char* const kMainMenus[] = {"mnu_game", "MNU_View", "MNU_Players", "MNU_Tournament", "MNU_Print",
                                  "MNU_Tools", "MNU_Remote", "MNU_Web", "MNU_Help"};

// One control serves the whole process, so its document, zoom and orientation outlive a test
// unless the fixture resets them.
platform::PrintControl& vp() { return print::control(); }

// Tests work on the real print control and replace only the dialogs around it. A document is made
// with MakeDocument or read from a file, and DocumentText tells which one the control holds. File
// dialogs are scripted: the test fills answers before the command, and requests records what each
// dialog was asked. SetUp and TearDown both drop the document and return to portrait, since
// control and services are shared with other tests.
class PreviewTest : public maintest::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    vp().KillDoc();
    vp().SetOrientation(PRINT_PORTRAIT);
    vp().SetZoom(100);
    print::state().SavedOrientation = QStringLiteral("P");
    reports::state() = reports::State{};
    // Each call takes one answer from the front. An empty answer or an empty list acts as a
    // cancel, so an unplanned dialog changes nothing but still shows up in requests.
    core::services().RunFileDialog = [this](const core::FileDialogRequest& request) -> std::optional<QString> {
      requests.push_back(request);
      if (answers.empty()) return std::nullopt;
      const QString answer = answers.front();
      answers.erase(answers.begin());
      if (answer.isEmpty()) return std::nullopt;
      return answer;
    };
  }
  void TearDown() override {
    // The replacement may hold references to a test's locals, and the file dialog above holds this
    // fixture, so neither may stay installed after the test.
    ui_main::frmMain::PageSetupDialog() = &platform_forms::ShowPageSetup;
    core::services().RunFileDialog = nullptr;
    vp().KillDoc();
    vp().SetOrientation(PRINT_PORTRAIT);
    MainWindowTest::TearDown();
  }

  // A finished document of one page with a line of text, in an orientation.
  static void MakeDocument(const QString& text, int orientation = PRINT_PORTRAIT) {
    // The orientation is set before StartDoc, so that the page is begun with it.
    vp().SetOrientation(orientation);
    vp().StartDoc();
    vp().SetCurrentX(1440);
    vp().SetCurrentY(1440);
    vp().PrintText(text);
    vp().EndDoc();
  }
  // The first text drawn on the held document's first page.
  static QString DocumentText() {
    // Gives an empty text when there is no document or no page; items that carry no text are
    // passed over.
    const platform::PageDocument* d = vp().Document();
    if (!d || d->Pages.isEmpty()) return {};
    for (const platform::PageItem& item : d->Pages[0].Items) {
      if (!item.Text.isEmpty()) return item.Text;
    }
    return {};
  }
  QStringList ShownMenus() const {
    QStringList out;
    // Asks the menu bar's actions for their own visible flag, so the list keeps the order of the
    // bar.
    for (QAction* a : window->menuBar()->actions()) {
      if (a->isVisible()) out << a->objectName();
    }
    return out;
  }
  ui_main::PreviewButton* Button(int i) const { return window->PictureButton(i); }

  // The event goes straight to the widget with no search for what lies under the point, so a move
  // or release outside the button still reaches it, as it does while a real mouse button is held.
  // button is the one that changed, held are those down afterwards: a release has none, a move has
  // no button but Left held.
  static void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
  }

  std::vector<core::FileDialogRequest> requests;
  std::vector<QString> answers;  // "" cancels
};

TEST_F(PreviewTest, PreviewHidesTheMenusAndBarsAndCloseBringsBackWhatTheSettingsAsk) {
  const struct {
    const char* toolBar;
    const char* statusBar;
  } kCases[] = {{"Y", "Y"}, {"N", "Y"}, {"Y", "N"}};
  // Every case builds its own window after its settings are stored, and drops it at the end of the
  // round.
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.toolBar) + c.statusBar);
    Set("Tool Bar", c.toolBar);
    Set("Status Bar", c.statusBar);
    ui_main::frmMain& w = Load();
    w.show();
    // Taken before the switch, to be compared with the layout after closing.
    const QStringList menusBefore = ShownMenus();
    const QRect treeBefore = w.Tree()->geometry();
    MakeDocument(QStringLiteral("Page one"));

    ui_main::EnterPreviewMode();
    EXPECT_TRUE(ui_main::PreviewShown());
    EXPECT_TRUE(ShownMenus().isEmpty());
    // Asks the window's own record of each menu too, which has to agree with what the menu bar
    // shows.
    for (const char* menu : kMainMenus) EXPECT_FALSE(w.MainMenuShown(QString::fromLatin1(menu))) << menu;
    EXPECT_TRUE(w.ToolBar()->isHidden());
    EXPECT_TRUE(w.StatusBar()->isHidden());
    EXPECT_EQ(core::HelpContextId(), 216);
    EXPECT_TRUE(w.Preview()->isVisible());
    // The pane takes the whole central area, the tree's place included.
    EXPECT_EQ(w.Preview()->geometry(), w.centralWidget()->rect());
    for (int i = 0; i < 5; ++i) {
      EXPECT_TRUE(Button(i)->isVisible());
      // Buttons 20 wide stand 24 apart: the fifth starts at 210 + 96 = 306 and ends at 326, which
      // leaves 11 pixels before the close button at 337.
      EXPECT_EQ(Button(i)->geometry(), QRect(210 + 24 * i, 2, 20, 14));
      EXPECT_FALSE(Button(i)->Pressed());
    }
    EXPECT_EQ(w.PreviewCloseButton()->geometry(), QRect(287 + 50, 2, 50, 14));

    QTest::mouseClick(w.PreviewCloseButton(), Qt::LeftButton);
    EXPECT_FALSE(ui_main::PreviewShown());
    EXPECT_EQ(ShownMenus(), menusBefore);
    // The bars follow the settings, so a bar turned off must not be brought up by leaving the
    // preview.
    EXPECT_EQ(w.ToolBar()->isVisible(), QByteArray(c.toolBar) == "Y");
    EXPECT_EQ(w.StatusBar()->isVisible(), QByteArray(c.statusBar) == "Y");
    EXPECT_EQ(core::HelpContextId(), 0);
    EXPECT_FALSE(Button(0)->isVisible());
    EXPECT_FALSE(w.PreviewCloseButton()->isVisible());
    EXPECT_EQ(w.Tree()->geometry(), treeBefore);
    EXPECT_TRUE(w.Tree()->isVisible());
    window.reset();
  }
}

TEST_F(PreviewTest, ClosingTheWindowWhilePreviewingOnlyLeavesThePreview) {
  ui_main::frmMain& w = Load();
  w.show();
  MakeDocument(QStringLiteral("Page one"));
  ui_main::EnterPreviewMode();
  // The first close is refused and used up by leaving the preview; only the second, from the
  // normal layout, closes the window.
  EXPECT_FALSE(w.close());
  EXPECT_FALSE(ui_main::PreviewShown());
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.close());
}

// The orientation goes back to the one before the run when the preview ends, not before.
TEST_F(PreviewTest, ALandscapeReportIsPreviewedInLandscapeAndTheControlIsPortraitAfterClose) {
  ui_main::frmMain& w = Load();
  w.show();
  // The Reports menu runs through installed services; they have to be in place before the command
  // is triggered.
  scoring::InstallStandingsSteps();
  reports::InstallReportServices();
  print::InstallPaperPage();
  pool::State& p = pool::state();
  p.Setup.SetText(u"Rules", QStringLiteral("Be kind."));
  p.Setup.SetText(u"ReportDefaultDir", dir.file(QStringLiteral("reports")));
  p.Report.SetText(u"Report14Orientation", QStringLiteral("L"));
  // The pool's own Orientation is 0, yet the page must come out wide: with R here the report's L
  // is the one that counts.
  p.Report.SetText(u"OrientationType", QStringLiteral("R"));
  p.Setup.SetInt(u"Orientation", 0);
  // Keeps the selection dialog away, so the command goes straight through to the preview.
  Set("Display Report Selection", "N");
  Set("Report Default", "4");

  w.Action(QStringLiteral("MNU_Print_Tournament_Rules"))->trigger();
  // A failed run is shown together with the boxes it raised, which usually name the cause.
  ASSERT_EQ(core::state().AbortRequested, QStringLiteral("W")) << answerer().Prompts().join("|").toStdString();
  ASSERT_TRUE(ui_main::PreviewShown());
  ASSERT_NE(vp().Document(), nullptr);
  const platform::Page& page = vp().Document()->Pages[0];
  EXPECT_GT(page.Width, page.Height);
  // The control stays in landscape as long as the document is on show; the orientation to return
  // to waits in SavedOrientation.
  EXPECT_EQ(vp().Orientation(), PRINT_LANDSCAPE);
  EXPECT_EQ(print::state().SavedOrientation, QStringLiteral("P"));
  // Forgets the boxes of the run, so the last check is about closing alone.
  ForgetBoxes();
  testsupport::Screenshot(&w, QStringLiteral("preview_landscape_rules"));

  w.BUT_Close_Click();
  EXPECT_EQ(vp().Orientation(), PRINT_PORTRAIT);
  EXPECT_TRUE(answerer().Prompts().isEmpty());
  reports::InstallPaperEngine(nullptr);
}

// Left button only; a release off the button runs nothing; a double click runs it again.
TEST_F(PreviewTest, PictureButtonsRunTheirCommandOnlyWhenReleasedOverThem) {
  ui_main::frmMain& w = Load();
  w.show();
  MakeDocument(QStringLiteral("Page one"));
  ui_main::EnterPreviewMode();
  // The middle of a button of 20 by 14; the other point lies outside it on both axes.
  const QPoint in(10, 7);
  const QPoint off(60, 40);
  const struct {
    const char* name;
    std::function<void(QWidget*)> act;
    int zoom;
  } kCases[] = {
      {"click", [&](QWidget* b) {
         Mouse(b, QEvent::MouseButtonPress, in, Qt::LeftButton, Qt::LeftButton);
         Mouse(b, QEvent::MouseButtonRelease, in, Qt::LeftButton, Qt::NoButton);
       }, 110},
      {"press, off, release", [&](QWidget* b) {
         Mouse(b, QEvent::MouseButtonPress, in, Qt::LeftButton, Qt::LeftButton);
         Mouse(b, QEvent::MouseMove, off, Qt::NoButton, Qt::LeftButton);
         // The tag is * while the button is held down with the pointer over it, and empty as soon
         // as the pointer leaves.
         EXPECT_EQ(Button(0)->Tag(), QString());
         EXPECT_FALSE(Button(0)->Pressed());
         // A release out here must not zoom, so the value stays at 100.
         Mouse(b, QEvent::MouseButtonRelease, off, Qt::LeftButton, Qt::NoButton);
       }, 100},
      {"press, off and back, release", [&](QWidget* b) {
         Mouse(b, QEvent::MouseButtonPress, in, Qt::LeftButton, Qt::LeftButton);
         EXPECT_EQ(Button(0)->Tag(), QStringLiteral("*"));
         EXPECT_TRUE(Button(0)->Pressed());
         Mouse(b, QEvent::MouseMove, off, Qt::NoButton, Qt::LeftButton);
         // Coming back with the button still held presses it again, so this release counts and
         // gives 110.
         Mouse(b, QEvent::MouseMove, in, Qt::NoButton, Qt::LeftButton);
         EXPECT_TRUE(Button(0)->Pressed());
         Mouse(b, QEvent::MouseButtonRelease, in, Qt::LeftButton, Qt::NoButton);
       }, 110},
      {"double click", [&](QWidget* b) {
         Mouse(b, QEvent::MouseButtonPress, in, Qt::LeftButton, Qt::LeftButton);
         Mouse(b, QEvent::MouseButtonRelease, in, Qt::LeftButton, Qt::NoButton);
         // Qt sends a double click as press, release, double click, release. The first pair zooms
         // to 110 and the second pair adds just one more step, to 120.
         Mouse(b, QEvent::MouseButtonDblClick, in, Qt::LeftButton, Qt::LeftButton);
         Mouse(b, QEvent::MouseButtonRelease, in, Qt::LeftButton, Qt::NoButton);
       }, 120},
      {"right button", [&](QWidget* b) {
         // Neither a click nor a double click of the right button may change the zoom or leave the
         // button pressed.
         Mouse(b, QEvent::MouseButtonPress, in, Qt::RightButton, Qt::RightButton);
         Mouse(b, QEvent::MouseButtonRelease, in, Qt::RightButton, Qt::NoButton);
         Mouse(b, QEvent::MouseButtonDblClick, in, Qt::RightButton, Qt::RightButton);
       }, 100},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Every case starts from 100, so its expected zoom does not depend on the case before.
    vp().SetZoom(100);
    c.act(Button(0));
    EXPECT_EQ(vp().Zoom(), c.zoom);
    EXPECT_FALSE(Button(0)->Pressed());
    EXPECT_EQ(Button(0)->Tag(), QString());
  }
  // Zoom out by the step.
  vp().SetZoom(100);
  Mouse(Button(1), QEvent::MouseButtonPress, in, Qt::LeftButton, Qt::LeftButton);
  Mouse(Button(1), QEvent::MouseButtonRelease, in, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(vp().Zoom(), 90);
}

TEST_F(PreviewTest, TheHelpButtonOpensThePreviewTopic) {
  // The help pages are copied next to the place where the program looks for its help file, so the
  // topic can be found there.
  const QString help = QFileInfo(core::AppFilePath(core::FILE_HELP)).path();
  QDir().mkpath(help);
  for (const char* page : {"index.html", "topic216.html"}) {
    QFile::copy(maintest::kData + QStringLiteral("/help/") + QLatin1String(page), help + QLatin1Char('/') + QLatin1String(page));
  }
  // The contents page stands at the help file's name.
  QFile::copy(maintest::kData + QStringLiteral("/help/index.html"), core::AppFilePath(core::FILE_HELP));
  ui_main::frmMain& w = Load();
  w.show();
  MakeDocument(QStringLiteral("Page one"));
  ui_main::EnterPreviewMode();
  // Entering the preview has set 216 already; it is cleared so that the check below sees the
  // button set it.
  core::HelpContextId() = 0;
  // Takes the place of the desktop, so the address is recorded and no browser starts.
  testsupport::DesktopRecorder desktop;
  w.picBtn_DblClick(4);
  EXPECT_EQ(core::HelpContextId(), 216);
  ASSERT_EQ(desktop.Opened.size(), 1);
  EXPECT_TRUE(desktop.Opened[0].toString().endsWith(QStringLiteral("topic216.html")));
}

TEST_F(PreviewTest, OpenReportFileEntersThePreviewFromTheNormalLayoutAndOnlyReplacesTheDocumentInIt) {
  ui_main::frmMain& w = Load();
  w.show();
  const QString first = dir.file(QStringLiteral("first.bkd"));
  const QString second = dir.file(QStringLiteral("second.bkd"));
  MakeDocument(QStringLiteral("First report"));
  vp().SaveDoc(first);
  MakeDocument(QStringLiteral("Second report"));
  vp().SaveDoc(second);
  // Both reports now exist only as files, so any text found later was read from disk.
  vp().KillDoc();

  // The blanks around the path must be trimmed, or the file would not be found.
  answers = {QStringLiteral("  ") + first + QStringLiteral("  ")};
  w.Action(QStringLiteral("MNU_Report_Open_File"))->trigger();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Title, QStringLiteral("Open Report File"));
  EXPECT_EQ(requests[0].Filter, QStringLiteral("Report Files (*.bkd)|*.bkd|All Files (*.*)|*.*"));
  EXPECT_EQ(requests[0].FilterIndex, 1);
  EXPECT_EQ(requests[0].FileName, QStringLiteral("*.bkd"));
  EXPECT_EQ(requests[0].DefaultExtension, QString());
  // 1 asks for an open dialog; saving asks with 2.
  EXPECT_EQ(requests[0].Action, 1);
  EXPECT_TRUE(ui_main::PreviewShown());
  EXPECT_EQ(DocumentText(), QStringLiteral("First report"));
  EXPECT_EQ(core::HelpContextId(), 216);

  // From the pane's open button: the document is replaced, the window stays in preview.
  core::HelpContextId() = 5;  // would be set again by a second switch
  answers = {second};
  // The third button opens a report through the same path as the menu command.
  Mouse(Button(2), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
  Mouse(Button(2), QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(DocumentText(), QStringLiteral("Second report"));
  EXPECT_TRUE(ui_main::PreviewShown());
  // Still 5: the switch to preview mode, which would set 216, has not run again.
  EXPECT_EQ(core::HelpContextId(), 5);

  // Cancel says nothing; a damaged file says why and the shown document stays.
  answers = {QString()};
  w.OpenReportDocument();
  EXPECT_TRUE(answerer().Prompts().isEmpty());
  const QString damaged = dir.file(QStringLiteral("damaged.bkd"));
  QByteArray bytes = testsupport::ReadBytes(first);
  // Half of a real report: it begins correctly and then breaks off, unlike the second file, which
  // is of another kind from its first byte.
  bytes.truncate(bytes.size() / 2);
  testsupport::WriteBytes(damaged, bytes);
  const QString foreign = dir.file(QStringLiteral("foreign.bkd"));
  testsupport::WriteBytes(foreign, "%PDF-1.4 not a report document");
  for (const QString& bad : {damaged, foreign}) {
    SCOPED_TRACE(bad.toStdString());
    ForgetBoxes();
    answers = {bad};
    w.OpenReportDocument();
    ASSERT_EQ(answerer().Prompts().size(), 1);
    EXPECT_TRUE(answerer().Prompts()[0].startsWith(
        QStringLiteral("An error has occurred trying to open the report file.\n\nError: ")));
    // A failed read may not touch the held document, so the user keeps the report that was on
    // show.
    EXPECT_EQ(DocumentText(), QStringLiteral("Second report"));
    // The pointer has to be put back on the failing way out as well.
    EXPECT_EQ(answerer().Pointer(), core::POINTER_DEFAULT);
  }
}

TEST_F(PreviewTest, SaveReportWritesADocumentThatOpensAgain) {
  ui_main::frmMain& w = Load();
  w.show();
  MakeDocument(QStringLiteral("Saved report"));
  ui_main::EnterPreviewMode();
  const QString path = dir.file(QStringLiteral("saved.bkd"));
  answers = {path};
  w.picBtn_DblClick(3);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Title, QStringLiteral("Save Report As"));
  EXPECT_EQ(requests[0].Action, 2);
  EXPECT_TRUE(answerer().Prompts().isEmpty());
  ASSERT_TRUE(QFile::exists(path));

  // Cancel is silent and writes nothing.
  answers = {QString()};
  // There is a document to save, so only the cancelled dialog keeps this from writing.
  w.SaveReportDocument();
  EXPECT_TRUE(answerer().Prompts().isEmpty());

  // With the held document gone, the text below can only come from the saved file.
  vp().KillDoc();
  answers = {path};
  w.OpenReportDocument();
  EXPECT_EQ(DocumentText(), QStringLiteral("Saved report"));
}

TEST_F(PreviewTest, ASaveIntoAFolderThatDoesNotExistSaysWhy) {
  ui_main::frmMain& w = Load();
  MakeDocument(QStringLiteral("New report"));
  // The subfolder is never made, and saving must not make it.
  const QString path = dir.file(QStringLiteral("missing/new.bkd"));
  answers = {path};
  w.SaveReportDocument();
  ASSERT_EQ(answerer().Prompts().size(), 1);
  EXPECT_TRUE(answerer().Prompts()[0].startsWith(QStringLiteral("An error occurred trying to save the report.\n\nError: ")));
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(answerer().Pointer(), core::POINTER_DEFAULT);
}

TEST_F(PreviewTest, ASaveIntoAReadOnlyFolderSaysWhyAndKeepsTheOldFile) {
  // Root may write to a folder whatever its permissions, so the save would succeed and the test
  // would prove nothing.
  if (::geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind root";
  ui_main::frmMain& w = Load();
  const QString folder = dir.file(QStringLiteral("locked"));
  QDir().mkpath(folder);
  const QString path = folder + QStringLiteral("/old.bkd");
  testsupport::WriteBytes(path, "old bytes");
  // Only the folder is locked; the old file itself stays writable. The save has to fail because it
  // needs a new entry in the folder, not because the file refuses, and that is what leaves the old
  // bytes whole.
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
  MakeDocument(QStringLiteral("New report"));
  answers = {path};
  w.SaveReportDocument();
  // Unlocked before the checks, since a failed ASSERT leaves the test at once and the temporary
  // folder could then not be removed.
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  ASSERT_EQ(answerer().Prompts().size(), 1);
  EXPECT_TRUE(answerer().Prompts()[0].startsWith(QStringLiteral("An error occurred trying to save the report.\n\nError: ")));
  EXPECT_EQ(testsupport::ReadBytes(path), QByteArray("old bytes"));
}

TEST_F(PreviewTest, PageSetupCopiesTheConfirmedMarginsAndOrientationAndMarksThePoolChanged) {
  ui_main::frmMain& w = Load();
  pool::State& p = pool::state();
  p.Setup.SetInt(u"MarginLeft", 1440);
  p.Setup.SetInt(u"MarginRight", 1440);
  // The top margin differs from the other three, so a mix-up in the order of the fields would
  // show.
  p.Setup.SetInt(u"MarginTop", 720);
  p.Setup.SetInt(u"MarginBottom", 1440);
  p.Setup.SetInt(u"Orientation", 0);
  p.PoolChanged = QStringLiteral("N");
  platform::PageMargins shown;
  int shownOrientation = -1;
  bool confirm = false;
  ui_main::frmMain::PageSetupDialog() = [&](QWidget*, platform::PageMargins* m, int* o) {
    // The dialog gets the current values and writes its answers into the same variables; false
    // means cancelled.
    shown = *m;
    shownOrientation = *o;
    if (!confirm) return false;
    *m = {1000, 900, 800, 700};
    *o = PRINT_LANDSCAPE;
    return true;
  };
  w.Action(QStringLiteral("MNU_Game_Page_Setup"))->trigger();
  // PageMargins runs left, top, right, bottom, so 720 stands second.
  EXPECT_EQ(shown, (platform::PageMargins{1440, 720, 1440, 1440}));
  EXPECT_EQ(shownOrientation, PRINT_PORTRAIT);
  EXPECT_EQ(p.Setup.Int(u"MarginLeft"), 1440);
  EXPECT_EQ(p.Setup.Int(u"MarginTop"), 720);
  // A cancelled dialog leaves both the margins and the changed mark as they were.
  EXPECT_EQ(p.PoolChanged, QStringLiteral("N"));

  confirm = true;
  w.MNU_Game_Page_Setup_Click();
  // {1000, 900, 800, 700} lands on left, top, right and bottom in that order.
  EXPECT_EQ(p.Setup.Int(u"MarginLeft"), 1000);
  EXPECT_EQ(p.Setup.Int(u"MarginTop"), 900);
  EXPECT_EQ(p.Setup.Int(u"MarginRight"), 800);
  EXPECT_EQ(p.Setup.Int(u"MarginBottom"), 700);
  EXPECT_EQ(p.Setup.Int(u"Orientation"), PRINT_LANDSCAPE);
  EXPECT_EQ(p.PoolChanged, QStringLiteral("Y"));
  EXPECT_TRUE(answerer().Prompts().isEmpty());
}

TEST_F(PreviewTest, TheControlsErrorsAreToldExceptACancelAndAMissingDocument) {
  ui_main::frmMain& w = Load();
  // A null text means that no box may appear for that code.
  const struct {
    int code;
    const char* shown;
  } kCases[] = {
      {5, nullptr},
      {7, nullptr},
      {482, "An error occurred with the printer control.\n\nError: No printer is available."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.code);
    ForgetBoxes();
    w.vp_Error(c.code, QStringLiteral("No printer is available."));
    EXPECT_EQ(answerer().Prompts(), c.shown ? QStringList{QString::fromLatin1(c.shown)} : QStringList());
  }
  // A routine that tells its own failure keeps the handler quiet.
  ForgetBoxes();
  {
    // The handler is silent for as long as this object lives, so it needs a name and a scope: an
    // unnamed one would be gone before vp_Error runs.
    const print::OwnErrorReport own;
    w.vp_Error(482, QStringLiteral("No printer is available."));
  }
  EXPECT_TRUE(answerer().Prompts().isEmpty());
}

// Printing with no printer is the control's error, told by the handler; a cancelled
// printer dialog says nothing. The dialog is shown only when the settings ask for it.
TEST_F(PreviewTest, PrintingAsksForThePrinterOnlyWhenTheSettingsSayAndTellsAFailureOnce) {
  Load();
  // The print functions are shared by the whole process; the copy is put back on the last line, so
  // a check that leaves early has no place in between.
  platform::PrintSupport saved = platform::printSupport();
  std::vector<bool> dialogs;
  int result = platform::PRINT_CANCELLED;
  // The error text is filled in even for a cancel, so the silence there must come from the result
  // and not from a missing text. result is captured by reference and can be changed between runs.
  platform::printSupport().Print = [&](platform::PageSource&, bool showDialog, QString* error) {
    dialogs.push_back(showDialog);
    if (error) *error = QStringLiteral("No printer is available.");
    return result;
  };
  for (const char* display : {"Y", "N"}) {
    SCOPED_TRACE(display);
    Set("Display Printer Setup", display);
    // A landscape document, so the portrait found after printing shows that the saved orientation
    // was put back.
    MakeDocument(QStringLiteral("Print me"), PRINT_LANDSCAPE);
    ForgetBoxes();
    dialogs.clear();
    result = platform::PRINT_CANCELLED;
    print::paperPage().PrintPaperReport();
    // Exactly one print call is expected, with the dialog flag following the setting: true for Y,
    // false for N.
    EXPECT_EQ(dialogs, std::vector<bool>{QByteArray(display) == "Y"});
    EXPECT_TRUE(answerer().Prompts().isEmpty());
    EXPECT_EQ(vp().Orientation(), PRINT_PORTRAIT);
  }
  // The same text with a printer failure is told once: a second box from the printing routine
  // would make the list too long.
  result = platform::PRINT_PRINTER;
  ForgetBoxes();
  print::paperPage().PrintPaperReport();
  EXPECT_EQ(answerer().Prompts(),
            QStringList{"An error occurred with the printer control.\n\nError: No printer is available."});
  platform::printSupport() = saved;
}

}  // namespace
