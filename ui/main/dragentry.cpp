/*
 * Turns mouse presses and drags on the bracket's cells into picks, game summaries and the tie
 * popup. The pane reports presses, releases and moves by column and slot; column 7 is the champion
 * and columns 2 to 6 show the winners of the round before. With the drag style a left press
 * records the source cell and the team's path, then starts a Qt drag whose events arrive through a
 * filter on the container. Each drag move stores a verdict in dragIcon_, and the drop relies on
 * the last one. An allowed drop is replayed as clicks on the pane, so dragging follows the same
 * pick rules as clicking.
 */
#include "ui/main/dragentry.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>

#include "core/feedback.h"
#include "core/forms/pointers.h"
#include "mainglue/mainglue.h"
#include "core/settings.h"
#include "core/text.h"
#include "pool/state.h"
#include "ui/main/bracketpane.h"
#include "ui/main/gridstate.h"
#include "ui/main/ties.h"

namespace ui_main {
namespace {

// Must stay outside the slot numbers, so that comparing a path entry with a slot never matches by
// chance.
constexpr int kNotOnPath = 99;
// The first game of the round whose winners column N + 1 shows.
constexpr int kFirstGame[7] = {0, 1, 33, 49, 57, 61, 63};

QString Trimmed(const QString& caption) { return core::TrimRight(caption); }
bool IsBye(const QString& caption) { return Trimmed(caption) == QLatin1String("BYE"); }

// Only "1" selects dragging; any other value gives the pressed look of a click.
bool DragDropStyle() {
  return core::AppSettings().Value(QStringLiteral("Pick Style")).trimmed() == QLatin1String("1");
}

QString UndeterminedMessage() {
  return QStringLiteral(
      "The teams for this game have not yet been determined.\n\nOnce the two teams that play have been entered, "
      "this option will be available.");
}

// The drag icons: a team card with an arrow where a drop is allowed, a barred circle where
// it is not.
QPixmap OkDropPicture() {
  QPixmap picture(32, 32);
  // A new QPixmap has undefined pixels, so it must be filled before the shapes are drawn.
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::white);
  // The half-pixel corners put the one-pixel outline on whole pixels, which keeps it sharp under
  // antialiasing.
  p.drawRect(QRectF(2.5, 8.5, 22, 10));
  p.setPen(QPen(QColor(0, 128, 0), 2.5));
  p.drawLine(QPointF(10, 24), QPointF(26, 24));
  p.drawLine(QPointF(21, 19.5), QPointF(26, 24));
  p.drawLine(QPointF(21, 28.5), QPointF(26, 24));
  return picture;
}

QPixmap NoDropPicture() {
  QPixmap picture(32, 32);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(200, 0, 0), 3));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(5, 5, 22, 22));
  p.drawLine(QPointF(9, 9), QPointF(23, 23));
  return picture;
}

}  // namespace

// The entry is a Qt child of the pane, which therefore deletes it. The callbacks set here hold a
// plain pointer to the entry. Since BeginManualDrag is a replaceable function, the drag can be
// started without Qt's own drag loop.
MouseEntry::MouseEntry(BracketPane* pane) : QObject(pane), pane_(pane) {
  setObjectName(QStringLiteral("MouseEntry"));
  popup_ = new GameResultPopup(pane);
  // The icon holders are no part of the display.
  okdrop_ = new QLabel(pane);
  okdrop_->setObjectName(QStringLiteral("okdrop"));
  okdrop_->setPixmap(OkDropPicture());
  okdrop_->hide();
  nodrop_ = new QLabel(pane);
  nodrop_->setObjectName(QStringLiteral("nodrop"));
  nodrop_->setPixmap(NoDropPicture());
  nodrop_->hide();
  // Until a drag starts or moves, the verdict is that no drop is allowed.
  dragIcon_ = nodrop_;
  DragPath.fill(kNotOnPath);

  pane->CellMouseDown = [this](int column, int slot, Qt::MouseButton button) { CellMouseDown(column, slot, button); };
  pane->CellMouseUp = [this](int column, int slot, Qt::MouseButton) { CellMouseUp(column, slot); };
  pane->CellMouseMove = [this](int column, int slot) { CellMouseMove(column, slot); };
  BeginManualDrag = [this] { RunToolkitDrag(); };
  container_ = pane->Container();
  // The container takes the drops for all cells, and CellAt finds the cell under the pointer.
  pane->Container()->setAcceptDrops(true);
  pane->Container()->installEventFilter(this);
}

// Each halving of the pool starts the bracket one column later: 64 teams begin in column 1, 16
// teams in column 3. Other counts also give column 1.
int MouseEntry::FirstColumn() const {
  switch (pool::state().Setup.NumberOfTeams()) {
    case 32: return 2;
    case 16: return 3;
    case 8: return 4;
    case 4: return 5;
    case 2: return 6;
    default: return 1;
  }
}

// In a head-to-head pool the column where the matchups' winners are entered takes no press.
bool MouseEntry::HeadToHeadWinnersColumn(int column) const {
  const pool::SetupRecord& setup = pool::state().Setup;
  if (Trimmed(setup.BracketOrHeadToHead()) != QLatin1String("H")) return false;
  static constexpr int kSizeOfWinnersColumn[6] = {0, 0, 64, 32, 16, 8};
  // The column blocked is the one after FirstColumn: with 32 teams play starts in column 2 and
  // column 3 takes no press. The range test must stand before the lookup, as the table ends at
  // index 5.
  return column >= 2 && column <= 5 && setup.NumberOfTeams() == kSizeOfWinnersColumn[column];
}

// A cell counts as ignored when it is blank, when it is a bye, or when its opponent is one, since
// no game is played there.
bool MouseEntry::IgnoredCell(int column, int slot) const {
  return Trimmed(pane_->Caption(column, slot)).isEmpty() || IsBye(pane_->Caption(column, slot)) ||
         IsBye(pane_->Caption(column, BracketPane::OpponentSlot(slot)));
}

void MouseEntry::CellMouseDown(int column, int slot, Qt::MouseButton button) {
  if (column == 7) {
    ChampionPress(button);
  } else if (column >= 1 && column <= 6 && slot >= 0 && slot < pane_->CellCount(column)) {
    if (button == Qt::LeftButton) {
      LeftPress(column, slot);
    } else {
      // Every button but the left comes here, the middle one included, whereas ChampionPress
      // answers only left and right.
      OtherButtonPress(column, slot);
    }
  }
}

void MouseEntry::LeftPress(int column, int slot) {
  if (IgnoredCell(column, slot)) return;
  // GridLocked is read only after this call. The matching release uses the value the press left
  // and does not check again.
  pane_->CheckGridLock();
  if (pane_->GridLocked == -1) return;
  if (HeadToHeadWinnersColumn(column)) return;
  if (DragDropStyle()) {
    StartTeamDrag(column, slot);
    return;
  }
  // The pressed look until the release; columns 2..6 park the grade colour in the panel.
  TeamPanel* panel = pane_->Panel(column, slot);
  BracketLabel* team = pane_->Team(column, slot);
  const QColor buttonFace = panel->palette().color(QPalette::Button);
  if (column == 1) {
    panel->SetBackColor(Qt::black);
    team->SetForeColor(buttonFace);
    if (BracketLabel* seed = pane_->Seed(column, slot)) seed->SetForeColor(buttonFace);
  } else {
    // The panel must take the team's colour before the next line overwrites it; otherwise the
    // grade colour is lost and CellMouseUp has nothing to restore.
    panel->SetBackColor(team->ForeColor());
    team->SetForeColor(buttonFace);
  }
}

void MouseEntry::CellMouseUp(int column, int slot) {
  if (column < 1 || column > 6 || slot < 0 || slot >= pane_->CellCount(column)) return;
  if (IgnoredCell(column, slot)) return;
  if (pane_->GridLocked == -1) return;
  if (HeadToHeadWinnersColumn(column)) return;
  TeamPanel* panel = pane_->Panel(column, slot);
  BracketLabel* team = pane_->Team(column, slot);
  const QColor buttonFace = panel->palette().color(QPalette::Button);
  if (column == 1) {
    panel->SetBackColor(buttonFace);
    team->SetForeColor(Qt::black);
    if (BracketLabel* seed = pane_->Seed(column, slot)) seed->SetForeColor(Qt::black);
  } else if (team->ForeColor() == buttonFace) {
    // The parked grade colour is read back from the panel before the panel returns to its button
    // colour, the reverse of the press.
    team->SetForeColor(panel->palette().color(QPalette::Window));
    panel->SetBackColor(buttonFace);
  }
}

void MouseEntry::CellMouseMove(int column, int slot) {
  BracketLabel* team = pane_->Team(column, slot);
  if (!team) return;
  bool number = false;
  const int pointer = core::AppSettings().Value(QStringLiteral("Pointer")).trimmed().toInt(&number);
  if (!number || pointer != core_forms::POINTER_CODE_CUSTOM) {
    // A setting that is not a number falls back to the arrow.
    team->setCursor(core_forms::StandardPointer(number ? pointer : core_forms::POINTER_CODE_ARROW));
    return;
  }
  // The custom pointer is the "Mouse Icon" file, read again only when the setting changes.
  const QString path = core::AppSettings().Value(QStringLiteral("Mouse Icon")).trimmed();
  if (path != customPointerPath_) {
    customPointerPath_ = path;
    const std::optional<QCursor> cursor = core_forms::LoadPointerFile(path);
    // A file that cannot be loaded leaves the arrow, and its path is remembered too, so it is not
    // tried again on every mouse move.
    customPointer_ = cursor.value_or(core_forms::StandardPointer(core_forms::POINTER_CODE_ARROW));
  }
  team->setCursor(customPointer_);
}

void MouseEntry::ChampionPress(Qt::MouseButton button) {
  if (button == Qt::LeftButton) {
    if (!DragDropStyle()) return;
    pane_->CheckGridLock();
    if (pane_->GridLocked == -1) return;
    StartTeamDrag(7, 0);
  } else if (button == Qt::RightButton) {
    // The final can be described only when both finalists in column 6 are known.
    if (Trimmed(pane_->Caption(6, 0)).isEmpty() || Trimmed(pane_->Caption(6, 1)).isEmpty()) {
      core::ShowMessage(UndeterminedMessage(), core::kInfo);
      return;
    }
    GameInfoRound = 6;
    glue::OpenGameInfo(kFirstGame[6], 0);
  }
}

void MouseEntry::OtherButtonPress(int column, int slot) {
  // A cell in a later column shows a winner, so it has a finished game to summarise. Cells in the
  // starting column have won nothing yet and go on to the tie popup's checks.
  if (column != 1 && column != FirstColumn()) {
    ShowGameSummary(column, slot);
    return;
  }
  const QString& mode = state().GridMode;
  if (mode == QLatin1String("Picks") || mode == QLatin1String("Default")) {
    core::ShowMessage(QStringLiteral("You must be in the results screen for this option"), core::kInfo);
    return;
  }
  if (Trimmed(pool::state().Setup.BracketOrHeadToHead()) != QLatin1String("H")) {
    core::ShowMessage(QStringLiteral("To see the game summary, right click on the winner of this game."), core::kInfo);
    return;
  }
  // Ties are results: the popup belongs to the results grid only.
  if (mode != QLatin1String("Results")) return;
  if (Trimmed(pane_->Caption(column, slot)).isEmpty()) return;
  if (column >= 2 && (IsBye(pane_->Caption(column, slot)) ||
                      IsBye(pane_->Caption(column, BracketPane::OpponentSlot(slot))))) {
    return;
  }
  pane_->CheckGridLock();
  if (pane_->GridLocked == -1) return;
  popup_->Open(column, slot);
}

void MouseEntry::ShowGameSummary(int column, int slot) {
  // A winner in column N comes from round N - 1: column 3, slot 5 belongs to round 2, and its game
  // is 33 + 5 = 38.
  const int round = column - 1;
  // The state is set beforehand because VerifyRoundGameIsSet leaves it alone for a round outside 1
  // to 5, and otherwise hands it on as the previous value.
  GameSetState = QStringLiteral("Y");
  VerifyRoundGameIsSet(round, slot);
  if (GameSetState == QLatin1String("Y")) {
    GameInfoRound = round;
    glue::OpenGameInfo(kFirstGame[round] + slot, 0);
  } else if (GameSetState == QLatin1String("N")) {
    core::ShowMessage(UndeterminedMessage(), core::kInfo);
  } else if (GameSetState == QLatin1String("B")) {
    core::ShowMessage(QStringLiteral("This game is a BYE game.\n\nThis option is not applicable for BYE games."), core::kInfo);
  }
}

// ShowGameSummary passes a round as column here, one less than the column that was pressed.
void MouseEntry::VerifyRoundGameIsSet(int column, int slot) {
  if (column < 1 || column > 5) return;
  GameSetState = GameSetStateOf(*pane_, column, slot, GameSetState);
}

void MouseEntry::StartTeamDrag(int column, int slot) {
  DragSourceSlot = slot;
  DragSourceColumn = column;
  // Columns before the source keep the off-path mark: a drag from column 4 fills entries 4 to 6
  // and leaves 1 to 3 at 99. A drag from the champion cell fills none.
  DragPath.fill(kNotOnPath);
  if (column <= 6) {
    DragPath[column] = slot;
    for (int k = column; k <= 5; ++k) DragPath[k + 1] = BracketPane::NextRoundSlot(k, DragPath[k]);
  }
  DragTeamName = pane_->Caption(column, slot);
  // The pointer still rests on the source cell, which is on the path, so the drag opens with the
  // allowed icon.
  dragIcon_ = okdrop_;
  if (BeginManualDrag) BeginManualDrag();
}

void MouseEntry::DragOver(int column, int slot) {
  if (column == 7) {
    dragIcon_ = okdrop_;
  } else if (column < 1 || column > 6) {
    dragIcon_ = nodrop_;
  } else if (DragPath[column] == slot) {
    dragIcon_ = okdrop_;
  } else if (DragPath[column] != kNotOnPath) {
    // From the source column on, the team can stand in just one slot per column, so any other slot
    // is refused.
    dragIcon_ = nodrop_;
  } else {
    // Columns before the source have no path entry. There the drop is allowed only on a cell
    // already showing the same team, which is how a pick is taken back.
    dragIcon_ = pane_->Caption(column, slot) == DragTeamName ? okdrop_ : nodrop_;
  }
}

void MouseEntry::DragDrop(int column, int slot) {
  // Column 0 means no cell was hit. The verdict is that of the last DragOver; the drop cell itself
  // is not judged again.
  if (column < 1 || column > 7 || !DropAllowed()) return;
  ReplayDrop(column, slot);
}

void MouseEntry::ReplayDrop(int column, int slot) {
  pane_->DropRound = column;
  // A drop in the source column makes no click, though DropRound has already been set.
  if (column == DragSourceColumn) return;
  if (column > DragSourceColumn) {
    // Each click carries the team one column on; the path decides, not the target slot.
    int s = DragSourceSlot;
    // A drag from column 2 to column 5 clicks in columns 2, 3 and 4, each time in the slot the
    // team reached with the click before.
    for (int c = DragSourceColumn; c < column; ++c) {
      pane_->RoundTeamClick(c, s);
      s = BracketPane::NextRoundSlot(c, s);
    }
    return;
  }
  // Back onto an earlier cell of the team: the click withdraws it from the next column on.
  pane_->RoundTeamClick(column, slot);
}

// Climbs from the widget hit to the container, since a child of a cell counts as the cell. The
// answer packs both numbers, so column 3, slot 7 gives 307. Columns start at 1, which leaves 0
// free for no cell, also when the widget is null.
int MouseEntry::CellAt(const QWidget* widget) const {
  for (; widget && widget != pane_->Container(); widget = widget->parentWidget()) {
    for (int column = 1; column <= 7; ++column) {
      for (int slot = 0; slot < pane_->CellCount(column); ++slot) {
        if (widget == pane_->Panel(column, slot) || widget == pane_->Team(column, slot) ||
            (column <= 6 && widget == pane_->Seed(column, slot))) {
          return column * 100 + slot;
        }
      }
    }
  }
  return 0;
}

bool MouseEntry::eventFilter(QObject* watched, QEvent* event) {
  if (watched != container_) return false;
  const QEvent::Type type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
  // The cast holds for all three types, because Qt derives its drag enter and drag move events
  // from QDropEvent. Returning true afterwards keeps them from the container's own handling.
  ContainerDragEvent(static_cast<QDropEvent*>(event));
  return true;
}

void MouseEntry::ContainerDragEvent(QDropEvent* event) {
  // Drags without the team format, such as files or text from elsewhere, are turned away before
  // any cell is looked up.
  if (!event->mimeData() || !event->mimeData()->hasFormat(kTeamDragMime)) {
    event->ignore();
    return;
  }
  if (event->type() == QEvent::DragEnter) {
    // Taken whatever the cell: the move that always follows an enter decides.
    event->setDropAction(Qt::MoveAction);
    event->accept();
    return;
  }
  const int cell = CellAt(pane_->Container()->childAt(event->position().toPoint()));
  const int column = cell / 100;
  const int slot = cell % 100;
  if (event->type() == QEvent::Drop) {
    // The event is accepted below whatever DragDrop decides; a refused drop simply makes no click.
    DragDrop(column, slot);
    event->setDropAction(Qt::MoveAction);
    event->accept();
    return;
  }
  DragOver(column, slot);
  auto* move = static_cast<QDragMoveEvent*>(event);
  if (DropAllowed()) {
    move->setDropAction(Qt::MoveAction);
    // The empty rectangle makes Qt keep sending moves, so that every cell the pointer crosses gets
    // its own verdict.
    move->accept(QRect());
  } else {
    move->ignore(QRect());
  }
}

void MouseEntry::RunToolkitDrag() {
  BracketLabel* source = pane_->Team(DragSourceColumn, DragSourceSlot);
  if (!source) return;
  // Neither object is deleted here: Qt disposes of the drag after it ends, and the drag owns the
  // mime data.
  auto* drag = new QDrag(source);
  auto* mime = new QMimeData;
  // The receiving side tests only for the format; the team and its source are taken from the Drag
  // members.
  mime->setData(kTeamDragMime, DragTeamName.toUtf8());
  drag->setMimeData(mime);
  drag->setPixmap(source->grab());
  drag->setDragCursor(okdrop_->pixmap(), Qt::MoveAction);
  drag->setDragCursor(nodrop_->pixmap(), Qt::IgnoreAction);
  // This call returns only when the drag is over, so DragOver and DragDrop run inside it. Its
  // result is not needed, as the drop has already made the clicks.
  drag->exec(Qt::MoveAction);
}

}  // namespace ui_main
