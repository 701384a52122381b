#include "ui/main/pickloads.h"

#include "bracket/byes.h"
#include "collect/forms/ChooseImport.h"
#include "core/feedback.h"
#include "core/state.h"
#include "pool/state.h"
#include "poolops/incoming.h"

namespace ui_main {

void PickLoadCommand(const QString& source) {
  if (bracket::TeamEntryStatus(pool::state()) != QLatin1String("ALL")) core::WarnPairingsMissing();
  poolops::incoming().PickSourceMode = source;
  core::SetMousePointer(core::POINTER_HOURGLASS);
  collect_forms::ChooseImportFile();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

}  // namespace ui_main
