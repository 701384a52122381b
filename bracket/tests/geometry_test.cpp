/*
 * Checks the numbering of the bracket through tables of worked cases, from games and slots to
 * teams, byes and pick kinds. Slots count from 1 to 64, while team numbers and positions within a
 * region count from 0, so slot = 16 * (region - 1) + position + 1. A result code is a position up
 * to the regional finals but only a side in the semifinals and final, where it has to be followed
 * back through the feeding games to reach a team.
 */
#include <gtest/gtest.h>

#include "bracket/byes.h"
#include "bracket/geometry.h"
#include "core/text.h"
#include "tests/support/support.h"

namespace {

using namespace bracket;

TEST(Geometry, GamesKnowTheirRoundRegionPositionsAndFeeders) {
  // A game of round r covers 2^r positions up to the regional final, so game 33 in round 2 covers
  // 0 to 3. Games 61 to 63 belong to no region and have region 0. A next of 0 marks the final, and
  // feeders of 0 are fillers that are not compared.
  const struct {
    int game, round, region, first, last, next, upperFeeder, lowerFeeder;
  } kCases[] = {
      {1, 1, 1, 0, 1, 33, 0, 0},     {2, 1, 1, 2, 3, 33, 0, 0},      {9, 1, 2, 0, 1, 37, 0, 0},
      {32, 1, 4, 14, 15, 48, 0, 0},  {33, 2, 1, 0, 3, 49, 1, 2},     {48, 2, 4, 12, 15, 56, 31, 32},
      {49, 3, 1, 0, 7, 57, 33, 34},  {56, 3, 4, 8, 15, 60, 47, 48},  {57, 4, 1, 0, 15, 61, 49, 50},
      {60, 4, 4, 0, 15, 62, 55, 56}, {61, 5, 0, 0, 15, 63, 57, 58},  {62, 5, 0, 0, 15, 63, 59, 60},
      {63, 6, 0, 0, 15, 0, 61, 62},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.game);
    EXPECT_EQ(GameRound(c.game), c.round);
    EXPECT_EQ(GameRegion(c.game), c.region);
    EXPECT_EQ(PositionsCovered(c.game), std::make_pair(c.first, c.last));
    EXPECT_EQ(NextGame(c.game), c.next);
    if (c.game > 32) {
      EXPECT_EQ(FeedingGames(c.game), std::make_pair(c.upperFeeder, c.lowerFeeder));
    }
  }
  EXPECT_EQ(GameNumber(1, 2, 1), 9);
  // Round 2 starts at game 33 with four games to a region, so the fourth game of region 3 is 33 +
  // 8 + 3 = 44.
  EXPECT_EQ(GameNumber(2, 3, 4), 44);
  EXPECT_EQ(GameNumber(3, 4, 2), 56);
  EXPECT_EQ(GameNumber(4, 2, 1), 58);
  EXPECT_EQ(SlotOf(3, 5), 38);
  EXPECT_EQ(SlotRegion(38), 3);
  EXPECT_EQ(SlotPosition(38), 5);
}

TEST(Geometry, ASmallerBracketUsesEveryNthSlotAndTheLastGames) {
  // A bracket of n teams uses the slots where slot - 1 is a multiple of 64 / n, and its first game
  // is 65 - n. With 16 teams the step is 4, so slots 1, 5 and 61 are in, 3 is out, and play starts
  // at game 49.
  const struct {
    int size, firstRound, firstGame;
    std::vector<int> usedSlots;
    std::vector<int> unusedSlots;
  } kCases[] = {
      {64, 1, 1, {1, 2, 64}, {}},
      {32, 2, 33, {1, 3, 63}, {2, 64}},
      {16, 3, 49, {1, 5, 61}, {3, 63}},
      {8, 4, 57, {1, 9, 25, 57}, {5, 61}},
      {4, 5, 61, {1, 17, 33, 49}, {9, 57}},
      {2, 6, 63, {1, 33}, {17, 49}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(FirstRoundOfSize(c.size), c.firstRound);
    EXPECT_EQ(FirstGameOfSize(c.size), c.firstGame);
    for (int s : c.usedSlots) EXPECT_TRUE(SlotInBracket(s, c.size)) << s;
    for (int s : c.unusedSlots) EXPECT_FALSE(SlotInBracket(s, c.size)) << s;
  }
}

// Results, default picks and the grid player's picks of the regional finals and semifinals.
class TeamFromResultTest : public ::testing::Test {
 protected:
  // Each regional final has a different code in each of the three sets (game 57 has 3, 1 and 15),
  // so a lookup in the wrong set names a wrong team. Codes of games 61 and 62 are sides.
  void SetUp() override {
    const int results[] = {3, 7, 5, 12, 0, 0};    // games 57..62
    const int defaults[] = {1, 2, 3, 4, 1, 0};
    const int picks[] = {15, 16, 9, 0, 1, 0};
    for (int i = 0; i < 6; ++i) {
      pool.Pairings.SetWinner(57 + i, results[i]);
      pool.Setup.SetDefaultPick(57 + i, defaults[i]);
      gridPicks[57 + i] = picks[i];
    }
  }
  int Team(int code, int context) {
    return TeamFromResult(code, context, pool, [this](int game) { return gridPicks[game]; });
  }
  pool::State pool;
  int gridPicks[64] = {};
};

TEST_F(TeamFromResultTest, TurnsCodesIntoTeamNumbers) {
  // Contexts 1 to 4 are regions: position 15 in region 3 is 2 * 16 + 15 = 47. Contexts 5 to 7
  // follow the grid player's picks, 8 to 10 the results and 11 and 13 the defaults. A side of the
  // final takes two steps: in context 13, side 0 leads to game 61, whose 1 leads to game 58, whose
  // 2 gives 16 + 2 = 18.
  const struct {
    const char* name;
    int code, context, team;
  } kCases[] = {
      {"position in region 1", 2, 1, 2},
      {"position in region 3", 15, 3, 47},
      {"position in region 4", 2, 4, 50},
      {"side code 2 is no team", 2, 5, TEAM_NONE},
      {"side code 3 is a tie", 3, 9, TEAM_TIE},
      {"semifinal 1 upper side, results", 0, 8, 3},
      {"semifinal 1 lower side, results", 1, 8, 7 + 16},
      {"semifinal 2 upper side, results", 0, 9, 5 + 32},
      {"semifinal 2 lower side, results", 1, 9, 12 + 48},
      {"final upper side follows game 61, results", 0, 10, 3},
      {"final lower side follows game 62, results", 1, 10, 37},
      {"semifinal 1 lower side, defaults", 1, 11, 2 + 16},
      {"final upper side, defaults: game 61 went low", 0, 13, 2 + 16},
      {"final lower side, defaults: game 62 went high", 1, 13, 3 + 32},
      {"semifinal 1 upper side, grid player", 0, 5, 15},
      {"semifinal 2 lower side, grid player", 1, 6, 0 + 48},
      {"final lower side, grid player", 1, 7, 9 + 32},
      {"regional final not picked names no team", 1, 5, TEAM_NONE},
      {"final through an unpicked regional final", 0, 7, TEAM_NONE},
      {"context outside 1..13", 0, 14, TEAM_NONE},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Team(c.code, c.context), c.team);
  }
}

TEST_F(TeamFromResultTest, NotPlayedAndTieReadTheSameInEveryContext) {
  for (int context = 1; context <= 13; ++context) {
    SCOPED_TRACE(context);
    EXPECT_EQ(Team(GAME_NOT_PLAYED, context), TEAM_NONE);
    EXPECT_EQ(Team(GAME_TIE, context), TEAM_TIE);
  }
}

TEST_F(TeamFromResultTest, AFinalSideTestsItsSemifinalForTheUpperSideOnly) {
  // Only a winner of 0 in game 61 would lead to game 57. Any other code here, even not played (2)
  // or a tie (3 or 17), leads to game 58, so a caller that needs a decided semifinal has to check
  // that itself.
  for (const int semifinal : {1, 2, 3, 17}) {
    SCOPED_TRACE(semifinal);
    pool.Pairings.SetWinner(61, semifinal);
    EXPECT_EQ(Team(0, 10), 7 + 16);
  }
  pool.Pairings.SetWinner(58, GAME_TIE);
  EXPECT_EQ(Team(1, 8), TEAM_TIE);
  EXPECT_EQ(TeamFromResult(0, 5, pool), TEAM_NONE);  // no grid player to read
}

TEST(Geometry, TeamNamesBySlot) {
  pool::PairingsRecord pairings;
  pairings.SetSlotName(1, QStringLiteral("Northfield"));
  pairings.SetSlotName(64, QStringLiteral("Eastbrook"));
  // Team numbers are one below slot numbers, and a name comes back with trailing blanks that
  // matter when texts are compared.
  EXPECT_EQ(TeamNameBySlot(0, pairings), QStringLiteral("Northfield          "));
  EXPECT_EQ(TeamNameBySlot(63, pairings), QStringLiteral("Eastbrook           "));
  EXPECT_EQ(TeamNameBySlot(TEAM_NONE, pairings), QString());
  EXPECT_EQ(TeamNameBySlot(TEAM_TIE, pairings), QStringLiteral("Tie"));
  EXPECT_EQ(TeamNameBySlot(-1, pairings), QString());
}

pool::State Bracket(int size, int byeSlot, const QString& byeName = QStringLiteral("BYE")) {
  pool::State pool;
  pool.Setup.SetNumberOfTeams(size);
  if (byeSlot) pool.Pairings.SetSlotName(byeSlot, byeName);
  return pool;
}

TEST(Byes, AByeMarksBothSlotsOfItsFirstRoundGame) {
  // First-round opponents lie 64 / size slots apart: with 16 teams a bye in slot 13 marks 9 and
  // 13, while 11 between them is unused and stays unmarked. Sizes 4 and 2 have no byes, even when
  // a slot carries the name.
  const struct {
    const char* name;
    int size, byeSlot;
    QString byeName;
    std::vector<int> bye;
    std::vector<int> notBye;
  } kCases[] = {
      {"64 teams", 64, 6, "BYE", {5, 6}, {7, 4}},
      {"32 teams pair positions 4 and 6", 32, 7, "BYE", {5, 7}, {6, 8}},
      {"16 teams", 16, 13, "BYE", {9, 13}, {11, 1}},
      {"8 teams", 8, 25, "BYE", {17, 25}, {18, 1}},
      {"4 teams never", 4, 1, "BYE", {}, {1, 17}},
      {"2 teams never", 2, 1, "BYE", {}, {1, 33}},
      {"trailing blanks count", 64, 6, "BYE  ", {5, 6}, {}},
      {"a leading blank is ignored too", 64, 6, " BYE", {5, 6}, {7}},
      {"letter case is ignored", 64, 6, "Bye", {5, 6}, {7}},
      {"a longer name is no bye", 64, 6, "BYES", {}, {5, 6}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const pool::State pool = Bracket(c.size, c.byeSlot, c.byeName);
    for (int s : c.bye) EXPECT_TRUE(IsByeSlot(s, pool)) << s;
    for (int s : c.notBye) EXPECT_FALSE(IsByeSlot(s, pool)) << s;
    // Every slot at once, from the names as the rules keep them (trailing blanks removed).
    std::array<QString, 65> names;
    for (int s = 1; s <= 64; ++s) names[static_cast<size_t>(s)] = core::TrimRight(pool.Pairings.SlotName(s));
    const std::array<bool, 65> byes = ByeSlots(c.size, names);
    // The name list and the pool must lead to the same answer for each slot, including those the
    // bracket size leaves out. Element 0 is unused.
    for (int s = 1; s <= 64; ++s) EXPECT_EQ(byes[static_cast<size_t>(s)], IsByeSlot(s, pool)) << s;
  }
}

TEST(Geometry, PickKinds) {
  // Region and code give the slot to test: code 4 in region 1 is slot 5, beside the bye in slot 6.
  // With 32 teams code 5 is slot 6, which lies outside the bracket and so is no bye.
  const struct {
    const char* name;
    int size, byeSlot, code, region;
    const char* kind;
  } kCases[] = {
      {"no pick even in a bye game", 64, 6, 16, 1, "NOPICK"},
      {"the team beside a bye", 64, 6, 4, 1, "BYE"},
      {"the bye itself", 64, 6, 5, 1, "BYE"},
      {"the next game", 64, 6, 6, 1, "PICK"},
      {"other region", 64, 6, 4, 2, "PICK"},
      {"32 teams: bye game of positions 4 and 6", 32, 7, 4, 1, "BYE"},
      {"32 teams: odd position next to a bye", 32, 7, 5, 1, "PICK"},
      {"4 teams never", 4, 1, 0, 1, "PICK"},
      {"a tie pick", 64, 1, 17, 1, "PICK"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PickKind(c.code, c.region, Bracket(c.size, c.byeSlot)), QLatin1String(c.kind));
  }
}

TEST(Geometry, CurrentEntryRound) {
  // With N the answer is the last round, 6. With Y it is the first round of the size plus
  // RoundsAtATime, at most 6: 32 teams give 2 + 2 = 4, and 4 teams give 5 + 3, held at 6.
  const struct {
    const char* roundByRound;
    int size, roundsAtATime, round;
  } kCases[] = {
      {"N", 64, 0, 6}, {"N", 16, 1, 6}, {"Y", 16, 1, 4}, {"Y", 64, 0, 1},
      {"Y", 32, 2, 4}, {"Y", 2, 0, 6}, {"Y", 4, 3, 6},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.roundByRound << " " << c.size << " " << c.roundsAtATime);
    pool::SetupRecord setup;
    setup.SetText(u"RoundByRound", QLatin1String(c.roundByRound));
    setup.SetNumberOfTeams(c.size);
    setup.SetInt(u"RoundsAtATime", c.roundsAtATime);
    EXPECT_EQ(CurrentEntryRound(setup), c.round);
  }
}

TEST(Geometry, TopPositionForBracketSize) {
  // A position is rounded down to a multiple of 64 / size, so 13 at size 16 becomes 12. Codes 16
  // and 17 are no positions and stay as they are; rounding 17 at size 32 would turn a tie into not
  // played.
  const struct {
    int code, size, top;
  } kCases[] = {
      {5, 16, 4},  {4, 16, 4},  {13, 16, 12}, {11, 16, 8}, {15, 8, 8},  {7, 8, 0},   {9, 8, 8},
      {16, 8, 16}, {17, 32, 17}, {15, 32, 14}, {14, 32, 14}, {1, 32, 0}, {0, 2, 0},   {15, 4, 0},
      {15, 2, 0},  {5, 64, 5},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.code << " at size " << c.size);
    EXPECT_EQ(TopPositionForBracketSize(c.code, c.size), c.top);
  }
}

TEST(Geometry, PlayInWinnerLabel) {
  // Short names are used only as a pair. If one is missing, both sides fall back to the first four
  // letters of the full names, and if a full name is missing too, to the fixed text.
  const struct {
    const char* name;
    const char *team64, *short64, *team65, *short65;
    const char* label;
  } kCases[] = {
      {"both short names", "Northfield", "NOR", "Eastbrook", "EAS", "NOR/EAS"},
      {"a short name missing", "Northfield", "NOR", "Eastbrook", "", "Nort/East"},
      {"short names of one letter", "", "N", "", "E", "N/E"},
      {"a name missing as well", "Northfield", "NOR", "", "", "64/65 Winner"},
      {"nothing entered", "", "", "", "", "64/65 Winner"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    pool::PairingsRecord pairings;
    pairings.SetText(u"Team64", QLatin1String(c.team64));
    pairings.SetText(u"Team64ShortName", QLatin1String(c.short64));
    pairings.SetText(u"Team65", QLatin1String(c.team65));
    pairings.SetText(u"Team65ShortName", QLatin1String(c.short65));
    EXPECT_EQ(PlayInWinnerLabel(pairings), QLatin1String(c.label));
  }
}

}  // namespace
