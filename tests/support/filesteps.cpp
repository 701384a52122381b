// Stops a built program at one step of its file work, as a crash or a full disk would: loaded
// with LD_PRELOAD, it counts the program's file steps on paths that hold
// BRACKORA_FILESTEPS_MATCH (all paths when unset) and, at step BRACKORA_FILESTEPS_STOP
// (1 is the first), either kills the process before the step is done
// (BRACKORA_FILESTEPS_ACTION=kill, the default: SIGKILL, as kill -9) or makes that one
// step fail (=fail: EIO, ENOSPC for a write) and lets the program go on, or holds the
// process there until the file BRACKORA_FILESTEPS_RELEASE exists (=hold: another program
// works on the same files meanwhile) and then lets the step be done. With
// BRACKORA_FILESTEPS_LOG set, every counted step is appended there as it is reached, one
// line each: "<number> <step> <path>" (a rename: "<from> -> <to>"), so that a first run lists
// the steps of a save and later runs stop at each in turn.
//
// Steps: create (an open that may create or empty a file, an unnamed file among them), write, sync, rename, link,
// unlink. Writes and syncs are named by the file their descriptor holds.
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <string>

namespace {

struct Config {
  bool Active = false;
  std::string Match;
  long Stop = 0;  // 0: never
  bool Kill = true;
  bool Hold = false;
  std::string Release;
  std::string Log;
};

const Config& config() {
  static const Config c = [] {
    Config c;
    const char* match = getenv("BRACKORA_FILESTEPS_MATCH");
    const char* stop = getenv("BRACKORA_FILESTEPS_STOP");
    const char* action = getenv("BRACKORA_FILESTEPS_ACTION");
    const char* log = getenv("BRACKORA_FILESTEPS_LOG");
    c.Match = match ? match : "";
    c.Stop = stop ? strtol(stop, nullptr, 10) : 0;
    c.Hold = action && strcmp(action, "hold") == 0;
    c.Kill = !c.Hold && !(action && strcmp(action, "fail") == 0);
    const char* release = getenv("BRACKORA_FILESTEPS_RELEASE");
    c.Release = release ? release : "";
    c.Log = log ? log : "";
    c.Active = c.Stop > 0 || !c.Log.empty();
    return c;
  }();
  return c;
}

std::atomic<long> steps{0};
std::mutex logLock;
thread_local bool inside = false;  // the library's own file work is not counted

template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

std::string Resolve(int dirfd, const char* path) {
  if (!path) return {};
  if (path[0] == '/') return path;
  char base[PATH_MAX];
  if (dirfd == AT_FDCWD) {
    if (!getcwd(base, sizeof base)) return path;
  } else {
    const std::string link = "/proc/self/fd/" + std::to_string(dirfd);
    const ssize_t n = readlink(link.c_str(), base, sizeof base - 1);
    if (n <= 0) return path;
    base[n] = '\0';
  }
  return std::string(base) + "/" + path;
}

std::string FdPath(int fd) {
  char target[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
  if (n <= 0) return {};
  target[n] = '\0';
  return target;
}

bool Matches(const std::string& path) {
  return !path.empty() && path[0] == '/' && (config().Match.empty() || path.find(config().Match) != std::string::npos);
}

void WriteLog(long number, const char* step, const std::string& what) {
  if (config().Log.empty()) return;
  std::lock_guard<std::mutex> lock(logLock);
  const std::string line = std::to_string(number) + " " + step + " " + what + "\n";
  using OpenFn = int (*)(const char*, int, ...);
  using WriteFn = ssize_t (*)(int, const void*, size_t);
  static const OpenFn open = Next<OpenFn>("open");
  static const WriteFn write = Next<WriteFn>("write");
  const int fd = open(config().Log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  (void)write(fd, line.data(), line.size());
  close(fd);
}

// Counts a step on the paths; true when it is to fail (errno set to error).
bool Step(const char* step, const std::string& path, const std::string& other, int error) {
  if (!config().Active || inside) return false;
  if (!Matches(path) && !Matches(other)) return false;
  inside = true;
  const long number = ++steps;
  WriteLog(number, step, other.empty() ? path : path + " -> " + other);
  inside = false;
  if (number != config().Stop) return false;
  if (config().Hold) {
    // A minute at most: a test that never releases fails on the program's time, not forever.
    struct stat st {};
    for (int waited = 0; waited < 6000 && stat(config().Release.c_str(), &st) != 0; ++waited) usleep(10000);
    return false;
  }
  if (config().Kill) {
    raise(SIGKILL);
    _exit(137);
  }
  errno = error;
  return true;
}

bool Creates(int flags) { return (flags & (O_CREAT | O_TRUNC)) != 0 || (flags & O_TMPFILE) == O_TMPFILE; }

mode_t ModeOf(int flags, va_list args) {
  return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  if (Creates(flags) && Step("create", Resolve(AT_FDCWD, path), {}, EIO)) return -1;
  static const auto next = Next<int (*)(const char*, int, ...)>("open");
  return next(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  if (Creates(flags) && Step("create", Resolve(AT_FDCWD, path), {}, EIO)) return -1;
  static const auto next = Next<int (*)(const char*, int, ...)>("open64");
  return next(path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  if (Creates(flags) && Step("create", Resolve(dirfd, path), {}, EIO)) return -1;
  static const auto next = Next<int (*)(int, const char*, int, ...)>("openat");
  return next(dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  if (Creates(flags) && Step("create", Resolve(dirfd, path), {}, EIO)) return -1;
  static const auto next = Next<int (*)(int, const char*, int, ...)>("openat64");
  return next(dirfd, path, flags, mode);
}

ssize_t write(int fd, const void* buffer, size_t count) {
  if (config().Active && !inside && Step("write", FdPath(fd), {}, ENOSPC)) return -1;
  static const auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
  return next(fd, buffer, count);
}

ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) {
  if (config().Active && !inside && Step("write", FdPath(fd), {}, ENOSPC)) return -1;
  static const auto next = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  return next(fd, buffer, count, offset);
}

ssize_t pwrite64(int fd, const void* buffer, size_t count, off64_t offset) {
  if (config().Active && !inside && Step("write", FdPath(fd), {}, ENOSPC)) return -1;
  static const auto next = Next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
  return next(fd, buffer, count, offset);
}

ssize_t writev(int fd, const struct iovec* vector, int count) {
  if (config().Active && !inside && Step("write", FdPath(fd), {}, ENOSPC)) return -1;
  static const auto next = Next<ssize_t (*)(int, const struct iovec*, int)>("writev");
  return next(fd, vector, count);
}

int fsync(int fd) {
  if (config().Active && !inside && Step("sync", FdPath(fd), {}, EIO)) return -1;
  static const auto next = Next<int (*)(int)>("fsync");
  return next(fd);
}

int fdatasync(int fd) {
  if (config().Active && !inside && Step("sync", FdPath(fd), {}, EIO)) return -1;
  static const auto next = Next<int (*)(int)>("fdatasync");
  return next(fd);
}

int rename(const char* from, const char* to) {
  if (Step("rename", Resolve(AT_FDCWD, from), Resolve(AT_FDCWD, to), EIO)) return -1;
  static const auto next = Next<int (*)(const char*, const char*)>("rename");
  return next(from, to);
}

int renameat(int fromfd, const char* from, int tofd, const char* to) {
  if (Step("rename", Resolve(fromfd, from), Resolve(tofd, to), EIO)) return -1;
  static const auto next = Next<int (*)(int, const char*, int, const char*)>("renameat");
  return next(fromfd, from, tofd, to);
}

int renameat2(int fromfd, const char* from, int tofd, const char* to, unsigned int flags) {
  if (Step("rename", Resolve(fromfd, from), Resolve(tofd, to), EIO)) return -1;
  static const auto next = Next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
  return next(fromfd, from, tofd, to, flags);
}

int link(const char* from, const char* to) {
  if (Step("link", Resolve(AT_FDCWD, from), Resolve(AT_FDCWD, to), EIO)) return -1;
  static const auto next = Next<int (*)(const char*, const char*)>("link");
  return next(from, to);
}

int linkat(int fromfd, const char* from, int tofd, const char* to, int flags) {
  if (Step("link", Resolve(fromfd, from), Resolve(tofd, to), EIO)) return -1;
  static const auto next = Next<int (*)(int, const char*, int, const char*, int)>("linkat");
  return next(fromfd, from, tofd, to, flags);
}

int unlink(const char* path) {
  if (Step("unlink", Resolve(AT_FDCWD, path), {}, EIO)) return -1;
  static const auto next = Next<int (*)(const char*)>("unlink");
  return next(path);
}

int unlinkat(int dirfd, const char* path, int flags) {
  if ((flags & AT_REMOVEDIR) == 0 && Step("unlink", Resolve(dirfd, path), {}, EIO)) return -1;
  static const auto next = Next<int (*)(int, const char*, int)>("unlinkat");
  return next(dirfd, path, flags);
}

int remove(const char* path) {
  struct stat info;
  if (lstat(path, &info) == 0 && !S_ISDIR(info.st_mode) && Step("unlink", Resolve(AT_FDCWD, path), {}, EIO)) return -1;
  static const auto next = Next<int (*)(const char*)>("remove");
  return next(path);
}

}  // extern "C"
