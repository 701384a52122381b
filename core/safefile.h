#pragma once
// The save policy of every file the program writes whole: the new content goes to a
// temporary file in the same folder and is renamed over the old file on Commit, so a
// failure at any point leaves the old file as it was and no temporary file behind.
//
// A temporary file stands under a name of the program's own making that no user's file
// bears: "." + the target's name + ".~" + the writing process's id + "-" + a number + ".tmp",
// the target's name cut short where the whole would not fit in a folder entry. What a
// process that ended in the middle of a write left there can so be told from anything else
// beside the target, and removed (RemoveLeftTemporaryFiles); nothing else is.
//
// A file the program reads and later writes whole is also kept from being written over
// after a read of it failed: what could not be read would be lost. Its reader marks it;
// until a later read succeeds, opening it for writing asks the manager first, and an
// unattended run never replaces it.
#include <QFile>
#include <QFileDevice>
#include <QString>
#include <functional>
#include <optional>

#include "core/status.h"
#include "platform/ownfiles.h"

namespace core {

class SafeFile {
 public:
  // DirectWrite: where the folder does not allow a temporary file beside the target
  // (a writable file in a folder we may not create files in), write the file in place.
  enum class Fallback { None, DirectWrite };
  // Synced: the new content is on the disk before it takes the old file's place. Unsynced,
  // for files a run writes by the thousand (report pages): while an UnsyncedRun lives, a
  // committed file waits on its temporary name, and SyncUnsyncedFiles puts the run's files
  // on the disk and then in place, all together; outside a run it takes its place when
  // committed and goes to the disk with the next SyncUnsyncedFiles. A failed write still
  // leaves the old file as it was.
  enum class Sync { Synced, Unsynced };

  explicit SafeFile(const QString& path, Fallback fallback = Fallback::None, Sync sync = Sync::Synced);
  ~SafeFile();  // an uncommitted file is cancelled
  SafeFile(const SafeFile&) = delete;
  SafeFile& operator=(const SafeFile&) = delete;

  // extra: QIODevice::Unbuffered makes a failed write fail at that write, not at Commit.
  // Refused when the file's last read failed and its replacing is not confirmed. A target
  // that is a link has the file it leads to replaced; a replaced file's permission bits stay.
  Status Open(QIODevice::OpenMode extra = {});
  QIODevice& device();
  // Puts the new content on the disk and renames it over the target (a write that failed
  // on the way fails it); the device is closed either way. Then removes what writes of the
  // target left under temporary names (RemoveLeftTemporaryFiles). beforeInPlace, when
  // given, runs right before the rename (an Unsynced file: before it waits); a failure it
  // returns drops the new content and is returned.
  Status Commit(const std::function<Status()>& beforeInPlace = {});
  // Drops the new content: the target stays as it was.
  void Cancel();
  bool isOpen() const;

 private:
  Status OpenUnsynced(QIODevice::OpenMode extra);
  Status CommitUnsynced(const std::function<Status()>& beforeInPlace);

  QString target_;
  QString final_;  // the file the new content replaces: target_, or the file its links lead to
  bool directFallback_ = false;
  bool direct_ = false;  // written in place (DirectWrite)
  bool unsynced_ = false;
  QFile file_;    // the new content: under temp_, or the final file itself when direct_
  QString temp_;  // the temporary name while one is written
  bool watched_ = false;  // its folder was watched before it was written
};

// A file of an UnsyncedRun whose content is made on another thread. Prepare, on the run's
// thread before the content is written, checks what SafeFile::Open checks; Write, on any
// thread, puts the content in a new file beside the target; Commit, on the run's thread,
// has it wait for the run's sync as a committed Unsynced file does (outside a run it takes
// its place at once). A file written and never committed is removed.
class BesideFile {
 public:
  explicit BesideFile(const QString& path) : target_(path) {}
  ~BesideFile();
  BesideFile(const BesideFile&) = delete;
  BesideFile& operator=(const BesideFile&) = delete;

  Status Prepare();
  Status Write(const QByteArray& bytes);
  Status Commit();

 private:
  QString target_;
  QString temp_;  // the content written, not yet committed
  bool watched_ = false;  // its folder was watched before it was written
};

// While one lives, Unsynced files committed wait on their temporary names for
// SyncUnsyncedFiles: a crash in the middle of a run leaves each file old or new, never cut
// short. Runs may nest; the last to end puts what still waits in place, and then removes
// what ended runs left in the folders its files went to (RemoveLeftTemporaryFilesIn).
class UnsyncedRun {
 public:
  UnsyncedRun();
  ~UnsyncedRun();
  UnsyncedRun(const UnsyncedRun&) = delete;
  UnsyncedRun& operator=(const UnsyncedRun&) = delete;
};

// True while an UnsyncedRun lives.
bool InUnsyncedRun();

// While one lives, the files of its folder change together or not at all: a file a SafeFile
// or a BesideFile writes there waits beside its target (as an Unsynced file of a run waits),
// a removal asked there through RemoveFile waits too, and a sync of the run's files leaves
// them waiting. Commit puts the new files on the disk and in place, then makes the removals
// of the files no new file replaced; one that cannot be put in place puts the others back.
// A run that ends without Commit drops what waits: the folder stays as it was. A run inside
// another leaves the commit to the outermost.
class FolderRun {
 public:
  explicit FolderRun(const QString& folder);
  ~FolderRun();
  FolderRun(const FolderRun&) = delete;
  FolderRun& operator=(const FolderRun&) = delete;

  // The first file that could not be put on the disk or in place is named in failedPath.
  Status Commit(QString* failedPath = nullptr);

 private:
  UnsyncedRun run_;
  bool outermost_;
};

// True when path lies in the folder of a live FolderRun.
bool InFolderRun(const QString& path);

// Removes the file (one already gone is no error); in a FolderRun's folder the removal
// waits for the run's commit, and a new file waiting there is dropped.
Status RemoveFile(const QString& path);

// Where the newest content of path can be read: the temporary name of a file that waits
// for its run, else the path itself.
QString ContentPath(const QString& path);

// Puts every Unsynced file committed since the last call on the disk (its data, then the
// new name of one waiting, then each folder once). A file that could not be put on the
// disk or in place leaves its old file as it was; the first such file is named in
// failedPath and its error returned, the others are still put in place. While a FolderRun
// lives it does nothing: the run's commit does it. Outside a run it then removes what ended
// runs left in the folders its files went to, as a run's end does.
Status SyncUnsyncedFiles(QString* failedPath = nullptr);

// True when path is a file (and no FolderRun waits to remove it), or an Unsynced file waits
// to be put there at the run's end.
bool IsFileOrWaiting(const QString& path);

// A file that waits for the run's end is put on the disk and in place now, so that it can
// be read under its name; any other path, and a file of a FolderRun, is left alone.
Status SettleUnsyncedFile(const QString& path);

// The program's own naming of files beside a target, the clean-up of what ended writers left
// under it, and a new file written whole (platform/ownfiles.h).
using platform::LeftByEndedWriter;
using platform::LeftFiles;
using platform::OwnName;
using platform::OwnPathFor;
using platform::ParseOwnName;
using platform::RemoveLeftTemporaryFiles;
using platform::RemoveLeftTemporaryFilesIn;
using platform::SyncFolderOf;
using platform::TemporaryPathFor;
using platform::WriteNewFile;

// Replaces the file with what the writer puts out, through a SafeFile.
Status WriteFileSafely(const QString& path, const std::function<Status(QIODevice&)>& writer,
                       SafeFile::Fallback fallback = SafeFile::Fallback::None,
                       SafeFile::Sync sync = SafeFile::Sync::Synced);

// Copies a file whole to a target through a SafeFile. The target's permission bits are a
// new file's (or the replaced file's), or with FromSource the source's: a copied program
// or script stays runnable. beforeInPlace, when given, runs once the copy is written whole,
// just before it takes the target's place; a failure it returns leaves the target as it was.
enum class CopyPermissions { Default, FromSource };
Status SafeCopy(const QString& source, const QString& target,
                CopyPermissions permissions = CopyPermissions::Default,
                const std::function<Status()>& beforeInPlace = {});

// Writes all the bytes, or says why not.
Status WriteAll(QIODevice& out, const QByteArray& bytes);

// Appends the bytes to the file, which must exist, and puts them on the disk: all of them or,
// when a write or the sync fails, none (what went in part is taken back) and why not.
Status AppendWhole(const QString& path, const QByteArray& bytes);

// A device, open for writing, for writers that do not look at what their writes return (Qt's
// PDF engine): each write goes whole to out (WriteAll), and once one fails so does every
// later one, so a piece lost in the middle cannot go unseen. Failure() is the first failure.
class CheckedWrites : public QIODevice {
 public:
  explicit CheckedWrites(QIODevice& out);
  const Status& Failure() const { return failure_; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override;

 private:
  QIODevice& out_;
  Status failure_;
};

// Told the path of every file a SafeFile put in place, in the order they were put (the
// developers' tool lists what a web-site build wrote); an empty function tells nobody.
void SetWrittenFileObserver(std::function<void(const QString& path)> observer);
// Where the environment names a folder in BRACKORA_WRITTEN_FILES (the tests set it; it is
// read once), a copy of every file put in place is kept there with a line in the folder's
// "journal" (tests/support/savedpools.h); without it nothing more is done.

// A system error (errno) as the messages report it: the error number of the same meaning
// (61 disk full, 70 permission denied, 76 path not found, 53 file not found, ...) with the
// system's own text after the meaning. path tells a missing folder from a missing file.
Status SystemErrorStatus(int systemError, const QString& path = {});
// The error of a failed file operation. Call it right after the operation that failed: it
// takes the system's error number from errno, and the device's error kind without one.
Status FileErrorStatus(const QFileDevice& file);

// ---- files that could not be read ----

// The read of path failed: failure says what went wrong (it goes to the error log in an
// unattended run; "" when the reader logged it already); question and title are what the manager is asked before the file is
// replaced ("" for the usual question naming the file).
void MarkUnreadFile(const QString& path, const QString& failure, const QString& question = {},
                    const QString& title = {});
// A read of path succeeded: it may be written again.
void MarkFileRead(const QString& path);
bool IsUnreadFile(const QString& path);
// Ok when the file may be written: it is not marked, or the manager agreed to replace it
// (the mark is then cleared). Otherwise an error, logged in an unattended run.
Status ConfirmReplacing(const QString& path);

}  // namespace core
