// pooltool report of the Rules report in each web style: the page, the images beside it,
// and its XML export read back.
#include <gtest/gtest.h>

#include <QDir>
#include <QXmlStreamReader>

#include "tests/support/htmlcheck.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

using tooltest::Pooltool;

class RulesToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pool = dir.file("pool.bk");
    rules = dir.file("rules.txt");
    ASSERT_TRUE(tooltest::SharedPoolsFrom("rules tool", {{"new", "pool.bk"}}, {"pool.bk"}, dir.path()));
    testsupport::WriteBytes(rules, "Rule one\nRule two\nRule three\n");
  }
  // The run of the report in a web style into DIR.
  QStringList RulesArgs(const QString& out, const QStringList& extra) const {
    return QStringList{"report", pool, "RU", "--set", "RulesType=F", "--set", "RulesFile=" + rules, "-o", out} + extra;
  }
  // True when the run into DIR said it wrote the page.
  static bool WroteRules(const tooltest::ToolRun& run, const QString& out) {
    EXPECT_EQ(run.err, QString());
    return run.exitCode == 0 && run.out.trimmed() == "browser " + QDir(out).filePath("tournamentrules.html");
  }
  static QStringList Images(const QString& out) {
    return QDir(out).entryList({"*.gif", "*.png"}, QDir::Files, QDir::Name);
  }

  testsupport::TempDir dir;
  QString pool;
  QString rules;
};

TEST_F(RulesToolTest, EachWebStyleCopiesExactlyItsImagesOnce) {
  const struct Style {
    const char* Name;
    QStringList Settings;
    QStringList Images;
  } kCases[] = {
      {"Basic", {"--set", "WebStyle=0"}, {}},
      {"Enhanced",
       {"--set", "WebStyle=1", "--set", "ThemeColor=0"},
       {"hd_0101.gif", "hd_0201.gif", "hd_0202.gif", "hd_0204.gif", "hd_02tile.gif", "lk_divider.gif", "lk_leftpic.gif",
        "lk_rightpic.gif", "lk_tile.gif", "logo_bk.gif", "spacer.gif"}},
      // A theme's title bar on an Enhanced page is drawn on the theme's header image.
      {"Enhanced themed",
       {"--set", "WebStyle=1", "--set", "ThemeColor=2", "--set", "WebUseBGImage=Y"},
       {"hd_0101.gif", "hd_0201.gif", "hd_0202.gif", "hd_0204.gif", "hd_02tile.gif", "header2.gif", "lk_divider.gif",
        "lk_leftpic.gif", "lk_rightpic.gif", "lk_tile.gif", "logo_bk.gif", "spacer.gif"}},
      {"Themed",
       {"--set", "WebStyle=2", "--set", "ThemeColor=3", "--set", "WebUseBGImage=Y", "--set", "WebThemeNamingStyle=6",
        "--set", "WebThemeMainImage=1000"},
       {"bg3.gif", "flex3.gif", "header3.gif", "lk_divider.gif", "lk_leftpic.gif", "lk_rightpic.gif", "lk_tile.gif",
        "logo_bk.png", "main3_1000.gif", "right3.gif", "spacer.gif", "style6_2.gif"}},
  };
  // Every style into a folder of its own, side by side; then once more into the folders
  // that got images.
  const auto runInto = [&](const Style& c) { return RulesArgs(dir.file(c.Name), c.Settings); };
  const std::vector<tooltest::ToolRun> first = tooltest::PooltoolEach(kCases, runInto);
  std::vector<const Style*> again;
  for (size_t i = 0; i < first.size(); ++i) {
    const auto& c = kCases[i];
    SCOPED_TRACE(c.Name);
    const QString out = dir.file(c.Name);
    ASSERT_TRUE(WroteRules(first[i], out));
    EXPECT_EQ(Images(out), c.Images);
    const QString page = QString::fromLatin1(testsupport::ReadBytes(QDir(out).filePath("tournamentrules.html")));
    EXPECT_TRUE(page.contains(">Rule one<br>Rule two<br>Rule three</td>"));
    EXPECT_EQ(testsupport::TagBalanceProblem(page), QString());
    if (c.Images.isEmpty()) continue;
    testsupport::WriteBytes(QDir(out).filePath(c.Images.first()), "kept");
    again.push_back(&c);
  }
  // A second run copies nothing: an image already there is kept as it is.
  const std::vector<tooltest::ToolRun> second = tooltest::PooltoolEach(again, [&](const Style* c) { return runInto(*c); });
  for (size_t i = 0; i < second.size(); ++i) {
    const auto& c = *again[i];
    SCOPED_TRACE(c.Name);
    const QString out = dir.file(c.Name);
    ASSERT_TRUE(WroteRules(second[i], out));
    EXPECT_EQ(testsupport::ReadBytes(QDir(out).filePath(c.Images.first())), QByteArray("kept"));
    EXPECT_EQ(Images(out), c.Images);
  }
}

TEST_F(RulesToolTest, AnXmlExportReadsBackToTheText) {
  testsupport::WriteBytes(rules, "Use <script>&\"' well\r\nCaf\xe9 \xe9t\xe9");
  const QString out = dir.file("out");
  const tooltest::ToolRun run = Pooltool({"report", pool, "RU", "--set", "RulesType=F", "--set", "RulesFile=" + rules,
                                          "--mode", "export", "--export", "X", "--fields", "Rules", "-o", out});
  ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
  const QString path = QDir(out).filePath("tournamentrules.xml");
  EXPECT_EQ(run.out.trimmed(), "export " + path);
  QXmlStreamReader xml(testsupport::ReadBytes(path));
  QStringList elements;
  QString text;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    elements << xml.name().toString();
    if (xml.name() == QLatin1String("RULES")) text = xml.readElementText();
  }
  EXPECT_FALSE(xml.hasError()) << qPrintable(xml.errorString());
  EXPECT_EQ(elements, (QStringList{"TOURNAMENT_RULES_REPORT", "Rules", "RULES"}));
  // The reader turns each CR LF into a line feed.
  EXPECT_EQ(text, QString::fromUtf8("Use <script>&\"' well\nCaf\u00e9 \u00e9t\u00e9\n"));
}

}  // namespace
