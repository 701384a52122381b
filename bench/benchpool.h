#pragma once
// What the benchmarks share: their output, and the pools pooltool makes for them.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include "core/feedback.h"

namespace bench {

// Kilobytes of a /proc/self/status line ("VmRSS:", "VmHWM:").
inline qint64 StatusKb(const char* key) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (line.startsWith(key)) return line.mid(qstrlen(key) + 1).trimmed().split(' ').front().toLongLong();
  }
  return 0;
}

// Starts the peak (VmHWM) again from the resident size.
inline void ResetPeak() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (f.open(QIODevice::WriteOnly)) f.write("5");
}

inline QTextStream& Out() {
  static QTextStream out(stdout);
  return out;
}

// Feedback that says every message (a benchmark expects none) and answers every question
// with the one answer it was given; said counts the messages.
class SayingFeedback : public core::WindowlessFeedbackUi {
 public:
  explicit SayingFeedback(int answer) : answer_(answer) {}
  int MessageBox(const QString& prompt, int, const QString&) override {
    Out() << "  message: " << prompt.left(300) << "\n";
    Out().flush();
    ++said;
    return answer_;
  }
  int said = 0;

 private:
  int answer_;
};

// pooltool, in the build folder beside the benchmarks' own (build/bench/, build/tools/).
inline QString PoolToolPath() {
  const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
  return QDir::cleanPath(QFileInfo(self).absolutePath() + QStringLiteral("/../tools/pooltool"));
}

// Runs pooltool; false, having said so under the benchmark's name, when it fails.
inline bool RunPooltool(const char* benchmark, const QStringList& args) {
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start(PoolToolPath(), args);
  if (!process.waitForFinished(600000) || process.exitCode() != 0) {
    Out() << benchmark << ": pooltool " << args.join(QLatin1Char(' ')) << " failed\n";
    return false;
  }
  return true;
}

// A new pool with that many players of random consistent brackets, the same every time.
inline bool MakePool(const char* benchmark, const QString& path, int players) {
  return RunPooltool(benchmark, {QStringLiteral("new"), path}) &&
         RunPooltool(benchmark, {QStringLiteral("add-players"), path, QString::number(players), QStringLiteral("--seed"),
                                 QStringLiteral("1")});
}

}  // namespace bench
