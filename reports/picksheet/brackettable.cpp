/*
 * Writes the bracket as the rows of one HTML table, from texts, classes and row spans already
 * standing in the report state. A row holds only the cells that start in it, and cells of later
 * rounds reach down over the following rows, so the region calls must come in order 1, 2, 34 for
 * the columns to line up. WriteRows picks the rows of a region and the single-sided or dual-sided
 * form; the row writers then work out from the row number which games start there. The champion
 * cell is opened by its caller and closed by WriteHtmlChampionCell.
 */
#include "reports/picksheet/brackettable.h"

#include <exception>
#include <stdexcept>

#include "bracket/geometry.h"
#include "core/feedback.h"
#include "core/state.h"
#include "core/status.h"
#include "core/text.h"
#include "pool/state.h"
#include "reports/html/pagelines.h"
#include "reports/html/webhooks.h"
#include "reports/picksheet/regionnames.h"
#include "reports/picksheet/sheetrows.h"
#include "reports/state.h"

namespace reports {

namespace {

using pagelines::TrimRightView;
using pagelines::Write;
using pagelines::WriteParts;

// Indexed by round 1 to 6; entry 0 is a filler.
constexpr int kRoundFirstGame[] = {0, 1, 33, 49, 57, 61, 63};

// The bracket's shape for its size: first round column, single-sided rows, rows per region.
struct Shape {
  int Size = 0;
  int First = 0;
  int Rows = 0;
  int RegionRows = 0;
};

Shape BracketShape() {
  Shape s;
  s.Size = pool::state().Setup.NumberOfTeams();
  switch (s.Size) {
    case 64: s.First = 1; s.Rows = 32; break;
    // Below 64 teams the first column holds the entering teams themselves, under the game numbers
    // that would have brought them: 1 to 32 here, 33 to 48 for size 16.
    case 32: s.First = 1; s.Rows = 32; break;
    case 16: s.First = 2; s.Rows = 16; break;
    case 8: s.First = 3; s.Rows = 8; break;
    case 4: s.First = 4; s.Rows = 4; break;
    case 2: s.First = 5; s.Rows = 2; break;
    default: throw std::runtime_error("unsupported bracket size");
  }
  // Two rows divided by four would give 0 and leave region 1 without its row.
  s.RegionRows = s.Size == 2 ? 1 : s.Rows / 4;
  return s;
}

int RegionOfRow(const Shape& s, int row) {
  // The two teams of the smallest bracket stand for regions 1 and 3, one row each.
  if (s.Size == 2) return row == 1 ? 1 : 3;
  return (row - 1) / s.RegionRows + 1;
}

bool FirstRowOfRegion(const Shape& s, int row) { return s.Size == 2 || (row - 1) % s.RegionRows == 0; }

// The points keep their leading blanks, which set them apart from the team name; the other parts
// are trimmed on both sides.
QString CellContent(int game) {
  const State& r = state();
  return r.PickSheetCellPrefix[game].trimmed() + r.PickSheetTeams[game].trimmed() +
         r.PickSheetCellSuffix[game].trimmed() + core::TrimRight(r.PickSheetGamePoints[game]);
}

// A bracket page writes some sixty game cells: each goes to the page in parts, no line
// text made first.
void WriteGameCell(int round, int game) {
  const State& r = state();
  const QStringView parity = round % 2 == 1 ? QStringView(u"odd") : QStringView(u"even");
  // These views point into the report state, which must not change before WriteParts has returned.
  const QStringView prefix = QStringView(r.PickSheetCellPrefix[game]).trimmed();
  const QStringView team = QStringView(r.PickSheetTeams[game]).trimmed();
  const QStringView suffix = QStringView(r.PickSheetCellSuffix[game]).trimmed();
  const QStringView points = TrimRightView(r.PickSheetGamePoints[game]);
  // Round 1 cells are one row high and need no row span.
  if (round >= 2) {
    WriteParts({u"    <td class=\"", parity, r.PickSheetCellClass[game], u"\" rowspan=\"", TrimRightView(r.BracketRowSpans[round]),
                u"\" nowrap>", prefix, team, suffix, points, u"</td>"});
  } else {
    WriteParts({u"    <td class=\"", parity, r.PickSheetCellClass[game], u"\" nowrap>", prefix, team, suffix, points, u"</td>"});
  }
}

// The game of round `round` that starts in single-sided row `row`; 0 when none does.
int GameStartingInRow(const Shape& s, int round, int row) {
  // A cell's height doubles with each round after the first column. Size 64, round 3, row 5: the
  // span is 4, 4 % 4 is 0, so game 49 + 1 = 50 starts here; row 6 gives 0, being covered by that
  // cell. The round must not lie before the first column.
  const int span = 1 << (round - s.First);
  if ((row - 1) % span != 0) return 0;
  return kRoundFirstGame[round] + (row - 1) / span;
}

// The row's cells of rounds F..last, ascending, or (mirrored) last..F, descending; none
// when the first round column lies past `last`.
void WriteRoundCells(const Shape& s, int row, int last, bool descending) {
  // A 2-team bracket starts at column 5, so with last = 4 the loop does not run and its games
  // appear in the centre cell alone.
  for (int k = 0; k <= last - s.First; ++k) {
    const int round = descending ? last - k : s.First + k;
    if (const int game = GameStartingInRow(s, round, row)) WriteGameCell(round, game);
  }
}

void WriteTeamPairCell(int row) {
  const State& r = state();
  // Row 5 shows teams 9 and 10.
  WriteParts({u"    <td class=\"evenrow\" nowrap>", QStringView(r.TeamDisplayNames[2 * row - 1]).trimmed(), r.TeamPairSeparator,
              QStringView(r.TeamDisplayNames[2 * row]).trimmed(), u"</td>"});
}

void WriteRegionNameCell(const Shape& s, int row) {
  if (pool::state().Report.Text(u"PrintRegions") != QLatin1String("Y") || !FirstRowOfRegion(s, row)) return;
  // The shade is the opposite of the column beside it: size 64 is followed by the even team pairs,
  // size 32 by the odd round 1.
  const bool odd = s.Size == 64 || s.Size == 16 || s.Size == 4;
  // Entry 1 of the row spans is free for the region's height, as round 1 game cells write none.
  Write(QStringLiteral("    <td class=\"") + (odd ? QStringLiteral("oddrow") : QStringLiteral("evenrow")) +
        QStringLiteral("\" align=\"Center\" rowspan=\"") + core::TrimRight(state().BracketRowSpans[1]) +
        QStringLiteral("\" nowrap>"));
  WriteVerticalRegionName(pool::state().Setup.Text(QStringLiteral("Region%1").arg(RegionOfRow(s, row))));
  Write(QStringLiteral("    </td>"));
}

// Holds both semifinal results and the champion in one cell; WriteHtmlChampionCell must come last,
// since it writes the closing tag.
void WriteCentreCell() {
  const State& r = state();
  Write(QStringLiteral("    <td class=\"oddrow\" rowspan=\"") + core::TrimRight(r.BracketRowSpans[5]) +
        QStringLiteral("\" nowrap><br><span class=\"odd") + r.PickSheetCellClass[61] + QStringLiteral("\">") +
        CellContent(61) + QStringLiteral("</span><br><span class=\"odd") + r.PickSheetCellClass[62] +
        QStringLiteral("\">") + CellContent(62) + QStringLiteral("</span>"));
  WriteHtmlChampionCell(QStringLiteral("odd"));
}

void WriteSingleSidedRow(const Shape& s, int row) {
  Write(QStringLiteral("  <tr>"));
  WriteRegionNameCell(s, row);
  if (s.Size == 64) WriteTeamPairCell(row);
  WriteRoundCells(s, row, 5, false);
  // The champion cell starts in the top row and spans the rest, so later rows must not write it
  // again.
  if (row == 1) {
    Write(QStringLiteral("    <td class=\"evenrow\" rowspan=\"") + core::TrimRight(state().BracketRowSpans[6]) +
          QStringLiteral("\" nowrap>"));
    WriteHtmlChampionCell(QStringLiteral("even"));
  }
  Write(QStringLiteral("  </tr>"));
}

void WriteDualSidedRow(const Shape& s, int row) {
  // The right half is the same row shifted by half the bracket and written outwards from the
  // centre. Size 64, row 1 pairs with row 17: games 1, 33, 49, 57 on the left, then 59, 53, 41, 17
  // on the right.
  const int right = row + s.Rows / 2;
  Write(QStringLiteral("  <tr>"));
  WriteRegionNameCell(s, row);
  if (s.Size == 64) WriteTeamPairCell(row);
  WriteRoundCells(s, row, 4, false);
  if (row == 1) WriteCentreCell();
  WriteRoundCells(s, right, 4, true);
  if (s.Size == 64) WriteTeamPairCell(right);
  WriteRegionNameCell(s, right);
  Write(QStringLiteral("  </tr>"));
}

void WriteRows(const char* sentence, int region) {
  try {
    const Shape s = BracketShape();
    // An empty range, kept when no branch below applies: region 2 of a 2-team bracket, or the
    // region 3 call of a dual-sided one, whose right half already went out with the left.
    int first = 0;
    int last = -1;
    if (WebBracketIsSingleSided()) {
      if (region == 1) {
        first = 1;
        last = s.RegionRows;
      } else if (region == 2 && s.Size != 2) {
        first = s.RegionRows + 1;
        last = 2 * s.RegionRows;
      } else if (region == 3) {
        // This call covers regions 3 and 4 together, rows 17 to 32 for size 64. With two teams the
        // formula would give row 3, past the last, so row 2 is set directly.
        first = s.Size == 2 ? 2 : 2 * s.RegionRows + 1;
        last = s.Rows;
      }
      for (int row = first; row <= last; ++row) WriteSingleSidedRow(s, row);
    } else {
      if (region == 1) {
        first = 1;
        last = s.RegionRows;
      } else if (region == 2) {
        first = s.RegionRows + 1;
        // For size 2 this is 1 while first is 2, so nothing is written.
        last = s.Rows / 2;
      }
      for (int row = first; row <= last; ++row) WriteDualSidedRow(s, row);
    }
  } catch (const std::exception& e) {
    // An unsupported size also ends here, thrown by BracketShape before any row is written.
    core::ShowMessage(QString::fromLatin1(sentence) + QStringLiteral("\n\n") +
                          core::ErrorTail(core::Status::Error(-1, QString::fromLocal8Bit(e.what()))),
                      core::MB_ICONINFORMATION);
    core::state().AbortRequested = QStringLiteral("Y");
  }
}

}  // namespace

// Any setting other than "S" means the dual-sided form.
bool WebBracketIsSingleSided() { return pool::state().Report.Text(u"WebBracketStyle") == QLatin1String("S"); }

void WriteHtmlBracketRegion1Rows() { WriteRows("An error occurred moving the tourney data2A HTML.", 1); }
void WriteHtmlBracketRegion2Rows() { WriteRows("An error occurred moving the tourney data2B HTML.", 2); }
void WriteHtmlBracketRegion34Rows() { WriteRows("An error occurred moving the tourney data3S.", 3); }

void WriteHtmlChampionCell(const QString& prefix) {
  const State& r = state();
  const pool::SetupRecord& setup = pool::state().Setup;
  const bool entry = r.ReportCode == QLatin1String("TE");
  const QString paragraph = QStringLiteral("    <p>&nbsp;</p>");
  const QString classWord = prefix + r.PickSheetCellClass[63];
  // The tie-breaker lines appear only when entries are being made for the final round and total
  // points decide ties.
  const bool tieLines = UsesTotalPointsTieBreaker() && bracket::CurrentEntryRound(setup) == 6;
  if (!tieLines) {
    // In the dual-sided form the semifinals stand above in the same cell, so blank paragraphs set
    // the champion apart.
    if (prefix == QLatin1String("odd")) for (int k = 0; k < 3; ++k) Write(paragraph);
    if (entry) {
      Write(core::TrimRight(webEntry().EntryTieBreakerInput));
      // Unlike the branch below, the entry page leaves out the game's points.
      Write(QStringLiteral("    <span class=\"") + classWord + QStringLiteral("\">") +
            r.PickSheetCellPrefix[63].trimmed() + r.PickSheetTeams[63].trimmed() + r.PickSheetCellSuffix[63].trimmed() +
            QStringLiteral("</span>"));
    } else {
      Write(QStringLiteral("    <span class=\"") + classWord + QStringLiteral("\">") + CellContent(63) +
            QStringLiteral("</span>"));
    }
  } else {
    const bool centre = setup.NumberOfTeams() == 2;
    for (int k = 0; k < 3; ++k) Write(paragraph);
    Write(QStringLiteral("    <p><span class=\"") + classWord + QStringLiteral("\">") + CellContent(63) +
          QStringLiteral("</span></p>"));
    Write(paragraph);
    if (centre) Write(QStringLiteral("    <center>"));
    // The entry page shows an input field where the other sheets print the tie-breaker text.
    const QString value = core::TrimRight(entry ? webEntry().EntryTieBreakerInput : r.SheetTieBreakerText);
    Write(QStringLiteral("    <p><span class=\"") + prefix + QStringLiteral("row\">Tie Breaker: ") + value +
          QStringLiteral("</span></p>"));
    Write(QStringLiteral("    <p><span class=\"") + prefix + QStringLiteral("row\">(Total points<br>in ") +
          core::TrimRight(setup.Text(u"TieBreakerLabel")) + QStringLiteral(")</span>"));
    if (centre) Write(QStringLiteral("    </center>"));
  }
  // Closes the cell that WriteCentreCell or WriteSingleSidedRow opened.
  Write(QStringLiteral("  </td>"));
}

}  // namespace reports
