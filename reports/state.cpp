/*
 * Holds the one live report state and forwards two of its accessors to the scoring state.
 */
#include "reports/state.h"

#include "scoring/state.h"

namespace reports {

State& state() {
  static State live;
  return live;
}

QString& State::StandingsKind() const { return scoring::state().StandingsKind; }

qint32& State::RemainingScenarioCount() const { return scoring::state().ScenarioCount; }

}  // namespace reports
