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
// or 0 for every player (targets 1 and 4 only). Games 61..63 and others change nothing. The
// results take the code through SetStraightResult, so that a bye game's winner is its
// result against the spread too and any other game's is not played.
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

// Stores the straight result of game 1..63 as every road that sets one without typing
// scores does (a click, a tie, a paste, a load, a reset). Entered scores that tell another
// result, or name a side whose team is not known, are blanked; the result against the
// spread is then worked out from the scores that stay (WinnersAgainstSpread), so a game
// without scores is not played against the spread.
void SetStraightResult(int game, int code, pool::State& pool);

// After the result of game 1..63 changed from the one in `before`: every later game that held
// the team that no longer wins it loses the scores and the result against the spread of
// that pairing; its straight result stays where it still names one of the game's two teams,
// and a later game the old team had won is withdrawn (not played; a withdrawn final zeroes
// the final-game points of a pool that breaks ties on them), its own next game in turn.
void WithdrawReplacedWinner(int game, const pool::PairingsRecord& before, pool::State& pool);

// SetStraightResult of game 1..63, then WithdrawReplacedWinner: a result changed by hand.
void StoreResult(int game, int code, pool::State& pool);

// Whether a result code can stand for game 1..63 as the earlier results are: not played; a
// side, or the position of a team, that the game holds; a tie of two known teams.
bool ResultFitsGame(int game, int code, const pool::PairingsRecord& pairings);

// Stores the straight result of game 1..63 from its two entered scores.
void WinnersFromScores(int game, pool::State& pool);
// Stores the result against the spread of game 1..63: rounds before the bracket's first
// round are preset to the top position of the game's group; otherwise the scores plus
// spreads 2k-1 (upper) and 2k (lower) decide, a bye game keeping its straight result and a
// game without scores not played.
void WinnersAgainstSpread(int game, pool::State& pool);

}  // namespace bracket
