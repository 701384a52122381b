#pragma once
// The font families the settings and pool files name are those of the desktop the files
// were first made on (Arial, Tahoma, MS Sans Serif...). Here each of them is drawn with a
// free face of the same metrics, so texts keep the widths their layouts were made for.
// One table says which face stands in for which family.
#include <QString>
#include <QStringList>

namespace platform {

// Makes the compatible faces usable by the program: registers the faces Debian keeps
// outside the desktop's font folders (Tahoma and MS Sans Serif among the Wine fonts) and
// tells Qt which face to draw for each named family. Needs a QGuiApplication; a second
// call does nothing.
void InstallCompatibleFonts();

// Whether the desktop has the family itself, as QFontDatabase::families() lists it (a family
// with faces of several foundries only as "Family [Foundry]"), compared without regard to
// case; the Wine faces count once InstallCompatibleFonts has registered them. Asked of
// fontconfig for that family alone, so no font database is built.
bool FamilyInstalled(const QString& family);

// The face a family is drawn with when it is installed or a face of the same metrics
// stands in for it ("Liberation Sans" for "Arial"); "" when neither is there. The name is
// trimmed on the right and compared without regard to case.
QString CompatibleFace(const QString& family);

// The family a text in `family` really comes out in on this desktop (the desktop's own
// fallback for a family it does not have). An empty name gives the desktop's default.
QString DrawnFamily(const QString& family);

// The font that stands in for a missing one and the four preferred fonts (each its own
// name, or DefaultFontName when it is missing). Blank until ChooseDefaultFonts has run.
struct FontNames {
  QString DefaultFontName;
  QString FontVerdana;
  QString FontArial;
  QString FontTimesNewRoman;
  QString FontImpact;
  // The missing families already announced this run: each is announced once.
  QStringList AnnouncedFonts;
};
FontNames& fontNames();

// Takes the first installed of Verdana, Arial, Times New Roman and Impact as the default
// (the desktop's own family when none is) and gives each preferred font its own name or
// the default. Needs a QGuiApplication for the desktop's family.
void ChooseDefaultFonts();

// The font rule: true when the name (trimmed on the right) is the default font or has a
// face here (CompatibleFace); otherwise false with *substitute the name that stands in:
// the default font, or the family the desktop draws while none is chosen.
bool FontPresent(const QString& name, QString* substitute = nullptr);

// The names the report settings use for them.
inline QString FallbackFontName() { return fontNames().DefaultFontName; }
inline QString VerdanaFontName() { return fontNames().FontVerdana; }
inline QString ImpactFontName() { return fontNames().FontImpact; }

}  // namespace platform
