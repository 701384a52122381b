/*
 * Supplies the current time from one replaceable function, falling back to the system clock when
 * none is set.
 */
#include "core/clock.h"

#include <QElapsedTimer>

namespace core {
namespace {
std::function<QDateTime()>& Clock() {
  static std::function<QDateTime()> clock;
  return clock;
}
}  // namespace

QDateTime Now() { return Clock() ? Clock()() : QDateTime::currentDateTime(); }

void SetClock(std::function<QDateTime()> clock) { Clock() = std::move(clock); }

void StartClockAt(const QDateTime& start) {
  QElapsedTimer elapsed;
  elapsed.start();
  // The started timer is copied into the function, so it outlives this call.
  SetClock([start, elapsed] { return start.addMSecs(elapsed.elapsed()); });
}

}  // namespace core
