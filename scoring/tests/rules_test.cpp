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
    EXPECT_EQ(rules.Results[1], expected[step.pool]);
    EXPECT_EQ(rules.SlotNames[1], QStringLiteral("Team %1").arg(step.pool));
  }
}

// A pool decoded after another with the same pairings record, as a scenario run's working
// copy is after its pool, reads its own setup and the same names; other pairings give
// names of their own.
TEST(DecodedRules, APoolWithAnotherSetupHasTheSameNames) {
  scoring::ForgetDecodedRules();
  PoolBuilder b;
  b.pool().Pairings.SetSlotName(1, QStringLiteral("Team A  "));
  b.pool().Pairings.SetShortName(2, QStringLiteral(" TA "));
  const scoring::PoolRules first = scoring::DecodeRules(b.pool());
  pool::State copy = b.pool();
  copy.Setup.SetInt(u"BreakTiesIfBreakerUnknown", 7);
  const scoring::PoolRules second = scoring::DecodeRules(copy);
  EXPECT_EQ(second.BreakTiesIfBreakerUnknown, 7);
  EXPECT_NE(first.BreakTiesIfBreakerUnknown, 7);
  EXPECT_EQ(second.SlotNames, first.SlotNames);
  EXPECT_EQ(second.ShortNames, first.ShortNames);
  EXPECT_EQ(second.SlotNames[1], QStringLiteral("Team A"));
  EXPECT_EQ(second.ShortNames[1], QStringLiteral("TA"));

  copy.Pairings.SetSlotName(1, QStringLiteral("Team B"));
  const scoring::PoolRules third = scoring::DecodeRules(copy);
  EXPECT_EQ(third.SlotNames[1], QStringLiteral("Team B"));
  EXPECT_EQ(third.BreakTiesIfBreakerUnknown, 7);
  EXPECT_EQ(scoring::DecodeRules(b.pool()).SlotNames[1], QStringLiteral("Team A"));
  scoring::ForgetDecodedRules();
}

}  // namespace
