/*
 * Splits Windows colour numbers into byte parts and writes them as HTML colours, for example
 * 6930940 as "#FCC169" (red 252, green 193, blue 105).
 */
#include "core/color.h"

namespace core {

qint32 ColorComponent(const QString& colorText, int component) {
  bool ok = false;
  const qint64 value = colorText.trimmed().toLongLong(&ok);
  if (!ok) return 0;
  const quint32 bits = static_cast<quint32>(value) & 0xFFFFFF;  // BBGGRR
  switch (component) {
    case COLOR_RED: return bits & 0xFF;
    case COLOR_GREEN: return (bits >> 8) & 0xFF;
    case COLOR_BLUE: return (bits >> 16) & 0xFF;
    default: return 0;
  }
}

QString ColorToHtml(qint64 color) {
  const QString text = QString::number(color);
  QString html = QStringLiteral("#");
  // HTML order, which differs from the enum's numbering, where blue comes before green.
  for (int part : {COLOR_RED, COLOR_GREEN, COLOR_BLUE}) {
    html += QStringLiteral("%1").arg(ColorComponent(text, part), 2, 16, QLatin1Char('0')).toUpper();
  }
  return html;
}

}  // namespace core
