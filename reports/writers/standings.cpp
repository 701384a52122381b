/*
 * Runs one standings report from start to end: it prepares the columns, then the row state,
 * settles the page number, and hands a row callback to the shared page loop. The order matters,
 * because the column and row code keep what they prepared in static state that the callback reads
 * for each row. After the loop it copies the picture files that the written rows turned out to
 * need.
 */
#include "core/state.h"
#include "pool/state.h"
#include "reports/html/banners.h"
#include "reports/html/pagelines.h"
#include "reports/run/catalogue.h"
#include "reports/run/folders.h"
#include "reports/run/rows.h"
#include "reports/state.h"
#include "reports/writers/listreports.h"
#include "reports/writers/standingscolumns.h"
#include "reports/writers/standingsrows.h"
#include "reports/writers/tablereport.h"
#include "scoring/configsort.h"
#include "scoring/state.h"

namespace reports {
namespace {

// The page settings of a standings report: break flag, rows per page, break kind, places
// shown.
struct PageSettings {
  QString Break;
  int PerPage = 0;
  QString Kind;
  int Places = 0;
};

PageSettings SettingsOf(const QString& code, const QString& kind) {
  const pool::ReportRecord& report = pool::state().Report;
  const auto of = [&report](int n) {
    const QString stem = QStringLiteral("Report") + QString::number(n);
    return PageSettings{report.Text(stem + QStringLiteral("Break")), report.Int(stem + QStringLiteral("BreakCount")),
                        report.Text(stem + QStringLiteral("BreakType")), report.Int(stem + QStringLiteral("PlaceCount"))};
  };
  // The code is tested before the kind, so a scenario report gets break flag "N" and 0 rows per
  // page whatever kind is set.
  if (code == QLatin1String("F4")) {
    return {QStringLiteral("N"), 0, report.Text(u"Report9BreakType"), report.Int(u"Report9PlaceCount")};
  }
  if (kind == QLatin1String("C")) return of(2);
  if (kind == QLatin1String("P")) return of(3);
  if (kind == QLatin1String("S")) return of(17);
  return {report.Text(u"Report4Break"), report.Int(u"Report4BreakCount"), QStringLiteral("C"), 0};
}

void WriteNoPlayersRow() {
  const State& r = state();
  NextRowClass();
  pagelines::Write(QStringLiteral("  <tr ") + RowAttributes(QStringLiteral("tr"), r.RowClass, false) + QLatin1Char('>'));
  pagelines::Write(QStringLiteral("<td ") + RowAttributes(QStringLiteral("td"), r.RowClass, false) +
                   QStringLiteral(" width=\"26%\">No players found</td>"));
  pagelines::Write(QStringLiteral("  </tr>"));
}

}  // namespace

void WriteStandingsReport() {
  State& r = state();
  pool::State& pool = pool::state();
  const QString code = r.ReportCode;
  const QString kind = r.StandingsKind();
  const bool scenarios = code == QLatin1String("F4");
  const int scenario = scoring::state().FinalsScenarioNumber;

  PrepareStandingsColumns();
  const PageSettings page = SettingsOf(code, kind);
  PrepareStandingsRows(page.Places);
  r.ReportRowCount = pool.PlayerCount;
  r.ReportPageNumber = FirstPageNumber(page.Break, page.Kind.trimmed(), page.PerPage, r.ReportRowCount);
  // Scenario pages are numbered by scenario, not by rows: scenario 0 is page 1, scenario 3 is page
  // 4.
  if (scenarios && !r.ReportNotReady) r.ReportPageNumber = scenario + 1;
  // Must come before the page loop, which reads the standings table by row index.
  if (kind == QLatin1String("A") && !scenarios) scoring::SortConfigurableStandings(pool, scoring::state());

  // The scenario pages of one run: only the first deletes the pages of an earlier run.
  const QString base = PrepareReportPages(code, kind, !scenarios || scenario == 0);
  if (RunStopped()) return;

  const int positions = StandingsPositions();
  PageLoop loop;
  loop.Base = base;
  loop.Rows = r.ReportRowCount;
  loop.PagedByCount = !scenarios;
  loop.FailureMessage = QStringLiteral("An error occurred trying to print the standings.");
  loop.WriteRow = [positions](int row) { WriteStandingsRow(row, positions); };
  loop.NoRowsOnPage = &WriteNoPlayersRow;
  RunPageLoop(loop);
  if (r.PaperMode || RunStopped()) return;
  // The flags are set while HTML rows are written, so they can only be tested after the loop. The
  // mover call also passes the fifth argument as true, as the gauge call does, so one call is
  // enough when both columns are shown.
  if (MoverImagesUsed()) {
    CopyReportImages(false, true, false, false, true, QString());
  } else if (GaugeImagesUsed()) {
    CopyReportImages(false, false, false, false, true, QString());
  }
}

}  // namespace reports
