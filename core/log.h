#pragma once
// The four plain-text logs. One line per call: "mm/dd/yyyy hh:mm:ss AM/PM - text", CR LF,
// Windows-1252; each line opens, appends and closes the file so it can be read any time.
#include <QDateTime>
#include <QString>

#include "core/status.h"

namespace core {

enum LogKind : int { LOG_ERROR = 0, LOG_SCHEDULE = 1, LOG_DEBUG = 2, LOG_SMTP = 3 };

void WriteLog(int kind, const QString& text);
QString ScheduleLogPath();

// Line breaks become two blanks; runs of blanks are shortened in one pass; trailing
// blanks are dropped.
QString FoldLogText(const QString& text);
// Appends one line and its CR LF to the file, closing it again; the failure is returned.
Status AppendLogLine(const QString& path, const QString& line);
QString LogTimeStamp(const QDateTime& when);

// True when the daily-log switch was on the command line as received.
bool DailyLogSwitch();

}  // namespace core
