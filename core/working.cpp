/*
 * Picks and runs the one queued job from flags in the shared state, through callbacks that other
 * code supplies. Cancelling only raises flags there, and progress values are passed on to an
 * installed sink.
 */
#include "core/working.h"

#include "core/feedback.h"
#include "core/services.h"
#include "core/state.h"

namespace core {
namespace {

StandingsBarSink& Bars() {
  static StandingsBarSink sink;
  return sink;
}

void Run(const std::function<void()>& job) {
  // Calling an empty std::function throws, so a service that was not supplied is skipped.
  if (job) job();
}

}  // namespace

void RunQueuedJob() {
  const State& s = state();
  const Services& sv = services();
  // Tested first, so a database save wins over the other selectors and returns without touching
  // the mouse pointer.
  if (s.DatabaseSaveJob) {
    if (sv.SavePool) sv.SavePool(QStringLiteral("DB"));
    return;
  }
  SetMousePointer(POINTER_ARROW_HOURGLASS);
  if (s.BuildingWebSite) {
    Run(sv.GenerateWebSite);
  } else if (PoolValue(QStringLiteral("ReportPackageMode")) != QLatin1String("Y")) {
    Run(sv.GenerateReports);
  } else {
    Run(sv.BuildPackageReports);
  }
  SetMousePointer(POINTER_HOURGLASS);
}

void RunWorkingJob() {
  // Without a window callback the job also runs directly, so it is not lost.
  if (state().RunMode == RUN_SCHEDULE_SILENT || !services().ShowWorkingWindow) {
    RunQueuedJob();
    return;
  }
  services().ShowWorkingWindow();
}

void CancelWorkingJob() {
  State& s = state();
  s.WorkingCancelled = true;
  s.DatabaseCancelled = true;
  s.AbortRequested = QStringLiteral("Y");
}

void SetStandingsBarRange(int bar, int count) {
  if (state().StandingsProgressShown != QLatin1String("Y") || !Bars().SetRange) return;
  Bars().SetRange(bar, 1, count);
}

void SetStandingsBarValue(int bar, int value) {
  if (state().StandingsProgressShown != QLatin1String("Y") || !Bars().SetValue) return;
  Bars().SetValue(bar, value);
}

void InstallStandingsBars(const StandingsBarSink& sink) { Bars() = sink; }

}  // namespace core
