/*
 * Keeps the main window in step with the pool: its player tree, menus, captions and grid.
 * Everything goes through one installed MainWindowView and the hooks in core::services(), while
 * tree node ids and the game last opened stay in a shared State. When the refresh hook is told
 * "OPEN" or "NEW", RefreshAfterPoolChange redraws captions and menus, rebuilds the tree from
 * pool::state() and then clears the picks view. Install the view first: without one the window
 * updates are quietly skipped, though some functions still change the pool or call hooks.
 */
#include "mainglue/mainglue.h"

#include "bracket/wording.h"
#include "core/feedback.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/shell.h"
#include "core/state.h"
#include "core/text.h"
#include "poolops/lifecycle.h"
#include "pool/state.h"
#include "setup/templates.h"

namespace glue {
namespace {


// Hands out the pointer itself by reference so that InstallMainWindowView can assign through it.
// It is null until then, which is why callers test it.
MainWindowView*& InstalledView() {
  static MainWindowView* view = nullptr;
  return view;
}

pool::State& P() { return pool::state(); }

// The key ties a tree node to its pool row, so row 12 is "P12" wherever sorting puts it.
// AddPlayerNode and SelectPlayerNode must build it the same way or lookups fail.
QString PlayerKey(int row) { return QStringLiteral("P") + QString::number(row); }

bool IsYes(const QString& flag) { return flag == QLatin1String("Y"); }

// The items that follow the players themselves: usable whenever there are players.
const char* const kPlayerOnlyItems[] = {
    "MNU_Players_Delete", "MNU_Players_Update", "MNU_Players_EMail", "TreeMenu_Players_Delete",
    "TreeMenu_Players_Update", "TreeMenu_Players_EMail", "DeletePlayer", "UpdatePlayer",
};
// Unlike the items above, these stay usable under "DISABLE" as long as the pool has players.
const char* const kPlayerListItems[] = {
    "MNU_Players_Print",         "TreeMenu_Players_Print", "MNU_Player_Maintenance",
    "MNU_Player_ValidateEmails", "MNU_Players_DeleteAll",  "TreeMenu_Players_DeleteAll",
};

// The history report's place in the report package.
constexpr int kHistoryPackageIndex = 9;

}  // namespace

// The pointer is kept but not owned: nothing here deletes the view, so it has to outlive its use.
// Core gets the same view for the web site part.
void InstallMainWindowView(MainWindowView* view) {
  InstalledView() = view;
  core::InstallWebSiteView(view);
}

MainWindowView* mainWindowView() { return InstalledView(); }

// The node ids in here hold only until the next LoadPlayerTree, which removes all nodes and hands
// out new ids.
State& state() {
  static State s;
  return s;
}

void LoadPlayerTree() {
  MainWindowView* view = mainWindowView();
  if (!view) return;
  State& g = state();
  const pool::State& p = P();
  core::SetStatusPanel(1, QStringLiteral("Loading player view, Please wait..."));
  if (g.PlayersNode) view->SetTreeNodeExpanded(g.PlayersNode, false);
  view->RemoveAllTreeNodes();
  // The old ids name nodes that are now gone. Zeroing them first means that a build that stops
  // halfway leaves 0, not a stale id, for each root it did not reach.
  g.TournamentNode = g.ResultsNode = g.DefaultPicksNode = g.PlayersNode = 0;
  g.CurrentPlayerNode = g.NewestWebSiteNode = 0;

  core::Status status = BuildTreeRoots();
  if (status.ok()) {
    view->SetTreeNodeExpanded(g.PlayersNode, true);
    EnableWebSiteMenus(core::customWebSites().CustomWebSiteCount > 0 ? QStringLiteral("ENABLE")
                                                                      : QStringLiteral("DISABLE"),
                       0);
    if (p.PlayerCount > 0) {
      EnablePlayerMenus(QStringLiteral("ENABLE"));
      for (int row = 1; row <= p.PlayerCount && status.ok(); ++row) {
        // Rows are counted from 1 and Rows() is an exclusive limit: with Rows() at 5, rows 1 to 4
        // are read and row 5 gets an empty name instead of a read past the end.
        status = AddPlayerNode(row < p.Players.PlayersID.Rows() ? p.Players.PlayersID[row] : QString(), row);
      }
    } else {
      EnablePlayerMenus(QStringLiteral("DISABLE"));
    }
  }
  // Covers a failed root as well as a failed player, since both loops and roots share one status.
  // Leaving here also skips the sort and the click, whose nodes may not exist.
  if (!status.ok()) {
    // The tree stays as far as it was built.
    core::ShowMessage(QStringLiteral("An error has occured loading the player tree view.\n\n") + core::ErrorTail(status),
                      core::kInfo, core::kMessageTitle);
    return;
  }
  // Sorting waits until all players are in. It may reorder the nodes freely because their keys,
  // not their positions, carry the pool row.
  view->SortTreeChildren(g.PlayersNode);
  g.TreeMouseButton = 0;
  view->NodeClick(g.TournamentNode);
  if (view->TreeVisible()) view->FocusTree();
  core::SetStatusReady();
}

// Adds each root only if the one before succeeded and returns the first failure. Players comes
// last, so a failure before it leaves PlayersNode at 0 after LoadPlayerTree's reset. Parent 0
// makes a top-level node.
core::Status BuildTreeRoots() {
  MainWindowView* view = mainWindowView();
  if (!view) return core::Status::Ok();
  State& g = state();
  g.ForceGridRefresh = false;
  core::Status status = view->AddTreeNode(0, QString(), QStringLiteral("Tournament"), PIC_TOURNAMENT, &g.TournamentNode);
  if (status.ok()) {
    status = view->AddTreeNode(g.TournamentNode, QStringLiteral("Results"), QStringLiteral("Results"), PIC_RESULTS,
                               &g.ResultsNode);
  }
  if (status.ok()) {
    status = view->AddTreeNode(g.TournamentNode, QStringLiteral("Default"), QStringLiteral("Default Picks"),
                               PIC_DEFAULT_PICKS, &g.DefaultPicksNode);
  }
  if (status.ok()) {
    status = view->AddTreeNode(g.TournamentNode, core::kProductWebSite, core::kProgramTitle, PIC_WEB_SITE,
                               &g.NewestWebSiteNode);
  }
  if (!status.ok()) return status;
  core::BuildWebSiteNodes();
  view->SetTreeNodeExpanded(g.TournamentNode, true);
  return view->AddTreeNode(0, QString(), QStringLiteral("Players"), PIC_PLAYERS, &g.PlayersNode);
}

// Needs the PlayersNode that BuildTreeRoots made. The new id goes through a local, so a failed add
// leaves CurrentPlayerNode on the last player that was added.
core::Status AddPlayerNode(const QString& name, int row) {
  MainWindowView* view = mainWindowView();
  if (!view) return core::Status::Ok();
  State& g = state();
  TreeNodeId node = 0;
  const core::Status status = view->AddTreeNode(g.PlayersNode, PlayerKey(row), name.trimmed(), PIC_PLAYER, &node);
  if (status.ok()) g.CurrentPlayerNode = node;
  return status;
}

// Takes the player's pool row, not the place in the sorted tree.
void SelectPlayerNode(int row) {
  MainWindowView* view = mainWindowView();
  if (!view) return;
  State& g = state();
  g.CurrentPlayerNode = view->FindTreeNode(PlayerKey(row));
  g.TreeMouseButton = 0;
  view->NodeClick(g.CurrentPlayerNode);
}

void ShowGameResults() {
  MainWindowView* view = mainWindowView();
  if (!view) return;
  state().TreeMouseButton = 0;
  view->NodeClick(state().ResultsNode);
}

void ClearPicksView() {
  if (MainWindowView* view = mainWindowView()) {
    view->SetGridMode(QStringLiteral("Clear"));
    view->SetVerifyFixMode(QStringLiteral("NV"));
    view->MovePairingsToScreen();
  }
  // Outside the view check on purpose of order: the labels are set after the grid is cleared, and
  // also when no view is installed.
  bracket::SetGameLabels();
}

void EnablePlayerMenus(const QString& mode) {
  MainWindowView* view = mainWindowView();
  if (!view) return;
  // Any text other than exactly "DISABLE" enables, an empty one included.
  const bool enable = mode != QLatin1String("DISABLE");
  const bool havePlayers = P().PlayerCount > 0;
  for (const char* name : kPlayerOnlyItems) view->SetControlEnabled(QString::fromLatin1(name), enable);
  // With 20 players, "DISABLE" turns off delete, update and e-mail but leaves print and delete all
  // on. With none, it turns off both groups.
  for (const char* name : kPlayerListItems) view->SetControlEnabled(QString::fromLatin1(name), enable || havePlayers);
}

// A nonzero goToAllowed keeps only the go-to item usable under "DISABLE"; update and delete follow
// the mode alone.
void EnableWebSiteMenus(const QString& mode, int goToAllowed) {
  MainWindowView* view = mainWindowView();
  if (!view) return;
  const bool enable = mode != QLatin1String("DISABLE");
  view->SetControlEnabled(QStringLiteral("MNU_Web_Site_Update"), enable);
  view->SetControlEnabled(QStringLiteral("MNU_Web_Site_Delete"), enable);
  view->SetControlEnabled(QStringLiteral("MNU_Web_Site_GoTo"), enable || goToAllowed != 0);
}

void ShowPlayerCount() {
  core::SetStatusPanel(2, QStringLiteral("Number of Players: ") + QString::number(P().PlayerCount));
}

void SetMainCaption() {
  if (MainWindowView* view = mainWindowView()) {
    view->SetWindowCaption(core::TrimRight(state().ProgramTitle) + QStringLiteral(" - ") +
                           core::TrimRight(P().Setup.Text(u"Tourney_Name")));
  }
}

void SetChampionCaption() {
  if (MainWindowView* view = mainWindowView()) {
    view->SetControlText(QStringLiteral("LAB_Tourney_Champ"), core::TrimRight(P().Setup.Text(u"Champion_Name")));
  }
}

void UpdateLockMenus() {
  MainWindowView* view = mainWindowView();
  if (!view) return;
  const pool::SetupRecord& setup = P().Setup;
  view->SetControlChecked(QStringLiteral("MNU_Tournament_Lock_Default_Picks"), IsYes(setup.Text(u"LockDefaultPicks")));
  view->SetControlChecked(QStringLiteral("MNU_Tournament_Lock_Players"), IsYes(setup.Text(u"LockPlayers")));
  view->SetControlChecked(QStringLiteral("MNU_Tournament_Lock_Results"), IsYes(setup.Text(u"LockResults")));
}

// Changes the pool as well as the menus, and does so even without a view. It works one way: when a
// history file is set again the menus return, but the package entry stays "N".
void UpdateHistoryMenus() {
  const bool hasHistory = !setup::templateRecord().HistoryFile.trimmed().isEmpty();
  if (MainWindowView* view = mainWindowView()) {
    for (const char* name : {"MNU_Print_Tournament_History", "MNU_Tools_Dash2", "MNU_Tools_History"}) {
      view->SetControlVisible(QString::fromLatin1(name), hasHistory);
    }
  }
  if (hasHistory) return;
  // Without a history file the package cannot hold the history report.
  pool::ReportRecord& report = P().Report;
  QString list = report.Text(u"PackageList");
  // The list holds one character per report, so it must reach the tenth before index 9 can be
  // written. "YYY" is padded to ten characters and becomes "YYY", six blanks and "N".
  if (list.size() <= kHistoryPackageIndex) list = list.leftJustified(kHistoryPackageIndex + 1, QLatin1Char(' '));
  list[kHistoryPackageIndex] = QLatin1Char('N');
  report.SetText(u"PackageList", list);
}

void UpdateLoadWebPicksMenu() {
  MainWindowView* view = mainWindowView();
  if (!view) return;
  const QString name = QStringLiteral("MNU_Load_Your_Web_Site");
  // Hidden first, so that a pool without a host, or with another deploy type, does not keep the
  // item of the pool before it.
  view->SetControlVisible(name, false);
  const QString host = P().Setup.Text(u"FTPHostName").trimmed();
  if (!host.isEmpty() && P().Setup.Text(u"WebDeployType") == QLatin1String("A")) {
    view->SetControlText(name, QStringLiteral("Load Web Picks From ") + host + QStringLiteral("..."));
    view->SetControlVisible(name, true);
  }
}

void RefreshMainWindow() {
  const core::Services& sv = core::services();
  pool::State& p = P();
  SetMainCaption();
  SetChampionCaption();
  if (sv.UpdatePoolTypeMenus) sv.UpdatePoolTypeMenus();
  UpdateLoadWebPicksMenu();
  if (sv.FillMailFilterMenu) sv.FillMailFilterMenu();
  // More than a repaint: the count of unsaved new players is lost here, so call this for a pool
  // just opened or made, not in the middle of editing.
  p.PlayersAddedSinceSave = 0;
  if (MainWindowView* view = mainWindowView()) {
    view->SetupGrid(p.Setup.NumberOfTeams(), p.Setup.BracketOrHeadToHead(), p.Setup.NumberOfTeamsPlaying());
  }
  UpdateLockMenus();
  poolops::ShowContestServerMenu();
  if (sv.SetPrinterOptions) sv.SetPrinterOptions();
}

void ClearBracketLabels(const QString& scope) {
  if (MainWindowView* view = mainWindowView()) view->ClearBracketLabels(scope);
}

void CalculateStandingsCommand() {
  const core::Services& sv = core::services();
  core::State& c = core::state();
  const int players = P().PlayerCount;
  if (players == 0) {
    core::ShowMessage(QStringLiteral("There are no players."), core::kInfo, core::kMessageTitle);
    return;
  }
  core::SetMousePointer(core::POINTER_HOURGLASS);
  // Cleared before the run, because a "Y" left from an earlier abort would keep the standings
  // window from opening below.
  c.AbortRequested = QStringLiteral("N");
  // Any setting but "N" takes the progress window, yet only from two players up; a single player
  // is always calculated directly. In the first branch the calculation is left to the hook.
  if (core::AppSettings().Value(QStringLiteral("Standings Calculation Status")) != QLatin1String("N") && players > 1) {
    if (sv.ShowProgressWindow) sv.ShowProgressWindow();
  } else if (sv.CalculateStandings) {
    sv.CalculateStandings();
  }
  if (c.AbortRequested != QLatin1String("Y")) {
    if (sv.ShowStandingsWindow) sv.ShowStandingsWindow();
  } else {
    core::SetMousePointer(core::POINTER_DEFAULT);
  }
}

// A nonzero force opens the game from any screen and leaves the grid alone. Otherwise the grid
// must be in "Results" mode, and a missing view is refused like a wrong screen.
void OpenGameInfo(int game, int force) {
  const core::Services& sv = core::services();
  State& g = state();
  if (force != 0) {
    g.GameInfoGame = game;
    if (sv.ShowGameInfo) sv.ShowGameInfo(game, false);
    return;
  }
  MainWindowView* view = mainWindowView();
  if (!view || view->GridMode() != QLatin1String("Results")) {
    core::ShowMessage(QStringLiteral("You must be in the results screen for this option"), core::kInfo, core::kMessageTitle);
    return;
  }
  core::SetMousePointer(core::POINTER_HOURGLASS);
  g.GameInfoGame = game;
  if (sv.ShowGameInfo) sv.ShowGameInfo(game, true);
  // A changed mode makes the node click fill the grid again with the results.
  view->SetGridMode(QStringLiteral("Clear"));
  ShowGameResults();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// The order matters: LoadPlayerTree ends by clicking the Tournament node, so ClearPicksView has to
// follow it for the grid to end up in "Clear" mode.
void RefreshAfterPoolChange(bool newPool) {
  if (newPool) ClearBracketLabels(QStringLiteral("ALL"));
  RefreshMainWindow();
  LoadPlayerTree();
  ClearPicksView();
  UpdateHistoryMenus();
  ShowPlayerCount();
}

void InstallMainGlueServices() {
  auto& hook = core::services().RefreshMainWindow;
  // The capture copies the earlier hook before the assignment replaces it, so install this after
  // any hook it should fall back to. The four texts handled here never reach that earlier hook;
  // all others are passed on if there is one.
  hook = [previous = hook](const QString& what) {
    if (what == QLatin1String("OPEN") || what == QLatin1String("NEW")) {
      RefreshAfterPoolChange(what == QLatin1String("NEW"));
    } else if (what == QLatin1String("CONTEST ON") || what == QLatin1String("CONTEST OFF")) {
      if (MainWindowView* view = mainWindowView()) {
        view->SetControlVisible(QStringLiteral("MNU_Tournament_ContestServer"), what == QLatin1String("CONTEST ON"));
      }
    } else if (previous) {
      previous(what);
    }
  };
}

}  // namespace glue
