#include "scoring/scenarios.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <iterator>
#include <type_traits>
#include <vector>

#include "bracket/geometry.h"
#include "bracket/scores.h"
#include "bracket/tournamentstage.h"
#include "core/feedback.h"
#include "core/numbers.h"
#include "core/state.h"

namespace scoring {
namespace {

bool AbortRequested() { return core::state().AbortRequested == QLatin1String("Y"); }

// The choice of block member j (from 0) of n in pass t (from 0): true for the second
// choice. The first member changes slowest.
bool SecondChoice(int t, int n, int j) { return ((t >> (n - 1 - j)) & 1) != 0; }

// Writes a code as a 2-character item: its decimal digits, left-aligned, blank-padded.
void PutItem(char* at, int code) {
  if (code >= 0 && code <= 9) {
    at[0] = static_cast<char>('0' + code);
    at[1] = ' ';
    return;
  }
  if (code >= 10 && code <= 99) {
    at[0] = static_cast<char>('0' + code / 10);
    at[1] = static_cast<char>('0' + code % 10);
    return;
  }
  const QByteArray digits = QByteArray::number(code).left(2);
  at[0] = digits.size() > 0 ? digits[0] : ' ';
  at[1] = digits.size() > 1 ? digits[1] : ' ';
}

// Sets CurrentScenario to the items, blank-padded to 30 characters. The enumeration of
// round 3 makes 32,768 of these, so the text is put together in place.
void SetCurrentScenario(State& out, const int* items, int count) {
  char text[kScenarioTextLength];
  std::fill(std::begin(text), std::end(text), ' ');
  for (int i = 0; i < count && 2 * i + 1 < kScenarioTextLength; ++i) PutItem(text + 2 * i, items[i]);
  out.CurrentScenario = QString::fromLatin1(text, kScenarioTextLength);
}

static_assert(ScenarioTexts::kWidth == kScenarioTextLength);

// The final as the innermost step: side 0, then side 1. False once an abort is asked for.
bool AddBothFinals(State& out, std::array<int, 15>& items, int finalItem) {
  for (const int side : {0, 1}) {
    items[static_cast<size_t>(finalItem)] = side;
    SetCurrentScenario(out, items.data(), finalItem + 1);
    if (!AddScenario(out) || AbortRequested()) return false;
  }
  return true;
}

// The two semifinals (items first, first + 1) in their four passes, each with the final.
bool AddSemifinalPasses(const pool::State& pool, State& out, std::array<int, 15>& items, int first, bool testDecided) {
  for (int t = 0; t < 4; ++t) {
    for (int j = 0; j < 2; ++j) {
      const int game = 61 + j;
      const int stored = pool.Pairings.Winner(game);
      const bool decided = testDecided && stored != bracket::FINAL_FOUR_NOT_PLAYED;
      items[static_cast<size_t>(first + j)] = decided ? stored : (SecondChoice(t, 2, j) ? 1 : 0);
    }
    if (!AddBothFinals(out, items, first + 2)) return false;
  }
  return true;
}

}  // namespace

QString ScenarioItem(int code) { return QString::number(code).leftJustified(2, QLatin1Char(' '), true); }

std::vector<int> BracketStageGames(const QString& stage) {
  int first = 0;
  if (stage == QLatin1String("R3")) first = 49;
  if (stage == QLatin1String("R4")) first = 57;
  if (stage == QLatin1String("R5")) first = 61;
  if (stage == QLatin1String("R6")) first = 63;
  std::vector<int> games;
  if (first == 0) return games;
  for (int game = first; game <= 63; ++game) games.push_back(game);
  return games;
}

namespace {

std::vector<HeadToHeadGame> MakeHeadToHeadRoundGames(int round) {
  // Round: its first game, games per region, and the step between the first team's codes.
  constexpr struct {
    int first, last, perRegion, step;
  } kRounds[] = {{1, 32, 8, 2}, {33, 48, 4, 4}, {49, 56, 2, 8}, {57, 60, 1, 16}};
  std::vector<HeadToHeadGame> games;
  if (round >= 1 && round <= 4) {
    const auto& r = kRounds[round - 1];
    for (int game = r.first; game <= r.last; ++game) {
      const int g = (game - r.first) % r.perRegion + 1;
      const int a = r.step * (g - 1);
      games.push_back({game, a, a + r.step / 2, bracket::GAME_NOT_PLAYED});
    }
  } else if (round == 5) {
    games.push_back({61, 0, 1, bracket::FINAL_FOUR_NOT_PLAYED});
    games.push_back({62, 0, 1, bracket::FINAL_FOUR_NOT_PLAYED});
  }
  return games;
}

}  // namespace

const std::vector<HeadToHeadGame>& HeadToHeadRoundGames(int round) {
  // Read for every scenario and every player: the rounds are made once.
  static const std::array<std::vector<HeadToHeadGame>, 6> kGames = [] {
    std::array<std::vector<HeadToHeadGame>, 6> games;
    for (int r = 1; r <= 5; ++r) games[static_cast<size_t>(r)] = MakeHeadToHeadRoundGames(r);
    return games;
  }();
  return kGames[round >= 1 && round <= 5 ? static_cast<size_t>(round) : 0];
}

bool AddScenario(State& out) {
  if (static_cast<size_t>(out.ScenarioCount) + 1 >= out.ScenarioList.size()) {
    core::ShowMessage(QStringLiteral("An error occurred saving the scenario information.\r\n\r\n") +
                          core::ErrorTail(core::Status::Error(9, QStringLiteral("Subscript out of range"))),
                      core::MB_ICONINFORMATION);
    core::state().AbortRequested = QStringLiteral("Y");
    return false;
  }
  ++out.ScenarioCount;
  out.ScenarioList.Set(static_cast<size_t>(out.ScenarioCount), out.CurrentScenario);
  return true;
}

namespace {

// What round 3's scenarios choose from: each round-3 game's stored result and the winners
// of the two games feeding it.
struct Round3Choices {
  std::array<int, 8> Stored{};
  std::array<int, 8> Upper{};
  std::array<int, 8> Lower{};
};

Round3Choices Round3ChoicesOf(const pool::State& pool) {
  Round3Choices c;
  for (int j = 0; j < 8; ++j) {
    const int game = 49 + j;
    const auto [u, l] = bracket::FeedingGames(game);
    c.Stored[static_cast<size_t>(j)] = pool.Pairings.Winner(game);
    c.Upper[static_cast<size_t>(j)] = pool.Pairings.Winner(u);
    c.Lower[static_cast<size_t>(j)] = pool.Pairings.Winner(l);
  }
  return c;
}

bool SameItem(int a, int b) {
  char x[2];
  char y[2];
  PutItem(x, a);
  PutItem(y, b);
  return x[0] == y[0] && x[1] == y[1];
}

// How many distinct texts round 3's list holds, without the list. Each item of a text is
// two characters of its own, so texts differ where their items do. The semifinals and the
// final give 8 distinct tails to everything before them, and the regions choose apart: a
// region's round-3 pair (a, b) with its regional final's item gives two texts, a or b, or
// one when a and b read the same.
qint32 Round3ScenarioCount(const pool::State& pool) {
  const Round3Choices c = Round3ChoicesOf(pool);
  // The distinct items round-3 game j (from 0) can end with: its stored result when decided.
  const auto itemsOf = [&c](size_t j) {
    std::array<int, 2> items{c.Stored[j], 0};
    int count = 1;
    if (c.Stored[j] == bracket::GAME_NOT_PLAYED) {
      items = {c.Upper[j], c.Lower[j]};
      count = SameItem(c.Upper[j], c.Lower[j]) ? 1 : 2;
    }
    return std::pair{items, count};
  };
  qint32 total = 8;
  for (size_t r = 0; r < 4; ++r) {
    const auto [upper, upperCount] = itemsOf(2 * r);
    const auto [lower, lowerCount] = itemsOf(2 * r + 1);
    qint32 region = 0;
    for (int i = 0; i < upperCount; ++i) {
      for (int k = 0; k < lowerCount; ++k) region += SameItem(upper[static_cast<size_t>(i)], lower[static_cast<size_t>(k)]) ? 1 : 2;
    }
    total *= region;
  }
  return total;
}

// Round 3's list as EnumerateScenariosFromRound3 adds it, entry n from n alone: the round-3
// choices come from (n - 1) / 128, the regional finals' from the next 4 bits, then the
// semifinals' 2 and the final's side. The list must hold 32,768 entries.
void FillRound3Scenarios(const pool::State& pool, State& out) {
  const Round3Choices c = Round3ChoicesOf(pool);
  char text[kScenarioTextLength];
  std::fill(std::begin(text), std::end(text), ' ');
  for (int t3 = 0; t3 < 256; ++t3) {
    std::array<int, 8> round3{};
    for (int j = 0; j < 8; ++j) {
      const size_t i = static_cast<size_t>(j);
      round3[i] = c.Stored[i] != bracket::GAME_NOT_PLAYED ? c.Stored[i] : (SecondChoice(t3, 8, j) ? c.Lower[i] : c.Upper[i]);
      PutItem(text + 2 * j, round3[i]);
    }
    for (int t4 = 0; t4 < 16; ++t4) {
      for (int r = 0; r < 4; ++r) PutItem(text + 16 + 2 * r, round3[static_cast<size_t>(2 * r + (SecondChoice(t4, 4, r) ? 1 : 0))]);
      for (int t = 0; t < 4; ++t) {
        for (int j = 0; j < 2; ++j) PutItem(text + 24 + 2 * j, SecondChoice(t, 2, j) ? 1 : 0);
        for (const int side : {0, 1}) {
          PutItem(text + 28, side);
          const size_t n = static_cast<size_t>(((t3 * 16 + t4) * 4 + t) * 2 + side + 1);
          std::copy(std::begin(text), std::end(text), out.ScenarioList.WriteLatin1(n));
        }
      }
    }
  }
  out.ScenarioCount = 32768;
  out.CurrentScenario = out.ScenarioList[32768];
}

// Round 3's distinct texts in the order the full list first holds them. Each region's
// items come from three choices of its own: the upper and the lower round-3 game's (bits of
// t3) and the regional final's (a bit of t4); the semifinals and the final give every text 8
// distinct tails. A text is new exactly when each region's choices are the first, in their
// own order, to give that region's items, since the full list runs through the choices in
// that order region by region: the new texts are listed straight from those choices. The
// list must hold 32,768 entries; the last of the full list is left as CurrentScenario.
void ListDistinctRound3Scenarios(const pool::State& pool, State& out) {
  const Round3Choices c = Round3ChoicesOf(pool);
  // The 2-character item of round-3 game j (from 0) by its choice.
  std::array<std::array<std::array<char, 2>, 2>, 8> item{};
  for (size_t j = 0; j < 8; ++j) {
    const bool decided = c.Stored[j] != bracket::GAME_NOT_PLAYED;
    PutItem(item[j][0].data(), decided ? c.Stored[j] : c.Upper[j]);
    PutItem(item[j][1].data(), decided ? c.Stored[j] : c.Lower[j]);
  }
  // Region r's choices k = (upper, lower, final) as the bits 4, 2, 1 of k; first[r][k] when
  // no earlier k gives the same items.
  const auto regionItems = [&item](size_t r, int k) {
    const auto& upper = item[2 * r][static_cast<size_t>((k >> 2) & 1)];
    const auto& lower = item[2 * r + 1][static_cast<size_t>((k >> 1) & 1)];
    const auto& final = (k & 1) != 0 ? lower : upper;
    return std::array<char, 6>{upper[0], upper[1], lower[0], lower[1], final[0], final[1]};
  };
  std::array<std::array<bool, 8>, 4> first{};
  for (size_t r = 0; r < 4; ++r) {
    for (int k = 0; k < 8; ++k) {
      bool seen = false;
      for (int e = 0; e < k && !seen; ++e) seen = regionItems(r, e) == regionItems(r, k);
      first[r][static_cast<size_t>(k)] = !seen;
    }
  }
  const auto textOf = [&](int t3, int t4, int t, int side, char* text) {
    std::fill(text, text + kScenarioTextLength, ' ');
    for (int r = 0; r < 4; ++r) {
      const size_t k = static_cast<size_t>((((t3 >> (7 - 2 * r)) & 1) << 2) | (((t3 >> (6 - 2 * r)) & 1) << 1) |
                                           ((t4 >> (3 - r)) & 1));
      const std::array<char, 6> items = regionItems(static_cast<size_t>(r), static_cast<int>(k));
      std::copy(items.begin(), items.begin() + 4, text + 4 * r);
      std::copy(items.begin() + 4, items.end(), text + 16 + 2 * r);
    }
    for (int j = 0; j < 2; ++j) PutItem(text + 24 + 2 * j, SecondChoice(t, 2, j) ? 1 : 0);
    PutItem(text + 28, side);
  };
  qint32 count = 0;
  char text[kScenarioTextLength];
  for (int t3 = 0; t3 < 256; ++t3) {
    for (int t4 = 0; t4 < 16; ++t4) {
      bool fresh = true;
      for (int r = 0; r < 4 && fresh; ++r) {
        const int k = (((t3 >> (7 - 2 * r)) & 1) << 2) | (((t3 >> (6 - 2 * r)) & 1) << 1) | ((t4 >> (3 - r)) & 1);
        fresh = first[static_cast<size_t>(r)][static_cast<size_t>(k)];
      }
      if (!fresh) continue;
      for (int t = 0; t < 4; ++t) {
        for (const int side : {0, 1}) {
          textOf(t3, t4, t, side, out.ScenarioList.WriteLatin1(static_cast<size_t>(++count)));
        }
      }
    }
  }
  out.ScenarioCount = count;
  textOf(255, 15, 3, 1, text);
  out.CurrentScenario = QString::fromLatin1(text, kScenarioTextLength);
}

}  // namespace

void EnumerateScenariosFromRound3(const pool::State& pool, State& out) {
  std::array<int, 15> items{};
  const Round3Choices c = Round3ChoicesOf(pool);
  for (int t3 = 0; t3 < 256; ++t3) {
    for (int j = 0; j < 8; ++j) {
      const size_t i = static_cast<size_t>(j);
      items[i] = c.Stored[i] != bracket::GAME_NOT_PLAYED ? c.Stored[i] : (SecondChoice(t3, 8, j) ? c.Lower[i] : c.Upper[i]);
    }
    for (int t4 = 0; t4 < 16; ++t4) {
      for (int r = 0; r < 4; ++r) {
        items[static_cast<size_t>(8 + r)] = items[static_cast<size_t>(2 * r + (SecondChoice(t4, 4, r) ? 1 : 0))];
      }
      if (!AddSemifinalPasses(pool, out, items, 12, false)) return;
    }
  }
}

void EnumerateScenariosFromRound4(const pool::State& pool, State& out) {
  std::array<int, 15> items{};
  for (int t4 = 0; t4 < 16; ++t4) {
    for (int r = 0; r < 4; ++r) {
      const int game = 57 + r;
      const int stored = pool.Pairings.Winner(game);
      const auto [game1, game2] = bracket::FeedingGames(game);
      items[static_cast<size_t>(r)] = stored != bracket::GAME_NOT_PLAYED
                                          ? stored
                                          : pool.Pairings.Winner(SecondChoice(t4, 4, r) ? game2 : game1);
    }
    if (!AddSemifinalPasses(pool, out, items, 4, false)) return;
  }
}

void EnumerateScenariosFromRound5(const pool::State& pool, State& out) {
  std::array<int, 15> items{};
  AddSemifinalPasses(pool, out, items, 0, true);
}

void EnumerateScenariosRound6(State& out) {
  std::array<int, 15> items{};
  AddBothFinals(out, items, 0);
}

namespace {

// A trimmed text of digits, blanks and minus signs, up to 30 characters, packed four bits a
// character with its length: equal packs are equal texts. False for any other text.
struct PackedText {
  quint64 Low = 0;
  quint64 High = 0;
  bool operator==(const PackedText&) const = default;
};
// The four-bit code of each character a packed text may hold ('0'..'9' 1..10, blank 11,
// minus 12), 0 for any other; a table, as a round 3 list packs 32,768 texts.
constexpr std::array<quint8, 128> kPackCodes = [] {
  std::array<quint8, 128> codes{};
  for (int c = '0'; c <= '9'; ++c) codes[static_cast<size_t>(c)] = static_cast<quint8>(c - '0' + 1);
  codes[' '] = 11;
  codes['-'] = 12;
  return codes;
}();

// The characters chars[0..size), UTF-16 or Latin-1.
template <typename Char>
bool PackText(const Char* chars, qsizetype size, PackedText* packed) {
  using Unit = std::make_unsigned_t<Char>;
  qsizetype first = 0;
  qsizetype last = size;
  while (first < last && chars[first] == Char(' ')) ++first;
  while (last > first && chars[last - 1] == Char(' ')) --last;
  if (last - first > kScenarioTextLength) return false;
  PackedText p;
  p.High = static_cast<quint64>(last - first + 1) << 56;
  for (qsizetype i = first; i < last; ++i) {
    const Unit c = static_cast<Unit>(chars[i]);
    const quint64 code = c < kPackCodes.size() ? kPackCodes[c] : 0;
    if (code == 0) return false;
    const qsizetype at = i - first;
    if (at < 16) {
      p.Low |= code << (4 * at);
    } else {
      p.High |= code << (4 * (at - 16));
    }
  }
  *packed = p;
  return true;
}

bool PackEntry(const ScenarioTexts& list, size_t i, PackedText* packed) {
  if (const char* latin1 = list.Latin1(i)) return PackText(latin1, ScenarioTexts::kWidth, packed);
  const QString text = list[i];
  return PackText(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), packed);
}

// The generic removal: any text, letter case ignored.
qint32 RemoveDuplicateTexts(ScenarioTexts& list) {
  QSet<QString> seen;
  qint32 removed = 0;
  seen.reserve(static_cast<qsizetype>(list.size()));
  for (size_t i = 1; i < list.size(); ++i) {
    const QString text = list[i];
    const QStringView trimmed = QStringView(text).trimmed();
    const bool letters = std::any_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.isLetter(); });
    const QString key = letters ? trimmed.toString().toCaseFolded() : trimmed.toString();
    if (seen.contains(key)) {
      list.Set(i, QString());
      ++removed;
      continue;
    }
    seen.insert(key);
    if (removed > 0) list.Move(i, i - static_cast<size_t>(removed));
  }
  return removed;
}

}  // namespace

qint32 RemoveDuplicateScenarios(ScenarioTexts& list) {
  // The enumerated lists hold only codes: packed, they are told apart without a string
  // hash or a copy per entry. Any other text takes the generic way.
  const size_t n = list.size() > 0 ? list.size() - 1 : 0;
  std::vector<PackedText> packed(n);
  for (size_t i = 0; i < n; ++i) {
    if (!PackEntry(list, i + 1, &packed[i])) return RemoveDuplicateTexts(list);
  }
  size_t width = 16;
  while (width < 2 * n) width *= 2;
  std::vector<PackedText> table(width);  // High 0: free (a packed text's length is ≥ 1)
  qint32 removed = 0;
  for (size_t i = 1; i < list.size(); ++i) {
    const PackedText& key = packed[i - 1];
    quint64 h = (key.Low ^ (key.High * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
    size_t at = static_cast<size_t>(h >> 32) & (width - 1);
    bool seen = false;
    while (table[at].High != 0) {
      if (table[at] == key) {
        seen = true;
        break;
      }
      at = (at + 1) & (width - 1);
    }
    if (seen) {
      list.Set(i, QString());
      ++removed;
      continue;
    }
    table[at] = key;
    if (removed > 0) list.Move(i, i - static_cast<size_t>(removed));
  }
  return removed;
}

void CalculateScenarios(const QString& stage, qint32 size, const pool::State& pool, State& out) {
  out.ScenarioList.assign(static_cast<size_t>(std::max(size, 0)) + 1, QString());
  out.ScenarioCount = 0;
  core::ShowProgressText(QStringLiteral("Calculating all possible scenarios remaining."));
  const bool roundThree = stage == QLatin1String("R3");
  // Nothing can ask for an abort while round 3's full list is made, so unless one is already
  // asked for (the first entry is then added alone), its texts are listed without
  // duplicates; all 32,768 distinct are written in parallel.
  if (roundThree && size == 32768 && !AbortRequested()) {
    if (Round3ScenarioCount(pool) == 32768) {
      FillRound3Scenarios(pool, out);
    } else {
      ListDistinctRound3Scenarios(pool, out);
    }
    core::SetStatusReady();
    return;
  }
  if (roundThree) EnumerateScenariosFromRound3(pool, out);
  if (stage == QLatin1String("R4")) EnumerateScenariosFromRound4(pool, out);
  if (stage == QLatin1String("R5")) EnumerateScenariosFromRound5(pool, out);
  if (stage == QLatin1String("R6")) EnumerateScenariosRound6(out);
  // A stopped enumeration leaves what it added; the caller stops the job.
  if (AbortRequested()) return;
  // A list of another size keeps the full round 3 as it is when no two choices can meet.
  const bool distinct = roundThree && Round3ScenarioCount(pool) == 32768;
  out.ScenarioCount = size - (distinct ? 0 : RemoveDuplicateScenarios(out.ScenarioList));
  core::SetStatusReady();
}

void FillScenarioColumn(int result, int notPlayed, int codeA, int codeB, HeadToHeadColumns& columns) {
  if (columns.Counter > columns.GamesLeft || result != notPlayed) return;
  const qint32 count = columns.Count;
  const qint32 block = static_cast<qint32>(core::RoundHalfEven(count / static_cast<double>(qint64{1} << columns.Counter)));
  std::vector<qint16>& column = columns.Column[static_cast<size_t>(columns.Counter)];
  column.assign(static_cast<size_t>(count) + 1, 0);
  const qint16 a = static_cast<qint16>(codeA);
  const qint16 b = static_cast<qint16>(codeB);
  bool first = true;
  qint32 boundary = block;
  for (qint32 j = 1; j <= count; ++j) {
    column[static_cast<size_t>(j)] = first ? a : b;
    if (j == boundary) {
      first = !first;
      boundary += block;
    }
  }
  ++columns.Counter;
}

bool CalculateHeadToHeadScenarios(int round, const pool::State& pool, State& out) {
  const std::vector<HeadToHeadGame>& games = HeadToHeadRoundGames(round);
  int open = 0;
  for (const HeadToHeadGame& g : games) open += bracket::JudgedSnapshotResult(g.Game, pool) == g.NotPlayed;
  if (open != out.GamesLeftInRound) {
    // Blank or stray items would be played as results; the round has no scenarios instead.
    core::ShowError(QStringLiteral("Something has gone wrong with the scenario calculations.  The games left do not "
                                   "match the games in the scenario."));
    return false;
  }
  HeadToHeadColumns columns;
  columns.GamesLeft = out.GamesLeftInRound;
  columns.Count = out.ScenarioCount;
  for (const HeadToHeadGame& g : games) {
    FillScenarioColumn(bracket::JudgedSnapshotResult(g.Game, pool), g.NotPlayed, g.CodeA, g.CodeB, columns);
  }
  core::feedbackUi().ProcessEvents();
  if (AbortRequested()) return false;
  // Columns past the games left stay blank.
  for (qint32 i = 1; i <= out.ScenarioCount; ++i) {
    char* text = out.ScenarioList.WriteLatin1(static_cast<size_t>(i));
    std::fill(text, text + kScenarioTextLength, ' ');
    for (int c = 1; c <= 15; ++c) {
      const std::vector<qint16>& column = columns.Column[static_cast<size_t>(c)];
      if (static_cast<size_t>(i) < column.size()) PutItem(text + 2 * (c - 1), column[static_cast<size_t>(i)]);
    }
  }
  if (out.ScenarioCount >= 1) out.CurrentScenario = out.ScenarioList[static_cast<size_t>(out.ScenarioCount)];
  // A count of 2 to the power of the games left halves evenly column by column: the open
  // games' codes then count through the entries like binary digits, each text its own. Each
  // engine's play makes the list again, so only another count is searched for duplicates.
  const bool halvesEvenly = out.GamesLeftInRound >= 0 && out.GamesLeftInRound <= 15 &&
                            out.ScenarioCount == qint32{1} << out.GamesLeftInRound;
  if (halvesEvenly) return true;
  ScenarioTexts copy = out.ScenarioList;
  if (RemoveDuplicateScenarios(copy) > 0) {
    core::ShowError(QStringLiteral("Something has gone wrong with the scenario calculations.  There were duplicate "
                                   "scenarios found."));
  }
  return true;
}

std::vector<int> ScenarioItems(const QString& text, int count, bool* ok) {
  std::vector<int> items(static_cast<size_t>(std::max(count, 0)), 0);
  const bool all = ReadScenarioItems(text, count, items.data());
  if (ok) *ok = all;
  return items;
}

namespace {

// The 2-character item at `at` of a text, as a text of its own.
QString ItemText(const char16_t* chars, qsizetype n) { return QString(reinterpret_cast<const QChar*>(chars), n); }
QString ItemText(const char* chars, qsizetype n) { return QString::fromLatin1(chars, n); }

// The items of chars[0..size), UTF-16 or Latin-1.
template <typename Char>
bool ReadItems(const Char* chars, qsizetype size, int count, int* items) {
  bool all = true;
  const auto digit = [](Char c) { return c >= Char('0') && c <= Char('9'); };
  for (int i = 0; i < count; ++i) {
    // The items the lists hold (two digits, or one beside a blank) read without a copy.
    const qsizetype at = 2 * qsizetype{i};
    if (at + 2 <= size) {
      const Char a = chars[at];
      const Char b = chars[at + 1];
      if (digit(a) && digit(b)) {
        items[i] = (a - Char('0')) * 10 + (b - Char('0'));
        continue;
      }
      if ((a == Char(' ') && digit(b)) || (digit(a) && b == Char(' '))) {
        items[i] = (digit(a) ? a : b) - Char('0');
        continue;
      }
    }
    bool parsed = false;
    items[i] = at < size ? ItemText(chars + at, std::min<qsizetype>(2, size - at)).trimmed().toInt(&parsed) : 0;
    all = all && parsed;
  }
  return all;
}

}  // namespace

bool ReadScenarioItems(const QString& text, int count, int* items) {
  return ReadItems(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), count, items);
}

bool ReadScenarioItems(const char* latin1, int count, int* items) {
  return ReadItems(latin1, ScenarioTexts::kWidth, count, items);
}

ScenarioAvailability PrepareScenarios(const pool::State& pool, State& out, qint32 maxScenarios) {
  out.ScenariosUnavailable = false;
  const bracket::TournamentProgress progress = bracket::TournamentStage(pool);
  ScenarioAvailability result = ScenarioAvailability::Available;
  if (pool.Setup.BracketOrHeadToHead().trimmed() != QLatin1String("B")) {
    const int half = static_cast<int>(core::RoundHalfEven(pool.Setup.NumberOfTeamsPlaying() / 2.0));
    out.GamesLeftInRound = half - progress.GamesDecidedCount;
    if (out.GamesLeftInRound > 15 || out.GamesLeftInRound <= 0) {
      result = ScenarioAvailability::TooManyGamesLeft;
    } else {
      out.ScenarioCount = qint32{1} << out.GamesLeftInRound;
    }
  } else {
    const double stage = progress.RoundsCompleted;
    if (stage < 2) {
      result = ScenarioAvailability::NotYetRound3;
    } else if (stage >= 6) {
      result = ScenarioAvailability::ChampionDecided;
    } else if (stage < 3) {
      // Over the limit, the count is known from the choices and the list is not built.
      if (const qint32 count = Round3ScenarioCount(pool); count > maxScenarios) {
        out.ScenarioList.clear();
        out.ScenarioCount = count;
      } else {
        CalculateScenarios(QStringLiteral("R3"), 32768, pool, out);
      }
    } else if (stage < 4) {
      CalculateScenarios(QStringLiteral("R4"), 128, pool, out);
    } else if (stage < 5) {
      CalculateScenarios(QStringLiteral("R5"), 8, pool, out);
    } else {
      CalculateScenarios(QStringLiteral("R6"), 2, pool, out);
    }
  }
  if (result == ScenarioAvailability::Available && out.ScenarioCount > maxScenarios) {
    result = ScenarioAvailability::AboveMaxScenarios;
  }
  out.ScenariosUnavailable = result != ScenarioAvailability::Available;
  return result;
}

}  // namespace scoring
