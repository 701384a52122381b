// The home page of a site that pooltool builds, as Chromium shows it: the navigation bar
// across the top with every menu entry, then the home page's blocks. The screenshot lands
// in <build>/screenshots.
#include <gtest/gtest.h>

#include <QDir>

#include "pool/poolfile.h"
#include "tests/support/htmlcheck.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

// Builds a small pool, writes contact, prize and custom menu settings straight into its file, has
// pooltool build the site and checks the home page as Chromium reads it. The steps depend on each
// other: the settings must be in the file before the site command reads it, and the bar expected
// further down follows from them.
TEST(WebSiteBrowserTest, TheHomePageShowsItsBarAndBlocks) {
  if (testsupport::ChromiumPath().isEmpty()) GTEST_SKIP() << "Chromium is not installed: the page is not rendered";
  testsupport::TempDir dir;
  const QString pool = dir.file("office.bk");
  ASSERT_EQ(tooltest::Pooltool({"new", pool, "--name", "Office Pool 2013"}).exitCode, 0);
  ASSERT_EQ(tooltest::Pooltool({"add-players", pool, "4", "--seed", "5"}).exitCode, 0);
  ASSERT_EQ(tooltest::Pooltool({"play", pool, "--through-round", "1", "--seed", "5"}).exitCode, 0);
  {
    pool::PoolImage image = tooltest::ReadPoolFile(pool);
    image.Setup.SetText(u"Contact_EMail", "pool@office.example");
    image.Setup.SetText(u"Prizes", "A trophy for the winner.");
    // Label and link share the index 1, which makes them one menu entry; the bar is expected to
    // show the label in capitals, as OFFICE SITE.
    image.Setup.SetText(u"CustomMenuLabel", "Office Site", 1);
    image.Setup.SetText(u"CustomMenuLink", "https://office.example/", 1);
    image.Report.SetText(u"PackageList", "YYNNNNYNNNNNNNYNN");
    tooltest::WritePoolFile(pool, image);
  }
  const QString site = dir.file("site");
  const tooltest::ToolRun run = tooltest::Pooltool({"site", pool, "-o", site});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

  const QString home = QDir(site).filePath("default.html");
  const QString dom = testsupport::ChromiumDom(home);
  ASSERT_FALSE(dom.isEmpty());
  EXPECT_EQ(testsupport::TagBalanceProblem(dom), QString());
  // The bar: an entry between two dividers each, in the menu's order.
  const QStringList entries = {"<a class=\"topnav\" href=\"default.html\">HOME</a>",
                               "<a class=\"topnav\" href=\"https://office.example/\">OFFICE SITE</a>",
                               "<a class=\"topnav\" href=\"tournamentprizes.html\">PRIZES</a>",
                               "<a class=\"topnav\" href=\"reportpackage.html\">REPORTS</a>",
                               "<a class=\"topnav\" href=\"mailto:pool@office.example\">CONTACT US</a>"};
  // Each search starts where the last entry was found, so an entry that stands too early counts as
  // missing. A miss gives -1, which fails the check, and the max then keeps the old position so
  // that the remaining entries are still tested.
  qsizetype at = 0;
  for (const QString& entry : entries) {
    const qsizetype found = dom.indexOf(entry, at);
    EXPECT_GT(found, at) << entry.toStdString();
    at = std::max(at, found);
  }
  // Five entries need six dividers: one before each and one after the last.
  EXPECT_EQ(dom.count("lk_divider.gif"), entries.size() + 1);
  EXPECT_TRUE(dom.contains("TOP PLAYERS IN CURRENT STANDINGS"));
  EXPECT_FALSE(testsupport::ChromiumScreenshot(home, "website_home", 1100, 900).isEmpty());
}

}  // namespace
