// What the programs read at their start and from the scheduler's files, chosen by the
// first byte: the pool manager's command line, the scheduler's command line, schedule.dat
// as the scheduler reads it on its minute watch, and the scheduler check file as the pool
// manager reads it after starting the scheduler with "-R".
#include <QDateTime>
#include <QFile>

#include "core/codec.h"
#include "core/linefile.h"
#include "core/paths.h"
#include "core/schedule.h"
#include "core/startup.h"
#include "core/state.h"
#include "core/text.h"
#include "fuzz/fuzzing.h"
#include "scheduler/startup.h"
#include "scheduler/state.h"
#include "scheduler/watch.h"

namespace {

void PoolManagerCommandLine(const QString& line) {
  core::state().ProgramFolder = fuzzing::Root() + QStringLiteral("/bin");
  core::ReadCommandLine(line);
  const core::State& s = core::state();
  // Read from the line itself: the start-up empties what it will not open afterwards.
  const bool scheduled = line.contains(QLatin1String("-S*"));
  fuzzing::Expect(scheduled == (s.RunMode == core::RUN_SCHEDULE_WATCH || s.RunMode == core::RUN_SCHEDULE_SILENT),
                  "the run mode does not follow the scheduled switches");
  fuzzing::Expect(!scheduled || s.StartupCommandLine.isEmpty(), "a scheduled run kept a file to open");
  fuzzing::Expect(!s.StartupCommandLine.trimmed().endsWith(QLatin1String("bkp"), Qt::CaseInsensitive) ||
                      s.StartupCommandLine.trimmed().size() <= 3,
                  "a picks file was taken from the command line");
  fuzzing::Expect(!s.LocalMode || s.UserDataFolder.startsWith(fuzzing::Root()), "local folders outside the program's");
}

void SchedulerCommandLine(const QString& line) {
  scheduler::state().ProgramFolder = fuzzing::Root() + QStringLiteral("/bin");
  scheduler::ReadSchedulerCommandLine(line);
  fuzzing::Expect(!scheduler::state().CommandLine.contains(QLatin1String("LOCAL")), "LOCAL was left in the command");
  fuzzing::Expect(scheduler::state().LocalMode == line.contains(QLatin1String("LOCAL")), "local mode not as asked");
  scheduler::InitScheduleFolders();
  fuzzing::Expect(scheduler::ScheduleFilePath(scheduler::SCHEDULE_FILE_SCHEDULE).startsWith(fuzzing::Root()),
                  "the schedule file is outside the private folders");
}

void SchedulerWatch(const QByteArray& bytes) {
  scheduler::state().ScheduleDataFolder = core::state().ScheduleDataFolder;
  scheduler::state().ProgramFolder = fuzzing::Root() + QStringLiteral("/bin");
  fuzzing::PutFile(scheduler::ScheduleFilePath(scheduler::SCHEDULE_FILE_SCHEDULE), bytes);
  std::vector<scheduler::TrayLine> lines;
  const bool loaded = scheduler::LoadSchedule(&lines);
  fuzzing::Expect(loaded == lines.empty(), "a load failed without saying why, or said why and went on");
  const scheduler::ScheduleCheck check = scheduler::CheckSchedule(QDateTime(QDate(2013, 3, 10), QTime(12, 0)));
  if (check.Start) {
    fuzzing::Expect(check.Program.startsWith(fuzzing::Root()), "the scheduler would start a program elsewhere");
    fuzzing::Expect(!check.Arguments.isEmpty() && check.Arguments.first().startsWith(QLatin1String("-S")),
                    "the pool manager would start without its scheduled switch first");
  }
}

// The scheduler stands in as a script that writes the input as its answer.
void SchedulerCheckFile(const QByteArray& bytes) {
  const QString answer = fuzzing::Root() + QStringLiteral("/answer.dat");
  fuzzing::PutFile(answer, bytes);
  const QString program = core::AppFilePath(core::FILE_SCHEDULER_PROGRAM);
  fuzzing::PutFile(program, "#!/bin/sh\ncp '" + answer.toLocal8Bit() + "' '" +
                                core::AppFilePath(core::FILE_SCHEDULER_CHECK).toLocal8Bit() + "'\n");
  QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  core::schedule().ScheduleSettings.Enabled = true;
  core::CheckSchedulerRunning(true);
  QStringList lines;
  (void)core::ReadAnsiLines(core::AppFilePath(core::FILE_SCHEDULER_CHECK), &lines);
  const bool running = !lines.isEmpty() && core::TrimRight(lines.last()) == QLatin1String("Y");
  // A running scheduler is taken silently; any other answer says something or asks.
  fuzzing::Expect(!running || fuzzing::Complaints() == 0, "a running scheduler was reported");
  fuzzing::Expect(running || fuzzing::Complaints() >= 1, "an answer other than running went unsaid");
}

}  // namespace

const fuzzing::Reader kManager("core::ReadCommandLine");
const fuzzing::Reader kScheduler("scheduler::ReadSchedulerCommandLine");
const fuzzing::Reader kWatch("scheduler::LoadSchedule");
const fuzzing::Reader kCheck("core::CheckSchedulerRunning");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  fuzzing::FreshState();
  scheduler::state() = scheduler::State{};
  const QByteArray bytes = fuzzing::Bytes(data + 1, size - 1);
  switch (data[0] % 4) {
    case 0: kManager.Reached(); PoolManagerCommandLine(core::FromAnsi(bytes)); break;
    case 1: kScheduler.Reached(); SchedulerCommandLine(core::FromAnsi(bytes)); break;
    case 2: kWatch.Reached(); SchedulerWatch(bytes); break;
    default: kCheck.Reached(); SchedulerCheckFile(bytes); break;
  }
  return 0;
}
