// The player commands and locks as the main window offers them: which controls run them,
// and what they do to the window's tree.
#include "ui/main/tests/mainfixture.h"

namespace maintest {
namespace {

// Checks the player and lock commands through the main window's actions, and then what they leave
// in the tree, the grid state and the pool. Tree nodes are found by keys such as "P3", where the
// number is the player's current position and not a lasting identity, so a key may name another
// player after a deletion. Hooks and pool state are global, which is why a test that varies the
// hooks drops its window first.
class EntryCommandsTest : public MainWindowTest {
 protected:
  void LoadPlayers(const QStringList& names) {
    Load(WritePool(QStringLiteral("players.bk"), QStringLiteral("Players Pool"), names));
    ForgetBoxes();
  }
  bool Shown(const char* name) { return window->Action(QString::fromLatin1(name))->isVisible(); }
  QString NodeText(const QString& key) {
    QTreeWidgetItem* node = window->Tree()->Item(window->FindTreeNode(key));
    // The placeholder text makes a missing node fail the comparison with a readable value instead
    // of dereferencing null.
    return node ? node->text(0) : QStringLiteral("(none)");
  }
};

TEST_F(EntryCommandsTest, PlayerCommandsAreOfferedWhereTheyCanRun) {
  const struct {
    const char* name;
    bool withMailAndReports;
  } kCases[] = {{"without mail and reports", false}, {"with mail and reports", true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The old window goes before the hooks are replaced, and LoadPlayers then brings up a new one.
    // Its actions are thus set up with the hooks of this case only, and the assignment of {}
    // removes those left by the previous case.
    window.reset();
    ui_main::playerHooks() = {};
    if (c.withMailAndReports) {
      ui_main::playerHooks().SendPlayerMail = [](const QString&, const QString&) {};
      ui_main::playerHooks().RunReport = [](const QString&) {};
    }
    LoadPlayers({QStringLiteral("Ann")});
    for (const char* name : {"MNU_Players_New", "MNU_Players_Update", "MNU_Players_Delete", "MNU_Players_DeleteAll",
                             "TreeMenu_Players_New", "NewPlayer", "DeletePlayer", "UpdatePlayer",
                             "MNU_Tournament_Lock_Results", "MNU_Tournament_Lock_Players",
                             "MNU_Tournament_Lock_Default_Picks"}) {
      EXPECT_TRUE(Shown(name)) << name;
    }
    for (const char* name : {"MNU_Players_EMail", "TreeMenu_Players_EMail", "MNU_Players_Print"}) {
      EXPECT_EQ(Shown(name), c.withMailAndReports) << name;
    }
  }
}

TEST_F(EntryCommandsTest, DeletingAPlayerRenumbersTheNodesAfterHimAndClearsTheBracket) {
  LoadPlayers({"Ann", "Bob", "Cy", "Dee", "Eve"});
  ClickNode(QStringLiteral("P3"));
  // The answer is queued before the trigger, because the command asks its question and acts on the
  // reply within the same call.
  answerer().ExpectQuestion(core::IDYES);
  window->Action(QStringLiteral("MNU_Players_Delete"))->trigger();
  EXPECT_EQ(answerer().Prompts().value(0), QStringLiteral("Are you sure you want to delete Cy?"));
  // Removing player 3 of 5 moves Dee from P4 to P3 and Eve from P5 to P4. P5 must then be gone,
  // and FindTreeNode reports that with 0.
  EXPECT_EQ(NodeText(QStringLiteral("P3")), QStringLiteral("Dee"));
  EXPECT_EQ(NodeText(QStringLiteral("P4")), QStringLiteral("Eve"));
  EXPECT_EQ(window->FindTreeNode(QStringLiteral("P5")), 0);
  EXPECT_EQ(Children(glue::state().PlayersNode), (QStringList{"Ann", "Bob", "Dee", "Eve"}));
  EXPECT_EQ(window->Tree()->currentItem(), window->Tree()->Item(glue::state().PlayersNode));
  EXPECT_EQ(ui_main::state().GridMode, QStringLiteral("Clear"));
  EXPECT_EQ(answerer().StatusPanel(2), QStringLiteral("Number of Players: 4 "));
  // The renumbered node shows its player's picks.
  ClickNode(QStringLiteral("P3"));
  EXPECT_EQ(ui_main::state().GridPlayer, 3);
  EXPECT_EQ(pool::state().Players.PlayersID[3].trimmed(), QStringLiteral("Dee"));
}

TEST_F(EntryCommandsTest, TheLockItemsToggleTheirLockAndChangeThePool) {
  LoadPlayers({});
  QAction* lock = window->Action(QStringLiteral("MNU_Tournament_Lock_Results"));
  // The pool starts unlocked, so the first trigger locks it and the second unlocks it. The check
  // mark and the stored Y or N are compared after each one because they must not drift apart.
  lock->trigger();
  EXPECT_TRUE(lock->isChecked());
  EXPECT_EQ(pool::state().Setup.Text(u"LockResults"), QStringLiteral("Y"));
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("Y"));
  lock->trigger();
  EXPECT_FALSE(lock->isChecked());
  EXPECT_EQ(pool::state().Setup.Text(u"LockResults"), QStringLiteral("N"));
}

}  // namespace
}  // namespace maintest
