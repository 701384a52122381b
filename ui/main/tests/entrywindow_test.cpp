// The player commands, the locks and the bracket's mouse entry in the main window itself:
// the menus run them, and the real tree and bracket follow.
#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

#include "core/feedback.h"
#include "ui/main/PlayerA.h"
#include "ui/main/bracketpane.h"
#include "ui/main/dragentry.h"
#include "ui/main/playercommands.h"
#include "ui/main/tests/mainfixture.h"

namespace maintest {
namespace {

// Runs player, lock and pick commands through the window's real menu actions and through mouse
// events sent to bracket labels, then checks what the tree, the grid state and the pool hold
// afterwards. SetUp loads a pool of five players, so the keys "P1" to "P5" start out as their
// rows. A click on a tree node decides which grid the bracket shows, so tests click a node before
// they press a cell. Boxes the commands raise are answered and recorded by answerer(), and an
// expected question has to be registered before the command that asks it.
class EntryWindowTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // State and hooks outlive the window, so both are put back to their defaults before the pool
    // loads; otherwise one test's hooks would act in the next.
    ui_main::playerCommands() = ui_main::PlayerCommandState{};
    ui_main::playerHooks() = ui_main::PlayerHooks{};
    Load(WritePool(QStringLiteral("entry.bk"), QStringLiteral("Entry Pool"),
                   {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy"), QStringLiteral("Dee"),
                    QStringLiteral("Eve")}));
    // Two teams in the first game, shown from the next node click on.
    pool::state().Pairings.SetSlotName(1, QStringLiteral("Lions"));
    pool::state().Pairings.SetSlotName(2, QStringLiteral("Tigers"));
    // Boxes shown while loading are dropped, so that counts such as one prompt in the lock test
    // cover the test's own actions.
    ForgetBoxes();
  }

  // A disabled action would ignore trigger() silently, hence the check. The assertions return from
  // this helper only, so a failed lookup is reported but the calling test runs on.
  void Trigger(const char* name) {
    QAction* item = window->Action(QString::fromLatin1(name));
    ASSERT_NE(item, nullptr) << name;
    ASSERT_TRUE(item->isEnabled()) << name;
    item->trigger();
  }
  // The player nodes as "key|text" in tree order.
  QStringList PlayerNodes() const {
    QStringList out;
    QTreeWidgetItem* players = window->Tree()->Item(glue::state().PlayersNode);
    // Without a players node the list stays empty, and the comparison fails instead of the test
    // crashing.
    for (int i = 0; players && i < players->childCount(); ++i) {
      out << ui_main::PlayerTree::KeyOf(players->child(i)) + QLatin1Char('|') + players->child(i)->text(0);
    }
    return out;
  }
  QString Selected() const { return window->Tree()->currentItem() ? window->Tree()->currentItem()->text(0) : QString(); }
  // Sends a press with no release. sendEvent() delivers at once, so the result can be checked on
  // the next line.
  void PressCell(int column, int index, Qt::MouseButton button) {
    ui_main::BracketLabel* label = window->Bracket()->Team(column, index);
    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, label->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(label, &press);
  }
};

TEST_F(EntryWindowTest, NewPlayerFromThePlayersMenuShowsTheNewPlayersPicks) {
  bool driven = false;
  // Queued before the command, because the dialog is modal and Trigger() returns only once it is
  // closed; the timer fires inside the dialog's own event loop.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<ui_main::PlayerA*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    testsupport::ControlAs<QLineEdit>(dialog, QStringLiteral("PlayerID"))->setText(QStringLiteral("Abe"));
    testsupport::Click(dialog, QStringLiteral("BUT_Ok"));
    driven = true;
  });
  Trigger("MNU_Players_New");
  // An assertion failing in the lambda leaves just the lambda, so this flag shows that the dialog
  // was really filled in and accepted.
  EXPECT_TRUE(driven);
  EXPECT_EQ(pool::state().PlayerCount, 6);
  // Nodes stand in name order while keys hold the row: Abe takes row 6 at the end of the pool but
  // comes first in the tree.
  EXPECT_EQ(PlayerNodes(), (QStringList{QStringLiteral("P6|Abe"), QStringLiteral("P1|Ann"), QStringLiteral("P2|Bob"),
                                        QStringLiteral("P3|Cy"), QStringLiteral("P4|Dee"), QStringLiteral("P5|Eve")}));
  EXPECT_EQ(Selected(), QStringLiteral("Abe"));
  EXPECT_EQ(ui_main::state().GridMode, QStringLiteral("Picks"));
  EXPECT_EQ(ui_main::state().GridPlayer, 6);
  EXPECT_EQ(answerer().StatusPanel(2).trimmed(), QStringLiteral("Number of Players: 6"));
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("Y"));
}

TEST_F(EntryWindowTest, DeleteRenumbersTheNodesAndClearsTheBracket) {
  Set("Delete Player Confirmation", "Y");
  ClickNode(QStringLiteral("P3"));
  ASSERT_EQ(ui_main::state().GridPlayer, 3);
  answerer().ExpectQuestion(core::IDYES);
  Trigger("MNU_Players_Delete");
  // With row 3 (Cy) gone, Dee moves from row 4 to 3 and Eve from 5 to 4, and the keys must move
  // with them.
  EXPECT_EQ(PlayerNodes(), (QStringList{QStringLiteral("P1|Ann"), QStringLiteral("P2|Bob"), QStringLiteral("P3|Dee"),
                                        QStringLiteral("P4|Eve")}));
  EXPECT_EQ(Selected(), QStringLiteral("Players"));
  EXPECT_EQ(ui_main::state().GridMode, QStringLiteral("Clear"));
  EXPECT_EQ(pool::state().Players.PlayersID[3].trimmed(), QStringLiteral("Dee"));

  // The renumbered node is the player of its row.
  ClickNode(QStringLiteral("P4"));
  EXPECT_EQ(ui_main::state().GridPlayer, 4);
  EXPECT_EQ(Selected(), QStringLiteral("Eve"));
}

TEST_F(EntryWindowTest, LockItemsGuardTheBracketOfTheirGrid) {
  Trigger("MNU_Tournament_Lock_Results");
  EXPECT_TRUE(window->Action(QStringLiteral("MNU_Tournament_Lock_Results"))->isChecked());
  EXPECT_EQ(pool::state().Setup.Text(u"LockResults"), QStringLiteral("Y"));
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("Y"));

  ClickNode(QStringLiteral("Results"));
  // The locked grid answers the press with a box; here GridLocked reads -1, and 0 on a grid that
  // is open.
  PressCell(1, 0, Qt::LeftButton);
  ASSERT_EQ(answerer().Prompts().size(), 1);
  EXPECT_TRUE(answerer().Prompts()[0].startsWith(QStringLiteral("The Results grid is locked.")));
  EXPECT_EQ(window->Bracket()->GridLocked, -1);

  // The players' grid has its own lock.
  ClickNode(QStringLiteral("P1"));
  PressCell(1, 0, Qt::LeftButton);
  EXPECT_EQ(window->Bracket()->GridLocked, 0);

  Trigger("MNU_Tournament_Lock_Results");
  EXPECT_FALSE(window->Action(QStringLiteral("MNU_Tournament_Lock_Results"))->isChecked());
  EXPECT_EQ(pool::state().Setup.Text(u"LockResults"), QStringLiteral("N"));
}

TEST_F(EntryWindowTest, TheBracketTakesDrops) {
  Set("Pick Style", "1");
  ClickNode(QStringLiteral("Results"));
  auto* entry = window->Bracket()->findChild<ui_main::MouseEntry*>();
  ASSERT_NE(entry, nullptr);
  int drags = 0;
  // Counting in place of the real drag keeps the press from entering a drag loop; the test then
  // plays the drag itself, DragOver before DragDrop.
  entry->BeginManualDrag = [&] { ++drags; };
  PressCell(1, 0, Qt::LeftButton);
  ASSERT_EQ(drags, 1);
  entry->DragOver(4, 0);
  entry->DragDrop(4, 0);
  ASSERT_EQ(window->Bracket()->Caption(1, 0).trimmed(), QStringLiteral("Lions"));
  // Dropping the team from column 1 on column 4 fills the rounds between as well, so columns 2, 3
  // and 4 show Lions and column 5 stays empty.
  for (int column = 2; column <= 4; ++column) {
    EXPECT_EQ(window->Bracket()->Caption(column, 0).trimmed(), QStringLiteral("Lions")) << column;
  }
  EXPECT_EQ(window->Bracket()->Caption(5, 0), QString());
}

}  // namespace
}  // namespace maintest
