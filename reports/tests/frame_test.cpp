// The page header and footer over the report codes and web styles.
#include <gtest/gtest.h>

#include "core/state.h"
#include "reports/html/footer.h"
#include "reports/html/header.h"
#include "reports/html/stylerules.h"
#include "reports/html/webhooks.h"
#include "tests/support/framefixture.h"
#include "scoring/state.h"
#include "tests/support/htmlcheck.h"

namespace {

// Tests set options through pool() and run(), then call a helper that opens a page, runs one frame
// writer and hands back the page as a list of lines. The option store and the run state are shared
// by successive calls in a test, so a later case sees whatever an earlier one left unless it sets
// the value again.
class PageFrameTest : public reporttest::FrameTest {
 protected:
  // The hooks sit in one object reached through webHooks(), so lambdas installed by one test would
  // still answer in the next. Assigning a default WebHooks drops them, also when the test ended
  // early on a fatal check.
  void TearDown() override { reports::webHooks() = reports::WebHooks{}; }

  // The code goes both into the run state and into the call, and the abort flag starts at "N"
  // whatever an earlier call left there. With headOnly the page stops before "</head>", so there
  // is no "<body>" for Body() to look for.
  QStringList Header(const QString& code, bool headOnly = false) {
    run().ReportCode = code;
    core::state().AbortRequested = "N";
    OpenPage();
    reports::WritePageHeader(code, QString(), headOnly);
    return PageLines();
  }
  // The footer writer closes the page file itself, so the lines returned here come from a finished
  // page.
  QStringList Footer(const QString& code) {
    run().ReportCode = code;
    OpenPage();
    reports::WritePageFooter(code);
    return PageLines();
  }
  // The body of a header: what follows "<body>".
  QStringList Body(const QString& code) { return LinesAfter(Header(code), "<body>"); }
  // The styles used below are 0 for Basic, 1 for Enhanced and 2 for Themed.
  void Style(int webStyle) { pool().Report.SetInt(u"WebStyle", webStyle); }
};

TEST_F(PageFrameTest, TheStandInHeadHoldsTheTitleAndTheEmbeddedSheet) {
  Style(0);
  run().ReportTitle = " A&B RULES ";
  const QStringList lines = Header("RU");
  // Fatal, because "-->" is expected at index 50, which takes at least 51 lines.
  ASSERT_GT(lines.size(), 50);
  // The title was stored as " A&B RULES ": its outer blanks are gone and the ampersand is escaped.
  EXPECT_EQ(lines.mid(0, 7),
            (QStringList{"<html>", "<head>", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">",
                         "<title>A&amp;B RULES</title>", "", "<style type=text/css>", "<!--"}));
  const qsizetype end = lines.indexOf("-->");
  // Indexes 0 to 6 are the opening lines checked above, so the sheet starts at index 7 and its 43
  // lines put "-->" at index 50.
  EXPECT_EQ(end, 7 + 38 + 5);  // the Basic sheet's 38 rules; the top navigation's holds five line breaks
  EXPECT_EQ(lines.mid(end, 5), (QStringList{"-->", "</style>", "", "</head>", "<body>"}));

  // headOnly ends with the sheet; an installed head writer replaces the stand-in whole.
  const QStringList head = Header("XX", true);
  // The last line is the blank one that stands between "</style>" and "</head>" in a full header.
  EXPECT_EQ(head.last(), "");
  EXPECT_FALSE(head.contains("</head>"));
  // Both hooks write nothing, so what remains is what the header writer adds itself: one empty
  // line for a bare head, and for RU a page that begins with the frame table. Everything from
  // "<html>" to "<body>" is then left to the hooks.
  reports::webHooks().WriteEntryPageScript = [](int, int, int) {};
  reports::webHooks().WriteEntryPageAspHead = [] {};
  EXPECT_EQ(Header("XX", true), QStringList{""});
  EXPECT_EQ(Header("RU").first(), "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\"><tr><td>");
}

TEST_F(PageFrameTest, TheWebStyleChoosesBannerTitleBarAndTitleBlock) {
  const struct {
    const char* Name;
    int WebStyle;
    bool Banner, TitleBar, BasicBlock;
  } kCases[] = {{"Basic", 0, false, false, true}, {"Enhanced", 1, true, true, false}, {"Themed", 2, true, true, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    Style(c.WebStyle);
    pool().Report.SetInt(u"ThemeColor", 3);
    // Joined into one string so that the checks below can find text inside a line. Called on the
    // list itself, contains() matches whole lines only.
    const QString body = Body("RU").join("\n");
    // Either marker counts as a banner, which lets one column of the table cover both styled
    // looks; Basic must show neither.
    EXPECT_EQ(body.contains("hd_0101.gif") || body.contains("class=\"flextop\""), c.Banner);
    EXPECT_EQ(body.contains("<SPAN class=title>TOURNAMENT RULES</SPAN>"), c.TitleBar);
    EXPECT_EQ(body.contains("<p class=\"title\">TOURNAMENT RULES"), c.BasicBlock);
    // The three styles differ only above this point: all of them end with the same outer table,
    // data table and closed heading row, ready for the report's first row.
    EXPECT_TRUE(body.endsWith("<table class=\"datatable\" align=\"center\" border=\"0\" cellpadding=\"0\" cellspacing=\"2\" "
                              "width=\"100%\"><tr><td valign=\"top\">\n<table class=\"datatable\" align=\"center\" "
                              "width=\"100%\" cellspacing=\"1\" cellpadding=\"2\">\n  <tr>\n<th "
                              "width=\"100%\">Rules</th>\n  </tr>"));
    // The lone "Rules" heading is printed but not counted; the standings test below shows a page
    // whose columns are.
    EXPECT_EQ(run().HeadingColumnCount, 0);
  }
  // Only the pick-entry page gets the menu marker, right after its banner.
  Style(1);
  EXPECT_FALSE(Body("RU").contains("<!-- BKMENU -->"));
  const QStringList entry = Body("TE");
  const qsizetype marker = entry.indexOf("<!-- BKMENU -->");
  // indexOf() gives -1 when the marker is absent, and the next line reads the entry before it, so
  // anything below 1 has to stop the test here.
  ASSERT_GT(marker, 0);
  EXPECT_TRUE(entry[marker - 1].endsWith("</TD></TR></TABLE></TD></TR></TABLE>"));
}

TEST_F(PageFrameTest, TheHeadingLineOfANotReadyScenarioPage) {
  // The champion's name is padded with blanks, which must not reach the sentence: the page says
  // "If Duke beats Kansas".
  scoring::state().ScenarioChampion = "Duke                ";
  scoring::state().ScenarioRunnerUp = "Kansas";
  pool().Report.SetInt(u"ThemeColor", 3);
  // While the report is not ready, Basic still prints the sentence, but the two styled looks keep
  // a blank cell or span in its place. Once the flag is cleared, the Themed page shows it with its
  // "If:" label.
  run().ReportNotReady = true;
  Style(0);
  EXPECT_TRUE(Body("F4").contains("<br><span class=\"asoftitle\">If Duke beats Kansas</span>"));
  Style(1);
  EXPECT_TRUE(Body("F4").contains("<TD class=\"asoftitle\" vAlign=center align=left>&nbsp;</TD>"));
  Style(2);
  EXPECT_TRUE(Body("F4").contains("<span class=\"asoftitle\">&nbsp;</span>"));
  run().ReportNotReady = false;
  EXPECT_TRUE(Body("F4").contains("          <div align=\"center\"><span class=\"asoftitle\"><B>If:&nbsp;</B>Duke beats "
                                  "Kansas</span></div>"));
  // The standings say when: "As of " + the date + the status, which begins with a blank.
  Style(0);
  // The heading prints the current date, so the clock is pinned. 2013-03-15 comes out as
  // 3/15/2013, without a leading zero, and IncludeTime "N" keeps 14:05 off the line.
  testsupport::SetNow(testsupport::At("2013-03-15T14:05:00"));
  pool().Report.SetText(u"IncludeTime", "N");
  EXPECT_TRUE(Body("ST").contains("<br><span class=\"asoftitle\">As of 3/15/2013 (Tournament Not Started)</span>"));
}

TEST_F(PageFrameTest, TopNavigationOnlyForPagedReportsAndPageNumbersWheneverAsked) {
  Style(0);
  // Paragraphs counts link paragraphs of both kinds. Page 2 with location 1 and numbers 3 gets one
  // for navigation and one for page numbers, so 2. A single file has no navigation but still gets
  // its numbers when asked; location 4 or style 4 takes the navigation off the top.
  const struct {
    const char* Name;
    int Page, Style, Location, NumbersTop;
    int Paragraphs;
  } kCases[] = {
      {"one file", reports::kSinglePage, 0, 0, 0, 0},
      {"one file, numbers on top", reports::kSinglePage, 0, 0, 2, 1},
      {"page 2", 2, 0, 1, 0, 1},
      {"page 2 and numbers", 2, 0, 1, 3, 2},
      {"bottom location", 2, 0, 4, 0, 0},
      {"style None", 2, 4, 0, 0, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    run().ReportPageNumber = c.Page;
    pool().Report.SetInt(u"HyperlinkStyle", c.Style);
    pool().Report.SetInt(u"HyperlinkLocation", c.Location);
    pool().Report.SetInt(u"PageNumbersTop", c.NumbersTop);
    // filter() matches inside lines, so each line holding a links span counts once, whichever kind
    // it is.
    EXPECT_EQ(Body("PL").filter("<span class=\"links\">").size(), c.Paragraphs);
    // The stored settings stay as they are.
    EXPECT_EQ(pool().Report.Int(u"HyperlinkStyle"), c.Style);
    EXPECT_EQ(pool().Report.Int(u"HyperlinkLocation"), c.Location);
  }
}

TEST_F(PageFrameTest, TheStandingsHeadingsCountFinalsRoundsAndAddTheirSecondRow) {
  Style(0);
  pool().Setup.SetInt(u"InitialNumberOfTeams", 64);
  // The callback is asked by position. It sets Column to 0 first, so a position other than 1 to 3
  // yields no heading. The sixth value is how many columns a heading stands for, and the last is
  // the width of its cells in the second row.
  reports::RegisterHeadingColumnText("ST", [](int position, reports::HeadingCell& cell) {
    cell.Column = 0;
    if (position == 1) cell = {1, "10", "Place", "rowspan=\"2\"", "", 1, ""};
    if (position == 2) cell = {8, "40", "Final", "", " colspan=\"5\"  ", 5, "8.5"};
    if (position == 3) cell = {3, "20", "Points", "rowspan=\"2\"", "", 1, ""};
  });
  const QStringList body = Body("ST");
  // The registration outlives this test, so an empty function replaces the lambda before the first
  // fatal check could leave early.
  reports::RegisterHeadingColumnText("ST", {});
  const qsizetype at = body.indexOf("<th width=\"10%\" rowspan=\"2\">Place</th>");
  ASSERT_GT(at, 0);
  // Place and Points span both rows, so the second row holds only the five cells under Final. They
  // start at half the 64 teams and halve each time: 32, 16, 8, 4, 2. The column text keeps its
  // leading blank and loses its trailing ones, hence the two blanks before colspan.
  EXPECT_EQ(body.mid(at, 10), (QStringList{"<th width=\"10%\" rowspan=\"2\">Place</th>",
                                          "<th width=\"40%\"  colspan=\"5\">Final</th>",
                                          "<th width=\"20%\" rowspan=\"2\">Points</th>", "  </tr>", "  <tr>",
                                          "<th width=\"8.5%\">32</th>", "<th width=\"8.5%\">16</th>",
                                          "<th width=\"8.5%\">8</th>", "<th width=\"8.5%\">4</th>",
                                          "<th width=\"8.5%\">2</th>"}));
  EXPECT_EQ(body[at + 10], "  </tr>");
  // Place and Points count one each and Final counts five, so 1 + 5 + 1 = 7 although the first row
  // has three cells.
  EXPECT_EQ(run().HeadingColumnCount, 7);
}

TEST_F(PageFrameTest, FooterClosingsByCode) {
  Style(0);
  // Page numbers are switched on and the page number is 1 for every case, so the differences in
  // the table come from the report code alone.
  pool().Report.SetInt(u"PageNumbersBottom", 2);
  run().ReportPageNumber = 1;
  const struct {
    const char* Code;
    bool Table, Frame, PageNumbers;
  } kCases[] = {{"PL", true, true, true}, {"XX", true, false, false}, {"WS", false, false, false},
                {"TE", true, false, false}, {"PP", true, false, true}, {"RU", true, true, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Code);
    const QStringList lines = Footer(c.Code);
    EXPECT_EQ(lines.first() == "</table>", c.Table);
    EXPECT_EQ(lines.contains("</td></tr></table>"), c.Frame);
    EXPECT_EQ(lines.filter("Page:&nbsp;").size(), c.PageNumbers ? 1 : 0);
    EXPECT_EQ(lines.mid(lines.size() - 3), (QStringList{"<table><tr><td>&nbsp;</td></tr></table>", "</body>", "</html>"}));
    EXPECT_FALSE(reports::pageFile().IsOpen());
  }
}

TEST_F(PageFrameTest, FooterLegendsRuleLineAndCredit) {
  Style(0);
  run().ReportCode = "BF";
  // The count is printed with a thousands separator, and the legend goes between the frame's end
  // and the rule line.
  scoring::state().ScenarioCount = 32768;
  const QStringList bf = Footer("BF");
  EXPECT_EQ(bf.mid(0, 5), (QStringList{"</table>", "</td></tr></table>",
                                      "<span class=\"scoring\">* - 32,768 Possible Scenarios Exist</span>",
                                      "<hr noshade size=\"2\" color=\"#000000\">",
                                      "<span class=\"footer\">Powered by <a "
                                      "href=\"https://www.quillmark.example/brackora\">Brackora Pro 2013</a></span>"}));

  pool().Report.SetText(u"Report2ShowEliminated", "Y");
  // The elimination legend needs the option set to "Y", standings of kind C or A, and available
  // scenarios. P fails on the kind, and the last C case on the scenarios.
  const struct {
    const char* Kind;
    bool Unavailable, Legend;
  } kCases[] = {{"C", false, true}, {"A", false, true}, {"P", false, false}, {"C", true, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.Kind) + (c.Unavailable ? " unavailable" : ""));
    run().StandingsKind() = c.Kind;
    scoring::state().ScenariosUnavailable = c.Unavailable;
    EXPECT_EQ(Footer("ST").contains("<span class=\"scoring\">* - Mathematically Eliminated From Finishing In The Top 10 "
                                    "Places</span>"),
              c.Legend);
  }
  pool().Report.SetText(u"LineOnOff", "N");
  // RU has no legend, so after the two closing lines index 2 is where the rule line would stand;
  // "N" puts a plain break there.
  EXPECT_EQ(Footer("RU")[2], "<br>");
}

TEST_F(PageFrameTest, TheCreditOnPagesAndOnPaper) {
  const QString product = "<a href=\"https://www.quillmark.example/brackora\">Brackora Pro 2013</a>";
  // On a page the contact name is escaped and linked when there is a mail address. On paper the
  // same credit is plain text, so "Pat & Co" keeps its ampersand and no link appears.
  const struct {
    const char* Name;
    const char* Footer;
    const char* Contact;
    const char* Email;
    bool Paper;
    QString Credit;
  } kCases[] = {
      {"no contact", "D", "", "", false, "Powered by " + product},
      {"contact without mail", "D", "Pat & Co", "", false, "Powered by Pat &amp; Co using " + product},
      {"contact with mail", "D", "Pat", "pat@example.org", false,
       "Powered by <a href=\"mailto:pat@example.org\">Pat</a> using " + product},
      {"paper", "D", "Pat & Co", "pat@example.org", true, "Powered by Pat & Co using Brackora Pro 2013"},
      {"none", "N", "Pat", "", false, ""},
      {"custom", "C", "Pat", "", false, "<b>Our</b> pool"},
  };
  // A custom footer is taken as HTML: the outer blanks go, the tags stay unescaped.
  pool().Report.SetText(u"CustomFooter", "  <b>Our</b> pool  ");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    pool().Report.SetText(u"Footer", c.Footer);
    pool().Setup.SetText(u"Contact_Name", c.Contact);
    pool().Setup.SetText(u"Contact_EMail", c.Email);
    run().PaperMode = c.Paper;
    EXPECT_EQ(reports::FooterCreditText(), c.Credit);
  }
  // Styled pages frame the credit in the image bar; the entry page's hidden field holds it escaped.
  run().PaperMode = false;
  pool().Report.SetText(u"Footer", "D");
  pool().Setup.SetText(u"Contact_EMail", "pat@example.org");
  pool().Report.SetInt(u"ThemeColor", 3);
  Style(2);
  // No header is written before this footer, so the test builds the style rules itself, after
  // WebStyle and ThemeColor are set.
  reports::BuildStyleRules();
  const QStringList entry = Footer("TE");
  EXPECT_TRUE(entry.join("\n").contains("<TD class=footer vAlign=center align=middle width=\"100%\">Powered by <a "
                                        "href=\"mailto:pat@example.org\">Pat</a> using"));
  // The credit holds quotes of its own, which would end the value attribute early if they were not
  // written as &quot;.
  EXPECT_TRUE(entry.contains("   <input type=hidden name=FOOTER value=\"Powered by &lt;a "
                             "href=&quot;mailto:pat@example.org&quot;&gt;Pat&lt;/a&gt; using &lt;a "
                             "href=&quot;https://www.quillmark.example/brackora&quot;&gt;Brackora Pro 2013&lt;/a&gt;\">"));
  EXPECT_EQ(entry.count("</td></tr></table>"), 1);  // the Themed filler only
}

TEST_F(PageFrameTest, CustomHtmlFilesGoInOrAreReportedMissing) {
  Style(0);
  const QString header = QDir(Dir()).filePath("header.html");
  // The two lines end differently on purpose: blanks and CRLF after the first, a bare LF after the
  // second. Both come back without trailing blanks and with CRLF.
  testsupport::WriteBytes(header, "<div class=\"mine\">  \r\nHello</div>\n");
  pool().Report.SetText(u"HeaderHTMLFile", header);
  pool().Report.SetText(u"FooterHTMLFile", QDir(Dir()).filePath("gone.html"));
  EXPECT_EQ(Body("RU").mid(0, 2), (QStringList{"<div class=\"mine\">", "Hello</div>"}));
  EXPECT_EQ(reports::IncludeCustomHtml("header", true), "<div class=\"mine\">\r\nHello</div>\r\n");
  const QStringList footer = Footer("RU");
  // A missing footer file costs only the custom part: the page still gets its end tags, and the
  // user is told which path was not found.
  EXPECT_EQ(footer.mid(footer.size() - 2), (QStringList{"</body>", "</html>"}));
  EXPECT_TRUE(testsupport::answerer().Showed("Your custom HTML footer file could not be found.\n\n" +
                                             QDir(Dir()).filePath("gone.html") +
                                             "\n\nThe report will not include your custom HTML footer."));
}

TEST_F(PageFrameTest, AStyledPageIsBalanced) {
  for (int style : {0, 1, 2}) {
    SCOPED_TRACE(style);
    Style(style);
    pool().Report.SetInt(u"ThemeColor", 3);
    run().ReportCode = "RU";
    OpenPage();
    reports::WritePageHeader("RU", QString(), false);
    // The header leaves its tables open and the footer closes them, so only the two together, with
    // a row between, can balance.
    reports::pageFile().WriteLine("<tr><td>text</td></tr>");
    reports::WritePageFooter("RU");
    // The helper returns an empty string for balanced tags, so a failure prints the problem it
    // found.
    EXPECT_EQ(testsupport::TagBalanceProblem(PageLines().join("\n")), QString());
  }
}

}  // namespace
