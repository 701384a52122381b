/*
 * Routes the core's standings hook to a full recalculation.
 */
#include "scoring/services.h"

#include "core/services.h"
#include "scoring/standings.h"

namespace scoring {

void InstallScoringServices() {
  core::services().CalculateStandings = [] {
    State& s = state();
    // Any other scope ends the run before ordering and ties.
    s.CalcScope = QStringLiteral("G");
    s.CalcPlayer = 0;
    CalculateStandings(true, false);
  };
}

}  // namespace scoring
