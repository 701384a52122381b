#pragma once
// A 64-team pool to look at: the standard shape (tests/support/standardpool.h) with region
// and round names, results where the upper team of every game wins ("chalk") up to a game,
// and players with picks given per game.
#include <QString>
#include <functional>

#include "bracket/geometry.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "tests/support/standardpool.h"

namespace testsupport {

// The code of game 1..63 when the upper team wins every game.
inline int ChalkCode(int game) {
  if (game <= 32) return 2 * ((game - 1) % 8);
  if (game <= 60) return ChalkCode(bracket::FeedingGames(game).first);
  return 0;
}

// Picks of every game (1..63) from a function of the game.
using PickOf = std::function<int(int game)>;
inline int NoPick(int game) { return bracket::NotPlayedCode(game); }

inline void ShapeLookPool(pool::State& p, int size = 64, const char* format = "B") {
  p = pool::State{};
  ShapeStandardPool(p.Setup, p.Pairings, size, format);
  p.Setup.SetInt(u"InitialNumberOfTeams", size);
  const char* const regions[4] = {"East", "West", "South", "Midwest"};
  for (int r = 1; r <= 4; ++r) p.Setup.SetText(QStringLiteral("Region%1").arg(r), QString::fromLatin1(regions[r - 1]));
  const char* const rounds[6] = {"First Round", "Second Round", "Round of 16", "Quarterfinals", "Final Four", "Championship"};
  for (int k = 1; k <= 6; ++k) p.Setup.SetText(QStringLiteral("Round%1_Name").arg(k), QString::fromLatin1(rounds[k - 1]));
  p.Setup.SetText(u"Champion_Name", QStringLiteral("Champion"));
  p.Setup.SetText(u"PlayerIDLAB", QStringLiteral("Player ID"));
  p.Setup.SetText(u"Year_Of_Tourney", QStringLiteral("2013"));
  p.Setup.SetText(u"LockResults", QStringLiteral("N"));
  p.Setup.SetText(u"RoundByRound", QStringLiteral("N"));
  pool::EmptyPlayerTables(p);
}

// Games 1..through decided for the upper team (straight and against the spread).
inline void DecideChalk(pool::PairingsRecord& pairings, int through) {
  for (int game = 1; game <= through; ++game) {
    pairings.SetWinner(game, ChalkCode(game));
    pairings.SetWinnerSpread(game, ChalkCode(game));
  }
}

// A player with the picks and the tie-breaker guess; returns his row.
inline int AddLookPlayer(pool::State& p, const QString& id, const PickOf& pick, int tieBreaker = 100) {
  pool::AddPlayerRow(p);
  const int row = p.PlayerCount;
  p.Players.PlayersID.Set(row, id);
  for (int game = 1; game <= 63; ++game) p.Players.PlayersPicks(row, game) = static_cast<qint16>(pick(game));
  p.Players.PlayersTieBreaker[row] = static_cast<qint16>(tieBreaker);
  return row;
}

}  // namespace testsupport
