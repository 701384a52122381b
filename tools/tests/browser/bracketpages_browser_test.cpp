// The bracket pages as Chromium lays them out: in every size, layout and with or without
// region columns each game cell after the first round column covers exactly the rows of
// its two feeder cells (so it stands centred between them), mirrored on the right of the
// dual-sided bracket; names that look like markup stay text. One test per size.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <vector>

#include "tests/support/htmlcheck.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

struct Box {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Span = 0;  // 0: no rowspan attribute
  bool Centred = false;   // a region-name cell
  bool Champion = false;  // the centre or champion cell
};

// Marks every cell of the bracket table with its rendered box, then reads the boxes back
// from the document Chromium built (in *dom).
std::vector<Box> RenderedCells(const QString& page, QString* dom) {
  QFile file(page);
  if (!file.open(QIODevice::Append)) return {};
  file.write("<script>document.querySelectorAll('table.datatable td').forEach(function(td){"
             "var r=td.getBoundingClientRect();td.setAttribute('data-box',[r.left,r.top,r.right,r.bottom]"
             ".map(Math.round).join(' '));});</script>\n");
  file.close();
  *dom = testsupport::ChromiumDom(page);
  static const QRegularExpression td(QStringLiteral(R"re(<td([^>]*)data-box="(-?\d+) (-?\d+) (-?\d+) (-?\d+)"[^>]*>([\s\S]{0,16}))re"));
  static const QRegularExpression span(QStringLiteral(R"re(rowspan="(\d+)")re"));
  std::vector<Box> boxes;
  for (auto it = td.globalMatch(*dom); it.hasNext();) {
    const auto m = it.next();
    Box b;
    b.Left = m.captured(2).toInt();
    b.Top = m.captured(3).toInt();
    b.Right = m.captured(4).toInt();
    b.Bottom = m.captured(5).toInt();
    const auto s = span.match(m.captured(1));
    b.Span = s.hasMatch() ? s.captured(1).toInt() : 0;
    b.Centred = m.captured(1).contains(QLatin1String("align=\"center\""), Qt::CaseInsensitive);
    const QString start = m.captured(6);
    b.Champion = start.startsWith(QLatin1String("<br><span")) || start.trimmed().startsWith(QLatin1String("<p>")) ||
                 start.trimmed().startsWith(QLatin1String("<span"));
    boxes.push_back(b);
  }
  return boxes;
}

class BracketPagesBrowserTest : public ::testing::TestWithParam<int> {};

TEST_P(BracketPagesBrowserTest, GameCellsStandBetweenTheirFeeders) {
  if (testsupport::ChromiumPath().isEmpty()) GTEST_SKIP() << "Chromium is not installed: the pages are not rendered";
  const int size = GetParam();
  testsupport::TempDir dir;
  const QString pool = dir.file("pool.bk");
  QByteArray teams = "A&M <i>\n";
  for (int n = 2; n <= 64; ++n) teams += "Team " + QByteArray::number(n) + "\n";
  testsupport::WriteBytes(dir.file("teams.txt"), teams);
  QStringList create = {"new", pool, "--team-names", dir.file("teams.txt")};
  if (size != 64) create << "--template" << "1000" << "--teams" << QString::number(size);
  ASSERT_EQ(tooltest::Pooltool(create).exitCode, 0);
  // Game cells per layout: every game of the bracket but the final; the dual-sided centre
  // cell holds the semifinals.
  const int firstColumnGame = size == 32 ? 1 : size == 16 ? 33 : size == 8 ? 49 : size == 4 ? 57 : 61;
  const int games = 62 - firstColumnGame + 1;
  const struct Layout {
    const char* Style;
    const char* Regions;
  } kLayouts[] = {{"S", "Y"}, {"S", "N"}, {"D", "Y"}, {"D", "N"}};
  QList<QStringList> reports;
  for (const Layout& l : kLayouts) {
    reports << QStringList{"report", pool, "PS", "-o", dir.file(QStringLiteral("out%1%2").arg(l.Style, l.Regions)),
                           "--set", QStringLiteral("WebBracketStyle=%1").arg(l.Style), "--set",
                           QStringLiteral("PrintRegions=%1").arg(l.Regions), "--set", "Region1=R&D <b>"};
  }
  const std::vector<tooltest::ToolRun> runs = tooltest::PooltoolAll(testsupport::PoolToolPath(), reports);
  for (size_t i = 0; i < runs.size(); ++i) {
    const char* style = kLayouts[i].Style;
    SCOPED_TRACE(testing::Message() << size << style << kLayouts[i].Regions);
    ASSERT_EQ(runs[i].exitCode, 0) << qPrintable(runs[i].err);
    const QString page = QDir(reports[i][4]).filePath("tournamentpicksheet.html");
    QString dom;
    const std::vector<Box> cells = RenderedCells(page, &dom);
    EXPECT_FALSE(dom.contains("<i>"));
    EXPECT_FALSE(dom.contains("<b>"));
    if (size == 64) {
      EXPECT_TRUE(dom.contains("A&amp;M &lt;i&gt;"));
    }
    ASSERT_FALSE(cells.empty());
    const bool dual = style[0] == 'D';
    int centreX = 0;
    int gameCells = 0;
    for (const Box& b : cells) {
      if (b.Champion) centreX = (b.Left + b.Right) / 2;
    }
    for (const Box& b : cells) {
      if (b.Centred || b.Champion) continue;
      // Team-pair cells of the 64-team bracket and round-1 cells carry no rowspan.
      if (b.Span == 0 && size == 64) continue;
      ++gameCells;
      if (b.Span <= 1) continue;
      // The feeder column stands outwards: left of the cell, or right in the dual right half.
      const bool rightHalf = dual && b.Left > centreX;
      std::vector<Box> feeders;
      int nearest = rightHalf ? 1 << 30 : -(1 << 30);
      for (const Box& f : cells) {
        if (f.Centred || f.Champion || f.Top < b.Top - 1 || f.Bottom > b.Bottom + 1) continue;
        if (rightHalf ? f.Left >= b.Right : f.Right <= b.Left) {
          nearest = rightHalf ? std::min(nearest, f.Left) : std::max(nearest, f.Right);
        }
      }
      for (const Box& f : cells) {
        if (f.Centred || f.Champion || f.Top < b.Top - 1 || f.Bottom > b.Bottom + 1) continue;
        if ((rightHalf ? f.Left : f.Right) == nearest) feeders.push_back(f);
      }
      ASSERT_EQ(feeders.size(), 2u) << "cell at " << b.Left << "," << b.Top;
      const Box& upper = feeders[0].Top < feeders[1].Top ? feeders[0] : feeders[1];
      const Box& lower = feeders[0].Top < feeders[1].Top ? feeders[1] : feeders[0];
      EXPECT_NEAR(b.Top, upper.Top, 1);
      EXPECT_NEAR(b.Bottom, lower.Bottom, 1);
    }
    if (size != 64) {
      EXPECT_EQ(gameCells, dual ? games - 2 : games);
    }
  }
}

TEST(BracketPagesBrowser, PlayerPicksHeaderAndCellsKeepMarkupAsText) {
  if (testsupport::ChromiumPath().isEmpty()) GTEST_SKIP() << "Chromium is not installed: the pages are not rendered";
  testsupport::TempDir dir;
  const QString pool = dir.file("pool.bk");
  QByteArray teams = "A&M <i>\n";
  for (int n = 2; n <= 64; ++n) teams += "Team " + QByteArray::number(n) + "\n";
  testsupport::WriteBytes(dir.file("teams.txt"), teams);
  ASSERT_EQ(tooltest::Pooltool({"new", pool, "--team-names", dir.file("teams.txt")}).exitCode, 0);
  ASSERT_EQ(tooltest::Pooltool({"add-players", pool, "2", "--seed", "1"}).exitCode, 0);
  ASSERT_EQ(tooltest::Pooltool({"play", pool, "--through-round", "2", "--seed", "1"}).exitCode, 0);
  const QString out = dir.file("out");
  const tooltest::ToolRun run = tooltest::Pooltool({"report", pool, "PP", "--select", "1", "-o", out, "--set-player", "1",
                                                    "PlayerID=<script>&\"'", "--set", "RouteUsing=1"});
  ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
  const QString page = QDir(out).filePath("playerpicks.html");
  const QString dom = testsupport::ChromiumDom(page);
  ASSERT_FALSE(dom.isEmpty());
  EXPECT_FALSE(dom.contains("<script>&"));
  EXPECT_FALSE(dom.contains("<i>"));
  EXPECT_TRUE(dom.contains("&lt;script&gt;&amp;"));
  EXPECT_TRUE(dom.contains("A&amp;M &lt;i&gt;"));
  EXPECT_EQ(testsupport::TagBalanceProblem(dom), QString());
}

INSTANTIATE_TEST_SUITE_P(Sizes, BracketPagesBrowserTest, ::testing::Values(64, 32, 16, 8, 4, 2),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

}  // namespace
