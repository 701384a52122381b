// Web picks as an organiser meets them, through the program as its main() wires it: the
// Advanced components of Deploy via Web served by lighttpd, players entering their picks
// in Chromium, and the entry file loaded with Load Web Picks' own window, again after
// further entries have come in.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTimer>

#include "bracket/bracketsize.h"
#include "core/codec.h"
#include "core/paths.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "programs/bkpro2013/wiring.h"
#include "reports/html/webhooks.h"
#include "tests/support/answerer.h"
#include "tests/support/browsersession.h"
#include "tests/support/desktop.h"
#include "tests/support/peers.h"
#include "tests/support/standardpool.h"
#include "tests/support/support.h"
#include "ui/main/frmMain.h"
#include "web/deploy/generate.h"

namespace {

using testsupport::answerer;
using testsupport::BrowserSession;

class WebPicksThroughTheProgram : public ::testing::Test {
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
    pool::State& p = pool::state();
    poolops::NewPool();
    testsupport::ShapeStandardPool(p.Setup, p.Pairings, 16, "B");
    bracket::ApplyBracketSize(16, 64, 0, 64, 16, p);
    p.Setup.SetInt(u"TieBreak1", 1);
    p.Setup.SetText(u"WebInComments", QStringLiteral("N"));
    p.Setup.SetText(u"WebDeployViewListOnImport", QStringLiteral("Y"));
    p.Setup.SetText(u"WebDeployDeadlineOnImport", QStringLiteral("N"));
    p.Setup.SetInt(u"NoDuplicateAction", 2);
    p.Setup.SetInt(u"DuplicateAction", 2);  // every player already in the pool is asked about
    reports::webEntry().EntryStyle = QStringLiteral("D");
    reports::webEntry().AllowComments = true;
    reports::webEntry().IncludePlayerInfo[1] = true;

    QDir().mkpath(Www());
    QDir().mkpath(Data());
    webdeploy::DeployRun run;
    run.Method = QStringLiteral("A");
    run.DestinationFolder = Www();
    run.PageTitle = QStringLiteral("Office Picks");
    run.PerlBin = QStringLiteral("#!/usr/bin/perl");
    run.UnixFormat = true;
    run.ScriptFile = QStringLiteral("pickentry.pl");
    run.DataPath = Data() + QLatin1Char('/');
    run.DataFile = QStringLiteral("playerpicks.bkw");
    ASSERT_TRUE(webdeploy::GenerateWebComponents(run));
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

  // A player opens the page, picks the upper team of every game, fills his fields and
  // submits; the receipt's name cell.
  QString Enter(const QString& name, const QString& comment) {
    if (!session().Open(server_->Url(QStringLiteral("/tournamententry.html")))) return QStringLiteral("no page: ") + session().LastError();
    session().Eval(QStringLiteral(
        "(() => { for (let g = 1; g <= 63; g++) { const s = document.PickEntry.elements['PICK' + g];"
        " if (!s || !s.options) continue; s.selectedIndex = 1; PickSelected(g); } return true; })()"));
    EXPECT_TRUE(session().Fill(QStringLiteral("[name=PLAYERID]"), name)) << qPrintable(session().LastError());
    EXPECT_TRUE(session().Fill(QStringLiteral("[name=PLAYERINFO1]"), QStringLiteral("player@example.com")));
    EXPECT_TRUE(session().Fill(QStringLiteral("[name=TIEBREAKER]"), QStringLiteral("140")));
    EXPECT_TRUE(session().Fill(QStringLiteral("[name=PLAYERCOMMENTINPUT]"), comment)) << qPrintable(session().LastError());
    EXPECT_TRUE(session().Click(QStringLiteral("[name=Submit]"))) << qPrintable(session().LastError());
    EXPECT_TRUE(session().Dialogs().isEmpty());
    session().WaitLoad();
    return session().EvalText(QStringLiteral("document.querySelector('td.playerdata').textContent"));
  }

  // Load Web Picks from the menu: Analyze Header and Start Import pressed in its window.
  // Any other window that opens meanwhile is named in dialogs_ by its title and closed.
  void LoadWebPicks() {
    dialogs_.clear();
    // Two timers: a timer does not fire again while its own handler runs, and the window's
    // buttons run the import inside that handler.
    QTimer others;
    others.setInterval(10);
    QObject::connect(&others, &QTimer::timeout, [&] {
      auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!modal || modal->objectName() == QLatin1String("WebIn")) return;
      dialogs_ << modal->windowTitle();
      // A duplicate question is answered with Update, which asks nothing further.
      if (auto* update = modal->findChild<QAbstractButton*>(QStringLiteral("BUT_AddUpdate"))) {
        update->click();
      } else {
        modal->reject();
      }
    });
    others.start();
    QTimer window;
    window.setInterval(10);
    bool pressed = false;
    QObject::connect(&window, &QTimer::timeout, [&] {
      auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!modal || modal->objectName() != QLatin1String("WebIn") || pressed) return;
      pressed = true;
      testsupport::ControlAs<QAbstractButton>(modal, QStringLiteral("BUT_Analyze"))->click();
      testsupport::ControlAs<QAbstractButton>(modal, QStringLiteral("BUT_Import"))->click();
      for (const char* label : {"GoodCount", "BadCount", "ProcessedCount"}) {
        counts_[QString::fromLatin1(label)] = testsupport::ControlAs<QLabel>(modal, QString::fromLatin1(label))->text();
      }
      modal->reject();
    });
    window.start();
    QAction* load = ui_main::MainWindow()->Action(QStringLiteral("MNU_Load_Web_File"));
    ASSERT_NE(load, nullptr);
    load->trigger();
    EXPECT_TRUE(pressed) << "the window never opened";
  }

  testsupport::TempDir dir_;
  std::unique_ptr<testsupport::WebServerPeer> server_;
  testsupport::DesktopRecorder desktop_;
  QStringList dialogs_;
  QMap<QString, QString> counts_;
};

const QString kName = QString::fromUtf8("\u00de\u00f3rsd\u00f3ttir-Nakamura, \u03a8\u03c5\u03c7\u03ae \u041e\u043b\u044c\u0433\u0430 "
                                        "\u5c71\u7530\u82b1\u5b50 \u010cen\u011bk \u0141ukasz-\u0104dam");
const QString kStoredName = QString::fromUtf8("\u00de\u00f3rsd\u00f3ttir-Nakamura, ???? ????? ???? ?en?k ?ukasz-");

TEST_F(WebPicksThroughTheProgram, NamesInAnyScriptAreStoredAsThePoolCanHoldThemAndSaidSo) {
  const QString shown = Enter(kName, QString::fromUtf8("\u041f\u0440\u0438\u0432\u0435\u0442\n\u3053\u3093\u306b\u3061\u306f Z\u00f6\u00eb"));
  EXPECT_EQ(shown, kStoredName) << qPrintable(server_->ErrorLog());
  EXPECT_FALSE(session().Screenshot(QStringLiteral("webpicks_receipt_letters"), 1100, 700).isEmpty());
  const QByteArray file = testsupport::ReadBytes(Data() + QStringLiteral("/playerpicks.bkw"));
  EXPECT_TRUE(file.contains("PLAYERID=\xde\xf3rsd\xf3ttir-Nakamura, &#936;&#965;&#967;&#942; ")) << file.right(700).constData();

  LoadWebPicks();
  EXPECT_TRUE(dialogs_.isEmpty()) << qPrintable(dialogs_.join(" | "));
  pool::State& p = pool::state();
  ASSERT_EQ(p.PlayerCount, 1);
  EXPECT_EQ(core::TrimRight(p.Players.PlayersID[1]), kStoredName);
  EXPECT_EQ(core::TrimRight(p.Players.PlayersComment[1]), QString::fromUtf8("??????\r\n????? Z\u00f6\u00eb"));
  EXPECT_EQ(p.Players.PlayersTieBreaker[1], 140);
  const QString stats = core::state().ImportStatsText;
  EXPECT_TRUE(stats.startsWith("Import statistics...\n\nImported:  1      Errors:      0      Not Processed:      0\n\n"
                               "Pool files store only the letters of the Western European character set; any other "
                               "letter is stored as \"?\".\n\n\"" +
                               kName.left(50) + "\" becomes \"" + kStoredName + "\"\n"))
      << qPrintable(stats);
  EXPECT_TRUE(testsupport::ReadBytes(core::AppFilePath(core::FILE_IMPORT_LIST)).endsWith("\r\n\r\n" + core::ToAnsi(kStoredName)));
}

TEST_F(WebPicksThroughTheProgram, ALoadAfterMoreEntriesAsksOnlyAboutWhatIsNew) {
  Enter(kName, QStringLiteral("first"));
  Enter(QStringLiteral("Bob"), QString());
  LoadWebPicks();
  ASSERT_EQ(pool::state().PlayerCount, 2);

  Enter(QStringLiteral("Cy"), QStringLiteral("late"));
  answerer().Clear();
  LoadWebPicks();
  EXPECT_TRUE(dialogs_.isEmpty()) << qPrintable(dialogs_.join(" | "));
  EXPECT_EQ(pool::state().PlayerCount, 3);
  EXPECT_EQ(core::TrimRight(pool::state().Players.PlayersID[3]), QStringLiteral("Cy"));
  EXPECT_EQ(counts_.value(QStringLiteral("GoodCount")), QStringLiteral("1"));
  EXPECT_EQ(counts_.value(QStringLiteral("BadCount")), QStringLiteral("0"));
  EXPECT_EQ(core::state().ImportStatsText,
            QStringLiteral("Import statistics...\n\nImported:  1      Errors:      0      Not Processed:      0\n"
                           "Already loaded: 2"));
  EXPECT_FALSE(QFile::exists(dir_.file(QStringLiteral("downloads/playerpicks.bkw.errors"))));
  for (const testsupport::ShownBox& box : answerer().Boxes()) {
    EXPECT_FALSE(box.buttons & core::MB_YESNO) << "asked: " << qPrintable(box.prompt);
  }
}

}  // namespace
