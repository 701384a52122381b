#pragma once
// The order in which the standings' selection with exchange leaves a group of rows, found
// without its n² comparisons.
//
// The selection (for each place a, every later row that compares larger is swapped into a)
// is the same as taking the rows one by one in their first order into a list kept by key,
// largest first, where each row taken joins the end of its key's run and every run of a
// smaller key moves its first row to its own end. So the rows of one key end in the order
// a queue gives them: a row of that key is appended, a row of a larger key taken after it
// turns the queue by one.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace scoring {

class ExchangeOrder {
 public:
  // rows[0..n) holds a group sorted by key, largest first, the rows of one key in their first
  // order; position[i] is the place of rows[i] in the first order (0..n-1). Rearranges every
  // run of rows with one key into the order the selection leaves them. `same(i, j)`: rows[i]
  // and rows[j] have one key (it is asked of neighbours only).
  template <typename Same>
  void Arrange(int* rows, const int* position, int n, Same&& same) {
    const size_t words = (static_cast<size_t>(n) + 63) / 64;
    larger_.assign(words, 0);
    bool anyLarger = false;
    int begin = 0;
    while (begin < n) {
      int end = begin + 1;
      while (end < n && same(begin, end)) ++end;
      if (anyLarger && end - begin > 1) ArrangeRun(rows + begin, position + begin, end - begin);
      for (int i = begin; i < end; ++i) {
        const auto p = static_cast<size_t>(position[i]);
        larger_[p / 64] |= std::uint64_t{1} << (p % 64);
      }
      anyLarger = true;
      begin = end;
    }
  }

 private:
  // Rows of larger keys whose first places lie in [from, to).
  int LargerBetween(int from, int to) const {
    if (from >= to) return 0;
    const auto f = static_cast<size_t>(from);
    const auto t = static_cast<size_t>(to);
    const size_t fw = f / 64;
    const size_t tw = t / 64;
    const std::uint64_t low = ~std::uint64_t{0} << (f % 64);
    if (fw == tw) return std::popcount(larger_[fw] & low & ((std::uint64_t{1} << (t % 64)) - 1));
    int count = std::popcount(larger_[fw] & low);
    for (size_t w = fw + 1; w < tw; ++w) count += std::popcount(larger_[w]);
    if (t % 64 != 0) count += std::popcount(larger_[tw] & ((std::uint64_t{1} << (t % 64)) - 1));
    return count;
  }

  // One key's rows, in first order, into the queue's order.
  void ArrangeRun(int* rows, const int* position, int m) {
    queue_.resize(static_cast<size_t>(m));
    const int past = static_cast<int>(larger_.size() * 64);
    size_t head = 0;
    size_t length = 0;
    const size_t size = static_cast<size_t>(m);
    for (int i = 0; i < m; ++i) {
      queue_[(head + length) % size] = rows[i];
      ++length;
      const int turns = LargerBetween(position[i] + 1, i + 1 < m ? position[i + 1] : past);
      const size_t r = static_cast<size_t>(turns) % length;
      if (length == size) {
        head = (head + r) % size;
      } else {
        for (size_t k = 0; k < r; ++k) {
          queue_[(head + length) % size] = queue_[head];
          head = (head + 1) % size;
        }
      }
    }
    for (size_t i = 0; i < size; ++i) rows[i] = queue_[(head + i) % size];
  }

  std::vector<std::uint64_t> larger_;  // first places of the rows of larger keys seen so far
  std::vector<int> queue_;
};

}  // namespace scoring
