/*
 * Runs the checks that stand between a menu command and the Load Web Picks window, then opens that
 * window in the mode the command calls for. HostedDeploymentReady() is the gate shared by the
 * website load and the control panel; the e-mail load skips it and looks at the pairings alone.
 * Arguments travel through shared state rather than parameters: the source mode and file path go
 * into poolops::incoming(), and the panel's result comes back in online::state(). Both must
 * therefore be set before the window that uses them is opened.
 */
#include "online/forms/launchers.h"

#include "bracket/byes.h"
#include "collect/forms/ChooseImport.h"
#include "core/account.h"
#include "core/feedback.h"
#include "core/state.h"
#include "online/forms/frmMyQuillmark.h"
#include "online/state.h"
#include "pool/state.h"
#include "poolops/incoming.h"

namespace online_forms {
namespace {

const QString kCrLf2 = QStringLiteral("\r\n\r\n");

void LauncherMessage(const QString& text) { core::ShowMessage(text, core::MB_ICONINFORMATION); }

QString LauncherSetupText(const char16_t* member) { return pool::state().Setup.Text(member); }

bool LauncherPairingsComplete() { return bracket::TeamEntryStatus(pool::state()) == QLatin1String("ALL"); }

// The Load Web Picks window for a source, under the hourglass.
void ShowImportWindow(const QString& mode) {
  // ShowWebIn() takes no arguments, so the mode has to be in poolops::incoming() before the call.
  core::SetMousePointer(core::POINTER_HOURGLASS);
  poolops::incoming().PickSourceMode = mode;
  collect_forms::ShowWebIn();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// The checks both hosted launchers make first; false when the command ends. `refusal` ends
// the Advanced-deployment message.
bool HostedDeploymentReady(const QString& refusal) {
  // Tested before the account name, so an Advanced pool with a blank account gets the Advanced
  // message and not the set-up one.
  if (LauncherSetupText(u"WebDeployType") == QLatin1String("A")) {
    LauncherMessage(QStringLiteral("Your 'Deploy via Web' deployment method is configured for Advanced web deployment.") +
           kCrLf2 + refusal);
    return false;
  }
  if (core::GetAccountUserName().trimmed().isEmpty()) {
    LauncherMessage(WebDeployNotSetUpText());
    return false;
  }
  // This is a warning and not a refusal: there is no return here, so the command goes on after the
  // message.
  if (LauncherSetupText(u"WebReceiptMode") != QLatin1String("F")) {
    LauncherMessage(QStringLiteral("Your 'Deploy via Web' receipt mode is configured to individually e-mail each player's "
                          "picks to you instead of having all the picks saved in one file.") +
           kCrLf2 +
           QStringLiteral("This feature will only work if you have set your receipt mode to 'All Entries In One "
                          "File'.  It is suggested that you go back to the 'Deploy via Web' settings and change your "
                          "receipt mode."));
  }
  return true;
}

}  // namespace

QString WebDeployNotSetUpText() {
  return QStringLiteral("It appears you have not yet used the 'Deploy via Web' option to initially setup this "
                        "feature.") +
         kCrLf2 +
         QStringLiteral("You must go back and setup your web deployment options by selecting the Remote...Deploy "
                        "via Web menu item.");
}

void ShowLoadWebEmail() {
  if (!LauncherPairingsComplete()) core::WarnPairingsMissing();
  ShowImportWindow(QStringLiteral("E"));
}

void ShowLoadWebSite() {
  if (!HostedDeploymentReady(
          QStringLiteral("This feature will only work if you have set your deployment method to Simple or Basic."))) {
    return;
  }
  if (!LauncherPairingsComplete()) core::WarnPairingsMissing();
  ShowImportWindow(QStringLiteral("X"));
}

void ShowWebSitePanel() {
  if (!HostedDeploymentReady(
          QStringLiteral("This feature is only available if you have set your deployment method to Simple or Basic."))) {
    return;
  }
  core::SetMousePointer(core::POINTER_HOURGLASS);
  online::State& s = online::state();
  // An action left from an earlier panel would otherwise be carried out again if this one closes
  // without choosing. With an empty action no branch below matches and just the pointer is
  // restored.
  s.HostedPanelAction.clear();
  ShowHostedPanel();
  const QString action = s.HostedPanelAction;
  const QString account = core::GetAccountUserName().trimmed();
  if (action == QLatin1String("L") || action == QLatin1String("P")) {
    // The import window reads the entry file the panel downloaded, and marks what it loaded
    // as the panel's "Mark As Retrieved" says.
    poolops::Incoming& in = poolops::incoming();
    // The path and the flag must both be set before the import window opens. The flag is dropped
    // again afterwards, so that a later load from another source is not taken for a panel
    // download.
    in.ImportFilePath = s.EntryFilePath;
    in.HostedPanelDownload = true;
    // The panel's letters are not the window's modes: "L" opens it in mode "W", while "P" keeps
    // its letter.
    ShowImportWindow(action == QLatin1String("L") ? QStringLiteral("W") : QStringLiteral("P"));
    in.HostedPanelDownload = false;
  } else if (action == QLatin1String("M")) {
    QString text = QStringLiteral("Your entry file has been mailed to you at ") + account +
                   QStringLiteral(" and should arrive shortly.") + kCrLf2 +
                   QStringLiteral("IMPORTANT: Make sure you do not have any spam filters on that might prevent the "
                                  "email from reaching you.");
    if (account.toUpper().contains(kPanelWarnedMailDomain.toUpper())) {
      text += kCrLf2 + QStringLiteral("For AOL users, make sure you are not blocking email from unknown email address "
                                      "otherwise you will not receive this email from us.");
    }
    LauncherMessage(text);
  } else if (action == QLatin1String("R")) {
    LauncherMessage(QStringLiteral("Your entries have been deleted and a backup copy has been mailed to you at ") + account +
           QStringLiteral("."));
  } else if (action == QLatin1String("D")) {
    LauncherMessage(QStringLiteral("Your entries have been deleted."));
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
}

}  // namespace online_forms
