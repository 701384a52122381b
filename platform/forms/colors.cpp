/*
 * Converts between Windows colour numbers and Qt colours, and gives controls their background. A
 * number's top bit decides the route: set, its low byte goes through SystemColor to the
 * application's palette; clear, its three low bytes are the colour. The way back yields plain red,
 * green and blue numbers only, so a system colour taken through both becomes the fixed shade the
 * palette had then.
 */
#include "platform/forms/colors.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

namespace platform_forms {

QColor SystemColor(int index) {
  const QPalette palette = QApplication::palette();
  switch (index) {
    case COLOR_WINDOW: return palette.color(QPalette::Active, QPalette::Base);
    case COLOR_WINDOWTEXT: return palette.color(QPalette::Active, QPalette::Text);
    case COLOR_HIGHLIGHT: return palette.color(QPalette::Active, QPalette::Highlight);
    case COLOR_HIGHLIGHTTEXT: return palette.color(QPalette::Active, QPalette::HighlightedText);
    case COLOR_BTNFACE: return palette.color(QPalette::Active, QPalette::Button);
    case COLOR_BTNSHADOW: return palette.color(QPalette::Active, QPalette::Mid);
    case COLOR_GRAYTEXT: return palette.color(QPalette::Disabled, QPalette::Text);
    case COLOR_BTNTEXT: return palette.color(QPalette::Active, QPalette::ButtonText);
    case COLOR_INFOTEXT: return palette.color(QPalette::Active, QPalette::ToolTipText);
    case COLOR_INFOBK: return palette.color(QPalette::Active, QPalette::ToolTipBase);
    case COLOR_INACTIVEBORDER: return palette.color(QPalette::Inactive, QPalette::Window);
    // COLOR_BACKGROUND and indices without a case end here.
    default: return palette.color(QPalette::Active, QPalette::Window);
  }
}

QColor QColorFromValue(qint64 value) {
  // The cast keeps the low 32 bits, so a stored negative works too: -2147483643 becomes
  // 0x80000005, index 5, COLOR_WINDOW.
  const quint32 bits = static_cast<quint32>(value);
  if (bits & 0x80000000u) return SystemColor(static_cast<int>(bits & 0xFF));
  // 33023 is 0x0080FF: red 255, green 128, blue 0.
  return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF), static_cast<int>((bits >> 16) & 0xFF));
}

int ValueFromQColor(const QColor& color) {
  const QColor rgb = color.toRgb();
  return rgb.red() + 256 * rgb.green() + 65536 * rgb.blue();
}

void SetBackColor(QWidget* control, const QColor& color) {
  if (!control) return;
  const bool edits = qobject_cast<QLineEdit*>(control) || qobject_cast<QAbstractScrollArea*>(control) ||
                     qobject_cast<QAbstractSpinBox*>(control) || qobject_cast<QComboBox*>(control);
  const QPalette::ColorRole role = edits ? QPalette::Base : QPalette::Window;
  QPalette palette = control->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, role, color);
  }
  control->setPalette(palette);
  // A plain widget does not paint its Window colour unless it fills its own background.
  if (!edits) control->setAutoFillBackground(true);
}

}  // namespace platform_forms
