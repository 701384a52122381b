#pragma once
// The column layouts of the fourteen reports that have one: which fields each report
// offers and under which labels, which grid rows a pool of a given kind and size hides,
// the row order of the standings layouts, and the copy between the grid's cells and the
// report record. A position layout keeps a position, a width and an alignment per field;
// a flag layout keeps only whether the field is shown.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "pool/state.h"

namespace reportsettings {

struct ReportLayout {
  int Report;               // the report's number
  bool Positions;           // position layout (else flag layout)
  const char* FieldsMember;
  const char* WidthMember;  // "" for a flag layout
  const char* AlignMember;  // "" for a flag layout
  int Slots;
  int Fields;               // fields in the catalogue = data rows of the grid
};

// The fourteen layouts in grid order (ReportFields(0) is report 1, ..., (13) report 17).
const std::array<ReportLayout, 14>& ReportLayouts();
// The layout of a report number, or nullptr.
const ReportLayout* LayoutOfReport(int report);

// The field number shown on a grid row of the standings layouts (reports 2 and 4, 3, 17);
// 0 for any other report or row.
int MapGridRowToField(int report, int row);
// The slot a grid row stands for: the standings' mapping, else the row itself.
int FieldOfRow(int report, int row);

// The grid's labels, row 1 first.
QStringList FieldLabels(const pool::State& pool, int report);
// Hidden flags by grid row (index 0 unused).
std::vector<bool> HiddenRows(const pool::State& pool, int report);

// One grid row as its cells hold it.
struct GridRow {
  QString Include;
  QString Align;
  QString Pos;
  QString Width;
};

// The rows of a report's grid as the stored layout fills them: a shown field's Include
// holds its position number (flag layouts: the stored flag).
std::vector<GridRow> LoadGridRows(const pool::ReportRecord& record, const ReportLayout& layout);
// Writes the rows back; a row whose Include value differs from its stored element sets
// *changed. Slots beyond the catalogue are never touched.
void SaveGridRows(pool::ReportRecord& record, const ReportLayout& layout, const std::vector<GridRow>& rows,
                  bool* changed);

// A font size chosen in the platform's dialog as stored: whole points (halves to even)
// within 1..127.
int WholePointSize(double points);

// The number a cell holds (0 when it holds none).
int CellNumber(const QString& text);

}  // namespace reportsettings
