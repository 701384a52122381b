// A pool opened with something other than a file under the name of a file kept beside it (the
// stopped mailing, the memory of processed web entries): the open ends at once, the pool opens
// and the manager is told that the thing was set aside and not used, as a damaged file is.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "tests/support/bytes.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

// Whether anything stands under the name, a link that leads nowhere too.
bool Stands(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// Nothing left under the name.
void Clear(const QString& path) {
  const QFileInfo info(path);
  if (info.isDir() && !info.isSymLink()) {
    QDir(path).removeRecursively();
  } else {
    QFile::remove(path);
  }
}

struct OpenRun {
  bool Ended = false;
  bool Crashed = false;
  int ExitCode = -1;
  QString Err;
};

// pooltool standings of the pool, which opens it as the program does, in a child held to a
// little memory and killed when it has not ended within seconds: an open that waits or reads
// without end fails its case at once.
OpenRun OpenInChild(const QString& pool) {
  QProcess process;
  process.setChildProcessModifier([] { testsupport::LimitChildMemory(qint64{1} << 30); });
  process.start(testsupport::PoolToolPath(), {QStringLiteral("standings"), pool});
  OpenRun run;
  run.Ended = process.waitForFinished(10000);
  if (!run.Ended) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  run.Crashed = process.exitStatus() != QProcess::NormalExit;
  run.ExitCode = process.exitCode();
  run.Err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

TEST(SideFileOpenTool, AnythingButAFileBesideThePoolIsSetAsideAndThePoolOpens) {
  const struct {
    const char* name;
    const char* suffix;
    const char* meaning;  // the word's sentence of what that means to the pool
  } kSides[] = {
      {"the stopped mailing", ".mailing",
       "The stopped Player Picks mailing it held cannot be resumed, and which players it had already mailed is not "
       "known."},
      {"the memory of processed entries", ".entries",
       "The web entries it remembered as loaded are now held against the players in the pool, as for a pool without "
       "that file."},
  };
  testsupport::TempDir dir;
  ASSERT_TRUE(tooltest::SharedPoolsFrom(QStringLiteral("side file open"), {{QStringLiteral("new"), QStringLiteral("office.bk")}},
                                        {QStringLiteral("office.bk")}, dir.path()));
  const QString pool = dir.file(QStringLiteral("office.bk"));
  const QByteArray poolBytes = testsupport::ReadBytes(pool);
  for (const auto& side : kSides) {
    for (const testsupport::NotAFile& thing : testsupport::kNotFiles) {
      SCOPED_TRACE(std::string(side.name) + " as " + thing.Name);
      const QString path = pool + QLatin1String(side.suffix);
      const QString aside = path + QStringLiteral(".damaged");
      ASSERT_TRUE(thing.Lay(path));
      const bool wasLink = QFileInfo(path).isSymLink();

      const OpenRun run = OpenInChild(pool);
      if (!run.Ended) {
        ADD_FAILURE() << "pooltool standings did not end within 10 seconds: the open waits or reads without end";
      } else if (run.Crashed) {
        ADD_FAILURE() << "pooltool crashed (a read without end runs out of memory): " << qPrintable(run.Err);
      } else {
        EXPECT_EQ(run.ExitCode, 0) << "the pool did not open: " << qPrintable(run.Err);
        EXPECT_TRUE(run.Err.contains(path + QStringLiteral(" is not as the program wrote it, so it was set aside as ") +
                                     aside + QStringLiteral(" and not used.  ") + QLatin1String(side.meaning)))
            << qPrintable(run.Err);
        EXPECT_FALSE(Stands(path));
        EXPECT_TRUE(Stands(aside));
        EXPECT_EQ(QFileInfo(aside).isSymLink(), wasLink) << "the link itself is set aside, not what it leads to";
      }
      EXPECT_EQ(testsupport::ReadBytes(pool), poolBytes);

      // The next case lays its thing under a free name.
      Clear(aside);
      Clear(path);
    }
  }
}

}  // namespace
