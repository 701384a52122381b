// Page navigation: hyperlinks, the drop-down and the page-number row, and their labels.
#include <gtest/gtest.h>

#include "reports/html/navigation.h"
#include "tests/support/framefixture.h"
#include "scoring/state.h"

namespace {

// Listing fills the run state for a split report and Navigation writes one navigation block and
// hands back its lines, so a test states only the row count, the rows per page, the current page,
// the style and the location.
class NavigationTest : public reporttest::FrameTest {
 protected:
  // A Player Listing of `rows` players split every `perPage` rows, page `page` being written.
  void Listing(int rows, int perPage, int page) {
    run().ReportCode = "PL";
    run().ReportPageBreak = "Y";
    run().ReportBreakKind = "C";
    run().ReportRowCount = rows;
    run().ReportRowsPerPage = perPage;
    run().ReportPageNumber = page;
    scoring::State& s = scoring::state();
    // The list is read from index 1, so it holds one element more than there are rows and element
    // 0 stays blank.
    s.PlayerReportList.assign(static_cast<size_t>(rows) + 1, {});
    // Each name carries its row number, so an expected label such as "P11 - P20" shows directly
    // which rows the page covers.
    for (int i = 1; i <= rows; ++i) s.PlayerReportList[static_cast<size_t>(i)].Name = QStringLiteral("P%1").arg(i);
  }
  // OpenPage comes first so that the result starts at the navigation. When nothing is written the
  // result is a list with one empty string, not an empty list, and the tests below compare with
  // that.
  QStringList Navigation(int style, int location) {
    OpenPage();
    reports::WritePageNavigation(style, location);
    return PageLines();
  }
};

TEST_F(NavigationTest, HyperlinksOnPageTwoOfThree) {
  Listing(23, 10, 2);
  // 23 rows at 10 a page give three pages: rows 1 to 10, 11 to 20 and 21 to 23. The page being
  // written appears as plain text, its neighbours as links, and the first page has no number in
  // its file name.
  EXPECT_EQ(Navigation(0, 1), (QStringList{"<p align=\"Center\"><span class=\"links\">",
                                          "<a href=\"playerlisting.html\">P1 - P10</a>", "&nbsp;|&nbsp;", "P11 - P20",
                                          "&nbsp;|&nbsp;", "<a href=\"playerlisting3.html\">P21 - P23</a>",
                                          "</span></p>"}));
}

TEST_F(NavigationTest, ADropDownOnPageOneOfThree) {
  Listing(23, 10, 1);
  // The script and style blocks are compared line by line, blank lines and uneven indents
  // included, so a change of white space in the writer also fails here.
  const QStringList expected = {"<script language=JavaScript>",
                                "<!--",
                                "",
                                "function gotodropdownURL(){",
                                "    var URL = document.dropdown.PageID.options[document.dropdown.PageID.selectedIndex].value;",
                                "  if (URL != '') {",
                                "    window.location.href = URL;",
                                "     }",
                                "   return;",
                                "}",
                                "",
                                "// -->",
                                "</script>",
                                "",
                                "<style type=text/css>",
                                "<!--",
                                "SELECT {FONT-SIZE: xx-small}",
                                "-->",
                                "</style>",
                                "<p align=\"Right\"><span class=\"links\">",
                                "<form name=\"dropdown\">",
                                "Jump To:",
                                "<select NAME=\"PageID\" ONCHANGE=\"gotodropdownURL();\">",
                                "<option selected Value=\"playerlisting.html\">P1 - P10</option>",
                                "<option Value=\"playerlisting2.html\">P11 - P20</option>",
                                "<option Value=\"playerlisting3.html\">P21 - P23</option>",
                                "</select></form>",
                                "</span></p>"};
  // Here the current page is not left out of the choices: it is the selected option and keeps its
  // own address.
  EXPECT_EQ(Navigation(1, 5), expected);
}

TEST_F(NavigationTest, PageNumbersOnPageNineOfTwenty) {
  // 200 rows at 10 a page give 20 pages. On page 9 the row shows five pages to either side, 4 to
  // 14, with dots at both ends because pages remain beyond each; the arrows lead to page 1 and
  // page 20, not to the next page.
  Listing(200, 10, 9);
  QStringList expected = {"<p align=\"Left\"><span class=\"links\">",
                          "Page:&nbsp;9&nbsp;of&nbsp;20:&nbsp;&nbsp;&nbsp;",
                          "&nbsp;<a href=\"playerlisting.html\">&lt;</a>&nbsp;", "&nbsp;...&nbsp;"};
  for (int page = 4; page <= 14; ++page) {
    expected << (page == 9 ? QStringLiteral("<b>[9]</b>")
                           : QStringLiteral("&nbsp;<a href=\"playerlisting%1.html\">%1</a>&nbsp;").arg(page));
  }
  expected << "&nbsp;...&nbsp;" << "&nbsp;<a href=\"playerlisting20.html\">&gt;</a>&nbsp;" << "</span></p>";
  EXPECT_EQ(Navigation(reports::kPageNumberStyle, 3), expected);
}

TEST_F(NavigationTest, AReportInOnePageShowsPageOneOfOne) {
  // Two ways to end up with a single page: page breaks switched off, or switched on with zero rows
  // per page, which must not be used as a divisor.
  const struct {
    const char* Name;
    const char* Break;
    int PerPage;
  } kCases[] = {{"no break", "N", 10}, {"no rows per page", "Y", 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    Listing(23, c.PerPage, reports::kSinglePage);
    // Listing sets the page break to "Y", so the case's own value has to be written after it.
    run().ReportPageBreak = c.Break;
    EXPECT_EQ(Navigation(reports::kPageNumberStyle, 1),
              (QStringList{"<p align=\"Center\"><span class=\"links\">", "Page:&nbsp;1&nbsp;of&nbsp;1:&nbsp;&nbsp;&nbsp;",
                           "<b>[1]</b>", "</span></p>"}));
  }
}

TEST_F(NavigationTest, LabelsNameEachPagesFirstAndLastRow) {
  Listing(23, 10, 1);
  const struct {
    int Page;
    const char* From;
    const char* To;
  } kCases[] = {{1, "P1", "P10"}, {2, "P11", "P20"}, {3, "P21", "P23"}};
  // For page 3 the first row is 2 * 10 + 1 = 21, and the last is held at the row count, 23, where
  // a full page would reach 30.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Page);
    EXPECT_EQ(reports::PageRangeLabel("FROM", c.Page), QLatin1String(c.From));
    EXPECT_EQ(reports::PageRangeLabel("TO", c.Page), QLatin1String(c.To));
  }
  // Season standings have no labels; a player ID is escaped on the page.
  run().ReportCode = "ST";
  run().StandingsKind() = "S";
  EXPECT_EQ(reports::PageRangeLabel("FROM", 1), QString());
  EXPECT_EQ(reports::ReportPageUrl(2), "seasonstandings2.html");
  // Page 1 is being written, so element 3 is the link to page 2, after the opening line, page 1
  // and the separator. With both labels empty just the dash is left as link text.
  EXPECT_EQ(Navigation(2, 0)[3], "<a href=\"seasonstandings2.html\"> - </a>");
  // Listing refills the names, so the special name is set after it. Three rows at two a page put
  // rows 1 and 2 on page 1, which is a link because page 2 is the one being written.
  Listing(3, 2, 2);
  scoring::state().PlayerReportList[1].Name = "Tom & <b>";
  EXPECT_EQ(Navigation(0, 0)[1], "<a href=\"playerlisting.html\">Tom &amp; &lt;b&gt; - P2</a>");
}

TEST_F(NavigationTest, OnePageReportsAndNotReadyScenariosGetNone) {
  for (const char* code : {"TE", "RP", "WS", "RU", "PZ", "NW"}) {
    SCOPED_TRACE(code);
    run().ReportCode = code;
    EXPECT_EQ(Navigation(reports::kPageNumberStyle, 0), QStringList{""});
  }
  run().ReportCode = "F4";
  run().ReportNotReady = true;
  EXPECT_EQ(Navigation(0, 0), QStringList{""});
  // ReportNotReady is still set from the case above, so Player Picks gets no navigation either.
  run().ReportCode = "PP";
  EXPECT_EQ(Navigation(2, 0), QStringList{""});
}

TEST_F(NavigationTest, PlayerPicksLinksTheSelectedPlayersPages) {
  for (const char* id : {"Ann", "Bob", "Cy"}) AddPlayer(id);
  scoring::State& s = scoring::state();
  s.PlayerReportList.assign(4, {});
  for (int k = 1; k <= 3; ++k) s.PlayerReportList[static_cast<size_t>(k)].PlayerNumber = k;
  pool().Players.PlayerSelected[1] = 1;
  pool().Players.PlayerSelected[3] = 1;
  pool().SelectedPlayerCount = 2;
  run().ReportCode = "PP";
  // The tables are indexed from 1 with a blank element 0. Ann, player 1, has page 1 and Cy, player
  // 3, has page 2; Bob is not selected, so his entries are 0 and he must not show up between them.
  run().PlayerPageNumber = {0, 1, 0, 2};
  run().PagePlayerPosition = {0, 1, 3};
  run().SelectedRankAtPosition = {0, 1, 0, 2};
  run().FirstSelectedPosition = 1;
  run().LastSelectedPosition = 3;
  // The second pass writes Cy's page, which is why Cy is plain text and Ann a link.
  run().PassNumber = 2;
  EXPECT_EQ(Navigation(0, 0), (QStringList{"<p align=\"Left\"><span class=\"links\">",
                                          "<a href=\"playerpicks.html\">Ann</a>", "&nbsp;|&nbsp;", "Cy", "</span></p>"}));
  // Page 2 of 2 is the last one, so there is an arrow back but none forward, and no dots as both
  // numbers fit.
  EXPECT_EQ(Navigation(reports::kPageNumberStyle, 0),
            (QStringList{"<p align=\"Left\"><span class=\"links\">", "Page:&nbsp;2&nbsp;of&nbsp;2:&nbsp;&nbsp;&nbsp;",
                         "&nbsp;<a href=\"playerpicks.html\">&lt;</a>&nbsp;",
                         "&nbsp;<a href=\"playerpicks.html\">1</a>&nbsp;", "<b>[2]</b>", "</span></p>"}));
}

}  // namespace
