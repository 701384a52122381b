/*
 * Runs the set-up dialogs modally from the main window's commands. A call blocks until the user
 * closes the window, and the result of exec() is dropped, so a dialog has to store its own
 * changes.
 */
#include "setup/forms/setupcommands.h"

#include "core/feedback.h"
#include "core/state.h"
#include "setup/forms/frmEntry.h"
#include "setup/forms/Setup.h"
#include "setup/forms/frmSetup.h"
#include "setup/forms/frmText.h"

namespace setup_forms {

void ShowTournamentSetup(QWidget* mainWindow) {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  frmSetup dialog(mainWindow);
  dialog.exec();
  // Reached however the dialog was closed, so the pointer cannot stay an hourglass after the
  // command.
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void ShowEntryStyle(QWidget* mainWindow) {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  frmEntry dialog(mainWindow);
  dialog.exec();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void ShowPoolOptions(const QString& optionsStartTab, QWidget* mainWindow) {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  Setup dialog(optionsStartTab, mainWindow);
  dialog.exec();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// The three editors share one function; the letter picks the text.
void ShowRulesEditor(QWidget* mainWindow) { ShowPoolTextEditor(QStringLiteral("R"), mainWindow); }
void ShowPrizesEditor(QWidget* mainWindow) { ShowPoolTextEditor(QStringLiteral("P"), mainWindow); }
void ShowNewsEditor(QWidget* mainWindow) { ShowPoolTextEditor(QStringLiteral("N"), mainWindow); }

}  // namespace setup_forms
