#pragma once
// The pool's records as database column values: every stored member under its name (an
// array element under name + "-" + its position from 1), and the derived columns that exist
// only in the database (team names for result and pick codes, each player's standings
// line). The mapping only writes: the database is never read back into a pool.
#include <QString>
#include <vector>

#include "collect/db/definition.h"
#include "collect/db/link.h"

namespace pool {
struct State;
}

namespace collect {

// Adds the value under the key; a key already present is reported ("An error has occurred
// trying to collect the database item.") and the mapping goes on.
void ExchangeColumnItem(ColumnItems& items, const QVariant& value, const QString& key);

void MapSetupRecordColumns(const pool::State& pool, ColumnItems& items);
void MapPairingsRecordColumns(const pool::State& pool, ColumnItems& items);
void MapReportRecordColumns(const pool::State& pool, ColumnItems& items);
// The current PlayerRecord, with the standings line of player number CurrentPlayer.
void MapPlayerRecordColumns(const pool::State& pool, ColumnItems& items);
// record: 1 setup, 2 pairings, 3 report, 4 player.
void MapRecordColumns(int record, ColumnItems& items);
// The items the open pool's records are mapped into, as a save maps them (the player
// record's with its standings line): what a definition file must write for none of the
// pool's data to be left out.
std::vector<RecordKeys> PoolRecordKeys();

// The season standings of one player, captured before the current standings replace them.
struct SeasonCaptureRow {
  QString Place;  // 10 characters
  int PlaceNumber = 0;
  QString Tie;         // "Y" / "N"
  QString MoverLoser;  // 10 characters
  qint32 TotalPoints = 0;
  int PickPercentage = 0;
  QString WinLoss;  // 10 characters
  qint32 StandardPoints = 0;
  qint32 SeedPoints = 0;
  qint32 UnderdogPoints = 0;
  qint32 ConfidencePoints = 0;
};

// What a database save keeps between its steps.
struct DatabaseSaveState {
  // By player number: the player's row of the last standings run.
  std::vector<int> StandingsRowOfPlayer;
  // By player number (the season rows follow their players, not the current order).
  std::vector<SeasonCaptureRow> SeasonCapture;
  bool SeasonCaptured = false;
  // The keys of the first player's mapping, which every later player's follows.
  std::shared_ptr<const ColumnLayout> PlayerLayout;
};
DatabaseSaveState& databaseSaveState();

void BuildStandingsPositionIndex();
void CaptureSeasonStandings();

// The setup, pairings and report records, then "UPDATEMAIN".
void SavePoolToDatabase();
// The current player, then "UPDATEPLAYER".
void SavePlayersToDatabase();

// The whole database side of a save: open with the pool checks, the records, the players
// (reset, standings, one by one), close. Installed as the core's SavePoolToDatabase.
void SaveDatabaseCopy();

}  // namespace collect
