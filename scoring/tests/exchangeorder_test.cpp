// The exchange order against the standings' own selection with exchange: random groups
// with few distinct tie-break values, so that equal rows are the rule.
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <algorithm>
#include <numeric>
#include <vector>

#include "scoring/exchangeorder.h"
#include "scoring/ordering.h"

namespace {

using Values = std::array<float, 4>;

// The player numbers in the order OrderTiedGroup leaves rows 1..n of those values.
std::vector<int> SelectionOrder(const std::vector<Values>& values) {
  scoring::State out;
  const int n = static_cast<int>(values.size());
  out.StandingsTable.resize(static_cast<size_t>(n) + 1);
  for (int i = 0; i < n; ++i) {
    out.StandingsTable[static_cast<size_t>(i) + 1].StandingsTieBreakValues = values[static_cast<size_t>(i)];
    out.StandingsTable[static_cast<size_t>(i) + 1].StandingsPlayerNumber = static_cast<qint16>(i);
  }
  scoring::OrderTiedGroup(1, n - 1, scoring::PoolRules{}, out);
  std::vector<int> order;
  for (int r = 1; r <= n; ++r) order.push_back(out.StandingsTable[static_cast<size_t>(r)].StandingsPlayerNumber);
  return order;
}

std::vector<int> ArrangedOrder(const std::vector<Values>& values) {
  const auto larger = [&values](int a, int b) {
    const Values& x = values[static_cast<size_t>(a)];
    const Values& y = values[static_cast<size_t>(b)];
    for (size_t k = 1; k <= 3; ++k) {
      if (x[k] != y[k]) return x[k] > y[k];
    }
    return false;
  };
  std::vector<int> rows(values.size());
  std::iota(rows.begin(), rows.end(), 0);
  std::stable_sort(rows.begin(), rows.end(), larger);
  const std::vector<int> position = rows;  // the first order is the player order here
  scoring::ExchangeOrder order;
  order.Arrange(rows.data(), position.data(), static_cast<int>(rows.size()),
                [&](int i, int j) { return !larger(rows[static_cast<size_t>(i)], rows[static_cast<size_t>(j)]); });
  return rows;
}

TEST(ExchangeOrder, LeavesEveryGroupAsTheSelectionWithExchangeDoes) {
  const struct {
    const char* name;
    int maxRows;
    int keys;       // distinct values of the first breaker
    int secondKeys; // of the second; 1: unused
  } kCases[] = {
      {"one breaker, few values", 40, 3, 1},
      {"one breaker, guesses as a pool has them", 300, 81, 1},
      {"two breakers", 120, 5, 3},
      {"every row equal", 70, 1, 1},
      {"more rows than 64 bits", 700, 12, 2},
  };
  for (const auto& c : kCases) {
    QRandomGenerator r(19);
    for (int round = 0; round < 60; ++round) {
      const int n = 1 + static_cast<int>(r.bounded(c.maxRows));
      SCOPED_TRACE(testing::Message() << c.name << ", " << n << " rows, round " << round);
      std::vector<Values> values(static_cast<size_t>(n));
      for (Values& v : values) {
        v[1] = static_cast<float>(1000 - 100 - static_cast<int>(r.bounded(c.keys)));
        v[2] = static_cast<float>(r.bounded(c.secondKeys));
      }
      ASSERT_EQ(ArrangedOrder(values), SelectionOrder(values));
    }
  }
}

}  // namespace
