#pragma once
// The open pool file and the steps that move the pool between it and memory. Each named
// step reports its own failure (its "Error trying to ..." message, or the kind and version
// refusals) and sets core StepFailed "Y"; it returns false then, and callers stop.
//
// The file is read from the path itself, but written whole to a temporary file beside it
// that ClosePoolFile renames over the old one, so a failed save never touches the old file.
#include <QIODevice>
#include <QString>

#include "core/status.h"
#include "pool/poolfile.h"

namespace pool {

struct State;
class SetupRecord;

inline const QString kPoolExtension = QStringLiteral("bk");
inline const QString kUntitledName = QStringLiteral("Untitled.bk");

enum class PoolFileAccess {
  Read,     // the file must exist; nothing is created
  Write,    // a new file replaces the old one on close
  Rewrite,  // as Write, starting from the old file's bytes (a rewrite of one record in place)
};

bool OpenPoolFile(State& pool, PoolFileAccess access = PoolFileAccess::Read);
// Closes the file; a file being written is put in place of the old one here.
bool ClosePoolFile(State& pool);
// The failure of a save that found the file changed by another program since it was read
// (core/filestamps.h): the file stays as that program saved it.
inline constexpr int kErrSavedElsewhere = 75;  // "Path/File access error"
core::Status SavedElsewhereStatus(const QString& path);
// Closes the file after a failed step; a file being written is dropped.
void AbandonPoolFile();
bool PoolFileIsOpen();

bool ReadSetupRecord(State& pool);
bool WriteSetupRecord(State& pool);
bool ReadPairingsRecord(State& pool);
bool WritePairingsRecord(State& pool);
bool ReadReportRecord(State& pool);
bool WriteReportRecord(State& pool);
bool ReadPlayers(State& pool);
// Every player of the table after the three records; mode "NORMAL" shows progress.
bool WritePlayers(State& pool, const QString& mode);

// The device steps under the named ones.
// Every complete player record into the table, growing it (and starting over) when the
// capacity is passed and stopping at PlayerLimit with the limit message.
core::Status ReadPlayersFrom(QIODevice& device, State& pool);
// How a read shares a file's players among threads. A pool of fewer than twice RowsPerThread
// players is read by one; a larger one in runs of RowsPerThread or more, at most Threads of
// them, each by a thread of its own RowsPerRead records at a time. ReadPlayersFrom shares
// among core::StepThreads() threads.
struct PlayerReadSharing {
  int Threads = 1;
  int RowsPerThread = 512;
  int RowsPerRead = 128;
  PlayerRuns RunsFor(int count) const;
};
core::Status ReadPlayersFrom(QIODevice& device, State& pool, const PlayerReadSharing& sharing);
core::Status WritePlayersTo(QIODevice& device, State& pool, const QString& mode);

// The manager's secrets: blanked in every copy of the pool meant for players, and written
// empty to the database copy, which web pages read.
inline constexpr const char* kManagerSecrets[] = {"FTPPassword", "AccountEmail", "AccountPassword",
                                                  "ContestKey",  "DatabaseDSN",  "WebDeployDSN"};

// The player-information field (1 to 3) that holds the players' passwords, 0 for none. Its
// values are the manager's: every page, export, mail and print for others leaves it blank.
int PasswordInfoField(const SetupRecord& setup);

// A pool file image as players may see it: the manager's secrets (FTP password, hosting
// account e-mail and password, contest key, both database connection texts) and every
// player's password field blanked. Used for every copy of the pool meant for players.
void BlankSecretsForPlayers(QByteArray& poolFile);

// "7".."18" (or "2002.0".."2013.0") as the year of that version; any other text with ".0"
// added when it has no point.
QString VersionYear(const QString& version);
// The untitled name unchanged; any other path's file name in upper case.
QString PoolFileTitle(const QString& path);
bool IsUntitled(const QString& path);
// A count as "##,###" formats it: thousands grouped with commas.
QString GroupedNumber(qint64 n);

}  // namespace pool
