#pragma once
// What every report writer does to emit table rows: class names alternating odd and even,
// widths on the first row only, the hover script, the text-block row that writes a long
// free text as one row on a page or across paper pages, and the six paper hooks through
// which writers reach the page engine.
#include <QString>

#include "core/status.h"

namespace reports {

// The paper hooks: each forwards to the page engine (reports::paper()) and does nothing else.
void PaperRowColorsHook();
void PaperNewPageHook();
void PaperNextLineHook();
void PaperSectionHeadingHook(const QString& heading);
void PaperFooterHook(const QString& reportCode);
void PaperHeaderHook(const QString& reportCode);

// One more row: RowCount + 1, RowClass / CellClass "oddrow" / "odd" or "evenrow" / "even" by OddRow.
void NextRowClass();
// " width=\"<w>%\"" on the first row of the table (RowCount 1), else "".
QString FirstRowWidth(const QString& widthPercent);
// The attribute text of a "tr" or "td" element: the class attribute by the pool's Class
// setting, and for "tr" with UseHover "Y" (unless noHover) the hover script.
QString RowAttributes(const QString& elementKind, const QString& rowClass, bool noHover);

// The text as one row spanning the columns: on a page one row of TextToHtml of the text;
// on paper boxes in the row colours, word-wrapped to the table width, broken across pages.
// A failed page write is returned for the writer to report.
core::Status WriteTextBlockRow(const QString& text, int columnSpan);
// The pool's NotReadyText as a text-block row.
core::Status WriteNotReadyBlock(int columnSpan);

}  // namespace reports
