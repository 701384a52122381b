#pragma once
// The pool manager as its main() wires it, with the Advanced components of Deploy via Web
// served by lighttpd: players enter picks in Chromium, and the manager loads the entry file
// with Load Web Picks' own window.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include "bracket/geometry.h"
#include "core/paths.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "programs/bkpro2013/tests/browser/loadwebpicks.h"
#include "programs/bkpro2013/wiring.h"
#include "reports/html/webhooks.h"
#include "tests/support/answerer.h"
#include "tests/support/browsersession.h"
#include "tests/support/desktop.h"
#include "tests/support/peers.h"
#include "tests/support/support.h"
#include "ui/main/frmMain.h"
#include "web/deploy/generate.h"

namespace wiredtest {

using testsupport::answerer;
using testsupport::BrowserSession;

class WebPicksFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!session().Unavailable().isEmpty()) GTEST_SKIP() << qPrintable(session().Unavailable());
    core::state().LocalMode = true;
    testsupport::UseProgramFolder(dir_.file(QStringLiteral("program")));
    QDir().mkpath(core::state().SharedDataFolder);
    QDir().mkpath(core::state().UserDataFolder);
    testsupport::CopyShippedImages(core::state().SharedDataFolder + QStringLiteral("/images"));
    QFile::copy(testsupport::SourceDir() + QStringLiteral("/data/template.dat"), core::AppFilePath(core::FILE_TEMPLATES));
    core::AppSettings().SetDefaults();
    core::AppSettings().SetValue(QStringLiteral("First Time"), QStringLiteral("N"));
    core::AppSettings().SetValue(QStringLiteral("Open Last File"), QStringLiteral("N"));
    core::AppSettings().SetValue(QStringLiteral("Import Stats Warning"), QStringLiteral("Y"));
    ui_main::frmMain::EndProcess() = [] {};
    bkpro2013::InstallPoolManagerServices();
    core::services().LoadMainWindow();
    ASSERT_NE(ui_main::MainWindow(), nullptr);
    core::services().RunFileDialog = [this](const core::FileDialogRequest&) -> std::optional<QString> { return Download(); };

    // A new pool of sixteen teams, its page taking a comment and the first information field.
    wiredtest::NewSixteenTeamWebPool(true);
    pool::State& p = pool::state();
    p.Setup.SetInt(u"DuplicateAction", 2);  // every player already in the pool is asked about
    reports::webEntry().AllowComments = true;
    reports::webEntry().IncludePlayerInfo[1] = true;

    QDir().mkpath(Www());
    QDir().mkpath(Data());
    ASSERT_TRUE(webdeploy::GenerateWebComponents(PerlDeployRun()));
    server_ = std::make_unique<testsupport::WebServerPeer>(Www());
    if (!server_->Started()) GTEST_SKIP() << qPrintable(server_->Why());
    answerer().Clear();
  }
  void TearDown() override {
    server_.reset();
    core::services().RunFileDialog = {};
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete ui_main::MainWindow();
    pool::AbandonPoolFile();
  }
  // Deploy via Web's choices for the Perl script under the test server, the page titled so.
  webdeploy::DeployRun PerlDeployRun(const QString& title = QStringLiteral("Office Picks")) const {
    webdeploy::DeployRun run;
    run.Method = QStringLiteral("A");
    run.DestinationFolder = Www();
    run.PageTitle = title;
    run.PerlBin = QStringLiteral("#!/usr/bin/perl");
    run.UnixFormat = true;
    run.ScriptFile = QStringLiteral("pickentry.pl");
    run.DataPath = Data() + QLatin1Char('/');
    run.DataFile = QStringLiteral("playerpicks.bkw");
    return run;
  }

  static BrowserSession& session() { return BrowserSession::Shared(); }
  QString Www() const { return dir_.file(QStringLiteral("www")); }
  QString Data() const { return dir_.file(QStringLiteral("data")); }

  // The manager's fresh copy of the server's entry file, as each download gives it.
  QString Download() const {
    const QString copy = dir_.file(QStringLiteral("downloads/playerpicks.bkw"));
    QDir().mkpath(QFileInfo(copy).absolutePath());
    testsupport::WriteBytes(copy, testsupport::ReadBytes(Data() + QStringLiteral("/playerpicks.bkw")));
    return copy;
  }

  // A player opens the entry page and picks every game: the upper team, or with a seed other
  // than 0 the team the seed gives; picks (when given) gets the team posted for each game.
  // "" when the page opened, else why not.
  QString OpenAndPickEveryGame(int seed, QMap<int, int>* picks) {
    if (!session().Open(server_->Url(QStringLiteral("/tournamententry.html")))) return QStringLiteral("no page: ") + session().LastError();
    const QJsonValue posted = session().Eval(QStringLiteral(
        "(() => { const picked = {}; for (let g = 1; g <= 63; g++) { const s = document.PickEntry.elements['PICK' + g];"
        " if (!s || !s.options) continue; s.selectedIndex = s.options.length > 2 && %1 > 0 ? 1 + (g * %1 + (g >> 2)) % 2 : 1;"
        " PickSelected(g); picked[g] = s.value; } return JSON.stringify(picked); })()").arg(seed));
    if (picks) {
      const QJsonObject byGame = QJsonDocument::fromJson(posted.toString().toUtf8()).object();
      for (auto it = byGame.begin(); it != byGame.end(); ++it) picks->insert(it.key().toInt(), it.value().toString().toInt());
    }
    return {};
  }

  // A player opens the page, picks the upper team of every game, fills his fields and
  // submits; the receipt's name cell.
  QString Enter(const QString& name, const QString& comment) {
    return Enter(name, comment, QStringLiteral("player@example.com"), 0, nullptr);
  }
  // The same with his own address and picks: with a seed other than 0 each game's team
  // follows the seed; picks gets the team number posted for each game.
  QString Enter(const QString& name, const QString& comment, const QString& address, int seed, QMap<int, int>* picks) {
    if (const QString why = OpenAndPickEveryGame(seed, picks); !why.isEmpty()) return why;
    EXPECT_TRUE(session().Fill(QStringLiteral("[name=PLAYERID]"), name)) << qPrintable(session().LastError());
    EXPECT_TRUE(session().Fill(QStringLiteral("[name=PLAYERINFO1]"), address));
    EXPECT_TRUE(session().Fill(QStringLiteral("[name=TIEBREAKER]"), QStringLiteral("140")));
    EXPECT_TRUE(session().Fill(QStringLiteral("[name=PLAYERCOMMENTINPUT]"), comment)) << qPrintable(session().LastError());
    EXPECT_TRUE(session().Click(QStringLiteral("[name=Submit]"))) << qPrintable(session().LastError());
    EXPECT_TRUE(session().Dialogs().isEmpty());
    session().WaitLoad();
    return session().EvalText(QStringLiteral("document.querySelector('td.playerdata').textContent"));
  }

  // Load Web Picks from the menu; the other windows that open meanwhile are named in dialogs_.
  void LoadWebPicks() {
    ASSERT_NE(ui_main::MainWindow()->Action(QStringLiteral("MNU_Load_Web_File")), nullptr);
    const wiredtest::WebPicksLoad load = wiredtest::LoadWebPicksFile(Download(), &tryAgain_);
    dialogs_ = load.Dialogs;
    dialogTexts_ = load.DialogTexts;
    counts_ = load.Counts;
    list_ = load.List;
    EXPECT_TRUE(load.Opened) << "the window never opened";
  }

  // The load's statistics where nothing failed: so many imported, so many already loaded.
  static QString ImportStats(int imported, int alreadyLoaded) {
    return QStringLiteral("Import statistics...\n\nImported:  %1      Errors:      0      Not Processed:      0\n"
                          "Already loaded: %2")
        .arg(imported)
        .arg(alreadyLoaded);
  }

  // The stored pick of each game is the team posted for it: its place in its region through
  // the regional finals, then the side it came from.
  static void ExpectStoredPicks(int row, const QMap<int, int>& teams) {
    for (int game = 49; game <= 63; ++game) {
      const int team = teams.value(game);
      int code = team % 16;
      if (game >= 61) {
        const auto [upper, lower] = bracket::FeedingGames(game);
        code = team == teams.value(upper) ? 0 : team == teams.value(lower) ? 1 : -1;
      }
      EXPECT_EQ(pool::state().Players.PlayersPicks(row, game), code) << "game " << game;
    }
  }

  // The web server again, its programs' clock read from a file that PostAt sets; false when
  // faketime is not installed.
  bool ServeOnSetClock() {
    const QString faketime = testsupport::FakeTimePath();
    if (faketime.isEmpty()) return false;
    server_ = std::make_unique<testsupport::WebServerPeer>(
        Www(), QStringList{QStringLiteral("LD_PRELOAD=") + faketime, QStringLiteral("FAKETIME_TIMESTAMP_FILE=") + Clock(),
                           QStringLiteral("FAKETIME_NO_CACHE=1")});
    EXPECT_TRUE(server_->Started()) << qPrintable(server_->Why());
    return server_->Started();
  }
  QString Clock() const { return dir_.file(QStringLiteral("clock")); }
  // An entry posted with the server's clock at that time of 7 March 2013 ("09:00:00").
  void PostAt(const char* at, const QString& name, const QString& address, int seed, QMap<int, int>* picks) {
    testsupport::WriteBytes(Clock(), QByteArray("@2013-03-07 ") + at + "\n");
    EXPECT_EQ(Enter(name, QString(), address, seed, picks), name) << qPrintable(server_->ErrorLog());
  }

  testsupport::TempDir dir_;
  std::unique_ptr<testsupport::WebServerPeer> server_;
  testsupport::DesktopRecorder desktop_;
  QStringList dialogs_;
  QStringList dialogTexts_;
  QMap<QString, QString> counts_;
  QStringList list_;
  QString tryAgain_;
};

}  // namespace wiredtest
