#pragma once
// The fixed grid of every bracket and head-to-head pool: 64 team slots in four regions of
// 16 positions, 63 games, the result and pick codes, bracket sizes and the play-in game.
//
// Slot s (1..64) lies in region (s-1) div 16 + 1 at position (s-1) mod 16; its team number
// is s - 1. Games 1-32 are round 1, 33-48 round 2, 49-56 round 3, 57-60 the regional
// finals, 61 and 62 the semifinals, 63 the final; games 2k-1 and 2k feed game 32+k.
// Codes of games 1-60: the winner's position 0..15 in its region, 16 not played, 17 a tie
// or push. Codes of games 61-63: side 0 or 1, 2 not played, 3 a tie; a tie worked out from
// scores is stored there as 17 too, and reads as a tie in every game.
#include <QString>
#include <functional>
#include <utility>

#include "pool/state.h"

namespace bracket {

inline constexpr int GAME_NOT_PLAYED = 16;
inline constexpr int GAME_TIE = 17;
inline constexpr int FINAL_FOUR_NOT_PLAYED = 2;  // games 61..63
inline constexpr int FINAL_FOUR_TIE = 3;
inline constexpr int TEAM_NONE = 64;
inline constexpr int TEAM_TIE = 65;

// Slots.
inline int SlotRegion(int slot) { return (slot - 1) / 16 + 1; }
inline int SlotPosition(int slot) { return (slot - 1) % 16; }
// A pick or slot code 0..15 names a position in a region.
inline bool IsPosition(int code) { return code >= 0 && code <= 15; }
inline int SlotOf(int region, int position) { return 16 * (region - 1) + position + 1; }

// Games.
int GameRound(int game);   // 1..6; 0 outside 1..63
int GameRegion(int game);  // 1..4 for games 1..60; 0 for the semifinals and the final
// The g-th game of a region in rounds 1..4.
int GameNumber(int round, int region, int g);
// The game a game's winner moves on to (games 1..62); 0 for the final.
inline int NextGame(int game) { return game >= 1 && game <= 62 ? 32 + (game + 1) / 2 : 0; }
// The two games that feed games 33..63: the upper side's, then the lower side's.
inline std::pair<int, int> FeedingGames(int game) { return {2 * (game - 32) - 1, 2 * (game - 32)}; }
// The positions a game of rounds 1..4 covers within its region.
std::pair<int, int> PositionsCovered(int game);
// The not-played and tie codes of a game.
inline int NotPlayedCode(int game) { return game >= 61 ? FINAL_FOUR_NOT_PLAYED : GAME_NOT_PLAYED; }
inline int TieCode(int game) { return game >= 61 ? FINAL_FOUR_TIE : GAME_TIE; }
inline bool IsTie(int game, int code) { return code == GAME_TIE || code == TieCode(game); }

// Bracket sizes (`NumberOfTeams`: 64, 32, 16, 8, 4 or 2). An N-team bracket fills every
// (64/N)-th slot and plays the last N-1 games.
bool IsBracketSize(int size);
int FirstRoundOfSize(int size);  // 1..6; 1 for a size that is none of the six
// The round a pool of that size starts in; 0 for a size that is none of the six.
inline int RoundOfSize(int size) { return IsBracketSize(size) ? FirstRoundOfSize(size) : 0; }
inline int FirstGameOfSize(int size) { return 65 - size; }
// The Player Summary's game rows a head-to-head pool of this size fills: from the size's
// first game, one per two teams playing (halves to even), never past the final's row 63.
// {first, last}; last < first when the size is none of the six or nobody plays.
std::pair<int, int> HeadToHeadSummaryGames(int size, int teamsPlaying);
bool SlotInBracket(int slot, int size);

// The code of a game in one source of codes (the grid player's picks).
using GameCodeOf = std::function<int(int game)>;

// The team number 0..63 a code names in a context, TEAM_NONE or TEAM_TIE. Contexts 1..4:
// a position in region 1..4; 5, 6, 7: a side of game 61, 62, 63 through the grid player's
// picks (gridPlayerPick); 8, 9, 10 the same through the results; 11, 12, 13 through the
// default picks. TEAM_NONE for any other context.
int TeamFromResult(int code, int context, const pool::State& pool, const GameCodeOf& gridPlayerPick = {});
// The stored 20-character name of team number 0..63, "Tie" for TEAM_TIE, else "".
QString TeamNameBySlot(int team, const pool::PairingsRecord& pairings);
// "NOPICK", "BYE" (the picked position sits in a bye game of the bracket size) or "PICK".
QString PickKind(int code, int region, const pool::State& pool);
// The last round a player may pick: 6, or in a round-by-round pool the bracket's first
// round plus the extra rounds open at a time.
int CurrentEntryRound(const pool::SetupRecord& setup);
// A position code moved to the top position of its first-round group in a smaller
// bracket; other codes (16, 17, top positions, size 64) unchanged.
int TopPositionForBracketSize(int code, int size);
// What the play-in slot shows while the play-in game is undecided.
QString PlayInWinnerLabel(const pool::PairingsRecord& pairings);

}  // namespace bracket
