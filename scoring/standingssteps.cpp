/*
 * Each slot gets a lambda that forwards its arguments to the engine function of the same name.
 * Filling the slots again just overwrites them, so a repeated call does no harm.
 */
#include "scoring/standingssteps.h"

#include "scoring/baseline.h"
#include "scoring/configsort.h"
#include "scoring/standings.h"
#include "scoring/tieranges.h"

namespace scoring {

void InstallStandingsSteps() {
  StandingsHooks& hooks = standingsHooks();
  hooks.StandingsBaselinePrompt = [](pool::State& pool, State& out, bool setActualBaseline) {
    StandingsBaselinePrompt(pool, out, setActualBaseline);
  };
  hooks.SortConfigurableStandings = [](pool::State& pool, State& out) { SortConfigurableStandings(pool, out); };
  hooks.ResolvePendingTieRanges = [](pool::State& pool, State& out) { return ResolvePendingTieRanges(pool, out); };
}

}  // namespace scoring
