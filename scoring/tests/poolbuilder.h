#pragma once
// A pool made in memory for the standings tests: the standard test pool of
// tests/support/standardpool.h with the top ten players listed. Players start without picks.
#include <QString>
#include <memory>

#include "bracket/geometry.h"
#include "core/state.h"
#include "pool/state.h"
#include "scoring/standings.h"
#include "tests/support/standardpool.h"

namespace scoringtest {

// The game a slot's team plays in bracket column 1..6 and the code that names the team
// winning it.
struct GameCode {
  int game;
  int code;
};
inline GameCode OnPath(int slot, int column) {
  const int region = bracket::SlotRegion(slot);
  const int position = bracket::SlotPosition(slot);
  switch (column) {
    case 1: return {bracket::GameNumber(1, region, position / 2 + 1), position};
    case 2: return {bracket::GameNumber(2, region, position / 4 + 1), position};
    case 3: return {bracket::GameNumber(3, region, position / 8 + 1), position};
    case 4: return {56 + region, position};
    case 5: return {61 + (region - 1) / 2, (region - 1) % 2};
    default: return {63, region <= 2 ? 0 : 1};
  }
}

class PoolBuilder {
 public:
  explicit PoolBuilder(int size = 64, const char* format = "B") : pool_(std::make_unique<pool::State>()) {
    testsupport::ShapeStandardPool(pool_->Setup, pool_->Pairings, size, format);
    pool_->Setup.SetInt(u"TopPlayerCount", 10);
    pool::DimPlayerTables(*pool_);
  }

  pool::State& pool() { return *pool_; }
  pool::SetupRecord& setup() { return pool_->Setup; }
  pool::PlayerTable& players() { return pool_->Players; }

  int AddPlayer(const QString& id) {
    pool::AddPlayerRow(*pool_);
    const int row = pool_->PlayerCount;
    pool_->Players.PlayersID.Set(row, id);
    for (int game = 1; game <= 63; ++game) pool_->Players.PlayersPicks(row, game) = bracket::NotPlayedCode(game);
    return row;
  }
  void Pick(int player, int game, int code) { pool_->Players.PlayersPicks(player, game) = static_cast<qint16>(code); }
  // The player advances the slot's team from column `from` through column `to`.
  void PickPath(int player, int slot, int to, int from = 1) {
    for (int column = from; column <= to; ++column) {
      const GameCode g = OnPath(slot, column);
      Pick(player, g.game, g.code);
    }
  }
  // The same result straight and against the spread.
  void Result(int game, int code) {
    pool_->Pairings.SetWinner(game, code);
    pool_->Pairings.SetWinnerSpread(game, code);
  }
  void WinPath(int slot, int to, int from = 1) {
    for (int column = from; column <= to; ++column) {
      const GameCode g = OnPath(slot, column);
      Result(g.game, g.code);
    }
  }
  void Adjust(int player, int kind, int points) { pool_->Players.PlayersPointAdjust(player, kind) = points; }

  // A standings run of every player (or of one) into a fresh engine state.
  scoring::State& Run(const char* kind = "C", int onePlayer = 0) {
    state_ = std::make_unique<scoring::State>();
    state_->StandingsKind = QLatin1String(kind);
    state_->CalcScope = onePlayer ? QStringLiteral("I") : QStringLiteral("G");
    state_->CalcPlayer = onePlayer;
    scoring::CalculateStandings(*pool_, *state_, false, false);
    return *state_;
  }
  // Runs again on the same engine state (a one-player run after a full one).
  void RunAgain(scoring::State& state) { scoring::CalculateStandings(*pool_, state, false, false); }

  // The player's scores after a run.
  const pool::PlayerScoreTable& scores() const { return pool_->PlayerScores; }

 private:
  std::unique_ptr<pool::State> pool_;
  std::unique_ptr<scoring::State> state_;
};

}  // namespace scoringtest
