// The mouse on the bracket cells: the pressed look, the drag with its allowed targets and
// the replayed clicks of a drop, the other-button summary and tie popup, and the pointer.
#include <QAction>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>

#include "mainglue/mainglue.h"
#include "tests/support/fakemainwindow.h"
#include "core/services.h"
#include "ui/main/dragentry.h"
#include "ui/main/gridstate.h"
#include "ui/main/tests/gridfixture.h"
#include "ui/main/ties.h"

namespace {

using gridtest::TeamName;
using testsupport::answerer;

const QString kUndetermined = QStringLiteral(
    "The teams for this game have not yet been determined.\n\nOnce the two teams that play have been entered, this "
    "option will be available.");
const QString kByeGame = QStringLiteral("This game is a BYE game.\n\nThis option is not applicable for BYE games.");
const QString kResultsOnly = QStringLiteral("You must be in the results screen for this option");
const QString kResultsLocked = QStringLiteral(
    "The Results grid is locked.  To modify the results, you must unlock the grid first.\n\nYou can do this by going "
    "to the Tournament menu and unselect the Lock Results option.");

class MouseEntryTest : public gridtest::GridTest {
 protected:
  void SetUp() override {
    // The base fixture goes first, as Attach needs its pane. The glue state is emptied before the
    // fake window is installed, so nothing from an earlier test is left in it.
    GridTest::SetUp();
    glue::state() = glue::State{};
    glue::InstallMainWindowView(&view_);
    Attach();
  }
  void TearDown() override {
    // The view is a member of the fixture and dies with it, so the global pointer to it is taken
    // back here.
    glue::InstallMainWindowView(nullptr);
    // Tests set this hook to lambdas that capture their locals by reference, and those are gone
    // once the test body ends.
    core::services().ShowGameInfo = nullptr;
  }

  // A new pane with the mouse entry attached; toolkit drags and popups are only counted.
  void Attach() {
    // Use brings a new pane, so a call of it must be followed by Attach; otherwise entry_ would
    // still belong to the old pane.
    entry_ = new ui_main::MouseEntry(pane_.get());
    // A real toolkit drag runs its own event loop until the button is released and would block the
    // test. Counting is enough to know that one began.
    entry_->BeginManualDrag = [this] { ++drags_; };
    entry_->Popup()->ShowMenu = [this](QMenu*, const QPoint&) { ++popups_; };
  }
  void UseAttached(int size, const QString& format, int players = 0) {
    Use(size, format, players);
    Attach();
  }
  void DragStyle() { core::AppSettings().SetValue(QStringLiteral("Pick Style"), QStringLiteral("1")); }

  void Send(QEvent::Type type, int column, int index, Qt::MouseButton button) {
    ui_main::BracketLabel* label = pane_->Team(column, index);
    ASSERT_NE(label, nullptr);
    // The event goes straight to the label with sendEvent and is handled before Send returns. A
    // press lists its button among those held down and a release lists none, as Qt does for real
    // mouse events with a single button.
    const QPointF at(2, 2);
    QMouseEvent event(type, at, label->mapToGlobal(at), button,
                      type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(label, &event);
  }
  void Press(int column, int index, Qt::MouseButton button = Qt::LeftButton) {
    Send(QEvent::MouseButtonPress, column, index, button);
  }
  void Release(int column, int index, Qt::MouseButton button = Qt::LeftButton) {
    Send(QEvent::MouseButtonRelease, column, index, button);
  }
  // A drag from one cell dropped on another, through the entry's own steps.
  void DragAndDrop(int fromColumn, int fromSlot, int toColumn, int toSlot) {
    // No release follows the press, as the drop ends the gesture. DragOver goes before DragDrop
    // because it decides whether the target is allowed.
    Press(fromColumn, fromSlot);
    entry_->DragOver(toColumn, toSlot);
    entry_->DragDrop(toColumn, toSlot);
  }
  QColor PanelBack(int column, int index) const {
    return pane_->Panel(column, index)->palette().color(QPalette::Window);
  }
  QColor ButtonFace(int column, int index) const {
    return pane_->Panel(column, index)->palette().color(QPalette::Button);
  }
  QStringList Prompts() const { return answerer().Prompts(); }

  testsupport::FakeMainWindow view_;
  ui_main::MouseEntry* entry_ = nullptr;
  // The count runs on over a whole test, so a check after DragAndDrop has to include the press
  // made inside it.
  int drags_ = 0;
  int popups_ = 0;
};

TEST_F(MouseEntryTest, PressedLookLastsFromPressToRelease) {
  Show(QStringLiteral("Results"));
  // Column 1: black panel, button-face texts of team and seed.
  Press(1, 0);
  EXPECT_EQ(PanelBack(1, 0), QColor(Qt::black));
  EXPECT_EQ(pane_->Team(1, 0)->ForeColor(), ButtonFace(1, 0));
  EXPECT_EQ(pane_->Seed(1, 0)->ForeColor(), ButtonFace(1, 0));
  Release(1, 0);
  EXPECT_EQ(PanelBack(1, 0), ButtonFace(1, 0));
  EXPECT_EQ(pane_->Team(1, 0)->ForeColor(), QColor(Qt::black));
  EXPECT_EQ(pane_->Seed(1, 0)->ForeColor(), QColor(Qt::black));
  EXPECT_EQ(Cell(2, 0), TeamName(1));  // the click between them entered the winner

  // A graded cell of column 3 parks its grade colour in the panel until the release.
  Press(2, 0);
  // This click advances the team from column 2, so that column 3 has a cell with text to press.
  Release(2, 0);
  ASSERT_EQ(Cell(3, 0), TeamName(1));
  const QColor grade(255, 0, 0);
  pane_->Team(3, 0)->SetForeColor(grade);
  Press(3, 0);
  EXPECT_EQ(PanelBack(3, 0), grade);
  EXPECT_EQ(pane_->Team(3, 0)->ForeColor(), ButtonFace(3, 0));
  Release(3, 0);
  EXPECT_EQ(pane_->Team(3, 0)->ForeColor(), grade);
  EXPECT_EQ(PanelBack(3, 0), ButtonFace(3, 0));
  EXPECT_TRUE(Prompts().isEmpty());
}

TEST_F(MouseEntryTest, BlankAndByeCellsIgnoreThePress) {
  // Slot 4 is index 3 of column 1 and plays slot 3 at index 2. Their game 2 feeds cell (2, 1),
  // which must still be blank at the end.
  Pool().Pairings.SetSlotName(4, QStringLiteral("BYE"));
  Show(QStringLiteral("Results"));
  const struct {
    const char* name;
    int column;
    int index;
  } kCases[] = {{"blank", 2, 5}, {"bye", 1, 3}, {"opponent of a bye", 1, 2}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const QColor back = PanelBack(c.column, c.index);
    const QColor fore = pane_->Team(c.column, c.index)->ForeColor();
    // Zeroed so that a press which got as far as the lock check would show here as well as through
    // the message.
    pane_->GridLocked = 0;
    Pool().Setup.SetText(u"LockResults", QStringLiteral("Y"));  // a press would say so
    Press(c.column, c.index);
    EXPECT_EQ(PanelBack(c.column, c.index), back);
    EXPECT_EQ(pane_->Team(c.column, c.index)->ForeColor(), fore);
    EXPECT_EQ(pane_->GridLocked, 0);
    Release(c.column, c.index);
    EXPECT_EQ(PanelBack(c.column, c.index), back);
  }
  EXPECT_TRUE(Prompts().isEmpty());
  EXPECT_EQ(Cell(2, 1), QString());
}

TEST_F(MouseEntryTest, LockedGridShowsWhyAndTheClickAndReleaseDoNothing) {
  Pool().Setup.SetText(u"LockResults", QStringLiteral("Y"));
  Show(QStringLiteral("Results"));
  const QColor back = PanelBack(1, 0);
  Press(1, 0);
  EXPECT_EQ(Prompts(), QStringList{kResultsLocked});
  EXPECT_EQ(PanelBack(1, 0), back);
  // A release after a refused press must not enter a winner: 16 below is the not-played code of
  // game 1.
  Release(1, 0);
  EXPECT_EQ(Cell(2, 0), QString());
  EXPECT_EQ(Pool().Pairings.Winner(1), 16);
  EXPECT_EQ(PanelBack(1, 0), back);

  // In the players' grid the same press is taken unless their own lock is on.
  Use(64, QStringLiteral("B"), 1);
  Attach();
  Pool().Setup.SetText(u"LockResults", QStringLiteral("Y"));
  Show(QStringLiteral("Picks"), 1);
  Press(1, 0);
  Release(1, 0);
  EXPECT_EQ(Cell(2, 0), TeamName(1));
  // Team 1 is the upper team of game 1, so the pick is position 0. The results lock set above has
  // no say in a player's bracket.
  EXPECT_EQ(Pool().Players.PlayersPicks(1, 1), 0);
}

TEST_F(MouseEntryTest, DragShowsTheAllowedIconOnlyOnTheTeamsPath) {
  DragStyle();
  Show(QStringLiteral("Results"));
  Press(1, 5);
  ASSERT_EQ(drags_, 1);
  EXPECT_EQ(entry_->DragSourceColumn, 1);
  EXPECT_EQ(entry_->DragSourceSlot, 5);
  EXPECT_EQ(entry_->DragTeamName, TeamName(6));
  // Slot 5 of column 1 runs through 2, 1, 0, 0, 0 of columns 2 to 6.
  const int path[7] = {0, 5, 2, 1, 0, 0, 0};
  // Each step to the right halves the slot, rounding down: 5, 2, 1, 0. One cell in each column is
  // therefore allowed, the source cell itself included. The path array is indexed by column, and
  // its entry 0 is not used.
  for (int column = 1; column <= 6; ++column) {
    for (int slot = 0; slot < pane_->CellCount(column); ++slot) {
      SCOPED_TRACE(QStringLiteral("cell %1/%2").arg(column).arg(slot).toStdString());
      entry_->DragOver(column, slot);
      EXPECT_EQ(entry_->DropAllowed(), slot == path[column]);
      EXPECT_EQ(entry_->DragIcon(), slot == path[column] ? entry_->OkDrop() : entry_->NoDrop());
    }
  }
  entry_->DragOver(7, 0);
  EXPECT_TRUE(entry_->DropAllowed());
  entry_->DragOver(0, 0);  // the bracket area outside the cells
  EXPECT_FALSE(entry_->DropAllowed());
  EXPECT_EQ(entry_->OkDrop()->objectName(), QStringLiteral("okdrop"));
  EXPECT_EQ(entry_->NoDrop()->objectName(), QStringLiteral("nodrop"));
  EXPECT_FALSE(entry_->OkDrop()->pixmap().isNull());
  EXPECT_FALSE(entry_->NoDrop()->pixmap().isNull());
}

TEST_F(MouseEntryTest, ForwardDropReplaysTheClicksUpToTheTargetColumn) {
  DragStyle();
  Show(QStringLiteral("Results"));
  DragAndDrop(1, 0, 4, 0);
  // DropRound keeps the target column. Three clicks lead from column 1 to column 4, one for each
  // game checked below.
  EXPECT_EQ(pane_->DropRound, 4);
  for (int column = 2; column <= 4; ++column) EXPECT_EQ(Cell(column, 0), TeamName(1)) << column;
  EXPECT_EQ(Cell(5, 0), QString());
  // Games 1, 33 and 49 were clicked; 57 was not.
  for (const int game : {1, 33, 49}) EXPECT_EQ(Pool().Pairings.Winner(game), 0) << game;
  EXPECT_EQ(Pool().Pairings.Winner(57), 16);
  EXPECT_EQ(Pool().PoolChanged, QStringLiteral("Y"));

  // From column 1 onto the champion cell: six clicks.
  DragAndDrop(1, 63, 7, 0);
  EXPECT_EQ(Cell(7, 0), TeamName(64));
  // Slot 63 halves to 31, 15, 7, 3 and 1, so team 64 arrives as the lower finalist and wins the
  // final from position 1.
  EXPECT_EQ(Cell(6, 1), TeamName(64));
  EXPECT_EQ(Pool().Pairings.Winner(63), 1);
}

TEST_F(MouseEntryTest, BackwardDropWithdrawsTheTeamBeyondTheTargetCell) {
  DragStyle();
  Show(QStringLiteral("Results"));
  DragAndDrop(1, 0, 7, 0);
  ASSERT_EQ(Cell(7, 0), TeamName(1));

  // The champion dragged back onto his finalist cell leaves the champion cell.
  DragAndDrop(7, 0, 6, 0);
  EXPECT_EQ(Cell(7, 0), QString());
  EXPECT_EQ(Cell(6, 0), TeamName(1));
  // The final returns to 2, the not-played code of the last three games, whereas game 33 further
  // down returns to 16.
  EXPECT_EQ(Pool().Pairings.Winner(63), 2);

  // From column 6 back onto his column-2 cell: gone from column 3 on.
  DragAndDrop(6, 0, 2, 0);
  EXPECT_EQ(pane_->DropRound, 2);
  EXPECT_EQ(Cell(2, 0), TeamName(1));
  for (int column = 3; column <= 6; ++column) EXPECT_EQ(Cell(column, 0), QString()) << column;
  // Game 33 decides cell (3, 0) and is undone. Game 1 decides the target cell (2, 0) itself, so it
  // keeps its winner.
  EXPECT_EQ(Pool().Pairings.Winner(33), 16);
  EXPECT_EQ(Pool().Pairings.Winner(1), 0);
}

TEST_F(MouseEntryTest, NoDropCellsAndTheSourceCellChangeNothing) {
  DragStyle();
  Show(QStringLiteral("Results"));
  DragAndDrop(1, 0, 2, 0);
  ASSERT_EQ(Cell(2, 0), TeamName(1));
  const struct {
    const char* name;
    int column;
    int slot;
  } kCases[] = {{"other first-column cell", 1, 7}, {"off the path", 3, 2}, {"source cell", 2, 0},
                {"finalist of the other half", 6, 1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // From cell (2, 0) the path runs through slot 0 of columns 3 to 6, so (3, 2) and (6, 1) lie
    // off it, and (1, 7) belongs to another team. The source cell is on the path, yet a drop there
    // must neither advance nor withdraw the team.
    DragAndDrop(2, 0, c.column, c.slot);
    for (int column = 3; column <= 7; ++column) EXPECT_EQ(Cell(column, 0), QString()) << column;
    EXPECT_EQ(Cell(2, 0), TeamName(1));
    EXPECT_EQ(Cell(1, 7), TeamName(8));
  }
}

TEST_F(MouseEntryTest, EmptyChampionCellDragsOnlyOntoBlankCells) {
  DragStyle();
  Show(QStringLiteral("Results"));
  DragAndDrop(1, 0, 2, 0);
  Press(7, 0);
  // The press inside DragAndDrop counts as the first drag and the one on the champion cell as the
  // second, so an empty champion cell does start a drag.
  ASSERT_EQ(drags_, 2);
  EXPECT_EQ(entry_->DragTeamName, QString());
  entry_->DragOver(2, 0);
  EXPECT_FALSE(entry_->DropAllowed());
  entry_->DragOver(1, 0);
  EXPECT_FALSE(entry_->DropAllowed());
  // The empty name fits a blank cell, while the cells above that hold team 1 refuse it.
  entry_->DragOver(3, 0);
  EXPECT_TRUE(entry_->DropAllowed());
  entry_->DragDrop(3, 0);
  EXPECT_EQ(Cell(4, 0), QString());
  EXPECT_EQ(Cell(2, 0), TeamName(1));
}

TEST_F(MouseEntryTest, LockedGridStartsNoDrag) {
  DragStyle();
  Show(QStringLiteral("Results"));
  // Filling the champion cell first gives the press below a cell with a team in it, so the lock is
  // the reason that no drag starts.
  DragAndDrop(1, 0, 7, 0);
  ASSERT_EQ(drags_, 1);
  Pool().Setup.SetText(u"LockResults", QStringLiteral("Y"));
  Press(7, 0);
  Press(1, 2);
  EXPECT_EQ(drags_, 1);
  EXPECT_EQ(Prompts(), (QStringList{kResultsLocked, kResultsLocked}));

  // In the Point/Click style the champion cell takes no left press at all.
  core::AppSettings().SetValue(QStringLiteral("Pick Style"), QStringLiteral("0"));
  Press(7, 0);
  // Still two prompts: the press is not taken at all, so the lock is not reported either.
  EXPECT_EQ(Prompts().size(), 2);
}

TEST_F(MouseEntryTest, ContainerDragEventsFindTheCellUnderThePointer) {
  DragStyle();
  Show(QStringLiteral("Results"));
  Press(1, 0);
  QMimeData mime;
  mime.setData(ui_main::kTeamDragMime, TeamName(1).toUtf8());
  QWidget* container = pane_->Container();
  // A widget's geometry is relative to its parent, so the centre is used as a position in the
  // container without further mapping.
  auto centre = [&](int column, int slot) {
    return QPointF(pane_->Panel(column, slot)->geometry().center());
  };
  const struct {
    const char* name;
    QPointF at;
    bool allowed;
  } kCases[] = {
      {"own path in column 3", centre(3, 0), true},
      {"other cell of column 3", centre(3, 1), false},
      {"champion", centre(7, 0), true},
      {"outside the cells", QPointF(container->width() / 2.0, 2), false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    QDragMoveEvent move(c.at.toPoint(), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    entry_->ContainerDragEvent(&move);
    EXPECT_EQ(move.isAccepted(), c.allowed);
    EXPECT_EQ(entry_->DropAllowed(), c.allowed);
  }
  // A move onto the same cell goes before the drop, as in a real drag, because the last case of
  // the loop left the entry at not allowed.
  QDragMoveEvent over(centre(4, 0).toPoint(), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
  entry_->ContainerDragEvent(&over);
  QDropEvent drop(centre(4, 0), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
  entry_->ContainerDragEvent(&drop);
  EXPECT_EQ(Cell(4, 0), TeamName(1));
  EXPECT_EQ(Cell(5, 0), QString());

  // Anything else dragged over the bracket is refused.
  QMimeData text;
  // The pointer is on (5, 0), a cell of team 1's path, so the refusal comes from the type of the
  // data and not from the place.
  text.setText(QStringLiteral("East 1"));
  QDragMoveEvent foreign(centre(5, 0).toPoint(), Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
  entry_->ContainerDragEvent(&foreign);
  EXPECT_FALSE(foreign.isAccepted());
}

TEST_F(MouseEntryTest, HeadToHeadWinnersColumnTakesNoLeftPress) {
  UseAttached(64, QStringLiteral("H"));
  DragStyle();
  Show(QStringLiteral("Results"));
  // The cell is given a winner and a caption, because a blank cell would ignore the press anyway
  // and prove nothing.
  Pool().Pairings.SetWinner(1, 0);
  pane_->SetCaption(2, 0, TeamName(1));
  Press(2, 0);
  EXPECT_EQ(drags_, 0);
  Press(1, 0);
  EXPECT_EQ(drags_, 1);
}

TEST_F(MouseEntryTest, OtherButtonOnTheFirstColumn) {
  const struct {
    const char* name;
    int size;
    const char* format;
    const char* mode;
    int column;
    const char* message;  // "" for the tie popup
  } kCases[] = {
      {"bracket results", 64, "B", "Results", 1, "To see the game summary, right click on the winner of this game."},
      {"bracket of 32, its first column", 32, "B", "Results", 2,
       "To see the game summary, right click on the winner of this game."},
      {"bracket picks", 64, "B", "Picks", 1, "You must be in the results screen for this option"},
      {"head-to-head default picks", 64, "H", "Default", 1, "You must be in the results screen for this option"},
      {"head-to-head results", 64, "H", "Results", 1, ""},
      {"head-to-head of 8 results", 8, "H", "Results", 4, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    UseAttached(c.size, QString::fromLatin1(c.format), 1);
    Show(QString::fromLatin1(c.mode), 1);
    answerer().Clear();
    popups_ = 0;
    // Gives an even slot, the upper team of a game: 64 cells give 2 * 16 = 32, 32 cells give 16,
    // and the 8 cells of column 4 give 4.
    const int slot = 2 * (pane_->CellCount(c.column) / 4);  // a game with two teams in every size
    ASSERT_FALSE(Cell(c.column, slot).trimmed().isEmpty());
    Press(c.column, slot, Qt::RightButton);
    // An empty message in the table marks the cases in which the tie popup opens in place of a
    // prompt.
    if (*c.message) {
      EXPECT_EQ(Prompts(), QStringList{QString::fromLatin1(c.message)});
      EXPECT_EQ(popups_, 0);
    } else {
      EXPECT_TRUE(Prompts().isEmpty());
      EXPECT_EQ(popups_, 1);
      EXPECT_EQ(entry_->Popup()->TieItem()->text(), QStringLiteral("Record Game As Tie"));
      EXPECT_EQ(entry_->Popup()->TieRound, c.column);
      EXPECT_EQ(entry_->Popup()->TieSlot, slot);
      EXPECT_EQ(entry_->Popup()->TieCode, 17);
    }
  }
}

TEST_F(MouseEntryTest, OtherButtonOnALaterColumnOpensTheGameSummary) {
  std::vector<std::pair<int, bool>> shown;
  core::services().ShowGameInfo = [&](int game, bool modal) { shown.push_back({game, modal}); };
  Pool().Pairings.SetSlotName(8, QStringLiteral("BYE"));
  Show(QStringLiteral("Results"));
  // Game 1 has both teams (its winner's cell may be blank), game 4 is a bye game, and
  // games 33 and 38 of column 3 lack a team.
  pane_->SetCaption(2, 0, TeamName(1));
  const struct {
    const char* name;
    int column;
    int slot;
    QString message;
    int game;
  } kCases[] = {
      {"both teams known", 2, 0, QString(), 1},
      {"bye game", 2, 3, kByeGame, 0},
      {"a team not yet known", 3, 0, kUndetermined, 0},
      {"a second-round cell of a blank game", 3, 5, kUndetermined, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    shown.clear();
    view_.gridMode = QStringLiteral("Results");  // the summary's close shows the results again
    // The cell pressed stands for the game that fills it: cell (2, 3) is game 4, and cell (3, 5)
    // is game 33 + 5 = 38.
    Press(c.column, c.slot, Qt::RightButton);
    if (c.game) {
      EXPECT_TRUE(Prompts().isEmpty());
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].first, c.game);
      EXPECT_TRUE(shown[0].second);
      // The round is one less than the column, since the cell pressed holds the winner and not the
      // two teams that played.
      EXPECT_EQ(entry_->GameInfoRound, c.column - 1);
    } else {
      EXPECT_EQ(Prompts(), QStringList{c.message});
      EXPECT_TRUE(shown.empty());
    }
  }

  // The lock does not guard the summary.
  Pool().Setup.SetText(u"LockResults", QStringLiteral("Y"));
  answerer().Clear();
  shown.clear();
  view_.gridMode = QStringLiteral("Results");
  Press(2, 0, Qt::RightButton);
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_TRUE(Prompts().isEmpty());
}

TEST_F(MouseEntryTest, RightPressOnTheChampionCell) {
  std::vector<int> games;
  core::services().ShowGameInfo = [&](int game, bool) { games.push_back(game); };
  view_.gridMode = QStringLiteral("Results");
  Show(QStringLiteral("Results"));
  // One finalist is not enough for a summary. The caption is set directly, without playing the
  // games that lead to it.
  pane_->SetCaption(6, 0, TeamName(1));
  Press(7, 0, Qt::RightButton);
  EXPECT_EQ(Prompts(), QStringList{kUndetermined});
  EXPECT_TRUE(games.empty());

  pane_->SetCaption(6, 1, TeamName(33));
  answerer().Clear();
  // The middle button must open nothing, even though both finalists are now known.
  Press(7, 0, Qt::MiddleButton);
  EXPECT_TRUE(games.empty());
  Press(7, 0, Qt::RightButton);
  EXPECT_EQ(games, std::vector<int>{63});
  EXPECT_EQ(entry_->GameInfoRound, 6);
  EXPECT_TRUE(Prompts().isEmpty());
}

TEST_F(MouseEntryTest, MovesShowThePointerOfTheSetting) {
  const struct {
    const char* value;
    Qt::CursorShape shape;
  } kCases[] = {{"1", Qt::ArrowCursor},  {"2", Qt::CrossCursor},     {"3", Qt::IBeamCursor}, {"5", Qt::SizeAllCursor},
                {"10", Qt::UpArrowCursor}, {"", Qt::ArrowCursor}, {"99", Qt::ArrowCursor}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.value);
    // The setting is changed while the pane is up and takes effect with the next mouse move. An
    // empty value or 99 falls back to the arrow.
    core::AppSettings().SetValue(QStringLiteral("Pointer"), QString::fromLatin1(c.value));
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), pane_->Team(4, 2)->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pane_->Team(4, 2), &move);
    EXPECT_EQ(pane_->Team(4, 2)->cursor().shape(), c.shape);
  }
}

}  // namespace
