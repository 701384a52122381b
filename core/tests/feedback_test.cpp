/*
 * Checks how messages, questions, errors, warnings and progress texts reach the user or the logs
 * in each run mode. RunMode in the shared state decides the path: a normal run shows boxes, a
 * scheduled run writes log lines instead and may mark the job as failed, and a test run shows what
 * would happen and adds a note. A scripted answerer stands in for the user: answers are queued
 * before the call, and the boxes, warnings, beeps and labels it received are read back afterwards.
 * Boxes accumulate within a test unless cleared, so many checks compare running totals.
 */
#include <gtest/gtest.h>

#include "core/codec.h"
#include "core/feedback.h"
#include "core/log.h"
#include "core/paths.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "tests/support/support.h"

using testsupport::answerer;

namespace {

// Ends the prompts of a test run, after an empty line. The doubled blanks between sentences are
// part of the compared text.
const QString kNote = QStringLiteral(
    "This message is displayed only during the Test schedule run.  When the schedule is actually run, this message "
    "will not be displayed but instead will be logged so the program may run without interaction.");

// Gives each test its own program folder and a clock that stands still, so log lines carry a known
// time stamp and no test sees the log of another.
class FeedbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::state().LocalMode = true;
    testsupport::UseProgramFolder(dir.path());
    QDir().mkpath(core::state().UserDataFolder);
    testsupport::SetNow(testsupport::At(QStringLiteral("2013-03-21T09:05:07")));
  }
  // Schedule-log lines without their time stamps.
  QStringList ScheduleLog() const { return Lines(core::ScheduleLogPath()); }
  QStringList ErrorLog() const { return Lines(core::AppFilePath(core::FILE_SCHEDULE_ERRORS)); }
  // Cuts the stamp off by its length of 25 characters without comparing it, which works because
  // the clock is fixed. Skipping empty parts drops the piece after the last line end, so an empty
  // log gives an empty list.
  static QStringList Lines(const QString& path) {
    QStringList out;
    for (const QString& l : core::FromAnsi(testsupport::ReadBytes(path)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
      out << l.mid(QStringLiteral("03/21/2013 09:05:07 AM - ").size());
    }
    return out;
  }
  testsupport::TempDir dir;
};

// Codes 0 and 8 lie just outside the named range and must both give "Unknown".
TEST(MessageResultName, NamesOneToSeven) {
  const char* names[] = {"Unknown", "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No", "Unknown"};
  for (int code = 0; code <= 8; ++code) EXPECT_EQ(core::MessageResultName(code), QString::fromLatin1(names[code]));
}

TEST_F(FeedbackTest, ShowMessageByRunMode) {
  const struct {
    const char* name;
    int mode;
    bool box;
    QString prompt;
    QString logged;
  } kCases[] = {
      {"normal", core::RUN_NORMAL, true, QStringLiteral("Hello"), {}},
      {"silent", core::RUN_SCHEDULE_SILENT, false, {}, QStringLiteral("The following message was displayed: Hello")},
      {"watch", core::RUN_SCHEDULE_WATCH, false, {}, QStringLiteral("The following message was displayed: Hello")},
      {"test", core::RUN_SCHEDULE_TEST, true, QStringLiteral("Hello\r\n\r\n") + kNote, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    // Each mode must see only its own log line, so the log of the previous case goes first.
    QFile::remove(core::ScheduleLogPath());
    core::state().RunMode = c.mode;
    // 42 is no answer code: if it is still there after the call, no box has stored an answer.
    core::state().LastMessageAnswer = 42;
    answerer().ExpectQuestion(core::IDNO);
    core::ShowMessage(QStringLiteral("Hello "), core::MB_YESNO, core::kMessageTitle);
    if (c.box) {
      ASSERT_EQ(answerer().Boxes().size(), 1u);
      // A normal run passes the prompt on untouched, with its trailing blank. A test run trims it
      // before adding the note, so "Hello " becomes "Hello", an empty line and the note.
      EXPECT_EQ(answerer().Boxes()[0].prompt, c.mode == core::RUN_NORMAL ? QStringLiteral("Hello ") : c.prompt);
      EXPECT_EQ(core::state().LastMessageAnswer, core::IDNO);
      EXPECT_TRUE(ScheduleLog().isEmpty());
    } else {
      EXPECT_TRUE(answerer().Boxes().empty());
      EXPECT_EQ(core::state().LastMessageAnswer, 42);
      EXPECT_EQ(ScheduleLog(), QStringList{c.logged});
      // An unattended run never took the queued IDNO, so it is dropped here.
      answerer().Clear();
    }
  }
}

TEST_F(FeedbackTest, AskQuestionByRunMode) {
  // Automatic answer given: logged in unattended runs, told in a test run.
  core::state().RunMode = core::RUN_SCHEDULE_WATCH;
  // The last argument is the answer an unattended run takes by itself. It is returned without a
  // box, and as the question was foreseen the job does not fail.
  EXPECT_EQ(core::AskQuestion(QStringLiteral("Go on?"), core::MB_YESNO, core::kMessageTitle, core::IDYES), core::IDYES);
  EXPECT_EQ(ScheduleLog(), QStringList{QStringLiteral(
                               "The following question was asked and automatically answered.  Question: Go on?  "
                               "Automatic Answer: Yes")});
  EXPECT_FALSE(core::state().ScheduledJobFailed);
  EXPECT_TRUE(answerer().Boxes().empty());

  core::state().RunMode = core::RUN_SCHEDULE_TEST;
  EXPECT_EQ(core::AskQuestion(QStringLiteral("Go on?"), core::MB_YESNO, core::kMessageTitle, core::IDYES), core::IDYES);
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  // The test run only tells which answer will be given, so the box has just an OK button and the
  // call still returns the automatic IDYES.
  EXPECT_EQ(answerer().Boxes()[0].buttons, core::MB_OK);
  EXPECT_EQ(answerer().Boxes()[0].prompt,
            QStringLiteral("Go on?\r\n\r\nThis question will be answered with Yes when the schedule is actually run.\r\n\r\n") + kNote);

  // With a user present the automatic answer does not count: IDNO is queued against an automatic
  // IDYES to tell the two apart.
  core::state().RunMode = core::RUN_NORMAL;
  answerer().ExpectQuestion(core::IDNO);
  EXPECT_EQ(core::AskQuestion(QStringLiteral("Go on?"), core::MB_YESNO, core::kMessageTitle, core::IDYES), core::IDNO);
}

// While answers are kept, a question put again (same title and prompt) takes the first
// answer without a box or a log line; another question is asked; the scope's end (the
// outermost of nested ones) forgets them.
TEST_F(FeedbackTest, KeptAnswersPutEachQuestionOnce) {
  // The automatic answer is IDYES in every call, so an IDNO coming back can only be the user's or
  // a kept one.
  const auto ask = [](const char* prompt, const char* title) {
    return core::AskQuestion(QString::fromLatin1(prompt), core::MB_YESNO, QString::fromLatin1(title), core::IDYES);
  };
  {
    const core::KeptAnswers outer;
    answerer().ExpectQuestion(core::IDNO);
    EXPECT_EQ(ask("Smaller font?", "Fit"), core::IDNO);
    {
      const core::KeptAnswers inner;
      // Cleared so that the check below proves the kept answer is written to the state again, not
      // merely left over from the first box.
      core::state().LastMessageAnswer = 0;
      EXPECT_EQ(ask("Smaller font?", "Fit"), core::IDNO);
      EXPECT_EQ(core::state().LastMessageAnswer, core::IDNO);  // read by callers that ignore the result
    }
    // The inner scope has ended, but the outer one still holds the answer. No answer is queued
    // here, and no box may appear.
    EXPECT_EQ(ask("Smaller font?", "Fit"), core::IDNO);
    answerer().ExpectQuestion(core::IDYES);
    EXPECT_EQ(ask("Smaller title?", "Fit"), core::IDYES);
    // Four calls, two boxes: one for each different prompt.
    EXPECT_EQ(answerer().Boxes().size(), 2u);
  }
  // The outer scope is gone, so the same question needs a new answer. IDYES differs from the
  // earlier IDNO, which shows that nothing was remembered.
  answerer().ExpectQuestion(core::IDYES);
  EXPECT_EQ(ask("Smaller font?", "Fit"), core::IDYES);
  EXPECT_EQ(answerer().Boxes().size(), 3u);

  // Unattended, the automatic answer is logged once.
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  {
    const core::KeptAnswers kept;
    EXPECT_EQ(ask("Go on?", "Run"), core::IDYES);
    EXPECT_EQ(ask("Go on?", "Run"), core::IDYES);
  }
  EXPECT_EQ(ScheduleLog().size(), 1);
  EXPECT_EQ(answerer().Boxes().size(), 3u);
}

// An automatic answer of 0 means that the caller has none. In an unattended run such a question
// returns 0 and marks the job as failed.
TEST_F(FeedbackTest, UnhandledQuestionFailsTheJob) {
  const QString unhandled = QStringLiteral(
      "ERROR: An unhandled question was just asked that the program did not know what to do with.  The question was "
      "this: Really?");
  // A silent run has nobody at the machine: nothing is shown.
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  EXPECT_EQ(core::AskQuestion(QStringLiteral("Really?"), core::MB_YESNO, core::kMessageTitle, 0), 0);
  EXPECT_TRUE(answerer().Boxes().empty());
  EXPECT_TRUE(core::state().ScheduledJobFailed);
  EXPECT_EQ(ScheduleLog(), QStringList{unhandled});

  // A watched run shows the box, but the answer does not count.
  core::state().ScheduledJobFailed = false;
  core::state().RunMode = core::RUN_SCHEDULE_WATCH;
  answerer().ExpectQuestion(core::IDYES);
  // The user's IDYES is stored in LastMessageAnswer, yet the call returns 0 and the job still
  // fails.
  EXPECT_EQ(core::AskQuestion(QStringLiteral("Really?"), core::MB_YESNO, core::kMessageTitle, 0), 0);
  EXPECT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(core::state().LastMessageAnswer, core::IDYES);
  EXPECT_TRUE(core::state().ScheduledJobFailed);
}

TEST_F(FeedbackTest, ErrorsByRunMode) {
  // Outside a schedule both kinds of error show a box, but under different titles.
  core::ShowError(QStringLiteral("Broken."));
  core::ShowStartupError(QStringLiteral("Startup broken."));
  ASSERT_EQ(answerer().Boxes().size(), 2u);
  EXPECT_EQ(answerer().Boxes()[0].title, QStringLiteral("Brackora Pro Error"));
  EXPECT_EQ(answerer().Boxes()[0].buttons, core::MB_ICONCRITICAL);
  EXPECT_EQ(answerer().Boxes()[1].title, QStringLiteral("Brackora Pro Message"));

  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  core::ShowError(QStringLiteral("Broken."));
  // The count stays at two because the silent run shows nothing. The error goes to both logs
  // instead, with "ERROR: " before it only in the schedule log.
  EXPECT_EQ(answerer().Boxes().size(), 2u);
  EXPECT_TRUE(core::state().ScheduledJobFailed);
  EXPECT_EQ(ErrorLog(), QStringList{QStringLiteral("Broken.")});
  EXPECT_EQ(ScheduleLog(), QStringList{QStringLiteral("ERROR: Broken.")});

  core::state().RunMode = core::RUN_SCHEDULE_TEST;
  core::ShowError(QStringLiteral("Broken."));
  EXPECT_EQ(answerer().Boxes().back().prompt, QStringLiteral("Broken.\r\n\r\n") + kNote);
}

TEST_F(FeedbackTest, WarningsByRunMode) {
  core::ShowWarning(QStringLiteral("NOMAIL"));
  EXPECT_EQ(answerer().Warnings(), std::vector<QString>{QStringLiteral("NOMAIL")});
  // The key is kept padded with blanks to 20 characters: "NOMAIL" is followed by 14 of them.
  EXPECT_EQ(core::state().WarningKey, QStringLiteral("NOMAIL").leftJustified(20));

  // A test run neither shows the warning nor logs it, so the count stays at one.
  core::state().RunMode = core::RUN_SCHEDULE_TEST;
  core::ShowWarning(QStringLiteral("NOMAIL"));
  EXPECT_EQ(answerer().Warnings().size(), 1u);
  EXPECT_TRUE(ScheduleLog().isEmpty());

  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  core::ShowWarning(QStringLiteral("NOMAIL"));
  // The log holds what the window would have said, on one line.
  EXPECT_EQ(ScheduleLog(), QStringList{QStringLiteral("Warning Message: You have not assigned a Mail Type to be used for "
                                                      "E-Mail.  To do so, select Preferences from the View the menu and "
                                                      "selecte the Mail Type you would like to use on the Tools tab.")});
}

// Three warning keys share one setting. It is set back to "Y" before each key, so each must turn
// it off by itself. Reading it in lower case also shows that the case of a setting's name does not
// matter.
TEST_F(FeedbackTest, UntickingAnyAttachWarningTurnsOffAttachWarning) {
  answerer().SetWarningAlwaysDisplay(false);
  for (const char* key : {"NORMALATTACH", "REPORTATTACH", "WIZARDATTACH"}) {
    SCOPED_TRACE(key);
    core::AppSettings().SetValue(QStringLiteral("Attach Warning"), QStringLiteral("Y"));
    core::ShowWarning(QString::fromLatin1(key));
    EXPECT_EQ(core::AppSettings().Value(QStringLiteral("attach warning")), QStringLiteral("N"));
  }
}

TEST_F(FeedbackTest, WarningTexts) {
  QMap<QString, QString> pool{{"DeployEmailType", "X"}, {"ReportCode", "ST"}, {"StandingsKind", "P"},
                              {"ReportDefaultDir", " /r "}, {"ProjectedStandingsFile", "proj"},
                              {"HTMLExtension", ".htm "}};
  // The map is read by reference, so entries changed further down apply to the next call. A name
  // it lacks gives an empty text.
  core::services().PoolValue = [&](const QString& n) { return pool.value(n); };
  EXPECT_EQ(core::WarningMessageText(QStringLiteral("WIZARDATTACH")), QString());
  EXPECT_EQ(core::WarningCaption(QStringLiteral("WIZARDATTACH")), QStringLiteral("Brackora Pro Warning"));
  EXPECT_EQ(core::WarningCaption(QStringLiteral("IMPORTSTATS")), QStringLiteral("Brackora Pro Message"));
  // Folder and extension are trimmed before joining: " /r ", "proj" and ".htm " give
  // "/r/proj*.htm".
  EXPECT_TRUE(core::WarningMessageText(QStringLiteral("REPORTATTACH")).endsWith(QStringLiteral("\n\n/r/proj*.htm")));
  pool["ReportPackageMode"] = "Y";
  pool["ReportPackageDefaultDir"] = "/pkg";
  EXPECT_TRUE(core::WarningMessageText(QStringLiteral("REPORTATTACH")).endsWith(QStringLiteral("\n\n/pkg/*.htm")));
  EXPECT_TRUE(core::WarningMessageText(QStringLiteral("NOMAIL")).contains(QStringLiteral("View the menu and selecte")));
  EXPECT_EQ(core::WarningMessageText(QStringLiteral("OTHER")), QString());
  pool["DeployEmailType"] = "W";
  pool["WebDeployType"] = "S";
  // The same key gave no text with type "X". With "W" and "S" it speaks of a link.
  EXPECT_TRUE(core::WarningMessageText(QStringLiteral("WIZARDATTACH")).contains(QStringLiteral("add a link to the entry page")));
}

TEST_F(FeedbackTest, MessageRestoresTheHourglass) {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  core::ShowMessage(QStringLiteral("x"));
  EXPECT_EQ(answerer().Pointer(), core::POINTER_HOURGLASS);
  EXPECT_EQ(answerer().Beeps(), 1);
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  core::SetMousePointer(core::POINTER_DEFAULT);
  // In a silent run a pointer change is ignored, so the hourglass set earlier stays.
  EXPECT_EQ(answerer().Pointer(), core::POINTER_HOURGLASS);
}

TEST_F(FeedbackTest, ProgressTextGoesToTheStatusBarOrTheWorkingWindow) {
  core::ShowProgressText(QStringLiteral(" Loading "));
  // The leading blank is cut off while the trailing one stays.
  EXPECT_EQ(answerer().StatusPanel(1), QStringLiteral("Loading "));
  core::state().WorkingWindowActive = true;
  core::ShowProgressText(QStringLiteral("Step 1"));
  core::ShowProgressText(QStringLiteral("Step 1"));
  EXPECT_EQ(answerer().WorkingLabel(), QStringLiteral("Step 1"));
  // The same text twice in a row lets events be processed only once, so repeating a step's text
  // costs no extra round.
  EXPECT_EQ(answerer().ProcessedEvents(), 1);
  // After a cancel the label keeps the last text shown before it.
  core::state().WorkingCancelled = true;
  core::ShowProgressText(QStringLiteral("Step 2"));
  EXPECT_EQ(answerer().WorkingLabel(), QStringLiteral("Step 1"));
}

}  // namespace
