/*
 * Prints the history table as a six-column report, from the highest entry number down to 1, and
 * hands out single column texts by position. The writer stores the headings in the shared report
 * state first, because HistoryColumnText reads them back from there. It then opens the page,
 * writes a row per entry and, in export mode, a record of the same entry. Page and export build
 * the score and the MOP text with the same helpers, so the two agree.
 */
#include "reports/writers/historyreport.h"

#include <optional>

#include "core/text.h"
#include "pool/state.h"
#include "reports/history.h"
#include "reports/html/header.h"
#include "reports/run/export.h"
#include "reports/run/generation.h"
#include "reports/state.h"

namespace reports {
namespace {

constexpr int kHistoryReport = 10;
constexpr int kHistoryColumns = 6;
const QString kFailure = QStringLiteral("An error occurred trying to print the Tournament History.");

// An entry number must lie from 1 to HistoryCount and also not exceed the number of rows held. Any
// other number gives null, so callers test the pointer before they read a field.
const HistoryEntry* EntryAt(int entry) {
  const HistoryTable& table = historyTable();
  return entry >= 1 && entry <= table.HistoryCount && static_cast<size_t>(entry) <= table.Rows.size()
             ? &table.Entry(entry)
             : nullptr;
}

// Both fields are trimmed before they are joined, so " 78" and "65 " give "78-65".
QString Score(const HistoryEntry& e) {
  return e.Field[HIST_WINNER_SCORE].trimmed() + QLatin1Char('-') + e.Field[HIST_LOSER_SCORE].trimmed();
}

// An entry whose player equals kNoMop shows that text alone, without a comma or a team.
QString MopAndTeam(const HistoryEntry& e) {
  const QString player = e.Field[HIST_MVP].trimmed();
  if (player == kNoMop) return kNoMop;
  return player + QStringLiteral(", ") + e.Field[HIST_MVP_TEAM].trimmed();
}

// The plain text of a column of an entry.
QString CellOf(int column, const HistoryEntry& e) {
  switch (column) {
    case 1: return e.Field[HIST_YEAR];
    case 2: return e.Field[HIST_WINNER];
    case 3: return e.Field[HIST_COACH];
    case 4: return Score(e);
    case 5: return e.Field[HIST_LOSER];
    case 6: return MopAndTeam(e);
    default: return {};
  }
}

// The export captions, as the Export Properties dialog offers them.
const QStringList& ExportCaptions() {
  static const QStringList captions = {QStringLiteral("Year"),  QStringLiteral("Champion"), QStringLiteral("Coach"),
                                       QStringLiteral("Score"), QStringLiteral("RunnerUp"), QStringLiteral("MOP, Team")};
  return captions;
}

// Fields count from 0 and columns from 1, so field 3 is column 4. The padding fills short texts
// and cuts nothing: "78-65" gets two blanks to reach 7 characters.
ExportValue ExportValueOf(int field, const HistoryEntry& e) {
  switch (field) {
    case 0: return {e.Field[HIST_YEAR], false, 4, QStringLiteral("YEAR")};
    case 1: return {e.Field[HIST_WINNER], true, 20, QStringLiteral("CHAMPION")};
    case 2: return {e.Field[HIST_COACH], true, 30, QStringLiteral("COACH")};
    case 3: return {Score(e).leftJustified(7, QLatin1Char(' ')), true, 7, QStringLiteral("SCORE")};
    case 4: return {e.Field[HIST_LOSER], true, 20, QStringLiteral("RUNNERUP")};
    default: return {MopAndTeam(e).leftJustified(47, QLatin1Char(' ')), true, 47, QStringLiteral("MOP_TEAM")};
  }
}

}  // namespace

ColumnCell HistoryColumnText(int position, const QString& mode, int entry) {
  const ColumnLayout layout(pool::state().Report, kHistoryReport, kHistoryColumns);
  ColumnCell cell = layout.At(position);
  // Column 0 means that the position holds no column; leaving here keeps it from being used as a
  // heading index.
  if (cell.Column == 0) return cell;
  if (mode == QLatin1String("H")) {
    cell.Text = state().ReportHeadings[static_cast<size_t>(cell.Column)];
  } else if (mode == QLatin1String("D")) {
    // The history file is outside text: it goes on a page as text, never as markup.
    if (const HistoryEntry* e = EntryAt(entry)) cell.Text = PageText(CellOf(cell.Column, *e));
  }
  return cell;
}

void WriteTournamentHistoryReport() {
  State& r = state();
  const QString code = r.ReportCode;
  static const char* const kHeadings[] = {"Year", "Champion", "Coach", "Score", "Runner-Up", "MOP, Team"};
  // The list counts from 0 and ReportHeadings is used from 1, so column 5 takes kHeadings[4],
  // "Runner-Up".
  for (int c = 1; c <= kHistoryColumns; ++c) r.ReportHeadings[static_cast<size_t>(c)] = QLatin1String(kHeadings[c - 1]);
  // The history is written whatever the package says about readiness: it has no not-ready page.
  if (!StartSinglePage(code)) return;
  const ColumnLayout layout(pool::state().Report, kHistoryReport, kHistoryColumns);
  std::optional<ExportLayout> exportLayout;
  if (r.ReportOutputMode == OUTPUT_EXPORT) exportLayout.emplace(ExportCaptions());
  const RowWriteCheck pageCheck;
  // With three entries the order is 3, 2, 1. A count of zero writes no rows, and the page is still
  // closed below.
  for (int entry = historyTable().HistoryCount; entry >= 1; --entry) {
    const HistoryEntry* e = EntryAt(entry);
    if (!e) continue;
    // The page takes each cell through PageText, while the export record below takes the fields
    // without it.
    WritePlainRow(layout, [e](int column) { return PageText(CellOf(column, *e)); }, PlainRowStyle{"  <tr ", false, 0});
    if (!exportLayout) continue;
    const core::Status exported =
        exportLayout->WriteRow(QStringLiteral("HISTORY"), [e](int field) { return ExportValueOf(field, *e); });
    if (!exported.ok()) return ReportFailure(kFailure, exported);
  }
  if (!pageCheck.Passed(kFailure)) return;
  EndPage(code);
}

void RegisterHistoryReportWriter() {
  RegisterReportWriter(QStringLiteral("TH"), &WriteTournamentHistoryReport);
  RegisterHeadingColumnText(QStringLiteral("TH"), [](int position, HeadingCell& cell) {
    // Heading mode reads no entry, so 0 will do. Column is set even when it is 0, which tells the
    // caller that the position is empty; width and text then stay as they were.
    const ColumnCell found = HistoryColumnText(position, QStringLiteral("H"), 0);
    cell.Column = found.Column;
    if (found.Column == 0) return;
    cell.Width = found.Width;
    cell.Text = found.Text;
  });
}

}  // namespace reports
