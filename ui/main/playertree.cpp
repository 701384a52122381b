// The player tree: the tree widget itself, and the main window's handling of its nodes
// (what a click shows on the bracket, the pop-up menu, the in-place rename of a player).
#include "ui/main/playertree.h"

#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include "core/feedback.h"
#include "core/shell.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/state.h"
#include "ui/main/bracketpane.h"
#include "ui/main/frmMain.h"
#include "ui/main/gridstate.h"
#include "ui/main/mainhooks.h"
#include "ui/setup/templates.h"

namespace ui_main {
namespace {

constexpr int kKeyRole = Qt::UserRole;
constexpr int kIdRole = Qt::UserRole + 1;

// Children sorted by their text, letter case aside.
class TreeNode : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  bool operator<(const QTreeWidgetItem& other) const override {
    return text(0).compare(other.text(0), Qt::CaseInsensitive) < 0;
  }
};

// The in-place editor hands the new text to the tree's AfterLabelEdit instead of writing
// it: the window decides whether the node takes it.
class NodeEditDelegate : public QStyledItemDelegate {
 public:
  explicit NodeEditDelegate(PlayerTree* tree) : QStyledItemDelegate(tree), tree_(tree) {}
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    auto* box = qobject_cast<QLineEdit*>(editor);
    QTreeWidgetItem* node = tree_->itemFromIndex(index);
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
  if (!key.isEmpty() && Find(key) != 0) return false;
  auto* node = new TreeNode;
  node->setText(0, text);
  node->setFlags(node->flags() | Qt::ItemIsEditable);  // BeforeLabelEdit decides
  node->setData(0, kKeyRole, key);
  const int newId = nextId_++;
  node->setData(0, kIdRole, newId);
  if (picture >= 1 && picture <= pictures_.size()) node->setIcon(0, pictures_[picture - 1]);
  if (QTreeWidgetItem* above = items_.value(parent)) {
    above->addChild(node);
    SortIfKept(above);
  } else {
    addTopLevelItem(node);
  }
  items_.insert(newId, node);
  *id = newId;
  return true;
}

void PlayerTree::RemoveAll() {
  clear();
  items_.clear();
  sorted_.clear();
}

bool PlayerTree::Remove(int id) {
  QTreeWidgetItem* node = items_.value(id);
  if (!node) return false;
  // Nodes below go with it.
  QList<QTreeWidgetItem*> gone{node};
  for (qsizetype i = 0; i < gone.size(); ++i) {
    for (int c = 0; c < gone[i]->childCount(); ++c) gone << gone[i]->child(c);
  }
  for (QTreeWidgetItem* item : gone) {
    items_.remove(IdOf(item));
    sorted_.remove(IdOf(item));
  }
  delete node;
  return true;
}

int PlayerTree::IdOf(const QTreeWidgetItem* item) const { return item ? item->data(0, kIdRole).toInt() : 0; }

QString PlayerTree::KeyOf(const QTreeWidgetItem* item) { return item ? item->data(0, kKeyRole).toString() : QString(); }

void PlayerTree::SetKey(QTreeWidgetItem* item, const QString& key) { item->setData(0, kKeyRole, key); }

int PlayerTree::Find(const QString& key) const {
  if (key.isEmpty()) return 0;
  for (auto it = items_.cbegin(); it != items_.cend(); ++it) {
    if (KeyOf(it.value()) == key) return it.key();
  }
  return 0;
}

void PlayerTree::KeepSorted(int id) {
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
  glue::state().TreeMouseButton = ButtonCode(event->button());
  QTreeWidgetItem* node = itemAt(event->position().toPoint());
  // The right button only opens the pop-up; selection is the node click's.
  if (event->button() != Qt::RightButton) QTreeWidget::mousePressEvent(event);
  if (node && NodeClick) NodeClick(node);
}

void PlayerTree::mouseReleaseEvent(QMouseEvent* event) {
  QTreeWidget::mouseReleaseEvent(event);
  if (Click) Click();
}

void PlayerTree::mouseDoubleClickEvent(QMouseEvent* event) {
  QTreeWidget::mouseDoubleClickEvent(event);
  if (DblClick) DblClick();
}

void PlayerTree::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  if (state() != QAbstractItemView::EditingState && (text == QLatin1String("+") || text == QLatin1String("-"))) {
    if (KeyPress) KeyPress(text.at(0));
    return;
  }
  QTreeWidgetItem* before = currentItem();
  QTreeWidget::keyPressEvent(event);
  // Moving through the tree with the keys selects as a click does.
  QTreeWidgetItem* after = currentItem();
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
  const bool starts = trigger == QAbstractItemView::AllEditTriggers || (editTriggers() & trigger) != 0;
  if (starts && state() != QAbstractItemView::EditingState) {
    QTreeWidgetItem* node = itemFromIndex(index);
    if (!node || !BeforeLabelEdit || !BeforeLabelEdit(node)) return false;
  }
  return QTreeWidget::edit(index, trigger, event);
}

// ---- The main window's handling of the tree ----------------------------------------------

namespace {

enum class NodeKind { None, Root, Results, Default, HomePage, WebLink, OtherTournament, Player };

// A node's kind follows from its parent: roots have none, tournament nodes hang under the
// Tournament root and player nodes under the Players root.
NodeKind KindOf(const PlayerTree& tree, const QTreeWidgetItem* node) {
  if (!node) return NodeKind::None;
  const QTreeWidgetItem* parent = node->parent();
  if (!parent) return NodeKind::Root;
  const glue::State& g = glue::state();
  const QTreeWidgetItem* tournament = tree.Item(g.TournamentNode);
  const QTreeWidgetItem* players = tree.Item(g.PlayersNode);
  const QString key = PlayerTree::KeyOf(node);
  if (tournament && parent->text(0) == tournament->text(0)) {
    if (key == QLatin1String("Results")) return NodeKind::Results;
    if (key == QLatin1String("Default")) return NodeKind::Default;
    if (key == core::kProductWebSite) return NodeKind::HomePage;
    if (key.startsWith(QLatin1Char('W'))) return NodeKind::WebLink;
    return NodeKind::OtherTournament;
  }
  if (players && parent->text(0) == players->text(0)) return NodeKind::Player;
  return NodeKind::None;
}

int NumberInKey(const QTreeWidgetItem* node) { return PlayerTree::KeyOf(node).mid(1).toInt(); }

void PointerDefault() { core::SetMousePointer(core::POINTER_DEFAULT); }

}  // namespace

bool frmMain::IsPlayerNode(const QTreeWidgetItem* node) const { return KindOf(*tree_, node) == NodeKind::Player; }

// The button shows in a confidence pool while its window can be opened.
bool frmMain::ConfidenceButtonWanted() const {
  return confidenceConnected_ && pool::state().Setup.Text(u"ConfidenceScoring") == QLatin1String("Y");
}

void frmMain::EnableClipboardMenus(const QString& mode) {
  const bool on = mode != QLatin1String("DISABLE");
  for (const char* name : {"TreeMenu_Clear", "TreeMenu_Copy", "TreeMenu_Paste"}) {
    SetControlEnabled(QString::fromLatin1(name), on);
  }
}

void frmMain::RefreshBracketView() {
  glue::ClearBracketLabels(QStringLiteral("PICKS"));
  pane_->Container()->setEnabled(true);
  pane_->MovePairingsToScreen();
}

void frmMain::tvPlayerView_NodeClick(glue::TreeNodeId id) {
  QTreeWidgetItem* node = Node(id);
  if (!node) return;
  glue::State& g = glue::state();
  GridState& grid = state();
  MainState& m = mainState();
  core::SetMousePointer(core::POINTER_HOURGLASS);
  m.SiteClickFlag = QStringLiteral("X");
  const auto hideButtons = [this] {
    SetControlVisible(QStringLiteral("BUT_UpdateBracket"), false);
    SetControlVisible(QStringLiteral("BUT_Confidence"), false);
  };

  bool alreadyShown = false;
  switch (KindOf(*tree_, node)) {
    case NodeKind::Root:
      EnableClipboardMenus(QStringLiteral("DISABLE"));
      hideButtons();
      pane_->Container()->setEnabled(false);
      glue::ClearBracketLabels(QStringLiteral("PICKS"));
      grid.GridMode = QStringLiteral("Clear");
      break;
    case NodeKind::Results:
    case NodeKind::Default: {
      const bool results = KindOf(*tree_, node) == NodeKind::Results;
      const QString mode = results ? QStringLiteral("Results") : QStringLiteral("Default");
      EnableClipboardMenus(QStringLiteral("ENABLE"));
      if (grid.GridMode == mode) {
        alreadyShown = true;
        break;
      }
      hideButtons();
      if (results) {
        SetControlVisible(QStringLiteral("BUT_UpdateBracket"),
                          setup::templateRecord().ResultsDownload == QLatin1String("Y"));
      }
      glue::EnablePlayerMenus(QStringLiteral("DISABLE"));
      glue::EnableWebSiteMenus(QStringLiteral("DISABLE"), 0);
      grid.GridMode = mode;
      RefreshBracketView();
      break;
    }
    case NodeKind::HomePage:
    case NodeKind::WebLink:
    case NodeKind::OtherTournament: {
      const bool home = KindOf(*tree_, node) == NodeKind::HomePage;
      glue::EnablePlayerMenus(QStringLiteral("DISABLE"));
      EnableClipboardMenus(QStringLiteral("DISABLE"));
      if (home) {
        glue::EnableWebSiteMenus(QStringLiteral("DISABLE"), 1);
      } else {
        glue::EnableWebSiteMenus(QStringLiteral("ENABLE"), 0);
      }
      hideButtons();
      pane_->Container()->setEnabled(false);
      if (grid.GridMode != QLatin1String("WebSites")) {
        glue::ClearBracketLabels(QStringLiteral("PICKS"));
        grid.GridMode = QStringLiteral("WebSites");
      }
      m.SiteClickFlag = QStringLiteral("N");
      break;
    }
    case NodeKind::Player: {
      EnableClipboardMenus(QStringLiteral("ENABLE"));
      const int n = NumberInKey(node);
      if (!g.ForceGridRefresh && grid.ViewCode == QLatin1String("NV") && n == grid.GridPlayer &&
          grid.GridMode == QLatin1String("Picks")) {
        alreadyShown = true;
        break;
      }
      glue::EnablePlayerMenus(QStringLiteral("ENABLE"));
      glue::EnableWebSiteMenus(QStringLiteral("DISABLE"), 0);
      SetControlVisible(QStringLiteral("BUT_UpdateBracket"), false);
      SetControlVisible(QStringLiteral("BUT_Confidence"), ConfidenceButtonWanted());
      grid.GridPlayer = n;
      grid.GridMode = QStringLiteral("Picks");
      g.ForceGridRefresh = false;
      if (grid.ViewCode != QLatin1String("VP")) {
        // Recording the node re-enters this click, which finds the player shown and stops.
        // The button pressed is kept so that a first right click opens the pop-up too.
        const int button = g.TreeMouseButton;
        glue::SelectPlayerNode(n);
        g.TreeMouseButton = button;
      }
      RefreshBracketView();
      break;
    }
    case NodeKind::None:
      PointerDefault();
      return;
  }

  if (alreadyShown) {
    PointerDefault();
  } else {
    tree_->setCurrentItem(node);
    tree_->scrollToItem(node);
    if (grid.ViewCode == QLatin1String("VP") && mainHooks().StartVerifyBlink) {
      mainHooks().StartVerifyBlink();
    } else {
      PointerDefault();
    }
  }
  if (g.TreeMouseButton == 2) ShowTreePopup(node);
}

void frmMain::ShowTreePopup(QTreeWidgetItem* node) {
  const bool sites = state().GridMode == QLatin1String("WebSites");
  for (const char* name : {"TreeMenu_Site_Divider1", "TreeMenu_Site_New", "TreeMenu_Site_Update",
                           "TreeMenu_Site_Delete", "TreeMenu_Site_Divider2", "TreeMenu_Site_GoTo"}) {
    SetControlVisible(QString::fromLatin1(name), sites);
  }
  if (sites) {
    const bool link = KindOf(*tree_, node) != NodeKind::HomePage;
    SetControlEnabled(QStringLiteral("TreeMenu_Site_Update"), link);
    SetControlEnabled(QStringLiteral("TreeMenu_Site_Delete"), link);
  }
  const bool results = state().GridMode == QLatin1String("Results");
  SetControlVisible(QStringLiteral("TreeMenu_Players_Print"), !results);
  SetControlVisible(QStringLiteral("TreeMenu_Results_Print"), results);
  if (QAction* paste = Action(QStringLiteral("TreeMenu_Paste")); paste && paste->isEnabled()) {
    const MainHooks& h = mainHooks();
    if (state().ClipboardFull) {
      const QString label = h.ClipboardSourceLabel ? core::TrimRight(h.ClipboardSourceLabel()) : QString();
      paste->setText(QStringLiteral("Paste (") + label + QStringLiteral(")"));
    } else {
      paste->setEnabled(false);
      paste->setText(QStringLiteral("Paste"));
    }
  }
  treeMenu_->popup(QCursor::pos());
}

void frmMain::tvPlayerView_Click() {
  MainState& m = mainState();
  m.SiteClickFlag = m.SiteClickFlag == QLatin1String("N") ? QStringLiteral("W") : QStringLiteral("X");
}

void frmMain::tvPlayerView_DblClick() {
  const QString& mode = state().GridMode;
  if (mode == QLatin1String("WebSites") && mainState().SiteClickFlag == QLatin1String("W")) {
    if (QAction* goTo = Action(QStringLiteral("MNU_Web_Site_GoTo")); goTo && goTo->isEnabled()) goTo->trigger();
  } else if (mode == QLatin1String("Picks")) {
    if (QAction* update = Action(QStringLiteral("MNU_Players_Update")); update && update->isEnabled()) {
      update->trigger();
    }
  }
}

void frmMain::tvPlayerView_KeyPress(QChar key) {
  const QString item = key == QLatin1Char('+') ? QStringLiteral("MNU_Players_New") : QStringLiteral("MNU_Players_Delete");
  if (QAction* command = Action(item); command && command->isEnabled() && commands_.value(item).connected) {
    command->trigger();
  }
}

bool frmMain::tvPlayerView_BeforeLabelEdit(QTreeWidgetItem* node) {
  return state().GridMode == QLatin1String("Picks") && IsPlayerNode(node);
}

bool frmMain::tvPlayerView_AfterLabelEdit(QTreeWidgetItem* node, const QString& text) {
  // An edit that changed nothing is no rename.
  if (text == node->text(0)) return false;
  pool::State& p = pool::state();
  const QString name = core::TrimRight(text);
  // A player cannot be left without a name.
  if (name.trimmed().isEmpty()) {
    core::feedbackUi().Beep();
    return false;
  }
  const QString label = p.Setup.Text(u"PlayerIDLAB").trimmed();
  const QString tail = QStringLiteral("\nPlease change the ") + label + QStringLiteral(" and try again.");
  QString refusal;
  const QString wanted = text.toUpper().trimmed();
  for (int row = 1; row <= p.PlayerCount && row < p.Players.PlayersID.Rows(); ++row) {
    if (p.Players.PlayersID[row].toUpper().trimmed() == wanted) {
      refusal = name + QStringLiteral(" is already on file.") + tail;
      break;
    }
  }
  if (refusal.isEmpty() && name.size() > 50) {
    refusal = name + QStringLiteral(" contains too many characters. (limit=50)") + tail;
  }
  if (!refusal.isEmpty()) {
    // The message service beeps with the box.
    core::ShowMessage(refusal, core::MB_OK | core::MB_ICONINFORMATION, core::kMessageTitle);
    return false;
  }
  tree_->SetText(node, name);
  // The name belongs to the player the node stands for.
  const int row = NumberInKey(node);
  if (row >= 1 && row <= p.PlayerCount) p.Players.PlayersID.Set(row, text.trimmed());
  p.PoolChanged = QStringLiteral("Y");
  return true;
}

}  // namespace ui_main
