#pragma once
// Program-wide state of the players' pick-entry program: where it runs, where its reports
// go, which pool copy it loaded and from which kind of copy. The pool's records and player
// table are pool::state(), its path pool::state().PoolFilePath; the failure flag of the
// last step is core::state().StepFailed.
#include <QString>

namespace remote {

inline const QString kRemoteTitle = QStringLiteral("Brackora Remote");
inline const QString kRemoteMessageTitle = kRemoteTitle + QStringLiteral(" Message");
inline const QString kRemoteErrorTitle = kRemoteTitle + QStringLiteral(" Error");

// RemotePoolMode.
inline const QString kModeNetwork = QStringLiteral("N");   // network.dat
inline const QString kModePickDisk = QStringLiteral("P");  // tourney.dat
inline const QString kModeNamed = QStringLiteral("W");     // any other pool file

inline const QString kNetworkPoolName = QStringLiteral("network.dat");
inline const QString kPickDiskPoolName = QStringLiteral("tourney.dat");

struct State {
  // The program's folder; ends in "/" unless it is the root.
  QString ProgramFolder;
  // The folder under which each pool's report folder is made; ends in "/".
  QString ReportBaseFolder;
  bool PoolLoaded = false;
  QString RemotePoolMode;  // "N", "P", "W"; blank while a load runs and after a failed one

  // The main window's title label and the caption of tile 7.
  QString PoolTitle = QStringLiteral("NO POOL LOADED");
  QString Tile7Caption = QStringLiteral("Player Scenarios");
  // Decided at start-up only: the administrator's message is offered for network.dat.
  bool AdminButtonShown = false;
  // While no pool is loaded, how to open one ("" while one is).
  QString OpenPoolHint;

  // The administrator's message as last read, and "Y" / "N" (blank before the first read).
  QString AdminMessage;
  QString AdminMessagePresent;
};

State& state();

// A folder as the program keeps it: trimmed, ending in "/" (the root keeps its own).
QString FolderWithSlash(const QString& folder);

}  // namespace remote
