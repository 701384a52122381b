#include "fuzz/fuzzing.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/feedback.h"
#include "core/schedule.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/websites.h"
#include "platform/registry.h"

namespace fuzzing {
namespace {

// Answers every question with No and shows nothing: a reader must never need a person.
class SilentUi : public core::WindowlessFeedbackUi {
 public:
  int shown = 0;
  QString last;
  int MessageBox(const QString& text, int buttons, const QString&) override {
    ++shown;
    last = text;
    const int set = buttons & 7;
    if (set == core::MB_YESNO || set == core::MB_YESNOCANCEL) return core::IDNO;
    if (set == core::MB_OKCANCEL || set == core::MB_RETRYCANCEL) return core::IDCANCEL;
    return core::IDOK;
  }
};

QTemporaryDir*& Home() {
  static QTemporaryDir* home = nullptr;
  return home;
}

QString Folder(const char* name) {
  // Made once; later inputs find it with one look at the file system (a step may have
  // removed it), its path and local name kept from the first time.
  struct Known {
    const char* Name;
    QString Path;
    QByteArray Local;
  };
  static std::vector<Known> known;
  auto it = std::find_if(known.begin(), known.end(), [&](const Known& k) { return std::strcmp(k.Name, name) == 0; });
  if (it == known.end()) {
    const QString path = Root() + QLatin1Char('/') + QLatin1String(name);
    it = known.insert(known.end(), Known{name, path, QFile::encodeName(path)});
  }
  struct stat info;
  if (::stat(it->Local.constData(), &info) != 0 || !S_ISDIR(info.st_mode)) QDir().mkpath(it->Path);
  return it->Path;
}

SilentUi& Ui() {
  static SilentUi ui;
  return ui;
}

std::vector<const Reader*>& DeclaredReaders() {
  static std::vector<const Reader*> readers;
  return readers;
}

long& ReachedInputs() {
  static long n = 0;
  return n;
}

// What a fuzzing run (or a memory check) tells at its end, beside libFuzzer's own
// statistics: the inputs that reached a reader, and each reader's share.
void PrintReaderStats() {
  long unreached = 0;
  for (const Reader* r : DeclaredReaders()) {
    std::fprintf(stderr, "reader: %s: %ld\n", r->Name(), r->Count());
    if (r->Count() == 0) ++unreached;
  }
  std::fprintf(stderr, "stat::reader_inputs: %ld\nstat::readers_unreached: %ld\n", ReachedInputs(),
               DeclaredReaders().empty() ? 1 : unreached);
}

}  // namespace

Reader::Reader(const char* name) : name_(name) { DeclaredReaders().push_back(this); }

void Reader::Reached() const {
  ++count_;
  ++ReachedInputs();
}

const std::vector<const Reader*>& Readers() { return DeclaredReaders(); }

long InputsPastReader() { return ReachedInputs(); }

QString Root() { return Home() ? Home()->path() : QString(); }

int Complaints() { return Ui().shown; }

QString LastComplaint() { return Ui().shown > 0 ? Ui().last : QString(); }

void ClearState() {
  core::state() = core::State{};
  core::schedule() = core::ScheduleState{};
  core::customWebSites() = core::CustomWebSitesRecord{};
  core::AppSettings().Clear();
  core::services() = core::Services{};
}

void FreshState() {
  SilentUi& ui = Ui();
  ui.shown = 0;
  ui.last.clear();
  ClearState();
  core::AppSettings().SetValue(QStringLiteral("PlayerMax"), QString::number(kMostPlayers));
  core::InstallFeedbackUi(&ui);
  core::State& s = core::state();
  s.ProgramFolder = Folder("bin");
  s.MyDocumentsFolder = Folder("documents");
  s.MyPicturesFolder = Folder("pictures");
  s.UserDataFolder = Folder("user");
  s.SharedDataFolder = Folder("shared");
  s.ScheduleDataFolder = Folder("schedule");
  s.WindowsFolder = Folder("windows");
  s.SystemFolder = Folder("system");
  platform::SetKeyStoreFile(platform::HKEY_CURRENT_USER, Root() + QStringLiteral("/config/user.reg"));
  platform::SetKeyStoreFile(platform::HKEY_LOCAL_MACHINE, Root() + QStringLiteral("/config/machine.reg"));
}

void PutFile(const QString& path, const QByteArray& bytes) {
  // One open and one write through the system (a target lays its input down every time);
  // the file's folder is made when the open finds it missing.
  const QByteArray local = QFile::encodeName(path);
  const auto create = [&] { return ::open(local.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666); };
  int fd = create();
  if (fd < 0 && errno == ENOENT && QDir().mkpath(QFileInfo(path).absolutePath())) fd = create();
  bool written = fd >= 0;
  for (qsizetype at = 0; written && at < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.constData() + at, static_cast<size_t>(bytes.size() - at));
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    at += n > 0 ? n : 0;
  }
  if (fd >= 0 && ::close(fd) != 0) written = false;
  if (!written) {
    std::fprintf(stderr, "fuzzing: cannot write %s\n", qPrintable(path));
    std::abort();
  }
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Bytes(const uint8_t* data, size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

void Mismatch(const char* what) {
  std::fprintf(stderr, "fuzzing: %s\n", what);
  std::abort();
}

namespace {

// Resident set size in KB, from /proc.
long ResidentKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  }
  return -1;
}

// The memory check (BRACKORA_FUZZ_MEMORY_CHECK=<first>,<last>[,<seconds>]): the inputs of the
// given files and folders are run in turn, over and over, and the resident size after
// <first> inputs is compared with the size after <last>. An input that leaves something
// behind (a cache, a log, a list) grows the second; the check fails when it is more than
// 10 % above the first. With seconds, a slow target ends sooner: the first size is taken
// after a tenth of the time at the latest, the second when the time is up.
[[noreturn]] void RunMemoryCheck(const QByteArray& counts, int argc, char** argv) {
  const QList<QByteArray> parts = counts.split(',');
  const long first = parts.value(0).toLong();
  const long last = parts.value(1).toLong();
  const double seconds = parts.size() > 2 ? parts.value(2).toDouble() : 0;
  if (first <= 0 || last <= first || seconds < 0 || parts.size() > 3) {
    std::fprintf(stderr, "fuzzing: BRACKORA_FUZZ_MEMORY_CHECK must be <first>,<last> input counts and maybe seconds\n");
    std::exit(2);
  }
  QStringList files;
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] == '-') continue;
    const QString arg = QString::fromLocal8Bit(argv[i]);
    if (QFileInfo(arg).isDir()) {
      QDirIterator it(arg, QDir::Files, QDirIterator::Subdirectories);
      while (it.hasNext()) files << it.next();
    } else if (QFileInfo(arg).isFile()) {
      files << arg;
    }
  }
  std::sort(files.begin(), files.end());
  std::vector<QByteArray> inputs;
  for (const QString& path : files) inputs.push_back(fuzzing::FileBytes(path));
  if (inputs.empty()) {
    std::fprintf(stderr, "fuzzing: no inputs for the memory check\n");
    std::exit(2);
  }
  QElapsedTimer clock;
  clock.start();
  const auto past = [&](double part) { return seconds > 0 && clock.elapsed() >= static_cast<qint64>(seconds * part * 1000); };
  long atFirst = 0, firstCount = 0, n = 0;
  while (n < last) {
    const QByteArray& input = inputs[static_cast<size_t>(n) % inputs.size()];
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.constData()), static_cast<size_t>(input.size()));
    ++n;
    if (firstCount == 0 && (n == first || past(0.1))) {
      atFirst = ResidentKb();
      firstCount = n;
    } else if (firstCount > 0 && past(1)) {
      break;
    }
  }
  const long atLast = ResidentKb();
  const bool grew = atLast * 10 > atFirst * 11;
  std::printf("rss: %ld KB after %ld inputs, %ld KB after %ld inputs (%zu files%s)%s\n", atFirst, firstCount, atLast, n,
              inputs.size(), n < last ? ", stopped by its time" : "", grew ? ": grew more than 10 %" : "");
  std::fflush(stdout);
  std::exit(grew ? 3 : 0);
}

}  // namespace

}  // namespace fuzzing

// A private HOME for the whole run, on a memory file system when there is one, so no
// input ever reaches a real user's files.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  const QString base = QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm")
                                                                          : QDir::tempPath();
  fuzzing::Home() = new QTemporaryDir(base + QStringLiteral("/brackora-fuzz-XXXXXX"));
  if (!fuzzing::Home()->isValid()) {
    std::fprintf(stderr, "fuzzing: no temporary folder\n");
    std::abort();
  }
  std::atexit([] { delete fuzzing::Home(); });
  std::atexit(fuzzing::PrintReaderStats);
  const QByteArray home = fuzzing::Root().toLocal8Bit();
  setenv("HOME", home.constData(), 1);
  setenv("XDG_DATA_HOME", (home + "/.local/share").constData(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/.config").constData(), 1);
  setenv("XDG_CACHE_HOME", (home + "/.cache").constData(), 1);
  fuzzing::FreshState();
  if (const QByteArray counts = qgetenv("BRACKORA_FUZZ_MEMORY_CHECK"); !counts.isEmpty()) {
    fuzzing::RunMemoryCheck(counts, *argc, *argv);
  }
  return 0;
}
