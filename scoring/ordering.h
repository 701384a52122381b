#pragma once
// The standings order: every player into StandingsTable by total points, up to three
// tie-break values per row from the pool's tie breakers, and places, with each group of
// equal totals ordered by its tie-break values (competition ranking: 1, 2t, 2t, 4).
#include "core/status.h"
#include "pool/state.h"
#include "scoring/pickstats.h"
#include "scoring/rules.h"
#include "scoring/runcontrol.h"
#include "scoring/state.h"

namespace scoring {

// Rows 1..PlayerCount from PlayerScores, highest total first (negative totals too), equal
// totals in player-number order. False when a stop request ended it.
bool OrderByTotalPoints(const pool::State& pool, const PoolRules& rules, State& out, RunControl& control);

// Whether a tie breaker's value is known yet at the tournament's stage.
bool IsTieBreakKnown(int type, const PoolRules& rules, double tournamentStage);

// The three tie-break values of every row (TournamentStage must be current). False when a
// stop request ended it.
bool CalculateTieBreakValues(const PoolRules& rules, State& out, RunControl& control);

// Places every row, ordering each group of equal totals with OrderTiedGroup. False when a
// stop request ended it.
bool ResolveTies(const PoolRules& rules, State& out, RunControl& control);

// Orders rows first..first + extra by their tie-break values, largest first, by selection
// with exchange (rows equal in all three values end where the exchanges leave them), and
// writes their places.
void OrderTiedGroup(int first, int extra, const PoolRules& rules, State& out);

// " " + place, "t" when shared, blank-padded to 6 characters.
QString PlaceText(int place, bool shared);

}  // namespace scoring
