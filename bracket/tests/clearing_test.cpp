// Clearing the pairings and the entry test over the first played rounds.
#include <gtest/gtest.h>

#include "bracket/clearing.h"
#include "pool/playertable.h"
#include "tests/support/support.h"

namespace {

using namespace bracket;

// A pool with everything the clear touches filled in.
pool::State FilledPool() {
  pool::State pool;
  pool.Setup.SetNumberOfTeams(64);
  pool::PairingsRecord& p = pool.Pairings;
  for (int slot = 1; slot <= 64; ++slot) {
    p.SetSlotName(slot, QStringLiteral("Team %1").arg(slot));
    p.SetShortName(slot, QStringLiteral("T%1").arg(slot));
    // Seeds run 1 to 16 in each region: slot 16 gets 16 and slot 17 starts again at 1.
    p.SetTeamSeed(slot, (slot - 1) % 16 + 1);
    p.SetSpread(slot, 2.5);
    p.SetInt(pool::SlotStem(slot) + QStringLiteral("_Wins"), 20);
    p.SetInt(pool::SlotStem(slot) + QStringLiteral("_Losses"), 5);
    p.SetInt(pool::SlotStem(slot) + QStringLiteral("_Ties"), 1);
  }
  for (int game = 1; game <= 63; ++game) {
    // Results and spread results hold opposite values, and neither equals a not-played code (16 up
    // to game 60, 2 after it). A clear that skips one of them, or a copy of one into the other,
    // becomes visible.
    p.SetWinner(game, game <= 60 ? 0 : 1);
    p.SetWinnerSpread(game, game <= 60 ? 1 : 0);
    p.SetGameScores(game, QStringLiteral("70"), QStringLiteral("65"));
  }
  p.SetInt(u"Championship_Points", 135);
  // The two play-in teams have fields of their own, apart from the 64 slots, so the clear has to
  // empty them separately.
  p.SetText(u"Team64", QStringLiteral("Play-in A"));
  p.SetText(u"Team64ShortName", QStringLiteral("PIA"));
  p.SetText(u"Team65", QStringLiteral("Play-in B"));
  p.SetText(u"Team65ShortName", QStringLiteral("PIB"));
  for (const char* m : {"Team64Wins", "Team64Losses", "Team64Ties", "Team65Wins", "Team65Losses", "Team65Ties"}) {
    p.SetInt(QString::fromLatin1(m), 3);
  }
  p.SetInt(u"Team6465Winner", 1);
  pool.Setup.SetText(u"Use65Teams", QStringLiteral("1"));
  return pool;
}

// Checks what each clearing mode must empty. Results, seeds, spreads and championship points
// depend on the mode, so the callers check those themselves.
void ExpectTeamsCleared(const pool::State& pool, const std::set<int>& keptSlots) {
  const pool::PairingsRecord& p = pool.Pairings;
  for (int slot = 1; slot <= 64; ++slot) {
    SCOPED_TRACE(slot);
    // A kept bye keeps just its name; its short name and its record are still expected to be
    // cleared.
    if (!keptSlots.count(slot)) {
      EXPECT_EQ(p.SlotName(slot).trimmed(), QString());
    }
    EXPECT_EQ(p.ShortName(slot).trimmed(), QString());
    // The cleared value of a record is -1, so that it stays distinct from a real count of 0.
    EXPECT_EQ(p.Int(pool::SlotStem(slot) + QStringLiteral("_Wins")), -1);
    EXPECT_EQ(p.Int(pool::SlotStem(slot) + QStringLiteral("_Losses")), -1);
    EXPECT_EQ(p.Int(pool::SlotStem(slot) + QStringLiteral("_Ties")), -1);
  }
  for (int game = 1; game <= 63; ++game) {
    EXPECT_EQ(p.GameScoreTeam1(game).trimmed(), QString()) << game;
    EXPECT_EQ(p.GameScoreTeam2(game).trimmed(), QString()) << game;
  }
  for (const char* m : {"Team64", "Team64ShortName", "Team65", "Team65ShortName"}) {
    EXPECT_EQ(p.Text(QString::fromLatin1(m)).trimmed(), QString()) << m;
  }
  for (const char* m : {"Team64Wins", "Team64Losses", "Team64Ties", "Team65Wins", "Team65Losses", "Team65Ties"}) {
    EXPECT_EQ(p.Int(QString::fromLatin1(m)), -1) << m;
  }
  EXPECT_EQ(p.Team6465Winner(), 0);
  EXPECT_EQ(pool.Setup.Use65Teams(), QStringLiteral("0"));
}

// Mode 0 spares nothing: the bye in slot 2 is emptied like any other name.
TEST(ClearPairings, FullClearLeavesAnEmptyTournament) {
  pool::State pool = FilledPool();
  pool.Pairings.SetSlotName(2, QStringLiteral("BYE"));
  ClearPairings(0, pool);
  ExpectTeamsCleared(pool, {});
  EXPECT_EQ(pool.Pairings.SlotName(2).trimmed(), QString());
  for (int game = 1; game <= 63; ++game) {
    // Codes 0 to 15 name a position within a region, so 16 is free to mean not played up to game
    // 60. The semifinals and the final choose between 0 and 1, which makes it 2 there.
    const int notPlayed = game <= 60 ? 16 : 2;
    EXPECT_EQ(pool.Pairings.Winner(game), notPlayed) << game;
    EXPECT_EQ(pool.Pairings.WinnerSpread(game), notPlayed) << game;
  }
  EXPECT_EQ(pool.Pairings.Int(u"Championship_Points"), 0);
  for (int slot = 1; slot <= 64; ++slot) {
    EXPECT_EQ(pool.Pairings.TeamSeed(slot), 0) << slot;
    EXPECT_EQ(pool.Pairings.Spread(slot), 0.0) << slot;
  }
}

// Any mode other than 0 tried here leaves results, points, seeds and spreads alone; -1
// additionally keeps the names of byes. Spaces around the word and its capitals don't matter to
// the bye test, but "BYES" in slot 11 is an ordinary name and must go.
TEST(ClearPairings, KeepingByesLeavesResultsSeedsAndSpreads) {
  const struct {
    const char* name;
    int mode;
    std::set<int> kept;
  } kCases[] = {
      // Slot 4 "Bye" is a bye by the one bye test used everywhere.
      {"mode -1 keeps the byes", -1, {2, 4, 9}},
      {"another mode empties every name", 5, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    pool::State pool = FilledPool();
    pool.Pairings.SetSlotName(2, QStringLiteral("BYE   "));
    pool.Pairings.SetSlotName(4, QStringLiteral("Bye"));
    pool.Pairings.SetSlotName(9, QStringLiteral(" BYE"));
    pool.Pairings.SetSlotName(11, QStringLiteral("BYES"));
    // Taken after the bye names are set, so that they can be compared with what the clear leaves.
    const pool::State before = pool;
    ClearPairings(c.mode, pool);
    ExpectTeamsCleared(pool, c.kept);
    // Compared without trimming: a kept name must not change at all, its spaces included.
    for (int slot : c.kept) EXPECT_EQ(pool.Pairings.SlotName(slot), before.Pairings.SlotName(slot)) << slot;
    for (int game = 1; game <= 63; ++game) {
      EXPECT_EQ(pool.Pairings.Winner(game), before.Pairings.Winner(game)) << game;
      EXPECT_EQ(pool.Pairings.WinnerSpread(game), before.Pairings.WinnerSpread(game)) << game;
    }
    EXPECT_EQ(pool.Pairings.Int(u"Championship_Points"), 135);
    EXPECT_EQ(pool.Pairings.TeamSeed(16), 16);
    EXPECT_EQ(pool.Pairings.Spread(64), 2.5);
  }
}

// A pool of a bracket size with nothing recorded, and two players without picks.
pool::State EmptyPool(int size) {
  pool::State pool;
  pool.Setup.SetNumberOfTeams(size);
  for (int game = 1; game <= 63; ++game) {
    const int notPlayed = game <= 60 ? 16 : 2;
    // The pool starts with the not-played codes in results, defaults and picks alike, so the one
    // value a case writes is the only possible entry.
    pool.Pairings.SetWinner(game, notPlayed);
    pool.Setup.SetDefaultPick(game, notPlayed);
  }
  pool.PlayerCount = 2;
  pool.Players.Resize(3);
  for (int row = 1; row <= 2; ++row) {
    for (int game = 1; game <= 63; ++game) pool.Players.PlayersPicks(row, game) = game <= 60 ? 16 : 2;
  }
  return pool;
}

// Codes are team positions: with 64 teams game 1 is between positions 0 and 1 (slots 1 and 2),
// with 32 teams game 33 is between 0 and 2 (slots 1 and 3). A win over a "BYE" there is no entry.
// With 4 teams just the semifinals are tested, with 2 just the final, and a size that is no
// bracket size tests no game.
TEST(EntryTest, CountsOnlyRealEntriesInTheFirstTwoPlayedRounds) {
  enum Where { Results, Defaults, Player2 };
  const struct {
    const char* name;
    int size;
    const char* bye;  // a slot named "BYE", or none
    int byeSlot;
    Where where;
    // 17 is a tie, which differs from the not-played 16 and so counts as an entry.
    int game, code;
    bool entered;
  } kCases[] = {
      {"nothing recorded", 64, nullptr, 0, Results, 1, 16, false},
      {"walkover past a bye does not count", 64, "BYE", 2, Results, 1, 0, false},
      {"walkover by a lower team past a bye above", 64, "BYE", 1, Results, 1, 1, false},
      {"a real first-round result", 64, "BYE", 2, Results, 2, 2, true},
      {"a tie in round one counts", 64, nullptr, 0, Results, 3, 17, true},
      {"second round only", 64, nullptr, 0, Results, 40, 2, true},
      {"third round is not tested", 64, nullptr, 0, Results, 50, 0, false},
      {"default pick", 64, nullptr, 0, Defaults, 5, 8, true},
      {"a player's pick", 64, nullptr, 0, Player2, 33, 0, true},
      {"32 teams: round 1 games are outside", 32, nullptr, 0, Results, 1, 0, false},
      {"32 teams: first played round", 32, nullptr, 0, Results, 33, 0, true},
      {"32 teams: bye game of positions 0 and 2", 32, "BYE", 3, Results, 33, 0, false},
      {"32 teams: next round", 32, nullptr, 0, Results, 49, 0, true},
      {"8 teams: a semifinal", 8, nullptr, 0, Results, 62, 1, true},
      {"4 teams: semifinal", 4, nullptr, 0, Defaults, 61, 0, true},
      {"4 teams: regional final not tested", 4, nullptr, 0, Results, 60, 0, false},
      {"4 teams: final not tested", 4, nullptr, 0, Results, 63, 1, false},
      {"2 teams: the final", 2, nullptr, 0, Player2, 63, 0, true},
      {"2 teams: semifinal not tested", 2, nullptr, 0, Results, 61, 0, false},
      {"size 12 counts nothing", 12, nullptr, 0, Results, 40, 0, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    pool::State pool = EmptyPool(c.size);
    if (c.bye) pool.Pairings.SetSlotName(c.byeSlot, QLatin1String(c.bye));
    switch (c.where) {
      case Results: pool.Pairings.SetWinner(c.game, c.code); break;
      case Defaults: pool.Setup.SetDefaultPick(c.game, c.code); break;
      case Player2: pool.Players.PlayersPicks(2, c.game) = static_cast<qint16>(c.code); break;
    }
    EXPECT_EQ(AnyResultsOrPicksEntered(pool), c.entered);
    // Looks at that player's own picks alone: an entered result or default makes the pool count as
    // entered but gives no player a pick.
    EXPECT_EQ(PlayerHasAnyPick(2, pool), c.where == Player2 && c.entered);
    EXPECT_FALSE(PlayerHasAnyPick(1, pool));
  }
}

// With PlayerCount 0 there is no player row to search, and the results and defaults hold
// not-played codes, so the answer is false.
TEST(EntryTest, APoolWithoutPlayersOrResults) {
  pool::State pool = EmptyPool(64);
  pool.PlayerCount = 0;
  EXPECT_FALSE(AnyResultsOrPicksEntered(pool));
}

}  // namespace
