/*
 * Writes the games of a pool's opening round as rows of two teams and a pick, on a web page or on
 * paper according to PaperMode. The sheet writer works out where that round starts in the shared
 * pick sheet tables, then hands consecutive pairs of entries to the row writer and ends with the
 * tie-breaker line. The tables and column widths must be filled beforehand, since the rows only
 * read them. A failure shows a message and sets AbortRequested, which stops the row loop.
 */
#include "reports/picksheet/headtohead.h"

#include <exception>

#include "core/feedback.h"
#include "core/state.h"
#include "core/status.h"
#include "core/text.h"
#include "pool/state.h"
#include "reports/html/colors.h"
#include "reports/html/pagelines.h"
#include "reports/html/webhooks.h"
#include "reports/paper.h"
#include "reports/picksheet/sheetrows.h"
#include "reports/run/rows.h"
#include "reports/state.h"

namespace reports {

namespace {

using pagelines::Write;

// Does not rethrow: the abort flag set here is the one sign of failure that callers get.
void Fail(const char* sentence, const std::exception& e) {
  core::ShowMessage(QString::fromLatin1(sentence) + QStringLiteral("\n\n") +
                        core::ErrorTail(core::Status::Error(-1, QString::fromLocal8Bit(e.what()))),
                    core::MB_ICONINFORMATION);
  core::state().AbortRequested = QStringLiteral("Y");
}

// The first team entry and the first game of the bracket's first played round.
bool FirstEntries(int size, int* team, int* game) {
  // Games are numbered through a full 63-game bracket, so a smaller pool starts part way in. Below
  // 64 teams an entry is the earlier game whose winner plays: with 16 teams the first row pairs
  // entries 33 and 34 for game 49, the eighth 47 and 48 for game 56. Two teams have no case here,
  // so they get no game rows.
  switch (size) {
    case 64: *team = 1; *game = 1; return true;
    case 32: *team = 1; *game = 33; return true;
    case 16: *team = 33; *game = 49; return true;
    case 8: *team = 49; *game = 57; return true;
    case 4: *team = 57; *game = 61; return true;
    default: return false;
  }
}

// The points are trimmed on the right only, so a leading space that separates them from the team
// name survives.
QString GameCellText(int index) {
  const State& r = state();
  return r.PickSheetCellPrefix[index].trimmed() + r.PickSheetTeams[index].trimmed() +
         r.PickSheetCellSuffix[index].trimmed() + core::TrimRight(r.PickSheetGamePoints[index]);
}

void WriteTieBreakerLine() {
  const State& r = state();
  const pool::State& pool = pool::state();
  const QString label = core::TrimRight(pool.Setup.Text(u"TieBreakerLabel"));
  if (!r.PaperMode) {
    Write(QStringLiteral("    <tr><td class=\"tiebreak\" colspan=\"3\">Tie Breaker: "));
    // The entry form puts its own input text here; the other sheets print the stored tie-breaker
    // text.
    Write(r.ReportCode == QLatin1String("TE") ? core::TrimRight(webEntry().EntryTieBreakerInput) : r.SheetTieBreakerText.trimmed());
    Write(QStringLiteral("    <br>(Total points in ") + label + QStringLiteral(")</td></tr>"));
    return;
  }
  PaperEngine& p = paper();
  const pool::ReportRecord& report = pool.Report;
  PaperNextLineHook();
  p.SetFontStrikethru(false);
  p.SetTextColor(PaperColorValue(pool, report.Int(u"DataOddForeColor"), report.Int(u"DataOddForeColorCustom")));
  p.SetCurrentX(p.PaperBodyLeft());
  p.SetCurrentY(p.PaperLineY());
  p.PrintText(QStringLiteral("Tie Breaker: ") + r.SheetTieBreakerText);
  const double height = p.TextHeight(QStringLiteral("X"));
  p.SetPaperRowHeight(height);
  p.SetCurrentX(p.PaperBodyLeft());
  // The second line is placed by hand, one text height under the first, and PaperNextLineHook
  // follows once both are out.
  p.SetCurrentY(p.PaperLineY() + height);
  p.SetFontItalic(true);
  p.PrintText(QStringLiteral("(Total points in ") + label + QStringLiteral(")"));
  p.SetFontItalic(false);
  PaperNextLineHook();
}

void WritePaperRow(int team1, int team2, int game, int row, int size) {
  State& r = state();
  const pool::State& pool = pool::state();
  const pool::ReportRecord& report = pool.Report;
  PaperEngine& p = paper();
  PaperRowColorsHook();
  const double height = 1.25 * p.TextHeight(QStringLiteral("X"));
  p.SetPaperRowHeight(height);
  double x = p.PaperBodyLeft();
  const double y = p.PaperLineY();
  const double width = p.PaperBodyWidth();
  p.SetPaperTextAlign(QStringLiteral("Left"));
  p.SetFontName(core::TrimRight(report.Text(u"DataFontName")));
  p.SetFontSize(report.Int(u"DataFontSize"));
  p.SetFontBold(report.Text(u"DataFontBold") == QLatin1String("Y"));
  p.SetFontItalic(report.Text(u"DataFontItalic") == QLatin1String("Y"));
  // The custom colour's member name is made by appending "Custom" to the chosen name, so the two
  // report members must keep matching names.
  const char16_t* color = r.OddRow ? u"DataOddForeColor" : u"DataEvenForeColor";
  p.SetTextColor(PaperColorValue(pool, report.Int(color), report.Int(QString(QString::fromUtf16(color) + QStringLiteral("Custom")))));
  // Widths are percentages of the body: at 33, a body 600 units wide gives 198 to each team.
  const double teamWidth = width * r.TeamColumnWidth / 100.0;
  for (int team : {team1, team2}) {
    // With 64 teams the entry is a slot and indexes the team names; otherwise it is a game number
    // and indexes PickSheetTeams.
    const QString name = size == 64 ? r.TeamFullNames[team].trimmed() : r.PickSheetTeams[team].trimmed();
    p.PrintTextCell(name, x, y, teamWidth, height, true, false, false, QString());
    x += teamWidth;
  }
  p.SetPickFont(r.PickSheetCellPrefix[game], r.PickSheetColors[game].trimmed());
  const double pickWidth = width * r.PickColumnWidth / 100.0;
  p.PrintTextCell(r.PickSheetTeams[game].trimmed() + core::TrimRight(r.PickSheetGamePoints[game]), x, y, pickWidth, height,
                  true, false, false, QString());
  // The pick's strike-through must end here, or it could carry into the confidence cell and the
  // next row.
  p.ClearStrikeThrough();
  if (pool.Setup.Text(u"ConfidenceScoring") == QLatin1String("Y") &&
      (r.ReportCode == QLatin1String("PP") || r.ReportCode == QLatin1String("PS"))) {
    x += pickWidth;
    p.SetPaperTextAlign(QStringLiteral("Center"));
    p.PrintTextCell(r.PickSheetConfidence[row], x, y, width * r.ConfidenceColumnWidth / 100.0, height, true, false, false,
                    QString());
  }
  PaperNextLineHook();
  r.OddRow = !r.OddRow;
}

void WritePageRow(int team1, int team2, int game, int row, int size) {
  State& r = state();
  NextRowClass();
  // Read after NextRowClass, so that the cells get this row's classes. The pick cell joins the
  // parity to the game's own class to form one class name.
  const QString rowClass = r.RowClass;
  const QString parity = r.CellClass;
  Write(QStringLiteral("<tr>"));
  for (int team : {team1, team2}) {
    const QString text = size == 64 ? r.TeamDisplayNames[team].trimmed() : GameCellText(team);
    Write(QStringLiteral("     <td class=\"") + rowClass + QStringLiteral("\" align=\"Left\">") + text + QStringLiteral("</td>"));
  }
  Write(QStringLiteral("     <td class=\"") + parity + r.PickSheetCellClass[game] + QStringLiteral("\" align=\"Left\">") +
        GameCellText(game) + QStringLiteral("</td>"));
  if (pool::state().Setup.Text(u"ConfidenceScoring") == QLatin1String("Y")) {
    const QString& code = r.ReportCode;
    if (code == QLatin1String("PP") || code == QLatin1String("PS")) {
      Write(QStringLiteral("     <td class=\"") + parity + r.PickSheetCellClass[game] + QStringLiteral("\" align=\"Center\">") +
            r.PickSheetConfidence[row] + QStringLiteral("</td>"));
    } else if (code == QLatin1String("TE")) {
      // Without the hook the cell is still written, but empty, which keeps the row's column count.
      const QString select = webHooks().WriteConfidenceSelect ? webHooks().WriteConfidenceSelect(row) : QString();
      Write(QStringLiteral("     <td class=\"") + rowClass + QStringLiteral("\" align=\"Center\">") + select + QStringLiteral("</td>"));
    }
  }
  Write(QStringLiteral("  </tr>"));
  r.OddRow = !r.OddRow;
}

}  // namespace

// Exceptions end inside this call, so a caller writing several rows has to test AbortRequested
// after each one.
void WriteHeadToHeadGameRow(int team1, int team2, int game, int row) {
  try {
    const int size = pool::state().Setup.NumberOfTeams();
    if (state().PaperMode) {
      WritePaperRow(team1, team2, game, row, size);
    } else {
      WritePageRow(team1, team2, game, row, size);
    }
  } catch (const std::exception& e) {
    Fail("An error occurred printing the Head to Head teams.", e);
  }
}

void WriteHeadToHeadPickSheet() {
  try {
    const State& r = state();
    const pool::SetupRecord& setup = pool::state().Setup;
    const int size = setup.NumberOfTeams();
    const int playing = setup.NumberOfTeamsPlaying();
    int team = 0;
    int game = 0;
    if (FirstEntries(size, &team, &game)) {
      // Each step takes two entries and one game: with 8 teams, k = 3 gives entries 53 and 54,
      // game 59 and row 3.
      for (int k = 1; k <= playing / 2; ++k) {
        WriteHeadToHeadGameRow(team + 2 * (k - 1), team + 2 * (k - 1) + 1, game + k - 1, k);
        if (core::state().AbortRequested == QLatin1String("Y")) return;
      }
      // Opening games beyond those being played get no row, but their cell prefixes still go onto
      // the form. With 16 teams and 12 playing, rows cover games 49 to 54 and the prefixes of 55
      // and 56 follow.
      if (!r.PaperMode && r.ReportCode == QLatin1String("TE") && webEntry().EntryStyle == QLatin1String("D") && playing < size) {
        const int next = game + playing / 2;
        for (int g = next; g < next + (size - playing) / 2 && g <= 63; ++g) Write(r.PickSheetCellPrefix[g].trimmed());
      }
    }
    if (UsesTotalPointsTieBreaker()) WriteTieBreakerLine();
  } catch (const std::exception& e) {
    Fail("An error occurred moving the tourney data2 HeadtoHead.", e);
  }
}

}  // namespace reports
