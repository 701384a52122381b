#pragma once
// The standings calculation: in one run it judges a survivor pool's current period,
// counts the decided games, builds the seed tables, scores every player (or one), orders
// the players with the tie breakers and places them, and then, as the caller asks, saves
// the places to the hosted contest database, runs the baseline step and lists the top
// players. It shows nothing but progress; callers read the tables afterwards.
//
// Callers set StandingsKind, CalcScope, CalcPlayer, TopPlayersWanted (scoring::State)
// and AbortRequested "N" (core) first; AbortRequested is "Y" afterwards when the run was
// refused or stopped, and then the tables must not be shown or saved.
#include <QString>
#include <functional>

#include "core/status.h"
#include "pool/state.h"
#include "scoring/state.h"

namespace scoring {

struct PoolRules;

// The steps of other parts of the engine that a run calls when they are installed.
struct StandingsHooks {
  // The standings-baseline step, after the places are known (withBaseline runs).
  std::function<void(pool::State& pool, State& out, bool setActualBaseline)> StandingsBaselinePrompt;
  // Reorders StandingsTable by the configurable standings' sort keys (kind "A").
  std::function<void(pool::State& pool, State& out)> SortConfigurableStandings;
  // The second stage of the tie resolution while PendingTieTotal is set.
  std::function<core::Status(pool::State& pool, State& out)> ResolvePendingTieRanges;
};

// The slots above by name, for the seam census (core/seams.h).
template <class Visit>
void ForEachSlot(const StandingsHooks& h, Visit&& visit) {
  visit("StandingsBaselinePrompt", h.StandingsBaselinePrompt);
  visit("SortConfigurableStandings", h.SortConfigurableStandings);
  visit("ResolvePendingTieRanges", h.ResolvePendingTieRanges);
}
StandingsHooks& standingsHooks();

// Runs the standings of a pool into `out`. A one-player run (CalcScope "I") scores that
// player only and leaves StandingsTable and TopPlayersList as they were.
void CalculateStandings(pool::State& pool, State& out, bool withBaseline, bool setActualBaseline);
// The same with the pool's rules decoded by the caller (DecodeRules), as they stand now.
void CalculateStandings(pool::State& pool, State& out, const PoolRules& rules, bool withBaseline,
                        bool setActualBaseline);
// The same on the open pool and the engine's live state.
void CalculateStandings(bool withBaseline = false, bool setActualBaseline = false);

// The SavePlace parameter text of a standings row: six parameters, values XML-escaped.
QString SavePlaceParameters(qint32 contestId, const StandingsRow& row);

}  // namespace scoring
