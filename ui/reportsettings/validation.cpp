/*
 * Decides whether typed report settings can be accepted, and repairs some of them on the way.
 * NumericValue is the one reader of typed numbers, for grid cells and count boxes alike. The grid
 * check first validates and rounds each ticked row, then settles positions, then widths, and the
 * later steps rely on the cells the first one let through. Nothing is shown from here: questions
 * go through the caller's function, and refusals come back as outcomes or as false.
 */
#include "ui/reportsettings/validation.h"

#include <QRegularExpression>
#include <array>

#include "core/numbers.h"

namespace reportsettings {

std::optional<double> NumericValue(const QString& text) {
  static const QRegularExpression kNumber(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
  if (!kNumber.match(text).hasMatch()) return std::nullopt;
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);  // QString::toDouble is locale-free
  if (!ok) return std::nullopt;
  return value;
}

namespace {

// A numeric cell holding a fraction takes its whole number, halves to even.
void RoundCell(QString& cell) {
  // Text that is not a number stays as it is, for the caller to refuse. A whole number keeps its
  // typed form, so "7." is not rewritten. "100.5" becomes "100" and passes the width limit, while
  // "0.5" becomes "0" and fails it.
  const std::optional<double> value = NumericValue(cell);
  if (!value) return;
  const qint64 whole = core::RoundHalfEven(*value);
  if (static_cast<double>(whole) != *value) cell = QString::number(whole);
}

GridOutcome Refuse(const QString& message, int row, GridColumn column) {
  return GridOutcome{false, message, row, column};
}

QString AutomaticQuestion(const QString& head, const QString& what) {
  return head + QStringLiteral("\n\nWould you like Brackora Pro to automatically ") + what +
         QStringLiteral(" the selected fields?");
}

}  // namespace

GridOutcome CheckLayoutGrid(std::vector<GridRow>& rows, bool positions, const RepairQuestion& ask) {
  if (!positions) return {};
  // Row numbers in grid order; each has a numeric Pos and a width from 1 to 100 once the loop
  // ends.
  std::vector<int> ticked;
  qint64 total = 0;
  for (int row = 1; row < static_cast<int>(rows.size()); ++row) {
    GridRow& cells = rows[static_cast<size_t>(row)];
    const std::optional<double> include = NumericValue(cells.Include);
    // Any number but 0 ticks a row, -1 included; blank or other text leaves it unticked.
    if (!include || *include == 0) continue;
    RoundCell(cells.Pos);
    RoundCell(cells.Width);
    if (!NumericValue(cells.Pos)) return Refuse(QStringLiteral("Position must be numeric."), row, GridColumn::Pos);
    const std::optional<double> width = NumericValue(cells.Width);
    if (!width) return Refuse(QStringLiteral("Width must be numeric."), row, GridColumn::Width);
    if (*width < 1 || *width > 100)
      return Refuse(QStringLiteral("Width must be between 1 and 100."), row, GridColumn::Width);
    total += static_cast<qint64>(*width);
    ticked.push_back(row);
  }

  // With n ticked rows, finding each of 1 to n also rules out duplicates and numbers outside that
  // range. After a Yes the rows hold exactly 1 to n, so the remaining turns find their number and
  // the question comes once at most.
  for (int i = 1; i <= static_cast<int>(ticked.size()); ++i) {
    bool found = false;
    for (const int row : ticked) found = found || *NumericValue(rows[static_cast<size_t>(row)].Pos) == i;
    if (found) continue;
    if (!ask(AutomaticQuestion(QStringLiteral("Position #%1 not found.").arg(i), QStringLiteral("position")),
             QStringLiteral("Field Positions")))
      return Refuse(QString(), 0, GridColumn::None);
    int position = 0;
    for (const int row : ticked) rows[static_cast<size_t>(row)].Pos = QString::number(++position);
  }

  if (total == 100) return {};
  // With no row ticked the total is 0, so this must come before the width question.
  if (ticked.empty())
    return Refuse(QStringLiteral("You must select at least one column to appear on the report."), 0, GridColumn::None);
  const QString head = QStringLiteral("Total width must equal 100%.\n\nCurrent width is %1%").arg(total);
  // On a No here, rounded cells and renumbered positions stay in the rows.
  if (!ask(AutomaticQuestion(head, QStringLiteral("adjust")), QStringLiteral("Field Widths")))
    return Refuse(QString(), 0, GridColumn::None);
  const int step = total < 100 ? 1 : -1;
  // Shrinking passes over rows of width 1: a field is never taken below 1 wide. With no
  // row left to shrink the repair cannot be made and the answer counts as No.
  std::vector<int> widths;
  for (const int row : ticked) widths.push_back(static_cast<int>(*NumericValue(rows[static_cast<size_t>(row)].Width)));
  // How many units can be taken away in all before each width is 1. Checking it first keeps the
  // loop below from running forever when shrinking.
  const qint64 room = [&] {
    qint64 sum = 0;
    for (const int w : widths) sum += w - 1;
    return sum;
  }();
  if (step < 0 && total - 100 > room) return Refuse(QString(), 0, GridColumn::None);
  while (total != 100) {
    // One unit per row and pass, from the top, so the rows differ by at most one unit in what they
    // gain; the inner test stops mid-pass at exactly 100.
    for (size_t k = 0; k < widths.size() && total != 100; ++k) {
      if (step < 0 && widths[k] <= 1) continue;
      widths[k] += step;
      total += step;
    }
  }
  for (size_t k = 0; k < ticked.size(); ++k) rows[static_cast<size_t>(ticked[k])].Width = QString::number(widths[k]);
  return {};
}

CountOutcome CheckCountBox(CountKind kind, const QString& text, bool active) {
  struct Rule {
    const char* NotNumeric;
    const char* OutOfRange;
    const char* Reset;
  };
  // Indexed by CountKind, so the order must follow the enum. A null Reset means a bad box of that
  // kind is refused even when inactive.
  static const std::array<Rule, 4> kRules{{
      {"Number of players must be numeric.", "Number of players must be greater than 0 and less than 9999.", "100"},
      {"Number of places must be numeric.", "Number of places must be greater than 0 and less than 9999.", "10"},
      {"Page usage % must be numeric.", "Page usage % must be between 1 and 100.", nullptr},
      {"Maximum scenarios must be numeric.", "Maximum scenarios must be at least 1.", nullptr},
  }};
  const Rule& rule = kRules[static_cast<size_t>(kind)];
  const std::optional<double> value = NumericValue(text);
  bool inRange = false;
  if (value) {
    switch (kind) {
      case CountKind::Players: inRange = *value >= 1 && *value < 9999; break;
      case CountKind::Places: inRange = *value > 0 && *value < 9999; break;
      case CountKind::PageUsage: inRange = *value >= 1 && *value <= 100; break;
      case CountKind::Scenarios: inRange = *value >= 1; break;
    }
  }
  if (value && inRange) return {true, QString(), text};
  if (!active && rule.Reset) return {true, QString(), QString::fromLatin1(rule.Reset)};
  return {false, QString::fromLatin1(value ? rule.OutOfRange : rule.NotNumeric), text};
}

// Below entry 20 the entries alone decide; Rgb matters only when both are 20.
bool ColorsClash(const PickColor& a, const PickColor& b) {
  if (a.Entry < 20 || b.Entry < 20) return a.Entry == b.Entry;
  return a.Entry == 20 && b.Entry == 20 && a.Rgb == b.Rgb;
}

bool CheckPickColors(const PickColor& correct, const PickColor& wrong, const PickColor& notPlayed, PickColor& tie,
                     bool tieVisible) {
  const auto clashesWithShown = [&](const PickColor& c) {
    return ColorsClash(c, correct) || ColorsClash(c, wrong) || ColorsClash(c, notPlayed);
  };
  if (ColorsClash(correct, wrong) || ColorsClash(correct, notPlayed) || ColorsClash(wrong, notPlayed)) return false;
  if (tieVisible) return !clashesWithShown(tie);
  // The shown three can take at most three of these four, so one is free. The last candidate needs
  // no test after it: it is reached only when 1, 2 and 12 are all taken.
  for (const int candidate : {1, 2, 12, 5}) {
    if (!clashesWithShown(tie)) break;
    tie.Entry = candidate;
  }
  return true;
}

}  // namespace reportsettings
