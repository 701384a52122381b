#pragma once
// The mouse on the bracket's team cells. A left press gives the cell a pressed look in the
// Point/Click style, or starts dragging the team in the Drag/Drop style: every cell then
// shows whether a drop is allowed, and a drop replays the clicks that carry the team to
// the target column. Another button opens the game summary of the game that put the team
// into the cell, or the tie popup on the first column of a head-to-head pool. Every press
// that could change the grid runs the lock check first.
#include <QObject>
#include <QCursor>
#include <QString>
#include <array>
#include <functional>

class QDropEvent;
class QEvent;
class QLabel;

namespace ui_main {

class BracketPane;
class GameResultPopup;

class MouseEntry : public QObject {
  Q_OBJECT
 public:
  // Attaches to the pane: its cells' presses, releases and moves come here from now on,
  // and drops on its container are judged here. Owned by the pane.
  explicit MouseEntry(BracketPane* pane);

  // The cells' events; column 1..7, slot the cell's index.
  void CellMouseDown(int column, int slot, Qt::MouseButton button);
  void CellMouseUp(int column, int slot);
  void CellMouseMove(int column, int slot);

  void StartTeamDrag(int column, int slot);
  // A drag over a cell; column 0 is the container outside the cells.
  void DragOver(int column, int slot);
  void DragDrop(int column, int slot);
  void ReplayDrop(int column, int slot);

  // The game checks of column 1..5 for the game whose winner goes to cell slot of the next
  // column; they set GameSetState.
  void VerifyRound1GameIsSet(int slot) { VerifyRoundGameIsSet(1, slot); }
  void VerifyRound2GameIsSet(int slot) { VerifyRoundGameIsSet(2, slot); }
  void VerifyRound3GameIsSet(int slot) { VerifyRoundGameIsSet(3, slot); }
  void VerifyRound4GameIsSet(int slot) { VerifyRoundGameIsSet(4, slot); }
  void VerifyRound5GameIsSet(int slot) { VerifyRoundGameIsSet(5, slot); }
  void VerifyRoundGameIsSet(int column, int slot);

  // The icon the dragged cell shows now: okdrop or nodrop.
  const QLabel* DragIcon() const { return dragIcon_; }
  bool DropAllowed() const { return dragIcon_ == okdrop_; }
  QLabel* OkDrop() const { return okdrop_; }
  QLabel* NoDrop() const { return nodrop_; }
  GameResultPopup* Popup() const { return popup_; }

  // The drag state, set at each drag start and read until the drop.
  int DragSourceColumn = 0;
  int DragSourceSlot = 0;
  std::array<int, 7> DragPath{};  // columns 1..6; 99 before the source column
  QString DragTeamName;
  // The answer of the last game check: "Y", "N" (a team unknown) or "B" (a bye game).
  QString GameSetState = QStringLiteral("Y");
  // The round 1..6 of the game the game summary shows.
  int GameInfoRound = 0;

  // Begins the toolkit's drag of the source cell once the drag state is set; it returns
  // when the drag is over. Tests replace it and drive DragOver and DragDrop themselves.
  std::function<void()> BeginManualDrag;

  // A drag entering, moving over or dropped on the bracket container (frmMainPicTop).
  void ContainerDragEvent(QDropEvent* event);

  // The cell a widget of the pane belongs to (its label, seed label or panel), as
  // column * 100 + slot; 0 for none.
  int CellAt(const QWidget* widget) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LeftPress(int column, int slot);
  void OtherButtonPress(int column, int slot);
  void ChampionPress(Qt::MouseButton button);
  void ShowGameSummary(int column, int slot);
  bool IgnoredCell(int column, int slot) const;
  bool HeadToHeadWinnersColumn(int column) const;
  int FirstColumn() const;
  void RunToolkitDrag();

  BracketPane* pane_;
  // Kept apart from the pane: the filter still sees the container's last events while the
  // pane is being destroyed, when the pane may no longer be asked for it.
  const QObject* container_ = nullptr;
  GameResultPopup* popup_ = nullptr;
  QLabel* okdrop_ = nullptr;
  QLabel* nodrop_ = nullptr;
  const QLabel* dragIcon_ = nullptr;
  QCursor customPointer_;
  QString customPointerPath_;
};

// The MIME type a dragged team travels under.
inline const QString kTeamDragMime = QStringLiteral("application/x-brackora-team");

}  // namespace ui_main
