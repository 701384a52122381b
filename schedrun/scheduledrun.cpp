#include "schedrun/scheduledrun.h"

#include <QFileInfo>
#include <QLocale>

#include "core/clock.h"
#include "core/feedback.h"
#include "core/log.h"
#include "core/paths.h"
#include "core/schedule.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/text.h"
#include "poolops/lifecycle.h"
#include "pool/fingerprint.h"
#include "pool/state.h"
#include "setup/templates.h"

namespace schedrun {
namespace {

// The report settings a run borrows; the two dialogs stay closed while it works.
const char* const kBorrowedSettings[] = {"Display Report Selection", "Display Printer Setup", "Report Default"};

void Log(const QString& text) { core::WriteLog(core::LOG_SCHEDULE, text); }
void LogError(const QString& text) { core::WriteLog(core::LOG_ERROR, text); }
// A failed step of a pool's job: logged, kept with why it failed, and the run's end status
// made a failure.
void LogJobFailure(const QString& text, const QString& why = core::state().LastErrorText) {
  LogError(text);
  core::state().ScheduledRunFailed = true;
  runState().FailedJobs << (why.trimmed().isEmpty() ? text : text + QLatin1Char('\n') + why.trimmed());
}
// The step just run failed: it marked the job failed, or, in a test run (where an error is
// shown, not logged, and marks nothing), it showed an error.
bool StepFailed() {
  const core::State& c = core::state();
  return c.ScheduledJobFailed || (c.RunMode == core::RUN_SCHEDULE_TEST && !c.LastErrorText.trimmed().isEmpty());
}
// Before a step: an error shown from here on is the step's.
void StartStep() { core::state().LastErrorText.clear(); }
core::Settings& Settings() { return core::AppSettings(); }
pool::SetupRecord& Setup() { return pool::state().Setup; }

bool IsRunDay(const QString& runDays) {
  const int weekday = core::Now().date().dayOfWeek() % 7;  // 0 = Sunday
  return runDays.mid(weekday, 1) == QLatin1String("Y");
}

bool InTimeWindow(const core::ScheduleSettingsRecord& s) {
  QTime from;
  QTime to;
  // A window that cannot be read is not a window the run lies in.
  return core::ScheduleTimeOf(s.FromTime, &from) && core::ScheduleTimeOf(s.ToTime, &to) &&
         core::IsInTimeWindow(from, to);
}

// Whether the pool takes part after its results download; the skip reasons are logged.
bool ResultsAllowProcessing(const QString& path, const QString& oldDate) {
  if (Setup().Text(u"ScheduleOnlyIfNewer") != QLatin1String("Y")) return true;
  const QString newDate = Setup().Text(u"ResultsLastUpdateDate").trimmed();
  const QString skipped = QStringLiteral("The scheduled job has skipped the pool file of ") + path;
  if (newDate.isEmpty()) {
    Log(skipped + QStringLiteral(" because no results were found."));
    return false;
  }
  if (oldDate.isEmpty()) return true;
  const QDateTime before = ResultsDateOf(oldDate);
  const QDateTime after = ResultsDateOf(newDate);
  // Dates that cannot be compared are new unless the texts are the same.
  if (!before.isValid() || !after.isValid()) {
    if (newDate != oldDate) return true;
  } else if (after > before) {
    return true;
  } else if (after < before) {
    Log(skipped + QStringLiteral(" because it found results updated earlier than your pool was expecting."));
    return false;
  }
  Log(skipped + QStringLiteral(" because it does not contain any new game results."));
  return false;
}

void RunJob(const QString& path) {
  const core::Services& sv = core::services();
  const QString whatToDo = Setup().Text(u"ScheduleWhatToDo");
  bool failed = false;
  if (whatToDo == QLatin1String("W")) {
    Settings().SetValue(QStringLiteral("Report Default"), QStringLiteral("0"));
    StartStep();
    if (sv.BuildWebSite) {
      sv.BuildWebSite();
    } else {
      core::ShowNotYetAvailable(QStringLiteral("The web site cannot be built yet."));
    }
    failed = StepFailed();
    if (failed) LogJobFailure(QStringLiteral("The schedule job failed in building the web site of ") + path);
  } else if (whatToDo == QLatin1String("R")) {
    StartStep();
    RunReportPackageForSchedule(false);
    failed = StepFailed();
    if (failed) LogJobFailure(QStringLiteral("The schedule job failed in building the Report Package of ") + path);
  }
  if (!failed && Setup().Text(u"ScheduleMail") == QLatin1String("Y")) {
    Log(QStringLiteral("Initiating email to players..."));
    StartStep();
    RunReportPackageForSchedule(true);
    if (StepFailed()) LogJobFailure(QStringLiteral("The schedule job failed in emailing the Report Package of ") + path);
  }
}

void RunPool(const QString& path) {
  core::State& c = core::state();
  c.ScheduledJobFailed = false;
  c.LastErrorText.clear();
  ++runState().PoolsRun;
  Log(QStringLiteral("Schedule Job Initiated On: ") + path);
  if (!QFileInfo(path).isFile()) {
    c.LastErrorText = QStringLiteral("The following scheduled file was not found: ") + path;
    LogError(c.LastErrorText);
    c.StepFailed = QStringLiteral("Y");
  } else {
    poolops::OpenPool(path);
  }
  if (c.StepFailed == QLatin1String("Y") || c.ScheduledJobFailed) {
    LogJobFailure(QStringLiteral("The schedule job failed in loading the pool file of ") + path);
    return;
  }

  // The pool as read: a job that leaves it so has nothing to save.
  const QByteArray asRead = pool::PoolFingerprint(pool::state());
  const QString oldDate = Setup().Text(u"ResultsLastUpdateDate").trimmed();
  runState().ResultsLoaded = false;
  bool process = true;
  bool getResults = Setup().Text(u"ScheduleGetResults") == QLatin1String("Y");
  if (getResults && !setup::OffersResultsDownload(setup::templateRecord())) {
    // A pool that kept the choice from before its template stopped offering the download.
    Log(QStringLiteral("The template of ") + path + QStringLiteral(" offers no results download, so none was asked for."));
    getResults = false;
  }
  if (getResults) {
    if (core::services().UpdateBracket) runState().ResultsLoaded = core::services().UpdateBracket();
    if (!runState().ResultsLoaded || c.ScheduledJobFailed) {
      LogJobFailure(QStringLiteral("The schedule job failed in loading the results from the web for ") + path);
      process = false;
    } else {
      process = ResultsAllowProcessing(path, oldDate);
    }
  }
  if (process) RunJob(path);
  if (c.ScheduledJobFailed) {
    c.ScheduledRunFailed = true;
    return;
  }
  // A pool skipped for want of new results keeps what the download brought. One the job
  // left as it was read is not written: a save in the meantime elsewhere stays untouched.
  if (pool::state().PoolChanged != QLatin1String("Y") && pool::PoolFingerprint(pool::state()) == asRead) {
    Log(QStringLiteral("The pool file of ") + path + QStringLiteral(" was not saved because the job changed nothing in it."));
    return;
  }
  StartStep();
  poolops::SavePool(QStringLiteral("NORMAL"));
  if (c.ScheduledJobFailed || core::Failed()) {
    LogJobFailure(QStringLiteral("The schedule job failed in saving the pool file of ") + path);
  }
}

void MoveScheduleOn() {
  core::ScheduleSettingsRecord& s = core::schedule().ScheduleSettings;
  Log(QStringLiteral("Found recurring option of every ") + QString::number(s.Hours) + QStringLiteral(" hours."));
  const QString next = NextScheduleTime(s.ScheduleTime, s.Hours);
  if (next.isEmpty()) return;  // the scheduler cannot read the time either
  s.ScheduleTime = next;
  // A trigger left where it was would start this run again at the scheduler's next look: the
  // run failed, and says so where its failures are kept.
  if (const core::Status written = core::WriteScheduleFile(); !written.ok()) {
    LogError(QStringLiteral("The schedule time could not be reset for ") + next + QStringLiteral(".  ") +
             core::ErrorTail(written));
    core::state().ScheduledRunFailed = true;
    return;
  }
  Log(QStringLiteral("Schedule time has been reset for ") + next + QStringLiteral("."));
}

}  // namespace

RunState& runState() {
  static RunState s;
  return s;
}

QDateTime ResultsDateOf(const QString& text) {
  static const char* const kForms[] = {
      "M/d/yyyy h:mm:ss AP", "M/d/yyyy h:mm AP", "M/d/yyyy H:mm:ss", "M/d/yyyy H:mm", "M/d/yyyy", "M/d/yy",
      "yyyy-MM-dd H:mm:ss",  "yyyy-MM-dd H:mm",  "yyyy-MM-dd",       "MMMM d, yyyy",  "d MMMM yyyy",
  };
  const QString t = text.simplified();
  const QLocale c = QLocale::c();
  for (const char* form : kForms) {
    const QString pattern = QString::fromLatin1(form);
    for (const QString& candidate : {t, t.toUpper()}) {
      QDateTime when = pattern.contains(QLatin1Char(':')) ? c.toDateTime(candidate, pattern)
                                                          : QDateTime(c.toDate(candidate, pattern), QTime(0, 0));
      if (!when.isValid()) continue;
      // Two-digit years 00..29 belong to this century.
      if (pattern.endsWith(QLatin1String("/yy")) && when.date().year() < 1930) when = when.addYears(100);
      return when;
    }
  }
  return {};
}

QString NextScheduleTime(const QString& scheduleTime, int hours) {
  QTime time;
  if (!core::ScheduleTimeOf(scheduleTime, &time)) return {};
  // addSecs wraps past midnight either way; whole hours keep the minutes.
  return QLocale::c().toString(time.addSecs((hours % 24) * 3600), QStringLiteral("h:mm AP"));
}

void RunReportPackageForSchedule(bool forMail) {
  core::Settings& settings = Settings();
  const QString reportDefault = QStringLiteral("Report Default");
  if (forMail) {
    settings.SetValue(reportDefault, QStringLiteral("2"));
  } else {
    switch (Setup().Int(u"ScheduleReportAs")) {
      case 0: settings.SetValue(reportDefault, QStringLiteral("0")); break;
      case 1: settings.SetValue(reportDefault, QStringLiteral("5")); break;
      case 2: settings.SetValue(reportDefault, QStringLiteral("3")); break;
      default: break;
    }
  }
  const QString base = Setup().Text(u"ReportPackageFile");
  const QString file = core::services().ReportFileName ? core::services().ReportFileName(base) : base.trimmed();
  RunState& r = runState();
  r.OutputFilePath = core::JoinPath(core::state().UserDataFolder, file + QStringLiteral(".pdf"));
  r.GeneratedFilePath = r.OutputFilePath;
  if (core::services().RunReportPackage) {
    core::state().AbortRequested = QStringLiteral("N");
    core::services().RunReportPackage(r.OutputFilePath);
    // A package that was stopped, failed or had nothing to produce is a failed job.
    if (core::state().AbortRequested == QLatin1String("Y")) core::state().ScheduledJobFailed = true;
  } else {
    core::state().ScheduledJobFailed = true;  // nothing here can make the package
  }
}

void RunScheduledJobs() {
  core::state().ScheduledRunFailed = false;
  runState().PoolsRun = 0;
  runState().FailedJobs.clear();
  core::ReadScheduleFile();
  const core::ScheduleState& schedule = core::schedule();
  const core::ScheduleSettingsRecord& s = schedule.ScheduleSettings;
  const int mode = core::state().RunMode;

  if (schedule.ScheduledPools.isEmpty()) {
    Log(QStringLiteral("No schedule files were found."));
  } else if (!IsRunDay(s.RunDays)) {
    Log(QStringLiteral("Today is ") + QLocale::c().dayName(core::Now().date().dayOfWeek(), QLocale::LongFormat) +
        QStringLiteral(" which is not a run day so will skip processing."));
  } else if (s.OnlyRunBetween && !InTimeWindow(s)) {
    Log(QStringLiteral("Schedule is not within the necessary time range of ") + core::TrimRight(s.FromTime) +
        QStringLiteral(" and ") + core::TrimRight(s.ToTime) + QStringLiteral(" so will skip processing."));
  } else {
    core::Settings& settings = Settings();
    QString remembered[3];
    for (int i = 0; i < 3; ++i) remembered[i] = settings.Value(QString::fromLatin1(kBorrowedSettings[i]));
    settings.SetValue(QString::fromLatin1(kBorrowedSettings[0]), QStringLiteral("N"));
    settings.SetValue(QString::fromLatin1(kBorrowedSettings[1]), QStringLiteral("N"));

    // A copy: a job may rewrite the schedule while the run walks it.
    const QStringList pools = schedule.ScheduledPools;
    for (const QString& path : pools) RunPool(path);

    for (int i = 0; i < 3; ++i) settings.SetValue(QString::fromLatin1(kBorrowedSettings[i]), remembered[i]);
    if (mode != core::RUN_SCHEDULE_TEST && settings.Value(QStringLiteral("Auto Hangup")) == QLatin1String("Y") &&
        core::services().HangUpConnections) {
      core::services().HangUpConnections();
    }
  }
  Log(QStringLiteral("Scheduled Jobs Complete"));

  if (mode == core::RUN_SCHEDULE_TEST) return;  // the manager goes on working
  if (s.Recurrence == QLatin1String("R")) MoveScheduleOn();
  if (core::services().UnloadMainWindow) core::services().UnloadMainWindow();
}

void InstallScheduledRunServices() { core::services().RunScheduledJobs = &RunScheduledJobs; }

}  // namespace schedrun
