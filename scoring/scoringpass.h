#pragma once
// The player scoring pass: every pick judged against the results, the point schemes of
// each correct pick, the points still winnable, the adjustments and season rules, and
// the correct counts, pick percentage and win-loss text, into the pool's PlayerScores.
#include <array>
#include <memory>

#include "pool/state.h"
#include "scoring/rules.h"
#include "scoring/runcontrol.h"
#include "scoring/state.h"

namespace scoring {

// Scores the players in scope (every player for CalcScope "G", else CalcPlayer) with the
// pool-wide seed tables and game counts of `out` already built. Rows of players not
// reached keep their previous values; false when a stop request ended the pass.
bool ScorePlayers(pool::State& pool, const PoolRules& rules, State& out, RunControl& control);

// The scoring pass opened up for the scenario engine, which scores the games a scenario
// sets apart from the rest: a player's points on the pool's own results (the scenario's
// games unplayed), then what one correct pick of a scenario game would add, and the
// adjustments. One instance per thread; `scratch` holds its seed tables.
class GameScorer {
 public:
  using Points = std::array<qint32, 4>;  // by pool::PointKind
  struct Base {
    Points Won{};                     // before any adjustment
    std::array<qint16, 7> Correct{};  // [1..6] as the pass leaves them
  };

  GameScorer(const pool::State& pool, const PoolRules& rules, State& scratch);
  ~GameScorer();
  GameScorer(const GameScorer&) = delete;
  GameScorer& operator=(const GameScorer&) = delete;

  // Scores the player; Award then answers for this player.
  Base Score(int player);
  // The points a correct pick of the game earns with the game's pool-wide underdog columns.
  Points Award(int game, int round, char underdogSide, qint16 side1Gap, qint16 side2Gap);
  // False when the best periods count; else the amount each kind column gains before it
  // is floored at 0.
  bool FlooredOffsets(int player, std::array<qint64, 4>& offsets) const;
  // The total of won points by kind once adjusted, in any regime.
  qint32 AdjustedTotal(int player, const Points& won);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The confidence points a player put on a game, or -1 when confidence scoring is off, the
// game lies before the bracket's first round or its slot is past the teams playing.
int GameConfidencePoints(const pool::State& pool, int game, int player);

}  // namespace scoring
