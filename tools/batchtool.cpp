#include "tools/batchtool.h"
#include "tools/toolstreams.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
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
#include <vector>

namespace pooltool {

const char* const kBatchArguments = "RUNS.json [--jobs N]";

namespace {

int BatchUsage(const QString& why) {
  Err() << "pooltool: " << why << "\nusage: pooltool batch " << kBatchArguments << "\n";
  return 2;
}

// What a run wrote into one of its output files.
QByteArray ReadAll(int fd) {
  QByteArray bytes;
  if (lseek(fd, 0, SEEK_SET) != 0) return bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.append(buffer, n);
  }
  return bytes;
}

struct Running {
  qsizetype Index = 0;
  int Out = -1;
  int Err = -1;
};

// The command line in a process of its own, its output into the two files; never returns.
[[noreturn]] void RunChild(const QStringList& line, const Running& files, pid_t parent,
                           const std::function<int(const QStringList&)>& run) {
  // A batch that is killed (a test that gave up on it) takes its runs with it.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) std::_Exit(1);
  if (dup2(files.Out, STDOUT_FILENO) < 0 || dup2(files.Err, STDERR_FILENO) < 0) std::_Exit(1);
  close(files.Out);
  close(files.Err);
  const int code = run(line);
  Out().flush();
  Err().flush();
  std::exit(code);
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
  std::map<pid_t, Running> running;
  qsizetype next = 0;
  bool failed = false;
  while (!failed && (next < lines.size() || !running.empty())) {
    while (next < lines.size() && static_cast<int>(running.size()) < jobs) {
      Running files;
      files.Index = next;
      files.Out = memfd_create("pooltool-out", MFD_CLOEXEC);
      files.Err = memfd_create("pooltool-err", MFD_CLOEXEC);
      const pid_t pid = files.Out < 0 || files.Err < 0 ? -1 : fork();
      if (pid == 0) RunChild(lines[next], files, self, run);
      if (pid < 0) {
        Err() << "pooltool: cannot start run " << next + 1 << ": " << std::strerror(errno) << "\n";
        if (files.Out >= 0) close(files.Out);
        if (files.Err >= 0) close(files.Err);
        failed = true;
        break;
      }
      running[pid] = files;
      ++next;
    }
    if (running.empty()) break;
    int status = 0;
    const pid_t pid = waitpid(-1, &status, 0);
    if (pid < 0) {
      if (errno == EINTR) continue;
      Err() << "pooltool: waiting for the runs: " << std::strerror(errno) << "\n";
      return 1;
    }
    const auto found = running.find(pid);
    if (found == running.end()) continue;
    const Running files = found->second;
    running.erase(found);
    QJsonObject result{{"exit", WIFEXITED(status) ? WEXITSTATUS(status) : -1},
                       {"out", QString::fromUtf8(ReadAll(files.Out))},
                       {"err", QString::fromUtf8(ReadAll(files.Err))}};
    if (WIFSIGNALED(status)) result.insert(QStringLiteral("signal"), WTERMSIG(status));
    results[static_cast<size_t>(files.Index)] = result;
    close(files.Out);
    close(files.Err);
  }
  if (failed) {
    for (const auto& [pid, files] : running) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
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
