// A run that writes many files into a folder (a web site, a report package, a report, the
// pick-entry page) and is killed part-way leaves their new contents under the program's
// temporary names there; the next run into that folder removes them, and only them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

using tooltest::ToolRun;

class LeftoversToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tooltest::SharedPoolsFrom("site tool",
                                          {{"new", "office.bk", "--name", "Office Pool 2013"},
                                           {"add-players", "office.bk", "3", "--seed", "3"}},
                                          {"office.bk"}, dir.path()));
  }
  static ToolRun RunIn(const QStringList& args, const QProcessEnvironment& env) {
    QProcess process;
    process.setProcessEnvironment(env);
    return tooltest::RunPooltoolIn(process, args);
  }
  // The files of the folder under the program's temporary naming.
  static QStringList Temporary(const QString& folder) {
    static const QRegularExpression own(QStringLiteral("^\\..+\\.~[0-9]+-[0-9]+\\.tmp$"));
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(own);
  }

  testsupport::TempDir dir;
  QString pool = dir.file("office.bk");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
};

TEST_F(LeftoversToolTest, WhatAKilledRunLeftInItsFolderGoesWithTheNextRun) {
  const struct {
    const char* name;
    QStringList args;  // all but the folder
  } kCases[] = {
      {"site", {"site", pool, "--now", "3/21/2013 9:00:00 AM"}},
      {"package", {"report", pool, "RP", "--now", "3/21/2013 9:00:00 AM"}},
      {"player picks", {"report", pool, "PP", "--select", "all"}},
      {"entry page", {"entrypage", pool}},
  };
  // The organiser's own files, whatever their names, and a file of a writer that still runs
  // (this test): none of them is the leftover of an ended run.
  const QString live = QStringLiteral(".default.html.~%1-1.tmp").arg(::getpid());
  const QStringList organisers = {"notes.txt", ".notes", "draft.html.~1-1.tmp", ".default.html.~copy.tmp",
                                  ".default.html.~1-x.tmp", live};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // A whole run's file steps, to kill the next run as its first page takes its place: the
    // pages written and waiting on their temporary names.
    const QString listed = dir.file(QStringLiteral("%1 listed").arg(c.name));
    const QString log = listed + QStringLiteral(".log");
    const ToolRun whole =
        RunIn(c.args + QStringList{"-o", listed}, testsupport::WithFileSteps(env, listed, 0, testsupport::FileStepAction::Kill, log));
    ASSERT_EQ(whole.exitCode, 0) << whole.err.toStdString();
    const QStringList steps = testsupport::FileStepsLogged(log);
    qsizetype rename = 0;
    while (rename < steps.size() && !(steps[rename].startsWith(QLatin1String("rename ")) &&
                                      steps[rename].contains(QLatin1String(".html.~")))) {
      ++rename;
    }
    ASSERT_LT(rename, steps.size()) << steps.join('\n').toStdString();

    const QString folder = dir.file(c.name);
    for (const QString& name : organisers) testsupport::WriteBytes(QDir(folder).filePath(name), name.toUtf8());
    const ToolRun killed = RunIn(c.args + QStringList{"-o", folder},
                                 testsupport::WithFileSteps(env, folder, static_cast<int>(rename + 1)));
    ASSERT_NE(killed.exitCode, 0) << "the run was not killed";
    ASSERT_GT(Temporary(folder).size(), 1) << "the killed run left nothing";  // but the live writer's

    const ToolRun again = tooltest::Pooltool(c.args + QStringList{"-o", folder});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(Temporary(folder), QStringList{live});
    for (const QString& name : organisers) {
      EXPECT_EQ(testsupport::ReadBytes(QDir(folder).filePath(name)), name.toUtf8()) << name.toStdString();
    }
  }
}

}  // namespace
