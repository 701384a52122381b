#pragma once
// The main window's pairings commands: "P&airings..." (tool bar "Pairings"), "&Load
// Pairings/Results..." (tool bar "LoadPairingsResults"), and the bracket's "Update..." and
// "Post..." buttons; with the steps through which the pairings windows reach the window.
namespace ui_main {

class frmMain;

void ConnectPairingsCommands(frmMain& window);

}  // namespace ui_main
