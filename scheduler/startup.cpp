#include "scheduler/startup.h"

#include <QDir>
#include <QFile>
#include <QLockFile>

#include "core/clock.h"
#include "core/codec.h"
#include "core/linefile.h"
#include "core/paths.h"
#include "scheduler/state.h"
#include "scheduler/traylog.h"

namespace scheduler {
namespace {

const QString kLockFileName = QStringLiteral("bks2013.lock");

core::Status WriteCheckFile(const QString& answer) {
  const QString target = ScheduleFilePath(SCHEDULE_FILE_CHECK);
  QFile temporary(target + QStringLiteral(".tmp"));
  if (!temporary.open(QIODevice::WriteOnly | QIODevice::Truncate)) return core::FileErrorStatus(temporary);
  const QByteArray bytes = core::ToAnsi(answer) + "\r\n";
  const bool written = temporary.write(bytes) == bytes.size();
  temporary.close();
  if (!written || temporary.error() != QFileDevice::NoError) {
    const core::Status status = core::FileErrorStatus(temporary);
    return status.ok() ? core::Status::Error(57, QStringLiteral("Device I/O error")) : status;
  }
  QFile old(target);
  if (old.exists() && !old.remove()) return core::FileErrorStatus(old);
  if (!temporary.rename(target)) return core::FileErrorStatus(temporary);
  return core::Status::Ok();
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
