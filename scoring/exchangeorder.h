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
    Arrange(rows, position, n, same, [](int) { return true; }, n);
  }

  // The same, but only the runs whose first index `wanted(begin)` accepts are rearranged;
  // the others stay in their first order. A run's order depends only on the rows of larger
  // keys, which come before it: the runs from row `stop` on (a run's first row, or n) are
  // not looked at, and only position[0..stop) is read.
  // `Counted`: bits are counted by the processor's own instruction; the caller must be built
  // for it (everything below is then inlined into that caller).
  template <bool Counted = false, typename Same, typename Wanted>
  [[gnu::always_inline]] void Arrange(int* rows, const int* position, int n, Same&& same, Wanted&& wanted,
                                      int stop) {
    const size_t words = (static_cast<size_t>(n) + 63) / 64;
    larger_.assign(words, 0);
    bool anyLarger = false;
    int begin = 0;
    while (begin < stop) {
      int end = begin + 1;
      while (end < n && same(begin, end)) ++end;
      if (anyLarger && end - begin > 1 && wanted(begin)) ArrangeRun<Counted>(rows + begin, position + begin, end - begin);
      for (int i = begin; i < end; ++i) {
        const auto p = static_cast<size_t>(position[i]);
        larger_[p / 64] |= std::uint64_t{1} << (p % 64);
      }
      anyLarger = true;
      begin = end;
    }
  }

  // The set bits of a word; without the processor's own count (a build for any x86-64) the
  // library would make each a call.
  template <bool Counted = false>
  [[gnu::always_inline]] static int Ones(std::uint64_t w) {
    if constexpr (Counted) return __builtin_popcountll(w);
#if defined(__POPCNT__)
    return __builtin_popcountll(w);
#else
    w = w - ((w >> 1) & 0x5555555555555555ULL);
    w = (w & 0x3333333333333333ULL) + ((w >> 2) & 0x3333333333333333ULL);
    w = (w + (w >> 4)) & 0x0f0f0f0f0f0f0f0fULL;
    return static_cast<int>((w * 0x0101010101010101ULL) >> 56);
#endif
  }

 private:
  // Rows of larger keys whose first places lie in [from, to).
  template <bool Counted>
  [[gnu::always_inline]] int LargerBetween(int from, int to) const {
    if (from >= to) return 0;
    const auto f = static_cast<size_t>(from);
    const auto t = static_cast<size_t>(to);
    const size_t fw = f / 64;
    const size_t tw = t / 64;
    const std::uint64_t low = ~std::uint64_t{0} << (f % 64);
    if (fw == tw) return Ones<Counted>(larger_[fw] & low & ((std::uint64_t{1} << (t % 64)) - 1));
    int count = Ones<Counted>(larger_[fw] & low);
    for (size_t w = fw + 1; w < tw; ++w) count += Ones<Counted>(larger_[w]);
    if (t % 64 != 0) count += Ones<Counted>(larger_[tw] & ((std::uint64_t{1} << (t % 64)) - 1));
    return count;
  }

  // One key's rows, in first order, into the queue's order. The queue turns in place: a
  // buffer of the run's length, its head moving round it.
  template <bool Counted>
  [[gnu::always_inline]] void ArrangeRun(int* rows, const int* position, int m) {
    queue_.resize(static_cast<size_t>(m));
    int* q = queue_.data();
    const int past = static_cast<int>(larger_.size() * 64);
    int head = 0;
    int length = 0;
    const auto at = [m](int i) { return i >= m ? i - m : i; };
    for (int i = 0; i < m; ++i) {
      q[at(head + length)] = rows[i];
      ++length;
      int turns = LargerBetween<Counted>(position[i] + 1, i + 1 < m ? position[i + 1] : past);
      if (turns >= length) turns %= length;
      if (length == m) {
        head = at(head + turns);
      } else {
        for (; turns > 0; --turns) {
          q[at(head + length)] = q[head];
          head = at(head + 1);
        }
      }
    }
    for (int i = 0; i < m; ++i) rows[i] = q[at(head + i)];
  }

  std::vector<std::uint64_t> larger_;  // first places of the rows of larger keys seen so far
  std::vector<int> queue_;
};

}  // namespace scoring
