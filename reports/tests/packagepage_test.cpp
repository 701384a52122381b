// The Report Package page: the package list's reports as links in report-number order, the
// entry-page link (own or hosted, after the account check), the prefix and postfix, the
// escaped texts, and the list as section headings on paper.
#include "reports/writers/packagepage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include "core/codec.h"
#include "core/settings.h"
#include "reports/paper.h"
#include "reports/run/reportrun.h"
#include "reports/services.h"
#include "tests/support/runfixture.h"
#include "tests/support/support.h"

namespace {

// RunPage does a complete run of the one report and reads the written file back; Links reduces
// that page to its targets and texts, so most checks compare short lists instead of markup.
class PackagePageTest : public reporttest::ReportRunTest {
 protected:
  void SetUp() override {
    ReportRunTest::SetUp();
    core::AppSettings().SetValue("Report Default", "0");
  }
  // Runs the page alone and returns it ("" when it was not written).
  QString RunPage() {
    EXPECT_TRUE(reports::RunReportCommand("RP"));
    // A run that wrote its page leaves "W" here. Anything else returns an empty string, which
    // keeps a file left by an earlier run from being taken for the new page.
    if (core::state().AbortRequested != QLatin1String("W")) return {};
    // The name is put together from the current prefix and postfix, so the tests that change them
    // still read the right file.
    const QString base = pool().Setup.Text(u"FilePrefix").trimmed() + "reportpackage" +
                         pool().Setup.Text(u"FilePostfix").trimmed();
    return core::FromAnsi(testsupport::ReadBytes(QDir(ReportDir()).filePath(base + ".html")));
  }
  // The link targets and texts of the page's rows, in order.
  static QStringList Links(const QString& page) {
    // The pattern wants the link to close its table cell, so links elsewhere on the page are not
    // counted. The text part stops at the first "<", which works for escaped titles because their
    // brackets are written as entities.
    static const QRegularExpression link(QStringLiteral("<a href=\"([^\"]*)\">([^<]*)</a></td>"));
    QStringList links;
    for (auto it = link.globalMatch(page); it.hasNext();) {
      const auto m = it.next();
      links << m.captured(1) + " " + m.captured(2);
    }
    return links;
  }
  // Type "A" gives the pool's own entry page and "S" the hosted one. The include flag and the
  // ready flag are both needed before the row is listed.
  void EntryPageListed(const char* type) {
    pool().Setup.SetText(u"WebDeployType", type);
    pool().Setup.SetText(u"WebDeployIncludeOnPackage", "Y");
    pool().Setup.SetText(u"WebDeployIncludeOnPackageReady", "Y");
  }
};

TEST_F(PackagePageTest, TheDefaultListLinksReportsOneToSixteenInOrder) {
  const QString page = RunPage();
  const QStringList links = Links(page);
  // The default list covers reports 1 to 16; season standings, number 17, appears just when its
  // own position is marked, as the next test shows.
  EXPECT_EQ(links, (QStringList{"tournamentpicksheet.html TOURNAMENT PICK SHEET",
                                "currentstandings.html CURRENT STANDINGS",
                                "projectedstandings.html PROJECTED STANDINGS",
                                "configurablestandings.html CONFIGURABLE STANDINGS",
                                "playerlisting.html PLAYER LISTING",
                                "playerpicks.html PLAYER PICKS",
                                "tournamentresults.html TOURNAMENT RESULTS",
                                "championssummary.html CHAMPIONS SUMMARY",
                                "tournamentscenarios.html TOURNAMENT SCENARIOS",
                                "tournamenthistory.html TOURNAMENT HISTORY",
                                "tournamentsummary.html TOURNAMENT SUMMARY",
                                "playersummary.html PLAYER SUMMARY",
                                "playerscenarios.html PLAYER SCENARIOS",
                                "tournamentrules.html TOURNAMENT RULES",
                                "tournamentprizes.html TOURNAMENT PRIZES",
                                "tournamentnews.html TOURNAMENT NEWS"}));
  EXPECT_TRUE(page.contains("   <th width=\"100%\">Report Name</th>"));
  // Rows alternate; only the first carries the width.
  EXPECT_EQ(page.count(" width=\"100%\"><a href="), 1) << page.toStdString();
  // Sixteen rows that start odd and alternate give eight of each class.
  EXPECT_EQ(page.count("\"oddrow\""), 8);
  EXPECT_EQ(page.count("\"evenrow\""), 8);
  EXPECT_TRUE(page.contains("</html>"));
}

TEST_F(PackagePageTest, MarkedReportsAreListedAndOthersLeftOut) {
  // The character at position n stands for report n. Only "Y" and "*" list a report: in
  // "NyX-NNNNNNNNN*NNN" the small y, the X and the dash are passed over and the star at position
  // 14 yields the rules page. Positions past the end of a short list count as unmarked.
  const struct {
    const char* name;
    const char* list;
    QStringList targets;
  } kCases[] = {
      {"not ready is still linked", "*NNNNNNNNNNNNNNNN", {"tournamentpicksheet.html"}},
      {"season standings", "NNNNNNNNNNNNNNNNY", {"seasonstandings.html"}},
      {"anything else is out", "NyX-NNNNNNNNN*NNN", {"tournamentrules.html"}},
      {"a short list", "NY", {"currentstandings.html"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    pool().Report.SetText(u"PackageList", c.list);
    QStringList targets;
    // Link texts contain blanks but the targets do not, so the part before the first blank is the
    // target.
    for (const QString& link : Links(RunPage())) targets << link.section(' ', 0, 0);
    EXPECT_EQ(targets, c.targets);
  }
}

TEST_F(PackagePageTest, ReportLinksTakePrefixAndPostfixTheOwnEntryPageDoesNot) {
  pool().Report.SetText(u"PackageList", "NY");
  pool().Setup.SetText(u"FilePrefix", "pre_");
  pool().Setup.SetText(u"FilePostfix", "_post");
  pool().Setup.SetText(u"WebDeployTitle", "Picks & <b>More</b>");
  EntryPageListed("A");
  const QString page = RunPage();
  // The entry page comes before the reports, keeps its plain file name, and has its title escaped.
  EXPECT_EQ(Links(page), (QStringList{"tournamententry.html Picks &amp; &lt;b&gt;More&lt;/b&gt;",
                                      "pre_currentstandings_post.html CURRENT STANDINGS"}));
  // The entry row counts as a row: the report row after it is even.
  EXPECT_EQ(page.count("\"evenrow\""), 1);
  // Listed only when the entry page is also ready.
  pool().Setup.SetText(u"WebDeployIncludeOnPackageReady", "N");
  EXPECT_EQ(Links(RunPage()).size(), 1);
}

TEST_F(PackagePageTest, TheHostedEntryPageNeedsTheAccount) {
  pool().Report.SetText(u"PackageList", "Y");
  pool().Setup.SetInt(u"WebPoolID", 4711);
  EntryPageListed("S");
  QStringList calls;
  bool verifies = false;
  // The hook reads the local variable by reference, so the same hook refuses in the first run and
  // agrees in the second.
  reports::runHooks().RequireAccount = [&] {
    calls << "RequireAccount";
    return verifies;
  };
  reports::runHooks().HostedEntryUrl = [&](const QString& id) {
    calls << "HostedEntryUrl " + id;
    return QStringLiteral("https://host.example/2013.html?t=1&p=") + id + "&c=9";
  };
  // After a refusal no page is written and the run is aborted. The recorded calls prove that the
  // address is not even asked for, so the check must stay ahead of it.
  EXPECT_EQ(RunPage(), "");
  EXPECT_EQ(core::state().AbortRequested, "Y");
  EXPECT_EQ(calls, QStringList{"RequireAccount"});

  verifies = true;
  calls.clear();
  const QStringList links = Links(RunPage());
  EXPECT_EQ(calls, (QStringList{"RequireAccount", "HostedEntryUrl 4711"}));
  ASSERT_EQ(links.size(), 2);
  // The hook returns bare ampersands; the page has to write them as entities inside the attribute.
  EXPECT_EQ(links[0], "https://host.example/2013.html?t=1&amp;p=4711&amp;c=9 ENTER YOUR PICKS");

  // Without the hosted service there is no account to verify.
  reports::runHooks().RequireAccount = nullptr;
  // A missing hook has the same outcome as a refused account: no page.
  EXPECT_EQ(RunPage(), "");
}

// Records the row parity each section heading is drawn in.
class HeadingParity : public reports::PaperRecorder {
 public:
  // The parity is read at the moment of the call, since the writer flips the shared row flag as it
  // goes. The text is passed on to the base class so that the call is still recorded.
  void PrintSectionHeading(const QString& text) override {
    PaperRecorder::PrintSectionHeading(text + (reports::state().OddRow ? " odd" : " even"));
  }
};

TEST_F(PackagePageTest, OnPaperTheTitlesAreHeadingsInAlternatingColours) {
  // Reports 1, 3 and 4 are marked. The skipped report 2 does not flip the colour, so the headings
  // run odd, even, odd.
  pool().Report.SetText(u"PackageList", "YNY*");
  pool().Report.SetText(u"Report4Title", "MY <OWN> TITLE");
  // The entry page is set up to be listed, yet the expected calls hold no heading for it: on paper
  // just the report titles are printed.
  EntryPageListed("A");
  HeadingParity paper;
  reports::InstallPaperEngine(&paper);
  // The writer is called directly and not through the report command, so the report code and paper
  // mode must be set by hand.
  run().ReportCode = "RP";
  run().PaperMode = true;
  reports::WriteReportPackagePage();
  // The recorder is a local object, so the fixture's paper engine is put back before it goes out
  // of scope.
  reports::InstallPaperEngine(&fakes.Paper);
  EXPECT_NE(core::state().AbortRequested, "Y");
  EXPECT_EQ(paper.CallsNamed({"PrintSectionHeading", "WritePaperHeader", "WritePaperFooter"}),
            (QStringList{"WritePaperHeader RP", "PrintSectionHeading \"TOURNAMENT PICK SHEET odd\"",
                         "PrintSectionHeading \"PROJECTED STANDINGS even\"",
                         "PrintSectionHeading \"MY <OWN> TITLE odd\"", "WritePaperFooter RP"}));
}

}  // namespace
