// The report package run over the real report run and writers, on small pools: the
// deadline hold-back, pools without players, each report's prerequisites and their
// messages, the cancel, a failure part-way, and the package on paper. After every run the
// stored package list and top-players switch are as they were.
#include "web/site/package.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <optional>

#include "core/feedback.h"
#include "core/working.h"
#include "tests/support/answerer.h"
#include "tests/support/bytes.h"
#include "web/site/tests/sitefixture.h"

namespace {

using testsupport::answerer;

const char* const kNotReadyText = "This report is not yet available.";

// Each test shapes a small pool, runs BuildSite or RunPackage, and checks what the run leaves: the
// pages in the folder, the messages the answerer was shown, the abort mark and the stored
// settings. The mark is W after a run that went through, even one that skipped reports, and Y
// after one that was cancelled, failed or had nothing to print.
class PackageRunTest : public sitetest::SiteTest {
 protected:
  void ExpectStoredSettingsKept(const char* list, const char* topPlayers = "Y") {
    // The stored list comes back filled with blanks to 25 characters, so the 17 marks of a test's
    // list are padded by eight before they are compared.
    EXPECT_EQ(pool().Report.Text(u"PackageList"), QString::fromLatin1(list).leftJustified(25));
    EXPECT_EQ(pool().Setup.Text(u"WebSiteIncludeTopPlayers"), QLatin1String(topPlayers));
  }
  // The targets of the index page's own links, in order.
  static QStringList IndexLinks(const QString& folder) {
    // The bar of links is cut out first, so that only the links in the body of the index are
    // counted. The dot does not match a line break, so the pattern relies on the bar being written
    // on one line.
    static const QRegularExpression bar(QStringLiteral("<td class=\"links\">.*?</table><p>"));
    static const QRegularExpression link(QStringLiteral("<a href=\"([^\"]*)\">"));
    const QString page = Page(folder, "reportpackage.html").remove(bar);
    QStringList targets;
    for (auto it = link.globalMatch(page); it.hasNext();) {
      const QString target = it.next().captured(1);
      if (!target.contains("://")) targets << target;  // the footer's link to the maker
    }
    return targets;
  }
};

TEST_F(PackageRunTest, TheDeadlineHoldsTheChosenReportsBackOnlyWhileItIsAhead) {
  // The deadline is 7:30 PM on March 14. One second before it still holds the reports back; the
  // very moment does not, so the comparison is strict.
  const struct {
    const char* name;
    const char* time;
    const char* now;
    bool heldBack;
  } kCases[] = {
      {"a minute before", "7:30:00 PM", "2013-03-14T19:29:00", true},
      {"a second before, older time form", "7:30 PM", "2013-03-14T19:29:59", true},
      {"exactly at the deadline", "7:30:00 PM", "2013-03-14T19:30:00", false},
      {"a day after", "7:30:00 PM", "2013-03-15T19:30:00", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Package("YYNNNNNNNNNNNNNNN");
    AddScoredPlayer("Ann", 3);
    AddScoredPlayer("Bob", 2);
    pool().Setup.SetText(u"EntryDeadline", "Y");
    pool().Setup.SetText(u"EntryDeadlineDate", "3/14/2013");
    pool().Setup.SetText(u"EntryDeadlineTime", c.time);
    // The first mark holds back the current standings. The pick sheet has no mark in this list and
    // is expected in every case.
    pool().Report.SetText(u"PlayerPackageList", "YNNNNNNNNNNY");
    testsupport::SetNow(testsupport::At(c.now));
    BuildSite();
    EXPECT_EQ(Aborted(), QStringLiteral("W"));
    EXPECT_TRUE(Has(SiteDir(), "tournamentpicksheet.html"));
    EXPECT_EQ(Has(SiteDir(), "currentstandings.html"), !c.heldBack);
    EXPECT_EQ(Page(SiteDir(), "default.html").contains("TOP PLAYERS IN"), !c.heldBack);
    // The file, the home page's block and the index link have to agree: a report held back leaves
    // no link to a page that was not written.
    EXPECT_EQ(IndexLinks(SiteDir()).contains("currentstandings.html"), !c.heldBack);
    // The standings keep their Y in the stored list even when held back. The hold-back is for this
    // run only, and the next run after the deadline finds the manager's choice unchanged.
    ExpectStoredSettingsKept("YYNNNNNNNNNNNNNNN");
    EXPECT_TRUE(answerer().Boxes().empty()) << answerer().Prompts().join("\n").toStdString();
  }
}

TEST_F(PackageRunTest, ADeadlineThatCannotBeReadIsTheRunsFailure) {
  Package("YYNNNNNNNNNNNNNNN");
  AddScoredPlayer("Ann", 3);
  pool().Setup.SetText(u"EntryDeadline", "Y");
  // Dots are not among the forms that can be read. The run stops rather than guess whether the
  // deadline has passed, and it does so before a single page is in the folder.
  pool().Setup.SetText(u"EntryDeadlineDate", "14.3.2013");
  pool().Setup.SetText(u"EntryDeadlineTime", "19:30");
  RunPackage();
  EXPECT_EQ(Aborted(), QStringLiteral("Y"));
  EXPECT_TRUE(answerer().Showed("Error trying to generate the Report Package.\n\nError: 13/Type mismatch"));
  EXPECT_TRUE(Pages(PackageDir()).isEmpty());
  ExpectStoredSettingsKept("YYNNNNNNNNNNNNNNN");
}

TEST_F(PackageRunTest, WithoutPlayersNotReadyPagesStandInForThePlayerReports) {
  pool().Report.SetText(u"NotReady", "3");
  BuildSite();
  EXPECT_EQ(Aborted(), QStringLiteral("W"));
  const QStringList notReady = {"currentstandings.html", "projectedstandings.html", "configurablestandings.html",
                                "playerlisting.html",    "playerpicks.html",        "championssummary.html",
                                "tournamentscenarios.html", "tournamentsummary.html", "playersummary.html",
                                "playerscenarios.html"};
  const QStringList normal = {"tournamentpicksheet.html", "tournamentresults.html", "tournamenthistory.html",
                              "tournamentrules.html",     "tournamentprizes.html",  "tournamentnews.html"};
  for (const QString& page : notReady) {
    SCOPED_TRACE(page.toStdString());
    EXPECT_TRUE(Page(SiteDir(), page).contains(kNotReadyText));
  }
  for (const QString& page : normal) {
    SCOPED_TRACE(page.toStdString());
    ASSERT_TRUE(Has(SiteDir(), page));
    EXPECT_FALSE(Page(SiteDir(), page).contains(kNotReadyText));
  }
  EXPECT_EQ(IndexLinks(SiteDir()).size(), 16);
  for (const QString& page : notReady + normal) EXPECT_TRUE(IndexLinks(SiteDir()).contains(page)) << page.toStdString();
  // The home page links only what was produced.
  const QString home = Page(SiteDir(), "default.html");
  EXPECT_TRUE(home.contains("<a href=\"tournamentresults.html\">"));
  EXPECT_FALSE(home.contains("<a href=\"currentstandings.html\">"));
  EXPECT_TRUE(answerer().Boxes().empty()) << answerer().Prompts().join("\n").toStdString();
  ExpectStoredSettingsKept("YYYYYYYYYYYYYYYYN");
}

TEST_F(PackageRunTest, WithoutPlayersAndNothingElseThePackageSaysNothingIsAvailable) {
  const struct {
    const char* name;
    const char* notReady;
    const char* list;
    QStringList pages;
    QStringList messages;
  } kCases[] = {
      {"silent leave-out with reports left", "2", "YYNNYNNNNNNNNNNNN", {"reportpackage.html", "tournamentpicksheet.html"}, {}},
      {"silent leave-out, nothing left", "2", "NYNNYNNNNNNNNNNNN", {},
       {"There are no reports available to be printed in the Report Package."}},
      {"told leave-out, nothing left", "1", "NYNNNNNNNNNNNNNNN", {},
       {"There are no players.\n\nAny reports that require players to be entered will be skipped.",
        "There are no reports available to be printed in the Report Package."}},
      {"only a not-ready page", "3", "NYNNNNNNNNNNNNNNN", {"currentstandings.html"},
       {"There are no reports available to be printed in the Report Package."}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // The prompts are compared as a whole list, so messages from the case before must be gone.
    answerer().Clear();
    pool().Report.SetText(u"NotReady", c.notReady);
    Package(c.list);
    RunPackage();
    EXPECT_EQ(Pages(PackageDir()), c.pages);
    EXPECT_EQ(answerer().Prompts(), c.messages);
    // This shortcut holds because each case with messages here ends with the one that says nothing
    // is available. Messages alone do not abort a run, as the next test shows.
    EXPECT_EQ(Aborted(), c.messages.isEmpty() ? QStringLiteral("W") : QStringLiteral("Y"));
    ExpectStoredSettingsKept(c.list);
  }
}

TEST_F(PackageRunTest, EachReportsOwnPrerequisitesAndWhenTheyAreTold) {
  // The prompts are compared whole, so every text here has to match the run's wording character
  // for character.
  const QString skipped = "\n\nThis report will be skipped.";
  const QString impossible = "Tourament Scenarios - An impossible Finals situation exists in your pool.  You have a "
                             "champion selected but do not have two teams playing in the final.  Please correct this "
                             "before proceeding." + skipped;
  const QString shortNames = "Player Summary - The Player Summary report requires that you enter team short names in "
                             "the Pairings.  No short names were found so the report cannot be printed." + skipped;
  const QString champions =
      "The Champions Summary report is not available for Round By Round RePick Pool tournaments." + skipped;
  // With 2 a report that does not apply to the pool is left out silently, as the round by round
  // case shows, but impossible finals and missing short names are told all the same, since the
  // manager can correct them.
  const struct {
    const char* name;
    const char* notReady;
    std::function<void(PackageRunTest&)> shape;
    const char* list;
    QStringList messages;
    const char* leftOut;
  } kCases[] = {
      {"impossible finals and no short names, told even with 2", "2",
       [](PackageRunTest& t) {
         // Games 61 and 62 stay undecided, so the final lacks its teams while game 63 is given a
         // winner. The later case without this step gets the other message, that the finalists are
         // not determined yet.
         reporttest::DecideThrough(t.pool(), 60);
         t.pool().Pairings.SetWinner(63, 0);
         for (int slot = 1; slot <= 64; ++slot) t.pool().Pairings.SetShortName(slot, "");
       },
       "YNNNNNNNYNNYNNNNN", {impossible, shortNames}, "tournamentscenarios.html"},
      {"round by round: no Champions Summary", "1", [](PackageRunTest& t) { t.pool().Setup.SetText(u"RoundByRound", "Y"); },
       "YNNNNNNYNNNNNNNNN", {champions}, "championssummary.html"},
      {"round by round, silently", "2", [](PackageRunTest& t) { t.pool().Setup.SetText(u"RoundByRound", "Y"); },
       "YNNNNNNYNNNNNNNNN", {}, "championssummary.html"},
      {"finals not decided yet", "1", [](PackageRunTest&) {}, "YNNNNNNNYNNNNNNNN",
       {"Tourament Scenarios - The teams in the Finals have not been determined yet.  This must be done before the "
        "tournament scenarios can be calculated." + skipped},
       "tournamentscenarios.html"},
      {"no season", "1", [](PackageRunTest&) {}, "YNNNNNNNNNNNNNNNY",
       {"The Season Standings report is only available on seasonal type pools."}, "seasonstandings.html"},
      {"blank news", "1", [](PackageRunTest& t) { t.pool().Setup.SetText(u"News", "   "); }, "YNNNNNNNNNNNNNNYN",
       {"Tournament News - No Tournament News were found." + skipped}, "tournamentnews.html"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    answerer().Clear();
    // With a player in the pool no report is dropped for want of players, so only the prerequisite
    // under test can leave one out.
    AddScoredPlayer("Ann", 3);
    pool().Report.SetText(u"NotReady", c.notReady);
    c.shape(*this);
    Package(c.list);
    RunPackage();
    EXPECT_EQ(answerer().Prompts(), c.messages);
    EXPECT_EQ(Aborted(), QStringLiteral("W"));
    // The pick sheet is the first mark of every list here. It keeps the package from being empty,
    // which would add a message and abort the run.
    EXPECT_TRUE(Has(PackageDir(), "tournamentpicksheet.html"));
    EXPECT_FALSE(Has(PackageDir(), c.leftOut));
    EXPECT_FALSE(IndexLinks(PackageDir()).contains(c.leftOut));
    ExpectStoredSettingsKept(c.list);
  }
}

// Stops the run, as the working window's Cancel does, once Player Picks is being written
// (after the standings: the run looks at Player Picks first, before it writes anything).
class CancelDuringPlayerPicks : public testsupport::ScriptedAnswerer {
 public:
  void ProcessEvents() override {
    const QString& code = reports::state().ReportCode;
    // Once the standings have been seen, the flag stays set. For the codes PP, ST, PP the first PP
    // passes and the Cancel comes at the second.
    standingsWritten_ = standingsWritten_ || code == QLatin1String("ST");
    if (standingsWritten_ && code == QLatin1String("PP")) core::CancelWorkingJob();
  }

 private:
  bool standingsWritten_ = false;
};

TEST_F(PackageRunTest, ACancelDuringPlayerPicksWritesNoIndexAndNoHomePage) {
  Package("YYNNNYNNNNNNNNNNN");
  for (int i = 1; i <= 3; ++i) AddScoredPlayer(QStringLiteral("Player %1").arg(i), i);
  QDir().mkpath(SiteDir());
  // Stands for a page of an earlier build. The run writes standings of its own before the Cancel,
  // so this text would be gone if they had reached the folder.
  testsupport::WriteBytes(QDir(SiteDir()).filePath("currentstandings.html"), "the last build's standings");
  CancelDuringPlayerPicks ui;
  core::InstallFeedbackUi(&ui);
  // No real window is open, so the test sets the mark itself. It clears it after the build,
  // because the state is shared with the tests that follow.
  core::state().WorkingWindowActive = true;
  BuildSite();
  core::state().WorkingWindowActive = false;
  // The answerer goes back in place before ui, a local of this test, is destroyed; otherwise the
  // installed pointer would outlive its object.
  core::InstallFeedbackUi(&answerer());
  EXPECT_EQ(Aborted(), QStringLiteral("Y"));
  // The pages written before the Cancel never take the last build's place.
  EXPECT_EQ(testsupport::ReadBytes(QDir(SiteDir()).filePath("currentstandings.html")), "the last build's standings");
  EXPECT_EQ(Pages(SiteDir()), QStringList{"currentstandings.html"});
  // A Cancel is the user's own act, so no message follows it, unlike a failure.
  EXPECT_TRUE(ui.Boxes().empty()) << ui.Prompts().join("\n").toStdString();
  ExpectStoredSettingsKept("YYNNNYNNNNNNNNNNN");
}

TEST_F(PackageRunTest, AFailurePartWayIsSaidAndPutsTheStoredSettingsBack) {
  Package("YYNNNNNNNNNNNNNNN");
  AddScoredPlayer("Ann", 3);
  // The deadline changes the working marks and the top-players switch first.
  pool().Setup.SetText(u"EntryDeadline", "Y");
  pool().Setup.SetText(u"EntryDeadlineDate", "3/15/2013");
  pool().Setup.SetText(u"EntryDeadlineTime", "8:00:00 AM");
  // The entry page cannot be copied: its name in the site folder is taken by a folder.
  pool().Setup.SetText(u"WebDeployType", "B");
  pool().Setup.SetText(u"WebDeployIncludeOnPackage", "Y");
  pool().Setup.SetText(u"WebDeployIncludeOnPackageReady", "Y");
  // The entry page does exist at its source, so what fails is the copy into the site folder and
  // not the search for the page.
  testsupport::WriteBytes(QDir(pool().Setup.Text(u"WebFolderDir").trimmed()).filePath("tournamententry.html"), "<p>");
  QDir().mkpath(QDir(SiteDir()).filePath("tournamententry.html"));
  BuildSite();
  EXPECT_EQ(Aborted(), QStringLiteral("Y"));
  ASSERT_EQ(answerer().Prompts().size(), 1);
  // Only the beginning is compared; what follows the prefix depends on the failure itself.
  EXPECT_TRUE(answerer().Prompts()[0].startsWith("Error trying to generate the web site.\n\nError: "));
  EXPECT_FALSE(Has(SiteDir(), "reportpackage.html"));
  ExpectStoredSettingsKept("YYNNNNNNNNNNNNNNN");
}

// The disk fills when the page whose progress text begins with `from` is started ("": at
// once): from then on every write fails as on a full disk.
class DiskFullFrom : public testsupport::ScriptedAnswerer {
 public:
  explicit DiskFullFrom(QString from) : from_(std::move(from)) {
    // With an empty text the limit is in force as soon as the object exists, even before it is
    // installed as the user interface.
    if (from_.isEmpty()) full_.emplace(0);
  }
  void SetStatusPanel(int panel, const QString& text) override {
    ScriptedAnswerer::SetStatusPanel(panel, text);
    // The limit is set once and then stays for the life of this object, so later progress texts
    // that begin the same way change nothing.
    if (!full_ && text.startsWith(from_)) full_.emplace(0);
  }
  // Lets the test prove that the progress text was really met. If its wording changed, the disk
  // would never fill and the build would simply succeed.
  bool Filled() const { return full_.has_value(); }

 private:
  QString from_;
  std::optional<testsupport::FileSizeLimit> full_;
};

// Every file of a folder, hidden ones too, each with its size and a digest of its bytes.
QStringList FolderFiles(const QString& folder) {
  QStringList files;
  // Hidden files are listed so that a temporary file left behind shows up as a difference. Folders
  // inside this one are not looked at.
  for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
    const QByteArray bytes = testsupport::ReadBytes(QDir(folder).filePath(name));
    files << name + QStringLiteral(" %1 ").arg(bytes.size()) +
                 QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(12));
  }
  return files;
}

// A site or package build that cannot write its first page or its last leaves the last
// build's folder as it was, byte for byte, with nothing of its own beside it; the next build
// that can write puts its pages in place and takes away the pages no report writes now.
TEST_F(PackageRunTest, ABuildThatFailsLeavesTheLastBuildWhole) {
  // The first page and the last are the two ends of a run: at the first nothing has been written
  // yet, at the last nearly everything has, and neither may touch the folder.
  const struct {
    const char* name;
    bool site;
    const char* fullFrom;
  } kCases[] = {
      {"site, first page", true, ""},
      {"site, last page", true, "Creating file(s) for the web site"},
      {"package, first page", false, ""},
      {"package, last page", false, "Creating file(s) for the REPORT PACKAGE report"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    answerer().Clear();
    Package("YYNNNYNNNNNNNNNNN");
    AddScoredPlayer("Ann", 3);
    AddScoredPlayer("Bob", 2);
    // The same build runs three times in each case: once to make the last build, once on the full
    // disk, and once more when writing works again.
    const auto build = [&] { c.site ? BuildSite() : RunPackage(); };
    build();
    ASSERT_EQ(Aborted(), QStringLiteral("W"));
    const QString folder = c.site ? SiteDir() : PackageDir();
    // The page of a report an earlier build wrote and the next one leaves out.
    testsupport::WriteBytes(QDir(folder).filePath("playerlisting.html"), "the last build's listing");
    const QStringList before = FolderFiles(folder);
    const QByteArray standings = testsupport::ReadBytes(QDir(folder).filePath("currentstandings.html"));
    ASSERT_TRUE(Has(folder, "playerpicks2.html"));
    // The new player also changes the standings, which lets the last check tell the new page from
    // the old one.
    AddScoredPlayer("Cy", 1);  // one more Player Picks page to write
    {
      DiskFullFrom full(QString::fromLatin1(c.fullFrom));
      core::InstallFeedbackUi(&full);
      build();
      // Has to come before the end of the block, where full is destroyed and its limit goes with
      // it.
      core::InstallFeedbackUi(&answerer());
      EXPECT_TRUE(full.Filled());
      EXPECT_FALSE(full.Prompts().isEmpty()) << "the failure is said";
    }
    EXPECT_EQ(Aborted(), QStringLiteral("Y"));
    // One comparison covers it all: the old listing is still there, no picks page for Cy has
    // appeared, and no file has changed or been left over.
    EXPECT_EQ(FolderFiles(folder), before);
    ExpectStoredSettingsKept("YYNNNYNNNNNNNNNNN");

    build();
    EXPECT_EQ(Aborted(), QStringLiteral("W"));
    EXPECT_TRUE(Has(folder, "playerpicks3.html"));
    // The listing is not among the chosen reports, so the build that succeeds clears it away; the
    // failed one had to leave it.
    EXPECT_FALSE(Has(folder, "playerlisting.html"));
    EXPECT_NE(testsupport::ReadBytes(QDir(folder).filePath("currentstandings.html")), standings);
  }
}

TEST_F(PackageRunTest, OnPaperThePackageIsOneDocumentWithANewPageForEachReport) {
  Package("YYNNYNNNNNNNNNNNN");
  AddScoredPlayer("Ann", 3);
  AddScoredPlayer("Bob", 2);
  // The answer to the question where to save the PDF; the same name is expected in the last call
  // below.
  fakes.Paper.PdfChoice = QDir(Dir()).filePath("package.pdf");
  RunPackage("5");
  EXPECT_EQ(Aborted(), QStringLiteral("W"));
  const QStringList documents = fakes.Paper.CallsNamed({"StartPaperReport", "PaperDocument", "SaveReportPdf"});
  // Marks 1, 2 and 5 choose three reports, and each starts a new page. The index is on the page
  // the document opens with, so there are three NEW calls and not four.
  EXPECT_EQ(documents, (QStringList{"StartPaperReport", "PaperDocument NEW", "PaperDocument NEW", "PaperDocument NEW",
                                    "PaperDocument CLOSE",
                                    "SaveReportPdf \"" + fakes.Paper.PdfChoice + "\" yes"}));
  // The index comes first: its section headings name the three reports.
  const QStringList headings = fakes.Paper.CallsNamed({"PrintSectionHeading"});
  EXPECT_EQ(headings.size(), 3) << headings.join("\n").toStdString();
  // A run on paper leaves no web pages, neither in the package's folder nor in the one for single
  // reports.
  EXPECT_TRUE(Pages(PackageDir()).isEmpty());
  EXPECT_TRUE(Pages(pool().Setup.Text(u"ReportDefaultDir").trimmed()).isEmpty());
}

TEST_F(PackageRunTest, DeadlineTextsAreReadInTheirFixedForms) {
  // The clock stands at noon on March 14. A date without a time is read as the start of that day,
  // already past at noon, so it holds nothing back. 14/3/2013 fails because the month comes first
  // and there is no month 14.
  const struct {
    const char* date;
    const char* time;
    bool readable;
    bool holdsBack;
  } kCases[] = {
      {"3/14/2013", "7:30:00 PM", true, true},   {"03/14/2013", "07:30 pm", true, true},
      {"3/14/2013", "", true, false},            {"3/14/2013", "19:30", true, true},
      {"14/3/2013", "7:30 PM", false, false},    {"March 14, 2013", "7:30 PM", false, false},
      {"3/14/2013", "25:00", false, false},      {"", "", false, false},
  };
  const QDateTime now = testsupport::At("2013-03-14T12:00:00");
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.date) + " " + c.time);
    pool().Setup.SetText(u"EntryDeadline", "Y");
    pool().Setup.SetText(u"EntryDeadlineDate", c.date);
    pool().Setup.SetText(u"EntryDeadlineTime", c.time);
    // Starts as true so that the rows that cannot be read prove something: the function has to set
    // it to false even when it returns an error.
    bool holds = true;
    EXPECT_EQ(website::DeadlineHoldsBack(pool().Setup, now, &holds).ok(), c.readable);
    EXPECT_EQ(holds, c.holdsBack);
  }
  // The texts of the last row, which could not be read, are still stored. With the switch off the
  // call succeeds all the same, so they are not looked at.
  pool().Setup.SetText(u"EntryDeadline", "N");
  bool holds = true;
  EXPECT_TRUE(website::DeadlineHoldsBack(pool().Setup, now, &holds).ok());
  EXPECT_FALSE(holds);
}

}  // namespace
