/*
 * Replaces impossible values in a loaded pool with their none values and describes what was
 * replaced. RepairCodes checks one source of game codes through a getter and a setter, and
 * PlayerDamage adds a player's carried counts, so the same rules serve the player table and a
 * single player record. RepairDamagedValues goes through the setup record, the pairings record and
 * the players in turn, changing the pool as it goes and collecting at most one line for each.
 * DamagedPlayerValues runs the player check on a copy and so only reports.
 */
#include "bracket/damage.h"

#include <limits>
#include <vector>

#include "bracket/geometry.h"
#include "core/text.h"

namespace bracket {
namespace {

// Numbers as "game 3" or "games 3, 5, 7" (one or many words given); a long list names its
// first ten.
QString NumbersText(const std::vector<int>& numbers, const char* one, const char* many) {
  constexpr size_t kNamed = 10;
  // The words carry their own trailing space. Callers pass a list with at least one number; twelve
  // numbers give the first ten and then "and 2 more".
  QString text = QLatin1String(numbers.size() == 1 ? one : many);
  for (size_t i = 0; i < numbers.size() && i < kNamed; ++i) {
    if (i > 0) text += QLatin1String(", ");
    text += QString::number(numbers[i]);
  }
  if (numbers.size() > kNamed) text += QStringLiteral(" and %1 more").arg(numbers.size() - kNamed);
  return text;
}

QString GamesText(const std::vector<int>& games) { return NumbersText(games, "game ", "games "); }

// Repairs one source of codes; the games whose code it replaced.
template <typename Get, typename Set>
std::vector<int> RepairCodes(Get get, Set set) {
  // A code is replaced as soon as it fails, so the returned list is the only trace of it.
  // NotPlayedCode must itself pass IsGameCode, or a second run would report the same games again.
  std::vector<int> games;
  for (int game = 1; game <= pool::kGames; ++game) {
    if (IsGameCode(game, get(game))) continue;
    set(game, NotPlayedCode(game));
    // Memory is taken only at the first damaged code, so an intact source costs no allocation. If
    // that is game 40 of 63, there is room for 24 numbers.
    if (games.empty()) games.reserve(static_cast<size_t>(pool::kGames - game + 1));  // room for every game left
    games.push_back(game);
  }
  return games;
}

// The damaged values of one player, each read as its none value through the setters: the
// picks, and the correct picks carried from earlier rounds or periods (never fewer than none).
template <typename GetPick, typename SetPick, typename GetCarried, typename ClearCarried>
QStringList PlayerDamage(GetPick getPick, SetPick setPick, GetCarried getCarried, ClearCarried clearCarried) {
  QStringList repaired;
  const std::vector<int> picks = RepairCodes(getPick, setPick);
  if (!picks.empty()) repaired << QStringLiteral("the picks of ") + GamesText(picks);
  bool carried = false;
  for (int round = 1; round <= 5; ++round) {
    // Only negative counts are damage here; no upper limit is applied. However many rounds are
    // reset, the text mentions them once.
    if (getCarried(round) >= 0) continue;
    clearCarried(round);
    carried = true;
  }
  if (carried) repaired << QStringLiteral("the correct picks carried");
  return repaired;
}

}  // namespace

QStringList DamagedPlayerValues(const pool::PlayerRecord& player) {
  // The check repairs as it reads, so it works on a copy and the caller's record stays as it was.
  // Sharing PlayerDamage keeps this answer in step with what RepairDamagedValues changes.
  pool::PlayerRecord copy = player;
  return PlayerDamage([&](int g) { return copy.Pick(g); }, [&](int g, int code) { copy.SetPick(g, code); },
                      [&](int round) { return copy.Int(QStringLiteral("RBRRound%1Correct").arg(round)); },
                      [&](int round) { copy.SetInt(QStringLiteral("RBRRound%1Correct").arg(round), 0); });
}

bool IsGameCode(int game, int code) {
  // Codes 4 to 16 are refused from game 61 on: a 16 is a valid not-played code in game 60 but
  // damage in game 61.
  if (game >= 61) return (code >= 0 && code <= FINAL_FOUR_TIE) || code == GAME_TIE;
  return code >= 0 && code <= GAME_TIE;
}

QStringList RepairDamagedValues(pool::State& pool) {
  QStringList lines;
  const std::vector<int> defaults = RepairCodes([&](int g) { return pool.Setup.DefaultPick(g); },
                                                [&](int g, int code) { pool.Setup.SetDefaultPick(g, code); });
  QStringList setup;
  if (!defaults.empty()) setup << QStringLiteral("the default picks of ") + GamesText(defaults);
  // Counts of games and periods a pool's own records cannot reach: the games played before
  // this pool or period are never fewer than none, and a season has at most 99 periods.
  std::vector<int> periods;
  const pool::Field& played = pool.Setup.Layout().Get("SeasonGamesPlayedSoFar");  // one element a period
  for (int period = 1; period <= pool::kPeriods; ++period) {
    // Periods count from 1 while elements count from 0, so the array's base is subtracted; a
    // period without an element is skipped.
    const int element = period - played.ArrayBase;
    if (element < 0 || element >= played.Count || pool.Setup.IntOf(played, element) >= 0) continue;
    pool.Setup.SetIntOf(played, 0, element);
    periods.push_back(period);
  }
  if (!periods.empty()) setup << QStringLiteral("the games played in ") + NumbersText(periods, "period ", "periods ");
  // Both limits are inclusive, and a value outside them becomes 0 rather than the nearest limit.
  // With 99 periods, 98 periods played is kept and 99 is reset, while 99 is still valid as the
  // number of periods.
  const struct {
    const char16_t* Field;
    int Low, High;
    const char* Named;
  } kCounts[] = {
      {u"GamesPlayedSoFar", 0, std::numeric_limits<qint16>::max(), "the games played before this pool"},
      {u"SeasonTimes", 0, pool::kPeriods, "the number of periods"},
      {u"SeasonCounter", 0, pool::kPeriods - 1, "the periods played"},
  };
  for (const auto& count : kCounts) {
    const int value = pool.Setup.Int(count.Field);
    if (value >= count.Low && value <= count.High) continue;
    pool.Setup.SetInt(count.Field, 0);
    setup << QLatin1String(count.Named);
  }
  // The parts of one record share a line, as in "Setup record: the default picks of games 3, 9;
  // the number of periods."
  if (!setup.isEmpty()) lines << QStringLiteral("Setup record: ") + setup.join(QStringLiteral("; ")) + '.';

  QStringList pairings;
  const std::vector<int> results = RepairCodes([&](int g) { return pool.Pairings.Winner(g); },
                                               [&](int g, int code) { pool.Pairings.SetWinner(g, code); });
  if (!results.empty()) pairings << QStringLiteral("the results of ") + GamesText(results);
  // Results against the spread are stored apart from the results, so a game can be damaged in one
  // and sound in the other.
  const std::vector<int> spread = RepairCodes([&](int g) { return pool.Pairings.WinnerSpread(g); },
                                              [&](int g, int code) { pool.Pairings.SetWinnerSpread(g, code); });
  if (!spread.empty()) pairings << QStringLiteral("the results against the spread of ") + GamesText(spread);
  const int playIn = pool.Pairings.Team6465Winner();
  // 0 is the undecided value and so is valid beside the two team numbers.
  if (playIn != 0 && playIn != 64 && playIn != 65) {
    pool.Pairings.SetInt(u"Team6465Winner", 0);
    pairings << QStringLiteral("the play-in winner");
  }
  if (!pairings.isEmpty()) lines << QStringLiteral("Pairings record: ") + pairings.join(QStringLiteral("; ")) + '.';

  constexpr int kNamedPlayers = 10;
  QStringList players;
  int damagedPlayers = 0;
  for (int row = 1; row <= pool.PlayerCount; ++row) {
    // The accessors work directly on the player's row of the table, so the repair takes effect
    // without building a player record.
    const QStringList repaired = PlayerDamage(
        [&](int g) { return static_cast<int>(pool.Players.PlayersPicks(row, g)); },
        [&](int g, int code) { pool.Players.PlayersPicks(row, g) = static_cast<qint16>(code); },
        [&](int round) { return static_cast<int>(pool.Players.PlayersRBRCorrect(row, round)); },
        [&](int round) { pool.Players.PlayersRBRCorrect(row, round) = 0; });
    if (repaired.isEmpty()) continue;
    // The counter goes up for each damaged player, but only the first ten are named. All are
    // repaired: with twelve, the line ends in "2 more players".
    if (++damagedPlayers <= kNamedPlayers) {
      players << core::TrimRight(pool.Players.PlayersID[row]) + QStringLiteral(" (") + repaired.join(QStringLiteral("; ")) + ')';
    }
  }
  if (damagedPlayers > kNamedPlayers) players << QStringLiteral("%1 more players").arg(damagedPlayers - kNamedPlayers);
  if (!players.isEmpty()) lines << QStringLiteral("Player records: ") + players.join(QStringLiteral("; ")) + '.';
  return lines;
}

}  // namespace bracket
