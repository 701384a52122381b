// The menu bar and the tool bar: names, captions and shortcuts, and no control offered
// before a command is connected to it.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>

#include "tests/support/support.h"
#include "ui/main/menus.h"
#include "ui/main/tests/mainfixture.h"

namespace maintest {
namespace {

// Checks the menu bar, the reports menu and the tool bar of a started main window: which controls
// are offered, in what order, and with which caption and shortcut. SetUp loads the window without
// naming a pool, so every test begins on a started one. The list helpers read the live actions and
// leave hidden ones out, which lets a test compare a whole bar with one list. An item shows only
// when it has a command, given through SetCommand, and has not been hidden through
// SetControlVisible.
class MenusTest : public MainWindowTest {
 protected:
  // The base fixture has to be ready before Load uses it. A test here runs after the start, so it
  // cannot change what the start reads.
  void SetUp() override {
    MainWindowTest::SetUp();
    Load();
  }
  // Finds menu items and tool bar buttons alike by name. An unknown name records a failure but
  // still returns null, as EXPECT does not leave the method.
  QAction* A(const char* name) {
    QAction* action = window->Action(QString::fromLatin1(name));
    EXPECT_NE(action, nullptr) << name;
    return action;
  }
  // The menus of the menu bar that are offered, in order.
  QStringList MenuTitles() const {
    QStringList out;
    for (QAction* top : window->menuBar()->actions()) {
      if (top->isVisible()) out << top->text();
    }
    return out;
  }
  QStringList Buttons() const {
    QStringList out;
    for (QAction* button : window->ToolBar()->actions()) {
      // A separator becomes a bar in the list, so the grouping is compared together with the
      // order.
      if (button->isVisible()) out << (button->isSeparator() ? QStringLiteral("|") : button->objectName());
    }
    return out;
  }
};

TEST_F(MenusTest, TheCommandsOfThisWindowHaveTheirCaptionsAndShortcuts) {
  const struct {
    const char* name;
    const char* caption;
    const char* shortcut;
  } kCases[] = {
      {"MNU_Game_New", "&New", ""},
      {"MNU_Game_Open", "&Open...", "Ctrl+O"},
      {"MNU_Game_Close", "&Close", ""},
      {"MNU_Game_Save", "&Save", "Ctrl+S"},
      {"MNU_Game_SaveAs", "Save &As...", ""},
      {"MNU_File_Backup", "Backup Tourney File...", ""},
      {"MNU_Game_AppFolders", "Application Folders...", ""},
      {"MNU_Exit", "E&xit", "Ctrl+X"},
      {"MNU_View_Toolbar", "&Tool Bar", ""},
      {"MNU_View_StatusBar", "&Status Bar", ""},
      {"MNU_View_Preferences", "&Preferences...", ""},
      {"MNU_Game_Results", "&Results...", ""},
      {"MNU_Tools_Pool_Organizer", "Pool Or&ganizer...", "Ctrl+G"},
      {"MNU_Tools_Scheduler", "Schedule Organizer...", "Ctrl+H"},
      {"MNU_Tools_Schedule", "Schedule...", "Ctrl+U"},
      {"MNU_Web_Site_New", "New Web Site...", ""},
      {"MNU_Web_Site_Update", "Update...", ""},
      {"MNU_Web_Site_Delete", "Delete", ""},
      {"MNU_Web_Site_GoTo", "Go To...", ""},
      {"MNU_Contents", "&Contents", "F1"},
      {"MNU_Video_Tutorials", "&Video Tutorials", ""},
      {"MNU_Tech_Support", "Technical &Support", ""},
      {"MNU_Product_Info", "&About Brackora Pro...", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    QAction* item = A(c.name);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isVisible());
    // The ampersand is part of the text, so the mnemonic letter is checked along with the caption.
    EXPECT_EQ(item->text(), QString::fromLatin1(c.caption));
    EXPECT_EQ(item->shortcut(), QKeySequence(QString::fromLatin1(c.shortcut)));
  }
}

TEST_F(MenusTest, TheReportsMenuOffersItsReportsInOrder) {
  QStringList shown;
  for (QAction* item : window->findChild<QMenu*>(QStringLiteral("MNU_Print"))->actions()) {
    // Name and caption are joined, as in MNU_Report_Setup=Rep&ort Setup..., so one comparison
    // covers which reports are offered, their order and their wording. A new or moved report
    // changes the list below.
    if (item->isVisible() && !item->isSeparator()) shown << item->objectName() + QLatin1Char('=') + item->text();
  }
  EXPECT_EQ(shown, (QStringList{
                       "MNU_Tourney_Pick_Sheet=&Tournament Pick Sheet",
                       "MNU_Print_Tournament_Rules=Tournament R&ules",
                       "MNU_Print_Tournament_Prizes=Tournament Pri&zes",
                       "MNU_Print_Tournament_News=Tournament Ne&ws",
                       "MNU_Print_Tourney_Results=Tournament &Results",
                       "MNU_Print_Tournament_Scenarios=Tournament Sce&narios",
                       "MNU_Print_Tourney_Summary=Tournament Su&mmary",
                       "MNU_Print_Tournament_History=Tournament &History",
                       "MNU_Print_Current_Standings=&Current Standings",
                       "MNU_Print_Projected_Standings=Projected &Standings",
                       "MNU_Print_Configurable_Standings=Confi&gurable Standings",
                       "MNU_Print_Season_Standings=Season Stan&dings",
                       "MNU_Print_Players=Player &Listing",
                       "MNU_Print_Player_Picks=&Player Picks",
                       "MNU_Print_Player_Summary=Pla&yer Summary",
                       "MNU_Print_Player_Scenarios=Player Sc&enarios",
                       "MNU_Print_Champion_Summary=Ch&ampions Summary",
                       "MNU_ReportPackage=Report Pac&kage",
                       "MNU_Report_Setup=Rep&ort Setup...",
                       "MNU_Report_Options=Report Opt&ions...",
                       "MNU_Report_Filenames=Report File Names...",
                       "MNU_Report_Open_File=Open Report &File...",
                   }));
  // These two are not in the list above, so they are looked up by name.
  EXPECT_TRUE(A("MNU_Game_Page_Setup")->isVisible());
  EXPECT_TRUE(A("MNU_Game_Page_Orientation")->isVisible());
}

TEST_F(MenusTest, TheReportDialogCommandsOpenTheirWindows) {
  const struct {
    const char* item;
    const char* window;
  } kCases[] = {{"MNU_Report_Filenames", "frmFileNames"}, {"MNU_Game_Page_Orientation", "frmPage"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.item);
    QString opened;
    // The trigger does not return while the dialog is open, so the click on Cancel is queued first
    // and runs in the dialog's own event loop. If no dialog came up, opened stays empty and the
    // check below fails as well.
    QTimer::singleShot(0, [&opened] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      opened = dialog->objectName();
      testsupport::Click(dialog, QStringLiteral("BUT_Cancel"));
    });
    A(c.item)->trigger();
    EXPECT_EQ(opened, QLatin1String(c.window));
  }
}

TEST_F(MenusTest, ControlsWithoutACommandAreNotOffered) {
  for (const char* name : {"MNU_Game_Printer_Setup", "MNU_Players_EMail", "TreeMenu_Players_Print"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(A(name)->isVisible());
  }
  // A menu with nothing to run is not offered at all.
  EXPECT_EQ(MenuTitles(),
            (QStringList{"&File", "&View", "&Players", "&Tournament", "&Reports", "T&ools", "R&emote", "We&b", "&Help"}));
  // The glue may ask for an item; it still waits for its command.
  window->SetControlVisible(QStringLiteral("MNU_Game_Printer_Setup"), true);
  // The request alone does not show the item, because it still has no command.
  EXPECT_FALSE(A("MNU_Game_Printer_Setup")->isVisible());
}

TEST_F(MenusTest, AConnectedCommandShowsItsControlAndItsMenu) {
  int runs = 0;
  // A submenu is offered once it holds a command, as a menu of the bar is: the only one,
  // Filtered E-Mail Message, holds the mail filter commands from the start.
  QAction* filtered = window->findChild<QMenu*>(QStringLiteral("MNU_Mail_Filtered"))->menuAction();
  EXPECT_TRUE(filtered->isVisible());
  // SetCommand returns true for a name it knows and false for one it does not, as MNU_No_Such_Item
  // shows further down.
  EXPECT_TRUE(window->SetCommand(QStringLiteral("MNU_Mail_Filter(0)"), [] {}));
  EXPECT_TRUE(filtered->isVisible());
  EXPECT_TRUE(window->SetCommand(QStringLiteral("MNU_Tools_Pick_Verify"), [&] { ++runs; }));
  EXPECT_TRUE(A("MNU_Tools_Pick_Verify")->isVisible());
  EXPECT_EQ(A("MNU_Tools_Pick_Verify")->shortcut(), QKeySequence(QStringLiteral("Ctrl+V")));
  A("MNU_Tools_Pick_Verify")->trigger();
  EXPECT_EQ(runs, 1);
  // Connected again, only the new command runs.
  window->SetCommand(QStringLiteral("MNU_Tools_Pick_Verify"), [&] { runs += 10; });
  // The second command replaces the first: 1 + 10 = 11, where running both would give 12.
  A("MNU_Tools_Pick_Verify")->trigger();
  EXPECT_EQ(runs, 11);
  EXPECT_FALSE(window->SetCommand(QStringLiteral("MNU_No_Such_Item"), [] {}));
  // A hidden item stays hidden when its command comes.
  window->SetControlVisible(QStringLiteral("MNU_Tools_History"), false);
  window->SetCommand(QStringLiteral("MNU_Tools_History"), [] {});
  // Both conditions have to hold, whichever comes first: the command arrives after the hiding and
  // does not undo it.
  EXPECT_FALSE(A("MNU_Tools_History")->isVisible());
}

TEST_F(MenusTest, TheToolBarShowsItsConnectedButtonsInGroups) {
  // The bar is written in three runs that are joined for the comparison. The first two end in a
  // separator, so the groups stay apart at the joints.
  const QStringList before = {"New", "Open", "Save", "|", "Preferences", "|", "Setup", "EntryStyle", "Options",
                               "Pairings", "Results", "|", "NewPlayer", "DeletePlayer", "UpdatePlayer", "|",
                               "CurrentStandings", "ProjectedStandings", "ChampionsSummary", "|"};
  const QStringList reports = {"ReportOptions", "ReportPackage", "|"};
  const QStringList after = {"PoolOrganizer", "ScheduleOrganizer", "|", "Import", "LoadPairingsResults", "SetupWizard", "PickVerification", "FTPManager", "BuildWebSite",
                             "Schedule", "|", "Email", "Network", "PickDisk", "DeployWeb", "|", "VideoTutorials", "Help"};
  EXPECT_EQ(Buttons(), before + reports + after);
  EXPECT_EQ(A("New")->toolTip(), QStringLiteral("New Pool"));
  EXPECT_EQ(A("New")->whatsThis(), QStringLiteral("Opens a new pool"));
  EXPECT_EQ(A("Help")->toolTip(), QStringLiteral("On-Line Manual"));
}

TEST_F(MenusTest, TheToolBarStyleRaisesOrFlattensTheButtons) {
  for (const int style : {0, 1}) {
    SCOPED_TRACE(style);
    core::services().SetToolBarStyle(style);
    // The bar makes a widget for the action, and only as a QToolButton does it offer autoRaise.
    auto* button = qobject_cast<QToolButton*>(window->ToolBar()->widgetForAction(A("Save")));
    ASSERT_NE(button, nullptr);
    // Style 1 is the flat look, where a button is raised only under the mouse; style 0 keeps it
    // raised.
    EXPECT_EQ(button->autoRaise(), style == 1);
  }
}

TEST_F(MenusTest, LocksAndBarsCarryCheckMarks) {
  glue::UpdateLockMenus();
  EXPECT_FALSE(A("MNU_Tournament_Lock_Results")->isChecked());
  pool::state().Setup.SetText(u"LockResults", QStringLiteral("Y"));
  // The marks are taken from the setup when this runs, so it is called again after LockResults
  // changes.
  glue::UpdateLockMenus();
  EXPECT_TRUE(A("MNU_Tournament_Lock_Results")->isChecked());
  EXPECT_TRUE(A("MNU_View_Toolbar")->isChecked());
  // The bar is hidden through the service here and not through the menu, and the menu's mark still
  // has to follow.
  core::services().ShowToolBar(false);
  EXPECT_FALSE(A("MNU_View_Toolbar")->isChecked());
  EXPECT_FALSE(window->ToolBar()->isVisible());
}

}  // namespace
}  // namespace maintest
