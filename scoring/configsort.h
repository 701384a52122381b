#pragma once
// The configurable standings order: up to three sort keys, each a standings column with
// its own direction, applied one after another over the whole table by exchange passes.
// An ascending key keeps the order of equal rows; a descending key exchanges equal rows
// too, so their order is the one the passes leave.
#include "pool/state.h"
#include "scoring/state.h"

namespace scoring {

// Reorders StandingsTable by the keys of the pool's report record; nothing with one
// player or none, or while key 1 is "0".
void SortConfigurableStandings(const pool::State& pool, State& out);
// One pass of the sort for key 1, 2 or 3.
void SortStandingsByKey(int key, const pool::State& pool, State& out);
// Whether the lower row must move above the row directly above it under key 1, 2 or 3.
bool StandingsRowsOutOfOrder(int key, int lower, int upper, const pool::State& pool, const State& out);

}  // namespace scoring
