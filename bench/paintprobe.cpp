// Preloaded into a program by startup_bench (LD_PRELOAD): after each window's backing store
// is flushed, the window's object name and a line end are written to the descriptor named
// by PAINT_PROBE_FD. The flush itself is Qt's own, so the program draws as it always does.
#include <dlfcn.h>
#include <unistd.h>

#include <QBackingStore>
#include <QByteArray>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

void QBackingStore::flush(const QRegion& region, QWindow* window, const QPoint& offset) {
  using Flush = void (*)(QBackingStore*, const QRegion&, QWindow*, const QPoint&);
  static const Flush qtFlush =
      reinterpret_cast<Flush>(dlsym(RTLD_NEXT, "_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint"));
  static const int fd = qEnvironmentVariableIntValue("PAINT_PROBE_FD");
  if (!qtFlush) {
    std::fputs("paintprobe: Qt's QBackingStore::flush was not found\n", stderr);
    std::abort();
  }
  qtFlush(this, region, window, offset);
  if (fd > 0 && window) {
    const QByteArray line = window->objectName().toUtf8() + '\n';
    if (write(fd, line.constData(), static_cast<size_t>(line.size())) < 0) std::perror("paintprobe");
  }
}
