// Pick distribution, champion counts and the pick texts of the standings.
#include <gtest/gtest.h>

#include "core/text.h"
#include "scoring/pickstats.h"
#include "scoring/tests/poolbuilder.h"
#include "tests/support/support.h"

namespace {

using scoringtest::PoolBuilder;

// Checks how players' picks become champion counts, team counts by round, sorted count tables and
// the team texts of the standings. Each test fills an in-memory pool through PoolBuilder, runs a
// scoring function and reads the outcome from scoring::State or the returned text. A pick in games
// 1 to 60 names a team by its place in the region, counted from 0, while games 61 to 63 only name
// a side, so a finalist is found by following picks back to a regional final. Sorting reorders
// rows already counted, so counting comes first.
TEST(ChampionPicks, MostPickedFirstAndSlotOrderAmongEqualCounts) {
  PoolBuilder b;
  for (int i = 0; i < 6; ++i) {
    const int p = b.AddPlayer(QStringLiteral("P%1").arg(i));
    // Columns 4 to 6 are games 57, 61 and 63. Slot 5 gets codes 4, 0, 0 and slot 2 gets 1, 0, 0,
    // so the two brackets differ only in the regional final.
    b.PickPath(p, i % 2 == 0 ? 5 : 2, 6, 4);  // slots 5 and 2 of region 1 to the title
  }
  b.AddPlayer(QStringLiteral("No final pick"));
  scoring::State s;
  scoring::CountChampionPicks(b.pool(), s);
  ASSERT_EQ(s.ChampionPickRows, 2);
  // Each team has three of the six picks, so the lower slot leads although P0 picked slot 5. This
  // list starts at index 0, unlike TeamPickCounts.
  EXPECT_EQ(s.ChampionPickList[0].ChampionPickTeams, QStringLiteral("Team02"));
  EXPECT_EQ(s.ChampionPickList[0].ChampionPickCounts, QStringLiteral("    3"));
  EXPECT_EQ(s.ChampionPickList[1].ChampionPickTeams, QStringLiteral("Team05"));
  EXPECT_EQ(s.ChampionPickList[1].ChampionPickCounts, QStringLiteral("    3"));
}

TEST(ChampionPicks, NobodyPickedTheFinal) {
  PoolBuilder b;
  const int p = b.AddPlayer(QStringLiteral("Half"));
  b.PickPath(p, 1, 5);
  const int tie = b.AddPlayer(QStringLiteral("Tie"));
  // Code 17 is a tie. The final's 0 leads to game 61, whose 0 leads to game 57, so the champion
  // resolves to a tie and must not become a row.
  b.Pick(tie, 57, 17);
  b.Pick(tie, 61, 0);
  b.Pick(tie, 63, 0);
  scoring::State s;
  scoring::CountChampionPicks(b.pool(), s);
  EXPECT_EQ(s.ChampionPickRows, 0);
}

TEST(TeamPickCounts, EveryRoundOfOnePlayersBracket) {
  PoolBuilder b;
  const int p = b.AddPlayer(QStringLiteral("Pat"));
  b.PickPath(p, 4, 5);     // slot 4 (region 1): rounds 1-4 and semifinal 61
  b.PickPath(p, 40, 6);    // slot 40 (region 3): rounds 1-4, semifinal 62 and the final
  b.Pick(p, 2, 16);        // no pick in game 2 after all: slot 4's round 1 uncounted
  scoring::State s;
  scoring::CountTeamPicksByRound(b.pool(), s);
  const auto& slot4 = s.TeamPickCounts[4];
  const auto& slot40 = s.TeamPickCounts[40];
  EXPECT_EQ(slot4.TeamPickName, QStringLiteral("Team04"));
  // Index n holds round n and index 0 stays zero. Rounds 2 to 5 still count without round 1,
  // because each round is taken from its own game's pick.
  EXPECT_EQ(slot4.TeamRoundPicks, (std::array<qint16, 7>{0, 0, 1, 1, 1, 1, 0}));
  EXPECT_EQ(slot40.TeamRoundPicks, (std::array<qint16, 7>{0, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(s.TeamPickCounts[1].TeamRoundPicks, (std::array<qint16, 7>{}));
}

TEST(TeamPickCounts, SemifinalSideWithoutARegionalFinalPickNamesNoTeam) {
  PoolBuilder b;
  const int p = b.AddPlayer(QStringLiteral("Pat"));
  // Code 0 in game 61 points to region 1, but game 57 holds no pick, so round 5 has no team to
  // credit.
  b.Pick(p, 61, 0);
  b.Pick(p, 63, 0);
  scoring::State s;
  scoring::CountTeamPicksByRound(b.pool(), s);
  for (int slot = 1; slot <= 64; ++slot) {
    EXPECT_EQ(s.TeamPickCounts[static_cast<size_t>(slot)].TeamRoundPicks[5], 0) << slot;
  }
}

TEST(TeamPickCounts, Sorting) {
  PoolBuilder b;
  // Zebra belongs after Team64, and apple comes before Team01 only if letter case is ignored.
  b.pool().Pairings.SetSlotName(3, QStringLiteral("Zebra"));
  b.pool().Pairings.SetSlotName(5, QStringLiteral("apple"));
  const int first = b.AddPlayer(QStringLiteral("One"));
  b.Pick(first, 1, 1);  // slot 2
  b.Pick(first, 2, 2);  // slot 3
  const int second = b.AddPlayer(QStringLiteral("Two"));
  b.Pick(second, 1, 1);  // slot 2
  b.Pick(second, 3, 4);  // slot 5
  // Round 1 gives slot 2 two picks, slots 3 and 5 one each and the other 61 none. Sorts 3 and 4
  // order by that count, up and down, with names deciding equal counts.
  const struct {
    int sort;
    QStringList firstNames;
  } kCases[] = {
      {0, {"Team01", "Team02", "Zebra", "Team04", "apple"}},
      {1, {"apple", "Team01", "Team02", "Team04", "Team06"}},
      {2, {"Zebra", "Team64", "Team63", "Team62", "Team61"}},
      {4, {"Team02", "apple", "Zebra", "Team01", "Team04"}},
      {3, {"Team01", "Team04", "Team06", "Team07", "Team08"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.sort);
    scoring::State s;
    scoring::CountTeamPicksByRound(b.pool(), s);
    scoring::SortTeamPickCounts(c.sort, s);
    QStringList names;
    for (int row = 1; row <= c.firstNames.size(); ++row) names << s.TeamPickCounts[static_cast<size_t>(row)].TeamPickName;
    EXPECT_EQ(names, c.firstNames);
  }
  // Ascending round 1: the two teams picked once by name, then the team picked twice.
  scoring::State s;
  scoring::CountTeamPicksByRound(b.pool(), s);
  scoring::SortTeamPickCounts(3, s);
  EXPECT_EQ(s.TeamPickCounts[62].TeamPickName, QStringLiteral("apple"));
  EXPECT_EQ(s.TeamPickCounts[63].TeamPickName, QStringLiteral("Zebra"));
  EXPECT_EQ(s.TeamPickCounts[64].TeamPickName, QStringLiteral("Team02"));
}

// Every sort code against the plain exchange sort that upper-cases both names at each
// comparison: names that differ only in case, equal names and equal counts keep their order.
TEST(TeamPickCounts, EverySortMatchesTheExchangeSortByUpperCasedNames) {
  PoolBuilder b;
  const char* const kNames[] = {"delta", "Delta", "alpha", "ALPHA", "beta", "Beta", "gamma", "Gamma", "alpha"};
  for (int slot = 1; slot <= 64; ++slot) {
    // Stepping by 7 through nine entries scatters the equal and case-variant names: slot 1 takes
    // entry 7, slot 2 entry 5, slot 9 entry 0.
    b.pool().Pairings.SetSlotName(slot, QLatin1String(kNames[(slot * 7) % std::size(kNames)]));
  }
  for (int p = 0; p < 5; ++p) {
    const int player = b.AddPlayer(QStringLiteral("P%1").arg(p));
    // Player p steps by p + 1 games, so the first picks all 32 and the fifth games 1, 6, 11 up to
    // 31. Later rounds have no picks, which leaves sorts 5 to 14 to the names alone.
    for (int game = 1; game <= 32; game += 1 + p) b.Pick(player, game, game % 2 == 0 ? 1 : 2);
  }
  const auto reference = [](int summarySort, std::vector<scoring::TeamPickCountRow> rows) {
    // Sorts 3 and 4 give round 1, 13 and 14 give round 6. Round 0 means no count order, so sorts 0
    // and 15 leave the rows as counted.
    const int round = summarySort >= 3 && summarySort <= 14 ? (summarySort - 1) / 2 : 0;
    const auto name = [&rows](int g) { return rows[static_cast<size_t>(g)].TeamPickName.toUpper(); };
    const auto count = [&rows, round](int g) { return rows[static_cast<size_t>(g)].TeamRoundPicks[round]; };
    for (int i = 2; i <= 64; ++i) {
      // Since g stops at i, which is at least 2, row 0 is not touched. Swapping only on a strict
      // difference keeps equal rows in their former order.
      for (int g = 64; g >= i; --g) {
        const bool exchange = summarySort == 1   ? name(g) < name(g - 1)
                              : summarySort == 2 ? name(g) > name(g - 1)
                              : round == 0       ? false
                              : summarySort % 2 == 1 ? count(g) < count(g - 1)
                                                     : count(g) > count(g - 1);
        if (exchange) std::swap(rows[static_cast<size_t>(g)], rows[static_cast<size_t>(g - 1)]);
      }
    }
    // The first pass has brought equal counts together, so swapping neighbours by name orders each
    // such run without moving a row across counts.
    if (round != 0) {
      for (int i = 2; i <= 64; ++i) {
        for (int g = 64; g >= i; --g) {
          if (count(g) == count(g - 1) && name(g) < name(g - 1)) {
            std::swap(rows[static_cast<size_t>(g)], rows[static_cast<size_t>(g - 1)]);
          }
        }
      }
    }
    return rows;
  };
  for (int sort = 0; sort <= 15; ++sort) {
    SCOPED_TRACE(sort);
    scoring::State s;
    scoring::CountTeamPicksByRound(b.pool(), s);
    // The reference gets its own copy of the rows and must take it before the sort below changes
    // them.
    const std::vector<scoring::TeamPickCountRow> expected = reference(sort, s.TeamPickCounts);
    scoring::SortTeamPickCounts(sort, s);
    ASSERT_EQ(s.TeamPickCounts.size(), expected.size());
    for (size_t row = 1; row < expected.size(); ++row) {
      EXPECT_EQ(s.TeamPickCounts[row].TeamPickName, expected[row].TeamPickName) << row;
      EXPECT_EQ(s.TeamPickCounts[row].TeamRoundPicks, expected[row].TeamRoundPicks) << row;
    }
  }
}

TEST(PickTexts, NamesTiesAndCodesOfNoTeam) {
  PoolBuilder b;
  scoring::State s;
  const scoring::SlotNames names(b.pool().Pairings);
  EXPECT_EQ(scoring::PickedTeamName(2, 17, names, s), QStringLiteral("Tie"));
  EXPECT_EQ(scoring::PickedTeamName(5, 3, names, s), QString());
  // Region 2 with code 3 is slot 16 + 3 + 1 = 20. The tie and the nonexistent region 5 above must
  // leave the tally alone, so only entry 20 rises.
  EXPECT_EQ(scoring::PickedTeamName(2, 3, names, s), QStringLiteral("Team20"));
  std::vector<qint32> tally(65, 0);
  tally[20] = 1;
  EXPECT_EQ(s.TeamPickTally, tally);
}

TEST(PickTexts, StandingsColumnsOfThePicks) {
  PoolBuilder b;
  const int none = b.AddPlayer(QStringLiteral("No picks"));
  const int some = b.AddPlayer(QStringLiteral("Some picks"));
  b.PickPath(some, 17, 6, 4);  // region 2's slot 17 to the title
  b.Pick(some, 57, 3);
  // Code 17 makes region 4 a tie, and game 62's code 1 below sends that side to the semifinal
  // winner's place. Game 59 keeps no pick.
  b.Pick(some, 60, 17);
  b.Pick(some, 62, 1);
  const scoring::State& s = b.Run();
  // Standings rows are in rank order from index 1, so a player is found by number. A missing
  // player yields an empty row, which fails the text checks.
  const auto rowOf = [&s](int player) {
    for (size_t r = 1; r < s.StandingsTable.size(); ++r) {
      if (s.StandingsTable[r].StandingsPlayerNumber == player) return s.StandingsTable[r];
    }
    return scoring::StandingsRow{};
  };
  EXPECT_EQ(rowOf(none).StandingsChampion, QStringLiteral("None"));
  EXPECT_EQ(rowOf(none).StandingsFinalsTeams, QStringLiteral("No Picks"));
  EXPECT_EQ(rowOf(none).StandingsChampionshipTeams, QStringLiteral("No Picks"));
  EXPECT_EQ(rowOf(some).StandingsChampion, QStringLiteral("Team17"));
  // The four regional finals appear in region order, games 57 to 60.
  EXPECT_EQ(rowOf(some).StandingsFinalsTeams, QStringLiteral("Team04 Team17 None Tie"));
  EXPECT_EQ(rowOf(some).StandingsChampionshipTeams, QStringLiteral("Team17 Tie"));
}

}  // namespace
