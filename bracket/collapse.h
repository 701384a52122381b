#pragma once
// Moving teams and picks when a bracket becomes smaller: the survivors of the rounds
// played move into the slots the smaller bracket uses, and picks name the top position
// of their group.
#include "pool/records.h"

namespace bracket {

// Moves every team still alive into the top slot of its group for the size (32, 16, 8, 4
// or 2) and empties every slot the size does not use. Results, the play-in game and the
// spreads are left for the caller to preset. Size 64 and any other size change nothing.
void CollapseBracket(int size, pool::PairingsRecord& pairings);

// Writes slot target (1..64) of the live record from slot source of a copy taken before
// any slot changed: name, short name, wins, losses, ties and seed. Reading from the copy
// lets a series of moves swap teams. Slots outside 1..64 are ignored.
void CopyTeamSlot(int target, int source, const pool::PairingsRecord& saved, pool::PairingsRecord& pairings);

// Empties a slot: no name or short name, wins, losses and ties -1, seed 0.
void EmptyTeamSlot(int slot, pool::PairingsRecord& pairings);

// Rewrites the picks of the regional rounds a size still plays (32: games 33-60, 16:
// 49-60, 8: 57-60) to the top position of their group; other sizes change nothing.
void NormalizePicksForBracketSize(int size, pool::PlayerRecord& player);

}  // namespace bracket
