#include "scoring/games.h"

#include <algorithm>
#include <limits>

#include "bracket/geometry.h"
#include "bracket/scores.h"
#include "bracket/seeds.h"
#include "core/numbers.h"

namespace scoring {

CompletedGameCounts CountCompletedGames(const pool::State& pool, const PoolRules& rules,
                                        const QString& standingsKind) {
  const bool season = standingsKind == QLatin1String("S");
  const int size = rules.NumberOfTeams;
  const int start = rules.BracketPool || season ? rules.GamesPlayedSoFar : 0;

  // A round counts in a bracket pool from the size that plays it on, in a head-to-head
  // pool only at the size whose single round it is; the final always counts.
  constexpr struct {
    int first, last, size;
  } kRounds[] = {{1, 32, 64}, {33, 48, 32}, {49, 56, 16}, {57, 60, 8}, {61, 62, 4}, {63, 63, 2}};
  int completed = start;
  for (const auto& round : kRounds) {
    const bool counted = round.size == 2 || (rules.BracketPool ? size >= round.size : size == round.size);
    if (!counted) continue;
    for (int game = round.first; game <= round.last; ++game) {
      completed += bracket::IsGameComplete(rules.Results[game], bracket::NotPlayedCode(game),
                                           bracket::TieCode(game), true, pool.Setup);
    }
  }
  if (rules.BracketPool) {
    completed += rules.NumberOfTeamsPlaying - size;
  } else {
    completed = static_cast<int>(core::RoundHalfEven(completed - (size - rules.NumberOfTeamsPlaying) / 2.0));
  }
  // Games played before this pool may already be at the count's limit: the total stays
  // there instead of turning negative.
  constexpr int kMostGames = std::numeric_limits<qint16>::max();
  return {static_cast<qint16>(std::min(completed, kMostGames)), static_cast<qint16>(std::min(completed - start, kMostGames))};
}

void FindGameUnderdogs(bracket::GameSeedTables& t, int first) {
  for (int game = std::max(first, 33); game <= 63; ++game) {
    const auto [b, c] = bracket::FeedingGames(game);
    if (t.WinnerSeed[game] == bracket::kNoSeed) {
      const bool side1 = t.LowSeedAlive[c] < t.HighSeedAlive[b];
      const bool side2 = t.LowSeedAlive[b] < t.HighSeedAlive[c];
      if (side1) t.Side1SeedGap[game] = static_cast<qint16>(t.HighSeedAlive[b] - t.LowSeedAlive[c]);
      if (side2) t.Side2SeedGap[game] = static_cast<qint16>(t.HighSeedAlive[c] - t.LowSeedAlive[b]);
      t.UnderdogSide[game] = side1 && side2 ? '3' : side1 ? '1' : side2 ? '2' : 'N';
      continue;
    }
    // A decided game names an underdog side only when the underdog won it.
    if (t.WinnerSeed[game] == t.WinnerSeed[b]) {
      if (t.WinnerSeed[c] < t.WinnerSeed[b]) {
        t.UnderdogSide[game] = '1';
        t.Side1SeedGap[game] = static_cast<qint16>(t.WinnerSeed[b] - t.WinnerSeed[c]);
      } else {
        t.UnderdogSide[game] = 'N';
      }
    } else if (t.WinnerSeed[b] < t.WinnerSeed[c]) {
      t.UnderdogSide[game] = '2';
      t.Side2SeedGap[game] = static_cast<qint16>(t.WinnerSeed[c] - t.WinnerSeed[b]);
    } else {
      t.UnderdogSide[game] = 'N';
    }
  }
}

}  // namespace scoring
