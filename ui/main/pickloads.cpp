/*
 * Starts the pick loads and deployment copies from the main window. A load leaves a one-letter
 * mode in the shared PickSourceMode and then opens either the file import or the web picks window.
 * Missing pairings bring a warning but do not stop a load, while the database load returns early
 * when its settings are incomplete. Those checks come before the mode is written, so a refused
 * load leaves the earlier mode in place.
 */
#include "ui/main/pickloads.h"

#include "bracket/byes.h"
#include "collect/forms/ChooseImport.h"
#include "collect/forms/Install.h"
#include "collect/forms/Network.h"
#include "core/feedback.h"
#include "core/state.h"
#include "pool/state.h"
#include "poolops/incoming.h"
#include "ui/main/frmMain.h"

namespace ui_main {

namespace {

// Only the status "ALL" counts as complete; with any other answer the callers warn.
bool PairingsComplete() { return bracket::TeamEntryStatus(pool::state()) == QLatin1String("ALL"); }

void Inform(const QString& text) { core::ShowMessage(text, core::MB_ICONINFORMATION); }

// The Load Web/Text Picks window for a fetched source.
void ShowFetchedSource(const QString& source) {
  if (!PairingsComplete()) core::WarnPairingsMissing();
  core::SetMousePointer(core::POINTER_HOURGLASS);
  // Set before the window opens, because ShowWebIn receives no argument that tells it the source.
  poolops::incoming().PickSourceMode = source;
  collect_forms::ShowWebIn();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

}  // namespace

void PickLoadCommand(const QString& source) {
  if (!PairingsComplete()) core::WarnPairingsMissing();
  poolops::incoming().PickSourceMode = source;
  core::SetMousePointer(core::POINTER_HOURGLASS);
  collect_forms::ChooseImportFile();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void ImportPlayersCommand() {
  // This message comes in addition to the warning in PickLoadCommand, which makes the same test
  // again. Neither ends the command.
  if (!PairingsComplete()) {
    Inform(QStringLiteral("Not all of the pairings have been entered yet.  You should go back and enter these first "
                          "before importing any players.\r\n\r\nIf you load players that have picks associated with "
                          "them you will get unexpected results."));
  }
  PickLoadCommand(QStringLiteral("I"));
}

void OwnSiteLoadCommand() { ShowFetchedSource(QStringLiteral("A")); }

void DatabaseLoadCommand() {
  const pool::State& p = pool::state();
  // The checks run in order and the first that fails ends the command with its own message, so the
  // manager is told of one missing setting at a time.
  if (p.Setup.Text(u"WebDeployType") != QLatin1String("A")) {
    return Inform(QStringLiteral("Your 'Deploy via Web' deployment method is not configured for Advanced web "
                                 "deployment.\r\n\r\nThis feature will only work if you have set your deployment "
                                 "method to Advanced."));
  }
  if (p.Setup.Text(u"WebDeployDSN").trimmed().isEmpty()) {
    return Inform(QStringLiteral("It appears you have not yet used the 'Deploy via Web' option to initially setup this "
                                 "feature.\r\n\r\nYou must go back and setup your web deployment options by selecting "
                                 "the Remote...Deploy via Web menu item."));
  }
  // In contest server mode this looks at WebDeployDSN again, which the check above has already
  // found filled, so the message can then appear only outside that mode, for a blank DatabaseDSN.
  if (p.Setup.Text(p.ContestServerMode ? u"WebDeployDSN" : u"DatabaseDSN").trimmed().isEmpty()) {
    return Inform(QStringLiteral("You have not setup the Database Connector yet.\r\n\r\nThis feature will only work if "
                                 "you have configured the Database Connector."));
  }
  ShowFetchedSource(QStringLiteral("D"));
}

void ConnectPickLoadCommands(frmMain& window) {
  window.SetCommand(QStringLiteral("MNU_Game_ImportText"), [] { PickLoadCommand(QStringLiteral("T")); });
  window.SetCommand(QStringLiteral("MNU_Load_Web_File"), [] { PickLoadCommand(QStringLiteral("W")); });
  window.SetCommand(QStringLiteral("Deploy_Load_Picks"), [] { PickLoadCommand(QStringLiteral("R")); });
  for (const char* name : {"MNU_Tools_Import", "Import"}) window.SetCommand(QString::fromLatin1(name), &ImportPlayersCommand);
  window.SetCommand(QStringLiteral("MNU_Load_Your_Web_Site"), &OwnSiteLoadCommand);
  window.SetCommand(QStringLiteral("MNU_Load_Web_Database"), &DatabaseLoadCommand);
  for (const char* name : {"MNU_DeployNetworker", "Network"}) {
    // The hourglass is set around the network window here; the pick disk command below is
    // connected directly, without one.
    window.SetCommand(QString::fromLatin1(name), [] {
      core::SetMousePointer(core::POINTER_HOURGLASS);
      collect_forms::ShowNetworkDeploy();
      core::SetMousePointer(core::POINTER_DEFAULT);
    });
  }
  for (const char* name : {"MNU_DeployPickDisk", "PickDisk"}) {
    window.SetCommand(QString::fromLatin1(name), &collect_forms::DeployPickDisk);
  }
}

}  // namespace ui_main
