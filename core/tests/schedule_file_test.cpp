// The schedule file shared with the scheduler program, and the time window of a run.
#include <gtest/gtest.h>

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

// Checks how the schedule file is read, written and edited, and how the time window of a run is
// judged. The file holds a header of comma-separated settings followed by one pool path per line.
// Tests of the fixture put text into the file or settings into core::schedule(), call the core,
// and compare the settings, pool list, file text and message boxes afterwards. The state is
// global, so SetUp resets it and gives every test a folder and a fixed clock. The time window
// tests at the end need neither file nor fixture.
class ScheduleFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::schedule() = core::ScheduleState{};
    core::state().LocalMode = true;
    testsupport::UseProgramFolder(dir.path());
    QDir().mkpath(core::state().ScheduleDataFolder);
    // A fixed clock gives the log lines a known time stamp, which ErrorLog cuts off.
    testsupport::SetNow(testsupport::At(QStringLiteral("2013-03-21T09:05:07")));
  }
  QString SchedulePath() const { return core::AppFilePath(core::FILE_SCHEDULE); }
  // The command a write puts in the tenth header field: it names the program in the current
  // folder, with -SW* for a visible run and -SS* for a silent one.
  QString Command(const char* mode) const { return dir.path() + "/bkpro2013 -S* " + mode; }
  QString FileText() const { return core::FromAnsi(testsupport::ReadBytes(SchedulePath())); }
  void WriteFile(const QString& text) { testsupport::WriteBytes(SchedulePath(), core::ToAnsi(text)); }
  // Creates a real file, because a read drops every listed pool that does not exist.
  QString Pool(const char* name) {
    const QString path = dir.file(QString::fromLatin1(name));
    testsupport::WriteBytes(path, "pool");
    return path;
  }
  static QStringList ErrorLog() {
    QStringList lines;
    const QString text = core::FromAnsi(testsupport::ReadBytes(core::AppFilePath(core::FILE_SCHEDULE_ERRORS)));
    for (const QString& l : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
      // Cuts by length, 25 characters, without comparing the stamp itself. The sample must
      // therefore stay as long as the stamps the log writes.
      lines << l.mid(QStringLiteral("03/21/2013 09:05:07 AM - ").size());
    }
    return lines;
  }
  // A reference to the live settings, so a value taken through it shows the latest read.
  const core::ScheduleSettingsRecord& Settings() const { return core::schedule().ScheduleSettings; }
  testsupport::TempDir dir;
};

// Shown when the header has too few fields. It gives the bare file name, whereas the message for a
// field that does not convert gives the full path.
const QString kInvalidHeader = QStringLiteral(
    "The schedule file (schedule.dat) does not contain valid configuration details.  Setting to the default.");

// A missing file is a normal first start: the defaults go to disk and into memory without a
// message. Enabled is set beforehand to show that a value from an earlier read does not survive.
TEST_F(ScheduleFileTest, MissingFileIsCreatedWithTheDefaults) {
  core::schedule().ScheduleSettings.Enabled = true;  // left over from an earlier read
  core::ReadScheduleFile();
  EXPECT_EQ(FileText(), "False,3:00 AM,True,D,2,12:00 AM,12:00 PM,False,YYYYYYY," + Command("-SW*") + "\r\n");
  EXPECT_FALSE(Settings().Enabled);
  EXPECT_TRUE(core::schedule().ScheduledPools.isEmpty());
  EXPECT_TRUE(answerer().Boxes().empty());
}

TEST_F(ScheduleFileTest, HeaderIsReadFieldByField) {
  const QString pool = Pool("office.bk");
  // Each of the nine settings differs from its default, so a field that was skipped would show up
  // below. The blank lines before the header and before the pool must be passed over.
  const QString text = "\r\n  \r\nTrue,11:00 PM,False,R,3,10:00 PM,2:00 AM,True,NYYYYYN,anything\r\n\r\n" + pool + "\r\n";
  WriteFile(text);
  core::ReadScheduleFile();
  const core::ScheduleSettingsRecord& s = Settings();
  EXPECT_TRUE(s.Enabled);
  EXPECT_EQ(s.ScheduleTime, "11:00 PM");
  EXPECT_FALSE(s.RunVisible);
  EXPECT_EQ(s.Recurrence, "R");
  EXPECT_EQ(s.Hours, 3);
  EXPECT_EQ(s.FromTime, "10:00 PM");
  EXPECT_EQ(s.ToTime, "2:00 AM");
  EXPECT_TRUE(s.OnlyRunBetween);
  EXPECT_EQ(s.RunDays, "NYYYYYN");
  EXPECT_EQ(core::schedule().ScheduledPools, QStringList{pool});
  // The blank lines and the foreign tenth field are still there, so reading alone does not tidy
  // the file.
  EXPECT_EQ(FileText(), text) << "a good file is not rewritten";
  EXPECT_TRUE(answerer().Boxes().empty());
}

// Nine fields are enough, since the tenth, the command, is not needed for the settings. A comma in
// the command's path gives eleven pieces and is accepted too. With eight or fewer the whole header
// is given up, including the fields that were readable: Enabled goes from True to the default
// False.
TEST_F(ScheduleFileTest, HeadersThatAreKeptOrReset) {
  const struct {
    const char* name;
    QString header;
    bool reset;
    QString enabled;  // the Enabled field after the read
  } kCases[] = {
      {"nine fields, command missing", "True,4:00 AM,True,D,2,12:00 AM,12:00 PM,False,YYYYYYY", false, "True"},
      {"comma in the program folder", "True,4:00 AM,True,D,2,12:00 AM,12:00 PM,False,YYYYYYY,/opt/a,b/bkpro2013 -S* -SW*",
       false, "True"},
      {"eight fields", "True,4:00 AM,True,D,2,12:00 AM,12:00 PM,False", true, "False"},
      {"one field", "True", true, "False"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Back to the defaults for each row, so that a True from an earlier row cannot pass for one
    // read from this header.
    core::schedule() = core::ScheduleState{};
    answerer().Clear();
    WriteFile(c.header + "\r\n");
    core::ReadScheduleFile();
    EXPECT_EQ(Settings().Enabled ? "True" : "False", c.enabled);
    if (c.reset) {
      ASSERT_EQ(answerer().Boxes().size(), 1u);
      EXPECT_EQ(answerer().Boxes()[0].prompt, kInvalidHeader);
      EXPECT_EQ(answerer().Boxes()[0].title, core::kErrorTitle);
      EXPECT_EQ(FileText(), "False,3:00 AM,True,D,2,12:00 AM,12:00 PM,False,YYYYYYY," + Command("-SW*") + "\r\n");
    } else {
      EXPECT_TRUE(answerer().Boxes().empty());
      EXPECT_EQ(Settings().ScheduleTime, "4:00 AM");
      EXPECT_EQ(FileText(), c.header + "\r\n");
      // The read left the header as it was; only this write changes it. The settings come from
      // memory, so 4:00 AM is kept while the command is built anew.
      core::WriteScheduleFile();
      EXPECT_EQ(FileText(), "True,4:00 AM,True,D,2,12:00 AM,12:00 PM,False,YYYYYYY," + Command("-SW*") + "\r\n")
          << "the next write puts this program's own command in the tenth field";
    }
  }
}

// Such a file is treated like a missing one and not like a bad header, hence no message. Hours is
// set to 9 first, and reading 2 afterwards shows that the defaults reached memory as well as the
// disk.
TEST_F(ScheduleFileTest, OnlyBlankLinesAreRewrittenWithTheDefaultsSilently) {
  WriteFile("\r\n   \r\n");
  core::schedule().ScheduleSettings.Hours = 9;
  core::ReadScheduleFile();
  EXPECT_EQ(Settings().Hours, 2);
  EXPECT_TRUE(answerer().Boxes().empty());
  EXPECT_EQ(FileText(), "False,3:00 AM,True,D,2,12:00 AM,12:00 PM,False,YYYYYYY," + Command("-SW*") + "\r\n");
}

// Fields are taken from left to right. "Yes", the third, is neither True nor False and raises
// error 13, so the R in the fourth is never reached and Recurrence stays at D. RunVisible is true
// only because that is its default.
TEST_F(ScheduleFileTest, FieldThatDoesNotConvertEndsTheRead) {
  const QString text = "True,5:00 AM,Yes,R,4,12:00 AM,12:00 PM,False,YYYYYYY,x\r\n";
  WriteFile(text);
  core::ReadScheduleFile();
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].prompt,
            "The schedule file (" + SchedulePath() +
                ") could not be read or you do not have appropriate permissions to access this file.\n\n"
                "Error: 13/Type mismatch");
  EXPECT_EQ(answerer().Boxes()[0].buttons, core::MB_ICONINFORMATION);
  EXPECT_EQ(answerer().Boxes()[0].title, core::kMessageTitle);
  // The fields before the bad one stay read; the rest keep their values.
  EXPECT_TRUE(Settings().Enabled);
  EXPECT_EQ(Settings().ScheduleTime, "5:00 AM");
  EXPECT_TRUE(Settings().RunVisible);
  EXPECT_EQ(Settings().Recurrence, "D");
  EXPECT_EQ(FileText(), text) << "an unreadable file is left alone";
}

// A header field that does not convert ends the read before the pools: every later write
// of the schedule (the recurrence step, the organizer's and the Schedule dialog's OK) would
// drop them, so the file is written over only when the manager agrees, never unattended.
TEST_F(ScheduleFileTest, AScheduleThatCouldNotBeReadIsNotWrittenOver) {
  // The pool stands after the bad header, so it never reaches the list in memory, and a write from
  // memory would lose it.
  const QString text = "True,5:00 AM,Yes,R,4,12:00 AM,12:00 PM,False,YYYYYYY,x\r\n" + Pool("office.bk") + "\r\n";
  const struct Case {
    const char* name;
    int runMode;
    int answer;  // 0: no question expected
    bool replaced;
  } kCases[] = {
      {"an unattended run", core::RUN_SCHEDULE_SILENT, 0, false},
      {"the manager keeps the file", core::RUN_NORMAL, core::IDNO, false},
      {"the manager agrees to replace it", core::RUN_NORMAL, core::IDYES, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each row must start without the guard or the log of the row before; the unattended row
    // counts its log lines exactly.
    core::state().UnreadFiles.clear();
    QFile::remove(core::AppFilePath(core::FILE_SCHEDULE_ERRORS));
    core::state().RunMode = c.runMode;
    WriteFile(text);
    core::ReadScheduleFile();
    // In a normal run the failed read has already shown its own box. Clearing it makes the first
    // box below the one from the write.
    answerer().Clear();
    if (c.answer != 0) answerer().ExpectQuestion(c.answer);
    core::WriteScheduleFile();
    // True on both sides when the file is untouched, false on both when it was replaced.
    EXPECT_EQ(FileText() == text, !c.replaced);
    if (c.runMode == core::RUN_SCHEDULE_SILENT) {
      EXPECT_TRUE(answerer().Boxes().empty());
      // One line comes from the failed read and one from the refused write, in that order.
      const QStringList log = ErrorLog();
      ASSERT_EQ(log.size(), 2);
      EXPECT_TRUE(log[0].startsWith("The schedule file (" + SchedulePath() + ") could not be read")) << log[0].toStdString();
      EXPECT_EQ(log[1], SchedulePath() + " was not written: it could not be read completely when it was loaded.");
    } else {
      ASSERT_FALSE(answerer().Boxes().empty());
      EXPECT_TRUE(answerer().Boxes()[0].prompt.startsWith(SchedulePath() + " could not be read completely"));
    }
  }
  // A later read that succeeds lifts the guard.
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  // The last row ended with the file replaced, so a failed read comes first to set the guard
  // again. The good read then has to lift it: in an unattended run a guarded write is refused, and
  // "True," would never reach the file.
  WriteFile(text);
  core::ReadScheduleFile();
  WriteFile("False,3:00 AM,True,D,2,12:00 AM,12:00 PM,False,YYYYYYY,x\r\n");
  core::ReadScheduleFile();
  core::schedule().ScheduleSettings.Enabled = true;
  core::WriteScheduleFile();
  EXPECT_TRUE(FileText().startsWith("True,"));
}

TEST_F(ScheduleFileTest, VanishedPoolIsDroppedAndTheFileRewritten) {
  const QString first = Pool("first.bk");
  const QString second = Pool("second.bk");
  const QString gone = dir.file("gone.bk");
  // Exactly the header a write produces for these settings, RunVisible False giving -SS*. The
  // rewritten file can then differ from the original only by the dropped line.
  const QString header = "True,3:00 AM,False,D,2,12:00 AM,12:00 PM,False,YYYYYYY," + Command("-SS*");
  // The missing pool stands between two existing ones, which shows that the read goes on after
  // dropping it.
  WriteFile(header + "\r\n" + first + "\r\n" + gone + "\r\n" + second + "\r\n");
  core::ReadScheduleFile();
  EXPECT_EQ(core::schedule().ScheduledPools, (QStringList{first, second}));
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].prompt,
            "The following scheduled file (" + gone + ") no does not exist so will be removed from the schedule.");
  EXPECT_EQ(answerer().Boxes()[0].title, core::kErrorTitle);
  EXPECT_EQ(FileText(), header + "\r\n" + first + "\r\n" + second + "\r\n");
}

// The message that a manager would see in a box goes to the error log instead, and the job counts
// as failed even though the read itself went on.
TEST_F(ScheduleFileTest, UnattendedRunLogsTheVanishedPoolAsAFailure) {
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  const QString gone = dir.file("gone.bk");
  WriteFile("False,3:00 AM,True,D,2,12:00 AM,12:00 PM,False,YYYYYYY,x\r\n" + gone + "\r\n");
  core::ReadScheduleFile();
  EXPECT_TRUE(answerer().Boxes().empty());
  EXPECT_EQ(ErrorLog(), QStringList{"The following scheduled file (" + gone +
                                    ") no does not exist so will be removed from the schedule."});
  EXPECT_TRUE(core::state().ScheduledJobFailed);
}

// ADD appends, but DELETE fills the gap with the last entry instead of moving the rest up:
// removing 2 from 1, 2, 3, 4 leaves 1, 4, 3. Code that holds positions in the list must expect
// this.
TEST_F(ScheduleFileTest, ListEditsKeepTheOrderThePoolsRelyOn) {
  const QString p1 = Pool("1.bk"), p2 = Pool("2.bk"), p3 = Pool("3.bk"), p4 = Pool("4.bk");
  for (const QString& p : {p1, p2, p3, p4}) core::UpdateScheduleList("ADD", p);
  EXPECT_TRUE(core::IsScheduledPool("  " + p2.toUpper() + " ")) << "trimmed, letter case ignored";
  EXPECT_FALSE(core::IsScheduledPool(dir.file("5.bk")));

  core::UpdateScheduleList("DELETE", " " + p2.toUpper());
  EXPECT_EQ(core::schedule().ScheduledPools, (QStringList{p1, p4, p3}));
  const QString header = "False,3:00 AM,True,D,2,12:00 AM,12:00 PM,False,YYYYYYY," + Command("-SW*");
  // No write was called here, so UpdateScheduleList saves the file itself after a change.
  EXPECT_EQ(FileText(), header + "\r\n" + p1 + "\r\n" + p4 + "\r\n" + p3 + "\r\n");

  // REMOVE is not an action the list knows, so pool 1 stays.
  core::UpdateScheduleList("REMOVE", p1);
  EXPECT_EQ(core::schedule().ScheduledPools, (QStringList{p1, p4, p3}));
  // Reading back shows that the file agrees with memory and that the order survives the round
  // trip.
  core::ReadScheduleFile();
  EXPECT_EQ(core::schedule().ScheduledPools, (QStringList{p1, p4, p3}));
}

// The settings are written from memory with no file there beforehand. RunVisible decides both the
// third field and the switch in the command, so the two must change together.
TEST_F(ScheduleFileTest, SilentRunIsWrittenWithItsSwitch) {
  core::schedule().ScheduleSettings.RunVisible = false;
  core::schedule().ScheduleSettings.Enabled = true;
  core::schedule().ScheduleSettings.Hours = 12;
  core::WriteScheduleFile();
  EXPECT_EQ(FileText(), "True,3:00 AM,False,D,12,12:00 AM,12:00 PM,False,YYYYYYY," + Command("-SS*") + "\r\n");
}

TEST_F(ScheduleFileTest, UnwritableFileIsReported) {
  // Changed after SetUp has created the real folder. The write does not create missing folders, so
  // it fails with error 76, and the system's own text follows in brackets.
  core::state().ScheduleDataFolder = dir.file("missing/folder");
  core::WriteScheduleFile();
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].prompt,
            "The schedule file (schedule.dat) could not be written to or you do not have appropriate permissions "
            "to access this file.\n\nError: 76/Path not found (No such file or directory)");
  EXPECT_EQ(answerer().Boxes()[0].buttons, core::MB_ICONINFORMATION);
}

// A start later than the end means a window across midnight: for 22:00 to 2:00, 23:30 and 01:00
// are inside, while 03:00 and 21:00 are outside. The start itself belongs to the window. Equal
// times mean that one moment and not the whole day, so with 10:00 to 10:00 both 09:59 and 10:01
// are outside.
TEST(ScheduleTimeWindow, WindowAcrossMidnightAndEqualTimes) {
  const struct {
    const char* now;
    QTime from;
    QTime to;
    bool inside;
  } kCases[] = {
      {"2013-03-21T23:30:00", QTime(22, 0), QTime(2, 0), true},
      {"2013-03-21T01:00:00", QTime(22, 0), QTime(2, 0), true},
      {"2013-03-21T03:00:00", QTime(22, 0), QTime(2, 0), false},
      {"2013-03-21T21:00:00", QTime(22, 0), QTime(2, 0), false},
      {"2013-03-21T22:00:00", QTime(22, 0), QTime(2, 0), true},
      {"2013-03-21T12:00:00", QTime(8, 0), QTime(17, 0), true},
      {"2013-03-21T07:59:00", QTime(8, 0), QTime(17, 0), false},
      {"2013-03-21T17:01:00", QTime(8, 0), QTime(17, 0), false},
      {"2013-03-21T10:00:00", QTime(10, 0), QTime(10, 0), true},
      {"2013-03-21T10:01:00", QTime(10, 0), QTime(10, 0), false},
      {"2013-03-21T09:59:00", QTime(10, 0), QTime(10, 0), false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.now) + " in " + c.from.toString().toStdString() + "-" + c.to.toString().toStdString());
    testsupport::SetNow(testsupport::At(QString::fromLatin1(c.now)));
    EXPECT_EQ(core::IsInTimeWindow(c.from, c.to), c.inside);
  }
}

// Twelve-hour times with or without seconds, in either letter case, and 24-hour times are all
// accepted, as are spaces around them. The two twelves are the easy ones to get wrong: 12:00 AM is
// hour 0 and 12:00 PM is hour 12.
TEST(ScheduleTimeWindow, EveryWrittenFormOfATimeIsRead) {
  const struct {
    const char* text;
    QTime time;
  } kCases[] = {
      {"3:00 AM", QTime(3, 0)},    {"12:00 AM", QTime(0, 0)},     {"12:00 PM", QTime(12, 0)},
      {"1:05 pm", QTime(13, 5)},   {"11:30:15 PM", QTime(23, 30, 15)}, {"23:30", QTime(23, 30)},
      {"07:45:00", QTime(7, 45)},  {" 2:00 AM ", QTime(2, 0)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    QTime time;
    // Stops on failure, since the time would then have no value worth comparing.
    ASSERT_TRUE(core::ScheduleTimeOf(QString::fromLatin1(c.text), &time));
    EXPECT_EQ(time, c.time);
  }
  QTime time;
  // Text that is no time, and no text at all, are both reported through the return value.
  EXPECT_FALSE(core::ScheduleTimeOf(QStringLiteral("soon"), &time));
  EXPECT_FALSE(core::ScheduleTimeOf(QString(), &time));
}

}  // namespace
