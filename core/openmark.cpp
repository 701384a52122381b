#include "core/openmark.h"

#include <QFile>
#include <fcntl.h>
#include <unistd.h>

namespace core {
namespace {

int& markedFile() {
  static int descriptor = -1;
  return descriptor;
}

struct flock WholeFile(short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;
  return lock;
}

}  // namespace

bool MarkFileOpen(const QString& path) {
  int& marked = markedFile();
  if (marked >= 0) {
    ::close(marked);  // the lock goes with the description
    marked = -1;
  }
  if (path.isEmpty()) return false;
  const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return false;
  // Any shared lock of another description stands in the way of an exclusive one.
  struct flock probe = WholeFile(F_WRLCK);
  const bool elsewhere = ::fcntl(descriptor, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
  struct flock lock = WholeFile(F_RDLCK);
  if (::fcntl(descriptor, F_OFD_SETLK, &lock) != 0) {
    ::close(descriptor);
    return elsewhere;
  }
  marked = descriptor;
  return elsewhere;
}

}  // namespace core
