#pragma once
// Storing the result of one game: a given code into the places that hold a code per game,
// and the straight result and the result against the spread worked out from the scores.
// None of these marks the pool as changed; their callers do.
#include "pool/state.h"

namespace bracket {

// Where SetGameResult (and AdvanceByeTeams) store a code.
enum StoreTarget : int {
  STORE_ALL = 1,           // all four places below
  STORE_RESULTS = 2,       // the result and the result against the spread
  STORE_DEFAULT_PICKS = 3,  // the pool's default pick
  STORE_PLAYER_PICKS = 4,   // one player's pick, or every player's (player 0)
};

// Writes the code of game 1..60 into the target's places; player is a row 1..PlayerCount
// or 0 for every player (targets 1 and 4 only). Games 61..63 and others change nothing.
void SetGameResult(int target, int player, int game, int code, pool::State& pool);

// The upper and lower codes and the not-played code of game 1..63 as the results stand:
// fixed positions in round 1, the feeding games' current results in rounds 2..4, sides
// 0 and 1 in the semifinals and the final.
struct GameCodes {
  int Upper;
  int Lower;
  int NotPlayed;
};
GameCodes CodesOfGame(int game, const pool::PairingsRecord& pairings);

// The index 1.. of a game within its round (games 61..62 are 1..2, game 63 is 1).
int GameIndexInRound(int game);

// The team 0..63 that won game 1..63 as the results stand (the semifinals and the final
// through the games that feed them), TEAM_TIE for a tie, TEAM_NONE while it is not played.
int GameWinnerTeam(int game, const pool::PairingsRecord& pairings);

// Stores the straight result of game 1..63 set without scores: a click on the bracket, a tie
// recorded or cleared, a winner taken out of a later game. Entered scores that tell another
// result are blanked; the result against the spread is worked out from the scores that
// stay, and without scores the game is not played against the spread.
void SetStraightResult(int game, int code, pool::State& pool);

// After the result of game 1..63 changed from the one in `before`: a team that no longer
// wins the game is taken out of the later games it had won there (each through
// SetStraightResult, not played; a withdrawn final zeroes the final-game points of a pool
// that breaks ties on them), as a click that withdraws it on the bracket does. The results
// of the neighbouring games stay.
void WithdrawReplacedWinner(int game, const pool::PairingsRecord& before, pool::State& pool);

// Stores the straight result of game 1..63 from its two entered scores.
void WinnersFromScores(int game, pool::State& pool);
// Stores the result against the spread of game 1..63: rounds before the bracket's first
// round are preset to the top position of the game's group; otherwise the scores plus
// spreads 2k-1 (upper) and 2k (lower) decide, a bye game keeping its straight result.
void WinnersAgainstSpread(int game, pool::State& pool);

}  // namespace bracket
