// The player tree widget: nodes by key and number, sorting, and the manager's mouse, keys
// and in-place edits handed to the window.
#include "ui/main/playertree.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include "core/shell.h"
#include "core/state.h"
#include "mainglue/mainglue.h"

namespace ui_main {
namespace {

// Key and number are kept in the item itself, so IdOf and KeyOf need no search through the hashes.
constexpr int kPlayerKeyRole = Qt::UserRole;
constexpr int kIdRole = Qt::UserRole + 1;

// Children sorted by their text, letter case aside.
class TreeNode : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  // Both sortChildren and the search in AddNode use this comparison, which keeps their orders the
  // same.
  bool operator<(const QTreeWidgetItem& other) const override {
    return text(0).compare(other.text(0), Qt::CaseInsensitive) < 0;
  }
};

// The in-place editor hands the new text to the tree's AfterLabelEdit instead of writing
// it: the window decides whether the node takes it.
class NodeEditDelegate : public QStyledItemDelegate {
 public:
  // The tree is also the delegate's parent and deletes it, so tree_ stays valid while the delegate
  // is in use.
  explicit NodeEditDelegate(PlayerTree* tree) : QStyledItemDelegate(tree), tree_(tree) {}
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    auto* box = qobject_cast<QLineEdit*>(editor);
    QTreeWidgetItem* node = tree_->itemFromIndex(index);
    // The returned bool is not looked at; the handler itself changes the node's text if it accepts
    // the edit.
    if (box && node && tree_->AfterLabelEdit) tree_->AfterLabelEdit(node, box->text());
  }

 private:
  PlayerTree* tree_;
};

}  // namespace

PlayerTree::PlayerTree(QWidget* parent) : QTreeWidget(parent) {
  setObjectName(QStringLiteral("tvPlayerView"));
  setHeaderHidden(true);
  setColumnCount(1);
  setRootIsDecorated(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
  setItemDelegate(new NodeEditDelegate(this));
  setExpandsOnDoubleClick(true);
  header()->setStretchLastSection(true);
}

int PlayerTree::ButtonCode(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

bool PlayerTree::AddNode(int parent, const QString& key, const QString& text, int picture, int* id) {
  // A duplicate key is refused before anything is created, and id is left untouched. Nodes with an
  // empty key may be added freely, but Find does not return them.
  if (!key.isEmpty() && Find(key) != 0) return false;
  auto* node = new TreeNode;
  node->setText(0, text);
  node->setFlags(node->flags() | Qt::ItemIsEditable);  // BeforeLabelEdit decides
  node->setData(0, kPlayerKeyRole, key);
  // Numbers only rise and are not reused, not even after RemoveAll, so an old number cannot come
  // to mean a new node.
  const int newId = nextId_++;
  node->setData(0, kIdRole, newId);
  // Picture numbers start at 1; one outside the list leaves the node without an icon.
  if (picture >= 1 && picture <= pictures_.size()) node->setIcon(0, pictures_[picture - 1]);
  if (QTreeWidgetItem* above = items_.value(parent)) {
    if (sorted_.contains(parent)) {
      // Where a stable sort of the sorted children puts a node added last: after its equals.
      int low = 0;
      // Adding "BAKER" to "adams", "Baker", "baker", "Cole": the middle is 2 and equal, so low
      // becomes 3; then "Cole" is greater, so high becomes 3, and the node goes in at 3, before
      // "Cole".
      int high = above->childCount();
      while (low < high) {
        const int mid = (low + high) / 2;
        if (*node < *above->child(mid)) {
          high = mid;
        } else {
          low = mid + 1;
        }
      }
      above->insertChild(low, node);
    } else {
      above->addChild(node);
    }
  } else {
    addTopLevelItem(node);
  }
  items_.insert(newId, node);
  if (!key.isEmpty()) keys_.insert(key, newId);
  *id = newId;
  return true;
}

void PlayerTree::RemoveAll() {
  // This deletes the items, so the hashes must be emptied with it or they would keep dangling
  // pointers. The numbering and the pictures stay.
  clear();
  items_.clear();
  keys_.clear();
  sorted_.clear();
}

bool PlayerTree::Remove(int id) {
  QTreeWidgetItem* node = items_.value(id);
  if (!node) return false;
  // Nodes below go with it.
  QList<QTreeWidgetItem*> gone{node};
  // The list grows while it is walked, until it holds the whole branch. An index is used because
  // appending may move the list's storage.
  for (qsizetype i = 0; i < gone.size(); ++i) {
    for (int c = 0; c < gone[i]->childCount(); ++c) gone << gone[i]->child(c);
  }
  for (QTreeWidgetItem* item : gone) {
    items_.remove(IdOf(item));
    // Removes the pair of key and number, so another node with the same key keeps its entry.
    keys_.remove(KeyOf(item), IdOf(item));
    sorted_.remove(IdOf(item));
  }
  // Deleting the item takes it out of the tree and deletes its children too. It comes last because
  // the loop above still reads keys and numbers from the items.
  delete node;
  return true;
}

int PlayerTree::IdOf(const QTreeWidgetItem* item) const { return item ? item->data(0, kIdRole).toInt() : 0; }

QString PlayerTree::KeyOf(const QTreeWidgetItem* item) { return item ? item->data(0, kPlayerKeyRole).toString() : QString(); }

void PlayerTree::SetKey(QTreeWidgetItem* item, const QString& key) {
  const int id = IdOf(item);
  // Unlike AddNode, this does not refuse a key already in use, so two nodes can share one for a
  // time. Only this node's own entry is replaced.
  keys_.remove(KeyOf(item), id);
  item->setData(0, kPlayerKeyRole, key);
  if (!key.isEmpty() && items_.value(id) == item) keys_.insert(key, id);
}

int PlayerTree::Find(const QString& key) const {
  if (key.isEmpty()) return 0;
  // When several nodes share the key, QMultiHash returns the one inserted last.
  return keys_.value(key, 0);
}

void PlayerTree::KeepSorted(int id) {
  // Marked first, because SortIfKept sorts only marked nodes. An unknown number has no item and
  // sorts nothing.
  sorted_.insert(id);
  SortIfKept(items_.value(id));
}

void PlayerTree::SetText(QTreeWidgetItem* item, const QString& text) {
  item->setText(0, text);
  SortIfKept(item->parent());
}

void PlayerTree::SortIfKept(QTreeWidgetItem* parent) {
  if (parent && sorted_.contains(IdOf(parent))) parent->sortChildren(0, Qt::AscendingOrder);
}

void PlayerTree::mousePressEvent(QMouseEvent* event) {
  // Recorded before anything else, so that handlers called during this press already see the right
  // button.
  glue::state().TreeMouseButton = ButtonCode(event->button());
  QTreeWidgetItem* node = itemAt(event->position().toPoint());
  // The right button only opens the pop-up; selection is the node click's.
  if (event->button() != Qt::RightButton) QTreeWidget::mousePressEvent(event);
  if (node && NodeClick) NodeClick(node);
}

void PlayerTree::mouseReleaseEvent(QMouseEvent* event) {
  QTreeWidget::mouseReleaseEvent(event);
  // Called for a release on empty space too, whereas NodeClick needs a node under the pointer.
  if (Click) Click();
}

void PlayerTree::mouseDoubleClickEvent(QMouseEvent* event) {
  QTreeWidget::mouseDoubleClickEvent(event);
  if (DblClick) DblClick();
}

void PlayerTree::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  // QTreeWidget would expand or collapse the current node on these keys, so they go to the window
  // instead and stop here. While a text is being edited they are typed as usual.
  if (state() != QAbstractItemView::EditingState && (text == QLatin1String("+") || text == QLatin1String("-"))) {
    if (KeyPress) KeyPress(text.at(0));
    return;
  }
  QTreeWidgetItem* before = currentItem();
  QTreeWidget::keyPressEvent(event);
  // Moving through the tree with the keys selects as a click does.
  QTreeWidgetItem* after = currentItem();
  // Keys that leave the current node unchanged bring no NodeClick. The button is cleared so that
  // the handler sees no mouse press behind the move.
  if (after && after != before && NodeClick) {
    glue::state().TreeMouseButton = 0;
    NodeClick(after);
  }
}

void PlayerTree::focusOutEvent(QFocusEvent* event) {
  glue::state().TreeMouseButton = 0;
  QTreeWidget::focusOutEvent(event);
}

bool PlayerTree::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  // Qt calls edit for triggers that are not enabled as well, and passes AllEditTriggers when a
  // program starts the edit. BeforeLabelEdit is asked only when an edit would really begin.
  const bool starts = trigger == QAbstractItemView::AllEditTriggers || (editTriggers() & trigger) != 0;
  if (starts && state() != QAbstractItemView::EditingState) {
    QTreeWidgetItem* node = itemFromIndex(index);
    // Without a handler no node can be edited.
    if (!node || !BeforeLabelEdit || !BeforeLabelEdit(node)) return false;
  }
  return QTreeWidget::edit(index, trigger, event);
}

// A node's kind follows from its parent: roots have none, tournament nodes hang under the
// Tournament root and player nodes under the Players root.
TreeNodeKind PlayerTree::KindOf(const QTreeWidgetItem* node) const {
  if (!node) return TreeNodeKind::None;
  const QTreeWidgetItem* parent = node->parent();
  if (!parent) return TreeNodeKind::Root;
  const glue::State& g = glue::state();
  const QTreeWidgetItem* tournament = Item(g.TournamentNode);
  const QTreeWidgetItem* players = Item(g.PlayersNode);
  const QString key = KeyOf(node);
  // The parent is matched by its text, not by its pointer. Exact keys are tested before the "W"
  // prefix, so a key that fits both takes the exact kind.
  if (tournament && parent->text(0) == tournament->text(0)) {
    if (key == QLatin1String("Results")) return TreeNodeKind::Results;
    if (key == QLatin1String("Default")) return TreeNodeKind::Default;
    if (key == core::kProductWebSite) return TreeNodeKind::HomePage;
    if (key.startsWith(QLatin1Char('W'))) return TreeNodeKind::WebLink;
    return TreeNodeKind::OtherTournament;
  }
  if (players && parent->text(0) == players->text(0)) return TreeNodeKind::Player;
  return TreeNodeKind::None;
}

// Drops the first character and reads the rest: "P12" gives 12, while "Results" or an empty key
// gives 0.
int PlayerTree::NumberInKey(const QTreeWidgetItem* node) { return KeyOf(node).mid(1).toInt(); }

}  // namespace ui_main
