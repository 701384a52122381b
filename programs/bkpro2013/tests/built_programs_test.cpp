// The built programs started as a user starts them, their windows worked by the window
// driver: from a folder of the caller's with a relative path, each opens the file the path
// names there, although it changes to its own folder before opening it; the upgrade wizard
// ends when its last window is dismissed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "tests/support/bytes.h"
#include "tests/support/support.h"

namespace {

struct ProgramRun {
  int ExitCode = -1;
  QStringList Log;
};

class BuiltPrograms : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(dir_.file(QStringLiteral("parent/pools")));
    QDir().mkpath(dir_.file(QStringLiteral("parent/player1")));
    QProcess make;
    make.start(testsupport::PoolToolPath(), {QStringLiteral("new"), dir_.file(QStringLiteral("parent/pools/office.bk")),
                                             QStringLiteral("--name"), QStringLiteral("Office Pool")});
    ASSERT_TRUE(make.waitForFinished(60000) && make.exitCode() == 0) << make.readAllStandardError().toStdString();
    ASSERT_TRUE(QFile::copy(dir_.file(QStringLiteral("parent/pools/office.bk")),
                            dir_.file(QStringLiteral("parent/player1/tourney.bkr"))));
  }

  // The program started in the folder with the arguments and a home of its own (a first
  // start), its windows worked through the steps by the window driver.
  ProgramRun Start(const QString& program, const QString& folder, const QStringList& arguments, const QStringList& steps) {
    const QString home = dir_.file(QStringLiteral("home%1").arg(++runs_));
    const QString data = home + QStringLiteral("/.local/share/Quillmark/Brackora Pro/2013");
    QDir().mkpath(data);
    testsupport::WriteBytes(data + QStringLiteral("/splash.fast"), "");
    QFile::setPermissions(home, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString script = dir_.file(QStringLiteral("steps.txt"));
    const QString log = dir_.file(QStringLiteral("steps.log"));
    testsupport::WriteDriverSteps(script, steps);
    QProcess process;
    process.setProcessEnvironment(testsupport::DrivenProgramEnvironment(home, script, log));
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    ProgramRun run;
    EXPECT_TRUE(process.waitForFinished(40000)) << program.toStdString() << " did not end";
    run.ExitCode = process.exitCode();
    run.Log = testsupport::LogLines(log);
    return run;
  }

  testsupport::TempDir dir_;
  int runs_ = 0;
};

TEST_F(BuiltPrograms, EachProgramOpensTheFileARelativePathNamesInTheCallersFolder) {
  const QString bin = testsupport::BinDir();
  const QString parent = dir_.file(QStringLiteral("parent"));
  const QString pool = parent + QStringLiteral("/pools/office.bk");
  // The first start's welcome comes before the main window.
  const QStringList kManagerSteps = {QStringLiteral("close Welcome"), QStringLiteral("title frmMain"),
                                     QStringLiteral("close frmMain"), QStringLiteral("closed")};
  const struct {
    const char* Name;
    QString Program;
    QString Folder;
    QString Argument;
    QStringList Steps;
    QString Seen;  // the log line that shows the file was opened
  } kCases[] = {
      {"the pool manager", bin + QStringLiteral("/bkpro2013"), parent, QStringLiteral("pools/office.bk"),
       kManagerSteps, QStringLiteral("title Brackora Pro - Office Pool")},
      {"the pool manager, a path up and down", bin + QStringLiteral("/bkpro2013"), parent + QStringLiteral("/player1"),
       QStringLiteral("../pools/office.bk"),
       kManagerSteps, QStringLiteral("title Brackora Pro - Office Pool")},
      {"the players' program", bin + QStringLiteral("/remote/bkremote"), parent, QStringLiteral("player1/tourney.bkr"),
       {QStringLiteral("label LAB_PoolTitle"), QStringLiteral("release GoName(9)"), QStringLiteral("closed")},
       QStringLiteral("label LAB_PoolTitle Office Pool")},
      {"the upgrade wizard", bin + QStringLiteral("/bkfileup"), parent, QStringLiteral("pools/office.bk"),
       {QStringLiteral("click cmdNext"), QStringLiteral("label txtInput"), QStringLiteral("close txtInput"),
        QStringLiteral("box Yes"), QStringLiteral("closed")},
       QStringLiteral("label txtInput ") + pool},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    const ProgramRun run = Start(c.Program, c.Folder, {c.Argument}, c.Steps);
    EXPECT_EQ(run.ExitCode, 0) << run.Log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(run.Log.contains(c.Seen)) << run.Log.join(QLatin1Char('\n')).toStdString();
  }
}

// A ".." after a linked folder leads where the kernel leads it, to the parent of the link's
// target, not back up the text of the path: there stands another pool of the same name.
TEST_F(BuiltPrograms, EachProgramOpensTheFileAPathThroughALinkedFolderNames) {
  const QString parent = dir_.file(QStringLiteral("parent"));
  const QString linked = parent + QStringLiteral("/elsewhere");
  QDir().mkpath(linked + QStringLiteral("/inner"));
  QDir().mkpath(linked + QStringLiteral("/pools"));
  QDir().mkpath(linked + QStringLiteral("/player1"));
  ASSERT_TRUE(QFile::link(linked + QStringLiteral("/inner"), parent + QStringLiteral("/lnk")));
  QProcess make;
  make.start(testsupport::PoolToolPath(), {QStringLiteral("new"), linked + QStringLiteral("/pools/office.bk"),
                                           QStringLiteral("--name"), QStringLiteral("Linked Pool")});
  ASSERT_TRUE(make.waitForFinished(60000) && make.exitCode() == 0) << make.readAllStandardError().toStdString();
  ASSERT_TRUE(QFile::copy(linked + QStringLiteral("/pools/office.bk"), linked + QStringLiteral("/player1/tourney.bkr")));
  const QString bin = testsupport::BinDir();
  const QString pool = QFileInfo(linked).canonicalFilePath() + QStringLiteral("/pools/office.bk");
  const struct {
    const char* Name;
    QString Program;
    QString Argument;
    QStringList Steps;
    QString Seen;  // the log line that shows the file was opened
  } kCases[] = {
      {"the pool manager", bin + QStringLiteral("/bkpro2013"), QStringLiteral("lnk/../pools/office.bk"),
       {QStringLiteral("close Welcome"), QStringLiteral("title frmMain"), QStringLiteral("close frmMain"),
        QStringLiteral("closed")},
       QStringLiteral("title Brackora Pro - Linked Pool")},
      {"the players' program", bin + QStringLiteral("/remote/bkremote"), QStringLiteral("lnk/./../player1/tourney.bkr"),
       {QStringLiteral("label LAB_PoolTitle"), QStringLiteral("release GoName(9)"), QStringLiteral("closed")},
       QStringLiteral("label LAB_PoolTitle Linked Pool")},
      {"the upgrade wizard", bin + QStringLiteral("/bkfileup"), QStringLiteral("lnk/../pools/office.bk"),
       {QStringLiteral("click cmdNext"), QStringLiteral("label txtInput"), QStringLiteral("close txtInput"),
        QStringLiteral("box Yes"), QStringLiteral("closed")},
       QStringLiteral("label txtInput ") + pool},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    const ProgramRun run = Start(c.Program, parent, {c.Argument}, c.Steps);
    EXPECT_EQ(run.ExitCode, 0) << run.Log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(run.Log.contains(c.Seen)) << run.Log.join(QLatin1Char('\n')).toStdString();
  }
}

// Escape on the results window ends the run as its Close button does: the program does not
// stay behind without a window.
TEST_F(BuiltPrograms, EscapeOnTheUpgradeResultsEndsTheWizard) {
  // A version-9 pool of one player, as the wizard's own tests lay it out.
  QByteArray old(35000 + 1000, '\0');
  testsupport::PutInt16At(old, 72, 17174);
  testsupport::PutBytesAt(old, 76, "9.0");
  testsupport::PutInt16At(old, 79, 64);
  testsupport::PutInt16At(old, 2477, 64);
  testsupport::PutBytesAt(old, 6806, "B");
  testsupport::PutBytesAt(old, 6842, "P");
  testsupport::PutBytesAt(old, 35001, "Player 1");
  const QString input = dir_.file(QStringLiteral("old.bk"));
  const QString output = dir_.file(QStringLiteral("new.bk"));
  testsupport::WriteBytes(input, old);
  QStringList steps;
  for (int step = 1; step <= 5; ++step) steps << QStringLiteral("click cmdNext");
  steps << QStringLiteral("text txtOutput ") + output << QStringLiteral("click cmdNext") << QStringLiteral("click cmdFinish")
        << QStringLiteral("title frmResults") << QStringLiteral("key frmResults Escape") << QStringLiteral("closed");
  const ProgramRun run = Start(testsupport::BinDir() + QStringLiteral("/bkfileup"), dir_.path(), {input}, steps);
  EXPECT_EQ(run.ExitCode, 0) << run.Log.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(run.Log.contains(QStringLiteral("title Results"))) << run.Log.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(QFileInfo(output).isFile());
}

// The template batch started as its command line asks: the word at its end counts only the
// templates it converted and names the others, one not a pool file and one cut short.
TEST_F(BuiltPrograms, TheTemplateBatchCountsOnlyTheTemplatesItConverted) {
  // Version 2 templates: setup, pairings and report up to the first player's byte. The years
  // are none that the test's folder names hold.
  QByteArray old(3500, '\0');
  testsupport::PutInt16At(old, 72, 17174);
  testsupport::PutBytesAt(old, 76, "2.0");
  const QString folder = dir_.file(QStringLiteral("templates"));
  testsupport::WriteBytes(folder + QStringLiteral("/bk2011a.bkb"), old);
  testsupport::WriteBytes(folder + QStringLiteral("/bk2011b.bkb"), "not a pool file");
  testsupport::WriteBytes(folder + QStringLiteral("/bk2011c.bkb"), old.left(2000));
  const ProgramRun run = Start(testsupport::BinDir() + QStringLiteral("/bkfileup"), dir_.path(),
                               {QStringLiteral("TEMPLATES;") + folder + QStringLiteral(";2011;2012")},
                               {QStringLiteral("box Yes"), QStringLiteral("closes OK")});
  const QString said = run.Log.join(QLatin1Char('\n'));
  EXPECT_EQ(run.ExitCode, 0) << qPrintable(said);
  EXPECT_TRUE(said.endsWith(QStringLiteral(
      "box Brackora File Upgrade Wizard Error|Converted 1 template files.\nThese 2 template files were not "
      "converted:\nbk2011b.bkb\nbk2011c.bkb")))
      << qPrintable(said);
  EXPECT_TRUE(said.contains(QStringLiteral("inside its pairings record"))) << qPrintable(said);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"bk2011a.bkb", "bk2011b.bkb", "bk2011c.bkb", "bk2012a.bkb"}));
}

}  // namespace
