// A silent site build from end to end: what it writes and in which order, the copied entry
// page with the menu in place of its marker, a contest-server site, and a Deploy via Web
// folder that is the site folder itself.
#include "web/site/website.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include "core/log.h"
#include "core/safefile.h"
#include "tests/support/answerer.h"
#include "web/site/tests/sitefixture.h"

namespace {

using testsupport::answerer;

const char* const kBar = "<td class=\"links\"><div align=\"center\">";

class WebSiteBuildTest : public sitetest::SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    pool().Report.SetInt(u"WebStyle", 0);
    core::SetWrittenFileObserver([this](const QString& path) { written << QFileInfo(path).fileName(); });
  }
  void TearDown() override { core::SetWrittenFileObserver({}); }

  QString DeployDir() const { return pool::state().Setup.Text(u"WebFolderDir").trimmed(); }
  // The Deploy via Web wizard's page (with the menu's marker) and its style sheet.
  void DeployEntryPage(const QString& folder) {
    pool().Setup.SetText(u"WebFolderDir", folder);
    pool().Setup.SetText(u"WebDeployType", "B");
    pool().Setup.SetText(u"WebDeployIncludeOnPackage", "Y");
    pool().Setup.SetText(u"WebDeployIncludeOnPackageReady", "Y");
    pool().Report.SetInt(u"CSSStyle", 2);
    testsupport::WriteBytes(QDir(folder).filePath("tournamententry.html"), "<body>\r\n<!-- BKMENU -->\r\n<form>\r\n");
    testsupport::WriteBytes(QDir(folder).filePath("tournamententry.css"), ".x {}\r\n");
  }

  QStringList written;
};

TEST_F(WebSiteBuildTest, TheBuildWritesItsFilesInOrderEachPageWithTheMenu) {
  Package("YYNNNNNNNNNNNNNNN");
  AddScoredPlayer("Ann", 3);
  DeployEntryPage(DeployDir());
  // Pages an earlier build left: one of a report now left out, one of a game page.
  testsupport::WriteBytes(QDir(SiteDir()).filePath("playerlisting.html"), "old");
  testsupport::WriteBytes(QDir(SiteDir()).filePath("tournamentresults5.html"), "old");
  testsupport::WriteBytes(QDir(SiteDir()).filePath("notes.html"), "mine");
  written.clear();
  BuildSite();
  EXPECT_EQ(Aborted(), QStringLiteral("W"));
  EXPECT_TRUE(answerer().Boxes().empty()) << answerer().Prompts().join("\n").toStdString();
  // The files take their place together once the last page is written, in the order they
  // were written: the entry page's copy once, with its menu, the standings' images with
  // their page.
  EXPECT_EQ(written, (QStringList{"tournamententry.html", "tournamententry.css", "tournamentpicksheet.html",
                                  "currentstandings.html", "mover.gif", "loser.gif", "gaugeon.gif", "gaugeoff.gif",
                                  "gaugenone.gif", "reportpackage.html", "default.html"}));
  EXPECT_FALSE(Has(SiteDir(), "playerlisting.html"));
  EXPECT_FALSE(Has(SiteDir(), "tournamentresults5.html"));
  EXPECT_TRUE(Has(SiteDir(), "notes.html"));

  const QString entry = Page(SiteDir(), "tournamententry.html");
  EXPECT_FALSE(entry.contains("<!-- BKMENU -->"));
  EXPECT_TRUE(entry.startsWith("<body>\r\n<table border=\"0\" align=\"center\" width=\"100%\"><tr>" + QString(kBar)));
  EXPECT_TRUE(entry.endsWith("<form>\r\n\r\n"));
  // The wizard's own page keeps its marker for the next build.
  EXPECT_TRUE(Page(DeployDir(), "tournamententry.html").contains("<!-- BKMENU -->"));
  EXPECT_EQ(testsupport::ReadBytes(QDir(SiteDir()).filePath("tournamententry.css")), ".x {}\r\n");
  for (const char* page : {"tournamentpicksheet.html", "currentstandings.html", "reportpackage.html", "default.html"}) {
    SCOPED_TRACE(page);
    const QString text = Page(SiteDir(), page);
    EXPECT_EQ(text.count(kBar), 1);
    EXPECT_TRUE(text.contains("<a href=\"tournamententry.html\">ENTER YOUR PICKS</a>"));
  }
  EXPECT_EQ(website::state().SiteMenu.size(), 3u);
  EXPECT_EQ(reports::state().PagePath, QDir(SiteDir()).filePath("default.html"));
}

TEST_F(WebSiteBuildTest, AContestServerSiteHasNoEntryCopyNoMenuAndItsStyleFileLast) {
  Package("YNNNNNNNNNNNNNNNN");
  DeployEntryPage(DeployDir());
  pool().ContestServerMode = true;
  pool().Setup.SetText(u"HomePageOrder", "L");
  written.clear();
  BuildSite();
  EXPECT_EQ(Aborted(), QStringLiteral("W"));
  EXPECT_EQ(written, (QStringList{"tournamentpicksheet.html", "reportpackage.html", "default.html", "style.asp"}));
  EXPECT_FALSE(Has(SiteDir(), "tournamententry.html"));
  EXPECT_FALSE(Page(SiteDir(), "tournamentpicksheet.html").contains(kBar));
  const QString style = Page(SiteDir(), "style.asp");
  EXPECT_TRUE(style.startsWith("<style type=text/css>\r\n<!--\r\nA.pick:visited {color: "));
  EXPECT_TRUE(style.contains("A.pick {position:relative;}\r\n   SELECT {FONT-SIZE: xx-small}\r\n   OPTION.NoPickMade "
                             "{COLOR: red}\r\n.message"));
  EXPECT_TRUE(style.endsWith("-->\r\n</style>\r\n"));
}

TEST_F(WebSiteBuildTest, WhenTheDeployFolderIsTheSiteFolderTheMenuGoesIntoThatPage) {
  Package("YNNNNNNNNNNNNNNNN");
  DeployEntryPage(SiteDir());
  written.clear();
  BuildSite();
  EXPECT_EQ(Aborted(), QStringLiteral("W"));
  EXPECT_EQ(written, (QStringList{"tournamententry.html", "tournamentpicksheet.html", "reportpackage.html",
                                  "default.html"}));
  EXPECT_TRUE(Page(SiteDir(), "tournamententry.html").contains(kBar));

  // Left out of the site later, the page stays: it is the wizard's, not a copy.
  pool().Setup.SetText(u"WebDeployIncludeOnPackage", "N");
  BuildSite();
  EXPECT_TRUE(Has(SiteDir(), "tournamententry.html"));
}

TEST_F(WebSiteBuildTest, AnEntryPageLeftOutTakesItsStaleCopyAlong) {
  Package("YNNNNNNNNNNNNNNNN");
  DeployEntryPage(DeployDir());
  BuildSite();
  ASSERT_TRUE(Has(SiteDir(), "tournamententry.html"));
  pool().Setup.SetText(u"WebDeployIncludeOnPackage", "N");
  BuildSite();
  EXPECT_FALSE(Has(SiteDir(), "tournamententry.html"));
  EXPECT_TRUE(Has(DeployDir(), "tournamententry.html"));
}

TEST_F(WebSiteBuildTest, AnAdvancedPagesCopyPostsToItsScriptOrTheSiteLeavesItOut) {
  Package("YNNNNNNNNNNNNNNNN");
  AddScoredPlayer("Ann", 3);
  pool().Setup.SetText(u"HomePageOrder", "L");
  DeployEntryPage(DeployDir());
  pool().Setup.SetText(u"WebDeployType", "A");
  pool().Setup.SetText(u"WebScriptFile", "pickentry.pl");
  testsupport::WriteBytes(QDir(DeployDir()).filePath("tournamententry.html"),
                          "<body>\r\n<!-- BKMENU -->\r\n<form Name=PickEntry method=POST action=\"pickentry.pl\" "
                          "onsubmit=\"return VerifyPage()\">\r\n");
  // The site goes up by FTP; the script's place is known only from its full address.
  pool().Setup.SetText(u"FTPHostName", "ftp.pool.example");
  pool().Setup.SetText(u"FTPWebSite", "Y");
  pool().Setup.SetText(u"WebScriptPath", "https://pool.example/cgi-bin");
  BuildSite();
  EXPECT_TRUE(Page(SiteDir(), "tournamententry.html")
                  .contains("action=\"https://pool.example/cgi-bin/pickentry.pl\" onsubmit="));
  EXPECT_TRUE(Page(DeployDir(), "tournamententry.html").contains("action=\"pickentry.pl\""));
  EXPECT_TRUE(answerer().Prompts().isEmpty()) << qPrintable(answerer().Prompts().join(" | "));

  // Without it no address from the site reaches the script: the page and its links stay off
  // the site, and an unattended build says why in its log.
  pool().Setup.SetText(u"WebScriptPath", "");
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  BuildSite();
  core::state().RunMode = core::RUN_NORMAL;
  EXPECT_EQ(Aborted(), QStringLiteral("W"));
  EXPECT_FALSE(Has(SiteDir(), "tournamententry.html")) << "the copy of an earlier build goes too";
  for (const char* page : {"tournamentpicksheet.html", "reportpackage.html", "default.html"}) {
    SCOPED_TRACE(page);
    EXPECT_FALSE(Page(SiteDir(), page).contains("tournamententry.html"));
    EXPECT_TRUE(Page(SiteDir(), page).contains(kBar));
  }
  const QString log = core::FromAnsi(testsupport::ReadBytes(core::ScheduleLogPath()));
  EXPECT_EQ(log.count("The following message was displayed: The entry page is left out of the web site: "), 1)
      << qPrintable(log);
  EXPECT_FALSE(run().EntryPageLeftOut) << "for this build only";
}

TEST_F(WebSiteBuildTest, AMissingEntryPageIsToldAndTheBuildGoesOn) {
  Package("YNNNNNNNNNNNNNNNN");
  AddScoredPlayer("Ann", 3);
  DeployEntryPage(DeployDir());
  QFile::remove(QDir(DeployDir()).filePath("tournamententry.html"));
  BuildSite();
  EXPECT_EQ(Aborted(), QStringLiteral("W"));
  EXPECT_EQ(answerer().Prompts(),
            QStringList{"You have selected to include the Tournament Entry page on the Report Package, however, the "
                        "Tournament Entry file was not found.  Use the Deploy via Web option to create this page and "
                        "then run the Report Package again."});
  EXPECT_TRUE(Has(SiteDir(), "default.html"));
}

}  // namespace
