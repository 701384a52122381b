#pragma once
// Tournament scenarios: with the four regional champions known and the final to play, the
// current standings once for every way the last games can end. The report loop asks for
// scenario FinalsScenarioNumber (from 0) and writes the standings after each.
#include "pool/state.h"
#include "scoring/state.h"

namespace scoring {

// The regional champions' names and, for each decided semifinal, its finalist's.
void LoadFinalsTeams(const pool::State& pool, State& out);

// Describes the scenarios (FinalsScenarioText, ScenarioChampion, ScenarioRunnerUp), plays
// scenario FinalsScenarioNumber into games 61-63 and runs the current standings of all
// players. The pool's results of games 61-63 are put back before it returns, however the
// standings run ended. Reads the pool's FinalsScenarioCount and open semifinal.
void CalculateFinalsScenario(pool::State& pool, State& out);

}  // namespace scoring
