// Collapsing a played bracket into a smaller one, moving team slots, normalising picks and
// reseeding a mini pool's field.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "bracket/collapse.h"
#include "bracket/reseed.h"
#include "pool/stems.h"
#include "tests/support/support.h"

namespace {

using namespace bracket;

// Counts are addressed by full member name, built from the slot's stem and a suffix such as _Wins,
// because they go through the generic Int and SetInt calls. Names and seeds have accessors that
// take the slot number.
QString Member(int slot, const char* suffix) { return pool::SlotStem(slot) + QLatin1String(suffix); }

// Every slot holds a team whose six values all name the slot it started in.
pool::PairingsRecord FilledPairings() {
  pool::PairingsRecord p;
  for (int slot = 1; slot <= 64; ++slot) {
    p.SetSlotName(slot, QStringLiteral("Team%1").arg(slot));
    p.SetShortName(slot, QStringLiteral("T%1").arg(slot));
    // The offsets keep the four numbers of a slot in separate ranges, so a value copied into the
    // wrong member shows. Slot 5 gets 5 wins, 105 losses, 205 ties and seed 305.
    p.SetInt(Member(slot, "_Wins"), slot);
    p.SetInt(Member(slot, "_Losses"), 100 + slot);
    p.SetInt(Member(slot, "_Ties"), 200 + slot);
    p.SetTeamSeed(slot, 300 + slot);
  }
  // Every game starts undecided: 2 stands for that in games 61 to 63, 16 in the games before them.
  // Only the results a case sets afterwards can move a team.
  for (int game = 1; game <= 63; ++game) p.SetWinner(game, game >= 61 ? 2 : 16);
  return p;
}

// The team that started in `source` stands in `slot`; source 0: the slot is empty.
void ExpectTeam(const pool::PairingsRecord& p, int slot, int source) {
  SCOPED_TRACE(testing::Message() << "slot " << slot << " from " << source);
  // An emptied slot has blank names, -1 in its three counts and 0 as its seed. A count of 0 would
  // therefore fail here, since it is not the empty value.
  if (source == 0) {
    EXPECT_EQ(p.SlotName(slot).trimmed(), QString());
    EXPECT_EQ(p.ShortName(slot).trimmed(), QString());
    EXPECT_EQ(p.Int(Member(slot, "_Wins")), -1);
    EXPECT_EQ(p.Int(Member(slot, "_Losses")), -1);
    EXPECT_EQ(p.Int(Member(slot, "_Ties")), -1);
    EXPECT_EQ(p.TeamSeed(slot), 0);
    return;
  }
  EXPECT_EQ(p.SlotName(slot).trimmed(), QStringLiteral("Team%1").arg(source));
  EXPECT_EQ(p.ShortName(slot).trimmed(), QStringLiteral("T%1").arg(source));
  EXPECT_EQ(p.Int(Member(slot, "_Wins")), source);
  EXPECT_EQ(p.Int(Member(slot, "_Losses")), 100 + source);
  EXPECT_EQ(p.Int(Member(slot, "_Ties")), 200 + source);
  EXPECT_EQ(p.TeamSeed(slot), 300 + source);
}

// A winner code up to 15 is a zero-based position in the game's region, so the source slot is the
// region's first slot plus the code. Game 44 lies in region 3, which starts at slot 33: code 13
// names slot 46. With 16 teams the groups are four slots wide, so that team moves to slot 45, the
// top of its group. Code 3 names slot 36, outside group 45 to 48, and moves nobody. For two teams
// the semifinal code picks the region and that region's final picks the position.
TEST(CollapseBracket, SurvivorsMoveToTheTopOfTheirGroupAndTheRestEmpties) {
  const struct {
    const char* name;
    int size;
    std::vector<std::pair<int, int>> results;  // game, code
    std::map<int, int> moves;                  // target slot <- source slot
  } kCases[] = {
      {"32: region 1 game 1 won by position 1", 32, {{1, 1}}, {{1, 2}}},
      {"32: won by the top position", 32, {{1, 0}}, {}},
      {"32: region 4 game 8 won by position 15", 32, {{32, 15}}, {{63, 64}}},
      {"16: region 3 round-2 game 4 won by 13", 16, {{44, 13}}, {{45, 46}}},
      {"16: won by 14", 16, {{44, 14}}, {{45, 47}}},
      {"16: won by 15", 16, {{44, 15}}, {{45, 48}}},
      {"16: a position outside the group", 16, {{44, 3}}, {}},
      {"16: unplayed", 16, {{44, 16}}, {}},
      {"16: tied", 16, {{44, 17}}, {}},
      {"8: region 1 round-3 game 2 won by 11", 8, {{50, 11}}, {{9, 12}}},
      {"4: region 2 final won by 9", 4, {{58, 9}}, {{17, 26}}},
      {"4: every region", 4, {{57, 3}, {58, 0}, {59, 15}, {60, 8}}, {{1, 4}, {33, 48}, {49, 57}}},
      {"2: region 2 through the first semifinal, champion at 0", 2, {{61, 1}, {58, 0}}, {{1, 17}}},
      {"2: region 3 through the second semifinal", 2, {{62, 0}, {59, 5}}, {{33, 38}}},
      {"2: regions 1 and 4", 2, {{61, 0}, {57, 7}, {62, 1}, {60, 15}}, {{1, 8}, {33, 64}}},
      {"2: a region whose final is unplayed", 2, {{61, 1}, {58, 16}, {62, 1}, {60, 17}}, {}},
      {"2: undecided semifinals move nobody", 2, {{61, 2}, {58, 4}, {62, 3}, {60, 3}}, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    pool::PairingsRecord p = FilledPairings();
    for (const auto& [game, code] : c.results) p.SetWinner(game, code);
    CollapseBracket(c.size, p);
    // Used slots are one step apart. For 16 teams the step is 4 and slots 1, 5, 9 up to 61 stay in
    // use.
    const int step = 64 / c.size;
    for (int slot = 1; slot <= 64; ++slot) {
      const bool used = (slot - 1) % step == 0;
      const auto move = c.moves.find(slot);
      // An unused slot must be empty even if its team was the one that moved, so a move leaves no
      // second copy behind. A used slot without a listed move must still hold its own team.
      ExpectTeam(p, slot, !used ? 0 : move != c.moves.end() ? move->second : slot);
    }
    // Collapsing reads the results but leaves them in the record.
    for (const auto& [game, code] : c.results) EXPECT_EQ(p.Winner(game), code);
  }
}

TEST(CollapseBracket, SixtyFourTeamsStayAsTheyAre) {
  pool::PairingsRecord p = FilledPairings();
  // A win by position 1 would move a team if this size were collapsed, so the comparison of the
  // whole image has something to catch.
  p.SetWinner(1, 1);
  const QByteArray before = p.Image();
  CollapseBracket(64, p);
  EXPECT_EQ(p.Image(), before);
}

// The target slot comes first, then the source. The second call needs the saved copy, because by
// then slot 1 of the live record already holds team 3 and team 1 would be lost.
TEST(CopyTeamSlot, ReadsFromTheSavedCopySoTwoMovesSwap) {
  pool::PairingsRecord p = FilledPairings();
  const pool::PairingsRecord saved = p;
  CopyTeamSlot(1, 3, saved, p);
  CopyTeamSlot(3, 1, saved, p);
  ExpectTeam(p, 1, 3);
  ExpectTeam(p, 3, 1);
  ExpectTeam(p, 2, 2);
}

// The first game still played is 65 minus the size, for example 49 for 16 teams. From there up to
// game 60 a pick is rounded down to a multiple of 64 / size: 5 becomes 4 with 32 or 16 teams and 0
// with 8. Earlier games keep their pick, and so do games 61 to 63, which hold a side and not a
// position.
TEST(NormalizePicks, RoundsStillPlayedNameTheTopOfTheirGroup) {
  const struct {
    int size;
    std::vector<std::pair<int, int>> picks;  // game, pick after (every pick was 5 / side 1, or as set below)
  } kCases[] = {
      {32, {{32, 5}, {33, 4}, {48, 4}, {60, 4}, {61, 1}, {63, 1}}},
      {16, {{48, 5}, {49, 4}, {60, 4}, {61, 1}}},
      {8, {{56, 5}, {57, 0}, {60, 0}, {62, 1}}},
      {64, {{33, 5}, {57, 5}}},
      {4, {{57, 5}, {60, 5}}},
      {2, {{57, 5}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.size);
    pool::PlayerRecord player;
    for (int game = 1; game <= 63; ++game) player.SetPick(game, game >= 61 ? 1 : 5);
    NormalizePicksForBracketSize(c.size, player);
    for (const auto& [game, pick] : c.picks) EXPECT_EQ(player.Pick(game), pick) << game;
  }
  // Size 16: 6 becomes 4, 15 becomes 12, "no pick" and ties stay.
  pool::PlayerRecord player;
  // The 17 shows that codes above 15 are left out of the rounding: treated as a position it would
  // drop to 16.
  const std::pair<int, int> kSixteen[] = {{6, 4}, {15, 12}, {16, 16}, {17, 17}, {0, 0}};
  for (const auto& [before, after] : kSixteen) {
    player.SetPick(49, before);
    NormalizePicksForBracketSize(16, player);
    EXPECT_EQ(player.Pick(49), after) << before;
  }
}

// Seeds of the used slots of a size, upper half then lower half, in slot order.
void SetSeeds(pool::PairingsRecord& p, int size, const std::vector<int>& seeds) {
  // The list must hold at least one seed per used slot, as it is indexed without a check. For 8
  // teams the seeds go to slots 1, 9, 17 up to 57.
  const int step = 64 / size;
  for (int k = 0; k < size; ++k) p.SetTeamSeed(1 + k * step, seeds[k]);
}
std::vector<int> SeedsOfUsedSlots(const pool::PairingsRecord& p, int size) {
  std::vector<int> seeds;
  for (int slot = 1; slot <= 64; slot += 64 / size) seeds.push_back(p.TeamSeed(slot));
  return seeds;
}

// Each half is ranked and paired by itself, best against worst. In the 8-team case the upper seeds
// 3, 1, 4, 2 become 1, 4, 2, 3, and the lower seeds 11, 12, 10, 9 become 9, 12, 10, 11, with no
// team crossing over.
TEST(ReseedBracket, BestMeetsWorstInEachHalf) {
  const struct {
    const char* name;
    int size;
    std::vector<int> before;
    std::vector<int> after;
  } kCases[] = {
      {"16 teams", 16, {5, 3, 8, 1, 7, 2, 6, 4, 2, 4, 6, 8, 1, 3, 5, 7},
       {1, 8, 2, 7, 3, 6, 4, 5, 1, 8, 2, 7, 3, 6, 4, 5}},
      {"32 teams", 32,
       {16, 1, 15, 2, 14, 3, 13, 4, 12, 5, 11, 6, 10, 7, 9, 8, 9, 10, 11, 12, 13, 14, 15, 16, 1, 2, 3, 4, 5, 6, 7, 8},
       {1, 16, 2, 15, 3, 14, 4, 13, 5, 12, 6, 11, 7, 10, 8, 9, 1, 16, 2, 15, 3, 14, 4, 13, 5, 12, 6, 11, 7, 10, 8, 9}},
      {"8 teams", 8, {3, 1, 4, 2, 11, 12, 10, 9}, {1, 4, 2, 3, 9, 12, 10, 11}},
      {"4 teams", 4, {5, 2, 3, 3}, {2, 5, 3, 3}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    pool::PairingsRecord p = FilledPairings();
    SetSeeds(p, c.size, c.before);
    // A stored result has to survive reseeding in its own game. Game 2 keeps its undecided 16.
    p.SetWinner(1, 3);
    ReseedBracket(c.size, p);
    EXPECT_EQ(SeedsOfUsedSlots(p, c.size), c.after);
    EXPECT_EQ(p.Winner(1), 3);
    EXPECT_EQ(p.Winner(2), 16);
  }
}

TEST(ReseedBracket, TeamsMoveWholeAndEqualSeedsGoToTheLowerSlot) {
  pool::PairingsRecord p = FilledPairings();
  // Upper half of an 8-team bracket: slots 1, 9, 17, 25; slots 1 and 17 share seed 2.
  SetSeeds(p, 8, {2, 1, 2, 3, 1, 2, 3, 4});
  // Entry 0 is a filler so that ranks count from 1. Ranks 1 to 4 list the upper half's slots and
  // ranks 5 to 8 the lower half's.
  const std::vector<int> ranked = RankSlotsBySeed(8, p);
  EXPECT_EQ(ranked, (std::vector<int>{0, 9, 1, 17, 25, 33, 41, 49, 57}));
  ReseedBracket(8, p);
  // Ranks placed 1, 4, 2, 3 into slots 1, 9, 17, 25: teams of slots 9, 25, 1, 17.
  const std::pair<int, int> kPlaced[] = {{1, 9}, {9, 25}, {17, 1}, {25, 17}};
  // Seeds cannot tell the teams of slots 1 and 17 apart, so the name is checked, and the ties
  // count shows that the numbers travelled with it.
  for (const auto& [slot, source] : kPlaced) {
    EXPECT_EQ(p.SlotName(slot).trimmed(), QStringLiteral("Team%1").arg(source)) << slot;
    EXPECT_EQ(p.Int(Member(slot, "_Ties")), 200 + source) << slot;
  }
}

TEST(ReseedBracket, TooFewSeededSlotsFillTheLastRanksFromTheSameHalf) {
  pool::PairingsRecord p = FilledPairings();
  // Seeds 1 and 2 give slots 25 and 9 the first two ranks. Slots 1 and 17, with 150 and 999, take
  // ranks 3 and 4 and still stay in the upper half.
  SetSeeds(p, 8, {150, 2, 999, 1, 1, 2, 3, 4});
  EXPECT_EQ(RankSlotsBySeed(8, p), (std::vector<int>{0, 25, 9, 1, 17, 33, 41, 49, 57}));
  ReseedBracket(8, p);
  const std::pair<int, int> kPlaced[] = {{1, 25}, {9, 17}, {17, 9}, {25, 1}};
  for (const auto& [slot, source] : kPlaced) {
    EXPECT_EQ(p.SlotName(slot).trimmed(), QStringLiteral("Team%1").arg(source)) << slot;
  }
}

TEST(ReseedBracket, TwoTeamsAndOtherSizesChangeNothing) {
  for (int size : {2, 64, 48}) {
    SCOPED_TRACE(size);
    pool::PairingsRecord p = FilledPairings();
    // The better seed is put in the lower half, so a reseed that ranked both halves together would
    // swap the two teams. With two teams each half has a single slot and nothing can move.
    p.SetTeamSeed(33, 1);
    p.SetTeamSeed(1, 2);
    const QByteArray before = p.Image();
    ReseedBracket(size, p);
    EXPECT_EQ(p.Image(), before);
  }
  pool::PairingsRecord p = FilledPairings();
  EXPECT_EQ(RankSlotsBySeed(2, p), (std::vector<int>{0, 1, 33}));
}

}  // namespace
