#pragma once
// Hooks through which the core reaches the standings engine.
namespace scoring {

// The core's CalculateStandings hook (the progress window's timer and the direct run of
// the Calculate Standings commands): every player, with the baseline step.
void InstallScoringServices();

}  // namespace scoring
