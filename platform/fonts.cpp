#include "platform/fonts.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QStringList>
#include <fontconfig/fontconfig.h>

#include <memory>
#include <optional>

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

// The value'th value of a face's object, if it has one.
std::optional<QString> FcText(FcPattern* face, const char* object, int value) {
  FcChar8* text = nullptr;
  if (FcPatternGetString(face, object, value, &text) != FcResultMatch) return std::nullopt;
  return QString::fromUtf8(reinterpret_cast<const char*>(text));
}

void AddFoundry(QStringList& foundries, const std::optional<QString>& foundry) {
  if (!foundry && foundries.size() == 1) return;
  if (!foundries.contains(foundry.value_or(QString()), Qt::CaseInsensitive)) foundries << foundry.value_or(QString());
}

// The foundries of Qt's family `family`, from the faces fontconfig lists under that name,
// each entered as Qt's fontconfig database enters it (populateFromPattern): under its first
// family name, and under each further name of the same language with a style of its own (a
// subfamily); a further name of another language is only an alias, which families() does
// not list. Foundries join as in QtFontFamily::foundry(): without regard to case, and a face
// of none joins a family's only one (so the faces' order would matter, but fontconfig names
// a foundry for every face it scans, "unknown" at worst). Qt adds Serif, Sans Serif and
// Monospace of its own.
QStringList FoundriesOf(const QString& family) {
  QStringList foundries;
  const QByteArray name = family.toUtf8();
  const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
      FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, name.constData(), static_cast<char*>(nullptr)),
      &FcPatternDestroy);
  const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
      FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_STYLE, FC_FOUNDRY, static_cast<char*>(nullptr)),
      &FcObjectSetDestroy);
  if (!pattern || !objects) return foundries;
  // fontconfig matches a family without regard to case or blanks, Qt only to case: each
  // face's own names are compared again.
  const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> faces(
      FcFontList(nullptr, pattern.get(), objects.get()), &FcFontSetDestroy);
  for (int i = 0; faces && i < faces->nfont; ++i) {
    FcPattern* face = faces->fonts[i];
    const std::optional<QString> first = FcText(face, FC_FAMILY, 0);
    if (!first) continue;
    const QString lang = FcText(face, FC_FAMILYLANG, 0).value_or(QString());
    const QString style = FcText(face, FC_STYLE, 0).value_or(QString());
    bool entered = first->compare(family, Qt::CaseInsensitive) == 0;
    for (int k = 1; !entered; ++k) {
      const std::optional<QString> further = FcText(face, FC_FAMILY, k);
      if (!further) break;
      entered = further->compare(family, Qt::CaseInsensitive) == 0 &&
                FcText(face, FC_FAMILYLANG, k).value_or(lang) == lang && FcText(face, FC_STYLE, k).value_or(style) != style;
    }
    if (!entered) continue;
    AddFoundry(foundries, FcText(face, FC_FOUNDRY, 0));
  }
  // Qt's own families, entered last with no foundry.
  for (const char* own : {"Serif", "Sans Serif", "Monospace"}) {
    if (family.compare(QLatin1String(own), Qt::CaseInsensitive) == 0) AddFoundry(foundries, std::nullopt);
  }
  return foundries;
}

QStringList FacesOf(const StandIn& s) {
  QStringList faces;
  for (const char* face : s.Faces) {
    if (face) faces << QString::fromLatin1(face);
  }
  return faces;
}

}  // namespace

// Building Qt's database reads every face installed, where the program asks after a handful
// of families. Qt lists a family of one foundry by its name and
// one of several as "Family [Foundry]" for each, the bare name only for a foundry without a
// name. The faces Qt registers itself (the Wine fonts) are in fontconfig's application set,
// which FcFontList reads too.
bool FamilyInstalled(const QString& family) {
  const QStringList foundries = FoundriesOf(family);
  if (foundries.size() == 1 || foundries.contains(QString())) return true;
  // "Family [Foundry]" names one foundry of a family that has several.
  if (!family.endsWith(QLatin1Char(']'))) return false;
  for (qsizetype at = family.indexOf(QLatin1String(" [")); at > 0; at = family.indexOf(QLatin1String(" ["), at + 1)) {
    const QString foundry = family.mid(at + 2, family.size() - at - 3);
    const QStringList of = FoundriesOf(family.left(at));
    if (of.size() > 1 && !foundry.isEmpty() && of.contains(foundry, Qt::CaseInsensitive)) return true;
  }
  return false;
}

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
      if (FamilyInstalled(face)) return face;
    }
  }
  if (FamilyInstalled(family)) return family;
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
