/*
 * Writes the scheduler's messages to its schedule and error logs, shows its message boxes and
 * opens files through the shell. Errors go through WriteTrayLog, which puts them in both logs and,
 * when they are fatal, ends in CloseScheduler. A log that cannot be written leads to LogFailure,
 * which also closes. Two flags in the shared state, LogFailureShown and ClosingFlag, keep the
 * failure notice and the close hook from being repeated.
 */
#include "scheduler/traylog.h"

#include <cstdio>

#include "core/clock.h"
#include "core/feedback.h"
#include "core/log.h"
#include "core/shell.h"
#include "core/state.h"
#include "scheduler/startup.h"
#include "scheduler/state.h"

namespace scheduler {
namespace {

const QString kLf = QStringLiteral("\n");

// A scheduler that cannot log cannot say what it does: it tells the user once and closes.
void LogFailure() {
  State& s = state();
  if (!s.LogFailureShown && IsSwitch(QStringLiteral("-R"))) {
    // The running check runs hidden for another program: a box would wait for no one.
    s.LogFailureShown = true;
    std::fprintf(stderr, "The application is unable to log messages and will now shutdown.\n");
  } else if (!s.LogFailureShown) {
    // Set before the box opens, so a write that fails while it is up does not open another.
    s.LogFailureShown = true;
    ShowTrayMessage(QStringLiteral("The application is unable to log messages and will now shutdown."),
                    core::MB_ICONCRITICAL);
  }
  CloseScheduler();
}

// False means that LogFailure has already run and the scheduler is closing, so callers only have
// to stop.
bool Append(const QString& path, const QString& line) {
  if (core::AppendLogLine(path, line).ok()) return true;
  LogFailure();
  return false;
}

}  // namespace

void CloseScheduler() {
  State& s = state();
  if (s.ClosingFlag) return;
  // Set before the hook runs, so a hook that comes back here returns at once.
  s.ClosingFlag = true;
  if (s.hooks.CloseMonitorWindow) s.hooks.CloseMonitorWindow();
}

void WriteTrayLog(int kind, const QString& text, bool fatal) {
  const QString stamp = core::LogTimeStamp(core::Now()) + QStringLiteral(" - ");
  const QString folded = core::FoldLogText(text);
  if (kind == TRAYLOG_SCHEDULE) {
    Append(GetLogFileName(), stamp + folded);
    return;
  }
  if (kind != TRAYLOG_ERROR) return;

  const QString errors = ScheduleFilePath(SCHEDULE_FILE_ERRORS);
  if (!Append(errors, stamp + folded)) return;
  if (fatal && !Append(errors, QStringLiteral("Due the previous error, the application must now close."))) return;
  WriteTrayLog(TRAYLOG_SCHEDULE, QStringLiteral("ERROR: ") + folded);
  // The copy to the schedule log just above may have failed and shown its own box, in which case
  // the debug box is left out.
  if (state().DebugLogging && !state().LogFailureShown) {
    ShowTrayMessage(folded + QStringLiteral("  The value of bDeath is: ") +
                        (fatal ? QStringLiteral("True") : QStringLiteral("False")),
                    core::MB_ICONINFORMATION);
  }
  // Comes last, so both logs are written before the window is told to close.
  if (fatal) CloseScheduler();
}

void WriteDebugLog(const QString& text) {
  if (state().DebugLogging) WriteTrayLog(TRAYLOG_SCHEDULE, text);
}

QString ProcErrorText(const QString& source, const QString& procedure, const core::Status& error) {
  return QStringLiteral("The following error occurred in ") + source + QLatin1Char(':') + procedure +
         QStringLiteral(": ") + QString::number(error.Number) + QStringLiteral(" - ") + error.Text;
}

void LogProcError(const QString& source, const QString& procedure, const core::Status& error, bool fatal) {
  WriteTrayLog(TRAYLOG_ERROR, ProcErrorText(source, procedure, error), fatal);
}

int ShowTrayMessage(const QString& prompt, int buttons, const QString& title) {
  core::FeedbackUi& ui = core::feedbackUi();
  // Kept so that a busy pointer can be put back once the box is answered.
  const int pointer = core::state().MousePointer;
  if (pointer != core::POINTER_DEFAULT) ui.ApplyPointer(core::POINTER_DEFAULT);
  ui.Beep();
  const int answer =
      ui.MessageBox(prompt, buttons, title.isEmpty() ? kSchedulerTitle + QStringLiteral(" Message") : title);
  if (pointer != core::POINTER_DEFAULT) ui.ApplyPointer(pointer);
  return answer;
}

QString ShellOpenErrorText(int result, const QString& file) {
  // The scheduler's wording differs from the pool manager's only where no program opens the file.
  if (result == core::SE_ERR_NOASSOC) {
    return QStringLiteral("No application association was found for this file:") + kLf + kLf + file.trimmed();
  }
  return core::ShellErrorText(result, file, QString());
}

QString ShellOpenFile(const QString& file, int showCommand) {
  const int result = core::OpenWithShell(file, QString());
  // Results above 32 mean success, as with ShellExecute. Success returns an empty string, a
  // failure the text that was also logged.
  if (result > 32) return {};
  const QString text = ShellOpenErrorText(result, file);
  WriteTrayLog(TRAYLOG_ERROR, text);
  return text;
}

}  // namespace scheduler
