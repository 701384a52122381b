// Player IDs, infos and team names that look like markup, on the table reports'
// pages as Chromium reads them: text, never an element or an attribute. One test per
// report, so that each stays within its time.
#include <gtest/gtest.h>

#include <QDir>

#include "tests/support/htmlcheck.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

// Builds a pool whose first team, first two players and their infos carry markup characters, has
// pooltool write one table report from it, and searches the document Chromium hands back for
// elements the names would have made. A row of this struct names the report and its page, and its
// two flags choose which escaped names the page must show. The pool is made anew in a temporary
// folder for each row, so the cases share nothing.
struct Report {
  const char* Code;
  const char* Page;
  bool Players;  // the page lists the players
  bool Teams;    // the page lists every team
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of the struct;
// without it a failing case would be printed as raw bytes.
void PrintTo(const Report& report, std::ostream* os) { *os << report.Code; }

class TableReportsBrowserTest : public ::testing::TestWithParam<Report> {};

TEST_P(TableReportsBrowserTest, MarkupInNamesStaysText) {
  if (testsupport::ChromiumPath().isEmpty()) GTEST_SKIP() << "Chromium is not installed: the pages are not rendered";
  const Report& c = GetParam();
  testsupport::TempDir dir;
  const QString pool = dir.file("pool.bk");
  QByteArray teams = "A&M <i>\n";
  for (int n = 2; n <= 64; ++n) teams += "Team " + QByteArray::number(n) + "\n";
  testsupport::WriteBytes(dir.file("teams.txt"), teams);
  ASSERT_EQ(tooltest::Pooltool({"new", pool, "--team-names", dir.file("teams.txt")}).exitCode, 0);
  ASSERT_EQ(tooltest::Pooltool({"add-players", pool, "3", "--seed", "1"}).exitCode, 0);
  ASSERT_EQ(tooltest::Pooltool({"play", pool, "--through-round", "4", "--seed", "1"}).exitCode, 0);
  // Player 1 gets the script and the quote, player 2 a bare ampersand; player 3 keeps what
  // add-players gave him.
  const QStringList players = {"--set-player", "1", "PlayerID=<script>alert(1)</script>", "--set-player", "1",
                               "PlayerInfo1=a\"b",  "--set-player", "2", "PlayerID=x&y",
                               "--set-player", "2", "PlayerInfo1=x&y", "--set", "RouteUsing=1"};
  const QString out = dir.file("out");
  const tooltest::ToolRun run = tooltest::Pooltool(QStringList{"report", pool, c.Code, "-o", out} + players);
  ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
  const QString page = QDir(out).filePath(c.Page);
  const QString dom = testsupport::ChromiumDom(page);
  // An empty document would pass the absence checks below, so it has to stop the test here.
  ASSERT_FALSE(dom.isEmpty());
  EXPECT_FALSE(dom.contains("<script>alert"));
  EXPECT_FALSE(dom.contains("<i>"));
  EXPECT_FALSE(dom.contains("mailto:a\"b"));
  EXPECT_EQ(testsupport::TagBalanceProblem(dom), QString());
  // Absence alone would also hold on a page that dropped the names, so pages that list them must
  // show the escaped form. The SU row has both flags false and gets the absence and tag checks
  // alone.
  if (c.Players) {
    EXPECT_TRUE(dom.contains("&lt;script&gt;alert(1)&lt;/script&gt;"));
    EXPECT_TRUE(dom.contains("x&amp;y"));
  }
  if (c.Teams) {
    EXPECT_TRUE(dom.contains("A&amp;M &lt;i&gt;"));
  }
  // Wrapped because comparing two const char pointers would compare addresses, not letters.
  if (QLatin1String(c.Code) == QLatin1String("ST")) {
    EXPECT_FALSE(testsupport::ChromiumScreenshot(page, "escaping_standings", 1000, 500).isEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(Reports, TableReportsBrowserTest,
                         ::testing::Values(Report{"ST", "currentstandings.html", true, false},
                                           Report{"BF", "playerscenarios.html", true, false},
                                           Report{"PL", "playerlisting.html", true, false},
                                           Report{"SU", "championssummary.html", false, false},
                                           Report{"TS", "tournamentsummary.html", false, true}),
                         [](const ::testing::TestParamInfo<Report>& info) { return std::string(info.param.Code); });

}  // namespace
