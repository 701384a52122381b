/*
 * Runs the scheduler's minute tick. RunClockTick raises the processing flag, has CheckSchedule
 * decide what to do, writes the collected log lines, then closes the scheduler or starts the pool
 * manager. CheckSchedule writes no log itself; it calls Reload when the file's modification time
 * differs from the remembered one, and Trigger when the stored time matches the clock. The
 * scheduler state carries the file time, the trigger time and the last started minute from tick to
 * tick. A tick that ends normally returns the delay until the next minute.
 */
#include "scheduler/watch.h"

#include <QFileInfo>
#include <QLocale>

#include "core/linefile.h"
#include "core/paths.h"
#include "core/schedule.h"
#include "core/shell.h"
#include "core/state.h"
#include "core/text.h"
#include "scheduler/startup.h"
#include "scheduler/state.h"
#include "scheduler/traylog.h"

namespace scheduler {
namespace {

const QString kScheduleFileName = QStringLiteral("schedule.dat");
// The switches of the pool manager's scheduled run that the scheduler passes on.
const char* const kRunSwitches[] = {"-SS*", "-SW*", "-LD*"};

// Collects a check's lines; debug lines only with debug logging on.
struct Lines {
  std::vector<TrayLine>* out;
  void Log(const QString& text) const { out->push_back({TRAYLOG_SCHEDULE, text, false}); }
  void Debug(const QString& text) const {
    if (state().DebugLogging) Log(text);
  }
  // The fatal mark is merely stored here; it takes effect when RunClockTick passes the line to
  // WriteTrayLog.
  void Error(const QString& text, bool fatal) const { out->push_back({TRAYLOG_ERROR, text, fatal}); }
};

// Each position stands for one day, and letters other than Y are left out: "NYNNNYN" gives
// "Monday, Friday". A shorter text just ends the loop early.
QString RunDayNames(const QString& runDays) {
  QStringList names;
  for (int day = 0; day < 7 && day < runDays.size(); ++day) {
    // Qt counts Monday as 1 and Sunday as 7; the run days begin on Sunday.
    if (runDays[day] == QLatin1Char('Y')) names << QLocale::c().dayName(day == 0 ? 7 : day);
  }
  return names.join(QStringLiteral(", "));
}

// False, with the fatal error line, when a stored time cannot be read.
bool TimesAreValid(const core::ScheduleSettingsRecord& s, const Lines& lines) {
  const struct {
    const QString& text;
    const char* error;
  } kTimes[] = {
      {s.ScheduleTime, "An invalid schedule date was encountered."},
      {s.FromTime, "An invalid schedule from time was encountered."},
      {s.ToTime, "An invalid schedule to time was encountered."},
  };
  // Stops at the first unreadable time, so one check reports one bad time even if several are
  // wrong. The range times must be readable even when OnlyRunBetween is off.
  for (const auto& t : kTimes) {
    QTime ignored;
    if (core::ScheduleTimeOf(t.text, &ignored)) continue;
    lines.Error(QString::fromLatin1(t.error), true);
    return false;
  }
  return true;
}

void LogLoadedSchedule(const core::ScheduleSettingsRecord& s, const Lines& lines) {
  lines.Debug(QStringLiteral("Found schedule date/time of ") + s.ScheduleTime + QLatin1Char('.'));
  lines.Debug(s.OnlyRunBetween ? QStringLiteral("Schedule is using time range filter.")
                               : QStringLiteral("Schedule is not using time range filter."));
  lines.Debug(QStringLiteral("Found schedule range of ") + s.FromTime + QStringLiteral(" and ") + s.ToTime +
              QLatin1Char('.'));
  lines.Debug(QStringLiteral("Found schedule days of ") + RunDayNames(s.RunDays) + QLatin1Char('.'));
}

// The announcement of a first or changed trigger time; "" when the time is unchanged.
QString Announcement(const State& s, bool firstLoad) {
  const core::ScheduleSettingsRecord& settings = s.ScheduleSettings;
  QString text;
  if (firstLoad) {
    text = QStringLiteral("Next scheduled trigger will occur at ") + settings.ScheduleTime;
  } else {
    QTime now;
    QTime before;
    // TimesAreValid has already accepted this text, so the result needs no check. Times are
    // compared, not texts, so two spellings of the same time are not announced as a change.
    core::ScheduleTimeOf(settings.ScheduleTime, &now);
    if (core::ScheduleTimeOf(s.PreviousTriggerTime, &before) && before == now) return {};
    text = QStringLiteral("Schedule time has recently changed.  Next scheduled trigger will occur at ") +
           settings.ScheduleTime;
  }
  if (settings.OnlyRunBetween) {
    text += QStringLiteral(" but will only run between ") + settings.FromTime + QStringLiteral(" and ") +
            settings.ToTime;
  }
  return text + QLatin1Char('.');
}

// Reloads the header; false when the check ends here (the lines say why).
bool Reload(const QString& modified, const Lines& lines) {
  State& s = state();
  const bool firstLoad = s.LastScheduleChange.isEmpty();
  if (!firstLoad) lines.Debug(QStringLiteral("Schedule has changed so getting schedule date/time from file."));
  if (!LoadSchedule(lines.out)) return false;
  // The -F switch keeps the scheduler running with an inactive schedule; Trigger then logs the
  // match and starts nothing.
  if (!s.ScheduleSettings.Enabled && !IsSwitch(QStringLiteral("-F"))) {
    lines.Log(QStringLiteral("Schedule is not active so scheduler will now shut down."));
    return false;
  }
  if (!TimesAreValid(s.ScheduleSettings, lines)) return false;
  LogLoadedSchedule(s.ScheduleSettings, lines);
  const QString announcement = Announcement(s, firstLoad);
  if (!announcement.isEmpty()) lines.Log(announcement);
  // Stored after Announcement has compared against the old value; done earlier, it would hide a
  // changed time. The file time follows last, so a reload that failed above does not count as
  // done.
  s.PreviousTriggerTime = s.ScheduleSettings.ScheduleTime;
  s.LastScheduleChange = modified;
  lines.Debug(QStringLiteral("Setting last schedule change to ") + modified + QLatin1Char('.'));
  return true;
}

void Trigger(const QDateTime& now, const QString& clock, const Lines& lines, ScheduleCheck* check) {
  State& s = state();
  const QString& trigger = s.PreviousTriggerTime;
  const QString matched = QStringLiteral("Schedule Time of ") + trigger + QStringLiteral(" matched current time of ") + clock;
  if (!s.ScheduleSettings.Enabled) {
    lines.Log(matched + QStringLiteral(" but the shedule is not active so it was skipped."));
    return;
  }
  // Minutes since midnight, so 14:05 is 845. Together with the date this stops a second tick in
  // the same minute from starting the run twice, while the same minute tomorrow counts as new.
  const int minute = now.time().hour() * 60 + now.time().minute();
  if (s.LastStartDate == now.date() && s.LastStartMinute == minute) return;
  lines.Debug(matched + QStringLiteral(" so preparing to trigger."));
  lines.Log(QStringLiteral("It is now ") + trigger + QStringLiteral(", time to trigger."));
  // A refused command leaves Start false and records no start, so another tick in this minute
  // would log the error again.
  if (!PoolManagerCall(s.CommandLineToRun, &check->Program, &check->Arguments)) {
    lines.Error(QStringLiteral("The scheduled command (") + s.CommandLineToRun.trimmed() +
                    QStringLiteral(") does not start a scheduled run of ") + core::kProgramTitle +
                    QStringLiteral(", so nothing was triggered."),
                false);
    return;
  }
  lines.Log(QStringLiteral("Calling: ") + check->Program + QLatin1Char(' ') + check->Arguments.join(QLatin1Char(' ')));
  check->Start = true;
  s.LastStartDate = now.date();
  s.LastStartMinute = minute;
}

}  // namespace

QString ClockText(const QDateTime& now) { return QLocale::c().toString(now.time(), QStringLiteral("hh:mm AP")); }

// At 45 seconds past, 60000 - 45000 gives 15000. Leaving out the milliseconds can only lengthen
// the wait, so it aims just after the minute turns, not just before.
int NextInterval(const QDateTime& now) { return 60000 - now.time().second() * 1000; }

// Rebuilds the call instead of running the stored text: a program path or unknown switch in the
// command is dropped. The program is filled in even when the answer is false.
bool PoolManagerCall(const QString& command, QString* program, QStringList* arguments) {
  arguments->clear();
  *program = core::JoinPath(state().ProgramFolder, QStringLiteral("bkpro") + core::kVersionYear);
  // "-SS*" does not contain "-S*", because a second S stands before its star, so that switch alone
  // starts nothing.
  if (!command.contains(QStringLiteral("-S*"))) return false;
  *arguments << QStringLiteral("-S*");
  for (const char* runSwitch : kRunSwitches) {
    if (command.contains(QLatin1String(runSwitch))) *arguments << QString::fromLatin1(runSwitch);
  }
  // A scheduler that logs by the day has the run it starts log into the same day's file.
  if (IsSwitch(QStringLiteral("-S")) && !arguments->contains(QStringLiteral("-LD*"))) *arguments << QStringLiteral("-LD*");
  if (state().LocalMode) *arguments << QStringLiteral("LOCAL");
  return true;
}

bool LoadSchedule(std::vector<TrayLine>* out) {
  const Lines lines{out};
  const QString path = ScheduleFilePath(SCHEDULE_FILE_SCHEDULE);
  if (!QFileInfo::exists(path)) return true;
  QStringList fileLines;
  const core::Status read = core::ReadAnsiLines(path, &fileLines);
  if (!read.ok()) {
    lines.Error(ProcErrorText(kTraySource, QStringLiteral("LoadSchedule"), read), false);
    return false;
  }
  const QString header = core::TrimRight(fileLines.value(0));
  // Parsed into a copy of the current settings, so a header that fails leaves the state as it was.
  core::ScheduleSettingsRecord settings = state().ScheduleSettings;
  bool valid = false;
  QString command;
  const core::Status parsed = core::ParseScheduleHeader(header, &settings, &valid, &command);
  // Checked before the parse status, so an invalid header gets the fatal line and a failed status
  // alone a plain error line. Both return false, which makes the check close the scheduler.
  if (!valid) {
    lines.Error(QStringLiteral("The schedule file (") + kScheduleFileName +
                    QStringLiteral(") does not contain valid configuration details.  Setting to the default."),
                true);
    return false;
  }
  if (!parsed.ok()) {
    lines.Error(ProcErrorText(kTraySource, QStringLiteral("LoadSchedule"), parsed), false);
    return false;
  }
  state().ScheduleSettings = settings;
  state().CommandLineToRun = command;
  return true;
}

ScheduleCheck CheckSchedule(const QDateTime& now) {
  State& s = state();
  ScheduleCheck check;
  const Lines lines{&check.Lines};
  const QString clock = ClockText(now);
  const QFileInfo file(ScheduleFilePath(SCHEDULE_FILE_SCHEDULE));
  if (!file.exists()) {
    lines.Log(QStringLiteral("Attempted to check for scheduled tasks at ") + clock + QStringLiteral(" but no schedule file (") +
              kScheduleFileName + QStringLiteral(") exists.  Exiting scheduler now."));
    check.Close = true;
    return check;
  }
  // Milliseconds too, so that two saves within one second are both noticed.
  const QString modified = file.lastModified().toString(Qt::ISODateWithMs);
  if (s.LastScheduleChange.isEmpty()) {
    lines.Debug(QStringLiteral("No last schedule change date exists, so will have to initialize from file."));
  } else {
    lines.Debug(QStringLiteral("Checking last schedule change of ") + s.LastScheduleChange +
                QStringLiteral(" against file date/time of ") + modified + QLatin1Char('.'));
  }
  // A difference in either direction counts, so an older copy put back is read too. On the first
  // tick the remembered time is empty, and this loads the file.
  if (s.LastScheduleChange != modified) {
    if (!Reload(modified, lines)) {
      check.Close = true;
      return check;
    }
  } else {
    lines.Debug(QStringLiteral("Schedule file has not changed since last check, so using previous date/time of ") +
                s.PreviousTriggerTime + QLatin1Char('.'));
  }

  QTime trigger;
  // Seconds are ignored: a tick at 14:05:59 still matches 14:05. A reload in this same check has
  // already refreshed the stored time, so a newly saved one can trigger at once.
  if (core::ScheduleTimeOf(s.PreviousTriggerTime, &trigger) && trigger.hour() == now.time().hour() &&
      trigger.minute() == now.time().minute()) {
    Trigger(now, clock, lines, &check);
  } else {
    lines.Debug(QStringLiteral("Schedule Time of ") + s.PreviousTriggerTime + QStringLiteral(" did not match current time of ") +
                clock + QStringLiteral(" so nothing was triggered."));
  }
  return check;
}

void Processing(bool on) {
  State& s = state();
  // The flag changes before the hook is called, so a hook that reads the state sees the new value.
  s.ProcessingFlag = on;
  if (s.hooks.ShowProcessing) s.hooks.ShowProcessing(on);
  WriteDebugLog(on ? QStringLiteral("Timer processing has been initiated.") : QStringLiteral("Timer processing is complete."));
}

int RunClockTick(const QDateTime& now) {
  State& s = state();
  const auto wait = [&now] {
    const int interval = NextInterval(now);
    WriteDebugLog(QStringLiteral("Returning to wait state with an interval of ") + QString::number(interval / 1000) +
                  QStringLiteral(" seconds."));
    return interval;
  };
  // A tick arriving while an earlier one is still at work ends here and leaves the flag alone,
  // since it belongs to the earlier tick.
  if (s.ProcessingFlag) {
    WriteTrayLog(TRAYLOG_SCHEDULE, QStringLiteral("Attempted to check for scheduled tasks at ") + ClockText(now) +
                                       QStringLiteral(" but could not because previous check has not finished yet."));
    return wait();
  }
  Processing(true);
  const ScheduleCheck check = CheckSchedule(now);
  for (const TrayLine& line : check.Lines) {
    WriteTrayLog(line.Kind, line.Text, line.Fatal);
    // Writing a fatal line closes the scheduler, and so does a log that cannot be written; the
    // remaining lines and a pending start are then dropped.
    if (s.ClosingFlag) return -1;
  }
  if (check.Close) {
    CloseScheduler();
    return -1;
  }
  if (check.Start) {
    const core::Status started = core::RunProgram(check.Program, check.Arguments, false, 1);
    // A pool manager that will not start closes the scheduler too, though its error line is not
    // marked fatal.
    if (!started.ok()) {
      LogProcError(kTraySource, QStringLiteral("tmrClock_Timer"), started, false);
      CloseScheduler();
      return -1;
    }
    WriteTrayLog(TRAYLOG_SCHEDULE, QStringLiteral("Call Complete."));
    if (s.ClosingFlag) return -1;
  }
  // Reached only when the scheduler stays open; the closing returns above leave the processing
  // flag set.
  Processing(false);
  return wait();
}

}  // namespace scheduler
