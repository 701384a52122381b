// The scheduler's logs, its error report, its message box and files opened from it.
#include <QRegularExpression>

#include "core/feedback.h"
#include "core/state.h"
#include "tests/support/schedulerfixture.h"
#include "scheduler/traylog.h"

using testsupport::answerer;

namespace {

class TrayLogTest : public schedulertest::SchedulerTest {
 protected:
  // Fixes the clock at 14:05:09 on 15 March 2013, so stamps and dated file names can be compared
  // as literal text.
  void SetUp() override {
    SchedulerTest::SetUp();
    testsupport::SetNow(testsupport::At(QStringLiteral("2013-03-15T14:05:09")));
  }
};

// Each CR LF, LF or CR ends up as two spaces, the run of four spaces shrinks to two and the
// trailing spaces go, so one call gives one line in the file.
TEST_F(TrayLogTest, LinesAreStampedAndFoldedToOneLine) {
  scheduler::WriteTrayLog(scheduler::TRAYLOG_SCHEDULE, QStringLiteral("one\r\ntwo\nthree\rfour    five   "));
  // Kind 7 is neither log, so the call must leave no trace in either file.
  scheduler::WriteTrayLog(7, QStringLiteral("nowhere"));
  EXPECT_EQ(testsupport::ReadBytes(DataFile(QStringLiteral("schedulelog.txt"))),
            "03/15/2013 02:05:09 PM - one  two  three  four  five\r\n");
  EXPECT_FALSE(QFile::exists(DataFile(QStringLiteral("scheduleerr.txt"))));
}

TEST_F(TrayLogTest, ErrorsGoToBothLogsAndAFatalOneCloses) {
  int closed = 0;
  scheduler::state().hooks.CloseMonitorWindow = [&] { ++closed; };
  scheduler::LogProcError(scheduler::kFilesSource, QStringLiteral("AmIRunning"),
                          core::Status::Error(70, QStringLiteral("Permission denied")), false);
  EXPECT_FALSE(scheduler::state().ClosingFlag);
  scheduler::WriteTrayLog(scheduler::TRAYLOG_ERROR, QStringLiteral("Broken\r\nbeyond repair"), true);
  const QString error = QStringLiteral(
      "The following error occurred in Scheduler.modScheduleFiles:AmIRunning: 70 - Permission denied");
  // The closing sentence follows the fatal error only, has no stamp of its own and goes to the
  // error log but not to the schedule log.
  EXPECT_EQ(testsupport::ReadBytes(DataFile(QStringLiteral("scheduleerr.txt"))),
            "03/15/2013 02:05:09 PM - " + error.toLatin1() +
                "\r\n"
                "03/15/2013 02:05:09 PM - Broken  beyond repair\r\n"
                "Due the previous error, the application must now close.\r\n");
  EXPECT_EQ(ScheduleLog(), (QStringList{"ERROR: " + error, "ERROR: Broken  beyond repair"}));
  EXPECT_TRUE(scheduler::state().ClosingFlag);
  EXPECT_EQ(closed, 1);
  // Without "-D" an error reaches the logs only, so no box opens even for the fatal one.
  EXPECT_TRUE(answerer().Boxes().empty());
}

TEST_F(TrayLogTest, DebugModeShowsEachErrorWithItsFatalFlag) {
  Switches(QStringLiteral("-D"));
  scheduler::WriteTrayLog(scheduler::TRAYLOG_ERROR, QStringLiteral("An invalid menu key of 'x' was encountered."));
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  // The flag is appended to the folded text for the box only; the logs keep the plain message.
  EXPECT_EQ(answerer().Boxes()[0].prompt,
            QStringLiteral("An invalid menu key of 'x' was encountered.  The value of bDeath is: False"));
  EXPECT_EQ(answerer().Boxes()[0].buttons, core::MB_ICONINFORMATION);
  EXPECT_EQ(answerer().Boxes()[0].title, QStringLiteral("Brackora Scheduler Message"));
  EXPECT_EQ(answerer().Beeps(), 1);
  EXPECT_FALSE(scheduler::state().ClosingFlag);
  scheduler::WriteTrayLog(scheduler::TRAYLOG_ERROR, QStringLiteral("Fatal."), true);
  ASSERT_EQ(answerer().Boxes().size(), 2u);
  EXPECT_EQ(answerer().Boxes()[1].prompt, QStringLiteral("Fatal.  The value of bDeath is: True"));
  EXPECT_TRUE(scheduler::state().ClosingFlag);
}

// "-S" chooses one file per day, named from the clock as year, month and day; the lower-case "-s"
// is no switch, so that row keeps the fixed name.
TEST_F(TrayLogTest, LogFileNames) {
  const struct {
    const char* line;
    const char* name;
  } kCases[] = {
      {"", "schedulelog.txt"},
      {"-S", "20130315.txt"},
      {"-SV", "20130315.txt"},
      {"-s", "schedulelog.txt"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    Switches(QString::fromLatin1(c.line));
    EXPECT_EQ(scheduler::GetLogFileName(), DataFile(QString::fromLatin1(c.name)));
  }
}

// The name is worked out at each write, so two lines written two seconds apart on either side of
// midnight go to different files without a restart.
TEST_F(TrayLogTest, DailyLogsChangeFileAtMidnight) {
  Switches(QStringLiteral("-S"));
  testsupport::SetNow(testsupport::At(QStringLiteral("2013-03-15T23:59:59")));
  scheduler::WriteTrayLog(scheduler::TRAYLOG_SCHEDULE, QStringLiteral("before"));
  testsupport::SetNow(testsupport::At(QStringLiteral("2013-03-16T00:00:01")));
  scheduler::WriteTrayLog(scheduler::TRAYLOG_SCHEDULE, QStringLiteral("after"));
  EXPECT_EQ(LogLines(DataFile(QStringLiteral("20130315.txt"))), QStringList{"before"});
  EXPECT_EQ(LogLines(DataFile(QStringLiteral("20130316.txt"))), QStringList{"after"});
}

TEST_F(TrayLogTest, SchedulerThatCannotLogSaysSoOnceAndCloses) {
  // A file where the data folder should be: no log can be opened, whoever runs the test.
  testsupport::WriteBytes(dir.file(QStringLiteral("blocked")), "");
  scheduler::state().ScheduleDataFolder = dir.file(QStringLiteral("blocked"));
  int closed = 0;
  scheduler::state().hooks.CloseMonitorWindow = [&] { ++closed; };
  scheduler::WriteTrayLog(scheduler::TRAYLOG_SCHEDULE, QStringLiteral("Starting Up"));
  // Fails at the error log and stops there: the box has already been shown and ClosingFlag is
  // already set, so neither the box nor the hook comes a second time.
  scheduler::WriteTrayLog(scheduler::TRAYLOG_ERROR, QStringLiteral("More trouble"), true);
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].prompt, QStringLiteral("The application is unable to log messages and will now shutdown."));
  EXPECT_EQ(answerer().Boxes()[0].buttons, core::MB_ICONCRITICAL);
  EXPECT_EQ(answerer().Boxes()[0].title, QStringLiteral("Brackora Scheduler Message"));
  EXPECT_TRUE(scheduler::state().ClosingFlag);
  EXPECT_EQ(closed, 1);
}

TEST_F(TrayLogTest, MessageBoxRestoresTheBusyPointer) {
  core::state().MousePointer = core::POINTER_HOURGLASS;
  answerer().ExpectQuestion(core::IDNO);
  EXPECT_EQ(scheduler::ShowTrayMessage(QStringLiteral("Close?"), core::MB_YESNO, QStringLiteral("Brackora Scheduler")),
            core::IDNO);
  EXPECT_EQ(answerer().Boxes()[0].title, QStringLiteral("Brackora Scheduler"));
  // ShowTrayMessage switches to the default pointer while the box is open, so the hourglass here
  // shows that it was put back afterwards.
  EXPECT_EQ(answerer().Pointer(), core::POINTER_HOURGLASS);
}

TEST_F(TrayLogTest, FilesThatCannotBeOpenedAreLogged) {
  const QString missing = DataFile(QStringLiteral("missing.txt"));
  const QString log = DataFile(QStringLiteral("schedulelog.txt"));
  // The file must exist, or the second open would fail as not found instead of for lack of a
  // program.
  testsupport::WriteBytes(log, "");
  // Nothing on the offscreen desktop opens a text file.
  scheduler::ShellOpenFile(missing, 1);
  scheduler::ShellOpenFile(log, 1);
  // The second text has two line feeds before the path; folding for the log turns them into two
  // spaces.
  EXPECT_EQ(ErrorLog(), (QStringList{missing + "  File Not Found.",
                                     "No application association was found for this file:  " + log}));
  EXPECT_FALSE(scheduler::state().ClosingFlag);
  const struct {
    int result;
    QString text;
  } kTexts[] = {
      {3, "Invalid path was encountered as follows:\n\n/x/y.txt"},
      {15, "Windows prgram does not support protected memory mode."},
      {27, "Incomplete or invalid file association found for:\n\n/x/y.txt"},
      {31, "No application association was found for this file:\n\n/x/y.txt"},
      {99, "Unknown error."},
  };
  for (const auto& t : kTexts) {
    SCOPED_TRACE(t.result);
    // The blanks around the path show that it is trimmed before it goes into the text. 99 would
    // count as success in ShellOpenFile, so only a direct call gets a text for it.
    EXPECT_EQ(scheduler::ShellOpenErrorText(t.result, QStringLiteral(" /x/y.txt ")), t.text);
  }
}

}  // namespace
