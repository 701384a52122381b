#pragma once
// Results for the report tests' bracket pools: every game won by the upper team of its
// first feeding game, so the results are one consistent bracket.
#include "pool/state.h"

namespace reporttest {

inline int UpperWinner(int game) {
  if (game <= 32) return 2 * ((game - 1) % 8);
  if (game <= 60) return UpperWinner(2 * (game - 32) - 1);
  return 0;
}

// Decides games 1..last.
inline void DecideThrough(pool::State& pool, int last) {
  for (int game = 1; game <= last; ++game) {
    pool.Pairings.SetWinner(game, UpperWinner(game));
    pool.Pairings.SetWinnerSpread(game, UpperWinner(game));
  }
}

}  // namespace reporttest
