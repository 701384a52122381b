#pragma once
// The built pool manager started on a pool file, its windows worked by the window driver
// (tests/support/uidriver.cpp), perhaps stopped at one of its file steps by the file-steps
// library (tests/support/filesteps.cpp). It shares the test's home, so that the settings the
// test writes to the key store are the ones it starts with.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <csignal>
#include <optional>

#include "core/settings.h"
#include "tests/support/support.h"

namespace bkpro2013test {

struct ManagerRun {
  bool Killed = false;  // ended by SIGKILL, as a file step stops it
  int ExitCode = -1;
  QStringList Log;  // the window driver's lines
};

// Where the file-steps library counts (paths holding Match), where it stops (0 never) and
// how, and where it logs.
struct FileSteps {
  QString Match;
  int Stop = 0;
  testsupport::FileStepAction Action = testsupport::FileStepAction::Kill;
  QString Log;
};

// The settings the test keeps in memory written to the key store, with the first start's
// welcome and splash passed over.
inline void StoreSettingsForBuiltManager() {
  core::AppSettings().SetValue(QStringLiteral("First Time"), QStringLiteral("N"));
  core::WriteSettings();
  const QString data = qEnvironmentVariable("HOME") + QStringLiteral("/.local/share/Quillmark/Brackora Pro/2013");
  QDir().mkpath(data);
  testsupport::WriteBytes(data + QStringLiteral("/splash.fast"), "");
}

// Runs the built pool manager on the pool file ("" for none) through the steps; work names the folder for
// the script and the driver's log. With endAt, the program is ended (SIGKILL, not counted as
// Killed) once the driver logged a line that starts with it: it has nothing more to write.
inline ManagerRun RunBuiltManager(const QString& work, const QString& poolFile, const QStringList& steps,
                                  const std::optional<FileSteps>& fileSteps = std::nullopt,
                                  const QString& endAt = {}) {
  const QString script = work + QStringLiteral("/steps.txt");
  const QString log = work + QStringLiteral("/steps.log");
  QFile::remove(log);
  testsupport::WriteDriverSteps(script, steps);
  QProcessEnvironment env = testsupport::DrivenProgramEnvironment(qEnvironmentVariable("HOME"), script, log);
  if (fileSteps) env = testsupport::WithFileSteps(env, fileSteps->Match, fileSteps->Stop, fileSteps->Action, fileSteps->Log);
  QProcess process;
  process.setProcessEnvironment(env);
  process.setWorkingDirectory(work);
  process.start(testsupport::BinDir() + QStringLiteral("/bkpro2013"), poolFile.isEmpty() ? QStringList() : QStringList{poolFile});
  ManagerRun run;
  const QRegularExpression ending(QStringLiteral("^") + QRegularExpression::escape(endAt));
  bool ended = false;
  for (int waited = 0; waited < 60000 && !ended; waited += 20) {
    if (process.waitForFinished(20)) break;
    if (!endAt.isEmpty() && !testsupport::LogLines(log).filter(ending).isEmpty()) {
      process.kill();
      process.waitForFinished(10000);
      ended = true;
    }
  }
  EXPECT_TRUE(process.state() == QProcess::NotRunning) << "the pool manager did not end";
  run.Killed = !ended && process.exitStatus() == QProcess::CrashExit;
  run.ExitCode = process.exitCode();
  run.Log = testsupport::LogLines(log);
  return run;
}

}  // namespace bkpro2013test
