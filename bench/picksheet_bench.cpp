// Every player's pick sheet on paper as a user meets it: one whole pooltool process a run,
// `pooltool print POOL PP --select all --pdf OUT.pdf` (and with --printer, the same sent to
// the printer layer's file through --printer-file), on pools made as a user makes them
// (new, add-players --seed 1, play --through-round 2 --seed 7). Prints each run's CPU
// seconds (user and system) and peak resident memory, then the best of the runs.
//
//   picksheet_bench [--runs N] [--printer] [PLAYERS...]   (default 5 runs; 100 1000 9999)
#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

#include "bench/benchpool.h"

extern char** environ;

namespace {

struct Cost {
  double Seconds = 0;  // user and system
  long PeakKb = 0;
};

// One whole process of pooltool; nothing when it could not run or failed.
std::optional<Cost> Measure(const QStringList& args) {
  std::vector<QByteArray> bytes{bench::PoolToolPath().toLocal8Bit()};
  for (const QString& a : args) bytes.push_back(a.toLocal8Bit());
  std::vector<char*> argv;
  for (QByteArray& b : bytes) argv.push_back(b.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return std::nullopt;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return Cost{seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_maxrss};
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int runs = 5;
  bool printer = false;
  QList<int> counts;
  const QStringList args = app.arguments().mid(1);
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--runs") && i + 1 < args.size()) {
      runs = std::max(1, args[++i].toInt());
    } else if (args[i] == QLatin1String("--printer")) {
      printer = true;
    } else if (args[i].toInt() > 0) {
      counts << args[i].toInt();
    } else {
      bench::Out() << "usage: picksheet_bench [--runs N] [--printer] [PLAYERS...]\n";
      return 2;
    }
  }
  if (counts.isEmpty()) counts = {100, 1000, 9999};
  QTemporaryDir dir;
  for (int players : counts) {
    const QString pool = dir.filePath(QStringLiteral("pool%1.bpm").arg(players));
    if (!bench::MakePool("picksheet_bench", pool, players) ||
        !bench::RunPooltool("picksheet_bench", {QStringLiteral("play"), pool, QStringLiteral("--through-round"),
                                                QStringLiteral("2"), QStringLiteral("--seed"), QStringLiteral("7")})) {
      return 1;
    }
    const QString out = dir.filePath(QStringLiteral("sheets.pdf"));
    const QStringList print = {QStringLiteral("print"), pool, QStringLiteral("PP"), QStringLiteral("--select"),
                               QStringLiteral("all"), printer ? QStringLiteral("--printer-file") : QStringLiteral("--pdf"),
                               out};
    Cost best{1e9, 0};
    for (int run = 1; run <= runs; ++run) {
      const std::optional<Cost> cost = Measure(print);
      if (!cost) {
        bench::Out() << "picksheet_bench: pooltool " << print.join(QLatin1Char(' ')) << " failed\n";
        return 1;
      }
      bench::Out() << players << " players, run " << run << ": " << QString::number(cost->Seconds, 'f', 2)
                   << " CPU-s, peak " << cost->PeakKb / 1024 << " MB\n";
      bench::Out().flush();
      best.Seconds = std::min(best.Seconds, cost->Seconds);
      best.PeakKb = std::max(best.PeakKb, cost->PeakKb);
    }
    bench::Out() << players << " players " << (printer ? "to the printer" : "to PDF") << ": best "
                 << QString::number(best.Seconds, 'f', 2) << " CPU-s, peak " << best.PeakKb / 1024 << " MB\n";
  }
  return 0;
}
