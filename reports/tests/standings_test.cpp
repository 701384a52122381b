// The standings reports: the column catalogue against one row, the rows with their
// places filter, mover and gauge, the export record, the paging of large pools and the
// Tournament Scenarios pages.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/codec.h"
#include "core/settings.h"
#include "reports/html/colors.h"
#include "reports/paper.h"
#include "reports/run/export.h"
#include "reports/run/linefile.h"
#include "reports/run/paperrecorder.h"
#include "reports/run/reportrun.h"
#include "tests/support/runfixture.h"
#include "tests/support/poolshapes.h"
#include "reports/writers/listreports.h"
#include "reports/writers/standingscolumns.h"
#include "reports/writers/standingsrows.h"
#include "scoring/state.h"
#include "tests/support/desktop.h"
#include "tests/support/poolhash.h"
#include "tests/support/reportfakes.h"
#include "tests/support/support.h"

namespace {

// The result is the number inside the setting names that ShowOnly builds, such as "Report2Fields".
// The code is tested before the kind, so "F4" gives 9 even when the table passes kind "C". A kind
// other than C, P or S, such as "A", falls through to 4.
int ReportNumberOf(const char* code, const char* kind) {
  if (QLatin1String(code) == QLatin1String("F4")) return 9;
  const QString k = QString::fromLatin1(kind);
  return k == "C" ? 2 : k == "P" ? 3 : k == "S" ? 17 : 4;
}

// The fixture fills one standings row at index 1 but gives it player number 3. The finish table
// and the prior places are therefore filled at index 3, so code that looks them up by row index
// instead of player number finds blank data and fails the expectations.
class StandingsTest : public reporttest::ReportRunTest {
 protected:
  void SetUp() override {
    ReportRunTest::SetUp();
    pool::State& p = pool();
    p.Setup.SetText(u"Champion_Name", "Champion");
    p.Setup.SetText(u"Round4_Name", "Elite Eight");
    p.Setup.SetText(u"Round5_Name", "Final Four");
    p.Setup.SetText(u"Round6_Name", "Championship");
    p.Setup.SetText(u"PlayerIDLAB", "Player");
    p.Setup.SetText(u"PlayerInfo1LAB", "E-mail");
    p.Setup.SetText(u"PlayerInfo2LAB", "Phone");
    p.Setup.SetText(u"PlayerInfo4LAB", "Paid");
    p.Setup.SetInt(u"RouteUsing", 1);
    for (int i = 0; i < 3; ++i) AddPlayer(QStringLiteral("P%1").arg(i + 1));
    scoring::State& s = scoring::state();
    // Slot 0 is a filler and rows start at 1, so three players need four entries. Tests that add
    // players or rows keep the same rule, for example 21 entries for twenty rows.
    s.StandingsTable.assign(4, scoring::StandingsRow{});
    s.BestFinishTable.assign(4, scoring::BestFinishRow{});
    scoring::StandingsRow& row = s.StandingsTable[1];
    // The ampersand here, the quote in the e-mail and the angle brackets in the champion are there
    // to show escaping. A page cell must read "x&amp;y", while the delimited export must write the
    // plain "x&y".
    row.StandingsPlayerID = "x&y";
    // The first entry is unused, so PlayerInfo1 is at index 1. A page shows the fourth field as
    // the stored "Y", but the export turns the last two into YES and NO.
    row.StandingsPlayerInfo = {"", "a\"b@example.com", "Info 2", "", "Y", "N"};
    row.StandingsPlace = " 4t   ";
    row.StandingsTotalPoints = 57;
    // Entry 0 is the standard points and entry 3 the confidence points, with the total last. The
    // array below starts with the seed points instead, so the same index means a different kind of
    // points in the two arrays.
    row.StandingsPossiblePoints = {30, 31, 32, 33, 120};
    row.StandingsPointsByKind = {11, 12, 13, 14};  // seed, underdog, standard, confidence
    // This is exactly 12.5 percent and the cell must read "13%", so the half goes up here. The
    // gauge treats the same share differently: 1 of 8 points gives 12.
    row.StandingsPickPercentage = 0.125f;
    row.StandingsTieBreakerGuess = 141;
    row.StandingsChampion = "A&M <i>";
    row.StandingsFinalsTeams = "Team 1, Team 2";
    row.StandingsChampionshipTeams = "Team 1";
    row.StandingsRoundPicks = {0, 21, 22, 23, 24, 25};
    row.StandingsChampionStatus = 2;
    row.StandingsWinLoss = "3-2       ";
    row.StandingsPlayerNumber = 3;
    scoring::BestFinishRow& best = s.BestFinishTable[3];
    best.BestPlace = " 11   ";
    best.WorstPlace = " 40t  ";
    best.BestPoints = 90;
    best.WorstPoints = 60;
    best.RootForChampion[0] = "Team 1";
    best.RootForRunnerUp[0] = "Team 2";
    s.ScenarioCount = 8;
    // The mover is the prior place less the current one: 7 less the 4 in " 4t   " gives "(+3)".
    // Tests that change the prior place set the pending value with it, so the two stay equal.
    p.Players.PlayersPriorPlace[3] = 7;
    p.Players.PlayersPriorPlacePending[3] = 7;
  }

  // Shows only `column` of the report, at position 1 (Final keeps width 20).
  void ShowOnly(const char* code, const char* kind, int column, int width = 10) {
    const int n = ReportNumberOf(code, kind);
    const QString stem = QStringLiteral("Report%1").arg(n);
    // The arguments run name, value, index: the value is the position on the report and the index
    // is the column number. Position 0 hides a column, so clearing the forty first leaves the
    // chosen one alone at position 1.
    for (int c = 1; c <= 40; ++c) pool().Report.SetInt(stem + "Fields", 0, c);
    pool().Report.SetInt(stem + "Fields", 1, column);
    pool().Report.SetInt(stem + "FieldWidth", width, column);
    pool().Report.SetText(stem + "Align", "Center", column);
    run().ReportCode = QString::fromLatin1(code);
    run().StandingsKind() = QString::fromLatin1(kind);
  }
  // The columns are prepared again on each call, because the tests change settings, kind and paper
  // mode between looks. Mode "H" asks for the heading and "D" for the data cell, both at position
  // 1. The sub index matters for the Final column, which splits into several cells.
  reports::StandingsCell Look(const char* mode, bool paper, int sub = 0) {
    run().PaperMode = paper;
    reports::PrepareStandingsColumns();
    return reports::StandingsColumnText(1, QString::fromLatin1(mode), sub, 1, "3");
  }
};

TEST_F(StandingsTest, EveryColumnHeadsAndFillsItsCellByKind) {
  // A column number has no meaning without its code and kind. For kind P the headings of 3 and 4
  // change places while the values stay, so 57 stands under Possible Points and the gauge turns
  // into "120 of 57". The win-loss text is column 31 for S but 32 for C, and F4 has at 23 and 24
  // the team lists that ST has at 28 and 29.
  struct Case {
    const char* code;
    const char* kind;
    int column;
    const char* heading;  // on a page; on paper "<br>" is a line feed
    const char* cell;     // on a page
  } const kCases[] = {
      {"ST", "C", 1, "Place", "4t"},
      {"ST", "C", 2, "Player", "x&amp;y"},
      {"ST", "C", 3, "Total<br>Points", "57"},
      {"ST", "C", 4, "Possible<br>Points", "120"},
      {"ST", "P", 3, "Possible<br>Points", "57"},
      {"ST", "P", 4, "Total<br>Points", "120"},
      {"ST", "C", 5, "Predicted<br>Champion", "A&amp;M &lt;i&gt;"},
      {"ST", "C", 6, "Pick<br>Pct.", "13%"},
      {"ST", "C", 7, "Tie<br>Break", "141"},
      {"ST", "C", 9, "Picked<br>Champion", "??"},
      {"ST", "C", 10, "Standard<br>Points", "13"},
      {"ST", "C", 11, "Seed<br>Points", "11"},
      {"ST", "C", 12, "Underdog<br>Points", "12"},
      {"ST", "C", 13, "Confidence<br>Points", "14"},
      {"ST", "C", 14, "Possible<br>Standard<br>Points", "30"},
      {"ST", "C", 17, "Possible<br>Confidence<br>Points", "33"},
      {"ST", "C", 18, "E-mail", "<a href=\"mailto:a&quot;b@example.com\">a&quot;b@example.com</a>"},
      {"ST", "C", 19, "Phone", "Info 2"},
      {"ST", "C", 21, "Paid", "Y"},
      {"ST", "C", 23, "Best<br>Finish<br>Place", "11"},
      {"ST", "C", 24, "Best<br>Finish<br>Points", "90"},
      {"ST", "C", 25, "Worst<br>Finish<br>Place", "40t"},
      {"ST", "C", 26, "Worst<br>Finish<br>Points", "60"},
      {"ST", "C", 27, "Root For<br>(Champion over Runner-Up)", "Team 1 over Team 2"},
      {"ST", "C", 28, "Final Four Teams", "Team 1, Team 2"},
      {"ST", "C", 29, "Championship Teams", "Team 1"},
      {"ST", "C", 30, "Mover/<br>Loser", "(+3)"},
      {"ST", "A", 30, "Mover/<br>Loser", "(+3)"},
      {"ST", "P", 30, "Points Gauge", "120 of 57"},
      {"ST", "C", 31, "Points Gauge", "57 of 120"},
      {"ST", "S", 31, "", "3-2"},
      {"ST", "C", 32, "", "3-2"},
      {"F4", "C", 23, "Final Four Teams", "Team 1, Team 2"},
      {"F4", "C", 24, "Championship Teams", "Team 1"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(QStringLiteral("%1 %2 column %3").arg(c.code, c.kind).arg(c.column).toStdString());
    ShowOnly(c.code, c.kind, c.column);
    const reports::StandingsCell heading = Look("H", false);
    // The returned column number proves that position 1 resolved to the column under test. A match
    // on the text alone would not, since some columns share a heading.
    EXPECT_EQ(heading.Column, c.column);
    EXPECT_EQ(heading.Text, QString::fromLatin1(c.heading));
    EXPECT_EQ(heading.RowSpan, "rowspan=\"1\"");
    EXPECT_EQ(Look("H", true).Text, QString::fromLatin1(c.heading).replace("<br>", "\n"));
    EXPECT_EQ(Look("D", false).Text, QString::fromLatin1(c.cell));
  }
}

// The count doubles with each open game, so 2 means one game left, 8 means three and 32768 means
// fifteen. The wording follows that count, but a head-to-head pool, "H", gets the bare heading
// even with 8 scenarios.
TEST_F(StandingsTest, TheRootForHeadingNamesWhatIsLeftToPlay) {
  struct Case {
    qint32 scenarios;
    const char* bracket;
    const char* suffix;
  } const kCases[] = {
      {2, "B", "<br>(Champion)"},
      {8, "B", "<br>(Champion over Runner-Up)"},
      {32768, "B", "<br>(Elite Eight Teams Scenario)<br>[Champion, Runnerup, Other Elite Eight Teams]"},
      {8, "H", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.scenarios);
    pool().Setup.SetText(u"BracketOrHeadToHead", c.bracket);
    run().RemainingScenarioCount() = c.scenarios;
    ShowOnly("ST", "C", 27);
    EXPECT_EQ(Look("H", false).Text, "Root For" + QString::fromLatin1(c.suffix));
  }
}

// A bracket of 64 teams has six rounds, so five come before the final, and 16 teams leave three. A
// smaller bracket uses the last entries of StandingsRoundPicks: with 16 teams the cells start at
// index 3 and read 23, 24 and 25.
TEST_F(StandingsTest, FinalSpansOneSubColumnPerRoundBeforeTheFinal) {
  struct Case {
    int teams;
    int subColumns;
    const char* cells;  // each sub-column's cell
  } const kCases[] = {{64, 5, "21 22 23 24 25"}, {16, 3, "23 24 25"}, {4, 1, "25"}, {2, 0, ""}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.teams);
    pool().Setup.SetInt(u"InitialNumberOfTeams", c.teams);
    ShowOnly("ST", "C", 8, 20);
    EXPECT_EQ(reports::FinalColumnSubCount(c.teams), c.subColumns);
    const reports::StandingsCell heading = Look("H", false);
    if (c.subColumns == 0) {
      // A 2-team bracket has no rounds under Final: the column is not shown.
      EXPECT_EQ(heading.Column, 0);
      EXPECT_EQ(heading.RowSpan, "rowspan=\"1\"");
      // Leaving the loop here also keeps the width check below from dividing by zero sub-columns.
      continue;
    }
    EXPECT_EQ(heading.ColSpan, QStringLiteral(" colspan=\"%1\"").arg(c.subColumns));
    EXPECT_EQ(heading.RowSpan, "");
    // The configured width of 20 is shared evenly: 4 for each of five sub-columns, about 6.67 for
    // each of three.
    EXPECT_FLOAT_EQ(heading.SubColumnWidth, 20.0f / static_cast<float>(c.subColumns));
    QStringList cells;
    for (int sub = 0; sub < c.subColumns; ++sub) cells << Look("D", false, sub).Text;
    EXPECT_EQ(cells.join(' '), QString::fromLatin1(c.cells));
  }
}

// The star goes to a player whose best possible place lies beyond the places set. With 10 places,
// " 10t  " is still inside and " 11   " is not. A best place of "--" holds no number and gets no
// star, and neither does 11 while the scenarios are unavailable.
TEST_F(StandingsTest, TheEliminatedMarkAndUnavailableScenarios) {
  pool().Report.SetText(u"Report2ShowEliminated", "Y");
  // Both settings are stored under Report2 only, yet the loop expects the same marks for kind "A",
  // whose columns are stored under Report4. The two kinds share this option.
  pool().Report.SetInt(u"Report2ShowEliminatedPlaces", 10);
  struct Case {
    const char* best;
    bool unavailable;
    const char* place;
  } const kCases[] = {{" 10t  ", false, "4t"}, {" 11   ", false, "4t*"}, {" --   ", false, "4t"}, {" 11   ", true, "4t"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.best);
    scoring::state().BestFinishTable[3].BestPlace = c.best;
    scoring::state().ScenariosUnavailable = c.unavailable;
    for (const char* kind : {"C", "A"}) {
      ShowOnly("ST", kind, 1);
      EXPECT_EQ(Look("D", false).Text, QString::fromLatin1(c.place));
    }
  }
  // While scenarios are unavailable the finish points read "--" and nobody is rooted for.
  ShowOnly("ST", "C", 24);
  // This relies on the last case of the table, which leaves ScenariosUnavailable true. The finish
  // table still holds 90 best points, so the dashes come from the flag and not from missing data.
  EXPECT_EQ(Look("D", false).Text, "--");
  ShowOnly("ST", "C", 27);
  EXPECT_EQ(Look("D", false).Text, "");
}

// Column 9 is placed first and column 5 is then given the same position, so the result depends on
// the column number and not on the order in which the settings were written.
TEST_F(StandingsTest, TwoColumnsOnOnePositionShowTheLowerNumbered) {
  ShowOnly("ST", "C", 9);
  pool().Report.SetInt(u"Report2Fields", 1, 5);
  EXPECT_EQ(Look("D", false).Column, 5);
  // Position 2 has no column, which is reported as column 0. The columns prepared by the Look call
  // just before are still in force here.
  EXPECT_EQ(reports::StandingsColumnText(2, "D", 0, 1, "3").Column, 0);
}

// One point of 8 is 12.5 percent earned and 87.5 remaining. Both halves go to the even number, 12
// and 88, so the two widths still add up to 100. When nothing is possible or nothing remains, one
// full-width cell replaces the pair, with its own image and colour.
TEST_F(StandingsTest, TheGaugeSplitsTheCellByTheEarnedShare) {
  struct Case {
    qint32 earned, possible;
    int earnedPercent, remainingPercent;
    const char* html;
  } const kCases[] = {
      {0, 0, 0, 100,
       "<td class=\"oddrow\" background=\"gaugenone.gif\" style=\"background-color: #FF8080; color: #000000\" "
       "width=\"100%\" align=\"middle\">0</td>"},
      {120, 120, 100, 0,
       "<td class=\"oddrow\" background=\"gaugenone.gif\" style=\"background-color: #FF8080; color: #000000\" "
       "width=\"100%\" align=\"middle\">120</td>"},
      {1, 8, 12, 88,
       "<td class=\"oddrow\" background=\"gaugeon.gif\" style=\"background-color: #FAD289; color: #000000\" "
       "width=\"12%\" align=\"middle\">1</td>"
       "<td class=\"oddrow\" background=\"gaugeoff.gif\" style=\"background-color: #93D993; color: #000000\" "
       "width=\"88%\" align=\"middle\">7</td>"},
  };
  pool().Report.SetInt(u"Class", 0);
  // No row is written in this test, so the class a row would have set is given by hand. It turns
  // up as the class of each gauge cell.
  run().RowClass = "oddrow";
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.possible);
    EXPECT_EQ(reports::GaugePercent(c.earned, c.possible, false), c.earnedPercent);
    EXPECT_EQ(reports::GaugePercent(c.earned, c.possible, true), c.remainingPercent);
    EXPECT_EQ(reports::PointsGaugeHtml(c.earned, c.possible),
              "<table cellpadding=\"0\" cellspacing=\"0\" border=\"0\" width=\"100%\"><tr >\r\n" +
                  QString::fromLatin1(c.html) + "</tr></table>");
  }
}

// One row of the page, read back from the page file.
class StandingsRowTest : public StandingsTest {
 protected:
  QStringList RowLines(const char* kind, int row = 1) {
    OpenPage();
    run().StandingsKind() = QString::fromLatin1(kind);
    reports::PrepareStandingsColumns();
    reports::PrepareStandingsRows(10);
    reports::WriteStandingsRow(row, 32);
    return PageLines();
  }
};

TEST_F(StandingsRowTest, TheMoverAndTheGaugeCells) {
  pool().Report.SetInt(u"Class", 0);
  for (int c = 1; c <= 40; ++c) pool().Report.SetInt(u"Report2Fields", 0, c);
  pool().Report.SetInt(u"Report2Fields", 1, 30);
  pool().Report.SetInt(u"Report2Fields", 2, 31);
  run().ReportCode = "ST";
  run().OddRow = true;
  QStringList lines = RowLines("C");
  // An assertion rather than an expectation, because the lines are indexed next and a short page
  // would be read past its end.
  ASSERT_GE(lines.size(), 4);
  EXPECT_TRUE(lines[1].endsWith(
      "<img src=\"mover.gif\" alt=\"Mover\">&nbsp;<span class=\"oddup\">(+3)</span></td>"))
      << lines[1].toStdString();
  // The tooltip gives the points still to be won: 120 possible less 57 earned is 63.
  EXPECT_TRUE(lines[2].startsWith("     <td  title=\"57 Points (63 Points Remaining)\" class=\"oddrow\""))
      << lines[2].toStdString();
  // Writing the two cells must also record that their pictures were used. These flags are read
  // after the row, not after the preparation.
  EXPECT_TRUE(reports::MoverImagesUsed());
  EXPECT_TRUE(reports::GaugeImagesUsed());
  // Unchanged: no picture, no span.
  pool().Players.PlayersPriorPlace[3] = 4;
  // The prior place now equals the current place 4, so the difference is 0 and the text becomes
  // "NC (0)".
  pool().Players.PlayersPriorPlacePending[3] = 4;
  lines = RowLines("C");
  EXPECT_TRUE(lines[1].endsWith(">NC (0)</td>")) << lines[1].toStdString();
  EXPECT_FALSE(lines[1].contains("<img"));
}

TEST_F(StandingsRowTest, ThePlacesFilterSkipsRowsPlacedBelowTheShownPlaces) {
  scoring::State& s = scoring::state();
  // Four copies of the fixture's row differ only in their place. Places 9, 10t and 10t are within
  // the limit of 10 and 12 is not, so three row tags are expected on the page.
  s.StandingsTable.assign(5, s.StandingsTable[1]);
  const char* places[] = {"", " 9    ", " 10t  ", " 10t  ", " 12   "};
  for (int row = 1; row <= 4; ++row) s.StandingsTable[static_cast<size_t>(row)].StandingsPlace = places[row];
  run().ReportCode = "ST";
  run().ReportBreakKind = "P";
  OpenPage();
  run().StandingsKind() = "C";
  reports::PrepareStandingsColumns();
  reports::PrepareStandingsRows(10);
  // The rows are written in one loop on one page. RowLines would open a new page for each row and
  // the count could not build up.
  for (int row = 1; row <= 4; ++row) reports::WriteStandingsRow(row, 32);
  EXPECT_EQ(PageLines().filter(QRegularExpression("^   <tr ")).size(), 3);
}

TEST_F(StandingsRowTest, OnPaperTheRowIsMeasuredThenDrawnWithItsColours) {
  reports::PaperRecorder paper;
  reports::InstallPaperEngine(&paper);
  for (int c = 1; c <= 40; ++c) pool().Report.SetInt(u"Report2Fields", 0, c);
  pool().Report.SetInt(u"Report2Fields", 1, 30);
  pool().Report.SetInt(u"Report2Fields", 2, 31);
  pool().Report.SetInt(u"Report2FieldWidth", 50, 31);
  run().ReportCode = "ST";
  run().PaperMode = true;
  run().StandingsKind() = "C";
  reports::PrepareStandingsColumns();
  reports::PrepareStandingsRows(10);
  reports::WriteStandingsRow(1, 32);
  // The engine holds a pointer to the local recorder, so it is taken out before the recorder goes
  // out of scope. The recorded calls stay readable afterwards.
  reports::InstallPaperEngine(nullptr);
  const QString log = paper.Calls().join('\n');
  EXPECT_TRUE(log.contains("SetTextColor " + QString::number(reports::PaperColorValue(5, 0)))) << log.toStdString();
  EXPECT_TRUE(log.contains("picture") && log.contains("mover.gif")) << log.toStdString();
  // The gauge: the earned and remaining boxes in their colours.
  EXPECT_TRUE(log.contains("SetBrushColor " + QString::number(250 + 256 * 210 + 65536 * 137)));
  // A paper colour is one number with red in the lowest byte, then green, then blue. 147, 217 and
  // 147 are the #93D993 of the remaining part on a page, and the 250, 210 and 137 above are the
  // #FAD289 of the earned part.
  EXPECT_TRUE(log.contains("SetBrushColor " + QString::number(147 + 256 * 217 + 65536 * 147)));
  EXPECT_TRUE(log.contains("PaperNextLine"));
}

class StandingsRunTest : public StandingsTest {
 protected:
  void SetUp() override {
    StandingsTest::SetUp();
    core::AppSettings().SetValue("Report Default", "0");
  }
  QString Page(const QString& name) {
    return core::FromAnsi(testsupport::ReadBytes(QDir(ReportDir()).filePath(name)));
  }
  // The match includes the line break and the exact indent of three spaces. The heading adds
  // nothing to the count, as the exact 100, 100 and 50 of the paging test show.
  static int Rows(const QString& page) { return static_cast<int>(page.count("\r\n   <tr ")); }
};

// The fixture's three players and 247 more make 250, which at 100 rows a page gives pages of 100,
// 100 and 50. The standings table still has the fixture's four entries at this point, so the 250
// rows come from the command and not from prepared data.
TEST_F(StandingsRunTest, ALargePoolIsPagedByTheRowsPerPage) {
  for (int i = 4; i <= 250; ++i) AddPlayer(QStringLiteral("Player %1").arg(i, 4, 10, QLatin1Char('0')));
  pool().Report.SetText(u"Report2Break", "Y");
  pool().Report.SetInt(u"Report2BreakCount", 100);
  ASSERT_TRUE(reports::RunReportCommand("ST", "C"));
  EXPECT_EQ(core::state().AbortRequested, "W");
  EXPECT_EQ(Rows(Page("currentstandings.html")), 100);
  EXPECT_EQ(Rows(Page("currentstandings2.html")), 100);
  EXPECT_EQ(Rows(Page("currentstandings3.html")), 50);
  EXPECT_FALSE(QFileInfo::exists(QDir(ReportDir()).filePath("currentstandings4.html")));
  // With the places filter there is no paging.
  pool().Report.SetText(u"Report2BreakType", "P");
  ASSERT_TRUE(reports::RunReportCommand("ST", "C"));
  // The second page exists from the run before, so its absence shows that a run removes numbered
  // pages it no longer needs.
  EXPECT_FALSE(QFileInfo::exists(QDir(ReportDir()).filePath("currentstandings2.html")));
}

TEST_F(StandingsRunTest, APoolWithoutPlayersSaysSoOnThePage) {
  // Only the count is cleared and the standings table stays filled, so the message must follow
  // from the player count. The report is called directly here, which is why the code and kind are
  // set by hand.
  pool().PlayerCount = 0;
  run().ReportCode = "ST";
  run().StandingsKind() = "C";
  reports::WriteStandingsReport();
  EXPECT_TRUE(Page("currentstandings.html").contains(" width=\"26%\">No players found</td>"));
}

TEST_F(StandingsRunTest, TheDelimitedExportHoldsTheChosenFieldsInTheirOrder) {
  scoring::State& s = scoring::state();
  // The copies also share player number 3, so each line ends with the same best finish of 90
  // points. Only the names and places set below tell the records apart.
  s.StandingsTable.assign(4, s.StandingsTable[1]);
  s.StandingsTable[2].StandingsPlayerID = "Bob \"B\"";
  s.StandingsTable[2].StandingsPlace = " 5    ";
  s.StandingsTable[3].StandingsPlayerID = "Cy";
  s.StandingsTable[3].StandingsPlace = " 6    ";
  core::Settings& settings = core::AppSettings();
  settings.SetValue("Export Type", "D");
  settings.SetValue("Export Field Delimiter", ",");
  settings.SetValue("Export Text Separator", "\"");
  fields = QStringList{"Place", "Player", "Nothing Like It", "Total Points", "Picked Champion", "Pick Percentage",
                       "Win-Loss", "Tie Breaker", "Best Finish Points"};
  // Export fields are counted from 1, so list entry 0 goes to slot 1. "Nothing Like It" matches no
  // column and still takes its place: it leaves two commas in a row, with no quotes between them.
  // Text is quoted with inner quotes doubled, and plain numbers such as 57 stay bare.
  for (qsizetype i = 0; i < fields.size(); ++i) run().ExportFields[static_cast<size_t>(i + 1)] = fields[i];
  const QString path = QDir(Dir()).filePath("standings.txt");
  ASSERT_TRUE(reports::exportFile().Open(path).ok());
  run().ReportCode = "ST";
  run().StandingsKind() = "C";
  run().ReportOutputMode = reports::OUTPUT_EXPORT;
  run().PaperMode = true;
  reports::WriteStandingsReport();
  // The report writes to the file opened above and does not close it. Closing comes before the
  // read, so that the bytes on disk are complete.
  ASSERT_TRUE(reports::exportFile().Close().ok());
  EXPECT_EQ(core::FromAnsi(testsupport::ReadBytes(path)),
            "\"4t\",\"x&y\",,57,\"??\",\"13%\",\"3-2\",141,90\r\n"
            "\"5\",\"Bob \"\"B\"\"\",,57,\"??\",\"13%\",\"3-2\",141,90\r\n"
            "\"6\",\"Cy\",,57,\"??\",\"13%\",\"3-2\",141,90\r\n");
  // A spreadsheet export marks the win-loss text.
  settings.SetValue("Export Type", "E");
  ASSERT_TRUE(reports::exportFile().Open(path).ok());
  reports::WriteStandingsReport();
  ASSERT_TRUE(reports::exportFile().Close().ok());
  // A bare 3-2 is a value that spreadsheets commonly turn into a date. The prefix keeps it text.
  EXPECT_TRUE(core::FromAnsi(testsupport::ReadBytes(path)).contains("\"W-L: 3-2\""));
}

// Unused fields share the label "(Not used)", so a lookup by label alone would find the same field
// each time. With three unused, the record must still read a3, YES, NO and not a3 three times.
TEST_F(StandingsRunTest, EveryUnusedInformationFieldIsExportedOnceUnderItsOwnTag) {
  scoring::State& s = scoring::state();
  s.StandingsTable.resize(2);
  s.StandingsTable[1].StandingsPlayerInfo = {"", "a1", "a2", "a3", "Y", "N"};
  const QString pad = QString(47, QLatin1Char(' '));
  struct Case {
    int unused;  // the last this many of the five fields are "(Not used)"
    const char* format;
    QString expected;
  };
  const QString delimited = "\"a1\",\"a2\",\"a3\",\"YES\",\"NO\"\r\n";
  // Each of the first three fields is 50 characters wide: "a1 " is 3 and the padding 47. The last
  // two are 3 wide, so YES fills its field and NO gets one blank.
  const QString fixed = "a1 " + pad + "a2 " + pad + "a3 " + pad + "YESNO \r\n";
  const QString xml = "<PLAYERINFO1>a1</PLAYERINFO1><PLAYERINFO2>a2</PLAYERINFO2><PLAYERINFO3>a3</PLAYERINFO3>"
                      "<PLAYERINFO4>YES</PLAYERINFO4><PLAYERINFO5>NO</PLAYERINFO5>";
  const Case kCases[] = {{2, "D", delimited}, {3, "E", delimited}, {5, "F", fixed}, {2, "X", xml}, {5, "X", xml}};
  core::Settings& settings = core::AppSettings();
  settings.SetValue("Export Field Delimiter", ",");
  settings.SetValue("Export Text Separator", "\"");
  run().ReportCode = "ST";
  run().StandingsKind() = "C";
  run().ReportOutputMode = reports::OUTPUT_EXPORT;
  const QString path = QDir(Dir()).filePath("standings.txt");
  for (const Case& c : kCases) {
    SCOPED_TRACE(QStringLiteral("%1 unused, format %2").arg(c.unused).arg(c.format).toStdString());
    settings.SetValue("Export Type", c.format);
    for (int info = 1; info <= 5; ++info) {
      pool().Setup.SetText(QStringLiteral("PlayerInfo%1LAB").arg(info),
                           info > 5 - c.unused ? QStringLiteral("(Not used)") : QStringLiteral("Info %1").arg(info));
      run().ExportFields[static_cast<size_t>(info)] = pool().Setup.Text(QStringLiteral("PlayerInfo%1LAB").arg(info)).trimmed();
    }
    ASSERT_TRUE(reports::exportFile().Open(path).ok());
    reports::WriteStandingsReport();
    ASSERT_TRUE(reports::exportFile().Close().ok());
    QString written = core::FromAnsi(testsupport::ReadBytes(path));
    // Line breaks and indents between the tags are dropped before comparing. None of the expected
    // values contains a blank, so nothing that matters is lost.
    if (QLatin1String(c.format) == QLatin1String("X")) written.remove(QRegularExpression("\\s"));
    EXPECT_TRUE(written.contains(c.expected)) << written.toStdString();
  }
}

// With games 1 to 60 decided and the winner of the last three set to 2, those three count as open,
// which gives 2 x 2 x 2 = 8 scenarios. The first page has no number in its name, so the numbered
// ones run from 2 to 8.
TEST_F(StandingsRunTest, TournamentScenariosWriteOnePagePerScenarioAndLeaveNoStalePage) {
  pool::State& p = pool();
  reporttest::DecideThrough(p, 60);
  for (int game = 61; game <= 63; ++game) {
    p.Pairings.SetWinner(game, 2);
    p.Pairings.SetWinnerSpread(game, 2);
  }
  // The hash is taken after the setup and compared after the run: working through the scenarios
  // must leave the pool as it was.
  const QByteArray before = testsupport::PoolHash(p);
  ASSERT_TRUE(reports::RunReportCommand("F4"));
  EXPECT_EQ(core::state().AbortRequested, "W");
  EXPECT_EQ(testsupport::PoolHash(p), before);
  const QDir dir(ReportDir());
  EXPECT_TRUE(QFileInfo::exists(dir.filePath("tournamentscenarios.html")));
  for (int n = 2; n <= 8; ++n) {
    SCOPED_TRACE(n);
    const QString page = Page(QStringLiteral("tournamentscenarios%1.html").arg(n));
    EXPECT_TRUE(page.contains(QRegularExpression("<span class=\"asoftitle\">If [^<]+ beats [^<]+</span>")));
  }
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("tournamentscenarios9.html")));
  // One semifinal decided: four scenarios, and the pages of the eight are gone.
  p.Pairings.SetWinner(61, reporttest::UpperWinner(61));
  ASSERT_TRUE(reports::RunReportCommand("F4"));
  EXPECT_TRUE(QFileInfo::exists(dir.filePath("tournamentscenarios4.html")));
  // Deciding one game leaves 2 x 2 = 4 scenarios. Page 5 was written by the first run, so the
  // second run must have deleted it.
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("tournamentscenarios5.html")));
}

// Widths 10 and 50 become 1080 and 5400 twips, 108 for each unit. The first cell starts at 720 and
// the gauge therefore at 720 + 1080 = 1800. Both are 720 high, because the wrapped name sets the
// height of the whole row.
TEST_F(StandingsRowTest, PaperRowsTakeTheTallestCellAndAGaugeOfNothingIsOneFullBox) {
  for (int c = 1; c <= 40; ++c) pool().Report.SetInt(u"Report2Fields", 0, c);
  pool().Report.SetInt(u"Report2Fields", 1, 2);
  pool().Report.SetInt(u"Report2FieldWidth", 10, 2);
  pool().Report.SetInt(u"Report2Fields", 2, 31);
  pool().Report.SetInt(u"Report2FieldWidth", 50, 31);
  scoring::StandingsRow& row = scoring::state().StandingsTable[1];
  row.StandingsPlayerID = "A very long player name";  // three lines in 1080 twips
  row.StandingsTotalPoints = 0;
  row.StandingsPossiblePoints[scoring::POSSIBLE_TOTAL] = 0;
  run().ReportCode = "ST";
  run().PaperMode = true;
  run().StandingsKind() = "C";
  reports::PrepareStandingsColumns();
  reports::PrepareStandingsRows(10);
  // Clearing after the preparation leaves only the calls of this one row in the log, so the drawn
  // list can be checked by position.
  fakes.Paper.Clear();
  reports::WriteStandingsRow(1, 32);
  const QStringList drawn = fakes.Paper.CallsNamed({"PrintTextCell", "SetBrushColor"});
  ASSERT_EQ(drawn.size(), 4) << drawn.join('\n').toStdString();
  EXPECT_EQ(drawn[0], "PrintTextCell \"A very long player name\" 720 0 1080 720 wrap yes measure no shaded yes");
  // 255, 128 and 128 are #FF8080, the colour a page uses for a gauge that is one full cell. With 0
  // of 0 points the box takes the whole 5400 twips and shows "0".
  EXPECT_EQ(drawn[1], "SetBrushColor " + QString::number(255 + 256 * 128 + 65536 * 128));
  EXPECT_EQ(drawn[2], "PrintTextCell \"0\" 1800 0 5400 720 wrap no measure no shaded yes");
}

TEST_F(StandingsRunTest, APaperPageBreakRepeatsTheHeading) {
  scoring::State& s = scoring::state();
  for (int i = 4; i <= 20; ++i) AddPlayer(QStringLiteral("P%1").arg(i));
  s.StandingsTable.assign(21, s.StandingsTable[1]);
  // The body has room for eight rows of 360 twips at most, so twenty rows need at least three
  // pages: 8, 8 and 4. The check asks for three or more headers because other lines can use up
  // body space too.
  fakes.Paper.BodyBottom = fakes.Paper.HeaderBottom + 8 * 360;
  run().ReportCode = "ST";
  run().StandingsKind() = "C";
  run().PaperMode = true;
  fakes.Paper.Clear();
  reports::WriteStandingsReport();
  EXPECT_GE(fakes.Paper.CallsNamed({"WritePaperHeader"}).size(), 3);
}

}  // namespace
