#pragma once
// How a standings run shares the one interface thread: while the working window runs it,
// pending events run now and then (so its Cancel can act) and the run stops once
// AbortRequested is "Y"; while the progress window is shown, its bars move. Both are paced
// by time rather than per player, so a large pool is not slowed by repainting.
#include <QElapsedTimer>

namespace scoring {

class RunControl {
 public:
  RunControl();

  // Inside a loop over players or rows: lets events run when the pace allows; true when
  // the run must stop.
  bool Poll();
  // Between two steps: lets events run whenever the working window runs the job; true
  // when the run must stop.
  bool YieldPoint();

  // The progress window's bars (core::BAR_*): a bar's range 1..count, its value (moved at
  // most every few tens of milliseconds unless final).
  void BarRange(int bar, int count);
  void BarValue(int bar, int value, bool final = false);

 private:
  bool Aborted() const;

  bool working_;
  bool progress_;
  QElapsedTimer eventsPace_;
  QElapsedTimer barPace_;
};

}  // namespace scoring
