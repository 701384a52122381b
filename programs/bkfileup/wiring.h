#pragma once
// The file upgrade wizard's wiring: the report record's conversion and the theme colours it
// reads, which live above the upgrade library.
#include "core/seams.h"

namespace bkfileup {

void InstallUpgradeWizardServices();

// The slots the wizard's conversions call, and whether each is installed.
core::SeamCensus UpgradeWizardSeams();

}  // namespace bkfileup
