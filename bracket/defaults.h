#pragma once
// The options a new pool starts with: the setup and report records filled from the
// "new-pool default" of each member in the field tables, in the tables' order, with the
// computed values (year, folders, settings, colours) and the report column layouts.
#include <QString>
#include <functional>

#include "pool/state.h"

namespace bracket {

// The pool manager's caller word: the full set of defaults.
inline const QString kPoolManagerCaller = QStringLiteral("BK");

// caller "BK": every member with a default. Any other word (the upgrade wizard): only the
// members every caller sets (locations, dates, region names, default picks, locks,
// deadlines, season counters...) and, last, the report folders.
void NewPoolDefaults(const QString& caller, pool::State& pool);
void NewPoolDefaults(const QString& caller);

// Whether a font is installed. The logic libraries cannot ask the font database, so a
// forms library sets this; unset, no font counts as installed (the default is blank).
using FontInstalledFn = std::function<bool(const QString& family)>;
void SetFontInstalledCheck(FontInstalledFn check);

// The report column layouts of a new pool (part of the full set); widths of columns not
// shown keep what they held. Reads the player-field labels and tie breakers of the setup.
void DefaultReportLayouts(pool::State& pool);

}  // namespace bracket
