#pragma once
// The fast scenario engine: the same best and worst finishes as replaying every scenario
// through the standings calculation, without replaying it.
//
// The picks are taken once into per-game columns; each player's points from the games no
// scenario touches are scored once by the scoring pass itself, and each outcome a scenario
// game can have (its winner and the game's underdog columns, found with the pass's own
// seed tables) is scored once per player. A scenario is then a sum of one column per game
// (consecutive scenarios share their leading games, so most sums are reused), an order by
// total with the tie breakers and places of the standings, and a fold into each player's
// best and worst. A player whose place in a scenario lies strictly between his best and
// worst as its batch starts changes neither, so ties made only of such players are not
// ordered, and only the other players' outcomes are written and folded. Scenarios run in parallel batches; each batch is folded player by player
// in scenario order, so the first equal scenario still wins and the results do not depend
// on the number of threads. Cancel is checked between batches. At the end the last
// scenario played is run through the standings calculation, so the standings tables are
// left as a scenario run leaves them.
//
// Pools it cannot judge this way (survivor pools, result codes no scenario can hold, a
// head-to-head pool with results beyond its round) are left to the reference engine.
#include "scoring/bestfinish.h"

namespace scoring {

struct FastScenarioResult {
  bool Played = false;    // false: the pool is not one this engine plays; nothing was done
  bool Complete = false;  // every scenario was folded
  qint32 Scenarios = 0;   // scenarios folded
  int Threads = 0;
  QString Declined;       // why the pool was left to the reference engine
};

// Plays scenarios 1..ScenarioCount of out.ScenarioList on `work` (the private copy that
// holds the results snapshot), folding each into out.BestFinishTable.
FastScenarioResult PlayScenariosFast(const ScenarioGames& games, pool::State& work, State& out,
                                     const ScenarioOptions& options);

}  // namespace scoring
