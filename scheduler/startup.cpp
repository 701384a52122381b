#include "scheduler/startup.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

#include "core/clock.h"
#include "core/codec.h"
#include "core/linefile.h"
#include "core/paths.h"
#include "core/safefile.h"
#include "scheduler/state.h"
#include "scheduler/traylog.h"

namespace scheduler {
namespace {

const QString kLockFileName = QStringLiteral("bks2013.lock");

// The answer is written whole and on the disk under the temporary name before it takes the
// check file's place; whatever fails on the way leaves no temporary file behind, so that a
// full disk costs one probe its answer and nothing more.
core::Status WriteCheckFile(const QString& answer) {
  const QString target = ScheduleFilePath(SCHEDULE_FILE_CHECK);
  const QString temporary = target + QStringLiteral(".tmp");
  const QByteArray temporaryName = QFile::encodeName(temporary);
  // One an earlier probe could not finish is this program's own.
  QFile::remove(temporary);
  if (const int error = core::WriteNewFile(temporaryName, core::ToAnsi(answer) + "\r\n"); error != 0) {
    return core::SystemErrorStatus(error, temporary);
  }
  core::Status status = core::Status::Ok();
  QFile old(target);
  errno = 0;
  if (old.exists() && !old.remove()) {
    status = core::FileErrorStatus(old);
  } else if (std::rename(temporaryName.constData(), QFile::encodeName(target).constData()) != 0) {
    status = core::SystemErrorStatus(errno, target);
  }
  if (!status.ok()) {
    ::unlink(temporaryName.constData());
    return status;
  }
  core::SyncFolderOf(target);
  return status;
}

void LogSwitch(const QString& text, const QString& name) {
  WriteDebugLog(name + (IsSwitch(text) ? QStringLiteral(" switch is ON") : QStringLiteral(" switch is OFF")));
}

}  // namespace

void ReadSchedulerCommandLine(const QString& commandLine) {
  State& s = state();
  s.CommandLine = commandLine;
  s.LocalMode = commandLine.contains(QStringLiteral("LOCAL"));
  if (s.LocalMode) s.CommandLine.remove(QStringLiteral("LOCAL"));
}

bool IsSwitch(const QString& text) { return state().CommandLine.trimmed().contains(text, Qt::CaseSensitive); }

QString GetWinFolder(int csidl, bool withSubFolders, bool create) {
  core::Status status;
  const QString folder =
      core::FindSpecialFolder(csidl, withSubFolders, true, create, state().ProgramFolder, &status);
  if (!status.ok()) LogProcError(kGlobalSource, QStringLiteral("GetWinFolder"), status, false);
  return folder;
}

void InitScheduleFolders() {
  State& s = state();
  if (s.ProgramFolder.isEmpty()) s.ProgramFolder = core::DefaultProgramFolder();
  // Until the data folder is known, an error about finding it is logged beside the program.
  s.ScheduleDataFolder = s.ProgramFolder;
  s.ScheduleDataFolder = s.LocalMode ? core::JoinPath(s.ProgramFolder, QStringLiteral("UserAppData"))
                                     : GetWinFolder(core::CSIDL_APPDATA, true, true);
}

QString ScheduleFilePath(int index) {
  const QString& folder = state().ScheduleDataFolder;
  switch (index) {
    case SCHEDULE_FILE_SCHEDULE: return core::JoinPath(folder, QStringLiteral("schedule.dat"));
    case SCHEDULE_FILE_CHECK: return core::JoinPath(folder, QStringLiteral("amirunning.dat"));
    case SCHEDULE_FILE_ERRORS: return core::JoinPath(folder, QStringLiteral("scheduleerr.txt"));
    default: return {};
  }
}

QString GetLogFileName() {
  const QString name = IsSwitch(QStringLiteral("-S"))
                           ? core::Now().date().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt")
                           : QStringLiteral("schedulelog.txt");
  return core::JoinPath(state().ScheduleDataFolder, name);
}

void AmIRunning(const QString& answer) {
  const core::Status status = WriteCheckFile(answer);
  if (status.ok()) return;
  state().RunningCheckFailed = true;
  LogProcError(kFilesSource, QStringLiteral("AmIRunning"), status, false);
}

bool ClaimInstance() {
  InitScheduleFolders();
  State& s = state();
  auto lock = std::make_shared<QLockFile>(core::JoinPath(s.ScheduleDataFolder, kLockFileName));
  // Held for as long as the scheduler runs: never stale by age, only when its holder is gone.
  lock->setStaleLockTime(0);
  const bool claimed = lock->tryLock(0);
  if (!claimed && lock->error() == QLockFile::LockFailedError) {
    if (IsSwitch(QStringLiteral("-R"))) AmIRunning(QStringLiteral("Y"));
    return false;
  }
  if (IsSwitch(QStringLiteral("-R"))) {
    AmIRunning(QStringLiteral("N"));
    return false;
  }
  // A folder where no lock can be made cannot hold another instance's lock either.
  if (claimed) s.InstanceLock = lock;
  return true;
}

void LogStartUp() {
  State& s = state();
  QDir::setCurrent(s.ProgramFolder);
  WriteTrayLog(TRAYLOG_SCHEDULE, QStringLiteral("Starting Up"));
  s.DebugLogging = IsSwitch(QStringLiteral("-D"));
  if (s.DebugLogging) WriteTrayLog(TRAYLOG_SCHEDULE, QStringLiteral("Debugging is ON"));
  LogSwitch(QStringLiteral("-V"), QStringLiteral("Visible"));
  LogSwitch(QStringLiteral("-T"), QStringLiteral("Task Visible"));
  LogSwitch(QStringLiteral("-S"), QStringLiteral("Single daily logging"));
}

}  // namespace scheduler
