#pragma once
// Whether a font the program names can be used on this desktop. Windows font names stay
// in settings and pool files; a family counts as present when it is installed, or when
// fontconfig puts a family of the same metrics in its place (Liberation Sans for Arial),
// so texts keep the widths their layouts were made for.
#include <QString>
#include <QStringList>

namespace ui_main {

// The families of the same metrics that may stand in for a family ("" for none).
QStringList MetricCompatibleFamilies(const QString& family);

// The family trimmed on the right; an empty name is never present.
bool IsFontPresent(const QString& family);

// The family the desktop uses when nothing else is named: the last fallback.
QString PlatformDefaultFamily();

}  // namespace ui_main
