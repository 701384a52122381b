// The pick-entry page's opening teams and pick numbers per bracket size.
#include <gtest/gtest.h>

#include "bracket/bracketsize.h"
#include "reports/picksheet/entrychoices.h"
#include "reports/picksheet/teamnames.h"
#include "tests/support/poolshapes.h"
#include "tests/support/reportfixture.h"

namespace {

class EntryChoicesTest : public reporttest::ReportTest {
 protected:
  // The order matters: the pool is shaped and cut to size first, then the region lists are built
  // from it, and the entry choices come last.
  void Build(int size) {
    testsupport::ShapeStandardPool(pool().Setup, pool().Pairings, size, "B");
    bracket::ApplyBracketSize(size, 64, 0, 64, size, pool());
    reports::BuildRegionTeamLists();
    reports::BuildEntryTeamChoices();
  }
};

TEST_F(EntryChoicesTest, SmallBracketsOfferTheTeamsCarriedToTheFirstPlayedRound) {
  struct Case {
    int size, perRegion;
  } const kCases[] = {{32, 8}, {16, 4}, {8, 2}, {4, 1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.size);
    Build(c.size);
    // One slot in every step of the 64 is carried forward. At size 16 the step is 4, so region 3
    // offers numbers 32, 36, 40 and 44. Numbers count from 0 and team names from 1, hence Team33
    // for number 32.
    const int step = 64 / c.size;
    for (int region = 1; region <= 4; ++region) {
      const auto& names = run().EntryChoiceNames[region];
      const auto& numbers = run().EntryChoiceNumbers[region];
      for (int i = 0; i < c.perRegion; ++i) {
        const int number = 16 * (region - 1) + step * i;
        EXPECT_EQ(numbers[i], number);
        EXPECT_EQ(names[i].trimmed(), QStringLiteral("Team%1").arg(number + 1, 2, 10, QLatin1Char('0')));
      }
      // An empty name marks the end of a region's list.
      EXPECT_EQ(names[c.perRegion], QString());
    }
    // The first played round is not played yet: no winner.
    const int played = c.size == 4 ? 0 : c.size / 2;
    for (int k = 1; k <= played; ++k) EXPECT_EQ(run().EntryRoundWinners[k], 64);
  }
}

TEST_F(EntryChoicesTest, TwoTeamsAndSixtyFourTeams) {
  Build(2);
  EXPECT_EQ(run().EntryChoiceNames[1][0].trimmed(), QStringLiteral("Team01"));
  EXPECT_EQ(run().EntryChoiceNumbers[1][0], 0);
  EXPECT_EQ(run().EntryChoiceNames[3][0].trimmed(), QStringLiteral("Team33"));
  EXPECT_EQ(run().EntryChoiceNumbers[3][0], 32);
  // The two remaining teams belong to regions 1 and 3, so the other two lists stay empty.
  EXPECT_EQ(run().EntryChoiceNames[2][0], QString());
  EXPECT_EQ(run().EntryChoiceNames[4][0], QString());

  testsupport::ShapeStandardPool(pool().Setup, pool().Pairings, 64, "B");
  reporttest::DecideThrough(pool(), 31);  // game 32 stays unplayed
  // A winner is stored as a place within its region, counted from 0. Game 9 is the first of region
  // 2, so place 3 becomes 16 + 3 = 19.
  pool().Pairings.SetWinner(9, 3);
  reports::BuildRegionTeamLists();
  reports::BuildEntryTeamChoices();
  // With all 64 teams in play no opening choices are listed.
  for (int region = 1; region <= 4; ++region) EXPECT_EQ(run().EntryChoiceNames[region][0], QString());
  EXPECT_EQ(run().EntryRoundWinners[1], 0);
  EXPECT_EQ(run().EntryRoundWinners[2], 2);
  EXPECT_EQ(run().EntryRoundWinners[9], 16 + 3);
  EXPECT_EQ(run().EntryRoundWinners[31], 48 + 12);
  EXPECT_EQ(run().EntryRoundWinners[32], 64) << "an unplayed game names no team of the next region";
}

}  // namespace
