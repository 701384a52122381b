// Standings order, tie-break values and places.
#include <gtest/gtest.h>

#include <vector>

#include "core/text.h"
#include "scoring/bestfinish.h"
#include "scoring/ordering.h"
#include "scoring/tests/poolbuilder.h"
#include "tests/support/support.h"

namespace {

using scoringtest::PoolBuilder;

// Players whose totals are only their standard adjustments (a head-to-head pool with no
// game played), with tie-breaker guesses.
class Ordering : public ::testing::Test {
 protected:
  Ordering() : b(64, "H") {}
  // Adds to the players already in the pool, so a second call extends the table. The guess list
  // may be shorter than the totals; players beyond its end get no guess set.
  void Players(const std::vector<int>& totals, const std::vector<int>& guesses = {}) {
    for (size_t i = 0; i < totals.size(); ++i) {
      const int p = b.AddPlayer(QStringLiteral("P%1").arg(i + 1));
      b.Adjust(p, pool::kStandardPoints, totals[i]);
      if (i < guesses.size()) b.players().PlayersTieBreaker[p] = static_cast<qint16>(guesses[i]);
    }
  }
  // BreakTies 0 turns tie breaking on, and BreakTiesType 1 applies it before the tournament is
  // over. Breaker type 0 leaves that position unused.
  void Breakers(int type1, int type2 = 0, int type3 = 0) {
    b.setup().SetInt(u"BreakTies", 0);
    b.setup().SetInt(u"BreakTiesType", 1);
    b.setup().SetInt(u"TieBreak1", type1);
    b.setup().SetInt(u"TieBreak2", type2);
    b.setup().SetInt(u"TieBreak3", type3);
  }
  // Place texts (trailing blanks removed) and player numbers, row by row.
  QStringList Places(const scoring::State& s) {
    QStringList places;
    for (size_t r = 1; r < s.StandingsTable.size(); ++r) places << core::TrimRight(s.StandingsTable[r].StandingsPlace);
    return places;
  }
  // Player numbers from the top row down. Row 0 of the table is unused and skipped.
  std::vector<int> Order(const scoring::State& s) {
    std::vector<int> order;
    for (size_t r = 1; r < s.StandingsTable.size(); ++r) order.push_back(s.StandingsTable[r].StandingsPlayerNumber);
    return order;
  }
  PoolBuilder b;
};

// The width of six includes the leading blank and the "t". It is a minimum: place 123456 when
// shared takes eight characters and is not cut.
TEST(PlaceTexts, OneLeadingBlankTheNumberATForSharedPaddedToSix) {
  const struct Case {
    int place;
    bool shared;
    const char* text;
  } kCases[] = {
      {1, false, " 1    "}, {12, true, " 12t  "},  {123, false, " 123  "},   {1234, true, " 1234t"},
      {99999, false, " 99999"}, {123456, true, " 123456t"}, {-1, false, " -1   "},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(scoring::PlaceText(c.place, c.shared), QString::fromLatin1(c.text));
    EXPECT_EQ(scoring::WorstPlaceText(c.place, c.shared), QString::fromLatin1(c.text));
  }
}

// A shared place counts the rows above it, so three players at 2t are followed by 5, not 3.
// Without breakers the equal totals stay in player order: 1, 4, 5.
TEST_F(Ordering, SharedPlacesWithoutTieBreakers) {
  Players({40, 50, 30, 40, 40});
  const scoring::State& s = b.Run();
  EXPECT_EQ(Places(s), QStringList({" 1", " 2t", " 2t", " 2t", " 5"}));
  EXPECT_EQ(Order(s), std::vector<int>({2, 1, 4, 5, 3}));
  // The place keeps its fixed width.
  EXPECT_EQ(s.StandingsTable[2].StandingsPlace, QStringLiteral(" 2t   "));
}

// The value is 1000 less the distance between guess and total: 145 against 140 gives 995, while
// 130 and 150 both give 990. The tied rows start as players 2, 3, 4; player 4 changes places with
// player 2, which leaves 3 ahead of 2. Those two still share place 3.
TEST_F(Ordering, TotalPointsOfTheTieBreakerGame) {
  Players({50, 40, 40, 40, 30}, {0, 130, 150, 145, 0});
  Breakers(1);
  b.pool().Pairings.SetInt(u"Championship_Points", 140);
  const scoring::State& s = b.Run();
  EXPECT_EQ(Order(s), std::vector<int>({1, 4, 3, 2, 5}));
  EXPECT_EQ(Places(s), QStringList({" 1", " 2", " 3t", " 3t", " 5"}));
  EXPECT_FLOAT_EQ(s.StandingsTable[2].StandingsTieBreakValues[1], 995);
  EXPECT_FLOAT_EQ(s.StandingsTable[3].StandingsTieBreakValues[1], 990);
  EXPECT_FLOAT_EQ(s.StandingsTable[4].StandingsTieBreakValues[1], 990);
}

// Both guesses miss by 10 and would tie at 990. With OverIsOut the guess of 150 exceeds 140 and
// drops to 0, so player 2 wins alone.
TEST_F(Ordering, OverIsOut) {
  Players({40, 40}, {150, 130});
  Breakers(1);
  b.setup().SetText(u"OverIsOut", QStringLiteral("Y"));
  b.pool().Pairings.SetInt(u"Championship_Points", 140);
  const scoring::State& s = b.Run();
  EXPECT_EQ(Order(s), std::vector<int>({2, 1}));
  EXPECT_EQ(Places(s), QStringList({" 1", " 2"}));
  EXPECT_FLOAT_EQ(s.StandingsTable[2].StandingsTieBreakValues[1], 0);
}

// Covers the edges of the total-points value. An exact guess is not over, so it keeps 1000 even
// with OverIsOut. Values may go negative: 1500 against 140 misses by 1360 and gives -360. A
// pending total is measured from 0, so a guess of 130 gives 870, while a total that is merely
// missing gives 0.
TEST_F(Ordering, TypeOneValues) {
  const struct {
    const char* name;
    int actual;
    bool overIsOut;
    bool pending;
    int guess;
    float value;
  } kCases[] = {
      {"no total yet", 0, false, false, 130, 0},
      {"under", 140, false, false, 130, 990},
      {"over", 140, false, false, 150, 990},
      {"over and out", 140, true, false, 150, 0},
      {"exact and out", 140, true, false, 140, 1000},
      {"more than 1000 away", 140, false, false, 1500, -360},
      {"total pending", 0, false, true, 130, 870},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    PoolBuilder one(64, "H");
    const int p = one.AddPlayer(QStringLiteral("Pat"));
    one.players().PlayersTieBreaker[p] = static_cast<qint16>(c.guess);
    one.setup().SetInt(u"BreakTies", 0);
    one.setup().SetInt(u"BreakTiesType", 1);
    one.setup().SetInt(u"BreakTiesIfBreakerUnknown", 2);
    one.setup().SetInt(u"TieBreak1", 1);
    one.setup().SetText(u"OverIsOut", c.overIsOut ? QStringLiteral("Y") : QStringLiteral("N"));
    one.pool().Pairings.SetInt(u"Championship_Points", c.actual);
    scoring::State s;
    // Must be set before the calculation, which reads it to tell a pending total from one that is
    // simply absent.
    s.PendingTieTotal = c.pending;
    scoring::CalculateStandings(one.pool(), s, false, false);
    EXPECT_FLOAT_EQ(s.StandingsTable[1].StandingsTieBreakValues[1], c.value);
  }
}

// The guesses 150, 120 and 135 give 850, 880 and 865 against a total of 0, hence the order 2, 3,
// 1. Nobody has won the tie yet, so the places remain shared at 1t.
TEST_F(Ordering, PendingTotalOrdersByGuessButSharesThePlace) {
  Players({40, 40, 40}, {150, 120, 135});
  Breakers(1);
  b.setup().SetInt(u"BreakTiesIfBreakerUnknown", 2);
  scoring::State s;
  s.PendingTieTotal = true;
  scoring::CalculateStandings(b.pool(), s, false, false);
  EXPECT_EQ(Order(s), std::vector<int>({2, 3, 1}));
  EXPECT_EQ(Places(s), QStringList({" 1t", " 1t", " 1t"}));
  // Three players and the unused index 0 make four entries.
  EXPECT_EQ(s.TieSpread.size(), 4u);
}

// Each case switches tie breaking off in a different way. In the last one the champion pick is
// unknown before the final, and unknown rule 1 then cancels the known first breaker as well.
TEST_F(Ordering, NoBreakingWhenTheRulesSaySo) {
  const struct {
    const char* name;
    int breakTies, breakTiesType, unknownRule, type2;
    const char* kind;
  } kCases[] = {
      {"tie breakers not used", 1, 1, 2, 8, "C"},
      {"season standings", 0, 1, 2, 8, "S"},
      {"only at the end, the tournament not over", 0, 0, 2, 8, "C"},
      {"a later breaker unknown and nothing broken then", 0, 1, 1, 2, "C"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    PoolBuilder pool(64, "H");
    // Against a total of 140 these guesses would give 990 and 995. They differ on purpose: if
    // breaking happened after all, the values would not be 0 and the places would split.
    for (const int guess : {130, 145}) {
      const int p = pool.AddPlayer(QStringLiteral("P"));
      pool.Adjust(p, pool::kStandardPoints, 40);
      pool.players().PlayersTieBreaker[p] = static_cast<qint16>(guess);
    }
    pool.setup().SetInt(u"BreakTies", c.breakTies);
    pool.setup().SetInt(u"BreakTiesType", c.breakTiesType);
    pool.setup().SetInt(u"BreakTiesIfBreakerUnknown", c.unknownRule);
    pool.setup().SetInt(u"TieBreak1", 1);
    pool.setup().SetInt(u"TieBreak2", c.type2);
    pool.pool().Pairings.SetInt(u"Championship_Points", 140);
    const scoring::State& s = pool.Run(c.kind);
    for (size_t r = 1; r <= 2; ++r) {
      for (int k = 1; k <= 3; ++k) EXPECT_FLOAT_EQ(s.StandingsTable[r].StandingsTieBreakValues[k], 0);
      EXPECT_EQ(core::TrimRight(s.StandingsTable[r].StandingsPlace), QStringLiteral(" 1t"));
    }
  }
}

// The rules differ in what one unknown breaker does to the rest: 0 blanks only that breaker, 1
// blanks all three, and 2 uses its provisional value.
TEST_F(Ordering, UnknownBreakersByRule) {
  // Breaker 1 the tie-breaker game's total (known), breaker 2 the champion pick (unknown
  // before the final), breaker 3 pick percentage (always known).
  const struct {
    int rule;
    bool first, second, third;
  } kCases[] = {
      {0, true, false, true},  // stop at the first unknown: only the unknown one is 0
      {1, false, false, false},
      {2, true, true, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.rule);
    PoolBuilder pool(64, "H");
    const int p = pool.AddPlayer(QStringLiteral("Pat"));
    pool.players().PlayersTieBreaker[p] = 130;
    // Game 1 is the only decided game and is picked right, so the pick percentage in breaker 3 is
    // 1.
    pool.Pick(p, 1, 0);
    pool.Result(1, 0);
    pool.PickPath(p, 1, 6, 2);  // a champion pick alive: value 2
    pool.setup().SetInt(u"BreakTies", 0);
    pool.setup().SetInt(u"BreakTiesType", 1);
    pool.setup().SetInt(u"BreakTiesIfBreakerUnknown", c.rule);
    pool.setup().SetInt(u"TieBreak1", 1);
    pool.setup().SetInt(u"TieBreak2", 2);
    pool.setup().SetInt(u"TieBreak3", 8);
    pool.pool().Pairings.SetInt(u"Championship_Points", 140);
    const auto& v = pool.Run().StandingsTable[1].StandingsTieBreakValues;
    EXPECT_FLOAT_EQ(v[1], c.first ? 990 : 0);
    EXPECT_FLOAT_EQ(v[2], c.second ? 2 : 0);
    EXPECT_FLOAT_EQ(v[3], c.third ? 1 : 0);
  }
}

// The better percentage starts in row 3 and changes places with row 1, which puts player 1 last:
// 3, 2, 1. The two equal values then share place 2.
TEST_F(Ordering, RoundBreakersAndPickPercentage) {
  // Three players level on points: two with the same pick percentage in different forms
  // (1/3 and 2/6 compare equal as single floats), one better.
  Players({10, 10, 10});
  Breakers(8);
  scoring::State s;
  scoring::CalculateStandings(b.pool(), s, false, false);
  // The calculation comes first because it creates the rows and their player numbers; only
  // afterwards can the values be replaced by hand. Index 0 is unused, as the breakers count from
  // 1.
  s.StandingsTable[1].StandingsTieBreakValues = {0, static_cast<float>(1.0 / 3), 0, 0};
  s.StandingsTable[2].StandingsTieBreakValues = {0, static_cast<float>(2.0 / 6), 0, 0};
  s.StandingsTable[3].StandingsTieBreakValues = {0, 0.5f, 0, 0};
  // The second argument is the number of rows after the first, not the group's size: 2 for three
  // players.
  scoring::OrderTiedGroup(1, 2, scoring::DecodeRules(b.pool()), s);
  EXPECT_EQ(Order(s), std::vector<int>({3, 2, 1}));
  EXPECT_EQ(Places(s), QStringList({" 1", " 2t", " 2t"}));
}

TEST_F(Ordering, SelectionWithExchangeDecidesTheOrderOfEqualRows) {
  // Values 5, 7, 5, 9 in table order: the exchanges bring 9 first and leave the two 5s
  // in the order the exchanges made, not in player order.
  Players({10, 10, 10, 10});
  Breakers(8);
  scoring::State s;
  scoring::CalculateStandings(b.pool(), s, false, false);
  const float values[] = {5, 7, 5, 9};
  for (int r = 1; r <= 4; ++r) s.StandingsTable[static_cast<size_t>(r)].StandingsTieBreakValues = {0, values[r - 1], 0, 0};
  // Four rows starting at row 1, so the count of further rows is 3.
  scoring::OrderTiedGroup(1, 3, scoring::DecodeRules(b.pool()), s);
  // Row 1's 5 gives way to the 7, the 7 to the 9: 9, 5, 5, 7. The first 5 gives way to
  // the 7 and lands last: 9, 7, 5 (player 3), 5 (player 1).
  EXPECT_EQ(Order(s), std::vector<int>({4, 2, 3, 1}));
  EXPECT_EQ(Places(s), QStringList({" 1", " 2", " 3t", " 3t"}));
}

// A lone player gets a plain 1 without the "t". The second call adds two players to the same pool,
// so the totals are 7, 3, 3 and the tied group ends on the table's last row, where no lower total
// follows to close it.
TEST_F(Ordering, SinglePlayerAndGroupsAtTheEnd) {
  Players({7});
  EXPECT_EQ(Places(b.Run()), QStringList({" 1"}));
  Players({3, 3});
  EXPECT_EQ(Places(b.Run()), QStringList({" 1", " 2t", " 2t"}));
}

// A total below zero must neither lose its row nor be raised to 0: player 2 is listed last with -8
// and has a place of its own.
TEST_F(Ordering, NegativeTotalsGetRowsToo) {
  Players({5, 0});
  b.setup().SetText(u"BracketOrHeadToHead", QStringLiteral("B"));
  b.setup().SetText(u"UseTopPicks", QStringLiteral("A"));  // best periods without a count limit
  b.setup().SetInt(u"UseTopPicksCount", 1);
  b.Adjust(2, pool::kStandardPoints, -8);
  const scoring::State& s = b.Run();
  EXPECT_EQ(Order(s), std::vector<int>({1, 2}));
  EXPECT_EQ(s.StandingsTable[2].StandingsTotalPoints, -8);
  EXPECT_EQ(Places(s), QStringList({" 1", " 2"}));
}

}  // namespace
