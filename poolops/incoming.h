#pragma once
// Players entering the pool from any source (pick files, the network folder, web and text
// entries, the hosted service, a database, other pool files): matching by player ID with
// the pool's duplicate rules and the password check, merging into a new or an existing
// row, deleting a player, and listing the players of another pool file for an import.
//
// Each incoming player is first read into the pool's PlayerRecord; MatchIncomingPlayer
// decides skip / update / add; the caller makes the row (CheckPlayerLimit, AddPlayerRow
// or CurrentPlayer = IncomingRow), marks the pool changed and calls MergeIncomingPlayer,
// and appends an added player to SortedPlayers.
#include <QDateTime>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "pool/state.h"

namespace poolops {

// What the duplicate dialog returns in NewPlayerID for its Add New and Update buttons.
inline const QString kAddOrUpdate = QStringLiteral("ADD/UPDATE");
inline const QString kNoPasswordExists = QStringLiteral("[No Password Exists]");
inline const QString kNoPasswordEntered = QStringLiteral("[No Password Entered]");

struct SortedPlayer {
  QString PlayerID;  // as stored
  int Row = 0;
};

struct Incoming {
  // Player IDs in case-insensitive order (trailing blanks ignored), each with its row.
  std::vector<SortedPlayer> SortedPlayers;

  // Outcome of the last MatchIncomingPlayer.
  QString IncomingSkip = QStringLiteral("N");
  QString IncomingUpdate = QStringLiteral("N");
  int IncomingRow = 0;

  // The duplicate dialog's exchange: on entry "" (no player matched) or the incoming
  // player's right-trimmed ID; on exit kAddOrUpdate, "" for Skip, or a name to try again.
  QString NewPlayerID;
  // The row the dialog is shown for (0 when no player matched), for its details.
  int DuplicateRow = 0;
  // The incoming player's name as it came, when storing wrote it otherwise (letters the pool
  // file cannot hold, written in Latin letters); "" when it is stored as it came. Set by the
  // loader for the match of one entry, for the dialog to show.
  QString PostedPlayerID;
  // Where the incoming entry and the player on file stand in the entries file being loaded,
  // for the dialog to say which comes later: the entry's place among the file's entries
  // (from 1), and for a row the place of the file's entry that player holds (0: none of
  // them). Set by the loader for the match of one entry; 0 and empty otherwise.
  int EntryPlace = 0;
  std::function<int(int row)> PlaceOnFile;

  // The import window's list of another pool file's players (rows 1..ImportCount).
  std::vector<QString> ImportPlayerNames;
  std::vector<qint32> ImportPlayerPositions;
  std::vector<qint32> ImportSelectedPositions;
  int ImportCount = 0;
  // The file being loaded, and where its picks come from: "R" remote pick files, "W" a web
  // entry file, "T" a text file, "I" another pool file, "E" e-mail text, "X" the hosted
  // service, "A" the manager's FTP server, "D" a database.
  QString ImportFilePath;
  QString PickSourceMode;
  // The file holds entries the hosted service's control panel just downloaded: after the
  // import they are marked as retrieved there as the pool's WebDeployRetrieved says, as "X" is.
  bool HostedPanelDownload = false;
  // "name: address" of the players the import in progress stored whose routed address the
  // mailing cannot use (poolops/mailaddress.h), named once at its end.
  QStringList UnmailableAddresses;
};

Incoming& incoming();

// The duplicate dialog, shown modally; it reads and sets NewPlayerID. Installed by the
// window that owns it; without one an unmatched or duplicate player is offered for skipping.
using DuplicateDialogFn = std::function<void(Incoming&)>;
void SetDuplicateDialog(DuplicateDialogFn dialog);

// Decides what becomes of the player in the PlayerRecord (source: the caller's tag, which
// does not change the decision). May rename the record's player (a name tried again in
// the dialog) and restore its password field (a password the manager chose to keep).
void MatchIncomingPlayer(const QString& source, pool::State& pool, Incoming& in);
void MatchIncomingPlayer(const QString& source);

// Which of two submissions is the newer: an incoming entry's stamp against the stamp of the
// player on file (both EntryStamp texts). Every road that takes entries decides "newer" by
// this one comparison; Unknown where either has no readable time, so that the road's other
// rules decide.
enum class EntryAge { Unknown, Older, Same, Newer };
EntryAge CompareEntryStamps(const QString& incoming, const QString& onFile);
// The same comparison of two times already read (an invalid one is Unknown).
EntryAge CompareEntryTimes(const QDateTime& incoming, const QDateTime& onFile);
// The PlayerRecord's entry against the player of a row.
EntryAge IncomingEntryAge(const pool::State& pool, int row);

// The row of the pool's player whose ID matches as MatchIncomingPlayer matches it, without
// any rule or question; 0 when none does.
int FindIncomingRow(const Incoming& in, const QString& playerID, int playerCount);

// Copies the PlayerRecord into row CurrentPlayer: an update keeps stored information the
// entry leaves blank and the row's running totals; an added player starts from zero.
void MergeIncomingPlayer(pool::State& pool, const Incoming& in);
void MergeIncomingPlayer();

// Removes the player of a row: later rows move up one, their scores with them. The web
// entries processed for the player are released, so that her latest entry can bring her back.
void DeletePlayer(int row, pool::State& pool);
void DeletePlayer(int row);

// SortedPlayers from the table's rows 1..PlayerCount; AddSortedPlayer puts one added
// player in its place.
void RebuildSortedPlayerList(const pool::State& pool, Incoming& in);
void RebuildSortedPlayerList();
void AddSortedPlayer(Incoming& in, const QString& playerID, int row);

// The import tables sized to rows 0..ImportCount, keeping their contents.
void ImportTablesResize(Incoming& in);
// The PlayerRecord's ID and the byte it was read from into import row i.
void StoreImportPlayer(const pool::State& pool, Incoming& in, int i, qint32 position);
// Lists every player record of the open import file (its ImportFilePath names it in
// messages). A read failure says so and sets StepFailed.
void ReadImportFilePlayers(QIODevice& file, pool::State& pool, Incoming& in);

}  // namespace poolops
