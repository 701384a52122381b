/*
 * Checks how log messages are folded to one line, which file each kind goes to, and what happens
 * when a file cannot be written. The fixture gives every test a temporary program folder and a
 * fixed clock, so whole lines can be compared, timestamps included. Tests change the global state
 * after that setup, write through WriteLog, and read the files or message boxes back.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/codec.h"
#include "core/log.h"
#include "core/paths.h"
#include "core/state.h"
#include "tests/support/support.h"

using testsupport::ReadBytes;

// Six blanks give three, although three alone give two, so the result is not folded again. A
// double CR LF would make four blanks, which shorten to two, while the two blanks of a single
// break stay.
TEST(FoldLogText, LineBreaksBecomeTwoBlanksAndBlankRunsShortenInOnePass) {
  const struct {
    const char* name;
    QString in;
    QString out;
  } kCases[] = {
      {"crlf", QStringLiteral("a\r\nb"), QStringLiteral("a  b")},
      {"lf and cr", QStringLiteral("a\nb\rc"), QStringLiteral("a  b  c")},
      {"six blanks become three", QStringLiteral("a      b"), QStringLiteral("a   b")},
      {"four blanks become two", QStringLiteral("a    b"), QStringLiteral("a  b")},
      {"three blanks become two", QStringLiteral("a   b"), QStringLiteral("a  b")},
      {"crlf crlf becomes two blanks", QStringLiteral("x.\r\n\r\nPlease"), QStringLiteral("x.  Please")},
      {"trailing breaks dropped", QStringLiteral("end\r\n\r\n"), QStringLiteral("end")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(core::FoldLogText(c.in), c.out);
  }
}

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::state().LocalMode = true;
    testsupport::UseProgramFolder(dir.path());
    // The folder is created by hand because it lies in a fresh temporary directory, and only after
    // UseProgramFolder has had its chance to set the paths.
    QDir().mkpath(core::state().UserDataFolder);
    testsupport::SetNow(testsupport::At(QStringLiteral("2013-03-21T23:59:58")));
  }
  QString Schedule() const { return core::FromAnsi(ReadBytes(core::JoinPath(core::state().ScheduleDataFolder, "schedulelog.txt"))); }
  testsupport::TempDir dir;
};

TEST_F(LogTest, ErrorLinesAreCopiedToTheScheduleLog) {
  // One call writes two lines: the error file gets the bare text, the schedule log the same text
  // and time behind an ERROR: prefix.
  core::WriteLog(core::LOG_ERROR, QStringLiteral("first\r\nsecond"));
  const QString err = core::FromAnsi(ReadBytes(core::AppFilePath(core::FILE_SCHEDULE_ERRORS)));
  EXPECT_EQ(err, QStringLiteral("03/21/2013 11:59:58 PM - first  second\r\n"));
  EXPECT_EQ(Schedule(), QStringLiteral("03/21/2013 11:59:58 PM - ERROR: first  second\r\n"));
}

TEST_F(LogTest, KindsGoToTheirFilesAndOtherKindsWriteNothing) {
  core::WriteLog(core::LOG_DEBUG, QStringLiteral("d"));
  core::WriteLog(core::LOG_SMTP, QStringLiteral("s"));
  core::WriteLog(7, QStringLiteral("nothing"));
  EXPECT_TRUE(ReadBytes(core::AppFilePath(core::FILE_DEBUG_LOG)).endsWith(" - d\r\n"));
  EXPECT_TRUE(ReadBytes(core::AppFilePath(core::FILE_SMTP_LOG)).endsWith(" - s\r\n"));
  // Two files for three calls: kind 7 created none here.
  EXPECT_EQ(QDir(core::state().UserDataFolder).entryList(QDir::Files).size(), 2);
  EXPECT_TRUE(testsupport::answerer().Boxes().empty());
}

TEST_F(LogTest, DailyLogSwitchesFileAtMidnight) {
  core::state().OriginalCommandLine = QStringLiteral("-S* -SS* -LD*");
  core::WriteLog(core::LOG_SCHEDULE, QStringLiteral("before"));
  // Three seconds later the date has changed. The file name is taken from the clock at each write,
  // so the second line starts a new file.
  testsupport::SetNow(testsupport::At(QStringLiteral("2013-03-22T00:00:01")));
  core::WriteLog(core::LOG_SCHEDULE, QStringLiteral("after"));
  const QString folder = core::state().ScheduleDataFolder;
  EXPECT_EQ(ReadBytes(folder + "/20130321.txt"), QByteArray("03/21/2013 11:59:58 PM - before\r\n"));
  EXPECT_EQ(ReadBytes(folder + "/20130322.txt"), QByteArray("03/22/2013 12:00:01 AM - after\r\n"));
}

TEST_F(LogTest, UnwritableLogShowsItsBoxOnceInteractively) {
  // This folder is never created, so the log file cannot be opened.
  core::state().ScheduleDataFolder = dir.file("missing/folder");
  core::WriteLog(core::LOG_SCHEDULE, QStringLiteral("lost"));
  core::WriteLog(core::LOG_SCHEDULE, QStringLiteral("lost again"));
  // Two writes fail but one box appears, so a broken log does not interrupt the user at every
  // message.
  ASSERT_EQ(testsupport::answerer().Boxes().size(), 1u);
  EXPECT_EQ(testsupport::answerer().Boxes()[0].prompt, QStringLiteral("The application is unable to log messages."));
}

TEST_F(LogTest, UnwritableLogInAScheduledRunShowsNoBox) {
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  core::state().ScheduleDataFolder = dir.file("missing/folder");
  core::WriteLog(core::LOG_SCHEDULE, QStringLiteral("lost"));
  EXPECT_TRUE(testsupport::answerer().Boxes().empty());
}
