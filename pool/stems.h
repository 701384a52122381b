#pragma once
// Member-name stems of the per-game and per-slot families of the pool records: game m
// (1..63) is `Region<r>_Round<k>_Game<g>`, `Final4_Game1`, `Final4_Game2` or
// `Championship`; slot s (1..64) is `Region<r>_Round1_Game<g>_Team<t>`.
#include <QString>

namespace pool {

inline constexpr int kGames = 63;
inline constexpr int kSlots = 64;

// An empty text for a number outside the range.
QString GameStem(int game);
QString SlotStem(int slot);

}  // namespace pool
