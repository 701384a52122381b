#include "platform/fonts.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QStringList>

namespace platform {
namespace {

struct StandIn {
  const char* Family;
  const char* Faces[2];  // in the order they are preferred
};

// Families of the same metrics only: a look-alike of other widths (DejaVu Sans for
// Verdana) would cut or spread the texts laid out for the original, so Verdana and
// Impact have none and are announced when a setting names them.
const StandIn kStandIns[] = {
    {"Arial", {"Liberation Sans", "Arimo"}},
    {"Helvetica", {"Liberation Sans", "Arimo"}},
    {"Arial Narrow", {"Liberation Sans Narrow", nullptr}},
    {"Times New Roman", {"Liberation Serif", "Tinos"}},
    {"Times", {"Liberation Serif", "Tinos"}},
    {"Courier New", {"Liberation Mono", "Cousine"}},
    {"Courier", {"Liberation Mono", "Cousine"}},
    {"Tahoma", {"Tahoma", nullptr}},
    {"MS Sans Serif", {"MS Sans Serif", nullptr}},
    {"Calibri", {"Carlito", nullptr}},
    {"Cambria", {"Caladea", nullptr}},
};

// The Wine fonts (Debian's fonts-wine) lie outside fontconfig's folders; the program
// registers the faces it stands in with.
const char kWineFontFolder[] = "/usr/share/wine/fonts";
const char* const kWineFaces[] = {"tahoma.ttf", "tahomabd.ttf", "ms_sans_serif.ttf"};

bool Installed(const QString& family) {
  for (const QString& installed : QFontDatabase::families()) {
    if (installed.compare(family, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

QStringList FacesOf(const StandIn& s) {
  QStringList faces;
  for (const char* face : s.Faces) {
    if (face) faces << QString::fromLatin1(face);
  }
  return faces;
}

}  // namespace

void InstallCompatibleFonts() {
  static bool done = false;
  if (done || !QGuiApplication::instance()) return;
  done = true;
  const QDir wine(QString::fromLatin1(kWineFontFolder));
  for (const char* file : kWineFaces) {
    const QString path = wine.filePath(QString::fromLatin1(file));
    if (QFileInfo::exists(path)) QFontDatabase::addApplicationFont(path);
  }
  for (const StandIn& s : kStandIns) {
    const QString family = QString::fromLatin1(s.Family);
    const QStringList faces = FacesOf(s);
    if (!faces.contains(family)) QFont::insertSubstitutions(family, faces);
  }
}

QString CompatibleFace(const QString& name) {
  QString family = name;
  while (!family.isEmpty() && family.back().isSpace()) family.chop(1);
  if (family.isEmpty()) return {};
  for (const StandIn& s : kStandIns) {
    if (family.compare(QLatin1String(s.Family), Qt::CaseInsensitive) != 0) continue;
    for (const QString& face : FacesOf(s)) {
      if (Installed(face)) return face;
    }
  }
  if (Installed(family)) return family;
  return {};
}

QString DrawnFamily(const QString& family) {
  if (family.trimmed().isEmpty()) return QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
  const QString face = CompatibleFace(family);
  return face.isEmpty() ? QFontInfo(QFont(family)).family() : face;
}

FontNames& fontNames() {
  static FontNames names;
  return names;
}

bool FontPresent(const QString& name, QString* substitute) {
  QString family = name;
  while (!family.isEmpty() && family.back().isSpace()) family.chop(1);
  QString fallback = fontNames().DefaultFontName;
  while (!fallback.isEmpty() && fallback.back().isSpace()) fallback.chop(1);
  if (!fallback.isEmpty() && family == fallback) return true;
  if (!CompatibleFace(family).isEmpty()) return true;
  if (substitute) *substitute = fallback.isEmpty() ? DrawnFamily(QString()) : fallback;
  return false;
}

void ChooseDefaultFonts() {
  FontNames& f = fontNames();
  const struct {
    const char* Family;
    QString* Slot;
  } kPreferred[] = {
      {"Verdana", &f.FontVerdana},
      {"Arial", &f.FontArial},
      {"Times New Roman", &f.FontTimesNewRoman},
      {"Impact", &f.FontImpact},
  };
  f.DefaultFontName.clear();
  for (const auto& p : kPreferred) {
    const QString name = QString::fromLatin1(p.Family);
    *p.Slot = CompatibleFace(name).isEmpty() ? QString() : name;
  }
  for (const auto& p : kPreferred) {
    if (!p.Slot->isEmpty()) {
      f.DefaultFontName = *p.Slot;
      break;
    }
  }
  // No preferred font at all: the desktop's own family serves.
  if (f.DefaultFontName.isEmpty()) f.DefaultFontName = DrawnFamily(QString());
  for (const auto& p : kPreferred) {
    if (p.Slot->isEmpty()) *p.Slot = f.DefaultFontName;
  }
}

}  // namespace platform
