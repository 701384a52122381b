// Tie games from the game-result popup, the game checks and the Tournament menu's locks.
#include <QAction>
#include <QMenu>

#include "mainglue/mainglue.h"
#include "ui/main/dragentry.h"
#include "ui/main/tests/gridfixture.h"
#include "ui/main/ties.h"

namespace {

using gridtest::TeamName;
using testsupport::answerer;

// Runs the tie commands without a real menu: UseHeadToHead builds the pool and the mouse handler,
// RightPress sends the click, and Item is the action the popup would offer. Item reads through
// entry_, which stays null until UseHeadToHead has run.
class TieTest : public gridtest::GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    // Assigns a fresh State, so nothing an earlier test left in the shared glue state reaches this
    // one.
    glue::state() = glue::State{};
  }

  void UseHeadToHead(int size) {
    Use(size, QStringLiteral("H"));
    entry_ = new ui_main::MouseEntry(pane_.get());
    // Replacing ShowMenu keeps a blocking menu from opening; the counter then tells whether a
    // press got as far as the popup.
    entry_->Popup()->ShowMenu = [this](QMenu*, const QPoint&) { ++popups_; };
    Show(QStringLiteral("Results"));
  }
  void RightPress(int column, int index) {
    ui_main::BracketLabel* label = pane_->Team(column, index);
    const QPointF at(2, 2);
    // sendEvent delivers the press synchronously, so popups_ and the item's text are up to date
    // when RightPress returns.
    QMouseEvent press(QEvent::MouseButtonPress, at, label->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(label, &press);
  }
  QAction* Item() const { return entry_->Popup()->TieItem(); }

  ui_main::MouseEntry* entry_ = nullptr;
  int popups_ = 0;
};

// In each row the tie code is one above the clear code: 17 over 16 in the 64-team pool, 3 over 2
// in the small ones. The table therefore also covers pools whose undecided code is not 16.
TEST_F(TieTest, RecordingAndClearingATie) {
  const struct {
    const char* name;
    int size;
    int column;
    int slot;
    int game;
    int tieCode;
    int clearCode;
  } kCases[] = {
      {"first round of 64", 64, 1, 3, 2, 17, 16},
      {"semifinal of a 4-team pool", 4, 5, 2, 62, 3, 2},
      {"final of a 2-team pool", 2, 6, 1, 63, 3, 2},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    UseHeadToHead(c.size);
    // Integer division sends both teams of a game to one cell of the next column: slots 2 and 3
    // both give cell 1.
    const int winnerCell = c.slot / 2;
    RightPress(c.column, c.slot);
    ASSERT_EQ(popups_, 1);
    EXPECT_EQ(Item()->text(), QStringLiteral("Record Game As Tie"));
    Item()->trigger();
    EXPECT_EQ(Cell(c.column + 1, winnerCell), QStringLiteral("Tie"));
    EXPECT_EQ(Pool().Pairings.Winner(c.game), c.tieCode);
    EXPECT_EQ(Pool().PoolChanged, QStringLiteral("Y"));

    // The other team of the game opens the popup for the same game.
    RightPress(c.column, ui_main::BracketPane::OpponentSlot(c.slot));
    ASSERT_EQ(popups_, 2);
    EXPECT_EQ(Item()->text(), QStringLiteral("Clear Tie Game"));
    // TieCode is 16 here for the small pools too, although their stored codes are 3 and 2, so it
    // must not be read as the value kept in Pairings.
    EXPECT_EQ(entry_->Popup()->TieCode, 16);
    Item()->trigger();
    EXPECT_EQ(Cell(c.column + 1, winnerCell), QString());
    EXPECT_EQ(Pool().Pairings.Winner(c.game), c.clearCode);
    // The next case counts from zero again, as its assertions expect exactly one and then two
    // popups.
    popups_ = 0;
  }
  EXPECT_TRUE(answerer().Prompts().isEmpty());
}

TEST_F(TieTest, TieReplacesAWinnerAndLeavesTheRestAlone) {
  UseHeadToHead(64);
  // The winner is written straight into the pairings, so the grid has to be shown again before
  // cell 0 of column 2 carries the name.
  Pool().Pairings.SetWinner(1, 1);
  Show(QStringLiteral("Results"));
  ASSERT_EQ(Cell(2, 0), TeamName(2));
  RightPress(1, 0);
  Item()->trigger();
  EXPECT_EQ(Cell(2, 0), QStringLiteral("Tie"));
  EXPECT_EQ(Pool().Pairings.Winner(1), 17);
  // Game 2 is the neighbour of the changed game; its code 16 and its empty winner cell show that
  // the tie touched game 1 alone.
  EXPECT_EQ(Pool().Pairings.Winner(2), 16);
  EXPECT_EQ(Cell(2, 1), QString());
}

TEST_F(TieTest, LockedResultsOpenNoPopup) {
  UseHeadToHead(64);
  Pool().Setup.SetText(u"LockResults", QStringLiteral("Y"));
  RightPress(1, 0);
  EXPECT_EQ(popups_, 0);
  // Stops the test here if no prompt came, because the next line indexes the list.
  ASSERT_EQ(answerer().Prompts().size(), 1);
  EXPECT_TRUE(answerer().Prompts()[0].startsWith(QStringLiteral("The Results grid is locked.")));
  EXPECT_EQ(Pool().Pairings.Winner(1), 16);
}

// A bye outranks an empty cell: "BYE" beside "" gives B, not N. The row with "BYE  " shows that
// trailing blanks do not hide a bye.
TEST_F(TieTest, GameCheckTellsUnknownTeamsAndByes) {
  const struct {
    const char* name;
    const char* top;
    const char* bottom;
    const char* state;
  } kCases[] = {
      {"two teams", "Lions", "Tigers", "Y"}, {"team and empty", "Lions", "", "N"}, {"empty and team", "", "Tigers", "N"},
      {"bye and empty", "BYE", "", "B"},     {"bye and team", "Lions", "BYE  ", "B"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Column 2, cells 6 and 7: the teams of game 36 (winner in cell 3 of column 3).
    pane_->SetCaption(2, 6, QString::fromLatin1(c.top));
    pane_->SetCaption(2, 7, QString::fromLatin1(c.bottom));
    EXPECT_EQ(ui_main::GameSetStateOf(*pane_, 2, 3, QStringLiteral("Y")), QString::fromLatin1(c.state));
  }
  // Two teams leave the caller's preset as it was.
  pane_->SetCaption(2, 6, QStringLiteral("Lions"));
  pane_->SetCaption(2, 7, QStringLiteral("Tigers"));
  // With the preset "Y" a fixed answer would look the same; "X" coming back proves that the
  // argument itself is returned.
  EXPECT_EQ(ui_main::GameSetStateOf(*pane_, 2, 3, QStringLiteral("X")), QStringLiteral("X"));

  auto* entry = new ui_main::MouseEntry(pane_.get());
  // One empty first-round cell is enough: the member starts at "Y" and the check for index 0 must
  // turn it to "N".
  pane_->SetCaption(1, 1, QString());
  entry->GameSetState = QStringLiteral("Y");
  entry->VerifyRound1GameIsSet(0);
  EXPECT_EQ(entry->GameSetState, QStringLiteral("N"));
}

TEST_F(TieTest, LockItemsFollowTheirMarkAndChangeThePool) {
  const struct {
    const char* item;
    const char* member;
  } kCases[] = {
      {"MNU_Tournament_Lock_Results", "LockResults"},
      {"MNU_Tournament_Lock_Default_Picks", "LockDefaultPicks"},
      {"MNU_Tournament_Lock_Players", "LockPlayers"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.item);
    // A checkable menu item inverts its own mark when clicked; a plain one is inverted here.
    for (const bool checkable : {true, false}) {
      // Set back before each click, so that the "Y" checked afterwards can only come from that
      // click.
      Pool().PoolChanged = QStringLiteral("N");
      QAction item;
      item.setObjectName(QString::fromLatin1(c.item));
      item.setCheckable(checkable);
      // Qt flips a checkable action before it emits triggered, so the handler sees the new mark in
      // one pass and the old mark in the other, yet both must end the same.
      QObject::connect(&item, &QAction::triggered, [&item] { ui_main::LockItemClick(&item); });
      item.trigger();
      EXPECT_TRUE(item.isChecked());
      EXPECT_EQ(Pool().Setup.Text(QString::fromLatin1(c.member)), QStringLiteral("Y"));
      EXPECT_EQ(Pool().PoolChanged, QStringLiteral("Y"));
      Pool().PoolChanged = QStringLiteral("N");
      item.trigger();
      EXPECT_FALSE(item.isChecked());
      EXPECT_EQ(Pool().Setup.Text(QString::fromLatin1(c.member)), QStringLiteral("N"));
      EXPECT_EQ(Pool().PoolChanged, QStringLiteral("Y"));
    }
  }
  QAction other;
  other.setObjectName(QStringLiteral("MNU_Tournament_Pairings"));
  Pool().PoolChanged = QStringLiteral("N");
  // An item whose name is not one of the three locks must leave the pool unmarked.
  ui_main::LockItemClick(&other);
  EXPECT_EQ(Pool().PoolChanged, QStringLiteral("N"));
}

}  // namespace
