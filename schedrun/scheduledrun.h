#pragma once
// The pool manager working alone: every pool of the schedule is opened, its job run
// (results download, web site or report package, mail) and the pool saved when the job
// did not fail; every step goes to the schedule log and every failure to the error log.
// A recurring schedule then moves its time on, and an unattended run ends the program.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace schedrun {

// What the last run did beyond its log lines; kept for the program and its tests.
struct RunState {
  // The file the report package writes as PDF and a mail attaches.
  QString OutputFilePath;
  QString GeneratedFilePath;
  bool ResultsLoaded = false;
  // The pools the run took up, and for each whose job failed the failure's log line, then
  // on a line of its own the error the job reported (when it reported one).
  int PoolsRun = 0;
  QStringList FailedJobs;
};
RunState& runState();

void RunScheduledJobs();
// Chooses the report output from the open pool (mail, or its ScheduleReportAs) and runs
// the report package.
void RunReportPackageForSchedule(bool forMail);

// A ResultsLastUpdateDate as a moment; invalid when the text is not a date.
QDateTime ResultsDateOf(const QString& text);
// The schedule time moved on by hours, as "h:mm AM/PM"; "" when the time cannot be read.
QString NextScheduleTime(const QString& scheduleTime, int hours);

// Installs the core's RunScheduledJobs hook.
void InstallScheduledRunServices();

}  // namespace schedrun
