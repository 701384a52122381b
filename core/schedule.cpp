/*
 * Keeps one process-wide schedule in memory and mirrors it to a text file: a comma-separated
 * header line, then one pool path per line. ReadScheduleFile fills the shared ScheduleState
 * through ParseScheduleHeader and drops pools that are no longer files; WriteScheduleFile puts the
 * same state out through a SafeFile. UpdateScheduleList changes the list in memory and writes at
 * once, so a read must come before it, or the file is replaced with whatever memory holds.
 * CheckSchedulerRunning works apart from that file: it runs the scheduler program and takes the
 * answer from a check file.
 */
#include "core/schedule.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLocale>
#include <QProcess>
#include <cmath>

#include "core/clock.h"
#include "core/codec.h"
#include "core/feedback.h"
#include "core/linefile.h"
#include "core/paths.h"
#include "core/state.h"
#include "core/text.h"

namespace core {
namespace {

// Used in messages alone; the path comes from AppFilePath(FILE_SCHEDULE).
const QString kScheduleFileName = QStringLiteral("schedule.dat");


// Takes the two words in any case, or a number with nonzero as true: "TRUE" and "-1" give true,
// "0" gives false. Empty or other text is a type mismatch and leaves *value as it was.
Status BooleanOf(const QString& field, bool* value) {
  const QString text = field.trimmed();
  if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
    *value = true;
    return Status::Ok();
  }
  if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
    *value = false;
    return Status::Ok();
  }
  bool ok = false;
  const double number = QLocale::c().toDouble(text, &ok);
  if (!ok) return TypeMismatch();
  *value = number != 0;
  return Status::Ok();
}

// The signed 16-bit range is tested after rounding: "2.5" gives 2, "3.5" gives 4, "32767.4" still
// fits as 32767, and "32767.5" rounds to 32768 and fails with error 6.
Status IntegerOf(const QString& field, int* value) {
  bool ok = false;
  const double number = QLocale::c().toDouble(field.trimmed(), &ok);
  if (!ok) return TypeMismatch();
  const double rounded = std::nearbyint(number);  // halves go to the even neighbour
  if (rounded < -32768 || rounded > 32767) return Status::Error(6, QStringLiteral("Overflow"));
  *value = static_cast<int>(rounded);
  return Status::Ok();
}

QString TrueFalse(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// What could not be read is not written over later (see core/safefile.h).
void ReportUnreadable(const QString& path, const Status& status) {
  const QString text = QStringLiteral("The schedule file (") + path +
                       QStringLiteral(") could not be read or you do not have appropriate permissions to access this "
                                      "file.") + kLf + kLf + ErrorTail(status);
  ShowMessage(text, MB_ICONINFORMATION, kMessageTitle);
  // While the mark stands, WriteScheduleFile needs the manager's consent, so a later
  // UpdateScheduleList cannot silently replace the unread file with the emptied list in memory.
  MarkUnreadFile(path, text);
}

void ReportCheckFailure(const Status& status) {
  ShowMessage(QStringLiteral("An error has occurred trying to determine if the scheduler is running.") + kLf + kLf +
                  ErrorTail(status),
              MB_ICONINFORMATION, kMessageTitle);
}

QStringList SchedulerArguments(bool check) {
  QStringList args;
  if (check) args << QStringLiteral("-R");
  if (state().LocalMode) args << QStringLiteral("LOCAL");
  return args;
}

Status ProcessStatus(const QProcess& process) {
  return Status::Error(process.error() == QProcess::FailedToStart ? 53 : 5, process.errorString());
}

}  // namespace

ScheduleState& schedule() {
  static ScheduleState s;
  return s;
}

void SetScheduleDefaults() { schedule().ScheduleSettings = ScheduleSettingsRecord{}; }

QString ScheduleCommandLine(const ScheduleSettingsRecord& settings) {
  return JoinPath(state().ProgramFolder, QStringLiteral("bkpro") + kVersionYear) + QStringLiteral(" -S* ") +
         (settings.RunVisible ? QStringLiteral("-SW*") : QStringLiteral("-SS*"));
}

// The field order is the one ParseScheduleHeader reads back. The defaults give "False,3:00
// AM,True,D,2,12:00 AM,12:00 PM,False,YYYYYYY," and then the command.
QString ScheduleHeaderLine(const ScheduleSettingsRecord& s) {
  const QStringList fields = {TrueFalse(s.Enabled),  TrimRight(s.ScheduleTime),  TrueFalse(s.RunVisible),
                              s.Recurrence,          QString::number(s.Hours),   TrimRight(s.FromTime),
                              TrimRight(s.ToTime),   TrueFalse(s.OnlyRunBetween), s.RunDays,
                              ScheduleCommandLine(s)};
  return fields.join(QLatin1Char(','));
}

Status WriteSchedule(QIODevice& out, const ScheduleSettingsRecord& settings, const QStringList& pools) {
  QByteArray bytes = ToAnsi(ScheduleHeaderLine(settings)) + "\r\n";
  for (const QString& pool : pools) bytes += ToAnsi(pool) + "\r\n";
  return WriteAll(out, bytes);
}

// Fields go straight into *s as they convert, so an error at Hours leaves the first four new and
// the rest old. A caller must look at *valid as well as the status, since a short line returns Ok.
Status ParseScheduleHeader(const QString& line, ScheduleSettingsRecord* s, bool* valid, QString* command) {
  const QStringList fields = line.split(QLatin1Char(','));
  // A program folder holding a comma splits the command; it is not a reason to reset.
  *valid = fields.size() >= 9;
  if (!*valid) return Status::Ok();
  Status status = BooleanOf(fields[0], &s->Enabled);
  if (!status.ok()) return status;
  s->ScheduleTime = fields[1];
  if (!(status = BooleanOf(fields[2], &s->RunVisible)).ok()) return status;
  s->Recurrence = fields[3].left(1);
  if (!(status = IntegerOf(fields[4], &s->Hours)).ok()) return status;
  s->FromTime = fields[5];
  s->ToTime = fields[6];
  if (!(status = BooleanOf(fields[7], &s->OnlyRunBetween)).ok()) return status;
  // Brought to exactly seven characters, one per day: "YYY" gains four blanks, and anything past
  // the seventh is cut.
  s->RunDays = fields[8].left(7).leftJustified(7, QLatin1Char(' '));
  // Rejoins a command that was split at its own commas: "C:\a" and "b\bkpro" become "C:\a,b\bkpro"
  // again.
  if (command) *command = fields.mid(9).join(QLatin1Char(','));
  return Status::Ok();
}

// The first form that fits wins: "3:00 am" is raised to "3:00 AM" and fits the first, while
// "15:00" falls through to "H:mm". When none fits, *time is left alone.
bool ScheduleTimeOf(const QString& text, QTime* time) {
  static const char* const kForms[] = {"h:mm AP", "h:mm:ss AP", "h:mmAP", "h:mm:ssAP", "H:mm", "H:mm:ss", "h AP"};
  const QString t = text.trimmed().toUpper();
  for (const char* form : kForms) {
    const QTime parsed = QLocale::c().toTime(t, QString::fromLatin1(form));
    if (parsed.isValid()) {
      *time = parsed;
      return true;
    }
  }
  return false;
}

Status WriteScheduleFile() {
  const ScheduleState& s = schedule();
  const Status status = WriteFileSafely(AppFilePath(FILE_SCHEDULE), [&](QIODevice& out) {
    return WriteSchedule(out, s.ScheduleSettings, s.ScheduledPools);
  });
  if (status.ok()) return status;
  ShowMessage(QStringLiteral("The schedule file (") + kScheduleFileName +
                  QStringLiteral(") could not be written to or you do not have appropriate permissions to access "
                                 "this file.") + kLf + kLf + ErrorTail(status),
              MB_ICONINFORMATION, kMessageTitle);
  return status;
}

void ReadScheduleFile() {
  ScheduleState& s = schedule();
  const QString path = AppFilePath(FILE_SCHEDULE);
  if (!QFileInfo::exists(path)) {
    SetScheduleDefaults();
    WriteScheduleFile();
  }
  // Emptied before the read, so after a failed read the list is empty while the settings keep
  // their earlier values.
  s.ScheduledPools.clear();
  bool rewrite = false;

  QStringList lines;
  const Status read = ReadAnsiLines(path, &lines);
  if (!read.ok()) {
    ReportUnreadable(path, read);
    return;
  }
  bool haveHeader = false;
  for (const QString& line : lines) {
    if (TrimRight(line).isEmpty()) continue;
    if (!haveHeader) {
      haveHeader = true;
      bool valid = false;
      const Status parsed = ParseScheduleHeader(TrimRight(line), &s.ScheduleSettings, &valid);
      if (!parsed.ok()) {
        // What was read so far stays in effect; the file is left as it is.
        ReportUnreadable(path, parsed);
        return;
      }
      if (!valid) {
        ShowError(QStringLiteral("The schedule file (") + kScheduleFileName +
                  QStringLiteral(") does not contain valid configuration details.  Setting to the default."));
        // Reading goes on after this, so the pools listed below a bad header are kept.
        SetScheduleDefaults();
        rewrite = true;
      }
      continue;
    }
    // A folder fails this test just as a missing file does. The untrimmed line is tested and
    // stored.
    if (!QFileInfo(line).isFile()) {
      ShowError(QStringLiteral("The following scheduled file (") + line +
                QStringLiteral(") no does not exist so will be removed from the schedule."));
      rewrite = true;
      continue;
    }
    s.ScheduledPools << line;
  }
  // Must come before the rewrite below: a mark left by an earlier failed read would make that
  // write ask the manager first.
  MarkFileRead(path);
  // Reached with an empty file or one of blank lines only.
  if (!haveHeader) {
    SetScheduleDefaults();
    rewrite = true;
  }
  if (rewrite) WriteScheduleFile();
}

bool IsScheduledPool(const QString& path) {
  const QString wanted = path.trimmed();
  for (const QString& pool : schedule().ScheduledPools) {
    if (pool.trimmed().compare(wanted, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

void UpdateScheduleList(const QString& action, const QString& path) {
  QStringList& pools = schedule().ScheduledPools;
  if (action == QLatin1String("ADD")) {
    pools << path;
  } else if (action == QLatin1String("DELETE")) {
    const QString wanted = path.trimmed();
    for (qsizetype i = 0; i < pools.size(); ++i) {
      if (pools[i].trimmed().compare(wanted, Qt::CaseInsensitive) != 0) continue;
      // The last entry fills the gap: deleting B from A, B, C, D leaves A, D, C. One match is
      // removed per call, so a duplicate stays.
      pools[i] = pools.last();
      pools.removeLast();
      break;
    }
  }
  WriteScheduleFile();
}

// Both ends count as inside. For 22:00 to 02:00 the end moves to tomorrow; at 01:00 now moves to
// tomorrow too and lies inside. For 08:00 to 12:00 at 07:00, now moves past today's end and the
// answer is false.
bool IsInTimeWindow(const QTime& from, const QTime& to) {
  QDateTime now = Now();
  const QDate today = now.date();
  const QDateTime start(today, from);
  QDateTime end(today, to);
  if (start > end) end = end.addDays(1);
  if (start > now) now = now.addDays(1);
  return start <= now && now <= end;
}

void CheckSchedulerRunning(bool offerStart) {
  const QString checkFile = AppFilePath(FILE_SCHEDULER_CHECK);
  {
    // An answer left by an earlier check would be taken for this one's, so a check file that
    // cannot be removed ends the check.
    QFile old(checkFile);
    if (old.exists() && !old.remove()) {
      ReportCheckFailure(FileErrorStatus(old));
      return;
    }
  }
  const QString program = AppFilePath(FILE_SCHEDULER_PROGRAM);
  if (!QFileInfo(program).isFile()) {
    ShowMessage(QStringLiteral("Could not determine if the scheduler is running because the scheduler could not be "
                               "found."),
                MB_ICONINFORMATION, kMessageTitle);
    return;
  }

  // The scheduler is given its arguments as a list: no shell ever reads them. A scheduler
  // that does not end within the limit is taken as not having answered.
  QProcess process;
  // The answer comes through the check file, so printed output is discarded.
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  process.start(program, SchedulerArguments(true));
  if (!process.waitForStarted(schedule().SchedulerWaitMilliseconds)) {
    ReportCheckFailure(ProcessStatus(process));
    return;
  }
  // The limit applies to the start and to the run separately: with 15000 the caller can be held
  // for about 30 seconds, plus one more after a kill.
  if (!process.waitForFinished(schedule().SchedulerWaitMilliseconds)) {
    process.kill();
    process.waitForFinished(1000);
    // Whatever a killed scheduler wrote is dropped, which leads to the "not created" message
    // below.
    QFile::remove(checkFile);
  }

  const QString notDetermined = QStringLiteral("Could not determine if the scheduler is running.  ");
  if (!QFileInfo::exists(checkFile)) {
    ShowMessage(notDetermined + QStringLiteral("The check file was not created."), MB_ICONINFORMATION, kMessageTitle);
    return;
  }
  QStringList lines;
  const Status read = ReadAnsiLines(checkFile, &lines);
  if (!read.ok()) {
    ReportCheckFailure(read);
    return;
  }
  // The last line decides, and it must be exactly "Y" or "N" once trailing blanks are gone; an
  // empty file counts as no indicator.
  const QString answer = lines.isEmpty() ? QString() : TrimRight(lines.last());
  if (answer == QLatin1String("Y")) return;
  if (answer != QLatin1String("N")) {
    ShowMessage(notDetermined + QStringLiteral("The check file did not contain the indicator."), MB_ICONINFORMATION,
                kMessageTitle);
    return;
  }
  if (!offerStart || !schedule().ScheduleSettings.Enabled) return;

  const QString crlf = QStringLiteral("\r\n");
  const int reply = AskQuestion(
      QStringLiteral("Your schedule is active, however, the scheduler is not running.  The scheduler must be running "
                     "for your scheduled pools to be triggered.") + crlf + crlf + QStringLiteral("Start the scheduler now?"),
      MB_YESNO, kProgramTitle + QStringLiteral(" Scheduler"), IDYES);
  state().LastMessageAnswer = reply;
  if (reply != IDYES) return;
  // Started plainly it stays resident; a portable installation's scheduler must watch
  // the portable schedule file, so it is told "LOCAL" as the running check is.
  if (!QProcess::startDetached(program, SchedulerArguments(false))) {
    ReportCheckFailure(Status::Error(53, QStringLiteral("File not found")));
  }
}

}  // namespace core
