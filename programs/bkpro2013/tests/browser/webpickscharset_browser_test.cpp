// The entry page and the Perl pick script under a web server that names a character set
// for the page other than the page's own, as many hosts do for ".html": a player picks
// his name from the page's player list, another types hers in Greek, and Load Web Picks
// finds each the one player she is; the receipt reads as typed.
#include <gtest/gtest.h>

#include <QMap>

#include "core/codec.h"
#include "core/text.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "programs/bkpro2013/tests/browser/webpicksfixture.h"
#include "tests/support/peers.h"
#include "web/deploy/generate.h"

namespace {

const QString kListed = QString::fromUtf8("Nikol\u00e1ou, Mar\u00eda");
const QString kGreek = QString::fromUtf8("\u03a0\u03b1\u03c0\u03b1\u03b4\u03bf\u03c0\u03bf\u03cd\u03bb\u03bf\u03c5, "
                                         "\u0395\u03bb\u03ad\u03bd\u03b7");

// The server's configuration: lines added to it, none for a server that names no
// character set.
struct ServerCase {
  const char* name;
  const char* settings;
  const char* pageCharset;  // the character set the browser reads the page in
};
void PrintTo(const ServerCase& c, std::ostream* out) { *out << c.name; }
const ServerCase kServers[] = {
    {"NoCharset", "", "windows-1252"},
    {"Utf8", "mimetype.assign := (\".html\" => \"text/html; charset=utf-8\", \".css\" => \"text/css; charset=utf-8\", "
             "\".gif\" => \"image/gif\", \".png\" => \"image/png\", \".jpg\" => \"image/jpeg\")",
     "UTF-8"},
};

class WebPicksUnderEachServer : public wiredtest::WebPicksFixture, public ::testing::WithParamInterface<ServerCase> {
 protected:
  // The pool holds the listed player; the page offers its player list and a New button.
  void DeployWithPlayerList() {
    pool::State& p = pool::state();
    pool::AddPlayerRow(p);
    p.Players.PlayersID.Set(p.PlayerCount, kListed);
    for (int game = 1; game <= 63; ++game) p.Players.PlayersPicks(p.PlayerCount, game) = bracket::NotPlayedCode(game);
    reports::webEntry().UsePlayerList = true;
    reports::webEntry().AllowNewPlayers = true;
    ASSERT_TRUE(webdeploy::GenerateWebComponents(PerlDeployRun(QString::fromUtf8("Picks f\u00fcr B\u00fcro"))));
  }

  // The page opened, every game picked by the seed; picks gets each game's posted team.
  void OpenAndPick(int seed, QMap<int, int>* picks) {
    ASSERT_EQ(OpenAndPickEveryGame(seed, picks), QString());
    ASSERT_EQ(picks->size(), 15);
  }

  // Submits; the receipt's name cell as the browser shows it.
  QString Submit() {
    EXPECT_TRUE(session().Fill(QStringLiteral("[name=TIEBREAKER]"), QStringLiteral("140")));
    EXPECT_TRUE(session().Click(QStringLiteral("[name=Submit]"))) << qPrintable(session().LastError());
    EXPECT_TRUE(session().Dialogs().isEmpty());
    session().WaitLoad();
    return session().EvalText(QStringLiteral("document.querySelector('td.playerdata').textContent"));
  }
};

TEST_P(WebPicksUnderEachServer, EachPlayerIsStoredAsTheOnePlayerSheIs) {
  DeployWithPlayerList();
  server_ = std::make_unique<testsupport::WebServerPeer>(Www(), QStringList{}, QString::fromUtf8(GetParam().settings));
  ASSERT_TRUE(server_->Started()) << qPrintable(server_->Why());
  const QString greekStored = core::AsStored(kGreek);
  ASSERT_NE(greekStored, kListed);

  // Maria picks her name from the list.
  QMap<int, int> maria;
  OpenAndPick(1, &maria);
  EXPECT_EQ(session().EvalText(QStringLiteral("document.characterSet")), QLatin1String(GetParam().pageCharset));
  const QString listed = session().EvalText(QStringLiteral(
      "[...document.PickEntry.PLAYERID.options].map(o => o.text).filter(t => !t.startsWith('----')).join('|')"));
  EXPECT_EQ(listed, kListed) << "the list shows the name";
  EXPECT_EQ(session().EvalText(QStringLiteral("document.title")), QString::fromUtf8("Picks f\u00fcr B\u00fcro"));
  ASSERT_TRUE(session().SelectIndex(QStringLiteral("[name=PLAYERID]"), 1));
  EXPECT_FALSE(session().Screenshot(QStringLiteral("webpicks_charset_page_") + GetParam().name, 1100, 700).isEmpty());
  EXPECT_EQ(Submit(), kListed) << qPrintable(server_->ErrorLog());
  EXPECT_EQ(session().EvalText(QStringLiteral("document.characterSet")), QStringLiteral("windows-1252"))
      << "the receipt is read in the code page it is written in";

  // Eleni is new: she types her name in Greek.
  QMap<int, int> eleni;
  OpenAndPick(2, &eleni);
  ASSERT_NE(maria, eleni);
  ASSERT_TRUE(session().AnswerPrompt(kGreek));
  ASSERT_TRUE(session().Click(QStringLiteral("[name=btnnewplayer]")));
  EXPECT_EQ(session().Dialogs(), QStringList{QStringLiteral("Please enter: ") +
                                             pool::state().Setup.Text(u"PlayerIDLAB").trimmed()});
  EXPECT_TRUE(session().Fill(QStringLiteral("[name=PLAYERINFO1]"), QStringLiteral("eleni@example.gr")));
  EXPECT_EQ(Submit(), kGreek) << "the receipt reads as typed";
  EXPECT_FALSE(session().Screenshot(QStringLiteral("webpicks_charset_receipt_") + GetParam().name, 1100, 700).isEmpty());

  LoadWebPicks();
  EXPECT_EQ(counts_.value(QStringLiteral("BadCount")), QStringLiteral("0"));
  const pool::State& p = pool::state();
  ASSERT_EQ(p.PlayerCount, 2) << qPrintable(dialogs_.join(" | "));
  EXPECT_EQ(core::TrimRight(p.Players.PlayersID[1]), kListed);
  ExpectStoredPicks(1, maria);
  EXPECT_EQ(core::TrimRight(p.Players.PlayersID[2]), greekStored);
  EXPECT_EQ(core::TrimRight(p.Players.PlayersInfo1[2]), QStringLiteral("eleni@example.gr"));
  ExpectStoredPicks(2, eleni);
}

INSTANTIATE_TEST_SUITE_P(Servers, WebPicksUnderEachServer, ::testing::ValuesIn(kServers),
                         [](const ::testing::TestParamInfo<ServerCase>& info) { return std::string(info.param.name); });

}  // namespace
