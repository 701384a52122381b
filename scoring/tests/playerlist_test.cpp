// The player-based reports' list and the player scenarios report's columns.
#include <gtest/gtest.h>

#include <vector>

#include "core/text.h"
#include "scoring/playerlist.h"
#include "scoring/scenariocolumns.h"
#include "scoring/tests/poolbuilder.h"
#include "tests/support/support.h"

namespace {

using scoringtest::PoolBuilder;

// Checks the player list that reports are built from, and the cells of the scenario report that
// read players through that list. The first fixture adds players, builds the list and compares the
// order of player numbers under different filters and sort flags. The second builds a list of
// twelve players in SetUp and asks for one cell at a time. Both rely on PlayerReportList going
// from list row to player and PlayerListPosition going back, with rows and players counted from 1.
class PlayerList : public ::testing::Test {
 protected:
  int Add(const char* name, const char* info5 = " ") {
    const int p = b.AddPlayer(QLatin1String(name));
    b.players().PlayersInfo5.Set(p, QLatin1String(info5));
    return p;
  }
  std::vector<int> Listed() const {
    std::vector<int> players;
    for (int r = 1; r <= s.PlayerReportCount; ++r) players.push_back(s.PlayerReportList[static_cast<size_t>(r)].PlayerNumber);
    return players;
  }
  // With the three flags false the list comes out in name order. Tests wanting another order call
  // BuildPlayerReportList themselves with a flag set.
  void Build(const QString& code = QStringLiteral("PL"), const QString& filter = QStringLiteral("A")) {
    scoring::BuildPlayerReportList(b.pool(), s, false, false, false, code, filter);
  }

  // The test framework makes a new fixture for each test, so player numbers start at 1 again and
  // no list carries over.
  PoolBuilder b;
  scoring::State s;
};

TEST_F(PlayerList, ByNameWhateverTheLetterCase) {
  Add("carol");
  Add("Alice");
  Add("bob");
  Build();
  EXPECT_EQ(Listed(), (std::vector<int>{2, 3, 1}));
  // The position table is the inverse of the list: carol is player 1 and stands in row 3.
  EXPECT_EQ(s.PlayerListPosition[1], 3);
  EXPECT_EQ(s.PlayerListPosition[2], 1);
}

TEST_F(PlayerList, FilterFiveListsByTheInfoFiveFlag) {
  Add("Blank", " ");
  Add("No", "N");
  Add("Yes", "Y");
  // The filter is the caller's; the pool's own print type does not count.
  b.pool().Report.SetText(u"Report5PrintType", QStringLiteral("A"));
  const struct {
    int choice;
    // Choice 0 leaves out the player flagged N and choice 1 the one flagged Y. The blank flag
    // passes both times.
    std::vector<int> listed;
  } kCases[] = {{0, {1, 3}}, {1, {1, 2}}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.choice);
    b.pool().Report.SetInt(u"Report5Info5YN", c.choice);
    Build(QStringLiteral("PL"), QStringLiteral("5"));
    EXPECT_EQ(Listed(), c.listed);
  }
}

TEST_F(PlayerList, BestFinishOrderMovesTheBestFinishRows) {
  for (const char* name : {"Dan", "Abe", "Cal", "Bea"}) Add(name);
  // Five rows hold the unused row 0 and the four players. The rows start out indexed by player
  // number and follow the list's order once it is built.
  s.BestFinishTable.assign(5, scoring::BestFinishRow{});
  const char* best[] = {"", " 3", " 2t", " 2", " 2t"};
  for (int p = 1; p <= 4; ++p) {
    s.BestFinishTable[static_cast<size_t>(p)].BestPlace = QLatin1String(best[p]);
    s.BestFinishTable[static_cast<size_t>(p)].BestPoints = 100 + p;
  }
  Build(QStringLiteral("BF"));
  // By name Abe, Bea, Cal, Dan; the best-finish rows moved with them.
  EXPECT_EQ(s.BestFinishTable[1].BestPoints, 102);
  scoring::BuildPlayerReportList(b.pool(), s, false, true, false, QStringLiteral("BF"), QStringLiteral("A"));
  // 2, then the shared 2nd places in name order, then 3.
  EXPECT_EQ(Listed(), (std::vector<int>{3, 2, 4, 1}));
  // Trailing blanks are cut before comparing, so padding of the place text does not matter, while
  // the leading blank does.
  EXPECT_EQ(core::TrimRight(s.BestFinishTable[1].BestPlace), QStringLiteral(" 2"));
  EXPECT_EQ(s.BestFinishTable[2].BestPoints, 102);
  EXPECT_EQ(s.BestFinishTable[4].BestPoints, 101);
  EXPECT_EQ(s.PlayerListPosition[1], 4);
}

TEST_F(PlayerList, SurvivorsStillInFirstThenByTheirLastPeriod) {
  b.setup().SetText(u"SurvivorPool", QStringLiteral("Y"));
  b.setup().SetInt(u"SeasonCounter", 4);
  const int early = Add("Early");
  const int now = Add("Now");
  const int alive = Add("Alive");
  // By name the order would be Alive, Early, Now. Only the out periods can put Now ahead of Early.
  b.players().PlayersSurvivorOutAt[early] = 3;
  b.players().PlayersSurvivorOutAt[now] = 100;
  b.players().PlayersSurvivorOutAt[alive] = 100;
  b.players().PlayersSurvivorMisses[now] = 1;
  pool::SurvivorTable& t = b.pool().SurvivorTable;
  t.SurvivorOutNow.assign(4, false);
  t.SurvivorCurrentStatus.assign(4, QString());
  // This player goes out in the running period, which the stored values of 100 and one miss do not
  // show yet.
  t.SurvivorOutNow[static_cast<size_t>(now)] = true;
  t.SurvivorCurrentStatus[static_cast<size_t>(now)] = QStringLiteral("L");
  Build(QStringLiteral("PX"));
  scoring::BuildPlayerReportList(b.pool(), s, true, false, false, QStringLiteral("PX"), QStringLiteral("A"));
  EXPECT_EQ(Listed(), (std::vector<int>{alive, now, early}));
  // The list row takes the running period into account: season counter 4 plus 1 gives period 5,
  // and the stored miss plus the current loss gives 2.
  EXPECT_EQ(s.PlayerReportList[2].SurvivorOutPeriod, 5);
  EXPECT_EQ(s.PlayerReportList[2].SurvivorMisses, 2);
}

// The scenario report's columns: field f at position f, width 10 f.
class ScenarioColumns : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int f = 1; f <= 13; ++f) {
      b.pool().Report.SetInt(u"Report13Fields", f, f);
      b.pool().Report.SetInt(u"Report13FieldWidth", 10 * f, f);
    }
    // Twelve players make list rows differ from player numbers, since player12 sorts before
    // player2 as text. Cells must therefore be asked for through RowOf.
    for (int p = 1; p <= 12; ++p) b.AddPlayer(QStringLiteral("player%1@example.com").arg(p));
    b.players().PlayersInfo1.Set(12, QStringLiteral("twelve@example.com"));
    // The list has to exist before a test calls RowOf, which reads the positions filled here.
    scoring::BuildPlayerReportList(b.pool(), s, false, false, false, QStringLiteral("BF"), QStringLiteral("A"));
    context.PaperMode = false;
    context.PackageBuilding = true;
    context.Headings[8] = QStringLiteral("Root For");
    b.pool().Report.SetText(u"PackageList", QStringLiteral("YYYYYYYYYYYYYYYYN"));
    b.pool().Report.SetText(u"HTMLExtension", QStringLiteral(".html"));
    b.setup().SetText(u"PlayerPickSheetFile", QStringLiteral("playerpicks"));
  }
  scoring::ScenarioColumn Cell(int position, int row, const QString& mode = QStringLiteral("C")) {
    scoring::ScenarioColumn column;
    // The marker shows whether ScenarioColumnText wrote a width or left the column as it was.
    column.Width = QStringLiteral("unchanged");
    scoring::ScenarioColumnText(position, mode, row, b.pool(), s, context, column);
    return column;
  }
  // The list row of a player.
  int RowOf(int player) const { return s.PlayerListPosition[static_cast<size_t>(player)]; }

  PoolBuilder b;
  scoring::State s;
  scoring::ScenarioColumnContext context;
};

TEST_F(ScenarioColumns, HeadingsWidthsAndEmptyPositions) {
  const scoring::ScenarioColumn heading = Cell(8, 0, QStringLiteral("H"));
  EXPECT_EQ(heading.Index, 8);
  EXPECT_EQ(heading.Width, QStringLiteral("80"));
  EXPECT_EQ(heading.Value, QStringLiteral("Root For"));
  // Fields fill positions 1 to 13 only, so position 14 finds none: the index is 0 and the width
  // keeps its marker.
  const scoring::ScenarioColumn none = Cell(14, 1);
  EXPECT_EQ(none.Index, 0);
  EXPECT_EQ(none.Width, QStringLiteral("unchanged"));
}

TEST_F(ScenarioColumns, NameLinksToThePickSheetPageOrTheMailAddress) {
  // With both affixes empty the page name is just the base name, the player number and the
  // extension. Player 1's page goes without a number.
  b.setup().SetText(u"FilePrefix", QString());
  b.setup().SetText(u"FilePostfix", QString());
  EXPECT_EQ(Cell(1, RowOf(1)).Value, QStringLiteral("<a href=\"playerpicks.html\">player1@example.com</a>"));
  EXPECT_EQ(Cell(1, RowOf(12)).Value, QStringLiteral("<a href=\"playerpicks12.html\">player12@example.com</a>"));
  // Outside a package the name links to the player's own ID as a mail address.
  context.PackageBuilding = false;
  b.setup().SetInt(u"RouteUsing", 0);
  EXPECT_EQ(Cell(1, RowOf(2)).Value,
            QStringLiteral("<a href=\"mailto:player2@example.com\">player2@example.com</a>"));
  // Paper mode wins over the mail link, though no other setting has changed.
  context.PaperMode = true;
  EXPECT_EQ(Cell(1, RowOf(2)).Value, QStringLiteral("player2@example.com"));
}

TEST_F(ScenarioColumns, InformationAndFlags) {
  b.setup().SetInt(u"RouteUsing", 1);
  EXPECT_EQ(Cell(9, RowOf(12)).Value, QStringLiteral("<a href=\"mailto:twelve@example.com\">twelve@example.com</a>"));
  // Player 1 has no first information text, so the cell stays empty and gets no empty mail link.
  EXPECT_EQ(Cell(9, RowOf(1)).Value, QString());
  EXPECT_EQ(Cell(12, RowOf(1)).Value, QStringLiteral("NO"));
  b.players().PlayersInfo5.Set(3, QStringLiteral("Y"));
  // The list is built again after the flag changes, and RowOf then reads the new positions.
  scoring::BuildPlayerReportList(b.pool(), s, false, false, false, QStringLiteral("BF"), QStringLiteral("A"));
  EXPECT_EQ(Cell(13, RowOf(3)).Value, QStringLiteral("YES"));
}

}  // namespace
