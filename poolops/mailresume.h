#pragma once
// A Player Picks mailing to each player alone that stopped short: how far it came and whom
// it had not reached yet. It is kept with the open pool, and in a small file beside the pool
// file, until the mailing is finished or the manager chooses other players, so that mailing
// again reaches only the players still waiting, also after the program was closed or a
// scheduled run saved the pool.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/status.h"

namespace poolops {

struct StoppedMailing {
  int MailedBefore = 0;      // players mailed before it stopped
  QStringList NotYetMailed;  // the IDs, trimmed, of the players it had still to mail
  QStringList LeftOut;       // the players it could not mail, each "ID (why)"
  bool Waiting() const { return !NotYetMailed.isEmpty(); }
};

// The open pool's stopped mailing (nothing waiting when there is none).
StoppedMailing& stoppedMailing();

// The file that keeps it beside the pool file: the pool file's name and ".mailing".
QString StoppedMailingPath(const QString& poolFile);

// Keeps the mailing with the open pool, and beside its file when the pool has one; the
// status of that write.
core::Status KeepStoppedMailing(const StoppedMailing& mailing);
// The mailing is finished, or other players were chosen: forgotten, its file removed.
void ForgetStoppedMailing();
// The open pool's file was read: the mailing kept beside it is read. A file that fails its
// check is set aside (core::ReadSideFile) and the pool goes on without it; the status then
// holds the words that tell the manager so.
core::Status ReadStoppedMailing();
// The open pool was saved (perhaps under a new name): its mailing is written beside the file,
// or a file left there removed when nothing waits; the status of that.
core::Status WriteStoppedMailing();
// The open pool was saved under a new name: the file of its stopped mailing beside the former
// name is removed, so that the mailing goes with the pool only (it stays there when it could
// not be written beside the new name).
void LeaveFormerStoppedMailing(const QString& formerPoolFile);

// The file's body (CR LF lines, Windows-1252; the side file's check line follows it) and
// back; a body that is not one holds nothing.
QByteArray StoppedMailingBytes(const StoppedMailing& mailing);
StoppedMailing ParseStoppedMailing(const QByteArray& bytes);

}  // namespace poolops
