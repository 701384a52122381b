#pragma once
// The font families the settings and pool files name are those of the desktop the files
// were first made on (Arial, Tahoma, MS Sans Serif...). Here each of them is drawn with a
// free face of the same metrics, so texts keep the widths their layouts were made for.
// One table says which face stands in for which family.
#include <QString>

namespace platform {

// Makes the compatible faces usable by the program: registers the faces Debian keeps
// outside the desktop's font folders (Tahoma and MS Sans Serif among the Wine fonts) and
// tells Qt which face to draw for each named family. Needs a QGuiApplication; a second
// call does nothing.
void InstallCompatibleFonts();

// The face a family is drawn with when it is installed or a face of the same metrics
// stands in for it ("Liberation Sans" for "Arial"); "" when neither is there. The name is
// trimmed on the right and compared without regard to case.
QString CompatibleFace(const QString& family);

// The family a text in `family` really comes out in on this desktop (the desktop's own
// fallback for a family it does not have). An empty name gives the desktop's default.
QString DrawnFamily(const QString& family);

}  // namespace platform
