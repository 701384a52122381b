#pragma once
// The options a new pool starts with: the setup and report records filled from the
// "new-pool default" of each member in the field tables, in the tables' order, with the
// computed values (year, folders, settings, colours) and the report column layouts.
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "pool/state.h"

namespace bracket {

// The pool manager's caller word: the full set of defaults.
inline const QString kPoolManagerCaller = QStringLiteral("BK");

// caller "BK": every member with a default. Any other word (the upgrade wizard): only the
// members every caller sets (locations, dates, region names, default picks, locks,
// deadlines, season counters...) and, last, the report folders.
void NewPoolDefaults(const QString& caller, pool::State& pool);
void NewPoolDefaults(const QString& caller);

// A new bracket pool whose one-sided paper bracket would not fit prints two-sided ("D"),
// which fits at every size in either orientation: its pick sheets ask no "Adjust Data Font
// Size?", and the data font of its other reports and pages stays readable. A pool already
// two-sided, or not a bracket pool, is left as it is.
void ApplyNewPoolBracketStyle(pool::State& pool);

// Every empty folder member (report, web site, package and entry page folders) takes its
// new-pool default, inside the user's documents folder: a pool made elsewhere (a shipped
// sample) then writes where this user can.
void FillEmptyFolders(pool::State& pool);

// Whether a font is installed. The logic libraries cannot ask the font database, so a
// forms library sets this; unset, no font counts as installed (the default is blank).
using FontInstalledFn = std::function<bool(const QString& family)>;
void SetFontInstalledCheck(FontInstalledFn check);

// What the default report layouts depend on in a pool's setup.
struct LayoutPool {
  bool HeadToHead = false;         // every format other than "B"
  bool TwoTeamsInitially = false;  // InitialNumberOfTeams 2
  int SeasonTimes = 0;
  int NumberOfTeams = 64;
  int NumberOfTeamsPlaying = 64;
  bool TieBreaker = false;              // a tie-break method is the final's total points (1)
  std::array<bool, 5> InfoInUse = {};  // PlayerInfo1LAB..5 not "(Not used)"
};
LayoutPool LayoutPoolOf(const pool::SetupRecord& setup);

// One shown column of a position layout.
struct DefaultColumn {
  int Field;
  int Position;
  int Width;
};
struct DefaultPositionLayout {
  std::vector<DefaultColumn> Columns;  // every other field of the catalogue is not shown
  std::vector<int> Left;               // fields aligned "Left"; the others "Center"
};
// The default layout of position report 2, 3, 4, 5, 8, 9, 10, 11, 13 or 17 (empty for
// any other); the Win-Loss field is never part of it.
DefaultPositionLayout DefaultPositions(int report, const LayoutPool& kind);

// The default of one slot of a flag layout.
enum class DefaultFlag { Hidden, Shown, Unchanged };
// Flag reports 1, 6, 7 and 12 (the Player Summary's game rows and Tie): slots 1..n,
// element 0 unused; empty for any other report.
std::vector<DefaultFlag> DefaultFlags(int report, const LayoutPool& kind);

// The Win-Loss field of the standings layouts, which defaults leave as it is.
bool IsWinLossField(int report, int field);

// The report column layouts of a new pool (part of the full set): always those of a
// 64-team bracket pool, whatever its format and size; widths of columns not shown keep
// what they held. Reads the player-field labels and tie breakers of the setup.
void DefaultReportLayouts(pool::State& pool);

}  // namespace bracket
