#pragma once
// What the scheduler has to say: the schedule log and the error log in its data folder,
// the error report of every procedure, its message box, and files opened with their
// programs. A scheduler that cannot log closes itself.
#include <QString>

#include "core/status.h"

namespace scheduler {

enum TrayLogKind : int { TRAYLOG_ERROR = 0, TRAYLOG_SCHEDULE = 1 };

// Kind 0 goes to scheduleerr.txt and, after "ERROR: ", to the schedule log; a fatal one
// closes the scheduler. Kind 1 goes to the schedule log. Other kinds write nothing.
void WriteTrayLog(int kind, const QString& text, bool fatal = false);
// A schedule-log line written only with debug logging on.
void WriteDebugLog(const QString& text);
// "The following error occurred in <source>:<procedure>: <number> - <text>".
QString ProcErrorText(const QString& source, const QString& procedure, const core::Status& error);
// That text as an error line.
void LogProcError(const QString& source, const QString& procedure, const core::Status& error, bool fatal);

// The scheduler's message box (an empty title: "Brackora Scheduler Message"); returns the
// button pressed.
int ShowTrayMessage(const QString& prompt, int buttons, const QString& title = QString());

// Opens the file with its program; a failure becomes an error line.
// Returns the logged failure text; empty when the file was handed to its program.
QString ShellOpenFile(const QString& file, int showCommand);
// The error line of a failed open.
QString ShellOpenErrorText(int result, const QString& file);

// Sets the closing flag and closes the Monitor window, which ends the program.
void CloseScheduler();

}  // namespace scheduler
