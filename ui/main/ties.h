#pragma once
// Tie games of a head-to-head pool, recorded or cleared from the game-result popup of the
// first column, the game check behind the game summary, and the Tournament menu's three
// locks over the results, the default picks and the players' picks.
#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>

class QAction;
class QMenu;

namespace ui_main {

class BracketPane;

// MNU_GameResult with its one item MNU_GameResult_Tie.
class GameResultPopup : public QObject {
  Q_OBJECT
 public:
  explicit GameResultPopup(BracketPane* pane);
  ~GameResultPopup() override;

  QMenu* Menu() const { return menu_; }
  QAction* TieItem() const { return tieItem_; }

  // Prepares the item for the game of the first-column cell (column, slot): "Clear Tie
  // Game" with TieCode 16 when the winner's cell reads "Tie", else "Record Game As Tie"
  // with 17; then shows the menu at the pointer.
  void Open(int column, int slot);
  // The item: stores TieCode for the game and shows "Tie" or nothing in the winner's cell.
  void MNU_GameResult_Tie_Click();

  // The game the item acts on, kept until the next opening.
  int TieRound = 0;
  int TieSlot = 0;
  int TieCode = 0;

  // Shows the menu at a screen position; tests replace it and trigger the item themselves.
  std::function<void(QMenu* menu, const QPoint& at)> ShowMenu;

 private:
  BracketPane* pane_;
  QMenu* menu_;
  QAction* tieItem_;
};

// The game check of column 1..5: the captions of cells 2 * slot and 2 * slot + 1 decide.
// "N" when one is empty, "B" when one is "BYE" (also over "N"), else the preset unchanged.
QString GameSetStateOf(const BracketPane& pane, int column, int slot, const QString& preset);

// The setup member a Tournament-menu lock item guards ("LockResults" for
// "MNU_Tournament_Lock_Results" ...); "" for any other name.
QString LockMember(const QString& itemName);
// The click of a lock item: a checkable item has inverted its own mark as it was clicked,
// any other is inverted here; the member follows the mark and the pool is changed.
void LockItemClick(QAction* item);

}  // namespace ui_main
