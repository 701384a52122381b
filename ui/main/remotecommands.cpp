/*
 * Binds the main window's mail and web commands to their handlers. ConnectRemoteCommands registers
 * them by name; the two mail filter handlers end in SendFilteredMail, which does nothing while the
 * SendPlayerMail hook is unset, and then reset the status and the pointer.
 */
#include "ui/main/remotecommands.h"

#include "core/feedback.h"
#include "core/state.h"
#include "online/forms/frmDeployEmail.h"
#include "online/forms/frmMailFilter.h"
#include "online/forms/launchers.h"
#include "online/mailfilter.h"
#include "reports/services.h"
#include "ui/main/frmMain.h"

namespace ui_main {

namespace {

void SendFilteredMail() {
  if (reports::runHooks().SendPlayerMail) reports::runHooks().SendPlayerMail(QStringLiteral("FILTER"), QString());
}

}  // namespace

void MailFilterCommand(int k) {
  // Item 0 selects filter 1. The number must be stored before the mailing starts, since
  // SendFilteredMail passes only the word "FILTER" and not which one.
  online::mailFilterState().SelectedMailFilter = static_cast<qint16>(k + 1);
  SendFilteredMail();
  core::SetStatusReady();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void MailFiltersCommand() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  if (online_forms::ShowMailFilters(MainWindow())) SendFilteredMail();
  core::SetStatusReady();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void ConnectRemoteCommands(frmMain& window) {
  for (int k = 0; k < online::kMailFilterSlots; ++k) {
    // k is captured by value, so each command keeps its own number after the loop has moved on.
    window.SetCommand(QStringLiteral("MNU_Mail_Filter(%1)").arg(k), [k] { MailFilterCommand(k); });
  }
  window.SetCommand(QStringLiteral("MNU_Mail_Filters"), &MailFiltersCommand);
  for (const char* name : {"MNU_DeployEmail", "Email"}) {
    window.SetCommand(QString::fromLatin1(name), &online_forms::DeployViaEmail);
  }
  window.SetCommand(QStringLiteral("MNU_Load_Web_Email"), &online_forms::ShowLoadWebEmail);
  window.SetCommand(QStringLiteral("MNU_Load_Web_Site"), &online_forms::ShowLoadWebSite);
  window.SetCommand(QStringLiteral("MNU_Web_Site_Panel"), &online_forms::ShowWebSitePanel);
}

}  // namespace ui_main
