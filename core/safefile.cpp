#include "core/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "core/feedback.h"
#include "core/log.h"
#include "core/state.h"
#include "core/threads.h"
#include "platform/ownfiles.h"

namespace core {
namespace {

// The error numbers the messages carry, each with its meaning.
constexpr int kErrBadFileName = 52;
constexpr int kErrFileNotFound = 53;
constexpr int kErrFileExists = 58;
constexpr int kErrDiskFull = 61;
constexpr int kErrTooManyFiles = 67;
constexpr int kErrDeviceUnavailable = 68;
constexpr int kErrPermissionDenied = 70;
constexpr int kErrRenameAcrossDrives = 74;
constexpr int kErrPathFileAccess = 75;
constexpr int kErrPathNotFound = 76;

struct Meaning {
  int Number;
  const char* Text;
};

// The one table from a system error to the error number of the same meaning. A missing
// file or folder (ENOENT) depends on which of the two is missing and is decided apart.
Meaning MeaningOf(int systemError) {
  switch (systemError) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return {kErrDiskFull, "Disk full"};
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
    case ETXTBSY: return {kErrPermissionDenied, "Permission denied"};
    case ENOTDIR:
    case ELOOP: return {kErrPathNotFound, "Path not found"};
    case ENAMETOOLONG: return {kErrBadFileName, "Bad file name or number"};
    case EEXIST: return {kErrFileExists, "File already exists"};
    case EMFILE:
    case ENFILE: return {kErrTooManyFiles, "Too many files"};
    case ENXIO:
    case ENODEV: return {kErrDeviceUnavailable, "Device unavailable"};
    case EXDEV: return {kErrRenameAcrossDrives, "Can't rename with different drive"};
    case EIO: return {kErrDeviceIo, "Device I/O error"};
    default: return {kErrPathFileAccess, "Path/File access error"};
  }
}

// Marks are kept by the file's absolute path, so two spellings of one file agree.
QString MarkKey(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

Status NotReplaced(const QString& path) {
  return Status::Error(kErrPathFileAccess, QStringLiteral("Not replaced: ") + path +
                                               QStringLiteral(" could not be read completely when it was loaded"));
}

// A local installation's documents folder is made when the first file is saved in it.
void MakeLocalDocumentsFolder(const QString& path) {
  const State& s = state();
  if (!s.LocalMode || s.MyDocumentsFolder.isEmpty()) return;
  const QString documents = QDir::cleanPath(QFileInfo(s.MyDocumentsFolder).absoluteFilePath());
  const QString folder = QFileInfo(path).absolutePath();
  if ((folder == documents || folder.startsWith(documents + QLatin1Char('/'))) && !QFileInfo(folder).isDir()) {
    QDir().mkpath(folder);
  }
}

// An Unsynced file committed since the last sync: one that waits on its temporary name
// for the run's end, or (Temp "") one already in place. Both "" once settled apart.
struct UnsyncedFile {
  QString Temp;
  QString Target;
  bool Watched = false;  // its folder's watch was open before it was written
};

struct UnsyncedFiles {
  int Runs = 0;  // UnsyncedRun scopes alive
  std::vector<UnsyncedFile> Files;
  QHash<QString, size_t> Waiting;  // a waiting file's MarkKey -> its place in Files
  // A descriptor of each folder a run writes in, opened before its first file there: a
  // sync of the file system through it reports every write-back error since (-1: none).
  QHash<QString, int> Watches;
  int FolderRuns = 0;          // FolderRun scopes alive
  QSet<QString> Folders;       // their folders, as MarkKey spells a path
  QSet<QString> Removals;      // the MarkKeys of files their commit removes
  // The folders files were put in place in: once no run lives, what ended runs left there
  // under temporary names goes (a run's pages are never written synced, so the clean-up of
  // a synced write never sees theirs).
  QSet<QString> PlacedIn;
};

UnsyncedFiles& unsynced() {
  static UnsyncedFiles files;
  return files;
}

std::function<void(const QString&)>& WrittenFileObserver() {
  static std::function<void(const QString&)> observer;
  return observer;
}

// The folder BRACKORA_WRITTEN_FILES names, read once: empty in every run but the tests'.
const QByteArray& KeptFilesFolder() {
  static const QByteArray folder = qgetenv("BRACKORA_WRITTEN_FILES");
  return folder;
}

// Keeps a copy of the file just put in place in the tests' folder and adds a line
// "<copy>\t<path>" to the folder's journal, so that the tests can read what was saved after
// the test's own folders are gone. A copy, not a second name: a test may write the file in
// place afterwards, and the copy still holds what the program saved.
void KeepForTests(const QString& target) {
  const QByteArray& folder = KeptFilesFolder();
  if (folder.isEmpty()) return;
  static std::atomic<unsigned> count{0};
  const QByteArray from = QFile::encodeName(QFileInfo(target).absoluteFilePath());
  const QByteArray kept = folder + '/' + QByteArray::number(::getpid()) + '-' + QByteArray::number(++count);
  QFile source(QFile::decodeName(from));
  QFile copy(QFile::decodeName(kept));
  if (!source.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly)) return;
  const QByteArray bytes = source.readAll();
  if (copy.write(bytes) != bytes.size()) return;
  copy.close();
  const QByteArray line = kept + '\t' + from + '\n';
  const int fd = ::open((folder + "/journal").constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  // One write of a short line with O_APPEND: the lines of several processes do not mix.
  [[maybe_unused]] const ssize_t written = ::write(fd, line.constData(), static_cast<size_t>(line.size()));
  ::close(fd);
}

// Every file put in place is told here.
void TellPlaced(const QString& target) {
  if (const auto& observer = WrittenFileObserver()) observer(target);
  KeepForTests(target);
}

}  // namespace

Status SystemErrorStatus(int systemError, const QString& path) {
  Meaning meaning = MeaningOf(systemError);
  if (systemError == ENOENT) {
    const bool folderThere = path.isEmpty() || QFileInfo(path).dir().exists();
    meaning = folderThere ? Meaning{kErrFileNotFound, "File not found"} : Meaning{kErrPathNotFound, "Path not found"};
  }
  const QString text = QString::fromLatin1(meaning.Text);
  const QString system = QString::fromLocal8Bit(std::strerror(systemError));
  if (system.isEmpty() || system.compare(text, Qt::CaseInsensitive) == 0) return Status::Error(meaning.Number, text);
  return Status::Error(meaning.Number, text + QStringLiteral(" (") + system + QLatin1Char(')'));
}

Status FileErrorStatus(const QFileDevice& file) {
  const int systemError = errno;
  if (file.error() == QFileDevice::NoError) return Status::Ok();
  if (systemError != 0) return SystemErrorStatus(systemError, file.fileName());
  switch (file.error()) {
    case QFileDevice::OpenError: {
      const QFileInfo info(file.fileName());
      if (!info.dir().exists()) return Status::Error(kErrPathNotFound, QStringLiteral("Path not found"));
      return info.exists() ? Status::Error(kErrPathFileAccess, QStringLiteral("Path/File access error"))
                           : Status::Error(kErrFileNotFound, QStringLiteral("File not found"));
    }
    case QFileDevice::PermissionsError: return Status::Error(kErrPermissionDenied, QStringLiteral("Permission denied"));
    case QFileDevice::ResourceError: return Status::Error(kErrDiskFull, QStringLiteral("Disk full"));
    case QFileDevice::ReadError:
    case QFileDevice::WriteError: return Status::Error(kErrDeviceIo, QStringLiteral("Device I/O error"));
    default: return Status::Error(kErrPathFileAccess, file.errorString());
  }
}

Status WriteAll(QIODevice& out, const QByteArray& bytes) {
  errno = 0;
  const qint64 written = out.write(bytes);
  const int systemError = errno;
  if (written == bytes.size()) return Status::Ok();
  if (auto* file = qobject_cast<QFileDevice*>(&out)) {
    // A write cut short by the system leaves the device without an error of its own.
    if (systemError != 0) return SystemErrorStatus(systemError, file->fileName());
    const Status failed = FileErrorStatus(*file);
    if (!failed.ok()) return failed;
  }
  return Status::Error(kErrDeviceIo,
                       out.errorString().isEmpty() ? QStringLiteral("Device I/O error") : out.errorString());
}

Status AppendWhole(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  errno = 0;
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered | QIODevice::ExistingOnly)) {
    return FileErrorStatus(file);
  }
  const qint64 before = file.size();
  Status appended = WriteAll(file, bytes);
  if (appended.ok() && ::fsync(file.handle()) != 0 && errno != EINVAL && errno != ENOTSUP && errno != ENOSYS) {
    appended = SystemErrorStatus(errno, path);
  }
  if (!appended.ok()) (void)file.resize(before);
  file.close();
  return appended;
}

CheckedWrites::CheckedWrites(QIODevice& out) : out_(out) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

qint64 CheckedWrites::writeData(const char* data, qint64 size) {
  if (!failure_.ok()) return -1;
  failure_ = WriteAll(out_, QByteArray::fromRawData(data, static_cast<qsizetype>(size)));
  if (!failure_.ok()) setErrorString(failure_.Text);
  return failure_.ok() ? size : -1;
}

SafeFile::SafeFile(const QString& path, Fallback fallback, Sync sync)
    : target_(path), directFallback_(fallback == Fallback::DirectWrite), unsynced_(sync == Sync::Unsynced) {}

SafeFile::~SafeFile() { Cancel(); }

QIODevice& SafeFile::device() { return file_; }

bool SafeFile::isOpen() const { return file_.isOpen(); }

namespace {

// Makes a new file of the program's temporary naming beside target, open for writing in
// file, its name in path. One that replaces a file is readable by its owner alone until it
// has the replaced file's permission bits. The system error, 0 when made. Any thread.
int CreateBeside(const QString& target, QFile& file, QIODevice::OpenMode extra, QString* path) {
  struct stat replaced {};
  const bool replaces = ::stat(QFile::encodeName(target).constData(), &replaced) == 0 && S_ISREG(replaced.st_mode);
  for (int attempt = 0;; ++attempt) {
    *path = TemporaryPathFor(target);
    const QByteArray name = QFile::encodeName(*path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replaces ? 0600 : 0666);
    if (fd < 0) {
      if (errno == EEXIST && attempt < 99) continue;
      return errno;
    }
    // A file system without permission bits refuses them: the file is made all the same.
    if (replaces) (void)::fchmod(fd, replaced.st_mode & 0777);
    if (!file.open(fd, QIODevice::WriteOnly | extra, QFileDevice::AutoCloseHandle)) {
      ::close(fd);
      ::unlink(name.constData());
      return EIO;
    }
    return 0;
  }
}

}  // namespace

Status SafeFile::Open(QIODevice::OpenMode extra) {
  if (file_.isOpen()) return Status::Error(kErrPathFileAccess, QStringLiteral("The file is open already"));
  if (Status s = ConfirmReplacing(target_); !s.ok()) return s;
  MakeLocalDocumentsFolder(target_);
  // A file of a FolderRun's folder waits for the run's commit, whatever its writer asked.
  if (InFolderRun(target_)) unsynced_ = true;
  if (unsynced_) return OpenUnsynced(extra);
  final_ = platform::LinkedFile(target_);
  direct_ = false;
  const QFileInfo existing(final_);
  if (existing.isDir()) return SystemErrorStatus(EISDIR, final_);
  if (existing.exists() && !existing.isWritable()) return SystemErrorStatus(EACCES, final_);
  const int error = CreateBeside(final_, file_, extra, &temp_);
  if (error == 0) return Status::Ok();
  const QString tried = std::exchange(temp_, QString());
  if (error != EACCES || !directFallback_) return SystemErrorStatus(error, tried);
  // The folder takes no new file: the file is written where it stands.
  file_.setFileName(final_);
  errno = 0;
  if (!file_.open(QIODevice::WriteOnly | extra)) return FileErrorStatus(file_);
  direct_ = true;
  return Status::Ok();
}

namespace {

// Flushes file's buffer where a failure can still be seen: the failure, or Ok.
Status Flushed(QFileDevice& file) {
  errno = 0;
  if (file.flush()) return Status::Ok();
  const Status failed = FileErrorStatus(file);
  return failed.ok() ? Status::Error(kErrDeviceIo, QStringLiteral("Device I/O error")) : failed;
}

// While a run lives: watches target's folder for the run's sync (see Watches); true when
// the folder is watched.
bool WatchFolderOf(const QString& target) {
  UnsyncedFiles& files = unsynced();
  if (files.Runs == 0) return false;
  const QString folder = QFileInfo(target).absolutePath();
  auto watch = files.Watches.find(folder);
  if (watch == files.Watches.end()) {
    watch = files.Watches.insert(folder, ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  }
  return *watch >= 0;
}

// target's new content, closed in temp: in a run it waits there for the run's sync;
// outside one it takes its place now. A temp that cannot take its place is removed.
Status PutWritten(const QString& temp, const QString& target, bool watched) {
  UnsyncedFiles& files = unsynced();
  if (files.Runs > 0) {
    const QString key = MarkKey(target);
    if (const auto waiting = files.Waiting.constFind(key); waiting != files.Waiting.cend()) {
      // Written again in the same run: the last content is the one put in place.
      QString& earlier = files.Files[*waiting].Temp;
      QFile::remove(earlier);
      earlier = temp;
    } else {
      files.Waiting.insert(key, files.Files.size());
      files.Files.push_back({temp, target, watched});
    }
    return Status::Ok();
  }
  if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
    const Status failed = SystemErrorStatus(errno, target);
    QFile::remove(temp);
    return failed;
  }
  files.Files.push_back({QString(), target});
  TellPlaced(target);
  return Status::Ok();
}

}  // namespace

Status SafeFile::OpenUnsynced(QIODevice::OpenMode extra) {
  watched_ = WatchFolderOf(target_);
  final_ = target_;
  direct_ = false;
  if (const int error = CreateBeside(target_, file_, extra, &temp_); error != 0) {
    return SystemErrorStatus(error, std::exchange(temp_, QString()));
  }
  return Status::Ok();
}

namespace {

// A write to the file that failed on the way, unseen by its writer: that failure, or Ok.
Status WriteFailure(const QFileDevice& file) {
  if (file.error() != QFileDevice::WriteError && file.error() != QFileDevice::ResourceError) return Status::Ok();
  errno = 0;
  return FileErrorStatus(file);
}

}  // namespace

Status SafeFile::CommitUnsynced(const std::function<Status()>& beforeInPlace) {
  if (!file_.isOpen()) return Status::Error(kErrDeviceIo, QStringLiteral("The file is not open"));
  Status written = Flushed(file_);
  if (written.ok()) written = WriteFailure(file_);
  if (written.ok() && beforeInPlace) written = beforeInPlace();
  if (!written.ok()) {
    Cancel();
    return written;
  }
  file_.close();
  return PutWritten(std::exchange(temp_, QString()), target_, watched_);
}

BesideFile::~BesideFile() {
  if (!temp_.isEmpty()) QFile::remove(temp_);
}

Status BesideFile::Prepare() {
  if (Status s = ConfirmReplacing(target_); !s.ok()) return s;
  MakeLocalDocumentsFolder(target_);
  watched_ = WatchFolderOf(target_);
  return Status::Ok();
}

Status BesideFile::Write(const QByteArray& bytes) {
  QFile file;
  QString path;
  if (const int error = CreateBeside(target_, file, {}, &path); error != 0) return SystemErrorStatus(error, path);
  Status written = WriteAll(file, bytes);
  if (written.ok()) written = Flushed(file);
  file.close();
  if (!written.ok()) {
    ::unlink(QFile::encodeName(path).constData());
    return written;
  }
  temp_ = path;
  return Status::Ok();
}

Status BesideFile::Commit() {
  if (temp_.isEmpty()) return Status::Error(kErrDeviceIo, QStringLiteral("The file is not open"));
  const QString temp = std::exchange(temp_, QString());
  return PutWritten(temp, target_, watched_);
}

Status SafeFile::Commit(const std::function<Status()>& beforeInPlace) {
  if (unsynced_) return CommitUnsynced(beforeInPlace);
  if (!file_.isOpen()) return Status::Error(kErrDeviceIo, QStringLiteral("The file is not open"));
  // The buffer is flushed here, where a failure can be seen: the cut file must not replace
  // the old one.
  Status written = Flushed(file_);
  if (written.ok()) written = WriteFailure(file_);
  // On the disk before it takes the old file's place, or a crash could leave it empty there.
  // A file system that cannot sync says so with EINVAL or ENOTSUP: the file goes on as is.
  if (written.ok() && ::fdatasync(file_.handle()) != 0 && errno != EINVAL && errno != ENOTSUP && errno != ENOSYS) {
    written = SystemErrorStatus(errno, final_);
  }
  if (written.ok() && beforeInPlace) written = beforeInPlace();
  if (!written.ok()) {
    Cancel();
    return written;
  }
  file_.close();
  if (!direct_) {
    const QByteArray temp = QFile::encodeName(std::exchange(temp_, QString()));
    if (std::rename(temp.constData(), QFile::encodeName(final_).constData()) != 0) {
      const Status failed = SystemErrorStatus(errno, final_);
      ::unlink(temp.constData());
      return failed;
    }
    SyncFolderOf(final_);
  }
  TellPlaced(target_);
  RemoveLeftTemporaryFiles(final_);
  return Status::Ok();
}

void SafeFile::Cancel() {
  if (!file_.isOpen()) return;
  file_.close();
  if (!temp_.isEmpty()) ::unlink(QFile::encodeName(std::exchange(temp_, QString())).constData());
}

namespace {

// step(i) for every i below count, on a few threads at once: they wait on the disk, not on
// a processor, and the file system commits what waits together in one go.
template <typename Step>
void OnDiskThreads(size_t count, const Step& step, int threads = 8) {
  RunShared(threads, static_cast<int>(count), [&step](int i) { step(static_cast<size_t>(i)); });
}

// Puts each file's data on the disk; errors[i] takes the system error of file i.
void SyncEachFile(const std::vector<UnsyncedFile>& files, std::vector<int>& errors) {
  // The write-out of every file's data is started first, in one pass: each sync below then
  // waits on writes the disk takes in one stream, where a sync of a file still in memory
  // would start its own few (10,000 report pages: about a second less). A file this pass
  // cannot reach is left to the sync, which says why.
  if (files.size() > 1) {
    for (const UnsyncedFile& f : files) {
      if (f.Target.isEmpty()) continue;
      const int fd = ::open(QFile::encodeName(f.Temp.isEmpty() ? f.Target : f.Temp).constData(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) continue;
      (void)::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
      ::close(fd);
    }
  }
  OnDiskThreads(files.size(), [&](size_t i) {
    const UnsyncedFile& f = files[i];
    if (f.Target.isEmpty()) return;
    // Read-only is enough: Linux syncs a file through any descriptor of it.
    const int fd = ::open(QFile::encodeName(f.Temp.isEmpty() ? f.Target : f.Temp).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      errors[i] = errno;
      return;
    }
    if (::fdatasync(fd) != 0) errors[i] = errno;
    ::close(fd);
  });
}

// From this many files, one sync of each file system they are on costs less than a sync
// of each file: every file sync asks the disk to flush on its own.
constexpr size_t kSyncFileSystemsFrom = 64;

// A file system sync reports the write-back errors met since its descriptor was opened
// from Linux 5.8 on; before, it says nothing of them.
bool FileSystemSyncReportsErrors() {
  static const bool reports = [] {
    utsname name{};
    if (::uname(&name) != 0) return false;
    int major = 0, minor = 0;
    if (std::sscanf(name.release, "%d.%d", &major, &minor) != 2) return false;
    return major > 5 || (major == 5 && minor >= 8);
  }();
  return reports;
}

// Syncs each file system the watches are on, once; false when a sync failed or a watch is
// missing, and the files must be synced one by one to learn which of them failed.
bool SyncFileSystems(const QHash<QString, int>& watches) {
  std::vector<dev_t> done;
  bool ok = true;
  for (const int fd : watches) {
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) return false;
    if (std::find(done.begin(), done.end(), info.st_dev) != done.end()) continue;
    done.push_back(info.st_dev);
    if (::syncfs(fd) != 0) ok = false;
  }
  return ok;
}

void CloseWatches(QHash<QString, int>& watches) {
  for (const int fd : watches) {
    if (fd >= 0) ::close(fd);
  }
  watches.clear();
}

// Renames in one folder wait on its lock in turn: a second thread looks up its next names
// meanwhile, more would only spin on the lock.
constexpr int kRenameThreads = 2;

// Puts the files on the disk: their data, then a waiting file's new name, then each folder.
// One sync after another would each wait for a commit of its own; a name that replaces a
// file waits for the old one to be let go. A run's many files, each written after the
// watch of its folder was open, go to the disk with one sync of their file systems.
Status PutOnDisk(const std::vector<UnsyncedFile>& files, const QHash<QString, int>& watches, QString* failedPath) {
  Status first = Status::Ok();
  const auto fail = [&](int systemError, const QString& path) {
    if (!first.ok()) return;
    first = SystemErrorStatus(systemError, path);
    if (failedPath) *failedPath = path;
  };
  std::vector<int> errors(files.size(), 0);
  const bool wholeSystems =
      files.size() >= kSyncFileSystemsFrom && FileSystemSyncReportsErrors() &&
      std::all_of(files.begin(), files.end(), [](const UnsyncedFile& f) { return f.Target.isEmpty() || f.Watched; });
  if (!wholeSystems || !SyncFileSystems(watches)) SyncEachFile(files, errors);
  OnDiskThreads(files.size(), [&](size_t i) {
    const UnsyncedFile& f = files[i];
    if (f.Temp.isEmpty() || errors[i] != 0) return;
    if (std::rename(QFile::encodeName(f.Temp).constData(), QFile::encodeName(f.Target).constData()) != 0) {
      errors[i] = errno;
    }
  }, kRenameThreads);
  QSet<QString> folders;
  for (size_t i = 0; i < files.size(); ++i) {
    const UnsyncedFile& f = files[i];
    if (f.Target.isEmpty()) continue;
    const bool waiting = !f.Temp.isEmpty();
    if (errors[i] != 0) {
      // A file in place that was removed since keeps nothing; one that waits must be there.
      if (waiting) QFile::remove(f.Temp);
      if (waiting || errors[i] != ENOENT) fail(errors[i], f.Target);
      continue;
    }
    folders.insert(QFileInfo(f.Target).absolutePath());
    if (waiting) TellPlaced(f.Target);
  }
  QList<QString> sorted(folders.cbegin(), folders.cend());
  std::sort(sorted.begin(), sorted.end());
  for (const QString& folder : sorted) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
      if (errno != ENOENT) fail(errno, folder);  // a folder removed since keeps nothing
      continue;
    }
    if (::fsync(fd) != 0) fail(errno, folder);
    ::close(fd);
  }
  unsynced().PlacedIn.unite(folders);
  return first;
}

// Once no run lives, so that each folder is read once a run: removes what ended runs left
// in the folders files were put in place in.
void CleanPlacedFolders() {
  UnsyncedFiles& files = unsynced();
  if (files.Runs > 0 || files.FolderRuns > 0) return;
  for (const QString& folder : std::exchange(files.PlacedIn, {})) RemoveLeftTemporaryFilesIn(folder);
}

}  // namespace

UnsyncedRun::UnsyncedRun() { ++unsynced().Runs; }

UnsyncedRun::~UnsyncedRun() {
  // What the run's owner did not sync (it was cut short) is still put in place.
  UnsyncedFiles& files = unsynced();
  if (--files.Runs > 0) return;
  if (!files.Waiting.isEmpty()) {
    SyncUnsyncedFiles();
  } else {
    CloseWatches(files.Watches);  // folders written in, nothing waiting there now
    CleanPlacedFolders();
  }
}

bool InUnsyncedRun() { return unsynced().Runs > 0; }

namespace {

// The folder of a file, spelled as MarkKey spells paths.
QString FolderKey(const QString& key) { return QFileInfo(key).path(); }

bool InRunFolder(const UnsyncedFiles& files, const QString& key) {
  return files.FolderRuns > 0 && files.Folders.contains(FolderKey(key));
}

// How a file of a commit took its place, for putting the old one back.
enum class Placed { Exchanged, Added, Replaced };

// Puts target's new content, waiting in temp, in its place so that it can be undone: an
// existing target changes names with temp, which then holds the old content. A file system
// that cannot exchange names replaces the target for good (Replaced).
int PlaceUndoably(const QString& temp, const QString& target, Placed* placed) {
  const QByteArray from = QFile::encodeName(temp);
  const QByteArray to = QFile::encodeName(target);
  struct stat info {};
  if (::lstat(to.constData(), &info) != 0) {
    if (errno != ENOENT) return errno;
    *placed = Placed::Added;
    return std::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
  }
  if (S_ISDIR(info.st_mode)) return EISDIR;
  if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0) {
    *placed = Placed::Exchanged;
    return 0;
  }
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
  *placed = Placed::Replaced;
  return std::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

// Puts back what PlaceUndoably did: the old content to its name, no trace of the new.
void Unplace(const QString& temp, const QString& target, Placed placed) {
  const QByteArray from = QFile::encodeName(temp);
  const QByteArray to = QFile::encodeName(target);
  switch (placed) {
    case Placed::Exchanged:
      if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0) ::unlink(from.constData());
      break;
    case Placed::Added: ::unlink(to.constData()); break;
    case Placed::Replaced: break;  // the old content is gone
  }
}

// The FolderRun's files, all waiting beside their targets: on the disk first, then in place
// one by one, each undoably; a failure at either step leaves every target as it was. Then
// the removals of the files no new file replaced, and each folder on the disk.
Status PutInPlaceTogether(const std::vector<UnsyncedFile>& files, const QHash<QString, int>& watches,
                          const QSet<QString>& removals, QString* failedPath) {
  const auto dropAll = [&files] {
    for (const UnsyncedFile& f : files) QFile::remove(f.Temp);
  };
  const auto failed = [failedPath](int systemError, const QString& path) {
    if (failedPath) *failedPath = path;
    return SystemErrorStatus(systemError, path);
  };
  std::vector<int> errors(files.size(), 0);
  const bool wholeSystems = files.size() >= kSyncFileSystemsFrom && FileSystemSyncReportsErrors() &&
                            std::all_of(files.begin(), files.end(), [](const UnsyncedFile& f) { return f.Watched; });
  if (!wholeSystems || !SyncFileSystems(watches)) SyncEachFile(files, errors);
  for (size_t i = 0; i < files.size(); ++i) {
    if (errors[i] == 0) continue;
    dropAll();
    return failed(errors[i], files[i].Target);
  }
  std::vector<Placed> placed(files.size(), Placed::Added);
  for (size_t i = 0; i < files.size(); ++i) {
    const int error = PlaceUndoably(files[i].Temp, files[i].Target, &placed[i]);
    if (error == 0) continue;
    for (size_t j = i; j-- > 0;) Unplace(files[j].Temp, files[j].Target, placed[j]);
    dropAll();
    return failed(error, files[i].Target);
  }
  // The old contents, now under the temporary names.
  OnDiskThreads(files.size(), [&](size_t i) {
    if (placed[i] == Placed::Exchanged) ::unlink(QFile::encodeName(files[i].Temp).constData());
  });
  Status first = Status::Ok();
  QSet<QString> targets;
  QSet<QString> folders;
  for (const UnsyncedFile& f : files) {
    targets.insert(MarkKey(f.Target));
    folders.insert(QFileInfo(f.Target).absolutePath());
  }
  QList<QString> gone(removals.cbegin(), removals.cend());
  std::sort(gone.begin(), gone.end());
  for (const QString& key : gone) {
    if (targets.contains(key)) continue;  // a new file took its name
    if (::unlink(QFile::encodeName(key).constData()) != 0 && errno != ENOENT && first.ok()) first = failed(errno, key);
    folders.insert(FolderKey(key));
  }
  for (const UnsyncedFile& f : files) TellPlaced(f.Target);
  QList<QString> sorted(folders.cbegin(), folders.cend());
  std::sort(sorted.begin(), sorted.end());
  for (const QString& folder : sorted) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) continue;
    if (::fsync(fd) != 0 && first.ok()) first = failed(errno, folder);
    ::close(fd);
  }
  unsynced().PlacedIn.unite(folders);
  return first;
}

}  // namespace

FolderRun::FolderRun(const QString& folder) : outermost_(unsynced().FolderRuns == 0) {
  UnsyncedFiles& files = unsynced();
  ++files.FolderRuns;
  files.Folders.insert(MarkKey(folder));
}

FolderRun::~FolderRun() {
  UnsyncedFiles& files = unsynced();
  if (outermost_) {
    // Not committed: what waits in the folders is dropped; the others take their place at
    // the end of the run's UnsyncedRun.
    for (UnsyncedFile& f : files.Files) {
      if (f.Temp.isEmpty() || !InRunFolder(files, MarkKey(f.Target))) continue;
      QFile::remove(f.Temp);
      files.Waiting.remove(MarkKey(f.Target));
      f = UnsyncedFile{};
    }
    files.Folders.clear();
    files.Removals.clear();
  }
  --files.FolderRuns;
}

Status FolderRun::Commit(QString* failedPath) {
  if (!outermost_) return Status::Ok();
  UnsyncedFiles& files = unsynced();
  std::vector<UnsyncedFile> ours;
  std::vector<UnsyncedFile> others;
  for (UnsyncedFile& f : files.Files) {
    if (f.Target.isEmpty()) continue;
    const QString key = MarkKey(f.Target);
    (!f.Temp.isEmpty() && InRunFolder(files, key) ? ours : others).push_back(std::move(f));
    files.Waiting.remove(key);
  }
  files.Files.clear();
  const QHash<QString, int> watches = std::move(files.Watches);
  files.Watches.clear();
  const QSet<QString> removals = std::move(files.Removals);
  files.Removals.clear();
  QString othersFailed;
  const Status put = PutInPlaceTogether(ours, watches, removals, failedPath);
  const Status othersPut = PutOnDisk(others, watches, &othersFailed);
  QHash<QString, int> closing = watches;
  CloseWatches(closing);
  if (put.ok() && !othersPut.ok() && failedPath) *failedPath = othersFailed;
  return put.ok() ? othersPut : put;
}

bool InFolderRun(const QString& path) {
  const UnsyncedFiles& files = unsynced();
  return files.FolderRuns > 0 && InRunFolder(files, MarkKey(path));
}

Status RemoveFile(const QString& path) {
  UnsyncedFiles& files = unsynced();
  const QString key = MarkKey(path);
  if (InRunFolder(files, key)) {
    if (const auto waiting = files.Waiting.constFind(key); waiting != files.Waiting.cend()) {
      UnsyncedFile& f = files.Files[*waiting];
      QFile::remove(f.Temp);
      f = UnsyncedFile{};
      files.Waiting.erase(waiting);
    }
    if (QFileInfo(key).isFile()) files.Removals.insert(key);
    return Status::Ok();
  }
  if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT) return Status::Ok();
  return SystemErrorStatus(errno, path);
}

QString ContentPath(const QString& path) {
  const UnsyncedFiles& files = unsynced();
  if (files.Waiting.isEmpty()) return path;
  const auto waiting = files.Waiting.constFind(MarkKey(path));
  return waiting == files.Waiting.cend() ? path : files.Files[*waiting].Temp;
}

Status SyncUnsyncedFiles(QString* failedPath) {
  UnsyncedFiles& files = unsynced();
  if (files.FolderRuns > 0) return Status::Ok();  // the outermost FolderRun's commit does it
  const std::vector<UnsyncedFile> committed = std::move(files.Files);
  QHash<QString, int> watches = std::move(files.Watches);
  files.Files.clear();
  files.Waiting.clear();
  files.Watches.clear();
  const Status put = PutOnDisk(committed, watches, failedPath);
  CloseWatches(watches);
  CleanPlacedFolders();
  return put;
}

bool IsFileOrWaiting(const QString& path) {
  const UnsyncedFiles& files = unsynced();
  if (files.Waiting.isEmpty() && files.Removals.isEmpty()) return QFileInfo(path).isFile();
  const QString key = MarkKey(path);
  return files.Waiting.contains(key) || (!files.Removals.contains(key) && QFileInfo(path).isFile());
}

Status SettleUnsyncedFile(const QString& path) {
  UnsyncedFiles& files = unsynced();
  if (InFolderRun(path)) return Status::Ok();  // read it through ContentPath
  const auto waiting = files.Waiting.constFind(MarkKey(path));
  if (waiting == files.Waiting.cend()) return Status::Ok();
  UnsyncedFile& file = files.Files[*waiting];
  const std::vector<UnsyncedFile> one{file};
  file = UnsyncedFile{};
  files.Waiting.erase(waiting);
  return PutOnDisk(one, {}, nullptr);
}

Status WriteFileSafely(const QString& path, const std::function<Status(QIODevice&)>& writer,
                       SafeFile::Fallback fallback, SafeFile::Sync sync) {
  SafeFile file(path, fallback, sync);
  if (Status s = file.Open(); !s.ok()) return s;
  if (Status s = writer(file.device()); !s.ok()) return s;  // the old file stays
  return file.Commit();
}

Status SafeCopy(const QString& source, const QString& target, CopyPermissions permissions,
                const std::function<Status()>& beforeInPlace) {
  QFile in(source);
  errno = 0;
  if (!in.open(QIODevice::ReadOnly)) return FileErrorStatus(in);
  SafeFile out(target);
  if (Status s = out.Open(); !s.ok()) return s;
  // Set on the temporary file, so that the target never stands under its name without them.
  // A file system without permission bits (a FAT pick disk) refuses them and decides by itself
  // what may run: the copy goes on there.
  if (permissions == CopyPermissions::FromSource) static_cast<QFileDevice&>(out.device()).setPermissions(in.permissions());
  char buffer[65536];
  for (;;) {
    errno = 0;
    const qint64 n = in.read(buffer, sizeof buffer);
    if (n < 0) return FileErrorStatus(in);
    if (n == 0) break;
    if (Status s = WriteAll(out.device(), QByteArray::fromRawData(buffer, static_cast<qsizetype>(n))); !s.ok()) {
      return s;
    }
  }
  return out.Commit(beforeInPlace);
}

void MarkUnreadFile(const QString& path, const QString& failure, const QString& question, const QString& title) {
  UnreadFile& mark = state().UnreadFiles[MarkKey(path)];
  mark.Question = question.isEmpty() ? path + QStringLiteral(" could not be read completely when it was loaded.  "
                                                             "Saving now would replace it and lose what could not "
                                                             "be read.\n\nDo you want to replace it anyway?")
                                     : question;
  mark.Title = title.isEmpty() ? kMessageTitle : title;
  if (IsUnattended() && !failure.isEmpty()) WriteLog(LOG_ERROR, failure);
}

void MarkFileRead(const QString& path) {
  // Most files are read whole with no mark left to clear: the absolute path is not made then.
  if (state().UnreadFiles.isEmpty()) return;
  state().UnreadFiles.remove(MarkKey(path));
}

bool IsUnreadFile(const QString& path) { return state().UnreadFiles.contains(MarkKey(path)); }

Status ConfirmReplacing(const QString& path) {
  const QString key = MarkKey(path);
  const auto mark = state().UnreadFiles.constFind(key);
  if (mark == state().UnreadFiles.cend()) return Status::Ok();
  if (IsUnattended()) {
    WriteLog(LOG_ERROR, path + QStringLiteral(" was not written: it could not be read completely when it was loaded."));
    return NotReplaced(path);
  }
  const int answer = AskQuestion(mark->Question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, mark->Title, IDNO);
  if (answer != IDYES) return NotReplaced(path);
  state().UnreadFiles.remove(key);
  return Status::Ok();
}

void SetWrittenFileObserver(std::function<void(const QString& path)> observer) {
  WrittenFileObserver() = std::move(observer);
}

}  // namespace core
