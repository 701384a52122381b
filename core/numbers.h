#pragma once
// Number helpers: the one rounding rule, numeric texts, and the Shell sort that the
// standings use to order keys with a companion array.
#include <QString>
#include <cstddef>
#include <utility>

#include "core/status.h"

namespace core {

// The nearest integer, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2): every conversion of a fraction to an integer goes through here.
qint64 RoundHalfEven(double value);

bool IsEven(qint32 value);

// The trimmed text without "," and blanks is a number: digits with an optional sign,
// decimal point and exponent. The empty text is not.
bool IsNumberText(const QString& text);

// -1 for an empty or non-numeric trimmed text; otherwise its value as a 16-bit
// integer, rounded half to even. A value outside the 16-bit range is an overflow:
// error (when given) receives it and the result is -1.
int ParseIntOrMinusOne(const QString& text, Status* error = nullptr);

// Shell sort (gaps 1, 4, 13, 40, ...) of keys[0..n-1] ascending, moving companion
// entries along. Equal keys do not keep their order. The standings put a sentinel
// below every key at index 0, which stays first.
template <typename Keys, typename Companions>
void ShellSortParallel(Keys& keys, Companions& companions) {
  const std::ptrdiff_t upper = static_cast<std::ptrdiff_t>(std::size(keys)) - 1;
  if (upper < 1) return;
  std::ptrdiff_t gap = 1;
  while (gap <= upper) gap = 3 * gap + 1;
  do {
    gap /= 3;
    for (std::ptrdiff_t i = gap; i <= upper; ++i) {
      auto key = keys[i];
      auto companion = companions[i];
      std::ptrdiff_t j = i;
      while (j >= gap && keys[j - gap] > key) {
        keys[j] = keys[j - gap];
        companions[j] = companions[j - gap];
        j -= gap;
      }
      keys[j] = key;
      companions[j] = companion;
    }
  } while (gap > 1);
}

}  // namespace core
