#pragma once
// The procedures through which the rest of the program brings the main window up to date
// after a pool is opened, created or changed: the tree of tournament nodes and players,
// the player and web-site commands, captions, the lock, history and web-picks menus, the
// bracket labels, the Current Standings command and the game summary. They act on the
// main window through MainWindowView; without one installed (a silent run) only what
// changes the pool happens.
#include <QString>

#include "core/status.h"
#include "core/websites.h"

namespace glue {

// A node of tvPlayerView as the view identifies it; 0 is no node.
using TreeNodeId = int;

// Tree pictures (indexes into the tree's image list).
enum TreePicture : int {
  PIC_TOURNAMENT = 1, PIC_PLAYERS = 4, PIC_PLAYER = 5, PIC_RESULTS = 6, PIC_DEFAULT_PICKS = 7, PIC_WEB_SITE = 8,
};

// What the glue needs of the main window. Controls are named by their objectName: menu
// items ("MNU_Players_Delete"), tree-menu items, tool-bar buttons ("DeletePlayer"), the
// bracket labels ("Round3_Team(5)"), the tie-breaker box and its labels.
class MainWindowView : public core::WebSiteView {
 public:
  // tvPlayerView. parent 0 adds a root; an empty key adds a node without a key.
  virtual core::Status AddTreeNode(TreeNodeId parent, const QString& key, const QString& text, int picture,
                                   TreeNodeId* node) = 0;
  virtual void RemoveAllTreeNodes() = 0;
  virtual TreeNodeId FindTreeNode(const QString& key) const = 0;
  // A node's text (a sorted parent keeps its children in order when asked to sort).
  virtual void SetTreeNodeText(TreeNodeId node, const QString& text) = 0;
  virtual void SetTreeNodeExpanded(TreeNodeId node, bool expanded) = 0;
  // Keeps the node's children sorted by text, without regard to letter case.
  virtual void SortTreeChildren(TreeNodeId node) = 0;
  virtual bool TreeVisible() const = 0;
  virtual void FocusTree() = 0;
  // tvPlayerView_NodeClick: shows the node's view; opens the pop-up menu when
  // TreeMouseButton is 2.
  virtual void NodeClick(TreeNodeId node) = 0;

  virtual void SetControlEnabled(const QString& name, bool enabled) = 0;
  virtual void SetControlVisible(const QString& name, bool visible) = 0;
  virtual void SetControlChecked(const QString& name, bool checked) = 0;
  // A menu item's caption, a label's or a text box's text.
  virtual void SetControlText(const QString& name, const QString& text) = 0;
  virtual void SetWindowCaption(const QString& caption) = 0;

  // The bracket display.
  virtual QString GridMode() const = 0;
  virtual void SetGridMode(const QString& mode) = 0;
  virtual void SetVerifyFixMode(const QString& mode) = 0;
  virtual void SetScreenFilling(const QString& flag) = 0;
  virtual void MovePairingsToScreen() = 0;
  // Empties the labels that follow the pairings column ("PICKS") or every label ("ALL"),
  // shows the tie-breaker box as the pool's tie breaks want it and sets it to 0.
  virtual void ClearBracketLabels(const QString& scope) = 0;
  virtual void SetupGrid(int numberOfTeams, const QString& poolFormat, int teamsPlaying) = 0;
};

// Installs the main window's view (not owned), also as the custom web sites' view, whose
// AddWebSiteNode adds under state().TournamentNode and sets NewestWebSiteNode; nullptr
// removes it.
void InstallMainWindowView(MainWindowView* view);
MainWindowView* mainWindowView();

// Program-wide state of the glue; the main window reads and writes it too.
struct State {
  TreeNodeId TournamentNode = 0;
  TreeNodeId ResultsNode = 0;
  TreeNodeId DefaultPicksNode = 0;
  TreeNodeId PlayersNode = 0;
  TreeNodeId CurrentPlayerNode = 0;
  TreeNodeId NewestWebSiteNode = 0;
  int TreeMouseButton = 0;        // 2: the node click opens the pop-up menu
  bool ForceGridRefresh = false;  // the next click on the shown player draws again
  int GameInfoGame = 0;
  // A verification fix: the bracket cell code to blink and the blink step reached.
  QString FixCellCode;
  int AutoFixTicks = 0;
  QString ProgramTitle = QStringLiteral("Brackora Pro");
};
State& state();

void LoadPlayerTree();
core::Status BuildTreeRoots();
core::Status AddPlayerNode(const QString& name, int row);
void SelectPlayerNode(int row);
void ShowGameResults();
void ClearPicksView();
void EnablePlayerMenus(const QString& mode);
void EnableWebSiteMenus(const QString& mode, int goToAllowed);
void ShowPlayerCount();
void SetMainCaption();
void SetChampionCaption();
void UpdateLockMenus();
void UpdateHistoryMenus();
void UpdateLoadWebPicksMenu();
void RefreshMainWindow();
void ClearBracketLabels(const QString& scope);
void CalculateStandingsCommand();
void OpenGameInfo(int game, int force);

// What opening, creating or resetting a pool runs: the refresh, the player tree, the
// cleared bracket view, the history menus and the player count. A new pool also has its
// bracket labels cleared first.
void RefreshAfterPoolChange(bool newPool);

// Installs the core's RefreshMainWindow hook: "OPEN" and "NEW" run the refresh above,
// "CONTEST ON" / "CONTEST OFF" show or hide "Contest Server..."; anything else is passed
// to the hook that was installed before.
void InstallMainGlueServices();

}  // namespace glue
