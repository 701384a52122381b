#pragma once
// The built pool manager started on a pool file, its windows worked by the window driver
// (tests/support/uidriver.cpp), perhaps stopped at one of its file steps by the file-steps
// library (tests/support/filesteps.cpp). It shares the test's home, so that the settings the
// test writes to the key store are the ones it starts with.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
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

// How a run of the players' program ended and its driver's log.
struct PlayersRun {
  QProcess::ProcessError Error = QProcess::UnknownError;  // UnknownError: it started
  int ExitCode = -1;
  QStringList Log;
};

// The players' program of the folder started there with the arguments by a player with a
// home of their own (work's "player"), its windows worked through the steps; with clock
// ("yyyy-MM-dd hh:mm:ss") its clock stands at that moment.
inline PlayersRun RunPlayersProgram(const QString& work, const QString& folder, const QStringList& arguments,
                                    const QStringList& steps, const QString& clock = {}) {
  const QString home = work + QStringLiteral("/player");
  QDir().mkpath(home);
  QFile::setPermissions(home, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QString script = work + QStringLiteral("/player-steps.txt");
  const QString log = work + QStringLiteral("/player-steps.log");
  QFile::remove(log);
  testsupport::WriteDriverSteps(script, steps);
  QProcessEnvironment env = testsupport::DrivenProgramEnvironment(home, script, log);
  if (!clock.isEmpty()) env = testsupport::WithClockAt(env, clock);
  QProcess program;
  program.setProcessEnvironment(env);
  program.setWorkingDirectory(folder);
  program.setProgram(QDir(folder).filePath(QStringLiteral("bkremote")));
  program.setArguments(arguments);
  program.start();
  PlayersRun run;
  if (!program.waitForStarted(10000)) {
    run.Error = program.error();
    return run;
  }
  EXPECT_TRUE(program.waitForFinished(40000)) << "the players' program did not end";
  run.ExitCode = program.exitCode();
  run.Log = testsupport::LogLines(log);
  return run;
}

}  // namespace bkpro2013test
