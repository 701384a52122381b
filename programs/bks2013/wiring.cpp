#include "programs/bks2013/wiring.h"

#include <QDateTime>

#include "core/clock.h"
#include "scheduler/state.h"

namespace bks2013 {

void InstallSchedulerServices() {
  // Process tests set the clock to just before a scheduled minute.
  const QDateTime testNow = QDateTime::fromString(qEnvironmentVariable("BRACKORA_TEST_NOW"), Qt::ISODate);
  if (testNow.isValid()) core::StartClockAt(testNow);
}

core::SeamCensus SchedulerSeams() {
  core::SeamCensus census;
  census.Add(QStringLiteral("scheduler::state().hooks"), scheduler::state().hooks);
  return census;
}

}  // namespace bks2013
