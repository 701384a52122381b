#pragma once
// For the targets over the template batch: the converter's state as a new one for each
// input, and what the wizard does at its start, done once.
#include "core/services.h"
#include "reports/html/colors.h"
#include "upgrade/reportrecord.h"
#include "upgrade/state.h"

namespace fuzzing {

// The converter's state as a new one, copied from one made once: its records share their
// images until a conversion writes them.
inline void ResetUpgrade() {
  static const upgrade::State fresh;
  upgrade::state() = fresh;
}

// Installed once, as the wizard does at its start: the theme colours never change.
inline void StartTemplateBatch() {
  core::services().ThemeColorValue = &reports::ThemeColorValue;
  static const bool installed = (upgrade::InstallReportConversion(), true);
  (void)installed;
}

}  // namespace fuzzing
