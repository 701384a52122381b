/*
 * Describes the menu bar, the tree menu and the tool bar as rows of data, in the order they are to
 * appear. A menu row refers to its parent by name, so the hierarchy lives in the rows and not in
 * nested structures. The menu bar is assembled in steps, because its report items come from the
 * reports library and have to land in the middle; the other two tables are plain lists. Each table
 * is built on the first call of its function and then shared unchanged. The names are also the
 * keys by which the main window attaches commands, so they must match the ones used there exactly.
 */
#include "ui/main/menus.h"

#include "reports/run/reportcommands.h"

namespace ui_main {
namespace {

// One letter per kind keeps a table row on one line. Rows of kind M have an empty parent; rows of
// the other three kinds name the row they belong under, and D rows carry a name but neither
// caption nor shortcut.
constexpr MenuKind M = MenuKind::Menu;
constexpr MenuKind S = MenuKind::Submenu;
constexpr MenuKind I = MenuKind::Item;
constexpr MenuKind D = MenuKind::Separator;
// Pick Sheet to Tournament Summary stand before the history item.
constexpr size_t kTournamentReportItems = 7;

// Appends to one vector from top to bottom, so the order of the statements is the order of the
// menus: the fixed rows up to the Reports heading, the report items around the history item, the
// rows through the Web menu, the numbered custom entries, and Help at the end. Moving a step moves
// its rows.
std::vector<MenuDef> BuildMenuBar() {
  // The columns are kind, parent, name, caption and shortcut. A parent's row stands before the
  // rows that name it, so a reader going once from top to bottom has met each parent already. The
  // ampersand marks the access key, and within one menu these fixed captions do not share a
  // letter: "T&ools" uses the o because "&Tournament" has the T. A shortcut occurs only once in
  // the whole bar, and several take common editing keys (Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z), so look
  // through all menus before giving out a new one. The Reports heading has to stay last in this
  // block, since the report items are appended straight after it.
  std::vector<MenuDef> t = {
      {M, "", "mnu_game", "&File", ""},
      {I, "mnu_game", "MNU_Game_New", "&New", ""},
      {I, "mnu_game", "MNU_Game_Open", "&Open...", "Ctrl+O"},
      {I, "mnu_game", "MNU_Game_Close", "&Close", ""},
      {D, "mnu_game", "mnu_game_Dash1", "", ""},
      {I, "mnu_game", "MNU_Game_Save", "&Save", "Ctrl+S"},
      {I, "mnu_game", "MNU_Game_SaveAs", "Save &As...", ""},
      {D, "mnu_game", "mnu_game_Dash2", "", ""},
      {I, "mnu_game", "MNU_File_Backup", "Backup Tourney File...", ""},
      {I, "mnu_game", "MNU_File_Upgrade_Wizard", "File Upgrade Wizard", ""},
      {D, "mnu_game", "mnu_game_Dash3", "", ""},
      {I, "mnu_game", "MNU_Game_ImportText", "&Import Text File...", ""},
      {I, "mnu_game", "MNU_File_Database", "Database Connector...", ""},
      {I, "mnu_game", "MNU_Game_AppFolders", "Application Folders...", ""},
      {D, "mnu_game", "mnu_game_Dash4", "", ""},
      {I, "mnu_game", "MNU_Game_Printer_Setup", "&Printer Setup... (No longer used)", ""},
      {I, "mnu_game", "MNU_Game_Page_Setup", "Pa&ge Setup...", ""},
      {I, "mnu_game", "MNU_Game_Page_Orientation", "Page Orien&tation...", ""},
      {I, "mnu_game", "MN_File_Send", "Sen&d...", ""},
      {D, "mnu_game", "mnuSelect_Dash", "", ""},
      {I, "mnu_game", "mnuSelect(0)", "", ""},
      {I, "mnu_game", "mnuSelect(1)", "", ""},
      {I, "mnu_game", "mnuSelect(2)", "", ""},
      {I, "mnu_game", "mnuSelect(3)", "", ""},
      {D, "mnu_game", "mnu_game_Dash5", "", ""},
      {I, "mnu_game", "MNU_Exit", "E&xit", "Ctrl+X"},

      {M, "", "MNU_View", "&View", ""},
      {I, "MNU_View", "MNU_View_Toolbar", "&Tool Bar", ""},
      {I, "MNU_View", "MNU_View_StatusBar", "&Status Bar", ""},
      {D, "MNU_View", "MNU_View_Dash1", "", ""},
      {I, "MNU_View", "MNU_View_Preferences", "&Preferences...", ""},

      {M, "", "MNU_Players", "&Players", ""},
      {I, "MNU_Players", "MNU_Players_New", "New Player ...", "Ctrl+A"},
      {I, "MNU_Players", "MNU_Players_Update", "Update...", ""},
      {I, "MNU_Players", "MNU_Players_Delete", "Delete", ""},
      {I, "MNU_Players", "MNU_Players_DeleteAll", "Delete All Players", ""},
      {D, "MNU_Players", "MNU_Players_Dash1", "", ""},
      {I, "MNU_Players", "MNU_Players_EMail", "Send E-Mail...", ""},
      {I, "MNU_Players", "MNU_Players_Print", "Print...", ""},
      {D, "MNU_Players", "MNU_Players_Dash2", "", ""},
      {I, "MNU_Players", "MNU_Player_Maintenance", "Maintenance...", ""},
      {I, "MNU_Players", "MNU_Player_ValidateEmails", "Validate Emails...", ""},
      {I, "MNU_Players", "MNU_PriorWeeks", "Prior Weeks...", ""},

      {M, "", "MNU_Tournament", "&Tournament", ""},
      {I, "MNU_Tournament", "MNU_Tournament_ContestServer", "Contest Server...", ""},
      {I, "MNU_Tournament", "MNU_Tournament_Setup", "&Setup...", ""},
      {I, "MNU_Tournament", "MNU_Tournament_Entry", "&Entry Settings...", ""},
      {I, "MNU_Tournament", "MNU_Tournament_Options", "&Options...", "F2"},
      {I, "MNU_Tournament", "MNU_Tournament_Rules", "Rules...", ""},
      {I, "MNU_Tournament", "MNU_Tournament_Prizes", "Prizes...", ""},
      {I, "MNU_Tournament", "MNU_Tournament_News", "News...", ""},
      {D, "MNU_Tournament", "MNU_Tournament_Dash1", "", ""},
      {I, "MNU_Tournament", "MNU_Enter_Pairings", "P&airings...", ""},
      {I, "MNU_Tournament", "MNU_Game_Results", "&Results...", ""},
      {I, "MNU_Tournament", "MNU_PointSpreads", "Point Spreads...", ""},
      {D, "MNU_Tournament", "MNU_Tournament_Dash2", "", ""},
      {I, "MNU_Tournament", "MNU_Calculate_Standings", "&Current Standings...", "F5"},
      {I, "MNU_Tournament", "MNU_Calculate_Projected_Standings", "&Projected Standings...", "F6"},
      {I, "MNU_Tournament", "MNU_Calculate_Season_Standings", "Season S&tandings...", "F7"},
      {I, "MNU_Tournament", "MNU_Tournament_Summary", "Champions Su&mmary...", "F8"},
      {I, "MNU_Tournament", "MNU_Tournament_StandingsBaseline", "Standings &Baseline...", ""},
      {I, "MNU_Tournament", "mnu_gamesplayed", "Games Played...", ""},
      {D, "MNU_Tournament", "MNU_Tournament_Dash3", "", ""},
      {I, "MNU_Tournament", "MNU_Tournament_Lock_Players", "Lock Players", ""},
      {I, "MNU_Tournament", "MNU_Tournament_Lock_Default_Picks", "Lock Default Picks", ""},
      {I, "MNU_Tournament", "MNU_Tournament_Lock_Results", "Lock Results", ""},

      {M, "", "MNU_Print", "&Reports", ""},
  };
  // The report items: the tournament's reports, the history, then the players' reports.
  const std::vector<reports::ReportMenuItem>& items = reports::ReportMenuItems();
  // Takes the items from index "from" up to but not including "to". The vector is captured by
  // reference, so rows land at its current end and the place of each call among the other appends
  // matters.
  const auto addReports = [&t, &items](size_t from, size_t to) {
    // The second bound covers a list shorter than asked for. With 5 items the first call adds 0 to
    // 4, and the second, starting at 7, adds nothing because 7 < 5 fails at once. Report rows get
    // no shortcut; name and caption come from the reports library, so a report is renamed there
    // and not here.
    for (size_t i = from; i < to && i < items.size(); ++i) t.push_back({I, "MNU_Print", items[i].Control, items[i].Caption, ""});
  };
  // With 10 items this adds 0 to 6, and the later call adds 7 to 9 below the separator. The split
  // goes by position alone: a report inserted among the first seven pushes the seventh below the
  // history item unless the constant is raised with it.
  addReports(0, kTournamentReportItems);
  // The history item is not in the reports library's list, so it is placed by hand between the two
  // runs.
  t.push_back({I, "MNU_Print", "MNU_Print_Tournament_History", "Tournament &History", ""});
  t.push_back({D, "MNU_Print", "MNU_Print_Dash1", "", ""});
  // Starts at the index where the first run stopped, so no item is lost or doubled, and a report
  // added at the end of the list shows up here without a change in this function.
  addReports(kTournamentReportItems, items.size());
  // Opens with rows that still belong to Reports, its separator closing off the players' reports.
  // Further down, the filtered mail entries name the submenu as parent, and the rows after them
  // return to MNU_Remote; the parent column alone decides this, not the nesting of the text.
  // Filter entry 0 has a fixed caption, while 1 to 9 start blank. The block ends with the
  // separator that leads the custom web entries, so new Web rows belong above that separator.
  const std::vector<MenuDef> rest = {
      {D, "MNU_Print", "MNU_Print_Dash2", "", ""},
      {I, "MNU_Print", "MNU_ReportPackage", "Report Pac&kage", ""},
      {D, "MNU_Print", "MNU_Print_Dash3", "", ""},
      {I, "MNU_Print", "MNU_Report_Setup", "Rep&ort Setup...", ""},
      {I, "MNU_Print", "MNU_Report_Options", "Report Opt&ions...", ""},
      {I, "MNU_Print", "MNU_Report_Filenames", "Report File Names...", ""},
      {I, "MNU_Print", "MNU_Report_Open_File", "Open Report &File...", ""},

      {M, "", "MNU_Tools", "T&ools", ""},
      {I, "MNU_Tools", "MNU_Tools_Pool_Organizer", "Pool Or&ganizer...", "Ctrl+G"},
      {I, "MNU_Tools", "MNU_Tools_Scheduler", "Schedule Organizer...", "Ctrl+H"},
      {D, "MNU_Tools", "MNU_Tools_Dash1", "", ""},
      {I, "MNU_Tools", "MNU_Tools_Import", "&Import...", "Ctrl+I"},
      {I, "MNU_Tools", "MNU_Tools_Pairings_Results", "&Load Pairings/Results...", "Ctrl+L"},
      {I, "MNU_Tools", "MNU_Tools_Setup_Wizard", "Setup Wi&zard...", "Ctrl+Z"},
      {I, "MNU_Tools", "MNU_Tools_Pick_Verify", "Pick &Verification...", "Ctrl+V"},
      {I, "MNU_Tools", "MNU_Tools_FTP_Manager", "&FTP Manager...", "Ctrl+F"},
      {I, "MNU_Tools", "MNU_Tools_WebSite", "Build Web Site...", "Ctrl+B"},
      {I, "MNU_Tools", "MNU_Tools_Schedule", "Schedule...", "Ctrl+U"},
      {I, "MNU_Tools", "MNU_Tools_2nd_Chance_Pool", "Create &2nd Chance Pool...", "Ctrl+C"},
      {I, "MNU_Tools", "MNU_Tools_Repick_Pool", "Create &Repick Pool...", "Ctrl+R"},
      {D, "MNU_Tools", "MNU_Tools_Dash2", "", ""},
      {I, "MNU_Tools", "MNU_Tools_History", "Hi&story...", "F4"},

      {M, "", "MNU_Remote", "R&emote", ""},
      {I, "MNU_Remote", "MNU_Mail_General", "&General E-Mail Message...", ""},
      {S, "MNU_Remote", "MNU_Mail_Filtered", "&Filtered E-Mail Message", ""},
      {I, "MNU_Mail_Filtered", "MNU_Mail_Filter(0)", "(None)", ""},
      {I, "MNU_Mail_Filtered", "MNU_Mail_Filter(1)", "", ""},
      {I, "MNU_Mail_Filtered", "MNU_Mail_Filter(2)", "", ""},
      {I, "MNU_Mail_Filtered", "MNU_Mail_Filter(3)", "", ""},
      {I, "MNU_Mail_Filtered", "MNU_Mail_Filter(4)", "", ""},
      {I, "MNU_Mail_Filtered", "MNU_Mail_Filter(5)", "", ""},
      {I, "MNU_Mail_Filtered", "MNU_Mail_Filter(6)", "", ""},
      {I, "MNU_Mail_Filtered", "MNU_Mail_Filter(7)", "", ""},
      {I, "MNU_Mail_Filtered", "MNU_Mail_Filter(8)", "", ""},
      {I, "MNU_Mail_Filtered", "MNU_Mail_Filter(9)", "", ""},
      {I, "MNU_Remote", "MNU_Mail_Filters", "Mail Filters...", ""},
      {I, "MNU_Remote", "MNU_Mail_Reminder", "&Reminder E-Mail Message...", ""},
      {I, "MNU_Remote", "MNU_Mail_Confirmation", "&Confirmation E-Mail Message...", ""},
      {I, "MNU_Remote", "MNU_Export_Email", "E&xport E-Mail ID's", ""},
      {D, "MNU_Remote", "MNU_Remote_Dash1", "", ""},
      {I, "MNU_Remote", "MNU_DeployEmail", "Deploy via &E-Mail", "Ctrl+E"},
      {I, "MNU_Remote", "MNU_DeployNetworker", "Deploy via &Network", "Ctrl+N"},
      {I, "MNU_Remote", "MNU_DeployPickDisk", "Deploy via &Disk", "Ctrl+D"},
      {I, "MNU_Remote", "MNU_DeployWeb", "Deploy via &Web", "Ctrl+W"},
      {D, "MNU_Remote", "MNU_Remote_Dash2", "", ""},
      {I, "MNU_Remote", "Deploy_Load_Picks", "Load Remote Picks...", ""},
      {I, "MNU_Remote", "MNU_Load_Web_File", "Load Web Picks From A File...", ""},
      {I, "MNU_Remote", "MNU_Load_Web_Database", "Load Web Picks From A Database...", ""},
      {I, "MNU_Remote", "MNU_Load_Web_Email", "Load Web Picks From An E-mail...", ""},
      {I, "MNU_Remote", "MNU_Load_Web_Site", "Load Web Picks From ...", ""},
      {I, "MNU_Remote", "MNU_Load_Your_Web_Site", "Load Web Picks From [your website]...", ""},
      {I, "MNU_Remote", "MNU_Web_Site_Panel", " Control Panel...", ""},
      {D, "MNU_Remote", "MNU_Remote_Dash3", "", ""},
      {I, "MNU_Remote", "MNU_RemoteOverview", "Remote Tools &Overview", ""},

      {M, "", "MNU_Web", "We&b", ""},
      {I, "MNU_Web", "MNU_Help_Web", " on the &Web", ""},
      {I, "MNU_Web", "MNU_Web_AccountInfo", " Account Settings...", ""},
      {I, "MNU_Web", "MNU_Tournament_Teamplates", "Tournament &Templates Page", ""},
      {I, "MNU_Web", "MNU_Tech_Support", "Technical &Support", ""},
      {D, "MNU_Web", "MNU_Web_Dash1", "", ""},
      {I, "MNU_Web", "MNU_Web_Site_New", "New Web Site...", ""},
      {I, "MNU_Web", "MNU_Web_Site_Update", "Update...", ""},
      {I, "MNU_Web", "MNU_Web_Site_Delete", "Delete", ""},
      {I, "MNU_Web", "MNU_Web_Site_GoTo", "Go To...", ""},
      {D, "MNU_Web", "MNU_Web_Custom_Dash", "", ""},
  };
  t.insert(t.end(), rest.begin(), rest.end());
  // The names are written out as literals, which live as long as the program, so nothing depends
  // on a temporary string built in the loop. The array size is tied to the list: a longer list
  // does not compile, but a shorter one would leave null names at the end, so change both
  // together. Numbering starts at 1 here, unlike mnuSelect and MNU_Mail_Filter, which start at 0.
  static const char* const kCustom[20] = {
      "MNU_Web_Custom(1)",  "MNU_Web_Custom(2)",  "MNU_Web_Custom(3)",  "MNU_Web_Custom(4)",  "MNU_Web_Custom(5)",
      "MNU_Web_Custom(6)",  "MNU_Web_Custom(7)",  "MNU_Web_Custom(8)",  "MNU_Web_Custom(9)",  "MNU_Web_Custom(10)",
      "MNU_Web_Custom(11)", "MNU_Web_Custom(12)", "MNU_Web_Custom(13)", "MNU_Web_Custom(14)", "MNU_Web_Custom(15)",
      "MNU_Web_Custom(16)", "MNU_Web_Custom(17)", "MNU_Web_Custom(18)", "MNU_Web_Custom(19)", "MNU_Web_Custom(20)",
  };
  // The entries start with blank captions, and their number is fixed at 20 by the array.
  for (const char* name : kCustom) t.push_back({I, "MNU_Web", name, "", ""});
  // Kept apart from the block above because the custom entries must come between the Web rows and
  // the Help heading.
  const std::vector<MenuDef> help = {
      {M, "", "MNU_Help", "&Help", ""},
      {I, "MNU_Help", "MNU_Contents", "&Contents", "F1"},
      {I, "MNU_Help", "MNU_Help_Support", "Technical Su&pport", ""},
      {I, "MNU_Help", "MNU_Video_Tutorials", "&Video Tutorials", ""},
      {D, "MNU_Help", "MNU_Help_Dash1", "", ""},
      {I, "MNU_Help", "MNU_Help_Updates", "Check for Product &Updates", ""},
      {I, "MNU_Help", "MNU_Help_Template", "Check for Temp&late Setup Changes", ""},
      {I, "MNU_Help", "MNU_Help_Announcements", "Check for Announcements", ""},
      {D, "MNU_Help", "MNU_Help_Dash2", "", ""},
      {I, "MNU_Help", "MNU_Product_Info", "&About ...", ""},
  };
  t.insert(t.end(), help.begin(), help.end());
  return t;
}

}  // namespace

// The table is built on the first call, and C++ guarantees that this happens once even with
// several threads. The report list is read at that moment only: a later change in it does not
// reach the table. Callers share one constant vector, so a reference to it stays valid while the
// program runs, and texts that vary cannot be stored back here.
const std::vector<MenuDef>& MenuBarTable() {
  static const std::vector<MenuDef> table = BuildMenuBar();
  return table;
}

// Uses the same columns as the menu bar, with a single root that is the parent of all other rows.
// The names differ from those of the bar even where the action reads the same, such as
// TreeMenu_Players_New and MNU_Players_New, so each is a key of its own.
const std::vector<MenuDef>& TreeMenuTable() {
  // Captions repeat within this table: "Update...", "Delete" and "Print..." each occur twice, for
  // different kinds of node. Tell the items apart by name and never by caption. No row has a
  // shortcut.
  static const std::vector<MenuDef> table = {
      {M, "", "MNU_Treeview", "Tree", ""},
      {I, "MNU_Treeview", "TreeMenu_Players_New", "New Player...", ""},
      {I, "MNU_Treeview", "TreeMenu_Players_Update", "Update...", ""},
      {I, "MNU_Treeview", "TreeMenu_Players_Delete", "Delete", ""},
      {I, "MNU_Treeview", "TreeMenu_Players_DeleteAll", "Delete All Players", ""},
      {I, "MNU_Treeview", "TreeMenu_Players_EMail", "Send E-Mail...", ""},
      {I, "MNU_Treeview", "TreeMenu_Players_Print", "Print...", ""},
      {I, "MNU_Treeview", "TreeMenu_Results_Print", "Print...", ""},
      {D, "MNU_Treeview", "TreeMenu_Clipboard_Divider", "", ""},
      {I, "MNU_Treeview", "TreeMenu_Clear", "Cut/Clear", ""},
      {I, "MNU_Treeview", "TreeMenu_Copy", "Copy", ""},
      {I, "MNU_Treeview", "TreeMenu_Paste", "Paste", ""},
      {D, "MNU_Treeview", "TreeMenu_Site_Divider1", "", ""},
      {I, "MNU_Treeview", "TreeMenu_Site_New", "New Web Site...", ""},
      {I, "MNU_Treeview", "TreeMenu_Site_Update", "Update...", ""},
      {I, "MNU_Treeview", "TreeMenu_Site_Delete", "Delete", ""},
      {D, "MNU_Treeview", "TreeMenu_Site_Divider2", "", ""},
      {I, "MNU_Treeview", "TreeMenu_Site_GoTo", "Go To...", ""},
  };
  return table;
}

// The button names are keys too: the main window gives CurrentStandings the same command as the
// menu item MNU_Calculate_Standings, and PickVerification the one of MNU_Tools_Pick_Verify.
// Renaming a button here without the other side breaks that pairing.
const std::vector<ToolDef>& ToolBarTable() {
  // The leading number ties neighbouring buttons together and only rises down the list, from 1 to
  // 10; number 3, for example, covers the five buttons from Setup to Results. Put a new button
  // next to those sharing its number, so that a group is not split.
  static const std::vector<ToolDef> table = {
      {1, "New", "Opens a new pool", "New Pool"},
      {1, "Open", "Opens an existing pool file", "Open"},
      {1, "Save", "Saves current pool", "Save"},
      {2, "Preferences", "Personal preferences", "Preferences"},
      {3, "Setup", "Setup", "Setup"},
      {3, "EntryStyle", "Entry Style", "Entry Style"},
      {3, "Options", "Tournament Options", "Options"},
      {3, "Pairings", "Tournament Pairings", "Pairings"},
      {3, "Results", "Tournament Results", "Results"},
      {4, "NewPlayer", "New Player", "New Player"},
      {4, "DeletePlayer", "Delete Player", "Delete Player"},
      {4, "UpdatePlayer", "Update Player", "Update Player"},
      {5, "CurrentStandings", "Current Standings", "Current Standings"},
      {5, "ProjectedStandings", "Projected Standings", "Projected Standings"},
      {5, "ChampionsSummary", "Champions Summary", "Champions Summary"},
      {6, "ReportOptions", "Report Formatting", "Report Formatting"},
      {6, "ReportPackage", "Report Package", "Report Package"},
      {7, "PoolOrganizer", "Pool Organizer", "Pool Organizer"},
      {7, "ScheduleOrganizer", "Schedule Organizer", "Schedule Organizer"},
      {8, "Import", "Import", "Import"},
      {8, "LoadPairingsResults", "Load Pairings/Results", "Load Pairings/Results"},
      {8, "SetupWizard", "Setup Wizard", "Setup Wizard"},
      {8, "PickVerification", "Pick Verification", "Pick Verification"},
      {8, "FTPManager", "FTP Manager", "FTP Manager"},
      {8, "BuildWebSite", "Build Web Site", "Build Web Site"},
      {8, "Schedule", "Schedule", "Schedule"},
      {9, "Email", "Email", "Deploy via E-Mail"},
      {9, "Network", "Network", "Deploy via Network"},
      {9, "PickDisk", "PickDisk", "Deploy via Disk"},
      {9, "DeployWeb", "DeployWeb", "Deploy via Web"},
      {10, "VideoTutorials", "Video Tutorials", "Video Tutorials"},
      {10, "Help", "Help", "On-Line Manual"},
  };
  return table;
}

}  // namespace ui_main
