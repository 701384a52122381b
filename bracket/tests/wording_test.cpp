// The pool's words: status suffixes, game labels, period words, captions, records and the
// tie-break and scoring lines of the report headers.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "bracket/wording.h"
#include "core/services.h"
#include "tests/support/support.h"

namespace {

using namespace bracket;

// Supplies a pool and a Wording for the functions under test, which read options and results from
// the one and write captions and counts into the other, or return their text. The members are
// public because the status cases hold lambdas that take a WordingTest&; protected members could
// not be reached through that type from a derived test class.
class WordingTest : public ::testing::Test {
 public:
  void SetUp() override {
    // The round names get a recognisable form, since the status and tie-break texts quote them:
    // "Round3" in an expected text shows which name was read.
    for (int round = 1; round <= 6; ++round) {
      pool->Setup.SetText(QStringLiteral("Round%1_Name").arg(round), QStringLiteral("Round%1").arg(round));
    }
    Tournament("B", 64, 64);
  }

  // Every game not played; the games before the bracket's first game preset as decided.
  void Tournament(const char* kind, int size, int playing) {
    // Rewrites all 63 results as well as the format, so a case loop must call this before it
    // decides games, or they would be wiped.
    pool::SetupRecord& s = pool->Setup;
    s.SetText(u"BracketOrHeadToHead", QString::fromLatin1(kind));
    s.SetNumberOfTeams(size);
    s.SetInt(u"NumberOfTeamsPlaying", playing);
    for (int game = 1; game <= 63; ++game) {
      // The bracket's first game is 65 - size: 1 for 64 teams, 49 for 16, 63 for 2. The not-played
      // code is 16 for games whose results are positions in a region, and 2 from game 61 on, where
      // results are sides.
      const int code = game < 65 - size ? 0 : (game >= 61 ? 2 : 16);
      pool->Pairings.SetWinner(game, code);
    }
  }
  // Decides `count` games from `first` on (position 0 / side 0).
  void Decide(int first, int count) {
    // Decided games need not start at the bracket's first: for 32 teams, first 33 and count 5
    // decide games 33..37.
    for (int game = first; game < first + count; ++game) pool->Pairings.SetWinner(game, 0);
  }
  // The counter holds the periods already finished, so the current one is counter + 1: a counter
  // of 3 reads "Week 4".
  void Season(int times, const char* label, int counter) {
    pool->Setup.SetInt(u"SeasonTimes", times);
    pool->Setup.SetText(u"SeasonLabel", QString::fromLatin1(label));
    pool->Setup.SetInt(u"SeasonCounter", counter);
  }

  std::unique_ptr<pool::State> pool = std::make_unique<pool::State>();
  // Keeps its contents between calls within a test. Several tests first put "old" or -1 in it, to
  // tell a field that was written from one left alone.
  Wording out;
};

// The text, the rounds and the count must agree for one state. In the 60-team case there are 64 -
// 60 = 4 byes: ten decided games leave 10 - 4 = 6, and four leave none, so the tournament has not
// started. With 30 of 32 playing, the 16 decided games include one bye and 15 are counted. A tied
// final (code 3) closes the bracket like a won one.
TEST_F(WordingTest, TournamentStatusLevelByLevel) {
  const struct {
    const char* name;
    const char* kind;
    int size, playing;
    std::function<void(WordingTest&)> results;
    const char* text;
    double rounds;
    int decided;
  } kCases[] = {
      {"64 teams, 60 playing, only the four byes advanced", "B", 64, 60,
       [](WordingTest& t) { t.Decide(1, 4); }, " (Tournament Not Started)", 0, 0},
      {"64 teams, 60 playing, byes and six games", "B", 64, 60,
       [](WordingTest& t) { t.Decide(1, 10); }, " (Round1 In-Progress)", 0.5, 6},
      {"16 teams before the first game", "B", 16, 16, [](WordingTest&) {}, " (Round2 Complete)", 2, 0},
      {"16 teams, three games of round 3", "B", 16, 16,
       [](WordingTest& t) { t.Decide(49, 3); }, " (Round2 Complete/Round3 In-Progress)", 2.5, 3},
      {"64 teams through the semifinals", "B", 64, 64,
       [](WordingTest& t) { t.Decide(1, 62); }, " (Round5 Complete)", 5, 0},
      {"final decided", "B", 64, 64, [](WordingTest& t) { t.Decide(1, 63); }, " (Final Results)", 6, 0},
      {"final tied", "B", 2, 2,
       [](WordingTest& t) { t.pool->Pairings.SetWinner(63, 3); }, " (Final Results)", 6, 0},
      {"head-to-head 32, nothing decided", "H", 32, 32, [](WordingTest&) {}, " (No Games Played)", 1, 0},
      {"head-to-head 32, five decided", "H", 32, 32,
       [](WordingTest& t) { t.Decide(33, 5); }, " (5 of 16 Games Complete)", 1.5, 5},
      {"head-to-head 32, all decided", "H", 32, 32,
       [](WordingTest& t) { t.Decide(33, 16); }, " (All Games Complete)", 2, 16},
      {"head-to-head 32 of 30 playing, all decided", "H", 32, 30,
       [](WordingTest& t) { t.Decide(33, 16); }, " (All Games Complete)", 2, 15},
      {"head-to-head 2, the one game decided", "H", 2, 2,
       [](WordingTest& t) { t.Decide(63, 1); }, " (All Games Complete)", 6, 0},
      {"head-to-head 2, the one game open", "H", 2, 2, [](WordingTest&) {}, " (No Games Played)", 5, 0},
      {"head-to-head 4, both games decided", "H", 4, 4,
       [](WordingTest& t) { t.Decide(61, 2); }, " (All Games Complete)", 5, 2},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Tournament(c.kind, c.size, c.playing);
    c.results(*this);
    // Neither count can be -1, so the checks below fail if the call leaves one of them unwritten.
    out.RoundsCompleted = -1;
    out.GamesDecidedCount = -1;
    EXPECT_EQ(TournamentStatusText(*pool, out), QString::fromLatin1(c.text));
    EXPECT_EQ(out.RoundsCompleted, c.rounds);
    EXPECT_EQ(out.GamesDecidedCount, c.decided);
  }
}

// The label loses its final "s" for a single period, and the counter 3 makes it "Week 4". The game
// count is 32 / 2 = 16. The second Decide covers the first five games again, which changes nothing
// about them.
TEST_F(WordingTest, SeasonPoolsPutTheCurrentPeriodInFront) {
  Tournament("H", 32, 32);
  Season(17, "Weeks", 3);
  EXPECT_EQ(TournamentStatusText(*pool, out), QStringLiteral(" (Week 4 - No Games Played)"));
  Decide(33, 5);
  EXPECT_EQ(TournamentStatusText(*pool, out), QStringLiteral(" (Week 4 - 5 of 16 Games Complete)"));
  Decide(33, 16);
  EXPECT_EQ(TournamentStatusText(*pool, out), QStringLiteral(" (Week 4 - All Games Complete)"));
  // A single period has no prefix.
  Season(1, "Weeks", 0);
  EXPECT_EQ(TournamentStatusText(*pool, out), QStringLiteral(" (All Games Complete)"));
}

// An odd number of teams gives a half, rounded to the even neighbour: 5 / 2 = 2.5 becomes 2, but 7
// / 2 = 3.5 becomes 4. Plain rounding up or down would fail one of the two cases. The noun follows
// the total, not the decided games, so "0 of 1 Game" is singular.
TEST_F(WordingTest, GamesCompleteTextCountsHalfTheTeamsPlaying) {
  const struct {
    int playing, decided;
    const char* text;
  } kCases[] = {
      {32, 5, " (5 of 16 Games Complete)"},
      {2, 0, " (0 of 1 Game Complete)"},
      {5, 1, " (1 of 2 Games Complete)"},  // 2.5 rounds to the even 2
      {7, 1, " (1 of 4 Games Complete)"},  // 3.5 rounds to the even 4
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.playing);
    pool->Setup.SetInt(u"NumberOfTeamsPlaying", c.playing);
    EXPECT_EQ(GamesCompleteText(c.decided, QString(), pool->Setup), QString::fromLatin1(c.text));
  }
  // The last case left 7 teams playing, hence the total of 4. The prefix is put in as it is given,
  // its dash and space included.
  EXPECT_EQ(GamesCompleteText(3, QStringLiteral("Week 2 - "), pool->Setup),
            QStringLiteral(" (Week 2 - 3 of 4 Games Complete)"));
}

// Labels count from the pool's own first round, not the full bracket's: with 8 teams game 57 is
// R1G1. Head-to-head numbers its games from 65 - size, so game 49 is Game1 for 16 teams, and stops
// at half the teams playing: with 20 playing, game 10 has the last label and game 11 none.
TEST_F(WordingTest, GameLabels) {
  const struct {
    const char* name;
    const char* kind;
    int size, playing;
    std::vector<std::pair<int, const char*>> labels;
  } kCases[] = {
      {"bracket of 64", "B", 64, 64,
       {{1, "R1G1"}, {32, "R1G32"}, {33, "R2G1"}, {48, "R2G16"}, {49, "R3G1"}, {57, "R4G1"}, {60, "R4G4"},
        {61, "R5G1"}, {62, "R5G2"}, {63, "R6G1"}}},
      {"bracket of 8", "B", 8, 8, {{56, ""}, {57, "R1G1"}, {60, "R1G4"}, {61, "R2G1"}, {62, "R2G2"}, {63, "R3G1"}}},
      {"bracket of 2", "B", 2, 2, {{1, ""}, {61, ""}, {62, ""}, {63, "R1G1"}}},
      {"head-to-head 64 with 20 playing", "H", 64, 20, {{1, "Game1"}, {10, "Game10"}, {11, ""}, {63, ""}}},
      {"head-to-head 16", "H", 16, 16, {{48, ""}, {49, "Game1"}, {56, "Game8"}, {57, ""}}},
      {"head-to-head 2", "H", 2, 2, {{62, ""}, {63, "Game1"}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Tournament(c.kind, c.size, c.playing);
    // Games outside the pool must be blanked, not skipped. Filled with "old" beforehand, a label
    // left over from a larger pool would show up in the checks for "".
    for (QString& label : out.GameLabels) label = QStringLiteral("old");
    SetGameLabels(*pool, out);
    for (const auto& [game, label] : c.labels) EXPECT_EQ(out.GameLabels[game], QString::fromLatin1(label)) << game;
    EXPECT_EQ(out.GameLabels[64], QStringLiteral("Tie"));
  }
}

// The period word is the trimmed label less one final "s" of either case: "  GAMES  " gives
// "GAME", and "Round" stays whole. A label of just "S" leaves nothing.
TEST_F(WordingTest, PeriodWords) {
  const struct {
    const char* label;
    const char* period;
  } kCases[] = {{"Weeks", "Week"}, {"Round", "Round"}, {"S", ""}, {"  GAMES  ", "GAME"}, {"", ""}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    Season(17, c.label, 3);
    EXPECT_EQ(PeriodWord(pool->Setup), QString::fromLatin1(c.period));
  }
  Season(17, "Weeks", 3);
  EXPECT_EQ(PeriodsWord(pool->Setup), QStringLiteral("Weeks"));
  // With the counter at 3 the current period is 4 and the next is 5. The tag is the next label
  // without its space, while PeriodCountLabel keeps the plural.
  EXPECT_EQ(CurrentPeriodLabel(pool->Setup), QStringLiteral("Week 4"));
  EXPECT_EQ(NextPeriodLabel(pool->Setup), QStringLiteral("Week 5"));
  EXPECT_EQ(NextPeriodTag(pool->Setup), QStringLiteral("Week5"));
  EXPECT_EQ(PeriodCountLabel(pool->Setup), QStringLiteral("17 Weeks"));
  // The two values lie on either side of the change of word, so moving the boundary by one fails a
  // check.
  EXPECT_EQ(RegionWord(99), QStringLiteral("Region"));
  EXPECT_EQ(RegionWord(100), QStringLiteral("Quadrant"));
}

// Names are trimmed before use, and a name of blanks counts as missing. One missing name is enough
// to drop the other and fall back to the numbered form, "Game9" or "Result12".
TEST_F(WordingTest, GameCaptions) {
  EXPECT_EQ(GameVsCaption(9, QStringLiteral(" Belmoor "), QStringLiteral("  ")), QStringLiteral("Game9"));
  EXPECT_EQ(GameVsCaption(9, QStringLiteral(" Belmoor "), QStringLiteral("Caskett   ")), QStringLiteral("Belmoor vs Caskett"));
  EXPECT_EQ(GameSlashCaption(12, QString(), QStringLiteral("Caskett")), QStringLiteral("Result12"));
  EXPECT_EQ(GameSlashCaption(12, QStringLiteral("Belmoor "), QStringLiteral("Caskett")), QStringLiteral("Belmoor/Caskett"));
}

// Blocks 1..4 are regions, where a position stands for slot (block - 1) * 16 + position + 1: block
// 3, position 3 is slot 36. Blocks 5 and 6 are the semifinals, whose two positions lie in
// different regions: in game 62, position 5 of region 3 is slot 38 and position 0 of region 4 is
// slot 49. An open side gives the numbered caption, a tied one the word "Tie".
TEST_F(WordingTest, ResultCaptionNamesTheTeamsThatMeet) {
  for (int slot = 1; slot <= 64; ++slot) pool->Pairings.SetSlotName(slot, QStringLiteral("Team%1").arg(slot));
  // The final's sides lead to teams through the regional finals: side 1 of game 61 is region 2,
  // whose result 3 is slot 16 + 3 + 1 = 20, and side 1 of game 62 is region 4, slot 49. The sides
  // are those passed in: the last case passes 2 and gets "Result63" although game 62 has a stored
  // winner.
  pool->Pairings.SetWinner(58, 3);  // region 2's champion: slot 20
  pool->Pairings.SetWinner(60, 0);  // region 4's champion: slot 49
  pool->Pairings.SetWinner(61, 1);  // region 2 wins the first semifinal
  pool->Pairings.SetWinner(62, 1);  // region 4 wins the second
  const struct {
    const char* name;
    int game, block, a, b;
    const char* caption;
  } kCases[] = {
      {"region 1, round 2", 33, 1, 1, 2, "Team2/Team3"},
      {"region 3, round 2", 41, 3, 0, 3, "Team33/Team36"},
      {"one side undecided", 33, 1, 1, 16, "Result33"},
      {"a tied side", 34, 1, 17, 4, "Tie/Team5"},
      {"second semifinal", 62, 6, 5, 0, "Team38/Team49"},
      {"first semifinal", 61, 5, 15, 3, "Team16/Team20"},
      {"final through the semifinal results", 63, 7, 1, 1, "Team20/Team49"},
      {"final with a semifinal open", 63, 7, 1, 2, "Result63"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ResultCaption(c.game, c.block, c.a, c.b, *pool), QString::fromLatin1(c.caption));
  }
}

// -1 stands for a number not given and prints as nothing, but the dashes stay once some part is
// shown: 3 wins alone give " (3-)". Ties count only with Use_Ties on, so two ties alone are empty
// without it and " (--2)" with it. Zero is a given number, so 0-0-0 is shown.
TEST_F(WordingTest, WinLossTieText) {
  const struct {
    int w, l, t;
    const char* useTies;
    const char* text;
  } kCases[] = {
      {-1, -1, -1, "N", ""},         {-1, -1, -1, "Y", ""},         {3, -1, -1, "N", " (3-)"},
      {10, 2, 1, "N", " (10-2)"},    {10, 2, 1, "Y", " (10-2-1)"},  {-1, -1, 2, "N", ""},
      {-1, -1, 2, "Y", " (--2)"},    {0, 0, 0, "Y", " (0-0-0)"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.w << " " << c.l << " " << c.t << " " << c.useTies);
    pool->Setup.SetText(u"Use_Ties", QString::fromLatin1(c.useTies));
    EXPECT_EQ(WinLossTieText(c.w, c.l, c.t, pool->Setup), QString::fromLatin1(c.text));
  }
}

// A smaller bracket takes its points from the later rounds but numbers them from R1: 16 teams
// start at the third round's field, so R1=4. Head-to-head has one round, picked by its size: 8
// teams read the fourth field, 10 + 3 = 13. A size that is no power of two, such as 48, gives no
// text.
TEST_F(WordingTest, RoundPoints) {
  const char* kStandard[] = {"First_Round_Points", "Second_Round_Points", "Third_Round_Points",
                             "Fourth_Round_Points", "Fifth_Round_Points", "Sixth_Round_Points"};
  const char* kUnderdog[] = {"Underdog_First_Round_Points", "Underdog_Second_Round_Points",
                             "Underdog_Third_Round_Points", "Underdog_Fourth_Round_Points",
                             "Underdog_Fifth_Round_Points", "Underdog_Sixth_Round_Points"};
  for (int k = 0; k < 6; ++k) {
    // The values differ from field to field, so a wrong round or a mix-up of the standard and
    // underdog fields shows in the text. Only the first standard value is 1, which brings out the
    // singular "1pt/game".
    pool->Setup.SetInt(QString::fromLatin1(kStandard[k]), 1 << k);  // 1, 2, 4, 8, 16, 32
    pool->Setup.SetInt(QString::fromLatin1(kUnderdog[k]), 10 + k);
  }
  const struct {
    const char* kind;
    int size;
    const char* scoring;
    const char* text;
  } kCases[] = {
      {"B", 64, "S", "Standard by Round (R1=1, R2=2, R3=4, R4=8, R5=16, R6=32)"},
      {"B", 16, "S", "Standard by Round (R1=4, R2=8, R3=16, R4=32)"},
      {"B", 4, "U", "Underdog by Round (R1=14, R2=15)"},
      {"B", 2, "S", "Standard by Round (R1=32)"},
      {"H", 64, "S", "Standard (1pt/game)"},
      {"H", 32, "S", "Standard (2pts/game)"},
      {"H", 8, "U", "Underdog (13pts/game)"},
      {"B", 48, "S", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.kind << c.size << c.scoring);
    Tournament(c.kind, c.size, c.size);
    EXPECT_EQ(RoundPointsText(QString::fromLatin1(c.scoring), pool->Setup), QString::fromLatin1(c.text));
  }
}

// Rules 3..7 name round 9 - rule: 3 is Round6, 7 is Round2. The others are 1 for total points, 2
// for the champion and 8 for the pick percentage. A rule of 0 ends the list, so rules after it are
// blanked even when set. A rule outside the known ones leaves its caption alone and does not stop
// the next.
TEST_F(WordingTest, TieBreakCaptions) {
  pool::SetupRecord& s = pool->Setup;
  s.SetText(u"TieBreakerLabel", QStringLiteral("Final Game"));
  s.SetText(u"Champion_Name", QStringLiteral("Champion"));
  pool->Report.SetInt(u"Report1Fields", 3, 8);
  const struct {
    const char* name;
    int rule1, rule2, rule3;
    const char* report;
    const char* c1;
    const char* c2;
    const char* c3;
  } kCases[] = {
      {"three rules", 1, 2, 3, "ST", "Total pts in Final Game", "Picked Champion", "Most Teams in Round6"},
      {"round rules", 4, 7, 5, "ST", "Most Teams in Round5", "Most Teams in Round2", "Most Teams in Round4"},
      {"second rule off drops the third", 6, 0, 8, "ST", "Most Teams in Round3", "", ""},
      {"third rule off", 8, 1, 0, "PS", "Pick Percentage", "Total pts in Final Game", ""},
      {"no first rule", 0, 2, 3, "ST", "", "", ""},
      {"standings report without the tie-break column", 1, 2, 3, "TE", "", "", ""},
      {"unknown rule keeps its caption", 1, 9, 2, "ST", "Total pts in Final Game", "old", "Picked Champion"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    s.SetInt(u"TieBreak1", c.rule1);
    s.SetInt(u"TieBreak2", c.rule2);
    s.SetInt(u"TieBreak3", c.rule3);
    // The column is set anew in each case: off (0) for "TE", on (3) for the rest. Otherwise the
    // "TE" case would switch it off for the case that follows.
    pool->Report.SetInt(u"Report1Fields", QString::fromLatin1(c.report) == QLatin1String("TE") ? 0 : 3, 8);
    // Blanked and untouched captions look alike unless they start out filled; the unknown rule is
    // the case that must still read "old" afterwards.
    out.TieBreakCaption1 = out.TieBreakCaption2 = out.TieBreakCaption3 = QStringLiteral("old");
    TieBreakText(QString::fromLatin1(c.report), *pool, out);
    EXPECT_EQ(out.TieBreakCaption1, QString::fromLatin1(c.c1));
    EXPECT_EQ(out.TieBreakCaption2, QString::fromLatin1(c.c2));
    EXPECT_EQ(out.TieBreakCaption3, QString::fromLatin1(c.c3));
  }
}

// Each report has its own field list and element for the tie-break column, so the test switches
// exactly that one. From the second report on, the caption still holds "Pick Percentage" from the
// round before, so the empty check also proves that it is cleared.
TEST_F(WordingTest, TieBreakColumnsOfTheOtherStandingsReports) {
  pool->Setup.SetInt(u"TieBreak1", 8);
  const struct {
    const char* report;
    const char* fields;
    int element;
  } kCases[] = {{"PP", "Report6Fields", 8}, {"TR", "Report7Fields", 2}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.report);
    pool->Report.SetInt(QString::fromLatin1(c.fields), 0, c.element);
    TieBreakText(QString::fromLatin1(c.report), *pool, out);
    EXPECT_EQ(out.TieBreakCaption1, QString());
    pool->Report.SetInt(QString::fromLatin1(c.fields), 1, c.element);
    TieBreakText(QString::fromLatin1(c.report), *pool, out);
    EXPECT_EQ(out.TieBreakCaption1, QStringLiteral("Pick Percentage"));
  }
}

// The lines come in a fixed order, standard, seed, underdog, confidence, and close up: an option
// that is off leaves no gap, and unused lines at the end are blanked. Underdog type "R" lists
// points by round, "S" names the seed difference. With no option on, the first line says so.
TEST_F(WordingTest, ScoringLines) {
  // Four teams play just the fifth and sixth rounds, so these four point fields are enough for
  // both round texts.
  Tournament("B", 4, 4);
  pool->Setup.SetInt(u"Fifth_Round_Points", 10);
  pool->Setup.SetInt(u"Sixth_Round_Points", 20);
  pool->Setup.SetInt(u"Underdog_Fifth_Round_Points", 3);
  pool->Setup.SetInt(u"Underdog_Sixth_Round_Points", 6);
  const char* kStd = "Standard by Round (R1=10, R2=20)";
  const char* kDog = "Underdog by Round (R1=3, R2=6)";
  const struct {
    const char* name;
    const char* standard;
    const char* seed;
    int seedType;
    const char* underdog;
    const char* underdogType;
    const char* confidence;
    const char* lines[4];
  } kCases[] = {
      {"confidence only", "N", "N", 0, "N", "R", "Y", {"Confidence Points", "", "", ""}},
      {"nothing", "N", "N", 0, "N", "R", "N", {"No scoring options set", "", "", ""}},
      {"standard and underdog", "Y", "N", 0, "Y", "R", "N", {kStd, kDog, "", ""}},
      {"standard, underdog and confidence", "Y", "N", 0, "Y", "R", "Y", {kStd, kDog, "Confidence Points", ""}},
      {"standard and confidence", "Y", "N", 0, "N", "R", "Y", {kStd, "Confidence Points", "", ""}},
      {"all four", "Y", "Y", 5, "Y", "S", "Y",
       {kStd, "Seed (Seed Factor)", "Underdog using Seed Difference", "Confidence Points"}},
      {"seed and underdog by seed", "N", "Y", 0, "Y", "S", "N",
       {"Seed (Seed#)", "Underdog using Seed Difference", "", ""}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    pool::SetupRecord& s = pool->Setup;
    s.SetText(u"StandardScoring", QString::fromLatin1(c.standard));
    s.SetText(u"SeedScoring", QString::fromLatin1(c.seed));
    s.SetInt(u"SeedScoringType", c.seedType);
    s.SetText(u"UnderdogScoring", QString::fromLatin1(c.underdog));
    s.SetText(u"UnderdogScoringType", QString::fromLatin1(c.underdogType));
    s.SetText(u"ConfidenceScoring", QString::fromLatin1(c.confidence));
    // All four lines are filled beforehand, so a line that should be empty must have been cleared
    // by the call.
    out.RulesLine1 = out.RulesLine2 = out.RulesLine3 = out.RulesLine4 = QStringLiteral("old");
    PoolRulesText(QStringLiteral("ST"), *pool, out);
    EXPECT_EQ(out.RulesLine1, QString::fromLatin1(c.lines[0]));
    EXPECT_EQ(out.RulesLine2, QString::fromLatin1(c.lines[1]));
    EXPECT_EQ(out.RulesLine3, QString::fromLatin1(c.lines[2]));
    EXPECT_EQ(out.RulesLine4, QString::fromLatin1(c.lines[3]));
  }
}

// The stored type is the index into kTexts. Standard scoring is off so that the seed text lands on
// the first line.
TEST_F(WordingTest, SeedScoringTexts) {
  const char* kTexts[] = {
      "Seed (Seed#)",                "Seed (Seed# x Round#)",          "Seed (Seed# + Round#)",
      "Seed (Seed# x Pts/Round)",    "Seed (Seed# + Pts/Round)",       "Seed (Seed Factor)",
      "Seed (Seed Factor x Round#)", "Seed (Seed Factor + Round#)",    "Seed (Seed Factor x Pts/Round)",
      "Seed (Seed Factor + Pts/Round)", "Seed (Seed# x Seed Factor)",  "Seed (Seed# + Seed Factor)",
  };
  pool::SetupRecord& s = pool->Setup;
  s.SetText(u"StandardScoring", QStringLiteral("N"));
  s.SetText(u"SeedScoring", QStringLiteral("Y"));
  for (int type = 0; type < 12; ++type) {
    s.SetInt(u"SeedScoringType", type);
    PoolRulesText(QStringLiteral("ST"), *pool, out);
    EXPECT_EQ(out.RulesLine1, QString::fromLatin1(kTexts[type])) << type;
  }
  // A type the options never store leaves the line as it was.
  s.SetInt(u"SeedScoringType", 12);
  // The type before this was 11, and `out` still holds its text. That is why the expected line is
  // the last entry of the table.
  PoolRulesText(QStringLiteral("ST"), *pool, out);
  EXPECT_EQ(out.RulesLine1, QString::fromLatin1(kTexts[11]));
}

// In a survivor pool the four lines describe the survivor options in place of the scoring ones:
// kind, repeats, limit and missed entries. Both values of each yes-or-no option appear over the
// two cases, with each line tied to one option.
TEST_F(WordingTest, SurvivorPoolLinesAndHiddenScoring) {
  pool::SetupRecord& s = pool->Setup;
  s.SetText(u"SurvivorPool", QStringLiteral("Y"));
  s.SetText(u"SurvivorName", QStringLiteral("Last Team Standing"));
  const struct {
    const char* winnerOrLoser;
    const char* duplicates;
    int after;
    const char* missed;
    const char* lines[4];
  } kCases[] = {
      {"W", "Y", 2, "N",
       {"Last Team Standing Winner Pool", "You MAY pick the same team more than once",
        "You are eliminated after 2 misses", "Missed entries WILL NOT count a miss"}},
      {"L", "N", 1, "Y",
       {"Last Team Standing Loser Pool", "You MAY NOT pick the same team more than once",
        "You are eliminated after 1 misses", "Missed entries WILL count a miss"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.winnerOrLoser);
    s.SetText(u"SurvivorWinnerOrLoser", QString::fromLatin1(c.winnerOrLoser));
    s.SetText(u"SurvivorDuplicatesAllowed", QString::fromLatin1(c.duplicates));
    s.SetInt(u"SurvivorEliminationAfter", c.after);
    s.SetText(u"SurvivorMissedCountAsLoss", QString::fromLatin1(c.missed));
    PoolRulesText(QStringLiteral("PZ"), *pool, out);
    EXPECT_EQ(out.RulesLine1, QString::fromLatin1(c.lines[0]));
    EXPECT_EQ(out.RulesLine2, QString::fromLatin1(c.lines[1]));
    EXPECT_EQ(out.RulesLine3, QString::fromLatin1(c.lines[2]));
    EXPECT_EQ(out.RulesLine4, QString::fromLatin1(c.lines[3]));
  }
  // Reports with a scoring column flag show the lines only when it is set.
  const struct {
    const char* report;
    const char* fields;
    int element;
  } kReports[] = {{"PS", "Report1Fields", 9}, {"PP", "Report6Fields", 9}, {"TR", "Report7Fields", 3}};
  // The options are still those of the last case, the loser pool, which gives the expected first
  // line. Joining the four lines for the empty check is enough, since the whole is empty only if
  // each part is. A flag of 2 shows that a value other than 1 also counts as set.
  for (const auto& r : kReports) {
    SCOPED_TRACE(r.report);
    pool->Report.SetInt(QString::fromLatin1(r.fields), 0, r.element);
    PoolRulesText(QString::fromLatin1(r.report), *pool, out);
    EXPECT_EQ(out.RulesLine1 + out.RulesLine2 + out.RulesLine3 + out.RulesLine4, QString());
    pool->Report.SetInt(QString::fromLatin1(r.fields), 2, r.element);
    PoolRulesText(QString::fromLatin1(r.report), *pool, out);
    EXPECT_EQ(out.RulesLine1, QStringLiteral("Last Team Standing Loser Pool"));
  }
}

// The overloads without arguments take the pool from pool::state(), write to wording(), and ask
// the PoolValue service for the report code. These are shared by the process, not owned by the
// fixture, so the test starts both objects fresh and puts the pool back at the end.
TEST_F(WordingTest, LiveCallsUseTheOpenPoolAndTheReportBeingProduced) {
  pool::state() = pool::State();
  wording() = Wording();
  pool::State& live = pool::state();
  live.Setup.SetText(u"BracketOrHeadToHead", QStringLiteral("B"));
  live.Setup.SetNumberOfTeams(2);
  live.Setup.SetInt(u"TieBreak1", 8);
  live.Setup.SetText(u"ConfidenceScoring", QStringLiteral("Y"));
  live.Pairings.SetWinner(63, 1);
  std::map<QString, QString> values{{QStringLiteral("ReportCode"), QStringLiteral("PS")}};
  // The map is captured by reference, so changing "ReportCode" further down switches the report
  // without installing the service again. A name not in the map yields an empty string.
  core::services().PoolValue = [&](const QString& name) { return values[name]; };

  // A two-team bracket has game 63 alone, so its one result completes the tournament: six rounds,
  // and the label R1G1.
  EXPECT_EQ(TournamentStatusText(), QStringLiteral(" (Final Results)"));
  EXPECT_EQ(wording().RoundsCompleted, 6);
  SetGameLabels();
  EXPECT_EQ(wording().GameLabels[63], QStringLiteral("R1G1"));
  TieBreakText();
  PoolRulesText();
  EXPECT_EQ(wording().TieBreakCaption1, QString());  // PS without its tie-break column
  EXPECT_EQ(wording().RulesLine1, QString());
  // Nothing in the pool changes between the two rounds of calls; the report code alone makes the
  // tie-break and scoring lines appear.
  values[QStringLiteral("ReportCode")] = QStringLiteral("ST");
  TieBreakText();
  PoolRulesText();
  EXPECT_EQ(wording().TieBreakCaption1, QStringLiteral("Pick Percentage"));
  EXPECT_EQ(wording().RulesLine1, QStringLiteral("Confidence Points"));
  pool::state() = pool::State();
}

}  // namespace
