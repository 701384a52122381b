#pragma once
// The scheduler's start: its command line and switches, its data folder and files, the
// one-instance rule and the running check that the pool manager asks for with "-R".
#include <QString>

namespace scheduler {

enum ScheduleFileIndex : int {
  SCHEDULE_FILE_SCHEDULE = 1,  // schedule.dat
  SCHEDULE_FILE_CHECK = 2,     // amirunning.dat
  SCHEDULE_FILE_ERRORS = 3,    // scheduleerr.txt
};

// Takes the command line; "LOCAL" (exact case) turns local mode on and is removed wherever
// it stands, before any switch is looked up.
void ReadSchedulerCommandLine(const QString& commandLine);
// True when the trimmed command line holds the text anywhere, letter case significant.
bool IsSwitch(const QString& text);

// ProgramFolder (the running program's unless already set) and ScheduleDataFolder:
// <program folder>/UserAppData in local mode (not created), else the per-user folder the
// pool manager computes, created when missing. A folder that cannot be made is logged and
// the program folder is used.
void InitScheduleFolders();
QString GetWinFolder(int csidl, bool withSubFolders, bool create);
// A file of the data folder by index; "" for an unknown index.
QString ScheduleFilePath(int index);
// schedulelog.txt, or with "-S" today's yyyymmdd.txt, in the data folder.
QString GetLogFileName();

// Writes amirunning.dat holding the answer ("Y" or "N") as one line: written whole under
// a temporary name, the old file deleted, then renamed. A failure is logged.
void AmIRunning(const QString& answer);

// The folders, then the one-instance rule and the running check. False when this run
// ends here: another instance runs (answering "Y" to "-R"), or "-R" was answered "N".
// An instance that goes on holds its lock in the data folder until it ends; the lock of
// an instance that died is taken over.
bool ClaimInstance();

// The start-up's log lines: "Starting Up", debug logging and the switches' debug lines.
void LogStartUp();

}  // namespace scheduler
