// The head-to-head pick sheet (rows, classes, widths, leftover entry fields, tie-breaker
// line) and the bracket export rows.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include "bracket/bracketsize.h"
#include "core/codec.h"
#include "core/settings.h"
#include "reports/html/webhooks.h"
#include "reports/paper.h"
#include "reports/picksheet/bracketexport.h"
#include "reports/picksheet/headtohead.h"
#include "reports/picksheet/playersheet.h"
#include "reports/picksheet/sheetrows.h"
#include "reports/run/export.h"
#include "reports/run/linefile.h"
#include "reports/run/paperrecorder.h"
#include "tests/support/framefixture.h"
#include "tests/support/poolshapes.h"
#include "tests/support/standardpool.h"
#include "tests/support/support.h"

namespace {

// A test calls Shape first, then Prepare, then may fill the cells with one of the Build functions,
// and calls Sheet last to write the page and read it back as lines.
class HeadToHeadTest : public reporttest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // SetInt takes the value before the element, so this puts 0 in elements 1 to 40 of the three
    // layouts. A test that needs one of these columns turns it on itself.
    for (int element = 1; element <= 40; ++element) {
      for (const char16_t* fields : {u"Report1Fields", u"Report6Fields", u"Report7Fields"}) pool().Report.SetInt(fields, 0, element);
    }
    pool().Setup.SetText(u"Use_Team_Records", QStringLiteral("N"));
    pool().Setup.SetText(u"Champion_Name", QStringLiteral("Champion"));
    // The two trailing blanks are deliberate: the tests expect "(Total points in last game)", so
    // the label has to be trimmed before the bracket closes.
    pool().Setup.SetText(u"TieBreakerLabel", QStringLiteral("last game  "));
    // With 2 in all three settings the sheet has no tie-breaker line. A test that wants the line
    // sets one of them to 1.
    for (int k = 1; k <= 3; ++k) pool().Setup.SetInt(QStringLiteral("TieBreak%1").arg(k), 2);
  }
  // Web entry state and the paper engine outlive a test. The paper test installs the address of a
  // local recorder, which is gone by now, so the pointer is cleared before the next test can draw
  // through it.
  void TearDown() override {
    reports::webEntry() = reports::WebEntryState{};
    reports::InstallPaperEngine(nullptr);
    FrameTest::TearDown();
  }
  // The same size shapes the pairings and is then applied to the pool. Format "H" is the
  // head-to-head pool, and the bracket tests pass "B".
  void Shape(int size, const char* format = "H") {
    testsupport::ShapeStandardPool(pool().Setup, pool().Pairings, size, format);
    bracket::ApplyBracketSize(size, 64, 0, 64, size, pool());
  }
  // Paper mode and output mode are set from the one flag so that they agree, and the run is
  // started only after its fields are in place.
  void Prepare(const char* code, bool paper = false) {
    run().ReportCode = QString::fromLatin1(code);
    run().PaperMode = paper;
    run().ReportOutputMode = paper ? reports::OUTPUT_PRINT : reports::OUTPUT_BROWSER;
    // The first row must come out odd even when one test prepares several sheets in a loop.
    run().OddRow = true;
    run().RowCount = 0;
    reports::StartPickSheetRun();
  }
  QStringList Sheet() {
    OpenPage();
    reports::WriteHeadToHeadPickSheet();
    return PageLines();
  }
};

TEST_F(HeadToHeadTest, RowsAlternateAndThePickCellJoinsParityAndStatus) {
  Shape(16);
  reporttest::DecideThrough(pool(), 50);
  const int player = AddPlayer(QStringLiteral("Ann"));
  // The picks cover games 1 to 63, although a 16-team sheet shows only eight of them, from 49 on:
  // the two larger rounds take 32 + 16 = 48 numbers.
  for (int g = 1; g <= 63; ++g) pool().Players.PlayersPicks(player, g) = static_cast<qint16>(reporttest::UpperWinner(g));
  pool().Players.PlayersPicks(player, 50) = 1;  // the lower team: wrong
  Prepare("PP");
  // The picks are stored under the number AddPlayer returned, while the sheet builder takes one
  // less.
  reports::BuildPlayerPickSheet(player - 1);
  reports::SetPickCellClasses();
  const QStringList lines = Sheet();
  EXPECT_EQ(lines.count(QStringLiteral("<tr>")), 8);
  // Eight rows alternate, four of each parity, and two team cells a row give 8 and 8. The pick
  // cells stay out of both counts because they have classes of their own.
  EXPECT_EQ(lines.filter(QStringLiteral("     <td class=\"oddrow\" align=\"Left\">")).size(), 8);
  EXPECT_EQ(lines.filter(QStringLiteral("     <td class=\"evenrow\" align=\"Left\">")).size(), 8);
  // Game 49 (row 1) right, game 50 (row 2) wrong.
  EXPECT_EQ(lines.filter(QStringLiteral("<td class=\"oddcorrectpick\" align=\"Left\">")).size(), 1);
  EXPECT_EQ(lines.filter(QStringLiteral("<td class=\"evenwrongpick\" align=\"Left\">")).size(), 1);
  EXPECT_TRUE(lines.filter(QStringLiteral("Tie Breaker")).isEmpty());
}

TEST_F(HeadToHeadTest, ConfidenceColumnLeftoverEntryFieldsAndTieBreaker) {
  Shape(8);
  pool().Setup.SetText(u"ConfidenceScoring", QStringLiteral("Y"));
  // Six teams make three rows, although an 8-team shape has four first games, 57 to 60. Game 60 is
  // the one left over.
  pool().Setup.SetInt(u"NumberOfTeamsPlaying", 6);
  pool().Setup.SetInt(u"TieBreak1", 1);
  struct Case {
    const char* code;
    int confidenceCells;
  };
  for (const Case& c : {Case{"PS", 3}, Case{"TR", 0}, Case{"TE", 3}}) {
    SCOPED_TRACE(c.code);
    // Each case writes a sheet in the same test, so the row state has to be reset on every pass.
    Prepare(c.code);
    reports::webEntry().EntryStyle = QStringLiteral("D");
    // The hook is global and TearDown leaves it alone, so the end of the loop body puts the
    // default hooks back.
    reports::webHooks().WriteConfidenceSelect = [](int row) { return QStringLiteral("<select name=\"c%1\">").arg(row); };
    reports::webEntry().EntryTieBreakerInput = QStringLiteral("<input name=\"tb\">  ");
    // The blanks around these inputs and around the tie-breaker texts must be gone on the page,
    // since the lines below are compared whole.
    for (int g = 57; g <= 60; ++g) run().PickSheetCellPrefix[g] = QStringLiteral(" <input name=\"g%1\"> ").arg(g);
    run().SheetTieBreakerText = QStringLiteral(" 140 ");
    const QStringList lines = Sheet();
    EXPECT_EQ(lines.count(QStringLiteral("<tr>")), 3);
    EXPECT_EQ(lines.filter(QStringLiteral("align=\"Center\">")).size(), c.confidenceCells);
    // The entry style is "D" for all three codes, so only the report code decides whether the
    // entry fields appear.
    const bool entry = QString::fromLatin1(c.code) == QLatin1String("TE");
    // The fourth game has no row; the drop-down entry page still carries its field.
    EXPECT_EQ(lines.contains(QStringLiteral("<input name=\"g60\">")), entry);
    const qsizetype tie = lines.indexOf(QStringLiteral("    <tr><td class=\"tiebreak\" colspan=\"3\">Tie Breaker: "));
    // indexOf gives -1 when the line is absent, and the checks below index from it, so the test
    // has to stop here.
    ASSERT_GE(tie, 0);
    EXPECT_EQ(lines[tie + 1], entry ? QStringLiteral("<input name=\"tb\">") : QStringLiteral("140"));
    EXPECT_EQ(lines[tie + 2], QStringLiteral("    <br>(Total points in last game)</td></tr>"));
    reports::webHooks() = reports::WebHooks{};
  }
}

TEST_F(HeadToHeadTest, PaperRowsDrawAtTheColumnWidths) {
  Shape(4);
  // The recorder notes the drawing calls in order, so the test can check cells and their sequence
  // without a printer.
  reports::PaperRecorder paper;
  reports::InstallPaperEngine(&paper);
  pool().Setup.SetInt(u"TieBreak3", 1);
  Prepare("PS", true);
  reports::BuildBlankPickSheet();
  // The widths are percentages of the body: two team columns of 30, a pick column of 25 and a
  // confidence column of 15 fill 100.
  run().TeamColumnWidth = 30;
  run().PickColumnWidth = 25;
  run().ConfidenceColumnWidth = 15;
  pool().Setup.SetText(u"ConfidenceScoring", QStringLiteral("Y"));
  reports::WriteHeadToHeadPickSheet();
  const QStringList cells = paper.CallsNamed({"PrintTextCell"});
  ASSERT_EQ(cells.size(), 8);  // two rows of team, team, pick, confidence
  const double w = paper.BodyWidth;
  // Only the first row's four cells are compared, each with its share of the body width.
  for (int k = 0; k < 4; ++k) {
    const double widths[] = {w * 0.30, w * 0.30, w * 0.25, w * 0.15};
    EXPECT_TRUE(cells[k].contains(QString::number(widths[k]))) << cells[k].toStdString();
  }
  const QStringList calls = paper.Calls();
  // The search for italics starts at the last table cell, which proves that the tie-breaker line
  // follows the rows. A list matches a regular expression against the whole entry, hence the
  // closing ".*".
  const qsizetype italic = calls.indexOf(QStringLiteral("SetFontItalic yes"), calls.lastIndexOf(QRegularExpression(QStringLiteral("PrintTextCell.*"))));
  ASSERT_GE(italic, 0) << calls.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(calls.mid(italic).filter(QStringLiteral("(Total points in last game)")).size() == 1);
}

// Bracket export: one 4-team pool, three reports and formats.
class BracketExportTest : public HeadToHeadTest {
 protected:
  // Runs the bracket export into a file in the test's directory and returns its text. The sheet
  // must have been built before, because only the export itself runs here.
  QString Export(const char* code, const char* format, const QStringList& chosen) {
    core::Settings& settings = core::AppSettings();
    settings.SetValue("Export Type", format);
    settings.SetValue("Export Field Delimiter", ",");
    settings.SetValue("Export Text Separator", "\"");
    // The chosen fields start at element 1 and element 0 stays empty. Refilling the whole array
    // drops the names left by an earlier export in the same test.
    run().ExportFields.assign(static_cast<size_t>(reports::kExportFieldCount) + 1, QString());
    for (qsizetype i = 0; i < chosen.size(); ++i) run().ExportFields[static_cast<size_t>(i + 1)] = chosen[i];
    const QString path = QDir(Dir()).filePath("export.txt");
    EXPECT_TRUE(reports::exportFile().Open(path).ok());
    run().ReportCode = QString::fromLatin1(code);
    run().ReportOutputMode = reports::OUTPUT_EXPORT;
    reports::WriteBracketExport();
    // The file is closed before it is read back, so that the written records are complete on disk.
    EXPECT_TRUE(reports::exportFile().Close().ok());
    return core::FromAnsi(testsupport::ReadBytes(path));
  }
  // Only starts the run for a 4-team bracket. The caller still has to build the sheet before it
  // exports.
  void Sheet4(const char* code) {
    Shape(4, "B");
    run().ReportCode = QString::fromLatin1(code);
    run().PaperMode = true;
    run().ReportOutputMode = reports::OUTPUT_EXPORT;
    reports::StartPickSheetRun();
  }
};

TEST_F(BracketExportTest, FourTeamGoldens) {
  Sheet4("PS");
  reports::BuildBlankPickSheet();
  // The four teams sit in the first slot of each region of 16, slots 1, 17, 33 and 49, so both
  // sides are seed 1 and the element name joins two regions.
  EXPECT_EQ(Export("PS", "X", {"Team01 vs Team17", "Team33 vs Team49"}),
            QStringLiteral("<BRACKET>\r\n<REGION1_REGION2_ROUND1_GAME>(1) Team01 vs. (1) Team17</REGION1_REGION2_ROUND1_GAME>\r\n"
                           "<REGION3_REGION4_ROUND1_GAME>(1) Team33 vs. (1) Team49</REGION3_REGION4_ROUND1_GAME>\r\n</BRACKET>\r\n"));
}

TEST_F(BracketExportTest, SixtyFourTeamMatchupsAndPlayerRows) {
  Shape(64, "B");
  run().ReportCode = QStringLiteral("PS");
  run().PaperMode = true;
  reports::StartPickSheetRun();
  reports::BuildBlankPickSheet();
  QStringList matchups;
  // Numbers are padded to two digits: game 1 gives "Team01 vs Team02" and game 32 gives "Team63 vs
  // Team64".
  for (int g = 1; g <= 32; ++g) matchups << QStringLiteral("Team%1 vs Team%2").arg(2 * g - 1, 2, 10, QLatin1Char('0')).arg(2 * g, 2, 10, QLatin1Char('0'));
  const QStringList lines = Export("PS", "X", matchups).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  // 32 matchups and the opening and closing BRACKET lines.
  ASSERT_EQ(lines.size(), 34);
  EXPECT_EQ(lines.first(), QStringLiteral("<BRACKET>"));
  EXPECT_EQ(lines.last(), QStringLiteral("</BRACKET>"));
  EXPECT_EQ(lines[1], QStringLiteral("<REGION1_ROUND1_GAME1>(1) Team01 vs. (16) Team02</REGION1_ROUND1_GAME1>"));
  // Matchup 32 is region 4, game 8, because three regions of eight games come before it.
  EXPECT_EQ(lines[32], QStringLiteral("<REGION4_ROUND1_GAME8>(2) Team63 vs. (15) Team64</REGION4_ROUND1_GAME8>"));

  pool().Setup.SetText(u"PlayerIDLAB", QStringLiteral("Player"));
  pool().Report.SetInt(u"Report6Fields", 1, 1);
  const int player = AddPlayer(QStringLiteral("Ann"));
  for (int g = 1; g <= 63; ++g) pool().Players.PlayersPicks(player, g) = static_cast<qint16>(reporttest::UpperWinner(g));
  run().ReportCode = QStringLiteral("PP");
  reports::BuildPlayerPickSheet(player - 1);
  // "Renamed" matches nothing: its column stays, empty.
  const QString row = Export("PP", "D", {"Player", "Confidence Points", "Team01/Team02", "Renamed/Team"}).trimmed();
  // "Confidence Points" spreads over one column for each of the 32 first-round games; with the
  // player and the two matchup columns that makes 35.
  EXPECT_EQ(row.split(QLatin1Char(',')).size(), 35);
  EXPECT_TRUE(row.startsWith(QStringLiteral("\"Ann\","))) << row.toStdString();
  // The unmatched last column is written without quotes, so the record ends in a bare comma.
  EXPECT_TRUE(row.endsWith(QStringLiteral(",\"Team01\",")));
}

}  // namespace
