#pragma once
// The preferred look of progress bars: 3-D or flat, border, blocks or smooth, and the
// bar and background colours of the settings ("PB 3D", "PB Border", "PB Scrolling",
// "PB ForeColor", "PB BackColor").
#include <QColor>
#include <QString>

class QProgressBar;

namespace core_forms {

void ApplyProgressBarColours(QProgressBar* bar);

// A colour value of the settings (decimal text, red in the lowest byte) as a colour.
QColor ColourOfValue(const QString& text);

}  // namespace core_forms
