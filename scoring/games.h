#pragma once
// The two preparations of every standings run: how many games are decided, and which
// side of each game after round 1 is (or can still be) the underdog by seed.
#include "bracket/seedtables.h"
#include "scoring/rules.h"

namespace scoring {

struct CompletedGameCounts {
  qint16 CompletedGames = 0;
  qint16 CurrentPeriodGames = 0;  // the part decided in the current period
};

// Counts the decided games of the rounds the pool plays (a pushed tie does not count),
// starting from the earlier periods' games in a bracket pool and in season standings, and
// taking off the games of teams that do not play.
CompletedGameCounts CountCompletedGames(const pool::State& pool, const PoolRules& rules,
                                        const QString& standingsKind);

// Fills UnderdogSide and the side gaps of games 33..63 from the pool-wide seed columns.
void FindGameUnderdogs(bracket::GameSeedTables& tables, int first = 33);

}  // namespace scoring
