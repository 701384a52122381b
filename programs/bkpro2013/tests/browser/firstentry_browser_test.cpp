// The first entry of a pool deployed with the Advanced Perl script and the data path the
// wizard suggests, "../data/", on a server where no such folder exists yet: through the
// program as its main() wires it, served by lighttpd, entered in Chromium and loaded with
// Load Web Picks. The script makes the folder, for the server's user alone, and keeps the
// entry.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "bracket/bracketsize.h"
#include "core/paths.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/text.h"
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
#include "web/deploy/generate.h"
#include "web/scripts/pickscript.h"

namespace {

using testsupport::BrowserSession;

class FirstEntryThroughTheProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!session().Unavailable().isEmpty()) GTEST_SKIP() << qPrintable(session().Unavailable());
    ASSERT_NO_FATAL_FAILURE(wiredtest::StartWiredMainWindow(dir_.file(QStringLiteral("program"))));

    wiredtest::NewSixteenTeamWebPool(false);
  }
  void TearDown() override {
    wiredtest::EndWiredMainWindow();
  }

  static BrowserSession& session() { return BrowserSession::Shared(); }

  testsupport::TempDir dir_;
  testsupport::DesktopRecorder desktop_;
};

TEST_F(FirstEntryThroughTheProgram, TheSuggestedDataFolderIsMadeWhenMissingAndTheEntryKept) {
  // The web site's folder beside the data folder the wizard suggests, which nobody made.
  const QString www = dir_.file(QStringLiteral("www"));
  const QString data = dir_.file(QStringLiteral("data"));
  QDir().mkpath(www);
  ASSERT_FALSE(QFileInfo::exists(data));
  webdeploy::DeployRun run;
  run.Method = QStringLiteral("A");
  run.DestinationFolder = www;
  run.PageTitle = QStringLiteral("Office Picks");
  run.PerlBin = QStringLiteral("#!/usr/bin/perl");
  run.UnixFormat = true;
  run.ScriptFile = QStringLiteral("pickentry.pl");
  run.DataPath = QStringLiteral("../data/");
  run.DataFile = QStringLiteral("playerpicks.bkw");
  ASSERT_TRUE(webdeploy::GenerateWebComponents(run));
  testsupport::WebServerPeer server(www);
  if (!server.Started()) GTEST_SKIP() << qPrintable(server.Why());

  // One player, one submit: the receipt, not the failure page.
  ASSERT_TRUE(session().Open(server.Url(QStringLiteral("/tournamententry.html")))) << qPrintable(session().LastError());
  ASSERT_TRUE(session()
                  .Eval(QStringLiteral("(() => { for (let g = 1; g <= 63; g++) { const s = document.PickEntry.elements['PICK' + g];"
                                       " if (!s || !s.options) continue; s.selectedIndex = 1; PickSelected(g); } return true; })()"))
                  .toBool())
      << qPrintable(session().LastError());
  ASSERT_TRUE(session().Fill(QStringLiteral("[name=PLAYERID]"), QStringLiteral("First Player")));
  ASSERT_TRUE(session().Fill(QStringLiteral("[name=TIEBREAKER]"), QStringLiteral("140")));
  ASSERT_TRUE(session().Click(QStringLiteral("[name=Submit]"))) << qPrintable(session().LastError());
  EXPECT_TRUE(session().Dialogs().isEmpty());
  session().WaitLoad();
  EXPECT_EQ(session().EvalText(QStringLiteral("document.querySelector('td.playerdata').textContent")), QStringLiteral("First Player"))
      << qPrintable(session().EvalText(QStringLiteral("document.body.innerText"))) << qPrintable(server.ErrorLog());

  // Stored in the folder the script made for the server's user alone, beside its deny rule.
  const QString entries = data + QStringLiteral("/playerpicks.bkw");
  ASSERT_TRUE(QFileInfo::exists(entries)) << qPrintable(server.ErrorLog());
  const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
  EXPECT_EQ(QFileInfo(data).permissions() & others, QFileDevice::Permissions());
  EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("/.htaccess")));

  // Loaded with Load Web Picks: the player and every pick of his bracket.
  const QString copy = dir_.file(QStringLiteral("downloads/playerpicks.bkw"));
  QDir().mkpath(QFileInfo(copy).absolutePath());
  testsupport::WriteBytes(copy, testsupport::ReadBytes(entries));
  const wiredtest::WebPicksLoad load = wiredtest::LoadWebPicksFile(copy);
  EXPECT_TRUE(load.Opened);
  EXPECT_TRUE(load.Dialogs.isEmpty()) << qPrintable(load.Dialogs.join(" | "));
  EXPECT_EQ(load.Counts.value(QStringLiteral("GoodCount")), QStringLiteral("1"));
  const pool::State& p = pool::state();
  ASSERT_EQ(p.PlayerCount, 1);
  EXPECT_EQ(core::TrimRight(p.Players.PlayersID[1]), QStringLiteral("First Player"));
  EXPECT_EQ(p.Players.PlayersTieBreaker[1], 140);
  for (int g = 49; g <= 63; ++g) EXPECT_NE(p.Players.PlayersPicks(1, g), g <= 60 ? 16 : 2) << "game " << g;
}

}  // namespace
