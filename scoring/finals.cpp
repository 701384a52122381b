/*
 * Plays one possible ending of the last three games through the standings run, then puts the real
 * results back. The call for scenario 0 reads the real results and stores the team names in the
 * shared State; later scenarios reuse those names, so 0 must come first. The scenario number is
 * both an index into a list of champion and runner-up pairs and, by division and remainder, the
 * source of the game results, so the two must stay in step.
 */
#include "scoring/finals.h"

#include <utility>
#include <vector>

#include "bracket/geometry.h"
#include "core/feedback.h"
#include "core/state.h"
#include "scoring/bestfinish.h"
#include "scoring/pickstats.h"

namespace scoring {
namespace {

// Puts games 61-63 back as they were, straight and against the spread.
class FinalGamesGuard {
 public:
  // Keeps a reference, so the pairings must outlive the guard. Both result columns are saved
  // because SetResult overwrites both.
  explicit FinalGamesGuard(pool::PairingsRecord& pairings) : pairings_(pairings) {
    for (int game = 61; game <= 63; ++game) {
      straight_[static_cast<size_t>(game - 61)] = pairings.Winner(game);
      spread_[static_cast<size_t>(game - 61)] = pairings.WinnerSpread(game);
    }
  }
  ~FinalGamesGuard() {
    for (int game = 61; game <= 63; ++game) {
      pairings_.SetWinner(game, straight_[static_cast<size_t>(game - 61)]);
      pairings_.SetWinnerSpread(game, spread_[static_cast<size_t>(game - 61)]);
    }
  }
  FinalGamesGuard(const FinalGamesGuard&) = delete;
  FinalGamesGuard& operator=(const FinalGamesGuard&) = delete;

 private:
  pool::PairingsRecord& pairings_;
  std::array<int, 3> straight_{};
  std::array<int, 3> spread_{};
};

void SetResult(pool::PairingsRecord& pairings, int game, int code) {
  pairings.SetWinner(game, code);
  pairings.SetWinnerSpread(game, code);
}

}  // namespace

void LoadFinalsTeams(const pool::State& pool, State& out) {
  out.TeamPickTally.assign(65, 0);
  const SlotNames names(pool.Pairings);
  for (int region = 1; region <= 4; ++region) {
    out.RegionChampionName[static_cast<size_t>(region)] =
        PickedTeamName(region, pool.Pairings.Winner(56 + region), names, out);
  }
  const int semifinal1 = pool.Pairings.Winner(61);
  const int semifinal2 = pool.Pairings.Winner(62);
  // Game 61 joins regions 1 and 2, game 62 regions 3 and 4, so code 1 in game 62 gives region 4.
  // Any other code leaves the finalist's name as it was.
  if (semifinal1 == 0 || semifinal1 == 1) out.FinalistName[1] = out.RegionChampionName[static_cast<size_t>(1 + semifinal1)];
  if (semifinal2 == 0 || semifinal2 == 1) out.FinalistName[2] = out.RegionChampionName[static_cast<size_t>(3 + semifinal2)];
}

void CalculateFinalsScenario(pool::State& pool, State& out) {
  for (QString& text : out.FinalsScenarioText) text.clear();
  if (out.FinalsScenarioNumber == 0) {
    out.SavedSemifinalResults = {pool.Pairings.Winner(61), pool.Pairings.Winner(62)};
    LoadFinalsTeams(pool, out);
  }
  const QString r1 = out.RegionChampionName[1].trimmed();
  const QString r2 = out.RegionChampionName[2].trimmed();
  const QString r3 = out.RegionChampionName[3].trimmed();
  const QString r4 = out.RegionChampionName[4].trimmed();
  const QString f1 = out.FinalistName[1].trimmed();
  const QString f2 = out.FinalistName[2].trimmed();

  // Champion and runner-up of each scenario t, in the order of the descriptions.
  std::vector<std::pair<QString, QString>> finals;
  const int count = pool.FinalsScenarioCount;
  if (count == 2) {
    finals = {{f1, f2}, {f2, f1}};
  } else if (count == 4 && pool.DecidedSemifinal == 12) {
    finals = {{f1, r3}, {r3, f1}, {f1, r4}, {r4, f1}};
  } else if (count == 4 && pool.DecidedSemifinal == 34) {
    finals = {{r1, f2}, {f2, r1}, {r2, f2}, {f2, r2}};
  } else if (count == 8) {
    finals = {{r1, r3}, {r3, r1}, {r1, r4}, {r4, r1}, {r2, r3}, {r3, r2}, {r2, r4}, {r4, r2}};
  }
  const int t = out.FinalsScenarioNumber;
  // A count or decided semifinal that matches no case leaves the list empty, so the call ends here
  // with the texts cleared and no standings run.
  if (t < 0 || t >= static_cast<int>(finals.size())) return;
  for (size_t n = 0; n < finals.size(); ++n) {
    out.FinalsScenarioText[n + 1] = finals[n].first + QStringLiteral(" over ") + finals[n].second;
  }
  out.ScenarioChampion = finals[static_cast<size_t>(t)].first;
  out.ScenarioRunnerUp = finals[static_cast<size_t>(t)].second;
  const QString which = QString::number(t + 1) + QLatin1Char('(') + out.ScenarioChampion + QStringLiteral(" over ") +
                        out.ScenarioRunnerUp + QLatin1Char(')');
  core::ShowProgressText(QStringLiteral("Calculating standings for scenario #") + which);

  {
    // The guard's block closes before the events below are processed, so handlers run there meet
    // the real results.
    const FinalGamesGuard guard(pool.Pairings);
    if (count == 4 && pool.DecidedSemifinal == 12) {
      SetResult(pool.Pairings, 62, t / 2);
    } else if (count == 4) {
      SetResult(pool.Pairings, 61, t / 2);
    } else if (count == 8) {
      // Scenario 5 of 8: 5 / 4 = 1 gives game 61 to region 2, (5 / 2) % 2 = 0 gives game 62 to
      // region 3, and 5 % 2 = 1 gives the final to the second side, matching the pair {r3, r2}.
      SetResult(pool.Pairings, 61, t / 4);
      SetResult(pool.Pairings, 62, (t / 2) % 2);
    }
    SetResult(pool.Pairings, 63, count == 2 ? t : t % 2);
    RunScenarioStandings(pool, out);
  }
  if (core::state().WorkingWindowActive) core::feedbackUi().ProcessEvents();
  if (core::state().AbortRequested == QLatin1String("Y")) return;
  core::ShowProgressText(QStringLiteral("Updating report file for scenario #") + which);
}

}  // namespace scoring
