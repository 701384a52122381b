// The pool manager's start as a user meets it: a fresh process of the real program, opened on
// a pool given on its command line (as a double-clicked pool starts it), offscreen, timed from
// the moment it is started to the end of the main window's first paint. The user's folder has
// the "splash.fast" marker, so the splash's own interval is not counted; the start-up checks
// of the network are off (their defaults). The paint is seen by a small preloaded library
// (paintprobe) that names each window whose backing store Qt flushes; the program itself is
// not told it is being timed. Pools are made by pooltool (new, add-players --seed 1, play
// through round 2 --seed 7). Runs alternate over the pools and the programs given, so a
// before/after pair is taken in the same minutes; prints the fastest and the median of each.
//
//   startup_bench [--runs R] [--program PATH]... [--home DIR] [--shots DIR] [PLAYERS]...
//       (default: 5 runs, build/bin/bkpro2013, 10 1000 9999 players; --home keeps the user's
//       folder and the pools there, for a profile of the same start; --shots saves each
//       program's first painted main window of each pool, P<program>-<players>.png, from a
//       start of its own before the timed ones)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "bench/benchpool.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/state.h"

extern char** environ;

namespace {

using bench::Out;

constexpr int kProbeFd = 3;
constexpr int kPaintTimeoutMs = 120000;
const QByteArray kMainWindow = "frmMainWindow";

QString BenchFolder() { return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath(); }

// The benchmark's pool: as a user's pool two rounds into the tournament.
bool MakePlayedPool(const QString& path, int players) {
  const auto run = [](const QStringList& args) { return bench::RunPooltool("startup_bench", args); };
  return run({QStringLiteral("new"), path}) &&
         run({QStringLiteral("add-players"), path, QString::number(players), QStringLiteral("--seed"), QStringLiteral("1")}) &&
         run({QStringLiteral("play"), path, QStringLiteral("--through-round"), QStringLiteral("2"), QStringLiteral("--seed"),
              QStringLiteral("7")});
}

// A user who has run the program before: settings stored, no welcome, no last pool of its
// own, the splash marker in the user data folder.
bool PrepareUser(const QString& home, const QString& programFolder) {
  qputenv("HOME", home.toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
  qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toLocal8Bit());
  core::state().ProgramFolder = programFolder;
  core::InitAppFolders();
  core::AppSettings().SetDefaults();
  core::AppSettings().SetValue(QStringLiteral("Open Last File"), QStringLiteral("N"));
  core::WriteSettings();
  QFile marker(core::AppFilePath(core::FILE_FAST_SPLASH));
  if (!marker.open(QIODevice::WriteOnly)) {
    Out() << "startup_bench: cannot write " << marker.fileName() << "\n";
    return false;
  }
  return true;
}

std::vector<std::string> ChildEnvironment(const QString& probe) {
  std::vector<std::string> env;
  const char* const replaced[] = {"QT_QPA_PLATFORM=", "LD_PRELOAD=", "PAINT_PROBE_FD=", "PAINT_PROBE_SHOT="};
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    if (std::none_of(std::begin(replaced), std::end(replaced), [&](const char* r) { return entry.rfind(r, 0) == 0; })) {
      env.push_back(entry);
    }
  }
  env.push_back("QT_QPA_PLATFORM=offscreen");
  env.push_back("LD_PRELOAD=" + probe.toStdString());
  env.push_back("PAINT_PROBE_FD=" + std::to_string(kProbeFd));
  return env;
}

// One start, in milliseconds from the spawn: to the program's libraries loaded and relocated
// (the probe's own start), and to the end of the main window's first flush.
// The processor time the process used up to the kill that follows the paint (user and
// system) is the figure that a loaded machine disturbs least.
struct Start {
  double Loaded = 0;
  double Painted = 0;
  double Cpu = 0;
};

std::optional<Start> TimeOneStart(const QString& program, const QString& pool, std::vector<std::string>& env) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], kProbeFd);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const std::string programPath = program.toStdString();
  const std::string poolPath = pool.toStdString();
  std::vector<char*> argv{const_cast<char*>(programPath.c_str()), const_cast<char*>(poolPath.c_str()), nullptr};
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  QElapsedTimer timer;
  timer.start();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, programPath.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    Out() << "startup_bench: cannot start " << program << ": " << strerror(spawned) << "\n";
    return std::nullopt;
  }

  std::optional<Start> result;
  Start start;
  QByteArray seen;
  while (!result) {
    pollfd fd{pipeFds[0], POLLIN, 0};
    const qint64 left = kPaintTimeoutMs - timer.elapsed();
    if (left <= 0 || poll(&fd, 1, static_cast<int>(left)) <= 0) {
      Out() << "startup_bench: " << program << " drew no main window in " << kPaintTimeoutMs / 1000 << " s\n";
      break;
    }
    char buffer[512];
    const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Out() << "startup_bench: " << program << " ended before it drew its main window\n";
      break;
    }
    seen.append(buffer, n);
    for (qsizetype end; !result && (end = seen.indexOf('\n')) >= 0; seen.remove(0, end + 1)) {
      const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
      if (seen.left(end) == "loaded") start.Loaded = ms;
      if (seen.left(end) == kMainWindow) {
        start.Painted = ms;
        result = start;
      }
    }
  }
  kill(pid, SIGKILL);
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  if (result) {
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    result->Cpu = ms(usage.ru_utime) + ms(usage.ru_stime);
  }
  close(pipeFds[0]);
  return result;
}

QString Ms(double ms) { return QString::number(ms, 'f', 1); }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  int runs = 5;
  QStringList programs;
  QString keptHome;
  QString shots;
  std::vector<int> sizes;
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--runs") && i + 1 < args.size()) {
      runs = args[++i].toInt();
    } else if (args[i] == QLatin1String("--program") && i + 1 < args.size()) {
      programs << QFileInfo(args[++i]).absoluteFilePath();
    } else if (args[i] == QLatin1String("--shots") && i + 1 < args.size()) {
      shots = QFileInfo(args[++i]).absoluteFilePath();
    } else if (args[i] == QLatin1String("--home") && i + 1 < args.size()) {
      keptHome = QFileInfo(args[++i]).absoluteFilePath();
    } else {
      bool ok = false;
      sizes.push_back(args[i].toInt(&ok));
      if (!ok || sizes.back() < 0) runs = 0;
    }
  }
  if (runs < 1) {
    Out() << "usage: startup_bench [--runs R] [--program PATH]... [--home DIR] [--shots DIR] [PLAYERS]...\n";
    return 2;
  }
  if (sizes.empty()) sizes = {10, 1000, 9999};
  if (programs.isEmpty()) programs << QDir::cleanPath(BenchFolder() + QStringLiteral("/../bin/bkpro2013"));
  const QString probe = BenchFolder() + QStringLiteral("/libpaintprobe.so");
  const QStringList needed = QStringList(programs) << probe;
  for (const QString& path : needed) {
    if (!QFileInfo(path).isFile()) {
      Out() << "startup_bench: " << path << " is not built\n";
      return 1;
    }
  }

  QTemporaryDir temporary;
  const QDir dir(keptHome.isEmpty() ? temporary.path() : keptHome);
  if (!dir.mkpath(QStringLiteral("."))) {
    Out() << "startup_bench: cannot make " << dir.path() << "\n";
    return 1;
  }
  std::vector<QString> pools;
  for (int players : sizes) {
    pools.push_back(dir.filePath(QStringLiteral("pool%1.bk").arg(players)));
    if (!MakePlayedPool(pools.back(), players)) return 1;
  }
  // Every program reads its shared data beside itself; the user's own folders are shared.
  if (!PrepareUser(dir.filePath(QStringLiteral("home")), QFileInfo(programs.front()).absolutePath())) return 1;
  std::vector<std::string> env = ChildEnvironment(probe);
  if (!shots.isEmpty()) {
    QDir().mkpath(shots);
    for (size_t pool = 0; pool < pools.size(); ++pool) {
      for (qsizetype program = 0; program < programs.size(); ++program) {
        std::vector<std::string> shotEnv = env;
        shotEnv.push_back(QStringLiteral("PAINT_PROBE_SHOT=%1/P%2-%3.png").arg(shots).arg(program + 1).arg(sizes[pool]).toStdString());
        if (!TimeOneStart(programs[program], pools[pool], shotEnv)) return 1;
      }
    }
  }

  // times[program][pool]: one start a run.
  std::vector<std::vector<std::vector<Start>>> times(programs.size(), std::vector<std::vector<Start>>(pools.size()));
  for (int run = 0; run < runs; ++run) {
    for (size_t pool = 0; pool < pools.size(); ++pool) {
      for (qsizetype program = 0; program < programs.size(); ++program) {
        const std::optional<Start> start = TimeOneStart(programs[program], pools[pool], env);
        if (!start) return 1;
        times[program][pool].push_back(*start);
      }
    }
  }
  for (qsizetype program = 0; program < programs.size(); ++program) {
    for (size_t pool = 0; pool < pools.size(); ++pool) {
      std::vector<Start>& t = times[program][pool];
      std::sort(t.begin(), t.end(), [](const Start& a, const Start& b) { return a.Painted < b.Painted; });
      const auto least = [&t](double Start::*figure) {
        double m = t.front().*figure;
        for (const Start& s : t) m = std::min(m, s.*figure);
        return m;
      };
      Out() << programs[program] << ", " << sizes[pool] << " players, start to the main window's first paint, " << runs
            << " runs: fastest " << Ms(t.front().Painted) << " ms, median " << Ms(t[t.size() / 2].Painted)
            << " ms (libraries loaded: fastest " << Ms(least(&Start::Loaded)) << " ms; processor time: least "
            << Ms(least(&Start::Cpu)) << " ms)\n";
    }
  }
  return 0;
}
