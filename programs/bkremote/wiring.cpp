/*
 * Fills the slots through which the players' program reaches its message boxes, its pool and
 * report code and its windows. main() runs this before it builds the main window, so the lambdas
 * look that window up when they are called. Three of them build a dialog on the stack and show it
 * through ShowOverMain().
 */
#include "programs/bkremote/wiring.h"

#include "core/forms/filedialog.h"
#include "core/forms/formhelpers.h"
#include "core/forms/qtfeedback.h"
#include "core/services.h"
#include "pool/state.h"
#include "remote/commands.h"
#include "remote/feedback.h"
#include "remote/forms/BKNET.h"
#include "remote/forms/INFO.h"
#include "remote/forms/Message.h"
#include "remote/forms/PickWiz.h"
#include "remote/state.h"
#include "reports/services.h"
#include "scoring/standingssteps.h"

namespace bkremote {
namespace {

// A window of the program, modal and centred over the main window.
template <typename Window>
void ShowOverMain(Window& window) {
  // Sized first, because centring depends on the final size; exec() then blocks, so the caller's
  // local window lives until it is closed.
  window.adjustSize();
  core_forms::CentreOverMain(&window, remote_forms::MainWindow());
  window.exec();
}

}  // namespace

void InstallRemoteProgramServices() {
  core_forms::InstallQtFeedback();
  // Has to follow InstallQtFeedback(): it puts the program's own titles on the boxes installed
  // before it.
  remote::InstallRemoteFeedback();
  pool::InstallPoolServices();
  scoring::InstallStandingsSteps();
  reports::InstallReportServices();
  core::services().RunFileDialog = &core_forms::RunFileDialog;
  reports::runHooks().RepaintMainWindow = [] {
    if (remote_forms::BKNET* window = remote_forms::MainWindow()) window->repaint();
  };

  remote::RemoteHooks& hooks = remote::remoteHooks();
  hooks.ShowTournamentInfo = [] {
    remote_forms::INFO info(remote_forms::MainWindow());
    ShowOverMain(info);
  };
  hooks.ShowPickWizard = [] {
    remote_forms::PickWiz wizard(remote_forms::MainWindow());
    wizard.Form_Load();
    ShowOverMain(wizard);
  };
  hooks.ShowAdminMessageWindow = [] {
    remote_forms::Message message(remote::state().AdminMessage, remote_forms::MainWindow());
    ShowOverMain(message);
  };
  hooks.CloseMainWindow = [] {
    // main() quits on the last window closed, so this also ends the program when no other window
    // is open.
    if (remote_forms::BKNET* window = remote_forms::MainWindow()) window->close();
  };
}

}  // namespace bkremote
