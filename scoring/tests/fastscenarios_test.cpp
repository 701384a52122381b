// The fast scenario engine against the reference, which replays every scenario through
// the standings calculation: the same best-finish table on random pools of every kind,
// whatever the number of threads and the batch size.
#include <gtest/gtest.h>

#include <memory>

#include "core/text.h"
#include "scoring/bestfinish.h"
#include "scoring/standingssteps.h"
#include "scoring/tests/randompool.h"
#include "tests/support/support.h"

namespace {

// Every column of a row, one text, so that a difference shows which column it is.
QString Describe(const scoring::BestFinishRow& r) {
  QStringList parts = {r.BestPlace, r.WorstPlace, QString::number(r.BestPlaceNumber), QString::number(r.WorstPlaceNumber),
                       QString::number(r.BestPlaceTied), QString::number(r.WorstPlaceTied), QString::number(r.BestPoints),
                       QString::number(r.WorstPoints), r.CurrentPlace, QString::number(r.CurrentPoints),
                       QString::number(r.BestScenarioExtra)};
  for (int k = 0; k < 8; ++k) {
    parts << r.RootForChampion[static_cast<size_t>(k)] << r.RootForRunnerUp[static_cast<size_t>(k)]
          << r.RootForGames[static_cast<size_t>(k)] << r.RootForTieBreak[static_cast<size_t>(k)];
  }
  for (int k = 1; k <= 2; ++k) parts << r.RootForSemifinalLoser[static_cast<size_t>(k)];
  for (int k = 1; k <= 4; ++k) parts << r.RootForRegionLoser[static_cast<size_t>(k)];
  return parts.join(QLatin1Char('|'));
}

struct Outcome {
  QStringList rows;
  QStringList standings;  // the last scenario's table, row by row
  QStringList rootFor;
  bool fast = false;
  QString declined;
  bool valid = false;
  qint32 scenarios = 0;
};

class FastScenarios : public ::testing::Test {
 protected:
  void SetUp() override { scoring::InstallStandingsSteps(); }
  void TearDown() override {
    scoring::standingsHooks() = {};
    scoring::scenarioOptions() = {};
  }

  // The scenarios of a pool, listed once for the runs that compare the engines.
  static scoring::State Prepared(const pool::State& pool) {
    scoring::State s;
    EXPECT_EQ(scoring::PrepareScenarios(pool, s, 1 << 20), scoring::ScenarioAvailability::Available);
    return s;
  }

  Outcome Run(const pool::State& original, const scoring::State& prepared, scoring::ScenarioEngineKind engine,
              int threads, int batch, bool wide = true, int lanes = 16) {
    scoring::scenarioOptions() = {engine, threads, batch, wide, lanes};
    auto p = std::make_unique<pool::State>(original);
    const QByteArray before = scenariotest::PairingsHash(*p);
    scoring::State s;
    s.ScenarioList = prepared.ScenarioList;
    s.ScenarioCount = prepared.ScenarioCount;
    s.GamesLeftInRound = prepared.GamesLeftInRound;
    Outcome o;
    scoring::CalculateBestFinish(*p, s);
    EXPECT_EQ(scenariotest::PairingsHash(*p), before);
    o.fast = scoring::lastScenarioRun().Fast;
    o.declined = scoring::lastScenarioRun().Declined;
    o.valid = s.BestFinishValid;
    o.scenarios = s.ScenarioCount;
    const bool headToHead = p->Setup.BracketOrHeadToHead().trimmed() != QLatin1String("B");
    for (size_t i = 1; i < s.BestFinishTable.size(); ++i) {
      o.rows << Describe(s.BestFinishTable[i]);
      o.rootFor << scoring::RootForText(s.BestFinishTable[i], headToHead, s.ScenarioCount, false,
                                        QStringLiteral("Total"));
    }
    for (size_t r = 1; r < s.StandingsTable.size(); ++r) {
      const scoring::StandingsRow& row = s.StandingsTable[r];
      o.standings << QStringLiteral("%1 %2 %3").arg(row.StandingsPlace).arg(row.StandingsPlayerNumber).arg(row.StandingsTotalPoints);
    }
    return o;
  }

  void ExpectSame(const Outcome& reference, const Outcome& fast) {
    EXPECT_TRUE(fast.fast) << fast.declined.toStdString();
    EXPECT_EQ(fast.valid, reference.valid);
    ASSERT_EQ(fast.rows.size(), reference.rows.size());
    for (qsizetype i = 0; i < reference.rows.size(); ++i) {
      SCOPED_TRACE(QStringLiteral("player %1").arg(i + 1).toStdString());
      EXPECT_EQ(fast.rows[i], reference.rows[i]);
      EXPECT_EQ(fast.rootFor[i], reference.rootFor[i]);
    }
    EXPECT_EQ(fast.standings, reference.standings);
  }
};

TEST_F(FastScenarios, SameTablesAsTheReferenceOnRandomPools) {
  int headToHead = 0;
  int pending = 0;
  qint64 scenarios = 0;
  for (quint32 seed = 1; seed <= 220; ++seed) {
    SCOPED_TRACE(QStringLiteral("seed %1").arg(seed).toStdString());
    scenariotest::RandomPool pool = scenariotest::RandomPoolMaker(seed).Make();
    headToHead += pool.headToHead;
    pending += pool.pendingTotal;
    const scoring::State prepared = Prepared(pool.pool());
    const Outcome reference = Run(pool.pool(), prepared, scoring::ScenarioEngineKind::Reference, 1, 0);
    ASSERT_FALSE(reference.fast);
    ASSERT_TRUE(reference.valid);
    scenarios += reference.scenarios;
    ExpectSame(reference, Run(pool.pool(), prepared, scoring::ScenarioEngineKind::Fast, 1, 0));
    ExpectSame(reference, Run(pool.pool(), prepared, scoring::ScenarioEngineKind::Fast, 1, 0, false));
    ExpectSame(reference, Run(pool.pool(), prepared, scoring::ScenarioEngineKind::Fast, 3, 5));
    // Blocks of several scenarios per worker: the workers pass each other their bounds.
    ExpectSame(reference, Run(pool.pool(), prepared, scoring::ScenarioEngineKind::Fast, 2, 64));
    if (HasFailure()) return;
  }
  EXPECT_TRUE(testsupport::answerer().Boxes().empty());
  // Every kind came up often enough to mean something.
  EXPECT_GE(headToHead, 40);
  EXPECT_GE(pending, 60);
  EXPECT_GE(scenarios, 10000);
}

// The tie breaking a new pool has (ties broken, the final's total not yet entered) on pools
// of hundreds of players, so that long runs of equal totals and equal guesses are ordered:
// the total first with each other breaker after it, and each breaker before it.
TEST_F(FastScenarios, SameTablesAsTheReferenceWithThePendingTotalBesideEachBreaker) {
  struct Case {
    int first, second;
  };
  std::vector<Case> cases = {{1, 0}, {1, 1}};
  for (int type = 2; type <= 8; ++type) {
    cases.push_back({1, type});
    cases.push_back({type, 1});
  }
  quint32 seed = 500;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "breakers " << c.first << ", " << c.second << ", seed " << seed);
    scenariotest::RandomPool pool = scenariotest::RandomPoolMaker(seed++, 150, 300).Make();
    pool::SetupRecord& s = pool.pool().Setup;
    s.SetInt(u"BreakTies", 0);
    s.SetInt(u"BreakTiesType", 1);
    s.SetInt(u"BreakTiesIfBreakerUnknown", 2);
    s.SetInt(u"TieBreak1", c.first);
    s.SetInt(u"TieBreak2", c.second);
    s.SetInt(u"TieBreak3", 0);
    pool.pool().Pairings.SetInt(u"Championship_Points", 0);
    const scoring::State prepared = Prepared(pool.pool());
    const Outcome reference = Run(pool.pool(), prepared, scoring::ScenarioEngineKind::Reference, 1, 0);
    ASSERT_TRUE(reference.valid);
    ExpectSame(reference, Run(pool.pool(), prepared, scoring::ScenarioEngineKind::Fast, 1, 0));
    // The plain steps and the eight-lane ones beside the processor's widest.
    ExpectSame(reference, Run(pool.pool(), prepared, scoring::ScenarioEngineKind::Fast, 1, 0, false));
    ExpectSame(reference, Run(pool.pool(), prepared, scoring::ScenarioEngineKind::Fast, 1, 0, true, 8));
    ExpectSame(reference, Run(pool.pool(), prepared, scoring::ScenarioEngineKind::Fast, 4, 3));
    ExpectSame(reference, Run(pool.pool(), prepared, scoring::ScenarioEngineKind::Fast, 3, 96));
    if (HasFailure()) return;
  }
}

}  // namespace
