#pragma once
// The home-on-bottom copy of a season bracket template: every first-round game of the
// 32-team layout (games 33..48, teams in slots 4k+1 and 4k+3) with its two sides
// exchanged. The exchange is its own inverse, so the save writes the copy and a second
// exchange restores the pool in memory.
#include "pool/state.h"

namespace poolops {

// Exchanges slot 4k+1 with slot 4k+3 (k = 0..15) with their names, short names and
// records, the upper and lower scores of games 33..48 and their results. Whatever the
// bracket size; seeds, spreads, results against the spread and other games stay.
void BuildHomeAwayVariant(pool::State& pool);

// The result of a second-round game (group 1..4: its place within its region) after its
// sides are exchanged: the group's top position and the position two below swap; not
// played, a tie, any other code and any other group stay.
void SwapResultSide(int& code, int group);

// Makes the pool save write the home-on-bottom copy of a posted season template.
void InstallHomeAwayStep();

}  // namespace poolops
