#include "scoring/standings.h"

#include <optional>

#include "bracket/survivor.h"
#include "bracket/tournamentstage.h"
#include "core/account.h"
#include "core/feedback.h"
#include "core/state.h"
#include "core/text.h"
#include "scoring/games.h"
#include "scoring/ordering.h"
#include "scoring/places.h"
#include "scoring/rules.h"
#include "scoring/scoringpass.h"

namespace scoring {
namespace {

void Abort() { core::state().AbortRequested = QStringLiteral("Y"); }

// Every row to the hosted contest database in standings order. A failing call is
// reported once and ends the saving; the run goes on.
void SavePlaces(const PoolRules& rules, const State& out) {
  const int count = static_cast<int>(out.StandingsTable.size()) - 1;
  for (int i = 1; i <= count; ++i) {
    core::ShowProgressText(QStringLiteral("Saving to Database\r\n\r\n (Working on %1 of %2)").arg(i).arg(count));
    core::feedbackUi().ProcessEvents();
    const core::ProcResult result = core::ProcToLong(
        QStringLiteral("SavePlace"), SavePlaceParameters(rules.ContestID, out.StandingsTable[static_cast<size_t>(i)]));
    if (!result.Error.ok()) {
      core::ShowError(QStringLiteral("An error occurred trying to save the standings to the contest database.\r\n\r\n") +
                      core::ErrorTail(result.Error));
      return;
    }
  }
}

// The rows whose place number is within TopPlayerCount, in table order, up to the first
// row past it.
void BuildTopPlayersList(const PoolRules& rules, State& out) {
  const int count = static_cast<int>(out.StandingsTable.size()) - 1;
  out.TopPlayersList.assign(static_cast<size_t>(std::max(count, 0)) + 1, TopPlayerRow{});
  out.TopPlayerRows = 0;
  for (int j = 1; j <= count; ++j) {
    const StandingsRow& row = out.StandingsTable[static_cast<size_t>(j)];
    QString place = row.StandingsPlace;
    place.remove(QLatin1Char(' '));
    if (place.contains(QLatin1Char('t'))) place.chop(1);
    if (place.toInt() > rules.TopPlayerCount) break;
    TopPlayerRow& top = out.TopPlayersList[static_cast<size_t>(++out.TopPlayerRows)];
    top.TopPlace = row.StandingsPlace;
    switch (rules.TopPlayerField) {
      case 0: top.TopName = row.StandingsPlayerID; break;
      case 1:
      case 2:
      case 3: top.TopName = row.StandingsPlayerInfo[static_cast<size_t>(rules.TopPlayerField)]; break;
      default: break;
    }
    top.TopPoints = row.StandingsTotalPoints;
    if (row.StandingsPlayerNumber >= 2) top.TopPlayerNumber = QString::number(row.StandingsPlayerNumber);
  }
}

}  // namespace

StandingsHooks& standingsHooks() {
  static StandingsHooks hooks;
  return hooks;
}

QString SavePlaceParameters(qint32 contestId, const StandingsRow& row) {
  const QString place = row.StandingsPlace;
  return core::ProcParameter(QStringLiteral("int"), QString::number(contestId)) +
         core::ProcParameter(QStringLiteral("varchar"), core::TrimRight(row.StandingsPlayerID)) +
         core::ProcParameter(QStringLiteral("int"), QString::number(PlaceValue(place))) +
         core::ProcParameter(QStringLiteral("char"),
                             place.contains(QLatin1Char('t'), Qt::CaseInsensitive) ? QStringLiteral("t") : QString()) +
         core::ProcParameter(QStringLiteral("varchar"), QString::number(row.StandingsPlayerNumber)) +
         core::ProcParameter(QStringLiteral("int"), QString::number(row.StandingsTotalPoints));
}

namespace {

// `given`: the rules the caller decoded; without them the records are decoded here.
void Calculate(pool::State& pool, State& out, const PoolRules* given, bool withBaseline, bool setActualBaseline) {
  // A survivor pool whose period cannot be judged is refused; nothing else is touched. The
  // given rules hold the names the judging reads (each scenario of a run judges again).
  if (pool::IsSurvivorPool(pool)) {
    const bracket::SurvivorContext context = given
                                                 ? bracket::SurvivorContext::Of(pool, given->ShortNames, given->ByeSlot)
                                                 : bracket::SurvivorContext::Of(pool);
    if (!bracket::BuildSurvivorPickTable(false, pool, context)) {
      Abort();
      return;
    }
  }
  const bool allPlayers = out.CalcScope == QLatin1String("G");
  if (allPlayers) {
    // Every row is rewritten by the ordering; a table of the right size is reused so that
    // its texts are not freed and made again on every run.
    const size_t rows = static_cast<size_t>(std::max(pool.PlayerCount, 0)) + 1;
    if (out.StandingsTable.size() != rows) out.StandingsTable.assign(rows, StandingsRow{});
    for (StandingsRow& row : out.StandingsTable) row.StandingsPlace.clear();
  }

  const std::optional<PoolRules> decoded = given ? std::nullopt : std::optional<PoolRules>(DecodeRules(pool));
  const PoolRules& rules = given ? *given : *decoded;
  const CompletedGameCounts games = CountCompletedGames(pool, rules, out.StandingsKind);
  out.CompletedGames = games.CompletedGames;
  out.CurrentPeriodGames = games.CurrentPeriodGames;

  out.GameSeedTables.ClearPoolWide();
  bracket::BuildSeedTables(rules.Results, rules.SlotSeeds, out.GameSeedTables);
  FindGameUnderdogs(out.GameSeedTables);

  RunControl control;
  if (!ScorePlayers(pool, rules, out, control) || control.YieldPoint()) return;
  if (!allPlayers) return;

  out.TournamentStage = bracket::TournamentStage(pool).RoundsCompleted;
  if (!OrderByTotalPoints(pool, rules, out, control) || control.YieldPoint()) return;
  if (!CalculateTieBreakValues(rules, out, control) || control.YieldPoint()) return;
  if (!ResolveTies(rules, out, control)) return;
  if (out.PendingTieTotal && standingsHooks().ResolvePendingTieRanges) {
    // Wrong places must not reach a baseline, a top list or the database.
    const core::Status status = standingsHooks().ResolvePendingTieRanges(pool, out);
    if (!status.ok()) {
      core::ShowError(QStringLiteral("An error occurred trying to resort the ties.\r\n\r\n") + core::ErrorTail(status));
      Abort();
      return;
    }
  }
  if (control.YieldPoint()) return;

  // A scenario's places are hypothetical: the hosted standings keep the real ones.
  if (out.StandingsKind == QLatin1String("C") && core::state().BuildingWebSite && rules.ContestServerMode &&
      !out.ScenarioRun) {
    SavePlaces(rules, out);
  }
  if (withBaseline && standingsHooks().StandingsBaselinePrompt) {
    standingsHooks().StandingsBaselinePrompt(pool, out, setActualBaseline);
  }
  if (out.TopPlayersWanted != QLatin1String("Y")) return;
  if (out.StandingsKind == QLatin1String("A") && standingsHooks().SortConfigurableStandings) {
    standingsHooks().SortConfigurableStandings(pool, out);
  }
  BuildTopPlayersList(rules, out);
}

}  // namespace

void CalculateStandings(pool::State& pool, State& out, bool withBaseline, bool setActualBaseline) {
  Calculate(pool, out, nullptr, withBaseline, setActualBaseline);
}

void CalculateStandings(pool::State& pool, State& out, const PoolRules& rules, bool withBaseline,
                        bool setActualBaseline) {
  Calculate(pool, out, &rules, withBaseline, setActualBaseline);
}

void CalculateStandings(bool withBaseline, bool setActualBaseline) {
  CalculateStandings(pool::state(), state(), withBaseline, setActualBaseline);
}

}  // namespace scoring
