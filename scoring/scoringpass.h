#pragma once
// The player scoring pass: every pick judged against the results, the point schemes of
// each correct pick, the points still winnable, the adjustments and season rules, and
// the correct counts, pick percentage and win-loss text, into the pool's PlayerScores.
#include "pool/state.h"
#include "scoring/rules.h"
#include "scoring/runcontrol.h"
#include "scoring/state.h"

namespace scoring {

// Scores the players in scope (every player for CalcScope "G", else CalcPlayer) with the
// pool-wide seed tables and game counts of `out` already built. Rows of players not
// reached keep their previous values; false when a stop request ended the pass.
bool ScorePlayers(pool::State& pool, const PoolRules& rules, State& out, RunControl& control);

// The confidence points a player put on a game, or -1 when confidence scoring is off, the
// game lies before the bracket's first round or its slot is past the teams playing.
int GameConfidencePoints(const pool::State& pool, int game, int player);

}  // namespace scoring
