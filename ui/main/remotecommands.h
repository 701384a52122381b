#pragma once
// The Remote menu's filtered mailings (the "Filtered E-Mail Message" items and "Mail
// Filters..."), Deploy via E-Mail and its tool button, and its launchers of the hosted web picks.
namespace ui_main {

class frmMain;

// A filter item k (0..9): mails the players of stored filter k + 1.
void MailFilterCommand(int k);
// "Mail Filters...": the dialog, then the filtered mailing when its Send Mail... asked for one.
void MailFiltersCommand();

void ConnectRemoteCommands(frmMain& window);

}  // namespace ui_main
