#pragma once
// The main window's commands that open the set-up windows ("&Setup...", tool-bar key
// "Setup"; "&Entry Settings...", tool-bar key "EntryStyle"; "&Options...", tool-bar key
// "Options"; "Rules...", "Prizes..." and "News...").
#include <QString>

class QWidget;

namespace setup_forms {

// The tournament type chooser, modally, with the hourglass until it has loaded.
void ShowTournamentSetup(QWidget* mainWindow = nullptr);
// The entry style dialog, modally, the same way.
void ShowEntryStyle(QWidget* mainWindow = nullptr);
// The pool options dialog, modally: optionsStartTab "P" opens it on the Players tab, the
// main window's command passes "A" (General).
void ShowPoolOptions(const QString& optionsStartTab = QStringLiteral("A"), QWidget* mainWindow = nullptr);
// The pool text editor on the rules, the prizes or the news, modally.
void ShowRulesEditor(QWidget* mainWindow = nullptr);
void ShowPrizesEditor(QWidget* mainWindow = nullptr);
void ShowNewsEditor(QWidget* mainWindow = nullptr);

}  // namespace setup_forms
