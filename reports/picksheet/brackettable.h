#pragma once
// The body rows of a bracket pick sheet's HTML table: one cell per game, each cell spanning
// the rows of the two cells that feed it, in the single-sided layout (regions one under
// the other, champion at the right) or the dual-sided one (regions 3 and 4 mirrored on the
// right, semifinals and champion in one centre cell). The cells print the per-game tables
// of sheetrows.h as the fillers left them; the page header has opened the table.
#include <QString>

namespace reports {

// The rows that begin with region 1 (dual-sided: regions 1 and 3 and the centre cell).
void WriteHtmlBracketRegion1Rows();
// The rows that begin with region 2 (dual-sided: regions 2 and 4); none for 2 teams.
void WriteHtmlBracketRegion2Rows();
// Single-sided only: the rows of regions 3 and 4.
void WriteHtmlBracketRegion34Rows();
// The champion's content of the open cell, then its closing tag; prefix "odd" in the
// dual-sided centre cell, "even" in the single-sided champion cell.
void WriteHtmlChampionCell(const QString& prefix);

// Every layout but "S" is dual-sided.
bool WebBracketIsSingleSided();

}  // namespace reports
