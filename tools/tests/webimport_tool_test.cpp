// pooltool webimport: a web entry file loaded into a pool file as the Load Web Picks window
// loads it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "pool/poolfile.h"
#include "tests/support/entryfiles.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

using tooltest::Pooltool;
using tooltest::ReadPoolFile;
using tooltest::ToolRun;

// Gives each test a temporary directory with a new pool in it and what is needed to write entry
// files that fit that pool. SetUp makes the pool and reads its setup and pairings into shape. The
// tests build entries and headers from shape, write them with Entries, run pooltool as a separate
// process and then read the pool file back, so the files on disk are all that passes between the
// test and the tool.
class WebImportTool : public ::testing::Test {
 protected:
  void SetUp() override {
    poolPath = dir.file(QStringLiteral("pool.bk"));
    // A fatal failure here keeps gtest from running the test body, so no test goes on without its
    // pool.
    ASSERT_TRUE(tooltest::SharedPoolsFrom(QStringLiteral("web import"), {{QStringLiteral("new"), QStringLiteral("pool.bk")}},
                                          {QStringLiteral("pool.bk")}, dir.path()));
    // Only the setup and the pairings are taken over: shape serves to write entry lines and
    // headers, and is not compared with the pool after a run.
    const pool::PoolImage image = ReadPoolFile(poolPath);
    shape.Setup = image.Setup;
    shape.Pairings = image.Pairings;
  }
  // Writes the lines to a file in the test's directory and returns its full path. An import
  // appends a mark to its entry file and may put an .errors file beside it, so runs made side by
  // side need different names.
  QString Entries(const QStringList& lines, const QString& name = QStringLiteral("entries.bkw")) {
    const QString path = dir.file(name);
    testsupport::WriteEntryLines(path, lines);
    return path;
  }

  // A copy of the fresh pool, for a run of its own.
  QString FreshPool(const QString& name) {
    // The name must be new in the directory, because QFile::copy does not overwrite an existing
    // file.
    const QString path = dir.file(name);
    EXPECT_TRUE(QFile::copy(poolPath, path));
    // The copy is made writable for its owner whatever the mode of its source, so that the run can
    // save into it.
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
  }

  testsupport::TempDir dir;
  QString poolPath;
  pool::State shape;
};

// One rejected entry does not fail the run. Of three entries, Ann and Bob are loaded and Cy is
// refused, which gives total 3, good 2, errors 1, and all three count as processed. The exit code
// stays 0, Cy's entry goes to the error file and the entry file still gets its processed mark.
TEST_F(WebImportTool, ImportsTheGoodEntriesAndKeepsTheRejectedOne) {
  QString bad = webscripts::EntryLine(testsupport::UpperTeamEntry(shape, QStringLiteral("Cy")));
  // Game 1's pick is changed from 0 to 5, which the import refuses. If the line did not hold this
  // text, replace would change nothing and the counts below would not match.
  bad.replace(QStringLiteral("G1=0,"), QStringLiteral("G1=5,"));
  const QString file = Entries(testsupport::EntryFileLines(
      testsupport::EntryHeaderOf(shape),
      {webscripts::EntryLine(testsupport::UpperTeamEntry(shape, QStringLiteral("Ann"))),
       webscripts::EntryLine(testsupport::UpperTeamEntry(shape, QStringLiteral("Bob"))), bad}));
  const ToolRun run = Pooltool({QStringLiteral("webimport"), poolPath, file});
  ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
  EXPECT_TRUE(run.lines.contains(QStringLiteral("listed: Invalid Game 1 pick found."))) << run.out.toStdString();
  EXPECT_TRUE(run.lines.contains(QStringLiteral("total 3, good 2, errors 1, processed 3"))) << run.out.toStdString();
  EXPECT_TRUE(run.lines.contains(QStringLiteral("error file: ") + file + QStringLiteral(".errors")));
  const pool::PoolImage image = ReadPoolFile(poolPath);
  ASSERT_EQ(image.Players.size(), 2u);
  // Players are stored in the order of the entry file, so Bob is at index 1. The name is trimmed
  // so that padding around it does not matter.
  EXPECT_EQ(image.Players[1].PlayerID().trimmed(), QStringLiteral("Bob"));
  EXPECT_TRUE(testsupport::ReadBytes(file).endsWith("PROCESSED=Y\r\n"));
}

// Every write, sync and rename of the import's error file and of the processed mark made to
// fail in turn: the earlier error file stays until the new one is whole, the entry file gets
// its whole mark or none, the failure is said and the run fails.
TEST_F(WebImportTool, AFailedErrorFileOrMarkIsSaidAndKeepsTheOldFiles) {
  QString bad = webscripts::EntryLine(testsupport::UpperTeamEntry(shape, QStringLiteral("Cy")));
  bad.replace(QStringLiteral("G1=0,"), QStringLiteral("G1=5,"));
  const QString entries = Entries(testsupport::EntryFileLines(
      testsupport::EntryHeaderOf(shape),
      {webscripts::EntryLine(testsupport::UpperTeamEntry(shape, QStringLiteral("Ann"))), bad}));
  const QString errors = entries + QStringLiteral(".errors");
  // Taken before any run, since a run that succeeds appends the mark. Each later run starts again
  // from these bytes.
  const QByteArray unmarked = testsupport::ReadBytes(entries);
  const QByteArray earlier = "the rejected entries of an earlier import\r\n";
  const QString pool = FreshPool(QStringLiteral("run.bk"));
  // Does one import from the same starting point: an empty pool, an unmarked entry file and an
  // earlier error file. Only then does step number stop mean the same file operation in each run.
  // A stop of 0 makes nothing fail.
  const auto run = [&](int stop, const QString& log) {
    // The pool of the previous run has to go first, or the copy would fail and Ann would already
    // be in the pool.
    QFile::remove(pool);
    QFile::copy(poolPath, pool);
    testsupport::WriteBytes(entries, unmarked);
    testsupport::WriteBytes(errors, earlier);
    QProcess process;
    process.setProcessEnvironment(testsupport::WithFileSteps(QProcessEnvironment::systemEnvironment(),
                                                             QStringLiteral("entries.bkw"), stop,
                                                             testsupport::FileStepAction::Fail, log));
    return tooltest::RunPooltoolIn(process, {QStringLiteral("webimport"), pool, entries});
  };
  const QString log = dir.file(QStringLiteral("steps.log"));
  // The undisturbed run supplies both the list of steps to fail and the finished contents, marked
  // and rejected, that the failed runs are compared with.
  const ToolRun whole = run(0, log);
  ASSERT_EQ(whole.exitCode, 0) << whole.out.toStdString() << whole.err.toStdString();
  const QByteArray marked = testsupport::ReadBytes(entries);
  const QByteArray rejected = testsupport::ReadBytes(errors);
  ASSERT_TRUE(marked.endsWith("PROCESSED=Y\r\n"));
  ASSERT_TRUE(rejected.contains("PLAYERID=Cy")) << rejected.toStdString();
  const QStringList steps = testsupport::FileStepsLogged(log);
  // Without a logged write of each file the loop below could pass without having tested one of
  // them. The second pattern ends in bkw, so it does not match the error file's own path.
  ASSERT_FALSE(steps.filter(QRegularExpression(QStringLiteral("^write .*errors"))).isEmpty()) << steps.join('\n').toStdString();
  ASSERT_FALSE(steps.filter(QRegularExpression(QStringLiteral("^write .*bkw$"))).isEmpty()) << steps.join('\n').toStdString();
  // Steps are counted from 1, because 0 stands for no failure: stop 1 fails steps[0].
  for (int stop = 1; stop <= steps.size(); ++stop) {
    const QString& step = steps[stop - 1];
    if (step.startsWith(QLatin1String("unlink "))) continue;  // a clean-up of what is not there
    SCOPED_TRACE(step.toStdString());
    const ToolRun failed = run(stop, {});
    const QString said = failed.out + failed.err;
    EXPECT_EQ(failed.exitCode, 1) << said.toStdString();
    const bool ofErrors = step.contains(QLatin1String(".errors"));
    if (ofErrors && step.startsWith(QLatin1String("create "))) {
      // No error file to write into: the import does not start.
      EXPECT_TRUE(testsupport::ReadBytes(errors) == earlier) << "the earlier error file was not kept";
      EXPECT_TRUE(testsupport::ReadBytes(entries) == unmarked);
      EXPECT_TRUE(said.contains(QStringLiteral("Error trying to process ") + entries + QStringLiteral(".\n\nError: ")))
          << said.toStdString();
    } else if (ofErrors) {
      // The error file fails after the import has started. The earlier one stays, and the entry
      // file is marked all the same, since the entries have been gone through.
      EXPECT_TRUE(testsupport::ReadBytes(errors) == earlier) << "the earlier error file was not kept";
      EXPECT_TRUE(testsupport::ReadBytes(entries) == marked);
      EXPECT_TRUE(said.contains(QStringLiteral("Error trying to write ") + errors + QStringLiteral(".\n\nError: ")))
          << said.toStdString();
      // The message that tells where the rejected entries are must not appear when they were not
      // written.
      EXPECT_FALSE(said.contains(QStringLiteral("were written to the following file"))) << said.toStdString();
      EXPECT_TRUE(failed.err.contains(QStringLiteral("pooltool: the rejected entries were not written to ") + errors))
          << failed.err.toStdString();
    } else {
      // What remains are the steps of the mark. The new error file is already whole by then, so a
      // failed mark does not cost the rejected entries.
      EXPECT_TRUE(testsupport::ReadBytes(errors) == rejected);
      EXPECT_TRUE(testsupport::ReadBytes(entries) == unmarked) << "the entry file holds part of a mark";
      // The message has two spaces before the path, and the text here must match them.
      EXPECT_TRUE(said.contains(QStringLiteral("Error trying to append processed flag to  ") + entries))
          << said.toStdString();
      EXPECT_TRUE(failed.err.contains(QStringLiteral("pooltool: ") + entries + QStringLiteral(" was not marked as processed")))
          << failed.err.toStdString();
    }
    // No temporary file may be left behind after a failure. Hidden files are listed too, and the
    // pattern takes in names with something before or after entries.bkw.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*entries.bkw*")}, QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("entries.bkw"), QStringLiteral("entries.bkw.errors")}));
  }
}

// A question about the file's header decides over the whole import. With no answers given it is
// answered no, the run exits with 1 and no player is saved; with yes from the list the same lines
// load Ann.
TEST_F(WebImportTool, AnswersHeaderQuestionsFromTheList) {
  QStringList lines = testsupport::EntryFileLines(
      testsupport::EntryHeaderOf(shape), {webscripts::EntryLine(testsupport::UpperTeamEntry(shape, QStringLiteral("Ann")))});
  // Replaces the third line, so this relies on the version standing at index 2 of the lines
  // EntryFileLines returns.
  lines[2] = QStringLiteral("VERSION=2012");
  // Refused and answered side by side, each with a pool and a file of its own.
  const QString answeredPool = FreshPool(QStringLiteral("answered.bk"));
  const QString file = Entries(lines);
  const QString answeredFile = Entries(lines, QStringLiteral("answered.bkw"));
  const std::vector<ToolRun> runs = tooltest::PooltoolAll(
      testsupport::PoolToolPath(),
      {{QStringLiteral("webimport"), poolPath, file},
       {QStringLiteral("webimport"), answeredPool, answeredFile, QStringLiteral("--answers"), QStringLiteral("yes")}});
  // The results come in the order of the argument lists above: the refused run first, the answered
  // one second.
  const ToolRun& refused = runs[0];
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_TRUE(refused.out.contains(QStringLiteral("An invalid version number was found.")));
  EXPECT_TRUE(refused.lines.contains(QStringLiteral("answer: no")));
  EXPECT_EQ(ReadPoolFile(poolPath).Players.size(), 0u);

  const ToolRun& run = runs[1];
  ASSERT_EQ(run.exitCode, 0) << run.out.toStdString();
  EXPECT_TRUE(run.lines.contains(QStringLiteral("total 1, good 1, errors 0, processed 1")));
  EXPECT_EQ(ReadPoolFile(answeredPool).Players.size(), 1u);
}

// Each later entry under a name already taken brings one question. In the first three cases the
// pool ends with a single Ann, whether the answer is yes or no.
TEST_F(WebImportTool, TwoEntriesOfOneNameEndWithOneQuestionForTheSecond) {
  const QString ann = webscripts::EntryLine(testsupport::UpperTeamEntry(shape, QStringLiteral("Ann")));
  // Ann sends changed entries later: an unchanged one would be passed over as already loaded.
  QStringList later;
  for (const char* tieBreaker : {"77", "78"}) {
    webscripts::Entry e = testsupport::UpperTeamEntry(shape, QStringLiteral("Ann"));
    e.TieBreaker = QString::fromLatin1(tieBreaker);
    e.Submitted = QStringLiteral("3/8/2013 10:00:") + QString::fromLatin1(tieBreaker);
    later << webscripts::EntryLine(e);
  }
  // In the last case Ann sends two changed entries, so two questions meet a script of one answer.
  // The second finds none left, the run exits with 1 and nothing is saved, not even her first
  // entry.
  const struct {
    const char* name;
    QStringList entries;
    QStringList answers;  // empty: no --answers
    int exitCode;
    int questions;
    int playersSaved;
  } kCases[] = {
      {"no script: every question No", {ann, later[0]}, {}, 0, 1, 1},
      {"script of one No", {ann, later[0]}, {QStringLiteral("no")}, 0, 1, 1},
      {"script of one Yes", {ann, later[0]}, {QStringLiteral("yes")}, 0, 1, 1},
      {"script runs out", {ann, later[0], later[1]}, {QStringLiteral("no")}, 1, 2, 0},
  };
  // Each case with a fresh pool and a file of its own, side by side.
  QList<QStringList> lines;
  QStringList pools;
  for (const auto& c : kCases) {
    // The list grows by one on each pass, so its size numbers the cases: case0, case1 and so on.
    const QString name = QStringLiteral("case%1").arg(lines.size());
    pools << FreshPool(name + QStringLiteral(".bk"));
    const QString file =
        Entries(testsupport::EntryFileLines(testsupport::EntryHeaderOf(shape), c.entries), name + QStringLiteral(".bkw"));
    QStringList args = {QStringLiteral("webimport"), pools.last(), file};
    // The answers go as one argument joined by commas. With no answers the option itself is left
    // out, which is what the first case tests.
    if (!c.answers.isEmpty()) args << QStringLiteral("--answers") << c.answers.join(QLatin1Char(','));
    lines << args;
  }
  const std::vector<ToolRun> runs = tooltest::PooltoolAll(testsupport::PoolToolPath(), lines);
  for (size_t i = 0; i < runs.size(); ++i) {
    // Cases, pools and runs were filled in one order, so one index serves all three.
    const auto& c = kCases[i];
    SCOPED_TRACE(c.name);
    const ToolRun& run = runs[i];
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out.toStdString() << run.err.toStdString();
    EXPECT_EQ(run.out.count(QStringLiteral("Are you sure you want to skip Ann?")), c.questions) << run.out.toStdString();
    // The complaint must appear in the failing case and be absent from the others, so the two
    // conditions are compared with each other.
    EXPECT_EQ(run.err.contains(QStringLiteral("ran out")), c.exitCode != 0) << run.err.toStdString();
    EXPECT_EQ(ReadPoolFile(pools[static_cast<qsizetype>(i)]).Players.size(), static_cast<size_t>(c.playersSaved));
  }
}

}  // namespace
