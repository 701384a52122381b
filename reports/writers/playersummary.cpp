/*
 * Produces the "PX" report by filling a grid of rows and cells page by page.
 * WritePlayerSummaryReport resets the shared run() data, builds headings, the player list and, for
 * a pick table, the marks, then hands over to RunPages. That loop moves SummaryFirstColumn and
 * SummaryLastColumn through the players, and the table writers read this range from the report
 * state. A row is opened by StartSummaryRow, filled by the cell writers and closed by
 * EndSummaryRow; this order matters because the opening sets the paper cursor and the row class
 * that the cells use.
 */
#include "reports/writers/playersummary.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "bracket/geometry.h"
#include "bracket/survivor.h"
#include "bracket/wording.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "reports/html/colors.h"
#include "reports/html/pagelines.h"
#include "reports/paper.h"
#include "reports/picksheet/playersheet.h"
#include "reports/picksheet/sheetrows.h"
#include "reports/run/export.h"
#include "reports/run/folders.h"
#include "reports/run/generation.h"
#include "reports/run/linefile.h"
#include "reports/run/rows.h"
#include "reports/state.h"
#include "reports/writers/tablereport.h"
#include "scoring/playerlist.h"
#include "scoring/runcontrol.h"
#include "scoring/scoringpass.h"
#include "scoring/state.h"

namespace reports {
namespace {

constexpr int kGames = 63;
// The row after the last game. It is also the highest index that RowsOn and the row headings are
// used with here.
constexpr int kTieRow = 64;

const QString kPlayerSummaryFailure = QStringLiteral("An error occurred trying to print the player summary.");
const QString kPageFailure = QStringLiteral("An error occurred printing the player summary data.");

// A pick cell's marks as numbers into the run's few distinct mark texts.
struct CellMarks {
  // Index 0 is the empty text that MarkTexts starts with, so a default CellMarks means a cell with
  // no marks.
  quint16 Color = 0;
  quint16 Prefix = 0;
  quint16 Class = 0;
};

// What one run keeps for all its pages: each player's pick-sheet marks, built once (a
// page needs the marks of its own players only, and every page would otherwise rebuild
// every sheet), the export's caption matching, and the paper cursor of the row.
struct SummaryRun {
  bool Survivor = false;
  int ColumnsPerPage = 0;
  // How many players Cells was built for. It stays 0 when no sheets are built, and
  // WriteSummaryPickCell then falls back to empty marks instead of indexing Cells.
  int Players = 0;
  // By (player - 1) * 64 + game. A sheet's marks are a handful of colours, classes and
  // prefixes: each is kept once in MarkTexts.
  std::vector<CellMarks> Cells;
  std::vector<QString> MarkTexts{QString()};
  // The text of each team's short name on a page, escaped, by team 0..63; made at first use.
  std::vector<QString> TeamTexts;
  // Kept beside TeamTexts because a blank name needs a filler in the cell, and testing this flag
  // saves trimming the name again for each pick.
  std::vector<bool> TeamBlank;
  // The start of the pick cells of the row being written, up to their class; Row is the
  // RowCount it was made for (0: none).
  QString CellStart;
  int CellStartRow = 0;
  // Emptied and refilled for each pick cell, so that its buffer can be used again.
  QString Line;
  // Which rows the report shows (-1: not read yet) and whether the pool scores confidence
  // (-1: not read yet): read once a run.
  std::array<qint8, 65> RowsOn;
  qint8 ConfidenceScored = -1;
  // Holds a value only in export output mode. WriteExportRecords uses it without a test, so its
  // caller checks first.
  std::optional<ExportLayout> Export;
  // Left edge of the next paper cell. StartSummaryRow puts it at the left margin and DrawPaperCell
  // adds the width of what it drew.
  double X = 0;
  // The text colour right after the row colours were set; survivor cells without a known outcome
  // go back to it.
  qint32 RowTextColor = 0;

  // Zero would read as "row switched off", so the entries must start at -1 to be looked up on
  // first use.
  SummaryRun() { RowsOn.fill(-1); }

  // Gives the index of the text, adding it when it is new. Texts are only appended during a run,
  // so indexes already stored in Cells stay valid. The linear search relies on there being few
  // distinct texts.
  quint16 MarkOf(const QString& text) {
    for (size_t i = 0; i < MarkTexts.size(); ++i) {
      if (MarkTexts[i] == text) return static_cast<quint16>(i);
    }
    MarkTexts.push_back(text);
    return static_cast<quint16>(MarkTexts.size() - 1);
  }
};

// The one instance shared by all functions here. Assigning a fresh SummaryRun replaces its
// contents in place, so references taken earlier still point at the current data.
SummaryRun& run() {
  static SummaryRun summary;
  return summary;
}

// Player 1, game 1 is slot 1 and player 2, game 3 is slot 67. Slot 0 of each block of 64 is not
// used, and the player must be at least 1.
size_t CellIndex(int player, int game) { return static_cast<size_t>(player - 1) * 64 + static_cast<size_t>(game); }

bool RowOn(int row) {
  const auto read = [row] { return pool::state().Report.Int(u"Report99Columns", row) != 0; };
  // A row outside 0..64 has no cache entry, so it is read from the settings directly.
  if (row < 0 || row > kTieRow) return read();
  qint8& on = run().RowsOn[static_cast<size_t>(row)];
  if (on < 0) on = read() ? 1 : 0;
  return on == 1;
}

// A pick's confidence points, -1 where the pool scores none.
int ConfidenceOf(int game, int player) {
  const pool::State& pool = pool::state();
  qint8& scored = run().ConfidenceScored;
  // Anything but "N" counts as scored, an empty setting included.
  if (scored < 0) scored = pool.Setup.Text(u"ConfidenceScoring").trimmed() == QLatin1String("N") ? 0 : 1;
  return scored == 1 ? scoring::GameConfidencePoints(pool, game, player) : -1;
}

// Turns a position in the sorted list, counted from 1, into a player number. Outside the list it
// gives 0, which the label and tie-breaker code take as "no player" and show as an empty cell.
int PlayerAt(int position) {
  const scoring::State& s = scoring::state();
  if (position < 1 || static_cast<size_t>(position) >= s.PlayerReportList.size()) return 0;
  return s.PlayerReportList[static_cast<size_t>(position)].PlayerNumber;
}

// The meaning of the number depends on the game: for 1 to 60 it is used as a team code within the
// region, for 61 to 63 as a side, 0 or 1.
int PickOf(int player, int game) { return pool::state().Players.PlayersPicks(player, game); }

// A player number outside the table, 0 included, counts as still in.
bool Eliminated(int player) {
  const std::vector<bool>& out = pool::state().SurvivorTable.SurvivorIsOut;
  return player >= 1 && static_cast<size_t>(player) < out.size() && out[static_cast<size_t>(player)];
}

QString SurvivorCurrent(const std::vector<QString>& column, int player) {
  return player >= 1 && static_cast<size_t>(player) < column.size() ? column[static_cast<size_t>(player)] : QString();
}

// A cell of the paper row at the cursor, 1.1 lines high; the cursor moves past it.
void DrawPaperCell(const QString& text, double width) {
  PaperEngine& paper = reports::paper();
  paper.PrintTextCell(text, run().X, paper.PaperLineY(), width, 1.1 * paper.TextHeight(QStringLiteral("X")), false, false,
                      true, QString());
  run().X += width;
}

// The page's last column, as the heading row sets it (so that a paper engine that draws no
// heading row leaves the same range).
int LastColumn() {
  // The range is inclusive. With 10 columns a page and 25 players, a page starting at 11 ends at
  // min(20, 25) = 20 and the one starting at 21 ends at min(30, 25) = 25. In a survivor pool the
  // columns are periods, so the player count plays no part.
  const State& r = state();
  const pool::State& pool = pool::state();
  if (run().Survivor) return pool.Setup.Int(u"SeasonTimes");
  if (r.ReportPageBreak != QLatin1String("N")) {
    return std::min(r.SummaryFirstColumn + r.ReportRowsPerPage - 1, r.ReportRowCount);
  }
  return r.ReportRowCount;
}

// Every player's sheet marks, as the player's own pick sheet gives them. False when the
// run was stopped.
bool BuildSummarySheets() {
  State& r = state();
  SummaryRun& summary = run();
  const int players = pool::state().PlayerCount;
  summary.Players = players;
  summary.Cells.assign(static_cast<size_t>(std::max(players, 0)) * 64, CellMarks{});
  scoring::RunControl control;
  for (int n = 1; n <= players; ++n) {
    if (control.Poll()) return false;
    // Both calls work on the pick sheet arrays of the shared report state, which have no player
    // index. The marks must therefore be copied out before the next player's sheet is built.
    BuildPlayerPickSheet(n - 1);
    SetPickCellClasses();
    for (int g = 1; g <= kGames; ++g) {
      // The values are matched to CellMarks by position: colour, prefix, class. Reordering the
      // struct's fields would swap the marks without a compile error.
      summary.Cells[CellIndex(n, g)] = {summary.MarkOf(r.PickSheetColors[g]), summary.MarkOf(r.PickSheetCellPrefix[g]),
                                        summary.MarkOf(r.PickSheetCellClass[g])};
    }
  }
  return !RunStopped();
}

// The first cell of the tie-breaker row's players and each player's guess.
void WriteTieRow() {
  const State& r = state();
  const pool::State& pool = pool::state();
  // The cells below are written without asking RowOn, so the caller must have checked that the tie
  // row is switched on.
  StartSummaryRow(kTieRow, false);
  for (int c = r.SummaryFirstColumn; c <= r.SummaryLastColumn; ++c) {
    const int player = PlayerAt(c);
    const QString guess = player >= 1 ? QString::number(pool.Players.PlayersTieBreaker[player]) : QString();
    if (r.PaperMode) {
      DrawPaperCell(guess, r.PlayerSummaryColumnWidth);
    } else {
      pagelines::Write(QStringLiteral("<td ") + RowAttributes(QStringLiteral("td"), r.RowClass, false) +
                       FirstRowWidth(QStringLiteral("3")) + QStringLiteral(" align=\"center\">") + guess +
                       QStringLiteral("</td>"));
    }
  }
  EndSummaryRow(kTieRow, false);
}

// The semifinals and the final show the teams the player advanced out of the regional
// finals: a side code names the feeding game whose pick fills the cell.
void WriteFinalRows() {
  const State& r = state();
  // The floor of 0 keeps an empty column range from turning into a huge vector size.
  const int columns = std::max(r.SummaryLastColumn - r.SummaryFirstColumn + 1, 0);
  // For each column, the region the player sent through the first semifinal, 0 when there was no
  // valid pick. The final needs this because its own pick names just a side.
  std::vector<int> fromSemi1(static_cast<size_t>(columns));
  std::vector<int> fromSemi2(static_cast<size_t>(columns));
  const auto regionalPick = [](int player, int region, int row) {
    // Region r's regional final is game 56 + r.
    WriteSummaryPickCell(PickOf(player, 56 + region), region, row, ConfidenceOf(row, player), player);
  };
  // Code 16 lies above the last team code, so the cell comes out empty; the region passed with it
  // then has no effect.
  const auto empty = [](int player, int row) { WriteSummaryPickCell(16, 1, row, ConfidenceOf(row, player), player); };
  for (int semi = 0; semi < 2; ++semi) {
    const int row = 61 + semi;
    std::vector<int>& memory = semi == 0 ? fromSemi1 : fromSemi2;
    StartSummaryRow(row, false);
    for (int c = r.SummaryFirstColumn; c <= r.SummaryLastColumn; ++c) {
      const int player = PlayerAt(c);
      const int code = PickOf(player, row);
      int& region = memory[static_cast<size_t>(c - r.SummaryFirstColumn)];
      // Side 0 or 1 of game 61 gives region 1 or 2, of game 62 region 3 or 4. This is stored even
      // when the semifinal's row is switched off, since the final may still be shown;
      // WriteSummaryPickCell checks the row itself.
      region = code == 0 || code == 1 ? 2 * semi + 1 + code : 0;
      if (region != 0) {
        regionalPick(player, region, row);
      } else {
        empty(player, row);
      }
    }
    EndSummaryRow(row, false);
    if (RunStopped()) return;
  }
  StartSummaryRow(kGames, false);
  for (int c = r.SummaryFirstColumn; c <= r.SummaryLastColumn; ++c) {
    const int player = PlayerAt(c);
    const int code = PickOf(player, kGames);
    const size_t at = static_cast<size_t>(c - r.SummaryFirstColumn);
    // Follows the final's side back through the semifinal. If the player took side 1 in game 61
    // and side 0 in the final, the region is 2 and the team shown is the pick of game 58.
    const int region = code == 0 ? fromSemi1[at] : code == 1 ? fromSemi2[at] : 0;
    if (region != 0) {
      regionalPick(player, region, kGames);
    } else {
      empty(player, kGames);
    }
  }
  EndSummaryRow(kGames, false);
}

void WritePickTable() {
  const State& r = state();
  const pool::State& pool = pool::state();
  for (int g = 1; g <= 60; ++g) {
    StartSummaryRow(g, false);
    for (int c = r.SummaryFirstColumn; c <= r.SummaryLastColumn; ++c) {
      const int player = PlayerAt(c);
      WriteSummaryPickCell(PickOf(player, g), bracket::GameRegion(g), g, ConfidenceOf(g, player), player);
    }
    EndSummaryRow(g, false);
    if (RunStopped()) return;
  }
  WriteFinalRows();
  if (RunStopped()) return;
  // The row test has to come before the call, as WriteTieRow would otherwise write cells without
  // an opened row.
  if (RowOn(kTieRow) && pool.Setup.Int(u"BreakTies") == 0) WriteTieRow();
}

void WriteSurvivorTable() {
  const State& r = state();
  const pool::State& pool = pool::state();
  // The period after the counted ones is the current one. Its pick and status come from the
  // SurvivorCurrent columns, the other periods from the table lookups.
  const int current = pool.Setup.Int(u"SeasonCounter") + 1;
  for (int j = 1; j <= r.ReportRowCount; ++j) {
    const int player = PlayerAt(j);
    StartSummaryRow(j, true);
    for (int k = r.SummaryFirstColumn; k <= r.SummaryLastColumn; ++k) {
      if (k == current) {
        WriteSurvivorPickCell(SurvivorCurrent(pool.SurvivorTable.SurvivorCurrentPick, player),
                              SurvivorCurrent(pool.SurvivorTable.SurvivorCurrentStatus, player));
      } else {
        WriteSurvivorPickCell(pool::GetSurvivorPick(pool, QStringLiteral("ARRAY"), k, player),
                              pool::GetSurvivorWinLoss(pool, QStringLiteral("ARRAY"), k, player));
      }
    }
    // Passes 1 and not j, because EndSummaryRow starts no new paper page for rows from 64 up. With
    // j, page breaks would stop at the 64th player.
    EndSummaryRow(1, true);
    if (RunStopped()) return;
  }
}

core::Status WriteExportRecords() {
  const State& r = state();
  const pool::State& pool = pool::state();
  const SummaryRun& summary = run();
  // Columns are taken as player numbers, so the pages together write every player once,
  // in player-number order.
  const int first = summary.Survivor ? 1 : r.SummaryFirstColumn;
  const int last = summary.Survivor ? r.ReportRowCount : std::min(r.SummaryLastColumn, pool.PlayerCount);
  const int size = pool.Setup.NumberOfTeams();
  const int firstGame = bracket::FirstGameOfSize(size);
  const int current = pool.Setup.Int(u"SeasonCounter") + 1;
  const QString periodLabel = core::TrimRight(pool.Setup.Text(u"SeasonLabel"));
  for (int player = first; player <= last; ++player) {
    const PlayerExportPicks picks = BuildPlayerExportPicks(player - 1);
    // The lambda is asked for a value by caption number, so its cases must follow the order of
    // PlayerSummaryExportCaptions: ID, tie breaker, then periods or games.
    const core::Status written = summary.Export->WriteRow(QStringLiteral("PLAYER"), [&](int caption) -> ExportValue {
      if (caption == 0) return {picks.Id, true, 50, QStringLiteral("PLAYERID")};
      if (caption == 1) return {picks.TieBreaker, false, 5, QStringLiteral("TIE_BREAKER")};
      if (summary.Survivor) {
        // Caption 2 is period 1. With the label "Week", period 3 gets the tag "WEEK 3_PICK".
        const int period = caption - 1;
        const QString value = period == current
                                  ? SurvivorCurrent(pool.SurvivorTable.SurvivorCurrentPick, player)
                                  : pool::GetSurvivorPick(pool, QStringLiteral("ARRAY"), period, player);
        return {value, true, 3, (periodLabel + QLatin1Char(' ') + QString::number(period)).toUpper() + QStringLiteral("_PICK")};
      }
      // Caption 2 is the first game the bracket size has. If firstGame is 33, caption 4 is game
      // 35.
      const int game = firstGame + caption - 2;
      return {picks.Picks[static_cast<size_t>(game)], true, 20, PlayerSummaryGameTag(size, game)};
    });
    // The first failed record ends the export; WritePlayerSummaryPage reports the status.
    if (!written.ok()) return written;
  }
  return core::Status::Ok();
}

// The game labels as the row labels, "Tie" for the tie-breaker row.
void SetSummaryHeadings() {
  bracket::Wording wording;
  bracket::SetGameLabels(pool::state(), wording);
  State& r = state();
  for (int g = 1; g <= kGames; ++g) r.ReportHeadings[static_cast<size_t>(g)] = wording.GameLabels[static_cast<size_t>(g)];
  r.ReportHeadings[kTieRow] = QStringLiteral("Tie");
}

// The players by name; a survivor pool then by the period survived to (latest first) and,
// when elimination takes more than one miss, by misses (fewest first), each keeping the
// order before among equals. False when the run was stopped.
bool BuildSummaryPlayerList() {
  const pool::State& pool = pool::state();
  scoring::State& s = scoring::state();
  const QString& code = state().ReportCode;
  scoring::BuildPlayerReportList(pool, s, false, false, false, code, QStringLiteral("A"));
  if (RunStopped()) return false;
  if (!run().Survivor) return true;
  // The order of these calls matters: the last sort is the leading key. Misses thus rank above the
  // period survived to, and the name settles what both leave equal.
  scoring::BuildPlayerReportList(pool, s, true, false, false, code, QStringLiteral("A"));
  if (RunStopped()) return false;
  if (pool.Setup.Int(u"SurvivorEliminationAfter") > 1) {
    scoring::BuildPlayerReportList(pool, s, false, false, true, code, QStringLiteral("A"));
    if (RunStopped()) return false;
  }
  return true;
}

void RunPages(const QString& base) {
  State& r = state();
  const int perPage = run().ColumnsPerPage;
  for (bool done = false; !done;) {
    // Set before the page is started and again for each page, since it depends on the first
    // column, which moves at the end of the loop.
    r.SummaryLastColumn = LastColumn();
    if (!StartReportPage(base)) return;
    if (r.ReportNotReady) {
      // The block spans the label column as well as the data columns: for columns 1 to 10 that is
      // 10 - 1 + 2 = 11. It takes the place of the table, and no further page follows.
      const core::Status written = WriteNotReadyBlock(std::max(r.SummaryLastColumn - r.SummaryFirstColumn + 2, 1));
      if (!written.ok()) return ReportFailure(kPlayerSummaryFailure, written);
      EndPage(QString());
      return;
    }
    // The cached cell start is keyed by row count alone. Without this reset, a row on the new page
    // with the same count would take over the start made for the old page.
    run().CellStartRow = 0;
    WritePlayerSummaryPage();
    if (RunStopped()) return;
    // With 25 players and 10 columns a page, pages 1 and 2 reach 10 and 20, and page 3 reaches 30
    // and ends the loop. The test must run before the page number is raised.
    if (r.ReportPageNumber != kSinglePage && r.ReportPageNumber * perPage >= r.ReportRowCount) done = true;
    EndPage(r.ReportCode);
    if (RunStopped()) return;
    if (r.ReportPageNumber == kSinglePage) {
      done = true;
    } else {
      ++r.ReportPageNumber;
      // Skipped after the last page, which would otherwise be followed by an empty sheet.
      if (r.PaperMode && !done) PaperNewPageHook();
    }
    r.SummaryFirstColumn += perPage;
  }
}

}  // namespace

void WritePlayerSummaryReport() {
  State& r = state();
  pool::State& pool = pool::state();
  SummaryRun& summary = run();
  // The static data outlives a run, and an early return below skips the clearing at the end.
  // Starting afresh also makes the cached settings be read again.
  summary = SummaryRun{};
  summary.Survivor = pool::IsSurvivorPool(pool);
  // BuildSurvivorPickTable has said why it refused.
  if (summary.Survivor && !bracket::BuildSurvivorPickTable(false, pool)) {
    core::state().AbortRequested = QStringLiteral("Y");
    return;
  }
  r.SummaryFirstColumn = 1;
  summary.ColumnsPerPage = pool.Report.Int(u"Report12BreakCount");
  SetSummaryHeadings();
  BuildRegionShortNames();
  // Reads summary.Survivor to choose the sorting, so the pool type has to be set by now. The row
  // count below is taken from the list built here.
  if (!BuildSummaryPlayerList()) return;
  r.ReportRowCount = scoring::state().PlayerReportCount;
  // A survivor pool is one page; so is a count of columns below 1.
  const bool paged = !summary.Survivor && pool.Report.Text(u"Report12Break") == QLatin1String("Y") &&
                     summary.ColumnsPerPage >= 1;
  r.ReportPageNumber = FirstPageNumber(paged ? QStringLiteral("Y") : QStringLiteral("N"), QStringLiteral("C"),
                                       summary.ColumnsPerPage, r.ReportRowCount);
  const QString base = PrepareReportPages(QStringLiteral("PX"));
  if (RunStopped()) return;
  // The costly pass over all players is left out where its marks would not be used: in a survivor
  // pool or when just the not-ready block is written.
  if (!summary.Survivor && !r.ReportNotReady && !BuildSummarySheets()) return;
  if (r.ReportOutputMode == OUTPUT_EXPORT) summary.Export.emplace(PlayerSummaryExportCaptions());
  RunPages(base);
  // The sheets are of no use after the run.
  summary = SummaryRun{};
}

void WritePlayerSummaryPage() {
  const State& r = state();
  if (run().Survivor) {
    WriteSurvivorTable();
  } else {
    WritePickTable();
  }
  // The export comes after the table and uses the same column range, so a paged run exports page
  // by page.
  if (RunStopped() || r.ReportOutputMode != OUTPUT_EXPORT || !run().Export) return;
  const core::Status exported = WriteExportRecords();
  if (!exported.ok()) ReportFailure(kPageFailure, exported);
}

void StartSummaryRow(int position, bool forced) {
  State& r = state();
  const pool::State& pool = pool::state();
  const bool survivor = run().Survivor;
  const int player = survivor ? PlayerAt(position) : 0;
  QString label;
  if (survivor) {
    label = player >= 1 ? core::TrimRight(pool.Players.PlayersID[player]) : QString();
  } else if (position >= 1 && position <= kTieRow) {
    label = r.ReportHeadings[static_cast<size_t>(position)].trimmed();
  }
  // EndSummaryRow makes the same test, so both must be given the same forced value and, when not
  // forced, the same row; otherwise a row is opened without being closed or the reverse.
  if (!forced && !RowOn(position)) return;
  if (r.PaperMode) {
    PaperEngine& paper = reports::paper();
    PaperRowColorsHook();
    // Must be read after the row colour hook and before a pick cell changes the text colour.
    run().RowTextColor = paper.TextColor();
    run().X = r.PlayerSummaryLeftX;
    paper.SetPaperTextAlign(QStringLiteral("Left"));
    // The strikeout is meant for the label alone and is switched off again before the pick cells
    // are drawn.
    paper.SetFontStrikethru(survivor && Eliminated(player));
    DrawPaperCell(label, r.PlayerSummaryLabelWidth);
    paper.SetPaperTextAlign(QStringLiteral("Center"));
    paper.SetFontStrikethru(false);
    return;
  }
  const RowWriteCheck check;
  // Escaped before the link and strike tags are put around it, as those would otherwise show up as
  // text.
  label = core::HtmlEscape(label);
  if (survivor && player >= 1 && r.PackageMode() && pool.Report.Text(u"PackageList").mid(5, 1) == QLatin1String("Y") &&
      r.StandingsKind() != QLatin1String("S")) {
    // Player 1's page has the bare file name, later players add their number: a base of "sheet"
    // gives "sheet" and, for player 7, "sheet7", each followed by the extension.
    const QString page = ReportFileName(pool, pool.Setup.Text(u"PlayerPickSheetFile")) +
                         (player > 1 ? QString::number(player) : QString()) + HtmlExtension(pool);
    label = QStringLiteral("<a href=\"") + core::HtmlEscape(page) + QStringLiteral("\">") + label + QStringLiteral("</a>");
  }
  // Has to come before the attributes are built, since the row and its cells take their class from
  // r.RowClass.
  NextRowClass();
  pagelines::Write(QStringLiteral("<tr ") + RowAttributes(QStringLiteral("tr"), r.RowClass, false) + QLatin1Char('>'));
  if (survivor && Eliminated(player)) label = QStringLiteral("<STRIKE>") + label + QStringLiteral("</STRIKE>");
  pagelines::Write(QStringLiteral("<td ") + RowAttributes(QStringLiteral("td"), r.RowClass, false) +
                   FirstRowWidth(QStringLiteral("3")) + QLatin1Char('>') + label + QStringLiteral("</td>"));
  check.Passed(QStringLiteral("An error occurred printing the player summary start."));
}

void EndSummaryRow(int row, bool forced) {
  State& r = state();
  if (!forced && !RowOn(row)) return;
  if (r.PaperMode) {
    PaperEngine& paper = reports::paper();
    const double line = paper.TextHeight(QStringLiteral("X"));
    run().X = r.PlayerSummaryLeftX;
    const double y = paper.PaperLineY() + line;
    paper.SetPaperLineY(y);
    paper.SetPaperTextAlign(QStringLiteral("Left"));
    // y is already the top of the next row, so this asks whether that row still fits. With a line
    // height of 12 and a bottom at 700, a y of 690 gives 702 and a new page.
    if (y + line > paper.PaperBodyBottom() && row < kTieRow) {
      PaperFooterHook(r.ReportCode);
      PaperNewPageHook();
      PaperHeaderHook(r.ReportCode);
      run().X = r.PlayerSummaryLeftX;
    }
  } else {
    const RowWriteCheck check;
    pagelines::Write(QStringLiteral("  </tr>"));
    check.Passed(QStringLiteral("An error occurred in the wrapup process."));
  }
  // Rows that are switched off return before this point, so the odd and even colouring alternates
  // over the rows really written.
  r.OddRow = !r.OddRow;
}

void WriteSummaryPickCell(int pickCode, int region, int row, int confidence, int player) {
  const State& r = state();
  const pool::State& pool = pool::state();
  const bool picked = pickCode >= 0 && pickCode <= 15 && region >= 1 && region <= 4;
  // Numbers the teams 0 to 63 across the regions: region 3, code 5 gives 16 * 2 + 5 = 37.
  // ShortName counts from 1, hence the + 1 where it is called.
  const int team = picked ? 16 * (region - 1) + pickCode : -1;
  if (!RowOn(row)) return;
  SummaryRun& summary = run();
  // Guards the index into Cells: an empty list position gives player 0, which would fall before
  // the first block.
  const bool known = player >= 1 && player <= summary.Players && row >= 1 && row <= kGames;
  const CellMarks marks = known ? summary.Cells[CellIndex(player, row)] : CellMarks{};
  if (r.PaperMode) {
    QString text;
    if (picked) {
      text = core::TrimRight(pool.Pairings.ShortName(team + 1));
      if (confidence != -1) text += QStringLiteral(" (") + QString::number(confidence) + QLatin1Char(')');
    }
    PaperEngine& paper = reports::paper();
    paper.SetPickFont(summary.MarkTexts[marks.Prefix], summary.MarkTexts[marks.Color].trimmed());
    DrawPaperCell(text, r.PlayerSummaryColumnWidth);
    // Keeps a strikeout set for this pick from running on into the next cell.
    paper.ClearStrikeThrough();
    return;
  }
  const RowWriteCheck check;
  // The cells of a row differ only in their class and text: the rest is made once a row,
  // each team's name once a run.
  if (summary.CellStartRow != r.RowCount || summary.CellStartRow == 0) {
    // Ends inside the open class attribute, right after CellClass, so that the mark's class text
    // completes the name and the quote added later closes it.
    summary.CellStart = QStringLiteral("<td ") + RowAttributes(QStringLiteral("td"), r.RowClass, false) +
                        FirstRowWidth(QStringLiteral("3")) + QStringLiteral(" align=\"center\"><span class=\"") +
                        r.CellClass;
    summary.CellStartRow = r.RowCount;
  }
  if (summary.TeamTexts.empty()) {
    summary.TeamTexts.resize(64);
    summary.TeamBlank.resize(64);
    for (int t = 0; t < 64; ++t) {
      const QString name = core::TrimRight(pool.Pairings.ShortName(t + 1));
      summary.TeamBlank[static_cast<size_t>(t)] = name.trimmed().isEmpty();
      summary.TeamTexts[static_cast<size_t>(t)] = core::HtmlEscape(name);
    }
  }
  QString& line = summary.Line;
  line.resize(0);
  line += summary.CellStart;
  line += summary.MarkTexts[marks.Class];
  line += QStringLiteral("\">");
  if (!picked) {
    line += QStringLiteral("&nbsp;");
  } else if (confidence != -1) {
    // Digits and brackets need no escaping.
    line += summary.TeamTexts[static_cast<size_t>(team)];
    line += QStringLiteral(" (") + QString::number(confidence) + QLatin1Char(')');
  } else {
    // The filler is needed just here: with confidence points the brackets already give the cell
    // visible content.
    line += summary.TeamBlank[static_cast<size_t>(team)] ? QStringLiteral("&nbsp;") : summary.TeamTexts[static_cast<size_t>(team)];
  }
  line += QStringLiteral("</span></td>");
  pagelines::Write(line);
  check.Passed(QStringLiteral("An error occurred printing the player summary pick."));
}

void WriteSurvivorPickCell(const QString& text, const QString& outcome) {
  const State& r = state();
  const pool::ReportRecord& report = pool::state().Report;
  const bool strikeout = report.Text(u"Strikeout") == QLatin1String("Y");
  const QString mark = outcome.trimmed();
  const bool known = mark == QLatin1String("W") || mark == QLatin1String("L") || mark == QLatin1String("?");
  QString shown = core::TrimRight(text);
  if (r.PaperMode) {
    PaperEngine& paper = reports::paper();
    const auto colour = [&report](const char16_t* member) {
      // Each colour is stored as two settings, the second named like the first with "Custom"
      // added, for example WrongPickForeColor and WrongPickForeColorCustom.
      return PaperColorValue(pool::state(), report.Int(member), report.Int(QString::fromUtf16(member) + QStringLiteral("Custom")));
    };
    // A lost pick is struck out only when the Strikeout setting is "Y"; its colour or class marks
    // it in either case.
    paper.SetFontStrikethru(mark == QLatin1String("L") && strikeout);
    if (mark == QLatin1String("W")) {
      paper.SetTextColor(colour(u"CorrectPickForeColor"));
    } else if (mark == QLatin1String("L")) {
      paper.SetTextColor(colour(u"WrongPickForeColor"));
    } else if (mark == QLatin1String("?")) {
      paper.SetTextColor(colour(u"NotPlayedForeColor"));
    } else {
      // As its page cell shows the row's class, an unmarked cell takes the row's colour.
      paper.SetTextColor(run().RowTextColor);
    }
    DrawPaperCell(shown.trimmed().isEmpty() ? QString() : shown, r.PlayerSummaryColumnWidth);
    paper.SetFontStrikethru(false);
    return;
  }
  const RowWriteCheck check;
  shown = shown.trimmed().isEmpty() ? QStringLiteral("&nbsp;") : core::HtmlEscape(shown);
  const bool struck = mark == QLatin1String("L") && strikeout;
  if (struck) shown = QStringLiteral("<STRIKE>") + shown + QStringLiteral("</STRIKE>");
  QString cls;
  if (known) {
    // A known outcome extends the cell class with its own suffix, while an unknown or empty one
    // uses the plain row class. The suffixes must match the class names in the page's styles.
    cls = r.CellClass + (mark == QLatin1String("W")   ? QStringLiteral("correctpick")
                         : mark == QLatin1String("L") ? QStringLiteral("wrongpick")
                                                      : QStringLiteral("notplayed"));
  } else {
    cls = r.RowClass;
  }
  pagelines::Write(QStringLiteral("<td class=\"") + cls + QLatin1Char('"') + FirstRowWidth(QStringLiteral("3")) +
                   QStringLiteral(" align=\"center\">") + shown + QStringLiteral("</td>"));
  check.Passed(QStringLiteral("An error occurred printing the player summary survivor pick."));
}

void RegisterPlayerSummaryWriter() { RegisterReportWriter(QStringLiteral("PX"), &WritePlayerSummaryReport); }

}  // namespace reports
