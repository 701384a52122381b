#pragma once
// The teams a player must root for: every scenario that gives a player its best finish is
// recorded in the player's best-finish row (bracket pools: champion, runner-up and the
// losers of the semifinals and regional finals; head-to-head pools: the winners of the
// round's open games), with the tie-breaker total it needs; RootForText turns the record
// into the "Root For" text of the reports.
#include <QString>

#include "scoring/pickstats.h"
#include "scoring/state.h"

namespace scoring {

// What a recorded scenario is read from.
struct RootForScenario {
  bool HeadToHead = false;
  int Stage = 0;                     // bracket stages 3..6; head-to-head rounds 1..5
  const qint16* Results = nullptr;   // [1..63] the scenario's results
  const qint16* Snapshot = nullptr;  // [1..63] the results before the scenarios
  const SlotNames* Names = nullptr;
  bool PendingTieTotal = false;
  State* Tally = nullptr;  // its TeamPickTally counts the name lookups of one call
};

// Records the scenario for the player at BestScenarioExtra; tieLow and tieRange are the
// player's tie range in this scenario (read only while a total is pending).
void SaveRootFor(BestFinishRow& row, const RootForScenario& scenario, const QString& tieLow, const QString& tieRange);

// SaveRootFor in two parts, for a bracket stage 3..6. The teams of a scenario recorded at
// `extra` go to the pair RootForPair gives (-1: none); each later record in that pair
// replaces all of them, so only a pair's last scenario need be named. The tie-breaker total
// goes to RootForTieBreak(k), k the record's extra.
int RootForPair(int stage, int extra);
void SaveBracketRootFor(BestFinishRow& row, const RootForScenario& scenario, int pair);
void SaveRootForTieBreak(BestFinishRow& row, int k, bool pendingTieTotal, const QString& tieLow,
                         const QString& tieRange);
// The tie-breaker total SaveRootForTieBreak stores for a record's tie range; null when it
// stores none.
QString RootForTieBreakText(bool pendingTieTotal, const QString& tieLow, const QString& tieRange);

// Adds the name of a game's scenario winner to RootForGames(k) unless the game was played
// before the scenarios; returns the new first flag.
bool AddRootForTeam(BestFinishRow& row, int k, int scenarioResult, int notPlayed, int snapshotResult, int region,
                    bool first, const RootForScenario& scenario);

// " & " + label + " Score: " + the recorded total, or "" when none was recorded.
QString TieBreakerScoreText(const BestFinishRow& row, int k, const QString& tieBreakerLabel);

// The "Root For" text of a player's row: lines joined by a line feed on paper and by
// "<br>" in a web page; "Doesn't matter" when every scenario gives the best finish.
QString RootForText(const BestFinishRow& row, bool headToHead, qint32 scenarioCount, bool paperMode,
                    const QString& tieBreakerLabel);

}  // namespace scoring
