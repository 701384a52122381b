// The player tree: what a node click shows, the pop-up menu, the keys and double click,
// the renaming of a player in place and the custom web-site nodes.
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "core/shell.h"
#include "core/websites.h"
#include "setup/pooltype.h"
#include "ui/main/bracketpane.h"
#include "ui/main/tests/mainfixture.h"

namespace maintest {
namespace {

// Clicks, keys and name edits go to the tree of a real main window, and the tests read back the
// grid state, the enabled items and the pool. SetUp registers two web sites and then loads three
// players, so the tree has W1 and W2 besides P1 Dana, P2 Ann and P3 Cy. Tests address nodes by key
// because the players are sorted by name, not by row. A click sets the grid mode and with it the
// commands that can be run. Count puts a counter behind a command; MarkColumn2 and Redrawn tell
// whether the bracket was drawn again.
class PlayerTreeTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    core::SetCustomWebSite(1, QStringLiteral("League"), QStringLiteral("https://league.example"));
    core::SetCustomWebSite(2, QStringLiteral("Scores"), QStringLiteral("https://scores.example"));
    core::customWebSites().CustomWebSiteCount = 2;
    Load(WritePool(QStringLiteral("tree.bk"), QStringLiteral("Tree Pool"),
                   {QStringLiteral("Dana"), QStringLiteral("Ann"), QStringLiteral("Cy")}));
    ForgetBoxes();
  }

  ui_main::BracketPane& Pane() { return *window->Bracket(); }

  // A caption the next redraw of the bracket would empty.
  void MarkColumn2() {
    // GridFilling is on just for this write, as during a fill, and off again before the click that
    // follows.
    ui_main::state().GridFilling = QStringLiteral("Y");
    Pane().SetCaption(2, 0, QStringLiteral("sentinel"));
    ui_main::state().GridFilling = QStringLiteral("N");
  }
  // Means something only after MarkColumn2: the caption survives until the bracket is drawn again.
  bool Redrawn() { return Pane().Caption(2, 0) != QLatin1String("sentinel"); }

  bool Enabled(const char* name) { return window->Action(QString::fromLatin1(name))->isEnabled(); }
  bool Shown(const char* name) { return window->Action(QString::fromLatin1(name))->isVisible(); }
  QString Selected() const { return ui_main::PlayerTree::KeyOf(window->Tree()->currentItem()); }

  // Counts the runs of the command connected to a control.
  int* Count(const char* name) {
    // The command and the fixture share the counter, so the pointer handed out stays valid to the
    // end of the test, even if the window goes first.
    auto counter = std::make_shared<int>(0);
    counters.push_back(counter);
    window->SetCommand(QString::fromLatin1(name), [counter] { ++*counter; });
    return counter.get();
  }
  std::vector<std::shared_ptr<int>> counters;
};

TEST_F(PlayerTreeTest, EachNodeKindSwitchesTheBracketAndTheCommands) {
  // These two are connected for the Enabled checks below; their counts are not read.
  Count("MNU_Players_Update");
  Count("TreeMenu_Clear");
  // Player items need a player node; the clipboard needs a node that shows a bracket. The rows run
  // in this order on one window, so default picks after player also shows the player items being
  // switched off again.
  const struct {
    const char* name;
    const char* key;  // "" the Players root
    const char* mode;
    bool bracketEnabled;
    bool playerItems;
    bool clipboard;
  } kCases[] = {
      {"results", "Results", "Results", true, false, true},
      {"player", "P2", "Picks", true, true, true},
      {"default picks", "Default", "Default", true, false, true},
      {"players root", "", "Clear", false, false, false},
      {"web link", "W1", "WebSites", false, false, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    if (c.key[0] == '\0') {
      ClickRoot(glue::state().PlayersNode);
    } else {
      ClickNode(QString::fromLatin1(c.key));
    }
    EXPECT_EQ(ui_main::state().GridMode, QString::fromLatin1(c.mode));
    EXPECT_EQ(Pane().Container()->isEnabled(), c.bracketEnabled);
    EXPECT_EQ(Enabled("MNU_Players_Update"), c.playerItems);
    EXPECT_EQ(Enabled("TreeMenu_Clear"), c.clipboard);
    EXPECT_EQ(answerer().Pointer(), core::POINTER_DEFAULT);
  }
}

TEST_F(PlayerTreeTest, APlayerNodeShowsThatPlayersPicksAndBecomesTheCurrentNode) {
  ClickNode("P3");
  EXPECT_EQ(ui_main::state().GridPlayer, 3);
  EXPECT_EQ(Selected(), QStringLiteral("P3"));
  EXPECT_EQ(glue::state().CurrentPlayerNode, window->FindTreeNode(QStringLiteral("P3")));
  // isVisibleTo asks whether the button would show if the window did, so a window not on screen
  // makes no difference.
  EXPECT_FALSE(testsupport::Control(window.get(), QStringLiteral("BUT_Confidence"))->isVisibleTo(window.get()));
  pool::state().Setup.SetText(u"ConfidenceScoring", QStringLiteral("Y"));
  ClickNode("P1");
  // The main window brings its own confidence points window.
  EXPECT_TRUE(testsupport::Control(window.get(), QStringLiteral("BUT_Confidence"))->isVisibleTo(window.get()));
  // A change of pool kind that ends confidence scoring takes the button away at once.
  pool::state().Setup.SetText(u"ConfidenceScoring", QStringLiteral("N"));
  // No node is clicked here: updating the menus alone brings the button in line with the setting.
  setup::UpdatePoolTypeMenus(pool::state());
  EXPECT_FALSE(testsupport::Control(window.get(), QStringLiteral("BUT_Confidence"))->isVisibleTo(window.get()));
  pool::state().Setup.SetText(u"ConfidenceScoring", QStringLiteral("Y"));
  setup::UpdatePoolTypeMenus(pool::state());
  EXPECT_TRUE(testsupport::Control(window.get(), QStringLiteral("BUT_Confidence"))->isVisibleTo(window.get()));

  int opened = 0;
  ui_main::playerHooks().ShowConfidenceWindow = [&] { ++opened; };
  // The old window goes before the new one is loaded from the same file, and the hook is already
  // set, so the new window's button runs the counting hook.
  window.reset();
  Load(pool::state().PoolFilePath);
  pool::state().Setup.SetText(u"ConfidenceScoring", QStringLiteral("Y"));
  ClickNode("P1");
  QWidget* button = testsupport::Control(window.get(), QStringLiteral("BUT_Confidence"));
  EXPECT_TRUE(button->isVisibleTo(window.get()));
  testsupport::Click(window.get(), QStringLiteral("BUT_Confidence"));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(ui_main::playerCommands().PlayerToEdit, 1);
}

TEST_F(PlayerTreeTest, AClickOnWhatIsShownDoesNotRedrawUnlessForced) {
  const struct {
    const char* key;
  } kCases[] = {{"Results"}, {"Default"}, {"P2"}};
  // The first click shows the node, the second finds it shown already and must leave the marked
  // caption alone.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.key);
    ClickNode(c.key);
    MarkColumn2();
    ClickNode(c.key);
    EXPECT_FALSE(Redrawn());
  }
  // P2 is still shown from the last pass, so only the flag can cause this redraw. It works once:
  // the click clears it.
  glue::state().ForceGridRefresh = true;
  ClickNode("P2");
  EXPECT_TRUE(Redrawn());
  EXPECT_FALSE(glue::state().ForceGridRefresh);
}

TEST_F(PlayerTreeTest, WebLinksClearTheBracketOnceAndTheHomePageNeverOffersUpdateOrDelete) {
  for (const char* name : {"MNU_Web_Site_Update", "MNU_Web_Site_Delete", "MNU_Web_Site_GoTo"}) Count(name);
  ClickNode("Results");
  ClickNode("W1");
  EXPECT_TRUE(Enabled("MNU_Web_Site_Update"));
  EXPECT_EQ(ui_main::mainState().SiteClickFlag, QStringLiteral("N"));
  // W1 has already cleared the bracket, so going on to W2 has nothing to draw.
  MarkColumn2();
  ClickNode("W2");
  EXPECT_FALSE(Redrawn());
  // The product's own site can be visited, but it is not one of the custom entries to change or
  // delete.
  ClickNode(core::kProductWebSite);
  EXPECT_FALSE(Enabled("MNU_Web_Site_Update"));
  EXPECT_FALSE(Enabled("MNU_Web_Site_Delete"));
  EXPECT_TRUE(Enabled("MNU_Web_Site_GoTo"));
}

TEST_F(PlayerTreeTest, TheRightButtonOpensThePopUpWithThePrintItemOfTheView) {
  Count("TreeMenu_Players_Print");
  Count("TreeMenu_Results_Print");
  // Button 2 is the right button and 1 the left.
  ClickNode("Results", 2);
  ASSERT_TRUE(window->TreeMenu()->isVisible());
  EXPECT_TRUE(Shown("TreeMenu_Results_Print"));
  EXPECT_FALSE(Shown("TreeMenu_Players_Print"));
  // Hidden by hand, so that the next visible menu has been opened by the next click.
  window->TreeMenu()->hide();

  // The first right click on another player switches to him and opens the pop-up at once.
  ClickNode("P1", 2);
  ASSERT_TRUE(window->TreeMenu()->isVisible());
  EXPECT_FALSE(Shown("TreeMenu_Results_Print"));
  EXPECT_TRUE(Shown("TreeMenu_Players_Print"));
  EXPECT_EQ(ui_main::state().GridPlayer, 1);
  window->TreeMenu()->hide();

  ClickNode("P2", 1);
  EXPECT_FALSE(window->TreeMenu()->isVisible());
}

TEST_F(PlayerTreeTest, ADoubleClickAnywhereUpdatesTheShownPlayer) {
  int* updates = Count("MNU_Players_Update");
  ClickNode("P2");
  // Item views get their mouse events on the viewport. The point lies 2 pixels inside the lower
  // right corner, away from the nodes.
  QWidget* space = window->Tree()->viewport();
  QTest::mouseDClick(space, Qt::LeftButton, {}, QPoint(space->width() - 2, space->height() - 2));
  EXPECT_EQ(*updates, 1);
  ClickNode("Results");
  QTest::mouseDClick(space, Qt::LeftButton, {}, QPoint(space->width() - 2, space->height() - 2));
  EXPECT_EQ(*updates, 1);
}

TEST_F(PlayerTreeTest, PlusAndMinusRunNewAndDeleteWhenTheirItemsAreEnabled) {
  int* added = Count("MNU_Players_New");
  int* deleted = Count("MNU_Players_Delete");
  ClickNode("P1");
  QTest::keyClick(window->Tree(), Qt::Key_Plus);
  QTest::keyClick(window->Tree(), Qt::Key_Minus);
  EXPECT_EQ(*added, 1);
  EXPECT_EQ(*deleted, 1);
  ClickNode("Results");  // Delete is not for the results
  QTest::keyClick(window->Tree(), Qt::Key_Minus);
  EXPECT_EQ(*deleted, 1);
}

TEST_F(PlayerTreeTest, RenamingInPlaceChecksTheNameAgainstEveryPlayer) {
  const QString fifty(50, QLatin1Char('n'));
  // Trailing blanks are cut first and capitals are ignored: 50 letters and 3 blanks are taken, 51
  // letters are not. Leading blanks stay in the message, but not in the comparison, so a player's
  // own name with blanks is refused as well. Greek letters are turned into Latin ones before the
  // comparison, which is why the last row collides with Ann.
  const struct {
    const char* name;
    QString text;
    QString message;  // "" when taken
    QString stored;
  } kCases[] = {
      {"another player's name in other capitals", QStringLiteral("ANN"),
       QStringLiteral("ANN is already on file.\nPlease change the Name Last,First and try again."), "Cy"},
      {"his own name with blanks around", QStringLiteral("  Cy  "),
       QStringLiteral("  Cy is already on file.\nPlease change the Name Last,First and try again."), "Cy"},
      {"51 characters", fifty + QStringLiteral("x"),
       fifty + QStringLiteral("x contains too many characters. (limit=50)\nPlease change the Name Last,First and "
                              "try again."),
       "Cy"},
      {"50 characters and trailing blanks", fifty + QStringLiteral("   "), QString(), fifty},
      {"a new name", QStringLiteral("Bea "), QString(), "Bea"},
      {"a name in Greek letters, stored in Latin letters", QString::fromUtf8("\u0392\u03ad\u03b1"), QString(),
       QString::fromUtf8("B\u00e9a")},
      {"a name that is another player's once stored", QString::fromUtf8("\u0391\u03bd\u03bd"),
       QStringLiteral("Ann is already on file.\nPlease change the Name Last,First and try again."), "Cy"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // An accepted row has renamed the player, so both the pool and the node go back to Cy.
    pool::state().Players.PlayersID.Set(3, QStringLiteral("Cy"));
    window->SetNodeText(QStringLiteral("P3"), QStringLiteral("Cy"));
    pool::state().PoolChanged = QStringLiteral("N");
    ClickNode("P3");
    ForgetBoxes();
    // The beeps are compared as a difference, since the count may carry over from the rows before.
    const int beeps = answerer().Beeps();
    QTreeWidgetItem* node = window->Tree()->Item(window->FindTreeNode(QStringLiteral("P3")));
    const bool taken = window->tvPlayerView_AfterLabelEdit(node, c.text);
    EXPECT_EQ(taken, c.message.isEmpty());
    EXPECT_EQ(pool::state().Players.PlayersID[3].trimmed(), c.stored);
    // The node shows what was stored, not what was typed: "Bea " becomes "Bea".
    EXPECT_EQ(node->text(0), c.stored);
    EXPECT_EQ(pool::state().PoolChanged, c.message.isEmpty() ? QStringLiteral("Y") : QStringLiteral("N"));
    if (c.message.isEmpty()) {
      EXPECT_TRUE(answerer().Boxes().empty());
    } else {
      EXPECT_EQ(answerer().Prompts(), QStringList{c.message});
      EXPECT_EQ(answerer().Beeps(), beeps + 1);
    }
  }
}

TEST_F(PlayerTreeTest, AnEmptyNameIsRefusedAndTheNameGoesToThePlayerOfTheNode) {
  ClickNode("P1");
  QTreeWidgetItem* dana = window->Tree()->Item(window->FindTreeNode(QStringLiteral("P1")));
  EXPECT_FALSE(window->tvPlayerView_AfterLabelEdit(dana, QStringLiteral("   ")));
  EXPECT_EQ(dana->text(0), QStringLiteral("Dana"));
  // The shown player may differ from the edited node's when a window selected another.
  ui_main::state().GridPlayer = 2;
  // The new name belongs to row 1, the edited node, although player 2 is the shown one.
  EXPECT_TRUE(window->tvPlayerView_AfterLabelEdit(dana, QStringLiteral("Abe")));
  EXPECT_EQ(pool::state().Players.PlayersID[1].trimmed(), QStringLiteral("Abe"));
  EXPECT_EQ(pool::state().Players.PlayersID[2].trimmed(), QStringLiteral("Ann"));
  // Kept sorted by name.
  EXPECT_EQ(Children(glue::state().PlayersNode), (QStringList{"Abe", "Ann", "Cy"}));
}

TEST_F(PlayerTreeTest, OnlyTheShownPlayerCanBeEditedAndTheEditorHandsItsTextOver) {
  ui_main::PlayerTree* tree = window->Tree();
  ClickNode("Results");
  // Results is shown, so P2 is not open to editing and no editor appears.
  tree->editItem(tree->Item(window->FindTreeNode(QStringLiteral("P2"))));
  EXPECT_EQ(tree->findChild<QLineEdit*>(), nullptr);

  ClickNode("P2");
  QTreeWidgetItem* ann = tree->Item(window->FindTreeNode(QStringLiteral("P2")));
  tree->editItem(ann);
  auto* editor = tree->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("Anna"));
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();  // the editor hands its text over once the key is handled
  EXPECT_EQ(ann->text(0), QStringLiteral("Anna"));
  EXPECT_EQ(pool::state().Players.PlayersID[2].trimmed(), QStringLiteral("Anna"));
}

TEST_F(PlayerTreeTest, CustomWebSitesHaveNodesAndWebMenuItems) {
  EXPECT_EQ(Children(glue::state().TournamentNode),
            (QStringList{"Results", "Default Picks", "Brackora Pro", "League", "Scores"}));
  EXPECT_TRUE(Shown("MNU_Web_Custom(1)"));
  EXPECT_EQ(window->Action(QStringLiteral("MNU_Web_Custom(2)"))->text(), QStringLiteral("Scores"));
  // Two sites are set, so the third menu item stays hidden.
  EXPECT_FALSE(Shown("MNU_Web_Custom(3)"));

  ClickNode("W1");
  EXPECT_EQ(window->SelectedNodeKey(), QStringLiteral("W1"));
  // D removes site 1, and Scores moves up into its place: W1 now means Scores, and the second menu
  // item is hidden.
  core::UpdateWebSiteNode(QStringLiteral("D"), QString(), QString(), 1);
  EXPECT_EQ(Children(glue::state().TournamentNode), (QStringList{"Results", "Default Picks", "Brackora Pro", "Scores"}));
  EXPECT_EQ(window->Tree()->Item(window->FindTreeNode(QStringLiteral("W1")))->text(0), QStringLiteral("Scores"));
  EXPECT_FALSE(Shown("MNU_Web_Custom(2)"));
}

}  // namespace
}  // namespace maintest
