#pragma once
// Program-wide state of the tournament and player entry windows.
#include <QString>

namespace ui_entry {

struct State {
  // "Y" while the Pick Verification window is loaded, blank otherwise.
  QString VerifyWindowOpen;
  // "True" while the Champions Summary window is loaded.
  QString SummaryWindowOpen = QStringLiteral("False");
  // "True" while the Tournament History window is loaded.
  QString HistoryWindowOpen = QStringLiteral("False");
  // The player maintenance window checks e-mail addresses (the "Validate Emails..." command)
  // rather than listing every player.
  bool EmailCheckMode = false;
  // The standings row (from 1) the Player Summary window shows.
  int PlayerSummaryRow = 0;
  // "True" while the Pairings window holds edits not yet stored in the pool (or kept by a
  // bye check that closed the window); the main window then offers to save.
  QString PairingsEdited = QStringLiteral("False");
  // The advice against ampersands in team names is given once per program run.
  bool AmpersandNoticeShown = false;
};

State& state();

}  // namespace ui_entry
