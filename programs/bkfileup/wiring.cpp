/*
 * Fills the two slots the wizard's conversions call and counts which are still empty; main()
 * installs them before the wizard loads.
 */
#include "programs/bkfileup/wiring.h"

#include "core/services.h"
#include "reports/html/colors.h"
#include "upgrade/convertfile.h"
#include "upgrade/reportrecord.h"

namespace bkfileup {

void InstallUpgradeWizardServices() {
  core::services().ThemeColorValue = &reports::ThemeColorValue;
  upgrade::InstallReportConversion();
}

core::SeamCensus UpgradeWizardSeams() {
  core::SeamCensus census;
  // Names the one core service installed above; a further service the conversions come to call
  // needs adding in both places, or the census misses it.
  census.AddOnly(QStringLiteral("core::services()"), core::services(), {QStringLiteral("ThemeColorValue")});
  census.AddSeam(QStringLiteral("upgrade::SetReportRecordConverter"), upgrade::HasReportRecordConverter());
  return census;
}

}  // namespace bkfileup
