#pragma once
// The players' program's start-up and its ten commands, each reached from a tile of the
// main window and an item of its Tools menu. Every command that shows pool data loads the
// pool copy again first. Reports are the common HTML reports, written into the pool's
// folder under the report base and opened in the browser.
#include <QString>
#include <QStringList>
#include <functional>

namespace remote {

// The windows the commands open; the program's wiring installs them. Each is modal and
// placed over the main window.
struct RemoteHooks {
  // The tournament information window.
  std::function<void()> ShowTournamentInfo;
  // The Pick Sheet Wizard.
  std::function<void()> ShowPickWizard;
  // The administrator's message window, showing state().AdminMessage.
  std::function<void()> ShowAdminMessageWindow;
  // Closes the main window, which ends the program.
  std::function<void()> CloseMainWindow;
};
RemoteHooks& remoteHooks();

// The ten commands by their index (tiles 0..9; 10 is the picture beside the administrator
// button and does nothing).
enum ToolItem : int {
  TOOL_INFORMATION = 0,
  TOOL_BLANK_SHEET = 1,
  TOOL_WIZARD = 2,
  TOOL_VIEW_SHEET = 3,
  TOOL_CURRENT_STANDINGS = 4,
  TOOL_PROJECTED_STANDINGS = 5,
  TOOL_PLAYER_SUMMARY = 6,
  TOOL_SCENARIOS = 7,
  TOOL_OPEN_POOL = 8,
  TOOL_EXIT = 9,
};

// The Tools menu item's command: items 9 and 11 are Open and Exit, 8 and 10 separators.
int ToolItemOfMenu(int menuIndex);

// The current user's Documents folder (made when missing), or the program's folder.
QString DocumentsFolder();
// Kind 1: the program's images folder ("images/" beside the program); else "".
QString ImagesFolder(int kind);
// The report settings the common report code reads, fixed for this program.
void SetRemoteReportDefaults();

// The start-up of the main window: report base, colour tables and report settings, the
// pool named by the first argument (which must end in "BKR") or found beside the program,
// the title, tile 7 and the administrator button. False after an unexpected error was
// shown: the program then ends.
bool StartRemoteProgram(const QStringList& arguments);

void RunToolItem(int index);
void OpenRemotePool();
void ViewPickSheet();
void StartPickWizard();
void ShowCurrentStandings();
void ShowReportsRefused();

}  // namespace remote
