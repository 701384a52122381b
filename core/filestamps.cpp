/*
 * Keeps one table of file stamps, keyed by cleaned absolute path, and tells whether a file differs
 * from its stamp by taking a fresh one and comparing every field. RememberFile fills the table and
 * ChangedSinceRead only reads it, so a change goes on being reported until the path is remembered
 * again or forgotten. The table is shared by the whole process and has no lock, so calls must not
 * overlap between threads.
 */
#include "core/filestamps.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QHash>
#include <optional>
#include <sys/stat.h>

namespace core {
namespace {

FileStamp FromStat(const struct stat& st) {
  FileStamp s;
  s.Exists = true;
  s.Device = static_cast<quint64>(st.st_dev);
  s.Inode = static_cast<quint64>(st.st_ino);
  s.Size = static_cast<qint64>(st.st_size);
  // The cast widens the seconds before the multiplication; 2 s and 5 ns give 2000000005.
  s.ModifiedNs = static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return s;
}

// By absolute path: the pool is known by the name it was opened under.
QString Key(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// Only the open pool's files are kept here, as its file handle is kept in one place.
QHash<QString, FileStamp>& remembered() {
  static QHash<QString, FileStamp> files;
  return files;
}

}  // namespace

FileStamp StampOf(const QString& path) {
  struct stat st {};
  // A failed stat gives the same stamp as an absent file, whatever the reason.
  if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
  return FromStat(st);
}

void RememberFile(const QString& path) { remembered().insert(Key(path), StampOf(path)); }

void RememberFile(const QString& path, int descriptor) {
  struct stat st {};
  if (descriptor < 0 || ::fstat(descriptor, &st) != 0) {
    RememberFile(path);
    return;
  }
  remembered().insert(Key(path), FromStat(st));
}

void ForgetFile(const QString& path) { remembered().remove(Key(path)); }

void ForgetFiles(const QString& keep) {
  QHash<QString, FileStamp>& files = remembered();
  if (keep.isEmpty()) {
    files.clear();
    return;
  }
  const QString key = Key(keep);
  const auto kept = files.constFind(key);
  // The stamp is copied out because clear() invalidates the iterator.
  const std::optional<FileStamp> stamp = kept == files.cend() ? std::nullopt : std::optional<FileStamp>(*kept);
  files.clear();
  if (stamp) files.insert(key, *stamp);
}

bool IsRemembered(const QString& path) { return remembered().contains(Key(path)); }

bool ChangedSinceRead(const QString& path) {
  const auto it = remembered().constFind(Key(path));
  // A path that was not remembered counts as unchanged; one remembered as absent counts as changed
  // once a file stands there.
  return it != remembered().cend() && !(*it == StampOf(path));
}

}  // namespace core
