// The best-finish engines over a pool file from outside: the pool opened as the manager
// opens it, its scenarios listed (a few at most), then played by the fast engine and, when
// it took them, by the reference, which must find the same best and worst places; neither
// may change the pool.
#include <QScopeGuard>
#include <utility>

#include "core/state.h"
#include "fuzz/fuzzing.h"
#include "fuzz/poolinput.h"
#include "pool/state.h"
#include "scoring/bestfinish.h"
#include "scoring/rules.h"
#include "scoring/scenarios.h"
#include "scoring/standingssteps.h"
#include "scoring/state.h"

namespace {

// Scenarios played per input: each is played by the same code.
constexpr qint32 kMostScenarios = 64;

// The list is the prepared one: a copy for the first engine, the list itself for the last.
QStringList Played(pool::State& pool, const scoring::State& prepared, scoring::ScenarioTexts list,
                   scoring::ScenarioEngineKind engine) {
  scoring::scenarioOptions() = {engine, 1, 0, true};
  scoring::State s;
  s.ScenarioList = std::move(list);
  s.ScenarioCount = prepared.ScenarioCount;
  s.GamesLeftInRound = prepared.GamesLeftInRound;
  const QByteArray pairings = pool.Pairings.Image();
  scoring::CalculateBestFinish(pool, s);
  fuzzing::Expect(pool.Pairings.Image() == pairings, "playing the scenarios changed the pool's results");
  QStringList rows;
  rows << QString::number(s.BestFinishValid);
  for (size_t i = 1; i < s.BestFinishTable.size(); ++i) {
    const scoring::BestFinishRow& r = s.BestFinishTable[i];
    rows << QStringList{r.BestPlace, r.WorstPlace, QString::number(r.BestPoints), QString::number(r.WorstPoints),
                        r.CurrentPlace, QString::number(r.CurrentPoints)}
                .join(QLatin1Char('|'));
  }
  return rows;
}

// The pool, the engine chosen and the rules the standings keep from their last decode.
void Reset() {
  fuzzing::ResetPool();
  scoring::scenarioOptions() = {};
  scoring::ForgetDecodedRules();
}

}  // namespace

const fuzzing::Reader kPrepare("scoring::PrepareScenarios");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The target's state is reset when an input ends, before the core's; an input starts from
  // what the one before left (the open resets the pool).
  const fuzzing::Input scope;
  const auto leave = qScopeGuard(Reset);
  if (!fuzzing::OpenInputAsPool(data, size)) return 0;
  scoring::InstallStandingsSteps();
  pool::State& pool = pool::state();
  scoring::State prepared;
  kPrepare.Reached();
  if (scoring::PrepareScenarios(pool, prepared, kMostScenarios) != scoring::ScenarioAvailability::Available) return 0;
  const QStringList fast = Played(pool, prepared, prepared.ScenarioList, scoring::ScenarioEngineKind::Fast);
  // Where the fast engine left the scenarios to the reference (or none were played), the
  // reference has just played them: a second run would take the same steps on the same pool.
  if (!scoring::lastScenarioRun().Fast) return 0;
  const QStringList reference =
      Played(pool, prepared, std::move(prepared.ScenarioList), scoring::ScenarioEngineKind::Reference);
  fuzzing::Expect(fast == reference, "the fast engine and the reference found different finishes");
  return 0;
}
