/*
 * Stands in for the main window in tests by keeping what it is told in plain public members. Tree
 * nodes sit in one flat list, linked by parent id, and their order in that list is the order among
 * siblings. Control values go into maps keyed by control name, while selected acts add a line to
 * the journal. A test sets inputs such as the selected key, the key to fail on or the tree's
 * visibility, runs the code under test, then reads the members back. Clicks and web site nodes
 * also go through the shared glue state.
 */
#pragma once
// A main window reduced to what the glue acts on: a tree of nodes, controls by name, the
// caption and the bracket display's mode flags. Every act is also written to a journal so
// tests can check the order of steps.
#include <QMap>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "mainglue/mainglue.h"

namespace testsupport {

class FakeMainWindow : public glue::MainWindowView {
 public:
  struct Node {
    glue::TreeNodeId id = 0;
    glue::TreeNodeId parent = 0;
    QString key;
    QString text;
    int picture = 0;
    bool expanded = false;
  };

  // tvPlayerView
  core::Status AddTreeNode(glue::TreeNodeId parent, const QString& key, const QString& text, int picture,
                           glue::TreeNodeId* node) override {
    // Refuses the chosen key before anything is stored, so the list and the caller's id stay as
    // they were. Real duplicates are not looked for.
    if (!key.isEmpty() && key == failOnKey) return core::Status::Error(35602, QStringLiteral("Key is not unique in collection"));
    nodes.push_back({nextId, parent, key, text, picture, false});
    *node = nextId++;
    // A parent sorted once stays sorted: later children are put in place as they arrive.
    if (sortedParents.contains(parent)) SortChildren(parent);
    return core::Status::Ok();
  }
  void RemoveAllTreeNodes() override {
    nodes.clear();
    // The sort marks go with the nodes, but the id counter runs on, so an id from before the
    // clearing never matches a new node.
    sortedParents.clear();
    journal << QStringLiteral("clear tree");
  }
  glue::TreeNodeId FindTreeNode(const QString& key) const override {
    for (const Node& n : nodes) {
      // Many nodes may have an empty key, so an empty key finds none. With equal keys the first in
      // the list wins.
      if (!key.isEmpty() && n.key == key) return n.id;
    }
    return 0;
  }
  void SetTreeNodeText(glue::TreeNodeId node, const QString& text) override {
    if (Node* n = Find(node)) n->text = text;
    // Written even when the id is unknown. The new text does not move the node among sorted
    // siblings; the next add or sort does.
    journal << QStringLiteral("text %1").arg(text);
  }
  void SetTreeNodeExpanded(glue::TreeNodeId node, bool expanded) override {
    if (Node* n = Find(node)) n->expanded = expanded;
  }
  void SortTreeChildren(glue::TreeNodeId node) override {
    sortedParents << node;
    SortChildren(node);
  }
  bool TreeVisible() const override { return treeVisible; }
  void FocusTree() override { journal << QStringLiteral("focus tree"); }
  void NodeClick(glue::TreeNodeId node) override {
    const Node* n = Find(node);
    // The button is read from the glue state at the time of the click, so it must be set before
    // this call.
    journal << QStringLiteral("click %1 button %2").arg(n ? NodeName(*n) : QStringLiteral("none")).arg(glue::state().TreeMouseButton);
  }

  // Controls by name.
  void SetControlEnabled(const QString& name, bool on) override { enabled[name] = on; }
  void SetControlVisible(const QString& name, bool on) override { visible[name] = on; }
  void SetControlChecked(const QString& name, bool on) override { checked[name] = on; }
  void SetControlText(const QString& name, const QString& value) override {
    text[name] = value;
    // Counts round labels written while the fill flag is not "Y". They get no journal line, so
    // this count is what shows a label set outside the fill.
    if (name.startsWith(QLatin1String("Round")) && screenFilling != QLatin1String("Y")) labelsSetOutsideFill++;
    if (!name.startsWith(QLatin1String("Round"))) journal << QStringLiteral("text ") + name;
  }
  void SetWindowCaption(const QString& value) override {
    caption = value;
    journal << QStringLiteral("caption");
  }

  // Bracket display.
  QString GridMode() const override { return gridMode; }
  void SetGridMode(const QString& mode) override {
    gridMode = mode;
    journal << QStringLiteral("grid mode ") + mode;
  }
  void SetVerifyFixMode(const QString& mode) override { verifyFixMode = mode; }
  void SetScreenFilling(const QString& flag) override { screenFilling = flag; }
  // The line holds the grid mode of that moment, so it shows whether the mode was changed before
  // or after the move.
  void MovePairingsToScreen() override { journal << QStringLiteral("move pairings ") + gridMode; }
  void ClearBracketLabels(const QString& scope) override { journal << QStringLiteral("clear labels ") + scope; }
  void SetupGrid(int teams, const QString& format, int playing) override {
    journal << QStringLiteral("setup grid %1 %2 %3").arg(teams).arg(format).arg(playing);
  }

  // The custom web sites' part.
  void AddWebSiteNode(const QString& key, const QString& value) override {
    glue::TreeNodeId id = 0;
    // The parent comes from the glue state, so the tournament node must be set there first. If the
    // add is refused, the id stays 0 and is stored as such.
    AddTreeNode(glue::state().TournamentNode, key, value, glue::PIC_WEB_SITE, &id);
    glue::state().NewestWebSiteNode = id;
  }
  QString SelectedNodeKey() const override { return selectedKey; }
  bool SetNodeText(const QString& key, const QString& value) override {
    // An unknown or empty key gives id 0, which no node has, so the result is false.
    Node* n = Find(FindTreeNode(key));
    if (n) n->text = value;
    return n != nullptr;
  }
  bool RemoveNode(const QString& key) override {
    const auto before = nodes.size();
    // Removes every node with the key, but leaves their children in the list.
    std::erase_if(nodes, [&](const Node& n) { return n.key == key; });
    return nodes.size() != before;
  }
  bool RenameNodeKey(const QString& key, const QString& newKey) override {
    Node* n = Find(FindTreeNode(key));
    if (n) n->key = newKey;
    return n != nullptr;
  }
  void SetWebMenuItem(int index, const QString& value, bool on) override {
    // Writes the maps directly, so a menu item leaves no journal line. Index 2 is stored under
    // "MNU_Web_Custom(2)".
    text[QStringLiteral("MNU_Web_Custom(%1)").arg(index)] = value;
    visible[QStringLiteral("MNU_Web_Custom(%1)").arg(index)] = on;
  }
  bool WebMenuDashVisible() const override { return dash; }
  void SetWebMenuDashVisible(bool on) override { dash = on; }

  // Reading the tree: "key|text|picture" of each child of a node, in order.
  QStringList Children(glue::TreeNodeId parent) const {
    QStringList out;
    for (const Node& n : nodes) {
      if (n.parent == parent) out << QStringLiteral("%1|%2|%3").arg(n.key, n.text).arg(n.picture);
    }
    return out;
  }
  // The pointer leads into the vector: adding, removing or sorting nodes may make it invalid or
  // point to another node.
  Node* Find(glue::TreeNodeId id) {
    for (Node& n : nodes) {
      if (n.id == id) return &n;
    }
    return nullptr;
  }
  const Node* Find(glue::TreeNodeId id) const { return const_cast<FakeMainWindow*>(this)->Find(id); }

  std::vector<Node> nodes;
  QList<glue::TreeNodeId> sortedParents;
  QMap<QString, bool> enabled, visible, checked;
  QMap<QString, QString> text;
  QStringList journal;
  QString caption, gridMode = QStringLiteral("Clear"), verifyFixMode, screenFilling = QStringLiteral("N"), selectedKey;
  QString failOnKey;
  int labelsSetOutsideFill = 0;
  bool treeVisible = true;
  bool dash = false;

 private:
  static QString NodeName(const Node& n) { return n.key.isEmpty() ? n.text : n.key; }
  // The tree control keeps a sorted node's children in text order, letter case aside.
  void SortChildren(glue::TreeNodeId parent) {
    std::vector<size_t> places;
    std::vector<Node> children;
    for (size_t i = 0; i < nodes.size(); ++i) {
      if (nodes[i].parent != parent) continue;
      places.push_back(i);
      children.push_back(nodes[i]);
    }
    std::stable_sort(children.begin(), children.end(),
                     [](const Node& a, const Node& b) { return a.text.compare(b.text, Qt::CaseInsensitive) < 0; });
    for (size_t k = 0; k < places.size(); ++k) nodes[places[k]] = children[k];
  }
  // Starts at 1 because 0 means no node.
  glue::TreeNodeId nextId = 1;
};

}  // namespace testsupport
