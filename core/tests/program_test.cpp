// The pool manager started as a process, as the scheduler starts it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

#include "core/codec.h"
#include "tests/support/support.h"

namespace {

struct RunResult {
  int exitCode = -1;
  QString stderrText;
};

// gtest builds a new fixture for each test, so each has its own home and finds no logs of another
// run there.
class ProgramTest : public ::testing::Test {
 protected:
  // A private HOME so the run touches only the test's folders.
  RunResult Start(const QString& program, const QStringList& args) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.file(".local/share"));
    env.insert("XDG_CONFIG_HOME", home.file(".config"));
    // Lets Qt start where there is no display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.start(program, args);
    // Also false when the program could not be started. The function goes on after this failure,
    // and a process still running then is killed when the QProcess is destroyed.
    EXPECT_TRUE(process.waitForFinished(20000)) << "the program did not end by itself";
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError())};
  }
  // Has to agree with the XDG_DATA_HOME set in Start, from which the program derives this folder.
  QString UserData() const { return home.file(".local/share/Quillmark/Brackora Pro/2013"); }
  QString ScheduleData() const { return home.file(".local/share/Quillmark/Brackora Scheduler/2013"); }
  testsupport::TempDir home;
};

const QRegularExpression kStamp(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d (AM|PM) - "));

TEST_F(ProgramTest, SilentScheduledRunLogsItsStartAndEndsWithoutAWindow) {
  QDir().mkpath(UserData());
  testsupport::WriteBytes(UserData() + "/splash.fast", "");
  const RunResult run = Start(testsupport::BinDir() + "/bkpro2013", {"-S*", "-SS*", "-LD*"});
  EXPECT_EQ(run.exitCode, 0) << run.stderrText.toStdString();
  // Exactly eight characters before .txt, so scheduleerr.txt and schedulelog.txt, with eleven, are
  // not counted.
  const QStringList logs = QDir(ScheduleData()).entryList({"????????.txt"}, QDir::Files);
  ASSERT_EQ(logs.size(), 1);
  const QString text = core::FromAnsi(testsupport::ReadBytes(ScheduleData() + "/" + logs[0]));
  // With MultilineOption the anchors hold at each line, so the entry may stand anywhere in the
  // log. The $ matches before the line feed, so the carriage return has to be named.
  const QRegularExpression line(kStamp.pattern() + QStringLiteral("Brackora Pro has been triggered in Schedule Silent mode\\.\\r$"),
                                QRegularExpression::MultilineOption);
  EXPECT_TRUE(line.match(text).hasMatch()) << text.toStdString();
}

TEST_F(ProgramTest, MissingTemplateFileEndsTheRunWithAnError) {
  // A copy of the program with no shared data beside it.
  const QString bin = home.file("install/bin");
  QDir().mkpath(bin);
  // From install/bin the shared folder is install/share, which does not exist here, so there is no
  // template.dat to find.
  ASSERT_TRUE(QFile::copy(testsupport::BinDir() + "/bkpro2013", bin + "/bkpro2013"));
  const RunResult run = Start(bin + "/bkpro2013", {"-S*", "-SS*"});
  EXPECT_NE(run.exitCode, 0);
  const QString message = QStringLiteral(
      "The templates definition file was not found so the program cannot continue.  Please re-install Brackora Pro.");
  const QString errors = core::FromAnsi(testsupport::ReadBytes(ScheduleData() + "/scheduleerr.txt"));
  // Without MultilineOption the anchors hold for the whole text, so this must be the only entry in
  // the file.
  EXPECT_TRUE(QRegularExpression(kStamp.pattern() + QRegularExpression::escape(message) + "\\r\\n$").match(errors).hasMatch())
      << errors.toStdString();
  const QString schedule = core::FromAnsi(testsupport::ReadBytes(ScheduleData() + "/schedulelog.txt"));
  EXPECT_TRUE(schedule.contains(QStringLiteral(" - ERROR: ") + message + "\r\n")) << schedule.toStdString();
}

}  // namespace
