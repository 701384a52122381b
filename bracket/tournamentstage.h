#pragma once
// How far the tournament has come, level by level through the rounds of the 64-team
// layout. The wording of the status (the report titles' suffix) is built elsewhere from
// the same walk; the standings, the tie breakers and the survivor judging need only the
// numbers.
#include "pool/state.h"

namespace bracket {

struct TournamentProgress {
  // 0 nothing decided; k when rounds 1..k are complete and round k + 1 has not started;
  // k - 0.5 while round k is in progress; 6 when every game is decided.
  double RoundsCompleted = 0;
  // Decided games of the round in progress (in a head-to-head pool, the pool's games).
  int GamesDecidedCount = 0;
};

// Reads the results the games are judged on (JudgedResult), so that in a pool judged against
// the spread a game awaiting its scores is not complete; a tie counts as decided. Games
// before a smaller bracket's first round hold preset winners, so they pass as complete; the
// bye games of the first round are taken off its count.
TournamentProgress TournamentStage(const pool::State& pool);

// The same with the games that await their scores taken as decided: how far the games have
// been played, whether or not their scores are in.
TournamentProgress PlayedStage(const pool::State& pool);

}  // namespace bracket
