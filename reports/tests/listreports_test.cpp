// The Player Listing, Champions Summary, Tournament Summary and Player Scenarios reports:
// their pages, links, orders and export records.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/codec.h"
#include "core/settings.h"
#include "reports/run/export.h"
#include "reports/run/linefile.h"
#include "reports/run/reportrun.h"
#include "tests/support/runfixture.h"
#include "reports/writers/listreports.h"
#include "scoring/playerlist.h"
#include "scoring/state.h"
#include "tests/support/desktop.h"
#include "tests/support/reportfakes.h"
#include "tests/support/standardpool.h"
#include "tests/support/support.h"

namespace {

// Tests reach a report in two ways: through RunReportCommand, which does the whole run, or by
// calling a writer directly. In the second case the test has to set the run fields and the scoring
// data itself.
class ListReportTest : public reporttest::ReportRunTest {
 protected:
  void SetUp() override {
    ReportRunTest::SetUp();
    core::AppSettings().SetValue("Report Default", "0");
    // These labels become field names: exports choose "Player" and "Info4: Paid" by them.
    pool().Setup.SetText(u"PlayerIDLAB", "Player");
    pool().Setup.SetText(u"PlayerInfo4LAB", "Paid");
  }
  QString Page(const QString& name) { return core::FromAnsi(testsupport::ReadBytes(QDir(ReportDir()).filePath(name))); }
  bool PageExists(const QString& name) { return QFileInfo::exists(QDir(ReportDir()).filePath(name)); }
  // Runs the writer straight into an export file of the format and returns the file.
  QString ExportOf(void (*writer)(), const char* code, const char* format, const QStringList& chosen) {
    const QString path = OpenExport(format, chosen);
    // No report command runs here, so the code and the output mode are set by hand. They stay set
    // after the call, which matters to a test that goes on to write a page.
    run().ReportCode = code;
    run().ReportOutputMode = reports::OUTPUT_EXPORT;
    run().PaperMode = true;
    writer();
    // The file must be closed before its bytes are read back.
    EXPECT_TRUE(reports::exportFile().Close().ok());
    return core::FromAnsi(testsupport::ReadBytes(path));
  }
};

TEST_F(ListReportTest, ThePlayerListingIsPagedByItsCount) {
  // The numbers are padded to four digits so that sorting by name gives the same order as the
  // numbers, and Player 0250 ends up on the last page.
  for (int i = 1; i <= 250; ++i) AddPlayer(QStringLiteral("Player %1").arg(i, 4, 10, QLatin1Char('0')));
  pool().Report.SetText(u"Report5Break", "Y");
  pool().Report.SetInt(u"Report5BreakCount", 100);
  ASSERT_TRUE(reports::RunReportCommand("PL"));
  EXPECT_EQ(core::state().AbortRequested, "W");
  // 250 players at 100 a page give two full pages and a rest of 50. The first file has no number
  // in its name.
  const int rows[] = {100, 100, 50};
  const char* pages[] = {"playerlisting.html", "playerlisting2.html", "playerlisting3.html"};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Page(pages[i]).count("\r\n<tr "), rows[i]) << pages[i];
  EXPECT_TRUE(Page("playerlisting3.html").contains(">Player 0250</"));
  pool().Report.SetText(u"Report5Break", "N");
  ASSERT_TRUE(reports::RunReportCommand("PL"));
  EXPECT_EQ(Page("playerlisting.html").count("\r\n<tr "), 250);
  // The paged run above did write this second page, so the unpaged run has to remove it.
  EXPECT_FALSE(PageExists("playerlisting2.html"));
}

TEST_F(ListReportTest, ThePlayerListingLinksByRouteAndPackage) {
  for (const char* id : {"Ann", "Bob", "Cy"}) AddPlayer(id);
  // Only Bob has an address in this field, so the same column gives a link for row 2 and an empty
  // cell for row 1.
  pool().Players.PlayersInfo2.Set(2, "bob@x.org");
  // A cell is looked up by its row in this list, so the list must exist before the cell function
  // is called.
  scoring::BuildPlayerReportList(pool(), scoring::state(), false, false, false, "PL", "A");
  // Route 0 links the player's ID as a mail address, route 1 leaves it plain, and route 2 links
  // the address column. In a package the ID leads to the player's picks page instead: row 1 to the
  // file without a number, row 3 to the one with a 3.
  struct Case {
    int route;
    bool package;
    int column;
    int k;
    const char* cell;
  } const kCases[] = {
      {0, false, 1, 1, "<a href=\"mailto:Ann\">Ann</a>"},
      {1, false, 1, 1, "Ann"},
      {2, false, 3, 2, "<a href=\"mailto:bob@x.org\">bob@x.org</a>"},
      {2, false, 3, 1, ""},
      {0, true, 1, 1, "<a href=\"playerpicks.html\">Ann</a>"},
      {0, true, 1, 3, "<a href=\"playerpicks3.html\">Cy</a>"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.cell);
    pool().Setup.SetInt(u"RouteUsing", c.route);
    pool().Report.SetText(u"PackageList", c.package ? "NNNNNYNNNN" : "NNNNNNNNNN");
    run().ReportPackageMode = c.package ? "Y" : "N";
    // Only the column under test gets position 1 and the rest get 0, so asking for position 1
    // always yields that column.
    for (int col = 1; col <= 7; ++col) pool().Report.SetInt(u"Report5Fields", col == c.column ? 1 : 0, col);
    EXPECT_EQ(reports::PlayerListingColumnText(1, "D", c.k).Text, QString::fromLatin1(c.cell));
  }
}

TEST_F(ListReportTest, ThePlayerListingExportsItsFlagsInThreeCharacters) {
  AddPlayer("Ann");
  pool().Players.PlayersInfo4.Set(1, "N");
  // The player takes 50 characters, 3 for "Ann" and 47 blanks, and the flag "N" becomes "NO"
  // filled to three.
  EXPECT_EQ(ExportOf(&reports::WritePlayerListingReport, "PL", "F", {"Player", "Info4: Paid"}),
            "Ann" + QString(47, ' ') + "NO \r\n");
  // The delimited format drops the blank that the fixed format adds after "NO".
  EXPECT_EQ(ExportOf(&reports::WritePlayerListingReport, "PL", "D", {"Player", "Info4: Paid"}), "\"Ann\",\"NO\"\r\n");
}

TEST_F(ListReportTest, AChampionsSummaryWithoutPicksHasOneNoneRow) {
  // The writer is called without the report command, so this zero is what it finds as the number
  // of rows.
  scoring::state().ChampionPickRows = 0;
  run().ReportCode = "SU";
  reports::WriteChampionsSummaryReport();
  const QString page = Page("championssummary.html");
  EXPECT_TRUE(page.contains("\">(None)</td>\r\n     <td ")) << page.toStdString();
  EXPECT_TRUE(page.contains("\">&nbsp;</td>\r\n  </tr>"));
  // The "(None)" row belongs to the page only; an export without picks has no record.
  EXPECT_EQ(ExportOf(&reports::WriteChampionsSummaryReport, "SU", "D", {"Team Name"}), "");
}

TEST_F(ListReportTest, TheChampionsSummaryExportAndItsSwappedColumns) {
  // The preparation supplies a fixed list in place of real scoring, so the expected counts do not
  // depend on any picks. It returns true to let the report go on.
  reports::RegisterReportPreparation("SU", [] {
    scoring::State& s = scoring::state();
    // The counts are padded to five characters, and the checks below expect them trimmed in the
    // exports and on the page.
    s.ChampionPickList = {{"A&M", "   12"}, {"Duke", "    3"}};
    s.ChampionPickRows = 2;
    return true;
  });
  AddPlayer("Ann");
  core::Settings& settings = core::AppSettings();
  settings.SetValue("Report Default", "1");
  settings.SetValue("Export Type", "X");
  // The XML element for "# Times Picked" is TIMES_PICKED: the sign and the blank after it are
  // dropped, since neither may stand in an element name.
  fields = {"Team Name", "# Times Picked"};
  ASSERT_TRUE(reports::RunReportCommand("SU"));
  const QString xml = QString::fromUtf8(testsupport::ReadBytes(run().ChosenFilePath));
  EXPECT_TRUE(xml.contains("<CHAMPIONS_SUMMARY_REPORT>")) << xml.toStdString();
  EXPECT_TRUE(xml.contains("<SUMMARY>\r\n<TEAM_NAME>A&amp;M</TEAM_NAME><TIMES_PICKED>12</TIMES_PICKED>\r\n</SUMMARY>"));
  settings.SetValue("Export Type", "D");
  settings.SetValue("Export Field Delimiter", ",");
  settings.SetValue("Export Text Separator", "\"");
  ASSERT_TRUE(reports::RunReportCommand("SU"));
  EXPECT_TRUE(core::FromAnsi(testsupport::ReadBytes(run().ChosenFilePath)).contains("\"A&M\",\"12\""));
  // The count at position 1: heading and rows show it first.
  pool().Report.SetInt(u"Report8Fields", 2, 1);
  // The value is the position and the last argument the column, so the team name goes to position
  // 2 and the count to position 1.
  pool().Report.SetInt(u"Report8Fields", 1, 2);
  // Back to a page, because the two runs above went to export files.
  settings.SetValue("Report Default", "0");
  ASSERT_TRUE(reports::RunReportCommand("SU"));
  const QString page = Page("championssummary.html");
  EXPECT_LT(page.indexOf("># Times Picked</th>"), page.indexOf(">Team Name</th>"));
  EXPECT_LT(page.indexOf(">12</td>"), page.indexOf(">A&amp;M</td>"));
}

TEST_F(ListReportTest, TheTournamentSummaryListsTheBracketsTeams) {
  testsupport::ShapeStandardPool(pool().Setup, pool().Pairings, 32, "B");
  // A 32-team bracket fills every second slot; the others hold nothing or a bye.
  for (int slot = 2; slot <= 64; slot += 2) pool().Pairings.SetSlotName(slot, slot % 4 == 0 ? "BYE" : "");
  AddPlayer("Ann");
  ASSERT_TRUE(reports::RunReportCommand("TS"));
  // Of 64 slots the 32 even ones are empty or byes, so 32 rows prove that neither kind is listed.
  EXPECT_EQ(Page("tournamentsummary.html").count("\r\n  <tr "), 32);
}

TEST_F(ListReportTest, TheTournamentSummaryHeadingsAndCountExport) {
  scoring::State& s = scoring::state();
  // Rows count from 1, so 64 teams need 65 elements. Only row 1 gets a name, and the export below
  // has a single record, so unnamed rows are skipped.
  s.TeamPickCounts.assign(65, scoring::TeamPickCountRow{});
  s.TeamPickCounts[1].TeamPickName = "Alpha";
  // Element 0 is not a round: round 1 has 12 picks and round 2 has 7, which tells the two rounds
  // apart when their names are the same.
  s.TeamPickCounts[1].TeamRoundPicks = {0, 12, 7, 0, 0, 0, 0};
  pool().Report.SetInt(u"SummarySort", 0);
  pool().Setup.SetText(u"Round1_Name", "Same");
  pool().Setup.SetText(u"Round2_Name", "Same");
  // The first round of a name wins.
  EXPECT_EQ(ExportOf(&reports::WriteTournamentSummaryReport, "TS", "F", {"Same"}), "   12\r\n");
  EXPECT_EQ(run().ReportHeadings[2], "Same");
  pool().Setup.SetText(u"BracketOrHeadToHead", "H");
  // Run only to rebuild the headings, so the returned text is dropped. In a head-to-head pool the
  // six round columns share one heading.
  ExportOf(&reports::WriteTournamentSummaryReport, "TS", "F", {"Same"});
  for (int c = 2; c <= 7; ++c) EXPECT_EQ(run().ReportHeadings[static_cast<size_t>(c)], "# Times Picked");
}

class PlayerScenariosTest : public ListReportTest {
 protected:
  void SetUp() override {
    ListReportTest::SetUp();
    // Listed looks for a bare name between the cell's tags, so the names must not be wrapped in
    // mail links.
    pool().Setup.SetInt(u"RouteUsing", 1);
    // By player number: best finishes 1t, 2, 3, 1t, 4; in name order Amy, Bea, Cal, Dan, Eve.
    const char* names[] = {"Dan", "Amy", "Cal", "Bea", "Eve"};
    const char* best[] = {" 1t   ", " 2    ", " 3    ", " 1t   ", " 4    "};
    scoring::State& s = scoring::state();
    // Row 0 is unused, and the row number is the player number, which is why five players need six
    // rows.
    s.BestFinishTable.assign(6, scoring::BestFinishRow{});
    for (int i = 0; i < 5; ++i) {
      AddPlayer(names[i]);
      s.BestFinishTable[static_cast<size_t>(i + 1)].BestPlace = best[i];
    }
    // Column 1 takes position 1, column 2 takes position 2, and the other eleven are left out.
    for (int c = 1; c <= 13; ++c) pool().Report.SetInt(u"Report13Fields", c == 1 ? 1 : c == 2 ? 2 : 0, c);
    run().ReportCode = "BF";
  }
  // Returns the names in page order. The pattern needs one capital followed by small letters right
  // up to the cell's end, so places such as "1t" and the heading cells are passed over.
  QStringList Listed() {
    QStringList names;
    const QRegularExpression cell("align=\"[A-Za-z]*\">([A-Z][a-z]+)</td>");
    for (const QRegularExpressionMatch& m : cell.globalMatch(Page("playerscenarios.html"))) names << m.captured(1);
    return names;
  }
};

TEST_F(PlayerScenariosTest, TheListIsByNameOrByBestFinish) {
  reports::WritePlayerScenariosReport();
  EXPECT_EQ(Listed(), QStringList({"Amy", "Bea", "Cal", "Dan", "Eve"}));
  // Bea and Dan share first place and come in name order, then Amy with 2, Cal with 3 and Eve with
  // 4.
  pool().Report.SetInt(u"ScenarioSort", 1);
  reports::WritePlayerScenariosReport();
  EXPECT_EQ(Listed(), QStringList({"Bea", "Dan", "Amy", "Cal", "Eve"}));
  // The best-finish rows are back in player order afterwards.
  EXPECT_EQ(scoring::state().BestFinishTable[2].BestPlace, " 2    ");
}

// Sorted by best finish the rows move in cycles (Dan's to Bea's place, Bea's to Amy's, ...):
// each goes back to its own player.
TEST_F(PlayerScenariosTest, EveryBestFinishRowGoesBackToItsPlayer) {
  std::vector<scoring::BestFinishRow>& table = scoring::state().BestFinishTable;
  // Each row is marked with its player's number. The best place could not show a mix-up between
  // Dan and Bea, as both have "1t".
  for (size_t p = 1; p <= 5; ++p) table[p].CurrentPoints = static_cast<qint32>(p);
  pool().Report.SetInt(u"ScenarioSort", 1);
  reports::WritePlayerScenariosReport();
  // The rows are sorted and put back within the same table, which must end with neither more nor
  // fewer of them.
  ASSERT_EQ(table.size(), 6u);
  for (size_t p = 1; p <= 5; ++p) EXPECT_EQ(table[p].CurrentPoints, static_cast<qint32>(p)) << p;
}

TEST_F(PlayerScenariosTest, OnlyTheFirstPlacesAndEveryPlayerWhateverTheListingFilter) {
  pool().Report.SetText(u"Report13BreakType", "P");
  // The limit is on places, not on players: 1t, 1t, 2 and 3 let four players through, and only Eve
  // with 4 drops out.
  pool().Report.SetInt(u"Report13PlaceCount", 3);
  // This filter belongs to the player listing. The scenarios report must still cover everyone, and
  // the check further down expects the setting unchanged afterwards.
  pool().Report.SetText(u"Report5PrintType", "4");
  for (int row = 1; row <= 5; ++row) pool().Players.PlayersInfo4.Set(row, "N");
  reports::WritePlayerScenariosReport();
  EXPECT_EQ(Listed(), QStringList({"Amy", "Bea", "Cal", "Dan"}));
  EXPECT_EQ(pool().Report.Text(u"Report5PrintType"), "4");
  // The export keeps the same limit and the same name order as the page.
  EXPECT_EQ(ExportOf(&reports::WritePlayerScenariosReport, "BF", "D", {"Player"}),
            "\"Amy\"\r\n\"Bea\"\r\n\"Cal\"\r\n\"Dan\"\r\n");
}

TEST_F(PlayerScenariosTest, OnPaperATallCellAddsFiftyTwips) {
  pool().Report.SetInt(u"Report13FieldWidth", 10, 1);
  pool().Players.PlayersID.Set(1, "A very long player name");  // three lines in 1080 twips
  run().PaperMode = true;
  // The recorder is emptied so that the filter below finds only cells drawn by this report.
  fakes.Paper.Clear();
  reports::WritePlayerScenariosReport();
  const QStringList drawn = fakes.Paper.CallsNamed({"PrintTextCell"}).filter("\"A very long player name\"");
  // Exactly one match shows that the wrapped name is drawn as a single cell and not line by line.
  ASSERT_EQ(drawn.size(), 1);
  // The height is three lines of 240 twips, 720 in all, and the extra 50, which makes 770.
  EXPECT_TRUE(drawn[0].endsWith(" 1080 770 wrap yes measure no shaded yes")) << drawn[0].toStdString();
}

}  // namespace
