// Where the FTP Manager puts the Deploy via Web page and its pick script, and what the web
// site's upload sends, through the program as its main() wires it: an FTP server whose tree
// lighttpd serves with CGI, Chromium posting from the pages it serves, Load Web Picks taking
// in what the script stored. A page is never published where its form posts to no script.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include "core/codec.h"
#include "core/log.h"
#include "core/paths.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "programs/bkpro2013/tests/browser/loadwebpicks.h"
#include "programs/bkpro2013/tests/modalacts.h"
#include "programs/bkpro2013/tests/wiredprogram.h"
#include "reports/html/webhooks.h"
#include "tests/support/answerer.h"
#include "tests/support/browsersession.h"
#include "tests/support/desktop.h"
#include "tests/support/peers.h"
#include "tests/support/standardpool.h"
#include "tests/support/support.h"
#include "ui/main/frmMain.h"
#include "web/deploy/generate.h"
#include "web/forms/Web.h"
#include "web/scripts/pickscript.h"

namespace {

using testsupport::answerer;
using testsupport::BrowserSession;

const char* const kSiteFtpUser = "poolftp";
const char* const kSiteFtpPassword = "ftp-Secret1";
const char* const kSiteEntriesFile = "playerpicks.bkw";

class SiteUploadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!session().Unavailable().isEmpty()) GTEST_SKIP() << qPrintable(session().Unavailable());
    ASSERT_NO_FATAL_FAILURE(wiredtest::StartWiredMainWindow(dir_.file(QStringLiteral("program"))));

    ftp_ = std::make_unique<testsupport::FtpPeer>(QString::fromLatin1(kSiteFtpUser), QString::fromLatin1(kSiteFtpPassword));
    ASSERT_TRUE(ftp_->Started());
    QDir().mkpath(ftp_->Root());
    server_ = std::make_unique<testsupport::WebServerPeer>(ftp_->Root(), QStringList(),
                                                           webscripts::LighttpdDenyRule(QString::fromLatin1(kSiteEntriesFile)));
    if (!server_->Started()) GTEST_SKIP() << qPrintable(server_->Why());
    NewAdvancedPool();
  }
  void TearDown() override {
    wiredtest::EndWiredMainWindow();
  }

  static BrowserSession& session() { return BrowserSession::Shared(); }
  static pool::SetupRecord& SetupRec() { return pool::state().Setup; }

  // A 64-team pool whose Advanced page and Perl script go up by FTP, the page into "site"
  // and the script into "cgi", with the site after them into "site"; the entries are stored
  // in "data" beside them.
  void NewAdvancedPool() {
    poolops::NewPool();
    testsupport::ShapeStandardPool(pool::state().Setup, pool::state().Pairings, 64, "B");
    wiredtest::UseFtpLogin(*ftp_, QString::fromLatin1(kSiteFtpUser), QString::fromLatin1(kSiteFtpPassword));
    pool::SetupRecord& s = SetupRec();
    s.SetInt(u"FTPPrompt", 2);
    s.SetText(u"FTPLaunchIt", QStringLiteral("N"));
    s.SetInt(u"FTPUploadImages", 2);
    s.SetText(u"FTPWebDeploy", QStringLiteral("Y"));
    s.SetText(u"FTPWebSite", QStringLiteral("Y"));
    s.SetText(u"FTPRemoteDir", QStringLiteral("/site"));
    s.SetText(u"FTPRemoteScriptDir", QStringLiteral("/cgi"));
    s.SetText(u"FTPRelatedURL", server_->Url(QStringLiteral("/site")));
    s.SetText(u"WebDeployType", QStringLiteral("A"));
    s.SetText(u"WebDeployTitle", QStringLiteral("ENTER YOUR PICKS"));
    s.SetText(u"WebScriptFile", QStringLiteral("pickentry.pl"));
    s.SetText(u"WebPerlBin", QStringLiteral("#!/usr/bin/perl"));
    s.SetText(u"WebDataFile", QString::fromLatin1(kSiteEntriesFile));
    s.SetText(u"WebDataPath", QStringLiteral("../data/"));
    s.SetText(u"WebDeployIncludeOnPackage", QStringLiteral("Y"));
    s.SetText(u"WebDeployIncludeOnPackageReady", QStringLiteral("Y"));
    s.SetText(u"WebSiteIncludeMenu", QStringLiteral("Y"));
    s.SetText(u"WebInComments", QStringLiteral("N"));
    s.SetText(u"WebDeployViewListOnImport", QStringLiteral("N"));
    s.SetText(u"WebDeployDeadlineOnImport", QStringLiteral("N"));
    s.SetInt(u"NoDuplicateAction", 2);
    pool::state().Report.SetInt(u"WebStyle", 0);
    pool::state().Report.SetText(u"PackageList", "YNNNNNNNNNNNNNNNN");
    QDir(ftp_->Root()).mkpath(QStringLiteral("data"));
    reports::webEntry().EntryStyle = QStringLiteral("D");
  }

  // The Advanced components written into the folder as the wizard writes them, without the
  // wizard's checks (a pool deployed before its FTP settings changed); uploaded as the pool's
  // FTP settings say.
  static void Deploy(const QString& folder) {
    QDir().mkpath(folder);
    SetupRec().SetText(u"WebFolderDir", folder);
    webdeploy::DeployRun run;
    run.Method = QStringLiteral("A");
    run.DestinationFolder = folder;
    run.PageTitle = QStringLiteral("ENTER YOUR PICKS");
    run.PerlBin = QStringLiteral("#!/usr/bin/perl");
    run.UnixFormat = true;
    run.ScriptPath = SetupRec().Text(u"WebScriptPath");
    run.ScriptFile = QStringLiteral("pickentry.pl");
    run.DataPath = QStringLiteral("../data/");
    run.DataFile = QString::fromLatin1(kSiteEntriesFile);
    testsupport::DesktopRecorder desktop;
    ASSERT_TRUE(webdeploy::GenerateWebComponents(run));
  }

  // Build Web Site from the main window, its dialog's button pressed ("BUT_Ok" builds,
  // "BUT_FTP" uploads the files as they are); what the dialog said of the entry page.
  static QString BuildWebSite(const char* button = "BUT_Ok", const char* shot = nullptr) {
    QString note;
    QTimer::singleShot(0, [&note, button, shot] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      auto* label = dialog->findChild<QLabel*>(QStringLiteral("lblEntryPageNote"));
      EXPECT_NE(label, nullptr);
      if (label && label->isVisibleTo(dialog)) note = label->text();
      if (shot) testsupport::Screenshot(dialog, QString::fromLatin1(shot));
      testsupport::Click(dialog, QString::fromLatin1(button));
    });
    testsupport::DesktopRecorder desktop;
    QAction* command = ui_main::MainWindow()->Action(QStringLiteral("MNU_Tools_WebSite"));
    EXPECT_NE(command, nullptr);
    if (command) command->trigger();
    return note;
  }

  // Picks the upper team everywhere on the page that is open, names the player and submits;
  // the entries file as the script then holds it.
  QByteArray SubmitEntry(const QString& player) {
    EXPECT_TRUE(session()
                    .Eval("(() => { for (let g = 1; g <= 63; g++) { const s = document.PickEntry.elements['PICK' + g];"
                          " if (!s || !s.options) continue; s.selectedIndex = 1; PickSelected(g); } return true; })()")
                    .toBool())
        << qPrintable(session().LastError());
    EXPECT_TRUE(session().Fill("[name=PLAYERID]", player));
    EXPECT_TRUE(session().Fill("[name=TIEBREAKER]", "140"));
    EXPECT_TRUE(session().Click("[name=Submit]")) << qPrintable(session().LastError());
    EXPECT_TRUE(session().Dialogs().isEmpty());
    session().WaitLoad();
    return testsupport::ReadBytes(QDir(ftp_->Root()).filePath(QStringLiteral("data/") + QLatin1String(kSiteEntriesFile)));
  }

  // The served page's form address, as the browser resolves it.
  static QString FormAction() { return session().EvalText("document.PickEntry.action"); }

  QString Remote(const QString& path) const { return QDir(ftp_->Root()).filePath(path); }

  testsupport::TempDir dir_;
  std::unique_ptr<testsupport::FtpPeer> ftp_;
  std::unique_ptr<testsupport::WebServerPeer> server_;
};

// The page and the script go into different folders: the wizard will not write a page
// without the script's web path; with it, the uploaded page and the site's copy both post to
// the script, and Load Web Picks finds both entries.
using ScriptFolderApartThroughTheProgram = SiteUploadTest;

TEST_F(ScriptFolderApartThroughTheProgram, TheWizardAsksForTheScriptPathAndBothPagesReachTheScript) {
  const QString deployFolder = dir_.file(QStringLiteral("deploy"));
  QDir().mkpath(deployFolder);
  QStringList refused;
  int stayedOn = -1;
  int finished = -1;
  QTimer::singleShot(0, [&] {
    auto* wizard = qobject_cast<web_forms::Web*>(QApplication::activeModalWidget());
    ASSERT_NE(wizard, nullptr);
    const auto choose = [wizard](const char* option) {
      testsupport::ControlAs<QRadioButton>(wizard, QString::fromLatin1(option))->setChecked(true);
    };
    const auto type = [wizard](const char* box, const QString& text) {
      testsupport::ControlAs<QLineEdit>(wizard, QString::fromLatin1(box))->setText(text);
    };
    choose("RB_WebAdvanced");
    choose("RB_ScriptPerl");
    choose("rbFile");
    choose("RB_DropDown");
    testsupport::ControlAs<QCheckBox>(wizard, QStringLiteral("cbUnix"))->setChecked(true);
    type("TXT_ScriptPath", QString());
    ASSERT_TRUE(bkpro2013test::NextUntil(wizard, 7)) << qPrintable(answerer().Prompts().join(" | "));
    // The path page left with a blank script path: the wizard says what it needs and stays.
    answerer().Clear();
    testsupport::Click(wizard, QStringLiteral("BUT_Next"));
    stayedOn = wizard->CurrentStep();
    refused = answerer().Prompts();
    testsupport::Screenshot(wizard, QStringLiteral("deployweb-scriptpath-refused"));
    type("TXT_ScriptPath", QStringLiteral("/cgi/"));
    if (!bkpro2013test::NextUntil(wizard, 10)) {
      wizard->reject();
      FAIL() << "the wizard stayed on step " << wizard->CurrentStep() << ": " << qPrintable(answerer().Prompts().join(" | "));
    }
    type("TXT_WebFolderDir", deployFolder);
    testsupport::Click(wizard, QStringLiteral("BUT_Next"));
    finished = wizard->isVisible() ? 0 : wizard->result();
    if (wizard->isVisible()) wizard->reject();
  });
  testsupport::DesktopRecorder desktop;
  answerer().Clear();
  ui_main::MainWindow()->Action(QStringLiteral("MNU_DeployWeb"))->trigger();

  EXPECT_EQ(stayedOn, 7);
  EXPECT_EQ(refused, QStringList{"The script path is required.  The FTP Manager uploads the entry page to /site and the "
                                 "script to /cgi, so the page can only reach the script by its web path (eg. /cgi-bin)."});
  ASSERT_EQ(finished, QDialog::Accepted) << qPrintable(answerer().Prompts().join(" | "));
  ASSERT_TRUE(QFileInfo::exists(Remote("site/tournamententry.html")));
  ASSERT_TRUE(QFileInfo::exists(Remote("cgi/pickentry.pl")));

  // From the uploaded page.
  ASSERT_TRUE(session().Open(server_->Url("/site/tournamententry.html"))) << qPrintable(session().LastError());
  EXPECT_EQ(FormAction(), server_->Url("/cgi/pickentry.pl"));
  EXPECT_TRUE(SubmitEntry("Page Player").contains("PLAYERID=Page Player,")) << qPrintable(server_->ErrorLog());

  // From the site's copy, uploaded over it with the site's menu.
  SetupRec().SetText(u"ReportWebDefaultDir", dir_.file(QStringLiteral("site")));
  QDir().mkpath(dir_.file(QStringLiteral("site")));
  EXPECT_EQ(BuildWebSite(), QString());
  // Asked for afresh: the browser may keep the page it had under that address.
  ASSERT_TRUE(session().Open(server_->Url("/site/tournamententry.html?copy=site"))) << qPrintable(session().LastError());
  EXPECT_TRUE(session().Dom().contains("reportpackage.html")) << "the site's copy, with its menu";
  EXPECT_EQ(FormAction(), server_->Url("/cgi/pickentry.pl"));
  const QByteArray stored = SubmitEntry("Site Player");
  EXPECT_TRUE(stored.contains("PLAYERID=Site Player,")) << qPrintable(server_->ErrorLog());
  EXPECT_EQ(server_->Get(QStringLiteral("/data/") + QLatin1String(kSiteEntriesFile)).first, 403) << "the entries are no page";

  // The manager's copy of the entries, loaded: both players with every game picked.
  const QString copy = dir_.file(QStringLiteral("downloads/") + QLatin1String(kSiteEntriesFile));
  QDir().mkpath(QFileInfo(copy).absolutePath());
  testsupport::WriteBytes(copy, stored);
  const wiredtest::WebPicksLoad load = wiredtest::LoadWebPicksFile(copy);
  EXPECT_TRUE(load.Opened);
  EXPECT_TRUE(load.Dialogs.isEmpty()) << qPrintable(load.Dialogs.join(" | "));
  const pool::State& p = pool::state();
  ASSERT_EQ(p.PlayerCount, 2);
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(p.Players.PlayersID[n].trimmed(), n == 1 ? QStringLiteral("Page Player") : QStringLiteral("Site Player"));
    EXPECT_EQ(p.Players.PlayersTieBreaker[n], 140);
    for (int g = 1; g <= 63; ++g) EXPECT_NE(p.Players.PlayersPicks(n, g), g <= 60 ? 16 : 2) << "game " << g;
  }
}

// A pool deployed before the FTP Manager split the folders: its page posts beside itself, so
// the site leaves its copy out and says why, rather than publish a page that posts to nothing.
TEST_F(ScriptFolderApartThroughTheProgram, ASiteWithoutTheScriptPathLeavesItsCopyOutAndSaysWhy) {
  SetupRec().SetText(u"FTPWebDeploy", QStringLiteral("N"));
  SetupRec().SetText(u"WebScriptPath", QString());
  Deploy(dir_.file(QStringLiteral("deploy")));
  SetupRec().SetText(u"FTPWebDeploy", QStringLiteral("Y"));
  SetupRec().SetText(u"ReportWebDefaultDir", dir_.file(QStringLiteral("site")));
  QDir().mkpath(dir_.file(QStringLiteral("site")));
  answerer().Clear();
  const QString note = BuildWebSite("BUT_Ok", "website-entrypage-scriptfolder-apart");
  EXPECT_EQ(note, QStringLiteral(
                      "The entry page is left out of the web site: the Deploy via Web files are uploaded by FTP with the "
                      "page in /site and the pick script in /cgi, but the script path is blank, so the page would post "
                      "to a script that is not in its folder.  In Deploy via Web, enter the pick script's full address "
                      "(http://...) or its path from the server's root (/cgi-bin/) as the script path, or give the FTP "
                      "Manager's Report and Script Directories the one folder."));
  EXPECT_TRUE(answerer().Prompts().isEmpty()) << qPrintable(answerer().Prompts().join(" | "));
  ASSERT_TRUE(QFileInfo::exists(Remote("site/reportpackage.html")));
  EXPECT_EQ(server_->Get("/site/tournamententry.html").first, 404);
  for (const char* page : {"/site/default.html", "/site/reportpackage.html", "/site/tournamentpicksheet.html"}) {
    SCOPED_TRACE(page);
    const auto [status, body] = server_->Get(QString::fromLatin1(page));
    EXPECT_EQ(status, 200);
    EXPECT_FALSE(body.contains("tournamententry.html"));
  }

  // A scheduled build, which no one watches, says it in its log.
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  core::services().BuildWebSite();
  core::state().RunMode = core::RUN_NORMAL;
  const QString log = core::FromAnsi(testsupport::ReadBytes(core::ScheduleLogPath()));
  EXPECT_EQ(log.count(QStringLiteral("The following message was displayed: ") + note), 1) << qPrintable(log);
}

// The site's upload sends only what the build put in place: an entry page the build left out
// stays off the server, whether it is an earlier build's copy (which the build removes) or
// the wizard's own page in the Deploy via Web folder the site is built in.
using StaleEntryPageThroughTheProgram = SiteUploadTest;

TEST_F(StaleEntryPageThroughTheProgram, TheSitesUploadSendsNoEntryPageTheBuildLeftOut) {
  struct Case {
    const char* name;
    bool siteInDeployFolder;
  };
  const Case kCases[] = {
      {"the site built in the Deploy via Web folder", true},
      {"the site built in a folder of its own", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const int k = static_cast<int>(&c - kCases);
    QDir(Remote("site")).removeRecursively();
    // Placed by hand, the script at a path from the server's root: the first build, placed
    // by hand too, carries the page.
    SetupRec().SetText(u"FTPWebDeploy", QStringLiteral("N"));
    SetupRec().SetText(u"FTPWebSite", QStringLiteral("N"));
    SetupRec().SetText(u"WebScriptPath", QStringLiteral("/cgi/"));
    const QString deployFolder = dir_.file(QStringLiteral("deploy%1").arg(k));
    Deploy(deployFolder);
    const QString siteFolder = c.siteInDeployFolder ? deployFolder : dir_.file(QStringLiteral("site%1").arg(k));
    QDir().mkpath(siteFolder);
    SetupRec().SetText(u"ReportWebDefaultDir", siteFolder);
    EXPECT_EQ(BuildWebSite(), QString());
    const QString entryPage = QDir(siteFolder).filePath(QStringLiteral("tournamententry.html"));
    ASSERT_TRUE(QFileInfo::exists(entryPage));
    ASSERT_FALSE(QFileInfo::exists(Remote("site")));

    // Then the site goes up by FTP while the script path is blank: no address from the site
    // reaches the script, and the build leaves the page out.
    SetupRec().SetText(u"FTPWebSite", QStringLiteral("Y"));
    SetupRec().SetText(u"WebScriptPath", QString());
    EXPECT_TRUE(BuildWebSite().startsWith("The entry page is left out of the web site: "));
    ASSERT_TRUE(QFileInfo::exists(Remote("site/reportpackage.html")));
    EXPECT_FALSE(QFileInfo::exists(Remote("site/tournamententry.html")));
    EXPECT_EQ(server_->Get("/site/tournamententry.html").first, 404);
    EXPECT_EQ(QFileInfo::exists(entryPage), c.siteInDeployFolder) << "the wizard's page stays, a copy goes";

    // "FTP Files Only..." sends the site as it is: without the page either.
    QDir(Remote("site")).removeRecursively();
    EXPECT_TRUE(BuildWebSite("BUT_FTP").startsWith("The entry page is left out of the web site: "));
    ASSERT_TRUE(QFileInfo::exists(Remote("site/reportpackage.html")));
    EXPECT_FALSE(QFileInfo::exists(Remote("site/tournamententry.html")));
  }
}

}  // namespace
