#pragma once
// Standings baselines: every player's place recorded at a chosen moment, so the standings
// can show how far each player has moved since (the Mover/Loser column). After an
// all-players standings run the baseline step decides by the pool's baseline mode whether
// to record one now: at game counts, after asking, at once or never; it clears the
// baselines when every result is gone.
#include <QString>
#include <functional>

#include "pool/state.h"
#include "scoring/state.h"

namespace scoring {

// What the baseline step reads of the tournament template.
struct BaselineSeams {
  // The template's default baseline intervals: "Never", "Always Prompt" or game counts.
  std::function<QString()> TemplateBaselineIntervals;
};

// The slots above by name, for the seam census (core/seams.h).
template <class Visit>
void ForEachSlot(const BaselineSeams& h, Visit&& visit) {
  visit("TemplateBaselineIntervals", h.TemplateBaselineIntervals);
}
BaselineSeams& baselineSeams();

// The Mover/Loser column by the report records: season standings by report 17's column,
// current by report 2's, configurable by report 4's, never projected; current and
// configurable not in a head-to-head pool of more than one period. With the flag, entry
// 30 of the report's field list must also be set.
bool IsMoverLoserOn(const pool::State& pool, const QString& kind, bool onlyWhenSwitchedOn);

// The baseline step of a standings run (see above); with setActualBaseline the current
// places become the baseline at once.
void StandingsBaselinePrompt(pool::State& pool, const State& out, bool setActualBaseline);

// Asks, before a standings run of the kind, the question its baseline step would ask now
// (nothing when it would not ask): a job that keeps its answers (core::KeptAnswers) puts it
// before it writes anything, and the run's own step then takes that answer.
void AskBaselineQuestionAhead(const pool::State& pool, const QString& kind);

// "ACTUAL": both baselines := the current places; "PENDING": the latest becomes the prior
// one and the current places the latest; "CLEAR": both 0 and the date and time emptied.
void SetStandingsBaseline(pool::State& pool, const State& out, const QString& mode);

// Whether a decided-game count is one of the intervals (the manager's in mode "M", else
// the template's). A list that is not numbers is never one (mode "M" says so).
bool IsBaselineInterval(const pool::State& pool, int games);

// The movement since a prior place: 0 without one, else prior minus the place (up is positive).
int PlaceMovement(int prior, const QString& place);
// "(+2)", "(-2)", "NC (0)"; without a prior place "" on paper and "&nbsp;" in a web page.
QString PlaceChangeText(int prior, const QString& place, bool paperMode);

}  // namespace scoring
