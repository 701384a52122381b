#pragma once
// Single-player pick files brought in by the manager (Load Remote Picks) or found in the
// network folder: the checks against the open pool, the player stored through the
// incoming-player rules, and the status "C" written back into the file once it is loaded.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTime>

#include "core/safefile.h"
#include "core/status.h"
#include "pool/pickfile.h"

namespace collect {

// The sentence that ends the message about a file that cannot be read.
inline const QString kSkipped = QStringLiteral("This file will be skipped.");

// The chosen files of one open-dialog answer: one path, or the folder followed by the
// file names, NUL-separated.
QStringList SplitDialogAnswer(const QString& answer);

// The order the players saved their pick files in: by the time each file's header holds,
// then by the tie (the file's name). A file whose time does not read comes first: any entry
// whose time does is taken as newer. Taken in this order, a player's newest entry is the one
// stored, the earlier ones before it, whatever order the files are handed over in.
bool SavedBefore(const QDateTime& savedA, const QString& tieA, const QDateTime& savedB, const QString& tieB);
// The files in SavedBefore order, each by its header's time and its name.
QStringList InSavedOrder(const QStringList& paths);

// Loads each file in turn, in InSavedOrder ("R": ImportFilePath set, LoadRemotePickFile), and
// reports "The picks for N remote players have been successfully loaded.". Returns N.
int LoadRemotePickFiles(const QStringList& paths);
void LoadRemotePickFiles(const QString& answer);

// The one file named by ImportFilePath; StepFailed "Y" when it was not loaded.
void LoadRemotePickFile();
void OpenPickFile();
void ProcessRemotePickFile();
void ClosePickFile();

// The header of a pick file's bytes, or the read's error (a file shorter than it).
core::Status ReadPickHeader(const QByteArray& bytes, pool::PickFileHeader& header);
// The player record at byte 201 into the pool's PlayerRecord, its EntryStamp the time the
// header says the entry was saved (the players' program leaves the member blank).
core::Status ReadPickPlayer(const QByteArray& bytes, const pool::PickFileHeader& header);

// The header's PickDate ("MM-DD-YYYY") and PickTime ("HH:MM:SS"), read leniently; invalid
// when they do not read.
QDate ReadPickDate(const QString& stored);
QTime ReadPickTime(const QString& stored);
// When the players' program saved the entry, to the second; invalid when it does not read.
QDateTime PickSavedAt(const pool::PickFileHeader& header);

// "<name> holds values that no pool can have: ..." and kSkipped when the PlayerRecord read
// from a file holds values the open would read as none (such a player is not stored);
// empty when it holds none.
QString DamagedPickPlayerText(const QString& name);

// What became of an incoming pick-file player.
enum class PickStore { Stored, Skipped, Limit };
// MatchIncomingPlayer with the source tag, then the row (a matched one, or a new one within
// the player limit), the merge, and for a new player its tree node and sorted entry.
PickStore StorePickPlayer(const QString& source, int* row = nullptr);

// Writes the file again with its header's PickStatus "C", whole or not at all.
core::Status MarkPickFileComplete(const QString& path, const QByteArray& bytes);

// A load marks files by the thousand: while it runs, each marked file waits on its temporary
// name, and at its end they go to the disk together (the first that could not is named in
// failedPath). Outside a load a mark is written through to the disk at once.
class PickMarkBatch {
 public:
  PickMarkBatch();
  core::Status Finish(QString* failedPath);

 private:
  bool outermost_;
  core::UnsyncedRun run_;
};

// "<name> was created with a different version of Brackora Pro." and its version lines.
QString OtherVersionText(const QString& name, const QString& version);
// "<name> is intended for a N team pool so it cannot be loaded into this pool."
QString OtherPoolText(const QString& name, int teams);

}  // namespace collect
