#include "bracket/damage.h"

#include <vector>

#include "bracket/geometry.h"
#include "core/text.h"

namespace bracket {
namespace {

// The games of a list as "game 3" or "games 3, 5, 7"; a long list names its first ten.
QString GamesText(const std::vector<int>& games) {
  constexpr size_t kNamed = 10;
  QStringList named;
  for (size_t i = 0; i < games.size() && i < kNamed; ++i) named << QString::number(games[i]);
  QString text = (games.size() == 1 ? QStringLiteral("game ") : QStringLiteral("games ")) + named.join(QStringLiteral(", "));
  if (games.size() > kNamed) text += QStringLiteral(" and %1 more").arg(games.size() - kNamed);
  return text;
}

// Repairs one source of codes; the games whose code it replaced.
template <typename Get, typename Set>
std::vector<int> RepairCodes(Get get, Set set) {
  std::vector<int> games;
  for (int game = 1; game <= pool::kGames; ++game) {
    if (IsGameCode(game, get(game))) continue;
    set(game, NotPlayedCode(game));
    games.push_back(game);
  }
  return games;
}

}  // namespace

bool IsGameCode(int game, int code) {
  if (game >= 61) return (code >= 0 && code <= FINAL_FOUR_TIE) || code == GAME_TIE;
  return code >= 0 && code <= GAME_TIE;
}

QStringList RepairDamagedValues(pool::State& pool) {
  QStringList lines;
  const std::vector<int> defaults = RepairCodes([&](int g) { return pool.Setup.DefaultPick(g); },
                                                [&](int g, int code) { pool.Setup.SetDefaultPick(g, code); });
  if (!defaults.empty()) lines << QStringLiteral("Setup record: the default picks of ") + GamesText(defaults) + '.';

  QStringList pairings;
  const std::vector<int> results = RepairCodes([&](int g) { return pool.Pairings.Winner(g); },
                                               [&](int g, int code) { pool.Pairings.SetWinner(g, code); });
  if (!results.empty()) pairings << QStringLiteral("the results of ") + GamesText(results);
  const std::vector<int> spread = RepairCodes([&](int g) { return pool.Pairings.WinnerSpread(g); },
                                              [&](int g, int code) { pool.Pairings.SetWinnerSpread(g, code); });
  if (!spread.empty()) pairings << QStringLiteral("the results against the spread of ") + GamesText(spread);
  const int playIn = pool.Pairings.Team6465Winner();
  if (playIn != 0 && playIn != 64 && playIn != 65) {
    pool.Pairings.SetInt(u"Team6465Winner", 0);
    pairings << QStringLiteral("the play-in winner");
  }
  if (!pairings.isEmpty()) lines << QStringLiteral("Pairings record: ") + pairings.join(QStringLiteral("; ")) + '.';

  constexpr int kNamedPlayers = 10;
  QStringList players;
  int damagedPlayers = 0;
  for (int row = 1; row <= pool.PlayerCount; ++row) {
    const std::vector<int> picks = RepairCodes(
        [&](int g) { return static_cast<int>(pool.Players.PlayersPicks(row, g)); },
        [&](int g, int code) { pool.Players.PlayersPicks(row, g) = static_cast<qint16>(code); });
    if (picks.empty()) continue;
    if (++damagedPlayers <= kNamedPlayers) {
      players << core::TrimRight(pool.Players.PlayersID[row]) + QStringLiteral(" (the picks of ") + GamesText(picks) + ')';
    }
  }
  if (damagedPlayers > kNamedPlayers) players << QStringLiteral("%1 more players").arg(damagedPlayers - kNamedPlayers);
  if (!players.isEmpty()) lines << QStringLiteral("Player records: ") + players.join(QStringLiteral("; ")) + '.';
  return lines;
}

}  // namespace bracket
