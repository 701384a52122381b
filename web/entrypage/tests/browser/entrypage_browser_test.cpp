// The pick-entry page in a real browser: the client script's checks and their messages,
// picks moving into later rounds in both styles, the confidence and tie-breaker checks,
// the pool password, new players, the comment box, names that look like markup, and a
// whole entry posted to the hosted service's stand-in. One Chromium serves every case.
#include <gtest/gtest.h>

#include <QUrlQuery>
#include <QSet>

#include "core/codec.h"
#include "core/settings.h"
#include "tests/support/browsersession.h"
#include "tests/support/peers.h"
#include "tests/support/entrypagefixture.h"
#include "web/scripts/entryfile.h"

namespace {

using testsupport::BrowserSession;

// The host and port match the ScriptPath set in SetUp, and the pattern takes any path below them.
// Change one without the other and a submitted entry is no longer caught, so Submit has no body to
// return.
const QString kCatch = QStringLiteral("http://127.0.0.1:9/**");

// The posted fields, decoded as the page's code page.
QList<QPair<QString, QString>> PostedFields(const QString& body) {
  // A list rather than a map keeps the posted order and any name posted twice, which the hosted
  // service's case relies on when it compares the complete set of names.
  QList<QPair<QString, QString>> fields;
  for (const QString& pair : body.split('&', Qt::SkipEmptyParts)) {
    // A pair without "=" gives -1 here, so left(-1) and mid(0) both return the whole text and the
    // field appears with its name as its value.
    const qsizetype at = pair.indexOf('=');
    const auto decode = [](QString text) {
      // The plus signs become blanks before the percent codes are decoded; the other way round, a
      // plus sent as %2B would turn into a blank as well.
      text.replace('+', ' ');
      return core::FromAnsi(QByteArray::fromPercentEncoding(text.toLatin1()));
    };
    fields.append({decode(pair.left(at)), decode(pair.mid(at + 1))});
  }
  return fields;
}

// Returns the first field of that name. The marker keeps a field that was not posted apart from
// one posted empty, and it is also the answer for the empty body Submit returns when a box was
// shown.
QString PostedValue(const QString& body, const QString& name) {
  for (const auto& f : PostedFields(body)) {
    if (f.first == name) return f.second;
  }
  return QStringLiteral("<not posted>");
}

// Holds the 64-team pool, the address to post to and the helpers for one case. A case changes
// entry() and pool() first and then calls Load, because the page is written from the settings as
// they stand at that moment.
class EntryPageBrowserTest : public entrytest::EntryPageTest {
 protected:
  void SetUp() override {
    EntryPageTest::SetUp();
    // The skip returns from SetUp at once and the test's body does not run, so a machine without a
    // usable browser reports skipped cases rather than failed ones.
    if (!session().Unavailable().isEmpty()) GTEST_SKIP() << qPrintable(session().Unavailable());
    Shape(64);
    TotalPointsTieBreaker();
    // The Advanced method posts to a loopback address the session catches.
    entry().Advanced = true;
    entry().ScriptPath = "http://127.0.0.1:9/cgi-bin/";
    entry().ScriptFile = "pickentry.pl";
    ASSERT_TRUE(session().Catch(kCatch)) << qPrintable(session().LastError());
  }
  BrowserSession& session() { return BrowserSession::Shared(); }

  // Writes the page and opens it.
  void Load(const QString& title = QStringLiteral("Tournament Entry")) {
    WritePage(title);
    // A failed ASSERT in a helper ends only the helper: the calling test goes on, and its later
    // checks fail too. The first failure reported is the one to read.
    ASSERT_TRUE(session().Open(PageFile())) << qPrintable(session().LastError());
  }
  // Picks the upper team of every open game, in game order, as a player would.
  void PickEverything() {
    // Game order matters, since a later game can offer only teams already picked to reach it. In
    // the drop-down style a script setting selectedIndex raises no change event, so PickSelected
    // is called by hand; games without a list are skipped, which lets the same loop serve the
    // 8-game page. In the other style PickIt takes a team's slot in games 1 to 32 (game 3: 2 * 3 -
    // 1 = 5) and the earlier game's number after that (game 34: 2 * 34 - 65 = 3, game 63: 61).
    const QString script = entry().EntryStyle == "D"
        ? "(() => { for (let g = 1; g <= 63; g++) { const s = document.PickEntry.elements['PICK' + g];"
          " if (!s || !s.options) continue; s.selectedIndex = 1; PickSelected(g); } return true; })()"
        : "(() => { for (let g = 1; g <= 32; g++) PickIt(g, 2 * g - 1);"
          " for (let g = 33; g <= 63; g++) PickIt(g, 2 * g - 65); return true; })()";
    ASSERT_TRUE(session().Eval(script).toBool()) << qPrintable(session().LastError());
  }
  // Clicks Submit: the boxes shown, and the body posted ("" when nothing was posted).
  QString Submit(QStringList* boxes) {
    EXPECT_TRUE(session().Click("[name=Submit]")) << qPrintable(session().LastError());
    *boxes = session().Dialogs();
    // A box means a check refused the entry and the page stays where it is, so there is no load to
    // wait for.
    if (!boxes->isEmpty()) return {};
    session().WaitLoad();
    // The last request caught is the one this click sent. With none caught the result is a null
    // string, which counts as empty in the tests.
    const std::vector<testsupport::CaughtRequest> caught = session().Caught();
    return caught.empty() ? QString() : caught.back().Body;
  }
  // The selector is placed between single quotes in the script, so it must hold none itself.
  // Selectors such as a[href='...'] can go to Click but not through here.
  QString Value(const QString& selector) {
    return session().EvalText(QStringLiteral("document.querySelector('%1').value").arg(selector));
  }
};

// The tie breaker and the picks are missing as well, yet a single box is expected: the checks stop
// at the first failure, the player before the games.
TEST_F(EntryPageBrowserTest, AnEmptyEntryIsRefusedWithTheFirstCheckMessage) {
  Load();
  QStringList boxes;
  EXPECT_TRUE(Submit(&boxes).isEmpty());
  EXPECT_EQ(boxes, QStringList{" You must enter: Player."});
  session().Fill("[name=PLAYERID]", "Al");
  Submit(&boxes);
  EXPECT_EQ(boxes, QStringList{" You must enter a selection for every game."});
}

TEST_F(EntryPageBrowserTest, DropDownPicksMoveOnAndAChangedPickClearsTheLaterOnes) {
  entry().EntryStyle = "D";
  Load();
  ASSERT_TRUE(session().SelectIndex("[name=PICK1]", 1));
  EXPECT_EQ(session().EvalText("document.PickEntry.PICK33.options[1].text"), "Team01");
  // A pick's value is the team's slot less one, so Team01 is "0" in whatever round it stands. The
  // later cases count the same way: Team05 is "4", Team02 is "1".
  EXPECT_EQ(session().EvalText("document.PickEntry.PICK33.options[1].value"), "0");
  ASSERT_TRUE(session().SelectIndex("[name=PICK33]", 1));
  ASSERT_TRUE(session().SelectIndex("[name=PICK49]", 1));
  EXPECT_EQ(Value("[name=PICK49]"), "0");
  // Team02 now wins game 1: games 33 and 49 lose their pick.
  ASSERT_TRUE(session().SelectIndex("[name=PICK1]", 2));
  // Game 33 now offers Team02 but has nothing selected, and game 49 has lost its team's name as
  // well, because nobody has won game 33 yet. The point-and-click style differs: there the new
  // winner takes over the later picks.
  EXPECT_EQ(session().EvalText("document.PickEntry.PICK33.options[1].text"), "Team02");
  EXPECT_EQ(session().Eval("document.PickEntry.PICK33.selectedIndex").toInt(), 0);
  EXPECT_EQ(session().Eval("document.PickEntry.PICK49.selectedIndex").toInt(), 0);
  EXPECT_EQ(session().EvalText("document.PickEntry.PICK49.options[1].text"), "");
}

TEST_F(EntryPageBrowserTest, PointAndClickPicksFollowTheLinks) {
  entry().EntryStyle = "P";
  Load();
  ASSERT_TRUE(session().Click("a[href='javascript:PickIt(3,5);']")) << qPrintable(session().LastError());
  EXPECT_EQ(Value("[name=PICK3]"), "4");
  EXPECT_EQ(session().EvalText("document.getElementById('entry3').textContent"), "Team05");
  ASSERT_TRUE(session().Click("#entry3"));
  // Games 3 and 4 meet in game 34, so clicking the winner of game 3 moves Team05 on with its value
  // "4" unchanged.
  EXPECT_EQ(Value("[name=PICK34]"), "4") << "the winner cell of game 3 runs PickIt(34,3)";
  // Team01 through games 1, 33 and 49; then Team02 takes game 1 and is carried on.
  ASSERT_TRUE(session().Click("a[href='javascript:PickIt(1,1);']"));
  ASSERT_TRUE(session().Click("#entry1"));
  ASSERT_TRUE(session().Click("#entry33"));
  EXPECT_EQ(Value("[name=PICK49]"), "0");
  ASSERT_TRUE(session().Click("a[href='javascript:PickIt(1,2);']"));
  // Game 1 alone was clicked again, yet games 33 and 49 change with it, both in the posted value
  // and in the name shown.
  for (const char* g : {"1", "33", "49"}) {
    EXPECT_EQ(Value(QString("[name=PICK%1]").arg(g)), "1") << g;
    EXPECT_EQ(session().EvalText(QString("document.getElementById('entry%1').textContent").arg(g)), "Team02") << g;
  }
  // A complete point-and-click entry posts every pick.
  PickEverything();
  // PickEverything has put Team01 back in game 1 over Team02, which is why both PICK1 and PICK63
  // are posted as "0" below.
  session().Fill("[name=PLAYERID]", "Al");
  session().Fill("[name=TIEBREAKER]", "140");
  EXPECT_FALSE(session().Screenshot("entrypage-point-and-click-64", 1280, 900).isEmpty());
  QStringList boxes;
  const QString body = Submit(&boxes);
  EXPECT_TRUE(boxes.isEmpty()) << qPrintable(boxes.join('|'));
  EXPECT_EQ(PostedValue(body, "PICK63"), "0");
  EXPECT_EQ(PostedValue(body, "PICK1"), "0");
}

TEST_F(EntryPageBrowserTest, ConfidencePointsMustEachBeUsedOnce) {
  // Replaces the 64-team shape from SetUp with 8 games among 16 teams, so the confidence points
  // run from 1 to 8. This has to come before Load.
  Shape(16, "H");
  pool().Setup.SetText(u"ConfidenceScoring", "Y");
  entry().EntryStyle = "D";
  Load();
  PickEverything();
  session().Fill("[name=PLAYERID]", "Al");
  session().Fill("[name=TIEBREAKER]", "40");
  EXPECT_FALSE(session().Screenshot("entrypage-head-to-head-confidence", 1000, 700).isEmpty());
  struct Case {
    const char* name;
    int values[8];
    const char* message;
  };
  // The first two rows each break both rules, and one message is expected. In the first, 1 is
  // unused and 2 is used twice; in the second, 1 is used twice and 2 is unused. The points are
  // checked from 1 upwards, so the fault at 1 is the one reported. The valid row stands last
  // because it posts the entry, while the page is loaded once for all three.
  const Case kCases[] = {
      {"missing", {2, 2, 3, 4, 5, 6, 7, 8}, " You must assign a confidence point of 1 to a game."},
      {"doubled", {1, 1, 3, 4, 5, 6, 7, 8}, " You have assigned a confidence point of 1 to more than 1 game."},
      {"each once", {8, 7, 6, 5, 4, 3, 2, 1}, nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    for (int n = 1; n <= 8; ++n) {
      ASSERT_TRUE(session().SelectValue(QString("[name=CONFIDENCE%1]").arg(n), QString::number(c.values[n - 1])));
    }
    QStringList boxes;
    const QString body = Submit(&boxes);
    if (c.message) {
      EXPECT_EQ(boxes, QStringList{QString::fromLatin1(c.message)});
    } else {
      EXPECT_TRUE(boxes.isEmpty()) << qPrintable(boxes.join('|'));
      EXPECT_EQ(PostedValue(body, "CONFIDENCE1"), "8");
    }
  }
}

TEST_F(EntryPageBrowserTest, TieBreakerPointsAreDigitsOnly) {
  entry().EntryStyle = "D";
  Load();
  PickEverything();
  session().Fill("[name=PLAYERID]", "Al");
  QStringList boxes;
  Submit(&boxes);
  EXPECT_EQ(boxes, QStringList{" You must enter: Tie Breaker Points."});
  // The leading blank alone makes this fail: the text is not trimmed before the digits are
  // checked.
  session().Fill("[name=TIEBREAKER]", " 12");
  Submit(&boxes);
  EXPECT_EQ(boxes, QStringList{" Tie Breaker Points must be numeric."});
  session().Fill("[name=TIEBREAKER]", "012");
  const QString body = Submit(&boxes);
  EXPECT_TRUE(boxes.isEmpty()) << qPrintable(boxes.join('|'));
  // The leading zero survives, so the field is posted as the text typed and not as a number.
  EXPECT_EQ(PostedValue(body, "TIEBREAKER"), "012");
  EXPECT_EQ(PostedValue(body, "PICK33"), "0");
}

TEST_F(EntryPageBrowserTest, ThePoolPasswordIsCheckedWithoutBeingInThePage) {
  // The blanks and the capital are deliberate: "SeCrEt" is accepted below, so the comparison
  // ignores case and the blanks around the stored password.
  entry().EntryPassword = " Secret ";
  entry().EntryStyle = "D";
  Load();
  EXPECT_FALSE(session().Dom().contains("secret", Qt::CaseInsensitive));
  // The file is searched as well as the live document, since a script may change the document
  // after it loads.
  EXPECT_FALSE(core::FromAnsi(testsupport::ReadBytes(PageFile())).contains("secret", Qt::CaseInsensitive));
  PickEverything();
  session().Fill("[name=PLAYERID]", "Al");
  session().Fill("[name=TIEBREAKER]", "99");
  QStringList boxes;
  Submit(&boxes);
  EXPECT_EQ(boxes, QStringList{" You must enter the pool password to submit your entry."});
  // One letter too many, to show that a text merely beginning with the password is refused.
  session().Fill("[name=PLAYERPASSWORD]", "secrets");
  Submit(&boxes);
  EXPECT_EQ(boxes, QStringList{" The pool password that you have entered is not correct.  If you continue to have "
                               "problems, please contact your pool manager."});
  session().Fill("[name=PLAYERPASSWORD]", "SeCrEt");
  const QString body = Submit(&boxes);
  EXPECT_TRUE(boxes.isEmpty()) << qPrintable(boxes.join('|'));
  EXPECT_FALSE(body.isEmpty());
}

TEST_F(EntryPageBrowserTest, NewPlayersJoinTheListOnce) {
  AddPlayer("Al");
  AddPlayer("bob");
  entry().UsePlayerList = true;
  entry().AllowNewPlayers = true;
  entry().IncludePlayerInfo[1] = true;
  Load();
  // Choosing an existing player hides his info fields; a new player shows them again.
  ASSERT_TRUE(session().SelectIndex("[name=PLAYERID]", 1));
  EXPECT_EQ(session().EvalText("document.getElementById('p1d').style.display"), "none");
  EXPECT_EQ(Value("[name=USEEXISTING]"), "Y");
  EXPECT_EQ(session().EvalText("document.getElementById('newbut').style.display"), "none");
  // Back at the list's head, "New" is offered again.
  ASSERT_TRUE(session().SelectIndex("[name=PLAYERID]", 0));
  EXPECT_EQ(session().EvalText("document.getElementById('newbut').style.display"), "");
  // The answer is set before the click because the prompt opens during the click and holds up the
  // page's script until it is answered.
  ASSERT_TRUE(session().AnswerPrompt("  Newbie "));
  ASSERT_TRUE(session().Click("[name=btnnewplayer]"));
  EXPECT_EQ(session().Dialogs(), QStringList{"Please enter: Player"});
  // The list's head, the two players added above and the newcomer make four. The name is stored
  // without the blanks typed around it.
  EXPECT_EQ(session().Eval("document.PickEntry.PLAYERID.options.length").toInt(), 4);
  EXPECT_EQ(Value("[name=PLAYERID]"), "Newbie");
  EXPECT_EQ(session().EvalText("document.getElementById('p1d').style.display"), "");
  EXPECT_EQ(Value("[name=USEEXISTING]"), "N");
  // Differs from "bob" only in case and a leading blank, and still counts as the same player, so
  // the list stays at four.
  ASSERT_TRUE(session().AnswerPrompt(" BOB"));
  ASSERT_TRUE(session().Click("[name=btnnewplayer]"));
  EXPECT_EQ(session().Dialogs(), (QStringList{"Please enter: Player", " An entry with this value is already being used."}));
  EXPECT_EQ(session().Eval("document.PickEntry.PLAYERID.options.length").toInt(), 4);
}

TEST_F(EntryPageBrowserTest, TheCommentStopsAt91CharactersAndPostsItsLineBreaks) {
  entry().AllowComments = true;
  entry().EntryStyle = "D";
  Load();
  // Typed as keystrokes, as a player would, so that the limit acts on the text while it is being
  // entered.
  ASSERT_TRUE(session().Type("[name=PLAYERCOMMENTINPUT]", QString(100, 'x')));
  EXPECT_EQ(Value("[name=PLAYERCOMMENTINPUT]").size(), 91);
  PickEverything();
  session().Fill("[name=PLAYERID]", "Al");
  session().Fill("[name=TIEBREAKER]", "1");
  // One bare line feed and one CR LF: each must give a single <br>, not two for the pair. The text
  // goes into PLAYERCOMMENTINPUT but is posted as PLAYERCOMMENT.
  session().Fill("[name=PLAYERCOMMENTINPUT]", "Go\nteam\r\nwin");
  QStringList boxes;
  const QString body = Submit(&boxes);
  EXPECT_EQ(PostedValue(body, "PLAYERCOMMENT"), "Go<br>team<br>win");
}

TEST_F(EntryPageBrowserTest, NamesThatLookLikeMarkupStayText) {
  // Holds tags, a double quote and a letter beyond ASCII, so it would break an unescaped
  // attribute, element text or script string.
  const QString name = QString::fromUtf8("<b>Zo\xc3\xab</b>\"");
  AddPlayer(name);
  pool().Pairings.SetSlotName(1, "A&M <i>");
  entry().UsePlayerList = true;
  entry().EntryStyle = "D";
  Load();
  // Any b or i element here would mean that a name had been parsed as markup.
  EXPECT_EQ(session().Eval("document.querySelectorAll('b, i').length").toInt(), 0);
  EXPECT_EQ(session().EvalText("document.PickEntry.PLAYERID.options[1].text"), name);
  EXPECT_EQ(session().EvalText("document.PickEntry.PICK1.options[1].text"), "A&M <i>");
  PickEverything();
  ASSERT_TRUE(session().SelectIndex("[name=PLAYERID]", 1));
  session().Fill("[name=TIEBREAKER]", "5");
  EXPECT_FALSE(session().Screenshot("entrypage-drop-down-64", 1280, 900).isEmpty());
  QStringList boxes;
  const QString body = Submit(&boxes);
  EXPECT_TRUE(boxes.isEmpty()) << qPrintable(boxes.join('|'));
  EXPECT_EQ(PostedValue(body, "PLAYERID"), name);
  // The "&" must arrive percent-coded: a bare one would end the field, and PostedFields would
  // return "A" for it.
  EXPECT_EQ(PostedValue(body, "TEAM1"), "A&M <i>");
}

TEST_F(EntryPageBrowserTest, ASimpleEntryReachesTheHostedServiceWithEveryField) {
  testsupport::HostedPeer peer(false);
  ASSERT_TRUE(peer.Started());
  // Undoes the method chosen in SetUp, so the entry goes to the peer rather than to the caught
  // address. For the same reason the Submit helper is not used below: it reads only caught
  // requests.
  entry().Advanced = false;
  entry().SimplePage = true;
  entry().EntryStyle = "D";
  entry().ReceiptMode = "F";
  entry().HostedCustomerID = 321;
  core::AppSettings().SetValue("Account EMail", "boss@example.com");
  Load();
  PickEverything();
  session().Fill("[name=PLAYERID]", QString::fromUtf8("Zo\xc3\xab"));
  session().Fill("[name=TIEBREAKER]", "77");
  ASSERT_TRUE(session().Click("[name=Submit]"));
  EXPECT_TRUE(session().Dialogs().isEmpty());
  session().WaitLoad();
  const std::vector<testsupport::LoggedRequest> requests = peer.Requests();
  // An ASSERT, since the lines below index the first request and would read past the end of an
  // empty list.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Verb, "POST");
  EXPECT_EQ(requests[0].Path, "/v2013/pickentry2013.asp");
  // Exactly the protocol's fields: head, player cells, rules, pairing texts, the 63 game
  // drop-downs and the tie breaker, the footer and the button pressed.
  entrytest::Expect x;
  x.Player = {"PLAYERID", "PLAYERINFO1", "PLAYERINFO2", "PLAYERINFO3", "PLAYERINFO4", "PLAYERINFO5"};
  QStringList expected = entrytest::HeadNames(x) + x.Player + entrytest::kRuleNames + entrytest::Range("VERSUS", 1, 32) +
                         entrytest::Range("PICK", 1, 63) + QStringList{"TIEBREAKER", "FOOTER", "FOOTERSTYLE", "PREREGISTER", "Submit"};
  QStringList posted;
  for (const auto& f : PostedFields(requests[0].Body)) posted << f.first;
  // Both lists are sorted because the order of the fields is not under test. Duplicates stay in,
  // so a field missing, added or sent twice still makes the joined texts differ.
  std::sort(expected.begin(), expected.end());
  std::sort(posted.begin(), posted.end());
  EXPECT_EQ(posted.join(' '), expected.join(' '));
  EXPECT_EQ(PostedValue(requests[0].Body, "PLAYERID"), QString::fromUtf8("Zo\xc3\xab"));
  EXPECT_EQ(PostedValue(requests[0].Body, "CUSTOMERID"), "321");
  EXPECT_EQ(PostedValue(requests[0].Body, "WEBMETHOD"), "B");
  EXPECT_EQ(PostedValue(requests[0].Body, "VALID"), webscripts::kValidNumber);
}

// The one browser ends with the program's tests, while the application still runs.
class StopBrowser : public ::testing::Environment {
 public:
  void TearDown() override { BrowserSession::Shared().Stop(); }
};
// Initialising this constant registers the environment before main starts the tests. Googletest
// takes ownership of the object, so it must not be deleted here.
const ::testing::Environment* const kStopBrowser = ::testing::AddGlobalTestEnvironment(new StopBrowser);

}  // namespace
