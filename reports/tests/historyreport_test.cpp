// The Tournament History report: latest final first, the score and player cells, escaped
// history texts, the export fields in every format, and the empty history.
#include "reports/writers/historyreport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>

#include "core/codec.h"
#include "core/settings.h"
#include "reports/history.h"
#include "reports/run/export.h"
#include "reports/run/linefile.h"
#include "reports/run/reportrun.h"
#include "tests/support/runfixture.h"
#include "tests/support/support.h"

namespace {

// The members stand in the order of the file's columns, so a test can list a final by position.
struct Final {
  const char* Year;
  const char* Winner;
  const char* Coach;
  const char* Loser;
  const char* Mop;
  const char* MopTeam;
  const char* WinnerScore;
  const char* LoserScore;
};

// Pads the fields to their file widths, 125 characters in all, and adds the line ending. Short
// texts are enough in the tests because the padding is done here.
QByteArray Line(const Final& f) {
  const auto field = [](const char* text, int width) { return QByteArray(text).leftJustified(width, ' '); };
  return field(f.Year, 4) + field(f.Winner, 20) + field(f.Coach, 30) + field(f.Loser, 20) + field(f.Mop, 25) +
         field(f.MopTeam, 20) + field(f.WinnerScore, 3) + field(f.LoserScore, 3) + "\r\n";
}

// The report takes its finals from one global table. It is emptied before and after a test, and a
// test fills it through the real file reader, so the report sees padded fields as it would from a
// file.
class HistoryReportTest : public reporttest::ReportRunTest {
 protected:
  void SetUp() override {
    ReportRunTest::SetUp();
    // With "0" a run writes the HTML page; Export switches to "1", which sends the run to an
    // export file.
    core::AppSettings().SetValue("Report Default", "0");
    reports::historyTable() = reports::HistoryTable{};
  }
  void TearDown() override { reports::historyTable() = reports::HistoryTable{}; }

  // The history as read from a file holding these finals in this order.
  void ReadFinals(std::initializer_list<Final> finals) {
    QByteArray bytes;
    for (const Final& f : finals) bytes += Line(f);
    // The buffer works on this byte array itself, so the array has to live until the read is done.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ASSERT_TRUE(reports::ReadHistory(buffer, reports::historyTable()).ok());
  }
  // The finals are stored oldest first, so a report that lists the latest first has to turn them
  // round. 2010 has no MOP, and 2011 carries the characters that HTML and XML must escape.
  void ThreeFinals() {
    ReadFinals({{"2009", "Ashgrove", "Coach A", "Brightwater", "Al Star", "Ashgrove", "89", "72"},
                {"2010", "Cedarfall", "Coach C", "Duskmoor", "None Selected", "", "61", "59"},
                {"2011", "A&M <b>", "Coach \"Q\"", "O'Hara", "Bo <i>", "Team & Co", "72", "65"}});
  }
  QString Page() {
    return core::FromAnsi(testsupport::ReadBytes(QDir(ReportDir()).filePath("tournamenthistory.html")));
  }
  // Goes through the whole report command, with the field choice supplied by the fixture. "Report
  // Default" stays at "1" afterwards, so later runs in the same test export as well.
  QString Export(const char* format, const QStringList& chosen) {
    core::Settings& settings = core::AppSettings();
    settings.SetValue("Report Default", "1");
    settings.SetValue("Export Type", format);
    settings.SetValue("Export Field Delimiter", ",");
    settings.SetValue("Export Text Separator", "\"");
    fields = chosen;
    EXPECT_TRUE(reports::RunReportCommand("TH"));
    EXPECT_EQ(core::state().AbortRequested, "W");
    return core::FromAnsi(testsupport::ReadBytes(run().ChosenFilePath));
  }
};

TEST_F(HistoryReportTest, ThePageListsTheLatestFinalFirst) {
  ThreeFinals();
  ASSERT_TRUE(reports::RunReportCommand("TH"));
  EXPECT_EQ(core::state().AbortRequested, "W");
  const QString page = Page();
  // The heading row's tag has no attributes, so the blank after "tr" keeps it out of the count.
  EXPECT_EQ(page.count("\r\n  <tr "), 3);
  const qsizetype y2011 = page.indexOf(">2011</td>");
  const qsizetype y2010 = page.indexOf(">2010</td>");
  const qsizetype y2009 = page.indexOf(">2009</td>");
  ASSERT_NE(y2009, -1);
  EXPECT_LT(y2011, y2010);
  EXPECT_LT(y2010, y2009);
  EXPECT_TRUE(page.contains(">72-65</td>"));
  EXPECT_TRUE(page.contains(">None Selected</td>"));
  // Without a MOP there is no team either, and the separating comma must go with it.
  EXPECT_FALSE(page.contains("None Selected, "));
  EXPECT_TRUE(page.contains(">Al Star, Ashgrove</td>"));
  // The history file's texts are text on the page, never markup.
  for (const char* escaped : {">A&amp;M &lt;b&gt;</td>", ">Coach &quot;Q&quot;</td>", ">Bo &lt;i&gt;, Team &amp; Co</td>"}) {
    EXPECT_TRUE(page.contains(QString::fromLatin1(escaped))) << escaped;
  }
  EXPECT_FALSE(page.contains("<b>"));
  // The headings and the first row's widths come from the layout.
  for (const char* heading : {">Year</th>", ">Champion</th>", ">Coach</th>", ">Score</th>", ">Runner-Up</th>",
                              ">MOP, Team</th>"}) {
    EXPECT_TRUE(page.contains(QString::fromLatin1(heading))) << heading;
  }
  // Only the first row carries widths, so the champion's 36% appears once although there are three
  // rows.
  EXPECT_EQ(page.count(" width=\"36%\" align=\"Left\">"), 1);
}

TEST_F(HistoryReportTest, TheLayoutChoosesColumnsAndOrder) {
  ThreeFinals();
  pool::ReportRecord& report = pool().Report;
  // The value is the position on the page and the last argument is the column: score, column 4,
  // takes position 1 and the year takes position 4. Position 0 leaves a column out.
  report.SetInt(u"Report10Fields", 1, 4);  // Score first
  report.SetInt(u"Report10Fields", 4, 1);
  report.SetInt(u"Report10Fields", 0, 3);  // no coach
  // The cell function is called before any report has run, so the heading it returns is put in by
  // hand.
  run().ReportHeadings[4] = "Score";
  // The arguments are a position, the kind of cell and an entry number. Position 1 now leads to
  // column 4, and entry 3 is the 2011 final because entries keep the order of the file.
  const reports::ColumnCell first = reports::HistoryColumnText(1, "D", 3);
  EXPECT_EQ(first.Column, 4);
  EXPECT_EQ(first.Text, "72-65");
  EXPECT_EQ(first.Width, "7");
  EXPECT_EQ(reports::HistoryColumnText(1, "H", 0).Text, "Score");
  // A kind other than "D" or "H" gives an empty text.
  EXPECT_EQ(reports::HistoryColumnText(1, "X", 3).Text, "");
  EXPECT_EQ(reports::HistoryColumnText(6, "D", 3).Column, 6);
  EXPECT_EQ(reports::HistoryColumnText(6, "D", 99).Text, "") << "no such entry";
  ASSERT_TRUE(reports::RunReportCommand("TH"));
  const QString page = Page();
  EXPECT_FALSE(page.contains(">Coach</th>"));
  EXPECT_LT(page.indexOf(">72-65</td>"), page.indexOf(">A&amp;M &lt;b&gt;</td>"));
}

TEST_F(HistoryReportTest, EachExportFormatWritesTheFinals) {
  ThreeFinals();
  const QStringList all = {"Year", "Champion", "Coach", "Score", "RunnerUp", "MOP, Team"};
  const QString fixed = Export("F", all);
  const QStringList lines = fixed.split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 3);
  // The joined columns have widths of their own: the score takes 3 + 1 + 3 = 7 characters, and MOP
  // with team takes 25 + 2 + 20 = 47.
  EXPECT_EQ(lines[0], "2011" + QString("A&M <b>").leftJustified(20) + QString("Coach \"Q\"").leftJustified(30) +
                          "72-65  " + QString("O'Hara").leftJustified(20) +
                          QString("Bo <i>, Team & Co").leftJustified(47));
  EXPECT_TRUE(lines[1].endsWith("61-59  " + QString("Duskmoor").leftJustified(20) + QString("None Selected").leftJustified(47)));

  // In the delimited format the year stands without quotes while the texts and the score are
  // quoted, and the padding is gone.
  EXPECT_EQ(Export("D", {"Year", "Score", "RunnerUp"}).split("\r\n", Qt::SkipEmptyParts),
            (QStringList{"2011,\"72-65\",\"O'Hara\"", "2010,\"61-59\",\"Duskmoor\"", "2009,\"89-72\",\"Brightwater\""}));

  const QString xml = Export("X", all);
  EXPECT_TRUE(xml.contains("<HISTORY>\r\n<YEAR>2011</YEAR><CHAMPION>A&amp;M &lt;b&gt;</CHAMPION>")) << xml.toStdString();
  // Element names are the field names in capitals, with ", " turned into an underscore. The
  // apostrophe is escaped here too.
  EXPECT_TRUE(xml.contains("<SCORE>72-65</SCORE><RUNNERUP>O&apos;Hara</RUNNERUP><MOP_TEAM>Bo &lt;i&gt;, Team &amp; Co</MOP_TEAM>"));
  EXPECT_EQ(xml.count("<HISTORY>"), 3);
}

TEST_F(HistoryReportTest, AnEmptyHistoryHasTheHeadingsAndTheFooterOnly) {
  ASSERT_TRUE(reports::RunReportCommand("TH"));
  EXPECT_EQ(core::state().AbortRequested, "W");
  const QString page = Page();
  EXPECT_TRUE(page.contains(">Year</th>"));
  EXPECT_EQ(page.count("<tr "), 0);
  EXPECT_TRUE(page.contains("</html>"));
  // An export has no heading record, so without finals the file is empty.
  EXPECT_EQ(Export("D", {"Year", "Champion"}), "");
}

TEST_F(HistoryReportTest, NotReadyInThePackageStillListsTheFinals) {
  ThreeFinals();
  // The flag must not suppress this report: the three finals are listed as usual.
  run().ReportNotReady = true;
  ASSERT_TRUE(reports::RunReportCommand("TH"));
  EXPECT_EQ(Page().count("\r\n  <tr "), 3);
}

TEST_F(HistoryReportTest, OnPaperTheCellsArePlainTextInTheirWidths) {
  ThreeFinals();
  // The writer is called directly, so the code and paper mode that the report command would supply
  // are set here.
  run().ReportCode = "TH";
  run().PaperMode = true;
  // The recorder may hold earlier calls, and the counts below must cover this report alone.
  fakes.Paper.Clear();
  reports::WriteTournamentHistoryReport();
  EXPECT_NE(core::state().AbortRequested, "Y");
  const QStringList cells = fakes.Paper.CallsNamed({"PrintTextCell"});
  // Three finals of six columns each; cells 0 to 5 are the 2011 row.
  ASSERT_EQ(cells.size(), 18);
  EXPECT_TRUE(cells[1].startsWith("PrintTextCell \"A&M <b>\"")) << cells[1].toStdString();
  EXPECT_TRUE(cells[5].startsWith("PrintTextCell \"Bo <i>, Team & Co\"")) << cells[5].toStdString();
  // Comparing with a list of one entry also proves that the header, like the footer below, is
  // drawn just once.
  EXPECT_EQ(fakes.Paper.CallsNamed({"WritePaperHeader"}), QStringList{"WritePaperHeader TH"});
  EXPECT_EQ(fakes.Paper.CallsNamed({"WritePaperFooter"}), QStringList{"WritePaperFooter TH"});
  EXPECT_EQ(fakes.Paper.CallsNamed({"SetDataRowColors"}),
            (QStringList{"SetDataRowColors odd", "SetDataRowColors even", "SetDataRowColors odd"}));
}

}  // namespace
