// Tournament scenarios: the descriptions, the results each scenario plays, and games 61 to
// 63 given back after every scenario.
#include <gtest/gtest.h>

#include "core/text.h"
#include "scoring/finals.h"
#include "scoring/tests/scenariotest.h"
#include "tests/support/answerer.h"
#include "tests/support/support.h"

namespace {

using scenariotest::DecideUpper;
using scoringtest::PoolBuilder;

// Region champions Team01, Team17, Team33 and Team49; the final open.
class FinalsScenarios : public ::testing::Test {
 protected:
  // Games 1 to 60 are fixed here, which leaves only 61, 62 and 63 to vary.
  void SetUp() override { DecideUpper(b, 1, 60); }
  // Result 0 sends the first region's champion of the pair through, 1 the second's, and 2 leaves
  // the game open. The layout is set after both results are in.
  void Semifinals(int game61, int game62) {
    b.Result(61, game61);
    b.Result(62, game62);
    pool::SetFinalRoundsLayout(b.pool());
  }
  // Scenario t of the report loop.
  void Play(int t) {
    // The scenario number travels in the state, not as an argument. It counts from 0, while the
    // description texts are indexed from 1, so scenario 5 has text 6.
    s.FinalsScenarioNumber = t;
    scoring::CalculateFinalsScenario(b.pool(), s);
  }
  // Texts fill the array from index 1 without gaps, so the first empty one ends the list. With one
  // game open there are 2 texts, with two games 4, with all three 8.
  QStringList Descriptions() const {
    QStringList texts;
    for (int n = 1; n <= 8 && !s.FinalsScenarioText[static_cast<size_t>(n)].isEmpty(); ++n) {
      texts << s.FinalsScenarioText[static_cast<size_t>(n)];
    }
    return texts;
  }
  // Rows stand in standings order, so a player has to be looked up by number. The result -1 means
  // that the player has no row.
  qint32 TotalOf(int player) const {
    for (size_t r = 1; r < s.StandingsTable.size(); ++r) {
      if (s.StandingsTable[r].StandingsPlayerNumber == player) return s.StandingsTable[r].StandingsTotalPoints;
    }
    return -1;
  }

  PoolBuilder b;
  scoring::State s;
};

// Only the final is open, so scenario 0 gives it to Team17 and scenario 1 to Team33. Playing
// scenario 0 alone already yields both descriptions.
TEST_F(FinalsScenarios, BothSemifinalsDecided) {
  Semifinals(1, 0);
  Play(0);
  EXPECT_EQ(Descriptions(), QStringList({QStringLiteral("Team17 over Team33"), QStringLiteral("Team33 over Team17")}));
  Play(1);
  EXPECT_EQ(s.ScenarioChampion, QStringLiteral("Team33"));
  EXPECT_EQ(s.ScenarioRunnerUp, QStringLiteral("Team17"));
}

TEST_F(FinalsScenarios, SecondSemifinalOpen) {
  Semifinals(0, 2);
  const int southFan = b.AddPlayer(QStringLiteral("South fan"));
  b.PickPath(southFan, 49, 5);
  const int northFan = b.AddPlayer(QStringLiteral("North fan"));
  b.PickPath(northFan, 1, 6);
  // Taken after the picks are in and before any scenario is played, so a differing hash can only
  // come from a scenario.
  const QByteArray before = scenariotest::PairingsHash(b.pool());
  for (int t = 0; t < 4; ++t) {
    SCOPED_TRACE(t);
    Play(t);
    EXPECT_EQ(scenariotest::PairingsHash(b.pool()), before);
    if (t == 2) {
      // Game 62 to region 4's side, the final to semifinal 1's winner.
      EXPECT_EQ(s.ScenarioChampion + QStringLiteral(" over ") + s.ScenarioRunnerUp, QStringLiteral("Team01 over Team49"));
      // Team49 reaches the final only because scenario 2 plays game 62 its way, and that supplies
      // the 16. The other fan also has the final right, worth 32 more.
      EXPECT_EQ(TotalOf(southFan), 1 + 2 + 4 + 8 + 16);
      EXPECT_EQ(TotalOf(northFan), 1 + 2 + 4 + 8 + 16 + 32);
    }
  }
  EXPECT_EQ(Descriptions(), QStringList({QStringLiteral("Team01 over Team33"), QStringLiteral("Team33 over Team01"),
                                         QStringLiteral("Team01 over Team49"), QStringLiteral("Team49 over Team01")}));
  // The open games must read as not played again, or the next scenario would take the last one's
  // results for real ones.
  EXPECT_EQ(b.pool().Pairings.Winner(62), bracket::FINAL_FOUR_NOT_PLAYED);
  EXPECT_EQ(b.pool().Pairings.Winner(63), bracket::FINAL_FOUR_NOT_PLAYED);
}

// Three open games give 2 x 2 x 2 = 8 scenarios. Game 61 changes slowest and the final fastest, so
// scenario 5 is 1, 0, 1: Team17 and Team33 win the semifinals, then Team33 the final.
TEST_F(FinalsScenarios, BothSemifinalsOpen) {
  Semifinals(2, 2);
  const int fan = b.AddPlayer(QStringLiteral("Fan"));
  b.PickPath(fan, 33, 6);
  Play(0);
  EXPECT_EQ(Descriptions().size(), 8);
  // The saved pair keeps the "open" value 2 for both semifinals, not the results the scenario
  // played.
  EXPECT_EQ(s.SavedSemifinalResults, (std::array<int, 2>{2, 2}));
  Play(5);
  EXPECT_EQ(s.FinalsScenarioText[6], QStringLiteral("Team33 over Team17"));
  EXPECT_EQ(s.ScenarioChampion, QStringLiteral("Team33"));
  // Scenario 5 plays 61, 62, 63 as 1, 0, 1: the fan's champion wins both games.
  EXPECT_EQ(TotalOf(fan), 1 + 2 + 4 + 8 + 16 + 32);
  // The status text counts scenarios from 1, so scenario 5 is announced as #6.
  EXPECT_EQ(testsupport::answerer().StatusPanel(1).trimmed(),
            QStringLiteral("Updating report file for scenario #6(Team33 over Team17)"));
  EXPECT_EQ(b.pool().Pairings.Winner(61), bracket::FINAL_FOUR_NOT_PLAYED);
}

}  // namespace
