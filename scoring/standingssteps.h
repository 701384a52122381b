#pragma once
// The steps of other parts of the engine that every standings run calls: the baseline
// step, the configurable standings order and the tie ranges of a pending total.
namespace scoring {

// Fills the standings run's hooks; the program and the tools call it once at start.
void InstallStandingsSteps();

}  // namespace scoring
