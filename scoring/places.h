#pragma once
// Place texts read back as numbers.
#include <QString>

namespace scoring {

// The number of a place text: blanks around it ignored, a "--" reads 0, a trailing tie
// mark "t" is dropped from a longer text. A text that is no 16-bit number is reported
// ("Error trying to get the actual place value.") and reads 1.
int PlaceValue(const QString& text);

}  // namespace scoring
