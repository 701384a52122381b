/*
 * Moves players between the stored record image, the exchange record pool.Player and the columns
 * in memory that hold one row a player. Images go straight into the columns; a row goes back out
 * through the exchange record, for the player CurrentPlayer names. The columns must be sized
 * before a row is stored, to one row more than the players, as players count from 1. Accessors
 * taking a mode word reach either the record or the columns. The pool services at the end work on
 * the setup and the results, not on the columns.
 */
#include "pool/playertable.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <functional>
#include <vector>

#include "core/codec.h"
#include "core/feedback.h"
#include "core/settings.h"
#include "core/threads.h"
#include "pool/poolfile.h"
#include "pool/state.h"

namespace pool {
namespace {

// Get ends the program on a name the table lacks, so a misspelt name shows as soon as F() is first
// called.
const Field& L(const char* name) { return PlayerLayout().Get(name); }

// The fields used for every player, looked up by name once and kept as references into the player
// table. Copying a large pool then makes no name lookups. An array member stands for its first
// element; the others are reached by an element number from 0.
struct PlayerFields {
  const Field& ID = L("PlayerID");
  const Field& Route = L("Route");
  const Field& Info1 = L("PlayerInfo1");
  const Field& Info2 = L("PlayerInfo2");
  const Field& Info3 = L("PlayerInfo3");
  const Field& Info4 = L("PlayerInfo4");
  const Field& Info5 = L("PlayerInfo5");
  const Field& FirstPick = L("Region1_Round1_Game1_Pick");
  const Field& TieBreaker = L("Tie_Breaker");
  const Field& Comment = L("PlayerComment");
  const Field& EntryStamp = L("EntryStamp");
  std::array<const Field*, 4> Adjust{&L("StandardPointAdjust"), &L("SeedPointAdjust"), &L("UnderdogPointAdjust"),
                                     &L("ConfidencePointAdjust")};
  std::array<const Field*, 4> SoFar{&L("RBRStandardPointsSoFar"), &L("RBRSeedPointsSoFar"),
                                    &L("RBRUnderdogPointsSoFar"), &L("RBRConfidencePointsSoFar")};
  const Field& Round1Correct = L("RBRRound1Correct");  // rounds 1..5 follow it
  const Field& Misses = L("SurvivorMisses");
  const Field& OutAt = L("SurvivorOutAt");
  const Field& PriorPlace = L("PriorPlace");
  const Field& PriorPlacePending = L("PriorPlacePending");
  const Field& Confidence1 = L("Confidence1");  // slots 1..32 follow it
  const Field& SurvivorPicks = L("SurvivorPicks");
  const Field& SurvivorWinLoss = L("SurvivorWinLoss");
  std::array<const Field*, 4> Season{&L("SeasonStandardPoints"), &L("SeasonSeedPoints"), &L("SeasonUnderdogPoints"),
                                     &L("SeasonConfidencePoints")};
  const Field& SeasonCorrect = L("SeasonCorrect");
};

const PlayerFields& F() {
  static const PlayerFields fields;
  return fields;
}

enum class Side { Record, Array, None };

// The mode words match in either letter case. Any other word gives None, on which the getters
// return 0 or an empty text and the setters do nothing.
Side SideOf(const QString& mode) {
  if (mode.compare(QLatin1String("RECORD"), Qt::CaseInsensitive) == 0) return Side::Record;
  if (mode.compare(QLatin1String("ARRAY"), Qt::CaseInsensitive) == 0) return Side::Array;
  return Side::None;
}

bool IsPeriod(int n) { return n >= 1 && n <= kPeriods; }
bool IsSlotOfConfidence(int n) { return n >= 1 && n <= kConfidenceSlots; }
// Row 0 passes, as the columns have it, though no player is kept there.
bool HasRow(const State& pool, int row) { return row >= 0 && row < pool.Players.Rows(); }

int NextCapacity(int capacity) {
  // Compared before adding, so the result stops at the limit: with a step of 100 and a limit of
  // 9,999, a capacity of 9,950 would become 9,999, not 10,050.
  return capacity > PlayerLimit - kPlayerCapacityStep ? PlayerLimit : capacity + kPlayerCapacityStep;
}

// The correct picks of the round a head-to-head repick carries forward, by the number of
// teams that played it; 0 for "the final"; -1 when no round is carried.
int CarriedRound(int teamsPlaying) {
  // The bands follow a 64-team bracket, in which each round halves the field: 12 teams fall in 9
  // to 16, so round 3 is the one carried.
  if (teamsPlaying >= 33 && teamsPlaying <= 64) return 1;
  if (teamsPlaying >= 17 && teamsPlaying <= 32) return 2;
  if (teamsPlaying >= 9 && teamsPlaying <= 16) return 3;
  if (teamsPlaying >= 5 && teamsPlaying <= 8) return 4;
  if (teamsPlaying >= 3 && teamsPlaying <= 4) return 5;
  if (teamsPlaying == 2) return 0;
  return -1;
}

// The running totals a second-chance or repick pool starts from, written into the row. A
// repick carries the points the player earned, not his score: the score holds his
// adjustment, which the row keeps beside the totals and every later standings adds once.
void CarryIntoRow(State& pool, int row) {
  PlayerTable& t = pool.Players;
  // Outside repick mode the row starts from nothing: running totals and prior places become zero,
  // while the season columns are left as they are.
  if (!pool.RepickMode) {
    for (int k = 0; k < 4; ++k) t.PlayersRBRPoints(row, k) = 0;
    for (int r = 1; r <= 5; ++r) t.PlayersRBRCorrect(row, r) = 0;
    t.PlayersPriorPlace[row] = 0;
    t.PlayersPriorPlacePending[row] = 0;
    return;
  }
  const PlayerScoreTable& s = pool.PlayerScores;
  if (pool.Setup.BracketOrHeadToHead() == QLatin1String("B")) {
    // A bracket repick replaces the running totals round by round. The head-to-head branch below
    // adds to them instead, so it must run once a repick for each row, or the points count twice.
    for (int k = 0; k < 4; ++k) t.PlayersRBRPoints(row, k) = s.EarnedPoints(row, k);
    for (int r = 1; r <= 5; ++r) t.PlayersRBRCorrect(row, r) = s.CorrectPicks(row, r);
    return;
  }
  // SeasonCounter names the period just played. Outside 1 to kPeriods the running totals are still
  // carried, but no season cell is written.
  const int period = pool.Setup.Int(u"SeasonCounter");
  const bool hasPeriod = IsPeriod(period);
  for (int k = 0; k < 4; ++k) {
    t.PlayersRBRPoints(row, k) += s.EarnedPoints(row, k);
    if (hasPeriod) t.PlayersSeasonPoints[k](row, period) = s.EarnedPoints(row, k);
  }
  // A round of 1 to 5 adds its correct picks, 0 starts the count again from zero, and -1 leaves
  // slot 1 and the period's count as they were.
  const int round = CarriedRound(pool.PriorTeamsPlaying);
  if (round >= 1) {
    const int correct = s.CorrectPicks(row, round);
    // Head-to-head pools keep one running count, in slot 1: 5 held and 3 correct in the carried
    // round make 8. Slots 2 to 5 are cleared below.
    t.PlayersRBRCorrect(row, 1) = static_cast<qint16>(t.PlayersRBRCorrect(row, 1) + correct);
    if (hasPeriod) t.PlayersSeasonCorrect(row, period) = correct;
  } else if (round == 0) {
    t.PlayersRBRCorrect(row, 1) = 0;
    if (hasPeriod) t.PlayersSeasonCorrect(row, period) = 0;
  }
  for (int r = 2; r <= 5; ++r) t.PlayersRBRCorrect(row, r) = 0;
}

// The period's survivor result of a repick, from the survivor table into the record.
void CarrySurvivorPeriod(State& pool, int row) {
  // Writes into the exchange record, not into the row; from the row it takes only the misses so
  // far. Periods count from 1 and record elements from 0, hence period - 1 throughout.
  const int period = pool.Setup.Int(u"SeasonCounter");
  if (!IsPeriod(period)) return;
  PlayerRecord& rec = pool.Player;
  const SurvivorTable& st = pool.SurvivorTable;
  // The survivor columns may be shorter than the player table; a row beyond their end reads as
  // empty, which counts as no pick.
  const auto cell = [](const std::vector<QString>& column, int i) {
    return i >= 0 && static_cast<size_t>(i) < column.size() ? column[static_cast<size_t>(i)] : QString();
  };
  // The misses if this period is a loss. It is stored only on the two losing paths below.
  const int missesAfter = pool.Players.PlayersSurvivorMisses[row] + 1;
  const int eliminationAfter = pool.Setup.Int(u"SurvivorEliminationAfter");
  const QString pick = cell(st.SurvivorCurrentPick, row).trimmed();
  if (pick.isEmpty()) {
    // A missing pick is stored as "--" and counts as a win, unless the setup says that missed
    // picks are losses.
    rec.SetTextOf(F().SurvivorPicks, QStringLiteral("--"), period - 1);
    if (pool.Setup.Text(u"SurvivorMissedCountAsLoss") != QLatin1String("Y")) {
      rec.SetTextOf(F().SurvivorWinLoss, QStringLiteral("W"), period - 1);
    } else {
      rec.SetIntOf(F().Misses, missesAfter);
      rec.SetTextOf(F().SurvivorWinLoss, QStringLiteral("L"), period - 1);
      // Equality marks the very loss that reaches the limit: with elimination after 2 and 1 miss
      // held, this loss makes 2 and the player is out at this period. A later loss makes 3 and
      // leaves the period already stored.
      if (eliminationAfter == missesAfter) rec.SetIntOf(F().OutAt, period);
    }
    return;
  }
  const QString status = cell(st.SurvivorCurrentStatus, row);
  rec.SetTextOf(F().SurvivorPicks, pick, period - 1);
  if (status == QLatin1String("L")) {
    rec.SetIntOf(F().Misses, missesAfter);
    if (eliminationAfter == missesAfter) rec.SetIntOf(F().OutAt, period);
  }
  // The status goes in as the survivor table has it; only "L" also counts a miss.
  rec.SetTextOf(F().SurvivorWinLoss, status, period - 1);
}

}  // namespace

// Columns

void TextColumn::Set(int row, const QString& text) {
  // Each cell is kept at exactly the column's width, cut or padded with blanks, as the stored
  // field is. The row is not checked: the caller must have sized the column.
  QString cell = text.left(width_);
  if (cell.size() < width_) cell = cell.leftJustified(width_, QLatin1Char(' '));
  cells_[static_cast<size_t>(row)] = cell;
}

void TextColumn::SetStored(int row, const char* bytes, int length) {
  // Bytes of another width take the slower way through Set, which brings them to this column's
  // width.
  if (length != width_) {
    Set(row, core::FromAnsi(bytes, length));
    return;
  }
  // Most rows of a large pool leave a field blank or repeat the row above: those rows
  // share one string, which keeps the table of a full pool within the file's size.
  QString& cell = cells_[static_cast<size_t>(row)];
  if (std::all_of(bytes, bytes + length, [](char c) { return c == ' '; })) {
    cell = blank_;
    return;
  }
  cell = core::FromAnsi(bytes, length);
  // Copying a QString shares its characters, so a repeated text is held once. This reads the row
  // above, so that row must not be written by another thread at the same time; PlayerImageStore is
  // arranged around this.
  if (row > 0 && cells_[static_cast<size_t>(row) - 1] == cell) cell = cells_[static_cast<size_t>(row) - 1];
}

template <int Width>
QString PeriodTextGrid<Width>::Get(int row, int period) const {
  // The grid is one run of bytes: rows of kRowBytes, each with its periods Width bytes apart. With
  // a width of 3, period 2 takes bytes 6 to 8 of its row, and the cell of period 0 comes before
  // period 1.
  return core::FromAnsi(bytes_.data() + static_cast<size_t>(row) * kRowBytes + static_cast<size_t>(period) * Width,
                        Width);
}

template <int Width>
void PeriodTextGrid<Width>::Set(int row, int period, const QString& text) {
  // The copy below has no bound of its own: it counts on exactly Width bytes here, as more would
  // run into the next period.
  const QByteArray bytes = core::ToAnsiFixed(text, Width);
  std::copy(bytes.begin(), bytes.end(),
            bytes_.begin() + static_cast<std::ptrdiff_t>(row * kRowBytes + static_cast<size_t>(period) * Width));
}

// The member bodies stand in this file, so other files can link only to the widths named here; a
// new width needs its own line.
template class PeriodTextGrid<1>;
template class PeriodTextGrid<3>;

// Each column of `t` with the same column of `u`, but the large ones that `wanted` leaves out.
template <typename T, typename U, typename Fn>
static void EachColumnPair(T& t, U& u, PlayerColumnChoice wanted, Fn&& fn) {
  // The single list of columns, used for sizing and for copying: a column missing here would be
  // neither sized nor copied. Both tables are walked together, so a pair must name the same member
  // twice.
  fn(t.PlayersID, u.PlayersID), fn(t.PlayersInfo1, u.PlayersInfo1);
  fn(t.PlayersInfo2, u.PlayersInfo2), fn(t.PlayersInfo3, u.PlayersInfo3), fn(t.PlayersInfo4, u.PlayersInfo4);
  fn(t.PlayersInfo5, u.PlayersInfo5), fn(t.PlayersPicks, u.PlayersPicks);
  fn(t.PlayersTieBreaker, u.PlayersTieBreaker);
  if (wanted.Listing) {
    fn(t.PlayersRoute, u.PlayersRoute), fn(t.PlayersComment, u.PlayersComment);
    fn(t.PlayersEntryStamp, u.PlayersEntryStamp);
  }
  fn(t.PlayersPointAdjust, u.PlayersPointAdjust);
  fn(t.PlayersRBRPoints, u.PlayersRBRPoints), fn(t.PlayersRBRCorrect, u.PlayersRBRCorrect);
  fn(t.PlayersSurvivorMisses, u.PlayersSurvivorMisses), fn(t.PlayersSurvivorOutAt, u.PlayersSurvivorOutAt);
  if (wanted.Survivor) {
    fn(t.PlayersSurvivorPicks, u.PlayersSurvivorPicks), fn(t.PlayersSurvivorWinLoss, u.PlayersSurvivorWinLoss);
  }
  fn(t.PlayersConfidence, u.PlayersConfidence), fn(t.PlayersPriorPlace, u.PlayersPriorPlace);
  fn(t.PlayersPriorPlacePending, u.PlayersPriorPlacePending);
  if (wanted.Periods) {
    for (size_t k = 0; k < t.PlayersSeasonPoints.size(); ++k) fn(t.PlayersSeasonPoints[k], u.PlayersSeasonPoints[k]);
    fn(t.PlayersSeasonCorrect, u.PlayersSeasonCorrect);
  }
  fn(t.PlayerSelected, u.PlayerSelected);
}

template <typename Fn>
static void EachColumn(PlayerTable& t, Fn&& fn) {
  // The table is paired with itself and the second half ignored. Sizing counts on a default choice
  // taking in the large columns too.
  EachColumnPair(t, t, PlayerColumnChoice{}, [&fn](auto& c, auto&) { fn(c); });
}

void PlayerTable::Reset(int rows) {
  EachColumn(*this, [rows](auto& c) { c.Reset(rows); });
}
void PlayerTable::Resize(int rows) {
  EachColumn(*this, [rows](auto& c) { c.Resize(rows); });
}
void PlayerTable::ResetPeriodColumns(int rows) {
  for (auto& g : PlayersSeasonPoints) g.Reset(rows);
  PlayersSeasonCorrect.Reset(rows);
}

// Columns the choice leaves out stay as a new table has them, without the rows of the source, so
// they must not be read by row in the copy.
PlayerTable CopyPlayerTable(const PlayerTable& from, PlayerColumnChoice wanted) {
  PlayerTable copy;
  EachColumnPair(copy, from, wanted, [](auto& c, const auto& f) { c = f; });
  return copy;
}

template <typename Fn>
static void EachScoreColumn(PlayerScoreTable& s, Fn&& fn) {
  // The single list of score columns: one added to the struct must be added here, or Reset and
  // Resize pass it over.
  fn(s.SeedPoints), fn(s.UnderdogPoints), fn(s.StandardPoints), fn(s.ConfidencePoints), fn(s.TotalPoints);
  fn(s.PossiblePoints), fn(s.CorrectPicks), fn(s.EarnedPoints), fn(s.PickPercentage), fn(s.WonLost);
}

void PlayerScoreTable::Reset(int rows) {
  EachScoreColumn(*this, [rows](auto& c) { c.Reset(rows); });
}
void PlayerScoreTable::Resize(int rows) {
  EachScoreColumn(*this, [rows](auto& c) { c.Resize(rows); });
}

namespace {

// Rows added at once from which the columns are grown side by side.
constexpr int kRowsGrownOnThreads = 1024;

// A pool of thousands of players grows by megabytes of columns whose pages are first
// touched (texts made, blanks filled) as they grow: the columns are grown on several
// threads at once, each column by one.
void ResizeAll(State& pool, int rows) {
  // One step a column, so no two threads touch the same column. The steps hold references into
  // pool, which must stay in place until all have run.
  std::vector<std::function<void()>> steps;
  const auto add = [&steps, rows](auto& column) { steps.emplace_back([&column, rows] { column.Resize(rows); }); };
  EachColumn(pool.Players, add);
  EachScoreColumn(pool.PlayerScores, add);
  // Worked out before a step runs, as growing changes Rows(). Filling a pool of 5,000 from one row
  // adds 5,000 rows and uses the threads; adding one player, or shrinking, runs on one.
  const bool large = rows - pool.Players.Rows() >= kRowsGrownOnThreads;
  core::RunShared(large ? core::StepThreads() : 1, static_cast<int>(steps.size()),
                  [&steps](int i) { steps[static_cast<size_t>(i)](); });
}

}  // namespace

// Sizing

int PlayerCapacity() {
  // The stored setting is taken within bounds: below 1, as when it holds no number, it gives one
  // step, and above PlayerLimit it gives the limit.
  const int n = core::AppSettings().Number(QStringLiteral("PlayerMax"));
  if (n < 1) return kPlayerCapacityStep;
  return std::min(n, PlayerLimit);
}

void DimPlayerTables(State& pool) {
  // The selection marks are a column and go with the reset, so their count must go to zero with
  // them.
  pool.SelectedPlayerCount = 0;
  // One row more than the players, because players count from 1: 200 players need rows 0 to 200.
  pool.Players.Reset(pool.PlayerCount + 1);
  pool.PlayerScores.Reset(pool.PlayerCount + 1);
}

void ResizePlayerTables(State& pool) { ResizeAll(pool, pool.PlayerCount + 1); }

void GrowPlayerTables(State& pool) {
  // The larger capacity is saved in the settings, so it outlasts this pool and is the one
  // PlayerCapacity returns from now on.
  const int grown = NextCapacity(PlayerCapacity());
  core::AppSettings().SetValue(QStringLiteral("PlayerMax"), QString::number(grown));
  ResizeAll(pool, grown + 1);
}

void RaisePlayerCapacity(int players) {
  // Changes the setting alone; no table is resized here. The capacity rises by whole steps until
  // it holds the players or meets the limit, and the setting is written only when the number
  // changed.
  const int capacity = PlayerCapacity();
  int grown = capacity;
  while (grown < players && grown < PlayerLimit) grown = NextCapacity(grown);
  if (grown != capacity) core::AppSettings().SetValue(QStringLiteral("PlayerMax"), QString::number(grown));
}

void EmptyPlayerTables(State& pool) {
  // DimPlayerTables takes its size from PlayerCount, so the count stands in for the capacity
  // during the call and then returns to 0. A capacity of 500 leaves 501 cleared rows and no
  // players.
  pool.PlayerCount = PlayerCapacity();
  DimPlayerTables(pool);
  pool.PlayerCount = 0;
}

bool AddPlayerRow(State& pool) {
  // At the limit nothing is changed, neither the count nor CurrentPlayer.
  if (pool.PlayerCount >= PlayerLimit) return false;
  ++pool.PlayerCount;
  if (pool.PlayerCount >= PlayerCapacity()) GrowPlayerTables(pool);
  // Sets the size the tables are left with, the new count plus one, whether or not the capacity
  // was raised just before.
  ResizePlayerTables(pool);
  // The new row becomes the current one, so a StorePlayerRow that follows writes into it.
  pool.CurrentPlayer = pool.PlayerCount;
  return true;
}

bool CheckPlayerLimit(State& pool) {
  // The flag is worked out afresh on each call, so it also falls back to false once players have
  // been removed. True tells the caller to stop adding; the user has then seen the message.
  pool.PlayerLimitReached = pool.PlayerCount >= PlayerLimit;
  if (pool.PlayerLimitReached) {
    core::ShowMessage(QStringLiteral("Sorry, 9,999 players is the maximum that can be added.  No more players can be loaded."),
                      core::MB_OK | core::MB_ICONINFORMATION, core::kMessageTitle);
  }
  return pool.PlayerLimitReached;
}

// Copies

namespace {

// A stored player record read in place, through the field table.
class StoredPlayer {
 public:
  // Keeps only the pointer: the image must hold a whole player record and stay in place while this
  // object is used.
  explicit StoredPlayer(const char* image) : image_(image) {}
  const char* At(const Field& f, int element = 0) const {
    // Elements lie side by side: element 3 of a 2-byte array begins 6 bytes after the field's own
    // offset. The element number is not checked against the field's count.
    return image_ + PlayerLayout().OffsetOf(f) + element * f.Length;
  }
  int Int(const Field& f, int element = 0) const { return IntAt(f, At(f, element)); }
  // Elements 0..count-1 of an array field into out[0..count): the kind chosen once, not
  // per element (the season columns are 500 numbers a player). Into cells known to be
  // zero, only the values that are not zero are written.
  template <typename T>
  void Ints(const Field& f, T* out, int count, bool outIsZero = false) const {
    const char* p = At(f);
    switch (f.Kind) {
      case FieldKind::Integer: Copy<qint16>(p, f.Length, out, count, outIsZero); return;
      case FieldKind::Long: Copy<qint32>(p, f.Length, out, count, outIsZero); return;
      case FieldKind::Double:
      case FieldKind::Text:
        // These kinds hold no whole numbers to copy, so the cells become zero, which cells known
        // to be zero already are.
        if (!outIsZero) std::fill_n(out, count, T{});
        return;
    }
  }
  void Text(TextColumn& column, int row, const Field& f) const { column.SetStored(row, At(f), f.Length); }

 private:
  template <typename Stored, typename T>
  static void Copy(const char* p, int step, T* out, int count, bool outIsZero) {
    for (int e = 0; e < count; ++e, p += step) {
      // qFromLittleEndian reads from any address, which matters because the fields of a packed
      // record need not be aligned.
      const T value = static_cast<T>(qFromLittleEndian<Stored>(p));
      if (!outIsZero || value != 0) out[e] = value;
    }
  }

  const char* image_;
};

}  // namespace

// Goes through the same copy as an image read from a file, so both ways fill a row alike.
void StorePlayerRow(State& pool) { StorePlayerImage(pool.Players, pool.CurrentPlayer, pool.Player.Image().constData()); }

namespace {

// Copies one stored record into a row, field by field. periodsEmpty may be true only where the
// row's season cells are known to be zero, as then zeros are not written: over an old value of 12,
// a stored 0 would leave the 12 standing.
void StorePlayerImageInto(PlayerTable& t, int row, const char* image, bool periodsEmpty) {
  const PlayerFields& f = F();
  const StoredPlayer rec(image);
  rec.Text(t.PlayersID, row, f.ID);
  rec.Text(t.PlayersRoute, row, f.Route);
  rec.Text(t.PlayersInfo1, row, f.Info1);
  rec.Text(t.PlayersInfo2, row, f.Info2);
  rec.Text(t.PlayersInfo3, row, f.Info3);
  rec.Text(t.PlayersInfo4, row, f.Info4);
  rec.Text(t.PlayersInfo5, row, f.Info5);
  qint16* picks = t.PlayersPicks.Row(row);
  const char* pick = rec.At(f.FirstPick);
  // Walks the picks from game 1 by the width of one, which needs the pick fields of all games to
  // follow each other in the layout. Game m goes to cell m; cell 0 is not written.
  for (int m = 1; m <= kGames; ++m, pick += f.FirstPick.Length) picks[m] = qFromLittleEndian<qint16>(pick);
  t.PlayersTieBreaker[row] = static_cast<qint16>(rec.Int(f.TieBreaker));
  rec.Text(t.PlayersComment, row, f.Comment);
  rec.Text(t.PlayersEntryStamp, row, f.EntryStamp);
  for (int k = 0; k < 4; ++k) {
    t.PlayersPointAdjust(row, k) = rec.Int(*f.Adjust[k]);
    t.PlayersRBRPoints(row, k) = rec.Int(*f.SoFar[k]);
  }
  // The stored array starts at element 0 and the column's rounds at 1, hence the + 1; the
  // confidence slots and periods below are shifted the same way.
  rec.Ints(f.Round1Correct, t.PlayersRBRCorrect.Row(row) + 1, 5);
  t.PlayersSurvivorMisses[row] = static_cast<qint16>(rec.Int(f.Misses));
  t.PlayersSurvivorOutAt[row] = static_cast<qint16>(rec.Int(f.OutAt));
  t.PlayersPriorPlace[row] = static_cast<qint16>(rec.Int(f.PriorPlace));
  t.PlayersPriorPlacePending[row] = static_cast<qint16>(rec.Int(f.PriorPlacePending));
  rec.Ints(f.Confidence1, t.PlayersConfidence.Row(row) + 1, kConfidenceSlots);
  // The survivor texts are kept as stored bytes, so they are copied as they stand.
  t.PlayersSurvivorPicks.SetStored(row, rec.At(f.SurvivorPicks));
  t.PlayersSurvivorWinLoss.SetStored(row, rec.At(f.SurvivorWinLoss));
  for (int k = 0; k < 4; ++k) {
    rec.Ints(*f.Season[k], t.PlayersSeasonPoints[static_cast<size_t>(k)].Row(row) + 1, kPeriods, periodsEmpty);
  }
  rec.Ints(f.SeasonCorrect, t.PlayersSeasonCorrect.Row(row) + 1, kPeriods, periodsEmpty);
}

}  // namespace

// Nothing is known of the row's old content, so false has the zeros written as well and no value
// of an earlier player remains.
void StorePlayerImage(PlayerTable& t, int row, const char* image) { StorePlayerImageInto(t, row, image, false); }

PlayerImageStore::PlayerImageStore(PlayerTable& table, const PlayerRuns& runs)
    : table_(table), runs_(runs), held_(static_cast<size_t>(runs.Runs)), stored_(static_cast<size_t>(runs.Runs)) {
  // One before the run's first row means that nothing is stored yet: a run starting at row 101
  // begins with 100, which Finish returns if none of its players arrive.
  for (int r = 0; r < runs_.Runs; ++r) stored_[static_cast<size_t>(r)] = runs_.First(r) - 1;
}

// Takes n images that go to the rows from first on, all of one run. The pieces of a run must come
// in row order, as only the last row reached is noted.
void PlayerImageStore::Store(int run, int first, int n, const char* images) {
  const auto r = static_cast<size_t>(run);
  int i = 0;
  // Storing a row looks at the texts of the row above, which for the first row of a later run
  // belongs to the run before and may still be being written. That image is held back for Finish;
  // run 0 has no run before it.
  if (run > 0 && first == runs_.First(run) && n > 0) {
    // This constructor copies the bytes, so the caller may use its buffer again for the next
    // piece.
    held_[r] = QByteArray(images, kPlayerRecordSize);
    i = 1;
  }
  for (; i < n; ++i) {
    // The last argument skips zero season values, so the season columns must be at zero before the
    // first piece is stored.
    StorePlayerImageInto(table_, first + i, images + static_cast<qint64>(kPlayerRecordSize) * i, true);
  }
  stored_[r] = first + n - 1;
}

// To be called once no Store is running any more. It puts in the rows held back, whose neighbours
// are now settled, and returns the last row up to which there is no gap.
int PlayerImageStore::Finish() {
  for (int r = 1; r < runs_.Runs; ++r) {
    QByteArray& held = held_[static_cast<size_t>(r)];
    if (held.isEmpty()) continue;
    StorePlayerImageInto(table_, runs_.First(r), held.constData(), true);
    // Frees the image and marks it as done, so a second call does not store it again.
    held = QByteArray();
  }
  for (int r = 0; r < runs_.Runs; ++r) {
    // The first run that stopped short decides: with runs 1-100, 101-200 and 201-300, a second run
    // that reached only 150 gives 150, though the third is complete.
    if (stored_[static_cast<size_t>(r)] != runs_.Last(r)) return stored_[static_cast<size_t>(r)];
  }
  return runs_.Count;
}

void LoadPlayerRecordFromRow(State& pool, const QString& mode) {
  // Fills the exchange record from the row of CurrentPlayer, replacing the player held there. The
  // mode MINIWITHPLAYERS prepares a player for a mini pool and also changes the row itself; any
  // other mode copies the row as it stands.
  const PlayerFields& f = F();
  PlayerRecord& rec = pool.Player;
  PlayerTable& t = pool.Players;
  const int row = pool.CurrentPlayer;
  rec.SetTextOf(f.ID, t.PlayersID[row]);
  rec.SetTextOf(f.Route, t.PlayersRoute[row]);
  rec.SetTextOf(f.Info1, t.PlayersInfo1[row]);
  rec.SetTextOf(f.Info2, t.PlayersInfo2[row]);
  rec.SetTextOf(f.Info3, t.PlayersInfo3[row]);
  rec.SetTextOf(f.Info4, t.PlayersInfo4[row]);
  rec.SetTextOf(f.Info5, t.PlayersInfo5[row]);

  const bool mini = mode.compare(QLatin1String("MINIWITHPLAYERS"), Qt::CaseInsensitive) == 0;
  if (!mini) {
    std::array<qint16, kGames> picks;
    std::copy_n(t.PlayersPicks.Row(row) + 1, kGames, picks.begin());
    rec.SetPicks(picks);
    rec.SetIntOf(f.TieBreaker, t.PlayersTieBreaker[row]);
    rec.SetTextOf(f.Comment, t.PlayersComment[row]);
    rec.SetTextOf(f.EntryStamp, t.PlayersEntryStamp[row]);
    for (int n = 1; n <= kConfidenceSlots; ++n) rec.SetIntOf(f.Confidence1, t.PlayersConfidence(row, n), n - 1);
  } else {
    // The player starts the mini pool with no picks of his own: his picks are its results as
    // the wizard has set them up (the games still to play not played) and his tie breaker its
    // Championship_Points. His comment and entry stamp belong to the open pool's entry and are
    // blanked rather than left from another player.
    std::array<qint16, kGames> results;
    for (int m = 1; m <= kGames; ++m) results[m - 1] = static_cast<qint16>(pool.Pairings.Winner(m));
    rec.SetPicks(results);
    rec.SetIntOf(f.TieBreaker, pool.Pairings.Int(u"Championship_Points"));
    rec.SetTextOf(f.Comment, QString());
    rec.SetTextOf(f.EntryStamp, QString());
    for (int n = 1; n <= kConfidenceSlots; ++n) rec.SetIntOf(f.Confidence1, 0, n - 1);
  }
  // Copied as stored bytes, all periods at once, with no turn through text.
  rec.SetStoredOf(f.SurvivorPicks, t.PlayersSurvivorPicks.Stored(row), kPeriods);
  rec.SetStoredOf(f.SurvivorWinLoss, t.PlayersSurvivorWinLoss.Stored(row), kPeriods);
  rec.SetIntOf(f.Misses, t.PlayersSurvivorMisses[row]);
  rec.SetIntOf(f.OutAt, t.PlayersSurvivorOutAt[row]);
  // The place matters. The survivor step overwrites misses and elimination written just above, and
  // the carried totals are put in the row before the lines below copy them into the record.
  if (mini) {
    CarryIntoRow(pool, row);
    if (pool.RepickMode && pool.Setup.BracketOrHeadToHead() != QLatin1String("B") && IsSurvivorPool(pool)) {
      CarrySurvivorPeriod(pool, row);
    }
  }

  for (int k = 0; k < 4; ++k) {
    rec.SetIntOf(*f.Adjust[k], t.PlayersPointAdjust(row, k));
    rec.SetIntOf(*f.SoFar[k], t.PlayersRBRPoints(row, k));
  }
  rec.SetIntOf(f.PriorPlace, t.PlayersPriorPlace[row]);
  rec.SetIntOf(f.PriorPlacePending, t.PlayersPriorPlacePending[row]);
  for (int r = 1; r <= 5; ++r) rec.SetIntOf(f.Round1Correct, t.PlayersRBRCorrect(row, r), r - 1);
  for (int p = 1; p <= kPeriods; ++p) {
    for (int k = 0; k < 4; ++k) rec.SetIntOf(*f.Season[k], t.PlayersSeasonPoints[k](row, p), p - 1);
    rec.SetIntOf(f.SeasonCorrect, static_cast<qint16>(t.PlayersSeasonCorrect(row, p)), p - 1);
  }
}

// Accessors

int GetConfidencePoints(const State& pool, const QString& mode, int n, int row) {
  // Slots count from 1: slot n is element n - 1 of the record but cell n of the column. A slot or
  // row out of range gives 0, which cannot be told from a slot holding 0.
  if (!IsSlotOfConfidence(n)) return 0;
  switch (SideOf(mode)) {
    case Side::Record: return pool.Player.IntOf(F().Confidence1, n - 1);
    case Side::Array: return HasRow(pool, row) ? pool.Players.PlayersConfidence(row, n) : 0;
    case Side::None: break;
  }
  return 0;
}

void SetConfidencePoints(State& pool, const QString& mode, int n, int value, int row) {
  // A slot or row out of range is passed over without notice. The row matters only in ARRAY mode;
  // RECORD writes to the exchange record whoever it holds.
  if (!IsSlotOfConfidence(n)) return;
  switch (SideOf(mode)) {
    case Side::Record: pool.Player.SetIntOf(F().Confidence1, value, n - 1); break;
    case Side::Array:
      if (HasRow(pool, row)) pool.Players.PlayersConfidence(row, n) = static_cast<qint16>(value);
      break;
    case Side::None: break;
  }
}

QString GetSurvivorPick(const State& pool, const QString& mode, int n, int row) {
  // A period or row out of range gives an empty text, as an unknown mode does.
  if (!IsPeriod(n)) return {};
  switch (SideOf(mode)) {
    case Side::Record: return pool.Player.TextOf(F().SurvivorPicks, n - 1);
    case Side::Array: return HasRow(pool, row) ? pool.Players.PlayersSurvivorPicks.Get(row, n) : QString();
    case Side::None: break;
  }
  return {};
}

void SetSurvivorPick(State& pool, const QString& mode, int n, const QString& text, int row) {
  if (!IsPeriod(n)) return;
  switch (SideOf(mode)) {
    case Side::Record: pool.Player.SetTextOf(F().SurvivorPicks, text, n - 1); break;
    case Side::Array:
      if (HasRow(pool, row)) pool.Players.PlayersSurvivorPicks.Set(row, n, text);
      break;
    case Side::None: break;
  }
}

QString GetSurvivorWinLoss(const State& pool, const QString& mode, int n, int row) {
  if (!IsPeriod(n)) return {};
  switch (SideOf(mode)) {
    case Side::Record: return pool.Player.TextOf(F().SurvivorWinLoss, n - 1);
    case Side::Array: return HasRow(pool, row) ? pool.Players.PlayersSurvivorWinLoss.Get(row, n) : QString();
    case Side::None: break;
  }
  return {};
}

void SetSurvivorWinLoss(State& pool, const QString& mode, int n, const QString& text, int row) {
  if (!IsPeriod(n)) return;
  switch (SideOf(mode)) {
    // Cut to one character, the width in which a period's result is kept.
    case Side::Record: pool.Player.SetTextOf(F().SurvivorWinLoss, text.left(1), n - 1); break;
    case Side::Array:
      if (HasRow(pool, row)) pool.Players.PlayersSurvivorWinLoss.Set(row, n, text.left(1));
      break;
    case Side::None: break;
  }
}

// The forms without a pool work on the one state() returns and otherwise behave as those above.
int GetConfidencePoints(const QString& mode, int n, int row) { return GetConfidencePoints(state(), mode, n, row); }
void SetConfidencePoints(const QString& mode, int n, int value, int row) {
  SetConfidencePoints(state(), mode, n, value, row);
}
QString GetSurvivorPick(const QString& mode, int n, int row) { return GetSurvivorPick(state(), mode, n, row); }
void SetSurvivorPick(const QString& mode, int n, const QString& text, int row) {
  SetSurvivorPick(state(), mode, n, text, row);
}
QString GetSurvivorWinLoss(const QString& mode, int n, int row) { return GetSurvivorWinLoss(state(), mode, n, row); }
void SetSurvivorWinLoss(const QString& mode, int n, const QString& text, int row) {
  SetSurvivorWinLoss(state(), mode, n, text, row);
}

// Pool-level services

bool IsSurvivorPool(const State& pool) { return pool.Setup.Text(u"SurvivorPool") == QLatin1String("Y"); }

QString PlayerInfoListItems(const State& pool, int n) {
  // Only lists 1 to 3 exist; the number becomes part of the member names, as in Info2ListType.
  if (n < 1 || n > 3) return {};
  const QString number = QString::number(n);
  const QString info = QStringLiteral("Info") + number;
  QString items;
  // "T" takes the list from the setup record itself; any other type reads it from the file named
  // there. A file that is missing or cannot be opened is reported to the user and gives an empty
  // list.
  if (pool.Setup.Text(info + QStringLiteral("ListType")) == QLatin1String("T")) {
    items = pool.Setup.Text(info + QStringLiteral("List"));
  } else {
    // Stored texts are padded with blanks, which would otherwise count as part of the file name.
    const QString fileName = pool.Setup.Text(info + QStringLiteral("ListFile")).trimmed();
    QFile file(fileName);
    if (fileName.isEmpty() || !file.exists()) {
      core::ShowMessage(QStringLiteral("Your Info") + number + QStringLiteral(" list file could not be found.\n\n") +
                            fileName + QStringLiteral("\n\nThe list will not be populated."),
                        core::MB_OK | core::MB_ICONINFORMATION, core::kMessageTitle);
      return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
      const core::Status failure = core::Status::Error(file.error(), file.errorString());
      core::ShowMessage(QStringLiteral("An error occurred trying to retrieve the list of items from the Info") + number +
                            QStringLiteral(" file.\n\n") + core::ErrorTail(failure),
                        core::MB_OK | core::MB_ICONINFORMATION, core::kMessageTitle);
      return {};
    }
    items = core::FromAnsi(file.readAll());
  }
  // Items are parted by "^" whichever way they came: "Red", CR LF, "Blue" becomes "Red^Blue". A
  // line end after the last item leaves a "^" at the end, and a lone LF is not replaced.
  items.replace(QLatin1String("\r\n"), QLatin1String("^"));
  return items;
}

void SaveResultsSnapshot(State& pool) {
  for (int m = 1; m <= kGames; ++m) {
    // One array holds it all: winners at 0 to kGames - 1, Championship_Points at kGames, spreads
    // from kGames + 1 to 2 * kGames. RestoreResultsSnapshot reads the same places, so the two must
    // change together.
    pool.SavedResults[m - 1] = static_cast<qint16>(pool.Pairings.Winner(m));
    pool.SavedResults[kGames + m] = static_cast<qint16>(pool.Pairings.WinnerSpread(m));
  }
  pool.SavedResults[kGames] = static_cast<qint16>(pool.Pairings.Int(u"Championship_Points"));
}

void RestoreResultsSnapshot(State& pool) {
  // Puts back what the last save took, so a save must come first. Other members of the pairings
  // record are not touched.
  for (int m = 1; m <= kGames; ++m) {
    pool.Pairings.SetWinner(m, pool.SavedResults[m - 1]);
    pool.Pairings.SetWinnerSpread(m, pool.SavedResults[kGames + m]);
  }
  pool.Pairings.SetInt(u"Championship_Points", pool.SavedResults[kGames]);
}

void SetFinalRoundsLayout(State& pool) {
  // A winner of 2 counts as a semifinal still open. Each open game doubles the ways to finish: the
  // final alone gives 2, one open semifinal 2 * 2 = 4, and both 2 * 2 * 2 = 8.
  const bool game61 = pool.Pairings.Winner(61) != 2;
  const bool game62 = pool.Pairings.Winner(62) != 2;
  if (game61 && game62) {
    pool.FinalsScenarioCount = 2;
  } else if (!game61 && !game62) {
    pool.FinalsScenarioCount = 8;
  } else {
    pool.FinalsScenarioCount = 4;
    // Set only when exactly one semifinal is decided: 12 for game 61, 34 for game 62. In the other
    // cases it keeps its earlier value, so it means something only with a count of 4.
    pool.DecidedSemifinal = game61 ? 12 : 34;
  }
}

}  // namespace pool
