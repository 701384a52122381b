/*
 * Turns the stored progress bar settings into a Qt style sheet and puts it on a given bar.
 * ApplyProgressBarColours reads the settings afresh on each call, and ColourOfValue unpacks the
 * two colour numbers. Both rely on LeadingNumber, so blank or non-numeric text counts as 0, which
 * as a colour is black.
 */
#include "core/forms/PBcolor.h"

#include <QProgressBar>

#include "core/settings.h"

namespace core_forms {
namespace {

// The number at the start of the text, 0 when there is none.
qint64 LeadingNumber(const QString& text) {
  const QString t = text.trimmed();
  qsizetype end = 0;
  if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+'))) ++end;
  while (end < t.size() && t[end].isDigit()) ++end;
  // Text after the digits is dropped, so "12 px" gives 12; a lone sign or a number too large for
  // qint64 makes toLongLong return 0.
  return t.left(end).toLongLong();
}

QString Setting(const char* name) { return core::AppSettings().Value(QString::fromLatin1(name)); }

}  // namespace

QColor ColourOfValue(const QString& text) {
  // For example 255 is pure red and 65280 (255 * 256) is pure green.
  const qint64 value = LeadingNumber(text);
  return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

void ApplyProgressBarColours(QProgressBar* bar) {
  const bool threeD = Setting("PB 3D") == QLatin1String("Y");
  const bool border = Setting("PB Border") == QLatin1String("Y");
  const bool smooth = LeadingNumber(Setting("PB Scrolling")) == 1;
  // The two options add up: neither gives 0, either gives 1, both give 2.
  const int width = (threeD ? 1 : 0) + (border ? 1 : 0);
  const QString frame = width == 0 ? QStringLiteral("none")
                                   : QStringLiteral("%1px %2 %3")
                                         .arg(width)
                                         .arg(threeD ? QStringLiteral("inset") : QStringLiteral("solid"))
                                         .arg(threeD ? QStringLiteral("#808080") : QStringLiteral("#000000"));
  const QString blocks = smooth ? QString() : QStringLiteral(" width: 8px; margin: 1px;");
  bar->setTextVisible(false);
  bar->setStyleSheet(QStringLiteral("QProgressBar { border: %1; background-color: %2; }"
                                    " QProgressBar::chunk { background-color: %3;%4 }")
                         .arg(frame, ColourOfValue(Setting("PB BackColor")).name(),
                              ColourOfValue(Setting("PB ForeColor")).name(), blocks));
}

}  // namespace core_forms
