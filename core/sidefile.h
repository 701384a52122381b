#pragma once
// Small files the program keeps beside a pool file (the processed web entries, a stopped
// mailing) end with a line holding a digest of everything before it. A file changed by
// anything but the program then fails its check and is set aside whole, never half-trusted:
// one changed byte must not quietly drop a player from a mailing or pass over an entry.
#include <QByteArray>
#include <QString>
#include <optional>

#include "core/status.h"

namespace core {

// The body with its check line added: "Check: ", the SHA-256 of the body in lower-case
// hexadecimal, CR LF.
QByteArray SealSideFile(const QByteArray& body);
// The body of sealed bytes; nothing when the last line is not the check of what stands
// before it (a file cut short, changed, or written without a check).
std::optional<QByteArray> UnsealSideFile(const QByteArray& bytes);

// What ReadRegularFile found under a name: nothing, the bytes of a regular file (a link to one
// counts), or anything else (a pipe, a device, a folder, a link that leads nowhere, a file that
// cannot be read or is longer than longest).
enum class FileFound { Nothing, Bytes, Other };
// Reads a regular file of no more than longest bytes, reading no further than one byte past. A pipe with no writer would wait for
// ever and a device such as /dev/zero never ends, so neither is opened or read: the file is
// opened without waiting and judged by the opened descriptor, which a swap of the name after
// the first look cannot change.
FileFound ReadRegularFile(const QString& path, qint64 longest, QByteArray* bytes);

struct SideFileRead {
  enum class Result { Missing, Read, SetAside };
  Result Outcome = Result::Missing;
  QByteArray Body;       // the checked body, when Read
  QString SetAsidePath;  // where a damaged file now stands ("" when it could not be moved)
};

// Reads the file at path. One that fails its check, is longer than longest, or is no regular
// file (a folder, a pipe, a device, or a link to one: never read, nor waited on) is renamed
// to SetAsidePathOf(path), or where an earlier copy stands there to the first free name after
// it (".damaged.2", ...), so that it is reported once and kept for a look, and the caller goes
// on as without it.
SideFileRead ReadSideFile(const QString& path, qint64 longest);
// The word for a file ReadSideFile set aside: which file, where it went, and what that means
// to the pool (meaning, one or more sentences).
QString SetAsideNotice(const QString& path, const QString& setAsidePath, const QString& meaning);
// Renames a damaged file to SetAsidePathOf(path) or the first free name after it (an earlier
// copy is never replaced); where it now stands, "" when it could not be moved.
QString SetSideFileAside(const QString& path);
// The same for a damaged copy of path's content kept under another name (from).
QString SetDamagedCopyAside(const QString& from, const QString& path);
// Writes the body and its check line through a SafeFile.
Status WriteSideFile(const QString& path, const QByteArray& body);
// Where ReadSideFile puts a damaged file while nothing stands there: path with ".damaged" added.
QString SetAsidePathOf(const QString& path);

}  // namespace core
