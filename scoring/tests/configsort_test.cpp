// The configurable standings order: keys applied one after another, ascending keys stable,
// descending keys by the exchange passes, and keys that do not sort.
#include <gtest/gtest.h>

#include <vector>

#include "bracket/sortkeys.h"
#include "core/text.h"
#include "scoring/configsort.h"
#include "tests/support/support.h"

namespace {

// One row of the input table. The id is what a sort by name compares; the total is what a sort by
// points compares.
struct Player {
  const char* id;
  int total;
};

// Table fills the standings rows directly, without a standings calculation, so a case controls
// their starting order. Keys writes the report settings that the sort reads from the pool, and
// Order reads the result back. Call Table before sorting.
class ConfigurableSort : public ::testing::Test {
 protected:
  // A placed table in the given order, player numbers 1..n.
  void Table(const std::vector<Player>& players) {
    pool.PlayerCount = static_cast<int>(players.size());
    pool::DimPlayerTables(pool);
    // Row 0 stays unused, so row numbers equal places. Assigning fresh rows also drops the order
    // an earlier sort left in the table.
    out.StandingsTable.assign(players.size() + 1, scoring::StandingsRow{});
    for (size_t i = 0; i < players.size(); ++i) {
      scoring::StandingsRow& row = out.StandingsTable[i + 1];
      row.StandingsPlayerID = QLatin1String(players[i].id);
      row.StandingsTotalPoints = players[i].total;
      // The number records the starting row, so Order() shows the permutation: 2 in front means
      // the second row moved to the top.
      row.StandingsPlayerNumber = static_cast<qint16>(i + 1);
      row.StandingsPlace = QStringLiteral(" %1").arg(i + 1).leftJustified(6);
    }
  }
  // List index "0" stands for no key. All three positions are written on each call, so a key from
  // an earlier call cannot linger.
  void Keys(const char* k1, const char* a1, const char* k2 = "0", const char* a2 = "Y", const char* k3 = "0",
            const char* a3 = "Y") {
    pool.Report.SetText(u"ReportSort1Listindex", QLatin1String(k1));
    pool.Report.SetText(u"ReportSort1Asc", QLatin1String(a1));
    pool.Report.SetText(u"ReportSort2Listindex", QLatin1String(k2));
    pool.Report.SetText(u"ReportSort2Asc", QLatin1String(a2));
    pool.Report.SetText(u"ReportSort3Listindex", QLatin1String(k3));
    pool.Report.SetText(u"ReportSort3Asc", QLatin1String(a3));
  }
  std::vector<int> Order() const {
    std::vector<int> order;
    for (size_t r = 1; r < out.StandingsTable.size(); ++r) order.push_back(out.StandingsTable[r].StandingsPlayerNumber);
    return order;
  }

  pool::State pool;
  scoring::State out;
};

// The descending case, traced: totals 40, 30, 30, 50, 30. The 50 changes places with player 1,
// giving 4, 2, 3, 1, 5; then the 40 changes places with player 2, giving 4, 1, 3, 2, 5. A column
// in key 2 has no effect while key 1 is "0".
TEST_F(ConfigurableSort, KeysInTurn) {
  const std::vector<Player> players = {{"dave", 40}, {"Bob", 30}, {"alice", 30}, {"bob", 50}, {"Carl", 30}};
  const struct {
    const char* name;
    std::vector<const char*> keys;
    std::vector<int> order;
  } kCases[] = {
      // Equal totals keep their standings order.
      {"points ascending", {"2", "Y"}, {2, 3, 5, 1, 4}},
      // Equal totals are exchanged by the passes too: 2, 3, 5 end as 3, 2, 5.
      {"points descending", {"2", "N"}, {4, 1, 3, 2, 5}},
      // By name whatever the letter case; Bob and bob by total, highest first.
      {"name ascending, then points descending", {"1", "Y", "2", "N"}, {3, 4, 2, 5, 1}},
      {"key 2 without key 1", {"0", "Y", "2", "Y"}, {1, 2, 3, 4, 5}},
      {"a column that does not exist", {"27", "N"}, {1, 2, 3, 4, 5}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The sort reorders the table in place, so each case needs its own fresh one.
    Table(players);
    // A case lists only the keys it uses; the missing ones fall back to "0" and "Y", which adds no
    // key.
    const auto key = [&c](size_t i, const char* fallback) { return i < c.keys.size() ? c.keys[i] : fallback; };
    Keys(key(0, "0"), key(1, "Y"), key(2, "0"), key(3, "Y"));
    scoring::SortConfigurableStandings(pool, out);
    EXPECT_EQ(Order(), c.order);
  }
}

// Whole rows move and places are not renumbered: "a" comes first by name but still shows the place
// 2 it earned on points.
TEST_F(ConfigurableSort, PlacesTravelWithTheirPlayers) {
  Table({{"b", 10}, {"a", 20}});
  Keys("1", "Y");
  scoring::SortConfigurableStandings(pool, out);
  EXPECT_EQ(core::TrimRight(out.StandingsTable[1].StandingsPlace), QStringLiteral(" 2"));
  EXPECT_EQ(out.StandingsTable[1].StandingsPlayerID, QStringLiteral("a"));
}

TEST_F(ConfigurableSort, MovementWithoutABaselineMovesNothing) {
  Table({{"c", 10}, {"a", 30}, {"b", 20}});
  Keys("26", "Y");
  scoring::SortConfigurableStandings(pool, out);
  EXPECT_EQ(Order(), (std::vector<int>{1, 2, 3}));
  // With prior places 1, 3, 2 the movements are 0, -1, 1: the mover first.
  pool.Players.PlayersPriorPlace[1] = 1;
  // Prior places 1, 1 and 4 less the present places 1, 2 and 3 give the movements 0, -1 and 1, so
  // descending order is 3, 1, 2.
  pool.Players.PlayersPriorPlace[2] = 1;
  pool.Players.PlayersPriorPlace[3] = 4;
  Keys("26", "N");
  scoring::SortConfigurableStandings(pool, out);
  EXPECT_EQ(Order(), (std::vector<int>{3, 1, 2}));
}

// Dropping column 7 shifts columns 2 and 13 up one position and leaves "0" in the third. Column 2
// was set with "Y", yet position 1 still reads "N" afterwards.
TEST_F(ConfigurableSort, RemovingAColumnMovesTheLaterKeysUp) {
  Keys("7", "N", "2", "Y", "13", "N");
  bracket::RemoveStandingsSortColumn(7, pool.Report);
  EXPECT_EQ(pool.Report.Text(u"ReportSort1Listindex").trimmed(), QStringLiteral("2"));
  EXPECT_EQ(pool.Report.Text(u"ReportSort2Listindex").trimmed(), QStringLiteral("13"));
  EXPECT_EQ(pool.Report.Text(u"ReportSort3Listindex").trimmed(), QStringLiteral("0"));
  EXPECT_EQ(pool.Report.Text(u"ReportSort1Asc").trimmed(), QStringLiteral("N"));
  EXPECT_EQ(pool.Report.Text(u"ReportSort3Asc").trimmed(), QStringLiteral("N"));
}

}  // namespace
