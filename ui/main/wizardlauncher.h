#pragma once
// The pool wizard's launcher: whether a mini pool may be built at this point of the
// tournament (and why not), the wizard itself, and what follows it: the Pairings window
// after a new pool's set-up, the new mini pool opened or reported.
class QWidget;

namespace ui_main {

// Runs the wizard with mainState().WizardMode and pool::State::RepickMode.
void LaunchPoolWizard(QWidget* owner);

// "Setup Wi&zard...", "Create &2nd Chance Pool..." and "Create &Repick Pool...".
void SetupWizardCommand(QWidget* owner);
void SecondChancePoolCommand(QWidget* owner);
void RepickPoolCommand(QWidget* owner);

}  // namespace ui_main
