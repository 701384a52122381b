// Preloaded into a program by startup_bench (LD_PRELOAD): once the program's libraries are
// loaded and relocated it writes "loaded", and after each window's backing store is flushed
// the window's object name, each on a line of its own, to the descriptor named by
// PAINT_PROBE_FD. The flush itself is Qt's own, so the program draws as it always does.
// With PAINT_PROBE_SHOT it also saves the main window's first flushed picture there (PNG),
// to compare what two builds show. With PAINT_PROBE_EXIT the program ends at once after the
// main window's first flush, so a profiler run of the start (perf record -- PROGRAM POOL)
// holds the start and nothing after it.
#include <dlfcn.h>
#include <unistd.h>

#include <QBackingStore>
#include <QByteArray>
#include <QImage>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace {

int ProbeFd() {
  static const int fd = qEnvironmentVariableIntValue("PAINT_PROBE_FD");
  return fd;
}

void WriteProbeLine(const QByteArray& line) {
  if (ProbeFd() > 0 && write(ProbeFd(), line.constData(), static_cast<size_t>(line.size())) < 0) std::perror("paintprobe");
}

// Constructors of a preloaded library run after every library is relocated and before the
// program's own.
[[gnu::constructor]] void ProbeLoaded() { WriteProbeLine("loaded\n"); }

}  // namespace

void QBackingStore::flush(const QRegion& region, QWindow* window, const QPoint& offset) {
  using Flush = void (*)(QBackingStore*, const QRegion&, QWindow*, const QPoint&);
  static const Flush qtFlush =
      reinterpret_cast<Flush>(dlsym(RTLD_NEXT, "_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint"));
  if (!qtFlush) {
    std::fputs("paintprobe: Qt's QBackingStore::flush was not found\n", stderr);
    std::abort();
  }
  qtFlush(this, region, window, offset);
  if (!window) return;
  static bool shot = false;
  const QString shotPath = qEnvironmentVariable("PAINT_PROBE_SHOT");
  if (!shot && !shotPath.isEmpty() && window->objectName() == QLatin1String("frmMainWindow") &&
      paintDevice()->devType() == QInternal::Image) {
    shot = true;
    static_cast<const QImage*>(paintDevice())->save(shotPath, "PNG");
  }
  WriteProbeLine(window->objectName().toUtf8() + '\n');
  if (window->objectName() == QLatin1String("frmMainWindow") && qEnvironmentVariableIsSet("PAINT_PROBE_EXIT")) _exit(0);
}
