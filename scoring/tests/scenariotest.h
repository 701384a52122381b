#pragma once
// Pools at a given point of the tournament for the scenario tests, built on the standings
// tests' pool builder.
#include <QCryptographicHash>
#include <QString>
#include <vector>

#include "bracket/geometry.h"
#include "scoring/scenarios.h"
#include "scoring/tests/poolbuilder.h"

namespace scenariotest {

// The result in which the upper team of a game wins: the first position a first-round game
// covers, the upper feeder's result later on, side 0 in the final four.
inline int UpperWinner(const pool::State& pool, int game) {
  if (game <= 32) return bracket::PositionsCovered(game).first;
  if (game <= 60) return pool.Pairings.Winner(bracket::FeedingGames(game).first);
  return 0;
}

// Decides games first..last with the upper team winning.
inline void DecideUpper(scoringtest::PoolBuilder& b, int first, int last) {
  for (int game = first; game <= last; ++game) b.Result(game, UpperWinner(b.pool(), game));
}

// A scenario text from its codes, as the list holds it.
inline QString ScenarioText(const std::vector<int>& codes) {
  QString text;
  for (const int code : codes) text += scoring::ScenarioItem(code);
  return text.leftJustified(scoring::kScenarioTextLength);
}

inline QByteArray PairingsHash(const pool::State& pool) {
  return QCryptographicHash::hash(pool.Pairings.Image(), QCryptographicHash::Sha256);
}

}  // namespace scenariotest
