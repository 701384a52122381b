// The blank pick sheet, the results sheet and the class words of the game cells.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "bracket/bracketsize.h"
#include "reports/picksheet/sheetrows.h"
#include "tests/support/poolshapes.h"
#include "tests/support/reportfixture.h"
#include "tests/support/standardpool.h"

namespace {

using reporttest::ReportTest;

// Checks the fillers that put team names, header fields and cell classes into the run's State
// before a sheet is written; no HTML page is produced here. A test shapes or decides the pool,
// calls Prepare() to start the run, calls a filler and then reads the State. Games are numbered
// through a 64-team bracket: 1 to 32 are the first round, 33 to 48 the second, 61 and 62 the
// semifinals and 63 the final. The entry of a game is its winner, so it also names a team of the
// next round.
const QString kBlank = QStringLiteral("&nbsp;");

// Starts from a sheet with its optional elements switched off, so a header field that appears in a
// test was turned on by that test. The dual-sided layout is the default here; tests that need the
// single-sided one set it themselves.
class SheetRowsTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    // SetInt takes the value first and the element last: this sets elements 1 to 40 to 0, for the
    // blank sheet's options and the results sheet's alike.
    for (int element = 1; element <= 40; ++element) {
      pool().Report.SetInt(u"Report1Fields", 0, element);
      pool().Report.SetInt(u"Report7Fields", 0, element);
    }
    pool().Setup.SetText(u"Use_Team_Records", QStringLiteral("N"));
    pool().Setup.SetText(u"Champion_Name", QStringLiteral("Champion"));
    pool().Report.SetText(u"WebBracketStyle", QStringLiteral("D"));
  }
  void Shape(int size) {
    testsupport::ShapeStandardPool(pool().Setup, pool().Pairings, size, "B");
    bracket::ApplyBracketSize(size, 64, 0, 64, size, pool());
  }
  // The names and colours a run builds before its filler.
  void Prepare(const char* code, bool paper = false) {
    // Code and output mode must be in place before StartPickSheetRun, because what it prepares
    // depends on them: the colours, for one, take a different form on paper than on a page.
    run().ReportCode = QString::fromLatin1(code);
    run().PaperMode = paper;
    run().ReportOutputMode = paper ? reports::OUTPUT_PRINT : reports::OUTPUT_BROWSER;
    reports::StartPickSheetRun();
  }
  // Refers to the live entry in the run, so its text changes when a filler runs again.
  const QString& Team(int game) { return run().PickSheetTeams[game]; }
};

TEST_F(SheetRowsTest, BlankSheetHeaderFollowsTheOptions) {
  Prepare("PS");
  reports::BuildBlankPickSheet();
  const reports::State& r = run();
  EXPECT_EQ(r.SheetIdLabel, QString());
  EXPECT_EQ(r.SheetIdValue, QString());
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(r.SheetInfoLabels[k], QString()) << k;
    EXPECT_EQ(r.SheetInfoValues[k], QString()) << k;
  }
  EXPECT_EQ(r.SheetInstructions[1], QString());
  EXPECT_FALSE(r.SheetShowComments);
  // The tie-breaker blank is there although every element is off.
  EXPECT_EQ(r.SheetTieBreakerText, QStringLiteral("_____"));

  // r refers to the run's own State, so the checks below see the second build. The name, the fax
  // line, the instruction and the comments must appear, while info slot 1, which was not chosen,
  // stays empty.
  for (int element : {1, 3, 7, 10}) pool().Report.SetInt(u"Report1Fields", 1, element);
  reports::BuildBlankPickSheet();
  EXPECT_EQ(r.SheetIdLabel.trimmed(), QStringLiteral("Name Last,First"));
  EXPECT_EQ(r.SheetIdValue, QString(20, QLatin1Char('_')));
  EXPECT_EQ(r.SheetInfoLabels[2].trimmed(), QStringLiteral("Fax Number"));
  EXPECT_EQ(r.SheetInfoValues[2], QString(20, QLatin1Char('_')));
  EXPECT_EQ(r.SheetInfoLabels[1], QString());
  EXPECT_EQ(r.SheetInstructions[1].trimmed(), QStringLiteral("Return to me when done"));
  EXPECT_TRUE(r.SheetShowComments);
}

// A dual-sided page has no champion column, so games 61 to 63 stand in the centre as lines to
// write on, with "vs." between the finalists and the champion's caption under the last one. A
// single-sided page leaves these cells as plain blanks, and paper gets empty strings because
// &nbsp; is HTML.
TEST_F(SheetRowsTest, BlankSheetCentreLinesOnADualSidedPage) {
  const QString line = QString(10, QLatin1Char('_'));
  const struct Case {
    const char* name;
    int size;
    const char* style;
    bool paper;
    QString g61, g62, g63;
    bool centred;
  } kCases[] = {
      {"dual 64", 64, "D", false, line + "<br>vs.<br>", line, line + "<br>Champion", true},
      {"dual 4", 4, "D", false, line + "<br>vs.<br>", line, line + "<br>Champion", true},
      {"dual 2 keeps the two teams", 2, "D", false, "(1) Team01", "(1) Team33", line + "<br>Champion", true},
      {"single-sided", 64, "S", false, kBlank, kBlank, kBlank, false},
      {"single-sided 8", 8, "S", false, kBlank, kBlank, kBlank, false},
      {"paper", 16, "D", true, "", "", "", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Shape(c.size);
    pool().Report.SetText(u"WebBracketStyle", QString::fromLatin1(c.style));
    Prepare("PS", c.paper);
    reports::BuildBlankPickSheet();
    EXPECT_EQ(Team(61), c.g61);
    EXPECT_EQ(Team(62), c.g62);
    EXPECT_EQ(Team(63), c.g63);
    // The centring follows the layout and not the content: the two-team case is centred although
    // it shows names.
    for (int g = 61; g <= 63; ++g) {
      EXPECT_EQ(run().PickSheetCellPrefix[g], c.centred ? QStringLiteral("<center>") : QString());
      EXPECT_EQ(run().PickSheetCellSuffix[g], c.centred ? QStringLiteral("</center>") : QString());
    }
    EXPECT_EQ(run().SheetTieBreakerText, QStringLiteral("_____"));
  }
}

// With 16 teams play starts at round 3, games 49 to 56. Earlier games already have winners, which
// is how the teams reach their first cells.
TEST_F(SheetRowsTest, BlankSheetShowsTheTeamsCarriedToTheFirstPlayedRound) {
  Shape(16);
  pool().Pairings.SetSlotName(5, QStringLiteral("bye"));  // slot 5's opponent is slot 1 in a 16-team bracket
  Prepare("PS");
  reports::BuildBlankPickSheet();
  EXPECT_EQ(Team(1), QStringLiteral("(1) Team01"));  // preset winners of the unplayed rounds
  EXPECT_EQ(Team(33), QStringLiteral("(1) Team01"));
  EXPECT_EQ(Team(49), QStringLiteral("Team01"));  // the BYE winner of the first played round, by its slot name
  // Game 50 has no bye and game 57 lies a round later, so both are still open and show a blank.
  EXPECT_EQ(Team(50), kBlank);
  EXPECT_EQ(Team(57), kBlank);
}

// Walks through the winner codes: 0 names the first team of the game, 1 the second, 3 and 17 read
// as a tie, and 2 counts as undecided.
TEST_F(SheetRowsTest, ResultsSheetNamesWinnersAndTies) {
  reporttest::DecideThrough(pool(), 60);
  const struct Case {
    int code;
    QString name;
  } kCases[] = {{0, "Team01"}, {1, "Team17"}, {3, "Tie"}, {17, "Tie"}, {2, kBlank}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.code);
    pool().Pairings.SetWinner(61, c.code);
    // Game 62 stays with its second team, Team49. The final with code 1 must therefore show
    // Team49, while code 0 shows Team01, who won game 61 with the same code.
    pool().Pairings.SetWinner(62, 1);
    pool().Pairings.SetWinner(63, c.code);
    Prepare("TR");
    reports::BuildResultsPickSheet(false);
    EXPECT_EQ(Team(57), QStringLiteral("Team01"));
    EXPECT_EQ(Team(61), c.name);
    EXPECT_EQ(Team(63), c.code == 1 ? QStringLiteral("Team49") : c.name);
  }
  // The tie and blank results hold in the first round too: 17 is a tie there, and 16 shows
  // nothing.
  pool().Pairings.SetWinner(5, 17);
  pool().Pairings.SetWinner(6, 16);
  Prepare("TR");
  reports::BuildResultsPickSheet(false);
  EXPECT_EQ(Team(5), QStringLiteral("Tie"));
  EXPECT_EQ(Team(6), kBlank);
  EXPECT_EQ(run().SheetIdLabel, QString());
  EXPECT_EQ(run().SheetInfoValues[3], kBlank);
  EXPECT_EQ(run().SheetTieBreakerText, QStringLiteral("0"));
  pool().Setup.SetInt(u"TieBreak2", 1);
  // The total points are shown once entered; none entered yet shows nothing, not 0.
  pool().Pairings.SetInt(u"Championship_Points", 0);
  // The filler can run again without a new Prepare(); it works out the tie-breaker text afresh
  // each time.
  reports::BuildResultsPickSheet(false);
  EXPECT_EQ(run().SheetTieBreakerText, QString());
  pool().Pairings.SetInt(u"Championship_Points", 141);
  reports::BuildResultsPickSheet(false);
  EXPECT_EQ(run().SheetTieBreakerText, QStringLiteral("141"));
}

// A score belongs to the game a team plays next, not to the one it won. Game 33 ended 71 to 65
// between the winners of games 1 and 2, so those two cells read "Team01 (71)" and "Team03 (65)".
TEST_F(SheetRowsTest, ResultsSheetScoresStandBesideTheTeamsOfTheirRound) {
  reporttest::DecideThrough(pool(), 48);
  pool().Report.SetInt(u"Report7Fields", 1, 5);
  pool().Pairings.SetGameScores(1, QStringLiteral("80"), QStringLiteral("60"));
  // The trailing blank must be trimmed, or the cell would read "(65 )".
  pool().Pairings.SetGameScores(33, QStringLiteral("71"), QStringLiteral("65 "));
  // Only one side has a score, so game 33 shows (55) and game 34 shows its team without brackets.
  pool().Pairings.SetGameScores(49, QStringLiteral("55"), QString());
  const struct Case {
    const char* name;
    int mode;
    bool scores;
  } kCases[] = {{"page", reports::OUTPUT_BROWSER, true}, {"paper", reports::OUTPUT_PRINT, true},
                {"export", reports::OUTPUT_EXPORT, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Prepare("TR", c.mode != reports::OUTPUT_BROWSER);
    // Prepare() knows just page and paper, so the export mode is set after it and before the
    // filler, which must then leave the scores out.
    run().ReportOutputMode = c.mode;
    reports::BuildResultsPickSheet(false);
    EXPECT_EQ(Team(1), c.scores ? QStringLiteral("Team01 (71)") : QStringLiteral("Team01"));
    EXPECT_EQ(Team(2), c.scores ? QStringLiteral("Team03 (65)") : QStringLiteral("Team03"));
    EXPECT_EQ(Team(33), c.scores ? QStringLiteral("Team01 (55)") : QStringLiteral("Team01"));
    EXPECT_EQ(Team(34), QStringLiteral("Team05"));
    // The first round's scores stand in the display names.
    EXPECT_EQ(run().TeamFullNames[1], QStringLiteral("(1) Team01 (80)"));
  }
}

// A link depends on the game's page existing in the report folder, not on a result: game 40 is
// undecided and still gets its link, in front of a blank name.
TEST_F(SheetRowsTest, SummaryLinksOnlyForGamesWithAPage) {
  reporttest::DecideThrough(pool(), 8);
  const QDir folder(ReportDir());
  ASSERT_TRUE(QDir().mkpath(folder.path()));
  for (const char* page : {"tournamentresults5.html", "tournamentresults40.html"}) {
    QFile file(folder.filePath(QString::fromLatin1(page)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  Prepare("TR");
  reports::BuildResultsPickSheet(true);
  const auto link = [](int game, const QString& name) {
    return QStringLiteral("<a href=\"javascript:popUp('tournamentresults%1.html')\"><img src=\"summary.gif\" border=\"0\" "
                          "alt=\"Game Summary\"></a>&nbsp;")
               .arg(game) +
           name;
  };
  EXPECT_EQ(Team(5), link(5, QStringLiteral("Team09")));
  EXPECT_EQ(Team(40), link(40, kBlank));
  for (int g = 1; g <= 63; ++g) {
    if (g != 5 && g != 40) { EXPECT_FALSE(Team(g).contains(QStringLiteral("popUp"))) << g; }
  }
  // The page files are still there; the argument alone switches the links off.
  reports::BuildResultsPickSheet(false);
  EXPECT_EQ(Team(5), QStringLiteral("Team09"));
}

// Classes are found by comparing a cell's colour with the run's pick colours in a fixed order,
// which matters once two of them are equal. Correct is tried before wrong, and wrong and not
// played before tie. A colour that matches none, or an empty one, gives no class.
TEST_F(SheetRowsTest, CellClassesFollowTheFirstMatchingColour) {
  Prepare("PP");
  reports::State& r = run();
  r.PickColorCorrect = QStringLiteral("#00FF00");
  // The trailing blank must not count, otherwise this would not equal the correct colour and the
  // case would prove nothing.
  r.PickColorWrong = QStringLiteral("#00FF00 ");  // chosen equal to the correct colour
  r.PickColorNotPlayed = QStringLiteral("#808080");
  r.PickColorTie = QStringLiteral("#808080");
  const struct Case {
    int game;
    const char* colour;
    const char* cls;
  } kCases[] = {{1, "#00FF00", "correctpick"}, {2, "#808080", "notplayed"}, {3, "#123456", ""}, {4, "", ""}};
  // Sets the markup again on each run because SetPickCellClasses clears it for Player Picks;
  // without that the second check would start from empty strings.
  const auto mark = [&] {
    for (const Case& c : kCases) {
      r.PickSheetColors[c.game] = QString::fromLatin1(c.colour);
      r.PickSheetCellPrefix[c.game] = QStringLiteral("<strike>");
      r.PickSheetCellSuffix[c.game] = QStringLiteral("</strike>");
    }
    reports::SetPickCellClasses();
  };
  mark();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.game);
    EXPECT_EQ(r.PickSheetCellClass[c.game], QString::fromLatin1(c.cls));
    EXPECT_EQ(r.PickSheetCellPrefix[c.game], QString()) << "the class alone marks a Player Picks page";
  }
  // Now wrong and tie share a colour and correct differs, so game 1 moves from "correctpick" to
  // "wrongpick".
  r.PickColorCorrect = QStringLiteral("#111111");
  r.PickColorTie = QStringLiteral("#00FF00");
  r.ReportCode = QStringLiteral("PX");
  mark();
  EXPECT_EQ(r.PickSheetCellClass[1], QStringLiteral("wrongpick"));
  EXPECT_EQ(r.PickSheetCellPrefix[1], QStringLiteral("<strike>")) << "the Player Summary keeps its markup";
  EXPECT_EQ(r.PickSheetCellSuffix[1], QStringLiteral("</strike>"));
  for (const char* code : {"PS", "TR"}) {
    r.ReportCode = QString::fromLatin1(code);
    reports::SetPickCellClasses();
    // The pick colours are still set from above, so this also shows that these two sheets ignore
    // them.
    for (int g = 1; g <= 63; ++g) EXPECT_EQ(r.PickSheetCellClass[g], QStringLiteral("row")) << code << g;
  }
}

// The same option gives "#..." on a page and a plain decimal number on paper, here 1193046 for
// 0x123456.
TEST_F(SheetRowsTest, ColoursStartAtTheOddRowDataColour) {
  pool().Report.SetInt(u"DataOddForeColor", 20);
  pool().Report.SetInt(u"DataOddForeColorCustom", 0x123456);
  Prepare("PS");
  // A copy, not a reference, because the second Prepare() overwrites the run's colours.
  const QString page = run().PickSheetColors[1];
  EXPECT_TRUE(page.startsWith(QLatin1Char('#'))) << page.toStdString();
  Prepare("PS", true);
  EXPECT_EQ(run().PickSheetColors[63], QString::number(0x123456));
  EXPECT_NE(run().PickSheetColors[63], page);
  run().SheetShowComments = true;
  run().SheetTieBreakerText = QStringLiteral("7");
  run().SheetIdLinkOpen = QStringLiteral("<a>");
  // Clears the link but leaves the comments flag and the tie-breaker text alone, so a caller that
  // needs those reset has to do it itself.
  reports::ClearPickSheetHeader();
  EXPECT_EQ(run().SheetIdLinkOpen, QString());
  EXPECT_TRUE(run().SheetShowComments);
  EXPECT_EQ(run().SheetTieBreakerText, QStringLiteral("7"));
}

}  // namespace
