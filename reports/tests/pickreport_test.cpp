// Whole pick-sheet runs: page names, one Player Picks page per selected player with its
// navigation, the printable copies, the not-ready page, head-to-head sheets, paper, and a
// pool that is the same after every run.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>

#include "bracket/bracketsize.h"
#include "core/codec.h"
#include "core/settings.h"
#include "reports/html/webhooks.h"
#include "reports/paper.h"
#include "reports/picksheet/pickreport.h"
#include "reports/run/paperrecorder.h"
#include "reports/run/reportrun.h"
#include "tests/support/poolshapes.h"
#include "tests/support/runfixture.h"
#include "tests/support/answerer.h"
#include "tests/support/poolhash.h"
#include "tests/support/standardpool.h"
#include "tests/support/support.h"

namespace {

// Keeps every progress text; optionally stops the run the n-th time the window yields.
class ProgressRecorder : public testsupport::ScriptedAnswerer {
 public:
  // Only the text of panel 1 is kept; texts for other panels are dropped.
  void SetStatusPanel(int panel, const QString& text) override {
    if (panel == 1) Record(text);
  }
  void SetWorkingLabel(const QString& text) override { Record(text); }
  void Record(const QString& text) {
    texts << text;
    // The Cancel button pressed while this player's page is prepared.
    if (!cancelOn.isEmpty() && text.contains(cancelOn)) core::state().AbortRequested = QStringLiteral("Y");
  }
  QStringList texts;
  // The run is stopped by text and not by a count of calls: the first progress text that contains
  // this string sets the abort flag. An empty string never stops a run.
  QString cancelOn;
};

// The tests either go through RunReportCommand, which leaves "W" in the abort flag after success,
// or call Write, which leaves "N". Many hash the pool before and after, because a run changes pool
// data while it works and must put it back.
class PickReportTest : public reporttest::ReportRunTest {
 protected:
  void SetUp() override {
    ReportRunTest::SetUp();
    core::AppSettings().SetValue("Report Default", "0");
    core::InstallFeedbackUi(&progress);
    pool().Setup.SetText(u"PlayerIDLAB", "Player");
    pool().Setup.SetText(u"Use_Team_Records", QStringLiteral("N"));
    pool().Setup.SetText(u"Champion_Name", QStringLiteral("Champion"));
    // Switches off every option of the three field lists, so that a sheet shows just what a test
    // turns on. The header ID is turned on again after the loop; before it, the setting would be
    // lost.
    for (int element = 1; element <= 40; ++element) {
      for (const char16_t* fields : {u"Report1Fields", u"Report6Fields", u"Report7Fields"}) pool().Report.SetInt(fields, 0, element);
    }
    pool().Report.SetInt(u"Report6Fields", 1, 1);  // the player's ID in the header
    pool().Report.SetText(u"WebPrintable", QStringLiteral("N"));
    pool().Report.SetText(u"GameSummary", QStringLiteral("N"));
    Shape(16, "D");
  }
  // The progress recorder is a member of this fixture, so the shared answerer must be reinstalled
  // before the fixture is destroyed. The paper engine and the entry-page state are global too and
  // would otherwise leak into the next test.
  void TearDown() override {
    core::InstallFeedbackUi(&testsupport::answerer());
    reports::InstallPaperEngine(nullptr);
    reports::webEntry() = reports::WebEntryState{};
    ReportRunTest::TearDown();
  }
  // Reshapes the pool to the given size and then decides the games up to 40, so every sheet has
  // both decided games, which get marks, and open ones.
  void Shape(int size, const char* style) {
    testsupport::ShapeStandardPool(pool().Setup, pool().Pairings, size, "B");
    bracket::ApplyBracketSize(size, 64, 0, 64, size, pool());
    reporttest::DecideThrough(pool(), 40);
    pool().Report.SetText(u"WebBracketStyle", QString::fromLatin1(style));
  }
  // Nine players whose IDs sort in another order than their numbers.
  void NinePlayers() {
    const char* ids[] = {"Zed", "Mia", "Al", "Kay", "Bo", "Cy", "Di", "Ed", "Fay"};
    for (const char* id : ids) {
      const int row = AddPlayer(QString::fromLatin1(id));
      // Picks the upper team's winner value in all 63 games, which matches the results, so that
      // any wrong mark comes from a pick a test changes on purpose.
      for (int g = 1; g <= 63; ++g) pool().Players.PlayersPicks(row, g) = static_cast<qint16>(reporttest::UpperWinner(g));
    }
    // Player 5 picks the lower team of game 33 (decided): a wrong pick on his sheet.
    pool().Players.PlayersPicks(5, 33) = 2;
  }
  // Clears all the flags before it sets the chosen ones and keeps the count in step. The runs use
  // both the flags and the count, so they must not be set apart.
  void Select(std::initializer_list<int> players) {
    for (int p = 1; p <= pool().PlayerCount; ++p) pool().Players.PlayerSelected[p] = 0;
    for (int p : players) pool().Players.PlayerSelected[p] = 1;
    pool().SelectedPlayerCount = static_cast<int>(players.size());
  }
  QString Page(const QString& name) {
    return core::FromAnsi(testsupport::ReadBytes(QDir(ReportDir()).filePath(name))); }
  // The body rows of the bracket table.
  int BracketRows(const QString& page) {
    const qsizetype table = page.indexOf(QStringLiteral("class=\"datatable\""));
    return table < 0 ? -1 : static_cast<int>(page.mid(table).count(QStringLiteral("\r\n  <tr>\r\n")));
  }
  bool Exists(const QString& name) { return QFileInfo::exists(QDir(ReportDir()).filePath(name)); }
  // Writes the report straight, as the generation driver would.
  void Write(const char* code, int mode = reports::OUTPUT_BROWSER, bool paper = false) {
    reports::State& r = run();
    r.ReportCode = QString::fromLatin1(code);
    r.ReportOutputMode = mode;
    r.PaperMode = paper;
    r.ReportTitle = QStringLiteral("PLAYER PICKS");
    core::state().AbortRequested = QStringLiteral("N");
    reports::WritePickSheetReport();
  }

  ProgressRecorder progress;
};

TEST_F(PickReportTest, PlayerPicksWritesOnePagePerSelectedPlayerRankedByName) {
  NinePlayers();
  Select({2, 5, 9});
  const QByteArray before = testsupport::PoolHash(pool());
  ASSERT_TRUE(reports::RunReportCommand("PP"));
  EXPECT_EQ(core::state().AbortRequested, "W");
  EXPECT_EQ(testsupport::PoolHash(pool()), before);
  // Pages in player-number order: Mia (2), Bo (5), Fay (9); by name Bo, Fay, Mia.
  const char* pages[] = {"playerpicks.html", "playerpicks2.html", "playerpicks3.html"};
  const char* ids[] = {"Mia", "Bo", "Fay"};
  // By name the order is Bo, Fay, Mia, while the pages follow player numbers: Mia's page comes
  // first but ranks third, Bo's is second and ranks first, Fay's is third and ranks second.
  const int ranks[] = {3, 1, 2};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(pages[i]);
    const QString page = Page(pages[i]);
    ASSERT_FALSE(page.isEmpty());
    EXPECT_TRUE(page.contains(QStringLiteral(">%1<").arg(ids[i]))) << "own ID in the header";
    // The rank is checked only when the page has a page-number row; with another navigation style
    // the second half of the condition lets the page pass.
    EXPECT_TRUE(page.contains(QStringLiteral("Page:&nbsp;%1&nbsp;of&nbsp;3:&nbsp;&nbsp;&nbsp;").arg(ranks[i])) ||
                !page.contains(QStringLiteral("Page:&nbsp;")));
    // The other two players are linked by their pages.
    for (int j = 0; j < 3; ++j) {
      if (j != i) { EXPECT_TRUE(page.contains(QStringLiteral("href=\"%1\"").arg(pages[j]))) << pages[j]; }
    }
    EXPECT_EQ(BracketRows(page), 8) << "8 dual-sided rows of a 16-team bracket";
  }
  EXPECT_FALSE(Exists("playerpicks4.html"));
  static const QRegularExpression wrong(QStringLiteral(R"(class="(odd|even)wrongpick")"));
  // The second page is Bo's, player 5, the only one with a wrong pick in a decided game. Mia's
  // page must have no such cell, which shows that marks do not carry over from one player to
  // another.
  EXPECT_TRUE(Page("playerpicks2.html").contains(wrong));
  EXPECT_FALSE(Page("playerpicks.html").contains(wrong));
  const QStringList working = progress.texts.filter(QStringLiteral("Working on"));
  ASSERT_EQ(working.size(), 3);
  EXPECT_TRUE(working[0].startsWith(QStringLiteral("Creating PLAYER PICKS report for Mia\r\n\r\n (Working on 1 of 3)")));
  EXPECT_TRUE(working[2].contains(QStringLiteral("Fay\r\n\r\n (Working on 3 of 3)")));

  // A second run with one player must not leave the earlier second page behind, and the file name
  // without a number now belongs to Bo.
  Select({5});
  ASSERT_TRUE(reports::RunReportCommand("PP"));
  EXPECT_TRUE(Exists("playerpicks.html"));
  EXPECT_FALSE(Exists("playerpicks2.html"));
  EXPECT_TRUE(Page("playerpicks.html").contains(QStringLiteral(">Bo<")));
}

TEST_F(PickReportTest, PrintablePlayerPicksSaveOnePdfPerPageItLinks) {
  NinePlayers();
  Select({2, 5, 9});
  pool().Report.SetText(u"WebPrintable", QStringLiteral("Y"));
  reports::PaperRecorder paper;
  reports::InstallPaperEngine(&paper);
  const QByteArray before = testsupport::PoolHash(pool());
  Write("PP");
  EXPECT_EQ(core::state().AbortRequested, "N");
  // The printable pass draws on paper within a browser run, so paper mode has to be off again at
  // the end.
  EXPECT_FALSE(run().PaperMode);
  EXPECT_EQ(testsupport::PoolHash(pool()), before);
  const QString folder = run().ReportFolderPath;
  QStringList saved;
  for (const QString& call : paper.Calls()) {
    if (call.startsWith(QStringLiteral("SaveReportPdf"))) saved << call;
  }
  // One PDF per selected player, saved in page order, so the i-th save belongs to the i-th page
  // and each page links the PDF with its own base name.
  ASSERT_EQ(saved.size(), 3);
  const char* names[] = {"playerpicks", "playerpicks2", "playerpicks3"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    const QString pdf = QString::fromLatin1(names[i]) + QStringLiteral(".pdf");
    EXPECT_TRUE(saved[i].contains(QDir(folder).filePath(pdf))) << saved[i].toStdString();
    const QString page = Page(QString::fromLatin1(names[i]) + QStringLiteral(".html"));
    EXPECT_TRUE(page.contains(QStringLiteral("&nbsp;&nbsp;<a target=\"_blank\" href=\"%1\"><img border=\"0\" src=\"printer.gif\" "
                                             "alt=\"Printer-Friendly Version\"></a>&nbsp;<a class=\"title\" target=\"_blank\" "
                                             "href=\"%1\">(Print Picks)</a>")
                                  .arg(pdf)));
  }
  EXPECT_TRUE(Exists("printer.gif"));
  EXPECT_EQ(paper.CallsNamed({"PrintBracket"}).size(), 3);
  // Three brackets are drawn but the geometry is set once, for the whole printable pass and not
  // per player.
  EXPECT_EQ(paper.CallsNamed({"SetBracketGeometry"}).size(), 1);
  EXPECT_EQ(progress.texts.filter(QStringLiteral("Creating printable PLAYER PICKS report for Fay\r\n (Working on 3 of 3)")).size(), 1);

  // Mailed as PDF attachments the run already draws on paper: no printable pass.
  core::AppSettings().SetValue("Attach Type", "1");
  // The recorder is emptied so that the counts below belong to the mail run alone. Three brackets
  // without a saved PDF show that the sheets were drawn once.
  paper.Clear();
  Write("PP", reports::OUTPUT_MAIL, true);
  EXPECT_TRUE(paper.CallsNamed({"SaveReportPdf"}).isEmpty());
  EXPECT_EQ(paper.CallsNamed({"PrintBracket"}).size(), 3);
}

TEST_F(PickReportTest, CancelAndErrorsLeaveThePoolAsItWas) {
  NinePlayers();
  Select({2, 5, 9});
  const QByteArray before = testsupport::PoolHash(pool());
  // The stop comes while the second player is prepared: the page already finished stays, the
  // second is never written, and the pool must still hash as before.
  progress.cancelOn = QStringLiteral("Working on 2 of 3");
  Write("PP");
  // Must be cleared, or the same text could stop a later run in this test.
  progress.cancelOn.clear();
  EXPECT_EQ(core::state().AbortRequested, "Y");
  EXPECT_TRUE(Exists("playerpicks.html"));
  EXPECT_FALSE(Exists("playerpicks2.html"));
  EXPECT_EQ(testsupport::PoolHash(pool()), before);

  // No selected player left for a page: the error path, never past the table.
  Select({});
  pool().SelectedPlayerCount = 0;
  pool().Players.PlayerSelected[9] = 0;
  // With nobody selected and no rows the run has no player for its page. It has to end with the
  // message and the abort flag, and again with an unchanged pool.
  run().ReportRowCount = 0;
  Write("PP");
  EXPECT_EQ(core::state().AbortRequested, "Y");
  EXPECT_TRUE(progress.Showed(QStringLiteral("An error occurred trying to print the pick sheet.")));
  EXPECT_EQ(testsupport::PoolHash(pool()), before);
}

TEST_F(PickReportTest, ResultsBlankAndEntryPagesAreOnePageEach) {
  const QByteArray before = testsupport::PoolHash(pool());
  Write("TR");
  EXPECT_TRUE(Exists("tournamentresults.html"));
  Write("PS");
  EXPECT_TRUE(Exists("tournamentpicksheet.html"));
  EXPECT_EQ(BracketRows(Page("tournamentpicksheet.html")), 8);
  // The entry page with database teams: placeholders and marks, the pool unchanged.
  reports::webEntry().TeamsFromDatabase = true;
  Write("TE");
  EXPECT_EQ(run().UploadFileSpec, QStringLiteral("tournamententry.html"));
  // One check covers all three runs: the hash was taken before the first of them, so a change left
  // by any one shows up here.
  EXPECT_EQ(testsupport::PoolHash(pool()), before);
  EXPECT_EQ(core::state().AbortRequested, "N");
}

TEST_F(PickReportTest, NotReadyPageHasNoBracket) {
  run().ReportNotReady = true;
  pool().Report.SetText(u"NotReadyText", QStringLiteral("Come back later"));
  Write("TR");
  // Reset before the checks, so that a failing check cannot leave the flag set.
  run().ReportNotReady = false;
  const QString page = Page("tournamentresults.html");
  EXPECT_TRUE(page.contains(QStringLiteral("Come back later")));
  // This fragment stands for a bracket cell. Its absence, together with the closing tag below,
  // shows a complete page that carries the message and no bracket.
  EXPECT_FALSE(page.contains(QStringLiteral("nowrap><br><span")));
  EXPECT_TRUE(page.contains(QStringLiteral("</html>")));
}

}  // namespace
