// pooltool's commands whose work failed or was not done: each ends with a non-zero exit and
// says why on standard error, whatever the engine printed before.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "pool/state.h"
#include "tests/support/bytes.h"
#include "tests/support/entryfiles.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

using tooltest::ToolRun;

// A version 2 pool file, as last year's templates may be: only the kind mark and version.
QByteArray OldTemplate() {
  QByteArray file(3500, '\0');
  testsupport::PutInt16At(file, 72, 17174);
  testsupport::PutBytesAt(file, 76, "2.0");
  return file;
}

// The run, its standard output into outputFile when one is named (a full disk: /dev/full).
ToolRun RunTool(const QStringList& args, const QString& folder, const QString& outputFile) {
  QProcess process;
  process.setWorkingDirectory(folder);
  if (!outputFile.isEmpty()) process.setStandardOutputFile(outputFile);
  return tooltest::RunPooltoolIn(process, args);
}

TEST(FailedWorkToolTest, EveryCommandWhoseWorkFailedExitsNonZeroAndSaysWhy) {
  ASSERT_TRUE(QFile::exists(QStringLiteral("/dev/full"))) << "the tests need /dev/full, a device every write fails on";
  testsupport::TempDir dir;
  ASSERT_TRUE(tooltest::SharedPoolsFrom(QStringLiteral("failed work"),
                                        {{QStringLiteral("new"), QStringLiteral("pool.bk")},
                                         {QStringLiteral("add-players"), QStringLiteral("pool.bk"), QStringLiteral("2")}},
                                        {QStringLiteral("pool.bk")}, dir.path()));
  const QByteArray pool = testsupport::ReadBytes(dir.file(QStringLiteral("pool.bk")));

  // A web entry file whose error file cannot be made: a folder stands in its place.
  pool::State shape;
  const pool::PoolImage image = tooltest::ReadPoolFile(dir.file(QStringLiteral("pool.bk")));
  shape.Setup = image.Setup;
  shape.Pairings = image.Pairings;
  testsupport::WriteEntryLines(
      dir.file(QStringLiteral("entries.bkw")),
      testsupport::EntryFileLines(testsupport::EntryHeaderOf(shape),
                                  {webscripts::EntryLine(testsupport::UpperTeamEntry(shape, QStringLiteral("Ann")))}));
  testsupport::WriteBytes(dir.file(QStringLiteral("entries.bkw.errors/kept")), "a folder, not a file");

  // Last year's templates: the first is no pool file, the second converts.
  testsupport::WriteBytes(dir.file(QStringLiteral("templates/bk2012a.bkb")), "not a pool file");
  testsupport::WriteBytes(dir.file(QStringLiteral("templates/bk2012b.bkb")), OldTemplate());
  const QString templates = QStringLiteral("TEMPLATES;") + dir.file(QStringLiteral("templates")) + QStringLiteral(";2012;2013");

  const struct {
    const char* name;
    QStringList args;  // run in a folder of its own that holds a copy of pool.bk
    const char* said;  // on standard error
    bool fullOutput;   // standard output goes to a full disk
    bool poolStays;    // pool.bk is byte for byte what it was
    int exit = 1;      // 2: the command cannot do such work
  } kCases[] = {
      // Output that cannot be written, from the tool's front and from its full program.
      {"dump to a full disk", {"dump", "pool.bk"}, "pooltool: the output could not be written", true, true},
      {"verify to a full disk", {"verify", "pool.bk"}, "pooltool: the output could not be written", true, true},
      {"a paper log on a full disk", {"report", "pool.bk", "PL", "-o", "out", "--mode", "print", "--paper-log", "/dev/full"},
       "pooltool: cannot write /dev/full", false, true},
      {"an options screenshot that cannot be written", {"options", "pool.bk", "--cancel", "-o", "pool.bk/shot.png"},
       "pooltool: cannot write pool.bk/shot.png", false, true},
      {"more players than a pool holds", {"add-players", "pool.bk", "9998"},
       "pooltool: pool.bk holds 2 player(s) and a pool holds at most 9999: 9998 more were not added", false, true},
      {"a web import that could not start", {"webimport", "pool.bk", dir.file(QStringLiteral("entries.bkw"))},
       "pooltool: the picks of ", false, false},
      {"a template batch with a failed template", {"upgrade-templates", templates},
       "pooltool: 1 of 2 template files were not converted", false, true},
      // The report run would write the page outside DIR and open no page.
      {"the entry page as a report", {"report", "pool.bk", "TE", "-o", "out"},
       "pooltool: the entry page is written by pooltool entrypage", false, true, 2},
  };
  int index = 0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const QString folder = dir.file(QStringLiteral("case%1").arg(++index));
    ASSERT_TRUE(QDir().mkpath(folder));
    testsupport::WriteBytes(folder + QStringLiteral("/pool.bk"), pool);
    const ToolRun run = RunTool(c.args, folder, c.fullOutput ? QStringLiteral("/dev/full") : QString());
    EXPECT_EQ(run.exitCode, c.exit) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String(c.said))) << run.err.toStdString();
    if (c.poolStays) {
      const QByteArray after = testsupport::ReadBytes(folder + QStringLiteral("/pool.bk"));
      EXPECT_TRUE(after == pool) << "pool.bk changed: " << after.size() << " bytes, " << pool.size() << " before";
    }
  }
}

}  // namespace
