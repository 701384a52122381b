// The one save policy: whole files through a temporary file, their error numbers, and the
// guard that keeps a file which could not be read from being written over.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <cerrno>
#include <thread>
#include <unistd.h>

#include "core/codec.h"
#include "core/feedback.h"
#include "core/paths.h"
#include "core/safefile.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/state.h"
#include "tests/support/bytes.h"
#include "tests/support/support.h"

using testsupport::answerer;

namespace {

core::Status WriteText(const QString& path, const QByteArray& bytes) {
  return core::WriteFileSafely(path, [&](QIODevice& out) { return core::WriteAll(out, bytes); });
}

TEST(SafeFile, FailuresLeaveTheOldFileAndSayWhy) {
  testsupport::TempDir dir;
  const QString path = dir.file("list.dat");
  testsupport::WriteBytes(path, "old");
  const core::Status refused =
      core::WriteFileSafely(path, [](QIODevice&) { return core::Status::Error(57, QStringLiteral("Device I/O error")); });
  EXPECT_EQ(refused.Number, 57);
  EXPECT_EQ(testsupport::ReadBytes(path), "old");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"list.dat"}) << "no temporary file is left";

  const core::Status noFolder = WriteText(dir.file("missing/list.dat"), "new");
  EXPECT_EQ(core::ErrorTail(noFolder), "Error: 76/Path not found (No such file or directory)");
  core::SafeFile plain(dir.file("missing/list.dat"));
  EXPECT_EQ(plain.Open().Number, 76) << "the class and the helper report alike";

  ASSERT_TRUE(WriteText(path, "new").ok());
  EXPECT_EQ(testsupport::ReadBytes(path), "new");
}

// A copy keeps the source's permission bits when asked, whatever the target held before; a
// plain copy keeps a replaced file's bits and gives a new one the usual bits.
TEST(SafeFile, ACopyTakesTheSourcesPermissionsWhenAsked) {
  using P = QFileDevice::Permission;
  const QFileDevice::Permissions program = P::ReadOwner | P::WriteOwner | P::ExeOwner | P::ReadGroup | P::ExeGroup |
                                           P::ReadOther | P::ExeOther;
  const QFileDevice::Permissions privateScript = P::ReadOwner | P::WriteOwner | P::ExeOwner;
  const QFileDevice::Permissions data = P::ReadOwner | P::WriteOwner | P::ReadGroup | P::ReadOther;
  const QFileDevice::Permissions kAll = program | P::WriteGroup | P::WriteOther;
  const struct {
    const char* name;
    QFileDevice::Permissions source;
    bool targetExists;
    QFileDevice::Permissions targetBefore;
    core::CopyPermissions mode;
    QFileDevice::Permissions expected;
  } kCases[] = {
      {"program, new target", program, false, {}, core::CopyPermissions::FromSource, program},
      {"program over a data file", program, true, data, core::CopyPermissions::FromSource, program},
      {"private script", privateScript, false, {}, core::CopyPermissions::FromSource, privateScript},
      {"data file over a program", data, true, program, core::CopyPermissions::FromSource, data},
      {"plain copy over a program", data, true, program, core::CopyPermissions::Default, program},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    const QString source = dir.file("source");
    const QString target = dir.file("target");
    testsupport::WriteBytes(source, "#!/bin/sh\n");
    ASSERT_TRUE(QFile::setPermissions(source, c.source));
    if (c.targetExists) {
      testsupport::WriteBytes(target, "old");
      ASSERT_TRUE(QFile::setPermissions(target, c.targetBefore));
    }
    ASSERT_TRUE(core::SafeCopy(source, target, c.mode).ok());
    EXPECT_EQ(testsupport::ReadBytes(target), QByteArray("#!/bin/sh\n"));
    EXPECT_EQ(QFile::permissions(target) & kAll, c.expected);
  }
}

// Files written by the thousand take their place when committed and are put on the disk
// together afterwards, also when a folder of them is gone by then.
TEST(SafeFile, UnsyncedFilesAreInPlaceAtCommitAndSyncedTogether) {
  testsupport::TempDir dir;
  const QString kept = dir.file("kept/page.html");
  const QString gone = dir.file("gone/page.html");
  ASSERT_TRUE(QDir().mkpath(dir.file("kept")) && QDir().mkpath(dir.file("gone")));
  for (const QString& path : {kept, gone}) {
    core::SafeFile file(path, core::SafeFile::Fallback::None, core::SafeFile::Sync::Unsynced);
    ASSERT_TRUE(file.Open().ok());
    ASSERT_TRUE(core::WriteAll(file.device(), "<html>\r\n").ok());
    ASSERT_TRUE(file.Commit().ok());
    EXPECT_EQ(testsupport::ReadBytes(path), QByteArray("<html>\r\n"));
  }
  ASSERT_TRUE(QDir(dir.file("gone")).removeRecursively());
  EXPECT_TRUE(core::SyncUnsyncedFiles().ok());
  EXPECT_TRUE(core::SyncUnsyncedFiles().ok());  // nothing left to sync
  EXPECT_EQ(QDir(dir.file("kept")).entryList(QDir::Files), QStringList{"page.html"});
}

core::Status CommitUnsynced(const QString& path, const QByteArray& bytes) {
  core::SafeFile file(path, core::SafeFile::Fallback::None, core::SafeFile::Sync::Unsynced);
  if (core::Status s = file.Open(); !s.ok()) return s;
  if (core::Status s = core::WriteAll(file.device(), bytes); !s.ok()) return s;
  return file.Commit();
}

// The program's temporary files in the folder: hidden ones.
QStringList TemporaryFiles(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden);
}

// Within a run, committed files wait on their temporary names: the old files stay until
// the run's sync puts the new ones on the disk and in place; a file written twice takes
// its last content; one settled ahead is in place at once.
TEST(SafeFile, UnsyncedFilesOfARunTakeTheirPlaceAtItsSync) {
  testsupport::TempDir dir;
  const QString replaced = dir.file("replaced.html");
  const QString twice = dir.file("twice.html");
  const QString settled = dir.file("settled.html");
  testsupport::WriteBytes(replaced, "old");
  {
    const core::UnsyncedRun run;
    EXPECT_TRUE(core::InUnsyncedRun());
    ASSERT_TRUE(CommitUnsynced(replaced, "new").ok());
    ASSERT_TRUE(CommitUnsynced(twice, "first").ok());
    ASSERT_TRUE(CommitUnsynced(twice, "second").ok());
    ASSERT_TRUE(CommitUnsynced(settled, "settled").ok());
    EXPECT_EQ(testsupport::ReadBytes(replaced), "old");
    EXPECT_FALSE(QFile::exists(twice));
    EXPECT_TRUE(core::IsFileOrWaiting(twice));
    EXPECT_TRUE(core::IsFileOrWaiting(replaced));
    EXPECT_FALSE(core::IsFileOrWaiting(dir.file("never.html")));
    EXPECT_EQ(TemporaryFiles(dir.path()).size(), 3);

    ASSERT_TRUE(core::SettleUnsyncedFile(settled).ok());
    EXPECT_EQ(testsupport::ReadBytes(settled), "settled");
    EXPECT_TRUE(core::SettleUnsyncedFile(dir.file("never.html")).ok());

    QString failed;
    EXPECT_TRUE(core::SyncUnsyncedFiles(&failed).ok());
    EXPECT_EQ(failed, QString());
  }
  EXPECT_FALSE(core::InUnsyncedRun());
  EXPECT_EQ(testsupport::ReadBytes(replaced), "new");
  EXPECT_EQ(testsupport::ReadBytes(twice), "second");
  EXPECT_EQ(TemporaryFiles(dir.path()), QStringList());
}

// A run cut short before its sync still puts what it committed in place when it ends; a
// file that cannot take its place is named, keeps its old self, and the others still go.
TEST(SafeFile, ARunsFilesGoInPlaceAtItsEndAndOneThatCannotIsNamed) {
  testsupport::TempDir dir;
  const QString page = dir.file("page.html");
  {
    const core::UnsyncedRun run;
    const core::UnsyncedRun inner;  // runs nest: the outer one's end puts them in place
    ASSERT_TRUE(CommitUnsynced(page, "cut short").ok());
  }
  EXPECT_EQ(testsupport::ReadBytes(page), "cut short");

  const QString blocked = dir.file("blocked.html");
  ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/inside")));  // a folder no file can replace
  const QString after = dir.file("after.html");
  const core::UnsyncedRun run;
  ASSERT_TRUE(CommitUnsynced(page, "new").ok());
  ASSERT_TRUE(CommitUnsynced(blocked, "blocked").ok());
  ASSERT_TRUE(CommitUnsynced(after, "after").ok());
  QString failed;
  const core::Status synced = core::SyncUnsyncedFiles(&failed);
  EXPECT_FALSE(synced.ok());
  EXPECT_EQ(failed, blocked);
  EXPECT_TRUE(QFileInfo(blocked).isDir());
  EXPECT_EQ(testsupport::ReadBytes(page), "new");
  EXPECT_EQ(testsupport::ReadBytes(after), "after");
  EXPECT_EQ(TemporaryFiles(dir.path()), QStringList());
  EXPECT_TRUE(core::SyncUnsyncedFiles().ok()) << "nothing is left to put in place";
}

int OpenDescriptors() { return static_cast<int>(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size()); }

// A run of many files in two folders (the size at which the file system is synced, not
// each file): each file takes its last content, one that cannot take its place is named
// and the others still go, and the run holds no descriptor once it has ended.
TEST(SafeFile, ARunOfManyFilesGoesInPlaceTogetherAndKeepsNoDescriptor) {
  testsupport::TempDir dir;
  ASSERT_TRUE(QDir().mkpath(dir.file("pages")) && QDir().mkpath(dir.file("copies")));
  const QString blocked = dir.file("pages/blocked.html");
  ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/inside")));
  const int before = OpenDescriptors();
  constexpr int kFiles = 150;
  {
    const core::UnsyncedRun run;
    for (int i = 0; i < kFiles; ++i) {
      const QByteArray n = QByteArray::number(i);
      ASSERT_TRUE(CommitUnsynced(dir.file(QStringLiteral("pages/%1.html").arg(i)), "first " + n).ok());
      ASSERT_TRUE(CommitUnsynced(dir.file(QStringLiteral("copies/%1.pdf").arg(i)), "copy " + n).ok());
    }
    ASSERT_TRUE(CommitUnsynced(dir.file("pages/7.html"), "second 7").ok());
    ASSERT_TRUE(CommitUnsynced(blocked, "blocked").ok());
    QString failed;
    EXPECT_FALSE(core::SyncUnsyncedFiles(&failed).ok());
    EXPECT_EQ(failed, blocked);
    EXPECT_EQ(OpenDescriptors(), before) << "the sync lets its folders go";
    ASSERT_TRUE(CommitUnsynced(dir.file("pages/late.html"), "late").ok());
  }
  EXPECT_EQ(OpenDescriptors(), before) << "the run's end lets its folders go";
  EXPECT_EQ(testsupport::ReadBytes(dir.file("pages/late.html")), "late");
  EXPECT_EQ(testsupport::ReadBytes(dir.file("pages/7.html")), "second 7");
  for (int i = 0; i < kFiles; i += 37) {
    if (i != 7) { EXPECT_EQ(testsupport::ReadBytes(dir.file(QStringLiteral("pages/%1.html").arg(i))), "first " + QByteArray::number(i)); }
    EXPECT_EQ(testsupport::ReadBytes(dir.file(QStringLiteral("copies/%1.pdf").arg(i))), "copy " + QByteArray::number(i));
  }
  EXPECT_EQ(QDir(dir.file("copies")).entryList(QDir::Files).size(), kFiles);
  EXPECT_EQ(TemporaryFiles(dir.file("pages")) + TemporaryFiles(dir.file("copies")), QStringList());
  EXPECT_TRUE(QFileInfo(blocked).isDir());
}

// A run's file written on another thread: it waits beside its target for the run's sync
// as a committed file does, and takes its place with the run's other files. One written
// and never committed, or one whose folder is gone, leaves nothing behind.
TEST(SafeFile, AFileWrittenOnAnotherThreadWaitsForTheRunsSync) {
  testsupport::TempDir dir;
  const QString page = dir.file("page.pdf");
  const QString dropped = dir.file("dropped.pdf");
  testsupport::WriteBytes(page, "old");
  testsupport::WriteBytes(dropped, "kept");
  {
    const core::UnsyncedRun run;
    core::BesideFile file(page);
    ASSERT_TRUE(file.Prepare().ok());
    core::Status written;
    std::thread([&] { written = file.Write("new"); }).join();
    ASSERT_TRUE(written.ok());
    ASSERT_TRUE(file.Commit().ok());
    EXPECT_EQ(testsupport::ReadBytes(page), "old") << "in place only at the run's sync";
    EXPECT_TRUE(core::IsFileOrWaiting(page));
    {
      core::BesideFile never(dropped);
      ASSERT_TRUE(never.Prepare().ok());
      ASSERT_TRUE(never.Write("lost").ok());
    }
    core::BesideFile nowhere(dir.file("gone/page.pdf"));
    ASSERT_TRUE(nowhere.Prepare().ok());
    EXPECT_EQ(nowhere.Write("lost").Number, 76);
    EXPECT_FALSE(nowhere.Commit().ok());
    EXPECT_TRUE(core::SyncUnsyncedFiles().ok());
  }
  EXPECT_EQ(testsupport::ReadBytes(page), "new");
  EXPECT_EQ(testsupport::ReadBytes(dropped), "kept");
  EXPECT_EQ(TemporaryFiles(dir.path()), QStringList());
}

// The files of a folder as they stand, hidden ones (a temporary file) too.
QMap<QString, QByteArray> FilesOf(const QString& folder) {
  QMap<QString, QByteArray> files;
  for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
    files.insert(name, testsupport::ReadBytes(QDir(folder).filePath(name)));
  }
  return files;
}

// A folder whose files change together: every file written there in the run, synced or
// not, and every removal asked there, waits for the run's commit; one that ends without it
// leaves the folder as it was, while a file of another folder still takes its place.
TEST(SafeFile, AFolderRunChangesItsFolderAtItsCommitOrNotAtAll) {
  for (const bool commit : {false, true}) {
    SCOPED_TRACE(commit ? "committed" : "ended without a commit");
    testsupport::TempDir dir;
    const QString site = dir.file("site");
    ASSERT_TRUE(QDir().mkpath(site));
    const QDir folder(site);
    testsupport::WriteBytes(folder.filePath("page.html"), "old page");
    testsupport::WriteBytes(folder.filePath("stale.html"), "old stale");
    testsupport::WriteBytes(folder.filePath("rewritten.html"), "old rewritten");
    testsupport::WriteBytes(dir.file("source.css"), "copied");
    const QMap<QString, QByteArray> before = FilesOf(site);
    const QString elsewhere = dir.file("elsewhere.html");
    {
      core::FolderRun run(site + QStringLiteral("/"));
      EXPECT_TRUE(core::RemoveFile(folder.filePath("stale.html")).ok());
      EXPECT_TRUE(core::RemoveFile(folder.filePath("rewritten.html")).ok());
      EXPECT_FALSE(core::IsFileOrWaiting(folder.filePath("stale.html"))) << "removed, for what the run sees";
      ASSERT_TRUE(CommitUnsynced(folder.filePath("page.html"), "new page").ok());
      ASSERT_TRUE(CommitUnsynced(folder.filePath("rewritten.html"), "new rewritten").ok());
      ASSERT_TRUE(WriteText(folder.filePath("synced.html"), "new synced").ok());
      ASSERT_TRUE(core::SafeCopy(dir.file("source.css"), folder.filePath("copy.css")).ok());
      ASSERT_TRUE(CommitUnsynced(elsewhere, "elsewhere").ok());
      EXPECT_TRUE(core::SyncUnsyncedFiles().ok());
      EXPECT_TRUE(core::SettleUnsyncedFile(folder.filePath("page.html")).ok());
      EXPECT_TRUE(core::IsFileOrWaiting(folder.filePath("rewritten.html")));
      EXPECT_EQ(testsupport::ReadBytes(core::ContentPath(folder.filePath("page.html"))), "new page");
      EXPECT_EQ(core::ContentPath(folder.filePath("stale.html")), folder.filePath("stale.html"));
      EXPECT_EQ(FilesOf(site).value("page.html"), "old page") << "nothing in place before the commit";
      if (commit) { EXPECT_TRUE(run.Commit().ok()); }
    }
    EXPECT_EQ(testsupport::ReadBytes(elsewhere), "elsewhere");
    if (!commit) {
      EXPECT_EQ(FilesOf(site), before);
      continue;
    }
    EXPECT_EQ(FilesOf(site), (QMap<QString, QByteArray>{{"page.html", "new page"},
                                                        {"rewritten.html", "new rewritten"},
                                                        {"synced.html", "new synced"},
                                                        {"copy.css", "copied"}}));
  }
}

// A commit that cannot put one of its files in place puts back the ones it had put, and
// names the file; the folder is as it was.
TEST(SafeFile, AFolderRunsCommitThatFailsPartWayPutsTheOldFilesBack) {
  testsupport::TempDir dir;
  const QString site = dir.file("site");
  ASSERT_TRUE(QDir().mkpath(site));
  const QDir folder(site);
  testsupport::WriteBytes(folder.filePath("a.html"), "old a");
  testsupport::WriteBytes(folder.filePath("stale.html"), "old stale");
  const QString blocked = folder.filePath("blocked.html");
  ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/inside")));  // a folder no file can replace
  const QMap<QString, QByteArray> before = FilesOf(site);
  QString failed;
  core::Status committed;
  {
    core::FolderRun run(site);
    ASSERT_TRUE(core::RemoveFile(folder.filePath("stale.html")).ok());
    ASSERT_TRUE(CommitUnsynced(folder.filePath("a.html"), "new a").ok());
    ASSERT_TRUE(CommitUnsynced(folder.filePath("new.html"), "new").ok());
    ASSERT_TRUE(CommitUnsynced(blocked, "blocked").ok());
    ASSERT_TRUE(CommitUnsynced(folder.filePath("z.html"), "new z").ok());
    committed = run.Commit(&failed);
  }
  EXPECT_FALSE(committed.ok());
  EXPECT_EQ(failed, blocked);
  EXPECT_EQ(FilesOf(site), before);
  EXPECT_TRUE(QFileInfo(blocked).isDir());
}

TEST(SafeFile, ASystemErrorIsReportedWithTheNumberOfItsMeaningAndTheSystemsText) {
  testsupport::TempDir dir;
  const struct Case {
    const char* name;
    int error;
    QString path;
    const char* tail;
  } kCases[] = {
      {"disk full", ENOSPC, {}, "Error: 61/Disk full (No space left on device)"},
      {"quota", EDQUOT, {}, "Error: 61/Disk full (Disk quota exceeded)"},
      {"file past its size limit", EFBIG, {}, "Error: 61/Disk full (File too large)"},
      {"no right to write", EACCES, {}, "Error: 70/Permission denied"},
      {"read-only file system", EROFS, {}, "Error: 70/Permission denied (Read-only file system)"},
      {"missing folder", ENOENT, dir.file(QStringLiteral("gone/list.dat")),
       "Error: 76/Path not found (No such file or directory)"},
      {"missing file", ENOENT, dir.file(QStringLiteral("list.dat")), "Error: 53/File not found (No such file or directory)"},
      {"a file where a folder should be", ENOTDIR, {}, "Error: 76/Path not found (Not a directory)"},
      {"too many open files", EMFILE, {}, "Error: 67/Too many files (Too many open files)"},
      {"hardware", EIO, {}, "Error: 57/Device I/O error (Input/output error)"},
      {"anything else", EOPNOTSUPP, {}, "Error: 75/Path/File access error (Operation not supported)"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(core::ErrorTail(core::SystemErrorStatus(c.error, c.path)), QString::fromLatin1(c.tail));
  }
}

// Root may write anywhere: while it lives, file access has an ordinary user's rights.
class OrdinaryUser {
 public:
  OrdinaryUser() : root_(geteuid() == 0) {
    if (root_) {
      EXPECT_EQ(seteuid(65534), 0);
    }
  }
  ~OrdinaryUser() {
    if (root_) {
      EXPECT_EQ(seteuid(0), 0);
    }
  }

 private:
  bool root_;
};

TEST(SafeFile, RealFailuresAreReportedByWhatTheSystemSaid) {
  QFile full(QStringLiteral("/dev/full"));
  ASSERT_TRUE(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
  EXPECT_EQ(core::ErrorTail(core::WriteAll(full, "bytes")), "Error: 61/Disk full (No space left on device)");

  testsupport::TempDir dir;
  const QString folder = dir.file(QStringLiteral("locked"));
  QDir().mkpath(folder);
  const QString path = folder + QStringLiteral("/list.dat");
  testsupport::WriteBytes(path, "old");
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  core::Status locked;
  {
    OrdinaryUser user;
    locked = WriteText(path, "new");
  }
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(core::ErrorTail(locked), "Error: 70/Permission denied");
  EXPECT_EQ(testsupport::ReadBytes(path), "old");

  const QString big = dir.file(QStringLiteral("big.dat"));
  testsupport::WriteBytes(big, "old");
  core::Status cut;
  {
    testsupport::FileSizeLimit limit(1000);
    cut = WriteText(big, QByteArray(5000, 'x'));
  }
  EXPECT_EQ(core::ErrorTail(cut), "Error: 61/Disk full (File too large)");
  EXPECT_EQ(testsupport::ReadBytes(big), "old");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"big.dat"})) << "no temporary file is left";
}

// A device that refuses one write, as a buffered file drops the piece it could not put out,
// and takes the writes after it again.
class OneWriteLost : public QIODevice {
 public:
  explicit OneWriteLost(int lost) : lost_(lost) { open(QIODevice::WriteOnly); }
  QByteArray Kept;

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    if (++writes_ == lost_) {
      setErrorString(QStringLiteral("No space left on device"));
      return -1;
    }
    Kept.append(data, size);
    return size;
  }

 private:
  int lost_;
  int writes_ = 0;
};

// A writer that does not look at what its writes return still has the lost piece seen: the
// failed write and every one after it fail, and the first failure is kept.
TEST(SafeFile, CheckedWritesKeepTheFirstFailureAndTakeNoWriteAfterIt) {
  for (int lost = 1; lost <= 3; ++lost) {
    SCOPED_TRACE(lost);
    OneWriteLost beneath(lost);
    core::CheckedWrites checked(beneath);
    for (const char* piece : {"one ", "two ", "three"}) checked.write(piece);
    EXPECT_EQ(core::ErrorTail(checked.Failure()), "Error: 57/No space left on device");
    EXPECT_EQ(beneath.Kept, QByteArray("one two ").left(4 * (lost - 1)));
  }
  OneWriteLost whole(0);
  core::CheckedWrites checked(whole);
  EXPECT_EQ(checked.write("one two three"), 13);
  EXPECT_TRUE(checked.Failure().ok());
  EXPECT_EQ(whole.Kept, QByteArray("one two three"));
}

// A write replaces the file a link leads to and the link stays; a writer that does not look
// at its writes still has a failed one fail the commit; a folder that takes no new file has
// a file of its that may be written written in place, when the writer allows it. A commit
// removes what writes of its file left under temporary names, and nothing else.
TEST(SafeFile, AWriteKeepsLinksCatchesEveryFailureAndRemovesWhatWritesOfItsFileLeft) {
  testsupport::TempDir dir;
  const QString real = dir.file("real/list.dat");
  const QString link = dir.file("list.dat");
  testsupport::WriteBytes(real, "old");
  ASSERT_TRUE(QFile::link(real, link));
  ASSERT_TRUE(WriteText(link, "new").ok());
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(testsupport::ReadBytes(real), "new");
  EXPECT_EQ(TemporaryFiles(dir.path()) + TemporaryFiles(dir.file("real")), QStringList());

  const QString big = dir.file("big.dat");
  testsupport::WriteBytes(big, "old");
  {
    testsupport::FileSizeLimit limit(1000);
    EXPECT_EQ(core::WriteFileSafely(big, [](QIODevice& out) {
      out.write(QByteArray(5000, 'x'));  // its failure not looked at
      return core::Status::Ok();
    }).Number, 61);
  }
  EXPECT_EQ(testsupport::ReadBytes(big), "old");
  EXPECT_EQ(TemporaryFiles(dir.path()), QStringList());

  const QString folder = dir.file("locked");
  const QString open = folder + QStringLiteral("/open.dat");
  testsupport::WriteBytes(open, "old");
  ASSERT_TRUE(QFile::setPermissions(open, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther |
                                              QFileDevice::WriteOther));
  core::Status plain;
  core::Status inPlace;
  {
    testsupport::ReadOnlyFolder locked(folder);
    plain = WriteText(open, "plain");
    inPlace = core::WriteFileSafely(open, [](QIODevice& out) { return core::WriteAll(out, "in place"); },
                                    core::SafeFile::Fallback::DirectWrite);
  }
  EXPECT_EQ(plain.Number, 70);
  EXPECT_TRUE(inPlace.ok()) << core::ErrorTail(inPlace).toStdString();
  EXPECT_EQ(testsupport::ReadBytes(open), "in place");

  const qint64 ended = testsupport::kEndedProcessId;
  const auto left = [&](const QString& name, qint64 pid) {
    return dir.file(QStringLiteral(".%1.~%2-1.tmp").arg(name).arg(pid));
  };
  const QStringList removed{left("big.dat", ended)};
  const QStringList kept{left("big.dat.entries", ended), left("big.dat", 1), left("other.dat", ended),
                         dir.file("big.dat.AbCdEf"), dir.file(".big.dat.~1-x.tmp")};
  for (const QString& path : removed + kept) testsupport::WriteBytes(path, "left");
  ASSERT_TRUE(WriteText(big, "new").ok());
  EXPECT_FALSE(QFileInfo::exists(removed.front()));
  for (const QString& path : kept) EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
}

// A name as long as a folder entry's may be: its temporary name is cut to fit, so every file
// whose name fits is written, and the clean-ups still know what ended writes of it left.
TEST(SafeFile, AFileWhoseNameFitsIsWrittenAndItsCutLeftoversKnown) {
  testsupport::TempDir dir;
  const struct {
    const char* name;
    QString fileName;
  } kCases[] = {
      {"255 bytes of ASCII", QString(251, QLatin1Char('p')) + ".bk"},
      {"254 bytes of two-byte letters", QString(124, QChar(0xE9)) + "x.bk" + QString(1, QChar(0xE9))},
      {"a four-byte letter at the cut", QString::fromUcs4(std::u32string(61, U'\U0001F600').c_str(), 61) + "abc.bk" +
                                            QString(3, QLatin1Char('z'))},
  };
  const qint64 ended = testsupport::kEndedProcessId;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_LE(QFile::encodeName(c.fileName).size(), 255);
    const QString path = dir.file(c.fileName);
    testsupport::WriteBytes(path, "old");
    const QString temporary = core::TemporaryPathFor(path);
    EXPECT_LE(QFile::encodeName(QFileInfo(temporary).fileName()).size(), 255);
    EXPECT_TRUE(QFileInfo(temporary).fileName().startsWith("." + c.fileName.left(20)));
    // What an ended process left under the name cut to fit, and one of a name that shares no
    // start.
    const QString tail = QStringLiteral(".~%1-1.tmp").arg(ended);
    QString part = c.fileName;
    while (QFile::encodeName("." + part + tail).size() > 255) part.chop(part.back().isLowSurrogate() ? 2 : 1);
    ASSERT_NE(part, c.fileName);
    const QString left = dir.file("." + part + tail);
    testsupport::WriteBytes(left, "left");
    const QString other = dir.file(".q" + QFileInfo(left).fileName().mid(2));
    testsupport::WriteBytes(other, "someone else's");
    ASSERT_TRUE(WriteText(path, "new").ok()) << c.name;
    EXPECT_EQ(testsupport::ReadBytes(path), "new");
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_TRUE(QFileInfo::exists(other));
    QFile::remove(other);
  }
}

// A run that wrote into a folder removes what ended runs left there under temporary names,
// whatever file they were written for; the rest stays, and so does what a live run writes.
TEST(SafeFile, AFolderCleanUpRemovesOnlyWhatEndedWritersLeft) {
  testsupport::TempDir dir;
  const qint64 ended = testsupport::kEndedProcessId;
  const auto own = [&](const QString& name, qint64 pid, const char* ending = ".tmp") {
    return dir.file(QStringLiteral(".%1.~%2-7%3").arg(name).arg(pid).arg(ending));
  };
  const QStringList removed{own("standings.html", ended), own("index.html", ended), own("x", ended)};
  const QStringList kept{own("live.html", 1),          own("held.bk.mailing", ended, ".held"),
                         dir.file("page.html.~1-1.tmp"), dir.file(".page.html.~x-1.tmp"),
                         dir.file("notes.tmp"),          own("", ended)};
  for (const QString& path : removed + kept) testsupport::WriteBytes(path, "left");
  ASSERT_TRUE(QDir().mkpath(own("folder.html", ended)));
  ASSERT_TRUE(QFile::link(dir.file("notes.tmp"), own("link.html", ended)));
  core::RemoveLeftTemporaryFilesIn(dir.path());
  for (const QString& path : removed) EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
  for (const QString& path : kept) EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
  EXPECT_TRUE(QFileInfo(own("folder.html", ended)).isDir());
  EXPECT_TRUE(QFileInfo(own("link.html", ended)).isSymLink());
}

// A run's files are never written synced, so the clean-up of a synced write never sees what
// a killed run left: once the last run ends, what ended runs left in each folder its files
// went to goes. A folder it did not write in keeps theirs, and so does one whose FolderRun
// ended without its commit; outside a run, the sync that puts the files on the disk does it.
TEST(SafeFile, TheLastRunsEndRemovesWhatEndedRunsLeftWhereItsFilesWent) {
  testsupport::TempDir dir;
  const qint64 ended = testsupport::kEndedProcessId;
  const auto left = [&](const char* folder) {
    const QString path = dir.file(QStringLiteral("%1/.page.html.~%2-3.tmp").arg(QLatin1String(folder)).arg(ended));
    testsupport::WriteBytes(path, "left");
    return path;
  };
  const auto index = [&](const char* folder) { return dir.file(QStringLiteral("%1/index.html").arg(QLatin1String(folder))); };
  const QString written = left("written"), untouched = left("untouched"), dropped = left("dropped"),
                committed = left("committed");
  {
    const core::UnsyncedRun run;
    {
      const core::UnsyncedRun inner;
      ASSERT_TRUE(CommitUnsynced(index("written"), "new").ok());
      EXPECT_TRUE(core::SyncUnsyncedFiles().ok());
    }
    EXPECT_TRUE(QFileInfo::exists(written)) << "removed while a run still lives";
    {
      core::FolderRun build(dir.file("dropped"));
      ASSERT_TRUE(CommitUnsynced(index("dropped"), "new").ok());
    }
    core::FolderRun build(dir.file("committed"));
    ASSERT_TRUE(CommitUnsynced(index("committed"), "new").ok());
    EXPECT_TRUE(build.Commit().ok());
  }
  EXPECT_FALSE(QFileInfo::exists(written));
  EXPECT_TRUE(QFileInfo::exists(untouched));
  EXPECT_TRUE(QFileInfo::exists(dropped));
  EXPECT_FALSE(QFileInfo::exists(committed));
  EXPECT_EQ(testsupport::ReadBytes(index("committed")), "new");

  const QString later = left("later");
  ASSERT_TRUE(CommitUnsynced(index("later"), "new").ok());
  EXPECT_TRUE(QFileInfo::exists(later)) << "removed before its files went to the disk";
  EXPECT_TRUE(core::SyncUnsyncedFiles().ok());
  EXPECT_FALSE(QFileInfo::exists(later));
}

class UnreadFileTest : public ::testing::Test {
 protected:
  QString Log() const {
    return core::FromAnsi(testsupport::ReadBytes(core::AppFilePath(core::FILE_SCHEDULE_ERRORS)));
  }
  void SetUp() override {
    core::state().LocalMode = true;
    testsupport::UseProgramFolder(dir.path());
    QDir().mkpath(core::state().ScheduleDataFolder);
    testsupport::WriteBytes(path, "what could not be read");
  }
  testsupport::TempDir dir;
  QString path = dir.file("folders.dat");
};

TEST_F(UnreadFileTest, AMarkedFileIsReplacedOnlyWithTheManagersYes) {
  core::MarkUnreadFile(path, QStringLiteral("folders.dat could not be read."));
  // Another spelling of the same path is the same file.
  EXPECT_TRUE(core::IsUnreadFile(dir.path() + "/./folders.dat"));
  answerer().ExpectQuestion(core::IDNO);
  EXPECT_EQ(WriteText(path, "new").Number, 75);
  EXPECT_EQ(testsupport::ReadBytes(path), "what could not be read");
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].prompt,
            path + " could not be read completely when it was loaded.  Saving now would replace it and lose what "
                   "could not be read.\n\nDo you want to replace it anyway?");
  EXPECT_EQ(answerer().Boxes()[0].buttons, core::MB_YESNO | core::MB_ICONQUESTION | core::MB_DEFBUTTON2);

  answerer().ExpectQuestion(core::IDYES);
  ASSERT_TRUE(WriteText(path, "new").ok());
  EXPECT_EQ(testsupport::ReadBytes(path), "new");
  EXPECT_FALSE(core::IsUnreadFile(path));
  ASSERT_TRUE(WriteText(path, "newer").ok()) << "the yes is not asked for again";
  EXPECT_TRUE(Log().isEmpty());
}

TEST_F(UnreadFileTest, AnUnattendedRunNeverReplacesAMarkedFileAndLogsWhy) {
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  core::MarkUnreadFile(path, QStringLiteral("folders.dat could not be read."));
  EXPECT_FALSE(WriteText(path, "new").ok());
  EXPECT_EQ(testsupport::ReadBytes(path), "what could not be read");
  EXPECT_TRUE(answerer().Boxes().empty());
  const QString log = Log();
  EXPECT_TRUE(log.contains(" - folders.dat could not be read.\r\n")) << log.toStdString();
  EXPECT_TRUE(log.contains(" - " + path + " was not written: it could not be read completely when it was loaded."))
      << log.toStdString();

  // Other files, and the same file once read again, are written as usual.
  EXPECT_TRUE(WriteText(dir.file("other.dat"), "x").ok());
  core::MarkFileRead(path);
  EXPECT_TRUE(WriteText(path, "new").ok());
}

// A local installation keeps everything in the program folder; its documents folder is
// made when a file is first saved there, not by reading the settings.
TEST(LocalDocumentsFolder, IsMadeOnlyWhenAFileIsSavedThere) {
  testsupport::TempDir dir;
  core::state().ProgramFolder = dir.path();
  core::ReadCommandLine(QStringLiteral("LOCAL"));
  core::ReadSettingsAtStartup();
  const QString documents = core::state().MyDocumentsFolder;
  ASSERT_EQ(documents, dir.file("MyDocuments"));
  EXPECT_FALSE(QFileInfo::exists(documents));
  ASSERT_TRUE(WriteText(documents + "/Office.bk", "pool").ok());
  EXPECT_EQ(testsupport::ReadBytes(documents + "/Office.bk"), "pool");
}

}  // namespace
