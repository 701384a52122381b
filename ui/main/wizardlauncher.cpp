/*
 * Starts the pool wizard in one of three ways and acts on its result. The commands set RepickMode
 * and WizardMode, which are shared state, and LaunchPoolWizard reads both, so they must be set
 * before the call.
 */
#include "ui/main/wizardlauncher.h"

#include <optional>


#include "bracket/survivor.h"
#include "core/feedback.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "setup/forms/Wizard.h"
#include "setup/minipool.h"
#include "ui/entry/Pairings.h"
#include "ui/main/filecommands.h"
#include "ui/main/mainhooks.h"

namespace ui_main {
namespace {

void ShowInfo(const QString& text) {
  core::SetMousePointer(core::POINTER_DEFAULT);
  core::ShowMessage(text, core::MB_ICONINFORMATION, core::kMessageTitle);
}

}  // namespace

void LaunchPoolWizard(QWidget* owner) {
  MainState& m = mainState();
  pool::State& p = pool::state();
  const pool::SetupRecord& s = p.Setup;
  const bool mini = m.WizardMode == QLatin1String("M");
  // Worked out before the wizard runs, so the closing message names the kind of pool that was
  // asked for at the start.
  const QString kind = setup::MiniPoolKind(p.RepickMode, s);
  const std::optional<int> roundOffset = setup::WizardRoundOffset(mini, p.RepickMode, p);
  // Without a round offset nothing has been touched yet: the pointer and the earlier MiniPoolPath
  // stay as they were.
  if (!roundOffset) return;

  // A wizard that writes nothing must not reopen an earlier mini pool.
  m.MiniPoolPath.clear();
  core::SetMousePointer(core::POINTER_HOURGLASS);
  bool pairings = false;
  {
    // The block destroys the wizard before the Pairings editor or a new pool opens, so what is
    // needed from it is copied out first.
    setup_forms::Wizard wizard(m.WizardMode, mini && p.RepickMode, *roundOffset, owner);
    const bool finished = wizard.exec() == QDialog::Accepted;
    pairings = !mini && finished && wizard.DisplayPairingsWhenClosed();
    if (mini) m.MiniPoolPath = wizard.MiniPoolLaunchPath();
  }
  if (!mini) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    if (pairings) ui_entry::ShowPairingsEditor(owner);
    return;
  }
  const QString path = core::TrimRight(m.MiniPoolPath);
  // A mini pool run ends in one of three ways: a blank path does nothing more, "NOLAUNCH" only
  // reports the new pool, and other text is a pool to open.
  if (path.isEmpty()) {
    core::SetMousePointer(core::POINTER_DEFAULT);
  } else if (path == QLatin1String("NOLAUNCH")) {
    ShowInfo(QStringLiteral("Your ") + kind + QStringLiteral(" Pool was created."));
  } else {
    OpenMiniPool();
  }
}

void SetupWizardCommand(QWidget* owner) {
  // RepickMode outlives a command, so it is cleared here in case a repick came before.
  pool::state().RepickMode = false;
  mainState().WizardMode = QStringLiteral("S");
  LaunchPoolWizard(owner);
}

void SecondChancePoolCommand(QWidget* owner) {
  pool::state().RepickMode = false;
  mainState().WizardMode = QStringLiteral("M");
  LaunchPoolWizard(owner);
}

void RepickPoolCommand(QWidget* owner) {
  pool::State& p = pool::state();
  if (p.PlayerCount == 0) {
    ShowInfo(QStringLiteral("There are no players."));
    return;
  }
  // Only survivor pools build the pick table. If that fails, the command ends before either mode
  // is changed.
  if (pool::IsSurvivorPool(p) && !bracket::BuildSurvivorPickTable(false, p)) return;
  p.RepickMode = true;
  mainState().WizardMode = QStringLiteral("M");
  LaunchPoolWizard(owner);
}

}  // namespace ui_main
