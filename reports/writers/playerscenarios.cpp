/*
 * Prints each player's best, worst and current finish, the results to root for and five info
 * fields. The writer has the player list built, reads list row k and best-finish row k as a pair,
 * and passes a row callback to RunPageLoop. Building the list also moves the best-finish rows in
 * the shared scoring state, so a guard returns them to player order on each way out. The headings
 * must be filled before the column context is made, because the context copies them.
 */
#include <optional>
#include <utility>
#include <vector>

#include "pool/state.h"
#include "reports/run/catalogue.h"
#include "reports/run/export.h"
#include "reports/run/folders.h"
#include "reports/state.h"
#include "reports/writers/listreports.h"
#include "reports/writers/standingscolumns.h"
#include "reports/writers/standingsrows.h"
#include "reports/writers/tablereport.h"
#include "scoring/playerlist.h"
#include "scoring/rootfor.h"
#include "scoring/scenariocolumns.h"
#include "scoring/state.h"

namespace reports {
namespace {

const QString kScenariosFailure = QStringLiteral("An error occurred trying to print the Player Scenarios.");

// The context is a copy of the state at this moment. It is made once per report and used for all
// its cells, so later changes to headings or settings do not reach them.
scoring::ScenarioColumnContext ScenarioContext() {
  const State& r = state();
  scoring::ScenarioColumnContext context;
  context.PaperMode = r.PaperMode;
  context.PackageBuilding = r.PackageMode();
  for (int c = 1; c <= 13; ++c) context.Headings[static_cast<size_t>(c)] = r.ReportHeadings[static_cast<size_t>(c)];
  context.Settings = scoring::ScenarioReportSettings::Of(pool::state().Report);
  return context;
}

void FillHeadings() {
  State& r = state();
  const pool::SetupRecord& setup = pool::state().Setup;
  const QString br = HeadingBreak();
  // The labels come from the pool and go through PageText. The fixed headings below do not, as
  // they already contain the result of HeadingBreak().
  const auto label = [&setup](const char16_t* member) { return PageText(setup.Text(member).trimmed()); };
  const QString headings[] = {
      label(u"PlayerIDLAB"),
      QStringLiteral("Best") + br + QStringLiteral("Finish") + br + QStringLiteral("Place"),
      QStringLiteral("Best") + br + QStringLiteral("Finish") + br + QStringLiteral("Points"),
      QStringLiteral("Worst") + br + QStringLiteral("Finish") + br + QStringLiteral("Place"),
      QStringLiteral("Worst") + br + QStringLiteral("Finish") + br + QStringLiteral("Points"),
      QStringLiteral("Current") + br + QStringLiteral("Place"),
      QStringLiteral("Current") + br + QStringLiteral("Points"),
      QStringLiteral("Root For") + RootForHeadingSuffix(),
      label(u"PlayerInfo1LAB"),
      label(u"PlayerInfo2LAB"),
      label(u"PlayerInfo3LAB"),
      label(u"PlayerInfo4LAB"),
      label(u"PlayerInfo5LAB"),
  };
  // The array counts from 0 and ReportHeadings is used from 1, so column 8 takes headings[7],
  // "Root For". The array must keep its 13 texts in column order.
  for (int c = 1; c <= 13; ++c) r.ReportHeadings[static_cast<size_t>(c)] = headings[c - 1];
}

// Caption n names field n of ExportValueOf, so the two must change together. The words are joined
// by blanks here, not by the break used in the page headings.
QStringList ScenariosExportCaptions() {
  const pool::SetupRecord& setup = pool::state().Setup;
  QStringList captions = {setup.Text(u"PlayerIDLAB").trimmed(), QStringLiteral("Best Finish Place"),
                          QStringLiteral("Best Finish Points"), QStringLiteral("Worst Finish Place"),
                          QStringLiteral("Worst Finish Points"), QStringLiteral("Current Place"),
                          QStringLiteral("Current Points"), QStringLiteral("Root For")};
  for (int info = 1; info <= 5; ++info) {
    captions << QStringLiteral("Info%1: ").arg(info) + setup.Text(QStringLiteral("PlayerInfo%1LAB").arg(info)).trimmed();
  }
  return captions;
}

ExportValue ExportValueOf(int field, const scoring::PlayerReportRow& row, const scoring::BestFinishRow& best) {
  const pool::State& pool = pool::state();
  // Numbers are set to the right in six characters, so 87 gets four leading blanks. A longer
  // number is kept whole.
  const auto number = [](qint32 value, const char* tag) {
    return ExportValue{QString::number(value).rightJustified(6, QLatin1Char(' ')), false, 6, QString::fromLatin1(tag)};
  };
  const auto flag = [](const QString& value) {
    return value.trimmed() == QLatin1String("Y") ? QStringLiteral("YES") : QStringLiteral("NO ");
  };
  switch (field) {
    case 0: return {row.Name, true, 50, QStringLiteral("PLAYERID")};
    case 1: return {best.BestPlace, true, 5, QStringLiteral("BEST_FINISH_PLACE")};
    case 2: return number(best.BestPoints, "BEST_FINISH_POINTS");
    case 3: return {best.WorstPlace, true, 5, QStringLiteral("WORST_FINISH_PLACE")};
    case 4: return number(best.WorstPoints, "WORST_FINISH_POINTS");
    case 5: return {best.CurrentPlace, true, 5, QStringLiteral("CURRENT_PLACE")};
    case 6: return number(best.CurrentPoints, "CURRENT_POINTS");
    case 7: {
      // Any setting other than a trimmed "B" is handled as head-to-head, including an empty one.
      const bool headToHead = pool.Setup.BracketOrHeadToHead().trimmed() != QLatin1String("B");
      return {scoring::RootForText(best, headToHead, scoring::state().ScenarioCount, true, pool.Setup.Text(u"TieBreakerLabel")),
              true, 200, QStringLiteral("ROOT_FOR")};
    }
    // Info fields start at field 8, so field minus 7 is the info number: 8 gives info 1 and 12
    // gives info 5. Info 1 to 3 are exported as text, and 4 and 5 as flags.
    case 8: case 9: case 10:
      return {row.Info[static_cast<size_t>(field - 7)], true, 50, QStringLiteral("PLAYERINFO%1").arg(field - 7)};
    default:
      return {flag(row.Info[static_cast<size_t>(field - 7)]), true, 3, QStringLiteral("PLAYERINFO%1").arg(field - 7)};
  }
}

// The best-finish rows moved with the list go back to player order, where the standings
// and a later package report read them: row k to the list's player number at k (the last k
// naming a player wins), any other row staying. The list moves every row once, which is put
// in place cycle by cycle without a second table (MBs at 9,999 players); a list naming a
// player twice takes the copy.
void RestorePlayerOrder(scoring::State& s) {
  std::vector<scoring::BestFinishRow>& table = s.BestFinishTable;
  std::vector<size_t> from(table.size());  // the row that lands at each place
  // Each place starts with its own row, so a row whose player is not in the list stays where it
  // is, as does row 0.
  for (size_t i = 0; i < from.size(); ++i) from[i] = i;
  for (int k = 1; k <= s.PlayerReportCount && static_cast<size_t>(k) < s.PlayerReportList.size(); ++k) {
    const int n = s.PlayerReportList[static_cast<size_t>(k)].PlayerNumber;
    if (n >= 1 && static_cast<size_t>(n) < table.size() && static_cast<size_t>(k) < table.size()) {
      // If list places 1, 2 and 3 hold players 3, 1 and 2, then from[3] is 1, from[1] is 2 and
      // from[2] is 3. A later k for the same player overwrites the earlier one.
      from[static_cast<size_t>(n)] = static_cast<size_t>(k);
    }
  }
  std::vector<char> taken(table.size(), 0);
  bool onceEach = true;
  // The exchange returns the old mark, so a row claimed a second time clears onceEach. In a table
  // of size 3 whose list names player 1 twice, places 1 and 2 both want row 2.
  for (const size_t k : from) onceEach = onceEach && !std::exchange(taken[k], 1);
  if (!onceEach) {
    std::vector<scoring::BestFinishRow> byPlayer;
    byPlayer.reserve(table.size());
    // The rows are copied and not moved, because one row may be wanted at several places and a
    // move would leave nothing for the next.
    for (const size_t k : from) byPlayer.push_back(table[k]);
    table = std::move(byPlayer);
    return;
  }
  std::vector<char> placed(table.size(), 0);
  for (size_t start = 0; start < table.size(); ++start) {
    // Rows already in place, and those put there by an earlier cycle, need no work.
    if (placed[start] || from[start] == start) continue;
    // Lifting out the first row frees its place; each step then fills the free place and frees the
    // next one.
    scoring::BestFinishRow first = std::move(table[start]);
    size_t i = start;
    // For the list 3, 1, 2 the cycle starts at 1: row 2 moves to place 1 and row 3 to place 2. The
    // walk stops at place 3, whose source is the start, and the row lifted out goes there.
    for (; from[i] != start; i = from[i]) {
      table[i] = std::move(table[from[i]]);
      placed[i] = 1;
    }
    table[i] = std::move(first);
    placed[i] = 1;
  }
}

}  // namespace

void WritePlayerScenariosReport() {
  State& r = state();
  pool::State& pool = pool::state();
  scoring::State& s = scoring::state();
  const pool::ReportRecord& report = pool.Report;
  const QString breakKind = report.Text(u"Report13BreakType").trimmed();
  const int placesShown = report.Int(u"Report13PlaceCount");
  FillHeadings();
  bool listed = false;
  // A report that is not ready builds no list and gets zero rows, but its pages are still prepared
  // below.
  if (!r.ReportNotReady) {
    // Every player, whatever the Player Listing's filter says.
    scoring::BuildPlayerReportList(pool, s, false, false, false, QStringLiteral("BF"), QStringLiteral("A"));
    listed = true;
    // A ScenarioSort of 1 builds the list again with the second flag set. By then listed is
    // already true, so the rows are restored even if this build stops the run.
    if (!RunStopped() && report.Int(u"ScenarioSort") == 1) {
      scoring::BuildPlayerReportList(pool, s, false, true, false, QStringLiteral("BF"), QStringLiteral("A"));
    }
  }
  // The destructor runs at each return below and at the normal end, after the page loop has read
  // the rows. On stays false when no list was built here, since an older list would then move rows
  // that this call had not touched.
  struct Restore {
    bool On;
    ~Restore() {
      if (On) RestorePlayerOrder(scoring::state());
    }
  } restore{listed};
  if (RunStopped()) return;
  r.ReportRowCount = r.ReportNotReady ? 0 : s.PlayerReportCount;
  r.ReportPageNumber = FirstPageNumber(report.Text(u"Report13Break"), breakKind, report.Int(u"Report13BreakCount"),
                                       r.ReportRowCount);
  const QString base = PrepareReportPages(QStringLiteral("BF"));
  if (RunStopped()) return;

  // Made after FillHeadings has stored the headings it copies.
  const scoring::ScenarioColumnContext context = ScenarioContext();
  const ColumnLayout layout(report, 13, 13);
  std::optional<ExportLayout> exportLayout;
  if (r.ReportOutputMode == OUTPUT_EXPORT) exportLayout.emplace(ScenariosExportCaptions());
  PageLoop loop;
  loop.Base = base;
  loop.Rows = r.ReportRowCount;
  loop.FailureMessage = kScenariosFailure;
  loop.WriteRow = [&](int k) {
    // Row k is read from both tables, so it is passed over when either one is too short.
    if (static_cast<size_t>(k) >= s.PlayerReportList.size() || static_cast<size_t>(k) >= s.BestFinishTable.size()) return;
    const scoring::BestFinishRow& best = s.BestFinishTable[static_cast<size_t>(k)];
    // For break kind "P" with 10 places shown, a player whose best place is 11 is left out. The
    // return comes before any output, so the row is missing from the page and the export alike.
    if (breakKind == QLatin1String("P") && PlaceNumber(best.BestPlace) > placesShown) return;
    const RowWriteCheck check;
    WritePlainRow(
        layout,
        [&](int column) {
          scoring::ScenarioColumn cell;
          // ScenarioColumnText expects a table position while the row writer supplies a column
          // number, so the layout translates it back.
          scoring::ScenarioColumnText(layout.Position(column), QStringLiteral("D"), k, pool, s, context, cell);
          return cell.Value;
        },
        PlainRowStyle{"<tr ", true, 50});
    core::Status exported;
    if (exportLayout) {
      const scoring::PlayerReportRow& row = s.PlayerReportList[static_cast<size_t>(k)];
      exported = exportLayout->WriteRow(QStringLiteral("SCENARIO"),
                                        [&](int field) { return ExportValueOf(field, row, best); });
    }
    // The check was made before the row was written, so one call covers both the page row and the
    // result of the export.
    check.Passed(QStringLiteral("An error occurred printing the player scenarios data."), exported);
  };
  RunPageLoop(loop);
}

}  // namespace reports
