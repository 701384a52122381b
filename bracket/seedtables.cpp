/*
 * Works out, from one result code per game and the 64 slot seeds, each game's winning seed and the
 * range of seeds still able to win it. BuildFrom runs in passes: winner seeds first, then the
 * round-1 ranges and underdog marks that depend on them, then the later rounds, which merge the
 * ranges of their two feeding games. Since a game depends only on its own result and on earlier
 * games, a rebuild can start in the middle of the tables.
 */
#include "bracket/seedtables.h"

#include "bracket/geometry.h"
#include "bracket/scores.h"
#include "bracket/seeds.h"

#include <algorithm>

namespace bracket {

void GameSeedTables::ClearPoolWide() {
  WinnerSeed.fill(0);
  LowSeedAlive.fill(0);
  HighSeedAlive.fill(0);
  UnderdogSide.fill(0);
  Side1SeedGap.fill(0);
  Side2SeedGap.fill(0);
}

void GameSeedTables::ClearPlayer() {
  PickAlive.fill(0);
  ByeGame.fill(0);
  PickSeed.fill(0);
  PickUnderdogSide.fill(0);
  PickSeedGap.fill(0);
}

std::array<qint16, 65> SlotSeeds(const pool::PairingsRecord& pairings) {
  std::array<qint16, 65> seeds{};
  for (int slot = 1; slot <= 64; ++slot) seeds[slot] = static_cast<qint16>(SeedNumber(slot, pairings));
  return seeds;
}

void BuildSeedTables(const pool::State& pool, GameSeedTables& tables) {
  std::array<qint16, 64> results{};
  for (int game = 1; game <= 63; ++game) results[game] = static_cast<qint16>(JudgedResult(game, pool));
  BuildSeedTables(results, SlotSeeds(pool.Pairings), tables);
}

namespace {

// The pool-wide columns of games first..63; the earlier games' entries are read as they stand.
void BuildFrom(int first, const std::array<qint16, 64>& results, const std::array<qint16, 65>& slotSeeds,
               GameSeedTables& t) {
  // A position 0..15 names a team of the game's region; any other code (not played, a
  // tie, or a value no game can hold) names none.
  for (int game = std::max(first, 1); game <= 60; ++game) {
    const int code = results[game];
    t.WinnerSeed[game] =
        code >= 0 && code <= 15 ? slotSeeds[SlotOf(GameRegion(game), code)] : static_cast<qint16>(kNoSeed);
  }

  // The semifinals and the final name a side; the side's team is the regional final's winner.
  t.WinnerSeed[61] = t.WinnerSeed[62] = t.WinnerSeed[63] = kNoSeed;
  // Side codes lead straight to a regional final: 57 + r61 is game 57 or 58, and 59 + r62 is game
  // 59 or 60. The final gets a seed only when the semifinal on its winning side is decided as
  // well.
  const int r61 = results[61], r62 = results[62], r63 = results[63];
  if (r61 == 0 || r61 == 1) {
    t.WinnerSeed[61] = t.WinnerSeed[57 + r61];
    if (r63 == 0) t.WinnerSeed[63] = t.WinnerSeed[57 + r61];
  }
  if (r62 == 0 || r62 == 1) {
    t.WinnerSeed[62] = t.WinnerSeed[59 + r62];
    if (r63 == 1) t.WinnerSeed[63] = t.WinnerSeed[59 + r62];
  }

  for (int game = std::max(first, 1); game <= 32; ++game) {
    const qint16 s1 = slotSeeds[2 * game - 1];
    const qint16 s2 = slotSeeds[2 * game];
    const qint16 winner = t.WinnerSeed[game];
    if (winner == kNoSeed) {
      t.LowSeedAlive[game] = std::min(s1, s2);
      t.HighSeedAlive[game] = std::max(s1, s2);
      // The higher seed number is the underdog: seeds 5 and 12 give '2' and a Side2SeedGap of 7,
      // while Side1SeedGap keeps its cleared 0.
      if (s1 > s2) {
        t.UnderdogSide[game] = '1';
        t.Side1SeedGap[game] = static_cast<qint16>(s1 - s2);
      } else if (s1 < s2) {
        t.UnderdogSide[game] = '2';
        t.Side2SeedGap[game] = static_cast<qint16>(s2 - s1);
      } else {
        t.UnderdogSide[game] = 'N';
      }
      continue;
    }
    t.LowSeedAlive[game] = t.HighSeedAlive[game] = winner;
    // The winner is recognised by seed, not by side, so equal seeds end here whichever side won
    // and get 'N'. With seeds 5 and 12, a win by 12 keeps '2' and the gap of 7; a win by 5 gives
    // 'N' and no gap.
    if (winner == s1) {
      if (s1 > s2) {
        t.UnderdogSide[game] = '1';
        t.Side1SeedGap[game] = static_cast<qint16>(s1 - s2);
      } else {
        t.UnderdogSide[game] = 'N';
      }
    } else if (winner == s2) {
      if (s2 > s1) {
        t.UnderdogSide[game] = '2';
        t.Side2SeedGap[game] = static_cast<qint16>(s2 - s1);
      } else {
        t.UnderdogSide[game] = 'N';
      }
    }
  }

  // Increasing order: each feeder is final before it is read.
  for (int game = std::max(first, 33); game <= 63; ++game) {
    const auto [upper, lower] = FeedingGames(game);
    if (t.WinnerSeed[game] == kNoSeed) {
      // Feeders with ranges 1 to 16 and 8 to 9 give 1 to 16 here; a decided feeder adds just its
      // winner's seed.
      t.HighSeedAlive[game] = std::max(t.HighSeedAlive[upper], t.HighSeedAlive[lower]);
      t.LowSeedAlive[game] = std::min(t.LowSeedAlive[upper], t.LowSeedAlive[lower]);
    } else {
      t.HighSeedAlive[game] = t.LowSeedAlive[game] = t.WinnerSeed[game];
    }
  }
}

}  // namespace

void BuildSeedTables(const std::array<qint16, 64>& results, const std::array<qint16, 65>& slotSeeds,
                     GameSeedTables& t) {
  BuildFrom(1, results, slotSeeds, t);
}

void RebuildSeedTablesFrom(int first, const std::array<qint16, 64>& results, const std::array<qint16, 65>& slotSeeds,
                           GameSeedTables& t) {
  first = std::clamp(first, 1, 64);
  // BuildFrom writes a gap only for an underdog, so an old gap would survive a changed result
  // without this clearing. A first of 64 clears nothing, as column.begin() + 64 is the end.
  const auto clear = [first](auto& column) { std::fill(column.begin() + first, column.end(), 0); };
  clear(t.WinnerSeed);
  clear(t.LowSeedAlive);
  clear(t.HighSeedAlive);
  clear(t.UnderdogSide);
  clear(t.Side1SeedGap);
  clear(t.Side2SeedGap);
  BuildFrom(first, results, slotSeeds, t);
}

}  // namespace bracket
