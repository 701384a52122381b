/*
 * Ties report codes to the functions that write them, to those that supply their heading columns
 * and, for "SU", to a step that runs beforehand. Three column functions share one signature and
 * are adapted by HeadingsOf; Player Scenarios gets its columns from the scoring code and has its
 * own adapter. "ST" and "F4" share a writer and get no heading columns here.
 */
#include "reports/writers/listreports.h"

#include "pool/state.h"
#include "reports/html/header.h"
#include "reports/run/generation.h"
#include "reports/run/reportrun.h"
#include "reports/state.h"
#include "scoring/pickstats.h"
#include "scoring/scenariocolumns.h"
#include "scoring/state.h"

namespace reports {
namespace {

using ColumnText = ColumnCell (*)(int position, const QString& mode, int k);

// The returned function holds its own copy of the pointer, so it can be kept after this call ends.
// Heading mode needs no list entry, hence the 0. For an empty position it sets Column to 0 and
// leaves width and text alone.
HeadingColumnText HeadingsOf(ColumnText text) {
  return [text](int position, HeadingCell& cell) {
    const ColumnCell found = text(position, QStringLiteral("H"), 0);
    cell.Column = found.Column;
    if (found.Column == 0) return;
    cell.Width = found.Width;
    cell.Text = found.Text;
  };
}

// The context receives copies of headings 1 to 13, so the report's writer must have filled them
// before this is called. The members not set here keep their defaults.
void PlayerScenarioHeading(int position, HeadingCell& cell) {
  const State& r = state();
  scoring::ScenarioColumnContext context;
  context.PaperMode = r.PaperMode;
  for (int c = 1; c <= 13; ++c) context.Headings[static_cast<size_t>(c)] = r.ReportHeadings[static_cast<size_t>(c)];
  scoring::ScenarioColumn column;
  scoring::ScenarioColumnText(position, QStringLiteral("H"), 0, pool::state(), scoring::state(), context, column);
  cell.Column = column.Index;
  if (column.Index == 0) return;
  cell.Width = column.Width;
  cell.Text = column.Value;
}

}  // namespace

void RegisterListReportWriters() {
  RegisterReportWriter(QStringLiteral("ST"), &WriteStandingsReport);
  RegisterReportWriter(QStringLiteral("F4"), &WriteStandingsReport);
  RegisterReportWriter(QStringLiteral("BF"), &WritePlayerScenariosReport);
  RegisterReportWriter(QStringLiteral("SU"), &WriteChampionsSummaryReport);
  RegisterReportWriter(QStringLiteral("PL"), &WritePlayerListingReport);
  RegisterReportWriter(QStringLiteral("TS"), &WriteTournamentSummaryReport);
  RegisterHeadingColumnText(QStringLiteral("PL"), HeadingsOf(&PlayerListingColumnText));
  RegisterHeadingColumnText(QStringLiteral("TS"), HeadingsOf(&TournamentSummaryColumnText));
  RegisterHeadingColumnText(QStringLiteral("SU"), HeadingsOf(&ChampionsSummaryColumnText));
  RegisterHeadingColumnText(QStringLiteral("BF"), &PlayerScenarioHeading);
  // The Champions Summary lists the tally its command counts first.
  RegisterReportPreparation(QStringLiteral("SU"), [] {
    scoring::CountChampionPicks(pool::state(), scoring::state());
    return true;
  });
}

}  // namespace reports
