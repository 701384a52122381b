#pragma once
// The main window's commands that open the set-up windows ("&Setup...", tool-bar key
// "Setup"; "&Entry Settings...", tool-bar key "EntryStyle").
class QWidget;

namespace setup_forms {

// The tournament type chooser, modally, with the hourglass until it has loaded.
void ShowTournamentSetup(QWidget* mainWindow = nullptr);
// The entry style dialog, modally, the same way.
void ShowEntryStyle(QWidget* mainWindow = nullptr);

}  // namespace setup_forms
