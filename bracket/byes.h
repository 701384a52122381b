#pragma once
// BYE slots: a slot named "BYE" is an empty place of a bracket with fewer teams than
// places, and the team paired with it wins its first-round game without playing.
#include "pool/state.h"

namespace bracket {

// True when the slot (1..64) belongs to a first-round game of the bracket size and one of
// that game's two slots is named "BYE" (trailing blanks ignored, letter case as stored).
// Brackets of 4 and 2 teams have no bye games.
bool IsByeSlot(int slot, const pool::State& pool);

}  // namespace bracket
