// The game pages of the results sheet: which games get one, the page's name and content,
// and the sheet's links to the pages written.
#include "web/site/gamepages.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "bracket/geometry.h"
#include "poolops/gamesummary.h"
#include "reports/run/reportrun.h"
#include "tests/support/htmlcheck.h"
#include "tests/support/standardpool.h"
#include "web/site/tests/sitefixture.h"

namespace {

// RunResults writes the sheet and its game pages, then GamePages reads the games back from the
// file names in Folder, so a test must shape the pool first and call RunResults before it looks.
// The tests compare those numbers with the games expected, or with the links in the sheet.
class GamePagesTest : public sitetest::SiteTest {
 protected:
  QString Folder() const { return pool::state().Setup.Text(u"ReportDefaultDir").trimmed(); }
  // The results sheet on its own, with its game pages.
  void RunResults() {
    core::AppSettings().SetValue("Report Default", "0");
    ASSERT_TRUE(reports::RunReportCommand("TR"));
    ASSERT_EQ(Aborted(), QStringLiteral("W"));
  }
  // The games that have a page, in order.
  QList<int> GamePages() const {
    // At least one digit is required after the name, so the sheet itself, tournamentresults.html,
    // is not taken for a game page.
    static const QRegularExpression name(QStringLiteral("^tournamentresults(\\d+)\\.html$"));
    QList<int> games;
    for (const QString& page : Pages(Folder())) {
      const auto m = name.match(page);
      if (m.hasMatch()) games << m.captured(1).toInt();
    }
    // Sorted as numbers, because by name the page of game 10 would come before that of game 2.
    std::sort(games.begin(), games.end());
    return games;
  }
};

TEST_F(GamePagesTest, OnlyGamesOfTheBracketWithBothTeamsKnownGetAPage) {
  // A game counts once both its teams are known. With 16 teams the eight games 49 to 56 open the
  // bracket, and game 57 still waits for winners; with 4 teams, deciding through game 62 fills
  // both sides of the final, 63.
  const struct {
    const char* name;
    int size;
    int decidedThrough;
    QList<int> games;
  } kCases[] = {
      {"64 teams, nothing played: the first round", 64, 0, [] {
         QList<int> g;
         for (int i = 1; i <= 32; ++i) g << i;
         return g;
       }()},
      {"64 teams, game 1 played: game 33 has one team", 64, 1, [] {
         QList<int> g;
         for (int i = 1; i <= 32; ++i) g << i;
         return g;
       }()},
      {"16 teams: nothing of games 1 to 48", 16, 48, {49, 50, 51, 52, 53, 54, 55, 56}},
      {"4 teams, semifinals played", 4, 62, {61, 62, 63}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    testsupport::ShapeStandardPool(pool().Setup, pool().Pairings, c.size, "B");
    reporttest::DecideThrough(pool(), c.decidedThrough);
    RunResults();
    EXPECT_EQ(GamePages(), c.games);
  }
}

TEST_F(GamePagesTest, AGamePageShowsBothTeamsTheirSeedsAndWhoPickedThem) {
  const int ann = AddPlayer("Ann <A>");
  const int bob = AddPlayer("bob");
  // Cy has no pick set for game 12 and must appear in neither list, hence the counts 2 and 0 below
  // with three players in the pool.
  AddPlayer("Cy");
  // Game 12: region 2's fourth game, the 4 seed (position 6) against the 13 seed.
  pool().Players.PlayersPicks(ann, 12) = 6;
  pool().Players.PlayersPicks(bob, 12) = 6;
  RunResults();
  ASSERT_TRUE(Has(Folder(), "tournamentresults12.html"));
  const QString page = Page(Folder(), "tournamentresults12.html");
  const poolops::GameSummaryTexts game = poolops::GameSummary(12, pool());
  EXPECT_TRUE(page.contains("       <th width=\"50%\">" + game.Team1Name + "<br>#4 seed<br>Picked by  2</th>"))
      << page.toStdString();
  EXPECT_TRUE(page.contains("       <th width=\"50%\">" + game.Team2Name + "<br>#13 seed<br>Picked by  0</th>"));
  EXPECT_TRUE(page.contains("    Ann &lt;A&gt;<br>\r\n    bob<br>\r\n    </td>"));
  EXPECT_TRUE(page.contains("    None<br>\r\n    </td>"));
  EXPECT_TRUE(page.endsWith("<input type=\"button\" value=\"Close\" onclick=\"window.close()\"></center></body></html>\r\n"));
  EXPECT_EQ(testsupport::TagBalanceProblem(page), QString());
}

TEST_F(GamePagesTest, TheResultsSheetLinksEveryGamePageWritten) {
  reporttest::DecideThrough(pool(), 40);
  RunResults();
  const QString sheet = Page(Folder(), "tournamentresults.html");
  static const QRegularExpression link(QStringLiteral("popUp\\('tournamentresults(\\d+)\\.html'\\)"));
  QList<int> linked;
  for (auto it = link.globalMatch(sheet); it.hasNext();) linked << it.next().captured(1).toInt();
  std::sort(linked.begin(), linked.end());
  // The links are not stripped of duplicates, so a link without a page, a page without a link and
  // a page linked twice would each fail here.
  EXPECT_EQ(linked, GamePages());
  // Games 1 to 40 decided: the first two rounds and games 49 to 52 have both teams.
  EXPECT_EQ(GamePages().size(), 32 + 16 + 4);
}

TEST_F(GamePagesTest, TheBracketSizesGames) {
  // The first game of a bracket of n teams is 65 - n: 33 for 32 teams, 49 for 16, 63 for 2. The
  // last is always 63. The cases stand on both sides of these bounds.
  EXPECT_FALSE(website::GameInBracket(1, 32));
  EXPECT_TRUE(website::GameInBracket(33, 32));
  EXPECT_FALSE(website::GameInBracket(48, 16));
  EXPECT_TRUE(website::GameInBracket(49, 16));
  EXPECT_TRUE(website::GameInBracket(63, 2));
  EXPECT_FALSE(website::GameInBracket(62, 2));
  EXPECT_FALSE(website::GameInBracket(64, 64));
}

}  // namespace
