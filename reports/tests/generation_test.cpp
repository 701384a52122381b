// The generation driver: the calculations a report code needs, in their order, the one
// writer, the run state at the end and its notice, and the Tournament Scenarios pages.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/feedback.h"
#include "core/safefile.h"
#include "core/state.h"
#include "reports/run/generation.h"
#include "reports/run/linefile.h"
#include "reports/run/scenariogate.h"
#include "tests/support/poolshapes.h"
#include "tests/support/reportfixture.h"
#include "tests/support/poolhash.h"
#include "tests/support/support.h"

namespace {

// The working window as a test sees it: every label it shows and every status text, in
// order, and a hook that can press Cancel while events run.
class WorkingWindow : public testsupport::ScriptedAnswerer {
 public:
  // Labels, status texts and the test writers' own entries share this one list, so their order can
  // be checked by index.
  QStringList Log;
  // Runs each time the generation lets events through, which is the moment a user could press a
  // button.
  std::function<void()> OnEvents;
  // The base class is called first in each override, so its own record, such as WorkingLabel(),
  // stays current when the log or the hook is used.
  void SetWorkingLabel(const QString& text) override {
    ScriptedAnswerer::SetWorkingLabel(text);
    Log << text;
  }
  void SetStatusPanel(int panel, const QString& text) override {
    ScriptedAnswerer::SetStatusPanel(panel, text);
    Log << QStringLiteral("status: ") + text.trimmed();
  }
  void ProcessEvents() override {
    ScriptedAnswerer::ProcessEvents();
    if (OnEvents) OnEvents();
  }
  // Cancel sets both values. AbortRequested "Y" alone is also what a failing writer leaves;
  // WorkingCancelled tells the two apart.
  void PressCancel() {
    core::state().AbortRequested = QStringLiteral("Y");
    core::state().WorkingCancelled = true;
  }
};

class GenerationTest : public reporttest::ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    // Feedback goes to this test's own window instead of the shared answerer, so the log holds
    // nothing from elsewhere.
    core::InstallFeedbackUi(&window);
    core::state().WorkingWindowActive = true;
    for (const char* name : {"Ann", "Bob", "Cy"}) AddPlayer(QString::fromLatin1(name));
  }
  // The window is a member and dies with the fixture, so the shared answerer has to be put back
  // before that.
  void TearDown() override { core::InstallFeedbackUi(&testsupport::answerer()); }

  void Writer(const QString& code, std::function<void()> extra = {}) {
    reports::RegisterReportWriter(code, [this, code, extra] {
      window.Log << QStringLiteral("writer ") + code;
      ++pages;
      if (extra) extra();
    });
  }
  void Generate(const char* code, const char* kind = "C") {
    run().ReportCode = QString::fromLatin1(code);
    run().StandingsKind() = QString::fromLatin1(kind);
    run().ReportTitle = QStringLiteral("THE TITLE");
    reports::GenerateReports();
  }
  qsizetype IndexOf(const QString& text, qsizetype from = 0) const { return window.Log.indexOf(text, from); }

  WorkingWindow window;
  // Counts writer calls, not files on disk.
  int pages = 0;
};

TEST_F(GenerationTest, StandingsWithAScenarioColumnRunTheBestFinishThenTheStandings) {
  // With 48 of 63 games decided, 15 are open, which makes 2^15 = 32,768 scenarios and stays under
  // the limit of 40,000 set below.
  reporttest::DecideThrough(pool(), 48);
  pool().Report.SetInt(u"Report2Fields", 3, 23);
  pool().Report.SetInt(u"MaxScenarios", 40000);
  ASSERT_TRUE(reports::CheckScenarioAvailability(QStringLiteral("ST"), QStringLiteral("C"), QString(), false));
  Writer(QStringLiteral("ST"));
  // Cleared after the availability check, so index 0 is the first entry of the run itself.
  window.Log.clear();
  Generate("ST", "C");
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("W"));
  const QString creating = QStringLiteral("Creating file(s) for the THE TITLE report");
  const qsizetype first = IndexOf(creating);
  const qsizetype bestFinish = IndexOf(QStringLiteral("Calculating current standings baseline"));
  const qsizetype standings = IndexOf(QStringLiteral("Calculating Current Standings"));
  // The same label already stands at index 0, so the search for its second showing starts at the
  // standings entry.
  const qsizetype again = IndexOf(creating, standings);
  const qsizetype writer = IndexOf(QStringLiteral("writer ST"));
  EXPECT_EQ(first, 0);
  // A text that was never logged has index -1 and breaks the chain, so this checks presence as
  // well as order.
  EXPECT_TRUE(first < bestFinish && bestFinish < standings && standings < again && again < writer)
      << window.Log.join(" | ").toStdString();
  EXPECT_TRUE(scoring::state().BestFinishValid);
  EXPECT_EQ(run().StandingsKind(), QStringLiteral("C"));
  EXPECT_EQ(window.Log.last(), QStringLiteral("status: Ready"));
  EXPECT_EQ(window.Prompts(), QStringList());
}

TEST_F(GenerationTest, EachCodeRunsItsOwnCalculations) {
  struct Case {
    const char* code;
    const char* kind;
    bool paper;
    // The whole log is compared, so an extra calculation fails too. The "Creating" label returns
    // after a calculation has replaced it; PL and WS calculate nothing and show it once. Paper
    // drops the "file(s) for the" wording.
    QStringList log;
  } const kCases[] = {
      {"ST", "P", false,
       {"Creating file(s) for the THE TITLE report", "Calculating Projected Standings",
        "Creating file(s) for the THE TITLE report", "writer ST", "status: Ready"}},
      {"ST", "S", true,
       {"Creating THE TITLE report", "Calculating Season Standings", "Creating THE TITLE report", "writer ST",
        "status: Ready"}},
      {"TS", "C", false,
       {"Creating file(s) for the THE TITLE report", "Determining player pick distribution",
        "Creating file(s) for the THE TITLE report", "writer TS", "status: Ready"}},
      {"PL", "C", false, {"Creating file(s) for the THE TITLE report", "writer PL", "status: Ready"}},
      {"WS", "C", false, {"Creating file(s) for the web site", "writer WS", "status: Ready"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.code) + c.kind);
    window.Log.clear();
    // Resetting the label writes a log entry of its own, so the log is cleared again afterwards.
    window.SetWorkingLabel(QString());
    window.Log.clear();
    Writer(QString::fromLatin1(c.code));
    run().PaperMode = c.paper;
    Generate(c.code, c.kind);
    EXPECT_EQ(window.Log, c.log);
    EXPECT_EQ(core::state().AbortRequested, QStringLiteral("W"));
  }
}

TEST_F(GenerationTest, APackageRunsTheBestFinishOnceForAllItsStandings) {
  reporttest::DecideThrough(pool(), 48);
  pool().Report.SetInt(u"Report2Fields", 3, 23);
  pool().Report.SetInt(u"Report4Fields", 3, 25);
  pool().Report.SetInt(u"MaxScenarios", 40000);
  Writer(QStringLiteral("ST"));
  ASSERT_TRUE(reports::CheckScenarioAvailability(QStringLiteral("RP"), QString(), QStringLiteral("X"), true));
  // In package mode the best finish from the first run serves the second, so its label appears
  // once for kinds C and A together. With the mode at "N" below, the same two runs show it twice.
  run().ReportPackageMode = QStringLiteral("Y");
  Generate("ST", "C");
  Generate("ST", "A");
  EXPECT_EQ(window.Log.count(QStringLiteral("Calculating current standings baseline")), 1);
  EXPECT_EQ(pages, 2);

  // Single runs compute it each time.
  window.Log.clear();
  run().ReportPackageMode = QStringLiteral("N");
  Generate("ST", "C");
  Generate("ST", "A");
  EXPECT_EQ(window.Log.count(QStringLiteral("Calculating current standings baseline")), 2);
}

TEST_F(GenerationTest, ANotReadyReportSkipsItsCalculations) {
  reporttest::DecideThrough(pool(), 48);
  pool().Report.SetInt(u"Report2Fields", 3, 23);
  Writer(QStringLiteral("ST"));
  Writer(QStringLiteral("BF"));
  // The setup has the scenario column that makes the first test calculate, yet with this flag no
  // "Calculating" label may appear. Both writers still run, so a not ready report does get its
  // page.
  run().ReportNotReady = true;
  Generate("ST", "C");
  Generate("BF");
  EXPECT_EQ(window.Log.filter("Calculating"), QStringList());
  EXPECT_EQ(pages, 2);
}

TEST_F(GenerationTest, CancelEndsWithoutNoticeAndAWriterErrorWithIt) {
  Writer(QStringLiteral("ST"));
  // Cancel comes at the first chance events get, before the writer is reached, so no page is
  // counted.
  window.OnEvents = [this] { window.PressCancel(); };
  Generate("ST", "C");
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("Y"));
  EXPECT_EQ(pages, 0);
  EXPECT_EQ(window.Prompts(), QStringList());
  EXPECT_EQ(window.Log.last(), QStringLiteral("status: Ready"));

  window.OnEvents = nullptr;
  // Without this reset the writer's "Y" below would look like another cancel, and the notice this
  // half expects would not appear.
  core::state().WorkingCancelled = false;
  Writer(QStringLiteral("PL"), [] { core::state().AbortRequested = QStringLiteral("Y"); });
  Generate("PL");
  EXPECT_EQ(window.Prompts(), QStringList{QStringLiteral("The report was not printed.")});
  EXPECT_EQ(window.Log.last(), QStringLiteral("status: Ready"));
  EXPECT_EQ(window.Pointer(), core::POINTER_DEFAULT);
}

TEST_F(GenerationTest, TournamentScenariosWriteAPageForEachWayTheFinalsCanEnd) {
  // Each open game doubles the pages: two semifinals and the final give 2 x 2 x 2 = 8, one
  // semifinal and the final 4, the final alone 2.
  struct Case {
    const char* name;
    int decided;
    int pages;
  } const kCases[] = {{"both semifinals open", 60, 8}, {"one semifinal open", 61, 4}, {"only the final open", 62, 2}};
  Writer(QStringLiteral("F4"));
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    pool::State& p = pool();
    // All 63 games are decided first, so each case starts from the same full pool; the loop then
    // reopens the games after c.decided, for example 61 to 63 in the first case.
    reporttest::DecideThrough(p, 63);
    for (int game = c.decided + 1; game <= 63; ++game) {
      p.Pairings.SetWinner(game, 2);
      p.Pairings.SetWinnerSpread(game, 2);
    }
    // Taken after the setup, since the run tries out results for the open games and must leave
    // none of them behind.
    const QByteArray before = testsupport::PoolHash(p);
    pages = 0;
    Generate("F4");
    EXPECT_EQ(pages, c.pages);
    EXPECT_EQ(core::state().AbortRequested, QStringLiteral("W"));
    EXPECT_EQ(testsupport::PoolHash(p), before);
  }
}

// A run's pages reach their names together at its end; during the run a page it wrote is
// there for the run itself, and a page it reads back reads as written.
TEST_F(GenerationTest, PagesTakeTheirNamesAtTheRunsEndAndReadBackDuringIt) {
  ASSERT_TRUE(QDir().mkpath(Dir()));
  const QString first = QDir(Dir()).filePath(QStringLiteral("first.html"));
  const QString second = QDir(Dir()).filePath(QStringLiteral("second.html"));
  // An older page under the first name shows whether the run replaces it too early; the second
  // name starts with no file.
  testsupport::WriteBytes(first, "the last run's page");
  QStringList readBack;
  // A fatal check inside the writer leaves only the lambda, so this starts false and is checked
  // again after the run.
  bool waitedOnItsName = false;
  Writer(QStringLiteral("PL"), [&] {
    reports::LineFile& page = reports::pageFile();
    for (const QString& path : {first, second}) {
      ASSERT_TRUE(page.Open(path).ok());
      ASSERT_TRUE(page.WriteLine(QStringLiteral("<p>") + QFileInfo(path).baseName() + QStringLiteral("</p>")).ok());
      ASSERT_TRUE(page.Close().ok());
    }
    // While the run lasts, the first name still holds the old bytes and the second does not exist
    // on disk, yet IsFileOrWaiting() already answers for it.
    waitedOnItsName = testsupport::ReadBytes(first) == "the last run's page" && !QFile::exists(second) &&
                      core::IsFileOrWaiting(second);
    // A separate LineFile opens the waiting page by its final name, as a later step of the same
    // run would.
    reports::LineFile reader;
    ASSERT_TRUE(reader.OpenForInput(second, &readBack).ok());
  });
  Generate("PL");
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("W"));
  EXPECT_TRUE(waitedOnItsName);
  EXPECT_EQ(readBack, QStringList{QStringLiteral("<p>second</p>")});
  EXPECT_EQ(testsupport::ReadBytes(first), "<p>first</p>\r\n");
  EXPECT_EQ(testsupport::ReadBytes(second), "<p>second</p>\r\n");
  // Hidden files are listed too, so a temporary file left behind under either form would show.
  EXPECT_EQ(QDir(Dir()).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(GenerationTest, ACancelAtTheThirdScenarioLeavesThePoolAsItWas) {
  pool::State& p = pool();
  reporttest::DecideThrough(p, 60);
  const QByteArray before = testsupport::PoolHash(p);
  Writer(QStringLiteral("F4"));
  window.OnEvents = [this] {
    // The label for scenario 3 appears before its writer call, so exactly two pages are counted.
    // With 60 games decided there are 8 scenarios, so no other number begins with 3.
    if (window.WorkingLabel().startsWith(QStringLiteral("Calculating standings for scenario #3"))) window.PressCancel();
  };
  run().PaperMode = true;
  Generate("F4");
  EXPECT_EQ(pages, 2);
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("Y"));
  EXPECT_EQ(window.Prompts(), QStringList());
  // The run stops in the middle of a scenario, and the results it had assumed must be taken back
  // on this path as well.
  EXPECT_EQ(testsupport::PoolHash(p), before);
}

}  // namespace
