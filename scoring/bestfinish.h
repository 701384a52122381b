#pragma once
// Best and worst finish: every scenario of the games left is played through the current
// standings of all players, and each player keeps the best and the worst place reached
// (with the points behind them) and the teams to root for in the best scenarios.
//
// The scenarios are played on a private copy of the pool: the open pool's results are
// never changed by a run, whatever way it ends. Two engines play them with the same
// results: the reference replays each scenario through the standings calculation; the fast
// engine scores only the scenario's games on a snapshot of the picks and folds the
// outcomes in scenario order (see fastscenarios.h).
#include <QString>

#include "pool/state.h"
#include "scoring/rootfor.h"
#include "scoring/scenarios.h"
#include "scoring/state.h"

namespace scoring {

struct PoolRules;

enum class ScenarioEngineKind { Fast, Reference };

struct ScenarioOptions {
  ScenarioEngineKind Engine = ScenarioEngineKind::Fast;
  int Threads = 0;    // 0: one per processor
  int BatchSize = 0;  // scenarios between two Cancel checks of the fast engine; 0: by pool size
  bool WideSteps = true;  // false: the fast engine takes its plain steps where the processor has wider ones
  int WidestLanes = 16;   // 8: the eight-lane steps even where the processor has sixteen
};
ScenarioOptions& scenarioOptions();

// How the last run went, for the developers' tools and the tests.
struct ScenarioRunInfo {
  bool Fast = false;      // the fast engine played the scenarios
  int Threads = 0;
  qint32 Played = 0;      // scenarios folded into the table
  bool Complete = false;  // every scenario was played
  QString Declined;       // why the fast engine left the pool to the reference
};
const ScenarioRunInfo& lastScenarioRun();

// Fills BestFinishTable for the pool; returns at once while BestFinishValid is set. Before
// it, ScenariosUnavailable, ScenarioCount, GamesLeftInRound and (bracket pools)
// ScenarioList must have been prepared (PrepareScenarios). BestFinishValid becomes true
// only when every scenario was played.
void CalculateBestFinish(pool::State& pool, State& out);
void CalculateBestFinish();

// One player's outcome in one scenario.
struct ScenarioPlace {
  qint32 Points = 0;
  int Place = 0;
  bool Tied = false;
  int Spread = 0;  // places the player can drop inside a tie of a pending total
};

// What folding a scenario into a player's best and worst did.
struct FoldResult {
  bool BestReplaced = false;
  bool WorstReplaced = false;
};

// Folds one scenario into a player's best and worst: an untied place beats the same place
// tied, more points break an equal best and fewer an equal worst, and among fully equal
// scenarios the first stays. `record()` must record the scenario's teams (SaveRootFor,
// reading BestScenarioExtra as the fold leaves it at that moment); `clear()` empties the
// recorded games and totals when a strictly better place is found. `Best` holds the
// members BestPlaceNumber, BestPlaceTied, BestPoints, BestScenarioExtra, WorstPlaceNumber,
// WorstPlaceTied and WorstPoints.
template <typename Best, typename Record, typename Clear>
FoldResult FoldBestFinish(Best& b, const ScenarioPlace& x, bool headToHead, int stage, Record&& record,
                          Clear&& clear) {
  FoldResult result;
  bool recorded = false;
  if (b.BestPlaceNumber != 0 && x.Place == b.BestPlaceNumber && x.Tied == b.BestPlaceTied) {
    ++b.BestScenarioExtra;
    if ((!headToHead && (stage == 5 || stage == 6)) || (headToHead && b.BestScenarioExtra < 9)) {
      record();
      recorded = true;
    }
  }
  const bool betterPlace = b.BestPlaceNumber == 0 || x.Place < b.BestPlaceNumber ||
                           (x.Place == b.BestPlaceNumber && b.BestPlaceTied && !x.Tied);
  const bool morePoints =
      x.Place == b.BestPlaceNumber && x.Tied == b.BestPlaceTied && x.Points > b.BestPoints;
  if (betterPlace || morePoints) {
    if (b.BestPlaceNumber != 0 && betterPlace) {
      clear();
      b.BestScenarioExtra = 0;
    }
    b.BestPlaceNumber = x.Place;
    b.BestPlaceTied = x.Tied;
    b.BestPoints = x.Points;
    result.BestReplaced = true;
    if (!headToHead || !recorded) record();
  }
  const int w = x.Place + x.Spread;
  if (b.WorstPlaceNumber == 0 || w > b.WorstPlaceNumber ||
      (w == b.WorstPlaceNumber && x.Tied && !b.WorstPlaceTied) ||
      (w == b.WorstPlaceNumber && x.Tied == b.WorstPlaceTied && x.Points < b.WorstPoints)) {
    b.WorstPlaceNumber = w;
    b.WorstPlaceTied = x.Tied;
    b.WorstPoints = x.Points;
    result.WorstReplaced = true;
  }
  return result;
}

// The worst place as the table shows it: the number with one leading blank, "t" when tied.
QString WorstPlaceText(int number, bool tied);

// The reference engine's steps, played on `work`, the private copy holding the results
// snapshot. Each stops once AbortRequested is "Y". `rules`, when given, are work's decoded
// before the run: a scenario brings its games' results up to date in them and the
// standings take them as they are.
void ProcessBracketScenarios(const QString& stage, pool::State& work, State& out);
void ApplyScenarioFromRound3(qint32 n, pool::State& work, State& out, PoolRules* rules = nullptr);
void ApplyScenarioFromRound4(qint32 n, pool::State& work, State& out, PoolRules* rules = nullptr);
void ApplyScenarioFromRound5(qint32 n, pool::State& work, State& out, PoolRules* rules = nullptr);
void ApplyScenarioRound6(qint32 n, pool::State& work, State& out, PoolRules* rules = nullptr);
// Builds the round's scenarios (CalculateHeadToHeadScenarios) and plays them; false when
// the round had none to play.
bool ProcessHeadToHeadScenarios(const QString& round, pool::State& work, State& out);
void ApplyHeadToHeadScenario(const QString& round, qint32 n, pool::State& work, State& out,
                             PoolRules* rules = nullptr);
// Folds the standings table of the scenario just computed into BestFinishTable; stage
// 3..6 for bracket stages, 1..5 for head-to-head rounds. The team names come from `rules`
// when given (work's, decoded), else from work's pairings.
void SaveBestFinish(int stage, const pool::State& work, State& out, const PoolRules* rules = nullptr);

// Sets a scenario's results into a pool, straight and against the spread.
void ApplyScenarioResults(const ScenarioGames& games, const std::vector<int>& items, pool::State& pool);
// The standings of all players as a scenario computes them (current standings, no
// baseline, no place saved), with the pool's rules when the caller has them decoded.
void RunScenarioStandings(pool::State& pool, State& out, const PoolRules* rules = nullptr);

}  // namespace scoring
