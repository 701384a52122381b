/*
 * Checks whether a text is a number and turns it into a 16-bit integer, rounding fractions half to
 * even. Both text functions strip thousands commas first and rely on one shared pattern.
 * ParseIntOrMinusOne then goes through a double and RoundHalfEven before it checks the range.
 */
#include "core/numbers.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace core {

qint64 RoundHalfEven(double value) {
  const double lower = std::floor(value);
  const double diff = value - lower;
  double rounded = lower;
  if (diff > 0.5) {
    rounded = lower + 1;
  } else if (diff == 0.5) {
    // An exact half takes the even neighbour: -2.5 has lower -3, which is odd, so the result is
    // -2.
    rounded = std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
  }
  return static_cast<qint64>(rounded);
}

bool IsEven(qint32 value) { return value % 2 == 0; }

namespace {

bool IsPlainNumber(const QString& text) {
  static const QRegularExpression kNumber(
      QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
  return kNumber.match(text).hasMatch();
}

}  // namespace

bool IsNumberText(const QString& text) {
  QString stripped = text.trimmed();
  stripped.remove(QLatin1Char(','));
  stripped.remove(QLatin1Char(' '));
  return IsPlainNumber(stripped);
}

// The text "-1" also gives -1, and error is written only on overflow, so pass in a status that is
// already Ok.
int ParseIntOrMinusOne(const QString& text, Status* error) {
  QString number = text.trimmed();
  number.remove(QLatin1Char(','));  // thousands separators
  // A number starts with a sign, a digit or a point; a few plain digits, the usual text,
  // need neither the pattern nor a double.
  if (number.isEmpty()) return -1;
  const QChar first = number.at(0);
  if (!first.isDigit() && first != u'+' && first != u'-' && first != u'.') return -1;
  if (number.size() <= 4 &&
      std::all_of(number.cbegin(), number.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
    return number.toInt();
  }
  if (!IsPlainNumber(number)) return -1;
  const double value = number.toDouble();
  const double rounded = std::isfinite(value) ? static_cast<double>(RoundHalfEven(value)) : value;
  // Checked after rounding: "32767.5" becomes 32768 and overflows, while "-32768.5" becomes -32768
  // and passes.
  if (!std::isfinite(rounded) || rounded < -32768 || rounded > 32767) {
    if (error) *error = Status::Error(6, QStringLiteral("Overflow"));
    return -1;
  }
  return static_cast<int>(rounded);
}

}  // namespace core
