#pragma once
// What the grid editors share: the teams of a first-round game row, the numbers typed in
// their cells and the rule that fits a grid window to its rows.
#include <QString>

class QWidget;

namespace platform_forms {
class FlexGrid;
}
namespace pool {
struct State;
}

namespace setup_forms {

// Pairings slot (1..64) of the first (side 0) or second (side 1) team of game row g: with
// the slot step s = 64 / NumberOfTeams, slots (2g-2)s+1 and (2g-1)s+1.
int GameRowSlot(const pool::State& pool, int g, int side);

// A cell's trimmed text as a number: commas and blanks are ignored, as the numeric test
// (core::IsNumberText) ignores them.
double CellNumber(const QString& text);
// The cell's number when it is numeric and a whole number within [low, high].
bool CellWholeNumber(const QString& text, qint64 low, qint64 high, qint64* value);

// Twips at the grid's resolution.
int TwipsToPixels(const QWidget* widget, int twips);

// When the rows (+1) of the grid's first row height fit in 7249 twips, the grid gets that
// height and true is returned; otherwise the grid keeps its designed height and scrolls.
bool FitGridToRows(platform_forms::FlexGrid* grid, int designedTwips);

}  // namespace setup_forms
