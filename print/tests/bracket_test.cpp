// The pick sheets' heading rows, the bracket's measures and the printed bracket, measured
// with fixed metrics: a line is 240 twips, a character 120.
#include <gtest/gtest.h>

#include <QSet>
#include <cmath>

#include "print/headings.h"
#include "print/tests/printfixture.h"
#include "tests/support/answerer.h"

namespace {

using platform::PageItem;
using platform::PageItemKind;

// Y positions of texts are expected as the line they stand on minus kBracketLine, and centring
// uses kBracketChar, so these two must stay equal to what the metrics installed in SetUp report.
constexpr double kBracketLine = platform::FixedPageMetrics::kLine;
constexpr double kBracketChar = platform::FixedPageMetrics::kCharacter;

// Sets up a paper preview run with fixed metrics so that each position on the page can be worked
// out by hand. A test usually calls Measures for the style and field size, then Start for a new
// document, then the printing function, and finally reads the page items back through the helpers
// below. Measures writes straight into the shared print state, and the tests depend on those
// values still being there after Start.
class BracketTest : public printtest::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    // The viewer takes ownership of the metrics. They go in before any document is started, since
    // every expected width and height here follows from them.
    vp().SetMetrics(std::make_unique<platform::FixedPageMetrics>());
    Setup(u"MarginLeft", "1000");
    Setup(u"MarginRight", "1240");
    Setup(u"BracketOrHeadToHead", "B");
    Report(u"CellPadding", "0");
    run().ReportCode = QStringLiteral("PP");
    run().ReportOutputMode = reports::OUTPUT_PREVIEW;
    run().PaperMode = true;
    // Each game and each slot gets a name of its own, so a text found on the page shows which game
    // or slot was drawn, and where.
    for (int g = 1; g <= 63; ++g) run().PickSheetTeams[g] = QStringLiteral("G%1").arg(g);
    for (int s = 1; s <= 64; ++s) run().TeamFullNames[s] = QStringLiteral("S%1").arg(s);
  }
  // Discarding the old document first lets a test loop over cases without finding the texts and
  // lines of the case before. The ASSERT ends only this helper, not the test that called it.
  void Start() {
    vp().KillDoc();
    engine().StartPaperReport();
    ASSERT_TRUE(vp().DocumentOpen());
  }
  // Fixed measures: W0 240, every round 1000, champion 1000, GH 200, GS 20, RS 40, so
  // H = 1800 and R = 1740; the bracket at L 500, T 2000; the data line 240.
  void Measures(const char* style, int teams) {
    Report(u"PaperBracketStyle", style);
    Setup(u"NumberOfTeams", QByteArray::number(teams).constData());
    print::State& s = print::state();
    for (int round = 1; round <= 6; ++round) s.BracketRoundWidth[round] = 1000;
    // A dual bracket has no champion column of its own: its champion line stands in the final's
    // column, so the width is 0.
    s.BracketChampionWidth = QByteArray(style) == "S" ? 1000 : 0;
    s.BracketGameHeight = 200;
    s.BracketGameSpacing = 20;
    s.BracketRegionSpacing = 40;
    // These agree with the box sizes above. The pitch is eight boxes, eight gaps and the region
    // spacing, 8 * 200 + 8 * 20 + 40 = 1800. The height leaves out the last gap and the region
    // spacing, 8 * 200 + 7 * 20 = 1740. Changing one measure means working out the others again.
    s.BracketRegionPitch = 1800;
    s.BracketRegionHeight = 1740;
    s.BracketRegionLabelWidth = 240;
    s.BracketDataLineHeight = kBracketLine;
    s.PaperBodyLeft = 500;
    s.PaperLineY = 2000;
  }
  // Finds outlines of exactly this size, in drawing order. Filled rectangles are passed over, so
  // column backgrounds cannot be counted as boxes. Comparing doubles for equality works because
  // the measures are whole twips.
  QVector<PageItem> Boxes(double width, double height) {
    QVector<PageItem> found;
    for (const PageItem& item : ItemsOf(PageItemKind::Rectangle)) {
      if (!item.Filled && item.X2 - item.X == width && item.Y2 - item.Y == height) found << item;
    }
    return found;
  }
  // Horizontal lines starting in the column [x, x + 1000).
  QVector<PageItem> Rules(double x) {
    QVector<PageItem> found;
    for (const PageItem& item : ItemsOf(PageItemKind::Line)) {
      // The smaller X counts as the start because a line may be drawn from right to left. The
      // range is half open, so a line starting on a column's right edge belongs to the next column
      // alone.
      if (item.Y == item.Y2 && std::min(item.X, item.X2) >= x && std::min(item.X, item.X2) < x + 1000) found << item;
    }
    return found;
  }
  // Returns the first text that matches exactly, or nullptr. The result points to one static copy
  // that the next successful call overwrites, so finish with one result before asking for another.
  const PageItem* Text(const QString& text) {
    static PageItem found;
    for (const PageItem& item : ItemsOf(PageItemKind::Text)) {
      if (item.Text == text) {
        found = item;
        return &found;
      }
    }
    return nullptr;
  }
  // Counts the games from..to whose winner's name is on the page; a name printed twice still
  // counts once.
  int Games(int from, int to) {
    int n = 0;
    for (int g = from; g <= to; ++g) n += Text(QStringLiteral("G%1").arg(g)) ? 1 : 0;
    return n;
  }
  const testsupport::ScriptedAnswerer& answers() { return testsupport::answerer(); }
};

TEST_F(BracketTest, SingleSided64) {
  Measures("S", 64);
  Start();
  engine().PrintBracket();
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("N"));
  // Columns: regions 500, round 1 740, round 2 1740 ... final 5740, champion 6740.
  EXPECT_EQ(Boxes(1000, 200).size(), 32);
  // 500 for the body's left edge plus 240 for the region column.
  EXPECT_EQ(Boxes(1000, 200)[0].X, 740);
  EXPECT_EQ(Boxes(1000, 200)[8].Y, 2000 + 1800);  // the second region's first box
  const PageItem* s1 = Text(QStringLiteral("S1"));
  ASSERT_NE(s1, nullptr);
  // The first slot's name is centred on the upper quarter of its box: 200 / 4 = 50 down, then up
  // half a line, which gives 1930.
  EXPECT_EQ(s1->Y, 2000 + 50 - 120);
  // Every game from round 2 on is drawn as two horizontal lines, one for each opponent, so the 16
  // games of round 2 give 32 lines and each later column half as many.
  EXPECT_EQ(Rules(1740).size(), 2 * 16);
  EXPECT_EQ(Rules(2740).size(), 2 * 8);
  EXPECT_EQ(Rules(3740).size(), 2 * 4);
  EXPECT_EQ(Rules(4740).size(), 2 * 2);
  EXPECT_EQ(Games(1, 63), 63);
  // Round 2 stops 5 twips short; round 3 reaches the edge.
  EXPECT_EQ(std::max(Rules(1740)[0].X, Rules(1740)[0].X2), 1740 + 1000 - 5);
  EXPECT_EQ(std::max(Rules(2740)[0].X, Rules(2740)[0].X2), 2740 + 1000);
  // The final: upper line at T + (16 GH + 15 GS) / 2, the lower 2 H below; the champion at T + 2 H.
  const QVector<PageItem> final = Rules(5740);
  ASSERT_EQ(final.size(), 2);
  // With the numbers put in, the upper line is at 2000 + 3500 / 2 = 3750 and the lower one at
  // 7350.
  EXPECT_EQ(final[0].Y, 2000 + (16 * 200 + 15 * 20) / 2.0);
  EXPECT_EQ(final[1].Y, final[0].Y + 3600);
  ASSERT_EQ(Rules(6740).size(), 1);
  EXPECT_EQ(Rules(6740)[0].Y, 2000 + 3600);
  // A name's Y is its top edge, so standing on the line at 5600 means starting one text line
  // higher, at 5360.
  EXPECT_EQ(Text(QStringLiteral("G63"))->Y, 2000 + 3600 - kBracketLine);
  EXPECT_EQ(Text(QStringLiteral("G63"))->X, 6740);
  // The footer starts RS + 50 below the last region.
  EXPECT_EQ(print::state().PaperLineBottom, 2000 + 3 * 1800 + 1740 + 40 + 50);
}

TEST_F(BracketTest, DualSided64) {
  Measures("D", 64);
  Setup(u"Champion_Name", "Champion");
  Start();
  engine().PrintBracket();
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("N"));
  // Left: regions 500, rounds 740 ... 4740, final 5740; right: rounds 5 at 6740 ... 1 at 10740, regions 11740.
  const QVector<PageItem> boxes = Boxes(1000, 200);
  // The left half's 16 boxes are drawn before the right half's, which is why index 16 below is the
  // first box on the right.
  ASSERT_EQ(boxes.size(), 32);
  EXPECT_EQ(boxes[0].X, 740);
  EXPECT_EQ(boxes[16].X, 10740);
  // Each half holds 8 of the 16 games of round 2, at two lines a game. The pairs of columns in the
  // next checks halve in the same way, down to the single round 5 game on each side.
  for (const double x : {1740.0, 9740.0}) EXPECT_EQ(Rules(x).size(), 16);
  for (const double x : {2740.0, 8740.0}) EXPECT_EQ(Rules(x).size(), 8);
  for (const double x : {3740.0, 7740.0}) EXPECT_EQ(Rules(x).size(), 4);
  for (const double x : {4740.0, 6740.0}) EXPECT_EQ(Rules(x).size(), 2);
  // The right half mirrors: its lines join on their left edge and round 2 reaches both edges.
  const PageItem right2 = Rules(9740)[0];
  EXPECT_EQ(std::max(right2.X, right2.X2), 9740 + 1000);
  // A winner's name stands in the column of the round it moves on to. Game 17 is the first round 1
  // game of the right half, so its name is in that half's round 2 column, while slot 33 stays in
  // the round 1 column at 10740.
  EXPECT_EQ(Text(QStringLiteral("G17"))->X, 9740);
  EXPECT_EQ(Text(QStringLiteral("S33"))->X, 10740);
  EXPECT_EQ(Games(1, 63), 63);
  // The champion line at T + H + R / 2 + GH, the name standing on it.
  const double championY = 2000 + 1800 + 870 + 200;
  // The final's column can hold other lines besides the champion's, so the check looks for one at
  // the right height instead of relying on drawing order.
  bool line = false;
  for (const PageItem& item : Rules(5740)) line = line || item.Y == championY;
  EXPECT_TRUE(line);
  ASSERT_NE(Text(QStringLiteral("Champion")), nullptr);
  // The line is at 4870 and the name one text line above it, at 4630.
  EXPECT_EQ(Text(QStringLiteral("G63"))->Y, championY - kBracketLine);
  // Only two regions are stacked on each side, so one pitch and one region height are added where
  // the single-sided bracket adds three pitches and one height.
  EXPECT_EQ(print::state().PaperLineBottom, 2000 + 1800 + 1740 + 40 + 50);

  // The Tournament Pick Sheet keeps the caption but names no champion.
  run().ReportCode = QStringLiteral("PS");
  // A new document is needed here: on the first one G63 is already printed, and the nullptr check
  // below would fail.
  Start();
  engine().PrintBracket();
  EXPECT_NE(Text(QStringLiteral("Champion")), nullptr);
  EXPECT_EQ(Text(QStringLiteral("G63")), nullptr);
}

TEST_F(BracketTest, SmallerBracketsStartInTheirFirstRound) {
  // The last two counts are compared with horizontal lines, two to a game. A single-sided bracket
  // of 32 opens with 16 games and so 32 lines; a dual one shows half of them in its left column.
  // The boxes are 0 because only round 1 is drawn with boxes, and these fields start later.
  struct Case {
    const char* style;
    int teams;
    int boxes;
    int firstColumnGames;  // games in the first column drawn
    double firstColumnX;
  };
  // The columns keep their places whatever the field size. With 1000 twips a round, 32 teams start
  // in round 2 at 1740, 16 in round 3 at 2740, 8 in round 4 at 3740 and 4 in round 5 at 4740.
  const Case kCases[] = {
      {"S", 32, 0, 32, 1740}, {"D", 32, 0, 16, 1740}, {"S", 16, 0, 16, 2740},
      {"S", 8, 0, 8, 3740},   {"S", 4, 0, 4, 4740},   {"D", 4, 0, 2, 4740},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.style) + std::to_string(c.teams));
    Measures(c.style, c.teams);
    Start();
    engine().PrintBracket();
    EXPECT_EQ(Boxes(1000, 200).size(), c.boxes);
    EXPECT_EQ(Rules(c.firstColumnX).size(), c.firstColumnGames);
    // The column just left of the first round drawn has to stay without lines.
    EXPECT_EQ(Rules(c.firstColumnX - 1000).size(), 0);
  }
}

TEST_F(BracketTest, ColumnFillsAndRegionNames) {
  // The fills are one per column: single-sided has regions, six rounds and a champion, 8 in all;
  // dual has two region columns, five rounds on each side and the final, 13. Without regions that
  // becomes 7 and 11. In the table the region column takes the odd colour where the first round is
  // odd (64 and 16 teams, rounds 1 and 3) and the even one for 32, 8 and 2 teams (rounds 2, 4 and
  // 6).
  struct Case {
    const char* style;
    int teams;
    const char* regions;
    int fills;
    double firstX;
    bool regionEven;
    int regionBoxes;
  };
  const Case kCases[] = {
      {"S", 64, "Y", 8, 500, false, 4}, {"S", 32, "Y", 8, 500, true, 4}, {"D", 8, "Y", 13, 500, true, 4},
      {"D", 16, "Y", 13, 500, false, 4}, {"S", 2, "Y", 8, 500, true, 2},  {"D", 2, "Y", 13, 500, true, 2},
      {"S", 64, "N", 7, 500, false, 0}, {"D", 64, "N", 11, 500, false, 0},
  };
  // The custom colours 111 and 222 are what the fills are expected to carry, so a fill's colour
  // shows whether its column was treated as odd or even.
  Report(u"DataOddBackColor", "20");
  Report(u"DataOddBackColorCustom", "111");
  Report(u"DataEvenBackColor", "20");
  Report(u"DataEvenBackColorCustom", "222");
  Setup(u"Region1", "East");
  Setup(u"Region3", "West");
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.style) + std::to_string(c.teams) + c.regions);
    Measures(c.style, c.teams);
    Report(u"PrintRegions", c.regions);
    // Measures has just set this width to 240, so it has to be cleared after that call; round 1
    // then starts at the body's left edge, 500.
    if (QByteArray(c.regions) == "N") print::state().BracketRegionLabelWidth = 0;
    Start();
    engine().PrintBracket();
    const QVector<PageItem> fills = Fills();
    // A wrong count must stop here, because the lines below index the first two fills.
    ASSERT_EQ(fills.size(), c.fills);
    EXPECT_EQ(fills[0].X, c.firstX);
    // One twip wider than the column.
    EXPECT_EQ(fills[1].X2 - fills[1].X, (QByteArray(c.regions) == "Y" ? 1000 : 1000) + 1);
    if (QByteArray(c.regions) == "Y") {
      EXPECT_EQ(fills[0].FillColor, c.regionEven ? 222 : 111);
      EXPECT_EQ(fills[0].X2 - fills[0].X, 241);
    } else {
      EXPECT_EQ(fills[0].FillColor, 222);  // column 2
    }
    // Fills run the full height of the stacked regions. Single-sided that is 6400 + 620 + 120 =
    // 7140, the same as three pitches and one region height; dual it is 3200 + 300 + 40 = 3540.
    const double height = QByteArray(c.style) == "S" ? 32 * 200 + 31 * 20 + 3 * 40 : 16 * 200 + 15 * 20 + 40;
    EXPECT_EQ(fills[0].Y2 - fills[0].Y, height);
    // With two teams each region box covers two blocks, 1800 + 1740 = 3540 high, so only two boxes
    // are drawn instead of four.
    const double span = c.teams == 2 ? 1800 + 1740 : 1740;
    EXPECT_EQ(Boxes(240, span).size(), c.regionBoxes);
    EXPECT_EQ(print::state().PaperLineBottom > 2000, true);
    if (c.teams == 2) {
      // "EAST" written downwards, centred on the middle of two blocks.
      const PageItem* e = Text(QStringLiteral("E"));
      ASSERT_NE(e, nullptr);
      // Four letters of 240 take 960 twips, so the word starts 480 above the middle: 2000 + 1770 -
      // 480 = 3290. Each letter is a text of its own, centred across the 240 column at 560.
      EXPECT_EQ(e->Y, 2000 + (1800 + 1740) / 2.0 - 4 * kBracketLine / 2);
      EXPECT_EQ(e->X, 500 + (240 - kBracketChar) / 2);
      // This call overwrites the copy that e points to, so it has to come after the checks on e.
      EXPECT_NE(Text(QStringLiteral("W")), nullptr);
    }
  }
}

TEST_F(BracketTest, TheTieBreakerNeedsTheTotalPointsRuleAndTheLastEntryRound) {
  // An empty list means that no tie breaker text may appear at all. The single-sided bracket
  // breaks its caption over two lines where the dual one prints it on one.
  struct Case {
    const char* name;
    const char* style;
    int rule;
    const char* roundByRound;
    QStringList lines;
  };
  const Case kCases[] = {
      {"single", "S", 1, "N", {"Tie Breaker: 145  ", "(Total points", "in Final Game)"}},
      {"dual", "D", 1, "N", {"Tie Breaker: 145  ", "(Total points in Final Game)"}},
      {"another rule", "S", 2, "N", {}},
      {"round by round before the final", "S", 1, "Y", {}},
  };
  // The two trailing spaces are expected back in the printed line, so the text must not be trimmed
  // on its way to the page.
  run().SheetTieBreakerText = QStringLiteral("145  ");
  Setup(u"TieBreakerLabel", "Final Game");
  Setup(u"RoundsAtATime", "0");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Measures(c.style, 64);
    Setup(u"TieBreak2", QByteArray::number(c.rule).constData());
    Setup(u"RoundByRound", c.roundByRound);
    Start();
    engine().PrintBracket();
    QStringList found;
    // Collects the tie breaker texts by how they begin, in drawing order. No team or game name in
    // this fixture starts with any of these.
    for (const PageItem& item : ItemsOf(PageItemKind::Text)) {
      if (item.Text.startsWith(QStringLiteral("Tie")) || item.Text.startsWith(QStringLiteral("(T")) ||
          item.Text.startsWith(QStringLiteral("in "))) {
        found << item.Text;
      }
    }
    EXPECT_EQ(found, c.lines);
    if (!c.lines.isEmpty()) {
      EXPECT_FALSE(Text(c.lines[0])->Font.Italic);
      EXPECT_TRUE(Text(c.lines[1])->Font.Italic);
    }
    // Italic has to be switched off again after the caption, or whatever is printed next would
    // inherit it.
    EXPECT_FALSE(vp().FontItalic());
  }
}

TEST_F(BracketTest, AFailingRoundLeavesItsColumnAndTheOthersStillDraw) {
  Measures("S", 64);
  // Games 33 to 48 make up round 2, and their winners are printed in the round 3 column. A failure
  // on game 35 is therefore reported for round 3.
  run().PickSheetTeams[35] = QStringLiteral("Boom");
  struct Failing : platform::FixedPageMetrics {
    // Throws for this one name only and passes every other text to the fixed metrics, so the rest
    // of the page keeps its usual measures.
    double Width(const platform::PageFont& font, const QString& text) override {
      if (text == QStringLiteral("Boom")) throw std::runtime_error("page failure");
      return FixedPageMetrics::Width(font, text);
    }
  };
  vp().SetMetrics(std::make_unique<Failing>());
  Start();
  engine().PrintBracket();
  ASSERT_EQ(answers().Boxes().size(), 1u);
  EXPECT_TRUE(answers().Boxes()[0].prompt.startsWith(
      QStringLiteral("An error occurred trying to print the round 3 report.\n\nError: ")));
  // The error is caught for each round: the run is marked as aborted, yet the later columns are
  // still drawn, as the game counts below show.
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("Y"));
  EXPECT_EQ(Games(33, 34), 2);  // drawn before the failure
  EXPECT_EQ(Games(36, 48), 0);  // the rest of its column is not
  EXPECT_EQ(Games(49, 63), 15);
}

TEST_F(BracketTest, CustomMeasuresComeFromTheStyle) {
  Report(u"PaperBracketStyle", "S");
  Report(u"Round2WidthS", "1300");
  Report(u"ChampionWidthS", "900");
  Report(u"GameHeightS", "251");
  Report(u"GameSpacingS", "25");
  Report(u"RegionSpacingS", "51");
  engine().SetBracketGeometry();
  // A reference rather than a copy, so the checks after the second SetBracketGeometry call see the
  // new values through it.
  const print::State& s = print::state();
  EXPECT_EQ(s.BracketRoundWidth[2], 1300);
  EXPECT_EQ(s.BracketChampionWidth, 900);
  // Worked out, the pitch is 2008 + 200 + 51 = 2259 and the region height 2008 + 175 = 2183.
  EXPECT_EQ(s.BracketRegionPitch, 8 * 251 + 8 * 25 + 51);
  EXPECT_EQ(s.BracketRegionHeight, 8 * 251 + 7 * 25);
  Report(u"PaperBracketStyle", "X");  // any style but "S" takes the dual measures
  Report(u"GameHeightD", "300");
  engine().SetBracketGeometry();
  EXPECT_EQ(s.BracketChampionWidth, 0);
  EXPECT_EQ(s.BracketGameHeight, 300);
}

TEST_F(BracketTest, StandardRoundWidths) {
  // The names' column keeps the widest name's width and the other columns share the rest: (10000 -
  // 2200) / 6 = 1300. If that share would be wider than the names' column, all columns become
  // equal: for 1000 the share is 1500, so each gets 10000 / 7 = 1429. A dual bracket has two name
  // columns: (10000 - 2 * 3000) / 9 = 444. Rounds before the first one stay 0.
  struct Case {
    const char* name;
    const char* style;
    int teams;
    int widest;  // twips of the widest name
    QVector<qint64> widths;  // rounds 1..6
    qint64 champion;
  };
  // avail = 11000 - 950 (body left) - 50 = 10000 with no region column.
  const Case kCases[] = {
      {"wide names keep their column", "S", 64, 2200, {2200, 1300, 1300, 1300, 1300, 1300}, 1300},
      {"narrower names make all seven equal", "S", 64, 1000, {1429, 1429, 1429, 1429, 1429, 1429}, 1429},
      {"under 1000 counts as 1500", "S", 64, 900, {1500, 1417, 1417, 1417, 1417, 1417}, 1417},
      {"1200 stays 1200", "S", 64, 1200, {1429, 1429, 1429, 1429, 1429, 1429}, 1429},
      {"dual 64 counts nine others and the names twice", "D", 64, 3000, {3000, 444, 444, 444, 444, 444}, 0},
      {"dual 32: seven", "D", 32, 3000, {0, 3000, 571, 571, 571, 571}, 0},
      {"dual 16: five", "D", 16, 3000, {0, 0, 3000, 800, 800, 800}, 0},
      {"dual 8: three", "D", 8, 3000, {0, 0, 0, 3000, 1333, 1333}, 0},
      {"dual 4: one", "D", 4, 3000, {0, 0, 0, 0, 3333, 3333}, 0},
      {"dual 2: the final takes all", "D", 2, 3000, {0, 0, 0, 0, 0, 10000}, 0},
      {"single 2: names and champion", "S", 2, 6000, {0, 0, 0, 0, 0, 6000}, 4000},
  };
  // Names of "W" are 100 twips a letter here.
  struct Names : platform::FixedPageMetrics {
    double Width(const platform::PageFont& font, const QString& text) override {
      return text.startsWith(QLatin1Char('W')) ? 100.0 * text.size() : FixedPageMetrics::Width(font, text);
    }
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Starts from an empty state, so a width left by the previous case cannot pass for a result of
    // this one.
    print::state() = print::State{};
    Report(u"PaperBracketStyle", c.style);
    Setup(u"NumberOfTeams", QByteArray::number(c.teams).constData());
    for (int s = 1; s <= 64; ++s) run().TeamFullNames[s] = QStringLiteral("T");
    // The trailing spaces must not be measured. Here each would add 100 twips, turning 2200 into
    // 2500. Slot 7 also counts for small fields: the two-team cases still take their widest name
    // from it.
    run().TeamFullNames[7] = QString(c.widest / 100, QLatin1Char('W')) + QStringLiteral("   ");
    vp().SetMetrics(std::make_unique<Names>());
    Start();
    print::state().PaperBodyLeft = 950;
    print::SetStandardRoundWidths();
    QVector<qint64> widths;
    for (int round = 1; round <= 6; ++round) widths << print::state().BracketRoundWidth[round];
    EXPECT_EQ(widths, c.widths);
    EXPECT_EQ(print::state().BracketChampionWidth, c.champion);
  }
}

TEST_F(BracketTest, StandardGameHeightFillsTheRoomLeft) {
  Report(u"PaperBracketStyle", "S");
  Start();
  // Leaves 9000 twips between the current line and the bottom of the body.
  print::state().PaperLineY = static_cast<qint64>(engine().PaperBodyBottom()) - 9000;
  print::SetStandardBracketGeometry(QStringLiteral("H"));
  // Four regions of this size take 3 * 2258 + 2183 = 8957 twips, which fits in the 9000.
  EXPECT_EQ(print::state().BracketGameHeight, 251);
  EXPECT_EQ(print::state().BracketRegionPitch, 8 * 251 + 8 * 25 + 50);
}

TEST_F(BracketTest, TheDataFontCheckComparesWithTheGameHeight) {
  struct Case {
    int teams;
    qint64 gameHeight;  // the data line is 240
    bool asked;
  };
  // The height needed doubles with the number of teams up to 32: 240 / 8 = 30 for two teams, then
  // 60, 120, 240 and 480. At 64 it does not double again, where 479 is just too low. A height
  // equal to the limit passes without a question.
  const Case kCases[] = {{2, 30, false}, {2, 29, true},  {4, 60, false}, {8, 120, false}, {8, 119, true},
                         {16, 240, false}, {16, 239, true}, {32, 480, false}, {64, 479, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.teams) + " " + std::to_string(c.gameHeight));
    testsupport::answerer().Clear();
    Setup(u"NumberOfTeams", QByteArray::number(c.teams).constData());
    Report(u"DataFontSize", "10");
    // Starting a document clears PickSheetFitChecked; otherwise the first case would silence the
    // question for the ones after it.
    Start();
    print::state().BracketGameHeight = c.gameHeight;
    if (c.asked) testsupport::answerer().ExpectQuestion(core::IDNO);
    print::FitBracketDataFont();
    EXPECT_EQ(answers().Boxes().size(), c.asked ? 1u : 0u);
    // After the answer No the font stays as it was, and so does the line height of 240.
    EXPECT_EQ(print::state().BracketDataLineHeight, kBracketLine);
    EXPECT_TRUE(print::state().PickSheetFitChecked);
    // Asked at most once per document.
    print::FitBracketDataFont();
    EXPECT_EQ(answers().Boxes().size(), c.asked ? 1u : 0u);
  }
}

TEST_F(BracketTest, ADataFontThatCannotFitKeepsItsSizeAndAborts) {
  // Fixed metrics ignore the size: nothing smaller fits.
  Setup(u"NumberOfTeams", "16");
  Report(u"DataFontSize", "1");
  Start();
  // Sixteen teams need 240 here, so 100 is sure to raise the question.
  print::state().BracketGameHeight = 100;
  testsupport::answerer().ExpectQuestion(core::IDYES);
  pool().PoolChanged = QStringLiteral("N");
  print::FitBracketDataFont();
  EXPECT_TRUE(answers().Showed(QStringLiteral("It does not appear that the report can fit on page.")));
  EXPECT_EQ(pool().Report.Int(u"DataFontSize"), 1);
  // The failed search must leave no trace: the size is still 1 and the pool is not marked as
  // changed.
  EXPECT_EQ(pool().PoolChanged, QStringLiteral("N"));
  EXPECT_TRUE(print::state().ReportCannotFit);
}

TEST_F(BracketTest, TheBracketHeadingRowNamesEveryColumn) {
  struct Case {
    const char* style;
    int cells;
    const char* last;
  };
  // The last cell of a dual bracket is the right-hand region column, whose heading is blank;
  // single-sided ends with the champion.
  const Case kCases[] = {{"D", 13, "  "}, {"S", 8, "Champion"}};
  Setup(u"Champion_Name", "Champion");
  Report(u"PrintRegions", "Y");
  Report(u"UseCustomBracketPrint", "N");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.style);
    Report(u"PaperBracketStyle", c.style);
    Setup(u"NumberOfTeams", "64");
    Start();
    print::state().PaperBodyLeft = 1000;
    print::state().PaperLineY = 2000;
    // Marking the fit as checked keeps the data font question out of this test.
    print::state().PickSheetFitChecked = true;
    print::WriteBracketPickSheetHeadings();
    EXPECT_EQ(Fills().size(), c.cells);
    const QVector<PageItem> texts = ItemsOf(PageItemKind::Text);
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.last().Text.trimmed(), QString::fromLatin1(c.last).trimmed());
    EXPECT_EQ(print::state().BracketRegionLabelWidth, 2 * kBracketChar);
    // One text line and 15 twips more: 2000 + 240 + 15 = 2255.
    EXPECT_EQ(print::state().PaperLineY, 2000 + kBracketLine + 15);
    EXPECT_GT(print::state().BracketGameHeight, 0);
  }
}

TEST_F(BracketTest, NoRoomForAGameBoxCannotFitWhateverTheSetting) {
  core::AppSettings().SetValue(QStringLiteral("Bracket Does Not Fit"), QStringLiteral("N"));
  Report(u"PaperBracketStyle", "S");
  Report(u"UseCustomBracketPrint", "N");
  Start();
  print::state().PaperBodyLeft = 1000;
  // Only 500 twips are left, while the 31 gaps of 25 between the 32 boxes already take 775, so the
  // computed game height cannot be positive.
  print::state().PaperLineY = static_cast<qint64>(engine().PaperBodyBottom()) - 500;
  print::WriteBracketPickSheetHeadings();
  EXPECT_LE(print::state().BracketGameHeight, 0);
  ASSERT_EQ(answers().Boxes().size(), 1u);
  EXPECT_TRUE(answers().Showed(QStringLiteral("It does not appear that the report can fit on page.")));
  EXPECT_TRUE(print::state().ReportCannotFit);
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("Y"));
}

TEST_F(BracketTest, PickListHeadings) {
  // Texts and widths are compared separately because they need not match one to one: a cell can be
  // filled and have no heading, and "Confidence" and "Points" are two texts in one cell.
  struct Case {
    const char* name;
    const char* code;
    const char* homeAway;
    int teams;
    bool survivor;
    bool confidence;
    QStringList texts;
    QVector<double> widths;  // percent
  };
  // The survivor heading is cut to 34 percent, 3400 twips: 28 characters with the ellipsis take
  // 3360 and a 29th would not fit. Results show two rounds, so the two team columns merge into one
  // of 66. The entry page leaves out the confidence column even when confidence scoring is on.
  const Case kCases[] = {
      // A heading wider than its column is cut to it.
      {"survivor home on top", "PS", "T", 64, true, false, {"Home", "Away", "Your Pick (Make Only One Pi\u2026"},
       {33, 33, 34}},
      {"results neutral", "TR", "N", 32, false, false, {"Sweet", "Elite"}, {66, 34}},
      {"player picks with confidence", "PP", "B", 64, false, true, {"Away", "Home", "Your Pick", "Confidence", "Points"}, {30, 30, 25, 15}},
      {"entry page with confidence", "TE", "T", 64, false, true, {"Home", "Away", "Your Pick"}, {30, 30, 25}},
      {"no home and away", "PP", "X", 64, false, false, {"Your Pick"}, {33, 33, 34}},
  };
  Setup(u"BracketOrHeadToHead", "H");
  Setup(u"Round2_Name", "Sweet");
  Setup(u"Round3_Name", "Elite");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    run().ReportCode = QString::fromLatin1(c.code);
    Setup(u"UseHomeAway", c.homeAway);
    Setup(u"NumberOfTeams", QByteArray::number(c.teams).constData());
    Setup(u"SurvivorPool", c.survivor ? "Y" : "N");
    Setup(u"ConfidenceScoring", c.confidence ? "Y" : "N");
    run().TeamColumnWidth = c.confidence ? 30 : 33;
    run().PickColumnWidth = c.confidence ? 25 : 34;
    run().ConfidenceColumnWidth = c.confidence ? 15 : 0;
    Start();
    print::state().PaperBodyLeft = 1000;
    print::state().PaperLineY = 2000;
    print::WritePickListHeadings();
    QStringList texts;
    for (const PageItem& item : ItemsOf(PageItemKind::Text)) texts << item.Text;
    EXPECT_EQ(texts, c.texts);
    QVector<double> widths;
    // The table is 10000 twips wide, so dividing by 100 turns a cell's width into its percentage.
    for (const PageItem& item : Fills()) widths << (item.X2 - item.X) / 100;
    EXPECT_EQ(widths, c.widths);
    // This heading row is three text lines high: 2000 + 720 + 15 = 2735.
    EXPECT_EQ(print::state().PaperLineY, 2000 + 3 * kBracketLine + 15);
  }
}

}  // namespace
