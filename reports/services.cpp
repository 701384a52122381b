/*
 * Connects the report library to the core's service table and holds the hooks through which a
 * report run reaches other parts of the program. Installing fills the core's slots, registers the
 * writers and puts a new PoolValue in front of the existing one.
 */
#include "reports/services.h"

#include "core/services.h"
#include "reports/html/colors.h"
#include "reports/picksheet/pickreport.h"
#include "reports/run/folders.h"
#include "reports/run/generation.h"
#include "reports/run/export.h"
#include "reports/run/reportrun.h"
#include "reports/state.h"
#include "reports/writers/historyreport.h"
#include "reports/writers/listreports.h"
#include "reports/writers/packagepage.h"
#include "reports/writers/playersummary.h"
#include "reports/writers/textreport.h"

namespace reports {

RunHooks& runHooks() {
  static RunHooks hooks;
  return hooks;
}

void InstallReportServices() {
  core::Services& sv = core::services();
  sv.GenerateReports = &GenerateReports;
  // A hook set before this call is kept; the default only fills an empty slot.
  if (!runHooks().StartExportFile) runHooks().StartExportFile = &StartExportFile;
  RegisterTextReportWriters();
  RegisterListReportWriters();
  RegisterPickSheetReportWriters();
  RegisterHistoryReportWriter();
  RegisterPackagePageWriter();
  RegisterPlayerSummaryWriter();
  sv.RunReport = [](const QString& reportCode) { RunReportCommand(reportCode); };
  sv.ReportFileName = [](const QString& base) { return ReportFileName(base); };
  sv.ThemeColorValue = [](int theme, qint32 current, int style, const QString& flag) {
    return ThemeColorValue(theme, current, style, flag);
  };
  // The run's values first; every other name is the pool's.
  sv.PoolValue = [pool = sv.PoolValue](const QString& name) {
    const State& r = state();
    if (name == QLatin1String("ReportCode")) return r.ReportCode;
    if (name == QLatin1String("StandingsKind")) return r.StandingsKind();
    if (name == QLatin1String("ReportPackageMode")) return r.ReportPackageMode;
    return pool ? pool(name) : QString();
  };
}

}  // namespace reports
