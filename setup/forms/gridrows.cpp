/*
 * Converts for the grid editors: a game row to its pairings slot, cell text to a checked whole
 * number, and twips to pixels for the grid's height.
 */
#include "setup/forms/gridrows.h"

#include <QHeaderView>
#include <QWidget>
#include <cmath>

#include "core/numbers.h"
#include "platform/forms/flexgrid.h"
#include "pool/state.h"

namespace setup_forms {
namespace {

inline constexpr int kFitTwips = 7249;

}  // namespace

// With 32 teams the step is 2, so game 3, side 1 gives (6 - 2 + 1) * 2 + 1 = slot 11. A count of 0
// takes step 1 instead of dividing by zero.
int GameRowSlot(const pool::State& pool, int g, int side) {
  const int teams = pool.Setup.NumberOfTeams();
  const int step = teams > 0 ? 64 / teams : 1;
  return (2 * g - 2 + side) * step + 1;
}

double CellNumber(const QString& text) {
  QString digits = text.trimmed();
  digits.remove(QLatin1Char(','));
  digits.remove(QLatin1Char(' '));
  return digits.toDouble();
}

bool CellWholeNumber(const QString& text, qint64 low, qint64 high, qint64* value) {
  if (!core::IsNumberText(text)) return false;
  const double number = CellNumber(text);
  if (!std::isfinite(number) || number < static_cast<double>(low) - 0.5 || number > static_cast<double>(high) + 0.5) {
    return false;
  }
  const qint64 whole = core::RoundHalfEven(number);
  // Rounding can leave the range the test above let through: with low = 1, 0.5 passes there but
  // rounds half-even to 0.
  if (whole < low || whole > high) return false;
  *value = whole;
  return true;
}

int TwipsToPixels(const QWidget* widget, int twips) { return twips * widget->logicalDpiY() / 1440; }

bool FitGridToRows(platform_forms::FlexGrid* grid, int designedTwips) {
  const int rowHeight = grid->rowCount() > 0 ? grid->rowHeight(0) : grid->horizontalHeader()->sizeHint().height();
  const int wanted = (grid->Rows() + 1) * rowHeight;
  const bool fits = wanted <= TwipsToPixels(grid, kFitTwips);
  grid->setFixedHeight(fits ? wanted : TwipsToPixels(grid, designedTwips));
  return fits;
}

}  // namespace setup_forms
