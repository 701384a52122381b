#pragma once
// The pooltool the build made, run as a test's subprocess.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStringList>

#include "pool/poolfile.h"
#include "tests/support/support.h"

namespace tooltest {

struct ToolRun {
  int exitCode = 0;
  QString out;
  QStringList lines;  // the output's lines, without the last line break
  QString err;
};

// folder: the working directory, for relative paths in the arguments.
inline ToolRun Pooltool(const QStringList& args, const QString& folder = {}) {
  QProcess process;
  if (!folder.isEmpty()) process.setWorkingDirectory(folder);
  process.start(testsupport::PoolToolPath(), args);
  EXPECT_TRUE(process.waitForFinished(30000));
  ToolRun run{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()), {},
              QString::fromUtf8(process.readAllStandardError())};
  QString text = run.out;
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  run.lines = text.split(QLatin1Char('\n'));
  return run;
}

// The pool file a run left behind.
inline pool::PoolImage ReadPoolFile(const QString& path) {
  pool::PoolImage image;
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pool::ReadPoolImage(file, image).ok());
  return image;
}

}  // namespace tooltest
