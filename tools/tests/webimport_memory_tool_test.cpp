// pooltool webimport saves the pool as the program's Save does, the memory of the entries it
// processed beside it, so a later run passes over what an earlier one answered.
#include <gtest/gtest.h>

#include <QFile>

#include "pool/entrymemory.h"
#include "pool/poolfile.h"
#include "tests/support/entryfiles.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

using tooltest::Pooltool;
using tooltest::ToolRun;

TEST(WebImportMemoryTool, ALaterRunPassesOverWhatAnEarlierRunAnswered) {
  testsupport::TempDir dir;
  const QString poolPath = dir.file(QStringLiteral("pool.bk"));
  ASSERT_TRUE(tooltest::SharedPoolsFrom(QStringLiteral("web import"), {{QStringLiteral("new"), QStringLiteral("pool.bk")}},
                                        {QStringLiteral("pool.bk")}, dir.path()));
  pool::State shape;
  const pool::PoolImage image = tooltest::ReadPoolFile(poolPath);
  shape.Setup = image.Setup;
  shape.Pairings = image.Pairings;
  const auto entry = [&](const char* tieBreaker) {
    webscripts::Entry e = testsupport::UpperTeamEntry(shape, QStringLiteral("Ann"));
    e.TieBreaker = QString::fromLatin1(tieBreaker);
    return webscripts::EntryLine(e);
  };
  const QString file = dir.file(QStringLiteral("entries.bkw"));
  const auto run = [&](const QStringList& entries) {
    testsupport::WriteEntryLines(file, testsupport::EntryFileLines(testsupport::EntryHeaderOf(shape), entries));
    return Pooltool({QStringLiteral("webimport"), poolPath, file});
  };

  ToolRun first = run({entry("77")});
  ASSERT_EQ(first.exitCode, 0) << first.out.toStdString() << first.err.toStdString();
  EXPECT_TRUE(QFile::exists(pool::EntryMemoryPath(poolPath))) << "the memory was not saved beside the pool";

  // Ann resubmits: the pool's rule asks, and the unattended answer skips her new entry.
  const ToolRun second = run({entry("77"), entry("78")});
  ASSERT_EQ(second.exitCode, 0) << second.out.toStdString() << second.err.toStdString();
  EXPECT_EQ(second.out.count(QStringLiteral("Are you sure you want to skip Ann?")), 1) << second.out.toStdString();

  // The same file again: both entries were processed, nothing is asked.
  const ToolRun third = run({entry("77"), entry("78")});
  ASSERT_EQ(third.exitCode, 0) << third.out.toStdString() << third.err.toStdString();
  EXPECT_FALSE(third.out.contains(QStringLiteral("Are you sure"))) << third.out.toStdString();
  EXPECT_TRUE(third.lines.contains(QStringLiteral("total 2, good 0, errors 0, processed 0"))) << third.out.toStdString();
  EXPECT_FALSE(QFile::exists(file + QStringLiteral(".errors")));
}

}  // namespace
