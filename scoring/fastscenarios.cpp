#include "scoring/fastscenarios.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <thread>

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define SCORING_WIDE_STEPS 1
#endif

#include "bracket/geometry.h"
#include "bracket/scores.h"
#include "bracket/seedtables.h"
#include "bracket/tournamentstage.h"
#include "core/feedback.h"
#include "core/state.h"
#include "core/threads.h"
#include "pool/playertable.h"
#include "scoring/exchangeorder.h"
#include "scoring/games.h"
#include "scoring/ordering.h"
#include "scoring/rules.h"
#include "scoring/scoringpass.h"
#include "scoring/tieranges.h"

namespace scoring {
namespace {

// Player columns are padded to a multiple of this, so that the sums run in fixed-length
// chunks the compiler turns into vector instructions.
constexpr int kLane = 16;
constexpr int kMaxOutcomes = 255;

// A word threads sleep on until another thread rings it (a futex). A sleeper takes the
// mark first, then checks what it waits for, then sleeps on the mark: a ring after the
// mark wakes it or keeps it from sleeping at all. Ringing costs a system call only while
// someone sleeps.
class Bell {
 public:
  std::uint32_t Mark() const { return word_.load(); }
  void Sleep(std::uint32_t mark) {
    sleepers_.fetch_add(1);
    if (word_.load() == mark) Futex(FUTEX_WAIT_PRIVATE, mark);
    sleepers_.fetch_sub(1);
  }
  void Ring() {
    word_.fetch_add(1);
    if (sleepers_.load() > 0) Futex(FUTEX_WAKE_PRIVATE, std::numeric_limits<int>::max());
  }

 private:
  void Futex(int op, std::uint32_t value) {
    static_assert(sizeof(word_) == sizeof(std::uint32_t) && std::atomic<std::uint32_t>::is_always_lock_free);
    syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word_), op, value, nullptr, nullptr, 0);
  }
  std::atomic<std::uint32_t> word_{0};
  std::atomic<int> sleepers_{0};
};

// Spins until ready() or `spin` has passed, then sleeps on the bell until ready(). The spin
// covers the short waits, where waking a sleeper would cost more than the wait; a thread
// that waits longer gives its processor to the others instead (a yield would hand it to
// another program for a whole time slice).
template <typename Ready>
void WaitFor(Bell& bell, std::chrono::nanoseconds spin, const Ready& ready) {
  if (ready()) return;
  const auto until = std::chrono::steady_clock::now() + spin;
  for (;;) {
    for (int k = 0; k < 32; ++k) {
      if (ready()) return;
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#endif
    }
    if (std::chrono::steady_clock::now() >= until) break;
  }
  for (;;) {
    const std::uint32_t mark = bell.Mark();
    if (ready()) return;
    bell.Sleep(mark);
  }
}

// A fixed set of threads sharing one job at a time; the calling thread is worker 0. The
// job's items are handed out in blocks to whichever worker asks first, so a worker that a
// busy machine keeps waiting leaves its part to the others instead of holding them up.
// Jobs follow each other closely (one per batch of scenarios), so a worker between jobs
// spins a little before it sleeps, and so does the caller waiting for the last workers.
class Workers {
 public:
  using Body = std::function<void(int begin, int end, int w)>;

  explicit Workers(int count) : count_(std::max(1, count)) {
    for (int w = 1; w < count_; ++w) threads_.emplace_back([this, w] { Loop(w); });
  }
  ~Workers() {
    stop_.store(true);
    job_.fetch_add(kGeneration);
    jobBell_.Ring();
    for (std::thread& t : threads_) t.join();
  }
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  int Count() const { return count_; }

  // Runs body(begin, end, w) over the items [0, n) in blocks of `block`, w being the worker
  // running it, and returns once every block is done.
  void ForBlocks(int n, int block, const Body& body) {
    if (n <= 0) return;
    // No worker is inside a job here: the last one closed with none left in it.
    body_ = &body;
    items_ = n;
    block_ = std::max(1, block);
    next_.store(0, std::memory_order_relaxed);
    job_.store((job_.load(std::memory_order_relaxed) & ~kCount) + kGeneration + kOpen);
    jobBell_.Ring();
    Drain(0);
    // A worker arriving from now on finds nothing to join; wait for those inside.
    job_.fetch_and(~kOpen);
    WaitFor(leftBell_, kSpin, [this] { return (job_.load(std::memory_order_acquire) & kCount) == 0; });
    body_ = nullptr;
  }

  // Blocks of about an even share per worker, split further so that idle workers can help.
  int BlockOf(int n, int pieces = 4) const { return std::max(1, n / (count_ * pieces)); }

  // How long a waiting thread spins before it sleeps: a few wake-ups' worth, under a large
  // pool's scenario. Measured against 10 and 250 µs: as fast as either on a quiet machine,
  // and on a busy one the spinners no longer keep the processors from the workers.
  static constexpr auto kSpin = std::chrono::microseconds(50);

 private:
  // job_: the job's generation, whether it is open to join, and how many workers are in it.
  static constexpr std::uint64_t kCount = 0xffff;
  static constexpr std::uint64_t kOpen = 0x10000;
  static constexpr std::uint64_t kGeneration = 0x20000;

  void Drain(int w) {
    for (;;) {
      const int begin = next_.fetch_add(block_, std::memory_order_relaxed);
      if (begin >= items_) return;
      (*body_)(begin, std::min(items_, begin + block_), w);
    }
  }

  void Loop(int w) {
    // From the first generation: a thread may start only after jobs have come and gone,
    // or even after the end.
    std::uint64_t seen = 0;
    for (;;) {
      WaitFor(jobBell_, kSpin, [&] { return job_.load() / kGeneration != seen || stop_.load(); });
      if (stop_.load()) return;
      // Join the newest job while it is open.
      std::uint64_t v = job_.load(std::memory_order_acquire);
      seen = v / kGeneration;
      while ((v & kOpen) != 0 && v / kGeneration == seen &&
             !job_.compare_exchange_weak(v, v + 1, std::memory_order_acquire)) {
      }
      if ((v & kOpen) == 0 || v / kGeneration != seen) continue;
      Drain(w);
      const std::uint64_t left = job_.fetch_sub(1, std::memory_order_release) - 1;
      if ((left & (kCount | kOpen)) == 0) leftBell_.Ring();
    }
  }

  const int count_;
  std::vector<std::thread> threads_;
  Bell jobBell_;   // a new job, or the end
  Bell leftBell_;  // the last worker left a closed job
  const Body* body_ = nullptr;
  int items_ = 0;
  int block_ = 1;
  std::atomic<int> next_{0};
  std::atomic<std::uint64_t> job_{0};
  std::atomic<bool> stop_{false};
};

// One outcome of a scenario game: its winner and the game's underdog columns.
struct GameOutcome {
  int Team = -1;  // team number 0..63
  char Side = 0;
  qint16 Gap1 = 0;
  qint16 Gap2 = 0;
  bool Bye = false;  // a bye game: nobody scores it
};

// A player's outcome in one scenario, in 8 bytes: a batch holds one per player and scenario.
struct Outcome {
  static constexpr quint16 kSpread = 0x3fff;  // places the player can drop inside a tie of a pending total
  static constexpr quint16 kTied = 0x4000;
  static constexpr quint16 kRanged = 0x8000;  // in a tie of a pending total: TieOutcome holds his range
  qint32 Points;
  qint16 Place;
  quint16 Marks;

  static Outcome Of(qint32 points, int place, int spread, bool tied, bool ranged) {
    return Outcome{points, static_cast<qint16>(place),
                   static_cast<quint16>((spread & kSpread) | (tied ? kTied : 0) | (ranged ? kRanged : 0))};
  }
  int Spread() const { return Marks & kSpread; }
  bool Tied() const { return (Marks & kTied) != 0; }
  bool Ranged() const { return (Marks & kRanged) != 0; }
};
struct TieOutcome {
  qint16 Low;
  qint16 High;
};

// The best and worst of one player while the scenarios are folded.
struct Best {
  int BestPlaceNumber = 0;
  bool BestPlaceTied = false;
  qint32 BestPoints = 0;
  qint32 BestScenarioExtra = 0;
  int WorstPlaceNumber = 0;
  bool WorstPlaceTied = false;
  qint32 WorstPoints = 0;
};

using Values = std::array<float, 4>;  // tie-break values [1..3]


// Why a player's fold may need a scenario (ByKeys): his best or his worst may change.
constexpr quint8 kNeedsWorst = 1;
constexpr quint8 kNeedsBest = 2;

// What flagging the players of one scenario reads, by player index unless said: a player's
// cell is (total - Low) * Stride + band, and Least/Most hold each cell's least place and most
// place plus spread (RowBounds); with the eight-lane steps both are in one word, the most in
// the high half (Both), so that one gather reads them.
struct FlagInput {
  const qint32* Totals;
  const int* Cells;
  const int* Least;
  const int* Most;
  const int* Both;
  const qint32* Best;
  const qint32* Worst;
  const qint32* WorstPoints;  // see MayReachWorst
  qint32 Low;
};

// What flagging writes: by player index, a bit each, whether his least place is at or above
// his best so far (Best) and whether his most place may reach his worst (Worst); these bits
// start all 0.
struct FlagOutput {
  std::uint64_t* Best;
  std::uint64_t* Worst;
};

// The flags of players begin..n-1.
void FlagFrom(const FlagInput& in, int begin, int n, const FlagOutput& out) {
  for (int i = begin; i < n; ++i) {
    const int cell = in.Cells[i];
    const int most = in.Both ? in.Both[cell] >> 16 : in.Most[cell];
    const int least = in.Both ? in.Both[cell] & 0xffff : in.Least[cell];
    const bool best = least <= in.Best[i];
    const bool worst = most > in.Worst[i] || (most == in.Worst[i] && in.Totals[i] < in.WorstPoints[i]);
    out.Best[i / 64] |= std::uint64_t{best} << (i % 64);
    out.Worst[i / 64] |= std::uint64_t{worst} << (i % 64);
  }
}

#ifdef SCORING_WIDE_STEPS
// The same eight players at a time, a byte of each bit set; returns the first player left
// to FlagFrom.
__attribute__((target("avx2"))) int FlagEights(const FlagInput& in, int n, const FlagOutput& out) {
  auto* bestBits = reinterpret_cast<quint8*>(out.Best);
  auto* worstBits = reinterpret_cast<quint8*>(out.Worst);
  const auto* totalsAt = reinterpret_cast<const __m256i*>(in.Totals);
  const auto* cellsAt = reinterpret_cast<const __m256i*>(in.Cells);
  const auto* bestAt = reinterpret_cast<const __m256i*>(in.Best);
  const auto* worstAt = reinterpret_cast<const __m256i*>(in.Worst);
  const auto* pointsAt = reinterpret_cast<const __m256i*>(in.WorstPoints);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const int e = i / 8;
    const __m256i totals = _mm256_loadu_si256(totalsAt + e);
    const __m256i cell = _mm256_loadu_si256(cellsAt + e);
    const __m256i both = _mm256_i32gather_epi32(in.Both, cell, 4);
    const __m256i least = _mm256_and_si256(both, _mm256_set1_epi32(0xffff));
    const __m256i most = _mm256_srli_epi32(both, 16);
    const __m256i worst = _mm256_loadu_si256(worstAt + e);
    const __m256i fewer = _mm256_cmpgt_epi32(_mm256_loadu_si256(pointsAt + e), totals);
    const __m256i reach =
        _mm256_or_si256(_mm256_cmpgt_epi32(most, worst), _mm256_and_si256(_mm256_cmpeq_epi32(most, worst), fewer));
    const __m256i below = _mm256_cmpgt_epi32(least, _mm256_loadu_si256(bestAt + e));
    const int b = ~_mm256_movemask_ps(_mm256_castsi256_ps(below)) & 0xff;
    const int w = _mm256_movemask_ps(_mm256_castsi256_ps(reach));
    bestBits[e] = static_cast<quint8>(b);
    worstBits[e] = static_cast<quint8>(w);
  }
  return i;
}

// FlagEights sixteen players at a time, two bytes of each bit set.
__attribute__((target("avx512f"))) int FlagSixteens(const FlagInput& in, int n, const FlagOutput& out) {
  auto* bestBits = reinterpret_cast<std::uint16_t*>(out.Best);
  auto* worstBits = reinterpret_cast<std::uint16_t*>(out.Worst);
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    const int e = i / 16;
    const __m512i totals = _mm512_loadu_si512(in.Totals + i);
    const __m512i cell = _mm512_loadu_si512(in.Cells + i);
    // Masked forms with every lane on: the plain ones start from an undefined register.
    const __m512i both = _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), 0xffff, cell, in.Both, 4);
    const __m512i least = _mm512_and_si512(both, _mm512_set1_epi32(0xffff));
    const __m512i most = _mm512_maskz_srli_epi32(0xffff, both, 16);
    const __m512i worst = _mm512_loadu_si512(in.Worst + i);
    const __mmask16 fewer = _mm512_cmpgt_epi32_mask(_mm512_loadu_si512(in.WorstPoints + i), totals);
    const __mmask16 reach = _mm512_cmpgt_epi32_mask(most, worst) | (_mm512_cmpeq_epi32_mask(most, worst) & fewer);
    const __mmask16 best = _mm512_cmple_epi32_mask(least, _mm512_loadu_si512(in.Best + i));
    bestBits[e] = best;
    worstBits[e] = reach;
  }
  return i;
}

// Where each player is counted: his cell of `Bands`, his total - low in `Tally` and again in
// `Keyed`, by his place in the key order (`Rank`).
struct CellCounts {
  int* Counted;
  int* Bands;
  int* Tally;
  const int* Rank;
  int* Keyed;

  // Player i, whose cell (so his total) changed, moved from where he was counted.
  void Move(int i, int cell, int total) const {
    int& c = Counted[i];
    int& was = Keyed[Rank[i]];
    if (c >= 0) {
      --Bands[c];
      --Tally[was];
    }
    ++Bands[cell];
    ++Tally[total];
    c = cell;
    was = total;
  }

  // The players i + j for each bit j of `moved`, whose cells are now[j].
  void MoveEach(unsigned moved, int i, const int* now, const qint32* totals, qint32 low) const {
    for (; moved != 0; moved &= moved - 1) {
      const int j = std::countr_zero(moved);
      Move(i + j, now[j], totals[i + j] - low);
    }
  }
};

// Each player's cell, (total - low) * stride + band, eight players at a time, against the
// cell he is counted in: a player whose cell changed moves. Returns the first player left.
__attribute__((target("avx2"))) int MoveCellsEights(const qint32* totals, const quint8* band, int n, qint32 low,
                                                    int stride, const CellCounts& counts) {
  const __m256i lowest = _mm256_set1_epi32(low);
  const __m256i width = _mm256_set1_epi32(stride);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i t = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(totals + i)), lowest);
    const __m256i b = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(band + i)));
    const __m256i cell = _mm256_add_epi32(_mm256_mullo_epi32(t, width), b);
    const __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(counts.Counted + i));
    int moved = ~_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(cell, before))) & 0xff;
    if (moved == 0) continue;
    alignas(32) int now[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(now), cell);
    counts.MoveEach(static_cast<unsigned>(moved), i, now, totals, low);
  }
  return i;
}

// The same sixteen players at a time.
__attribute__((target("avx512f"))) int MoveCellsSixteens(const qint32* totals, const quint8* band, int n, qint32 low,
                                                         int stride, const CellCounts& counts) {
  const __m512i lowest = _mm512_set1_epi32(low);
  const __m512i width = _mm512_set1_epi32(stride);
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m512i t = _mm512_sub_epi32(_mm512_loadu_si512(totals + i), lowest);
    const __m512i b = _mm512_maskz_cvtepu8_epi32(0xffff, _mm_loadu_si128(reinterpret_cast<const __m128i*>(band + i)));
    const __m512i cell = _mm512_add_epi32(_mm512_mullo_epi32(t, width), b);
    unsigned moved = _mm512_cmpneq_epi32_mask(cell, _mm512_loadu_si512(counts.Counted + i));
    if (moved == 0) continue;
    alignas(64) int now[16];
    _mm512_store_si512(now, cell);
    counts.MoveEach(moved, i, now, totals, low);
  }
  return i;
}

// The players of each band summed up to it, eight bands in one register; `carry` the bands
// before. Returns the sums through each band.
__attribute__((target("avx2"))) inline __m256i SumsThrough(__m256i v, __m256i carry) {
  __m256i x = _mm256_add_epi32(v, _mm256_slli_si256(v, 4));
  x = _mm256_add_epi32(x, _mm256_slli_si256(x, 8));
  const __m256i top = _mm256_shuffle_epi32(x, 0xff);
  x = _mm256_add_epi32(x, _mm256_permute2x128_si256(top, top, 0x08));
  return _mm256_add_epi32(x, carry);
}

// RowBounds eight bands at a time (a total's bands are a multiple of eight), from the counts
// of the totals. The first rows come first, so that no total's sums wait for the rows above
// it.
__attribute__((target("avx2"))) void BoundsEights(const int* bands, qint64 range, int stride, bool pending,
                                                  const int* count, int* start, int* both) {
  const __m256i one = _mm256_set1_epi32(1);
  const __m256i seventh = _mm256_set1_epi32(7);
  int row = 1;
  for (qint64 t = range - 1; t >= 0; --t) {
    start[t] = row;
    row += count[t];
  }
  for (qint64 t = 0; t < range; ++t) {
    const int k = count[t];
    if (k == 0) continue;  // no player reads its cells
    const size_t at = static_cast<size_t>(t) * static_cast<size_t>(stride);
    const __m256i first = _mm256_set1_epi32(start[t]);
    const __m256i last = _mm256_set1_epi32(k - 1);
    __m256i carry = _mm256_setzero_si256();
    for (int j = 0; j < stride; j += 8) {
      const size_t c = at + static_cast<size_t>(j);
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bands + c));
      const __m256i through = SumsThrough(v, carry);
      const __m256i before = _mm256_sub_epi32(through, v);
      const __m256i end = _mm256_sub_epi32(through, one);
      const __m256i far = pending ? _mm256_max_epi32(_mm256_sub_epi32(last, before), end) : end;
      const __m256i least = pending ? first : _mm256_add_epi32(first, before);
      const __m256i most = _mm256_add_epi32(first, far);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(both + c), _mm256_or_si256(least, _mm256_slli_epi32(most, 16)));
      carry = _mm256_permutevar8x32_epi32(through, seventh);
    }
  }
}
#endif

// The bracket column of a game (the round; 4 the regional finals, 5 the semifinals, 6 the final).
int ColumnOf(int game) { return bracket::GameRound(game); }

// The last scenario a run played, as the standings calculation replays it.
struct LastScenario {
  std::vector<int> Codes;
  PoolRules Rules;
};

class FastEngine {
 public:
  FastEngine(const ScenarioGames& games, pool::State& work, State& out, const ScenarioOptions& options)
      : games_(games), work_(work), out_(out), options_(options) {}

  // Empty when the engine can play the pool; else why not.
  QString Prepare();
  // Plays and folds every scenario; `last` gets the last scenario played (its result codes
  // and the rules it is scored by), for the standings calculation to replay.
  FastScenarioResult Play(LastScenario& last);

 private:
  // Per worker: the running sums and the ordering of one scenario at a time.
  // One player's outcome as a batch keeps it when the scenario wrote only some.
  struct WrittenOutcome {
    int Index;
    Outcome Place;
    TieOutcome Tie;
  };

  struct Scratch {
    std::vector<std::vector<qint32>> Level;  // [j] sums of games 0..j-1, by player index
    std::vector<int> Previous;               // outcome of each game in the scenario before
    std::vector<qint32> Totals;
    std::vector<int> Count;
    std::vector<int> Start;
    std::vector<int> Order;    // row -> player
    std::vector<int> Place;    // row -> place number
    std::vector<quint8> Tied;  // row -> shared
    std::vector<Values> Vals;  // player -> tie-break values
    std::vector<int> Sorted;
    std::vector<int> Group;
    std::vector<int> Positions;  // a tie's rows -> their places among its players in player order
    std::vector<std::uint64_t> Members;  // by player number, a bit each: the tie being arranged
    std::vector<int> Below;              // by word of Members: the tie's players in the words before
    std::vector<int> Ties;       // the totals - LowTotal of the ties PlaceByKeys placed
    std::vector<int> TieStops;   // and their last wanted rows (0: none)
    std::vector<quint8> Needed;  // with ByKeys, by total - LowTotal: a tie some player's fold may need
    std::vector<int> Many;       // with ByKeys, by total - LowTotal: its flagged players
    std::vector<std::uint64_t> Listed;  // the same, a bit each: it has a flagged player
    // With ByKeys, [(total - CellLow) * bandStride_ + b]: the total's players in band b; and
    // the same cell of Bounds and of Bounds + cells: the least place and the most place plus
    // spread they can have (RowBounds); with the eight-lane steps both in Bounds' cell. They
    // hold the totals CellLow.. CellLow + CellRows - 1 (CellRows 0: nothing counted yet) and
    // are kept from one scenario to the worker's next, which moves few players.
    std::vector<int> Bands;
    std::vector<int> Bounds;
    std::vector<int> TotalCount;  // laid out as Bands, by total: its players
    qint32 CellLow = 0;
    qint64 CellRows = 0;
    std::vector<int> Counted;  // with ByKeys, by player index: his cell of Bands
    std::vector<int> KeyTotals;  // with ByKeys, by place in keyOrder_: the player's total - CellLow
    std::vector<std::uint64_t> Marked;  // by player index, a bit each: an outcome written (PlaceByKeys clears it)
    std::vector<quint8> Wanted;  // by row, in a tie: its run of equal keys is arranged (WantRuns)
    // With ByKeys, by player index, a bit each: his fold may need the scenario for his best,
    // for his worst, for either (FlagPlayers).
    std::vector<std::uint64_t> FlaggedBest;
    std::vector<std::uint64_t> FlaggedWorst;
    std::vector<std::uint64_t> Flagged;
    // The batch's bounds (bestAt_ and the rest), tightened by the scenarios this worker has
    // placed since: its blocks come in scenario order, so each one folds before the next.
    std::vector<qint32> BestAt;
    std::vector<qint32> WorstAt;
    std::vector<qint32> WorstPoints;
    qint32 BoundsOf = -1;  // the first scenario of the batch they were copied for
    // The bounds the filters read: these. The copy is one pass a batch, and even a worker
    // handed single scenarios places several a batch (a large pool writes a third fewer
    // outcomes than with the batch's bounds alone).
    const qint32* BestBound = nullptr;
    const qint32* WorstBound = nullptr;
    const qint32* WorstPointsBound = nullptr;
    ExchangeOrder Exchange;
    bool ByKeys = false;         // Order holds each total's rows by tie key (see OrderByTotal)
    qint32 LowTotal = 0;         // with ByKeys: the lowest total; Count[total - LowTotal] its rows
    std::array<qint32, 2> TotalRange{};  // the least and the largest of Totals (Totals)
    // The walk over pending ties, by row.
    std::vector<int> RowGuess;
    std::vector<qint16> Spread;
    std::vector<qint16> Low;
    std::vector<qint16> High;
    std::vector<quint8> Ranged;
    // One scenario's outcomes by player index as it is placed, and the players written.
    std::vector<Outcome> Row;
    std::vector<TieOutcome> TieRow;
    std::vector<int> List;
    std::unique_ptr<State> Engine;         // the scoring pass's own tables
    std::unique_ptr<GameScorer> Adjuster;  // adjusted totals of players that need them
    std::unique_ptr<State> Tally;          // name lookups of the root-for records
    // The tie-breaker totals folded so far, by tie range (Low in the high half): the rows of
    // a large pool share a few hundred texts.
    QHash<quint32, QString> TieBreakTexts;
  };

  // The outcomes of one batch of scenarios.
  struct Batch {
    qint32 First = 0;  // its first scenario, from 0
    int Size = 0;
    // [i * padded + index], when the scenario wrote All; left unset otherwise, so the pages
    // of the scenarios that wrote only some are never touched.
    std::unique_ptr<Outcome[]> Outcomes;
    std::unique_ptr<TieOutcome[]> Ties;  // the same, while a total is pending
    std::vector<std::array<qint16, 64>> Results;  // [i]: the scenario's results, for a head-to-head root-for record
    // The outcomes each scenario wrote, unless it wrote every player's (All[i]); the others'
    // places lie strictly between their best and worst. [b * FoldBlocks + k]: those of the
    // players of fold block k in the scenarios of scenario block b, in scenario order and by
    // player index ascending. Each fold block reads a few lines a scenario block, written by
    // the one worker that placed it, rather than its part of every scenario's own list.
    std::vector<std::vector<WrittenOutcome>> Parts;
    // [k * Size + i]: where scenario i's outcomes end in its part for fold block k.
    std::vector<int> PartEnds;
    int ScenarioBlock = 1;  // the scenarios of a scenario block
    int FoldBlock = 1;      // the players of a fold block
    int FoldBlocks = 1;
    std::vector<quint8> All;
    // [b]: the outcomes of scenario block b are all written; the folds of the same job wait
    // for it. A flag a block, not a scenario: each is written by one thread and read by
    // every fold, so its line moves between the processors' caches once a block.
    std::unique_ptr<std::atomic<bool>[]> Ready;
    Bell Placed;  // rung as each block is Ready while a fold sleeps
  };

  // What the players' tables need of one player's scoring.
  struct PlayerAwards {
    GameScorer::Base Base;
    std::vector<GameScorer::Points> Awards;  // game by game, outcome by outcome
    std::array<qint64, 4> Lowest{};          // the least each kind can gain over the scenario games
  };

  bool ParseScenarios();
  bool FindOutcomes();
  bool GameWinner(int game, const std::array<qint16, 64>& results, int* team) const;
  bool ByeOutcome(int game, int team) const;
  bool Earns(int game) const;
  void PrepareTieBreaks();
  void ScorePlayers();
  void ScorePlayer(int index, GameScorer& scorer, PlayerAwards& player);
  void NewScratch(Scratch& x);
  void Totals(qint32 s, Scratch& x);
  Values TieValues(int player, const quint8* outcome) const;
  bool PlaceScenario(qint32 s, Scratch& x, Outcome* outcomes, TieOutcome* ties, std::vector<int>& written);
  bool OrderByTotal(Scratch& x, Outcome* outcomes, std::vector<int>& written);
  void RowBounds(Scratch& x, qint64 range, qint32 low) const;
  void CountCells(Scratch& x, qint64 range, qint32 low);
  void PlaceTiedGroup(int first, int last, const quint8* outcome, Scratch& x) const;
  void OrderGroup(int first, int last, Scratch& x) const;
  void PrepareKeys();
  void PlaceByKeys(Scratch& x, Outcome* outcomes, TieOutcome* ties, std::vector<int>& written);
  void FlagPlayers(Scratch& x) const;
  int PlaceKeyedTie(int first, int last, Scratch& x) const;
  int WantRuns(int first, int last, Scratch& x, bool* several) const;
  void ArrangeKeyedTie(int first, int last, int stop, Scratch& x) const;
  template <bool Counted>
  [[gnu::always_inline]] void ArrangeKeyedTieWith(int first, int last, int stop, Scratch& x) const;
  __attribute__((target("popcnt"))) void ArrangeKeyedTieCounted(int first, int last, int stop, Scratch& x) const;
  void PlaceWorstTie(int first, int last, Scratch& x, Outcome* outcomes) const;
  void WriteOutcomes(Scratch& x, Outcome* outcomes, TieOutcome* ties);
  void ComputeBatch(qint32 first, Batch& batch, std::vector<Best>& best, std::vector<Scratch>& scratch);
  void ComputeScenarios(qint32 first, int begin, int end, Batch& batch, Scratch& x);
  void FoldPlayers(int begin, int end, Batch& batch, std::vector<Best>& best, Scratch& x);
  void FinishRows(const std::vector<Best>& best, std::vector<Scratch>& scratch);
  void ScenarioResults(qint32 s, std::array<qint16, 64>& results) const;

  const ScenarioGames& games_;
  pool::State& work_;
  State& out_;
  const ScenarioOptions& options_;
  std::unique_ptr<Workers> workers_;

  int gameCount_ = 0;
  qint32 count_ = 0;
  bool wide_ = false;     // the processor's eight-lane steps are used
  bool sixteen_ = false;  // and its sixteen-lane ones
  int players_ = 0;
  int padded_ = 0;
  PoolRules rules_;      // the pool as the scenarios play it
  PoolRules baseRules_;  // the same with the scenario games unplayed
  // [s * gameCount + j], s from 0 for scenario 1. Left unset until the workers fill them,
  // so that a megabyte's pages are first touched in parallel.
  std::unique_ptr<qint16[]> codes_;
  std::unique_ptr<quint8[]> outcome_;  // the same: index into outcomes_[j]
  std::vector<std::vector<GameOutcome>> outcomes_;
  std::array<qint16, 64> straight_{};  // the straight results the scenarios start from
  std::array<qint16, 64> snapshot_{};  // the results before the scenarios
  std::unique_ptr<SlotNames> names_;
  // A bracket pool's root-for teams, named once the run is done: by player index, the last
  // scenario recorded in each pair (RootForPair; -1 none), for a later record replaces all.
  std::vector<std::array<qint32, 8>> rootForAt_;

  std::vector<qint32> constant_;              // by player index
  std::vector<std::vector<qint32>> columns_;  // [j][o * padded + index]: points of the outcome
  std::vector<std::vector<quint8>> correct_;  // [j][o * padded + index]: a correct pick counted
  std::vector<int> nonlinear_;                // players whose adjustments must run per scenario
  std::vector<GameScorer::Points> nlBase_;    // [k]
  std::vector<std::vector<GameScorer::Points>> nlColumns_;  // [j][o * nonlinear + k]
  std::vector<std::array<qint16, 7>> baseCorrect_;          // by player index
  std::vector<int> guess_;                                  // by player number
  std::vector<float> type1_;                                // by player number

  // Tie breaking, the same for every scenario.
  bool none_ = true;
  bool second_ = false;
  bool third_ = false;
  bool pending_ = false;
  bool overIsOut_ = false;
  bool needCounts_ = false;
  std::array<int, 4> types_{};
  std::array<bool, 4> masked_{};
  int decided_ = 0;
  int finalIndex_ = -1;
  std::vector<int> column_;  // [j]
  // When no breaker in use changes from one scenario to the next, the tie values are the
  // players' own: each player's key (equal keys, equal values) and the players by key,
  // largest first, in player order within a key.
  bool constantKeys_ = false;
  std::vector<int> key_;       // by player number
  std::vector<int> keyOrder_;  // player numbers
  std::vector<int> rank_;      // by player index: his place in keyOrder_
  // Players of one key share their guess, so a walk may read the rows past its tie in key
  // order, before (or without) the exchange arranging them.
  bool guessByKey_ = false;
  // Players fall into bands by tie key (one key never split), so that counting a total's
  // players per band bounds each one's row in his tie before the tie is ordered; larger
  // pools have longer ties, so more bands.
  std::vector<quint8> band_;  // by player index: his band, bands of larger keys first
  int bandStride_ = 8;        // the bands and one
  // Each player's best and worst place as the batch starts (none yet: the largest and 0), by
  // player index.
  // A scenario can change neither while his place and its spread lie strictly between them;
  // since the best only falls and the worst only rises as scenarios are folded, a tie all
  // of whose players are so placed (by the tie's first and last rows) is left unordered.
  std::vector<qint32> bestAt_;
  std::vector<qint32> worstAt_;
  // A place equal to the worst changes it only with fewer points, once the worst is a
  // shared place: those points then, else the largest (by player index, as the batch starts).
  std::vector<qint32> worstPoints_;
  static bool MayReachWorst(const Scratch& x, int index, int place, qint32 points) {
    const size_t i = static_cast<size_t>(index);
    return place > x.WorstBound[i] || (place == x.WorstBound[i] && points < x.WorstPointsBound[i]);
  }
  void TightenBounds(Scratch& x, qint32 s, bool all);
  void TakeSharedBounds(Scratch& x, qint32 before) const;
  // The bounds workers pass each other: by player index, the best place (high half) or
  // kWorstFlip - the worst place, and the scenario that reached it (low half); the smaller
  // kept. Another worker takes one only for scenarios after it, which fold after it.
  static constexpr quint64 kWorstFlip = 0x7fffffff;
  bool share_ = false;  // this batch's workers pass their bounds
  std::unique_ptr<std::atomic<quint64>[]> sharedBest_;
  std::unique_ptr<std::atomic<quint64>[]> sharedWorst_;
  static void Publish(std::atomic<quint64>& slot, quint64 bound, qint32 s) {
    const quint64 value = (bound << 32) | static_cast<quint32>(s);
    quint64 seen = slot.load(std::memory_order_relaxed);
    while (value < seen && !slot.compare_exchange_weak(seen, value, std::memory_order_relaxed)) {
    }
  }
};

// Workers for a run: one per processor this process may use, as far as each has a few
// milliseconds of placing to do (a worker costs its start, its scratch and a wait at the end
// of every batch, which a small pool's scenarios do not repay).
int WorkersFor(const pool::State& pool, const State& out) {
  constexpr qint64 kPlayerScenariosPerWorker = qint64{1} << 19;
  const qint64 playerScenarios = qint64{std::max(pool.PlayerCount, 1)} * std::max<qint64>(out.ScenarioCount, 1);
  return static_cast<int>(
      std::clamp<qint64>(playerScenarios / kPlayerScenariosPerWorker, 1, std::min(core::UsableProcessors(), 64)));
}

bool FastEngine::ParseScenarios() {
  count_ = out_.ScenarioCount;
  gameCount_ = static_cast<int>(games_.Games.size());
  if (gameCount_ < 1 || gameCount_ > 15 || count_ < 1 || static_cast<size_t>(count_) >= out_.ScenarioList.size()) {
    return false;
  }
  codes_.reset(new qint16[static_cast<size_t>(count_) * gameCount_]);
  std::atomic<bool> all{true};
  workers_->ForBlocks(count_, workers_->BlockOf(count_), [&](int begin, int end, int) {
    std::array<int, 15> items{};
    for (qint32 s = begin; s < end; ++s) {
      const size_t entry = static_cast<size_t>(s) + 1;
      const char* latin1 = out_.ScenarioList.Latin1(entry);
      if (!(latin1 ? ReadScenarioItems(latin1, gameCount_, items.data())
                   : ReadScenarioItems(out_.ScenarioList[entry], gameCount_, items.data()))) {
        all.store(false, std::memory_order_relaxed);
        return;
      }
      for (int j = 0; j < gameCount_; ++j) {
        const int game = games_.Games[static_cast<size_t>(j)];
        const int code = items[static_cast<size_t>(j)];
        // Only winners: ties and unplayed codes are left to the literal replay.
        if (game <= 60 ? !bracket::IsPosition(code) : (code != 0 && code != 1)) {
          all.store(false, std::memory_order_relaxed);
          return;
        }
        codes_[static_cast<size_t>(s) * gameCount_ + j] = static_cast<qint16>(code);
      }
    }
  });
  return all.load();
}

bool FastEngine::GameWinner(int game, const std::array<qint16, 64>& results, int* team) const {
  if (game <= 60) {
    const int code = results[static_cast<size_t>(game)];
    if (!bracket::IsPosition(code)) return false;
    *team = 16 * (bracket::GameRegion(game) - 1) + code;
    return true;
  }
  const int side = results[static_cast<size_t>(game)];
  if (side != 0 && side != 1) return false;
  if (game == 63) return GameWinner(61 + side, results, team);
  const int regionalFinal = (game == 61 ? 57 : 59) + side;
  return GameWinner(regionalFinal, results, team);
}

bool FastEngine::ByeOutcome(int game, int team) const {
  const int size = rules_.NumberOfTeams;
  const int round = bracket::GameRound(game);
  // A semifinal or final is scored only through a regional final that was no bye game.
  const bool tested = round == 1 || (round == 2 && size <= 32) || (round == 3 && size <= 16) || (round >= 4 && size <= 8);
  return tested && rules_.ByeSlot[static_cast<size_t>(team) + 1];
}

bool FastEngine::Earns(int game) const {
  const int size = rules_.NumberOfTeams;
  switch (bracket::GameRound(game)) {
    case 1: return size == 64;
    case 2: return size >= 32;
    case 3: return size >= 16;
    case 4: return size >= 8;
    case 5: return size >= 4;
    default: return true;
  }
}

bool FastEngine::FindOutcomes() {
  // Each scenario's seed tables, as the standings build them, give every scenario game its
  // winner and underdog columns. The outcomes are numbered per game in the order the
  // scenarios first reach them: each block of scenarios numbers its own in parallel, the
  // blocks' lists are joined in block order (which gives the same numbers), and each block
  // then renumbers its scenarios.
  constexpr quint64 kNone = ~quint64{0};
  const int block = workers_->BlockOf(count_);
  const size_t blocks = static_cast<size_t>((count_ + block - 1) / block);
  // [block][j]: the block's outcomes of game j in the order it reached them.
  std::vector<std::vector<std::vector<quint64>>> found(blocks, std::vector<std::vector<quint64>>(static_cast<size_t>(gameCount_)));
  outcome_.reset(new quint8[static_cast<size_t>(count_) * gameCount_]);
  std::atomic<bool> known{true};
  // A scenario's tables differ from the one before only from the first game whose result
  // changed (a game's tables follow its own and lower-numbered games' results): the tables
  // and outcomes of the games before it stay.
  workers_->ForBlocks(count_, block, [&](int begin, int end, int) {
    std::vector<std::vector<quint64>>& lists = found[static_cast<size_t>(begin / block)];
    std::vector<quint64> lastKey(static_cast<size_t>(gameCount_), kNone);
    std::vector<quint8> lastIndex(static_cast<size_t>(gameCount_), 0);
    bracket::GameSeedTables tables;
    std::array<qint16, 64> results = rules_.Results;
    for (qint32 s = begin; s < end; ++s) {
      const qint16* codes = &codes_[static_cast<size_t>(s) * gameCount_];
      for (int j = 0; j < gameCount_; ++j) results[static_cast<size_t>(games_.Games[static_cast<size_t>(j)])] = codes[j];
      int changed = 0;
      if (s == begin) {
        tables.ClearPoolWide();
        bracket::BuildSeedTables(results, rules_.SlotSeeds, tables);
        FindGameUnderdogs(tables);
      } else {
        const qint16* before = codes - gameCount_;
        changed = 64;
        for (int j = 0; j < gameCount_; ++j) {
          if (codes[j] != before[j]) changed = std::min(changed, games_.Games[static_cast<size_t>(j)]);
        }
        if (changed <= 63) {
          bracket::RebuildSeedTablesFrom(changed, results, rules_.SlotSeeds, tables);
          FindGameUnderdogs(tables, changed);
        }
      }
      quint8* row = &outcome_[static_cast<size_t>(s) * gameCount_];
      for (int j = 0; j < gameCount_; ++j) {
        const size_t jj = static_cast<size_t>(j);
        const size_t game = static_cast<size_t>(games_.Games[jj]);
        if (static_cast<int>(game) < changed) {
          row[j] = lastIndex[jj];
          continue;
        }
        int team = -1;
        if (!GameWinner(static_cast<int>(game), results, &team)) {
          known.store(false, std::memory_order_relaxed);
          return;
        }
        const quint64 key = quint64(quint8(team)) | quint64(quint8(tables.UnderdogSide[game])) << 8 |
                            quint64(quint16(tables.Side1SeedGap[game])) << 16 |
                            quint64(quint16(tables.Side2SeedGap[game])) << 32;
        // The early games change slowly from one scenario to the next; a block reaches few
        // outcomes of each game.
        if (key != lastKey[jj]) {
          std::vector<quint64>& list = lists[jj];
          const size_t at = static_cast<size_t>(std::find(list.begin(), list.end(), key) - list.begin());
          if (at == list.size()) {
            if (static_cast<int>(list.size()) >= kMaxOutcomes) {
              known.store(false, std::memory_order_relaxed);
              return;
            }
            list.push_back(key);
          }
          lastKey[jj] = key;
          lastIndex[jj] = static_cast<quint8>(at);
        }
        row[j] = lastIndex[jj];
      }
    }
  });
  if (!known.load()) return false;

  // The blocks' lists joined in block order. A game has at most kMaxOutcomes, so a table of
  // twice that many slots finds a key's number.
  constexpr size_t kSlots = 512;
  static_assert(kSlots >= 2 * kMaxOutcomes);
  struct Slot {
    quint64 Key = kNone;
    int Index = 0;
  };
  std::vector<std::array<Slot, kSlots>> index(static_cast<size_t>(gameCount_));
  outcomes_.assign(static_cast<size_t>(gameCount_), {});
  // [block][j][local number]: the game's outcome number.
  std::vector<std::vector<std::vector<quint8>>> numbers(blocks, std::vector<std::vector<quint8>>(static_cast<size_t>(gameCount_)));
  for (size_t k = 0; k < blocks; ++k) {
    for (size_t jj = 0; jj < static_cast<size_t>(gameCount_); ++jj) {
      for (const quint64 key : found[k][jj]) {
        std::array<Slot, kSlots>& table = index[jj];
        size_t h = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 55);
        while (table[h].Key != kNone && table[h].Key != key) h = (h + 1) & (kSlots - 1);
        if (table[h].Key == kNone) {
          auto& list = outcomes_[jj];
          if (static_cast<int>(list.size()) >= kMaxOutcomes) return false;
          GameOutcome o;
          o.Team = static_cast<int>(key & 0xff);
          o.Side = static_cast<char>((key >> 8) & 0xff);
          o.Gap1 = static_cast<qint16>((key >> 16) & 0xffff);
          o.Gap2 = static_cast<qint16>((key >> 32) & 0xffff);
          o.Bye = ByeOutcome(games_.Games[jj], o.Team);
          table[h] = {key, static_cast<int>(list.size())};
          list.push_back(o);
        }
        numbers[k][jj].push_back(static_cast<quint8>(table[h].Index));
      }
    }
  }
  workers_->ForBlocks(count_, block, [&](int begin, int end, int) {
    const std::vector<std::vector<quint8>>& number = numbers[static_cast<size_t>(begin / block)];
    for (qint32 s = begin; s < end; ++s) {
      quint8* row = &outcome_[static_cast<size_t>(s) * gameCount_];
      for (int j = 0; j < gameCount_; ++j) row[j] = number[static_cast<size_t>(j)][row[j]];
    }
  });
  return true;
}

void FastEngine::ScorePlayer(int index, GameScorer& scorer, PlayerAwards& player) {
  const int p = index + 1;
  player.Base = scorer.Score(p);
  player.Awards.clear();
  player.Lowest = {};
  const qint16* picks = work_.Players.PlayersPicks.Row(p);
  std::array<qint16, 64> own{};
  for (int g = 1; g <= 63; ++g) own[static_cast<size_t>(g)] = picks[g];
  for (int j = 0; j < gameCount_; ++j) {
    const int game = games_.Games[static_cast<size_t>(j)];
    const int round = bracket::GameRound(game);
    // The team the player's own picks carry through the game.
    int picked = -1;
    if (!GameWinner(game, own, &picked)) picked = -1;
    const bool earns = Earns(game);
    std::array<qint64, 4> lowest{};
    const auto& list = outcomes_[static_cast<size_t>(j)];
    for (size_t o = 0; o < list.size(); ++o) {
      const GameOutcome& outcome = list[o];
      GameScorer::Points points{};
      const bool counted = earns && picked >= 0 && picked == outcome.Team && !outcome.Bye;
      if (counted) points = scorer.Award(game, round, outcome.Side, outcome.Gap1, outcome.Gap2);
      player.Awards.push_back(points);
      const size_t at = o * static_cast<size_t>(padded_) + static_cast<size_t>(index);
      columns_[static_cast<size_t>(j)][at] = points[0] + points[1] + points[2] + points[3];
      if (needCounts_) correct_[static_cast<size_t>(j)][at] = counted ? 1 : 0;
      for (size_t k = 0; k < 4; ++k) lowest[k] = std::min<qint64>(lowest[k], points[k]);
    }
    for (size_t k = 0; k < 4; ++k) player.Lowest[k] += lowest[k];
  }
}

void FastEngine::ScorePlayers() {
  columns_.assign(static_cast<size_t>(gameCount_), {});
  correct_.assign(static_cast<size_t>(gameCount_), {});
  for (int j = 0; j < gameCount_; ++j) {
    const size_t n = outcomes_[static_cast<size_t>(j)].size() * static_cast<size_t>(padded_);
    columns_[static_cast<size_t>(j)].assign(n, 0);
    if (needCounts_) correct_[static_cast<size_t>(j)].assign(n, 0);
  }
  constant_.assign(static_cast<size_t>(padded_), 0);
  baseCorrect_.assign(static_cast<size_t>(players_), {});
  std::vector<std::vector<GameScorer::Points>> nlAwards(static_cast<size_t>(players_));
  std::vector<GameScorer::Points> nlBase(static_cast<size_t>(players_));

  // A scorer per worker, made when the worker first takes a block.
  std::vector<std::unique_ptr<State>> scratches(static_cast<size_t>(workers_->Count()));
  std::vector<std::unique_ptr<GameScorer>> scorers(static_cast<size_t>(workers_->Count()));
  workers_->ForBlocks(players_, workers_->BlockOf(players_), [&](int begin, int end, int w) {
    const size_t at = static_cast<size_t>(w);
    if (!scorers[at]) {
      scratches[at] = std::make_unique<State>();
      scorers[at] = std::make_unique<GameScorer>(work_, baseRules_, *scratches[at]);
    }
    GameScorer& scorer = *scorers[at];
    PlayerAwards player;
    for (int index = begin; index < end; ++index) {
      ScorePlayer(index, scorer, player);
      baseCorrect_[static_cast<size_t>(index)] = player.Base.Correct;
      // A plain sum when no kind column can reach its floor in any scenario.
      std::array<qint64, 4> offsets{};
      bool linear = scorer.FlooredOffsets(index + 1, offsets);
      qint64 constant = 0;
      for (size_t k = 0; k < 4 && linear; ++k) {
        const qint64 raw = qint64{player.Base.Won[k]} + offsets[k];
        if (raw + player.Lowest[k] < 0) linear = false;
        constant += raw;
      }
      // The scenario sums add the games' awards to the constant in 32 bits: a constant near
      // the Long bounds (an extreme stored adjustment) goes the held way instead.
      constexpr qint64 kLinearLimit = std::numeric_limits<qint32>::max() / 2;
      if (linear && constant >= -kLinearLimit && constant <= kLinearLimit) {
        constant_[static_cast<size_t>(index)] = static_cast<qint32>(constant);
      } else {
        nlBase[static_cast<size_t>(index)] = player.Base.Won;
        nlAwards[static_cast<size_t>(index)] = player.Awards;
      }
    }
  });

  nonlinear_.clear();
  nlBase_.clear();
  for (int index = 0; index < players_; ++index) {
    if (nlAwards[static_cast<size_t>(index)].empty()) continue;
    nonlinear_.push_back(index + 1);
    nlBase_.push_back(nlBase[static_cast<size_t>(index)]);
  }
  const size_t nl = nonlinear_.size();
  nlColumns_.assign(static_cast<size_t>(gameCount_), {});
  for (int j = 0; j < gameCount_; ++j) {
    nlColumns_[static_cast<size_t>(j)].assign(outcomes_[static_cast<size_t>(j)].size() * nl, {});
  }
  for (size_t k = 0; k < nl; ++k) {
    const auto& awards = nlAwards[static_cast<size_t>(nonlinear_[k] - 1)];
    size_t at = 0;
    for (int j = 0; j < gameCount_; ++j) {
      const size_t outcomes = outcomes_[static_cast<size_t>(j)].size();
      for (size_t o = 0; o < outcomes; ++o) nlColumns_[static_cast<size_t>(j)][o * nl + k] = awards[at++];
    }
  }
}

void FastEngine::PrepareTieBreaks() {
  // Every scenario decides the same games, so the stage and the decided-game count are
  // those of the first.
  ApplyScenarioResults(games_, std::vector<int>(codes_.get(), codes_.get() + gameCount_), work_);
  PoolRules first = rules_;
  RereadResults(first, work_.Pairings, games_.Games);
  const double stage = bracket::TournamentStage(work_).RoundsCompleted;
  decided_ = CountCompletedGames(work_, first, QStringLiteral("C")).CompletedGames;

  types_ = rules_.TieBreak;
  pending_ = out_.PendingTieTotal;
  overIsOut_ = rules_.OverIsOut;
  none_ = rules_.BreakTies == 1;
  if (!none_ && rules_.BreakTiesType == 0) {
    const int round = bracket::RoundOfSize(rules_.NumberOfTeams);
    const bool over = rules_.BracketPool ? stage == 6 : (round == 0 || stage == round);
    none_ = !over;
  }
  const int unknown = rules_.BreakTiesIfBreakerUnknown;
  const bool k1 = IsTieBreakKnown(types_[1], first, stage);
  const bool k2 = IsTieBreakKnown(types_[2], first, stage);
  const bool k3 = IsTieBreakKnown(types_[3], first, stage);
  if ((unknown == 1 && !(k1 && k2 && k3)) || (unknown == 0 && !k1)) none_ = true;
  // As in the reference ordering: without tie breaking no total is pending.
  if (none_) pending_ = out_.PendingTieTotal = false;
  second_ = !((unknown == 0 && !k2) || (types_[1] == 1 && pending_));
  third_ = !((unknown == 0 && !k3) || ((types_[1] == 1 || types_[2] == 1) && pending_));
  for (size_t k = 1; k <= 3; ++k) masked_[k] = types_[k] == 1 && pending_;

  column_.assign(static_cast<size_t>(gameCount_), 0);
  finalIndex_ = -1;
  for (int j = 0; j < gameCount_; ++j) {
    column_[static_cast<size_t>(j)] = ColumnOf(games_.Games[static_cast<size_t>(j)]);
    if (games_.Games[static_cast<size_t>(j)] == 63) finalIndex_ = j;
  }
  needCounts_ = false;
  if (!none_) {
    for (size_t k = 1; k <= 3; ++k) {
      const bool used = k == 1 || (k == 2 && second_) || (k == 3 && third_);
      if (used && types_[k] >= 2 && types_[k] <= 8) needCounts_ = true;
    }
  }

  guess_.assign(static_cast<size_t>(players_) + 1, 0);
  type1_.assign(static_cast<size_t>(players_) + 1, 0);
  const int actual = rules_.ChampionshipPoints;
  for (int p = 1; p <= players_; ++p) {
    const int g = work_.Players.PlayersTieBreaker[p];
    guess_[static_cast<size_t>(p)] = g;
    float value = 0;
    if (pending_) {
      value = static_cast<float>(1000 - g);
    } else if (actual != 0 && !(overIsOut_ && g > actual)) {
      value = static_cast<float>(1000 - std::abs(actual - g));
    }
    type1_[static_cast<size_t>(p)] = value;
  }
  PrepareKeys();
}

void FastEngine::PrepareKeys() {
  constantKeys_ = !none_ && !needCounts_;
  for (size_t k = 1; k <= 3 && constantKeys_; ++k) {
    const bool used = k == 1 || (k == 2 && second_) || (k == 3 && third_);
    if (used && types_[k] >= 2 && types_[k] <= 8) constantKeys_ = false;
  }
  if (!constantKeys_) return;
  std::vector<Values> values(static_cast<size_t>(players_) + 1);
  for (int p = 1; p <= players_; ++p) values[static_cast<size_t>(p)] = TieValues(p, nullptr);
  const auto larger = [&values](int a, int b) {
    const Values& x = values[static_cast<size_t>(a)];
    const Values& y = values[static_cast<size_t>(b)];
    for (size_t k = 1; k <= 3; ++k) {
      if (x[k] != y[k]) return x[k] > y[k];
    }
    return false;
  };
  keyOrder_.resize(static_cast<size_t>(players_));
  for (int p = 1; p <= players_; ++p) keyOrder_[static_cast<size_t>(p) - 1] = p;
  std::stable_sort(keyOrder_.begin(), keyOrder_.end(), larger);
  rank_.assign(static_cast<size_t>(players_), 0);
  for (size_t r = 0; r < keyOrder_.size(); ++r) rank_[static_cast<size_t>(keyOrder_[r]) - 1] = static_cast<int>(r);
  key_.assign(static_cast<size_t>(players_) + 1, 0);
  band_.assign(static_cast<size_t>(players_), 0);
  bandStride_ = players_ >= 4096 ? 32 : players_ >= 2048 ? 16 : 8;
  const size_t bands = static_cast<size_t>(bandStride_) - 1;
  int key = 0;
  int band = 0;
  guessByKey_ = true;
  for (size_t i = 1; i < keyOrder_.size(); ++i) {
    const int a = keyOrder_[i - 1];
    const int b = keyOrder_[i];
    if (larger(a, b)) {
      ++key;
      band = static_cast<int>(i * bands / keyOrder_.size());
    } else if (guess_[static_cast<size_t>(a)] != guess_[static_cast<size_t>(b)]) {
      guessByKey_ = false;
    }
    key_[static_cast<size_t>(b)] = key;
    band_[static_cast<size_t>(b) - 1] = static_cast<quint8>(band);
  }
}

QString FastEngine::Prepare() {
  if (pool::IsSurvivorPool(work_)) return QStringLiteral("a survivor pool");
  workers_ = std::make_unique<Workers>(options_.Threads > 0 ? std::min(options_.Threads, 64) : WorkersFor(work_, out_));
  if (!ParseScenarios()) return QStringLiteral("a scenario that is not all winners");
  players_ = std::max(work_.PlayerCount, 0);
  if (players_ < 1) return QStringLiteral("no players");
  padded_ = (players_ + kLane - 1) / kLane * kLane;
#ifdef SCORING_WIDE_STEPS
  // The eight-lane steps keep two places in one word.
  wide_ = options_.WideSteps && __builtin_cpu_supports("avx2") && players_ < 0x8000;
  sixteen_ = wide_ && options_.WidestLanes >= 16 && __builtin_cpu_supports("avx512f");
#endif
  rules_ = DecodeRules(work_);
  if (games_.HeadToHead) {
    // Results beyond the round would be scored from the scenario's winners.
    const int last = HeadToHeadRoundGames(games_.Stage).back().Game;
    for (int game = last + 1; game <= 63; ++game) {
      if (work_.SavedResults[static_cast<size_t>(game - 1)] != bracket::NotPlayedCode(game) ||
          work_.SavedResults[static_cast<size_t>(63 + game)] != bracket::NotPlayedCode(game)) {
        return QStringLiteral("results beyond the round");
      }
    }
  }
  baseRules_ = rules_;
  for (const int game : games_.Games) {
    baseRules_.Results[static_cast<size_t>(game)] = static_cast<qint16>(bracket::NotPlayedCode(game));
  }
  for (int game = 1; game <= 63; ++game) {
    straight_[static_cast<size_t>(game)] = static_cast<qint16>(work_.Pairings.Winner(game));
    snapshot_[static_cast<size_t>(game)] = static_cast<qint16>(bracket::JudgedSnapshotResult(game, work_));
  }
  if (!FindOutcomes()) return QStringLiteral("a game whose teams are not known");
  PrepareTieBreaks();
  // A champion's standing is only known here when the final is a scenario game.
  if (!none_ && finalIndex_ < 0) {
    for (size_t k = 1; k <= 3; ++k) {
      const bool used = k == 1 || (k == 2 && second_) || (k == 3 && third_);
      if (used && types_[k] == 2) return QStringLiteral("a champion tie breaker before the final");
    }
  }
  return QString();
}

void FastEngine::NewScratch(Scratch& x) {
  x.Level.assign(static_cast<size_t>(gameCount_), std::vector<qint32>(static_cast<size_t>(padded_), 0));
  x.Level[0] = constant_;
  x.Previous.assign(static_cast<size_t>(gameCount_), -1);
  x.Totals.assign(static_cast<size_t>(padded_), 0);
  const size_t rows = static_cast<size_t>(players_) + 1;
  x.Order.assign(rows, 0);
  x.Place.assign(rows, 0);
  x.Tied.assign(rows, 0);
  x.Vals.assign(rows, Values{});
  x.Marked.assign(static_cast<size_t>(padded_) / 64 + 1, 0);
  x.Wanted.assign(rows, 0);
  x.Members.assign(rows / 64 + 1, 0);
  x.Below.assign(rows / 64 + 1, 0);
  x.Row.assign(static_cast<size_t>(padded_), Outcome{});
  x.TieRow.assign(static_cast<size_t>(padded_), TieOutcome{});
  x.FlaggedBest.assign(static_cast<size_t>(padded_) / 64 + 1, 0);
  x.FlaggedWorst.assign(static_cast<size_t>(padded_) / 64 + 1, 0);
  x.Flagged.assign(static_cast<size_t>(padded_) / 64 + 1, 0);
  if (pending_) {
    x.RowGuess.assign(rows, 0);
    x.Spread.assign(rows, 0);
    x.Low.assign(rows, 0);
    x.High.assign(rows, 0);
    x.Ranged.assign(rows, 0);
  }
  x.Engine = std::make_unique<State>();
  if (!nonlinear_.empty()) x.Adjuster = std::make_unique<GameScorer>(work_, rules_, *x.Engine);
  x.Tally = std::make_unique<State>();
}

// dst = a + b over the padded player columns, in chunks of fixed length.
__attribute__((target_clones("avx512f", "avx2", "default"))) void AddColumns(qint32* __restrict dst,
                                                                           const qint32* __restrict a,
                                                                           const qint32* __restrict b, int padded) {
  for (int i = 0; i < padded; i += kLane) {
    for (int k = 0; k < kLane; ++k) dst[i + k] = a[i + k] + b[i + k];
  }
}

// The least and the largest of v[0..n), n > 0, four at a time; the processor's own wider
// steps where it has them.
__attribute__((target_clones("avx2", "default"))) void TotalsRange(const qint32* v, int n, qint32* low,
                                                                    qint32* high) {
  using Four = qint32 __attribute__((vector_size(16)));
  Four lo = {v[0], v[0], v[0], v[0]};
  Four hi = lo;
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    Four x;
    std::memcpy(&x, v + i, sizeof x);
    lo = x < lo ? x : lo;
    hi = x > hi ? x : hi;
  }
  qint32 l = std::min(std::min(lo[0], lo[1]), std::min(lo[2], lo[3]));
  qint32 h = std::max(std::max(hi[0], hi[1]), std::max(hi[2], hi[3]));
  for (; i < n; ++i) {
    l = std::min(l, v[i]);
    h = std::max(h, v[i]);
  }
  *low = l;
  *high = h;
}

// AddColumns, and the least and the largest of the first n sums (0 < n <= padded).
__attribute__((target_clones("avx2", "default"))) void AddColumnsRange(qint32* __restrict dst,
                                                                       const qint32* __restrict a,
                                                                       const qint32* __restrict b, int padded,
                                                                       int n, qint32* low, qint32* high) {
  using Eight = qint32 __attribute__((vector_size(32)));
  const int whole = n / kLane * kLane;
  qint32 l = a[0] + b[0];
  qint32 h = l;
  Eight lo = l - Eight{};
  Eight hi = lo;
  int i = 0;
  for (; i < whole; i += 8) {
    Eight x;
    Eight y;
    std::memcpy(&x, a + i, sizeof x);
    std::memcpy(&y, b + i, sizeof y);
    x += y;
    std::memcpy(dst + i, &x, sizeof x);
    lo = x < lo ? x : lo;
    hi = x > hi ? x : hi;
  }
  for (int k = 0; k < 8; ++k) {
    l = std::min(l, lo[k]);
    h = std::max(h, hi[k]);
  }
  for (; i < padded; ++i) {
    dst[i] = a[i] + b[i];
    if (i < n) {
      l = std::min(l, dst[i]);
      h = std::max(h, dst[i]);
    }
  }
  *low = l;
  *high = h;
}

void FastEngine::Totals(qint32 s, Scratch& x) {
  const quint8* o = &outcome_[static_cast<size_t>(s) * gameCount_];
  // Consecutive scenarios share their leading games: only the sums past the first
  // game whose outcome changed are made again.
  const int last = gameCount_ - 1;
  int from = last;
  for (int j = 0; j < last; ++j) {
    if (x.Previous[static_cast<size_t>(j)] != o[j]) {
      from = j;
      break;
    }
  }
  for (int j = from; j < last; ++j) {
    AddColumns(x.Level[static_cast<size_t>(j) + 1].data(), x.Level[static_cast<size_t>(j)].data(),
               columns_[static_cast<size_t>(j)].data() + size_t{o[j]} * padded_, padded_);
    x.Previous[static_cast<size_t>(j)] = o[j];
  }
  const qint32* level = x.Level[static_cast<size_t>(last)].data();
  const qint32* column = columns_[static_cast<size_t>(last)].data() + size_t{o[last]} * padded_;
  const size_t nl = nonlinear_.size();
  // The range of the totals comes with the last sums, unless some are adjusted after.
  if (nl == 0) {
    AddColumnsRange(x.Totals.data(), level, column, padded_, players_, &x.TotalRange[0], &x.TotalRange[1]);
    return;
  }
  AddColumns(x.Totals.data(), level, column, padded_);
  for (size_t k = 0; k < nl; ++k) {
    GameScorer::Points raw = nlBase_[k];
    for (int j = 0; j < gameCount_; ++j) {
      const GameScorer::Points& award = nlColumns_[static_cast<size_t>(j)][size_t{o[j]} * nl + k];
      for (size_t kind = 0; kind < 4; ++kind) raw[kind] += award[kind];
    }
    x.Totals[static_cast<size_t>(nonlinear_[k]) - 1] = x.Adjuster->AdjustedTotal(nonlinear_[k], raw);
  }
  TotalsRange(x.Totals.data(), players_, &x.TotalRange[0], &x.TotalRange[1]);
}

Values FastEngine::TieValues(int player, const quint8* o) const {
  Values v{};
  if (none_) return v;
  std::array<int, 7> c{};
  if (needCounts_) {
    const size_t index = static_cast<size_t>(player) - 1;
    const auto& base = baseCorrect_[index];
    for (size_t k = 1; k <= 5; ++k) c[k] = base[k];
    for (int j = 0; j < gameCount_; ++j) {
      const size_t column = static_cast<size_t>(column_[static_cast<size_t>(j)]);
      const quint8 bit = correct_[static_cast<size_t>(j)][size_t{o[j]} * padded_ + index];
      if (column <= 5) c[column] += bit;
      if (column == 6) c[6] = bit;
    }
  }
  const auto value = [&](int type) -> float {
    switch (type) {
      case 1: return type1_[static_cast<size_t>(player)];
      case 2: return static_cast<float>(c[6]);
      case 3: case 4: case 5: case 6: case 7: return static_cast<float>(c[static_cast<size_t>(8 - type)]);
      case 8: {
        int correct = 0;
        if (rules_.BracketPool) {
          correct = c[1] + c[2] + c[3] + c[4] + c[5];
        } else {
          const int column = rules_.FirstColumn();
          correct = column <= 5 ? c[static_cast<size_t>(column)] : 0;
        }
        if (c[6] == 1) ++correct;
        return decided_ != 0 ? static_cast<float>(static_cast<double>(correct) / decided_) : 0.0f;
      }
      default: return 0;
    }
  };
  v[1] = value(types_[1]);
  v[2] = second_ ? value(types_[2]) : 0;
  v[3] = third_ ? value(types_[3]) : 0;
  return v;
}

// Orders rows first..last of one total as the standings do: by tie-break values, largest
// first, rows of equal values where the selection with exchange leaves them.
void FastEngine::OrderGroup(int first, int last, Scratch& x) const {
  int* rows = x.Order.data();
  const auto& vals = x.Vals;
  const auto smaller = [&vals](int a, int b) {
    const Values& p = vals[static_cast<size_t>(a)];
    const Values& q = vals[static_cast<size_t>(b)];
    for (size_t k = 1; k <= 3; ++k) {
      if (p[k] != q[k]) return p[k] < q[k];
    }
    return false;
  };
  // The selection with exchange itself, for the small groups that are the rule.
  const auto select = [&] {
    for (int a = first; a < last; ++a) {
      for (int g = a + 1; g <= last; ++g) {
        if (smaller(rows[a], rows[g])) std::swap(rows[a], rows[g]);
      }
    }
  };
  if (last - first < 16) {
    select();
    return;
  }
  bool allEqual = true;
  for (int r = first + 1; r <= last && allEqual; ++r) allEqual = vals[static_cast<size_t>(rows[r])] == vals[static_cast<size_t>(rows[first])];
  if (allEqual) return;
  const auto byValues = [&smaller](int a, int b) { return smaller(b, a); };
  if (!pending_) {
    // Only the places are read, and rows of equal values share theirs.
    std::sort(rows + first, rows + last + 1, byValues);
    return;
  }
  // Inside a tie of a pending total the order of equal rows decides their tie spreads: the
  // rows by values, then each run of equal values as the selection leaves it.
  const int n = last - first + 1;
  x.Sorted.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) x.Sorted[static_cast<size_t>(i)] = i;
  // By values, then first order: std::sort then leaves what a stable sort would, unallocated.
  std::sort(x.Sorted.begin(), x.Sorted.end(), [&](int a, int b) {
    if (byValues(rows[first + a], rows[first + b])) return true;
    if (byValues(rows[first + b], rows[first + a])) return false;
    return a < b;
  });
  x.Group.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) x.Group[static_cast<size_t>(i)] = rows[first + x.Sorted[static_cast<size_t>(i)]];
  int* group = x.Group.data();
  x.Exchange.Arrange(group, x.Sorted.data(), n, [&](int a, int b) { return !smaller(group[b], group[a]); });
  std::copy(x.Group.begin(), x.Group.end(), rows + first);
}

// The standings order of a scenario seen by the walk over pending ties. Rows stand for
// their players; what the walk finds is kept by row and handed to the players after.
class RowsWalk {
 public:
  RowsWalk(int rows, const int* guess, const int* place, quint8* tied, qint16* spread, qint16* low, qint16* high,
           quint8* ranged)
      : rows_(rows), guess_(guess), place_(place), tied_(tied), spread_(spread), low_(low), high_(high), ranged_(ranged) {}
  int Rows() const { return rows_; }
  int Guess(int r) const { return guess_[r]; }
  int PlaceNumber(int r) const { return place_[r]; }
  bool Tied(int r) const { return tied_[r] != 0; }
  int Player(int r) const { return r; }
  void Untie(int r) { tied_[r] = 0; }
  void SetRange(int r, int low, int high) {
    ranged_[r] = 1;
    low_[r] = static_cast<qint16>(low);
    high_[r] = static_cast<qint16>(high);
  }
  void SetNoHighEnd(int r) { high_[r] = static_cast<qint16>(kNoHighEnd); }
  void SetSpread(int r, int spread) { spread_[r] = static_cast<qint16>(spread); }

 private:
  int rows_;
  const int* guess_;
  const int* place_;
  quint8* tied_;
  qint16* spread_;
  qint16* low_;
  qint16* high_;
  quint8* ranged_;
};

// The walk over one pending tie placed by keys (its last row `last`): it writes straight
// into the players' outcomes. The rows past the tie are read for their guesses only, which
// the keys give before the exchange arranges them; their places are later ones.
class TieWalk {
 public:
  TieWalk(int rows, int last, const int* order, const int* guess, const int* place, quint8* tied, Outcome* outcomes,
          TieOutcome* ties)
      : rows_(rows), last_(last), order_(order), guess_(guess), place_(place), tied_(tied), outcomes_(outcomes),
        ties_(ties) {}
  int Rows() const { return rows_; }
  int Guess(int r) const { return guess_[order_[r]]; }
  int PlaceNumber(int r) const { return r <= last_ ? place_[r] : last_ + 1; }
  bool Tied(int r) const { return r <= last_ && tied_[r] != 0; }
  int Player(int r) const { return order_[r]; }
  void Untie(int r) {
    tied_[r] = 0;
    outcomes_[order_[r] - 1].Marks &= static_cast<quint16>(~Outcome::kTied);
  }
  void SetRange(int player, int low, int high) {
    outcomes_[player - 1].Marks |= Outcome::kRanged;
    ties_[player - 1] = TieOutcome{static_cast<qint16>(low), static_cast<qint16>(high)};
  }
  void SetNoHighEnd(int player) { ties_[player - 1].High = static_cast<qint16>(kNoHighEnd); }
  void SetSpread(int player, int spread) {
    quint16& marks = outcomes_[player - 1].Marks;
    marks = static_cast<quint16>((marks & ~Outcome::kSpread) | (spread & Outcome::kSpread));
  }

 private:
  int rows_;
  int last_;
  const int* order_;
  const int* guess_;
  const int* place_;
  quint8* tied_;
  Outcome* outcomes_;
  TieOutcome* ties_;
};

// From the players counted by total and band (Bands): each total's players (Count) and
// first row (Start), and for each total and band the best place and the worst place with its
// spread that its players can have (Bounds), from the rows they may stand in: a player's row
// in his tie lies in first + [before, through), the players of larger bands before him, those
// of smaller ones after. Pending, the tie shares its first row and he can drop from his row
// to its far end; else he shares the first row of his key's run.
void FastEngine::RowBounds(Scratch& x, qint64 range, qint32 low) const {
  const int stride = bandStride_;
  const size_t cells = static_cast<size_t>(x.CellRows) * stride;
  const size_t at = static_cast<size_t>(qint64{low} - x.CellLow) * stride;
  x.Count.resize(static_cast<size_t>(range));
  x.Start.resize(static_cast<size_t>(x.CellRows));  // laid out as Bands
  x.Bounds.resize(cells * 2);
  int* count = x.Count.data();
  int* start = x.Start.data() + (qint64{low} - x.CellLow);
  const int* bands = x.Bands.data() + at;
  int* least = x.Bounds.data() + at;
  int* most = x.Bounds.data() + cells + at;
  std::copy_n(x.TotalCount.data() + (qint64{low} - x.CellLow), range, count);
#ifdef SCORING_WIDE_STEPS
  if (wide_) {  // the bands are a multiple of eight
    BoundsEights(bands, range, stride, pending_, count, start, least);
    return;
  }
#endif
  int row = 1;
  for (qint64 t = range - 1; t >= 0; --t) {
    const int* b = bands + t * stride;
    const int k = count[t];
    start[t] = row;
    const int first = row;
    row += k;
    if (k == 0) continue;  // no player reads its cells
    int* l = least + t * stride;
    int* m = most + t * stride;
    int before = 0;
    if (pending_) {
      for (int j = 0; j < stride; ++j) {
        const int through = before + b[j];
        l[j] = first;
        m[j] = first + std::max(k - 1 - before, through - 1);
        before = through;
      }
    } else {
      for (int j = 0; j < stride; ++j) {
        const int through = before + b[j];
        l[j] = first + before;
        m[j] = first + through - 1;
        before = through;
      }
    }
  }
}

// Each player's cell (see FlagInput) into Counted, and Bands, TotalCount and KeyTotals
// brought up to date with them: from the worker's last scenario only the players whose total
// changed move. They are laid out afresh, with room either side, when the totals leave them.
void FastEngine::CountCells(Scratch& x, qint64 range, qint32 low) {
  const int n = players_;
  const int stride = bandStride_;
  const qint64 high = low + range - 1;
  if (x.CellRows == 0 || low < x.CellLow || high >= x.CellLow + x.CellRows) {
    const qint64 slack = std::min<qint64>(range / 2 + 8, 1024);
    const qint64 below = std::min<qint64>(slack, qint64{low} - std::numeric_limits<qint32>::min());
    const qint64 above = std::min<qint64>(slack, std::numeric_limits<qint32>::max() - high);
    x.CellLow = static_cast<qint32>(low - below);
    x.CellRows = range + below + above;
    x.Bands.assign(static_cast<size_t>(x.CellRows) * stride, 0);
    x.TotalCount.assign(static_cast<size_t>(x.CellRows), 0);
    x.Counted.assign(static_cast<size_t>(n), -1);
    x.KeyTotals.resize(static_cast<size_t>(n));
  }
  const qint32* totals = x.Totals.data();
  const quint8* band = band_.data();
  const CellCounts counts{x.Counted.data(), x.Bands.data(), x.TotalCount.data(), rank_.data(), x.KeyTotals.data()};
  int begin = 0;
#ifdef SCORING_WIDE_STEPS
  if (sixteen_) {
    begin = MoveCellsSixteens(totals, band, n, x.CellLow, stride, counts);
  } else if (wide_) {
    begin = MoveCellsEights(totals, band, n, x.CellLow, stride, counts);
  }
#endif
  for (int i = begin; i < n; ++i) {
    const int total = totals[i] - x.CellLow;
    const int cell = total * stride + band[i];
    if (cell != counts.Counted[i]) counts.Move(i, cell, total);
  }
}

// Rows by total, highest first and equal totals in player order, as the standings order
// them. Without tie breaking or a pending total only the places are needed: they are
// written at once for the players in `written` (see bestAt_) and the answer is true. With
// keys that stay the same in every scenario, each total's rows come by key instead
// (ByKeys).
bool FastEngine::OrderByTotal(Scratch& x, Outcome* outcomes, std::vector<int>& written) {
  const int n = players_;
  x.ByKeys = false;
  const qint32* totals = x.Totals.data();
  const qint32 low = x.TotalRange[0];
  const qint32 high = x.TotalRange[1];
  const qint64 range = qint64{high} - low + 1;
  if (range > qint64{4} * n + 65536) {
    for (int r = 1; r <= n; ++r) x.Order[static_cast<size_t>(r)] = r;
    std::stable_sort(x.Order.begin() + 1, x.Order.end(), [totals](int a, int b) { return totals[a - 1] > totals[b - 1]; });
    return false;
  }
  if (constantKeys_) {
    // Each player's cell (total and band) counted; the totals' rows and bounds from those.
    CountCells(x, range, low);
    RowBounds(x, range, low);
    // The rows by key, from each player's total in key order (as Start, from CellLow).
    const int* keyed = x.KeyTotals.data();
    const int* order = keyOrder_.data();
    int* start = x.Start.data();
    int* rows = x.Order.data();
    for (int r = 0; r < n; ++r) {
      const auto row = static_cast<unsigned>(start[static_cast<unsigned>(keyed[r])]++);
      rows[row] = order[r];
    }
    x.ByKeys = true;
    x.LowTotal = low;
    return false;
  }
  x.Count.assign(static_cast<size_t>(range), 0);
  int* count = x.Count.data();
  for (int i = 0; i < n; ++i) ++count[totals[i] - low];
  // Start[t]: the first row of total low + t.
  x.Start.resize(static_cast<size_t>(range));
  int row = 1;
  for (qint64 t = range - 1; t >= 0; --t) {
    x.Start[static_cast<size_t>(t)] = row;
    row += x.Count[static_cast<size_t>(t)];
  }
  if (none_ && !pending_) {
    // A place shared by the whole total, with no spread: written where the fold may need it.
    const qint32* bestAt = x.BestBound;
    written.clear();
    for (int i = 0; i < n; ++i) {
      const size_t t = static_cast<size_t>(totals[i] - low);
      const int first = x.Start[t];
      if (first <= bestAt[i] || MayReachWorst(x, i, first, totals[i])) {
        outcomes[i] = Outcome::Of(totals[i], first, 0, x.Count[t] > 1, false);
        written.push_back(i);
      }
    }
    return true;
  }
  for (int i = 0; i < n; ++i) x.Order[static_cast<size_t>(x.Start[static_cast<size_t>(totals[i] - low)]++)] = i + 1;
  return false;
}

// The flags of every player (see FlagOutput) from the scenario's Bounds, and Needed, Many and
// Listed of their totals: his flags, his count, his bit.
void FastEngine::FlagPlayers(Scratch& x) const {
  const size_t cells = static_cast<size_t>(x.CellRows) * static_cast<size_t>(bandStride_);
  const FlagInput in{x.Totals.data(),
                     x.Counted.data(),
                     x.Bounds.data(),
                     x.Bounds.data() + cells,
                     wide_ ? x.Bounds.data() : nullptr,
                     x.BestBound,
                     x.WorstBound,
                     x.WorstPointsBound,
                     x.CellLow};
  const size_t words = x.Flagged.size();
  std::memset(x.FlaggedBest.data(), 0, words * sizeof(std::uint64_t));
  std::memset(x.FlaggedWorst.data(), 0, words * sizeof(std::uint64_t));
  const FlagOutput out{x.FlaggedBest.data(), x.FlaggedWorst.data()};
  int begin = 0;
#ifdef SCORING_WIDE_STEPS
  if (sixteen_) {
    begin = FlagSixteens(in, players_, out);
  } else if (wide_) {
    begin = FlagEights(in, players_, out);
  }
#endif
  FlagFrom(in, begin, players_, out);
  // Few players are flagged: each one's flags go to his total.
  quint8* needed = x.Needed.data();
  int* many = x.Many.data();
  std::uint64_t* listed = x.Listed.data();
  const qint32* totals = x.Totals.data();
  for (size_t w = 0; w < words; ++w) {
    const std::uint64_t best = x.FlaggedBest[w];
    const std::uint64_t worst = x.FlaggedWorst[w];
    x.Flagged[w] = best | worst;
    for (std::uint64_t bits = best | worst; bits != 0; bits &= bits - 1) {
      const int j = std::countr_zero(bits);
      const auto need = static_cast<quint8>((((best >> j) & 1) != 0 ? kNeedsBest : 0) | ((worst >> j) & 1));
      const int t = totals[w * 64 + static_cast<size_t>(j)] - x.LowTotal;
      needed[t] |= need;
      ++many[t];
      listed[t / 64] |= std::uint64_t{1} << (t % 64);
    }
  }
}

// Places every total's rows, which come by key, for the players whose fold may need the
// scenario (see bestAt_): their indexes go to `written`. A tie with a player who may reach
// his best is placed exactly: the runs of equal keys as the selection leaves them, places
// shared by equal keys, or by the whole tie while the total breaker is pending; and walked.
// A pending tie whose players can only reach their worst gets the spreads and marks.
void FastEngine::PlaceByKeys(Scratch& x, Outcome* outcomes, TieOutcome* ties, std::vector<int>& written) {
  const int n = players_;
  const qint32* totals = x.Totals.data();
  const int* count = x.Count.data();
  // The row past each total's rows, as OrderByTotal leaves it.
  const int* past = x.Start.data() + (qint64{x.LowTotal} - x.CellLow);
  const size_t range = x.Count.size();
  // Without guesses that follow the keys, a walk reads rows of later ties only as arranged.
  const bool filter = !pending_ || guessByKey_;
  const size_t words = (range + 63) / 64;
  x.Needed.resize(range);
  x.Many.resize(range);
  x.Listed.resize(words);
  quint8* needed = x.Needed.data();
  std::memset(needed, filter ? 0 : kNeedsBest, range);
  std::memset(x.Many.data(), 0, range * sizeof(int));
  std::memset(x.Listed.data(), filter ? 0 : 0xff, words * sizeof(std::uint64_t));
  FlagPlayers(x);
  std::uint64_t* marked = x.Marked.data();
  const auto mark = [marked](int index) { marked[index / 64] |= std::uint64_t{1} << (index % 64); };
  x.Ties.clear();
  x.TieStops.clear();
  const auto place = [&](size_t t) {
    const int k = count[t];
    const int first = past[t] - k;
    if (k == 1) {
      const int p = x.Order[static_cast<size_t>(first)];
      outcomes[p - 1] = Outcome::Of(totals[p - 1], first, 0, false, false);
      mark(p - 1);
    } else if ((needed[t] & kNeedsBest) != 0 || !pending_) {
      x.TieStops.push_back(PlaceKeyedTie(first, past[t] - 1, x));
      x.Ties.push_back(static_cast<int>(t));
    } else {
      PlaceWorstTie(first, past[t] - 1, x, outcomes);
    }
  };
  // The needed totals, highest first (every total when all are needed).
  for (size_t w = words; w-- > 0;) {
    for (std::uint64_t bits = x.Listed[w]; bits != 0;) {
      const int b = 63 - std::countl_zero(bits);
      bits &= ~(std::uint64_t{1} << b);
      const size_t t = w * 64 + static_cast<size_t>(b);
      if (t < range && count[t] > 0) place(t);
    }
  }
  for (size_t at = 0; at < x.Ties.size(); ++at) {
    const int t = x.Ties[at];
    const int last = past[t] - 1;
    const int first = last - count[t] + 1;
    // Only the wanted rows are written: the others may stand in another's row.
    const int stop = x.TieStops[at];
    for (int r = first; r <= stop; ++r) {
      const size_t row = static_cast<size_t>(r);
      if (x.Wanted[row] == 0) continue;
      const int p = x.Order[row];
      outcomes[p - 1] = Outcome::Of(totals[p - 1], x.Place[row], 0, x.Tied[row] != 0, false);
      mark(p - 1);
    }
    if (!pending_) continue;
    // The walk goes as far as the last wanted row.
    TieWalk walk(n, last, x.Order.data(), guess_.data(), x.Place.data(), x.Tied.data(), outcomes, ties);
    WalkPendingTie(walk, first, overIsOut_, last, stop);
  }
  // The marks into the list, in player order.
  written.clear();
  for (size_t w = 0; w < x.Marked.size(); ++w) {
    for (std::uint64_t bits = marked[w]; bits != 0; bits &= bits - 1) {
      written.push_back(static_cast<int>(w * 64) + std::countr_zero(bits));
    }
    marked[w] = 0;
  }
}

// The runs of equal keys of rows first..last (one total, by key) into the order the
// selection leaves them, those of Wanted rows up to the last such row `stop`. Its bit
// counts take a good part of a long tie's time: with the eight-lane steps (whose
// processors all have it) they use the processor's count.
void FastEngine::ArrangeKeyedTie(int first, int last, int stop, Scratch& x) const {
  if (wide_) {
    ArrangeKeyedTieCounted(first, last, stop, x);
  } else {
    ArrangeKeyedTieWith<false>(first, last, stop, x);
  }
}

void FastEngine::ArrangeKeyedTieCounted(int first, int last, int stop, Scratch& x) const {
  ArrangeKeyedTieWith<true>(first, last, stop, x);
}

template <bool Counted>
inline void FastEngine::ArrangeKeyedTieWith(int first, int last, int stop, Scratch& x) const {
  const int* key = key_.data();
  int* rows = x.Order.data() + first;
  const int k = last - first + 1;
  const quint8* wanted = x.Wanted.data() + first;
  // The runs past the last wanted one (row `stop`) are left alone.
  stop -= first - 1;
  // Each row's place among the tie's players in player order, which the selection starts
  // from: the tie's players as bits by player number, counted below each.
  std::uint64_t* bits = x.Members.data();
  int* below = x.Below.data();
  size_t from = x.Members.size();
  size_t to = 0;
  for (int i = 0; i < k; ++i) {
    const auto p = static_cast<size_t>(rows[i]);
    bits[p / 64] |= std::uint64_t{1} << (p % 64);
    from = std::min(from, p / 64);
    to = std::max(to, p / 64);
  }
  int count = 0;
  for (size_t w = from; w <= to; ++w) {
    below[w] = count;
    count += ExchangeOrder::Ones<Counted>(bits[w]);
  }
  x.Positions.resize(static_cast<size_t>(k));
  for (int i = 0; i < stop; ++i) {
    const auto p = static_cast<size_t>(rows[i]);
    x.Positions[static_cast<size_t>(i)] =
        below[p / 64] + ExchangeOrder::Ones<Counted>(bits[p / 64] & ((std::uint64_t{1} << (p % 64)) - 1));
  }
  std::fill(bits + from, bits + to + 1, std::uint64_t{0});
  x.Exchange.Arrange<Counted>(
      rows, x.Positions.data(), k, [rows, key](int i, int j) { return key[rows[i]] == key[rows[j]]; },
      [wanted](int begin) { return wanted[begin] != 0; }, stop);
}

// Which runs of equal keys of a pending tie (rows first..last, by key) hold a player whose
// fold may need the scenario from some row of the run: Wanted of their rows. The place is
// the tie's first row; the spread is largest at one end of the run (see WalkPendingTie).
// Only the runs of players the first pass flagged are looked at: its bound holds the run's.
// Returns the last wanted row (0: none), Wanted being left as it was past it; *several:
// a wanted run has several rows.
int FastEngine::WantRuns(int first, int last, Scratch& x, bool* several) const {
  const int* key = key_.data();
  const int* rows = x.Order.data();
  const qint32* bestAt = x.BestBound;
  const qint32* totals = x.Totals.data();
  const std::uint64_t* flaggedBits = x.Flagged.data();
  // Player indexes are never negative: unsigned, the word and the bit need no sign step.
  const auto flagged = [flaggedBits](int i) {
    const auto u = static_cast<unsigned>(i);
    return ((flaggedBits[u / 64] >> (u % 64)) & 1) != 0;
  };
  quint8* wanted = x.Wanted.data();
  const int k = last - first + 1;
  const auto spread = [k](int l) { return 2 * l <= k ? k - l : l - 1; };
  int end = first;  // the rows before it are Wanted as they should be
  *several = false;
  // The scan ends with the tie's last flagged player.
  int left = x.Many[static_cast<size_t>(totals[rows[first] - 1] - x.LowTotal)];
  for (int r = first; r <= last && left > 0; ++r) {
    if (!flagged(rows[r] - 1)) continue;
    const int own = key[rows[r]];
    int a = r;
    while (a > first && key[rows[a - 1]] == own) --a;
    int b = r;
    while (b < last && key[rows[b + 1]] == own) ++b;
    const int most = first + std::max(spread(a - first + 1), spread(b - first + 1));
    bool want = false;
    for (int q = r; q <= b; ++q) {
      const int i = rows[q] - 1;
      if (!flagged(i)) continue;
      --left;
      want = want || first <= bestAt[i] || MayReachWorst(x, i, most, totals[i]);
    }
    if (want) {
      std::fill(wanted + end, wanted + a, quint8{0});
      std::fill(wanted + a, wanted + b + 1, quint8{1});
      *several = *several || b > a;
      end = b + 1;
    }
    r = b;
  }
  return end - 1 >= first ? end - 1 : 0;
}

// Rows first..last of one total, by key, placed. Equal keys share their place unless the
// total is pending, so only then are the wanted runs arranged (the walk hands each row's
// spread and range to the player standing there). Returns the last wanted row (0: none).
int FastEngine::PlaceKeyedTie(int first, int last, Scratch& x) const {
  const int* key = key_.data();
  int stop = last;
  if (!pending_) {
    std::fill(x.Wanted.begin() + first, x.Wanted.begin() + last + 1, 1);
  } else {
    bool several = false;
    stop = WantRuns(first, last, x, &several);
    if (several) ArrangeKeyedTie(first, last, stop, x);
    // One place for the whole tie.
    std::fill(x.Place.begin() + first, x.Place.begin() + last + 1, first);
    std::fill(x.Tied.begin() + first, x.Tied.begin() + last + 1, quint8{1});
    return stop;
  }
  x.Place[static_cast<size_t>(first)] = first;
  x.Tied[static_cast<size_t>(first)] = 0;
  int place = first;
  for (int r = first + 1; r <= last; ++r) {
    const size_t row = static_cast<size_t>(r);
    if (key[x.Order[row]] == key[x.Order[row - 1]]) {
      x.Tied[row - 1] = 1;
      x.Tied[row] = 1;
      x.Place[row] = place;
    } else {
      x.Tied[row] = 0;
      x.Place[row] = r;
      place = r;
    }
  }
  return stop;
}

// A tie of a pending total (rows first..last, by key) none of whose players can reach his
// best: only the worst is folded, which reads the place, its spread and the mark. The
// spread follows the row (see WalkPendingTie), the mark the guesses beside it, which the
// keys give; so the rows are arranged only when a player in a run of equal keys may reach
// his worst from some row of the run.
void FastEngine::PlaceWorstTie(int first, int last, Scratch& x, Outcome* outcomes) const {
  const int* rows = x.Order.data();
  const int* guess = guess_.data();
  const int k = last - first + 1;
  const auto spread = [k](int l) { return 2 * l <= k ? k - l : l - 1; };
  bool several = false;
  const int stop = WantRuns(first, last, x, &several);
  if (stop == 0) return;
  if (several) ArrangeKeyedTie(first, last, stop, x);
  const int n = players_;
  const auto guessAt = [rows, guess](int r) { return guess[rows[r]]; };
  for (int r = first; r <= stop; ++r) {
    if (x.Wanted[static_cast<size_t>(r)] == 0) continue;
    const int p = rows[r];
    const int sp = spread(r - first + 1);
    if (!MayReachWorst(x, p - 1, first + sp, x.Totals[static_cast<size_t>(p) - 1])) continue;
    const int g = guessAt(r);
    bool single = false;
    if (r == first) {
      single = g != guessAt(r + 1);
    } else if (r >= n) {
      single = g != guessAt(r - 1);
    } else {
      single = g != guessAt(r - 1) && g != guessAt(r + 1);
    }
    outcomes[p - 1] = Outcome::Of(x.Totals[static_cast<size_t>(p) - 1], first, sp, !single, false);
    x.Marked[static_cast<size_t>(p - 1) / 64] |= std::uint64_t{1} << ((p - 1) % 64);
  }
}

// Places rows first..last, which share a total, by their tie-break values.
void FastEngine::PlaceTiedGroup(int first, int last, const quint8* outcome, Scratch& x) const {
  if (none_) {
    for (int r = first; r <= last; ++r) {
      x.Place[static_cast<size_t>(r)] = first;
      x.Tied[static_cast<size_t>(r)] = 1;
    }
    return;
  }
  for (int r = first; r <= last; ++r) {
    const int p = x.Order[static_cast<size_t>(r)];
    x.Vals[static_cast<size_t>(p)] = TieValues(p, outcome);
  }
  OrderGroup(first, last, x);
  // A pending total breaker orders the rows but does not separate them.
  int place = first;
  for (int r = first + 1; r <= last; ++r) {
    const Values& a = x.Vals[static_cast<size_t>(x.Order[static_cast<size_t>(r)])];
    const Values& b = x.Vals[static_cast<size_t>(x.Order[static_cast<size_t>(r) - 1])];
    bool tied = true;
    for (size_t k = 1; k <= 3 && tied; ++k) {
      if (!masked_[k] && a[k] != b[k]) tied = false;
    }
    if (tied) {
      x.Tied[static_cast<size_t>(r) - 1] = 1;
      x.Tied[static_cast<size_t>(r)] = 1;
      x.Place[static_cast<size_t>(r)] = place;
    } else {
      x.Tied[static_cast<size_t>(r)] = 0;
      x.Place[static_cast<size_t>(r)] = r;
      place = r;
    }
  }
}

// Every player's outcome from the placed rows, after the walk over pending ties.
void FastEngine::WriteOutcomes(Scratch& x, Outcome* outcomes, TieOutcome* ties) {
  const int n = players_;
  const qint32* totals = x.Totals.data();
  if (!pending_) {
    for (int r = 1; r <= n; ++r) {
      const size_t row = static_cast<size_t>(r);
      const int p = x.Order[row];
      outcomes[p - 1] = Outcome::Of(totals[p - 1], x.Place[row], 0, x.Tied[row] != 0, false);
    }
    return;
  }
  for (int r = 1; r <= n; ++r) x.RowGuess[static_cast<size_t>(r)] = guess_[static_cast<size_t>(x.Order[static_cast<size_t>(r)])];
  std::fill(x.Spread.begin(), x.Spread.end(), 0);
  std::fill(x.Ranged.begin(), x.Ranged.end(), 0);
  RowsWalk walk(n, x.RowGuess.data(), x.Place.data(), x.Tied.data(), x.Spread.data(), x.Low.data(), x.High.data(),
                x.Ranged.data());
  WalkPendingTies(walk, overIsOut_);
  for (int r = 1; r <= n; ++r) {
    const size_t row = static_cast<size_t>(r);
    const int p = x.Order[row];
    outcomes[p - 1] = Outcome::Of(totals[p - 1], x.Place[row], x.Spread[row], x.Tied[row] != 0, x.Ranged[row] != 0);
    ties[p - 1] = TieOutcome{x.Low[row], x.High[row]};
  }
}

// Returns false when only the players in `written` got their outcomes.
bool FastEngine::PlaceScenario(qint32 s, Scratch& x, Outcome* outcomes, TieOutcome* ties, std::vector<int>& written) {
  Totals(s, x);
  if (OrderByTotal(x, outcomes, written)) return false;
  if (x.ByKeys) {
    PlaceByKeys(x, outcomes, ties, written);
    return false;
  }
  const quint8* outcome = &outcome_[static_cast<size_t>(s) * gameCount_];
  const qint32* totals = x.Totals.data();
  const int n = players_;
  int first = 1;
  while (first <= n) {
    const qint32 total = totals[x.Order[static_cast<size_t>(first)] - 1];
    int last = first;
    while (last < n && totals[x.Order[static_cast<size_t>(last) + 1] - 1] == total) ++last;
    x.Place[static_cast<size_t>(first)] = first;
    x.Tied[static_cast<size_t>(first)] = 0;
    if (last > first) PlaceTiedGroup(first, last, outcome, x);
    first = last + 1;
  }
  WriteOutcomes(x, outcomes, ties);
  return true;
}

// The bounds after folding the scenario just placed, as far as its written outcomes tell:
// a place no later scenario's fold can go below for the best, and a worst it must reach.
void FastEngine::TightenBounds(Scratch& x, qint32 s, bool all) {
  const bool share = share_;
  const auto tighten = [&](int index) {
    const size_t i = static_cast<size_t>(index);
    const Outcome& o = x.Row[i];
    if (o.Place < x.BestAt[i]) {
      x.BestAt[i] = o.Place;
      if (share) Publish(sharedBest_[i], static_cast<quint64>(o.Place), s);
    }
    const int worst = o.Place + o.Spread();
    if (worst > x.WorstAt[i]) {
      x.WorstAt[i] = worst;
      x.WorstPoints[i] = o.Tied() ? o.Points : std::numeric_limits<qint32>::max();
      if (share) Publish(sharedWorst_[i], kWorstFlip - static_cast<quint64>(worst), s);
    }
  };
  if (all) {
    for (int index = 0; index < players_; ++index) tighten(index);
  } else {
    for (const int index : x.List) tighten(index);
  }
}

// The other workers' bounds from scenarios before `before`. A worst taken so leaves its
// points open: any at that place may still be flagged.
void FastEngine::TakeSharedBounds(Scratch& x, qint32 before) const {
  const auto usable = [before](quint64 v) { return static_cast<qint64>(v & 0xffffffffu) < before; };
  for (int index = 0; index < players_; ++index) {
    const size_t i = static_cast<size_t>(index);
    const quint64 b = sharedBest_[i].load(std::memory_order_relaxed);
    if (usable(b) && static_cast<qint32>(b >> 32) < x.BestAt[i]) x.BestAt[i] = static_cast<qint32>(b >> 32);
    const quint64 w = sharedWorst_[i].load(std::memory_order_relaxed);
    if (!usable(w)) continue;
    const auto worst = static_cast<qint32>(kWorstFlip - (w >> 32));
    if (worst > x.WorstAt[i]) {
      x.WorstAt[i] = worst;
      x.WorstPoints[i] = std::numeric_limits<qint32>::max();
    }
  }
}

// One job per batch: its scenarios, then the fold of every block of players through them
// in scenario order. The blocks are handed out in that order, so a fold starts only once
// every scenario is being placed, and it waits for each block of scenarios in turn: the
// workers that would sit out the batch's last scenarios fold the ones done meanwhile. Every
// fold block ends by writing its players' bounds, which no scenario of the batch reads any
// more.
void FastEngine::ComputeBatch(qint32 first, Batch& batch, std::vector<Best>& best, std::vector<Scratch>& scratch) {
  // Consecutive scenarios share the sums of their leading games, which matters while a
  // scenario is short work; on a large pool a scenario is long enough to be shared alone.
  const int block = workers_->BlockOf(batch.Size, 8);
  const int scenarioBlocks = (batch.Size + block - 1) / block;
  const int playerBlock = std::max(64, workers_->BlockOf(players_));
  const int playerBlocks = (players_ + playerBlock - 1) / playerBlock;
  batch.ScenarioBlock = block;
  batch.FoldBlock = playerBlock;
  batch.FoldBlocks = playerBlocks;
  batch.Parts.resize(std::max(batch.Parts.size(), static_cast<size_t>(scenarioBlocks) * playerBlocks));
  batch.PartEnds.resize(static_cast<size_t>(batch.Size) * playerBlocks);
  // Taking the others' bounds is a pass over the players: worth it once per several scenarios.
  share_ = workers_->Count() > 1 && block >= 4;
  batch.First = first;
  for (int b = 0; b < scenarioBlocks; ++b) batch.Ready[static_cast<size_t>(b)].store(false, std::memory_order_relaxed);
  workers_->ForBlocks(scenarioBlocks + playerBlocks, 1, [&](int item, int, int w) {
    Scratch& x = scratch[static_cast<size_t>(w)];
    if (item < scenarioBlocks) {
      const int begin = item * block;
      ComputeScenarios(first, begin, std::min(batch.Size, begin + block), batch, x);
    } else {
      const int begin = (item - scenarioBlocks) * playerBlock;
      FoldPlayers(begin, std::min(players_, begin + playerBlock), batch, best, x);
    }
  });
}

// The results of scenario s (from 0): the straight ones with its games'.
void FastEngine::ScenarioResults(qint32 s, std::array<qint16, 64>& results) const {
  results = straight_;
  for (int j = 0; j < gameCount_; ++j) {
    results[static_cast<size_t>(games_.Games[static_cast<size_t>(j)])] = codes_[static_cast<size_t>(s) * gameCount_ + j];
  }
}

void FastEngine::ComputeScenarios(qint32 first, int begin, int end, Batch& batch, Scratch& x) {
  const int folds = batch.FoldBlocks;
  std::vector<WrittenOutcome>* parts = &batch.Parts[static_cast<size_t>(begin / batch.ScenarioBlock) * folds];
  for (int k = 0; k < folds; ++k) parts[k].clear();
  for (int i = begin; i < end; ++i) {
    const qint32 s = first + i;
    if (games_.HeadToHead) ScenarioResults(s, batch.Results[static_cast<size_t>(i)]);
    if (x.BoundsOf != first) {
      x.BestAt = bestAt_;
      x.WorstAt = worstAt_;
      x.WorstPoints = worstPoints_;
      x.BoundsOf = first;
      x.BestBound = x.BestAt.data();
      x.WorstBound = x.WorstAt.data();
      x.WorstPointsBound = x.WorstPoints.data();
    }
    if (i == begin && share_) TakeSharedBounds(x, s);
    const bool all = PlaceScenario(s, x, x.Row.data(), pending_ ? x.TieRow.data() : nullptr, x.List);
    TightenBounds(x, s, all);
    batch.All[static_cast<size_t>(i)] = all ? 1 : 0;
    const size_t at = static_cast<size_t>(i) * padded_;
    if (all) {
      std::copy(x.Row.begin(), x.Row.end(), batch.Outcomes.get() + at);
      if (pending_) std::copy(x.TieRow.begin(), x.TieRow.end(), batch.Ties.get() + at);
    } else {
      // The players come in index order, so each fold block's in a run. A part grows to
      // just what it holds: the first batches, whose bounds are still loose, write many, and
      // the parts keep their room from batch to batch.
      const std::vector<int>& list = x.List;
      for (size_t run = 0; run < list.size();) {
        const int k = list[run] / batch.FoldBlock;
        size_t stop = run + 1;
        while (stop < list.size() && list[stop] / batch.FoldBlock == k) ++stop;
        std::vector<WrittenOutcome>& part = parts[k];
        part.reserve(part.size() + (stop - run));
        for (; run < stop; ++run) {
          const auto index = static_cast<size_t>(list[run]);
          part.push_back({list[run], x.Row[index], pending_ ? x.TieRow[index] : TieOutcome{}});
        }
      }
    }
    for (int k = 0; k < folds; ++k) {
      batch.PartEnds[static_cast<size_t>(k) * batch.Size + i] = static_cast<int>(parts[k].size());
    }
  }
  batch.Ready[static_cast<size_t>(begin / batch.ScenarioBlock)].store(true);
  batch.Placed.Ring();
}

// Players [begin, end) folded through the batch's scenarios in scenario order, each as soon
// as it is placed; then their bounds for the next batch.
void FastEngine::FoldPlayers(int begin, int end, Batch& batch, std::vector<Best>& best, Scratch& x) {
  const int block = begin / batch.FoldBlock;
  RootForScenario scenario;
  scenario.HeadToHead = games_.HeadToHead;
  scenario.Stage = games_.Stage;
  scenario.Snapshot = snapshot_.data();
  scenario.Names = names_.get();
  scenario.PendingTieTotal = pending_;
  scenario.Tally = x.Tally.get();
  QHash<quint32, QString>& tieBreakTexts = x.TieBreakTexts;
  qint32 scenarioAt = 0;
  const auto fold = [&](int index, const Outcome& o, const TieOutcome* tie) {
    ScenarioPlace x;
    x.Points = o.Points;
    x.Place = o.Place;
    x.Tied = o.Tied();
    x.Spread = o.Spread();
    Best& b = best[static_cast<size_t>(index) + 1];
    // A place strictly between the best and the worst changes neither: most scenarios.
    if (b.BestPlaceNumber != 0 && x.Place > b.BestPlaceNumber && x.Place + x.Spread < b.WorstPlaceNumber) return;
    BestFinishRow& row = out_.BestFinishTable[static_cast<size_t>(index) + 1];
    const auto record = [&] {
      row.BestScenarioExtra = b.BestScenarioExtra;
      const bool ranged = tie && o.Ranged();
      if (games_.HeadToHead) {
        SaveRootFor(row, scenario, ranged ? TieRangeLowText(tie->Low) : QString(),
                    ranged ? TieRangeHighText(tie->High) : QString());
        return;
      }
      // Naming the teams costs more than the rest of the fold: only each pair's last is named.
      const int pair = RootForPair(games_.Stage, b.BestScenarioExtra);
      if (pair >= 0) rootForAt_[static_cast<size_t>(index)][static_cast<size_t>(pair)] = scenarioAt;
      if (ranged && b.BestScenarioExtra < 8) {
        const quint32 key = (static_cast<quint32>(static_cast<quint16>(tie->Low)) << 16) | static_cast<quint16>(tie->High);
        auto made = tieBreakTexts.find(key);
        if (made == tieBreakTexts.end()) {
          made = tieBreakTexts.insert(
              key, RootForTieBreakText(pending_, TieRangeLowText(tie->Low), TieRangeHighText(tie->High)));
        }
        if (!made->isNull()) row.RootForTieBreak[static_cast<size_t>(b.BestScenarioExtra)] = *made;
      }
    };
    const auto clear = [&row] {
      row.RootForGames.clear();
      row.RootForTieBreak.clear();
    };
    FoldBestFinish(b, x, games_.HeadToHead, games_.Stage, record, clear);
  };
  for (int i = 0; i < batch.Size; ++i) {
    // The block is being placed by another worker, which waits for nothing.
    if (i % batch.ScenarioBlock == 0) {
      const auto b = static_cast<size_t>(i / batch.ScenarioBlock);
      WaitFor(batch.Placed, Workers::kSpin, [&] { return batch.Ready[b].load(); });
    }
    if (games_.HeadToHead) scenario.Results = batch.Results[static_cast<size_t>(i)].data();
    scenarioAt = batch.First + i;
    if (batch.All[static_cast<size_t>(i)] != 0) {
      const Outcome* outcomes = &batch.Outcomes[static_cast<size_t>(i) * padded_];
      const TieOutcome* ties = pending_ ? &batch.Ties[static_cast<size_t>(i) * padded_] : nullptr;
      for (int index = begin; index < end; ++index) fold(index, outcomes[index], ties ? &ties[index] : nullptr);
      continue;
    }
    const int* ends = &batch.PartEnds[static_cast<size_t>(block) * batch.Size + i];
    const WrittenOutcome* part =
        batch.Parts[static_cast<size_t>(i / batch.ScenarioBlock) * batch.FoldBlocks + block].data();
    for (int at = i % batch.ScenarioBlock == 0 ? 0 : ends[-1]; at < ends[0]; ++at) {
      fold(part[at].Index, part[at].Place, pending_ ? &part[at].Tie : nullptr);
    }
  }
  // The bounds the next batch starts from.
  for (int index = begin; index < end; ++index) {
    const size_t i = static_cast<size_t>(index);
    const Best& b = best[i + 1];
    bestAt_[i] = b.BestPlaceNumber != 0 ? b.BestPlaceNumber : std::numeric_limits<qint32>::max();
    worstAt_[i] = b.WorstPlaceNumber;
    worstPoints_[i] = b.WorstPlaceTied ? b.WorstPoints : std::numeric_limits<qint32>::max();
  }
}

void FastEngine::FinishRows(const std::vector<Best>& best, std::vector<Scratch>& scratch) {
  workers_->ForBlocks(players_, std::max(64, workers_->BlockOf(players_)), [&](int begin, int end, int w) {
    RootForScenario scenario;
    scenario.Stage = games_.Stage;
    scenario.Snapshot = snapshot_.data();
    scenario.Names = names_.get();
    scenario.PendingTieTotal = pending_;
    scenario.Tally = scratch[static_cast<size_t>(w)].Tally.get();
    std::array<qint16, 64> results{};
    scenario.Results = results.data();
    for (int p = begin + 1; p <= end; ++p) {
      const Best& b = best[static_cast<size_t>(p)];
      BestFinishRow& row = out_.BestFinishTable[static_cast<size_t>(p)];
      if (!games_.HeadToHead) {
        const std::array<qint32, 8>& at = rootForAt_[static_cast<size_t>(p) - 1];
        for (size_t pair = 0; pair < at.size(); ++pair) {
          if (at[pair] < 0) continue;
          ScenarioResults(at[pair], results);
          SaveBracketRootFor(row, scenario, static_cast<int>(pair));
        }
      }
      row.BestPlaceNumber = b.BestPlaceNumber;
      row.BestPlaceTied = b.BestPlaceTied;
      row.BestPoints = b.BestPoints;
      row.BestScenarioExtra = b.BestScenarioExtra;
      row.WorstPlaceNumber = b.WorstPlaceNumber;
      row.WorstPlaceTied = b.WorstPlaceTied;
      row.WorstPoints = b.WorstPoints;
    }
  });
  // Rows of one place share its text: a large pool has thousands of rows a place text.
  QHash<int, QString> bestTexts;
  QHash<int, QString> worstTexts;
  const auto text = [](QHash<int, QString>& texts, int number, bool tied, QString (*make)(int, bool)) {
    QString& made = texts[number * 2 + (tied ? 1 : 0)];
    if (made.isNull()) made = make(number, tied);
    return made;
  };
  for (int p = 1; p <= players_; ++p) {
    const Best& b = best[static_cast<size_t>(p)];
    if (b.BestPlaceNumber == 0) continue;
    BestFinishRow& row = out_.BestFinishTable[static_cast<size_t>(p)];
    row.BestPlace = text(bestTexts, b.BestPlaceNumber, b.BestPlaceTied, &PlaceText);
    row.WorstPlace = text(worstTexts, b.WorstPlaceNumber, b.WorstPlaceTied, &WorstPlaceText);
  }
}

FastScenarioResult FastEngine::Play(LastScenario& last) {
  FastScenarioResult result;
  result.Played = true;
  result.Threads = workers_->Count();
  ScorePlayers();
  names_ = std::make_unique<SlotNames>(rules_.SlotNames);
  out_.BestFinishTable.resize(static_cast<size_t>(players_) + 1);

  // A batch's outcomes are held for every player and read back by other threads: its size
  // keeps them to a few MB, within the shared cache, as far as it holds 32 scenarios a
  // worker. Each batch ends with the workers waiting out its last scenarios, about one
  // scenario each, and on a busy machine any worker the system has set aside meanwhile: so
  // that wait stays a small part of the batch. On a large pool 8 workers would otherwise
  // have 6 or 7 scenarios a batch; 16 measured a tenth faster, 32 another tenth on a busy
  // machine (each worker's own bounds keep the filter about as tight).
  Batch batch;
  int size = options_.BatchSize;
  if (size <= 0) {
    size = std::clamp(std::max(static_cast<int>((qint64{1} << 19) / std::max(padded_, 1)), 32 * workers_->Count()), 16, 1024);
  }
  size = std::max(1, std::min<qint32>(size, count_));
  batch.Outcomes.reset(new Outcome[static_cast<size_t>(size) * padded_]);
  if (pending_) batch.Ties.reset(new TieOutcome[static_cast<size_t>(size) * padded_]);
  batch.Results.resize(static_cast<size_t>(size));
  batch.All.resize(static_cast<size_t>(size));
  batch.Ready.reset(new std::atomic<bool>[static_cast<size_t>(size)]);
  std::vector<Scratch> scratch(static_cast<size_t>(workers_->Count()));
  // A large pool's scratch is megabytes a worker: its pages are first touched in parallel.
  workers_->ForBlocks(workers_->Count(), 1, [&](int w, int, int) { NewScratch(scratch[static_cast<size_t>(w)]); });
  std::vector<Best> best(static_cast<size_t>(players_) + 1);
  std::array<qint32, 8> none;
  none.fill(-1);
  if (!games_.HeadToHead) rootForAt_.assign(static_cast<size_t>(players_), none);

  // No scenario folded yet; each fold leaves the bounds for the next batch.
  bestAt_.assign(static_cast<size_t>(players_), std::numeric_limits<qint32>::max());
  worstAt_.assign(static_cast<size_t>(players_), 0);
  worstPoints_.assign(static_cast<size_t>(players_), std::numeric_limits<qint32>::max());
  sharedBest_.reset(new std::atomic<quint64>[static_cast<size_t>(players_)]);
  sharedWorst_.reset(new std::atomic<quint64>[static_cast<size_t>(players_)]);
  for (int index = 0; index < players_; ++index) {
    sharedBest_[static_cast<size_t>(index)].store(~quint64{0}, std::memory_order_relaxed);
    sharedWorst_[static_cast<size_t>(index)].store(~quint64{0}, std::memory_order_relaxed);
  }
  qint32 done = 0;
  while (done < count_) {
    batch.Size = static_cast<int>(std::min<qint32>(size, count_ - done));
    ComputeBatch(done, batch, best, scratch);
    done += batch.Size;
    core::ShowProgressText(QStringLiteral("Calculating current standings for scenario #") + QLatin1Char(' ') +
                           QString::number(done));
    if (core::state().WorkingWindowActive) core::feedbackUi().ProcessEvents();
    if (core::state().AbortRequested == QLatin1String("Y")) break;
  }
  // The batch's outcomes and the workers' scratch are done with: they go before the rows'
  // texts are made, so that a large pool's texts take their memory instead of adding to it.
  batch.Outcomes.reset();
  batch.Ties.reset();
  std::vector<std::vector<WrittenOutcome>>().swap(batch.Parts);
  for (Scratch& x : scratch) {
    std::unique_ptr<State> tally = std::move(x.Tally);
    x = Scratch{};
    x.Tally = std::move(tally);
  }
  FinishRows(best, scratch);
  result.Scenarios = done;
  result.Complete = done == count_;

  out_.CurrentScenario = out_.ScenarioList[static_cast<size_t>(done)];
  const qint16* codes = codes_.get() + static_cast<qint64>(done - 1) * gameCount_;
  last.Codes.assign(codes, codes + gameCount_);
  last.Rules = rules_;
  return result;
}

}  // namespace

FastScenarioResult PlayScenariosFast(const ScenarioGames& games, pool::State& work, State& out,
                                     const ScenarioOptions& options) {
  LastScenario last;
  FastScenarioResult result;
  {
    FastEngine engine(games, work, out, options);
    result.Declined = engine.Prepare();
    if (!result.Declined.isEmpty()) return result;
    result = engine.Play(last);
  }
  // The last scenario played through the standings calculation itself, once the engine and
  // its tables are gone: a large pool's standings tables take their memory.
  ApplyScenarioResults(games, last.Codes, work);
  RereadResults(last.Rules, work.Pairings, games.Games);
  RunScenarioStandings(work, out, &last.Rules);
  return result;
}

}  // namespace scoring
