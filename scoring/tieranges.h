#pragma once
// The tie ranges of a tie-breaker total not yet known. While the scenarios run with the
// placeholder total, a total breaker orders each tie by guess but cannot separate it; this
// works out, tie by tie, which actual totals let each tied player win, whether the
// player's place is still shared, and how many places the player can drop inside the tie.
#include <QString>

#include "core/status.h"
#include "pool/state.h"
#include "scoring/state.h"

namespace scoring {

inline constexpr int kNoHighEnd = -99;     // the range has no high end ("-+")
inline constexpr int kNeverWins = -1;      // no total wins the tie ("")
inline constexpr int kNoDifferentGuess = -98;

// The boundary between two guesses x <= y on the "TOP" (top = true) or "BOTTOM" side;
// with `step` an even gap above 2 gives one less, so a total exactly between two guesses
// belongs to neither.
inline int GuessBoundary(int x, int y, bool top, bool step) {
  int boundary = y == x + 1 || y == x + 2 ? (top ? x + 1 : x) : x + (y - x) / 2;
  if (step && y - x > 2 && (y - x) % 2 == 0) --boundary;
  return boundary;
}

// The walk over a standings order. Rows are 1..Rows(); a table supplies:
//   int Rows(); int Guess(r); int PlaceNumber(r); bool Tied(r); int Player(r);
//   void Untie(r);                           the place is no longer shared
//   void SetRange(player, int low, int high); high: an end, kNoHighEnd or kNeverWins
//   void SetNoHighEnd(player);               a later row of the tie ended it with no high end
//   void SetSpread(player, int spread);
// Players outside ties get nothing.
// One tie: the one whose first row is j (Tied(j) must hold); returns the row after it.
// A caller that knows the tie's last row `last` and wants the rows only up to `stop` may
// say so: the walk ends there unless the last row's guess is one of theirs (its end would
// reach back to them). Rows past `stop` are then left as they were.
template <typename Table>
int WalkPendingTie(Table& t, int j, bool overIsOut, int last = 0, int stop = 0) {
  const int rows = t.Rows();
  if (stop > 0) {
    for (int r = j; r <= stop; ++r) {
      if (t.Guess(r) == t.Guess(last)) {
        stop = 0;
        break;
      }
    }
  }
  const auto next = [&t, rows](int r) {
    for (int rr = r + 1; rr <= rows; ++rr) {
      if (t.Guess(rr) != t.Guess(r)) return t.Guess(rr);
    }
    return kNoDifferentGuess;
  };
  const auto samePlace = [&t](int a, int b) { return t.PlaceNumber(a) == t.PlaceNumber(b) && t.Tied(a) == t.Tied(b); };
  int low = overIsOut ? t.Guess(j) : 0;
  int high = 0;
  int k = 0;
  for (;;) {
    const int d = j + k;
    const int f = d + 1;
    const int g = t.Guess(d);
    bool done = false;
    bool single = false;
    if (k == 0 && d < rows) {
      const int gf = t.Guess(f);
      single = g != gf;
      if (!overIsOut) {
        high = GuessBoundary(g, gf, false, true);
      } else {
        high = g == gf ? next(d) - 1 : gf - 1;
      }
    } else if (d >= rows) {
      done = true;
      single = d == 1 || g != t.Guess(d - 1);
      if (single) high = kNoHighEnd;
    } else if (g == t.Guess(d - 1) || g == t.Guess(f)) {
      if (!samePlace(f, d)) {
        done = true;
        high = kNoHighEnd;
      } else if (g != t.Guess(d - 1)) {
        high = overIsOut ? next(d) - 1 : GuessBoundary(g, t.Guess(f), true, true);
      }
    } else {
      single = true;
      if (!samePlace(f, d)) {
        done = true;
        high = kNoHighEnd;
      } else {
        high = overIsOut ? t.Guess(f) - 1 : GuessBoundary(g, t.Guess(f), false, true);
      }
    }
    // The place comparisons above read the texts before this row loses its mark.
    if (single) t.Untie(d);
    if (high == kNoHighEnd) {
      t.SetRange(t.Player(d), low, kNoHighEnd);
      for (int r = d - 1; r >= j; --r) {
        if (t.Guess(r) == g) t.SetNoHighEnd(t.Player(r));
      }
    } else {
      t.SetRange(t.Player(d), low, high);
      if (high != kNeverWins && d < rows) {
        const int gf = t.Guess(f);
        if (single || g != gf) {
          if (!overIsOut && g + 1 != gf) {
            low = GuessBoundary(g, gf, true, false) + 1;
          } else {
            low = single ? gf : next(d);
          }
        }
      }
    }
    ++k;
    if (done || d == stop) break;
  }
  // Inside a tie of n rows a player can drop to its far end.
  const int n = stop > 0 ? last - j + 1 : k;
  for (int l = 1; l <= k; ++l) t.SetSpread(t.Player(j + l - 1), 2 * l <= n ? n - l : l - 1);
  return j + n;
}

template <typename Table>
void WalkPendingTies(Table& t, bool overIsOut) {
  const int rows = t.Rows();
  int j = 1;
  while (j <= rows) j = t.Tied(j) ? WalkPendingTie(t, j, overIsOut) : j + 1;
}

// The second stage of the tie resolution on a standings table just placed: TieSpread,
// TieRangeLow and TieRangeText of every player, and the tie mark taken off the places
// that the total alone will decide. Fails on a place text that is no number.
core::Status ResolvePendingTieRanges(const pool::State& pool, State& out);

// The texts of a range as the tables hold them.
QString TieRangeLowText(int low);
QString TieRangeHighText(int high);

}  // namespace scoring
