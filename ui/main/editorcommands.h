#pragma once
// The main window's commands that open the grid editors and the player and history windows:
// "Point Spreads...", "Games Played...", "Prior Weeks...", "Standings &Baseline...",
// "Maintenance...", "Validate Emails...", "Hi&story...", "Tournament &History", the
// confidence points, a player's seasonal figures, the duplicate incoming player dialog and
// the history entry after a new champion.
namespace ui_main {

class frmMain;

// Connects the commands and fills the player hooks of the confidence and seasonal windows;
// runs before the entry commands are connected, which wire BUT_Confidence only when its
// hook is set.
void ConnectEditorCommands(frmMain& window);

}  // namespace ui_main
