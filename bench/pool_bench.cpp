// A pool at the player limit on disk, as a user makes one (pooltool new, add-players with
// seed 1, play through round 2 with seed 7): it is opened, scored and saved as the program
// does each, several times, and `pooltool standings`, `pooltool dump --record setup` and
// `pooltool scenarios --max 32768` on one processor are timed as whole processes, runs of
// each taking turns. Prints the fastest and the median of each in wall and processor time
// (a shared machine's load shows in the first only), the peak memory of this process after
// one open, standings and save, and that of the pooltool processes, beside the file's size.
//
//   pool_bench [PLAYERS] [RUNS]      (default 9999 players, 7 runs)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <vector>

#include "bench/benchpool.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/threads.h"
#include "poolops/lifecycle.h"
#include "pool/state.h"
#include "scoring/standings.h"

extern char** environ;

namespace {

using bench::Out;

struct ProcessRun {
  double Seconds = 0;
  double CpuSeconds = 0;
  long PeakKilobytes = 0;
  bool Ok = false;
};

// pooltool with its output thrown away, timed from start to exit, with its peak memory;
// with oneProcessor, it may run on the first processor this process may use only.
ProcessRun SpawnPooltool(const QStringList& args, bool oneProcessor = false) {
  std::vector<QByteArray> words = {bench::PoolToolPath().toLocal8Bit()};
  for (const QString& a : args) words.push_back(a.toLocal8Bit());
  std::vector<char*> argv;
  for (QByteArray& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  ProcessRun run;
  // The child takes this process's affinity as it is when it starts.
  cpu_set_t mine;
  CPU_ZERO(&mine);
  const bool pinned = oneProcessor && sched_getaffinity(0, sizeof mine, &mine) == 0;
  if (pinned) {
    const cpu_set_t one = core::FirstProcessorOf(mine);
    sched_setaffinity(0, sizeof one, &one);
  }
  QElapsedTimer timer;
  timer.start();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  if (pinned) sched_setaffinity(0, sizeof mine, &mine);
  if (spawned == 0) {
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid) {
      run.Seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
      run.PeakKilobytes = usage.ru_maxrss;
      run.CpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
      run.Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

bool Failed() { return core::state().StepFailed == QLatin1String("Y"); }

void Standings() {
  scoring::State& s = scoring::state();
  s.StandingsKind = QStringLiteral("C");
  s.CalcScope = QStringLiteral("G");
  s.CalcPlayer = 0;
  core::state().AbortRequested = QStringLiteral("N");
  scoring::CalculateStandings();
}

struct Series {
  const char* Name;
  std::vector<double> Seconds;
  std::vector<double> CpuSeconds;
  void Add(double seconds, double cpu) {
    Seconds.push_back(seconds);
    CpuSeconds.push_back(cpu);
  }
};

void Print(const Series& s) {
  std::vector<double> v = s.Seconds;
  std::vector<double> c = s.CpuSeconds;
  std::sort(v.begin(), v.end());
  std::sort(c.begin(), c.end());
  Out() << QStringLiteral("  %1 fastest %2 ms, median %3 ms; cpu fastest %4 ms, median %5 ms\n")
               .arg(QLatin1String(s.Name), -34)
               .arg(v.front() * 1e3, 0, 'f', 1)
               .arg(v[v.size() / 2] * 1e3, 0, 'f', 1)
               .arg(c.front() * 1e3, 0, 'f', 1)
               .arg(c[c.size() / 2] * 1e3, 0, 'f', 1);
}

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Runs a step into a series: its wall and processor seconds.
void Timed(Series& series, const std::function<void()>& step) {
  QElapsedTimer timer;
  const double cpu = ProcessCpuSeconds();
  timer.start();
  step();
  series.Add(static_cast<double>(timer.nsecsElapsed()) / 1e9, ProcessCpuSeconds() - cpu);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  const int players = args.size() > 1 ? args[1].toInt() : 9999;
  const int runs = args.size() > 2 ? args[2].toInt() : 7;
  if (players < 1 || runs < 1) {
    Out() << "usage: pool_bench [PLAYERS] [RUNS]\n";
    return 2;
  }

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("bench.bk"));
  const QString copy = dir.filePath(QStringLiteral("saved.bk"));
  if (!bench::MakePool("pool_bench", path, players) ||
      !bench::RunPooltool("pool_bench", {QStringLiteral("play"), path, QStringLiteral("--through-round"), QStringLiteral("2"),
                                         QStringLiteral("--seed"), QStringLiteral("7")})) {
    return 1;
  }
  const qint64 fileSize = QFileInfo(path).size();

  // The folders of an installed program beside pooltool, so the pool opens as it would there.
  core::state().ProgramFolder = QFileInfo(bench::PoolToolPath()).absolutePath();
  core::InitAppFolders();
  core::AppSettings().SetDefaults();
  pool::InstallPoolServices();
  pool::state().StartupPhase = QStringLiteral("S");

  Series open{"open", {}, {}}, standings{"standings", {}, {}}, save{"save", {}, {}};
  long peakAfterOne = 0;
  for (int i = 0; i < runs; ++i) {
    Timed(open, [&] { poolops::OpenPool(path); });
    if (Failed()) {
      Out() << "pool_bench: " << path << " could not be opened\n";
      return 1;
    }
    Timed(standings, &Standings);
    pool::state().PoolFilePath = copy;
    Timed(save, [] { poolops::SavePool(QStringLiteral("TEMP")); });
    if (Failed()) {
      Out() << "pool_bench: " << copy << " could not be saved\n";
      return 1;
    }
    if (i == 0) peakAfterOne = PeakKilobytes();
  }

  Series standingsTool{"pooltool standings (whole process)", {}, {}}, dumpTool{"pooltool dump --record setup", {}, {}};
  Series scenariosTool{"pooltool scenarios, 1 processor", {}, {}};
  long toolPeak = 0;
  for (int i = 0; i < runs; ++i) {
    const ProcessRun s = SpawnPooltool({QStringLiteral("standings"), path});
    const ProcessRun d = SpawnPooltool({QStringLiteral("dump"), path, QStringLiteral("--record"), QStringLiteral("setup")});
    const ProcessRun c = SpawnPooltool({QStringLiteral("scenarios"), path, QStringLiteral("--max"), QStringLiteral("32768")}, true);
    if (!s.Ok || !d.Ok || !c.Ok) {
      Out() << "pool_bench: pooltool failed on " << path << "\n";
      return 1;
    }
    standingsTool.Add(s.Seconds, s.CpuSeconds);
    dumpTool.Add(d.Seconds, d.CpuSeconds);
    scenariosTool.Add(c.Seconds, c.CpuSeconds);
    toolPeak = std::max(toolPeak, s.PeakKilobytes);
  }

  Out() << "pool of " << pool::state().PlayerCount << " players, " << fileSize << " bytes, " << runs << " runs\n";
  for (const Series* s : {&open, &standings, &save, &standingsTool, &dumpTool, &scenariosTool}) Print(*s);
  Out() << QStringLiteral("  peak memory: this process after one open, standings and save %1 MB; pooltool standings %2 MB; "
                          "the file %3 MB\n")
               .arg(peakAfterOne / 1024.0, 0, 'f', 1)
               .arg(toolPeak / 1024.0, 0, 'f', 1)
               .arg(fileSize / 1048576.0, 0, 'f', 1);
  return 0;
}
