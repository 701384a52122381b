// pooltool webimport saves the pool as the program's Save does, the memory of the entries it
// loaded beside it, so a later run passes over what the pool holds and offers again what it
// skipped.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "pool/entrymemory.h"
#include "pool/poolfile.h"
#include "tests/support/entryfiles.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

using tooltest::Pooltool;
using tooltest::ToolRun;

// pooltool run with env; a read-only file stays read-only for it even when the tests run
// as root, as it is for a manager.
ToolRun PooltoolAsManager(const QStringList& args, const QProcessEnvironment& env) {
  QProcess process;
  process.setProcessEnvironment(env);
  if (::geteuid() == 0) {
    process.setChildProcessModifier([] { ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0); });
  }
  return tooltest::RunPooltoolIn(process, args);
}

// An entry the run skipped, where nobody could answer, is not remembered: the next run of the
// same download asks again, and so does a run of the error file that keeps it; a player new to
// a pool whose rule skips new players is added once the rule adds them. What the pool holds
// is passed over without a question.
TEST(WebImportMemoryTool, AnEntryNobodyCouldAnswerForIsOfferedAgain) {
  testsupport::TempDir dir;
  const QString poolPath = dir.file(QStringLiteral("pool.bk"));
  ASSERT_TRUE(tooltest::SharedPoolsFrom(QStringLiteral("web import"), {{QStringLiteral("new"), QStringLiteral("pool.bk")}},
                                        {QStringLiteral("pool.bk")}, dir.path()));
  pool::State shape;
  const pool::PoolImage image = tooltest::ReadPoolFile(poolPath);
  shape.Setup = image.Setup;
  shape.Pairings = image.Pairings;
  const auto entry = [&](const char* name, const char* tieBreaker) {
    webscripts::Entry e = testsupport::UpperTeamEntry(shape, QLatin1String(name));
    e.TieBreaker = QString::fromLatin1(tieBreaker);
    return webscripts::EntryLine(e);
  };
  const QString file = dir.file(QStringLiteral("entries.bkw"));
  const auto lay = [&](const QStringList& entries) {
    testsupport::WriteEntryLines(file, testsupport::EntryFileLines(testsupport::EntryHeaderOf(shape), entries));
    return file;
  };
  const auto run = [&](const QString& entries) { return Pooltool({QStringLiteral("webimport"), poolPath, entries}); };
  const auto skipRule = [&](int action) {
    pool::PoolImage pool = tooltest::ReadPoolFile(poolPath);
    pool.Setup.SetInt(u"NoDuplicateAction", action);
    tooltest::WritePoolFile(poolPath, pool);
  };
  const QString askedAnn = QStringLiteral("Are you sure you want to skip Ann?");
  const QString skippedOne = QStringLiteral("total 2, good 0, errors 0, skipped 1, processed 1");

  ToolRun first = run(lay({entry("Ann", "77")}));
  ASSERT_EQ(first.exitCode, 0) << first.out.toStdString() << first.err.toStdString();
  EXPECT_TRUE(QFile::exists(pool::EntryMemoryPath(poolPath))) << "the memory was not saved beside the pool";

  // Ann resubmits: the pool's rule asks, and the unattended answer skips her new entry. The
  // next run of the download asks again; so does the run of its error file.
  for (int again = 0; again < 2; ++again) {
    SCOPED_TRACE(again);
    const ToolRun skipped = run(lay({entry("Ann", "77"), entry("Ann", "78")}));
    ASSERT_EQ(skipped.exitCode, 0) << skipped.out.toStdString() << skipped.err.toStdString();
    EXPECT_EQ(skipped.out.count(askedAnn), 1) << skipped.out.toStdString();
    EXPECT_TRUE(skipped.lines.contains(skippedOne)) << skipped.out.toStdString();
    EXPECT_TRUE(skipped.lines.contains(QStringLiteral("error file: ") + file + QStringLiteral(".errors")));
  }
  const ToolRun errors = run(file + QStringLiteral(".errors"));
  EXPECT_EQ(errors.out.count(askedAnn), 1) << errors.out.toStdString();
  EXPECT_TRUE(errors.lines.contains(QStringLiteral("total 1, good 0, errors 0, skipped 1, processed 1")))
      << errors.out.toStdString();
  EXPECT_EQ(tooltest::ReadPoolFile(poolPath).Players.at(0).Tie_Breaker(), 77);

  // Cy, new to the pool, under a rule that skips new players, then one that adds them.
  skipRule(1);
  const ToolRun cySkipped = run(lay({entry("Ann", "77"), entry("Cy", "90")}));
  EXPECT_TRUE(cySkipped.lines.contains(QStringLiteral("listed: ERROR - ENTRY FOR Cy - SKIPPED"))) << cySkipped.out.toStdString();
  EXPECT_TRUE(cySkipped.lines.contains(skippedOne)) << cySkipped.out.toStdString();
  skipRule(2);
  const ToolRun cyAdded = run(lay({entry("Ann", "77"), entry("Cy", "90")}));
  EXPECT_FALSE(cyAdded.out.contains(QStringLiteral("Are you sure"))) << cyAdded.out.toStdString();
  EXPECT_TRUE(cyAdded.lines.contains(QStringLiteral("total 2, good 1, errors 0, processed 1"))) << cyAdded.out.toStdString();
  EXPECT_EQ(tooltest::ReadPoolFile(poolPath).Players.size(), 2u);
  EXPECT_FALSE(QFile::exists(file + QStringLiteral(".errors")));
}

// The pool saved but its memory of processed entries not written (a read-only file, a failed
// write on a full disk): the run said so and fails, as any other failed save does.
TEST(WebImportMemoryTool, AMemoryThatCouldNotBeWrittenFailsTheRun) {
  testsupport::TempDir dir;
  ASSERT_TRUE(tooltest::SharedPoolsFrom(QStringLiteral("web import"), {{QStringLiteral("new"), QStringLiteral("pool.bk")}},
                                        {QStringLiteral("pool.bk")}, dir.path()));
  pool::State shape;
  const pool::PoolImage image = tooltest::ReadPoolFile(dir.file(QStringLiteral("pool.bk")));
  shape.Setup = image.Setup;
  shape.Pairings = image.Pairings;
  const QString file = dir.file(QStringLiteral("entries.bkw"));
  const auto entries = [&](const QStringList& names) {
    QStringList lines;
    for (const QString& name : names) lines << webscripts::EntryLine(testsupport::UpperTeamEntry(shape, name));
    return testsupport::EntryFileLines(testsupport::EntryHeaderOf(shape), lines);
  };
  const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // A pool of its own for each run.
  int pools = 0;
  const auto freshPool = [&] {
    const QString path = dir.file(QStringLiteral("run%1.bk").arg(++pools));
    EXPECT_TRUE(QFile::copy(dir.file(QStringLiteral("pool.bk")), path));
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
  };

  // A memory of Ann's entry, from a first run.
  testsupport::WriteEntryLines(file, entries({QStringLiteral("Ann")}));
  const QString first = freshPool();
  const ToolRun ann = Pooltool({QStringLiteral("webimport"), first, file});
  ASSERT_EQ(ann.exitCode, 0) << ann.out.toStdString() << ann.err.toStdString();

  // The file steps of a run over Ann's and Bob's entries, to fail the last write of the
  // memory (its file is unnamed until it is linked in).
  testsupport::WriteEntryLines(file, entries({QStringLiteral("Ann"), QStringLiteral("Bob")}));
  const QByteArray both = testsupport::ReadBytes(file);
  const QString log = dir.file(QStringLiteral("steps.log"));
  const QString listedPool = freshPool();
  const ToolRun listed = PooltoolAsManager({QStringLiteral("webimport"), listedPool, file},
                                           testsupport::WithFileSteps(env, dir.path(), 0,
                                                                      testsupport::FileStepAction::Kill, log));
  ASSERT_EQ(listed.exitCode, 0) << listed.out.toStdString() << listed.err.toStdString();
  const QStringList steps = testsupport::FileStepsLogged(log);
  qsizetype write = -1;
  for (qsizetype i = 0; i < steps.size(); ++i) {
    if (steps[i].startsWith(QLatin1String("write "))) write = i;
    if (steps[i].startsWith(QLatin1String("link ")) && steps[i].endsWith(pool::EntryMemoryPath(listedPool))) break;
  }
  ASSERT_GE(write, 0) << steps.join(QLatin1Char('\n')).toStdString();

  const struct {
    const char* Name;
    bool ReadOnly;  // the memory of the first run, Ann's, is there and read-only
    int FailStep;   // the step of the save made to fail (0: none)
    const char* Error;
    size_t Players;  // the players saved in the pool
  } kCases[] = {
      // Ann's entry is remembered, but the fresh pool does not hold her: she is loaded too.
      {"a read-only memory", true, 0, "Permission denied", 2},
      {"a failed write", false, static_cast<int>(write + 1), "No space left on device", 2},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    const QString poolPath = freshPool();
    const QString memory = pool::EntryMemoryPath(poolPath);
    if (c.ReadOnly) {
      testsupport::WriteBytes(memory, testsupport::ReadBytes(pool::EntryMemoryPath(first)));
      QFile(memory).setPermissions(QFileDevice::ReadOwner);
    }
    testsupport::WriteBytes(file, both);
    const QByteArray before = testsupport::ReadBytes(memory);
    const ToolRun run = PooltoolAsManager(
        {QStringLiteral("webimport"), poolPath, file},
        c.FailStep ? testsupport::WithFileSteps(env, dir.path(), c.FailStep, testsupport::FileStepAction::Fail)
                   : env);
    EXPECT_EQ(run.exitCode, 1) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Error trying to save ") + memory)) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QLatin1String(c.Error))) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(poolPath + QStringLiteral(" was saved, but a file kept beside it could not be")))
        << run.err.toStdString();
    EXPECT_EQ(testsupport::ReadBytes(memory), before);
    // The pool itself was saved, with the players the run took in.
    EXPECT_EQ(tooltest::ReadPoolFile(poolPath).Players.size(), c.Players);
  }
}

}  // namespace
