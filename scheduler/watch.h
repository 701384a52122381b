#pragma once
// The minute watch: each tick looks at schedule.dat, reloads its header when the file has
// changed, shuts the scheduler down when there is no active schedule, and at the stored
// hour and minute starts the pool manager for its scheduled run.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace scheduler {

struct TrayLine {
  int Kind = 1;  // TrayLogKind
  QString Text;
  bool Fatal = false;
};

// What one check of the schedule found: the lines to log, in order, then whether to
// start the pool manager (after the lines) or to shut the scheduler down.
struct ScheduleCheck {
  std::vector<TrayLine> Lines;
  bool Start = false;
  QString Program;
  QStringList Arguments;
  bool Close = false;
};

// The clock label's reading: "hh:mm AM" on a 12-hour clock.
QString ClockText(const QDateTime& now);
// Milliseconds to the start of the next minute, seconds counted whole.
int NextInterval(const QDateTime& now);

// The pool manager of this program folder and the arguments of the stored command: only
// its scheduled-run switches, "-S*" first, and "LOCAL" last in local mode. False (nothing
// to start) when the command holds no "-S*".
bool PoolManagerCall(const QString& command, QString* program, QStringList* arguments);

// Reads the header line of schedule.dat into ScheduleSettings and CommandLineToRun; a
// missing file changes nothing. False, with its error line added, when the scheduler must
// close: a line of fewer than nine fields, an unreadable file or a field that does not convert.
bool LoadSchedule(std::vector<TrayLine>* lines);

// The check of one tick at the time given (no timer, no start, nothing written): it
// updates the watch state and says what to log and do.
ScheduleCheck CheckSchedule(const QDateTime& now);

// Sets or clears the processing state, with its label and debug line.
void Processing(bool on);

// A whole tick: the check, its lines written, the pool manager started. Returns the
// next interval in milliseconds, or -1 when the scheduler is closing.
int RunClockTick(const QDateTime& now);

}  // namespace scheduler
