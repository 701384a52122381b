#pragma once
// Results worked out from entered scores, straight and against the spread, the result each
// game is judged on, and whether a result code counts as a decided game.
#include <QString>

#include "pool/state.h"

namespace bracket {

// A score text read as the number "0" followed by the text spells: blanks are ignored and
// reading stops at the first character that is not part of a number, so "" reads 0.
double LeadingNumber(const QString& text);

// The straight result of a game from its two score texts: the code of the side with the
// higher score; equal non-zero scores are a tie (17) in a head-to-head pool and not played
// in a bracket pool; two zero or blank scores are not played.
int WinnerFromScores(int notPlayed, int code1, int code2, const QString& score1, const QString& score2,
                     const pool::SetupRecord& setup);

// The result against the spread: not played stays not played, a bye game (when byeTest is
// set and the slot is in one) keeps its straight result, a game without scores (both read 0)
// is not played, equal adjusted scores are a push (17), else the code of the side with the
// higher score plus spread.
int WinnerAgainstSpread(int straight, int notPlayed, int code1, int code2, const QString& score1,
                        const QString& score2, double spread1, double spread2, bool byeTest, int slot,
                        const pool::State& pool);

// Whether the pool judges its games against the spread (`UsePointSpreads` "Y").
bool JudgedAgainstSpread(const pool::SetupRecord& setup);

// The result a game is judged on, from its straight result and its result against the
// spread: in a pool judged against the spread the latter, so that a game decided without
// its scores is not played; else the straight result. Every count of decided games, the
// scoring, the scenarios and the pick marks read a game through this rule.
inline int JudgedResult(int straight, int againstSpread, bool spreads) { return spreads ? againstSpread : straight; }
// Game 1..63 as the pairings hold it, and as the results snapshot (SavedResults) holds it.
int JudgedResult(int game, const pool::State& pool);
int JudgedSnapshotResult(int game, const pool::State& pool);

// True when game 1..63 has its straight result but is not judged: in a pool judged against
// the spread, a game decided without its scores.
bool AwaitsScores(int game, const pool::State& pool);
// How many of games 1..63 await their scores.
int GamesAwaitingScores(const pool::State& pool);

// 1 when the result code is a decided game, else 0. A tie (the game's tie code, or 17 in
// any game) is decided unless ties may not count and the pool pushes tied games
// (`TieGameAction` "P").
int IsGameComplete(int result, int notPlayed, int tie, bool tiesMayNotCount, const pool::SetupRecord& setup);

}  // namespace bracket
