#pragma once
// The program's colour values are Windows colour numbers: red in the lowest byte, then
// green, then blue. A number with the top bit set names a system colour by its index,
// which here is a colour of the application's palette.
#include <QColor>

class QWidget;

namespace platform_forms {

// System colour indices (the low byte of a system colour value).
enum SystemColorIndex : int {
  COLOR_BACKGROUND = 1,
  COLOR_WINDOW = 5,
  COLOR_WINDOWTEXT = 8,
  COLOR_INACTIVEBORDER = 11,
  COLOR_HIGHLIGHT = 13,
  COLOR_HIGHLIGHTTEXT = 14,
  COLOR_BTNFACE = 15,
  COLOR_BTNSHADOW = 16,
  COLOR_GRAYTEXT = 17,
  COLOR_BTNTEXT = 18,
  COLOR_INFOTEXT = 23,
  COLOR_INFOBK = 24,
};

// The palette colour standing in for a system colour index.
QColor SystemColor(int index);

// A colour value (only its low 24 bits count, unless it names a system colour).
QColor QColorFromValue(qint64 value);
// The colour value of a colour: red + 256 * green + 65536 * blue.
int ValueFromQColor(const QColor& color);

// Gives the control a background colour of its own (its base for text boxes and lists,
// its window colour for everything else).
void SetBackColor(QWidget* control, const QColor& color);

}  // namespace platform_forms
