/*
 * Reorders the standings table by up to three keys taken from the report settings. Each key is
 * resolved to a column and a direction, each row yields a text or a number for that column, and
 * neighbouring rows are exchanged until the key is satisfied. The keys run in order, and a later
 * key only moves rows that are equal in all earlier ones, so it refines the groups already formed.
 * Rows count from 1; entry 0 of the table is a placeholder that takes no part.
 */
#include "scoring/configsort.h"

#include <numeric>
#include <vector>

#include "scoring/baseline.h"

namespace scoring {
namespace {

// A row's value in a sort column: texts compare without regard to letter case.
struct Value {
  bool Text = false;
  double Number = 0;
  QString String;
};

// Only x's flag is tested, so both values must come from the same column, which fixes the kind for
// every row.
int Compare(const Value& x, const Value& y) {
  if (x.Text) return QString::compare(x.String, y.String, Qt::CaseInsensitive);
  return x.Number < y.Number ? -1 : (x.Number > y.Number ? 1 : 0);
}

bool Known(int column) { return column >= 1 && column <= 26; }

Value ColumnValue(const StandingsRow& row, int column, const pool::State& pool) {
  Value v;
  const auto text = [&v](const QString& s) {
    v.Text = true;
    v.String = s;
  };
  switch (column) {
    case 1: text(row.StandingsPlayerID); break;
    case 2: v.Number = row.StandingsTotalPoints; break;
    case 3: v.Number = row.StandingsPossiblePoints[POSSIBLE_TOTAL]; break;
    case 4: text(row.StandingsChampion); break;
    case 5: v.Number = row.StandingsPickPercentage; break;
    case 6: v.Number = row.StandingsTieBreakerGuess; break;
    // Columns 7 to 11 read entries 1 to 5, so column 9 reads entry 3.
    case 7: case 8: case 9: case 10: case 11: v.Number = row.StandingsRoundPicks[static_cast<size_t>(column - 6)]; break;
    case 12: v.Number = row.StandingsChampionStatus; break;
    case 13: v.Number = row.StandingsPointsByKind[BY_STANDARD]; break;
    case 14: v.Number = row.StandingsPointsByKind[BY_SEED]; break;
    case 15: v.Number = row.StandingsPointsByKind[BY_UNDERDOG]; break;
    case 16: v.Number = row.StandingsPointsByKind[BY_CONFIDENCE]; break;
    case 17: v.Number = row.StandingsPossiblePoints[POSSIBLE_STANDARD]; break;
    case 18: v.Number = row.StandingsPossiblePoints[POSSIBLE_SEED]; break;
    case 19: v.Number = row.StandingsPossiblePoints[POSSIBLE_UNDERDOG]; break;
    case 20: v.Number = row.StandingsPossiblePoints[POSSIBLE_CONFIDENCE]; break;
    case 21: case 22: case 23: case 24: case 25: text(row.StandingsPlayerInfo[static_cast<size_t>(column - 20)]); break;
    case 26: {
      const int n = row.StandingsPlayerNumber;
      // A player number outside the prior-place table counts as prior place 0 instead of being
      // read out of range.
      const int prior = n >= 0 && n < pool.Players.PlayersPriorPlace.Rows() ? pool.Players.PlayersPriorPlace[n] : 0;
      v.Number = PlaceMovement(prior, row.StandingsPlace);
      break;
    }
    // An unknown column leaves the number 0 for every row, so its rows compare equal.
    default: break;
  }
  return v;
}

struct Key {
  int Column = 0;
  bool Ascending = true;
};

// Blank or non-numeric column text gives column 0, which ends the key list in
// SortConfigurableStandings. Any direction other than "Y" means descending.
Key KeyOf(int k, const pool::State& pool) {
  static const char16_t* const kColumns[] = {u"ReportSort1Listindex", u"ReportSort2Listindex", u"ReportSort3Listindex"};
  static const char16_t* const kDirections[] = {u"ReportSort1Asc", u"ReportSort2Asc", u"ReportSort3Asc"};
  Key key;
  if (k < 1 || k > 3) return key;
  key.Column = pool.Report.Text(kColumns[k - 1]).trimmed().toInt();
  key.Ascending = pool.Report.Text(kDirections[k - 1]).trimmed() == QLatin1String("Y");
  return key;
}

// Rows differ in the column of an earlier key (an unknown column counts as equal).
bool DifferIn(const Key& key, const Value& a, const Value& b) { return Known(key.Column) && Compare(a, b) != 0; }

// Ascending, a lower 3 under an upper 5 compares as -1 and moves up. Descending, a lower 5 under
// an upper 5 compares as 0 and is exchanged as well.
bool OutOfOrder(const Key& key, const Value& lower, const Value& upper) {
  if (!Known(key.Column)) return false;
  const int c = Compare(lower, upper);
  return key.Ascending ? c < 0 : c >= 0;
}

}  // namespace

// Row arguments index the table directly and must lie within it; `lower` is the row further down,
// with the larger index.
bool StandingsRowsOutOfOrder(int key, int lower, int upper, const pool::State& pool, const State& out) {
  if (key < 1 || key > 3) return false;
  const StandingsRow& low = out.StandingsTable[static_cast<size_t>(lower)];
  const StandingsRow& up = out.StandingsTable[static_cast<size_t>(upper)];
  for (int earlier = 1; earlier < key; ++earlier) {
    const Key k = KeyOf(earlier, pool);
    // Rows that an earlier key separates must not cross, or this key would break up that key's
    // groups.
    if (DifferIn(k, ColumnValue(low, k.Column, pool), ColumnValue(up, k.Column, pool))) return false;
  }
  const Key k = KeyOf(key, pool);
  return OutOfOrder(k, ColumnValue(low, k.Column, pool), ColumnValue(up, k.Column, pool));
}

void SortStandingsByKey(int key, const pool::State& pool, State& out) {
  auto& table = out.StandingsTable;
  const int count = static_cast<int>(table.size()) - 1;
  if (count < 2 || key < 1 || key > 3) return;
  // The values of the keys up to this one, read once; the passes move row numbers.
  std::array<Key, 4> keys{};
  std::array<std::vector<Value>, 4> values;
  for (int k = 1; k <= key; ++k) {
    keys[static_cast<size_t>(k)] = KeyOf(k, pool);
    values[static_cast<size_t>(k)].resize(static_cast<size_t>(count) + 1);
    for (int r = 1; r <= count; ++r) {
      values[static_cast<size_t>(k)][static_cast<size_t>(r)] =
          ColumnValue(table[static_cast<size_t>(r)], keys[static_cast<size_t>(k)].Column, pool);
    }
  }
  // Position to original row number; `values` stays indexed by the original number, so an exchange
  // swaps two ints rather than whole rows.
  std::vector<int> rows(static_cast<size_t>(count) + 1);
  std::iota(rows.begin(), rows.end(), 0);
  const auto outOfOrder = [&](int lower, int upper) {
    for (int k = 1; k < key; ++k) {
      const auto& v = values[static_cast<size_t>(k)];
      if (DifferIn(keys[static_cast<size_t>(k)], v[static_cast<size_t>(lower)], v[static_cast<size_t>(upper)])) return false;
    }
    const auto& v = values[static_cast<size_t>(key)];
    return OutOfOrder(keys[static_cast<size_t>(key)], v[static_cast<size_t>(lower)], v[static_cast<size_t>(upper)]);
  };
  bool moved = false;
  for (int i = 2; i <= count; ++i) {
    bool exchanged = false;
    // Working from the bottom up, the pass can carry a row up to position i - 1, which later
    // passes no longer touch. Three equal rows A, B, C under a descending key become C, A, B after
    // the first pass and C, B, A after the second; under an ascending key the first pass exchanges
    // nothing.
    for (int g = count; g >= i; --g) {
      if (outOfOrder(rows[static_cast<size_t>(g)], rows[static_cast<size_t>(g) - 1])) {
        std::swap(rows[static_cast<size_t>(g)], rows[static_cast<size_t>(g) - 1]);
        exchanged = true;
      }
    }
    // A pass without an exchange leaves nothing for the shorter passes after it.
    if (!exchanged) break;
    moved = true;
  }
  if (!moved) return;
  std::vector<StandingsRow> sorted;
  sorted.reserve(static_cast<size_t>(count) + 1);
  // Refills the placeholder at entry 0 so that the sorted rows start at 1 again.
  sorted.emplace_back();
  // `rows` is a permutation, so each row is moved from exactly once.
  for (int r = 1; r <= count; ++r) sorted.push_back(std::move(table[static_cast<size_t>(rows[static_cast<size_t>(r)])]));
  table = std::move(sorted);
}

void SortConfigurableStandings(const pool::State& pool, State& out) {
  if (out.StandingsTable.size() <= 2) return;
  for (int k = 1; k <= 3; ++k) {
    // The first key with column 0 also cuts off those after it: columns 5, 0, 3 sort by column 5
    // alone. A column above 26 does not stop the loop; its pass just moves nothing.
    if (KeyOf(k, pool).Column == 0) return;
    SortStandingsByKey(k, pool, out);
  }
}

}  // namespace scoring
