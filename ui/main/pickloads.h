#pragma once
// The pick loads of the File, Tools and Remote menus: the file-dialog loads (a text file
// "T", a web entry file "W", remote pick files "R", another pool's players "I"), the fetched
// web picks of the manager's own FTP site ("A") and of a database ("D"), and the deployment
// copies of the network folder and the pick disk.
#include <QString>

namespace ui_main {

class frmMain;

// Warns when not every pairing is entered (and goes on), sets PickSourceMode and runs the
// import dialog under the hourglass.
void PickLoadCommand(const QString& source);
// "&Import...": the import's own pairings warning, then the dialog for a pool file.
void ImportPlayersCommand();
// "Load Web Picks From [your website]...": the Load Web/Text Picks window in mode "A".
void OwnSiteLoadCommand();
// "Load Web Picks From A Database...": its three checks, then the window in mode "D".
void DatabaseLoadCommand();

// Connects the commands above, Deploy via Network and Deploy via Disk to their menu items
// and tool-bar buttons.
void ConnectPickLoadCommands(frmMain& window);

}  // namespace ui_main
