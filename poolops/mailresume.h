#pragma once
// A Player Picks mailing to each player alone: how far it came and whom it has still to mail.
// It is kept with the open pool, and in a small file beside the pool file, from before its
// first message until it is finished or the manager chooses other players: brought up to date
// as each message goes, so that mailing again reaches only the players still waiting, also
// after the mailing stopped, the program was closed or ended without warning, or a scheduled
// run saved the pool.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/status.h"
#include "pool/playertable.h"
#include "pool/state.h"

namespace poolops {

struct StoppedMailing {
  int MailedBefore = 0;      // players mailed before it stopped
  QStringList NotYetMailed;  // the IDs, trimmed, of the players it had still to mail
  QStringList LeftOut;       // the players it could not mail, each "ID (why)"
  // The ID of the player whose message was going out when the file was last written: had the
  // program ended then, whether he had it is not known ("" when no message was going out).
  // He is among NotYetMailed.
  QString Sending;
  bool Waiting() const { return !NotYetMailed.isEmpty(); }
};

// The open pool's stopped mailing (nothing waiting when there is none).
StoppedMailing& stoppedMailing();

// The file that keeps it beside the pool file: the pool file's name and ".mailing".
QString StoppedMailingPath(const QString& poolFile);

// Keeps the mailing with the open pool, and beside its file when the pool has one; the
// status of that write.
core::Status KeepStoppedMailing(const StoppedMailing& mailing);
// The mailing is finished, or other players were chosen: forgotten, its file removed; an
// error when the file is still there.
core::Status ForgetStoppedMailing();
// The open pool's file was read: the mailing kept beside it is read. What the manager is told
// as the pool opens ("" for nothing): a file that fails its check is set aside
// (core::ReadSideFile) and the pool goes on without it; a player whose message was going out
// when the program ended is named; so is a mailing whose Save As did not end where it cannot
// be known which pool it went with. A file a Save As left beside the name the mailing did not
// go with is removed.
QString ReadStoppedMailing();
// Whether the open pool's mailing is no longer as this program last read or wrote its file:
// only then is that file this program's to write at a save.
bool StoppedMailingChangedHere();
// What a stopped mailing's file set aside unread means to the pool (core::SetAsideNotice).
QString StoppedMailingLostMeaning();
// The open pool was saved: its mailing is written beside the file, or a file left there
// removed when nothing waits; the status of that.
core::Status WriteStoppedMailing();
// Renames the player of the row of the pool: what was kept for him follows him, a stopped
// mailing waiting for him and the web entries loaded for him.
void RenamePlayer(pool::State& pool, int row, const QString& id);

// Whether the file holds a record a Save As wrote beside the name it saves to, before the
// pool is written there, over the pool of that digest: while that pool stands there, the
// record is not its own.
bool IsSaveAsRecordFor(const QString& path, const QString& poolDigest);

// Save As of the open pool from formerPoolFile to newPoolFile moves its mailing with it, so
// that a stop at any step leaves it with exactly one of the two: the one that holds the pool
// the save wrote. Before the pool is written, the file beside the former name is marked as
// moving to the new name, and the file beside the new name is written, marked as belonging
// to the pool that replaces what stands under that name now (a digest of it); a file beside
// either name then counts by whether the new pool stands under the new name (ReadStoppedMailing).
// An error (the path that could not be written in *failedPath) when the mailing could not be
// put beside the new name: the pool must then not be saved there.
core::Status BeginMovingStoppedMailing(const QString& formerPoolFile, const QString& newPoolFile,
                                       QString* failedPath);
// The pool was saved there (saved), or not: the file beside the name the mailing did not go
// with is removed, and the one it stays with is no longer marked. An error when a file beside
// the former name that still counts could not be removed.
core::Status EndMovingStoppedMailing(const QString& formerPoolFile, const QString& newPoolFile, bool saved);

// The file's body (CR LF lines, Windows-1252; the side file's check line follows it) and
// back; a body that is not one holds nothing.
QByteArray StoppedMailingBytes(const StoppedMailing& mailing);
StoppedMailing ParseStoppedMailing(const QByteArray& bytes);

// The players (IDs) a message reached: those the open pool's stopped mailing has still to mail,
// or left out, are taken off it and counted as mailed; it is forgotten once nobody waits. The
// status of keeping it (ForgetStoppedMailing's when it went).
core::Status TakeOffStoppedMailing(const QStringList& reached);

}  // namespace poolops
