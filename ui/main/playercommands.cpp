/*
 * Carries out the player commands on the open pool and keeps the tree in step with it. A command
 * for one player turns the key of the selected node into a 1-based row, with 0 for no player, and
 * where a window needs the row it is left in the shared command state before a hook opens that
 * window. The two deletes change the pool, the node keys, the shown count and the menus together,
 * then click the Players root so that no deleted player stays selected.
 */
#include "ui/main/playercommands.h"

#include <QApplication>

#include "core/feedback.h"
#include "mainglue/mainglue.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/text.h"
#include "poolops/incoming.h"
#include "poolops/mailaddress.h"
#include "poolops/lifecycle.h"
#include "pool/playertable.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "ui/main/PlayerA.h"
#include "ui/main/gridstate.h"
#include "ui/main/poolstate.h"

namespace ui_main {
namespace {

constexpr int kDefaultAutosavePlayers = 10;
constexpr int kMostAutosavePlayers = 99;

QString Setting(const char* name) { return core::AppSettings().Value(QString::fromLatin1(name)).trimmed(); }
QString PlayerKey(int row) { return QStringLiteral("P") + QString::number(row); }

// "Autosave Players" as the settings read it: not a number, or above 99, counts as 10.
int AutosavePlayers() {
  // Text that is empty or not a number leaves the flag false. A setting of 25 gives 25 and 99
  // gives 99, while 100 gives 10.
  bool number = false;
  const int count = Setting("Autosave Players").toInt(&number);
  return number && count <= kMostAutosavePlayers ? count : kDefaultAutosavePlayers;
}

void ShowPlayerDialog() {
  // Calling an empty std::function throws, so the slot is tested first.
  if (playerHooks().ShowPlayerDialog) playerHooks().ShowPlayerDialog();
}

// The Players root clicked by program, which clears the bracket, and the tree focused.
void ClickPlayersRoot() {
  glue::MainWindowView* view = glue::mainWindowView();
  if (!view) return;
  glue::State& tree = glue::state();
  view->SortTreeChildren(tree.PlayersNode);
  // Cleared before the click so that the handler does not take the button of an earlier mouse
  // press for this one.
  tree.TreeMouseButton = 0;
  view->NodeClick(tree.PlayersNode);
  view->FocusTree();
}

}  // namespace

PlayerCommandState& playerCommands() {
  static PlayerCommandState s;
  return s;
}

void ShowPlayerA() {
  // exec returns only when the dialog is closed, so NewPlayer can look at the count of added
  // players right after it.
  PlayerA dialog(QApplication::activeWindow());
  dialog.exec();
}

PlayerHooks& playerHooks() {
  // Built at the first call and shared by all callers. ShowPlayerDialog starts out as ShowPlayerA;
  // the other slots stay empty until they are filled.
  static PlayerHooks h;
  return h;
}

int SelectedPlayerRow() {
  glue::MainWindowView* view = glue::mainWindowView();
  if (!view) return 0;
  const QString key = view->SelectedNodeKey();
  // With 5 players "P5" gives 5, while "P", "P0", "P6" and "Px" all give 0. A result other than 0
  // is therefore a row within the player count, and callers index the player table with it
  // unchecked.
  if (key.size() < 2 || key[0] != QLatin1Char('P')) return 0;
  bool number = false;
  const int row = key.mid(1).toInt(&number);
  return number && row >= 1 && row <= P().PlayerCount ? row : 0;
}

void NewPlayer() {
  pool::State& pool = P();
  // The hint appears only while the pool is empty, with Autosave at "N" and its warning still at
  // "Y".
  if (pool.PlayerCount == 0 && Setting("Autosave") == QLatin1String("N") && Setting("AutoSave Warn") == QLatin1String("Y")) {
    core::ShowMessage(
        QStringLiteral(
            "Before adding your first player you may want to set AUTOSAVE on.\n\nThis feature will allow you to "
            "specify a number of players that you want to add and then have the system AUTOSAVE them.  If you are "
            "going to be entering alot of players we recommend you turn this feature on.\n\nYou can set this option "
            "from the Tools tab of the Preferences window."),
        core::kInfo);
  }
  playerCommands().PlayerDialogMode = QStringLiteral("Add");
  ShowPlayerDialog();

  // Also after a cancelled dialog: a count left at the mark (a cancelled Save As) tries again.
  if (Setting("Autosave") != QLatin1String("Y") || pool.PlayersAddedSinceSave < AutosavePlayers()) return;
  core::SetStatusPanel(1, QStringLiteral("Autosaving file..."));
  core::SetMousePointer(core::POINTER_HOURGLASS);
  if (pool::IsUntitled(pool.PoolFilePath)) {
    core::ShowMessage(QStringLiteral("Based on your settings, it is now time to AUTOSAVE your pool.  Since you have "
                                     "not saved your file before, you must now provide a file name where you would "
                                     "like to save your pool."),
                      core::kInfo);
    poolops::SavePoolAs();
  } else {
    poolops::SavePool(QStringLiteral("NORMAL"));
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
  core::SetStatusReady();
}

void UpdatePlayer() {
  const int row = SelectedPlayerRow();
  if (row == 0) return;
  // Row and mode are stored first, because the dialog hook takes no arguments.
  playerCommands().PlayerToEdit = row;
  playerCommands().PlayerDialogMode = QStringLiteral("Update");
  ShowPlayerDialog();
}

void DeleteSelectedPlayer() {
  const int n = SelectedPlayerRow();
  if (n == 0) return;
  pool::State& pool = P();
  playerCommands().PlayerToEdit = n;
  const QString name = core::TrimRight(pool.Players.PlayersID[n]);
  // Unless the setting is "Y" the question is skipped and the delete goes ahead at once.
  if (Setting("Delete Player Confirmation") == QLatin1String("Y") &&
      core::AskQuestion(QStringLiteral("Are you sure you want to delete ") + name + QLatin1Char('?'),
                        core::MB_YESNO | core::MB_ICONQUESTION, QStringLiteral("Delete Player"), 0) != core::IDYES) {
    return;
  }
  core::SetMousePointer(core::POINTER_HOURGLASS);
  pool.PoolChanged = QStringLiteral("Y");
  // The keys follow the rows: every later player's node moves down one number.
  if (glue::MainWindowView* view = glue::mainWindowView()) {
    // The deleted node goes first, which frees its key, and the later nodes follow in rising
    // order, each taking the key just freed. Deleting row 2 of 4 removes P2, then P3 becomes P2
    // and P4 becomes P3. The loop needs the old PlayerCount, so it runs before DeletePlayer.
    view->RemoveNode(PlayerKey(n));
    for (int i = n + 1; i <= pool.PlayerCount; ++i) view->RenameNodeKey(PlayerKey(i), PlayerKey(i - 1));
  }
  poolops::DeletePlayer(n, pool);
  glue::ShowPlayerCount();
  if (pool.PlayerCount == 0) glue::EnablePlayerMenus(QStringLiteral("DISABLE"));
  ClickPlayersRoot();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void DeleteAllPlayers() {
  // Asked whatever the Delete Player Confirmation setting says, with the second button, No, as the
  // default.
  if (core::AskQuestion(QStringLiteral("Are you sure you want to delete all the players in your pool?\n\nNOTE: This "
                                       "cannot be undone."),
                        core::MB_YESNO | core::MB_DEFBUTTON2, QStringLiteral("Delete All Players"), 0) != core::IDYES) {
    return;
  }
  pool::State& pool = P();
  core::SetMousePointer(core::POINTER_HOURGLASS);
  pool.PoolChanged = QStringLiteral("Y");
  // The tables are emptied before the count and the tree are refreshed, so that both are built for
  // a pool without players.
  pool::EmptyPlayerTables(pool);
  pool.LoadedEntries.ReleaseAll();
  // Picks copied from a player who is now gone must not be pasted.
  state().ClipboardFull = false;
  glue::ShowPlayerCount();
  glue::EnablePlayerMenus(QStringLiteral("DISABLE"));
  glue::state().TreeMouseButton = 0;
  glue::LoadPlayerTree();
  ClickPlayersRoot();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void EmailSelectedPlayer() {
  const pool::State& pool = P();
  const int route = pool.Setup.Int(u"RouteUsing");
  // Route 4 stands for no chosen E-mail field. It is tested before the selection, so the message
  // appears even when no player is selected.
  if (route == 4) {
    core::ShowMessage(QStringLiteral("You have not selected which player field to use as an E-mail address.\n\nPlease "
                                     "go to the Tournament Options and select which player field to use as the "
                                     "E-mail address."),
                      core::kInfo);
    return;
  }
  const int n = SelectedPlayerRow();
  if (n == 0) return;
  const pool::PlayerTable& t = pool.Players;
  const QString address = poolops::RoutedAddress(pool, n);
  if (address.isEmpty()) {
    core::ShowMessage(core::TrimRight(t.PlayersID[n]) + QStringLiteral(" does not have an E-mail address entered."),
                      core::kInfo);
    return;
  }
  core::SetMousePointer(core::POINTER_HOURGLASS);
  if (playerHooks().SendPlayerMail) playerHooks().SendPlayerMail(QStringLiteral("PLAYER"), address);
  core::SetStatusReady();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void PrintPlayers() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  const int n = SelectedPlayerRow();
  const auto& run = playerHooks().RunReport;
  if (n == 0) {
    if (run) run(QStringLiteral("PL"));
  } else {
    pool::State& pool = P();
    // Every row is written, not just the chosen one, so marks left by an earlier choice cannot add
    // players to the report. With 3 players and row 2 the marks become false, true, false, which
    // agrees with the count of 1 set below.
    for (int row = 1; row <= pool.PlayerCount; ++row) pool.Players.PlayerSelected[row] = row == n;
    pool.SelectedPlayerCount = 1;
    if (run) run(QStringLiteral("PP"));
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void EditConfidencePoints() {
  const int row = SelectedPlayerRow();
  if (row == 0) return;
  core::SetMousePointer(core::POINTER_HOURGLASS);
  // The confidence window finds its player through this field, so it is set before the hook runs.
  playerCommands().PlayerToEdit = row;
  if (playerHooks().ShowConfidenceWindow) playerHooks().ShowConfidenceWindow();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

}  // namespace ui_main
