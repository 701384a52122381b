// Entry lines taken apart: the picks of every pool size, the round readers' checks, the
// tie breaker, confidence points, comment, player information and submission time.
#include "tests/support/webinfixture.h"

namespace {

using collecttest::WebInFixture;
using testsupport::answerer;

// Loads entry lines into pools of various shapes and compares the stored player record with the
// line. The helpers work out expected pick codes, carry a team through the bracket and run a
// single entry through a fresh load.
class EntryLinesTest : public WebInFixture {
 protected:
  // The stored pick code of a game when the upper team wins it.
  int UpperCode(int game) {
    // Games before the pool's first round are not picked, so the record holds their results. In a
    // 32-team pool this covers games 1 to 32, and G1 stands for game 33. The test comes first so
    // that in small pools it also takes precedence over the rule for the last three games.
    if (game < bracket::FirstGameOfSize(P().Setup.NumberOfTeams())) return P().Pairings.Winner(game);
    // From game 61 on the code is a side, not a team position, and 0 is the upper side.
    if (game >= 61) return 0;
    return webscripts::TeamPosition(testsupport::UpperTeamOf(P(), game));
  }
  // The team wins game and every game after it (a 64-team pool: G m is game m).
  static void Advance(webscripts::Entry& e, int team, int game) {
    // NextGame returns 0 after the final, which ends the loop. Advance(e, 16, 58) fills games 58,
    // 61 and 63. Without the later games the entry would still name a team that the earlier pick
    // has knocked out, and it would be rejected.
    for (int g = game; g != 0; g = bracket::NextGame(g)) e.Games[g - 1] = QString::number(team);
  }
  // Loads one entry line after the header; the list's only line, or "" when nothing was listed.
  QString LoadOne(const QString& line, const webscripts::EntryHeader& header) {
    // Emptying the pool makes the loaded entry player 1 in each case, which the checks on record 1
    // depend on.
    EmptyPool();
    answerer().Clear();
    view = collecttest::FakeWebInView{};
    Lay(testsupport::EntryFileLines(header, {line}));
    // Load succeeds even when the entry is bad; the rejection shows in the list and in the counts,
    // not in the return value.
    EXPECT_TRUE(Load());
    EXPECT_LE(view.list.size(), 1);
    // value(0) yields an empty string when the list is empty, so "" means that the entry loaded
    // without a warning.
    return view.list.value(0);
  }
};

TEST_F(EntryLinesTest, UpperTeamEntriesOfEveryPoolSize) {
  const struct Case {
    int size;
    const char* format;
  } kCases[] = {{64, "B"}, {32, "B"}, {16, "B"}, {8, "B"}, {4, "B"}, {2, "B"}, {16, "H"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.size).arg(c.format).toStdString());
    // The pool must have its shape before the line is built and before UpperCode is called, since
    // both depend on the number of teams.
    Shape(c.size, c.format);
    EXPECT_EQ(LoadOne(Line(QStringLiteral("Ann")), Header()), QString());
    ASSERT_EQ(P().PlayerCount, 1);
    // All 63 slots are compared whatever the pool size, so the games in front of a small pool's
    // first round are covered too.
    for (int game = 1; game <= 63; ++game) EXPECT_EQ(P().Players.PlayersPicks(1, game), UpperCode(game)) << game;
  }
  // In a 32-team pool the first-round picks are the results, and G1 is game 33.
  Shape(32, "B");
  webscripts::Entry e = Entry(QStringLiteral("Ann"));
  // The upper team of game 2 meets the winner of game 1 in game 33, where it is the lower side;
  // hence the name.
  const int lower = testsupport::UpperTeamOf(P(), 2);
  // Games is indexed by G number minus one, and here G n is game n + 32. The team has to be
  // entered in each later round as well, or those games would still name the team it beat.
  e.Games[0] = QString::number(lower);
  e.Games[16] = QString::number(lower);  // G17 = game 49
  e.Games[24] = QString::number(lower);  // G25 = game 57
  e.Games[28] = QString::number(lower);  // G29 = game 61
  e.Games[30] = QString::number(lower);  // G31 = game 63
  EXPECT_EQ(LoadOne(webscripts::EntryLine(e), Header()), QString());
  for (int game = 1; game <= 32; ++game) EXPECT_EQ(P().Players.PlayersPicks(1, game), P().Pairings.Winner(game));
  EXPECT_EQ(P().Players.PlayersPicks(1, 33), webscripts::TeamPosition(lower));
  // The team picked to win the final comes out of game 61, the upper semifinal, so the stored side
  // is 0 although the team was the lower one in game 33.
  EXPECT_EQ(P().Players.PlayersPicks(1, 63), 0);
}

// Each row spoils one thing in an otherwise good entry. A row either rejects the entry, stores it
// with a warning and a zeroed value, or stores it silently.
TEST_F(EntryLinesTest, EntriesTakenApart) {
  // Gives information field 4 a default of Y, so that the flag D can be seen to take the pool's
  // default.
  P().Setup.SetInt(u"PlayerInfo4Default", 1);
  struct Case {
    const char* name;
    // Edits the entry before its line is built; left empty when the row works on the raw text or
    // changes nothing.
    std::function<void(webscripts::Entry&)> change;
    // Meant for faults that the entry structure cannot express, such as a missing or renamed key.
    std::pair<QString, QString> replace;  // raw text replaced in the line
    QString listed;                       // "" for a good entry without a warning
    bool stored;
    // Runs only when the entry was stored, since a rejected one leaves no record to look at.
    std::function<void(const pool::PlayerTable&)> check;
  };
  // The value is captured by copy because the returned check runs long after this call has ended.
  // Record 1 is the sole player.
  const auto tie = [](int value) { return [value](const pool::PlayerTable& t) { EXPECT_EQ(t.PlayersTieBreaker[1], value); }; };
  const auto pick = [](int game, int code) {
    return [game, code](const pool::PlayerTable& t) { EXPECT_EQ(t.PlayersPicks(1, game), code); };
  };
  // Line# 29 is the entry's place in the file, so 28 lines come before it, and a longer header
  // would change these texts. The tie breaker rows mark the borders: 0 and -5 are stored silently,
  // 000 and 1000 become zero with a warning, and 99999 rejects the entry. 65540 is 65536 + 4, so a
  // reader keeping just 16 bits would see team 4 instead of a bad number.
  const Case kCases[] = {
      {"G1=1 carried through", [](webscripts::Entry& e) { Advance(e, 1, 1); }, {}, "", true, pick(1, 1)},
      {"G1=2", [](webscripts::Entry& e) { e.Games[0] = "2"; }, {}, "Invalid Game 1 pick found.", false, {}},
      {"a round-2 pick of a team eliminated in round 1", [](webscripts::Entry& e) { e.Games[0] = "1"; }, {},
       "Invalid Game 33 pick found.", false, {}},
      {"an empty G value", [](webscripts::Entry& e) { e.Games[4] = ""; }, {}, "Invalid Game 5 pick found.", false, {}},
      {"a letter", [](webscripts::Entry& e) { e.Games[4] = "x9"; }, {}, "Invalid Game 5 pick found.", false, {}},
      {"a key right after the =", {}, {"G5=8,G6=", "G5=G6="}, "Invalid Game 5 pick found.", false, {}},
      {"a team number past 64", [](webscripts::Entry& e) { e.Games[4] = "65"; }, {}, "Invalid Game 5 pick found.", false,
       {}},
      {"beyond 16 bits", [](webscripts::Entry& e) { e.Games[2] = "65540"; }, {}, "Invalid Game 3 pick found.", false, {}},
      {"a final from a side whose semifinal is open", [](webscripts::Entry& e) { e.Games[60] = "64"; }, {},
       "Invalid Game 63 pick found.", false, {}},
      {"no final pick", [](webscripts::Entry& e) { e.Games[62] = "64"; }, {}, "", true, pick(63, 2)},
      {"a lower semifinal side", [](webscripts::Entry& e) { Advance(e, 16, 58); }, {}, "", true, pick(61, 1)},
      {"tie breaker 000", [](webscripts::Entry& e) { e.TieBreaker = "000"; }, {},
       "WARNING - INVALID TIE BREAKER FOR Ann - TIE BREAKER SET TO ZERO", true, tie(0)},
      {"tie breaker 1000", [](webscripts::Entry& e) { e.TieBreaker = "1000"; }, {},
       "WARNING - INVALID TIE BREAKER FOR Ann - TIE BREAKER SET TO ZERO", true, tie(0)},
      {"tie breaker 0", [](webscripts::Entry& e) { e.TieBreaker = "0"; }, {}, "", true, tie(0)},
      {"a negative tie breaker", [](webscripts::Entry& e) { e.TieBreaker = "-5"; }, {}, "", true, tie(-5)},
      {"a tie breaker beyond 16 bits", [](webscripts::Entry& e) { e.TieBreaker = "99999"; }, {},
       "Invalid data found at Line# 29 - TIEBREAKER= out of range.", false, {}},
      {"C1= without C32=", {}, {"TIEBREAKER=140,", "TIEBREAKER=140,C1=3,C2=4,"},
       "WARNING - INVALID TIE BREAKER FOR Ann - TIE BREAKER SET TO ZERO", true, tie(0)},
      {"two line breaks", [](webscripts::Entry& e) { e.Comment = " Hi<br>there<br>all "; }, {}, "", true,
       [](const pool::PlayerTable& t) { EXPECT_EQ(t.PlayersComment[1].trimmed(), QStringLiteral("Hi\r\nthere\r\nall")); }},
      {"a name with a comma", [](webscripts::Entry& e) { e.PlayerId = "Smith, Ann"; }, {}, "", true,
       [](const pool::PlayerTable& t) { EXPECT_EQ(t.PlayersID[1].trimmed(), QStringLiteral("Smith, Ann")); }},
      {"a name holding PLAYERINFO1", [](webscripts::Entry& e) { e.PlayerId = "Ann PLAYERINFO1 Smith"; }, {}, "", true,
       [](const pool::PlayerTable& t) { EXPECT_EQ(t.PlayersID[1].trimmed(), QStringLiteral("Ann")); }},
      {"a long name", [](webscripts::Entry& e) { e.PlayerId = QString(60, 'a'); }, {},
       "WARNING - NAME SHORTENED TO 50 CHARACTERS - STORED AS \"" + QString(50, 'a') + "\"", true,
       [](const pool::PlayerTable& t) { EXPECT_EQ(t.PlayersID[1], QString(50, 'a')); }},
      {"no TIMESTAMP=", {}, {",TIMESTAMP=", ",STAMP="}, "Invalid data found at Line# 29 - TIMESTAMP= not found.", false,
       {}},
      {"no PLAYERINFO3", {}, {",PLAYERINFO3=", ",INFO3="}, "Invalid data found at Line# 29 - PLAYERINFO3 not found.",
       false, {}},
      {"information flags",
       [](webscripts::Entry& e) {
         // The first field holds both an equals sign and a comma and must still come back whole;
         // the last two fields are flags.
         e.Info = {"a=b,c", "x", "", "D", "D"};
       },
       {}, "", true,
       [](const pool::PlayerTable& t) {
         EXPECT_EQ(t.PlayersInfo1[1].trimmed(), QStringLiteral("a=b,c"));
         EXPECT_EQ(t.PlayersInfo4[1], QStringLiteral("Y"));  // the pool's default
         // No default was set for field 5, and D is stored as N.
         EXPECT_EQ(t.PlayersInfo5[1], QStringLiteral("N"));
       }},
      {"other flags", [](webscripts::Entry& e) { e.Info = {"", "", "", "yes", "X"}; }, {}, "", true,
       [](const pool::PlayerTable& t) {
         EXPECT_EQ(t.PlayersInfo4[1], QStringLiteral("N"));
         EXPECT_EQ(t.PlayersInfo5[1], QStringLiteral("X"));
       }},
      {"the submission time", {}, {}, "", true,
       [](const pool::PlayerTable& t) { EXPECT_EQ(t.PlayersEntryStamp[1].trimmed(), QStringLiteral("3/7/2013 9:05:07 AM")); }},
      {"no submission time", [](webscripts::Entry& e) { e.Submitted = "soon"; }, {}, "", true,
       [](const pool::PlayerTable& t) { EXPECT_EQ(t.PlayersEntryStamp[1].trimmed(), QString()); }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    webscripts::Entry e = Entry(QStringLiteral("Ann"));
    // Calling an empty std::function throws, so rows without an edit are skipped here.
    if (c.change) c.change(e);
    QString line = webscripts::EntryLine(e);
    if (!c.replace.first.isEmpty()) {
      // If the text were missing, the replacement would do nothing and the row would test an
      // unspoilt entry.
      ASSERT_TRUE(line.contains(c.replace.first));
      line.replace(c.replace.first, c.replace.second);
    }
    EXPECT_EQ(LoadOne(line, Header()), c.listed);
    EXPECT_EQ(P().PlayerCount, c.stored ? 1 : 0);
    // The count covers a single load: it is 1 after each rejected row and does not add up over the
    // table.
    EXPECT_EQ(session->BadEntryCount, c.stored ? 0 : 1);
    if (c.stored && c.check) c.check(P().Players);
  }
}

// The same kinds of values that draw a warning when ties are included must be stored as zero in
// silence once the header says N.
TEST_F(EntryLinesTest, TieBreakerWarningsOnlyWhenTiesAreIncluded) {
  webscripts::EntryHeader header = Header();
  header.IncludeTies = QStringLiteral("N");
  for (const char* value : {"000", "1000", "", "abc"}) {
    SCOPED_TRACE(value);
    webscripts::Entry e = Entry(QStringLiteral("Ann"));
    e.TieBreaker = QString::fromLatin1(value);
    EXPECT_EQ(LoadOne(webscripts::EntryLine(e), header), QString());
    EXPECT_EQ(P().Players.PlayersTieBreaker[1], 0);
  }
}

// The points run from 8 down to 1 over the first eight slots, and each row replaces the first.
// Values such as 99, -1 or nothing are zeroed with a warning, 0 is accepted as it is, and 40000,
// past the signed 16-bit limit of 32767, rejects the entry.
TEST_F(EntryLinesTest, ConfidencePointsOfAHeadToHeadPool) {
  Shape(16, "H");
  P().Setup.SetText(u"ConfidenceScoring", QStringLiteral("Y"));
  const auto withPoints = [&](const QString& first) {
    webscripts::Entry e = Entry(QStringLiteral("Ann"));
    std::array<QString, 32> points;
    // Slot n gets 9 - n, so slot 1 would hold 8 and slot 8 holds 1. The remaining 24 slots stay
    // empty.
    for (int n = 1; n <= 8; ++n) points[n - 1] = QString::number(9 - n);
    points[0] = first;
    e.Confidence = points;
    return webscripts::EntryLine(e);
  };
  const QString invalid = QStringLiteral("WARNING - INVALID CONFIDENCE FOR Ann - CONFIDENCE SET TO ZERO");
  const struct Case {
    const char* first;
    const char* listed;
    int stored;  // -1: the entry is rejected
  } kCases[] = {
      {"8", "", 8},
      {"0", "", 0},
      {"99", "WARNING - INVALID CONFIDENCE FOR Ann - CONFIDENCE SET TO ZERO", 0},
      {"-1", "WARNING - INVALID CONFIDENCE FOR Ann - CONFIDENCE SET TO ZERO", 0},
      {"", "WARNING - INVALID CONFIDENCE FOR Ann - CONFIDENCE SET TO ZERO", 0},
      {"40000", "Invalid data found at Line# 29 - C1= out of range.", -1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.first);
    EXPECT_EQ(LoadOne(withPoints(QString::fromLatin1(c.first)), Header()), QString::fromLatin1(c.listed));
    if (c.stored < 0) {
      EXPECT_EQ(P().PlayerCount, 0);
      // A rejected entry has no record, so the point checks below do not apply.
      continue;
    }
    ASSERT_EQ(P().PlayerCount, 1);
    EXPECT_EQ(P().Players.PlayersConfidence(1, 1), c.stored);
    // The last slot keeps its 1 in all stored rows: a bad value costs only its own slot.
    EXPECT_EQ(P().Players.PlayersConfidence(1, 8), 1);
    // The slots above half the teams stay empty without a warning.
    EXPECT_EQ(P().Players.PlayersConfidence(1, 9), 0);
  }
  // An entry without confidence points in a confidence pool.
  EXPECT_EQ(LoadOne(Line(QStringLiteral("Ann")), Header()),
            QStringLiteral("WARNING - NO CONFIDENCE FOR Ann - CONFIDENCE SET TO ZERO"));
  EXPECT_EQ(P().PlayerCount, 1);
}

// Ann submits exactly at the deadline and is accepted, Bob is one second late and is skipped. Cy's
// unreadable time is skipped too, whereas without a deadline such an entry is stored with an empty
// stamp. Di's 9:05:59 is in the morning, twelve hours early, and must not be taken for the
// evening.
TEST_F(EntryLinesTest, TheDeadlineIsCheckedToTheSecond) {
  P().Setup.SetText(u"WebDeployDeadlineOnImport", QStringLiteral("Y"));
  P().Setup.SetText(u"WebDeployDeadlineDate", QStringLiteral("3/7/2013"));
  P().Setup.SetText(u"WebDeployDeadlineTime", QStringLiteral("9:05 PM"));
  QStringList lines;
  for (const auto& [id, submitted] : std::vector<std::pair<QString, QString>>{
           {"Ann", "3/7/2013 21:05:00"}, {"Bob", "3/7/2013 21:05:01"}, {"Cy", "soon"}, {"Di", "3/7/2013 9:05:59"}}) {
    webscripts::Entry e = Entry(id);
    e.Submitted = submitted;
    lines << webscripts::EntryLine(e);
  }
  Lay(testsupport::EntryFileLines(Header(), lines));
  core::AppSettings().SetValue(QStringLiteral("Deadline Met"), QStringLiteral("N"));
  ASSERT_TRUE(Load());
  EXPECT_EQ(view.list, QStringList({"DEADLINE MISSED FOR - Bob - PLAYER SKIPPED", "INVALID DATE SUBMITTED FOR - Cy - PLAYER SKIPPED"}));
  EXPECT_EQ(P().PlayerCount, 2);
  // Player numbers are handed out to stored entries only, so Di, fourth in the file, becomes
  // player 2.
  EXPECT_EQ(P().Players.PlayersID[2].trimmed(), QStringLiteral("Di"));
}

// Ann's entry carries a comment and a readable time, Bob's has neither. If the record were not
// cleared between lines, Bob would inherit both from Ann.
TEST_F(EntryLinesTest, EachEntryStartsFromAClearedRecord) {
  webscripts::Entry late = Entry(QStringLiteral("Bob"));
  late.Submitted = QStringLiteral("later");
  late.Comment = QString();
  webscripts::Entry first = Entry(QStringLiteral("Ann"));
  first.Comment = QStringLiteral("first!");
  LayEntries({webscripts::EntryLine(first), webscripts::EntryLine(late)});
  ASSERT_TRUE(Load());
  ASSERT_EQ(P().PlayerCount, 2);
  EXPECT_EQ(P().Players.PlayersEntryStamp[2].trimmed(), QString());
  EXPECT_EQ(P().Players.PlayersComment[2].trimmed(), QString());
}

TEST_F(EntryLinesTest, CommentsAreShownWhenAsked) {
  P().Setup.SetText(u"WebInComments", QStringLiteral("Y"));
  webscripts::Entry e = Entry(QStringLiteral("Ann"));
  e.Comment = QStringLiteral("Go<br>team");
  LayEntries({webscripts::EntryLine(e), Line(QStringLiteral("Bob"))});
  ASSERT_TRUE(Load());
  // Exactly one box is expected for the two entries, and the comment's <br> appears in it as a
  // line break.
  EXPECT_EQ(answerer().Prompts(), QStringList({"Ann had the following comment:\r\n\r\nGo\r\nteam"}));
}

// Puts the entries behind 40000 other lines, beyond what a signed 16-bit counter can hold, and
// checks that the reported number is still right.
TEST_F(EntryLinesTest, LineNumbersPastSixteenBits) {
  QStringList lines = webscripts::HeaderLines(Header());
  while (lines.size() < 40000) lines << QStringLiteral("filler");
  QString bad = Line(QStringLiteral("Ann"));
  bad.replace(QStringLiteral(",TIMESTAMP="), QStringLiteral(",STAMP="));
  lines << bad << Line(QStringLiteral("Bob"));
  Lay(lines);
  ASSERT_TRUE(Load());
  EXPECT_EQ(view.list, QStringList({"Invalid data found at Line# 40001 - TIMESTAMP= not found."}));
  EXPECT_EQ(P().PlayerCount, 1);
  // The file laid has 40002 lines and one entry loads, which leaves 40001 lines in the error file.
  EXPECT_EQ(testsupport::ReadBytes(session->ErrorFilePath()).count("\r\n"), 40001);
}

}  // namespace
