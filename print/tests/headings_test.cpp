// Page headings, footers and the list reports' column headings, measured with fixed
// metrics: a line is 240 twips, a character 120.
#include <gtest/gtest.h>

#include <QDateTime>
#include <cmath>

#include "bracket/wording.h"
#include "core/clock.h"
#include "print/headings.h"
#include "print/tests/printfixture.h"
#include "reports/html/header.h"
#include "scoring/scenariotypes.h"
#include "tests/support/answerer.h"

namespace {

using platform::PageItem;
using platform::PageItemKind;

// The two fixed metrics give the tests their arithmetic: an expected position is a margin plus
// multiples of 240 down or 120 across, so no real font is measured.
constexpr double kLine = platform::FixedPageMetrics::kLine;
constexpr double kChar = platform::FixedPageMetrics::kCharacter;

// Pins everything that could move an item: the metrics, the clock, the margins and the report's
// offsets. The tests below can then state positions as plain sums. Setup and Report write into
// pool state, so a derived fixture or a test overrides a value by writing it again before Start.
class HeadingsTest : public printtest::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    vp().SetMetrics(std::make_unique<platform::FixedPageMetrics>());
    // The "As of 3/7/2026" line expected further down comes from this date.
    core::SetClock([] { return QDateTime(QDate(2026, 3, 7), QTime(9, 30)); });
    // Letter, 12240 wide: a printable width of exactly 10000.
    Setup(u"MarginLeft", "1000");
    // With 1000 on the left this puts the printable right edge at 12240 - 1240 = 11000, the X2
    // that the footer rule is checked against.
    Setup(u"MarginRight", "1240");
    Setup(u"MarginTop", "1440");
    // Zero offsets and zero padding leave the margins as the only origin, so a cell's box is
    // exactly as wide as its column.
    Report(u"HeadingTop", "0");
    Report(u"HeadingLeft", "0");
    Report(u"BodyTop", "0");
    Report(u"BodyLeft", "0");
    Report(u"CellPadding", "0");
    run().ReportCode = QStringLiteral("PL");
    run().ReportOutputMode = reports::OUTPUT_PREVIEW;
    run().PaperMode = true;
    run().ReportOrientation = QStringLiteral("P");
  }
  void TearDown() override {
    // The clock is shared by the whole program, so the fixed date is dropped before the base class
    // tears down and later tests do not inherit it.
    core::SetClock({});
    PrintTest::TearDown();
  }

  // A document whose page state stands as a heading leaves it: the body at the left margin.
  void Start() {
    // Table tests call Start once per case. The document of the case before has to go first, or
    // its items would be counted in the exact sizes expected of Fills and Texts.
    vp().KillDoc();
    engine().StartPaperReport();
    ASSERT_TRUE(vp().DocumentOpen());
    page().PaperBodyLeft = 1000;
    page().PaperHeadingLeft = 1000;
    page().PaperHeadingTop = 1440;
  }
  // Keeps the order in which ItemsOf returns the items. Tests compare whole lists, so a change in
  // drawing order fails them even when each text is still there.
  QStringList Texts() {
    QStringList texts;
    for (const PageItem& item : ItemsOf(PageItemKind::Text)) texts << item.Text;
    return texts;
  }
  // Finds the first text item that equals the text exactly, blanks included, or returns null. The
  // result points at one static copy that the next successful call overwrites, so finish with one
  // item before looking up another.
  const PageItem* TextItem(const QString& text) {
    static PageItem found;
    for (const PageItem& item : ItemsOf(PageItemKind::Text)) {
      if (item.Text == text) {
        found = item;
        return &found;
      }
    }
    return nullptr;
  }
  print::State& page() { return print::state(); }
  const testsupport::ScriptedAnswerer& answers() { return testsupport::answerer(); }
};

TEST_F(HeadingsTest, BeginColumnHeadingsPlacesTheTable) {
  // The usage is the percentage of the printable width the table takes. The check flag turns on
  // the comparison of the required width with that width, and bodyLeft is the page's body left
  // after the call, not before it.
  struct Case {
    const char* name;
    int usage;
    bool check;
    double required;
    int mode;
    double width, startX;
    qint64 bodyLeft;
    bool warned;
  };
  // At 80 percent the table is 8000 wide and starts half of the remaining 2000 in, at 1500 + 1000
  // = 2500, while the body left stays put. With the check on, the body left itself moves by half
  // the room: 9001 leaves 999, so 1999.5 becomes 2000, and 10501 leaves -501, so 1249.5 becomes
  // 1250.
  const Case kCases[] = {
      {"full width from the body left", 100, false, 0, reports::OUTPUT_PREVIEW, 10000, 1500, 1500, false},
      {"80 percent centred", 80, false, 0, reports::OUTPUT_PREVIEW, 8000, 2500, 1500, false},
      {"a bracket that fits moves right by half the room", 100, true, 9001, reports::OUTPUT_PREVIEW, 10000, 2000,
       2000, false},
      {"too wide warns and moves left", 100, true, 10501, reports::OUTPUT_PREVIEW, 10000, 1250, 1250, true},
      {"an export moves but never warns", 100, true, 10501, reports::OUTPUT_EXPORT, 10000, 1250, 1250, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Boxes are recorded across cases, so they are cleared to let the count below belong to this
    // case alone.
    testsupport::answerer().Clear();
    run().ReportOutputMode = c.mode;
    Start();
    // Start leaves 1000 here. A body left that differs from the margin shows that the table starts
    // from the body and not from the margin.
    page().PaperBodyLeft = 1500;
    print::BeginColumnHeadings(c.usage, c.check, c.required);
    EXPECT_EQ(page().PaperBodyWidth, c.width);
    EXPECT_EQ(page().PaperBodyStartX, c.startX);
    EXPECT_EQ(page().PaperBodyLeft, c.bodyLeft);
    EXPECT_EQ(answers().Boxes().size(), c.warned ? 1u : 0u);
  }
  const QString warning = answers().Boxes().empty() ? QString() : answers().Boxes()[0].prompt;
  (void)warning;
}

TEST_F(HeadingsTest, TheTooWideWarningNamesTheRegionWord) {
  Start();
  page().PaperBodyLeft = 1000;
  print::BeginColumnHeadings(100, true, 20000);
  ASSERT_EQ(answers().Boxes().size(), 1u);
  EXPECT_EQ(answers().Boxes()[0].prompt,
            QStringLiteral(
                "It appears that the Pick Sheet is too wide to fit on the page based on your page settings.\n\n"
                "Here are some suggestions to make the Pick Sheet fit on the page:\n\n"
                "1)  Try reducing your left and right page margins.  Select File...Page Setup to modify your margin "
                "settings.\n\n"
                "2) If you are printing in Portrait mode, try changing the mode to Landscape.  Select File...Page "
                "Orientation to modify the page orientation.\n\n"
                "3) Try reducing the size of the Region columns or the body left setting.  Select Reports...Report "
                "Options... Paper/PDF tab to modify these settings.\n\n"
                "Your report will try to be displayed anyway."));
  EXPECT_EQ(answers().Boxes()[0].title, QStringLiteral("Brackora Pro Message"));
  // 20000 is 10000 more than the printable width, and half of the excess goes to the left. The
  // result is -4000: the body left is not held at the page edge.
  EXPECT_EQ(page().PaperBodyLeft, 1000 - 5000);
}

TEST_F(HeadingsTest, LayoutHeadingRowsWalkThePositions) {
  // Report5Fields is indexed by field and holds that field's position, with 0 for a field that is
  // not shown. The width is a percentage of the table and is also stored by field.
  struct Field {
    int field, position, width;
  };
  struct Case {
    const char* name;
    std::vector<Field> fields;
    int align;
    std::vector<std::pair<double, double>> cells;  // x, width
    std::vector<const char*> texts;
    int alignAfter;
  };
  // Report 5 at 100 %: the table starts at 1000 and is 10000 wide.
  const Case kCases[] = {
      {"positions 1, 2 and 4 are three adjacent cells",
       {{1, 1, 20}, {2, 2, 30}, {3, 4, 50}},
       2,
       {{1000, 2000}, {3000, 3000}, {6000, 5000}},
       {"One", "Two", "Three"},
       7},
      {"two fields on one position draw the lower field",
       {{2, 1, 40}, {5, 1, 60}, {6, 2, 60}},
       0,
       {{1000, 4000}, {5000, 6000}},
       {"Two", "Six"},
       6},
      {"widths not adding to 100 are not scaled; alignment 3 is kept",
       {{1, 1, 10}, {2, 2, 10}},
       3,
       {{1000, 1000}, {2000, 1000}},
       {"One", "Two"},
       1},
  };
  // Headings are indexed by field number from 1, so the entry at 0 is only padding. The text drawn
  // shows which field won a shared position.
  const char* heads[] = {"", "One", "Two", "Three", "Four", "Five", "Six", "Seven"};
  for (int c = 1; c <= 7; ++c) run().ReportHeadings[c] = QString::fromLatin1(heads[c]);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Settings outlive a case, so each of the seven fields is switched off before this case places
    // its own.
    for (int f = 1; f <= 7; ++f) Report(u"Report5Fields", "0", f);
    for (const Field& f : c.fields) {
      Report(u"Report5Fields", QByteArray::number(f.position).constData(), f.field);
      Report(u"Report5FieldWidth", QByteArray::number(f.width).constData(), f.field);
    }
    Report(u"HeadingAlign", QByteArray::number(c.align).constData());
    Start();
    // HeadingAlign 0 ends as text alignment 6 and 2 ends as 7, but 3 leaves the current alignment
    // alone. Presetting 1 makes that visible in the third case.
    vp().SetTextAlign(1);
    page().PaperLineY = 2000;
    print::WritePlayerListingHeadings();
    const QVector<PageItem> cells = Fills();
    // This must be fatal, because the loop below indexes the expected cells by the drawn count.
    ASSERT_EQ(cells.size(), static_cast<int>(c.cells.size()));
    for (int i = 0; i < cells.size(); ++i) {
      EXPECT_EQ(cells[i].X, c.cells[i].first);
      EXPECT_EQ(cells[i].Y, 2000);
      // The cell's box carries the padding (0 here) past its width.
      EXPECT_EQ(cells[i].X2 - cells[i].X, c.cells[i].second);
      EXPECT_EQ(cells[i].Y2 - cells[i].Y, 3 * kLine);
    }
    QStringList texts;
    for (const char* t : c.texts) texts << QString::fromLatin1(t);
    EXPECT_EQ(Texts(), texts);
    EXPECT_EQ(vp().TextAlign(), c.alignAfter);
    // Three lines of 240 and a gap of 15 come to 735, so the rows start at 2735.
    // PaperLastLineHeight holds the same 735, gap included.
    EXPECT_EQ(page().PaperLineY, 2000 + 3 * kLine + 15);
    EXPECT_EQ(page().PaperLastLineHeight, 3 * kLine + 15);
    // The data font is selected for the rows.
    EXPECT_EQ(vp().FontSize(), pool().Report.Int(u"DataFontSize"));
  }
}

TEST_F(HeadingsTest, StandingsFinalHasOneSubCellPerRoundLeft) {
  struct Case {
    int teams;
    QStringList labels;
  };
  // The labels halve the number of teams until 2 is reached: 8 teams give 4 and 2. With 2 teams
  // nothing is left to halve, so the heading has no sub-cells.
  const Case kCases[] = {
      {64, {"32", "16", "8", "4", "2"}},
      {8, {"4", "2"}},
      {2, {}},
  };
  run().ReportCode = QStringLiteral("ST");
  run().StandingsKind() = QStringLiteral("C");
  // Stands in for the report's own column texts and describes two columns of 50 percent each,
  // placed at positions 1 and 2. Column 0 tells the layout that a position is empty, which is why
  // only two main cells are drawn.
  reports::RegisterHeadingColumnText(QStringLiteral("ST"), [](int position, reports::HeadingCell& cell) {
    cell.Column = position == 1 ? 3 : position == 2 ? 8 : 0;
    cell.Width = position == 1 ? QStringLiteral("50") : QStringLiteral("50");
    cell.Text = position == 1 ? QStringLiteral("Total\nPoints") : QStringLiteral("Final");
  });
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.teams);
    Setup(u"InitialNumberOfTeams", QByteArray::number(c.teams).constData());
    Start();
    page().PaperLineY = 3000;
    print::WriteStandingsHeadings();
    const QVector<PageItem> cells = Fills();
    ASSERT_EQ(cells.size(), 2 + c.labels.size());
    EXPECT_EQ(cells[0].Y2 - cells[0].Y, 3 * kLine);
    EXPECT_EQ(cells[1].X, 6000);
    // The final column's own cell is only half the height, 360 of 720 twips, to leave the lower
    // half for the sub-cells. It stays that size even when there are no sub-cells.
    EXPECT_EQ(cells[1].Y2 - cells[1].Y, 1.5 * kLine);
    for (int k = 0; k < c.labels.size(); ++k) {
      // The sub-cells share the 5000 twips of the final column equally: 1000 each for five labels,
      // 2500 each for two. With no labels the loop does not run, so there is no division by zero.
      const double sub = 5000.0 / c.labels.size();
      EXPECT_EQ(cells[2 + k].X, 6000 + k * sub);
      EXPECT_EQ(cells[2 + k].Y, 3000 + 1.5 * kLine);
      EXPECT_DOUBLE_EQ(cells[2 + k].X2 - cells[2 + k].X, sub);
    }
    EXPECT_EQ(Texts().mid(3), c.labels);  // after "Total", "Points", "Final"
    EXPECT_EQ(page().PaperLineY, 3000 + 3 * kLine + 15);
  }
  // The registration is global and keyed by report code, so an empty function takes it out again
  // before other tests print standings.
  reports::RegisterHeadingColumnText(QStringLiteral("ST"), {});
}

TEST_F(HeadingsTest, SingleCellHeadingsOfTextReportsAndThePackage) {
  struct Case {
    const char* code;
    const char* word;
    double lines;
  };
  // Each report draws one cell over the full 10000. The package heading is two lines high where
  // the text reports have three, so its body starts at 2495 and theirs at 2735.
  const Case kCases[] = {{"RU", "Rules", 3}, {"PZ", "Prizes", 3}, {"NW", "News", 3}, {"RP", "Report Name", 2}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.code);
    run().ReportCode = QString::fromLatin1(c.code);
    Start();
    page().PaperLineY = 2000;
    if (run().ReportCode == QLatin1String("RP")) {
      print::WritePackageHeading();
      EXPECT_EQ(vp().TextAlign(), 6);
    } else {
      print::WriteTournamentTextHeading();
    }
    EXPECT_EQ(Texts(), QStringList{QString::fromLatin1(c.word)});
    ASSERT_EQ(Fills().size(), 1);
    EXPECT_EQ(Fills()[0].X2 - Fills()[0].X, 10000);
    EXPECT_EQ(page().PaperLineY, 2000 + c.lines * kLine + 15);
  }
}

// Adds a player list to the page setup, for headings whose columns or label width depend on the
// players' names.
class PlayerSummaryTest : public HeadingsTest {
 protected:
  void Players(const QStringList& names) {
    pool::State& p = pool();
    // The count is set first because DimPlayerTables gets nothing but the pool state to size its
    // tables from.
    p.PlayerCount = static_cast<int>(names.size());
    pool::DimPlayerTables(p);
    scoring::State& s = scoring::state();
    // Players are numbered from 1, so the list has one entry more than there are names and entry 0
    // is unused. Report order equals player order here.
    s.PlayerReportList.assign(names.size() + 1, {});
    for (int i = 1; i <= names.size(); ++i) {
      p.Players.PlayersID.Set(i, names[i - 1]);
      s.PlayerReportList[i].PlayerNumber = i;
    }
    s.PlayerReportCount = static_cast<int>(names.size());
  }
};

TEST_F(PlayerSummaryTest, PlayersAreColumnsWithTheirNamesWrittenDownwards) {
  QStringList names;
  for (int i = 1; i <= 20; ++i) names << QStringLiteral("P%1").arg(i);
  names[4] = QStringLiteral("AB CD");
  names[7] = QStringLiteral("Twelve chars");
  Players(names);
  run().ReportCode = QStringLiteral("PX");
  run().SummaryFirstColumn = 1;
  // Without a page break the players all go on one page, so the last column is the 20th player.
  run().ReportPageBreak = QStringLiteral("N");
  Start();
  page().PaperLineY = 2000;
  print::WritePlayerSummaryHeadings();
  EXPECT_EQ(run().SummaryLastColumn, 20);
  // Twenty players and the label column make 21 equal columns. 50 twips are held back from the
  // width first, which leaves 9950 / 21, about 473.8 each.
  const double width = (10000.0 - 50) / 21;
  EXPECT_DOUBLE_EQ(run().PlayerSummaryColumnWidth, width);
  EXPECT_DOUBLE_EQ(run().PlayerSummaryLabelWidth, width);
  EXPECT_EQ(run().PlayerSummaryLeftX, 1000);
  const QVector<PageItem> cells = Fills();
  ASSERT_EQ(cells.size(), 21);
  EXPECT_DOUBLE_EQ(cells[20].X, 1000 + 20 * width);
  // The longest name, "Twelve chars", needs 12 lines, one per character, and one more line is
  // added. All the cells take that height, 3120 twips, and the body follows directly at 5120
  // without the gap of 15 the list reports have.
  EXPECT_EQ(cells[0].Y2 - cells[0].Y, 13 * kLine);
  EXPECT_EQ(page().PaperLineY, 2000 + 13 * kLine);
  // The label column's heading is empty; "AB CD" is five lines, one only the blank.
  const QStringList texts = Texts();
  // Each character is a text item of its own, so "P1" gives "P" and "1" before the next name
  // begins.
  EXPECT_EQ(texts.mid(0, 3), (QStringList{"P", "1", "P"}));
  const qsizetype ab = texts.indexOf(QStringLiteral("A"));
  ASSERT_GE(ab, 0);
  EXPECT_EQ(texts.mid(ab, 5), (QStringList{"A", "B", " ", "C", "D"}));
  EXPECT_TRUE(answers().Boxes().empty());
}

TEST_F(PlayerSummaryTest, ASurvivorPoolHasPeriodColumnsAfterALabelColumn) {
  Players({QStringLiteral("Ann"), QStringLiteral("Bartholomew"), QStringLiteral("Cy")});
  Setup(u"SurvivorPool", "Y");
  Setup(u"SeasonTimes", "17");
  Setup(u"SeasonLabel", "Week");
  run().ReportCode = QStringLiteral("PX");
  Start();
  page().PaperLineY = 2000;
  print::WritePlayerSummaryHeadings();
  EXPECT_EQ(run().SummaryLastColumn, 17);
  // The label column fits the longest name and two blanks: "Bartholomew" has 11 characters, so 13
  // * 120 = 1560.
  EXPECT_EQ(run().PlayerSummaryLabelWidth, 13 * kChar);
  // The 17 periods share what is left after the label column and the 50 twips held back: 8390 /
  // 17, about 493.5 each. The number of players has no effect on it.
  EXPECT_DOUBLE_EQ(run().PlayerSummaryColumnWidth, (10000 - 13 * kChar - 50) / 17);
  QStringList expected{QStringLiteral("Week")};
  for (int p = 1; p <= 17; ++p) expected << QString::number(p);
  EXPECT_EQ(Texts(), expected);
  EXPECT_EQ(page().PaperLineY, 2000 + 2 * kLine);
  EXPECT_TRUE(answers().Boxes().empty());
}

TEST_F(PlayerSummaryTest, NarrowColumnsWarnAndNoPeriodsEndTheRun) {
  QStringList many;
  for (int i = 1; i <= 100; ++i) many << QStringLiteral("N%1").arg(i);
  Players(many);
  run().ReportCode = QStringLiteral("PX");
  run().ReportPageBreak = QStringLiteral("N");
  Start();
  print::WritePlayerSummaryHeadings();
  // The 101 columns get 9950 / 101, about 98.5 twips each, which is less than the 120 a single
  // character takes.
  ASSERT_EQ(answers().Boxes().size(), 1u);
  EXPECT_EQ(answers().Boxes()[0].prompt,
            QStringLiteral("There are too many players to fit on one page and the report will not print correctly."
                           "\r\n\r\nPlease go to the Report Options for this report and add a page break for the number "
                           "of players that will fit on one page or reduce the font size of the Body Data information."));
  EXPECT_EQ(Fills().size(), 101);  // drawn all the same
  // The narrow-column warning only informs: the headings are drawn and the run goes on.
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("N"));

  testsupport::answerer().Clear();
  Setup(u"SurvivorPool", "Y");
  // With no periods there are no columns to share the width among. That is reported as an error
  // and, unlike the warning above, it asks for the run to be aborted.
  Setup(u"SeasonTimes", "0");
  print::WritePlayerSummaryHeadings();
  ASSERT_EQ(answers().Boxes().size(), 1u);
  EXPECT_TRUE(answers().Boxes()[0].prompt.startsWith(
      QStringLiteral("An error occurred trying to setup the player summary headings.\n\nError: 11/")));
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("Y"));
}

TEST_F(PlayerSummaryTest, OrderEntriesPastTheCountNameNoPlayer) {
  Players({QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Longest Name Here")});
  // The list still holds the third entry, so only the count keeps it out. Had its 17 characters
  // been measured, the label column would be 19 * 120 = 2280 wide instead of 600.
  scoring::state().PlayerReportCount = 2;  // the third is not on the report
  Setup(u"SurvivorPool", "Y");
  Setup(u"SeasonTimes", "2");
  Start();
  print::WritePlayerSummaryHeadings();
  EXPECT_EQ(run().PlayerSummaryLabelWidth, 5 * kChar);  // two blanks + "Ann"
}

class PageHeadingTest : public HeadingsTest {
 protected:
  void SetUp() override {
    HeadingsTest::SetUp();
    // The blanks around the name and title are deliberate: they let the tests tell trimming for
    // measuring from trimming for printing.
    Setup(u"Tourney_Name", "  Office Pool");
    run().ReportTitle = QStringLiteral(" Player Listing ");
    // With no field placed, the list report's column heading draws no cells or texts but still
    // takes its height.
    for (int f = 1; f <= 7; ++f) Report(u"Report5Fields", "0", f);
  }
};

TEST_F(PageHeadingTest, ListReportsCentreTheNameAndTitleAndPlaceTheBody) {
  Start();
  engine().WritePaperHeader(QStringLiteral("PL"));
  // Centred on the fully trimmed name, printed right-trimmed only.
  const PageItem* name = TextItem(QStringLiteral("  Office Pool"));
  ASSERT_NE(name, nullptr);
  // "Office Pool" is 11 characters or 1320 twips wide. Half of that left of the middle at 6000
  // gives 5340, even though the printed text keeps its two leading blanks.
  EXPECT_EQ(name->X, 1000 + 5000 - 11 * kChar / 2);
  EXPECT_EQ(name->Y, 1440);
  // This lookup overwrites the item that name points at, so the checks on name have to come before
  // it.
  const PageItem* title = TextItem(QStringLiteral("Player Listing"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->Y, 1440 + 2 * kLine);
  // No "As of" line: the body starts one 12-point line below where it would stand.
  EXPECT_EQ(page().PaperLineY, 1440 + 3 * kLine + kLine + 3 * kLine + 15);
}

TEST_F(PageHeadingTest, TheLineUnderTheTitleByReportCode) {
  struct Case {
    const char* code;
    bool notReady;
    const char* line;
  };
  // Taken from the same function the report uses, so the test checks that the status ends the line
  // without fixing its wording.
  const QString status = bracket::TournamentStatusText().trimmed();
  const Case kCases[] = {
      {"ST", false, "As of 3/7/2026"}, {"BF", false, "As of 3/7/2026"}, {"F4", false, "If Duke beats Kansas"},
      {"ST", true, nullptr},           {"F4", true, nullptr},           {"TS", false, nullptr},
  };
  // The trailing blanks must be gone from the line, or "If Duke beats Kansas" would not match.
  scoring::state().ScenarioChampion = QStringLiteral("Duke   ");
  scoring::state().ScenarioRunnerUp = QStringLiteral("Kansas  ");
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.code) + (c.notReady ? " not ready" : ""));
    run().ReportCode = QString::fromLatin1(c.code);
    run().ReportNotReady = c.notReady;
    Start();
    engine().WritePaperHeader(run().ReportCode);
    const QStringList texts = Texts();
    ASSERT_GE(texts.size(), 2);
    // The line is recognised by its position alone, three lines below the top margin at 2160. A
    // null line in the table means that no text may stand there.
    const double under = 1440 + 3 * kLine;
    const PageItem* line = nullptr;
    for (const PageItem& item : ItemsOf(PageItemKind::Text)) {
      if (item.Y == under) line = &item;
    }
    if (c.line) {
      ASSERT_NE(line, nullptr);
      EXPECT_TRUE(line->Text.startsWith(QString::fromLatin1(c.line))) << line->Text.toStdString();
      // The F4 line names the scenario's two teams and carries no date, so the status is only
      // expected at the end of the others.
      if (QByteArray(c.code) != "F4") {
        EXPECT_TRUE(line->Text.endsWith(status));
      }
    } else {
      EXPECT_EQ(line, nullptr);
    }
    // The body waits for the line's room either way, with a heading row below it.
    EXPECT_GE(page().PaperLineY, under + (c.line ? kLine : 0) + kLine);
  }
}

TEST_F(PageHeadingTest, FootersCountScenariosMarkTheEliminatedAndCredit) {
  struct Case {
    const char* name;
    const char* code;
    const char* kind;
    qint32 scenarios;
    bool unavailable;
    QStringList notes;
  };
  // The number of places comes from Report2ShowEliminatedPlaces, set to 10 below.
  const QString elim = QStringLiteral("* - Mathematically Eliminated From Finishing In The Top 10 Places");
  // BF prints the scenario count, even when it is 0. ST prints the elimination note for kinds C
  // and A but not for P and S, and for none once scenarios are unavailable. An empty code gets no
  // note, yet the credit line is still printed.
  const Case kCases[] = {
      {"scenario count grouped", "BF", "C", 1234567, false, {"* - 1,234,567 Possible Scenarios Exist"}},
      {"no scenarios", "BF", "C", 0, false, {"* - 0 Possible Scenarios Exist"}},
      {"current standings", "ST", "C", 0, false, {elim}},
      {"configurable standings", "ST", "A", 0, false, {elim}},
      {"projected standings", "ST", "P", 0, false, {}},
      {"season standings", "ST", "S", 0, false, {}},
      {"scenarios unavailable", "ST", "C", 0, true, {}},
      {"a placeholder", "", "C", 0, false, {}},
  };
  Report(u"Report2ShowEliminated", "Y");
  Report(u"Report2ShowEliminatedPlaces", "10");
  Report(u"Footer", "D");
  Setup(u"Contact_Name", "Pat Smith ");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    run().StandingsKind() = QString::fromLatin1(c.kind);
    run().RemainingScenarioCount() = c.scenarios;
    scoring::state().ScenariosUnavailable = c.unavailable;
    Start();
    page().PaperHeadingLeft = 1000;
    // The footer starts at the lowest line the page has reached, so this fixes where the rule
    // goes.
    page().PaperLineBottom = 12000;
    engine().WritePaperFooter(QString::fromLatin1(c.code));
    QStringList expected = c.notes;
    expected << QStringLiteral("Powered by Pat Smith using Brackora Pro 2013");
    EXPECT_EQ(Texts(), expected);
    const QVector<PageItem> rules = ItemsOf(PageItemKind::Line);
    ASSERT_EQ(rules.size(), 1);
    // Each note pushes the rule down by one and a half lines: it is at 12000 without a note and at
    // 12360 with one.
    EXPECT_EQ(rules[0].Y, 12000 + c.notes.size() * 1.5 * kLine);
    EXPECT_EQ(rules[0].X, 1000);
    EXPECT_EQ(rules[0].X2, 11000);
    EXPECT_EQ(vp().PenWidth(), 1);
  }
}

TEST_F(PageHeadingTest, AFooterNeverStartsAboveTheLastLine) {
  // A text report moves only the line; what a previous page reached does not count.
  Start();
  // A value left over from an earlier page. If the heading did not discard it, the footer would
  // start at 14000 instead of 5000.
  page().PaperLineBottom = 14000;
  engine().WritePaperHeader(QStringLiteral("RU"));
  engine().SetPaperLineY(5000);
  engine().WritePaperFooter(QStringLiteral("RU"));
  const QVector<PageItem> rules = ItemsOf(PageItemKind::Line);
  ASSERT_EQ(rules.size(), 1);
  EXPECT_EQ(rules[0].Y, 5000);
}

TEST_F(PageHeadingTest, WithoutTheRuleNeitherHeadingNorFooterDrawsALine) {
  Report(u"LineOnOff", "N");
  run().ReportCode = QStringLiteral("PS");
  Setup(u"BracketOrHeadToHead", "H");
  Start();
  engine().WritePaperHeader(QStringLiteral("PS"));
  // Read before the footer runs, so that it holds only what the heading used. The comparison at
  // the end shows that the rule takes no room of its own: switching it off leaves the body where
  // it was.
  const qint64 withoutRule = page().PaperLineY;
  engine().WritePaperFooter(QStringLiteral("PS"));
  EXPECT_TRUE(ItemsOf(PageItemKind::Line).isEmpty());
  Report(u"LineOnOff", "Y");
  Start();
  engine().WritePaperHeader(QStringLiteral("PS"));
  EXPECT_EQ(ItemsOf(PageItemKind::Line).size(), 1);
  EXPECT_EQ(page().PaperLineY, withoutRule);
}

// Sets up a head-to-head pick sheet with a player box on the right. PlayerInfoPosS puts the values
// at 11000 - 2000 = 9000, the X that the tests below look for.
class PickSheetHeadingTest : public PageHeadingTest {
 protected:
  void SetUp() override {
    PageHeadingTest::SetUp();
    run().ReportCode = QStringLiteral("PS");
    run().ReportTitle = QStringLiteral("Pick Sheet");
    Setup(u"BracketOrHeadToHead", "H");
    Setup(u"UseHomeAway", "T");
    Report(u"PaperBracketStyle", "S");
    Report(u"PlayerInfoPosS", "2000");
    Report(u"SubTitleFontSize", "22");
    // The wording is shared state, so it is put back to its defaults in case an earlier test
    // changed it.
    bracket::wording() = {};
  }
  // The printable right edge is 11000; the player box's values start 2000 left of it.
};

TEST_F(PickSheetHeadingTest, CommentsSplitAtEachLineFeed) {
  struct Case {
    const char* name;
    const char* comments;
    QStringList lines;
  };
  // The text is trimmed first and then cut at no more than two breaks. The third line takes the
  // rest as it stands, so "C" and "D" stay together with their break, and missing lines are drawn
  // as empty texts.
  const Case kCases[] = {
      {"CR LF", "First\r\nSecond", {"First", "Second", ""}},
      {"bare LF", "First\nSecond", {"First", "Second", ""}},
      {"none", "Only", {"Only", "", ""}},
      {"three breaks", "A\r\nB\r\nC\r\nD", {"A", "B", "C\r\nD"}},
      {"a leading break is trimmed away", "\r\nB", {"B", "", ""}},
  };
  run().SheetShowComments = true;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(pool().Setup.SetText(u"Print_Comments", QString::fromLatin1(c.comments)));
    Start();
    engine().WritePaperHeader(QStringLiteral("PS"));
    // The three comment lines stand at the middle of the heading width.
    QStringList lines;
    for (const PageItem& item : ItemsOf(PageItemKind::Text)) {
      // 6000 is the middle of the heading, 1000 + 5000. Other centred text may share that X, so
      // the font size is compared as well.
      if (item.X == 6000 && item.Font.Size == pool().Report.Int(u"CommentsFontSize")) lines << item.Text;
    }
    EXPECT_EQ(lines, c.lines);
  }
}

TEST_F(PickSheetHeadingTest, ThePlayerBoxDrawsSixLinesEvenWhenEmptyAndBoxesOnlyItsValues) {
  run().SheetIdLabel = QStringLiteral("Name:");
  run().SheetIdValue = QStringLiteral("Pat");
  Start();
  engine().WritePaperHeader(QStringLiteral("PS"));
  int labels = 0, values = 0;
  for (const PageItem& item : ItemsOf(PageItemKind::Text)) {
    // Counts labels by their place: they end at the value column, with a hundredth of a twip
    // allowed for rounding, start no further left than 8280 and lie within six lines of the top
    // margin.
    if (item.X2 <= 9000.01 && item.X >= 9000 - 6 * kChar && item.Y < 1440 + 6 * kLine) ++labels;
  }
  // A value is a text cell at the value X; an empty one draws no box (a bare stroke).
  for (const PageItem& item : ItemsOf(PageItemKind::Rectangle)) {
    if (item.X == 9000) ++values;
  }
  EXPECT_GE(labels, 1);
  EXPECT_EQ(values, 1);
  const PageItem* label = TextItem(QStringLiteral("Name:"));
  ASSERT_NE(label, nullptr);
  // "Name:" is five characters and is followed by the room of one more, so it starts 720 left of
  // the values, at 8280.
  EXPECT_EQ(label->X, 9000 - 6 * kChar);
}

TEST_F(PickSheetHeadingTest, TheTitleFitCheck) {
  struct Case {
    const char* name;
    int nameChars;    // with "Bracket Does Not Fit" on
    double overhang;  // twips past the limit - 100
    bool asked;
    int answer;
    int size;         // SubTitleFontSize afterwards
    bool changed;
  };
  // The box's left edge is 9000 - 6 * 120 = 8280; the name is centred between the heading's
  // left (1000) and 100 before the box (8180), so it fits while no wider than 7180.
  const Case kCases[] = {
      {"ending exactly 100 before the box fits", 0, 0, false, 0, 22, false},
      {"one twip more asks; No keeps the size", 0, 1, true, core::IDNO, 22, false},
      {"Yes lowers until it fits", 0, 1, true, core::IDYES, 21, true},
  };
  run().SheetIdLabel = QStringLiteral("Name:");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    testsupport::answerer().Clear();
    pool().PoolChanged = QStringLiteral("N");
    Report(u"SubTitleFontSize", "22");
    // The check runs once per run and this flag remembers it. Without the reset the later cases
    // would never be asked.
    run().PaperHeaderChecked = false;
    const double w = 8180 - 1000 + c.overhang;
    vp().SetMetrics(std::make_unique<platform::FixedPageMetrics>());
    // A width made of whole characters plus a remainder: one custom metric.
    struct Metrics : platform::FixedPageMetrics {
      double width;
      explicit Metrics(double w) : width(w) {}
      double Width(const platform::PageFont& font, const QString& text) override {
        // The width follows the font size, so lowering it helps. The 7181 twips at size 22 shrink
        // to about 6855 at 21, which is under 7180, and the adjustment stops after one step.
        if (text == QStringLiteral("Office Pool")) return width * font.Size / 22;
        return FixedPageMetrics::Width(font, text);
      }
    };
    vp().SetMetrics(std::make_unique<Metrics>(w));
    // The answer has to be queued before the heading is written, because the question comes up
    // while it is being drawn.
    if (c.asked) testsupport::answerer().ExpectQuestion(c.answer);
    Start();
    engine().WritePaperHeader(QStringLiteral("PS"));
    EXPECT_EQ(answers().Boxes().size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(answers().Boxes()[0].title, QStringLiteral("Adjust Title Font Size?"));
      EXPECT_EQ(answers().Boxes()[0].prompt,
                QStringLiteral("It appears that your current title font size is too large to fit in the heading "
                               "area.\r\n\r\nWould you like Brackora Pro to automatically adjust the title font size "
                               "in order to fit correctly?"));
    }
    EXPECT_EQ(pool().Report.Int(u"SubTitleFontSize"), c.size);
    // The new size is stored in the report's settings, so the pool counts as changed only when the
    // user agreed to it.
    EXPECT_EQ(pool().PoolChanged, QString::fromLatin1(c.changed ? "Y" : "N"));
    EXPECT_TRUE(run().PaperHeaderChecked);
    // Not asked again in the run.
    testsupport::answerer().Clear();
    engine().WritePaperHeader(QStringLiteral("PS"));
    EXPECT_TRUE(answers().Boxes().empty());
  }
}

TEST_F(PickSheetHeadingTest, ATitleThatCannotFitKeepsItsSizeAndAborts) {
  run().SheetIdLabel = QStringLiteral("Name:");
  Setup(u"Tourney_Name", "A name far too long to fit in the space the heading gives it at all");
  struct Wide : platform::FixedPageMetrics {
    double Width(const platform::PageFont& font, const QString& text) override {
      // The same width at each font size, so no reduction can make the name fit.
      return text.startsWith(QStringLiteral("A name")) ? 100000 : FixedPageMetrics::Width(font, text);
    }
  };
  vp().SetMetrics(std::make_unique<Wide>());
  testsupport::answerer().ExpectQuestion(core::IDYES);
  Start();
  engine().WritePaperHeader(QStringLiteral("PS"));
  EXPECT_TRUE(answers().Showed(QStringLiteral("It does not appear that the report can fit on page.")));
  // The user said Yes, but the sizes tried are given up when none fits: the old size is back and
  // the pool does not count as changed.
  EXPECT_EQ(pool().Report.Int(u"SubTitleFontSize"), 22);
  EXPECT_EQ(pool().PoolChanged, QStringLiteral("N"));
  EXPECT_TRUE(page().ReportCannotFit);
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("Y"));
}

TEST_F(PickSheetHeadingTest, NoQuestionWhenSwitchedOffOrExporting) {
  struct Wide : platform::FixedPageMetrics {
    double Width(const platform::PageFont& font, const QString& text) override {
      // 20000 is far over the space available, so the question would come up if nothing held it
      // back.
      return text == QStringLiteral("Office Pool") ? 20000 : FixedPageMetrics::Width(font, text);
    }
  };
  for (const bool exporting : {false, true}) {
    SCOPED_TRACE(exporting);
    // Both flags are cleared, or the second pass would stay silent because the check was already
    // done and not because of the export.
    run().PaperHeaderChecked = false;
    page().TitleFitChecked = false;
    // Each pass has one reason for silence: the first switches the setting off in preview, the
    // second leaves it on and exports.
    core::AppSettings().SetValue(QStringLiteral("Bracket Does Not Fit"), exporting ? QStringLiteral("Y") : QStringLiteral("N"));
    run().ReportOutputMode = exporting ? reports::OUTPUT_EXPORT : reports::OUTPUT_PREVIEW;
    vp().SetMetrics(std::make_unique<Wide>());
    Start();
    engine().WritePaperHeader(QStringLiteral("PS"));
    EXPECT_TRUE(answers().Boxes().empty());
    EXPECT_EQ(pool().Report.Int(u"SubTitleFontSize"), 22);
  }
}

}  // namespace
