// One standings run of a large pool: pooltool makes a pool and fills it with random
// consistent players, then the pool is opened as the program opens it, given results to
// the middle of round 2, every point scheme and a tie breaker still pending, and the
// standings are calculated several times. Prints the fastest and the median run.
//
//   standings_bench [PLAYERS] [RUNS]      (default 9999 players, 15 runs)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <ctime>
#include <vector>

#include "bracket/geometry.h"
#include "bench/benchpool.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/state.h"
#include "poolops/lifecycle.h"
#include "pool/state.h"
#include "scoring/standings.h"

namespace {

using bench::Out;

constexpr int kSeeds[16] = {1, 16, 8, 9, 5, 12, 4, 13, 6, 11, 3, 14, 7, 10, 2, 15};

// Seeds, team names, results to the middle of round 2 and every scheme switched on.
void PrepareMidTournament(pool::State& p) {
  QRandomGenerator random(2013);
  for (int slot = 1; slot <= 64; ++slot) {
    p.Pairings.SetTeamSeed(slot, kSeeds[(slot - 1) % 16]);
    p.Pairings.SetSlotName(slot, QStringLiteral("Team %1").arg(slot));
  }
  for (int game = 1; game <= 63; ++game) p.Pairings.SetWinner(game, bracket::NotPlayedCode(game));
  for (int game = 1; game <= 32; ++game) {
    const auto [first, last] = bracket::PositionsCovered(game);
    p.Pairings.SetWinner(game, random.bounded(4) == 0 ? last : first);
  }
  for (int game = 33; game <= 40; ++game) {
    const auto [upper, lower] = bracket::FeedingGames(game);
    p.Pairings.SetWinner(game, p.Pairings.Winner(random.bounded(2) == 0 ? upper : lower));
  }
  pool::SetupRecord& s = p.Setup;
  s.SetNumberOfTeams(64);
  s.SetInt(u"NumberOfTeamsPlaying", 64);
  s.SetText(u"BracketOrHeadToHead", QStringLiteral("B"));
  s.SetText(u"StandardScoring", QStringLiteral("Y"));
  s.SetText(u"SeedScoring", QStringLiteral("Y"));
  s.SetInt(u"SeedScoringType", 1);
  for (int k = 1; k <= 6; ++k) s.SetInt(QStringLiteral("Round%1_Seedplier").arg(k), k);
  s.SetText(u"UnderdogScoring", QStringLiteral("Y"));
  s.SetText(u"UnderdogScoringType", QStringLiteral("S"));
  s.SetText(u"UnderdogSeedScoringType", QStringLiteral("P"));
  s.SetText(u"ConfidenceScoring", QStringLiteral("Y"));
  // The tie-breaker game's total is not entered yet; pick percentage breaks ties meanwhile.
  s.SetInt(u"BreakTies", 0);
  s.SetInt(u"BreakTiesType", 1);
  s.SetInt(u"BreakTiesIfBreakerUnknown", 2);
  s.SetInt(u"TieBreak1", 1);
  s.SetInt(u"TieBreak2", 8);
  s.SetInt(u"TieBreak3", 7);
  p.Pairings.SetInt(u"Championship_Points", 0);
  for (int row = 1; row <= p.PlayerCount; ++row) {
    for (int slot = 1; slot <= 32; ++slot) p.Players.PlayersConfidence(row, slot) = static_cast<qint16>(slot);
  }
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Processor time of this thread in milliseconds: other work on a busy machine does not
// count against the run.
double ThreadMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Times {
  std::vector<double> Wall, Processor;
};

// Times `runs` standings runs, in milliseconds.
Times Time(int runs, bool pendingTieTotal) {
  Times times;
  for (int i = 0; i < runs; ++i) {
    scoring::State& s = scoring::state();
    s.StandingsKind = QStringLiteral("C");
    s.CalcScope = QStringLiteral("G");
    s.CalcPlayer = 0;
    s.PendingTieTotal = pendingTieTotal;
    core::state().AbortRequested = QStringLiteral("N");
    QElapsedTimer timer;
    const double processor = ThreadMilliseconds();
    timer.start();
    scoring::CalculateStandings();
    times.Wall.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    times.Processor.push_back(ThreadMilliseconds() - processor);
  }
  return times;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  const int players = args.size() > 1 ? args[1].toInt() : 9999;
  const int runs = args.size() > 2 ? args[2].toInt() : 15;
  if (players < 1 || runs < 1) {
    Out() << "usage: standings_bench [PLAYERS] [RUNS]\n";
    return 2;
  }

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("bench.bk"));
  if (!bench::MakePool("standings_bench", path, players)) return 1;

  // The folders of an installed program beside pooltool, so the pool opens as it would there.
  core::state().ProgramFolder = QFileInfo(bench::PoolToolPath()).absolutePath();
  core::InitAppFolders();
  core::AppSettings().SetDefaults();
  pool::InstallPoolServices();
  pool::state().StartupPhase = QStringLiteral("S");
  poolops::OpenPool(path);
  if (core::state().StepFailed == QLatin1String("Y")) {
    Out() << "standings_bench: " << path << " could not be opened\n";
    return 1;
  }
  PrepareMidTournament(pool::state());

  Time(2, false);  // warm-up
  Out() << "standings of " << pool::state().PlayerCount << " players, all schemes, " << runs << " runs\n";
  const struct {
    const char* name;
    bool pending;
  } kCases[] = {{"tie-breaker total not entered", false}, {"tie-breaker total pending    ", true}};
  for (const auto& c : kCases) {
    const Times t = Time(runs, c.pending);
    Out() << QStringLiteral("  %1: fastest %2 ms, median %3 ms (processor time: fastest %4 ms, median %5 ms)\n")
                 .arg(QLatin1String(c.name))
                 .arg(*std::min_element(t.Wall.begin(), t.Wall.end()), 0, 'f', 2)
                 .arg(Median(t.Wall), 0, 'f', 2)
                 .arg(*std::min_element(t.Processor.begin(), t.Processor.end()), 0, 'f', 2)
                 .arg(Median(t.Processor), 0, 'f', 2);
  }
  return 0;
}
