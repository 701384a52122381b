#pragma once
// A pool to show and a pane to show it in: every test starts from an empty open pool and a
// fresh grid state, with a bracket of the size and format it asks for.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "bracket/geometry.h"
#include "core/settings.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "tests/support/support.h"
#include "ui/main/bracketpane.h"
#include "ui/main/gridstate.h"

namespace gridtest {

// Seeds by position within a region, in the usual bracket order.
inline constexpr int kSeedOfPosition[16] = {1, 16, 8, 9, 5, 12, 4, 13, 6, 11, 3, 14, 7, 10, 2, 15};
inline const char* const kRegionNames[4] = {"East", "West", "South", "North"};

// The name of slot 1..64: region and seed ("East 1", "West 16").
inline QString TeamName(int slot) {
  return QStringLiteral("%1 %2")
      .arg(QString::fromLatin1(kRegionNames[bracket::SlotRegion(slot) - 1]))
      .arg(kSeedOfPosition[bracket::SlotPosition(slot)]);
}

// Fills the open pool with a bracket of the size and format: teams in the slots the size
// uses ("BYE" in the others), seeds, the games before the first round decided for the top
// slot of each group (in the results, the default picks and every player's picks), every
// other game not played, and the total-points tie breaker on.
inline void MakePool(pool::State& pool, int size, const QString& format, int players = 0) {
  pool = pool::State{};
  pool::SetupRecord& setup = pool.Setup;
  setup.SetNumberOfTeams(size);
  setup.SetInt(u"NumberOfTeamsPlaying", size);
  setup.SetText(u"BracketOrHeadToHead", format);
  setup.SetInt(u"TieBreak1", 1);
  setup.SetText(u"TieBreakerLabel", QStringLiteral("Final Game"));
  setup.SetText(u"TieGameAction", QStringLiteral("P"));
  setup.SetText(u"UsePointSpreads", QStringLiteral("N"));
  setup.SetText(u"RoundByRound", QStringLiteral("N"));
  for (const char* lock : {"LockResults", "LockPlayers", "LockDefaultPicks"}) {
    setup.SetText(QString::fromLatin1(lock), QStringLiteral("N"));
  }
  static const char* kRoundNames[6] = {"First Round", "Second Round", "Round of 16", "Quarterfinals", "Final Four", "Final"};
  for (int r = 1; r <= 6; ++r) {
    setup.SetText(QStringLiteral("Round%1_Name").arg(r), QString::fromLatin1(kRoundNames[r - 1]));
  }
  for (int slot = 1; slot <= 64; ++slot) {
    pool.Pairings.SetSlotName(slot, bracket::SlotInBracket(slot, size) ? TeamName(slot) : QStringLiteral("BYE"));
    pool.Pairings.SetTeamSeed(slot, kSeedOfPosition[bracket::SlotPosition(slot)]);
  }
  pool.PlayerCount = players;
  pool::DimPlayerTables(pool);
  const int firstGame = bracket::FirstGameOfSize(size);
  for (int game = 1; game <= 63; ++game) {
    const int code = game < firstGame ? bracket::PositionsCovered(game).first : bracket::NotPlayedCode(game);
    pool.Pairings.SetWinner(game, code);
    pool.Pairings.SetWinnerSpread(game, code);
    setup.SetDefaultPick(game, code);
    for (int row = 1; row <= players; ++row) pool.Players.PlayersPicks(row, game) = static_cast<qint16>(code);
  }
}

class GridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui_main::state() = ui_main::GridState{};
    ui_main::hooks() = ui_main::GridHooks{};
    Use(64, QStringLiteral("B"));
  }

  // A new pane for a pool of that size and format, laid out as an opened pool is.
  void Use(int size, const QString& format, int players = 0) {
    MakePool(pool::state(), size, format, players);
    pane_ = std::make_unique<ui_main::BracketPane>();
    pane_->SetupGrid(size, size, format);
  }

  // The tree's node click: empty what follows the first column, then fill in the mode.
  void Show(const QString& mode, int player = 0) {
    pane_->ClearBracketLabels(QStringLiteral("PICKS"));
    ui_main::state().GridMode = mode;
    ui_main::state().GridPlayer = player;
    pane_->MovePairingsToScreen();
  }

  // A left click on a cell as the manager makes it: press, then release.
  void ClickCell(int column, int index) {
    ui_main::BracketLabel* label = pane_->Team(column, index);
    ASSERT_NE(label, nullptr) << "no cell " << column << "/" << index;
    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, label->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(label, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, label->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(label, &release);
  }

  QString Cell(int column, int index) const { return pane_->Caption(column, index); }
  pool::State& Pool() { return pool::state(); }
  ui_main::GridState& Grid() { return ui_main::state(); }

  std::unique_ptr<ui_main::BracketPane> pane_;
};

}  // namespace gridtest
