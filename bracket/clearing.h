#pragma once
// Emptying the tournament part of a pool, and whether anything has been recorded for the
// bracket's games yet (a result, a default pick or a player's pick).
#include <functional>

#include "pool/state.h"

namespace bracket {

// Mode 0: a full clear (team names, records, short names, scores, the play-in game, and
// results, seeds, spreads and results against the spread). Mode -1: the same, except that
// bye names stay and results, seeds, spreads and results against the spread survive. Any
// other mode empties every name but keeps what -1 keeps.
void ClearPairings(int mode, pool::State& pool);
void ClearPairings(int mode);

// The entry test of the bracket size over one source of codes (code of game 1..63): in
// the bracket's first played round a code counts when it is a real pick (not 16 and not
// an automatic advance past a bye); in the next round any played value counts. Sizes 4
// and 2 test only their first played round; any other size nothing.
bool AnyGameCounts(const std::function<int(int game)>& codeOf, const pool::State& pool);

// A result, a default pick or any player's pick counts under the entry test.
bool AnyResultsOrPicksEntered(const pool::State& pool);
bool AnyResultsOrPicksEntered();
// One of the player's (row 1..PlayerCount) picks counts under the entry test.
bool PlayerHasAnyPick(int player, const pool::State& pool);
bool PlayerHasAnyPick(int player);

}  // namespace bracket
