#pragma once
// Whether a report needs the player-scenario calculation (best and worst finish over every
// outcome of the games left), and whether it can run now and within the manager's limit.
// The answer also explains, in words fitted to the asking report, why not.
#include <QString>

#include "pool/state.h"

namespace reports {

// Report 2 and 4: a scenario column (fields 23 to 27) shown, or Report2ShowEliminated
// "Y"; report 3 and 17: a scenario column shown; any other report: false.
bool ReportNeedsScenarios(const pool::State& pool, int reportNumber);
bool ReportNeedsScenarios(int reportNumber);

// code "BF" (Player Scenarios), "ST" with kind "C", "P" or "A", or "RP" (Report Package,
// with reportList the names of its reports that need the calculation, one per line).
// With requireScenarios a refusal returns false after its message (when the "Player
// Scenario Warning" setting is "Y"); without, it returns true and only sets
// ScenariosUnavailable, though the scenario limit is still told. Sets
// RemainingScenarioCount, ScenariosUnavailable and AbortRequested "N"; the pointer is
// put back as it was.
bool CheckScenarioAvailability(const QString& code, const QString& kind, const QString& reportList,
                               bool requireScenarios);

}  // namespace reports
