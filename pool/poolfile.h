#pragma once
// The pool file's slots: the setup record at byte 1 (20,000 bytes), the pairings record
// at byte 20,001 (10,000), the report record at byte 30,001 (15,000), then one 3,000-byte
// player record per player. No header, count or trailer. Positions here are device
// offsets, counted from 0.
#include <QIODevice>
#include <QList>
#include <algorithm>
#include <functional>

#include "core/status.h"
#include "pool/records.h"

namespace pool {

inline constexpr qint64 kSetupPosition = 0;
inline constexpr qint64 kPairingsPosition = 20000;
inline constexpr qint64 kReportPosition = 30000;
inline constexpr qint64 kPlayersPosition = 45000;
inline constexpr qint64 kPlayerRecordSize = 3000;

// The file-kind mark at byte 72 and the data-file version at byte 76.
inline constexpr int kIntegrityStamp = 17174;
inline constexpr qint64 kIntegrityStampPosition = 71;
inline constexpr qint64 kVersionNumberPosition = 75;
inline const QString kDataFileVersion = QStringLiteral("18");

// Device offset of player 1, 2, ...
inline qint64 PlayerPosition(qint64 player) { return kPlayersPosition + kPlayerRecordSize * (player - 1); }
// Complete player records in a file of that size; a shorter last piece does not count.
qint64 PlayersInFileSize(qint64 size);

// A record read whole at a position, or the reason it could not be.
core::Status ReadRecordAt(QIODevice& device, qint64 position, Record& record);
core::Status WriteRecordAt(QIODevice& device, qint64 position, const Record& record);

// Players 1..count front to back through one buffer, without a seek per record: `take`
// gets each player's number and its kPlayerRecordSize stored bytes.
core::Status ReadPlayerRecords(QIODevice& device, int count, const std::function<void(int, const char*)>& take);
// The same a block of up to `perBlock` records at a time: `take` gets the block's first
// player's number, its record count and their stored bytes, one record after the other.
core::Status ReadPlayerBlocks(QIODevice& device, int count, int perBlock,
                              const std::function<void(int, int, const char*)>& take);
// Players 1..count cut into at most `wanted` runs of consecutive players, as even as may be.
struct PlayerRuns {
  PlayerRuns(int count, int wanted);
  int Count;
  int Size;  // players a run, the last run's perhaps fewer
  int Runs;
  int First(int run) const { return run * Size + 1; }
  int Last(int run) const { return std::min(Count, (run + 1) * Size); }
};
// Each run read by a thread of its own in blocks of up to `perBlock` records: `take(run,
// first, n, bytes)` runs on the run's thread, its blocks in order. A file is read in place
// at each block's position; any other device front to back on this thread. On success the
// device stands after the last player.
core::Status ReadPlayerRuns(QIODevice& device, const PlayerRuns& runs, int perBlock,
                            const std::function<void(int, int, int, const char*)>& take);
// Players 1..count front to back from PlayerPosition(1), gathered into large writes; `record`
// gives the record of each player in turn.
core::Status WritePlayerRecords(QIODevice& device, int count, const std::function<const Record&(int)>& record);

// The file-kind check every reader of a pool file makes before it trusts a byte: true when
// the device holds this system's mark at byte 72. A file too short for the mark, or one it
// cannot be read from, is not a pool file.
bool HasPoolFileKind(QIODevice& device);
// The refusal of a file without the mark, in the words of the program that read it.
QString NotPoolFileMessage(const QString& programTitle);

// The partial reads a reader makes before it trusts a file.
core::Status ReadIntegrityStamp(QIODevice& device, int& stamp);
core::Status ReadVersionNumber(QIODevice& device, QString& version);

// Every writer of a setup record marks it as a pool file of this system first.
core::Status WriteSetupSlot(QIODevice& device, SetupRecord& setup);

// A whole pool file in memory: the three records and every complete player record.
struct PoolImage {
  SetupRecord Setup;
  PairingsRecord Pairings;
  ReportRecord Report;
  QList<PlayerRecord> Players;
};

// Reads every slot of a pool file; refuses a file without the pool file's kind mark (with
// NotPoolFileMessage as the text), one shorter than the three records, one whose team counts
// no pool can have, and one of more than PlayerLimit players.
core::Status ReadPoolImage(QIODevice& device, PoolImage& image);
// Writes every slot in order from the device's start (marking the setup record).
core::Status WritePoolImage(QIODevice& device, PoolImage& image);

}  // namespace pool
