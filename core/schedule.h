#pragma once
// The schedule shared with the scheduler program ("schedule.dat"): when the scheduled run
// happens and which pools take part; the time-window test of a run; and the check,
// through "amirunning.dat", that the scheduler program is running.
#include <QString>
#include <QStringList>
#include <QTime>

#include "core/status.h"

class QIODevice;

namespace core {

struct ScheduleSettingsRecord {
  bool Enabled = false;
  QString ScheduleTime = QStringLiteral("3:00 AM");
  bool RunVisible = true;                     // False: a silent run
  QString Recurrence = QStringLiteral("D");   // "D" once a day, "R" every Hours hours
  int Hours = 2;
  QString FromTime = QStringLiteral("12:00 AM");
  QString ToTime = QStringLiteral("12:00 PM");
  bool OnlyRunBetween = false;
  QString RunDays = QStringLiteral("YYYYYYY");  // Sunday first
};

struct ScheduleState {
  ScheduleSettingsRecord ScheduleSettings;
  QStringList ScheduledPools;  // full paths, in file order
  // How long the scheduler program may take to answer the running check.
  int SchedulerWaitMilliseconds = 15000;
  // The scheduled pool the Schedule Organizer chose to edit, "" for the open pool.
  QString SelectedScheduledPool;
};

// The program-wide schedule; assigning ScheduleState{} resets it.
ScheduleState& schedule();

void SetScheduleDefaults();
// Loads the schedule from the file, creating it with the defaults when it is missing and
// rewriting it when its header was bad or a listed pool has vanished.
void ReadScheduleFile();
// Writes the schedule file; a failure is said, and returned.
Status WriteScheduleFile();
bool IsScheduledPool(const QString& path);
// "ADD" appends; "DELETE" moves the last entry into the deleted one's place. Then writes.
void UpdateScheduleList(const QString& action, const QString& path);
// True when the current time lies in the window from..to of today (a window across
// midnight ends tomorrow; a time before from belongs to the window begun yesterday).
bool IsInTimeWindow(const QTime& from, const QTime& to);
// Asks the scheduler program whether it runs; when it does not and the schedule is
// active, offers (if asked to) to start it.
void CheckSchedulerRunning(bool offerStart);

// The file's parts, shared with the scheduler program.
// The command the scheduler runs: this program with the switches of a watched or silent run.
QString ScheduleCommandLine(const ScheduleSettingsRecord& settings);
QString ScheduleHeaderLine(const ScheduleSettingsRecord& settings);
Status WriteSchedule(QIODevice& out, const ScheduleSettingsRecord& settings, const QStringList& pools);
// Reads the header's fields 1 to 9 into settings, in order; *valid is false when the line
// has fewer than nine fields (nothing is changed then). A field that does not convert
// ends the read with an error; the fields before it stay read. The tenth field on
// (commas included) is the command, returned in *command.
Status ParseScheduleHeader(const QString& line, ScheduleSettingsRecord* settings, bool* valid,
                           QString* command = nullptr);
// A schedule time in any of its written forms ("3:00 AM", "3:00:00 PM", "15:00").
bool ScheduleTimeOf(const QString& text, QTime* time);

}  // namespace core
