// The Champions Summary and the Tournament Summary: one page each, a row per team.
#include <optional>

#include "core/state.h"
#include "core/text.h"
#include "pool/state.h"
#include "reports/html/footer.h"
#include "reports/html/header.h"
#include "reports/html/pagelines.h"
#include "reports/paper.h"
#include "reports/run/catalogue.h"
#include "reports/run/export.h"
#include "reports/run/folders.h"
#include "reports/run/rows.h"
#include "reports/state.h"
#include "reports/writers/listreports.h"
#include "reports/writers/tablereport.h"
#include "scoring/pickstats.h"
#include "scoring/runcontrol.h"
#include "scoring/state.h"

namespace reports {
namespace {

// The not-ready text in place of the rows; false when it could not be written.
bool WriteNotReady(int columns, const QString& failure) {
  // On failure the page is left without a footer and false comes back. On success the page is
  // closed with an empty report code, not the running report's code.
  const core::Status written = WriteNotReadyBlock(columns);
  if (!written.ok()) {
    ReportFailure(failure, written);
    return false;
  }
  EndPage(QString());
  return true;
}

const QString kChampionsFailure = QStringLiteral("An error occurred trying to print the Champions Summary.");
const QString kSummaryFailure = QStringLiteral("An error occurred trying to print the Tournament Summary.");

// Entries count from 0. Both the tally's row count and the list's real size are checked, so a
// count larger than the list gives null and not a read past the end. The pointer reaches into the
// shared scoring state and holds only while that list is unchanged.
const scoring::ChampionPickRow* ChampionEntry(int k) {
  const scoring::State& s = scoring::state();
  return k >= 0 && k < s.ChampionPickRows && static_cast<size_t>(k) < s.ChampionPickList.size()
             ? &s.ChampionPickList[static_cast<size_t>(k)]
             : nullptr;
}

// Entries count from 1: slot 0 is refused, so 64 teams need a list of 65 elements.
const scoring::TeamPickCountRow* TeamEntry(int k) {
  const scoring::State& s = scoring::state();
  return k >= 1 && static_cast<size_t>(k) < s.TeamPickCounts.size() ? &s.TeamPickCounts[static_cast<size_t>(k)] : nullptr;
}

// Column 1 is the team name, escaped for HTML; any other column gives the count, which is already
// stored as text. An entry out of range gives an empty cell.
QString ChampionCell(int column, int k) {
  const scoring::ChampionPickRow* entry = ChampionEntry(k);
  if (!entry) return {};
  return column == 1 ? PageText(entry->ChampionPickTeams) : entry->ChampionPickCounts;
}

// Columns 2 to 7 hold rounds 1 to 6, so column 4 reads TeamRoundPicks[3]. Any other column past
// the name is empty.
QString TeamCell(int column, int k) {
  const scoring::TeamPickCountRow* entry = TeamEntry(k);
  if (!entry) return {};
  if (column == 1) return PageText(entry->TeamPickName);
  return column >= 2 && column <= 7 ? QString::number(entry->TeamRoundPicks[static_cast<size_t>(column - 1)]) : QString();
}

// The "(None)" row of a tally nobody is in.
void WriteNoChampionRow(const ColumnLayout& layout) {
  State& r = state();
  if (r.PaperMode) {
    PaperEngine& paper = reports::paper();
    paper.SetPaperRowHeight(paper.TextHeight(QStringLiteral("X")));
    paper.SetPaperTextAlign(QStringLiteral("Left"));
    return;
  }
  NextRowClass();
  pagelines::Write(QStringLiteral("  <tr ") + RowAttributes(QStringLiteral("tr"), r.RowClass, false) + QLatin1Char('>'));
  // Both cells are written even when a position has no column; ColumnAt then gives 0, for which
  // Width returns 0 and Align an empty text.
  for (int position = 1; position <= 2; ++position) {
    const int c = layout.ColumnAt(position);
    pagelines::Write(QStringLiteral("     <td ") + RowAttributes(QStringLiteral("td"), r.RowClass, false) +
                     FirstRowWidth(QString::number(layout.Width(c))) + QStringLiteral(" align=\"") + layout.Align(c) +
                     (position == 1 ? QStringLiteral("\">(None)</td>") : QStringLiteral("\">&nbsp;</td>")));
  }
  pagelines::Write(QStringLiteral("  </tr>"));
}

}  // namespace

// Mode "H" gives the heading and "D" the data of entry k, counted from 0; any other mode leaves
// the text empty but still fills column, width and alignment. A position with no column comes back
// with Column 0. Headings are read from the shared state, so they must be set before this is asked
// for them.
ColumnCell ChampionsSummaryColumnText(int position, const QString& mode, int k) {
  const ColumnLayout layout(pool::state().Report, 8, 2);
  ColumnCell cell = layout.At(position);
  if (cell.Column == 0) return cell;
  if (mode == QLatin1String("H")) {
    cell.Text = state().ReportHeadings[static_cast<size_t>(cell.Column)];
  } else if (mode == QLatin1String("D")) {
    cell.Text = ChampionCell(cell.Column, k);
  }
  return cell;
}

// Works as its champions counterpart does, but on the seven columns of layout 11 and with k
// counted from 1.
ColumnCell TournamentSummaryColumnText(int position, const QString& mode, int k) {
  const ColumnLayout layout(pool::state().Report, 11, 7);
  ColumnCell cell = layout.At(position);
  if (cell.Column == 0) return cell;
  if (mode == QLatin1String("H")) {
    cell.Text = state().ReportHeadings[static_cast<size_t>(cell.Column)];
  } else if (mode == QLatin1String("D")) {
    cell.Text = TeamCell(cell.Column, k);
  }
  return cell;
}

void WriteChampionsSummaryReport() {
  State& r = state();
  const scoring::State& s = scoring::state();
  const QString code = r.ReportCode;
  // The headings are set before StartSinglePage because that call already writes the page header.
  r.ReportHeadings[1] = QStringLiteral("Team Name");
  r.ReportHeadings[2] = QStringLiteral("# Times Picked");
  if (!StartSinglePage(code)) return;
  // A report the package marks not ready holds its tally back, like every other report.
  if (r.ReportNotReady) {
    WriteNotReady(2, kChampionsFailure);
    return;
  }
  const ColumnLayout layout(pool::state().Report, 8, 2);
  // Made before the first row, so that Passed can tell a page write failing among the rows from
  // one that had failed earlier.
  const RowWriteCheck pageCheck;
  if (s.ChampionPickRows <= 0) {
    WriteNoChampionRow(layout);
  } else {
    std::optional<ExportLayout> exportLayout;
    // The optional doubles as the export flag for the loop. The captions stand in the order of the
    // field numbers used below: 0 is the team, 1 the count.
    if (r.ReportOutputMode == OUTPUT_EXPORT) exportLayout.emplace(QStringList{QStringLiteral("Team Name"), QStringLiteral("# Times Picked")});
    for (int k = 0; k < s.ChampionPickRows; ++k) {
      const scoring::ChampionPickRow* entry = ChampionEntry(k);
      if (!entry) break;
      WritePlainRow(layout, [k](int column) { return ChampionCell(column, k); }, PlainRowStyle{"  <tr ", false, 0});
      if (!exportLayout) continue;
      // The export takes the stored name, not the cell text, which may be HTML-escaped.
      const core::Status exported = exportLayout->WriteRow(QStringLiteral("SUMMARY"), [entry](int field) {
        return field == 0 ? ExportValue{entry->ChampionPickTeams, true, 20, QStringLiteral("TEAM_NAME")}
                          : ExportValue{entry->ChampionPickCounts, true, 5, QStringLiteral("TIMES_PICKED")};
      });
      // Leaves before EndPage, so an export failure ends the report without a footer.
      if (!exported.ok()) return ReportFailure(kChampionsFailure, exported);
    }
  }
  if (!pageCheck.Passed(kChampionsFailure)) return;
  EndPage(code);
}

void WriteTournamentSummaryReport() {
  State& r = state();
  pool::State& pool = pool::state();
  scoring::State& s = scoring::state();
  const QString code = r.ReportCode;
  const bool bracket = pool.Setup.BracketOrHeadToHead().trimmed() == QLatin1String("B");
  r.ReportHeadings[1] = QStringLiteral("Team Name");
  for (int round = 1; round <= 6; ++round) {
    // Headings sit one place after their round: round 1 goes to heading 2 and round 6 to heading
    // 7. Outside a bracket pool all six carry the same words.
    r.ReportHeadings[static_cast<size_t>(round + 1)] =
        bracket ? PageText(pool.Setup.Text(QStringLiteral("Round%1_Name").arg(round)).trimmed())
                : QStringLiteral("# Times Picked");
  }
  if (!StartSinglePage(code)) return;
  if (r.ReportNotReady) {
    WriteNotReady(r.HeadingColumnCount, kSummaryFailure);
    return;
  }
  // TeamEntry reads the tally by index, so the sort has to come before the first row is written.
  scoring::SortTeamPickCounts(pool.Report.Int(u"SummarySort"), s);
  const ColumnLayout layout(pool.Report, 11, 7);
  std::optional<ExportLayout> exportLayout;
  if (r.ReportOutputMode == OUTPUT_EXPORT) {
    QStringList captions = {QStringLiteral("Team Name")};
    for (int round = 1; round <= 6; ++round) {
      // The export captions use the round names from the setup for every kind of pool, unlike the
      // page headings.
      captions << core::TrimRight(pool.Setup.Text(QStringLiteral("Round%1_Name").arg(round)));
    }
    exportLayout.emplace(captions);
  }
  const RowWriteCheck pageCheck;
  // Stops at the first index the tally does not have, so a shorter list is fine.
  for (int k = 1; k <= 64; ++k) {
    const scoring::TeamPickCountRow* entry = TeamEntry(k);
    if (!entry) break;
    const QString name = entry->TeamPickName.trimmed();
    // Skipped before WritePlainRow, which flips the odd/even row flag, so the striping has no gap
    // where a blank or BYE entry stood.
    if (name.isEmpty() || name == QLatin1String("BYE")) continue;
    WritePlainRow(layout, [k](int column) { return TeamCell(column, k); }, PlainRowStyle{"  <tr ", false, 0});
    if (!exportLayout) continue;
    const core::Status exported = exportLayout->WriteRow(QStringLiteral("SUMMARY"), [entry](int field) {
      if (field == 0) return ExportValue{entry->TeamPickName, true, 20, QStringLiteral("TEAM_NAME")};
      // Field numbers 1 to 6 are the rounds themselves. The count is padded to five characters: 12
      // becomes three spaces and "12".
      return ExportValue{QString::number(entry->TeamRoundPicks[static_cast<size_t>(field)]).rightJustified(5, QLatin1Char(' ')),
                         false, 5, QStringLiteral("ROUND%1").arg(field)};
    });
    if (!exported.ok()) return ReportFailure(kSummaryFailure, exported);
  }
  if (!pageCheck.Passed(kSummaryFailure)) return;
  EndPage(code);
}

}  // namespace reports
