// The teams to root for: what a recorded best scenario keeps, and the "Root For" text of
// each kind of pool and stage.
#include <gtest/gtest.h>

#include <array>

#include "bracket/geometry.h"
#include "scoring/rootfor.h"
#include "scoring/tests/poolbuilder.h"
#include "tests/support/support.h"

namespace {

using scoring::BestFinishRow;
using scoring::RootForText;

// Checks how the best scenario for an entry is recorded and then worded. The fixture holds one set
// of game results for the scenario and one for the snapshot taken before it. SaveRootFor reads
// both and writes team names into a row, at the index given by the row's BestScenarioExtra.
// RootForText then turns that row into page or paper text, so some tests run both steps and others
// fill the row by hand to test the wording alone.
QString Team(int region, int position) { return QStringLiteral("Team%1").arg(16 * (region - 1) + position + 1, 2, 10, QLatin1Char('0')); }

// Scenario and snapshot results of every game, all unplayed until set.
class RootFor : public ::testing::Test {
 protected:
  RootFor() : names(b.pool().Pairings) {
    for (int game = 1; game <= 63; ++game) {
      results[static_cast<size_t>(game)] = static_cast<qint16>(bracket::NotPlayedCode(game));
      snapshot[static_cast<size_t>(game)] = static_cast<qint16>(bracket::NotPlayedCode(game));
    }
  }
  // The returned struct only points into the fixture's arrays, names and tally, so a later Set
  // also shows through it.
  scoring::RootForScenario Scenario(bool headToHead, int stage, bool pending = false) {
    scoring::RootForScenario s;
    s.HeadToHead = headToHead;
    s.Stage = stage;
    s.Results = results.data();
    s.Snapshot = snapshot.data();
    s.Names = &names;
    s.PendingTieTotal = pending;
    s.Tally = &tally;
    return s;
  }
  // Changes only the games listed; the rest keep their codes, so a test can replay one game on top
  // of earlier results.
  void Set(std::initializer_list<std::pair<int, int>> games) {
    for (const auto& [game, code] : games) results[static_cast<size_t>(game)] = static_cast<qint16>(code);
  }

  // Must stay declared before names, which the constructor builds from this pool's pairings;
  // members are initialised in declaration order.
  scoringtest::PoolBuilder b;
  scoring::SlotNames names;
  scoring::State tally;
  // Indexed by game number 1 to 63, with entry 0 unused.
  std::array<qint16, 64> results{};
  std::array<qint16, 64> snapshot{};
  BestFinishRow row;
};

TEST_F(RootFor, SweetSixteenNamesTheWholeRoadExceptGamesPlayedBefore) {
  Set({{49, 0}, {50, 8}, {57, 8}, {51, 0}, {52, 8}, {58, 0}, {53, 0}, {54, 8}, {59, 0},
       {55, 0}, {56, 8}, {60, 8}, {61, 1}, {62, 0}, {63, 1}});
  snapshot[49] = 0;  // region 1's first round-3 game was played before the scenarios
  scoring::SaveRootFor(row, Scenario(false, 3), QString(), QString());
  // Game 63 is won by side 1, the winner of game 62; that is side 0, region 3, whose final went to
  // position 0: 16 * 2 + 0 + 1 gives Team33.
  EXPECT_EQ(row.RootForChampion[0], Team(3, 0));
  EXPECT_EQ(row.RootForRunnerUp[0], Team(2, 0));
  EXPECT_EQ(row.RootForSemifinalLoser[1], Team(1, 8));
  EXPECT_EQ(row.RootForSemifinalLoser[2], Team(4, 8));
  // Region 1's final goes to position 8, so its loser is the winner of game 49, already known in
  // the snapshot. The text therefore has seven names, not eight.
  EXPECT_EQ(row.RootForRegionLoser[1], scoring::kPlayedBefore);
  EXPECT_EQ(RootForText(row, false, 32768, true, QString()),
            QStringLiteral("Team33, Team17, Team09, Team57, Team25, Team41, Team49"));
  // Tallied: the eight round-3 winners.
  EXPECT_EQ(tally.TeamPickTally[1], 1);
}

TEST_F(RootFor, SemifinalLoserOfARegionalFinalPlayedBeforeIsLeftOut) {
  Set({{57, 0}, {58, 0}, {59, 0}, {60, 0}, {61, 0}, {62, 1}, {63, 0}});
  // Region 2's final is already in the snapshot, and its winner loses game 61, so that semifinal
  // loser is marked and the text skips from the runner-up to region 3's team.
  snapshot[58] = 0;
  scoring::SaveRootFor(row, Scenario(false, 4), QString(), QString());
  EXPECT_EQ(row.RootForSemifinalLoser[1], scoring::kPlayedBefore);
  EXPECT_EQ(RootForText(row, false, 128, false, QString()), QStringLiteral("Team01, Team49, Team33"));
}

TEST_F(RootFor, FurtherEqualScenariosOfTheBracketStagesAreCounted) {
  row.RootForChampion[0] = QStringLiteral("Lions");
  row.RootForRunnerUp[0] = QStringLiteral("Tigers");
  row.RootForSemifinalLoser[1] = QStringLiteral("Bears");
  row.RootForSemifinalLoser[2] = scoring::kPlayedBefore;
  // Counts scenarios beyond the first, so 4 means five equally good ones out of 64.
  row.BestScenarioExtra = 4;
  EXPECT_EQ(RootForText(row, false, 64, false, QString()),
            QStringLiteral("Lions, Tigers, Bears<br> (+4 other combinations)"));
  EXPECT_EQ(RootForText(row, false, 64, true, QString()), QStringLiteral("Lions, Tigers, Bears\n (+4 other combinations)"));
  // 63 more than the first makes all 64 scenarios equally good, which replaces the names
  // altogether.
  row.BestScenarioExtra = 63;
  EXPECT_EQ(RootForText(row, false, 64, true, QString()), QStringLiteral("Doesn't matter"));
}

TEST_F(RootFor, FinalAloneTheWinnerOfGame61OrDoesNotMatter) {
  Set({{57, 3}, {58, 5}, {59, 0}, {60, 0}, {61, 1}, {62, 0}, {63, 0}});
  scoring::SaveRootFor(row, Scenario(false, 6), QString(), QString());
  // Game 61 goes to side 1, region 2, whose final was won by position 5, giving Team22.
  EXPECT_EQ(RootForText(row, false, 2, true, QString()), Team(2, 5));
  // Side 1 of the final gives the same best finish: the second is recorded in pair 1.
  row.BestScenarioExtra = 1;
  Set({{63, 1}});
  scoring::SaveRootFor(row, Scenario(false, 6), QString(), QString());
  EXPECT_EQ(row.RootForChampion[1], Team(3, 0));
  EXPECT_EQ(RootForText(row, false, 2, true, QString()), QStringLiteral("Doesn't matter"));
}

TEST_F(RootFor, FinalFourListsEveryEquallyGoodScenario) {
  Set({{57, 0}, {58, 0}, {59, 0}, {60, 0}});
  const struct {
    int g61, g62, g63;
    const char* tieLow;
    const char* tieRange;
  } kScenarios[] = {{0, 0, 0, "120", "-135"}, {1, 0, 1, "", ""}, {1, 1, 0, "141", "-+"}};
  for (const auto& c : kScenarios) {
    Set({{61, c.g61}, {62, c.g62}, {63, c.g63}});
    scoring::SaveRootFor(row, Scenario(false, 5, true), QLatin1String(c.tieLow), QLatin1String(c.tieRange));
    // The index for the next scenario is advanced here by the test, so each pass fills its own set
    // of names.
    ++row.BestScenarioExtra;
  }
  // The loop leaves 3, but the text expects the number beyond the first: three recorded scenarios
  // are 2 extra.
  row.BestScenarioExtra = 2;
  EXPECT_EQ(RootForText(row, false, 8, false, QStringLiteral("Total Points   ")),
            QStringLiteral("Team01 over Team33 & Total Points Score: 120-135<br>Team33 over Team17<br>Team17 over "
                           "Team49 & Total Points Score: 141-+"));
}

// Team names are markup-free text on a page and stay as they are on paper.
TEST_F(RootFor, ThePageFormEscapesNames) {
  row.RootForChampion[0] = QStringLiteral("A&M <i>");
  row.RootForRunnerUp[0] = QStringLiteral("x\"y");
  row.RootForTieBreak[0] = QStringLiteral("120");
  row.BestScenarioExtra = 0;
  // The names and the tie-break label are escaped, while the joining ampersand is written as it
  // is.
  EXPECT_EQ(RootForText(row, false, 8, false, QStringLiteral("<b>")),
            QStringLiteral("A&amp;M &lt;i&gt; over x&quot;y & &lt;b&gt; Score: 120"));
  EXPECT_EQ(RootForText(row, false, 8, true, QStringLiteral("<b>")), QStringLiteral("A&M <i> over x\"y & <b> Score: 120"));
}

TEST_F(RootFor, TieBreakTotals) {
  const struct {
    const char* low;
    const char* range;
    const char* recorded;
  } kCases[] = {{"120", "-135", "120-135"}, {"120", "-120", "120"}, {"141", "-+", "141-+"},
                {"0", "-+", ""},            {"", "-130", ""},       {"0", "-130", "0-130"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.recorded);
    // A fresh row brings every case back to index 0 and keeps an earlier total out of the
    // comparison.
    row = BestFinishRow{};
    Set({{57, 0}, {58, 0}, {59, 0}, {60, 0}, {61, 0}, {62, 0}, {63, 0}});
    // Low and range are joined, except that equal ends shrink to one number, and an empty low or
    // the full range from 0 up records nothing.
    scoring::SaveRootFor(row, Scenario(false, 6, true), QLatin1String(c.low), QLatin1String(c.range));
    EXPECT_EQ(row.RootForTieBreak[0], QLatin1String(c.recorded));
  }
}

TEST_F(RootFor, DifferentTotalsMeanItMatters) {
  row.RootForChampion[0] = QStringLiteral("Lions");
  row.RootForChampion[1] = QStringLiteral("Tigers");
  row.RootForTieBreak[0] = QStringLiteral("0-139");
  row.RootForTieBreak[1] = QStringLiteral("141-+");
  // Both sides of the final are covered, yet the totals differ, so each winner is listed with its
  // own total. Once the totals agree, a single line with the shared total is enough.
  row.BestScenarioExtra = 1;
  EXPECT_EQ(RootForText(row, false, 2, true, QStringLiteral("Pts")),
            QStringLiteral("Lions & Pts Score: 0-139\nTigers & Pts Score: 141-+"));
  row.RootForTieBreak[1] = QStringLiteral("0-139");
  EXPECT_EQ(RootForText(row, false, 2, true, QStringLiteral("Pts")), QStringLiteral("Doesn't matter & Pts Score: 0-139"));
}

TEST_F(RootFor, HeadToHeadNamesTheOpenGamesWinners) {
  // Round 1: games 2 and 9 open, the others played before.
  for (int game = 1; game <= 32; ++game) {
    snapshot[static_cast<size_t>(game)] = static_cast<qint16>(bracket::PositionsCovered(game).first);
    results[static_cast<size_t>(game)] = snapshot[static_cast<size_t>(game)];
  }
  // Reopening these two in the snapshot alone is what gets them named; the other thirty count as
  // played before.
  snapshot[2] = snapshot[9] = bracket::GAME_NOT_PLAYED;
  Set({{2, 3}, {9, 0}});
  scoring::SaveRootFor(row, Scenario(true, 1), QString(), QString());
  EXPECT_EQ(row.RootForGames[0], Team(1, 3) + QStringLiteral(", ") + Team(2, 0));
}

TEST_F(RootFor, HeadToHeadSemifinalsAreNamedFromTheirRegionalFinals) {
  // Codes 1 and 0 are sides, not positions: game 61 leads to region 2's final, position 6, and
  // game 62 to region 3's, position 2.
  Set({{57, 4}, {58, 6}, {59, 2}, {60, 9}, {61, 1}, {62, 0}});
  scoring::SaveRootFor(row, Scenario(true, 5), QString(), QString());
  EXPECT_EQ(row.RootForGames[0], Team(2, 6) + QStringLiteral(", ") + Team(3, 2));
}

TEST_F(RootFor, HeadToHeadListsEightScenariosThenCountsTheRest) {
  for (int k = 0; k < 8; ++k) row.RootForGames[static_cast<size_t>(k)] = QStringLiteral("W%1").arg(k);
  const struct {
    int extra;
    QString ending;
  } kCases[] = {{9, QStringLiteral("<br> (+1 other combinations)")}, {8, QString()}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.extra);
    row.BestScenarioExtra = c.extra;
    EXPECT_EQ(RootForText(row, true, 1024, false, QString()),
              QStringLiteral("W0<br>W1<br>W2<br>W3<br>W4<br>W5<br>W6<br>W7") + c.ending);
  }
}

TEST_F(RootFor, HeadToHeadRecordsNoMoreThanEightScenarios) {
  Set({{1, 1}});
  // Index 8 is past the last of the eight entries, so the save must leave them all untouched.
  row.BestScenarioExtra = 8;
  scoring::SaveRootFor(row, Scenario(true, 1), QString(), QString());
  for (const QString& games : row.RootForGames) EXPECT_TRUE(games.isEmpty());
}

}  // namespace
