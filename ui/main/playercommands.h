#pragma once
// The player commands of the main window: New Player (with the automatic save after the
// set number of additions), Update, Delete, Delete All Players, Send E-Mail, Print and the
// confidence points. A command that works on one player takes him from the selected node
// of the player tree ("P" + his row); on any other node it does nothing.
#include <QString>
#include <QStringList>
#include <functional>

namespace ui_main {

struct PlayerCommandState {
  // The row the dialog (update), the confidence window and the delete work on.
  int PlayerToEdit = 0;
  // "Add" or "Update": how the Add / Update Player dialog opens.
  QString PlayerDialogMode;
};

PlayerCommandState& playerCommands();

// The Add / Update Player dialog (PlayerA), modal.
void ShowPlayerA();

// Work of windows and services built elsewhere. An empty hook does nothing.
struct PlayerHooks {
  std::function<void()> ShowPlayerDialog = &ShowPlayerA;
  // Mails one address (purpose "PLAYER") through the configured mail type.
  std::function<void(const QString& purpose, const QString& address)> SendPlayerMail;
  // Runs a report by code; "PP" prints the players marked in the pool's PlayerSelected.
  std::function<void(const QString& reportCode)> RunReport;
  // The confidence points window for PlayerToEdit, modal.
  std::function<void()> ShowConfidenceWindow;
  // The pool options dialog opened on a tab ("P" Player Information), modal.
  std::function<void(const QString& startTab)> ShowPoolOptions;
  // The seasonal point adjustments of PlayerToEdit, modal; true when its OK stored them.
  std::function<bool()> ShowSeasonAdjust;
};

// The slots above by name, for the seam census (core/seams.h).
template <class Visit>
void ForEachSlot(const PlayerHooks& h, Visit&& visit) {
  visit("ShowPlayerDialog", h.ShowPlayerDialog);
  visit("SendPlayerMail", h.SendPlayerMail);
  visit("RunReport", h.RunReport);
  visit("ShowConfidenceWindow", h.ShowConfidenceWindow);
  visit("ShowPoolOptions", h.ShowPoolOptions);
  visit("ShowSeasonAdjust", h.ShowSeasonAdjust);
}

PlayerHooks& playerHooks();

// The row of the selected tree node when it is a player node ("P" + row), else 0.
int SelectedPlayerRow();

void NewPlayer();
void UpdatePlayer();
void DeleteSelectedPlayer();
void DeleteAllPlayers();
void EmailSelectedPlayer();
void PrintPlayers();
void EditConfidencePoints();

}  // namespace ui_main
