// The main road end to end: the generated entry page and Perl pick script in a document
// root served by lighttpd, a player making picks in Chromium and submitting them, the
// entry file the script writes and the receipt it answers, both imported into the pool
// into the same player and picks; also with the components of Deploy via Web's whole
// generation. One Chromium serves every case.
#include <gtest/gtest.h>

#include <QFile>

#include "core/settings.h"
#include "platform/net.h"
#include "poolops/incoming.h"
#include "tests/support/browsersession.h"
#include "tests/support/desktop.h"
#include "tests/support/peers.h"
// The import runs the Load Web Picks steps headless, through the shared session helpers.
#include "tests/support/webinfixture.h"
#include "tests/support/entrypagefixture.h"
#include "web/deploy/generate.h"
#include "web/scripts/pickscript.h"

namespace {

using testsupport::BrowserSession;

const QString kPlayer = QString::fromUtf8("Zo\u00eb <b>, Jr");

class PickScriptBrowserTest : public entrytest::EntryPageTest {
 protected:
  void SetUp() override {
    EntryPageTest::SetUp();
    if (!session().Unavailable().isEmpty()) GTEST_SKIP() << qPrintable(session().Unavailable());
    QDir().mkpath(www() + "/cgi-bin");
    QDir().mkpath(data());
    entry().OutputFolder = www();
    entry().Advanced = true;
    entry().ScriptPath = "/cgi-bin/";
    entry().ScriptFile = "pickentry.pl";
    entry().IncludePlayerInfo[1] = true;
    pool().Setup.SetText(u"WebPerlBin", "#!/usr/bin/perl");
    pool().Setup.SetText(u"WebDataPath", data() + "/");
    pool().Setup.SetText(u"WebDataFile", "playerpicks.bkw");
  }
  BrowserSession& session() { return BrowserSession::Shared(); }
  QString www() const { return QDir(Dir()).filePath("www"); }
  QString data() const { return QDir(Dir()).filePath("data"); }
  QString EntryFile() const { return data() + "/playerpicks.bkw"; }
  // Where the page posts: the wizard puts the script beside the page.
  QString ScriptUrlPath() const { return viaWizard_ ? "/pickentry.pl" : "/cgi-bin/pickentry.pl"; }

  // The page and the script as the wizard writes them from the pool's choices.
  void WriteComponents(int size, const char* style, bool unix) {
    Shape(size);
    TotalPointsTieBreaker();
    entry().EntryStyle = style;
    pool().Setup.SetText(u"UnixOrDos", unix ? "U" : "D");
    if (viaWizard_) {
      // The whole generation of Deploy via Web's Advanced method: page, images, script and
      // send-mail script side by side in the destination folder.
      webdeploy::DeployRun run;
      run.Method = "A";
      run.DestinationFolder = www();
      run.PageTitle = "Enter Your Picks";
      run.PerlBin = "#!/usr/bin/perl";
      run.UnixFormat = unix;
      run.ScriptFile = "pickentry.pl";
      run.DataPath = data() + "/";
      run.DataFile = "playerpicks.bkw";
      run.SendMail = true;
      pool().Setup.SetText(u"WebMailSendMailPath", "/bin/true");
      ASSERT_TRUE(webdeploy::GenerateWebComponents(run));
      ASSERT_TRUE(QFileInfo::exists(www() + "/bksendmail.pl"));
      EXPECT_EQ(desktop_.Opened, QList<QUrl>{QUrl::fromLocalFile(www())});
      return;
    }
    const QString page = WritePage();
    ASSERT_FALSE(page.isEmpty());
    const webscripts::PickScriptSettings s = webscripts::PickScriptSettingsOf(pool(), page.split("\r\n"));
    const QString script = www() + "/cgi-bin/pickentry.pl";
    ASSERT_TRUE(webscripts::WritePerlPickScript(script, s).ok());
    const QByteArray bytes = testsupport::ReadBytes(script);
    EXPECT_EQ(bytes.contains('\r'), !unix);
  }

  // Opens the page, picks the upper team everywhere as the player would in the style, fills
  // the player's fields and submits.
  void MakeEntry(const testsupport::WebServerPeer& server) {
    ASSERT_TRUE(session().Open(server.Url("/tournamententry.html"))) << qPrintable(session().LastError());
    const QString script = entry().EntryStyle == "D"
        ? "(() => { for (let g = 1; g <= 63; g++) { const s = document.PickEntry.elements['PICK' + g];"
          " if (!s || !s.options) continue; s.selectedIndex = 1; PickSelected(g); } return true; })()"
        : "(() => { const links = () => Array.from(document.querySelectorAll('a[href^=\"javascript:PickIt\"]'));"
          " for (let g = 1; g <= 63; g++) { const a = links().find(l => l.getAttribute('href').startsWith('javascript:PickIt(' + g + ','));"
          " if (a) a.click(); } return true; })()";
    ASSERT_TRUE(session().Eval(script).toBool()) << qPrintable(session().LastError());
    ASSERT_TRUE(session().Fill("[name=PLAYERID]", kPlayer));
    ASSERT_TRUE(session().Fill("[name=PLAYERINFO1]", "zoe@example.com"));
    ASSERT_TRUE(session().Fill("[name=TIEBREAKER]", "140"));
    ASSERT_TRUE(session().Click("[name=Submit]")) << qPrintable(session().LastError());
    const QStringList boxes = session().Dialogs();
    ASSERT_TRUE(boxes.isEmpty()) << qPrintable(boxes.join(" | "));
  }

  QStringList EntryLines() const {
    QStringList lines = core::FromAnsi(testsupport::ReadBytes(EntryFile())).split("\r\n");
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }

  // Imports the file into a pool without players or processed entries (both carriers may
  // hold the same line, posted in the same second); the player's name and picks.
  QStringList Import(const QString& path) {
    pool::EmptyPlayerTables(pool());
    pool().LoadedEntries.Clear();
    poolops::incoming() = poolops::Incoming{};
    poolops::incoming().ImportFilePath = path;
    poolops::incoming().PickSourceMode = "W";
    collecttest::FakeWebInView view;
    collect::WebInSession importer(&view);
    importer.OpenAddedList = false;
    importer.Load();
    EXPECT_TRUE(importer.Analyze()) << qPrintable(path);
    importer.StartImport();
    EXPECT_EQ(importer.GoodEntryCount, 1) << qPrintable(path);
    if (pool().PlayerCount != 1) return {};
    QStringList player = {pool().Players.PlayersID[1].trimmed()};
    for (int g = 1; g <= 63; ++g) player << QString::number(pool().Players.PlayersPicks(1, g));
    player << QString::number(pool().Players.PlayersTieBreaker[1]);
    return player;
  }

  bool viaWizard_ = false;
  testsupport::DesktopRecorder desktop_;

  void RunEndToEnd(int size, const char* style, bool unix) {
    WriteComponents(size, style, unix);
    if (HasFatalFailure()) return;
    testsupport::WebServerPeer server(www());
    if (!server.Started()) GTEST_SKIP() << qPrintable(server.Why());

    // The player submits; the receipt shows his name as text.
    MakeEntry(server);
    if (HasFatalFailure()) return;
    session().WaitLoad();
    EXPECT_EQ(session().EvalText("document.querySelector('td.playerdata').textContent"), kPlayer)
        << qPrintable(server.ErrorLog());
    EXPECT_EQ(session().Eval("document.querySelectorAll('td.playerdata b').length").toInt(), 0);
    EXPECT_FALSE(session().Screenshot(QString("pickscript_receipt_%1%2").arg(size).arg(QLatin1String(style)), 1100, 800).isEmpty());
    QStringList lines = EntryLines();
    ASSERT_EQ(lines.size(), 29) << qPrintable(lines.join("\n"));
    EXPECT_EQ(lines[27], "SECTION=DATA");
    EXPECT_TRUE(lines[28].startsWith("PLAYERID=" + kPlayer + ",PLAYERINFO1=zoe@example.com,")) << qPrintable(lines[28]);
    const QString firstOnly = QDir(Dir()).filePath("first.bkw");
    testsupport::WriteBytes(firstOnly, testsupport::ReadBytes(EntryFile()));

    // The same entry again, caught in the browser and posted to the script: the receipt as
    // the player's browser receives it, saved.
    ASSERT_TRUE(session().Catch(server.Url(ScriptUrlPath())));
    MakeEntry(server);
    if (HasFatalFailure()) return;
    session().WaitLoad();
    const auto caught = session().Caught();
    ASSERT_FALSE(caught.empty());
    platform::NetOptions options;
    options.Access = platform::NetAccess::Direct;
    platform::NetConnection net(options);
    platform::HttpExchange post;
    post.Verb = "POST";
    post.Url = server.Url(ScriptUrlPath());
    post.Body = caught.back().Body.toLatin1();
    post.Headers << "Content-Type: application/x-www-form-urlencoded";
    QByteArray receipt;
    const platform::HttpResult sent = net.Http(post, {}, [&](const QByteArray& piece) {
      receipt += piece;
      return true;
    }, [] { return true; });
    ASSERT_TRUE(sent.Outcome.ok()) << qPrintable(sent.Outcome.Text);
    EXPECT_EQ(sent.Status, 200);
    EXPECT_TRUE(receipt.startsWith("<HTML>\r\n<!-- WEB PICK DATA\r\nSECTION=HEADER\r\n"));
    const QString saved = QDir(Dir()).filePath("receipt.html");
    testsupport::WriteBytes(saved, receipt);
    lines = EntryLines();
    ASSERT_EQ(lines.size(), 30) << "the second entry adds only its line";
    EXPECT_TRUE(lines[29].startsWith("PLAYERID=" + kPlayer + ","));

    // Both carriers import into the same player and picks.
    pool().Setup.SetText(u"WebInComments", "N");
    pool().Setup.SetText(u"WebDeployViewListOnImport", "N");
    pool().Setup.SetText(u"WebDeployDeadlineOnImport", "N");
    pool().Setup.SetInt(u"NoDuplicateAction", 2);
    core::AppSettings().SetValue("Import Stats Warning", "N");
    const QStringList fromFile = Import(firstOnly);
    const QStringList fromReceipt = Import(saved);
    ASSERT_EQ(fromFile.size(), 65);
    EXPECT_EQ(fromFile[0], kPlayer);
    EXPECT_EQ(fromFile, fromReceipt);
    EXPECT_EQ(fromFile[64], "140");
  }
};

TEST_F(PickScriptBrowserTest, SixtyFourTeamsPickedFromTheDropDowns) { RunEndToEnd(64, "D", true); }

TEST_F(PickScriptBrowserTest, SixteenTeamsPickedByClicking) {
  pool().Report.SetText(u"PrintRegions", "Y");
  pool().Report.SetInt(u"WebStyle", 1);
  RunEndToEnd(16, "P", true);
}

TEST_F(PickScriptBrowserTest, TheWindowsLineEndScriptRunsTheSame) { RunEndToEnd(16, "D", false); }

TEST_F(PickScriptBrowserTest, TheDeployWizardsComponentsTakeTheEntryTheSame) {
  viaWizard_ = true;
  pool().Report.SetInt(u"WebStyle", 1);
  RunEndToEnd(16, "D", true);
}

}  // namespace
