// The file upgrade wizard as its main() wires it.
#include <gtest/gtest.h>

#include "programs/bkfileup/wiring.h"

namespace {

TEST(Wiring, EverySlotTheUpgradeWizardCallsIsInstalled) {
  EXPECT_EQ(bkfileup::UpgradeWizardSeams().Empty().size(), 2);
  bkfileup::InstallUpgradeWizardServices();
  EXPECT_EQ(bkfileup::UpgradeWizardSeams().Empty(), QStringList()) << "called but not installed";
}

}  // namespace
