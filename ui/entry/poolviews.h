#pragma once
// How the main window reaches the windows that look at the pool: the services the core and
// the glue call (the game summary, the standings window) and the Champions Summary command.
class QWidget;

namespace ui_entry {

// Installs the core's ShowGameInfo and ShowStandingsWindow.
void InstallPoolViewServices();

// The Champions Summary command: refuses round-by-round pools and pools without players,
// otherwise shows the chart window modally.
void ChampionsSummaryCommand();

// The main window while it exists (the owner of these windows); nullptr otherwise.
QWidget* MainWindowWidget();

}  // namespace ui_entry
