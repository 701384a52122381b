#include "schedrun/forms/schedulecommands.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/linefile.h"
#include "schedrun/forms/frmSchedule.h"
#include "schedrun/forms/frmScheduleError.h"
#include "schedrun/forms/frmScheduler.h"
#include "schedrun/scheduledrun.h"
#include "core/schedule.h"
#include "core/services.h"
#include "core/shell.h"
#include "core/state.h"
#include "core/text.h"
#include "poolops/lifecycle.h"
#include "pool/state.h"

namespace schedforms {
namespace {


// Modal over the active window, centred on the main window.
int ShowModal(QDialog& dialog) {
  dialog.adjustSize();
  core_forms::CentreOverMain(&dialog);
  return dialog.exec();
}

// Asks to save a changed pool (or unsaved Pairings edits) before another pool replaces it;
// true when it may be replaced. Without the main window's question the changes are kept.
bool MayReplacePool() {
  const core::Services& sv = core::services();
  const bool changed = sv.PoolIsChanged ? sv.PoolIsChanged() : pool::state().PoolChanged == QLatin1String("Y");
  if (!changed) return true;
  if (!sv.PromptSaveChanges) return false;
  sv.PromptSaveChanges();
  return pool::state().SaveCancelled != QLatin1String("Y");
}

// The test run that "Run Schedule" asked for; the run mode is back to normal when it starts.
void RunScheduleTest(int previousMode) {
  core::State& c = core::state();
  // The test opens the scheduled pools in place of the open one.
  if (!MayReplacePool()) return;
  c.RunMode = core::RUN_SCHEDULE_TEST;
  core::SetMousePointer(core::POINTER_HOURGLASS);
  schedrun::RunScheduledJobs();
  c.RunMode = previousMode;
  // The run's own boxes may long have been closed: the end names each pool that failed.
  QString text = QStringLiteral("Schedule complete.");
  if (const schedrun::RunState& run = schedrun::runState(); !run.FailedJobs.isEmpty()) {
    text += QStringLiteral("\n\nThe schedule job failed for %1 of %2 pools:\n\n")
                .arg(run.FailedJobs.size())
                .arg(run.PoolsRun) +
            run.FailedJobs.join(QStringLiteral("\n\n"));
  }
  core::ShowMessage(text, core::kInfo);
}

}  // namespace

QString& SelectedScheduledPool() { return core::schedule().SelectedScheduledPool; }

void ShowScheduleOrganizer() {
  core::State& c = core::state();
  core::SetMousePointer(core::POINTER_HOURGLASS);
  const int previousMode = c.RunMode;
  SelectedScheduledPool().clear();
  core::ReadScheduleFile();
  int result = QDialog::Rejected;
  {
    frmScheduler dialog(QApplication::activeWindow());
    result = ShowModal(dialog);
  }
  // Only a "Run Schedule" (or an OK after a refused one) whose steps went through runs the
  // test; Cancel, the close box or "Load This Pool..." leave the test mode unused.
  const bool test = result == QDialog::Accepted && c.RunMode == core::RUN_SCHEDULE_TEST;
  c.RunMode = previousMode;
  if (test) {
    RunScheduleTest(previousMode);
  } else if (!SelectedScheduledPool().isEmpty()) {
    OpenScheduledPool();
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void OpenScheduledPool() {
  pool::State& p = pool::state();
  const QString selected = SelectedScheduledPool().trimmed();
  if (core::TrimRight(SelectedScheduledPool()) != core::TrimRight(p.PoolFilePath)) {
    if (!MayReplacePool()) return;
    core::SetMousePointer(core::POINTER_HOURGLASS);
    // The open pool keeps its own path until the chosen one has been read.
    if (!QFileInfo(selected).isFile()) {
      core::ShowMessage(QStringLiteral("Pool file: \n\n") + selected + QStringLiteral("\n\nnot found."), core::kInfo);
      core::SetMousePointer(core::POINTER_DEFAULT);
      return;
    }
    poolops::OpenPool(selected);
    if (core::state().StepFailed == QLatin1String("Y")) return;
    poolops::AddRecentFile(QStringLiteral("   ") + p.PoolFilePath);
  }
  ShowScheduleDialog();
}

void ShowScheduleDialog() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  core::ReadScheduleFile();
  {
    frmSchedule dialog(QApplication::activeWindow());
    ShowModal(dialog);
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void ShowScheduleErrorNotice() {
  frmScheduleError notice(QApplication::activeWindow());
  ShowModal(notice);
}

void ViewLogFile(const QString& path, const QString& logName) {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  if (QFileInfo::exists(path)) {
    core::OpenWithAssociatedProgram(path, 1, core::kKindText);
  } else {
    core::ShowMessage(QStringLiteral("The ") + logName + QStringLiteral(" does not exist."), core::kInfo);
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void ClearLogFile(const QString& path, const QString& logName) {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  QFile log(path);
  if (!QFileInfo::exists(path)) {
    core::ShowMessage(QStringLiteral("The ") + logName + QStringLiteral(" does not exist."), core::kInfo);
  } else if (log.remove()) {
    core::ShowMessage(QStringLiteral("The ") + logName + QStringLiteral(" has been cleared."), core::kInfo);
  } else {
    core::ShowMessage(QStringLiteral("An error has been encountered trying to clear the ") + logName +
                          QStringLiteral(".\n\n") + core::ErrorTail(core::FileErrorStatus(log)),
                      core::kInfo);
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
}

}  // namespace schedforms
