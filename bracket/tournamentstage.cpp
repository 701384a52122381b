#include "bracket/tournamentstage.h"

#include "bracket/geometry.h"
#include "bracket/scores.h"
#include "core/numbers.h"

namespace bracket {
namespace {

// The walk over the levels, each game read by `resultOf`.
template <typename ResultOf>
TournamentProgress Stage(const pool::State& pool, ResultOf resultOf) {
  const pool::SetupRecord& setup = pool.Setup;
  const bool bracketPool = setup.BracketOrHeadToHead().trimmed() == QLatin1String("B");
  const int size = setup.NumberOfTeams();
  const int playing = setup.NumberOfTeamsPlaying();
  const int halfPlaying = static_cast<int>(core::RoundHalfEven(playing / 2.0));

  // Level k: its first game, its number of games and the bracket size that starts there.
  constexpr struct {
    int first, count, size;
  } kLevels[] = {{1, 32, 64}, {33, 16, 32}, {49, 8, 16}, {57, 4, 8}, {61, 2, 4}};

  // A level not yet started after level k - 1 (size of that level) was completed.
  const auto notStarted = [&](int k, int previousSize) {
    TournamentProgress p;
    p.RoundsCompleted = k - 1;
    p.GamesDecidedCount = !bracketPool && size == previousSize ? halfPlaying : 0;
    return p;
  };

  for (int k = 1; k <= 5; ++k) {
    const auto& level = kLevels[k - 1];
    int decided = 0;
    for (int game = level.first; game < level.first + level.count; ++game) {
      decided += IsGameComplete(resultOf(game), NotPlayedCode(game), TieCode(game), false, setup);
    }
    int adjusted = decided;
    if (decided > 0 && size == level.size) {
      adjusted = bracketPool ? decided + playing - size
                             : static_cast<int>(core::RoundHalfEven(decided - (size - playing) / 2.0));
    }
    if (adjusted <= 0) return k == 1 ? TournamentProgress{} : notStarted(k, kLevels[k - 2].size);
    if (decided < level.count) return {k - 0.5, adjusted};
  }
  if (IsGameComplete(resultOf(63), FINAL_FOUR_NOT_PLAYED, FINAL_FOUR_TIE, false, setup) == 1) {
    return {6, 0};
  }
  return notStarted(6, 4);
}

}  // namespace

TournamentProgress TournamentStage(const pool::State& pool) {
  return Stage(pool, [&pool](int game) { return JudgedResult(game, pool); });
}

TournamentProgress PlayedStage(const pool::State& pool) {
  // A game awaiting its scores has its straight result; any other game is read as judged.
  return Stage(pool, [&pool](int game) {
    return AwaitsScores(game, pool) ? pool.Pairings.Winner(game) : JudgedResult(game, pool);
  });
}

}  // namespace bracket
