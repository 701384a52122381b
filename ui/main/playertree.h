#pragma once
// tvPlayerView: the tree of the main window. Nodes carry a key ("Results", "P3", "W1")
// and a number the glue knows them by; the tree reports the manager's mouse, keys and
// in-place edits to the window, which decides what they do.
#include <QHash>
#include <QIcon>
#include <QSet>
#include <QTreeWidget>
#include <functional>

namespace ui_main {

enum class TreeNodeKind { None, Root, Results, Default, HomePage, WebLink, OtherTournament, Player };

class PlayerTree : public QTreeWidget {
  Q_OBJECT
 public:
  explicit PlayerTree(QWidget* parent = nullptr);

  // parent 0 adds a root. False when another node already has the (non-empty) key.
  bool AddNode(int parent, const QString& key, const QString& text, int picture, int* id);
  void RemoveAll();
  bool Remove(int id);
  QTreeWidgetItem* Item(int id) const { return items_.value(id); }
  int IdOf(const QTreeWidgetItem* item) const;
  int Find(const QString& key) const;
  static QString KeyOf(const QTreeWidgetItem* item);
  void SetKey(QTreeWidgetItem* item, const QString& key);
  // Keeps the node's children sorted by text without regard to letter case, now and after
  // every addition or change of text among them.
  void KeepSorted(int id);
  void SetText(QTreeWidgetItem* item, const QString& text);
  // What a node stands for, from the Tournament and Players roots the glue recorded.
  TreeNodeKind KindOf(const QTreeWidgetItem* node) const;
  // The number in a "P3" / "W1" key.
  static int NumberInKey(const QTreeWidgetItem* node);

  // The pictures by their 1-based number in the tree's image list.
  void SetPictures(const QList<QIcon>& pictures) { pictures_ = pictures; }

  // What the manager does, as the window handles it.
  std::function<void(QTreeWidgetItem* node)> NodeClick;
  std::function<void()> Click;
  std::function<void()> DblClick;
  std::function<void(QChar key)> KeyPress;
  std::function<bool(QTreeWidgetItem* node)> BeforeLabelEdit;
  std::function<bool(QTreeWidgetItem* node, const QString& text)> AfterLabelEdit;

  // The mouse button last pressed (1 left, 2 right, 4 middle) goes to glue TreeMouseButton.
  static int ButtonCode(Qt::MouseButton button);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

 private:
  void SortIfKept(QTreeWidgetItem* parent);

  QHash<int, QTreeWidgetItem*> items_;
  QMultiHash<QString, int> keys_;  // the ids of the nodes with each non-empty key
  QSet<int> sorted_;
  QList<QIcon> pictures_;
  int nextId_ = 1;
};

}  // namespace ui_main
