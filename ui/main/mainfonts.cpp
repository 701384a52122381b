/*
 * Decides whether a named font is usable here: first by the installed families, then by the family
 * the name resolves to, accepted only if the substitute table lists it for that name.
 */
#include "ui/main/mainfonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

#include "core/text.h"

namespace ui_main {
namespace {

struct Substitutes {
  const char* Family;
  // A null second entry means one substitute only; the lookup skips it.
  const char* Compatible[2];
};

// The metric-compatible free families fontconfig's own aliases name.
const Substitutes kSubstitutes[] = {
    {"Arial", {"Liberation Sans", "Arimo"}},
    {"Helvetica", {"Liberation Sans", "Arimo"}},
    {"Arial Narrow", {"Liberation Sans Narrow", nullptr}},
    {"Times New Roman", {"Liberation Serif", "Tinos"}},
    {"Times", {"Liberation Serif", "Tinos"}},
    {"Courier New", {"Liberation Mono", "Cousine"}},
    {"Courier", {"Liberation Mono", "Cousine"}},
    {"Calibri", {"Carlito", nullptr}},
    {"Cambria", {"Caladea", nullptr}},
};

}  // namespace

QStringList MetricCompatibleFamilies(const QString& family) {
  QStringList out;
  for (const Substitutes& s : kSubstitutes) {
    // Whole names are compared, so "Arial" does not pick up the row of "Arial Narrow".
    if (family.compare(QLatin1String(s.Family), Qt::CaseInsensitive) != 0) continue;
    for (const char* name : s.Compatible) {
      if (name) out << QString::fromLatin1(name);
    }
  }
  return out;
}

bool IsFontPresent(const QString& name) {
  // A name of blanks only becomes empty here and counts as absent.
  const QString family = core::TrimRight(name);
  if (family.isEmpty()) return false;
  for (const QString& installed : QFontDatabase::families()) {
    if (installed.compare(family, Qt::CaseInsensitive) == 0) return true;
  }
  // What fontconfig resolves the name to counts only when it keeps the metrics.
  const QString resolved = QFontInfo(QFont(family)).family();
  // Resolution yields some family for nearly any name, so it proves nothing alone: "Arial"
  // resolved to "Carlito" is refused, to "Arimo" accepted.
  return MetricCompatibleFamilies(family).contains(resolved, Qt::CaseInsensitive);
}

QString PlatformDefaultFamily() { return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family(); }

}  // namespace ui_main
