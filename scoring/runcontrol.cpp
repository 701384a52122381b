/*
 * Reads both window flags once, at construction, so a run keeps its mode throughout, while the
 * abort flag is read afresh at each check. Without the working window, Poll and YieldPoint return
 * false even when an abort is requested.
 */
#include "scoring/runcontrol.h"

#include "core/feedback.h"
#include "core/state.h"
#include "core/working.h"

namespace scoring {
namespace {

constexpr qint64 kEventsEveryMs = 50;
constexpr qint64 kBarEveryMs = 40;

}  // namespace

RunControl::RunControl()
    : working_(core::state().WorkingWindowActive),
      progress_(core::state().StandingsProgressShown == QLatin1String("Y")) {
  eventsPace_.start();
  barPace_.start();
}

bool RunControl::Aborted() const { return core::state().AbortRequested == QLatin1String("Y"); }

bool RunControl::Poll() {
  if (!working_) return false;
  if (eventsPace_.elapsed() >= kEventsEveryMs) {
    core::feedbackUi().ProcessEvents();
    eventsPace_.restart();
  }
  return Aborted();
}

bool RunControl::YieldPoint() {
  if (!working_) return false;
  core::feedbackUi().ProcessEvents();
  eventsPace_.restart();
  return Aborted();
}

void RunControl::BarRange(int bar, int count) {
  if (progress_) core::SetStandingsBarRange(bar, count);
}

void RunControl::BarValue(int bar, int value, bool final) {
  if (!progress_) return;
  // A value that comes too soon is dropped, not kept for later, and the bars share one clock, so
  // moving one can hold back another.
  if (!final && barPace_.elapsed() < kBarEveryMs) return;
  core::SetStandingsBarValue(bar, value);
  barPace_.restart();
}

}  // namespace scoring
