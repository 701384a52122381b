// Every report of the series written as pages from pools whose texts look like markup,
// quoting and entities: Chromium loads all the pages of a report and reports, for each,
// the elements and attributes the texts would have made and the text the reader sees. One
// test per report.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

#include "core/codec.h"
#include "tests/support/htmlcheck.h"
#include "tests/support/support.h"
#include "tools/tests/hostilepools.h"

namespace {

using tooltest::kSeriesReports;
using tooltest::SeriesReport;

// Walks every page in an iframe of its own: an element or attribute that only the hostile
// texts can make, an attribute name that is no name, a script that would alert; then the
// page's text with the values of its options. The result is percent-encoded JSON in #out.
constexpr const char* kInspector = R"(<script>
window.addEventListener('load', function () {
  var result = [];
  var frames = document.getElementsByTagName('iframe');
  for (var i = 0; i < frames.length; ++i) {
    var entry = {page: frames[i].getAttribute('src'), made: []};
    try {
      var doc = frames[i].contentDocument;
      var all = doc.getElementsByTagName('*');
      var values = [];
      for (var k = 0; k < all.length; ++k) {
        var e = all[k];
        var tag = e.tagName.toLowerCase();
        if (!/^[a-z][a-z0-9]*$/.test(tag) || /^x[qrs]/.test(tag)) entry.made.push('element ' + tag);
        if (tag == 'script' && e.textContent.indexOf('alert(1)') >= 0) entry.made.push('script alert(1)');
        for (var a = 0; a < e.attributes.length; ++a) {
          var name = e.attributes[a].name;
          if (!/^[a-z][a-z0-9-]*$/i.test(name) || name == 'data-inj') entry.made.push('attribute ' + name + ' of ' + tag);
          if (name == 'value' || name == 'title' || name == 'alt') values.push(e.attributes[a].value);
        }
      }
      entry.text = doc.documentElement.textContent + '\n' + values.join('\n');
      entry.charset = doc.characterSet;
    } catch (err) {
      entry.error = String(err);
    }
    result.push(entry);
  }
  document.getElementById('out').textContent = encodeURIComponent(JSON.stringify(result));
});
</script>)";

// The text without its blanks and line breaks ("&nbsp;" included): a region name written
// down its column, a letter a line, reads as the name.
QString Squeezed(QString text) {
  text.replace(QChar(0xA0), QLatin1Char(' '));
  text.remove(QRegularExpression(QStringLiteral("\\s")));
  return text;
}

class SeriesBrowserTest : public ::testing::TestWithParam<SeriesReport> {
 protected:
  tooltest::HostilePools pools;
};

TEST_P(SeriesBrowserTest, EveryPageShowsHostileTextsAsTextAndLeavesThePoolAlone) {
  if (testsupport::ChromiumPath().isEmpty()) GTEST_SKIP() << "Chromium is not installed: the pages are not rendered";
  const SeriesReport& r = GetParam();
  ASSERT_TRUE(pools.Make());
  const QString root = pools.Folder(QStringLiteral("pages"));
  const QString folder = QString::fromStdString(r.Name());
  const std::vector<tooltest::ToolRun> results = pools.Run({pools.ReportArgs(r, QDir(root).filePath(folder))});
  ASSERT_EQ(results[0].exitCode, 0) << qPrintable(results[0].err);
  EXPECT_EQ(tooltest::PoolChange(results[0]), QString());

  // The report's pages, checked as written, then framed for the browser.
  QString harness = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><pre id=\"out\"></pre>\n");
  int count = 0;
  QDirIterator pages(QDir(root).filePath(folder), {QStringLiteral("*.html")}, QDir::Files);
  while (pages.hasNext()) {
    const QString path = pages.next();
    const QString html = core::FromAnsi(testsupport::ReadBytes(path));
    EXPECT_EQ(testsupport::TagBalanceProblem(html), QString()) << qPrintable(path);
    const QString relative = folder + QLatin1Char('/') + QFileInfo(path).fileName();
    // The pages' scripts stay off: a script the texts made would block the browser with
    // its alert instead of being found. No page writes its content with a script.
    harness += QStringLiteral("<iframe sandbox=\"allow-same-origin\" src=\"%1\"></iframe>\n").arg(relative);
    ++count;
  }
  ASSERT_GT(count, 0);
  harness += QString::fromLatin1(kInspector) + QStringLiteral("</body></html>\n");
  const QString harnessPath = QDir(root).filePath(QStringLiteral("harness.html"));
  testsupport::WriteBytes(harnessPath, harness.toUtf8());

  const QString dom = testsupport::ChromiumDom(harnessPath);
  static const QRegularExpression out(QStringLiteral("<pre id=\"out\">([^<]*)</pre>"));
  const QRegularExpressionMatch m = out.match(dom);
  ASSERT_TRUE(m.hasMatch()) << "the pages were not inspected";
  const QJsonArray inspected = QJsonDocument::fromJson(QUrl::fromPercentEncoding(m.captured(1).toLatin1()).toUtf8()).array();
  ASSERT_EQ(inspected.size(), count);
  QString all;
  for (const QJsonValue& value : inspected) {
    const QJsonObject page = value.toObject();
    SCOPED_TRACE(page.value(QStringLiteral("page")).toString().toStdString());
    ASSERT_FALSE(page.contains(QStringLiteral("error"))) << qPrintable(page.value(QStringLiteral("error")).toString());
    EXPECT_EQ(page.value(QStringLiteral("made")).toVariant().toStringList().join(QStringLiteral("; ")), QString());
    // Every page shows the pool's name but a game's pop-up page, which shows the game alone;
    // the pages of the report together show the rest.
    const QString text = Squeezed(page.value(QStringLiteral("text")).toString());
    static const QRegularExpression gamePage(QStringLiteral("/tournamentresults\\d+\\.html$"));
    const bool popUp = gamePage.match(page.value(QStringLiteral("page")).toString()).hasMatch();
    for (const QString& hostile : tooltest::HostileTextsOf(tooltest::kPoolName)) {
      if (!popUp) { EXPECT_TRUE(text.contains(Squeezed(hostile))) << "missing " << qPrintable(hostile); }
    }
    all += text + QLatin1Char('\n');
  }
  for (const QString& hostile : tooltest::HostileTextsOf(r.Page)) {
    // Region names written down a column are in capitals.
    EXPECT_TRUE(all.contains(Squeezed(hostile), Qt::CaseInsensitive)) << "missing " << qPrintable(hostile);
  }
}

INSTANTIATE_TEST_SUITE_P(Reports, SeriesBrowserTest, ::testing::ValuesIn(kSeriesReports),
                         [](const ::testing::TestParamInfo<SeriesReport>& info) { return info.param.Name(); });

}  // namespace
