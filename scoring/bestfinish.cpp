#include "scoring/bestfinish.h"

#include <algorithm>
#include <memory>

#include <QScopeGuard>
#include <QStringBuilder>

#include "bracket/geometry.h"
#include "bracket/scores.h"
#include "bracket/tournamentstage.h"
#include "core/feedback.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/playertable.h"
#include "scoring/fastscenarios.h"
#include "scoring/ordering.h"
#include "scoring/rules.h"
#include "scoring/standings.h"

namespace scoring {
namespace {

ScenarioRunInfo& RunInfo() {
  static ScenarioRunInfo info;
  return info;
}

bool AbortRequested() { return core::state().AbortRequested == QLatin1String("Y"); }

void ReportError(const QString& sentence, const core::Status& status) {
  core::ShowMessage(sentence + QStringLiteral("\r\n\r\n") + core::ErrorTail(status), core::MB_ICONINFORMATION);
  core::state().AbortRequested = QStringLiteral("Y");
}

// After a standings pass run by the working window: its Cancel gets a chance to act.
bool StoppedAfterPass() {
  if (core::state().WorkingWindowActive) core::feedbackUi().ProcessEvents();
  return AbortRequested();
}

// Shown for every scenario the reference plays: made in one piece.
QString ScenarioProgressText(qint32 n) {
  return QLatin1String("Calculating current standings for scenario # ") % QString::number(n);
}

// Scenario n on its games: its items into their results, the standings, the fold.
void PlayOneScenario(const ScenarioGames& games, int itemCount, const QString& errorSentence, qint32 n, pool::State& work,
                  State& out, PoolRules* rules) {
  bool ok = false;
  const std::vector<int> items = ScenarioItems(out.CurrentScenario, itemCount, &ok);
  if (!ok) {
    ReportError(errorSentence, core::Status::Error(13, QStringLiteral("Type mismatch")));
    return;
  }
  ApplyScenarioResults(games, items, work);
  if (rules) RereadResults(*rules, work.Pairings, games.Games);
  core::ShowProgressText(ScenarioProgressText(n));
  RunScenarioStandings(work, out, rules);
  if (StoppedAfterPass()) return;
  SaveBestFinish(games.Stage, work, out, rules);
}

// The bracket stage's apply routine.
void ApplyBracketScenario(const QString& stage, int stageNumber, const QString& errorSentence, qint32 n,
                          pool::State& work, State& out, PoolRules* rules) {
  ScenarioGames games;
  games.Stage = stageNumber;
  games.Games = BracketStageGames(stage);
  PlayOneScenario(games, static_cast<int>(games.Games.size()), errorSentence, n, work, out, rules);
}

// The results of games 1..63 at [game]: the pool's straight results, or the snapshot's as
// its games are judged (a game awaiting its scores was not played before the scenarios).
std::array<qint16, 64> StraightResults(const pool::State& pool) {
  std::array<qint16, 64> results{};
  for (int game = 1; game <= 63; ++game) results[static_cast<size_t>(game)] = static_cast<qint16>(pool.Pairings.Winner(game));
  return results;
}
std::array<qint16, 64> SnapshotResults(const pool::State& pool) {
  std::array<qint16, 64> results{};
  for (int game = 1; game <= 63; ++game) {
    results[static_cast<size_t>(game)] = static_cast<qint16>(bracket::JudgedSnapshotResult(game, pool));
  }
  return results;
}

int HeadToHeadRoundOf(double stage) {
  if (stage < 0 || stage >= 5) return 0;
  return static_cast<int>(stage) + 1;
}

QString BracketStageOf(qint32 count) {
  if (count >= 256) return QStringLiteral("R3");
  if (count >= 16) return QStringLiteral("R4");
  if (count >= 4) return QStringLiteral("R5");
  if (count == 2) return QStringLiteral("R6");
  return QString();
}

int StageNumber(const QString& stage) { return stage.mid(1).toInt(); }

// The open games of head-to-head round `number` by the results snapshot of `work`.
ScenarioGames HeadToHeadScenarioGames(int number, const pool::State& work) {
  ScenarioGames games;
  games.HeadToHead = true;
  games.Stage = number;
  for (const HeadToHeadGame& g : HeadToHeadRoundGames(number)) {
    if (bracket::JudgedSnapshotResult(g.Game, work) == g.NotPlayed) games.Games.push_back(g.Game);
  }
  return games;
}

// A head-to-head scenario on the round's open games; the snapshot does not change while the
// scenarios are played, so a run finds them once.
void ApplyHeadToHead(const ScenarioGames& games, qint32 n, pool::State& work, State& out, PoolRules* rules) {
  PlayOneScenario(games, out.GamesLeftInRound, QStringLiteral("An error occurred interpreting the head-to-head results string."),
               n, work, out, rules);
}

// Plays the listed scenarios with the chosen engine; false when they were not all played.
bool PlayScenarios(const ScenarioGames& games, pool::State& work, State& out) {
  ScenarioRunInfo& info = RunInfo();
  const ScenarioOptions& options = scenarioOptions();
  if (options.Engine == ScenarioEngineKind::Fast) {
    const FastScenarioResult fast = PlayScenariosFast(games, work, out, options);
    if (fast.Played) {
      info.Fast = true;
      info.Threads = fast.Threads;
      info.Played = fast.Scenarios;
      return fast.Complete;
    }
    info.Declined = fast.Declined;
  }
  info.Threads = 1;
  // A scenario changes only its games' results: the rest of the rules is decoded once.
  PoolRules rules = DecodeRules(work);
  if (games.HeadToHead) {
    for (qint32 n = 1; n <= out.ScenarioCount; ++n) {
      out.CurrentScenario = out.ScenarioList[static_cast<size_t>(n)];
      ApplyHeadToHead(games, n, work, out, &rules);
      info.Played = n;
      if (AbortRequested()) return false;
    }
    return true;
  }
  const QString stage = QStringLiteral("R%1").arg(games.Stage);
  for (qint32 n = 1; n <= out.ScenarioCount; ++n) {
    out.CurrentScenario = out.ScenarioList[static_cast<size_t>(n)];
    if (games.Stage == 3) ApplyScenarioFromRound3(n, work, out, &rules);
    if (games.Stage == 4) ApplyScenarioFromRound4(n, work, out, &rules);
    if (games.Stage == 5) ApplyScenarioFromRound5(n, work, out, &rules);
    if (games.Stage == 6) ApplyScenarioRound6(n, work, out, &rules);
    info.Played = n;
    if (AbortRequested()) return false;
  }
  return true;
}

void MarkUnavailable(State& out) {
  for (size_t i = 1; i < out.BestFinishTable.size(); ++i) {
    out.BestFinishTable[i].BestPlace = QStringLiteral("--");
    out.BestFinishTable[i].WorstPlace = QStringLiteral("--");
  }
}

}  // namespace

ScenarioOptions& scenarioOptions() {
  static ScenarioOptions options;
  return options;
}

const ScenarioRunInfo& lastScenarioRun() { return RunInfo(); }

QString WorstPlaceText(int number, bool tied) { return PlaceText(number, tied); }

void ApplyScenarioResults(const ScenarioGames& games, const std::vector<int>& items, pool::State& pool) {
  const size_t count = std::min(games.Games.size(), items.size());
  for (size_t i = 0; i < count; ++i) {
    // Both results: a pool scored against the spread plays the scenario too.
    pool.Pairings.SetWinner(games.Games[i], items[i]);
    pool.Pairings.SetWinnerSpread(games.Games[i], items[i]);
  }
}

void RunScenarioStandings(pool::State& pool, State& out, const PoolRules* rules) {
  out.StandingsKind = QStringLiteral("C");
  out.CalcScope = QStringLiteral("G");
  out.CalcPlayer = 0;
  const bool scenarioRun = out.ScenarioRun;
  out.ScenarioRun = true;
  if (rules) {
    CalculateStandings(pool, out, *rules, false, false);
  } else {
    CalculateStandings(pool, out, false, false);
  }
  out.ScenarioRun = scenarioRun;
}

void ProcessBracketScenarios(const QString& stage, pool::State& work, State& out) {
  ScenarioGames games;
  games.Stage = StageNumber(stage);
  games.Games = BracketStageGames(stage);
  PlayScenarios(games, work, out);
}

void ApplyScenarioFromRound3(qint32 n, pool::State& work, State& out, PoolRules* rules) {
  ApplyBracketScenario(QStringLiteral("R3"), 3, QStringLiteral("An error occurred interpreting the round 3 results string."),
                       n, work, out, rules);
}
void ApplyScenarioFromRound4(qint32 n, pool::State& work, State& out, PoolRules* rules) {
  ApplyBracketScenario(QStringLiteral("R4"), 4, QStringLiteral("An error occurred interpreting the round 4 results string."),
                       n, work, out, rules);
}
void ApplyScenarioFromRound5(qint32 n, pool::State& work, State& out, PoolRules* rules) {
  ApplyBracketScenario(QStringLiteral("R5"), 5,
                       QStringLiteral("An error occurred interpreting the results string for round 5."), n, work, out,
                       rules);
}
void ApplyScenarioRound6(qint32 n, pool::State& work, State& out, PoolRules* rules) {
  ApplyBracketScenario(QStringLiteral("R6"), 6,
                       QStringLiteral("An error occurred interpreting the results string for round 6."), n, work, out,
                       rules);
}

bool ProcessHeadToHeadScenarios(const QString& round, pool::State& work, State& out) {
  const int number = StageNumber(round);
  out.ScenarioList.assign(static_cast<size_t>(std::max(out.ScenarioCount, 0)) + 1, QString());
  core::ShowProgressText(QStringLiteral("Calculating all possible scenarios remaining."));
  if (!CalculateHeadToHeadScenarios(number, work, out)) return false;
  if (AbortRequested()) return false;
  return PlayScenarios(HeadToHeadScenarioGames(number, work), work, out);
}

void ApplyHeadToHeadScenario(const QString& round, qint32 n, pool::State& work, State& out, PoolRules* rules) {
  ApplyHeadToHead(HeadToHeadScenarioGames(StageNumber(round), work), n, work, out, rules);
}

void SaveBestFinish(int stage, const pool::State& work, State& out, const PoolRules* rules) {
  const int players = work.PlayerCount;
  const bool headToHead = work.Setup.BracketOrHeadToHead().trimmed() != QLatin1String("B");
  // The first row of each player.
  std::vector<int> rowOf(static_cast<size_t>(players) + 1, 0);
  for (int r = static_cast<int>(out.StandingsTable.size()) - 1; r >= 1; --r) {
    const int p = out.StandingsTable[static_cast<size_t>(r)].StandingsPlayerNumber;
    if (p >= 1 && p <= players) rowOf[static_cast<size_t>(p)] = r;
  }
  const std::array<qint16, 64> results = StraightResults(work);
  const std::array<qint16, 64> snapshot = SnapshotResults(work);
  const SlotNames names = rules ? SlotNames(rules->SlotNames) : SlotNames(work.Pairings);
  RootForScenario scenario;
  scenario.HeadToHead = headToHead;
  scenario.Stage = stage;
  scenario.Results = results.data();
  scenario.Snapshot = snapshot.data();
  scenario.Names = &names;
  scenario.PendingTieTotal = out.PendingTieTotal;
  scenario.Tally = &out;

  for (int i = 1; i <= players && static_cast<size_t>(i) < out.BestFinishTable.size(); ++i) {
    const int j = rowOf[static_cast<size_t>(i)];
    if (j == 0) continue;
    const StandingsRow& row = out.StandingsTable[static_cast<size_t>(j)];
    QString place = core::TrimRight(row.StandingsPlace);
    ScenarioPlace x;
    x.Tied = place.endsWith(QLatin1Char('t'));
    if (x.Tied) place.chop(1);
    bool ok = false;
    x.Place = place.trimmed().toInt(&ok);
    if (!ok) {
      // The remaining players of this scenario are skipped.
      ReportError(QStringLiteral("An error occurred setting the best finish results."),
                  core::Status::Error(13, QStringLiteral("Type mismatch")));
      return;
    }
    x.Points = row.StandingsTotalPoints;
    x.Spread = static_cast<size_t>(i) < out.TieSpread.size() ? out.TieSpread[static_cast<size_t>(i)] : 0;
    BestFinishRow& best = out.BestFinishTable[static_cast<size_t>(i)];
    const auto record = [&] {
      const bool ranged = static_cast<size_t>(i) < out.TieRangeLow.size() && static_cast<size_t>(i) < out.TieRangeText.size();
      SaveRootFor(best, scenario, ranged ? out.TieRangeLow[static_cast<size_t>(i)] : QString(),
                  ranged ? out.TieRangeText[static_cast<size_t>(i)] : QString());
    };
    const auto clear = [&best] {
      best.RootForGames.clear();
      best.RootForTieBreak.clear();
    };
    const FoldResult folded = FoldBestFinish(best, x, headToHead, stage, record, clear);
    if (folded.BestReplaced) best.BestPlace = row.StandingsPlace;
    if (folded.WorstReplaced) best.WorstPlace = WorstPlaceText(best.WorstPlaceNumber, best.WorstPlaceTied);
  }
}

void CalculateBestFinish(pool::State& pool, State& out) {
  if (out.BestFinishValid) return;
  RunInfo() = ScenarioRunInfo{};
  const int players = std::max(pool.PlayerCount, 0);
  out.BestFinishTable.assign(static_cast<size_t>(players) + 1, BestFinishRow{});
  if (out.ScenariosUnavailable) {
    MarkUnavailable(out);
    return;
  }

  core::ShowProgressText(QStringLiteral("Calculating current standings baseline"));
  out.StandingsKind = QStringLiteral("C");
  out.CalcScope = QStringLiteral("G");
  out.CalcPlayer = 0;
  // The scenarios' standings read the players and write only their scores. They read the
  // period columns only for a season's earlier periods (1..SeasonCounter), the survivor
  // picks only in a survivor pool (either test of it) and the listing texts never: the copy
  // leaves out what this pool's standings never read. It is made on this thread, whose free
  // memory the run goes on to reuse: a thread of its own would hold it apart.
  const PoolRules rules = DecodeRules(pool);
  pool::PlayerColumnChoice wanted;
  wanted.Periods = rules.SeasonCounter > 0;
  wanted.Survivor = rules.SurvivorPool || pool::IsSurvivorPool(pool);
  wanted.Listing = false;
  pool::PlayerTable table = pool::CopyPlayerTable(pool.Players, wanted);
  CalculateStandings(pool, out, false, false);
  if (StoppedAfterPass()) return;
  for (int r = static_cast<int>(out.StandingsTable.size()) - 1; r >= 1; --r) {
    const StandingsRow& row = out.StandingsTable[static_cast<size_t>(r)];
    const int p = row.StandingsPlayerNumber;
    if (p < 1 || p > players) continue;
    out.BestFinishTable[static_cast<size_t>(p)].CurrentPlace = row.StandingsPlace;
    out.BestFinishTable[static_cast<size_t>(p)].CurrentPoints = row.StandingsTotalPoints;
  }

  // The scenarios are played on a copy; the snapshot in the open pool stays a second guard.
  pool::SaveResultsSnapshot(pool);
  // The rest is copied around an empty table, the pool's own set aside for the moment.
  // The guard puts it back even if the copy fails, so the open pool never loses its players.
  auto work = [&pool] {
    pool::PlayerTable own;
    std::swap(own, pool.Players);
    const auto restore = qScopeGuard([&] { std::swap(own, pool.Players); });
    return std::make_unique<pool::State>(pool);
  }();
  work->Players = std::move(table);
  work->Setup.SetInt(u"BreakTiesIfBreakerUnknown", 0);
  out.PendingTieTotal = false;
  if (work->Pairings.Int(u"Championship_Points") == 0) {
    for (const char16_t* breaker : {u"TieBreak1", u"TieBreak2", u"TieBreak3"}) {
      if (work->Setup.Int(breaker) == 1) out.PendingTieTotal = true;
    }
    if (out.PendingTieTotal) work->Pairings.SetInt(u"Championship_Points", 9999);
  }

  bool complete = true;
  if (work->Setup.BracketOrHeadToHead().trimmed() != QLatin1String("B")) {
    const int round = HeadToHeadRoundOf(bracket::TournamentStage(pool).RoundsCompleted);
    if (round != 0 && !ProcessHeadToHeadScenarios(QStringLiteral("R%1").arg(round), *work, out)) {
      complete = false;
      if (!AbortRequested()) MarkUnavailable(out);
    }
  } else {
    const QString stage = BracketStageOf(out.ScenarioCount);
    if (!stage.isEmpty()) {
      ScenarioGames games;
      games.Stage = StageNumber(stage);
      games.Games = BracketStageGames(stage);
      complete = PlayScenarios(games, *work, out);
    }
  }

  out.PendingTieTotal = false;
  pool::RestoreResultsSnapshot(pool);
  // The tables hold the last scenario's standings, and so do the scores they came from.
  std::swap(pool.PlayerScores, work->PlayerScores);
  RunInfo().Complete = complete;
  out.BestFinishValid = complete;
}

void CalculateBestFinish() { CalculateBestFinish(pool::state(), state()); }

}  // namespace scoring
