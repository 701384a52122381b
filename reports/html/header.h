#pragma once
// The start of every HTML page: the style rules, the document head and page scripts, the
// top navigation, the banner of the web style, the site menu, the title bar or plain
// title, the heading line, and the report's data table with its column-heading row. The
// writer then writes its rows into that table and ends the page with WritePageFooter.
#include <QString>
#include <functional>

#include "reports/html/banners.h"

namespace reports {

// One heading cell of a list report's column layout, as the report's column-text
// operation leaves it for a table position. The operation leaves the cell's texts as they
// were when no column stands at the position (Column 0).
struct HeadingCell {
  int Column = 0;         // the column shown at the position; 0 none
  QString Width;          // its width in percent
  QString Text;           // its heading, ready for the page
  QString RowSpan;        // standings: the row-span attribute
  QString ColSpan;        // standings: the column-span attribute (it begins with a blank)
  int ColumnsCounted = 1; // data columns under the heading (the standings' Final: its rounds)
  QString SubColumnWidth; // standings: the width of each round under Final
};
using HeadingColumnText = std::function<void(int position, HeadingCell& cell)>;

// The column-text operation of a list report's headings ("PL", "BF", "ST", "F4", "TS",
// "SU", "TH"), registered by the report's writer.
void RegisterHeadingColumnText(const QString& code, HeadingColumnText text);
// The registered operation of the code; nullptr when none is.
const HeadingColumnText* FindHeadingColumnText(const QString& code);

// The heading line of the page being written (the banners show it).
HeadingLine PageHeadingLine(const QString& reportCode);

// Writes the page header of the code ("WS" the web site's home page, "XX" a game page).
// titleSuffix is HTML put right after the title; headOnly writes the document head alone.
// A failure shows "An error occurred writing the HTML file header." and sets
// AbortRequested "Y".
void WritePageHeader(const QString& reportCode, const QString& titleSuffix, bool headOnly);

}  // namespace reports
