// The player records' conversion through the old layouts, with the picks aligned, kept or
// reset, and the players a file holds whole.
#include <gtest/gtest.h>

#include "pool/poolio.h"
#include "scoring/standings.h"
#include "tests/support/lookpool.h"
#include "upgrade/tests/converting.h"

namespace {

using fixture::At;
using fixture::IntAt;
using fixture::LongAt;
using fixture::OldFile;
using fixture::Padded;
using fixture::PlayerByte;
using fixture::Zeros;

// Kinds of the wizard's list.
constexpr int kPlayersOnly = 3;
constexpr int kPlayersAndPicks = 4;

// Offsets of the current player record (and of the layouts of versions 7 to 18, which
// share its leading members).
int PickOffset(int game) { return 150 + 2 * (game - 1); }
// The layout of versions 2 to 6.
int OldPickOffset(int game) { return 60 + 2 * (game - 1); }

class PlayersTest : public fixture::ConversionTest {
 protected:
  int Pick(const QByteArray& out, int player, int game) { return IntAt(out, PlayerByte(player, PickOffset(game))); }
};

TEST_F(PlayersTest, TheOldestPlayersGetTheirNewFieldsAndTheirInformationMoved) {
  const struct {
    int version;
    bool newFields;   // information 4, 5 and the route flag given
    bool movedInfo3;  // the 30-character information 3 moved into the 50-character one
  } kCases[] = {{2, true, true}, {3, true, true}, {4, false, true}, {5, false, false}, {6, false, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.version);
    OldFile file(c.version, 1);
    if (c.version == 6) file.SetupInt(78, 64);
    file.PlayerText(1, 0, 30, "Smith, Pat").PlayerText(1, 30, 15, "555-0101").PlayerText(1, 45, 15, "555-0102");
    file.PlayerText(1, 189, 30, "pat@old.example")
        .PlayerText(1, 219, 3, "YNN")
        .PlayerText(1, 222, 50, "pat@new.example");
    file.PlayerInt(1, OldPickOffset(63), 1).PlayerInt(1, 186, 150).PlayerText(1, 188, 1, "Y");
    const QByteArray out = Convert(file, kPlayersAndPicks);
    EXPECT_EQ(At(out, PlayerByte(1, 0), 50), Padded("Smith, Pat", 50));
    EXPECT_EQ(At(out, PlayerByte(1, 50), 50), Padded("555-0101", 50));
    EXPECT_EQ(At(out, PlayerByte(1, 100), 50), Padded("555-0102", 50));
    EXPECT_EQ(At(out, PlayerByte(1, 309), 3), c.newFields ? "NNY" : "YNN");  // PlayerInfo4, PlayerInfo5, Route
    EXPECT_EQ(At(out, PlayerByte(1, 312), 50), Padded(c.movedInfo3 ? "pat@old.example" : "pat@new.example", 50));
    EXPECT_EQ(At(out, PlayerByte(1, 279), 30), Padded(c.movedInfo3 ? "" : "pat@old.example", 30));
    EXPECT_EQ(Pick(out, 1, 63), 1);
    EXPECT_EQ(IntAt(out, PlayerByte(1, 276)), 150);  // Tie_Breaker
    EXPECT_EQ(At(out, PlayerByte(1, 278), 1), "Y");  // FillerOldPaidYet
  }
}

TEST_F(PlayersTest, EachVersionKeepsWhatItHadAndStartsWhatItLacked) {
  const struct {
    int version;
    bool adjustments, confidence, survivor, season, comment;
  } kCases[] = {{6, false, false, false, false, false}, {7, true, false, false, false, false},
                {8, true, true, false, false, false},   {9, true, true, true, false, false},
                {10, true, true, true, true, false},    {11, true, true, true, true, false},
                {12, true, true, true, true, true},     {18, true, true, true, true, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.version);
    OldFile file(c.version, 1);
    file.SetupInt(78, 64);
    if (c.version >= 7) {
      file.PlayerLong(1, 362, 40).PlayerInt(1, 386, 3).PlayerInt(1, 396, 32).PlayerLong(1, 464, 9);
    }
    if (c.version >= 9) file.PlayerInt(1, 472, 2).PlayerText(1, 474, 3, "BOS").PlayerText(1, 771, 1, "W");
    if (c.version >= 10) file.PlayerLong(1, 870, 55).PlayerInt(1, 2454, 4).PlayerInt(1, 2652, 7);
    if (c.version >= 12) file.PlayerText(1, 2654, 100, "paid in cash").PlayerText(1, 2754, 30, "3/14/2012 9:00");
    const QByteArray out = Convert(file, kPlayersAndPicks);
    EXPECT_EQ(LongAt(out, PlayerByte(1, 362)), c.adjustments ? 40 : 0);  // StandardPointAdjust
    EXPECT_EQ(IntAt(out, PlayerByte(1, 386)), c.adjustments ? 3 : 0);    // RBRRound1Correct
    EXPECT_EQ(IntAt(out, PlayerByte(1, 396)), c.confidence ? 32 : 0);    // Confidence1
    EXPECT_EQ(LongAt(out, PlayerByte(1, 464)), c.confidence ? 9 : 0);    // ConfidencePointAdjust
    EXPECT_EQ(IntAt(out, PlayerByte(1, 472)), c.survivor ? 2 : 0);       // SurvivorMisses
    EXPECT_EQ(At(out, PlayerByte(1, 474), 3), c.survivor ? "BOS" : "   ");
    EXPECT_EQ(At(out, PlayerByte(1, 771 + 98), 1), c.survivor ? Zeros(1) : " ");  // SurvivorWinLoss(99)
    EXPECT_EQ(LongAt(out, PlayerByte(1, 870)), c.season ? 55 : 0);                // SeasonStandardPoints(1)
    EXPECT_EQ(IntAt(out, PlayerByte(1, 2454)), c.season ? 4 : 0);                 // SeasonCorrect(1)
    EXPECT_EQ(IntAt(out, PlayerByte(1, 2652)), c.season ? 7 : 100);               // SurvivorOutAt
    EXPECT_EQ(At(out, PlayerByte(1, 2654), 100), Padded(c.comment ? "paid in cash" : "", 100));
    EXPECT_EQ(At(out, PlayerByte(1, 2754), 30), Padded(c.comment ? "3/14/2012 9:00" : "", 30));
  }
}

TEST_F(PlayersTest, PlayerFillerComesOnlyFromAVersionEighteenFile) {
  for (int version : {12, 17, 18}) {
    SCOPED_TRACE(version);
    OldFile file(version, 2);
    file.SetupInt(78, 64);
    for (int player : {1, 2}) file.PlayerText(player, 2784, 216, testsupport::PatternBytes(216, 5));
    const QByteArray out = Convert(file, kPlayersAndPicks);
    for (int player : {1, 2}) {
      EXPECT_EQ(At(out, PlayerByte(player, 2784), 216), version == 18 ? testsupport::PatternBytes(216, 5) : Zeros(216));
    }
  }
}

TEST_F(PlayersTest, AThirtyTwoTeamPlayerOfVersionSixTakesTheSkippedRoundsFromTheResults) {
  OldFile file(6, 1);
  file.SetupInt(78, 32);
  for (int game = 1; game <= 32; ++game) file.PlayerInt(1, OldPickOffset(game), 16);
  file.PlayerInt(1, OldPickOffset(33), 3).PlayerInt(1, OldPickOffset(49), 5).PlayerInt(1, OldPickOffset(61), 1);
  const QByteArray out = Convert(file, kPlayersAndPicks);
  for (int game = 1; game <= 32; ++game) {
    EXPECT_EQ(Pick(out, 1, game), IntAt(out, fixture::kPairings + 1280 + 2 * (game - 1))) << game;
    EXPECT_EQ(Pick(out, 1, game), 2 * ((game - 1) % 8)) << game;
  }
  EXPECT_EQ(Pick(out, 1, 33), 2);
  EXPECT_EQ(Pick(out, 1, 49), 4);
  EXPECT_EQ(Pick(out, 1, 61), 1);
}

TEST_F(PlayersTest, PicksNotKeptAreOpenExceptTheRoundsTheBracketSkips) {
  const struct {
    int teams;
    int decidedThrough;  // last game whose pick is the result
  } kCases[] = {{64, 0}, {32, 32}, {16, 48}, {4, 60}, {2, 62}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.teams);
    OldFile file(18, 1);
    file.SetupInt(78, static_cast<qint16>(c.teams));
    for (int game = 1; game <= 63; ++game) {
      file.PairingsInt(1280 + 2 * (game - 1), static_cast<qint16>(game <= 60 ? game % 16 : 1));
      file.PlayerInt(1, PickOffset(game), 3);
    }
    file.PlayerLong(1, 362, 40).PlayerInt(1, 276, 99).PlayerText(1, 474, 3, "BOS").PlayerLong(1, 870, 5);
    file.PlayerText(1, 0, 50, "Jones, Bo").PlayerText(1, 2654, 100, "late entry");
    const QByteArray out = Convert(file, kPlayersOnly);
    for (int game = 1; game <= 63; ++game) {
      const int open = game <= 60 ? 16 : 2;
      const int want = game == 63 ? 2 : game <= c.decidedThrough ? (game <= 60 ? game % 16 : 1) : open;
      EXPECT_EQ(Pick(out, 1, game), want) << game;
    }
    EXPECT_EQ(IntAt(out, PlayerByte(1, 276)), 0);
    EXPECT_EQ(LongAt(out, PlayerByte(1, 362)), 0);
    EXPECT_EQ(At(out, PlayerByte(1, 474), 3), "   ");
    EXPECT_EQ(LongAt(out, PlayerByte(1, 870)), 0);
    EXPECT_EQ(IntAt(out, PlayerByte(1, 2652)), 100);
    EXPECT_EQ(At(out, PlayerByte(1, 0), 50), Padded("Jones, Bo", 50));
    EXPECT_EQ(At(out, PlayerByte(1, 2654), 100), Padded("late entry", 100));
  }
}

// A converted pool is scored by the game scorers' rules, not by a count of picks equal to
// results: a first-round game against a BYE earns nothing, in a 64-team bracket too, and a
// semifinal or final pick earns only along the player's own path of correct picks.
TEST_F(PlayersTest, AConvertedVersionTwoPoolScoresByTheByeAndFinalFourRules) {
  OldFile file(2, 2);
  for (int round = 1; round <= 6; ++round) file.SetupInt(1 + 2 * (round - 1), static_cast<qint16>(1 << (round - 1)));
  for (int slot = 1; slot <= 64; ++slot) {
    file.PairingsText(20 * (slot - 1), 20, slot == 4 ? QByteArray("BYE") : "Team " + QByteArray::number(slot));
  }
  // The upper team wins every game; game 2 is slot 3's bye.
  for (int game = 1; game <= 63; ++game) {
    file.PairingsInt(1280 + 2 * (game - 1), static_cast<qint16>(testsupport::ChalkCode(game)));
  }
  const struct {
    const char* id;
    int regionalFinalPick;  // game 57's pick; the semifinal and final picks stay region 1's
    int standard;           // the scorers' points
    int count;              // a plain count of picks equal to results, for comparison
  } kPlayers[] = {
      // 31 + 32 + 32 + 32 + 16 + 16 + 32: everything but the bye game.
      {"Chalk", 0, 191, 192},
      // The wrong regional final ends the path: games 57, 61 and 63 earn nothing.
      {"Wrong Path", 8, 135, 184},
  };
  for (int player = 1; player <= 2; ++player) {
    const auto& c = kPlayers[player - 1];
    file.PlayerText(player, 0, 30, c.id);
    for (int game = 1; game <= 63; ++game) {
      const int pick = game == 57 ? c.regionalFinalPick : testsupport::ChalkCode(game);
      file.PlayerInt(player, OldPickOffset(game), static_cast<qint16>(pick));
    }
  }
  Convert(file, kPlayersAndPicks);

  pool::State converted;
  converted.PoolFilePath = output;
  ASSERT_TRUE(pool::OpenPoolFile(converted) && pool::ReadSetupRecord(converted) &&
              pool::ReadPairingsRecord(converted) && pool::ReadPlayers(converted));
  pool::ClosePoolFile(converted);
  scoring::State standings;
  scoring::CalculateStandings(converted, standings, false, false);
  for (int player = 1; player <= 2; ++player) {
    const auto& c = kPlayers[player - 1];
    SCOPED_TRACE(c.id);
    int count = 0;
    for (int game = 1; game <= 63; ++game) {
      if (converted.Players.PlayersPicks(player, game) == converted.Pairings.Winner(game)) {
        count += 1 << (bracket::GameRound(game) - 1);
      }
    }
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(converted.PlayerScores.StandardPoints[player], c.standard);
  }
}

TEST_F(PlayersTest, OnlyWholePlayerRecordsAreConverted) {
  const struct {
    int version;
    int players;
    int cutBy;  // bytes missing at the end
    int want;
  } kCases[] = {{9, 3, 400, 2}, {9, 3, 0, 3}, {2, 1, 1, 0}, {12, 0, 0, 0}, {5, 0, 0, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.version);
    OldFile file(c.version, c.players);
    if (c.version >= 6) file.SetupInt(78, 64);
    file.Truncate(static_cast<int>(file.Bytes().size()) - c.cutBy);
    const QByteArray out = Convert(file, kPlayersOnly);
    EXPECT_EQ(state->PlayersConverted, c.want);
    EXPECT_EQ(out.size(), 45000 + 3000 * c.want);
    // The record cut short is named, not dropped without a word.
    EXPECT_EQ(state->InputCutShort.contains(QStringLiteral("inside the record of player %1 ").arg(c.want + 1)),
              c.cutBy > 0)
        << state->InputCutShort.toStdString();
  }
}

}  // namespace
