#pragma once
// Reseeding a mini pool's bracket: the survivors of each half are ranked by seed and the
// best meets the worst in the half's first game, the second best the second worst, and so on.
#include <vector>

#include "pool/records.h"

namespace bracket {

// The used slots of each half of a 32, 16, 8, 4 or 2-team bracket ranked by seed:
// entry i (1..size) is the slot ranked i-th; ranks 1..size/2 come from slots 1..32, the
// rest from 33..64. The lowest seed below 100 ranks first, the lower slot on equal seeds.
// When too few used slots have a seed below 100, the half's remaining used slots fill the
// last ranks in slot order. Entry 0 is unused; any other size gives an empty list.
std::vector<int> RankSlotsBySeed(int size, const pool::PairingsRecord& pairings);

// Places the ranked teams into the used slots (32, 16, 8, 4 teams) so that each first-round
// game pairs rank k with rank h + 1 - k of its half (h ranks a half). Results are not
// touched; size 2 and any other size leave the bracket as it is.
void ReseedBracket(int size, pool::PairingsRecord& pairings);

}  // namespace bracket
