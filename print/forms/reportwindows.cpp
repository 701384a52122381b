/*
 * Fills the report runs' dialog hooks by plain assignment, so a later call overwrites them; the
 * save dialog and the package run come from InstallReportChoiceServices.
 */
#include "print/forms/reportwindows.h"

#include "print/forms/Export.h"
#include "print/forms/PrintIt.h"
#include "print/forms/PrtPicks.h"
#include "print/reportselection.h"
#include "reports/run/reportcommands.h"
#include "reports/services.h"

namespace print_forms {

void InstallReportWindows() {
  print::InstallReportChoiceServices();
  reports::runHooks().ShowReportSelection = &ShowReportSelection;
  reports::runHooks().ShowExportProperties = &ShowExportProperties;
  reports::reportCommandHooks().ShowPrintSelection = &ShowSelectPlayers;
}

}  // namespace print_forms
