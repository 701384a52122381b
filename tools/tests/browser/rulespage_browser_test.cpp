// The Rules page of each web style as Chromium shows it: the banner of the style, the
// title bar and the three lines of the rules. Screenshots land in <build>/screenshots.
#include <gtest/gtest.h>

#include <QDir>

#include "tests/support/htmlcheck.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

TEST(RulesPageBrowserTest, EachStyleShowsItsBannerTitleAndRules) {
  if (testsupport::ChromiumPath().isEmpty()) GTEST_SKIP() << "Chromium is not installed: the page is not rendered";
  testsupport::TempDir dir;
  const QString pool = dir.file("pool.bk");
  const QString rules = dir.file("rules.txt");
  ASSERT_EQ(tooltest::Pooltool({"new", pool}).exitCode, 0);
  testsupport::WriteBytes(rules, "Rule one\nRule two\nRule three\n");
  const struct {
    const char* Name;
    QStringList Settings;
    const char* Banner;    // what the style's banner puts in the document
    const char* TitleBar;  // the title bar, "" for none
  } kCases[] = {
      {"rules_basic", {"--set", "WebStyle=0"}, "<p class=\"subtitle\">", ""},
      {"rules_enhanced", {"--set", "WebStyle=1"}, "src=\"hd_0202.gif\"", "background=\"lk_tile.gif\""},
      {"rules_themed",
       {"--set", "WebStyle=2", "--set", "ThemeColor=3", "--set", "WebUseBGImage=Y", "--set", "WebThemeMainImage=1000"},
       "background=\"main3_1000.gif\"", "<span class=\"title\">TOURNAMENT RULES</span>"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    const QString out = dir.file(c.Name);
    const tooltest::ToolRun run =
        tooltest::Pooltool(QStringList{"report", pool, "RU", "--set", "RulesType=F", "--set", "RulesFile=" + rules, "-o", out} +
                           c.Settings);
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    const QString page = QDir(out).filePath("tournamentrules.html");
    const QString dom = testsupport::ChromiumDom(page);
    ASSERT_FALSE(dom.isEmpty());
    EXPECT_TRUE(dom.contains(c.Banner));
    if (*c.TitleBar) { EXPECT_TRUE(dom.contains(c.TitleBar)); }
    EXPECT_TRUE(dom.contains("Rule one<br>Rule two<br>Rule three</td>"));
    EXPECT_EQ(testsupport::TagBalanceProblem(dom), QString());
    EXPECT_FALSE(testsupport::ChromiumScreenshot(page, c.Name, 900, 600).isEmpty());
  }
}

}  // namespace
