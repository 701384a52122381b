// The check that files kept beside a pool carry: a body read back only when its check
// line still matches, a damaged file set aside whole, and nothing but a regular file read.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <functional>
#include <vector>

#include "core/sidefile.h"
#include "tests/support/bytes.h"
#include "tests/support/support.h"

namespace {

TEST(SideFile, ABodyReadsBackOnlyWhileEveryByteIsAsWritten) {
  const QByteArray body = "first line\r\nsecond line\r\n";
  const QByteArray sealed = core::SealSideFile(body);
  ASSERT_EQ(core::UnsealSideFile(sealed), body);
  EXPECT_EQ(core::UnsealSideFile(core::SealSideFile({})), QByteArray());

  for (qsizetype at = 0; at < sealed.size(); ++at) {
    QByteArray changed = sealed;
    changed[at] = static_cast<char>(changed[at] ^ 0x01);
    EXPECT_FALSE(core::UnsealSideFile(changed)) << "byte " << at;
  }
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  const Case kCases[] = {
      {"no check line", body},
      {"cut short", sealed.left(sealed.size() - 1)},
      {"a line added after the check", sealed + "more\r\n"},
      {"a line added before the check", QByteArray("extra\r\n") + sealed},
      {"empty", {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(core::UnsealSideFile(c.bytes));
  }
}

TEST(SideFile, ADamagedFileIsSetAsideAndAGoodOneRead) {
  testsupport::TempDir dir;
  const QString path = dir.file("office.bk.mailing");
  EXPECT_EQ(core::ReadSideFile(path, 1024).Outcome, core::SideFileRead::Result::Missing);

  ASSERT_TRUE(core::WriteSideFile(path, "kept\r\n").ok());
  core::SideFileRead read = core::ReadSideFile(path, 1024);
  EXPECT_EQ(read.Outcome, core::SideFileRead::Result::Read);
  EXPECT_EQ(read.Body, "kept\r\n");
  EXPECT_TRUE(QFile::exists(path));

  QByteArray damaged = testsupport::ReadBytes(path);
  damaged[1] = 'X';
  testsupport::WriteBytes(path, damaged);
  testsupport::WriteBytes(core::SetAsidePathOf(path), "an older damaged copy");
  read = core::ReadSideFile(path, 1024);
  EXPECT_EQ(read.Outcome, core::SideFileRead::Result::SetAside);
  EXPECT_TRUE(read.Body.isEmpty());
  EXPECT_EQ(read.SetAsidePath, core::SetAsidePathOf(path) + ".2") << "the first free name";
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(testsupport::ReadBytes(read.SetAsidePath), damaged) << "the damaged file is kept whole";
  EXPECT_EQ(testsupport::ReadBytes(core::SetAsidePathOf(path)), "an older damaged copy") << "and the older one too";

  ASSERT_TRUE(core::WriteSideFile(path, QByteArray(2000, 'a')).ok());
  EXPECT_EQ(core::ReadSideFile(path, 1024).Outcome, core::SideFileRead::Result::SetAside)
      << "a file longer than any the program writes";
}

// Whether anything stands under the name, a link that leads nowhere too.
bool Stands(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// ReadSideFile in a child process: a read that waits for ever is ended by an alarm, one that
// never ends by a memory limit (its failed allocation ends the child, not the tests), so that
// either fails its case at once. The body read comes back through bodyFile.
struct ChildRead {
  int Outcome = -1;  // a SideFileRead::Result; -1 when the child was ended
  QString Ended;     // how it was ended
  QByteArray Body;
};
constexpr int kOutOfMemory = 100;
ChildRead ReadInChild(const QString& path, qint64 longest, const QString& bodyFile) {
  const pid_t child = fork();
  if (child == 0) {
    alarm(5);
    testsupport::LimitChildMemory(qint64{1} << 30);
    try {
      const core::SideFileRead read = core::ReadSideFile(path, longest);
      testsupport::WriteBytes(bodyFile, read.Body);
      _exit(static_cast<int>(read.Outcome));
    } catch (...) {
      _exit(kOutOfMemory);
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  ChildRead read;
  if (WIFEXITED(status) && WEXITSTATUS(status) == kOutOfMemory) {
    read.Ended = QStringLiteral("the read ran out of memory: it read without end");
  } else if (WIFEXITED(status)) {
    read.Outcome = WEXITSTATUS(status);
    read.Body = testsupport::ReadBytes(bodyFile);
  } else if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) {
    read.Ended = QStringLiteral("the read still waited after 5 seconds");
  } else {
    read.Ended = QStringLiteral("the read ended its process with signal %1").arg(WIFSIGNALED(status) ? WTERMSIG(status) : -1);
  }
  return read;
}

// Only a regular file is read, a link to one too, and never past the longest such a file
// may be: anything else under the name is set aside at once as a damaged file is, without a
// wait on a pipe or a read of a device that never ends.
TEST(SideFile, OnlyARegularFileIsReadAndAnythingElseSetAsideAtOnce) {
  using Result = core::SideFileRead::Result;
  constexpr qint64 kLongest = 1024;
  const QByteArray sealed = core::SealSideFile("kept\r\n");
  // A body that seals to exactly the longest file.
  const QByteArray longestBody = QByteArray(kLongest - core::SealSideFile({}).size() - 2, 'a') + "\r\n";
  ASSERT_EQ(core::SealSideFile(longestBody).size(), kLongest);
  struct Case {
    const char* name;
    std::function<bool(const QString& path, const QString& folder)> lay;
    Result outcome;
    QByteArray body;  // read, when Read
  };
  std::vector<Case> cases;
  for (const testsupport::NotAFile& thing : testsupport::kNotFiles) {
    cases.push_back({thing.Name, [&thing](const QString& path, const QString&) { return thing.Lay(path); }, Result::SetAside, {}});
  }
  const auto linkTo = [](const QByteArray& bytes) {
    return [bytes](const QString& path, const QString& folder) {
      testsupport::WriteBytes(folder + QStringLiteral("/real"), bytes);
      return QFile::link(folder + QStringLiteral("/real"), path);
    };
  };
  const auto fileOf = [](const QByteArray& bytes) {
    return [bytes](const QString& path, const QString&) {
      testsupport::WriteBytes(path, bytes);
      return true;
    };
  };
  cases.push_back({"a link to a file as written", linkTo(sealed), Result::Read, "kept\r\n"});
  cases.push_back({"a link that leads nowhere",
                   [](const QString& path, const QString& folder) { return QFile::link(folder + QStringLiteral("/gone"), path); },
                   Result::SetAside, {}});
  cases.push_back({"nothing", [](const QString&, const QString&) { return true; }, Result::Missing, {}});
  cases.push_back({"a file of the longest length", fileOf(core::SealSideFile(longestBody)), Result::Read, longestBody});
  cases.push_back({"a file a byte longer", fileOf(core::SealSideFile(longestBody + "b")), Result::SetAside, {}});

  testsupport::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = dir.file(QString::fromLatin1(c.name));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/office.bk.mailing");
    const QString aside = core::SetAsidePathOf(path);
    ASSERT_TRUE(c.lay(path, folder));
    const bool link = QFileInfo(path).isSymLink();
    const bool folderThere = QFileInfo(path).isDir() && !link;
    const QString target = QFileInfo(path).symLinkTarget();
    const ChildRead read = ReadInChild(path, kLongest, folder + QStringLiteral("/body"));
    if (!read.Ended.isEmpty()) {
      ADD_FAILURE() << qPrintable(read.Ended);
      continue;
    }
    EXPECT_EQ(read.Outcome, static_cast<int>(c.outcome));
    EXPECT_EQ(read.Body, c.body);
    if (c.outcome == Result::SetAside) {
      // The very thing moved, not what a link leads to.
      EXPECT_FALSE(Stands(path));
      const QFileInfo now(aside);
      EXPECT_TRUE(Stands(aside));
      EXPECT_EQ(now.isSymLink(), link);
      EXPECT_EQ(now.symLinkTarget(), target);
      EXPECT_EQ(now.isDir() && !now.isSymLink(), folderThere);
    } else {
      EXPECT_EQ(Stands(path), c.outcome == Result::Read);
      EXPECT_FALSE(Stands(aside));
    }
  }
}

}  // namespace
