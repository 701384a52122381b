// The decoded rules follow the records they came from, whichever pools were decoded before.
#include <gtest/gtest.h>

#include "scoring/rules.h"
#include "scoring/tests/poolbuilder.h"

namespace {

using scoringtest::PoolBuilder;

// Three pools decoded in turn, one of them changed between two decodes: each decode gives
// the game result and team name its pool holds at the time.
TEST(DecodedRules, FollowTheirPoolThroughOtherDecodes) {
  PoolBuilder pools[3];
  for (int i = 0; i < 3; ++i) {
    pools[i].Result(1, i);
    pools[i].pool().Pairings.SetSlotName(1, QStringLiteral("Team %1").arg(i));
  }
  const struct {
    int pool;
    int result;  // set into game 1 first; -1 leaves it
  } kSteps[] = {{0, -1}, {1, -1}, {0, -1}, {1, -1}, {0, 5}, {2, -1}, {1, -1}, {0, -1}, {0, 6}, {1, -1}};
  int expected[3] = {0, 1, 2};
  for (size_t n = 0; n < std::size(kSteps); ++n) {
    SCOPED_TRACE(n);
    const auto& step = kSteps[n];
    if (step.result >= 0) {
      pools[step.pool].Result(1, step.result);
      expected[step.pool] = step.result;
    }
    if (n == 7) scoring::ForgetDecodedRules();
    const scoring::PoolRules rules = scoring::DecodeRules(pools[step.pool].pool());
    EXPECT_EQ(rules.Straight[1], expected[step.pool]);
    EXPECT_EQ(rules.SlotNames[1], QStringLiteral("Team %1").arg(step.pool));
  }
}

}  // namespace
