#pragma once
// Values read from a pool file that no pool can hold. A damaged file may carry any number
// where a game code or a count belongs, and scoring and every report would take it as it
// stands: each such value is read as its field's "none" value instead, and the records that
// held one are named, so the manager hears of it once and a save writes the repaired values.
#include <QStringList>

#include "pool/state.h"

namespace bracket {

// A code a game may hold: games 1-60 0..17, games 61-63 0..3 and 17 (a tie worked out
// from scores).
bool IsGameCode(int game, int code);

// Reads every damaged value of the pool as its none value: results and results against
// the spread as not played, default picks and every player's picks as no pick, and a
// play-in winner other than 64 or 65 as undecided, and counts of games played before the
// pool, of periods and of a player's correct picks carried outside what a pool can reach as
// none. One line per record kind that held one, naming what was repaired; empty when
// nothing was.
QStringList RepairDamagedValues(pool::State& pool);

// What RepairDamagedValues would read as none in a player with these values ("the picks of
// games 3, 9", "the correct picks carried"): a load refuses such a player rather than
// store it. Empty when the player holds nothing of the kind.
QStringList DamagedPlayerValues(const pool::PlayerRecord& player);

}  // namespace bracket
