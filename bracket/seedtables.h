#pragma once
// Per-game seed tables: for every game the seed of its winner, the range of seeds that can
// still win it and, once the scoring has filled them, which side is the underdog by seed.
// The scoring pass adds the per-player columns of the player being scored.
#include <array>

#include "pool/state.h"

namespace bracket {

// Games are indexed 1..63; index 0 holds no game. A seed of 999 is "no seed" and counts as
// the weakest team in every comparison.
struct GameSeedTables {
  // Pool-wide, rebuilt by every standings run.
  std::array<qint16, 64> WinnerSeed{};     // 999 while undecided or tied
  std::array<qint16, 64> LowSeedAlive{};   // best (lowest) seed that can still win the game
  std::array<qint16, 64> HighSeedAlive{};  // worst (highest) seed that can still win the game
  // '1' side 1 is (or can be) the underdog, '2' side 2, '3' either, 'N' none, 0 not set.
  std::array<char, 64> UnderdogSide{};
  std::array<qint16, 64> Side1SeedGap{};
  std::array<qint16, 64> Side2SeedGap{};

  // Per player, rebuilt for each player scored.
  std::array<char, 64> PickAlive{};         // 'Y' won, bye or can still win; 'N' dead; 0 not set
  std::array<char, 64> ByeGame{};           // 'Y' a bye game
  std::array<qint16, 64> PickSeed{};        // seed of the picked team, 999 for none
  std::array<char, 64> PickUnderdogSide{};  // '1' / '2' the pick is its matchup's underdog; 'N' not
  std::array<qint16, 64> PickSeedGap{};

  void ClearPoolWide();
  void ClearPlayer();
};

// The seeds of the 64 slots as numbers, 999 for a slot without one; [0] is unused.
std::array<qint16, 65> SlotSeeds(const pool::PairingsRecord& pairings);

// Fills WinnerSeed, LowSeedAlive and HighSeedAlive of games 1..63 and the underdog
// columns of games 1..32 from the results (against the spread when `UsePointSpreads` is
// "Y") and the slot seeds. The pool-wide columns must be cleared first.
void BuildSeedTables(const pool::State& pool, GameSeedTables& tables);

// The same from results already chosen (result of game g at [g]) and slot seeds.
void BuildSeedTables(const std::array<qint16, 64>& results, const std::array<qint16, 65>& slotSeeds,
                     GameSeedTables& tables);
// The same again for games first..63 of tables built from results that differ from these
// only in those games: the earlier games' entries stay, the rest is cleared and rebuilt.
void RebuildSeedTablesFrom(int first, const std::array<qint16, 64>& results,
                           const std::array<qint16, 65>& slotSeeds, GameSeedTables& tables);

}  // namespace bracket
