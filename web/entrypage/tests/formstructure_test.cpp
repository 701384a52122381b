// The pick-entry form against the form protocol's tables: every field of the form head,
// the player cells, the rule fields, the pairing texts, the game fields and the footer, by
// name, value and presence, for every size, style, method and page kind.
#include <gtest/gtest.h>

#include <QMap>
#include <functional>

#include "bracket/results.h"
#include "core/settings.h"
#include "pool/playertable.h"
#include "tests/support/entrypagefixture.h"
#include "web/scripts/entryfile.h"

namespace {

using entrytest::Expect;
using entrytest::FooterNames;
using entrytest::FormField;
using entrytest::HeadNames;
using entrytest::kRuleNames;
using entrytest::Range;

// The player cells in page order when the name is typed in. An info cell that is not included is
// still posted as a hidden field, so the list of names is the same whichever cells are shown.
const QStringList kTextPlayer = {"PLAYERID", "PLAYERINFO1", "PLAYERINFO2", "PLAYERINFO3", "PLAYERINFO4", "PLAYERINFO5"};

// The page's fields cut at the protocol's writers: head (H), player cells (P), rules (R),
// then pairing texts and games (V, G) up to the footer (F).
struct Segments {
  // Each part keeps the page's order, and Cut puts every field into exactly one part. Names joined
  // into one string can therefore show a wrong order as well as a lost or extra field.
  std::vector<FormField> Head, Player, Rules, Games, Footer;
};

Segments Cut(const std::vector<FormField>& fields, bool withRules) {
  Segments s;
  size_t i = 0;
  // With a player list the count field may stand among the player cells, so whichever of the two
  // names comes first ends the head. If neither is found, everything lands in Head and the other
  // parts stay empty.
  const auto playerStart = [](const QString& n) {
    return n == "PLAYERID" || n == "PLAYERIDCOUNT";
  };
  for (; i < fields.size() && !playerStart(fields[i].Name); ++i) s.Head.push_back(fields[i]);
  const QString ruleStart = withRules ? QStringLiteral("TIEBREAKSFLAG") : QStringLiteral("FOOTER");
  for (; i < fields.size() && fields[i].Name != ruleStart; ++i) s.Player.push_back(fields[i]);
  if (withRules) {
    // The rules are cut by number, not by name. One field too many or too few therefore shifts the
    // names after it and shows up in the comparison with kRuleNames.
    for (; i < fields.size() && s.Rules.size() < static_cast<size_t>(kRuleNames.size()); ++i) s.Rules.push_back(fields[i]);
  }
  // The password, copy and comment fields may or may not be on the page, so the first of these
  // four names starts the footer. FOOTER itself is the fallback when the other three are absent.
  const auto footerStart = [](const QString& n) {
    return n == "PLAYERPASSWORD" || n == "PLAYERCOPY" || n == "PLAYERCOMMENTINPUT" || n == "FOOTER";
  };
  for (; i < fields.size() && !footerStart(fields[i].Name); ++i) s.Games.push_back(fields[i]);
  for (; i < fields.size(); ++i) s.Footer.push_back(fields[i]);
  return s;
}

class FormStructureTest : public entrytest::EntryPageTest {
 protected:
  // Compares the joined names of each part, so a failure prints the whole row. Among the games
  // just the VERSUS names are checked here, and the picks and the tie breaker are left to the
  // caller through GameFields.
  void CheckTables(const QString& page, const Expect& x) {
    const std::vector<FormField> fields = Fields(page);
    const Segments s = Cut(fields, true);
    EXPECT_EQ(entrytest::Names(s.Head).join(' '), HeadNames(x).join(' '));
    EXPECT_EQ(entrytest::Names(s.Player).join(' '), x.Player.join(' '));
    EXPECT_EQ(entrytest::Names(s.Rules).join(' '), kRuleNames.join(' '));
    QStringList versus;
    for (const FormField& f : s.Games) {
      if (f.Name.startsWith("VERSUS")) versus << f.Name;
    }
    EXPECT_EQ(versus.join(' '), Range("VERSUS", 1, x.Versus).join(' '));
    EXPECT_EQ(entrytest::Names(s.Footer).join(' '), FooterNames(x).join(' '));
    for (auto it = x.HiddenPicks.cbegin(); it != x.HiddenPicks.cend(); ++it) {
      const FormField* pick = entrytest::Find(s.Head, QString("PICK%1").arg(it.key()));
      // A failed ASSERT leaves this helper but not the test that called it, so the caller's own
      // checks still run.
      ASSERT_NE(pick, nullptr) << it.key();
      EXPECT_EQ(pick->Type, "hidden");
      EXPECT_EQ(pick->Value, QString::number(it.value())) << "PICK" << it.key();
    }
  }
  // The game fields (PICK, CONFIDENCE, TIEBREAKER) between the rules and the footer, by name.
  QMap<QString, FormField> GameFields(const QString& page) {
    // The map is sorted by name, so it says nothing about page order, and tests look at Tab
    // instead. Looking up an absent name with value() gives an empty FormField, which makes a
    // check fail without a crash.
    QMap<QString, FormField> games;
    for (const FormField& f : Cut(Fields(page), true).Games) {
      if (!f.Name.startsWith("VERSUS")) games.insert(f.Name, f);
    }
    return games;
  }
  // The default 64 is what a game without a pick posts, since real teams are 0 to 63. When first
  // is above last the map is empty, which callers use: Picks(64, 63) means that no pick is hidden
  // in the head.
  static QMap<int, int> Picks(int first, int last, int value = 64) {
    QMap<int, int> picks;
    for (int g = first; g <= last; ++g) picks.insert(g, value);
    return picks;
  }
};

TEST_F(FormStructureTest, SixtyFourTeamsDropDownAndPointAndClick) {
  Shape(64);
  TotalPointsTieBreaker();
  for (const char* style : {"D", "P"}) {
    SCOPED_TRACE(style);
    entry().EntryStyle = QString::fromLatin1(style);
    const QString page = WritePage();
    Expect x;
    x.Player = kTextPlayer;
    x.Versus = 32;
    // A drop-down posts its own pick. Point-and-click has no input fields for the games, so all 63
    // picks are hidden fields in the head for the script to fill.
    if (style[0] == 'P') x.HiddenPicks = Picks(1, 63);
    CheckTables(page, x);
    const QMap<QString, FormField> games = GameFields(page);
    if (style[0] == 'D') {
      ASSERT_EQ(games.size(), 64);  // 63 drop-downs and the tie breaker
      for (int g = 1; g <= 63; ++g) {
        const FormField& pick = games.value(QString("PICK%1").arg(g));
        EXPECT_EQ(pick.Tag, "select") << g;
        // The player cells hold tabs 1 to 6, so PICK1 has 7, PICK63 has 69 and the tie breaker 70.
        // Without drop-downs the tie breaker follows the player cells directly, with 7.
        EXPECT_EQ(pick.Tab, g + 6) << g;
        EXPECT_EQ(pick.OptionTexts.value(0), "---- No Pick ----") << g;
      }
      // Option values are slot numbers counted from 0: game 1 offers slots 1 and 2 as 0 and 1, and
      // game 32 offers slots 63 and 64 as 62 and 63.
      EXPECT_EQ(games.value("PICK1").OptionValues, (QStringList{"", "0", "1"}));
      EXPECT_EQ(games.value("PICK1").OptionTexts, (QStringList{"---- No Pick ----", "Team01", "Team02"}));
      EXPECT_EQ(games.value("PICK32").OptionValues, (QStringList{"", "62", "63"}));
      // A later round's drop-down starts with two empty options the script fills.
      EXPECT_EQ(games.value("PICK33").OptionTexts, (QStringList{"---- No Pick ----", "", ""}));
      EXPECT_EQ(games.value("PICK63").Tab, 69);
    } else {
      EXPECT_EQ(games.size(), 1) << "point-and-click posts its picks from the head";
      EXPECT_EQ(page.count(QRegularExpression(R"(<a href="javascript:PickIt\(\d+,\d+\);" class="pick">Team\d\d</a>)")), 64);
      EXPECT_TRUE(page.contains(R"(<a href="javascript:PickIt(3,5);" class="pick">Team05</a>)"));
      // The winner of game g plays next in game (g + 1) / 2 + 32 with whole-number division: games
      // 1 and 2 lead to 33, games 61 and 62 to 63. In these links the second argument is the game
      // the winner comes from, while in the team links above it is the team's slot.
      for (int g = 1; g <= 62; ++g) {
        EXPECT_TRUE(page.contains(QString(R"(<a id=entry%1 href="javascript:PickIt(%2,%1);" class="pick">)").arg(g).arg((g + 1) / 2 + 32)))
            << g;
      }
      // The last game's winner has no further game to move to, so its link has no target.
      EXPECT_TRUE(page.contains(R"(<a id=entry63 class="pick">&nbsp;</a>)"));
    }
    const FormField& tie = games.value("TIEBREAKER");
    EXPECT_EQ(tie.Type, "text");
    EXPECT_EQ(tie.Tab, style[0] == 'D' ? 70 : 7);
  }
}

TEST_F(FormStructureTest, SmallerBracketsPostTheirGamesFromTheFirstPlayedRound) {
  struct Case {
    const char* name;
    int size;
    bool roundByRound;  // the first round open only (entry round 5 for 4 teams)
    int firstGame;      // the bracket's first game
    int lastGame;       // the entry round's last game
    int versusFrom;     // PickSheetTeams of the feeding games
  };
  // Games keep their numbers from the full bracket, so N teams start at game 65 - N: 32 teams at
  // 33, 2 teams at 63. The feeding games start one round earlier, at 65 - 2N, which gives 1 for 32
  // teams and 61 for 2.
  const Case kCases[] = {
      {"32", 32, false, 33, 63, 1},
      {"16", 16, false, 49, 63, 33},
      {"8", 8, false, 57, 63, 49},
      {"4 round 6", 4, false, 61, 63, 57},
      {"4 round 5", 4, true, 61, 62, 57},
      {"2", 2, false, 63, 63, 61},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Shape(c.size);
    if (c.roundByRound) {
      pool().Setup.SetText(u"RoundByRound", "Y");
      pool().Setup.SetInt(u"RoundsAtATime", 0);
    }
    entry().EntryStyle = "D";
    const QString page = WritePage();
    Expect x;
    x.Player = kTextPlayer;
    x.Versus = c.size;
    // For the cases that run to game 63 this is Picks(64, 63), an empty set. Only "4 round 5"
    // leaves a game over: game 63, hidden in the head with 64.
    x.HiddenPicks = Picks(c.lastGame + 1, 63);
    CheckTables(page, x);
    const QMap<QString, FormField> games = GameFields(page);
    for (int g = c.firstGame; g <= c.lastGame; ++g) EXPECT_EQ(games.value(QString("PICK%1").arg(g)).Tag, "select") << g;
    EXPECT_FALSE(games.contains(QString("PICK%1").arg(c.firstGame - 1)));
    const FormField& first = games.value(QString("PICK%1").arg(c.firstGame));
    ASSERT_EQ(first.OptionValues.size(), 3);
    if (c.size == 2) {
      // The entrants of regions 1 and 3.
      EXPECT_EQ(first.OptionValues, (QStringList{"", "0", "32"}));
      // The final keeps the tab it has in the four-team bracket, where games 61, 62 and 63 take 7,
      // 8 and 9. It does not move up to 7 although it is the only game.
      EXPECT_EQ(first.Tab, 9);
    } else {
      EXPECT_EQ(first.Tab, 7);
    }
    EXPECT_FALSE(first.OptionTexts.value(1).isEmpty());
    // The first pairing text comes from the entry for the first feeding game, not from the
    // bracket's own first game. The stored name is trimmed before comparing, as the posted one is.
    EXPECT_EQ(entrytest::Find(Fields(page), "VERSUS1")->Value, run().PickSheetTeams[c.versusFrom].trimmed());
    if (c.size == 4) {
      EXPECT_EQ(games.value("PICK62").Tab, 8);
    }
    if (c.size == 4 && !c.roundByRound) {
      EXPECT_EQ(games.value("PICK63").Tab, 9);
      EXPECT_EQ(games.value("PICK63").OptionTexts, (QStringList{"---- No Pick ----", "", ""}));
    }
  }
}

TEST_F(FormStructureTest, AByeGameIsAHiddenFixedPick) {
  Shape(16);
  pool().Pairings.SetSlotName(5, "BYE");
  // The bye has to be in its slot before this call, which records slot 1 as winner of game 49, and
  // both must come before the page is written. In a 16-team bracket the teams stand four slots
  // apart, so slot 5 is the opponent of slot 1.
  bracket::AdvanceByeTeams(bracket::STORE_ALL, 0, pool());
  for (const char* style : {"D", "P"}) {
    SCOPED_TRACE(style);
    entry().EntryStyle = style;
    const QString page = WritePage();
    const std::vector<FormField> fields = Fields(page);
    const FormField* pick49 = entrytest::Find(fields, "PICK49");
    ASSERT_NE(pick49, nullptr);
    EXPECT_EQ(pick49->Type, "hidden");
    // Hidden does not mean unpicked here: an open game would post 64, while 0 is slot 1 counted
    // from 0.
    EXPECT_EQ(pick49->Value, "0") << "slot 1 wins the bye game";
    // Only a drop-down page needs the flag: its check skips the game, whose hidden pick
    // a point-and-click page posts from the head like every other.
    EXPECT_EQ(entry().EntryFixedGame[49], style[0] == 'D');
    EXPECT_FALSE(entry().EntryFixedGame[50]);
    if (style[0] == 'D') {
      EXPECT_EQ(GameFields(page).value("PICK50").Tag, "select");
      // The fixed game's winner moves on as an option of game 57.
      EXPECT_EQ(GameFields(page).value("PICK57").OptionValues.value(1), "0");
      // The client check skips the fixed game.
      EXPECT_TRUE(page.contains("if (g == 49) continue;"));
    } else {
      // The winner is shown as already moved on and can be picked from there. Game 49 leads to (49
      // + 1) / 2 + 32 = 57.
      EXPECT_TRUE(page.contains(R"(<a href="javascript:PickIt(57,49);" class="pick">)"));
    }
  }
}

TEST_F(FormStructureTest, HeadToHeadWithFewerTeamsAndConfidencePoints) {
  // The form has room for 16 teams but holds 12, which makes six games, 49 to 54. Games 55 and 56
  // belong to the round without teams, and 57 to 63 are later rounds that a head-to-head pool does
  // not play.
  Shape(16, "H", 12);
  pool().Setup.SetText(u"ConfidenceScoring", "Y");
  TotalPointsTieBreaker();
  entry().EntryStyle = "D";
  const QString page = WritePage();
  Expect x;
  x.Player = kTextPlayer;
  x.Versus = 16;
  x.HiddenPicks = Picks(57, 63);
  CheckTables(page, x);
  const QMap<QString, FormField> games = GameFields(page);
  // Six games, each with its confidence drop-down; the two unplayed games post no pick.
  for (int n = 1; n <= 6; ++n) {
    const FormField& pick = games.value(QString("PICK%1").arg(48 + n));
    EXPECT_EQ(pick.Tag, "select") << n;
    // Pick and confidence alternate in the tab order: game 1 has 7 and 8, game 6 has 17 and 18.
    // The confidence values run from 1 to the number of games played, so they stop at 6, not 8.
    EXPECT_EQ(pick.Tab, 2 * n + 5) << n;
    const FormField& confidence = games.value(QString("CONFIDENCE%1").arg(n));
    EXPECT_EQ(confidence.Tab, 2 * n + 6) << n;
    EXPECT_EQ(confidence.OptionValues, (QStringList{"1", "2", "3", "4", "5", "6"}));
  }
  EXPECT_FALSE(games.contains("CONFIDENCE7"));
  // These two picks are hidden among the games, not in the head, which is why the expected hidden
  // picks above begin at 57.
  for (int g : {55, 56}) {
    EXPECT_EQ(games.value(QString("PICK%1").arg(g)).Type, "hidden") << g;
    EXPECT_EQ(games.value(QString("PICK%1").arg(g)).Value, "64") << g;
  }
  EXPECT_EQ(entrytest::Find(Fields(page), "INCLUDETIES")->Value, "Y");
  EXPECT_EQ(games.value("TIEBREAKER").Type, "text");
  EXPECT_TRUE(page.contains("for (var g = 49; g <= 54; g++)")) << "VerifyPick checks the six games";
  EXPECT_TRUE(page.contains("</OPTION></select>"));
}

TEST_F(FormStructureTest, RoundByRoundInRoundTwo) {
  Shape(64);
  pool().Setup.SetText(u"RoundByRound", "Y");
  pool().Setup.SetInt(u"RoundsAtATime", 1);
  for (const char* style : {"D", "P"}) {
    SCOPED_TRACE(style);
    entry().EntryStyle = style;
    const QString page = WritePage();
    Expect x;
    x.Player = kTextPlayer;
    x.Versus = 32;
    // With RoundsAtATime 1 the form reaches as far as round two, game 48. The drop-down page hides
    // just the games after it in the head, while point-and-click posts every game from there.
    x.HiddenPicks = style[0] == 'D' ? Picks(49, 63) : Picks(1, 63);
    CheckTables(page, x);
    EXPECT_EQ(entrytest::Find(Fields(page), "INCLUDETIES")->Value, "N");
    if (style[0] == 'D') {
      const QMap<QString, FormField> games = GameFields(page);
      EXPECT_EQ(games.value("PICK48").Tag, "select");
      EXPECT_FALSE(games.contains("PICK49"));
      // A pick in the open round moves nowhere.
      EXPECT_TRUE(page.contains("if (GameNumber >= 33) return;"));
    } else {
      // Game 33 is in the last open round, so its winner is shown without a link to a next game.
      // Round three is not drawn at all.
      EXPECT_TRUE(page.contains(R"(<a id=entry33 class="pick">&nbsp;</a>)"));
      EXPECT_FALSE(page.contains("id=entry49"));
    }
  }
}

TEST_F(FormStructureTest, PreRegistrationAndIncompletePairings) {
  Shape(64);
  entry().PairingsIncomplete = true;
  entry().PreRegistrationPage = true;
  entry().ResetButton = true;
  entry().EntryStyle = "D";
  QString page = WritePage();
  Expect x;
  x.Player = kTextPlayer;
  x.HiddenPicks = Picks(1, 63);
  x.PreRegister = true;
  // Cut is called directly instead of CheckTables because the part between rules and footer has to
  // be completely empty, not just free of VERSUS fields.
  Segments s = Cut(Fields(page), true);
  EXPECT_EQ(entrytest::Names(s.Head).join(' '), HeadNames(x).join(' '));
  EXPECT_EQ(entrytest::Names(s.Player).join(' '), kTextPlayer.join(' '));
  EXPECT_EQ(entrytest::Names(s.Rules).join(' '), kRuleNames.join(' '));
  EXPECT_TRUE(s.Games.empty()) << "no bracket and no pairing texts";
  EXPECT_EQ(entrytest::Names(s.Footer).join(' '), FooterNames(x).join(' '));
  EXPECT_EQ(entrytest::Find(s.Footer, "PREREGISTER")->Value, "Y");
  // With no bracket on the page the tie breaker has no input of its own, so the footer posts it as
  // 0.
  EXPECT_EQ(entrytest::Find(s.Footer, "TIEBREAKER")->Value, "0");
  EXPECT_EQ(entrytest::Find(s.Footer, "Submit")->Value, "Register");
  EXPECT_TRUE(page.contains("function InitWindow()"));
  EXPECT_TRUE(page.contains("function VerifyPage()"));
  EXPECT_TRUE(page.contains("function PlayerIDCheck()"));
  // These functions work on picks, confidences or the tie breaker, none of which can be entered on
  // this page. The player checks above must stay, because a registration still needs a valid
  // player.
  for (const char* game : {"PickSelected", "PickIt", "VerifyPick", "TieBreakerPointsCheck", "IsTieBreakerNumeric",
                           "VerifyConfidence", "MoveTeam"}) {
    EXPECT_FALSE(page.contains(QString("function %1(").arg(game))) << game;
  }

  // Without pre-registration the form is bare and the page says why.
  entry().PreRegistrationPage = false;
  // PairingsIncomplete is still set. The form now has no method, action or fields, so nothing can
  // be sent, and no script is written either.
  page = WritePage();
  EXPECT_TRUE(page.contains("<form Name=PickEntry>\r\n"));
  EXPECT_TRUE(Fields(page).empty());
  EXPECT_FALSE(page.contains("<script language=JavaScript>"));
  EXPECT_TRUE(page.contains("<tr><td class=\"oddrow\" align=\"Center\">"));
  EXPECT_TRUE(page.contains("The Tournament Entry is not available yet as the pairings for the Office Pool have not been "
                            "established yet.<p>Please try back again later."));
}

TEST_F(FormStructureTest, EachMethodPostsItsOwnFields) {
  Shape(64);
  TotalPointsTieBreaker();
  entry().EntryStyle = "D";
  entry().DeadlineUsed = true;
  // Month, hour and minute are single digits on purpose: the fields checked below must read "3",
  // "9" and "5" without a leading zero.
  entry().DeadlinePickerDate = QDate(2013, 3, 7);
  entry().DeadlinePickerTime = QTime(9, 5, 0);
  entry().AllowComments = true;
  entry().HostedCustomerID = 4711;
  entry().PagePoolID = 12;
  struct Case {
    const char* name;
    char method;
    bool server;
    bool contest;
    bool special;
  };
  // The database-driven and contest pages post the same method letter as Basic and differ in the
  // server code they contain. The last row leaves contest mode on, so the test switches it off at
  // the end.
  const Case kCases[] = {
      {"Basic", 'B', false, false, false},      {"Advanced", 'A', false, false, false},
      {"special account", 'S', false, false, true}, {"database-driven", 'B', true, false, false},
      {"contest server", 'B', true, true, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    entry().Advanced = c.method == 'A';
    // The contest page gets its server code through contest mode alone, so this switch stays off
    // for it although the case counts as a server page.
    entry().TeamsFromDatabase = c.server && !c.contest;
    pool().ContestServerMode = c.contest;
    core::AppSettings().SetValue("Account EMail", c.special ? "qmhub" : "boss@example.com");
    entry().ScriptPath = "cgi-bin";
    entry().ScriptFile = "pickentry.pl";
    const QString page = WritePage();
    Expect x;
    x.Server = c.server;
    x.Comments = true;
    x.Deadline = c.method != 'A';
    x.Method = c.method;
    x.Versus = 32;
    x.Player = kTextPlayer;
    // The special account's page asks for the e-mail address in PLAYERINFO3 and offers
    // ADMINEMAIL as a text or (when its own code knows it) a hidden field.
    if (c.special) {
      // ADMINEMAIL appears twice because the file holds both branches of a server-side choice. The
      // server sends one of them, but the test reads the file before it runs.
      x.Player = {"PLAYERID", "PLAYERINFO3", "ADMINEMAIL", "ADMINEMAIL", "PLAYERINFO2", "PLAYERINFO1", "PLAYERINFO4", "PLAYERINFO5"};
    }
    const std::vector<FormField> fields = Fields(page);
    CheckTables(page, x);
    // The delimiter re is needed because the pattern itself contains a closing bracket followed by
    // a quote, which would end a plain raw string. If the form tag differs, nothing matches, the
    // action is empty and the comparisons below fail.
    const QRegularExpression form(R"re(<form Name=PickEntry method=POST action="([^"]*)" accept-charset="windows-1252" onsubmit="return VerifyPage\(\)">)re");
    const QString action = form.match(page).captured(1);
    if (c.method == 'A') {
      EXPECT_EQ(action, "cgi-bin/pickentry.pl") << "the path and file join by one separator";
      EXPECT_EQ(entrytest::Find(fields, "MANAGEREMAIL")->Value, "boss@example.com");
    } else if (c.special) {
      EXPECT_EQ(action, "pickentry2013.asp");
      EXPECT_EQ(entrytest::Find(fields, "WEBMETHOD")->Value, "S");
      EXPECT_TRUE(page.contains("<!--#include file=\"simpleentry2013_common.asp\" -->"));
      EXPECT_TRUE(page.contains("function SendToCheck()"));
    } else {
      EXPECT_EQ(action, core::ProductWebHost() + "/v2013/pickentry2013.asp");
      EXPECT_EQ(entrytest::Find(fields, "CUSTOMERID")->Value, "4711");
      EXPECT_EQ(entrytest::Find(fields, "POOLID")->Value, "12");
      EXPECT_EQ(entrytest::Find(fields, "WEBMETHOD")->Value, "B");
      EXPECT_EQ(entrytest::Find(fields, "DEADYEAR")->Value, "2013");
      EXPECT_EQ(entrytest::Find(fields, "DEADMON")->Value, "3");
      EXPECT_EQ(entrytest::Find(fields, "DEADHOUR")->Value, "9");
      EXPECT_EQ(entrytest::Find(fields, "DEADMIN")->Value, "5");
    }
    if (c.server) {
      EXPECT_EQ(entrytest::Find(fields, "strTeams")->Value, "<%=strTeams%>");
      EXPECT_EQ(entrytest::Find(fields, "PICKUPDATE")->Value, "N");
      EXPECT_TRUE(page.contains("function MovePicksServerClient()"));
      EXPECT_TRUE(page.contains("value=\"<%=strTieBreaker%>\""));
    }
    if (c.contest) {
      EXPECT_TRUE(page.contains("<!--#include VIRTUAL=\"/ContestIncludes/contestserver_entrycheckstop.asp\" -->\r\n<form"));
      EXPECT_EQ(entrytest::Find(fields, "PLAYERID")->Value, "<%=SessionUserName%>");
    }
  }
  pool().ContestServerMode = false;
}

TEST_F(FormStructureTest, HeadValuesFollowThePool) {
  Shape(64);
  pool().Report.SetInt(u"WebStyle", 2);
  pool().Report.SetInt(u"ThemeColor", 2);
  pool().Report.SetText(u"WebUseBGImage", "Y");
  pool().Setup.SetText(u"PlayerInfo2LAB", "E-Mail");
  entry().IncludePlayerInfo[2] = true;
  entry().RequirePlayerInfo[2] = true;
  entry().IncludePrintButton = true;
  // The spaces around the title must be gone in the TITLE field, while the & has to read back as a
  // single character.
  const std::vector<FormField> fields = Fields(WritePage(" Entry & Picks "));
  // A field that is not found gives a marker text holding its name, so a failure says which one it
  // was. The two checks against "<missing" below use this to ask just for presence, since those
  // fields may be empty.
  const auto value = [&](const char* name) {
    const FormField* f = entrytest::Find(fields, name);
    return f ? f->Value : QString("<missing %1>").arg(name);
  };
  EXPECT_EQ(value("VALID"), webscripts::kValidNumber);
  EXPECT_EQ(value("VALID").size(), 5);
  EXPECT_EQ(value("VERSION"), "2013");
  EXPECT_EQ(value("POOLSIZE"), "64");
  EXPECT_EQ(value("HEADTOHEAD"), "B");
  EXPECT_EQ(value("TEAMSIZE"), "64");
  EXPECT_EQ(value("TEMPLATENAME"), "College Basketball");
  EXPECT_EQ(value("PLAYERIDLAB"), "Player");
  EXPECT_EQ(value("PLAYERINFO2LAB"), "E-Mail");
  EXPECT_EQ(value("PLAYERINFO2REQ"), "Y");
  EXPECT_EQ(value("PLAYERINFO2INC"), "Y");
  EXPECT_EQ(value("PLAYERINFO3INC"), "N");
  EXPECT_EQ(value("TITLE"), "Entry & Picks");
  EXPECT_EQ(value("TOURNEYNAME"), "Office Pool");
  EXPECT_EQ(value("PRINTBUTTON"), "Y");
  EXPECT_EQ(value("TEAM1"), "Team01");
  EXPECT_EQ(value("TEAM64"), "Team64");
  EXPECT_EQ(value("WEBSTYLE"), "2");
  EXPECT_TRUE(value("TITLESTYLE").startsWith(".title"));
  EXPECT_TRUE(value("VISITEDSTYLE").startsWith("A:visited"));
  EXPECT_FALSE(value("MENUHOVERLINKSTYLE").isEmpty());
  EXPECT_EQ(value("MENUHYPERLINKSTYLE"), value("MENUHOVERLINKSTYLE"));
  EXPECT_FALSE(value("FLEXSTYLE").startsWith("<missing"));
  EXPECT_FALSE(value("HEADERSTYLE").startsWith("<missing"));
  // INSTRUCTIONSSTYLE is written twice, with the same value.
  int instructions = 0;
  // Each comparison adds 0 or 1. Counting is needed because a lookup by name returns a single
  // field and cannot show a second one.
  for (const FormField& f : fields) instructions += f.Name == "INSTRUCTIONSSTYLE";
  EXPECT_EQ(instructions, 2);
}

}  // namespace
