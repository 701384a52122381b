#pragma once
// The open pool's players held column by column: one array per player-record member,
// indexed by the player's row (rows 1..PlayerCount; row 0 never holds a player). The one
// PlayerRecord of the pool state is the exchange buffer between a row and the outside.
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "pool/poolfile.h"
#include "pool/stems.h"

namespace pool {

struct State;

inline constexpr int PlayerLimit = 9999;
inline constexpr int kPlayerCapacityStep = 1000;
inline constexpr int kPeriods = 99;
inline constexpr int kConfidenceSlots = 32;
// The result block: 63 results, Championship_Points, then 63 results against the spread.
inline constexpr int kResultBlockSize = 127;

// The point kinds, in the order of the point adjustment and running total columns.
enum PointKind { kStandardPoints = 0, kSeedPoints = 1, kUnderdogPoints = 2, kConfidencePoints = 3 };

// Storage of a column of plain values whose spare capacity is always zero: memory comes
// zeroed from calloc (fresh pages are not written at all) and the column that shrinks
// zeroes the cells it lets go (ZeroedVectorResize). A column then grows by its new rows
// without writing them: a pool of 9,999 players opens without first clearing the tens of
// megabytes that its reader fills, and a column let go is not cleared either.
template <typename T>
struct ZeroedAllocator {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
  using value_type = T;
  ZeroedAllocator() = default;
  template <typename U>
  ZeroedAllocator(const ZeroedAllocator<U>&) {}  // NOLINT: rebinding, as std::allocator
  T* allocate(size_t n) {
    void* p = std::calloc(n, sizeof(T));
    if (!p) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, size_t) { std::free(p); }
  // An added cell without a value is the zero the memory holds.
  template <typename U>
  void construct(U*) {}
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  template <typename U>
  void destroy(U*) {}
  template <typename U>
  bool operator==(const ZeroedAllocator<U>&) const {
    return true;
  }
};

template <typename T>
using ZeroedVector = std::vector<T, ZeroedAllocator<T>>;

// Resizes, zeroing the cells a smaller size lets go, so the spare capacity stays zero.
template <typename T>
void ZeroedVectorResize(ZeroedVector<T>& cells, size_t size) {
  if (size < cells.size()) std::fill(cells.begin() + static_cast<std::ptrdiff_t>(size), cells.end(), T{});
  cells.resize(size);
}

// A copy assigned over a larger column would leave the old cells in its spare capacity: it
// takes storage of its own size instead.
template <typename T>
void ZeroedVectorAssign(ZeroedVector<T>& cells, const ZeroedVector<T>& from) {
  ZeroedVector<T> copy(from);
  cells.swap(copy);
}

// A column with a second index 0..Width-1 per row, stored row by row so one player's
// values (his 63 picks, his 99 periods) lie together.
template <typename T, int Width>
class Grid {
 public:
  static constexpr int kWidth = Width;
  Grid() = default;
  Grid(const Grid&) = default;
  Grid(Grid&&) noexcept = default;
  Grid& operator=(Grid&&) noexcept = default;
  Grid& operator=(const Grid& other) {
    if (this != &other) ZeroedVectorAssign(cells_, other.cells_);
    return *this;
  }
  int Rows() const { return static_cast<int>(cells_.size() / Width); }
  T& operator()(int row, int k) { return cells_[Index(row, k)]; }
  const T& operator()(int row, int k) const { return cells_[Index(row, k)]; }
  const T* Row(int row) const { return cells_.data() + Index(row, 0); }
  T* Row(int row) { return cells_.data() + Index(row, 0); }
  // Keeps the rows that remain; added rows are empty.
  void Resize(int rows) { ZeroedVectorResize(cells_, static_cast<size_t>(rows) * Width); }
  // Fresh zeroed memory rather than every cell cleared in place: pages nobody writes are
  // never touched.
  void Reset(int rows) { cells_ = ZeroedVector<T>(static_cast<size_t>(rows) * Width); }

 private:
  static size_t Index(int row, int k) { return static_cast<size_t>(row) * Width + k; }
  ZeroedVector<T> cells_;
};

// A one-dimensional column.
template <typename T>
class Column {
 public:
  Column() = default;
  Column(const Column&) = default;
  Column(Column&&) noexcept = default;
  Column& operator=(Column&&) noexcept = default;
  Column& operator=(const Column& other) {
    if (this != &other) ZeroedVectorAssign(cells_, other.cells_);
    return *this;
  }
  int Rows() const { return static_cast<int>(cells_.size()); }
  T& operator[](int row) { return cells_[static_cast<size_t>(row)]; }
  const T& operator[](int row) const { return cells_[static_cast<size_t>(row)]; }
  void Resize(int rows) { ZeroedVectorResize(cells_, static_cast<size_t>(rows)); }
  void Reset(int rows) { cells_ = ZeroedVector<T>(static_cast<size_t>(rows)); }

 private:
  ZeroedVector<T> cells_;
};

// A text column of fixed width: a stored text is cut or blank-padded to the width; an
// emptied row reads as the empty text. Readers trim.
class TextColumn {
 public:
  explicit TextColumn(int width) : width_(width), blank_(width, QLatin1Char(' ')) {}
  int Width() const { return width_; }
  int Rows() const { return static_cast<int>(cells_.size()); }
  const QString& operator[](int row) const { return cells_[static_cast<size_t>(row)]; }
  void Set(int row, const QString& text);
  // The same from `length` stored bytes.
  void SetStored(int row, const char* bytes, int length);
  void Resize(int rows) { cells_.resize(static_cast<size_t>(rows)); }
  void Reset(int rows) { cells_.assign(static_cast<size_t>(rows), QString()); }

 private:
  int width_;
  std::vector<QString> cells_;
  QString blank_;  // shared by the rows stored blank
};

// Fixed-width texts per (row, period 1..99), kept as stored bytes: a pool of 9,999 players
// holds two million of these cells. An emptied cell reads as blanks.
template <int Width>
class PeriodTextGrid {
 public:
  QString Get(int row, int period) const;
  void Set(int row, int period, const QString& text);
  // Periods 1..99 of a row as stored: 99 cells of Width bytes each.
  const char* Stored(int row) const { return bytes_.data() + static_cast<size_t>(row) * kRowBytes + Width; }
  void SetStored(int row, const char* bytes) {
    std::copy(bytes, bytes + kPeriods * Width, bytes_.begin() + static_cast<std::ptrdiff_t>(row * kRowBytes + Width));
  }
  int Rows() const { return static_cast<int>(bytes_.size() / kRowBytes); }
  void Resize(int rows) { bytes_.resize(static_cast<size_t>(rows) * kRowBytes, ' '); }
  void Reset(int rows) { bytes_.assign(static_cast<size_t>(rows) * kRowBytes, ' '); }

 private:
  static constexpr size_t kRowBytes = static_cast<size_t>(kPeriods + 1) * Width;
  std::vector<char> bytes_;
};

struct PlayerTable {
  TextColumn PlayersID{50};
  TextColumn PlayersRoute{1};
  TextColumn PlayersInfo1{50};
  TextColumn PlayersInfo2{50};
  TextColumn PlayersInfo3{50};
  TextColumn PlayersInfo4{1};
  TextColumn PlayersInfo5{1};
  Grid<qint16, kGames + 1> PlayersPicks;  // (row, game 1..63)
  Column<qint16> PlayersTieBreaker;
  TextColumn PlayersComment{100};
  TextColumn PlayersEntryStamp{30};
  Grid<qint32, 4> PlayersPointAdjust;  // (row, PointKind)
  Grid<qint32, 4> PlayersRBRPoints;    // (row, PointKind)
  Grid<qint16, 6> PlayersRBRCorrect;   // (row, round 1..5)
  Column<qint16> PlayersSurvivorMisses;
  Column<qint16> PlayersSurvivorOutAt;
  PeriodTextGrid<3> PlayersSurvivorPicks;
  PeriodTextGrid<1> PlayersSurvivorWinLoss;
  Grid<qint16, kConfidenceSlots + 1> PlayersConfidence;  // (row, slot 1..32)
  Column<qint16> PlayersPriorPlace;
  Column<qint16> PlayersPriorPlacePending;
  std::array<Grid<qint32, kPeriods + 1>, 4> PlayersSeasonPoints;  // [PointKind](row, period)
  Grid<qint32, kPeriods + 1> PlayersSeasonCorrect;                 // (row, period)
  // 1 when the player is chosen for printing or mailing; never stored in the pool file.
  Column<quint8> PlayerSelected;

  int Rows() const { return PlayersID.Rows(); }
  void Reset(int rows);
  void Resize(int rows);
  // The period columns (season points and correct picks: 500 numbers a player) emptied, with
  // rows 0..rows-1. A bracket pool leaves them all zero: a reader that starts from empty
  // columns writes only the values that are not, and their memory is never touched.
  void ResetPeriodColumns(int rows);
};

// The large columns that a copy of the table holds; a reader that never reads some of them
// has them left out. At 9,999 players the period columns are 20 MB and the survivor ones 4 MB,
// which a copy writes whole (and reads whole where untouched memory has no shared zero page);
// the listing texts are a quarter of a megabyte each.
struct PlayerColumnChoice {
  bool Periods = true;   // PlayersSeasonPoints, PlayersSeasonCorrect
  bool Survivor = true;  // PlayersSurvivorPicks, PlayersSurvivorWinLoss
  bool Listing = true;   // PlayersRoute, PlayersComment, PlayersEntryStamp
};
// A copy of the table; the columns left out are empty (no rows).
PlayerTable CopyPlayerTable(const PlayerTable& from, PlayerColumnChoice wanted);

// The standings calculation's per-player score columns, sized with the player table.
struct PlayerScoreTable {
  Column<qint32> SeedPoints;
  Column<qint32> UnderdogPoints;
  Column<qint32> StandardPoints;
  Column<qint32> ConfidencePoints;
  Column<qint32> TotalPoints;
  Grid<qint32, 5> PossiblePoints;  // the five possible-points columns, 0..4
  Grid<qint16, 7> CorrectPicks;    // (row, round 1..6)
  // (row, PointKind): the points the player earned, his running total where the run counts
  // it included, without his adjustment or the floor at 0; what a repick carries forward.
  Grid<qint32, 4> EarnedPoints;
  Column<float> PickPercentage;
  TextColumn WonLost{10};

  int Rows() const { return TotalPoints.Rows(); }
  void Reset(int rows);
  void Resize(int rows);
};

// The survivor evaluation of the current period per player row 1..PlayerCount, filled by
// the survivor pick table build; row 0 unused.
struct SurvivorTable {
  std::vector<QString> SurvivorCurrentPick;
  std::vector<QString> SurvivorCurrentStatus;
  std::vector<bool> SurvivorIsOut;
  std::vector<bool> SurvivorIsDuplicate;
  std::vector<bool> SurvivorOutNow;
};

// The capacity: the "PlayerMax" setting, 1000 when unset, never above PlayerLimit.
int PlayerCapacity();

// Every Players and PlayerScores column re-created empty with rows 0..PlayerCount.
void DimPlayerTables(State& pool);
// Every column resized to rows 0..PlayerCount, keeping the rows that remain.
void ResizePlayerTables(State& pool);
// Raises the capacity a step (1000, 2000 ... 9000, then 9999; no further) and resizes the
// columns to it, PlayerCount unchanged; the grown capacity is kept in "PlayerMax".
void GrowPlayerTables(State& pool);
// Raises the capacity by the same steps until it holds `players` (or reaches PlayerLimit),
// keeping it in "PlayerMax", without resizing anything.
void RaisePlayerCapacity(int players);
// A new pool or "Delete All Players": no players, rows 0..capacity allocated.
void EmptyPlayerTables(State& pool);
// One more player row: PlayerCount + 1, growing at the capacity, CurrentPlayer = the new
// row. Callers check the limit first (no row past PlayerLimit is made; false then).
bool AddPlayerRow(State& pool);

// PlayerLimitReached := PlayerCount is at PlayerLimit, saying so ("Sorry, 9,999 players is
// the maximum ..."); callers then add no player. Returns PlayerLimitReached.
bool CheckPlayerLimit(State& pool);

// PlayerRecord -> row CurrentPlayer.
void StorePlayerRow(State& pool);
// A stored player record's bytes -> a row of the table.
void StorePlayerImage(PlayerTable& table, int row, const char* image);
// Rows 1..count from their stored records, by several threads at once, each a run of
// consecutive rows. The rows' period columns must be empty (PlayerTable::ResetPeriodColumns):
// only their values that are not zero are written. A text equal to the row above shares its
// string, so no row may be compared while the row above is written: the first row of each
// run but the first is held back and stored by Finish, once every thread is done.
class PlayerImageStore {
 public:
  PlayerImageStore(PlayerTable& table, const PlayerRuns& runs);
  // Rows first..first + n - 1 of one run, in order; each run from one thread at a time.
  void Store(int run, int first, int n, const char* images);
  // The held-back rows; after every Store has returned. Returns the rows stored from row 1
  // on without a gap: all of them unless a run stopped short.
  int Finish();

 private:
  PlayerTable& table_;
  PlayerRuns runs_;
  std::vector<QByteArray> held_;  // [run]: its first record, until Finish
  std::vector<int> stored_;       // [run]: the last row stored, First - 1 before any
};
// Row CurrentPlayer -> PlayerRecord for a pool written in that save mode; "MINIWITHPLAYERS"
// gives the player the mini pool's results (the PairingsRecord as the wizard set it up) as
// picks and carries his running totals into a second-chance or repick pool.
void LoadPlayerRecordFromRow(State& pool, const QString& mode);

// Confidence points and survivor picks of the PlayerRecord ("RECORD", row ignored) or of a
// row of the table ("ARRAY"); the mode in any letter case. Any other mode reads 0 or ""
// and writes nothing; so does a slot outside 1..32 or a period outside 1..99.
int GetConfidencePoints(const State& pool, const QString& mode, int n, int row);
void SetConfidencePoints(State& pool, const QString& mode, int n, int value, int row);
QString GetSurvivorPick(const State& pool, const QString& mode, int n, int row);
void SetSurvivorPick(State& pool, const QString& mode, int n, const QString& text, int row);
QString GetSurvivorWinLoss(const State& pool, const QString& mode, int n, int row);
void SetSurvivorWinLoss(State& pool, const QString& mode, int n, const QString& text, int row);
// The same on the open pool.
int GetConfidencePoints(const QString& mode, int n, int row);
void SetConfidencePoints(const QString& mode, int n, int value, int row);
QString GetSurvivorPick(const QString& mode, int n, int row);
void SetSurvivorPick(const QString& mode, int n, const QString& text, int row);
QString GetSurvivorWinLoss(const QString& mode, int n, int row);
void SetSurvivorWinLoss(const QString& mode, int n, const QString& text, int row);

// SurvivorPool is "Y".
bool IsSurvivorPool(const State& pool);
// The drop-down items of player-information field 1..3, separated by "^"; "" (after
// saying why) when the list file is missing or unreadable.
QString PlayerInfoListItems(const State& pool, int n);
// The result block into SavedResults and back; one snapshot, a second save overwrites it.
void SaveResultsSnapshot(State& pool);
void RestoreResultsSnapshot(State& pool);
// FinalsScenarioCount and DecidedSemifinal from the two semifinal results (2 = not played).
void SetFinalRoundsLayout(State& pool);

}  // namespace pool
