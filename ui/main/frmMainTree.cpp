// The main window's handling of its tree: what a node click shows on the bracket, the
// pop-up menu, and the in-place rename of a player.
#include "ui/main/frmMain.h"

#include <QCursor>
#include <QMenu>

#include "core/codec.h"
#include "core/feedback.h"
#include "core/shell.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/state.h"
#include "poolops/mailresume.h"
#include "setup/templates.h"
#include "ui/main/bracketpane.h"
#include "ui/main/gridstate.h"
#include "ui/main/mainhooks.h"
#include "ui/main/playertree.h"

namespace ui_main {
namespace {

void PointerDefault() { core::SetMousePointer(core::POINTER_DEFAULT); }

}  // namespace

bool frmMain::IsPlayerNode(const QTreeWidgetItem* node) const { return tree_->KindOf(node) == TreeNodeKind::Player; }

// The button shows in a confidence pool while its window can be opened.
bool frmMain::ConfidenceButtonWanted() const {
  return confidenceConnected_ && pool::state().Setup.Text(u"ConfidenceScoring") == QLatin1String("Y");
}

void frmMain::EnableClipboardMenus(const QString& mode) {
  // Only the exact text "DISABLE" switches the items off; any other mode switches them on.
  const bool on = mode != QLatin1String("DISABLE");
  for (const char* name : {"TreeMenu_Clear", "TreeMenu_Copy", "TreeMenu_Paste"}) {
    SetControlEnabled(QString::fromLatin1(name), on);
  }
}

// Wipes the old picks before drawing, so none remain under the new ones, and enables the pane
// again after a root or web site node disabled it. GridMode and, for a player, GridPlayer must be
// set before the call.
void frmMain::RefreshBracketView() {
  glue::ClearBracketLabels(QStringLiteral("PICKS"));
  pane_->Container()->setEnabled(true);
  pane_->MovePairingsToScreen();
}

void frmMain::tvPlayerView_NodeClick(glue::TreeNodeId id) {
  // The kind of node decides the menus, buttons and GridMode, and the bracket is redrawn if
  // needed. Selection, pointer and pop-up are handled after the switch, so a case that returns
  // early must restore the pointer itself.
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
  switch (tree_->KindOf(node)) {
    case TreeNodeKind::Root:
      EnableClipboardMenus(QStringLiteral("DISABLE"));
      hideButtons();
      pane_->Container()->setEnabled(false);
      glue::ClearBracketLabels(QStringLiteral("PICKS"));
      grid.GridMode = QStringLiteral("Clear");
      break;
    case TreeNodeKind::Results:
    case TreeNodeKind::Default: {
      const bool results = tree_->KindOf(node) == TreeNodeKind::Results;
      const QString mode = results ? QStringLiteral("Results") : QStringLiteral("Default");
      EnableClipboardMenus(QStringLiteral("ENABLE"));
      // A second click on the mode already shown redraws nothing. ForceGridRefresh is not
      // consulted here; only the player case looks at it.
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
    case TreeNodeKind::HomePage:
    case TreeNodeKind::WebLink:
    case TreeNodeKind::OtherTournament: {
      const bool home = tree_->KindOf(node) == TreeNodeKind::HomePage;
      glue::EnablePlayerMenus(QStringLiteral("DISABLE"));
      EnableClipboardMenus(QStringLiteral("DISABLE"));
      if (home) {
        glue::EnableWebSiteMenus(QStringLiteral("DISABLE"), 1);
      } else {
        glue::EnableWebSiteMenus(QStringLiteral("ENABLE"), 0);
      }
      hideButtons();
      pane_->Container()->setEnabled(false);
      // Going from one site node to another leaves GridMode at "WebSites", so the picks are
      // cleared only on the first.
      if (grid.GridMode != QLatin1String("WebSites")) {
        glue::ClearBracketLabels(QStringLiteral("PICKS"));
        grid.GridMode = QStringLiteral("WebSites");
      }
      // Overrides the "X" set at the start; tvPlayerView_Click turns this "N" into the "W" that a
      // double click needs to open the site.
      m.SiteClickFlag = QStringLiteral("N");
      break;
    }
    case TreeNodeKind::Player: {
      EnableClipboardMenus(QStringLiteral("ENABLE"));
      const int n = PlayerTree::NumberInKey(node);
      // All four conditions must hold to skip the redraw. With player 7 shown as "Picks" in view
      // "NV", another click on 7 stops here; in view "VP" the same click always redraws.
      if (!g.ForceGridRefresh && grid.ViewCode == QLatin1String("NV") && n == grid.GridPlayer &&
          grid.GridMode == QLatin1String("Picks")) {
        alreadyShown = true;
        break;
      }
      glue::EnablePlayerMenus(QStringLiteral("ENABLE"));
      glue::EnableWebSiteMenus(QStringLiteral("DISABLE"), 0);
      SetControlVisible(QStringLiteral("BUT_UpdateBracket"), false);
      SetControlVisible(QStringLiteral("BUT_Confidence"), ConfidenceButtonWanted());
      // Player, mode and the cleared refresh flag must be in place before SelectPlayerNode below.
      // The click it re-enters compares exactly these to find the player shown; set later, they
      // would let that click start the whole redraw again.
      grid.GridPlayer = n;
      grid.GridMode = QStringLiteral("Picks");
      g.ForceGridRefresh = false;
      g.AutoFixTicks = 0;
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
    case TreeNodeKind::None:
      PointerDefault();
      return;
  }

  if (alreadyShown) {
    PointerDefault();
  } else {
    // Reached only when the view changed; a node already shown is neither selected again nor
    // scrolled to.
    tree_->setCurrentItem(node);
    tree_->scrollToItem(node);
    // In view "VP" the blink starts only after the bracket is drawn and the node selected. The
    // hook is optional; without it the pointer just returns to normal.
    if (grid.ViewCode == QLatin1String("VP") && mainHooks().StartVerifyBlink) {
      mainHooks().StartVerifyBlink();
    } else {
      PointerDefault();
    }
  }
  // Comes last because the pop-up takes its items from the GridMode and the Paste state set above.
  // It also opens for a node already shown.
  if (g.TreeMouseButton == 2) ShowTreePopup(node);
}

void frmMain::ShowTreePopup(QTreeWidgetItem* node) {
  const bool sites = state().GridMode == QLatin1String("WebSites");
  for (const char* name : {"TreeMenu_Site_Divider1", "TreeMenu_Site_New", "TreeMenu_Site_Update",
                           "TreeMenu_Site_Delete", "TreeMenu_Site_Divider2", "TreeMenu_Site_GoTo"}) {
    SetControlVisible(QString::fromLatin1(name), sites);
  }
  if (sites) {
    // The home page node can be visited but neither updated nor deleted.
    const bool link = tree_->KindOf(node) != TreeNodeKind::HomePage;
    SetControlEnabled(QStringLiteral("TreeMenu_Site_Update"), link);
    SetControlEnabled(QStringLiteral("TreeMenu_Site_Delete"), link);
  }
  const bool results = state().GridMode == QLatin1String("Results");
  SetControlVisible(QStringLiteral("TreeMenu_Players_Print"), !results);
  SetControlVisible(QStringLiteral("TreeMenu_Results_Print"), results);
  // If the node click disabled Paste, its text is left alone. Otherwise a full clipboard names its
  // source, so a label "Smith" gives "Paste (Smith)", and an empty one disables the item. That
  // lasts only until a later results, default or player click enables it again.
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
  // popup() returns at once, so the chosen command runs after this method has ended.
  treeMenu_->popup(QCursor::pos());
}

void frmMain::tvPlayerView_Click() {
  MainState& m = mainState();
  // "N" becomes "W" and everything else "X". A second click with no node click in between
  // therefore turns "W" into "X", and a double click then opens nothing.
  m.SiteClickFlag = m.SiteClickFlag == QLatin1String("N") ? QStringLiteral("W") : QStringLiteral("X");
}

void frmMain::tvPlayerView_DblClick() {
  const QString& mode = state().GridMode;
  if (mode == QLatin1String("WebSites") && mainState().SiteClickFlag == QLatin1String("W")) {
    // Going through the menu item runs the same command as the menu and respects its enabled
    // state.
    if (QAction* goTo = Action(QStringLiteral("MNU_Web_Site_GoTo")); goTo && goTo->isEnabled()) goTo->trigger();
  } else if (mode == QLatin1String("Picks")) {
    if (QAction* update = Action(QStringLiteral("MNU_Players_Update")); update && update->isEnabled()) {
      update->trigger();
    }
  }
}

void frmMain::tvPlayerView_KeyPress(QChar key) {
  // Every key but "+" means delete, so the caller must pass on only the keys meant for these two
  // commands.
  const QString item = key == QLatin1Char('+') ? QStringLiteral("MNU_Players_New") : QStringLiteral("MNU_Players_Delete");
  // For a name not in the table value() returns a default entry, whose connected is false, so
  // nothing runs.
  if (QAction* command = Action(item); command && command->isEnabled() && commands_.value(item).connected) {
    command->trigger();
  }
}

bool frmMain::tvPlayerView_BeforeLabelEdit(QTreeWidgetItem* node) {
  // Editing is refused on every other kind of node, and on player nodes too unless picks are being
  // shown.
  return state().GridMode == QLatin1String("Picks") && IsPlayerNode(node);
}

bool frmMain::tvPlayerView_AfterLabelEdit(QTreeWidgetItem* node, const QString& text) {
  // An edit that changed nothing is no rename.
  if (text == node->text(0)) return false;
  pool::State& p = pool::state();
  // Typed in any script, stored in the letters the pool file holds.
  const QString stored = core::AsStored(text);
  const QString name = core::TrimRight(stored);
  // A player cannot be left without a name.
  if (name.trimmed().isEmpty()) {
    core::feedbackUi().Beep();
    return false;
  }
  const QString label = p.Setup.Text(u"PlayerIDLAB").trimmed();
  const QString tail = QStringLiteral("\nPlease change the ") + label + QStringLiteral(" and try again.");
  QString refusal;
  // Both sides are compared in capitals and without outer blanks, so " smith " clashes with a
  // stored "SMITH".
  const QString wanted = stored.toUpper().trimmed();
  // Player rows start at 1. The second bound keeps the loop inside the array should it hold fewer
  // rows than PlayerCount says.
  for (int row = 1; row <= p.PlayerCount && row < p.Players.PlayersID.Rows(); ++row) {
    if (p.Players.PlayersID[row].toUpper().trimmed() == wanted) {
      refusal = name + QStringLiteral(" is already on file.") + tail;
      break;
    }
  }
  // Checked only when no duplicate was found, so a single message appears. Exactly 50 characters
  // pass and 51 are refused; trailing blanks are already gone and do not count.
  if (refusal.isEmpty() && name.size() > 50) {
    refusal = name + QStringLiteral(" contains too many characters. (limit=50)") + tail;
  }
  if (!refusal.isEmpty()) {
    // The message service beeps with the box.
    core::ShowMessage(refusal, core::MB_OK | core::MB_ICONINFORMATION, core::kMessageTitle);
    return false;
  }
  // Nothing has been changed up to here, so each refusal above leaves both the node and the pool
  // as they were.
  tree_->SetText(node, name);
  // The name belongs to the player the node stands for.
  const int row = PlayerTree::NumberInKey(node);
  if (row >= 1 && row <= p.PlayerCount) {
    poolops::RenamePlayer(p, row, stored.trimmed());
  }
  p.PoolChanged = QStringLiteral("Y");
  return true;
}

}  // namespace ui_main
