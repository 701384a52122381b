// Web picks as an organiser meets them, through the program as its main() wires it: the
// Advanced components of Deploy via Web served by lighttpd, players entering their picks
// in Chromium, and the entry file loaded with Load Web Picks' own window, again after
// further entries have come in.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTimer>

#include "bracket/bracketsize.h"
#include "bracket/geometry.h"
#include "core/codec.h"
#include "core/paths.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "programs/bkpro2013/tests/browser/loadwebpicks.h"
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

class WebPicksThroughTheProgram : public wiredtest::WebPicksFixture {};

const QString kName = QString::fromUtf8("\u00de\u00f3rsd\u00f3ttir-Nakamura, \u03a8\u03c5\u03c7\u03ae \u041e\u043b\u044c\u0433\u0430 "
                                        "\u5c71\u7530\u82b1\u5b50 \u010cen\u011bk \u0141ukasz-\u0104dam");
const QString kStoredName = QString::fromUtf8("\u00de\u00f3rsd\u00f3ttir-Nakamura, Psyche Ol'ga shan ti\u00e1n hua zi");

TEST_F(WebPicksThroughTheProgram, NamesInAnyScriptAreStoredInLatinLettersAndSaidSo) {
  const QString shown = Enter(kName, QString::fromUtf8("\u041f\u0440\u0438\u0432\u0435\u0442\n\u3053\u3093\u306b\u3061\u306f Z\u00f6\u00eb"));
  // The page's name field takes fifty characters: the name as typed is the first fifty.
  const QString typed = kName.left(50);
  EXPECT_EQ(shown, typed) << "the receipt shows the name as typed" << qPrintable(server_->ErrorLog());
  EXPECT_EQ(session().EvalText(QStringLiteral("document.querySelector('p.instructions').textContent")),
            QStringLiteral("The pool stores names in Western European letters: this name will be stored with its other "
                           "letters written in Latin letters (\"?\" for a sign that has none)."));
  EXPECT_FALSE(session().Screenshot(QStringLiteral("webpicks_receipt_letters"), 1100, 700).isEmpty());
  const QByteArray file = testsupport::ReadBytes(Data() + QStringLiteral("/playerpicks.bkw"));
  EXPECT_TRUE(file.contains("PLAYERID=\xde\xf3rsd\xf3ttir-Nakamura, &#936;&#965;&#967;&#942; ")) << file.right(700).constData();

  LoadWebPicks();
  EXPECT_TRUE(dialogs_.isEmpty()) << qPrintable(dialogs_.join(" | "));
  pool::State& p = pool::state();
  ASSERT_EQ(p.PlayerCount, 1);
  EXPECT_EQ(core::TrimRight(p.Players.PlayersID[1]), kStoredName);
  EXPECT_EQ(core::TrimRight(p.Players.PlayersComment[1]), QString::fromUtf8("Privet\r\nkon'nichiha Z\u00f6\u00eb"));
  EXPECT_EQ(p.Players.PlayersTieBreaker[1], 140);
  const QString stats = core::state().ImportStatsText;
  EXPECT_TRUE(stats.startsWith("Import statistics...\n\nImported:  1      Errors:      0      Not Processed:      0\n\n" +
                               core::StoredChangesMessage({"\"" + typed + "\" becomes \"" + kStoredName + "\""})))
      << qPrintable(stats);
  EXPECT_TRUE(testsupport::ReadBytes(core::AppFilePath(core::FILE_IMPORT_LIST)).endsWith("\r\n\r\n" + core::ToAnsi(kStoredName)));
}

// Greek, Cyrillic, Japanese and emoji names, two of which the code page's "?" once made one
// name: each stays a player of his own, with the picks and address he posted.
TEST_F(WebPicksThroughTheProgram, NamesInOtherScriptsStayDistinctPlayersWithTheirOwnPicks) {
  const struct Player {
    const char* name;  // UTF-8, as typed
    const char* stored;
    const char* address;
  } kPlayers[] = {
      {"\u039d\u03b9\u03ba\u03bf\u03bb\u03ac\u03bf\u03c5, \u039c\u03b1\u03c1\u03af\u03b1", "Nikol\u00e1ou, Mar\u00eda",
       "maria@example.gr"},
      {"\u0421\u043c\u0438\u0440\u043d\u043e\u0432\u0430, \u041c\u0430\u0440\u0438\u044f", "Smirnova, Mari\u00e2",
       "maria@example.ru"},
      {"\u3084\u307e\u3060 \u306f\u306a\u3053", "yamada hanako", "hanako@example.jp"},
      {"Ann \U0001F600", "Ann ?", "ann@example.com"},
  };
  std::vector<QMap<int, int>> posted(std::size(kPlayers));
  for (size_t i = 0; i < std::size(kPlayers); ++i) {
    const QString name = QString::fromUtf8(kPlayers[i].name);
    EXPECT_EQ(Enter(name, QString(), QLatin1String(kPlayers[i].address), static_cast<int>(i) + 1, &posted[i]), name);
    ASSERT_EQ(posted[i].size(), 15) << "a pick for each of the sixteen teams' games";
  }
  EXPECT_NE(posted[0], posted[1]);

  LoadWebPicks();
  EXPECT_TRUE(dialogs_.isEmpty()) << qPrintable(dialogs_.join(" | "));
  EXPECT_EQ(counts_.value(QStringLiteral("GoodCount")), QStringLiteral("4"));
  EXPECT_EQ(counts_.value(QStringLiteral("BadCount")), QStringLiteral("0"));
  pool::State& p = pool::state();
  ASSERT_EQ(p.PlayerCount, 4);
  for (size_t i = 0; i < std::size(kPlayers); ++i) {
    SCOPED_TRACE(kPlayers[i].stored);
    const int row = static_cast<int>(i) + 1;
    EXPECT_EQ(core::TrimRight(p.Players.PlayersID[row]), QString::fromUtf8(kPlayers[i].stored));
    EXPECT_EQ(core::TrimRight(p.Players.PlayersInfo1[row]), QLatin1String(kPlayers[i].address));
    ExpectStoredPicks(row, posted[i]);
  }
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
  EXPECT_EQ(core::state().ImportStatsText, ImportStats(1, 2));
  EXPECT_FALSE(QFile::exists(dir_.file(QStringLiteral("downloads/playerpicks.bkw.errors"))));
  for (const testsupport::ShownBox& box : answerer().Boxes()) {
    EXPECT_FALSE(box.buttons & core::MB_YESNO) << "asked: " << qPrintable(box.prompt);
  }
}

// A season of loads over a growing entries file, the web server's clock set for each post:
// every later load asks only about what is new, and a changed entry in the same second
// meets the duplicate rules.
TEST_F(WebPicksThroughTheProgram, EveryReloadAsksOnlyAboutWhatIsNew) {
  const QString clock = dir_.file(QStringLiteral("clock"));
  const QString faketime = testsupport::FakeTimePath();
  if (faketime.isEmpty()) GTEST_SKIP() << "faketime is not installed";
  server_ = std::make_unique<testsupport::WebServerPeer>(
      Www(), QStringList{QStringLiteral("LD_PRELOAD=") + faketime, QStringLiteral("FAKETIME_TIMESTAMP_FILE=") + clock,
                         QStringLiteral("FAKETIME_NO_CACHE=1")});
  ASSERT_TRUE(server_->Started()) << qPrintable(server_->Why());
  const auto post = [&](const char* at, const QString& name, const QString& address, int seed, QMap<int, int>* picks) {
    testsupport::WriteBytes(clock, QByteArray("@2013-03-07 ") + at + "\n");
    EXPECT_EQ(Enter(name, QString(), address, seed, picks), name) << qPrintable(server_->ErrorLog());
  };
  const auto expectQuiet = [&] {
    EXPECT_TRUE(dialogs_.isEmpty()) << qPrintable(dialogs_.join(" | "));
    for (const testsupport::ShownBox& box : answerer().Boxes()) {
      EXPECT_FALSE(box.buttons & core::MB_YESNO) << "asked: " << qPrintable(box.prompt);
    }
    EXPECT_EQ(counts_.value(QStringLiteral("BadCount")), QStringLiteral("0"));
    EXPECT_FALSE(QFile::exists(dir_.file(QStringLiteral("downloads/playerpicks.bkw.errors"))));
  };

  QMap<int, int> ann1, ann2, ann3;
  post("09:00:00", QStringLiteral("Ann"), QStringLiteral("ann@example.com"), 1, &ann1);
  post("09:01:00", QStringLiteral("Bob"), QStringLiteral("bob@example.com"), 2, nullptr);
  LoadWebPicks();
  expectQuiet();
  ASSERT_EQ(pool::state().PlayerCount, 2);

  // Ann resubmits with other picks: asked about, and updated.
  post("09:02:00", QStringLiteral("Ann"), QStringLiteral("ann@example.com"), 2, &ann2);
  ASSERT_NE(ann1, ann2);
  LoadWebPicks();
  EXPECT_EQ(dialogs_, QStringList{"Duplicate Found"});
  ExpectStoredPicks(1, ann2);

  // Another Bob: renamed in the dialog and added.
  post("09:03:00", QStringLiteral("Bob"), QStringLiteral("robert@example.org"), 3, nullptr);
  tryAgain_ = QStringLiteral("Bob (2)");
  LoadWebPicks();
  EXPECT_EQ(dialogs_, QStringList{"Duplicate Found"});
  ASSERT_EQ(pool::state().PlayerCount, 3);
  EXPECT_EQ(core::TrimRight(pool::state().Players.PlayersInfo1[3]), QStringLiteral("robert@example.org"));

  // Nothing new: no question, no error, all four already loaded; Ann keeps her latest picks.
  answerer().Clear();
  LoadWebPicks();
  expectQuiet();
  EXPECT_EQ(counts_.value(QStringLiteral("GoodCount")), QStringLiteral("0"));
  EXPECT_EQ(counts_.value(QStringLiteral("ProcessedCount")), QStringLiteral("4"));
  EXPECT_EQ(core::state().ImportStatsText, ImportStats(0, 4));
  ExpectStoredPicks(1, ann2);

  // Ann changes her entry within the same second as her last one: the duplicate rules.
  post("09:02:00", QStringLiteral("Ann"), QStringLiteral("ann@example.com"), 1, &ann3);
  ASSERT_NE(ann3, ann2);
  LoadWebPicks();
  EXPECT_EQ(dialogs_, QStringList{"Duplicate Found"});
  EXPECT_EQ(counts_.value(QStringLiteral("GoodCount")), QStringLiteral("1"));
  ExpectStoredPicks(1, ann3);
}

}  // namespace
