/*
 * Keeps files that end in a check line holding the SHA-256 digest of everything before it, so that
 * a changed or cut-off file is noticed on reading. WriteSideFile seals the body and writes it;
 * ReadSideFile reads up to a size limit, verifies the check line and hands back the body without
 * it. A file that is there but fails on the way is set aside, while a missing one leaves the
 * result at its initial state.
 */
#include "core/sidefile.h"

#include <QCryptographicHash>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/safefile.h"
#include "platform/ownfiles.h"

namespace core {
namespace {

const QByteArray kCheckMark = "Check: ";
constexpr qsizetype kHexDigits = 64;
// 7 + 64 + 2 = 73 bytes; the 7 must stay the length of kCheckMark.
constexpr qsizetype kCheckLine = 7 + kHexDigits + 2;  // mark, digest, CR LF

QByteArray HexDigest(QByteArrayView body) {
  return QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex();
}

}  // namespace

FileFound ReadRegularFile(const QString& path, qint64 longest, QByteArray* bytes) {
  const QByteArray name = QFile::encodeName(path);
  struct stat info {};
  // lstat looks at a link itself, so a link whose target is gone counts as Other, not as Nothing.
  if (::lstat(name.constData(), &info) != 0) return FileFound::Nothing;
  // Opening some devices does something of itself: what is no file is not opened.
  if (::stat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode)) return FileFound::Other;
  // O_NONBLOCK keeps the open from hanging should the path have become a pipe since the check
  // above; fstat then checks what was really opened.
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return FileFound::Other;
  FileFound found = FileFound::Other;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    constexpr qint64 kBlock = 1 << 16;
    // Room for the last read, which finds the end, past the size the file gives.
    bytes->reserve(static_cast<qsizetype>(std::clamp<qint64>(info.st_size, 0, longest) + kBlock + 1));
    found = FileFound::Bytes;
    while (bytes->size() <= longest) {
      const qsizetype at = bytes->size();
      // Reads at most one byte past the limit, which tells a file of exactly longest bytes from a
      // longer one: with a limit of 100, the 101st byte makes it Other.
      const qint64 block = std::min<qint64>(kBlock, longest + 1 - at);
      bytes->resize(at + static_cast<qsizetype>(block));
      const ssize_t got = ::read(fd, bytes->data() + at, static_cast<size_t>(block));
      // Saved at once, before a later call can change errno.
      const int error = errno;
      bytes->resize(at + std::max<qsizetype>(got, 0));
      if (got > 0 || (got < 0 && error == EINTR)) continue;
      if (got < 0) found = FileFound::Other;
      break;
    }
    if (bytes->size() > longest) found = FileFound::Other;
  }
  ::close(fd);
  return found;
}


// The body must be empty or end in a line feed, or UnsealSideFile will refuse the result.
QByteArray SealSideFile(const QByteArray& body) {
  return body + kCheckMark + HexDigest(body) + "\r\n";
}

std::optional<QByteArray> UnsealSideFile(const QByteArray& bytes) {
  if (bytes.size() < kCheckLine || !bytes.endsWith("\r\n")) return std::nullopt;
  // A body of "ab" and a line feed is sealed to 76 bytes, so the check line starts at 76 - 73 = 3.
  const qsizetype at = bytes.size() - kCheckLine;
  // The check line starts a line of its own (or the file).
  if (at > 0 && bytes[at - 1] != '\n') return std::nullopt;
  const QByteArrayView line(bytes.constData() + at, kCheckLine - 2);
  if (!line.startsWith(kCheckMark)) return std::nullopt;
  const QByteArrayView body(bytes.constData(), at);
  if (line.sliced(kCheckMark.size()) != HexDigest(body)) return std::nullopt;
  return body.toByteArray();
}

QString SetAsidePathOf(const QString& path) { return path + QStringLiteral(".damaged"); }

SideFileRead ReadSideFile(const QString& path, qint64 longest) {
  SideFileRead read;
  QByteArray bytes;
  const FileFound found = ReadRegularFile(path, longest, &bytes);
  if (found == FileFound::Nothing) return read;
  std::optional<QByteArray> body;
  if (found == FileFound::Bytes) body = UnsealSideFile(bytes);
  if (body) {
    read.Outcome = SideFileRead::Result::Read;
    read.Body = *body;
    return read;
  }
  read.Outcome = SideFileRead::Result::SetAside;
  read.SetAsidePath = SetSideFileAside(path);
  return read;
}

QString SetSideFileAside(const QString& path) { return SetDamagedCopyAside(path, path); }

QString SetDamagedCopyAside(const QString& from, const QString& path) {
  return platform::SetAsideUnderFreeName(from, path, QStringLiteral(".damaged"));
}

QString SetAsideNotice(const QString& path, const QString& setAsidePath, const QString& meaning) {
  // An empty path means the file could not be set aside, so the notice names no new place.
  const QString where = setAsidePath.isEmpty()
                            ? QStringLiteral(", so it was not used.")
                            : QStringLiteral(", so it was set aside as ") + setAsidePath + QStringLiteral(" and not used.");
  return path + QStringLiteral(" is not as the program wrote it") + where + QStringLiteral("  ") + meaning;
}

Status WriteSideFile(const QString& path, const QByteArray& body) {
  const QByteArray bytes = SealSideFile(body);
  return WriteFileSafely(path, [&bytes](QIODevice& out) { return WriteAll(out, bytes); });
}

}  // namespace core
