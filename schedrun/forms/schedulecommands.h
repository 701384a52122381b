#pragma once
// The schedule commands of the main window: the Schedule Organizer (with its test run and
// the pool it loads), the open pool's Schedule dialog, and the notice of failed scheduled
// runs shown at a normal start.
#include <QString>

namespace schedforms {

// Tools > "Schedule Organizer...": edits the schedule; afterwards runs the test run that
// "Run Schedule" asked for, or opens the pool that "Load This Pool..." chose.
void ShowScheduleOrganizer();
// Tools > "Schedule...": whether the open pool takes part and what its run does.
void ShowScheduleDialog();
// Opens SelectedScheduledPool (unless it is the open pool) and shows its Schedule dialog.
void OpenScheduledPool();
// The modal notice that the error log of scheduled runs exists.
void ShowScheduleErrorNotice();

// The path chosen with the Organizer's "Load This Pool..."; "" when none.
QString& SelectedScheduledPool();

// The log buttons of the Organizer ("log file") and of the error notice ("error log
// file"): the log opened in its program, or deleted, with the messages that name it.
void ViewLogFile(const QString& path, const QString& logName);
void ClearLogFile(const QString& path, const QString& logName);

}  // namespace schedforms
