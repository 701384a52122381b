// The home page of a site build: its blocks in the stored order, the top players with ties
// and links to their Player Picks pages, the report links, the custom web sites, and
// player names shown as text.
#include "web/site/homepage.h"

#include <gtest/gtest.h>

#include "core/websites.h"
#include "web/site/tests/sitefixture.h"

namespace {

// Each test shapes the pool, lets Home build the whole site and hand back the home page's text,
// and then picks the page apart with Headings or TopRows, or looks for exact markup. Home can be
// called again after a change to the pool, and builds anew each time.
class HomePageTest : public sitetest::SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    // Marks 1, 2 and 6 choose the pick sheet, the current standings and Player Picks. Without the
    // last there would be no pages for the top players' names to link to.
    Package("YYNNNYNNNNNNNNNNN");
    // Headings and TopRows match the markup of this style only, so a test that changes it cannot
    // use them.
    pool().Report.SetInt(u"WebStyle", 0);
  }
  QString Home() {
    BuildSite();
    EXPECT_EQ(Aborted(), QStringLiteral("W"));
    return Page(SiteDir(), website::state().HomePageName + ".html");
  }
  // The block headings in page order (Basic style: heading rows).
  static QStringList Headings(const QString& page) {
    static const QRegularExpression heading(QStringLiteral("<tr><th width=\"100%\">([^<]*)</th></tr>"));
    QStringList found;
    for (auto it = heading.globalMatch(page); it.hasNext();) found << it.next().captured(1);
    return found;
  }
  // The top players' rows as "place|name cell|points".
  static QStringList TopRows(const QString& page) {
    // The name cell is taken with its markup, since it may hold a link; the place and points cells
    // stop at the first tag.
    static const QRegularExpression row(QStringLiteral(
        "<tr>\\r\\n *<td class=\"evenrow\">([^<]*)</td>\\r\\n *<td class=\"evenrow\">(.*)</td>\\r\\n *<td "
        "class=\"evenrow\">([^<]*)</td>"));
    QStringList rows;
    for (auto it = row.globalMatch(page); it.hasNext();) {
      const auto m = it.next();
      // The place text is right-aligned in its six characters.
      rows << m.captured(1).trimmed() + "|" + m.captured(2) + "|" + m.captured(3);
    }
    return rows;
  }
};

TEST_F(HomePageTest, TheBlocksFollowTheStoredOrderAndTheirSwitches) {
  // Each letter of the order stands for one block: N news, T top players, R rules, P prizes, L
  // report links, C tournament links. A block whose letter is missing is left out, as the second
  // case shows.
  const struct {
    const char* name;
    const char* order;
    std::function<void(HomePageTest&)> shape;
    QStringList headings;
  } kCases[] = {
      {"the default order", "NTRPLC", [](HomePageTest&) {},
       {"TOURNAMENT NEWS", "TOP PLAYERS IN CURRENT STANDINGS", "TOURNAMENT RULES", "TOURNAMENT PRIZES", "REPORT LINKS",
        "TOURNAMENT LINKS"}},
      {"report links first", "LNT", [](HomePageTest&) {},
       {"REPORT LINKS", "TOURNAMENT NEWS", "TOP PLAYERS IN CURRENT STANDINGS"}},
      {"switched off and unknown letters", "NXTRL",
       [](HomePageTest& t) {
         // The switches win over the order: of N, X, T, R and L, the unknown X and the two blocks
         // switched off here drop out, which leaves N and L.
         t.pool().Setup.SetText(u"WebSiteIncludeRules", "N");
         t.pool().Setup.SetText(u"WebSiteIncludeTopPlayers", "N");
       },
       {"TOURNAMENT NEWS", "REPORT LINKS"}},
      {"news of blanks gives no block", "NL", [](HomePageTest& t) { t.pool().Setup.SetText(u"News", "    "); },
       {"REPORT LINKS"}},
      {"headings as stored without capitals", "TP",
       [](HomePageTest& t) {
         t.pool().Setup.SetText(u"WebSiteUpper", "N");
         // The top players' heading is built from the stored title of the second report, the
         // current standings, so a new title there changes the home page too.
         t.pool().Report.SetText(u"Report2Title", "Standings Now");
       },
       {"Top Players In Standings Now", "TOURNAMENT PRIZES"}},
      {"configurable standings", "T", [](HomePageTest& t) { t.pool().Setup.SetInt(u"HomePageStandings", 1); },
       {"TOP PLAYERS IN CONFIGURABLE STANDINGS"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // The top players block needs at least one player; without Ann the cases with a T would lose a
    // heading.
    AddScoredPlayer("Ann", 3);
    pool().Setup.SetText(u"HomePageOrder", c.order);
    c.shape(*this);
    EXPECT_EQ(Headings(Home()), c.headings);
  }
}

TEST_F(HomePageTest, WithoutPlayersThereIsNoTopPlayersBlock) {
  pool().Setup.SetText(u"HomePageOrder", "TL");
  // Only the pick sheet is chosen, as it can be written without players and so still gives the
  // report links something to show.
  Package("YNNNNNNNNNNNNNNNN");
  EXPECT_EQ(Headings(Home()), QStringList{"REPORT LINKS"});
}

TEST_F(HomePageTest, TiedPlayersOnTheLastCountedPlaceAreAllShown) {
  pool().Setup.SetText(u"HomePageOrder", "T");
  pool().Setup.SetInt(u"TopPlayerCount", 3);
  pool().Setup.SetInt(u"BreakTies", 0);
  // The count of 3 ends at the 30 points of Player 3. Player 4 has the same total and shares the
  // place, so four rows appear, both marked 3t, and only the 20 is cut off.
  const int totals[] = {50, 40, 30, 30, 20};
  for (int i = 0; i < 5; ++i) AddScoredPlayer(QStringLiteral("Player %1").arg(i + 1), totals[i]);
  const QStringList rows = TopRows(Home());
  EXPECT_EQ(rows, (QStringList{"1|<a href=\"playerpicks.html\">Player 1</a>|50",
                               "2|<a href=\"playerpicks2.html\">Player 2</a>|40",
                               "3t|<a href=\"playerpicks3.html\">Player 3</a>|30",
                               "3t|<a href=\"playerpicks4.html\">Player 4</a>|30"}));
}

TEST_F(HomePageTest, TopPlayersLinkToTheirPicksPagesUnlessPlayerPicksWasHeldBack) {
  pool().Setup.SetText(u"HomePageOrder", "T");
  pool().Setup.SetInt(u"TopPlayerCount", 2);
  // The number in a picks page's name follows the order in which players were added, not their
  // standing. Player 12 leads with 90 and links to playerpicks12.html, while Player 1, second with
  // 80, has the page without a number.
  for (int i = 1; i <= 12; ++i) AddScoredPlayer(QStringLiteral("Player %1").arg(i), i == 12 ? 90 : i == 1 ? 80 : 0);
  const QStringList linked = TopRows(Home());
  EXPECT_EQ(linked, (QStringList{"1|<a href=\"playerpicks12.html\">Player 12</a>|90",
                                 "2|<a href=\"playerpicks.html\">Player 1</a>|80"}));
  EXPECT_TRUE(Has(SiteDir(), "playerpicks12.html"));
  EXPECT_TRUE(Has(SiteDir(), "playerpicks.html"));

  // Player Picks held back by the deadline: plain names, and no link to the report.
  pool().Setup.SetText(u"EntryDeadline", "Y");
  pool().Setup.SetText(u"EntryDeadlineDate", "3/15/2013");
  pool().Setup.SetText(u"EntryDeadlineTime", "8:00:00 AM");
  // This list has no mark for the pick sheet, so it runs one place behind the package list: Player
  // Picks is mark 6 there and mark 5 here.
  pool().Report.SetText(u"PlayerPackageList", "NNNNYNNNNNNN");
  pool().Setup.SetText(u"HomePageOrder", "TL");
  const QString page = Home();
  EXPECT_EQ(TopRows(page), (QStringList{"1|Player 12|90", "2|Player 1|80"}));
  // The name may not occur anywhere on the page, which covers the report links as well as the
  // players' rows.
  EXPECT_FALSE(page.contains("playerpicks"));
}

TEST_F(HomePageTest, PlayerNamesAreShownAsText) {
  pool().Setup.SetText(u"HomePageOrder", "T");
  AddScoredPlayer("<i>x</i> & \"y\"", 5);
  const QStringList rows = TopRows(Home());
  // Stops the test before rows[0] is read from an empty list.
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0], "1|<a href=\"playerpicks.html\">&lt;i&gt;x&lt;/i&gt; &amp; &quot;y&quot;</a>|5");
}

TEST_F(HomePageTest, TheReportLinksNameTheEntryPageAndEveryReportProduced) {
  pool().Setup.SetText(u"HomePageOrder", "L");
  // Marks 1, 2, 7 and 16 give the four reports in the order of the links expected below. The entry
  // page has no mark of its own: the settings that follow bring it in, ahead of the reports.
  Package("YYNNNNYNNNNNNNNYN");
  AddScoredPlayer("Ann", 3);
  pool().Setup.SetText(u"WebDeployType", "A");
  pool().Setup.SetText(u"WebScriptPath", "/cgi-bin/");  // an address the site's page can post to
  pool().Setup.SetText(u"WebDeployIncludeOnPackage", "Y");
  pool().Setup.SetText(u"WebDeployIncludeOnPackageReady", "Y");
  // The ampersand shows that a stored title is escaped when it becomes the text of a link.
  pool().Report.SetText(u"Report7Title", "RESULTS & SCORES");
  const QString page = Home();
  EXPECT_TRUE(page.contains("<tr><td class=\"evenrow\" width=\"100%\" align=\"Left\"><a "
                            "href=\"tournamententry.html\">ENTER YOUR PICKS</a><br><a "
                            "href=\"tournamentpicksheet.html\">TOURNAMENT PICK SHEET</a><br><a "
                            "href=\"currentstandings.html\">CURRENT STANDINGS</a><br><a "
                            "href=\"tournamentresults.html\">RESULTS &amp; SCORES</a><br><a "
                            "href=\"tournamentnews.html\">TOURNAMENT NEWS</a><br></td></tr>"))
      << page.toStdString();
}

TEST_F(HomePageTest, TheTournamentLinksListTheCustomWebSitesEvenWhenThereAreNone) {
  pool().Setup.SetText(u"HomePageOrder", "C");
  // With no sites the block is still written, with an empty cell.
  EXPECT_TRUE(Home().contains("<tr><td class=\"evenrow\" width=\"100%\" align=\"Left\"></td></tr>"));
  core::SetCustomWebSite(1, "League", "https://league.example/?a=1&b=2");
  core::SetCustomWebSite(2, "Scores", "https://scores.example");
  core::customWebSites().CustomWebSiteCount = 2;
  EXPECT_TRUE(Home().contains("<tr><td class=\"evenrow\" width=\"100%\" align=\"Left\"><a target=\"_blank\" "
                              "href=\"https://league.example/?a=1&amp;b=2\">League</a><br>\r\n<a target=\"_blank\" "
                              "href=\"https://scores.example\">Scores</a><br>\r\n</td></tr>"));
}

TEST_F(HomePageTest, TextBlocksKeepTheManagersHtmlParts) {
  pool().Setup.SetText(u"HomePageOrder", "R");
  // The line break outside the HTML part becomes a br tag, the part itself goes through with its
  // bold tags but without the HTML markers, and the blanks at the end are dropped.
  pool().Setup.SetText(u"Rules", "One pick a game.\r\n<HTML><b>No</b> late picks.</HTML>  ");
  EXPECT_TRUE(Home().contains("<tr><td class=\"evenrow\" width=\"100%\" align=\"Left\">One pick a game.<br><b>No</b> "
                              "late picks.</td></tr>"));
}

}  // namespace
