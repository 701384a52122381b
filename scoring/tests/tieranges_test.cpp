// The tie ranges of a pending tie-breaker total: which actual totals let each tied player
// win, which places stop being shared, and how far a player can drop inside a tie.
#include <gtest/gtest.h>

#include <vector>

#include "core/text.h"
#include "scoring/ordering.h"
#include "scoring/tieranges.h"
#include "tests/support/support.h"

namespace {

struct Row {
  int guess;
  const char* place;  // " 2t" ...
};

// A placed standings table of players 1..n in table order, walked with a pending total.
class TieRanges : public ::testing::Test {
 protected:
  // Row 0 is a filler, so row r and player r carry the same number, and Range(2) and Place(2)
  // speak of one player. Each call assigns the table and the spreads afresh, which lets a test
  // walk several tables in turn.
  void Walk(const std::vector<Row>& rows, bool overIsOut) {
    pool.PlayerCount = static_cast<int>(rows.size());
    pool.Setup.SetText(u"OverIsOut", overIsOut ? QStringLiteral("Y") : QStringLiteral("N"));
    out.StandingsTable.assign(rows.size() + 1, scoring::StandingsRow{});
    out.TieSpread.assign(rows.size() + 1, 0);
    for (size_t r = 0; r < rows.size(); ++r) {
      scoring::StandingsRow& row = out.StandingsTable[r + 1];
      row.StandingsTieBreakerGuess = static_cast<qint16>(rows[r].guess);
      row.StandingsPlace = QString::fromLatin1(rows[r].place).leftJustified(6);
      row.StandingsPlayerNumber = static_cast<qint16>(r + 1);
    }
    // A failing ASSERT leaves this helper but not the test that called it, so the expectations
    // after Walk still run.
    ASSERT_TRUE(scoring::ResolvePendingTieRanges(pool, out).ok());
  }
  // "0|-139" reads as totals 0 to 139; a lone "|" is a player who was given no range.
  QString Range(int player) const {
    return out.TieRangeLow[static_cast<size_t>(player)] + QLatin1Char('|') + out.TieRangeText[static_cast<size_t>(player)];
  }
  QString Place(int row) const { return core::TrimRight(out.StandingsTable[static_cast<size_t>(row)].StandingsPlace); }
  int Spread(int player) const { return out.TieSpread[static_cast<size_t>(player)]; }

  pool::State pool;
  scoring::State out;
};

// Half the gap from 130 to 150 gives 140: the first range stops one below it and the second starts
// one above. With over out, a range runs from the guess itself to one under the next guess, hence
// 130 to 149.
TEST_F(TieRanges, TwoGuessesSplitAtTheirMiddle) {
  const struct {
    const char* name;
    int low;
    int high;
    bool overIsOut;
    QString first;
    QString second;
  } kCases[] = {
      {"130 and 150, a total of 140 leaves them tied", 130, 150, false, "0|-139", "141|-+"},
      {"130 and 150, over is out", 130, 150, true, "130|-149", "150|-+"},
      {"100 and 111: the middle goes to the lower guess", 100, 111, false, "0|-105", "106|-+"},
      {"guesses one apart", 130, 131, false, "0|-130", "131|-+"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Walk({{c.low, " 1t"}, {c.high, " 1t"}, {120, " 3"}}, c.overIsOut);
    EXPECT_EQ(Range(1), c.first);
    EXPECT_EQ(Range(2), c.second);
    EXPECT_EQ(Place(1), QStringLiteral(" 1"));
    EXPECT_EQ(Place(2), QStringLiteral(" 1"));
    EXPECT_EQ(Spread(1), 1);
    EXPECT_EQ(Spread(2), 1);
    EXPECT_EQ(Range(3), QStringLiteral("|"));
  }
}

TEST_F(TieRanges, EqualGuessesStayTied) {
  // Row 1 first gets the high end 130. Row 2 then finds the tie ending above place 3, takes no
  // high end, and goes back to open row 1's as well because the guesses match.
  Walk({{130, " 1t"}, {130, " 1t"}, {120, " 3"}}, false);
  EXPECT_EQ(Range(1), QStringLiteral("0|-+"));
  EXPECT_EQ(Range(2), QStringLiteral("0|-+"));
  EXPECT_EQ(Place(1), QStringLiteral(" 1t"));
  EXPECT_EQ(Place(2), QStringLiteral(" 1t"));
}

TEST_F(TieRanges, EqualGuessesEndingTheTableKeepTheirGuessAsHighEnd) {
  // With no row after the tie, the end-of-table branch opens the high end only for a guess that
  // differs from the one above. The 130 worked out on row 2 therefore carries over to row 3.
  Walk({{140, " 1"}, {130, " 2t"}, {130, " 2t"}}, false);
  EXPECT_EQ(Range(2), QStringLiteral("0|-130"));
  EXPECT_EQ(Range(3), QStringLiteral("0|-130"));
  EXPECT_EQ(Place(2), QStringLiteral(" 2t"));
}

TEST_F(TieRanges, ThreeTiedSpreadFromTheMiddle) {
  Walk({{100, " 1t"}, {120, " 1t"}, {140, " 1t"}, {90, " 4"}}, false);
  EXPECT_EQ(Spread(1), 2);
  EXPECT_EQ(Spread(2), 1);
  EXPECT_EQ(Spread(3), 2);
  EXPECT_EQ(Spread(4), 0);
  EXPECT_EQ(Range(1), QStringLiteral("0|-109"));
  EXPECT_EQ(Range(2), QStringLiteral("111|-129"));
  EXPECT_EQ(Range(3), QStringLiteral("131|-+"));
}

TEST_F(TieRanges, FourTiedSpread) {
  Walk({{100, " 1t"}, {110, " 1t"}, {120, " 1t"}, {130, " 1t"}}, false);
  // With n = 4, positions 1 and 2 take 4 - l, giving 3 and 2; positions 3 and 4 take l - 1, giving
  // 2 and 3.
  EXPECT_EQ((std::vector<int>{Spread(1), Spread(2), Spread(3), Spread(4)}), (std::vector<int>{3, 2, 2, 3}));
  // The tie reaches the last row: the last guess, unlike the one above it, has no high end.
  EXPECT_EQ(Range(4), QStringLiteral("126|-+"));
}

TEST_F(TieRanges, OverIsOutHighEndLooksPastEqualGuesses) {
  // Row 1 meets 120 again below it, so its end comes from the next different guess, 150 - 1 = 149,
  // and row 2 keeps that value.
  Walk({{120, " 1t"}, {120, " 1t"}, {150, " 1t"}, {100, " 4"}}, true);
  EXPECT_EQ(Range(1), QStringLiteral("120|-149"));
  EXPECT_EQ(Range(2), QStringLiteral("120|-149"));
  EXPECT_EQ(Range(3), QStringLiteral("150|-+"));
  EXPECT_EQ(Place(1), QStringLiteral(" 1t"));
  EXPECT_EQ(Place(3), QStringLiteral(" 1"));
}

TEST_F(TieRanges, GuessBoundaries) {
  const struct {
    int x, y;
    bool top, step;
    int expected;
  } kCases[] = {
      {130, 150, false, true, 139}, {130, 150, true, false, 140}, {100, 111, false, true, 105},
      {100, 101, true, true, 101},  {100, 101, false, true, 100}, {100, 102, false, true, 100},
      {100, 103, true, true, 101},  {100, 104, false, true, 101},
  };
  // For gaps of 1 or 2 the side alone decides: x at the bottom, x + 1 at the top. From 100 to 104
  // half the gap gives 102, and the step lowers it to 101.
  for (const auto& c : kCases) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.x).arg(c.y).toStdString());
    EXPECT_EQ(scoring::GuessBoundary(c.x, c.y, c.top, c.step), c.expected);
  }
}

TEST_F(TieRanges, APlaceThatIsNoNumberFails) {
  pool.PlayerCount = 1;
  out.StandingsTable.assign(2, scoring::StandingsRow{});
  // Cutting off the t leaves "x", which does not parse as an integer.
  out.StandingsTable[1].StandingsPlace = QStringLiteral(" xt");
  EXPECT_FALSE(scoring::ResolvePendingTieRanges(pool, out).ok());
}

}  // namespace
