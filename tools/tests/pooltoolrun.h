#pragma once
// The pooltool the build made, run as a test's subprocess.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "pool/poolfile.h"
#include "tests/support/bytes.h"
#include "tests/support/support.h"

namespace tooltest {

// A version 2 pool file, as an old pool or last year's template may be: setup, pairings and
// report areas, then three 500-byte players.
inline QByteArray VersionTwoFile() {
  QByteArray file(3500 + 3 * 500, '\0');
  testsupport::PutInt16At(file, 72, 17174);
  testsupport::PutBytesAt(file, 76, "2.0");
  testsupport::PutBytesAt(file, 368, "Old Office Pool");
  for (int player = 1; player <= 3; ++player) {
    testsupport::PutBytesAt(file, 3501 + 500 * (player - 1), "Player " + QByteArray::number(player));
  }
  return file;
}

struct ToolRun {
  int exitCode = 0;
  QString out;
  QStringList lines;  // the output's lines, without the last line break
  QString err;
};

// The output's lines, without the last line break (no output: one empty line).
inline QStringList LinesOf(QString out) {
  if (out.endsWith(QLatin1Char('\n'))) out.chop(1);
  return out.split(QLatin1Char('\n'));
}

// Starts pooltool in the process made ready by the caller (its folder, environment, output)
// and waits for it to end.
inline ToolRun RunPooltoolIn(QProcess& process, const QStringList& args) {
  process.start(testsupport::PoolToolPath(), args);
  EXPECT_TRUE(process.waitForFinished(30000));
  ToolRun run{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()), {},
              QString::fromUtf8(process.readAllStandardError())};
  run.lines = LinesOf(run.out);
  return run;
}

// folder: the working directory, for relative paths in the arguments.
inline ToolRun Pooltool(const QStringList& args, const QString& folder = {}) {
  QProcess process;
  if (!folder.isEmpty()) process.setWorkingDirectory(folder);
  return RunPooltoolIn(process, args);
}

// Runs the pooltool program once per argument list, a few at a time; the runs in the
// lists' order. The program starts once (its batch command): each run is a process of its
// own, forked from it, so a run starts from the program's first state as it would alone.
inline std::vector<ToolRun> PooltoolAll(const QString& program, const QList<QStringList>& runs, int parallel = 4) {
  std::vector<ToolRun> results(static_cast<size_t>(runs.size()));
  if (runs.isEmpty()) return results;
  QJsonArray lines;
  for (const QStringList& run : runs) lines.append(QJsonArray::fromStringList(run));
  QTemporaryDir dir;
  const QString list = dir.filePath(QStringLiteral("runs.json"));
  QFile file(list);
  if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(lines).toJson()) < 0 || !file.flush()) {
    ADD_FAILURE() << "cannot write " << qPrintable(list);
    return results;
  }
  file.close();
  QProcess process;
  process.start(program, {QStringLiteral("batch"), list, QStringLiteral("--jobs"), QString::number(parallel)});
  // As long as the runs took a wave at a time.
  const int waves = static_cast<int>((runs.size() + parallel - 1) / parallel);
  EXPECT_TRUE(process.waitForFinished(60000 * waves)) << "the batch of " << runs.size() << " runs did not end";
  const QByteArray out = process.readAllStandardOutput();
  const QString err = QString::fromUtf8(process.readAllStandardError());
  const QJsonArray done = QJsonDocument::fromJson(out).array();
  if (process.exitCode() != 0 || done.size() != runs.size()) {
    ADD_FAILURE() << "the batch failed (exit " << process.exitCode() << "): " << qPrintable(err);
    for (ToolRun& run : results) run = ToolRun{-1, {}, {}, err};
    return results;
  }
  for (qsizetype i = 0; i < done.size(); ++i) {
    const QJsonObject r = done[i].toObject();
    ToolRun& run = results[static_cast<size_t>(i)];
    run.exitCode = r.value(QStringLiteral("exit")).toInt();
    run.out = r.value(QStringLiteral("out")).toString();
    run.err = r.value(QStringLiteral("err")).toString();
    if (r.contains(QStringLiteral("signal"))) {
      run.err += QStringLiteral("\n(ended by signal %1)").arg(r.value(QStringLiteral("signal")).toInt());
    }
    run.lines = LinesOf(run.out);
  }
  return results;
}

// The runs of each case's command line, args(case), in one batch; the runs in the cases'
// order.
template <typename Cases, typename Args>
std::vector<ToolRun> PooltoolEach(const Cases& cases, Args args) {
  QList<QStringList> lines;
  for (const auto& c : cases) lines << args(c);
  return PooltoolAll(testsupport::PoolToolPath(), lines);
}

// Pools that many test processes start from are made once per build of pooltool: the
// first test to want them runs make(folder), which leaves the files there; every test
// gets its own copies in into. recipe names what make does, so that a changed recipe or a
// new pooltool makes them anew. Tests running side by side may both make them; the first
// to finish keeps its files. False after a failed assertion.
inline bool SharedPools(const QString& recipe, const QStringList& files, const QString& into,
                        const std::function<bool(const QString& folder)>& make) {
  QCryptographicHash key(QCryptographicHash::Sha1);
  key.addData(recipe.toUtf8());
  const QDir tools = QFileInfo(testsupport::PoolToolPath()).absoluteDir();
  for (const QString& program : {QStringLiteral("pooltool"), QStringLiteral("pooltool-all")}) {
    const QFileInfo info(tools.filePath(program));
    key.addData(QByteArray::number(info.size()) + ' ' + QByteArray::number(info.lastModified().toMSecsSinceEpoch()));
  }
  const QString pools = testsupport::BuildDir() + QStringLiteral("/tests/pools");
  const QString made = pools + QLatin1Char('/') + QString::fromLatin1(key.result().toHex().left(16));
  if (!QFileInfo::exists(made)) {
    EXPECT_TRUE(QDir().mkpath(pools));
    QTemporaryDir making(pools + QStringLiteral("/making-XXXXXX"));
    if (!making.isValid() || !make(making.path())) return false;
    // A rename onto a folder that another test made meanwhile fails, and leaves its files.
    if (QDir().rename(making.path(), made)) making.setAutoRemove(false);
  }
  for (const QString& file : files) {
    QFile::remove(QDir(into).filePath(file));
    EXPECT_TRUE(QFile::copy(QDir(made).filePath(file), QDir(into).filePath(file))) << qPrintable(file);
    QFile(QDir(into).filePath(file)).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  return !::testing::Test::HasFailure();
}

// SharedPools whose make runs the steps (pooltool command lines, file names relative to
// the folder) one after another; name and the steps are the recipe.
inline bool SharedPoolsFrom(const QString& name, const QList<QStringList>& steps, const QStringList& files,
                            const QString& into) {
  QString recipe = name + QLatin1Char('\n');
  for (const QStringList& step : steps) recipe += step.join(QLatin1Char(' ')) + QLatin1Char('\n');
  return SharedPools(recipe, files, into, [&](const QString& folder) {
    for (const QStringList& step : steps) {
      const ToolRun run = Pooltool(step, folder);
      EXPECT_EQ(run.exitCode, 0) << qPrintable(step.join(QLatin1Char(' '))) << ": " << qPrintable(run.err);
      if (run.exitCode != 0) return false;
    }
    return true;
  });
}

// The pool file a run left behind.
inline pool::PoolImage ReadPoolFile(const QString& path) {
  pool::PoolImage image;
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pool::ReadPoolImage(file, image).ok());
  return image;
}

// Writes the image over the pool file: a test's change to a pool that pooltool made.
inline void WritePoolFile(const QString& path, pool::PoolImage image) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_TRUE(pool::WritePoolImage(file, image).ok());
}

}  // namespace tooltest
