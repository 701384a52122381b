// pooltool report PX on a pool of 45 players: pages of 20 player columns as Chromium lays
// them out, each player's ID written down his heading cell, markup in an ID kept as text;
// the pool file unchanged.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/codec.h"
#include "tests/support/htmlcheck.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

using tooltest::Pooltool;

TEST(PlayerSummaryBrowser, FortyFivePlayersOnThreePagesOfTwenty) {
  testsupport::TempDir dir;
  const QString pool = dir.file("p45.bk");
  ASSERT_EQ(Pooltool({"new", pool}).exitCode, 0);
  ASSERT_EQ(Pooltool({"add-players", pool, "45", "--seed", "4"}).exitCode, 0);
  ASSERT_EQ(Pooltool({"play", pool, "--through-round", "2", "--seed", "4"}).exitCode, 0);
  const QByteArray before = testsupport::ReadBytes(pool);
  const QString out = dir.file("out");
  QStringList args = {"report", pool, "PX", "--set", "Report12BreakCount=20", "-o", out,
                      "--set-player", "45", "PlayerID=<b>x&y</b>"};
  // Short names, one of them markup.
  for (int i = 0; i < 64; ++i) args << "--set" << QStringLiteral("PairingsShortName(%1)=T%2").arg(i).arg(i + 1);
  args << "--set" << "PairingsShortName(1)=<i>";
  const tooltest::ToolRun run = Pooltool(args);
  ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
  EXPECT_EQ(testsupport::ReadBytes(pool), before);
  const struct Page {
    const char* name;
    int columns;
  } kPages[] = {{"playersummary.html", 20}, {"playersummary2.html", 20}, {"playersummary3.html", 5}};
  // By name "<b>x&y</b>" comes first, then Player 0001 .. Player 0044.
  int first = 1;
  for (const Page& p : kPages) {
    SCOPED_TRACE(p.name);
    const QString path = QDir(out).filePath(p.name);
    const QString html = core::FromAnsi(testsupport::ReadBytes(path));
    EXPECT_EQ(testsupport::TagBalanceProblem(html), "");
    EXPECT_EQ(html.count(QLatin1String("<th width=\"3%\">")), p.columns + 1);
    const QString dom = testsupport::ChromiumDom(path);
    if (dom.isEmpty()) {
      if (testsupport::ChromiumPath().isEmpty()) GTEST_SKIP() << "Chromium is not installed: the pages are not rendered";
      FAIL() << "Chromium failed on " << p.name;
    }
    EXPECT_FALSE(dom.contains("<b>x"));
    EXPECT_EQ(testsupport::TagBalanceProblem(dom), "");
    // One row per game and the tie-breaker row.
    static const QRegularExpression row(QStringLiteral("<tr class=\"(odd|even)row\""));
    EXPECT_EQ(dom.count(row), 64);
    EXPECT_FALSE(dom.contains("<i>"));
    if (first == 1) {
      EXPECT_TRUE(dom.contains("&lt;<br>B<br>&gt;<br>X<br>&amp;<br>Y<br>&lt;<br>/<br>B<br>&gt;<br>"));
    } else {
      EXPECT_TRUE(html.contains(QStringLiteral("P<br>L<br>A<br>Y<br>E<br>R<br> <br>0<br>0<br>%1<br>%2<br>")
                                    .arg((first - 1) / 10)
                                    .arg((first - 1) % 10)));
    }
    first += p.columns;
  }
  EXPECT_FALSE(QFileInfo::exists(QDir(out).filePath("playersummary4.html")));
  EXPECT_FALSE(testsupport::ChromiumScreenshot(QDir(out).filePath("playersummary.html"), "playersummary", 1200, 900).isEmpty());
}

}  // namespace
