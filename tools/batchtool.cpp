#include "tools/batchtool.h"
#include "tools/toolstreams.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace pooltool {

const char* const kBatchArguments = "RUNS.json [--jobs N]";

namespace {

int BatchUsage(const QString& why) {
  Err() << "pooltool: " << why << "\nusage: pooltool batch " << kBatchArguments << "\n";
  return 2;
}

// A run in progress: its process and the read ends of the pipes its output goes to. A
// pipe, not a file: a run that lowers its own file-size limit would cut a file short.
struct BatchRun {
  qsizetype Index = 0;
  pid_t Pid = -1;
  int Ended = -1;  // readable once the run has ended; -1 where the kernel has no process handles
  int Out = -1;    // -1 once at its end
  int Err = -1;
  QByteArray OutBytes;
  QByteArray ErrBytes;
};

// Reads what the pipe holds now, without waiting; closes it at its end.
void DrainPipe(int& fd, QByteArray& bytes) {
  char buffer[65536];
  while (fd >= 0) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      bytes.append(buffer, n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      return;
    } else {
      close(fd);
      fd = -1;
    }
  }
}

void CloseRun(BatchRun& run) {
  for (int* fd : {&run.Ended, &run.Out, &run.Err}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
}

// The command line in a process of its own, its output into the two pipes; never returns.
[[noreturn]] void RunChild(const QStringList& line, int out, int err, pid_t parent,
                           const std::function<int(const QStringList&)>& run) {
  // A batch that is killed (a test that gave up on it) takes its runs with it.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) std::_Exit(1);
  if (dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0) std::_Exit(1);
  close(out);
  close(err);
  const int code = run(line);
  Out().flush();
  Err().flush();
  std::exit(code);
}

// Forks the run of line; false (and errno) when it could not start.
bool StartRun(const QStringList& line, pid_t self, const std::function<int(const QStringList&)>& run,
              BatchRun& started) {
  int out[2] = {-1, -1};
  int err[2] = {-1, -1};
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    const int why = errno;
    for (int fd : {out[0], out[1], err[0], err[1]}) {
      if (fd >= 0) close(fd);
    }
    errno = why;
    return false;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    close(out[0]);
    close(err[0]);
    RunChild(line, out[1], err[1], self, run);
  }
  const int why = errno;
  close(out[1]);
  close(err[1]);
  if (pid < 0) {
    close(out[0]);
    close(err[0]);
    errno = why;
    return false;
  }
  started.Pid = pid;
  started.Out = out[0];
  started.Err = err[0];
  fcntl(started.Out, F_SETFL, O_NONBLOCK);
  fcntl(started.Err, F_SETFL, O_NONBLOCK);
  started.Ended = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  return true;
}

// Waits until a pipe has something to read or a run has ended, then reads what came; the
// runs that ended (their output read whole) go to ended, with their wait status. False (and
// errno) when it cannot wait.
bool CollectEnded(std::map<pid_t, BatchRun>& running, std::vector<std::pair<BatchRun, int>>& ended) {
  std::vector<pollfd> watched;
  for (const auto& [pid, run] : running) {
    for (int fd : {run.Ended, run.Out, run.Err}) {
      if (fd >= 0) watched.push_back(pollfd{fd, POLLIN, 0});
    }
  }
  if (poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR) return false;
  for (auto it = running.begin(); it != running.end();) {
    BatchRun& run = it->second;
    DrainPipe(run.Out, run.OutBytes);
    DrainPipe(run.Err, run.ErrBytes);
    // Without a process handle a run has ended when both its pipes have (or a process it
    // started still holds them: then the wait below waits for the run alone).
    bool over = run.Out < 0 && run.Err < 0;
    if (run.Ended >= 0) {
      pollfd handle{run.Ended, POLLIN, 0};
      over = poll(&handle, 1, 0) > 0;
    }
    int status = 0;
    if (!over || waitpid(run.Pid, &status, 0) != run.Pid) {
      ++it;
      continue;
    }
    // What it wrote before it ended is in the pipes; a process it left behind may write on.
    DrainPipe(run.Out, run.OutBytes);
    DrainPipe(run.Err, run.ErrBytes);
    CloseRun(run);
    ended.emplace_back(std::move(run), status);
    it = running.erase(it);
  }
  return true;
}

}  // namespace

int Batch(const QStringList& args, const std::function<int(const QStringList&)>& run) {
  QString path;
  int jobs = 4;
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--jobs") && i + 1 < args.size()) {
      bool ok = false;
      jobs = args[++i].toInt(&ok);
      if (!ok || jobs < 1) return BatchUsage(QStringLiteral("--jobs takes a number from 1"));
    } else if (path.isEmpty() && !args[i].startsWith(QLatin1Char('-'))) {
      path = args[i];
    } else {
      return BatchUsage(QStringLiteral("batch takes one file of runs"));
    }
  }
  if (path.isEmpty()) return BatchUsage(QStringLiteral("batch needs a file of runs"));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    Err() << "pooltool: cannot read " << path << "\n";
    return 1;
  }
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
  file.close();
  if (!document.isArray()) {
    Err() << "pooltool: " << path << " is not a JSON array of runs: " << error.errorString() << "\n";
    return 1;
  }
  QList<QStringList> lines;
  for (const QJsonValue& entry : document.array()) {
    QStringList line;
    for (const QJsonValue& word : entry.toArray()) {
      if (!word.isString()) break;
      line << word.toString();
    }
    if (!entry.isArray() || line.isEmpty() || line.size() != entry.toArray().size()) {
      Err() << "pooltool: run " << lines.size() + 1 << " of " << path << " is not a non-empty array of strings\n";
      return 1;
    }
    lines << line;
  }

  // Nothing buffered may be copied into the runs.
  Out().flush();
  Err().flush();
  std::fflush(nullptr);
  const pid_t self = getpid();
  std::vector<QJsonObject> results(static_cast<size_t>(lines.size()));
  std::map<pid_t, BatchRun> running;
  qsizetype next = 0;
  bool failed = false;
  while (!failed && (next < lines.size() || !running.empty())) {
    while (next < lines.size() && static_cast<int>(running.size()) < jobs) {
      BatchRun started;
      started.Index = next;
      if (!StartRun(lines[next], self, run, started)) {
        Err() << "pooltool: cannot start run " << next + 1 << ": " << std::strerror(errno) << "\n";
        failed = true;
        break;
      }
      running[started.Pid] = std::move(started);
      ++next;
    }
    if (failed || running.empty()) break;
    std::vector<std::pair<BatchRun, int>> ended;
    if (!CollectEnded(running, ended)) {
      Err() << "pooltool: waiting for the runs: " << std::strerror(errno) << "\n";
      failed = true;
    }
    for (auto& [done, status] : ended) {
      QJsonObject result{{"exit", WIFEXITED(status) ? WEXITSTATUS(status) : -1},
                         {"out", QString::fromUtf8(done.OutBytes)},
                         {"err", QString::fromUtf8(done.ErrBytes)}};
      if (WIFSIGNALED(status)) result.insert(QStringLiteral("signal"), WTERMSIG(status));
      results[static_cast<size_t>(done.Index)] = result;
    }
  }
  if (failed) {
    for (auto& [pid, started] : running) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      CloseRun(started);
    }
    return 1;
  }
  QJsonArray all;
  for (const QJsonObject& result : results) all.append(result);
  const QByteArray json = QJsonDocument(all).toJson(QJsonDocument::Compact);
  std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
  std::fputc('\n', stdout);
  return 0;
}

}  // namespace pooltool
