// The minute watch, one check at a time against a schedule file in a temporary folder,
// with the clock given to each check.
#include <QFile>

#include "tests/support/schedulerfixture.h"
#include "scheduler/startup.h"
#include "scheduler/traylog.h"
#include "scheduler/watch.h"

using schedulertest::Header;

namespace {

const QDate kDay(2013, 3, 15);
QDateTime At(int hour, int minute, int second = 0, const QDate& day = kDay) {
  return QDateTime(day, QTime(hour, minute, second));
}

// Both are the start of an announcement: this one for the first look at a schedule, the next for a
// trigger time that differs from the one announced before.
const QString kNext = QStringLiteral("Next scheduled trigger will occur at ");
const QString kChanged = QStringLiteral("Schedule time has recently changed.  Next scheduled trigger will occur at ");

class WatchTest : public schedulertest::SchedulerTest {
 protected:
  // Flattens each line into one string, so a comparison covers kind, text and fatal flag together:
  // a fatal error "x" becomes "ERROR: x [fatal]". The lines come from the returned check, so no
  // log has to be read.
  static QStringList Texts(const scheduler::ScheduleCheck& check) {
    QStringList texts;
    for (const scheduler::TrayLine& line : check.Lines) {
      texts << (line.Kind == scheduler::TRAYLOG_ERROR ? QStringLiteral("ERROR: ") : QString()) + line.Text +
                   (line.Fatal ? QStringLiteral(" [fatal]") : QString());
    }
    return texts;
  }
};

// The interval is the 60 seconds of a minute less the seconds gone, times 1000: 42 gives 18000. On
// the full minute it is 60000 and not 0, and milliseconds are ignored, so 10:15:59.999 still waits
// a second.
TEST_F(WatchTest, NextTickFallsAtTheStartOfTheNextMinute) {
  const struct {
    QTime time;
    int interval;
  } kCases[] = {
      {QTime(10, 15, 42), 18000},
      {QTime(10, 15, 0), 60000},
      {QTime(10, 15, 59, 999), 1000},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.time.toString().toStdString());
    EXPECT_EQ(scheduler::NextInterval(QDateTime(kDay, c.time)), c.interval);
  }
  EXPECT_EQ(scheduler::ClockText(At(14, 5, 9)), QStringLiteral("02:05 PM"));
  EXPECT_EQ(scheduler::ClockText(At(0, 30)), QStringLiteral("12:30 AM"));
}

TEST_F(WatchTest, TriggerTimeInEveryWrittenFormMatchesItsHourAndMinuteOnly) {
  const struct {
    const char* time;
    QDateTime now;
    bool start;
  } kCases[] = {
      {"2:30 PM", At(14, 30, 0), true},
      {"2:30:00 PM", At(14, 30, 59), true},
      {"14:30", At(14, 30, 12), true},
      {"2:30:45 PM", At(14, 30, 0), true},  // seconds of the stored time do not count
      {"2:30 PM", At(14, 31, 0), false},
      {"14:30", At(14, 29, 59), false},
      {"2:30 AM", At(14, 30, 0), false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.time) + " at " + c.now.toString().toStdString());
    // Clears the previous row's trigger time and start, so each row announces its time anew and
    // may start again.
    Reset();
    Header header;
    header.Time = QString::fromLatin1(c.time);
    WriteSchedule(header.Line());
    const scheduler::ScheduleCheck check = scheduler::CheckSchedule(c.now);
    EXPECT_EQ(check.Start, c.start);
    EXPECT_FALSE(check.Close);
    const QStringList texts = Texts(check);
    if (c.start) {
      EXPECT_EQ(texts, (QStringList{kNext + header.Time + ".", "It is now " + header.Time + ", time to trigger.",
                                    "Calling: " + dir.path() + "/bkpro2013 -S* -SS*"}));
      EXPECT_EQ(check.Program, dir.path() + "/bkpro2013");
    } else {
      EXPECT_EQ(texts, QStringList{kNext + header.Time + "."});
    }
  }
}

// The steps share one state and must run in this order: each is judged against the time announced
// before it. A newer file date alone is not announced, nor is 14:30 after 2:30 PM, because both
// mean the same minute.
TEST_F(WatchTest, TriggerTimeIsAnnouncedFirstAndWhenItChanges) {
  const struct {
    const char* name;
    const char* time;
    const char* between;
    int later;  // seconds after the first file time
    QStringList announced;
  } kSteps[] = {
      {"first tick", "2:30 PM", "False", 0, {kNext + "2:30 PM."}},
      {"unchanged file", "2:30 PM", "False", 0, {}},
      {"saved again, same time", "2:30 PM", "False", 60, {}},
      {"same time written otherwise", "14:30", "False", 120, {}},
      {"new time", "3:00 PM", "False", 180, {kChanged + "3:00 PM."}},
      {"new time with a window", "4:15 PM", "True", 240,
       {kChanged + "4:15 PM but will only run between 12:00 AM and 12:00 PM."}},
  };
  for (const auto& step : kSteps) {
    SCOPED_TRACE(step.name);
    Header header;
    header.Time = QString::fromLatin1(step.time);
    header.Between = QString::fromLatin1(step.between);
    // The second argument moves the file's date forward by that many seconds, which is how a later
    // check sees that the file was saved again.
    WriteSchedule(header.Line(), step.later);
    EXPECT_EQ(Texts(scheduler::CheckSchedule(At(10, 15 + step.later / 60))), step.announced);
  }
  EXPECT_EQ(scheduler::state().PreviousTriggerTime, QStringLiteral("4:15 PM"));
}

TEST_F(WatchTest, FirstAnnouncementNamesTheTimeWindow) {
  Header header;
  header.Between = QStringLiteral("true");
  header.From = QStringLiteral("9:00 PM");
  header.To = QStringLiteral("5:00 AM");
  WriteSchedule(header.Line());
  EXPECT_EQ(Texts(scheduler::CheckSchedule(At(10, 0))),
            QStringList{kNext + "2:30 PM but will only run between 9:00 PM and 5:00 AM."});
}

TEST_F(WatchTest, OneMinuteStartsThePoolManagerOnce) {
  WriteSchedule(Header().Line());
  EXPECT_TRUE(scheduler::CheckSchedule(At(14, 30, 0)).Start);
  // The same minute again: the start already made is remembered, and since the file is unchanged
  // there is nothing to report either.
  const scheduler::ScheduleCheck again = scheduler::CheckSchedule(At(14, 30, 40));
  EXPECT_FALSE(again.Start);
  EXPECT_TRUE(again.Lines.empty());
  EXPECT_FALSE(scheduler::CheckSchedule(At(14, 31, 0)).Start);
  // The memory covers the date as well as the minute, so the same time on the next day starts
  // again.
  EXPECT_TRUE(scheduler::CheckSchedule(At(14, 30, 0, kDay.addDays(1))).Start);
}

TEST_F(WatchTest, InactiveScheduleEndsTheSchedulerUnlessForced) {
  Header header;
  header.Enabled = QStringLiteral("False");
  WriteSchedule(header.Line());
  scheduler::ScheduleCheck check = scheduler::CheckSchedule(At(14, 30));
  // The inactive flag is acted on before the trigger time, so even the due minute gives neither a
  // start nor an announcement.
  EXPECT_TRUE(check.Close);
  EXPECT_FALSE(check.Start);
  EXPECT_EQ(Texts(check), QStringList{"Schedule is not active so scheduler will now shut down."});

  Reset();
  // With "-F" the scheduler stays up with an inactive schedule: it announces the time as usual,
  // and at the due minute only logs that the run was skipped.
  Switches(QStringLiteral("-F"));
  WriteSchedule(header.Line());
  check = scheduler::CheckSchedule(At(14, 29, 30));
  EXPECT_FALSE(check.Close);
  EXPECT_EQ(Texts(check), QStringList{kNext + "2:30 PM."});
  check = scheduler::CheckSchedule(At(14, 30, 1));
  EXPECT_FALSE(check.Close);
  EXPECT_FALSE(check.Start);
  EXPECT_EQ(Texts(check), QStringList{"Schedule Time of 2:30 PM matched current time of 02:30 PM but the shedule is "
                                      "not active so it was skipped."});
}

TEST_F(WatchTest, MissingScheduleFileEndsTheScheduler) {
  WriteSchedule(Header().Line());
  EXPECT_FALSE(scheduler::CheckSchedule(At(10, 15)).Close);
  QFile::remove(DataFile(QStringLiteral("schedule.dat")));
  const scheduler::ScheduleCheck check = scheduler::CheckSchedule(At(10, 16));
  EXPECT_TRUE(check.Close);
  EXPECT_EQ(Texts(check), QStringList{"Attempted to check for scheduled tasks at 10:16 AM but no schedule file "
                                      "(schedule.dat) exists.  Exiting scheduler now."});
}

// Rows with too few fields or an unusable time give a fatal error. A bad flag or number gives the
// load error without the fatal mark, yet Close is set there too.
TEST_F(WatchTest, HeaderLinesTheSchedulerCannotUse) {
  const QString config = QStringLiteral(
      "ERROR: The schedule file (schedule.dat) does not contain valid configuration details.  Setting to the "
      "default. [fatal]");
  const QString loadError = QStringLiteral("ERROR: The following error occurred in Scheduler.frmScheduleTray:LoadSchedule: ");
  const struct {
    const char* name;
    QString line;
    QStringList texts;
  } kCases[] = {
      {"eight fields", "True,2:30 PM,False,D,2,12:00 AM,12:00 PM,False", {config}},
      {"empty line", "", {config}},
      {"a flag that is no flag", "Maybe,2:30 PM,False,D,2,12:00 AM,12:00 PM,False,YYYYYYY,x -S*",
       {loadError + "13 - Type mismatch"}},
      {"hours out of range", "True,2:30 PM,False,D,40000,12:00 AM,12:00 PM,False,YYYYYYY,x -S*",
       {loadError + "6 - Overflow"}},
      {"invalid schedule time", "True,25:61,False,D,2,12:00 AM,12:00 PM,False,YYYYYYY,x -S*",
       {"ERROR: An invalid schedule date was encountered. [fatal]"}},
      {"invalid from time", "True,2:30 PM,False,D,2,soon,12:00 PM,False,YYYYYYY,x -S*",
       {"ERROR: An invalid schedule from time was encountered. [fatal]"}},
      {"invalid to time", "True,2:30 PM,False,D,2,12:00 AM,,False,YYYYYYY,x -S*",
       {"ERROR: An invalid schedule to time was encountered. [fatal]"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Reset();
    WriteSchedule(c.line);
    // 14:30 would be the due minute for the rows that hold 2:30 PM, so Start staying false shows
    // that a refused header does not get as far as the trigger.
    const scheduler::ScheduleCheck check = scheduler::CheckSchedule(At(14, 30));
    EXPECT_TRUE(check.Close);
    EXPECT_FALSE(check.Start);
    EXPECT_EQ(Texts(check), c.texts);
  }
}

// Nine fields are enough to load the schedule, so the time is announced and the trigger minute
// reached; only then is the command refused. That error is not fatal, and the scheduler keeps
// running.
TEST_F(WatchTest, HeaderWithoutAUsableCommandStartsNothing) {
  const QString refused = QStringLiteral("ERROR: The scheduled command (%1) does not start a scheduled run of Brackora "
                                         "Pro, so nothing was triggered.");
  const struct {
    const char* name;
    QString line;
    QString error;
  } kCases[] = {
      {"nine fields", "True,2:30 PM,False,D,2,12:00 AM,12:00 PM,False,YYYYYYY", refused.arg("")},
      {"no scheduled-run switch", Header{.Command = "/opt/bk/bkpro2013 -SS*"}.Line(),
       refused.arg("/opt/bk/bkpro2013 -SS*")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Reset();
    WriteSchedule(c.line);
    const scheduler::ScheduleCheck check = scheduler::CheckSchedule(At(14, 30));
    EXPECT_FALSE(check.Start);
    EXPECT_FALSE(check.Close);
    EXPECT_EQ(Texts(check), (QStringList{kNext + "2:30 PM.", "It is now 2:30 PM, time to trigger.", c.error}));
  }
}

// PoolManagerCall uses the stored command only to look for known switches. The path in it, and
// anything else it contains, is dropped, and the program is taken from the program folder. The
// switches come out in a fixed order, so "-SW* -LD* -S*" gives "-S*", "-SW*", "-LD*".
TEST_F(WatchTest, OnlyThePoolManagerOfThisFolderIsStartedWithItsRunSwitches) {
  const struct {
    const char* name;
    const char* command;
    bool local;
    QStringList arguments;  // empty: nothing started
    const char* schedulerSwitches = "";
  } kCases[] = {
      {"silent run", "/opt/bk/bkpro2013 -S* -SS*", false, {"-S*", "-SS*"}},
      {"watched run with daily log", "/opt/bk/bkpro2013 -SW* -LD* -S*", false, {"-S*", "-SW*", "-LD*"}},
      {"portable installation", "/opt/bk/bkpro2013 -S* -SS*", true, {"-S*", "-SS*", "LOCAL"}},
      {"another program and its arguments", "/bin/sh -c touch /tmp/marker -S* -SS*", false, {"-S*", "-SS*"}},
      {"program folder with a comma", "/opt/a,b/bkpro2013 -S* -SS*", false, {"-S*", "-SS*"}},
      {"switches in small letters", "/opt/bk/bkpro2013 -s* -ss*", false, {}},
      {"no command", "", false, {}},
      {"scheduler logging by the day", "/opt/bk/bkpro2013 -S* -SS*", false, {"-S*", "-SS*", "-LD*"}, "-S"},
      {"daily log asked for twice", "/opt/bk/bkpro2013 -S* -SS* -LD*", false, {"-S*", "-SS*", "-LD*"}, "-V -S"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Has to come before the next line, because reading a command line sets LocalMode itself and
    // would undo the row's value.
    scheduler::ReadSchedulerCommandLine(QString::fromLatin1(c.schedulerSwitches));
    scheduler::state().LocalMode = c.local;
    QString program;
    QStringList arguments;
    // A command without the exact "-S*" gives false and an empty argument list, but the program
    // path is filled in all the same.
    EXPECT_EQ(scheduler::PoolManagerCall(QString::fromLatin1(c.command), &program, &arguments), !c.arguments.isEmpty());
    EXPECT_EQ(program, dir.path() + "/bkpro2013");
    // A scheduler started with "-S" adds "-LD*" to the arguments; when the command asks for it as
    // well, it still appears once.
    EXPECT_EQ(arguments, c.arguments);
  }
}

// The command is the last field of a comma-separated header, so whatever follows the ninth comma
// belongs to it, including further commas.
TEST_F(WatchTest, CommaInTheProgramFolderStillTriggers) {
  WriteSchedule(Header{.Command = "/opt/a,b/bkpro2013 -S* -SS*"}.Line());
  const scheduler::ScheduleCheck check = scheduler::CheckSchedule(At(14, 30));
  EXPECT_TRUE(check.Start);
  EXPECT_EQ(scheduler::state().CommandLineToRun, QStringLiteral("/opt/a,b/bkpro2013 -S* -SS*"));
}

// A whole tick writes the check's lines, with the debug lines of "-D".
TEST_F(WatchTest, DebugTicksLogEveryStep) {
  Switches(QStringLiteral("-D"));
  Header header;
  header.Days = QStringLiteral("NNNNNNN");
  WriteSchedule(header.Line());
  testsupport::SetNow(At(10, 15, 42));
  EXPECT_EQ(scheduler::RunClockTick(At(10, 15, 42)), 18000);
  const QString stamp = scheduler::state().LastScheduleChange;
  EXPECT_FALSE(stamp.isEmpty());
  // The test clock still stands at 10:15:42, so 60000 shows that the interval is worked out from
  // the time passed in.
  EXPECT_EQ(scheduler::RunClockTick(At(10, 16, 0)), 60000);
  EXPECT_EQ(ScheduleLog(),
            (QStringList{
                "Timer processing has been initiated.",
                "No last schedule change date exists, so will have to initialize from file.",
                "Found schedule date/time of 2:30 PM.",
                "Schedule is not using time range filter.",
                "Found schedule range of 12:00 AM and 12:00 PM.",
                "Found schedule days of .",
                kNext + "2:30 PM.",
                "Setting last schedule change to " + stamp + ".",
                "Schedule Time of 2:30 PM did not match current time of 10:15 AM so nothing was triggered.",
                "Timer processing is complete.",
                "Returning to wait state with an interval of 18 seconds.",
                "Timer processing has been initiated.",
                "Checking last schedule change of " + stamp + " against file date/time of " + stamp + ".",
                "Schedule file has not changed since last check, so using previous date/time of 2:30 PM.",
                "Schedule Time of 2:30 PM did not match current time of 10:16 AM so nothing was triggered.",
                "Timer processing is complete.",
                "Returning to wait state with an interval of 60 seconds.",
            }));
  // Must be cleared at the end of a tick, or each later one would be skipped as overlapping.
  EXPECT_FALSE(scheduler::state().ProcessingFlag);
}

TEST_F(WatchTest, DebugLinesNameTheRunDaysAndAChangedFile) {
  Switches(QStringLiteral("-D"));
  Header header;
  // One letter a day from Sunday on: Y in places 1, 3 and 7 means Sunday, Tuesday and Saturday.
  header.Days = QStringLiteral("YNYNNNY");
  WriteSchedule(header.Line());
  scheduler::CheckSchedule(At(10, 0));
  // Same content, file date five seconds later: the date alone makes the check read the file
  // again.
  WriteSchedule(header.Line(), 5);
  const QStringList texts = Texts(scheduler::CheckSchedule(At(10, 1)));
  EXPECT_TRUE(texts.contains("Found schedule days of Sunday, Tuesday, Saturday.")) << texts.join('\n').toStdString();
  EXPECT_TRUE(texts.contains("Schedule has changed so getting schedule date/time from file."));
}

TEST_F(WatchTest, TickWhileTheLastCheckRunsIsSkipped) {
  WriteSchedule(Header().Line());
  // Set by hand, as it would be while a check is still running. The tick must still return the
  // wait to the next minute, 60 - 3 = 57 seconds, so that the clock goes on.
  scheduler::state().ProcessingFlag = true;
  EXPECT_EQ(scheduler::RunClockTick(At(14, 30, 3)), 57000);
  EXPECT_EQ(ScheduleLog(), QStringList{"Attempted to check for scheduled tasks at 02:30 PM but could not because "
                                       "previous check has not finished yet."});
  // Still empty, so the skipped tick did not take in the schedule file, although 14:30 was its
  // trigger minute.
  EXPECT_TRUE(scheduler::state().LastScheduleChange.isEmpty());
}

// The fake pool manager records its arguments.
TEST_F(WatchTest, TickAtTheTriggerMinuteStartsThePoolManager) {
  const QString program = dir.file(QStringLiteral("bkpro2013"));
  // The script writes to args.tmp and then renames it, so args.txt appears only when it is
  // complete and the wait below cannot lead to reading half of it.
  testsupport::WriteBytes(program, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.tmp\"\n"
                                   "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args.txt\"\n");
  QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  Switches(QStringLiteral("LOCAL"));
  // The command names /bin/sh and a marker; the program that runs must still be the fake one, with
  // just the switches and "LOCAL".
  WriteSchedule(Header{.Command = "/bin/sh -c 'touch marker' -S* -SS*"}.Line());
  EXPECT_EQ(scheduler::RunClockTick(At(14, 30, 0)), 60000);
  EXPECT_EQ(ScheduleLog(), (QStringList{kNext + "2:30 PM.", "It is now 2:30 PM, time to trigger.",
                                        "Calling: " + program + " -S* -SS* LOCAL", "Call Complete."}));
  // The started program may still be running when the tick returns, so its file is waited for, up
  // to five seconds.
  ASSERT_TRUE(testsupport::WaitFor([&] { return QFile::exists(dir.file("args.txt")); }, 5000));
  EXPECT_EQ(testsupport::ReadBytes(dir.file("args.txt")), "-S*\n-SS*\nLOCAL\n");
  EXPECT_FALSE(scheduler::state().ClosingFlag);
}

TEST_F(WatchTest, StartThatFailsEndsTheScheduler) {
  WriteSchedule(Header().Line());
  // This test puts no bkpro2013 in the program folder, so the start fails with error 53. The tick
  // then returns -1 in place of an interval, and the scheduler is closing.
  EXPECT_EQ(scheduler::RunClockTick(At(14, 30, 0)), -1);
  EXPECT_TRUE(scheduler::state().ClosingFlag);
  EXPECT_EQ(ErrorLog(), QStringList{"The following error occurred in Scheduler.frmScheduleTray:tmrClock_Timer: 53 - "
                                    "File not found"});
  EXPECT_FALSE(ScheduleLog().contains("Call Complete."));
}

TEST_F(WatchTest, FatalHeaderErrorWritesBothLogsAndCloses) {
  int closed = 0;
  scheduler::state().hooks.CloseMonitorWindow = [&] { ++closed; };
  WriteSchedule(QStringLiteral("True,2:30 PM,False,D,2,12:00 AM,12:00 PM,False"));
  EXPECT_EQ(scheduler::RunClockTick(At(10, 0)), -1);
  const QString config = QStringLiteral(
      "The schedule file (schedule.dat) does not contain valid configuration details.  Setting to the default.");
  EXPECT_EQ(ErrorLog(), (QStringList{config, "Due the previous error, the application must now close."}));
  EXPECT_EQ(ScheduleLog(), QStringList{"ERROR: " + config});
  EXPECT_EQ(closed, 1);
}

}  // namespace
