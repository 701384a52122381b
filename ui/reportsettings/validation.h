#pragma once
// The checks Report Setup runs on Ok, free of the window: a layout grid's positions and
// widths with their two offered repairs, the count and page-usage boxes with the silent
// reset of inactive ones, and the pick-colour clash rule.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "ui/reportsettings/layouts.h"

namespace reportsettings {

// A plain decimal number: optional sign, digits with an optional point, blanks around it
// allowed; no exponent and no thousands separator, whatever the locale.
std::optional<double> NumericValue(const QString& text);

// The grid columns a refusal selects.
enum class GridColumn { None = 0, Include = 1, Pos = 3, Width = 4 };

struct GridOutcome {
  bool Accepted = true;
  QString Message;        // the refusal's message; empty when a question was answered No
  int Row = 0;            // the refused cell's row (0: nothing selected)
  GridColumn Column = GridColumn::None;
};

// Asks a repair question (prompt, title) and returns whether it was answered Yes.
using RepairQuestion = std::function<bool(const QString& prompt, const QString& title)>;

// Checks one grid's rows (index 0 unused, hidden rows included) and repairs them in place
// when the question is answered Yes. Flag layouts pass unchecked. Fractional Width and
// Pos cells are first rounded half to even into the cell, since the record holds whole
// numbers and no whole-unit repair could bring a fractional total to 100.
GridOutcome CheckLayoutGrid(std::vector<GridRow>& rows, bool positions, const RepairQuestion& ask);

// The kinds of count box.
enum class CountKind { Players, Places, PageUsage, Scenarios };

struct CountOutcome {
  bool Accepted = true;
  QString Message;
  QString Text;  // the box's text afterwards (an inactive bad box is reset)
};

// One count box: active boxes are refused when bad; inactive players and places boxes are
// reset to "100" and "10".
CountOutcome CheckCountBox(CountKind kind, const QString& text, bool active);

// A pick-colour list: its entry (0-18 named colours, 19 "Default", 20 "Custom") and the
// working RGB value that counts when it shows "Custom".
struct PickColor {
  int Entry = 19;
  unsigned Rgb = 0;
};
bool ColorsClash(const PickColor& a, const PickColor& b);

// The colour step: false when two shown lists clash; otherwise a hidden tie list that
// clashes is moved to the first free of Black, Blue, Red, Green.
bool CheckPickColors(const PickColor& correct, const PickColor& wrong, const PickColor& notPlayed, PickColor& tie,
                     bool tieVisible);

}  // namespace reportsettings
