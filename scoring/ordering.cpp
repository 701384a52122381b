/*
 * Turns the players' scores into finished standings rows in three steps that share StandingsTable
 * and must run in order. The rows are first filled by descending total, which puts equal totals
 * next to each other; then each row gets its tie-break values; last, each run of equal totals is
 * ordered by those values and given places. The second step may also clear PendingTieTotal, which
 * the third reads. A stop request makes a step return false and leaves its work partly done.
 */
#include "pool/poolio.h"
#include "scoring/ordering.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "bracket/geometry.h"
#include "core/threads.h"
#include "core/working.h"

namespace scoring {
namespace {

// A larger value ranks higher for every type. For type 1 with 150 points scored, guesses of 143
// and 157 both give 993, but with OverIsOut the 157 gives 0. While the total is pending the lower
// guess gets the larger value. An unlisted type gives 0 to all rows and so separates none.
float TieBreakValue(int type, const StandingsRow& row, const PoolRules& rules, bool pendingTieTotal) {
  switch (type) {
    case 1: {
      const int guess = row.StandingsTieBreakerGuess;
      if (pendingTieTotal) return static_cast<float>(1000 - guess);
      const int actual = rules.ChampionshipPoints;
      if (actual == 0 || (rules.OverIsOut && guess > actual)) return 0;
      return static_cast<float>(1000 - std::abs(actual - guess));
    }
    case 2: return row.StandingsChampionStatus;
    case 3: return row.StandingsRoundPicks[5];
    case 4: return row.StandingsRoundPicks[4];
    case 5: return row.StandingsRoundPicks[3];
    case 6: return row.StandingsRoundPicks[2];
    case 7: return row.StandingsRoundPicks[1];
    case 8: return row.StandingsPickPercentage;
    default: return 0;
  }
}

}  // namespace

QString PlaceText(int place, bool shared) {
  // Every row of every standings run gets one: built in a buffer, one string made.
  char text[24];
  text[0] = ' ';
  // to_chars writes no terminator, so the end pointer carries the length. Place 2 shared becomes "
  // 2t" and three blanks; longer text is not cut.
  char* end = std::to_chars(text + 1, text + 20, place).ptr;
  if (shared) *end++ = 't';
  while (end < text + 6) *end++ = ' ';
  return QString::fromLatin1(text, end - text);
}

// Sorts player numbers rather than records, and the stable sort keeps equal totals in number
// order. Rows are written in place by index, so StandingsTable must already hold entries up to
// PlayerCount; entry 0 is not used.
bool OrderByTotalPoints(const pool::State& pool, const PoolRules& rules, State& out, RunControl& control) {
  const int count = pool.PlayerCount;
  const pool::PlayerScoreTable& scores = pool.PlayerScores;
  const pool::PlayerTable& players = pool.Players;
  std::vector<int> order(static_cast<size_t>(count));
  std::iota(order.begin(), order.end(), 1);
  std::stable_sort(order.begin(), order.end(),
                   [&scores](int a, int b) { return scores.TotalPoints[a] > scores.TotalPoints[b]; });

  control.BarRange(core::BAR_SORT, count);
  const SlotNames names(rules.SlotNames);
  EnsureTeamPickTally(out);
  const int password = pool::PasswordInfoField(pool.Setup);
  // Row r of the table from its player; the pick texts' lookups are tallied in `tally`.
  const auto fill = [&](int r, State& tally) {
    const int p = order[static_cast<size_t>(r - 1)];
    StandingsRow& row = out.StandingsTable[static_cast<size_t>(r)];
    row.StandingsPlayerID = players.PlayersID[p];
    row.StandingsPlayerInfo[1] = players.PlayersInfo1[p];
    row.StandingsPlayerInfo[2] = players.PlayersInfo2[p];
    row.StandingsPlayerInfo[3] = players.PlayersInfo3[p];
    row.StandingsPlayerInfo[4] = players.PlayersInfo4[p];
    row.StandingsPlayerInfo[5] = players.PlayersInfo5[p];
    // Blanks the password column in the row only; the player's own record keeps it. Field 0 means
    // there is none to hide.
    if (password) row.StandingsPlayerInfo[static_cast<size_t>(password)].clear();
    row.StandingsPointsByKind[BY_SEED] = scores.SeedPoints[p];
    row.StandingsPointsByKind[BY_UNDERDOG] = scores.UnderdogPoints[p];
    row.StandingsPointsByKind[BY_STANDARD] = scores.StandardPoints[p];
    row.StandingsPointsByKind[BY_CONFIDENCE] = scores.ConfidencePoints[p];
    row.StandingsTotalPoints = scores.TotalPoints[p];
    for (int k = 0; k < 5; ++k) row.StandingsPossiblePoints[static_cast<size_t>(k)] = scores.PossiblePoints(p, k);
    row.StandingsPickPercentage = scores.PickPercentage[p];
    row.StandingsWinLoss = scores.WonLost[p];
    for (int k = 1; k <= 5; ++k) row.StandingsRoundPicks[static_cast<size_t>(k)] = scores.CorrectPicks(p, k);
    row.StandingsChampionStatus = scores.CorrectPicks(p, 6);
    row.StandingsTieBreakerGuess = players.PlayersTieBreaker[p];
    const qint16* picks = players.PlayersPicks.Row(p);
    row.StandingsChampion = PickedChampionName(picks, names, tally);
    row.StandingsFinalsTeams = FinalFourPicksText(picks, names, tally);
    row.StandingsChampionshipTeams = FinalistPicksText(picks, names, tally);
    row.StandingsPlayerNumber = static_cast<qint16>(p);
  };
  // A large table's rows are filled by several threads, each tallying its lookups apart;
  // this thread takes the last share, and it alone lets events run and moves the bar.
  constexpr int kRowsPerThread = 1024;
  // With 5000 players and enough threads allowed, 5000 / 1024 gives 4 threads and shares of 1250:
  // the helpers fill rows 1 to 3750 and this thread 3751 to 5000. The share is rounded up, so this
  // thread takes what is left over.
  const int threads = count >= 2 * kRowsPerThread ? std::clamp(count / kRowsPerThread, 1, core::StepThreads()) : 1;
  const int share = (count + threads - 1) / threads;
  std::vector<std::vector<qint32>> tallies(static_cast<size_t>(threads));
  std::atomic<bool> stopped = false;
  core::RunOnThreads(threads, [&](int t) {
    if (t > 0) {
      State own;
      const int begin = 1 + (t - 1) * share;
      const int end = std::min(count + 1, begin + share);
      // The flag only asks the helpers to quit and guards no data, so relaxed order is enough.
      for (int r = begin; r < end && !stopped.load(std::memory_order_relaxed); ++r) fill(r, own);
      tallies[static_cast<size_t>(t)] = std::move(own.TeamPickTally);
      return;
    }
    for (int r = 1 + (threads - 1) * share; r <= count; ++r) {
      if (control.Poll()) {
        stopped = true;
        return;
      }
      fill(r, out);
      control.BarValue(core::BAR_SORT, r, r == count);
    }
  });
  // Entry 0 stays empty because this thread tallied straight into `out`; adding the helpers'
  // counts afterwards avoids locking in the row loop.
  for (const std::vector<qint32>& tally : tallies) {
    for (size_t slot = 0; slot < tally.size(); ++slot) out.TeamPickTally[slot] += tally[slot];
  }
  return !stopped;
}

bool IsTieBreakKnown(int type, const PoolRules& rules, double tournamentStage) {
  if (type == 1) return rules.ChampionshipPoints != 0;
  // Types 2..7 are known once the round they count is complete.
  if (type >= 2 && type <= 7) return tournamentStage >= 8 - type;
  // The pick percentage, type 8, has a value at every stage.
  return true;
}

bool CalculateTieBreakValues(const PoolRules& rules, State& out, RunControl& control) {
  const double stage = out.TournamentStage;
  const int count = static_cast<int>(out.StandingsTable.size()) - 1;
  const auto& types = rules.TieBreak;

  bool none = rules.BreakTies == 1 || out.StandingsKind == QLatin1String("S");
  if (!none && rules.BreakTiesType == 0) {
    // Ties wait for the end of play: stage 6 in a bracket pool, the pool's own round in a
    // head-to-head pool. A size with round 0 does not wait.
    const int round = bracket::RoundOfSize(rules.NumberOfTeams);
    const bool over = rules.BracketPool ? stage == 6 : (round == 0 || stage == round);
    none = !over;
  }
  const int unknownRule = rules.BreakTiesIfBreakerUnknown;
  const bool k1 = IsTieBreakKnown(types[1], rules, stage);
  const bool k2 = IsTieBreakKnown(types[2], rules, stage);
  const bool k3 = IsTieBreakKnown(types[3], rules, stage);
  // Rule 1 breaks no ties until all three breakers are known, rule 0 none until the first is.
  // Under other values unknown breakers are used as they stand.
  if ((unknownRule == 1 && !(k1 && k2 && k3)) || (unknownRule == 0 && !k1)) none = true;
  // A total is pending only where ties are broken: unbroken ties share their place and
  // have no score range to wait for.
  if (none) out.PendingTieTotal = false;
  const bool pending = out.PendingTieTotal;
  // A breaker after a pending type 1 is zeroed. OrderTiedGroup ignores the pending value when it
  // compares neighbours, so a later value left in place could split rows that the guess has
  // ordered.
  const bool second = !((unknownRule == 0 && !k2) || (types[1] == 1 && pending));
  const bool third = !((unknownRule == 0 && !k3) || ((types[1] == 1 || types[2] == 1) && pending));

  control.BarRange(core::BAR_TIEBREAK_CALC, count);
  for (int r = 1; r <= count; ++r) {
    if (control.Poll()) return false;
    StandingsRow& row = out.StandingsTable[static_cast<size_t>(r)];
    auto& v = row.StandingsTieBreakValues;
    // Clears values left by an earlier run; when ties are not broken the zeros make equal totals
    // share a place.
    v = {};
    if (!none) {
      v[1] = TieBreakValue(types[1], row, rules, pending);
      v[2] = second ? TieBreakValue(types[2], row, rules, pending) : 0;
      v[3] = third ? TieBreakValue(types[3], row, rules, pending) : 0;
    }
    control.BarValue(core::BAR_TIEBREAK_CALC, r, r == count);
  }
  return true;
}

void OrderTiedGroup(int first, int extra, const PoolRules& rules, State& out) {
  auto& table = out.StandingsTable;
  const int n = extra + 1;
  // The selection works on row numbers; the rows move once at the end.
  std::vector<int> rows(static_cast<size_t>(n));
  std::iota(rows.begin(), rows.end(), first);
  const auto values = [&table](int row) -> const std::array<float, 4>& {
    return table[static_cast<size_t>(row)].StandingsTieBreakValues;
  };
  const auto smaller = [&values](int a, int b) {
    const auto& x = values(a);
    const auto& y = values(b);
    for (int k = 1; k <= 3; ++k) {
      if (x[k] != y[k]) return x[k] < y[k];
    }
    return false;
  };

  // Rows equal in every value never exchange.
  bool allEqual = true;
  for (int i = 1; i < n && allEqual; ++i) allEqual = values(rows[0]) == values(rows[static_cast<size_t>(i)]);
  if (!allEqual) {
    // This exchange order is not stable: values 1, 1, 2 become 2, 1, 1 with the two equal rows
    // reversed. A library sort would change which of the equal rows is listed first.
    for (int a = 0; a < n - 1; ++a) {
      for (int g = a + 1; g < n; ++g) {
        if (smaller(rows[static_cast<size_t>(a)], rows[static_cast<size_t>(g)])) {
          std::swap(rows[static_cast<size_t>(a)], rows[static_cast<size_t>(g)]);
        }
      }
    }
    // The rows pass through a second list because moving them directly would overwrite rows not
    // yet read.
    std::vector<StandingsRow> moved;
    moved.reserve(static_cast<size_t>(n));
    for (const int row : rows) moved.push_back(std::move(table[static_cast<size_t>(row)]));
    for (int i = 0; i < n; ++i) table[static_cast<size_t>(first + i)] = std::move(moved[static_cast<size_t>(i)]);
  }

  // A pending type-1 breaker orders by guess but never separates rows.
  std::array<bool, 4> masked{};
  for (int k = 1; k <= 3; ++k) masked[static_cast<size_t>(k)] = rules.TieBreak[static_cast<size_t>(k)] == 1 && out.PendingTieTotal;
  const auto tied = [&](int a, int b) {
    for (int k = 1; k <= 3; ++k) {
      if (!masked[static_cast<size_t>(k)] && values(a)[k] != values(b)[k]) return false;
    }
    return true;
  };
  int place = first;
  table[static_cast<size_t>(first)].StandingsPlace = PlaceText(first, false);
  for (int row = first + 1; row <= first + extra; ++row) {
    // Values 9, 7, 7, 5 from row 4 give places 4, 5t, 5t, 7. The row before is written again
    // because it got its place unshared, and `place` stays at the first row of the run.
    if (tied(row, row - 1)) {
      table[static_cast<size_t>(row - 1)].StandingsPlace = PlaceText(place, true);
      table[static_cast<size_t>(row)].StandingsPlace = PlaceText(place, true);
    } else {
      table[static_cast<size_t>(row)].StandingsPlace = PlaceText(row, false);
      place = row;
    }
  }
}

bool ResolveTies(const PoolRules& rules, State& out, RunControl& control) {
  auto& table = out.StandingsTable;
  const int count = static_cast<int>(table.size()) - 1;
  control.BarRange(core::BAR_TIEBREAK_SORT, count);
  int i = 1;
  // Each pass handles one whole group of equal totals and jumps past it, so the last step can
  // leave i beyond count; the bar value is capped for that.
  while (i <= count) {
    if (control.Poll()) return false;
    const qint32 total = table[static_cast<size_t>(i)].StandingsTotalPoints;
    int extra = 0;
    while (i + extra + 1 <= count && table[static_cast<size_t>(i + extra + 1)].StandingsTotalPoints == total) ++extra;
    if (extra == 0) {
      table[static_cast<size_t>(i)].StandingsPlace = PlaceText(i, false);
    } else {
      OrderTiedGroup(i, extra, rules, out);
    }
    i += extra + 1;
    control.BarValue(core::BAR_TIEBREAK_SORT, std::min(i, count), i > count);
  }
  // Starts every row's spread at zero, with entry 0 spare to match the table's numbering.
  out.TieSpread.assign(static_cast<size_t>(count) + 1, 0);
  return true;
}

}  // namespace scoring
