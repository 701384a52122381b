// The pairings record's conversion: counts in text, the members old versions lacked, and
// the collapse of a smaller bracket of version 6 into the current slots.
#include "upgrade/pairings.h"

#include <gtest/gtest.h>

#include "upgrade/tests/converting.h"

namespace {

using fixture::At;
using fixture::DefaultPickByte;
using fixture::IntAt;
using fixture::kPairings;
using fixture::OldFile;
using fixture::Padded;

// Packed offsets within the pairings record.
int SlotOffset(int slot) { return 20 * (slot - 1); }
// Results start where the 64 slots of 20 bytes end, 64 * 20 = 1280; game 63 lies at 1280 + 124 =
// 1404.
int ResultOffset(int game) { return 1280 + 2 * (game - 1); }
int WinsOffset(int slot) { return 1408 + 2 * (slot - 1); }
int LossesOffset(int slot) { return 1536 + 2 * (slot - 1); }
// The tie counts follow the seeds directly: 2290 + 64 * 2 = 2418. They do not adjoin the wins and
// losses, which lie about a thousand bytes earlier.
int TiesOffset(int slot) { return 2418 + 2 * (slot - 1); }
int SeedOffset(int slot) { return 2290 + 2 * (slot - 1); }
int SpreadResultOffset(int game) { return 3062 + 2 * (game - 1); }
// Offset of a game's default pick in the setup records of versions 5 and later.
int OldDefaultPickOffset(int game) { return 1698 + 2 * (game - 1); }

// Gives the tests the result and the default pick of a game by its number, read from the converted
// bytes. The two lie in different places: results at an offset within the pairings record, default
// picks at the file byte DefaultPickByte gives.
class PairingsTest : public fixture::ConversionTest {
 protected:
  int Result(const QByteArray& out, int game) { return IntAt(out, kPairings + ResultOffset(game)); }
  int DefaultPick(const QByteArray& out, int game) { return IntAt(out, DefaultPickByte(game)); }
};

// Text that holds no number must give -1, because 0 is a real count and has to stay distinct from
// a missing one. Blanks may stand on either side of the digit.
TEST(FormatWLT, CountsInTextAndBack) {
  const struct {
    const char* text;
    int count;
  } kCases[] = {{"5 ", 5}, {" 5", 5}, {"12", 12}, {"  ", -1}, {"", -1}, {"--", -1}, {"A ", -1}, {"0", 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(upgrade::FormatWLTToInt(QString::fromLatin1(c.text)), c.count);
  }
  // NUL characters are what a count that was never written holds, and they mean no count, just as
  // blanks do.
  EXPECT_EQ(upgrade::FormatWLTToInt(QString(2, QChar(0))), -1);
  EXPECT_EQ(upgrade::FormatWLTToStr(-1), QString());
  EXPECT_EQ(upgrade::FormatWLTToStr(0), QStringLiteral("0"));
  EXPECT_EQ(upgrade::FormatWLTToStr(12), QStringLiteral("12"));
}

// A group spans 64 / teams positions, and a code from 0 to 15 drops to the first position of its
// group: with 16 teams the groups hold 4, so 7 gives 4 and 13 gives 12. With 64 teams a group is
// one position and 5 stays 5. Codes 16 and 17 lie outside the positions and come back unchanged.
TEST(AlignPickPosition, RoundsDownToTheTopOfTheGroup) {
  const struct {
    int code, teams, want;
  } kCases[] = {{5, 32, 4}, {4, 32, 4}, {3, 16, 0},   {7, 16, 4},  {13, 16, 12}, {9, 8, 8},
                {7, 8, 0},  {15, 4, 0}, {16, 16, 16}, {17, 8, 17}, {5, 64, 5}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(upgrade::AlignPickPosition(c.code, c.teams), c.want);
  }
}

TEST_F(PairingsTest, CountsStoredAsTextBecomeNumbers) {
  OldFile file(7, 0);
  file.SetupInt(78, 64);
  file.PairingsText(WinsOffset(1), 2, "5 ").PairingsText(LossesOffset(1), 2, " 5");
  file.PairingsText(TiesOffset(1), 2, "  ")
      .PairingsText(WinsOffset(64), 2, "--")
      .PairingsText(LossesOffset(64), 2, "A ");
  // These two counts stand alone outside the slot tables, so they are checked by their own
  // offsets.
  file.PairingsText(2259, 2, "11").PairingsText(2548, 2, " 3");  // Team64Wins, Team65Ties
  const QByteArray out = Convert(file);
  EXPECT_EQ(IntAt(out, kPairings + WinsOffset(1)), 5);
  EXPECT_EQ(IntAt(out, kPairings + LossesOffset(1)), 5);
  EXPECT_EQ(IntAt(out, kPairings + TiesOffset(1)), -1);
  EXPECT_EQ(IntAt(out, kPairings + WinsOffset(64)), -1);
  EXPECT_EQ(IntAt(out, kPairings + LossesOffset(64)), -1);
  EXPECT_EQ(IntAt(out, kPairings + TiesOffset(2)), -1);  // zero bytes: no count
  EXPECT_EQ(IntAt(out, kPairings + 2259), 11);
  EXPECT_EQ(IntAt(out, kPairings + 2548), 3);
}

TEST_F(PairingsTest, TieCountsOfVersionsTwoAndThreeAreNotReadFromTheReportArea) {
  for (int version : {2, 3}) {
    SCOPED_TRACE(version);
    // Slot 42's tie count would start at byte 1001 + 2500 = 3501, the first byte of player 1, and
    // slot 64's at 3545. Without a player the file would end at byte 3500 and Put would report
    // writes beyond it.
    OldFile file(version, 1);  // the last tie counts would lie in the first player's record
    file.PairingsText(WinsOffset(1), 2, "4 ");
    // Every slot gets a readable "12" at the place later versions use, so a converter that read
    // there would give 12 and not the expected -1.
    for (int slot = 1; slot <= 64; ++slot) file.Put(1001 + TiesOffset(slot), "12");
    const QByteArray out = Convert(file);
    EXPECT_EQ(IntAt(out, kPairings + WinsOffset(1)), 4);
    for (int slot = 1; slot <= 64; ++slot) EXPECT_EQ(IntAt(out, kPairings + TiesOffset(slot)), -1) << slot;
  }
}

TEST_F(PairingsTest, MembersOldVersionsLackedAreGivenTheirValues) {
  const struct {
    int version;
    bool scoresKept;
    bool playInKept;
  } kCases[] = {{4, false, false}, {5, true, false}, {6, true, true}};
  // The same members are written for each version, even where the version lacked them, so the
  // expected blanks and zeros prove that the converter sets them itself and doesn't carry over
  // stray bytes.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.version);
    OldFile file(c.version, 0);
    if (c.version >= 6) file.SetupInt(78, 64);
    // These are the first entry of one score table and the last of the other: 2045 + 3 * 62 =
    // 2231, whose three bytes end just before the play-in name at 2234.
    file.PairingsText(1856, 3, "21").PairingsText(2045 + 3 * 62, 3, "17");  // GameScoreTeam1(0), GameScoreTeam2(62)
    file.PairingsText(2234, 20, "Play-in A").PairingsText(2281, 3, "PIB").PairingsInt(2288, 1);
    const QByteArray out = Convert(file);
    EXPECT_EQ(At(out, kPairings + 1856, 3), c.scoresKept ? "21 " : "   ");
    EXPECT_EQ(At(out, kPairings + 2045 + 3 * 62, 3), c.scoresKept ? "17 " : "   ");
    EXPECT_EQ(At(out, kPairings + 2234, 20), Padded(c.playInKept ? "Play-in A" : "", 20));
    EXPECT_EQ(At(out, kPairings + 2281, 3), c.playInKept ? "PIB" : "   ");
    EXPECT_EQ(IntAt(out, kPairings + 2288), c.playInKept ? 1 : 0);
  }
}

TEST_F(PairingsTest, VersionEightKeepsItsCountsAndGetsSpreadResults) {
  OldFile file(8, 0);
  file.SetupInt(78, 64).PairingsInt(WinsOffset(3), 7).PairingsInt(ResultOffset(1), 3).PairingsInt(ResultOffset(63), 1);
  // Stray bytes and a spread result of 9 are planted where version 8 has nothing to keep; the
  // checks below want the bytes cleared and the 9 replaced by game 1's result, 3.
  file.Put(10001 + 2550, QByteArray(8, '\x11')).PairingsInt(SpreadResultOffset(1), 9);
  const QByteArray out = Convert(file);
  EXPECT_EQ(IntAt(out, kPairings + WinsOffset(3)), 7);
  // The cleared stretch of 8 * 64 = 512 bytes reaches from 2550 to the spread results at 3062.
  EXPECT_EQ(At(out, kPairings + 2550, 8 * 64), QByteArray(8 * 64, '\0'));
  EXPECT_EQ(IntAt(out, kPairings + SpreadResultOffset(1)), 3);
  EXPECT_EQ(IntAt(out, kPairings + SpreadResultOffset(63)), 1);
  EXPECT_EQ(IntAt(out, kPairings + SpreadResultOffset(2)), 0);
}

TEST_F(PairingsTest, VersionNineAndLaterStandAsRead) {
  for (int version : {9, 10, 13, 18}) {
    SCOPED_TRACE(version);
    OldFile file(version, 0);
    // The bracket is set to 16 teams on purpose: from version 9 on, even a small bracket must not
    // be collapsed or aligned again, so the whole 10000-byte pattern has to come through.
    file.SetupInt(78, 16).Put(fixture::PositionsOf(version).Pairings, testsupport::PatternBytes(10000, 3));
    const QByteArray out = Convert(file);
    EXPECT_EQ(At(out, kPairings, 10000), testsupport::PatternBytes(10000, 3));
  }
}

TEST_F(PairingsTest, ASixtyFourTeamFileOfVersionSixGetsTheStandardSeedsAndKeepsItsSlots) {
  OldFile file(6, 0);
  file.SetupInt(78, 64).PairingsText(SlotOffset(2), 20, "Team B").PairingsInt(ResultOffset(1), 1);
  const QByteArray out = Convert(file);
  // Seeds in slot order for one region; the 64 slots repeat them four times, so slot 18 has index
  // 17 % 16 = 1 and seed 16.
  const int kSeeds[16] = {1, 16, 8, 9, 5, 12, 4, 13, 6, 11, 3, 14, 7, 10, 2, 15};
  for (int slot = 1; slot <= 64; ++slot) EXPECT_EQ(IntAt(out, kPairings + SeedOffset(slot)), kSeeds[(slot - 1) % 16]);
  EXPECT_EQ(At(out, kPairings + SlotOffset(2), 20), Padded("Team B", 20));
  EXPECT_EQ(Result(out, 1), 1);
}

// With 16 teams the first two rounds, games 1 to 48, are never played, and each group of four
// slots shrinks to the one team that went on. The later results and default picks are aligned to
// groups of four.
TEST_F(PairingsTest, ASixteenTeamFileOfVersionSixMovesIntoTheCurrentSlots) {
  OldFile file(6, 0);
  file.SetupInt(78, 16);
  for (int slot = 1; slot <= 4; ++slot) {
    file.PairingsText(SlotOffset(slot), 20, "Team " + QByteArray(1, char('A' + slot - 1)));
    file.PairingsText(WinsOffset(slot), 2, QByteArray::number(slot));
  }
  // Positions count from 0, so position 2 is slot 3, "Team C" with 3 wins; slot 1 must end up with
  // that name and count.
  file.PairingsInt(ResultOffset(33), 2);  // region 1's first group: the team at position 2 went on
  // 5 aligns to 4 and 13 to 12, while 16 stays 16 because it names no position.
  file.PairingsInt(ResultOffset(49), 5).PairingsInt(ResultOffset(57), 13).PairingsInt(ResultOffset(52), 16);
  // Game 3's pick of 5 lies in a skipped round, so the loop below expects it replaced by 2 * (2 %
  // 8) = 4.
  file.SetupInt(OldDefaultPickOffset(50), 7).SetupInt(OldDefaultPickOffset(58), 9).SetupInt(OldDefaultPickOffset(3), 5);
  const QByteArray out = Convert(file);

  // Each skipped first-round game goes to the top position of its pair, and the eight games of a
  // region repeat: game 10 gives 2 * (9 % 8) = 2.
  for (int game = 1; game <= 32; ++game) {
    EXPECT_EQ(Result(out, game), 2 * ((game - 1) % 8)) << game;
    EXPECT_EQ(DefaultPick(out, game), 2 * ((game - 1) % 8)) << game;
  }
  // Second-round games step by four positions, four games to a region: game 35 gives 4 * (2 % 4) =
  // 8.
  for (int game = 33; game <= 48; ++game) {
    EXPECT_EQ(Result(out, game), 4 * ((game - 33) % 4)) << game;
    EXPECT_EQ(DefaultPick(out, game), 4 * ((game - 33) % 4)) << game;
  }
  EXPECT_EQ(Result(out, 49), 4);
  EXPECT_EQ(Result(out, 57), 12);
  EXPECT_EQ(Result(out, 52), 16);
  EXPECT_EQ(DefaultPick(out, 50), 4);
  EXPECT_EQ(DefaultPick(out, 58), 8);
  // The team that went on sits in the group's top slot; the group's other slots are empty.
  EXPECT_EQ(At(out, kPairings + SlotOffset(1), 20), Padded("Team C", 20));
  EXPECT_EQ(IntAt(out, kPairings + WinsOffset(1)), 3);
  // The top slot takes its seed from where the team stood: the third entry of the standard order
  // is 8.
  EXPECT_EQ(IntAt(out, kPairings + SeedOffset(1)), 8);
  for (int slot : {2, 3, 4}) {
    EXPECT_EQ(At(out, kPairings + SlotOffset(slot), 20), Padded("", 20)) << slot;
    EXPECT_EQ(IntAt(out, kPairings + WinsOffset(slot)), -1) << slot;
    EXPECT_EQ(IntAt(out, kPairings + SeedOffset(slot)), 0) << slot;
  }
  // Game 49 was stored as 5, so a 4 here shows that the spread results are taken from the results
  // after alignment.
  EXPECT_EQ(IntAt(out, kPairings + SpreadResultOffset(49)), 4);
}

TEST_F(PairingsTest, ATwoTeamFileOfVersionSixDecidesEveryGameButTheFinal) {
  OldFile file(6, 0);
  file.SetupInt(78, 2).PairingsInt(ResultOffset(63), 1).PairingsInt(ResultOffset(61), 1);
  // The skipped games are stored as 16, and game 61 as 1, so the zeros and steps expected below
  // can't simply be the stored values.
  for (int game = 33; game <= 60; ++game) file.PairingsInt(ResultOffset(game), 16);
  const QByteArray out = Convert(file);
  for (int game = 1; game <= 32; ++game) EXPECT_EQ(Result(out, game), 2 * ((game - 1) % 8)) << game;
  for (int game = 33; game <= 48; ++game) EXPECT_EQ(Result(out, game), 4 * ((game - 33) % 4)) << game;
  // Two games to a region here, so the codes alternate between 0 and 8.
  for (int game = 49; game <= 56; ++game) EXPECT_EQ(Result(out, game), 8 * ((game - 49) % 2)) << game;
  for (int game = 57; game <= 62; ++game) EXPECT_EQ(Result(out, game), 0) << game;
  EXPECT_EQ(Result(out, 63), 1);
  // No default pick was written for the final, yet it is expected to come out as 1, the same as
  // the final's stored result.
  EXPECT_EQ(DefaultPick(out, 63), 1);
  EXPECT_EQ(DefaultPick(out, 61), 0);
}

}  // namespace
