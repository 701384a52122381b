// The HTML bracket table: vertical region names, the rows and cells of both layouts for
// every bracket size, the centre and champion cells.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <map>

#include "bracket/bracketsize.h"
#include "reports/html/webhooks.h"
#include "reports/picksheet/brackettable.h"
#include "reports/picksheet/regionnames.h"
#include "reports/picksheet/sheetrows.h"
#include "tests/support/framefixture.h"
#include "tests/support/poolshapes.h"
#include "tests/support/standardpool.h"

namespace {

const int kSizes[] = {64, 32, 16, 8, 4, 2};

// A test works in two steps. Sheet() shapes the pool, builds a pick sheet and puts known texts
// into its game cells; Rows() then opens a page, lets the row writers fill it and returns its
// lines. Both use the pool and run state of the base fixture, so a setting changed between the two
// steps still reaches the writers.
class BracketTableTest : public reporttest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    for (int element = 1; element <= 40; ++element) pool().Report.SetInt(u"Report1Fields", 0, element);
    pool().Setup.SetText(u"Use_Team_Records", QStringLiteral("N"));
    pool().Setup.SetText(u"Champion_Name", QStringLiteral("Champion"));
    // Value 2 in all three places keeps the total points lines off the page. A test that wants
    // them sets one of the places to 1.
    for (int k = 1; k <= 3; ++k) pool().Setup.SetInt(QStringLiteral("TieBreak%1").arg(k), 2);
    SetRegions("East", "West", "South", "Midwest");
  }
  void TearDown() override {
    // The web entry state is reached through a reference outside the fixture, and a test below
    // stores an input field in it. Without this reset that text would still be there for the next
    // test.
    reports::webEntry() = reports::WebEntryState{};
    FrameTest::TearDown();
  }
  // Names are padded to 15 characters, so the code under test has to leave the trailing blanks out
  // when it measures or centres a name.
  void SetRegions(const char* a, const char* b, const char* c, const char* d) {
    const char* names[] = {a, b, c, d};
    for (int k = 0; k < 4; ++k) {
      pool().Setup.SetText(QStringLiteral("Region%1").arg(k + 1), QString::fromLatin1(names[k]).leftJustified(15));
    }
  }
  // A blank sheet of the size whose game cells read "G" + game number.
  void Sheet(int size, const char* style, bool regions, const char* code = "PS") {
    testsupport::ShapeStandardPool(pool().Setup, pool().Pairings, size, "B");
    bracket::ApplyBracketSize(size, 64, 0, 64, size, pool());
    pool().Report.SetText(u"WebBracketStyle", QString::fromLatin1(style));
    pool().Report.SetText(u"PrintRegions", QString::fromLatin1(regions ? "Y" : "N"));
    run().ReportCode = QString::fromLatin1(code);
    run().PaperMode = false;
    run().ReportOutputMode = reports::OUTPUT_BROWSER;
    reports::StartPickSheetRun();
    reports::BuildBlankPickSheet();
    reports::SetPickCellClasses();
    // The labels go in after the sheet is built, because building it would replace them. Each of
    // the 63 games gets its own text, so a cell read back from the page tells which game it shows.
    for (int g = 1; g <= 63; ++g) run().PickSheetTeams[g] = QStringLiteral("G%1").arg(g);
    // Set last, so the rows written afterwards show these four names whatever the steps above
    // stored.
    SetRegions("East", "West", "South", "Midwest");
  }
  // A single-sided table needs a third call for regions 3 and 4. In the dual-sided one they form
  // the right half of the rows that the first two calls write, so the third call would print them
  // twice.
  QStringList Rows() {
    OpenPage();
    reports::WriteHtmlBracketRegion1Rows();
    reports::WriteHtmlBracketRegion2Rows();
    if (reports::WebBracketIsSingleSided()) reports::WriteHtmlBracketRegion34Rows();
    return PageLines();
  }
  QStringList Lines(void (*write)()) {
    OpenPage();
    write();
    return PageLines();
  }
};

TEST_F(BracketTableTest, VerticalRegionNamesStandCentredInTheLongestName) {
  // Midwest is the longest of the four names with 7 letters; the padding to 15 does not count.
  EXPECT_EQ(reports::MaxRegionNameLength(), 7);
  struct Case {
    const char* name;
    QStringList lines;
  };
  // Each name fills as many lines as the longest name has letters. Blank places before the name
  // are written as a space with a break, those after it as a break alone. East leaves 3 of 7
  // places free: two go above and one below.
  const Case kCases[] = {
      {"East", {" <br>", " <br>", "E<br>", "A<br>", "S<br>", "T<br>", "<br>"}},
      {"South", {" <br>", "S<br>", "O<br>", "U<br>", "T<br>", "H<br>", "<br>"}},
      {"Midwest", {"M<br>", "I<br>", "D<br>", "W<br>", "E<br>", "S<br>", "T<br>"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OpenPage();
    reports::WriteVerticalRegionName(QString::fromLatin1(c.name).leftJustified(15));
    EXPECT_EQ(PageLines(), c.lines);
  }
  EXPECT_EQ(reports::CenterRegionName(QStringLiteral("East           ")), QStringLiteral("  East "));

  SetRegions("Northwest", "East", "Middle", "");
  EXPECT_EQ(reports::MaxRegionNameLength(), 9);
  // Here 5 of 9 places are free, and two go before and three after. With 3 free places, as for
  // Middle below, two go before and one after. Both agree with halving the free places and
  // rounding a half to the even number: 2.5 and 1.5 both give 2.
  EXPECT_EQ(reports::CenterRegionName(QStringLiteral("East           ")), QStringLiteral("  East   "));
  EXPECT_EQ(reports::CenterRegionName(QStringLiteral("Middle         ")), QStringLiteral("  Middle "));
  // Leading blanks of the stored name are kept but not counted. Up Down has 7 characters, so 2 of
  // 9 places are free and one blank goes in front; with the name's own two blanks that makes
  // three, and the result is cut at 9, which drops the last letter.
  EXPECT_EQ(reports::CenterRegionName(QStringLiteral("  Up Down      ")), QStringLiteral("   Up Dow"));
  // A name written before stands centred anew in the longer longest name.
  OpenPage();
  reports::WriteVerticalRegionName(QStringLiteral("East           "));
  EXPECT_EQ(PageLines(), (QStringList{" <br>", " <br>", "E<br>", "A<br>", "S<br>", "T<br>", "<br>", "<br>", "<br>"}));

  // Each letter is escaped on its own.
  SetRegions("R&D", "<b>", "", "");
  OpenPage();
  // The width is counted in characters of the plain name, so three characters give three lines
  // although the escaped text is longer. Capitals apply to the letter alone: the b turns into B
  // while the entity names stay in lower case.
  reports::WriteVerticalRegionName(QStringLiteral("<b>"));
  EXPECT_EQ(PageLines(), (QStringList{"&lt;<br>", "B<br>", "&gt;<br>"}));

  SetRegions("", "", "", "");
  EXPECT_EQ(reports::MaxRegionNameLength(), 0);
  OpenPage();
  // When all four names are blank the common length is 0, so not even a break is written.
  reports::WriteVerticalRegionName(QString(15, QLatin1Char(' ')));
  EXPECT_EQ(PageLines(), QStringList{QString()});
}

// One cell of the written table: where it starts, how many rows it spans, what it holds.
struct Cell {
  // Rows count from 1, since the counter goes up at the row's opening line before its cells are
  // read.
  int row = 0;
  int span = 1;
  QString cls;
  QString text;
  // Kept apart from span because a cell with a written rowspan of 1 and a cell without the
  // attribute both have span 1, and the tests tell them apart.
  bool hasSpan = false;
  bool centred = false;
};

// Reads the rows back: every "<td" line becomes a cell of the row it stands in.
std::vector<Cell> Cells(const QStringList& lines, int* rowCount) {
  // The pattern depends on the exact indent and on the order class, align, rowspan, nowrap. A cell
  // written in any other way is skipped without notice, and then shows up only as a wrong count in
  // the test.
  static const QRegularExpression td(QStringLiteral(R"re(^    <td class="([a-z]+)"(?: align="Center")?(?: rowspan="(\d+)")? nowrap>(.*)$)re"));
  std::vector<Cell> cells;
  int row = 0;
  for (const QString& line : lines) {
    if (line == QLatin1String("  <tr>")) ++row;
    const auto m = td.match(line);
    if (!m.hasMatch()) continue;
    Cell c;
    c.row = row;
    c.cls = m.captured(1);
    c.hasSpan = !m.captured(2).isEmpty();
    c.centred = line.contains(QLatin1String(" align=\"Center\""));
    c.span = c.hasSpan ? m.captured(2).toInt() : 1;
    c.text = m.captured(3);
    // Cells whose content runs on over further lines, such as region names and the centre cell,
    // have no closing tag on this line and keep their text as it is.
    if (c.text.endsWith(QLatin1String("</td>"))) c.text.chop(5);
    cells.push_back(c);
  }
  *rowCount = row;
  return cells;
}

// Games are numbered through the whole bracket: 32 in round 1, then 16, 8, 4, 2 and the final as
// game 63. Game 53, for instance, lies above 48 and not above 56, so it is in round 3.
int RoundOf(int game) { return game <= 32 ? 1 : game <= 48 ? 2 : game <= 56 ? 3 : game <= 60 ? 4 : game <= 62 ? 5 : 6; }

// For each size, layout and region setting the page is read back into cells, and the game cells
// are collected by number. The test checks first what stands alone, such as class, span attribute
// and counts, and then how each game lines up with the two games that feed it.
TEST_F(BracketTableTest, EveryGameCellSpansItsTwoFeedersInEveryShape) {
  struct Expect {
    int size, first, single, dual;
    const char* regionClass;
  };
  // The column first is the round of the outermost game column, and its number of games is the
  // number of rows: size 16 starts with round 2, so 16 rows single-sided and 8 when half the games
  // move to the other side. From size 32 down, the region cell takes the opposite class to that
  // column.
  const Expect kShapes[] = {{64, 1, 32, 16, "oddrow"}, {32, 1, 32, 16, "evenrow"}, {16, 2, 16, 8, "oddrow"},
                            {8, 3, 8, 4, "evenrow"},   {4, 4, 4, 2, "oddrow"},     {2, 5, 2, 1, "evenrow"}};
  const int kFirstGame[] = {0, 1, 33, 49, 57, 61};
  for (const Expect& e : kShapes) {
    for (const char* style : {"S", "D"}) {
      for (bool regions : {false, true}) {
        SCOPED_TRACE(testing::Message() << e.size << style << regions);
        Sheet(e.size, style, regions);
        int rows = 0;
        const std::vector<Cell> cells = Cells(Rows(), &rows);
        const bool single = style[0] == 'S';
        EXPECT_EQ(rows, single ? e.single : e.dual);
        std::map<int, Cell> games;
        int regionCells = 0;
        for (const Cell& c : cells) {
          // The centre cell begins with a break and a span on its opening line, so the games
          // inside it are not taken for cells of their own.
          if (c.text.startsWith(QLatin1Char('G'))) {
            const int g = c.text.mid(1).toInt();
            // Counted before the assignment below, which would silently overwrite a game that was
            // written twice.
            EXPECT_EQ(games.count(g), 0u) << c.text.toStdString();
            games[g] = c;
            const int round = RoundOf(g);
            // Only round 1 cells go without a rowspan. Later rounds carry one even when it is 1,
            // as round 2 does at size 32.
            EXPECT_EQ(c.hasSpan, round >= 2) << g;
            EXPECT_TRUE(c.cls.startsWith(round % 2 ? QLatin1String("odd") : QLatin1String("even"))) << g;
          } else if (c.centred) {
            EXPECT_EQ(c.cls, QLatin1String(e.regionClass));
            ++regionCells;
          }
        }
        // The centre cell holds the semifinals in the dual-sided layout.
        const int expectedCells = 63 - kFirstGame[e.first] - (single ? 0 : 2);
        EXPECT_EQ(static_cast<int>(games.size()), expectedCells);
        // With two teams left only two regions have a name to show.
        EXPECT_EQ(regionCells, regions ? (e.size == 2 ? 2 : 4) : 0);
        for (const auto& [g, c] : games) {
          // The outermost round has no feeder cells in the table, so there is nothing to compare
          // it with.
          if (RoundOf(g) <= e.first) continue;
          // Feeders come in pairs in game order: game 33 is fed by 1 and 2, game 57 by 49 and 50,
          // game 62 by 59 and 60.
          const int a = 2 * (g - 32) - 1;
          // This has to end the test: reading a missing feeder with the index operator below would
          // add an empty cell to the map while the loop walks it.
          ASSERT_TRUE(games.count(a) && games.count(a + 1)) << g;
          // Within one row of the table the right half runs mirrored, so the feeders may
          // stand either side; either way the cell covers exactly their rows.
          EXPECT_EQ(c.row, games[a].row) << g;
          // Spans therefore double from round to round. At size 16 round 2 spans 1 row, round 3
          // spans 2, round 4 spans 4 and round 5 spans 8.
          EXPECT_EQ(c.span, games[a].span + games[a + 1].span) << g;
          EXPECT_EQ(games[a + 1].row, games[a].row + games[a].span) << g;
        }
      }
    }
  }
}

TEST_F(BracketTableTest, ExampleRowsOfTheTwoLayouts) {
  Sheet(64, "D", true);
  const QStringList lines = Rows();
  // Cell texts of row `row` in order, region names as R, team pairs as slots.
  auto rowTexts = [&](int row) {
    QStringList texts;
    int at = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
      if (lines[i] == QLatin1String("  <tr>")) ++at;
      if (at != row || !lines[i].startsWith(QLatin1String("    <td"))) continue;
      const QString rest = lines[i].mid(lines[i].indexOf(QLatin1String("nowrap>")) + 7);
      if (lines[i].contains(QLatin1String("align=\"Center\""))) {
        QString name;
        // A region name stands one letter to a line, each line ending in a four-character break.
        // Cutting that off and joining the rest up to the closing tag gives the name back, with
        // its centring blanks trimmed at the end.
        for (qsizetype k = i + 1; !lines[k].startsWith(QLatin1String("    </td>")); ++k) name += lines[k].left(lines[k].size() - 4);
        texts << QStringLiteral("R:") + name.trimmed();
      } else if (rest.startsWith(QLatin1String("<br><span"))) {
        texts << QStringLiteral("centre");
      } else {
        texts << rest.left(rest.indexOf(QLatin1String("</td>")));
      }
    }
    return texts;
  };
  const QString sep = run().TeamPairSeparator;
  // First-round game g takes slots 2g - 1 and 2g, so the pair beside game 9 starts at slot 17 and
  // the one beside game 25 at slot 49.
  auto pair = [&](int slot) {
    return run().TeamDisplayNames[slot].trimmed() + sep + run().TeamDisplayNames[slot + 1].trimmed();
  };
  // The left half runs from the region inwards to the centre, the right half from the centre
  // outwards, so its rounds appear in falling order. Region 1 stands across from region 3, and
  // region 2 across from region 4.
  EXPECT_EQ(rowTexts(1), (QStringList{"R:EAST", pair(1), "G1", "G33", "G49", "G57", "centre", "G59", "G53", "G41", "G17",
                                      pair(33), "R:SOUTH"}));
  // Row 2 holds only round 1 cells, because everything further in is still covered by cells that
  // began in row 1.
  EXPECT_EQ(rowTexts(2), (QStringList{pair(3), "G2", "G18", pair(35)}));
  // Each region takes 8 of the 16 rows, so the lower two begin in row 9. The centre cell is absent
  // here because it began in row 1 and spans the whole table.
  EXPECT_EQ(rowTexts(9), (QStringList{"R:WEST", pair(17), "G9", "G37", "G51", "G58", "G60", "G55", "G45", "G25",
                                      pair(49), "R:MIDWEST"}));

  // Two teams, dual-sided: one row, the centre cell between the two region cells.
  Sheet(2, "D", true);
  const QStringList two = Rows();
  EXPECT_EQ(two.filter(QRegularExpression(QStringLiteral("^    <td"))).size(), 3);
  EXPECT_EQ(two.filter(QStringLiteral("nowrap><br><span")).size(), 1);

  Sheet(16, "S", true);
  const QStringList single = Rows();
  // With 16 rows and 4 to a region, row 9 is where region 3 begins. Its first game in round 2 is
  // 41, and the later rounds that begin in the same row are 53, 59 and 62.
  int row = 0;
  QStringList nine;
  for (const QString& line : single) {
    if (line == QLatin1String("  <tr>")) ++row;
    if (row == 9) nine << line;
  }
  // The row's opening line is entry 0, so the region cell is entry 1; the length must be certain
  // before it is indexed.
  ASSERT_GE(nine.size(), 4);
  EXPECT_EQ(nine[1], QStringLiteral(R"(    <td class="oddrow" align="Center" rowspan="4" nowrap>)"));
  EXPECT_EQ(nine.filter(QStringLiteral("nowrap>G")),
            (QStringList{R"(    <td class="evenrow" rowspan="1" nowrap>G41</td>)", R"(    <td class="oddrow" rowspan="2" nowrap>G53</td>)",
                         R"(    <td class="evenrow" rowspan="4" nowrap>G59</td>)", R"(    <td class="oddrow" rowspan="8" nowrap>G62</td>)"}));
}

TEST_F(BracketTableTest, FourTeamDualSidedTableWithTheTotalPointsTieBreaker) {
  pool().Setup.SetInt(u"TieBreak2", 1);
  // The label is stored with trailing blanks and must come out trimmed in the expected text,
  // directly before the closing bracket.
  pool().Setup.SetText(u"TieBreakerLabel", QStringLiteral("final game     "));
  Sheet(4, "D", false);
  run().SheetTieBreakerText = QStringLiteral("_____");
  // Set after Sheet(), so that building the sheet cannot replace it. The blank in front of the
  // points is kept as the gap after the game text, and the trailing blanks are dropped.
  run().PickSheetGamePoints[63] = QStringLiteral(" (4)  ");
  // The centre cell is written once, in row 1, and spans both rows. It holds both semifinals, the
  // final and the tie breaker, which leaves row 2 with just its two outer games.
  const QStringList expected = {
      "  <tr>",
      R"(    <td class="evenrow" rowspan="1" nowrap>G57</td>)",
      R"(    <td class="oddrow" rowspan="2" nowrap><br><span class="oddrow"><center>G61</center></span><br><span class="oddrow"><center>G62</center></span>)",
      "    <p>&nbsp;</p>",
      "    <p>&nbsp;</p>",
      "    <p>&nbsp;</p>",
      R"(    <p><span class="oddrow"><center>G63</center> (4)</span></p>)",
      "    <p>&nbsp;</p>",
      R"(    <p><span class="oddrow">Tie Breaker: _____</span></p>)",
      R"(    <p><span class="oddrow">(Total points<br>in final game)</span>)",
      "  </td>",
      R"(    <td class="evenrow" rowspan="1" nowrap>G59</td>)",
      "  </tr>",
      "  <tr>",
      R"(    <td class="evenrow" rowspan="1" nowrap>G58</td>)",
      R"(    <td class="evenrow" rowspan="1" nowrap>G60</td>)",
      "  </tr>",
  };
  EXPECT_EQ(Rows(), expected);
}

TEST_F(BracketTableTest, ChampionCellTieBreakerLinesByPoolAndPage) {
  struct Case {
    const char* name;
    int size;
    bool roundByRound;
    const char* code;
    QStringList lines;
  };
  // The first two cases differ only in the report code, and the second and third only in the
  // round-by-round setting. So the entry page offers the input field in either setting, while the
  // full block with the total points text needs the final to be open.
  const Case kCases[] = {
      {"before the final of a round-by-round pool", 8, true, "PS",
       {R"(    <span class="evenrow">G63</span>)", "  </td>"}},
      {"entry page before the final", 8, true, "TE",
       {"<input name=\"tb\">", R"(    <span class="evenrow">G63</span>)", "  </td>"}},
      {"entry page, final open", 8, false, "TE",
       {"    <p>&nbsp;</p>", "    <p>&nbsp;</p>", "    <p>&nbsp;</p>", R"(    <p><span class="evenrow">G63</span></p>)",
        "    <p>&nbsp;</p>", R"(    <p><span class="evenrow">Tie Breaker: <input name="tb"></span></p>)",
        R"(    <p><span class="evenrow">(Total points<br>in final)</span>)", "  </td>"}},
      {"two teams", 2, false, "PS",
       {"    <p>&nbsp;</p>", "    <p>&nbsp;</p>", "    <p>&nbsp;</p>", R"(    <p><span class="evenrow">G63</span></p>)",
        "    <p>&nbsp;</p>", "    <center>", R"(    <p><span class="evenrow">Tie Breaker: 12</span></p>)",
        R"(    <p><span class="evenrow">(Total points<br>in final)</span>)", "    </center>", "  </td>"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    pool().Setup.SetInt(u"TieBreak1", 1);
    pool().Setup.SetText(u"TieBreakerLabel", QStringLiteral("final"));
    Sheet(c.size, "S", false, c.code);
    // These are set after the sheet is built, so the champion cell has to look at them at the
    // moment it is written. With one round at a time, the final of an eight-team pool is not open
    // yet.
    pool().Setup.SetText(u"RoundByRound", QString::fromLatin1(c.roundByRound ? "Y" : "N"));
    pool().Setup.SetInt(u"RoundsAtATime", 1);
    run().SheetTieBreakerText = QStringLiteral("12   ");
    // The input field reaches the page as markup and unescaped, unlike team and region names; only
    // its trailing blanks go.
    reports::webEntry().EntryTieBreakerInput = QStringLiteral("<input name=\"tb\">  ");
    OpenPage();
    reports::WriteHtmlChampionCell(QStringLiteral("even"));
    EXPECT_EQ(PageLines(), c.lines);
  }
}

TEST_F(BracketTableTest, TeamAndRegionNamesStayText) {
  testsupport::ShapeStandardPool(pool().Setup, pool().Pairings, 64, "B");
  bracket::ApplyBracketSize(64, 64, 0, 64, 64, pool());
  pool().Pairings.SetSlotName(1, QStringLiteral("A&B <i>"));
  // Games 1 to 48 are rounds 1 and 2, so the renamed team in slot 1 also appears as the winner of
  // games 1 and 33.
  reporttest::DecideThrough(pool(), 48);
  SetRegions("R&D <b>", "West", "South", "Midwest");
  for (const char* style : {"S", "D"}) {
    SCOPED_TRACE(style);
    pool().Report.SetText(u"WebBracketStyle", QString::fromLatin1(style));
    pool().Report.SetText(u"PrintRegions", QStringLiteral("Y"));
    run().ReportCode = QStringLiteral("TR");
    run().PaperMode = false;
    run().ReportOutputMode = reports::OUTPUT_BROWSER;
    reports::StartPickSheetRun();
    reports::BuildResultsPickSheet(false);
    reports::SetPickCellClasses();
    const QString page = Rows().join(QStringLiteral("\n"));
    EXPECT_FALSE(page.contains(QStringLiteral("<i>")));
    EXPECT_FALSE(page.contains(QStringLiteral("<b>")));
    // The pair cell and the two games the team won.
    EXPECT_GE(page.count(QStringLiteral("A&amp;B &lt;i&gt;")), 3);
    // An entity directly followed by a break can only come from the region name, which is written
    // one character to a line. The team's entities are followed by more of its name.
    EXPECT_TRUE(page.contains(QStringLiteral("&amp;<br>")));
    EXPECT_TRUE(page.contains(QStringLiteral("&lt;<br>")));
  }
}

}  // namespace
