#pragma once
// Network folder collection: the pick files the players' program writes into the pool's
// network folder ("PICK" + four digits + ".BKP"), listed as fixed-column rows, loaded as
// players or deleted. Each row keeps its file's real path: processing and deleting use it,
// never a name read back out of the row's text.
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

namespace collect {

struct NetworkRow {
  QString Text;    // the fixed columns, as the list shows them
  QString Name;    // PlayerID without trailing blanks
  QString Status;  // "Pending", "Complete" or "Error"
  QString Path;    // the file as found in the folder
  QDateTime Saved;  // when the header says it was saved, to the second; invalid when unread
};

// The order of the list and of a run: by player name (letter case aside), then each player's
// files in the order he saved them (SavedBefore, the row's text the tie). The players' program takes the
// first free file number, so a later entry may carry a lower one, and the row's time shows
// only minutes.
bool NetworkRowBefore(const NetworkRow& a, const NetworkRow& b);

struct NetworkState {
  QString NetworkRunStop = QStringLiteral("N");
  // The pick files that could not be read and were told of: path, size and time written.
  QSet<QString> ToldUnreadable;
};
NetworkState& network();

// The row's text: name (1-20, cut to 17 characters and "..."), status (22-29), "mm-dd-yyyy"
// (32-41), "hh:mmam/pm" (43-49) and the file's name (52-63).
QString NetworkRowText(const QString& playerId, const QString& pickStatus, const QString& pickDate,
                       const QString& pickTime, const QString& fileName);

// The folder as it is tested: without its trailing separator, unless it is the root.
QString NetworkFolderToTest(const QString& networkerPath);
bool NetworkFolderExists(const QString& networkerPath);

// Every "PICK*.bkp" file (any letter case) of the folder, in NetworkRowBefore order; a file of another
// pool is reported and not listed, one that cannot be read is listed as an "Error" row and
// reported once, and with pendingOnly a processed one is left out.
std::vector<NetworkRow> ListNetworkPickFiles(const QString& networkerPath, bool pendingOnly);
// One file: its row, or false after saying why it is not listed.
bool ReadNetworkPickFile(const QString& name, const QString& path, NetworkRow* row);

// Loads the row's file as a player (source "Network") and marks it "C". NetworkRunStop "Y"
// ends the run (the player limit, an error).
void ProcessNetworkPickFile(const NetworkRow& row);
// The rows in NetworkRowBefore order, so that a player's newest entry is stored last; stops
// at NetworkRunStop. Runs RebuildSortedPlayerList first.
void ProcessNetworkPickFiles(const std::vector<NetworkRow>& rows);
// Deletes the rows' files in order, after the confirmation the setting asks for. False when
// nothing was done (No) ; a failed delete is reported and ends the run.
bool DeleteNetworkPickFiles(const std::vector<NetworkRow>& rows);

// Creates the network folder when it is missing, asking first; InstallFailed "Y" when it
// cannot or the manager says No.
void DeployNetworkFolder();

}  // namespace collect
