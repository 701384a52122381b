// The Rules, Prizes and News reports on every channel, and the export frame they use.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include "core/settings.h"
#include "core/state.h"
#include "pool/state.h"
#include "reports/run/catalogue.h"
#include "reports/run/export.h"
#include "reports/run/linefile.h"
#include "reports/run/reportrun.h"
#include "reports/services.h"
#include "tests/support/runfixture.h"
#include "reports/writers/textreport.h"
#include "tests/support/desktop.h"
#include "tests/support/poolhash.h"
#include "tests/support/reportfakes.h"

namespace {

// Runs whole reports through RunReportCommand and checks the page, export file or paper calls that
// come out. The fixture picks the channel through the "Report Default" setting and the columns
// through fields, while the texts come from the pool or from a file that the test writes. Each run
// also compares a hash of the pool before and after. Two tests go deeper into the export format,
// one by calling ExportField directly and one by parsing the exported line back.
const QByteArray kRules = "Rule one\r\nRule two\r\nRule three";

class TextReportTest : public reporttest::ReportRunTest {
 protected:
  void SetUp() override {
    ReportRunTest::SetUp();
    fields = {"Rules"};
  }

  // Runs the report on the channel of "Report Default" ("0" web, "1" export, "3" print);
  // the pool stays as it was.
  void Run(const QString& code, const char* output) {
    core::AppSettings().SetValue("Report Default", output);
    // Taken after the channel is chosen and just before the command, so a difference can come only
    // from the run itself.
    const QByteArray before = testsupport::PoolHash(pool());
    reports::RunReportCommand(code);
    EXPECT_EQ(testsupport::PoolHash(pool()), before) << "the run changed the pool";
  }
  // The format settings have to be stored before Run, which starts the report at once.
  void Export(const QString& code, const char* format, const char* delimiter, const char* qualifier) {
    core::Settings& settings = core::AppSettings();
    settings.SetValue("Export Type", format);
    settings.SetValue("Export Field Delimiter", delimiter);
    settings.SetValue("Export Text Separator", qualifier);
    Run(code, "1");
  }
  QString ExportedPath() const { return reports::state().ChosenFilePath; }
  QString RulesFile(const QByteArray& bytes) {
    const QString path = QDir(Dir()).filePath("rules.txt");
    testsupport::WriteBytes(path, bytes);
    return path;
  }
  // Splitting at CR LF turns the line end after the closing html tag into an empty last entry,
  // which the expected list includes.
  QStringList ReportPage(const QString& name) {
    const QString text = core::FromAnsi(testsupport::ReadBytes(QDir(ReportDir()).filePath(name)));
    return text.split("\r\n");
  }

};

TEST_F(TextReportTest, TheBasicRulesPageAfterItsBody) {
  pool().Setup.SetText(u"Rules", kRules);
  Run("RU", "0");
  ASSERT_EQ(core::state().AbortRequested, "W");
  EXPECT_EQ(LinesAfter(ReportPage("tournamentrules.html"), "<body>"),
            (QStringList{
                "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\"><tr><td>",
                "<p class=\"subtitle\">Office Pool</p>",
                "<p class=\"title\">TOURNAMENT RULES",
                "</p>",
                "</td></tr></table>",
                "<table class=\"datatable\" align=\"center\" border=\"0\" cellpadding=\"0\" cellspacing=\"2\" "
                "width=\"100%\"><tr><td valign=\"top\">",
                "<table class=\"datatable\" align=\"center\" width=\"100%\" cellspacing=\"1\" cellpadding=\"2\">",
                "  <tr>",
                "<th width=\"100%\">Rules</th>",
                "  </tr>",
                "<tr>",
                "     <td colspan=\"1\" class=\"oddrow\" width=\"100%\" align=\"Left\">Rule one<br>Rule two<br>Rule "
                "three</td>",
                "  </tr>",
                "</table>",
                "</td></tr></table>",
                "<hr noshade size=\"2\" color=\"#000000\">",
                "<span class=\"footer\">Powered by <a href=\"https://www.quillmark.example/brackora\">Brackora Pro "
                "2013</a></span>",
                "<table><tr><td>&nbsp;</td></tr></table>",
                "</body>",
                "</html>",
                "",
            }));
  EXPECT_EQ(desktop.Opened.size(), 1);
}

TEST_F(TextReportTest, RulesAndPrizesExportAsOneRecordInEveryFormat) {
  pool().Setup.SetText(u"RulesType", "F");
  // The file has bare line feeds, but the export shows CR LF after each line, the last included;
  // that is why the expected text is kRules plus a line end.
  pool().Setup.SetText(u"RulesFile", RulesFile("Rule one\nRule two\nRule three\n"));
  // Prizes come from the pool and not from a file. They arrive filled with blanks to 1000
  // characters and followed by a line end: kRules has 30 characters, so 970 blanks are added.
  pool().Setup.SetText(u"Prizes", kRules);
  const QByteArray text = kRules + "\r\n";
  // The text's own line end stays inside the quotes or the element, and the record's line end
  // follows it. In the fixed format the text of 32 characters is filled with 968 blanks to the
  // column width of 1000.
  const struct {
    const char* Code;
    const char* Format;
    const char* Delimiter;
    const char* Qualifier;
    const char* Extension;
    QByteArray File;
  } kCases[] = {
      {"RU", "X", ",", "\"", "xml",
       "<?xml version=\"1.0\"?>\r\n<TOURNAMENT_RULES_REPORT>\r\n<Rules>\r\n<RULES>" + text +
           "</RULES>\r\n</Rules>\r\n</TOURNAMENT_RULES_REPORT>\r\n"},
      {"RU", "D", ",", "\"", "txt", "\"" + text + "\"\r\n"},
      {"RU", "E", "\t", "", "xls", text + "\r\n"},
      {"RU", "F", ",", "\"", "txt", text + QByteArray(1000 - text.size(), ' ') + "\r\n"},
      {"PZ", "D", ",", "\"", "txt", "\"" + QByteArray(kRules).append(QByteArray(1000 - kRules.size(), ' ')) + "\r\n\"\r\n"},
      {"PZ", "X", ",", "\"", "xml",
       "<?xml version=\"1.0\"?>\r\n<TOURNAMENT_PRIZES_REPORT>\r\n<Prizes>\r\n<PRIZES>" + kRules +
           QByteArray(1000 - kRules.size(), ' ') + "\r\n</PRIZES>\r\n</Prizes>\r\n</TOURNAMENT_PRIZES_REPORT>\r\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.Code) + " " + c.Format);
    fields = {c.Code == QLatin1String("RU") ? "Rules" : "Prizes"};
    Export(c.Code, c.Format, c.Delimiter, c.Qualifier);
    // Stops here if the run ended otherwise, since the export file might then be missing or left
    // from the case before.
    ASSERT_EQ(core::state().AbortRequested, "W");
    EXPECT_EQ(ExportedPath(), QDir(Dir()).filePath(QStringLiteral("export.") + c.Extension));
    EXPECT_EQ(testsupport::ReadBytes(ExportedPath()), c.File);
  }
}

TEST_F(TextReportTest, FieldsTheWriterDoesNotKnowKeepTheirDelimiters) {
  pool().Setup.SetText(u"NewsType", "F");
  pool().Setup.SetText(u"NewsFile", RulesFile("Big news"));
  fields = {"Other", "News", "Unknown"};
  Export("NW", "D", ";", "'");
  // Three columns mean two delimiters. Both unknown ones come out empty without qualifiers, so the
  // line starts and ends with ";". The news file has no line end, yet the value gains one.
  EXPECT_EQ(testsupport::ReadBytes(ExportedPath()), QByteArray(";'Big news\r\n';\r\n"));
  Export("NW", "D", "   ", "");  // a blank delimiter is one blank
  EXPECT_EQ(testsupport::ReadBytes(ExportedPath()), QByteArray(" Big news\r\n \r\n"));
}

TEST(ExportFieldTest, EachFormatWritesItsValue) {
  // Width counts only in the fixed format, which pads "12" to five characters and cuts
  // "Connecticut" to "Conne". The other formats trim the value, and only a text gets the
  // qualifier, doubled wherever the value holds it.
  const struct {
    const char* Name;
    const char* Format;
    const char* Qualifier;
    QString Value;
    bool IsText;
    int Width;
    // The element name is the tag in upper case with other characters turned into underscores: "#
    // Times Picked" starts with two, one for the sign and one for the blank.
    const char* Tag;
    QString Field;
  } kCases[] = {
      {"xml text", "X", "\"", "  Duke  ", true, 20, "Team Name", "<TEAM_NAME>Duke</TEAM_NAME>"},
      {"xml escapes", "X", "\"", "A&M <x>", true, 20, "Team Name", "<TEAM_NAME>A&amp;M &lt;x&gt;</TEAM_NAME>"},
      {"xml element name", "X", "\"", "+1", true, 5, "Mover/Loser", "<MOVER_LOSER>+1</MOVER_LOSER>"},
      {"xml leading digit", "X", "\"", "7", false, 5, "# Times Picked", "<__TIMES_PICKED>7</__TIMES_PICKED>"},
      {"delimited text", "D", "\"", " Duke ", true, 20, "Team Name", "\"Duke\""},
      {"delimited number", "D", "\"", " 12", false, 5, "Count", "12"},
      {"qualifier inside", "D", "\"", "The \"Zoo\"", true, 20, "Team Name", "\"The \"\"Zoo\"\"\""},
      {"no qualifier", "E", "", "Duke", true, 20, "Team Name", "Duke"},
      {"empty cell delimited", "D", "\"", "&nbsp;", true, 5, "Team Name", "\"\""},
      {"fixed keeps blanks", "F", "\"", "Duke                ", true, 20, "Team Name", "Duke                "},
      {"fixed pads", "F", "\"", "12", false, 5, "Count", "12   "},
      {"fixed cuts", "F", "\"", "Connecticut", true, 5, "Team Name", "Conne"},
      {"fixed empty cell", "F", "\"", " &nbsp; ", true, 5, "Team Name", "     "},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    const reports::ExportSettings settings{c.Format, ",", c.Qualifier};
    // The field is appended to the text so far and no delimiter is added between them, so the
    // caller has to write it.
    EXPECT_EQ(reports::ExportField(settings, "so far|", c.Value, c.IsText, c.Width, c.Tag), "so far|" + c.Field);
  }
}

// A delimited value holding the qualifier and the delimiter reads back whole.
TEST_F(TextReportTest, ADelimitedValueHoldingTheQualifierReadsBackWhole) {
  pool().Setup.SetText(u"PrizesType", "F");
  pool().Setup.SetText(u"PrizesFile", RulesFile("First: \"the cup\", a dinner"));
  // The same column twice, so that a delimiter between fields stands beside the comma inside the
  // value.
  fields = {"Prizes", "Prizes"};
  Export("PZ", "D", ",", "\"");
  // RFC 4180: fields split at delimiters outside quotes, "" inside quotes is one quote.
  const QString line = core::FromAnsi(testsupport::ReadBytes(ExportedPath()));
  QStringList values = {QString()};
  bool quoted = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    // This test must come before the plain quote below: a doubled quote inside quotes is one
    // character of the value and must not end the quoting.
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      values.last() += c;
      // Skips the second quote of the pair, which would otherwise be taken for the closing one.
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      // Only a comma outside the quotes starts a new value; the one before "a dinner" stays in its
      // text.
      values << QString();
    } else {
      values.last() += c;
    }
  }
  // Each value ends with the line end that reading the file adds. The last has one more, because
  // the parser does not split records and adds the record's own line end to it.
  EXPECT_EQ(values, (QStringList{"First: \"the cup\", a dinner\r\n", "First: \"the cup\", a dinner\r\n\r\n"}));
}

TEST_F(TextReportTest, AContestServerPageHoldsTheServerExpressionAndReadsNoFile) {
  pool().ContestServerMode = true;
  pool().Setup.SetText(u"RulesType", "F");
  // The file does not exist, so any attempt to read it would bring up a prompt; the empty prompt
  // list at the end shows that none was made.
  pool().Setup.SetText(u"RulesFile", QDir(Dir()).filePath("missing.txt"));
  pool().Report.SetText(u"HeaderHTMLFile", "<div>contest</div>");
  Run("RU", "0");
  ASSERT_EQ(core::state().AbortRequested, "W");
  const QStringList page = ReportPage("tournamentrules.html");
  // The cell holds the expression unescaped, since the server has to evaluate it when the page is
  // requested.
  EXPECT_TRUE(page.filter("<%=BRParse(GetContestRules)%></td>").size() == 1);
  EXPECT_TRUE(page.contains("<div>contest</div>"));
  EXPECT_TRUE(page.join("\n").contains("<%=ContestFooter%>"));
  EXPECT_TRUE(testsupport::answerer().Prompts().isEmpty());
}

TEST_F(TextReportTest, ANewsFileRemovedAfterTheCheckGivesItsMessageAndAnEmptyCell) {
  // The file is never created, so the read finds nothing. The run still gets to its end and writes
  // the page, with a non-breaking space in the cell in place of the text.
  const QString path = QDir(Dir()).filePath("news.txt");
  pool().Setup.SetText(u"NewsType", "F");
  pool().Setup.SetText(u"NewsFile", path);
  Run("NW", "0");
  ASSERT_EQ(core::state().AbortRequested, "W");
  EXPECT_EQ(testsupport::answerer().Prompts(),
            QStringList{"Your Tournament News file could not be found.\n\n" + path + "\n\nThe report will not be displayed."});
  EXPECT_TRUE(ReportPage("tournamentnews.html").filter(QRegularExpression("align=\"Left\">&nbsp;</td>$")).size() == 1);
}

TEST_F(TextReportTest, OnPaperHeaderBoxAndFooterAndALongTextGoesOn) {
  pool().Setup.SetText(u"Rules", kRules);
  Run("RU", "3");
  ASSERT_EQ(core::state().AbortRequested, "W");
  const QStringList frame = {"WritePaperHeader", "DrawRectangle", "WritePaperFooter", "NewPaperPage"};
  QStringList drawn = fakes.Paper.CallsNamed(frame);
  // Keeps only the name of each call, so the order is compared without the coordinates.
  for (QString& call : drawn) call = call.section(' ', 0, 0);
  EXPECT_EQ(drawn, (QStringList{"WritePaperHeader", "DrawRectangle", "WritePaperFooter"}));

  QStringList lines;
  for (int i = 1; i <= 80; ++i) lines << QStringLiteral("Rule %1").arg(i);
  pool().Setup.SetText(u"Rules", lines.join("\r\n"));
  // Leaves room for 30 lines of 240, so the 80 rules cannot fit on one page.
  fakes.Paper.BodyBottom = fakes.Paper.HeaderBottom + 30 * 240;
  // Removes the calls of the short run; without this the first six calls would begin with that
  // run.
  fakes.Paper.Clear();
  Run("RU", "3");
  drawn = fakes.Paper.CallsNamed(frame);
  for (QString& call : drawn) call = call.section(' ', 0, 0);
  // Checks the first page and the start of the second. The number of pages is left open, and the
  // last call must be a footer, so the final page is closed as well.
  EXPECT_EQ(drawn.mid(0, 6), (QStringList{"WritePaperHeader", "DrawRectangle", "WritePaperFooter", "NewPaperPage",
                                          "WritePaperHeader", "DrawRectangle"}));
  EXPECT_EQ(drawn.last(), "WritePaperFooter");
}

}  // namespace
