#pragma once
// The scheduler tray program's wiring. Its logic reaches the Monitor window through
// scheduler::state().hooks, which the window installs while it lives.
#include "core/seams.h"

namespace bks2013 {

// The clock a process test sets (BRACKORA_TEST_NOW, an ISO date and time) and nothing else.
void InstallSchedulerServices();

// The slots the scheduler calls, and whether each is installed.
core::SeamCensus SchedulerSeams();

}  // namespace bks2013
