// The tree widget alone, without a main window: nodes by key, case-blind sorting, the kind
// of each node and the handlers it reports to.
#include <gtest/gtest.h>

#include <QTest>

#include "core/shell.h"
#include "mainglue/mainglue.h"
#include "tests/support/support.h"
#include "ui/main/playertree.h"

namespace {

using ui_main::PlayerTree;
using ui_main::TreeNodeKind;

// Each test gets a new tree with two root nodes, one for the tournament and one for the players.
// SetUp clears glue::state() and then puts both ids there as well as in the fixture, so code that
// reads the shared state meets the same roots as the test. The tests add nodes through Add, reach
// them by id with Item or by key with Find, and read a branch back in its shown order with
// Children.
class PlayerTreeWidget : public ::testing::Test {
 protected:
  void SetUp() override {
    glue::state() = glue::State{};
    ASSERT_TRUE(tree.AddNode(0, "", "Tournament", 1, &tournament));
    ASSERT_TRUE(tree.AddNode(0, "", "Players", 1, &players));
    glue::state().TournamentNode = tournament;
    glue::state().PlayersNode = players;
    tree.KeepSorted(players);
  }
  // EXPECT_TRUE rather than ASSERT_TRUE, since the fatal form needs a void function; a refused
  // node is reported and the test goes on.
  int Add(int parent, const QString& key, const QString& text) {
    int id = 0;
    EXPECT_TRUE(tree.AddNode(parent, key, text, 0, &id)) << key.toStdString();
    return id;
  }
  // The id must belong to a live node: Item gives null for a removed one, and the result is used
  // unchecked.
  QStringList Children(int id) const {
    QStringList texts;
    for (int i = 0; i < tree.Item(id)->childCount(); ++i) texts << tree.Item(id)->child(i)->text(0);
    return texts;
  }

  PlayerTree tree;
  int tournament = 0;
  int players = 0;
};

TEST_F(PlayerTreeWidget, KnowsEachNodeByItsPlace) {
  const struct {
    const char* key;
    bool underPlayers;
    TreeNodeKind kind;
  } kCases[] = {
      {"Results", false, TreeNodeKind::Results},
      {"Default", false, TreeNodeKind::Default},
      {"W2", false, TreeNodeKind::WebLink},
      {"Other", false, TreeNodeKind::OtherTournament},
      {"P7", true, TreeNodeKind::Player},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.key);
    const int id = Add(c.underPlayers ? players : tournament, c.key, c.key);
    EXPECT_EQ(tree.KindOf(tree.Item(id)), c.kind);
  }
  EXPECT_EQ(tree.KindOf(tree.Item(Add(tournament, core::kProductWebSite, "Home"))), TreeNodeKind::HomePage);
  EXPECT_EQ(tree.KindOf(tree.Item(players)), TreeNodeKind::Root);
  EXPECT_EQ(tree.KindOf(nullptr), TreeNodeKind::None);
  EXPECT_EQ(PlayerTree::NumberInKey(tree.Item(tree.Find("P7"))), 7);
}

TEST_F(PlayerTreeWidget, KeysAreUniqueAndSortingIgnoresCase) {
  Add(players, "P1", "dana");
  const int ann = Add(players, "P2", "Ann");
  Add(players, "P3", "Cy");
  int again = 0;
  EXPECT_FALSE(tree.AddNode(players, "P2", "Twice", 0, &again));
  EXPECT_EQ(Children(players), (QStringList{"Ann", "Cy", "dana"}));
  // A new text sorts the node again at once: Ann stood first, and as eve it goes behind dana.
  tree.SetText(tree.Item(ann), "eve");
  EXPECT_EQ(Children(players), (QStringList{"Cy", "dana", "eve"}));
  EXPECT_TRUE(tree.Remove(players));
  EXPECT_EQ(tree.Find("P1"), 0);
  EXPECT_EQ(tree.Item(ann), nullptr);
}

TEST_F(PlayerTreeWidget, ASortedNodeKeepsEqualTextsInTheOrderTheyCame) {
  // Kbo, KBO and KBo are all accepted, so keys do tell case apart, though the sorting of texts
  // does not.
  for (const char* text : {"bo", "Al", "BO", "al", "Cy", "Bo"}) Add(players, QStringLiteral("K") + text, text);
  EXPECT_EQ(Children(players), (QStringList{"Al", "al", "bo", "BO", "Bo", "Cy"}));
}

TEST_F(PlayerTreeWidget, AKeyFollowsItsNodeWhenRenamedOrRemoved) {
  const int p3 = Add(players, "P3", "Cy");
  Add(players, "P4", "Di");
  tree.SetKey(tree.Item(p3), "P2");
  EXPECT_EQ(tree.Find("P2"), p3);
  EXPECT_EQ(tree.Find("P3"), 0);
  const int again = Add(players, "P3", "Ed");  // the freed key can be given again
  EXPECT_EQ(tree.Find("P3"), again);
  // Removing by id has to free the key the node holds now, P2, not the P3 it began with.
  EXPECT_TRUE(tree.Remove(p3));
  EXPECT_EQ(tree.Find("P2"), 0);
  tree.RemoveAll();
  EXPECT_EQ(tree.Find("P4"), 0);
}

TEST_F(PlayerTreeWidget, ReportsClicksAndKeysToItsHandlers) {
  const int dana = Add(players, "P1", "Dana");
  tree.show();
  tree.expandAll();
  QStringList heard;
  tree.NodeClick = [&](QTreeWidgetItem* node) { heard << "click " + PlayerTree::KeyOf(node); };
  tree.KeyPress = [&](QChar key) { heard << QStringLiteral("key ") + key; };
  // An item under a closed parent has an empty rectangle, hence expandAll above. The rectangle is
  // in viewport coordinates, so the click goes to the viewport.
  const QPoint at = tree.visualItemRect(tree.Item(dana)).center();
  QTest::mouseClick(tree.viewport(), Qt::RightButton, {}, at);
  EXPECT_EQ(glue::state().TreeMouseButton, 2);
  QTest::keyClick(&tree, '+');
  EXPECT_EQ(heard, (QStringList{"click P1", "key +"}));
}

}  // namespace
