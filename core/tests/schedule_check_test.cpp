// The running check of the scheduler program, against a fake scheduler in a temporary
// program folder that answers as each test tells it.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>

#include "core/codec.h"
#include "core/feedback.h"
#include "core/log.h"
#include "core/paths.h"
#include "core/schedule.h"
#include "core/state.h"
#include "tests/support/support.h"

using testsupport::answerer;

namespace {

// Runs core::CheckSchedulerRunning against a shell script standing in for the scheduler and checks
// the message boxes, recorded arguments and started processes that result. SetUp resets the
// schedule state and points the program at a temporary folder, and InstallScheduler then writes
// the script with the answer a test wants. The answer travels through the check file: the script
// writes it and the core reads it back. Tests choose their folders before installing the script,
// because the paths of the script and the check file are looked up at that moment.
const QString kNotDetermined = QStringLiteral("Could not determine if the scheduler is running.  ");
// The line breaks are part of the compared text. The last line is also what the unattended test
// looks for in the log, followed by the automatic answer.
const QString kStartQuestion = QStringLiteral(
    "Your schedule is active, however, the scheduler is not running.  The scheduler must be running for your "
    "scheduled pools to be triggered.\r\n\r\nStart the scheduler now?");

class SchedulerCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::schedule() = core::ScheduleState{};
    // Upper limit for waiting on an answer. Scripts here finish long before it; the hanging test
    // lowers it to 400 to stay quick.
    core::schedule().SchedulerWaitMilliseconds = 5000;
    core::schedule().ScheduleSettings.Enabled = true;
    UseFolders(true);
  }
  // The data folder is created last, from the path the state holds by then. mkpath accepts a
  // folder that already exists, so a test can call this again after SetUp to change the mode.
  void UseFolders(bool local) {
    core::state().LocalMode = local;
    testsupport::UseProgramFolder(dir.path());
    QDir().mkpath(core::state().ScheduleDataFolder);
  }
  // The fake scheduler: with "-R" it records its arguments and runs the answer commands;
  // without, it records that it was started plainly.
  void InstallScheduler(const QString& answer) {
    const QString check = core::AppFilePath(core::FILE_SCHEDULER_CHECK);
    // The multi-argument arg() fills %1 to %4 in one pass, so a percent sign inside an answer is
    // not expanded again. The answer goes in unquoted because it is shell code, while the paths
    // are single-quoted. printf repeats its format for each argument, so "-R LOCAL" is recorded as
    // two lines.
    const QString script = QStringLiteral(
                               "#!/bin/sh\n"
                               "if [ \"$1\" = \"-R\" ]; then\n"
                               "  printf '%s\\n' \"$@\" > '%1'\n"
                               "  CHECK='%2'\n"
                               "  %3\n"
                               "else\n"
                               "  printf '%s\\n' \"$@\" > '%4'\n"
                               "fi\n")
                               .arg(dir.file("check-args.txt"), check, answer, dir.file("start-args.txt"));
    const QString program = core::AppFilePath(core::FILE_SCHEDULER_PROGRAM);
    testsupport::WriteBytes(program, script.toUtf8());
    // setPermissions replaces the whole set, and without the owner's execute bit the script could
    // not be started.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QString Recorded(const char* name) const { return QString::fromUtf8(testsupport::ReadBytes(dir.file(name))); }
  // Waits, because the started script runs as its own process and may create the file only after
  // the check has returned.
  bool StartedPlainly() const {
    return testsupport::WaitFor([&] { return QFile::exists(dir.file("start-args.txt")); }, 5000);
  }
  // googletest builds a new fixture for each test, so recorded files never pass from one test to
  // another, but they do stay between the rows of a table.
  testsupport::TempDir dir;
};

TEST_F(SchedulerCheckTest, AnswersOfTheScheduler) {
  // Blank lines before the answer and spaces after it are ignored, yet a Y followed by a line X is
  // no answer. An empty file and an absent file give different messages.
  const struct {
    const char* name;
    const char* answer;  // shell commands run by the fake; $CHECK is the check file
    QString message;     // "" for none
  } kCases[] = {
      {"running", "printf 'Y\\r\\n' > \"$CHECK\"", ""},
      {"running, blank line first", "printf '\\r\\nY  \\r\\n' > \"$CHECK\"", ""},
      {"garbage", "printf 'maybe\\r\\n' > \"$CHECK\"", kNotDetermined + "The check file did not contain the indicator."},
      {"last line is not the answer", "printf 'Y\\r\\nX\\r\\n' > \"$CHECK\"",
       kNotDetermined + "The check file did not contain the indicator."},
      {"empty file", ": > \"$CHECK\"", kNotDetermined + "The check file did not contain the indicator."},
      {"no file", "exit 0", kNotDetermined + "The check file was not created."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    // The check has to discard this before asking. Otherwise the "no file" row would read the old
    // Y and show no box at all.
    testsupport::WriteBytes(core::AppFilePath(core::FILE_SCHEDULER_CHECK), "Y\r\n");  // a stale answer
    InstallScheduler(QString::fromLatin1(c.answer));
    core::CheckSchedulerRunning(true);
    if (c.message.isEmpty()) {
      EXPECT_TRUE(answerer().Boxes().empty());
    } else {
      // ASSERT leaves the test here, so Boxes()[0] is never taken from an empty list.
      ASSERT_EQ(answerer().Boxes().size(), 1u);
      EXPECT_EQ(answerer().Boxes()[0].prompt, c.message);
      EXPECT_EQ(answerer().Boxes()[0].buttons, core::MB_ICONINFORMATION);
      EXPECT_EQ(answerer().Boxes()[0].title, core::kMessageTitle);
    }
  }
}

TEST_F(SchedulerCheckTest, LocalInstallationAsksWithLocalAsASecondArgument) {
  InstallScheduler("printf 'Y\\r\\n' > \"$CHECK\"");
  core::CheckSchedulerRunning(true);
  EXPECT_EQ(Recorded("check-args.txt"), "-R\nLOCAL\n");
}

TEST_F(SchedulerCheckTest, NormalInstallationAsksWithTheSwitchAlone) {
  UseFolders(false);
  InstallScheduler("printf 'Y\\r\\n' > \"$CHECK\"");
  core::CheckSchedulerRunning(true);
  EXPECT_EQ(Recorded("check-args.txt"), "-R\n");
  EXPECT_TRUE(answerer().Boxes().empty());
}

TEST_F(SchedulerCheckTest, NotRunningWithAnActiveScheduleOffersToStartIt) {
  InstallScheduler("printf 'N\\r\\n' > \"$CHECK\"");
  // Queued before the call, because the question is asked and answered inside it.
  answerer().ExpectQuestion(core::IDYES);
  core::CheckSchedulerRunning(true);
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].prompt, kStartQuestion);
  EXPECT_EQ(answerer().Boxes()[0].buttons, core::MB_YESNO);
  EXPECT_EQ(answerer().Boxes()[0].title, "Brackora Pro Scheduler");
  EXPECT_EQ(core::state().LastMessageAnswer, core::IDYES);
  // The shell creates the file before printf fills it, so its existence is awaited first and its
  // content separately below.
  ASSERT_TRUE(StartedPlainly());
  // A portable installation's scheduler must watch the portable schedule.
  EXPECT_TRUE(testsupport::WaitFor([&] { return Recorded("start-args.txt") == "LOCAL\n"; }, 2000))
      << Recorded("start-args.txt").toStdString();
}

// Each row makes one of the three conditions fail while the others hold. Without an offer or an
// active schedule, a scheduler that is not running is passed over without any box.
TEST_F(SchedulerCheckTest, NotRunningStartsNothingUnlessOfferedAndActiveAndAgreed) {
  const struct {
    const char* name;
    bool offer;
    bool enabled;
    int answer;  // 0: no question expected
  } kCases[] = {
      {"no offer asked for", false, true, 0},
      {"schedule not active", true, false, 0},
      {"manager says no", true, true, core::IDNO},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    InstallScheduler("printf 'N\\r\\n' > \"$CHECK\"");
    core::schedule().ScheduleSettings.Enabled = c.enabled;
    if (c.answer) answerer().ExpectQuestion(c.answer);
    core::CheckSchedulerRunning(c.offer);
    EXPECT_EQ(answerer().Boxes().size(), c.answer ? 1u : 0u);
    EXPECT_FALSE(QFile::exists(dir.file("start-args.txt")));
  }
}

// With nobody to answer, no box appears: the question goes to the log with its answer, and the
// scheduler is started as if Yes had been chosen.
TEST_F(SchedulerCheckTest, UnattendedRunAnswersYesByItself) {
  core::state().RunMode = core::RUN_SCHEDULE_WATCH;
  testsupport::SetNow(testsupport::At(QStringLiteral("2013-03-21T09:05:07")));
  InstallScheduler("printf 'N\\r\\n' > \"$CHECK\"");
  core::CheckSchedulerRunning(true);
  EXPECT_TRUE(answerer().Boxes().empty());
  const QString log = core::FromAnsi(testsupport::ReadBytes(core::ScheduleLogPath()));
  EXPECT_TRUE(log.contains("Start the scheduler now?  Automatic Answer: Yes")) << log.toStdString();
  EXPECT_TRUE(StartedPlainly());
}

TEST_F(SchedulerCheckTest, HangingSchedulerEndsAtTheLimit) {
  core::schedule().SchedulerWaitMilliseconds = 400;
  // exec puts sleep in place of the shell, so ending the process ends the sleep too and leaves no
  // child behind.
  InstallScheduler("exec sleep 30");
  QElapsedTimer timer;
  timer.start();
  core::CheckSchedulerRunning(true);
  // Ten times the limit leaves room for a slow machine, yet is far below the 30 seconds the script
  // would take.
  EXPECT_LT(timer.elapsed(), 4000);
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].prompt, kNotDetermined + "The check file was not created.");
}

// Nothing is installed for the first call, so the program is not found. The second call finds a
// file it cannot start, which is reported as error 53 instead; only the beginning is compared, as
// the text after the slash is left open.
TEST_F(SchedulerCheckTest, MissingOrUnstartableScheduler) {
  core::CheckSchedulerRunning(true);
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].prompt,
            "Could not determine if the scheduler is running because the scheduler could not be found.");

  answerer().Clear();
  InstallScheduler("exit 0");
  // Must follow InstallScheduler, which sets the execute bit.
  QFile::setPermissions(core::AppFilePath(core::FILE_SCHEDULER_PROGRAM), QFile::ReadOwner | QFile::WriteOwner);
  core::CheckSchedulerRunning(true);
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_TRUE(answerer().Boxes()[0].prompt.startsWith(
      "An error has occurred trying to determine if the scheduler is running.\n\nError: 53/"))
      << answerer().Boxes()[0].prompt.toStdString();
}

}  // namespace
