#pragma once
// What the paper page, its headings and the printed bracket all reach for: the page engine,
// the running report's record and the open pool's setup.
#include <QString>

#include "pool/state.h"
#include "print/paperpage.h"
#include "reports/html/colors.h"
#include "reports/state.h"

namespace print {

inline platform::PrintControl& vp() { return control(); }
inline const pool::ReportRecord& Report() { return pool::state().Report; }
inline const pool::SetupRecord& Setup() { return pool::state().Setup; }
inline QString ReportText(const QString& member) { return Report().Text(member); }
inline bool ReportYes(const QString& member) { return QStringView(ReportText(member)).trimmed() == u"Y"; }
// The height of a line in the current font.
inline double Line() { return vp().TextHeight(QStringLiteral("X")); }
inline bool Exporting() { return reports::state().ReportOutputMode == reports::OUTPUT_EXPORT; }
// A colour of the report record (a choice and its custom value); whiteOverride gives white
// where the choice asks for it.
qint32 ColorOf(const QString& member, bool whiteOverride = false);

inline void PrintAt(double x, double y, const QString& text) {
  vp().SetCurrentX(x);
  vp().SetCurrentY(y);
  vp().PrintText(text);
}

}  // namespace print
