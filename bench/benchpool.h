#pragma once
// What the benchmarks share: their output, and the pools pooltool makes for them (the
// target defines POOLTOOL_PATH).
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace bench {

inline QTextStream& Out() {
  static QTextStream out(stdout);
  return out;
}

// Runs pooltool; false, having said so under the benchmark's name, when it fails.
inline bool RunPooltool(const char* benchmark, const QStringList& args) {
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start(QStringLiteral(POOLTOOL_PATH), args);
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
