#pragma once
// Colour values are Windows colour numbers: red in the lowest byte, then green, then
// blue. These turn them into the parts and texts that pages need.
#include <QString>

namespace core {

enum ColorPart : int { COLOR_RED = 1, COLOR_BLUE = 2, COLOR_GREEN = 3 };

// One byte (0..255) of a colour given as decimal text: 1 red, 2 blue, 3 green; any
// other component, or a text that is not a number, gives 0.
qint32 ColorComponent(const QString& colorText, int component);

// "#RRGGBB" in capital hexadecimal digits; only the low 24 bits count.
QString ColorToHtml(qint64 color);

}  // namespace core
