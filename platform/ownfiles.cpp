#include "platform/ownfiles.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <functional>
#include <limits>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// The longest name a folder entry may have, in the bytes the system stores.
constexpr qsizetype kLongestEntryName = NAME_MAX;

// What follows the part of the target's name in an own name: ".~", the writer's id, "-",
// a number, and the ending.
const QRegularExpression& OwnNameMark() {
  static const QRegularExpression mark(QStringLiteral("\\.~([1-9][0-9]{0,9})-[0-9]{1,10}(\\.[a-z]+)\\z"));
  return mark;
}

// The start of name that fits in room bytes, cut at the end of a character.
QString StartThatFits(const QString& name, qsizetype room) {
  qsizetype bytes = QFile::encodeName(name).size();
  if (bytes <= room) return name;
  qsizetype length = name.size();
  while (length > 0 && bytes > room) {
    const qsizetype step = length >= 2 && name.at(length - 1).isLowSurrogate() ? 2 : 1;
    bytes -= QFile::encodeName(name.mid(length - step, step)).size();
    length -= step;
  }
  return name.left(length);
}

// Removes the files of the folder under the program's temporary naming whose writer ended and
// whose target part the filter takes.
void RemoveLeftOwnFilesIn(const QString& folder, const std::function<bool(const OwnName&)>& filter) {
  QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  while (entries.hasNext()) {
    entries.next();
    const std::optional<OwnName> own = ParseOwnName(entries.fileName(), u".tmp");
    if (!own || !filter(*own) || !LeftByEndedWriter(entries.filePath(), own->Writer)) continue;
    ::unlink(QFile::encodeName(entries.filePath()).constData());
  }
}

bool Stands(const QByteArray& name) {
  struct stat info {};
  return ::lstat(name.constData(), &info) == 0 || errno != ENOENT;
}

}  // namespace

QString OwnPathFor(const QString& target, QStringView ending) {
  static std::atomic<quint32> counter{0};
  const QFileInfo info(target);
  const QString mark = QStringLiteral(".~") + QString::number(::getpid()) + QLatin1Char('-');
  for (;;) {
    const QString tail = mark + QString::number(++counter) + ending.toString();
    // As much of the target's name as leaves room for the mark: a target whose name fits
    // has a temporary name that fits.
    const qsizetype room = kLongestEntryName - 1 - QFile::encodeName(tail).size();
    const QString path = info.path() + QStringLiteral("/.") + StartThatFits(info.fileName(), room) + tail;
    struct stat taken {};
    // One of an ended process that had this id may still stand there.
    if (::lstat(QFile::encodeName(path).constData(), &taken) != 0) return path;
  }
}

QString TemporaryPathFor(const QString& target) { return OwnPathFor(target, u".tmp"); }

std::optional<OwnName> ParseOwnName(const QString& name, QStringView ending) {
  if (!name.startsWith(QLatin1Char('.'))) return std::nullopt;
  const QRegularExpressionMatch m = OwnNameMark().match(name);
  if (!m.hasMatch() || m.capturedView(2) != ending || m.capturedStart() < 2) return std::nullopt;
  OwnName own;
  own.TargetPart = name.mid(1, m.capturedStart() - 1);
  own.Writer = m.captured(1).toLongLong();
  // A cut name was made as long as a name may be, but for the bytes of a character.
  own.Cut = QFile::encodeName(name).size() > kLongestEntryName - 4;
  return own;
}

bool LeftByEndedWriter(const QString& path, qint64 writer) {
  if (writer == ::getpid() || writer > std::numeric_limits<pid_t>::max()) return false;
  // A writer that still runs (a scheduled run saving the same pool) keeps its file.
  if (::kill(static_cast<pid_t>(writer), 0) == 0 || errno != ESRCH) return false;
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

void RemoveLeftTemporaryFiles(const QString& path, LeftFiles which) {
  const QFileInfo target(path);
  const QString targetName = target.fileName();
  const QString besideStart = targetName + QLatin1Char('.');
  RemoveLeftOwnFilesIn(target.path(), [&](const OwnName& own) {
    const QString& part = own.TargetPart;
    // The target's own name; with FilesBesideIt, its name, "." and more; and a name cut
    // short to fit, of either.
    const bool ofTarget = part == targetName || (own.Cut && targetName.startsWith(part));
    const bool beside = which == LeftFiles::OfThePathAndFilesBesideIt && part.startsWith(besideStart) &&
                        (part.size() > besideStart.size() || own.Cut);
    return ofTarget || beside;
  });
}

void RemoveLeftTemporaryFilesIn(const QString& folder) {
  RemoveLeftOwnFilesIn(folder, [](const OwnName&) { return true; });
}

void SyncFolderOf(const QString& path) {
  const int fd = ::open(QFile::encodeName(QFileInfo(path).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

int WriteNewFile(const QByteArray& name, const QByteArray& bytes, unsigned mode) {
  const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) return errno;
  qsizetype done = 0;
  int error = 0;
  while (done < bytes.size() && error == 0) {
    const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (n < 0 && errno != EINTR) error = errno;
    if (n > 0) done += n;
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) ::unlink(name.constData());
  return error;
}

QString LinkedFile(const QString& path) {
  QFileInfo info(path);
  for (int depth = 0; depth < 40 && info.isSymLink(); ++depth) info.setFile(info.symLinkTarget());
  return info.isSymLink() ? path : info.filePath();
}

namespace {

// The whole file written beside the target and renamed over it. Exact: the new file takes mode
// whatever the umask; else the umask has its say, as for any new file.
int PutWholeInPlace(const QString& target, const QByteArray& bytes, unsigned mode, bool exact) {
  const QByteArray temporary = QFile::encodeName(TemporaryPathFor(target));
  if (const int error = WriteNewFile(temporary, bytes, mode); error != 0) return error;
  if (exact) (void)::chmod(temporary.constData(), static_cast<mode_t>(mode));
  if (std::rename(temporary.constData(), QFile::encodeName(target).constData()) != 0) {
    const int error = errno;
    ::unlink(temporary.constData());
    return error;
  }
  SyncFolderOf(target);
  RemoveLeftTemporaryFiles(target);
  return 0;
}

}  // namespace

int ReplaceFileWhole(const QString& path, const QByteArray& bytes, unsigned mode) {
  return PutWholeInPlace(LinkedFile(path), bytes, mode, true);
}

int ReplaceFileWhole(const QString& path, const QByteArray& bytes) {
  const QString target = LinkedFile(path);
  struct stat replaced {};
  if (::stat(QFile::encodeName(target).constData(), &replaced) == 0 && S_ISREG(replaced.st_mode)) {
    return PutWholeInPlace(target, bytes, replaced.st_mode & 07777, true);
  }
  return PutWholeInPlace(target, bytes, 0666, false);
}

QString SetAsideUnderFreeName(const QString& from, const QString& path, const QString& ending, int* error) {
  const QByteArray source = QFile::encodeName(from);
  int why = 0;
  for (int n = 1; n <= 999; ++n) {
    const QString aside = path + ending + (n > 1 ? QLatin1Char('.') + QString::number(n) : QString());
    const QByteArray name = QFile::encodeName(aside);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, name.constData(), RENAME_NOREPLACE) == 0) return aside;
    why = errno;
    if (why == EEXIST) continue;
    if (why != EINVAL && why != ENOSYS && why != ENOTSUP) break;
    // A file system that cannot refuse to replace: the name is looked at first.
    if (Stands(name)) continue;
    if (std::rename(source.constData(), name.constData()) == 0) return aside;
    why = errno;
    break;
  }
  if (error) *error = why;
  return {};
}

}  // namespace platform
