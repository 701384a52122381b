#include "setup/forms/setupcommands.h"

#include "core/feedback.h"
#include "core/state.h"
#include "setup/forms/frmEntry.h"
#include "setup/forms/frmSetup.h"

namespace setup_forms {

void ShowTournamentSetup(QWidget* mainWindow) {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  frmSetup dialog(mainWindow);
  dialog.exec();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void ShowEntryStyle(QWidget* mainWindow) {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  frmEntry dialog(mainWindow);
  dialog.exec();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

}  // namespace setup_forms
