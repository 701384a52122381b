// The web site of a pool deployed with the Advanced Perl script, through the program's own
// wiring: Deploy via Web writes (and, where its settings say so, uploads) the page and the
// script, Build Web Site builds the site and uploads it to an FTP server whose folder
// lighttpd serves with CGI; Chromium then crawls the site from its home page and submits
// the site's copy of the entry page, and the entry must be stored where the server (with the
// reminder's deny rule) refuses it to browsers, and load through Load Web Picks. A site that
// cannot know the script's web address leaves the page out, and the Build Web Site dialog
// says why.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QSet>
#include <QTimer>
#include <QUrl>

#include "core/paths.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "programs/bkpro2013/tests/browser/loadwebpicks.h"
#include "programs/bkpro2013/tests/wiredprogram.h"
#include "reports/html/webhooks.h"
#include "tests/support/answerer.h"
#include "tests/support/browsersession.h"
#include "tests/support/desktop.h"
#include "tests/support/peers.h"
#include "tests/support/standardpool.h"
#include "tests/support/support.h"
#include "ui/main/frmMain.h"
#include "ui/main/sitecommands.h"
#include "web/deploy/generate.h"
#include "web/scripts/pickscript.h"
#include "web/site/sitemenu.h"

namespace {

using testsupport::answerer;
using testsupport::BrowserSession;

class SiteEntryRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!session().Unavailable().isEmpty()) GTEST_SKIP() << qPrintable(session().Unavailable());
    ASSERT_NO_FATAL_FAILURE(wiredtest::StartWiredMainWindow(dir_.file(QStringLiteral("program"))));
  }
  void TearDown() override {
    wiredtest::EndWiredMainWindow();
  }

  static BrowserSession& session() { return BrowserSession::Shared(); }

  // Every address the page names (links, images, style sheets), as the browser resolves them.
  static QStringList Addresses() {
    const QJsonArray found = session()
                                 .Eval("(() => Array.from(document.querySelectorAll('a[href],img[src],link[href]'))"
                                       ".map(e => e.href || e.src))()")
                                 .toArray();
    QStringList addresses;
    for (const QJsonValue& v : found) addresses << v.toString();
    return addresses;
  }

  // Crawls the server's pages from the start page: every address on the server must answer
  // 200; the pages reached, by path.
  QStringList Crawl(const testsupport::WebServerPeer& server, const QString& start) {
    const QString origin = server.Url(QString());
    QStringList queue = {server.Url(start)};
    QSet<QString> seen(queue.begin(), queue.end());
    QStringList pages;
    while (!queue.isEmpty()) {
      const QString page = queue.takeFirst();
      pages << QUrl(page).path();
      EXPECT_TRUE(session().Open(page)) << qPrintable(page) << qPrintable(session().LastError());
      for (const QString& address : Addresses()) {
        const QUrl url(address);
        if (!address.startsWith(origin) || seen.contains(url.adjusted(QUrl::RemoveFragment).toString())) continue;
        const QString bare = url.adjusted(QUrl::RemoveFragment | QUrl::RemoveQuery).toString();
        seen.insert(bare);
        EXPECT_EQ(server.Get(url.path()).first, 200) << qPrintable(address) << " on " << qPrintable(page);
        if (url.path().endsWith(QStringLiteral(".html"))) queue << bare;
      }
    }
    return pages;
  }

  // Picks the upper team everywhere, names the player and submits the page that is open.
  static void SubmitEntry(const QString& player) {
    ASSERT_TRUE(session()
                    .Eval("(() => { for (let g = 1; g <= 63; g++) { const s = document.PickEntry.elements['PICK' + g];"
                          " if (!s || !s.options) continue; s.selectedIndex = 1; PickSelected(g); } return true; })()")
                    .toBool())
        << qPrintable(session().LastError());
    ASSERT_TRUE(session().Fill("[name=PLAYERID]", player));
    ASSERT_TRUE(session().Fill("[name=TIEBREAKER]", "140"));
    ASSERT_TRUE(session().Click("[name=Submit]")) << qPrintable(session().LastError());
    const QStringList boxes = session().Dialogs();
    ASSERT_TRUE(boxes.isEmpty()) << qPrintable(boxes.join(" | "));
  }

  testsupport::TempDir dir_;
};

TEST_F(SiteEntryRoundTrip, TheSitesEntryPageReachesThePickScriptOrIsLeftOutWithTheReason) {
  poolops::NewPool();
  testsupport::ShapeStandardPool(pool::state().Setup, pool::state().Pairings, 64, "B");
  testsupport::FtpPeer ftp(QStringLiteral("poolftp"), QStringLiteral("ftp-Secret1"));
  ASSERT_TRUE(ftp.Started());
  const QString root = ftp.Root();
  // Served with the deny rule the last page's reminder gives for lighttpd.
  testsupport::WebServerPeer server(root, {}, webscripts::LighttpdDenyRule(QStringLiteral("playerpicks.bkw")));
  if (!server.Started()) GTEST_SKIP() << qPrintable(server.Why());

  struct Case {
    const char* name;
    const char* scriptPath;  // the wizard's script path
    bool deployUploaded;     // the Deploy via Web files go up by FTP into "pool", at its web address
    const char* siteFolder;  // where the site is served: uploaded by FTP into it, or built there by hand
    bool siteUploaded;
    bool leftOut;
  };
  const Case kCases[] = {
      {"the script's path from the server's root, placed by hand", "/picks0/", false, "site0", true, false},
      {"uploaded beside the page at its web address, the site after it", "", true, "pool", true, false},
      // Local folders say nothing of where the server puts them: no form posts to a path between them.
      {"both placed by hand under the one root", "", false, "site2", false, true},
      {"placed by hand, the site uploaded elsewhere", "", false, "site3", true, true},
  };
  pool::SetupRecord& s = pool::state().Setup;
  wiredtest::UseFtpLogin(ftp, QStringLiteral("poolftp"), QStringLiteral("ftp-Secret1"));
  s.SetText(u"FTPLaunchIt", QStringLiteral("N"));
  // The wizard's stored choices: an Advanced page for the site.
  s.SetText(u"WebDeployType", QStringLiteral("A"));
  s.SetText(u"WebScriptFile", QStringLiteral("pickentry.pl"));
  s.SetText(u"WebDeployIncludeOnPackage", QStringLiteral("Y"));
  s.SetText(u"WebDeployIncludeOnPackageReady", QStringLiteral("Y"));
  s.SetText(u"WebDeployTitle", QStringLiteral("ENTER YOUR PICKS"));
  s.SetInt(u"FTPPrompt", 2);
  s.SetText(u"WebInComments", QStringLiteral("N"));
  s.SetText(u"WebDeployViewListOnImport", QStringLiteral("N"));
  s.SetText(u"WebDeployDeadlineOnImport", QStringLiteral("N"));
  s.SetInt(u"NoDuplicateAction", 2);
  s.SetInt(u"FTPUploadImages", 2);
  pool::state().Report.SetInt(u"WebStyle", 0);
  pool::state().Report.SetText(u"PackageList", "YNNNNNNNNNNNNNNNN");

  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const int k = static_cast<int>(&c - kCases);
    const QString picks = QStringLiteral("picks%1").arg(k);
    const QString data = QStringLiteral("data%1").arg(k);
    QDir(root).mkpath(data);
    // The deployment: into a served folder by hand, or up into "pool" at its web address.
    const QString deployFolder = c.deployUploaded ? dir_.file(picks) : QDir(root).filePath(picks);
    QDir().mkpath(deployFolder);
    s.SetText(u"FTPWebDeploy", c.deployUploaded ? "Y" : "N");
    s.SetText(u"FTPWebSite", c.siteUploaded ? "Y" : "N");
    s.SetText(u"FTPRemoteDir", c.deployUploaded ? QStringLiteral("pool") : QString::fromLatin1(c.siteFolder));
    s.SetText(u"FTPRemoteScriptDir", "pool");
    s.SetText(u"FTPRelatedURL", server.Url(c.deployUploaded ? QStringLiteral("/pool") : QStringLiteral("/") + c.siteFolder));
    s.SetText(u"WebFolderDir", deployFolder);
    s.SetText(u"WebScriptPath", c.scriptPath);
    // From the script's folder, whether that is picksN or pool.
    const QString dataPath = QStringLiteral("../") + data + QLatin1Char('/');
    s.SetText(u"WebDataPath", dataPath);
    s.SetText(u"WebDataFile", "playerpicks.bkw");
    reports::webEntry().EntryStyle = QStringLiteral("D");
    webdeploy::DeployRun run;
    run.Method = QStringLiteral("A");
    run.DestinationFolder = deployFolder;
    run.PageTitle = QStringLiteral("ENTER YOUR PICKS");
    run.PerlBin = QStringLiteral("#!/usr/bin/perl");
    run.UnixFormat = true;
    run.ScriptPath = c.scriptPath;
    run.ScriptFile = QStringLiteral("pickentry.pl");
    run.DataPath = dataPath;
    run.DataFile = QStringLiteral("playerpicks.bkw");
    testsupport::DesktopRecorder desktop;
    answerer().Clear();
    ASSERT_TRUE(webdeploy::GenerateWebComponents(run));
    if (c.deployUploaded) { ASSERT_TRUE(QFile::exists(QDir(root).filePath("pool/pickentry.pl"))); }

    // The site: built in a folder of its own and uploaded, or built where it is served.
    const QString siteFolder =
        c.siteUploaded ? dir_.file(QStringLiteral("site%1").arg(k)) : QDir(root).filePath(QString::fromLatin1(c.siteFolder));
    QDir().mkpath(siteFolder);
    s.SetText(u"ReportWebDefaultDir", siteFolder);
    QString note;
    QTimer::singleShot(0, [&note] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      auto* label = dialog->findChild<QLabel*>(QStringLiteral("lblEntryPageNote"));
      EXPECT_NE(label, nullptr);
      if (label && label->isVisibleTo(dialog)) note = label->text();
      testsupport::Click(dialog, "BUT_Ok");
    });
    ui_main::BuildWebSite();
    EXPECT_EQ(note.startsWith("The entry page is left out of the web site: "), c.leftOut) << qPrintable(note);
    EXPECT_TRUE(answerer().Prompts().isEmpty()) << qPrintable(answerer().Prompts().join(" | "));

    const QString siteWeb = QStringLiteral("/%1/").arg(QString::fromLatin1(c.siteFolder));
    const QStringList pages = Crawl(server, siteWeb + website::state().HomePageName + QStringLiteral(".html"));
    EXPECT_GE(pages.size(), 3) << qPrintable(pages.join(' '));  // home, pick sheet, package index at least
    const QString entryPage = siteWeb + QStringLiteral("tournamententry.html");
    EXPECT_EQ(pages.contains(entryPage), !c.leftOut) << qPrintable(pages.join(' '));
    EXPECT_EQ(server.Get(entryPage).first, c.leftOut ? 404 : 200);
    if (c.leftOut) continue;

    const QString player = QStringLiteral("Site Player %1").arg(k);
    ASSERT_TRUE(session().Open(server.Url(entryPage))) << qPrintable(session().LastError());
    SubmitEntry(player);
    const QByteArray stored = testsupport::ReadBytes(QDir(root).filePath(data + QStringLiteral("/playerpicks.bkw")));
    EXPECT_TRUE(stored.contains("PLAYERID=" + player.toLatin1() + ",")) << stored.left(300).constData() << qPrintable(server.ErrorLog());
    EXPECT_EQ(server.Get(QStringLiteral("/%1/playerpicks.bkw").arg(data)).first, 403) << "the entries are no page";

    // The manager's copy of the entries, loaded: the player with every game picked.
    const QString copy = dir_.file(QStringLiteral("downloads%1/playerpicks.bkw").arg(k));
    QDir().mkpath(QFileInfo(copy).absolutePath());
    testsupport::WriteBytes(copy, stored);
    const int before = pool::state().PlayerCount;
    const wiredtest::WebPicksLoad load = wiredtest::LoadWebPicksFile(copy);
    EXPECT_TRUE(load.Opened);
    EXPECT_TRUE(load.Dialogs.isEmpty()) << qPrintable(load.Dialogs.join(" | "));
    ASSERT_EQ(pool::state().PlayerCount, before + 1);
    const pool::PlayerTable& players = pool::state().Players;
    EXPECT_EQ(players.PlayersID[before + 1].trimmed(), player);
    EXPECT_EQ(players.PlayersTieBreaker[before + 1], 140);
    for (int g = 1; g <= 63; ++g) EXPECT_NE(players.PlayersPicks(before + 1, g), g <= 60 ? 16 : 2) << "game " << g;
  }
}

}  // namespace
