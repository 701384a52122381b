#pragma once
// Bringing a pool into line with its bracket size after the size or kind of tournament
// changed: the skipped rounds' results preset, default picks, region names, players' picks
// and the report settings trimmed to the rounds that exist.
#include "pool/records.h"
#include "pool/state.h"

namespace bracket {

// size is the pool's `NumberOfTeams`, previousSize the size before the change, mode 0 from
// the tournament set-up dialog or -1 from the wizard's mini-pool finish (a head-to-head
// pool then keeps its region names, players' picks, report columns and round widths).
// Changes only the records and the player table in memory; the caller marks the pool as
// changed.
void ApplyBracketSize(int size, int previousSize, int mode, int initialSize, int teamsPlaying, pool::State& pool);
void ApplyBracketSize(int size, int previousSize, int mode, int initialSize, int teamsPlaying);

// Hides column id c (1..40) of report n's column table (`Report<n>Fields` and
// `Report<n>FieldWidth`): its width goes to column 2 when shown, else to the first shown
// column above 2, the columns right of it move left, and it gets position and width 0.
void RemoveReportColumn(int report, int column, pool::ReportRecord& record);

}  // namespace bracket
