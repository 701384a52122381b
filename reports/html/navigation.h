#pragma once
// The navigation paragraph of a report written as several pages: a row of hyperlinks, a
// drop-down list with its script, or a compact row of page numbers that says which page of
// how many is shown. The page header writes it at the top, the footer at the bottom.
#include <QString>

namespace reports {

// Hyperlink styles: 0 hyperlinks, 1 drop-down, 2 and 3 the same without Player Picks
// navigation, 4 none; kPageNumberStyle asks for the page-number row.
inline constexpr int kPageNumberStyle = 99;

// Writes the navigation of the report being written in the style at the location (0..2
// top left, centre, right; 3..5 bottom left, centre, right) into the page file.
void WritePageNavigation(int hyperlinkStyle, int hyperlinkLocation);

// The file name of page n of the report being written; "" for a report without pages.
QString ReportPageUrl(int page);
// The label of the first ("FROM") or last ("TO") row of page n.
QString PageRangeLabel(const QString& end, int page);

}  // namespace reports
