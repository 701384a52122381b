// The scheduler tray program as its main() wires it: the slots its logic calls are installed
// once the Monitor window is up.
#include <gtest/gtest.h>

#include "programs/bks2013/wiring.h"
#include "scheduler/forms/frmScheduleTray.h"
#include "tests/support/schedulerfixture.h"

namespace {

class Wiring : public schedulertest::SchedulerTest {};

TEST_F(Wiring, EverySlotTheSchedulerCallsIsInstalled) {
  bks2013::InstallSchedulerServices();
  {
    scheduler_forms::frmScheduleTray monitor;
    const core::SeamCensus census = bks2013::SchedulerSeams();
    EXPECT_TRUE(census.Unlisted().isEmpty());
    EXPECT_EQ(census.Empty(), QStringList()) << "called but not installed";
  }
  // The window takes its slots with it: the logic then finds nothing to call.
  EXPECT_EQ(bks2013::SchedulerSeams().Empty().size(), 2);
}

}  // namespace
