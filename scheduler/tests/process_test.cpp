// The built scheduler as the pool manager and the desktop start it: the running check,
// one instance at a time, and, end to end, the pool manager started at its minute.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <memory>
#include <vector>
#include <csignal>
#include <sys/resource.h>

#include "core/codec.h"
#include "core/feedback.h"
#include "core/paths.h"
#include "core/schedule.h"
#include "core/state.h"
#include "tests/support/support.h"

using testsupport::answerer;

namespace {

const QString kBin = testsupport::BinDir();
const QString kSchedulerFolder = QStringLiteral("/.local/share/Quillmark/Brackora Scheduler/2013");
const QString kTriggered = QStringLiteral("Brackora Pro has been triggered in Schedule Silent mode.");
const QString kJobsDone = QStringLiteral("Scheduled Jobs Complete");

class SchedulerProcessTest : public ::testing::Test {
 protected:
  void SetUp() override { home = work.file(QStringLiteral("home")); }
  void TearDown() override {
    for (auto& process : residents) Stop(*process);
  }

  QString SchedulerData() const { return home + kSchedulerFolder; }

  // The scheduler program in program, with the private home and, when given, the clock.
  std::unique_ptr<QProcess> Start(const QStringList& arguments, const QString& program = kBin + "/bks2013",
                                  const QString& now = QString()) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("XDG_DATA_HOME", home + "/.local/share");
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("BRACKORA_TEST_NOW");
    if (!now.isEmpty()) env.insert("BRACKORA_TEST_NOW", now);
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(program, arguments);
    EXPECT_TRUE(process->waitForStarted(10000)) << program.toStdString();
    return process;
  }
  // Runs it to its end; false when it did not end by itself.
  bool RunToEnd(const QStringList& arguments, const QString& program = kBin + "/bks2013") {
    std::unique_ptr<QProcess> process = Start(arguments, program);
    if (!process->waitForFinished(15000)) {
      Stop(*process);
      return false;
    }
    EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process->exitCode(), 0);
    return true;
  }
  // A resident scheduler, once it waits for its tasks.
  QProcess* StartResident(const QStringList& arguments, const QString& program = kBin + "/bks2013",
                          const QString& logFolder = QString(), const QString& now = QString()) {
    const QString log = (logFolder.isEmpty() ? SchedulerData() : logFolder) + "/schedulelog.txt";
    const int before = Count(LogLines(log), QStringLiteral("Waiting For Scheduled Tasks"));
    residents.push_back(Start(arguments, program, now));
    QProcess* process = residents.back().get();
    EXPECT_TRUE(testsupport::WaitFor(
        [&] { return Count(LogLines(log), QStringLiteral("Waiting For Scheduled Tasks")) > before; }, 15000))
        << LogLines(log).join('\n').toStdString();
    return process;
  }
  static void Stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.kill();
    process.waitForFinished(5000);
  }

  // An active schedule of no pools at 2:30 PM; the command names the pool manager of
  // the program folder as the pool manager writes it.
  void WriteSchedule(const QString& folder, const QString& programFolder = kBin) {
    core::state().ProgramFolder = programFolder;
    core::ScheduleSettingsRecord settings;
    settings.Enabled = true;
    settings.ScheduleTime = QStringLiteral("2:30 PM");
    settings.RunVisible = false;
    QDir().mkpath(folder);
    QFile file(folder + "/schedule.dat");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(core::WriteSchedule(file, settings, {}).ok());
  }

  static QStringList LogLines(const QString& path) {
    static const QRegularExpression stamp(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d (AM|PM) - "));
    QStringList lines = core::FromAnsi(testsupport::ReadBytes(path)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (QString& line : lines) line.remove(stamp);
    return lines;
  }
  static int Count(const QStringList& lines, const QString& line) { return static_cast<int>(lines.count(line)); }
  static QString TodayAt(const char* time) {
    return QDate::currentDate().toString(Qt::ISODate) + QLatin1Char('T') + QLatin1String(time);
  }

  // True while a process of that program file runs with this test's home (the pool
  // manager that the scheduler started on its own).
  bool ProgramRuns(const QString& program) const {
    const QByteArray ownHome = "HOME=" + home.toLocal8Bit();
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs)) {
      if (QFileInfo(QStringLiteral("/proc/") + pid + QStringLiteral("/exe")).symLinkTarget() != program) continue;
      if (testsupport::ReadBytes(QStringLiteral("/proc/") + pid + QStringLiteral("/environ")).split('\0').contains(ownHome)) {
        return true;
      }
    }
    return false;
  }

  // Waits for the pool manager's scheduled run to end, then checks the order of the lines.
  void ExpectOneTriggeredRun(const QString& log, const QString& calling) {
    ASSERT_TRUE(testsupport::WaitFor([&] { return LogLines(log).contains(kJobsDone); }, 30000))
        << LogLines(log).join('\n').toStdString();
    const QString poolManager = calling.section(QLatin1Char(' '), 1, 1);
    EXPECT_TRUE(testsupport::WaitFor([&] { return !ProgramRuns(poolManager); }, 30000));
    const QStringList lines = LogLines(log);
    const qsizetype next = lines.indexOf("Next scheduled trigger will occur at 2:30 PM.");
    const qsizetype now = lines.indexOf("It is now 2:30 PM, time to trigger.");
    const qsizetype call = lines.indexOf(calling);
    const qsizetype complete = lines.indexOf("Call Complete.");
    const qsizetype triggered = lines.indexOf(kTriggered);
    EXPECT_TRUE(next >= 0 && next < now && now < call && call < complete && call < triggered)
        << lines.join('\n').toStdString();
    EXPECT_EQ(Count(lines, calling), 1);
    EXPECT_EQ(Count(lines, kTriggered), 1);
  }

  // The two programs copied into a portable installation's folder.
  QString PortableInstallation() {
    const QString program = work.file(QStringLiteral("portable"));
    QDir().mkpath(program + "/UserAppData");
    QDir().mkpath(program + "/SharedAppData");
    for (const char* name : {"bks2013", "bkpro2013"}) {
      EXPECT_TRUE(QFile::copy(kBin + "/" + name, program + "/" + name)) << name;
    }
    EXPECT_TRUE(QFile::copy(testsupport::SourceDir() + "/data/template.dat",
                            program + "/SharedAppData/template.dat"));
    return program;
  }

  testsupport::TempDir work;
  QString home;
  std::vector<std::unique_ptr<QProcess>> residents;
};

TEST_F(SchedulerProcessTest, RunningCheckAndOneInstanceAtATime) {
  const QString check = SchedulerData() + "/amirunning.dat";
  testsupport::WriteBytes(check, "Y\r\nY\r\n");  // a stale answer
  ASSERT_TRUE(RunToEnd({"-R"}));
  EXPECT_EQ(testsupport::ReadBytes(check), "N\r\n");
  EXPECT_FALSE(QFile::exists(SchedulerData() + "/schedulelog.txt"));

  WriteSchedule(SchedulerData());
  QProcess* resident = StartResident({}, kBin + "/bks2013", QString(), TodayAt("10:00:00"));
  ASSERT_TRUE(RunToEnd({"-R"}));
  EXPECT_EQ(testsupport::ReadBytes(check), "Y\r\n");
  ASSERT_TRUE(RunToEnd({"-V"}));  // a second copy ends silently
  EXPECT_EQ(resident->state(), QProcess::Running);
  EXPECT_EQ(Count(LogLines(SchedulerData() + "/schedulelog.txt"), "Starting Up"), 1);

  // A killed instance leaves its lock behind; the next start takes it over.
  Stop(*resident);
  StartResident({}, kBin + "/bks2013", QString(), TodayAt("10:00:00"));
  EXPECT_EQ(Count(LogLines(SchedulerData() + "/schedulelog.txt"), "Starting Up"), 2);
  ASSERT_TRUE(RunToEnd({"-R"}));
  EXPECT_EQ(testsupport::ReadBytes(check), "Y\r\n");
}

TEST_F(SchedulerProcessTest, LocalInCapitalsAloneMeansThePortableFolder) {
  const QString program = PortableInstallation();
  ASSERT_TRUE(RunToEnd({"-R", "LOCAL"}, program + "/bks2013"));
  EXPECT_EQ(testsupport::ReadBytes(program + "/UserAppData/amirunning.dat"), "N\r\n");
  EXPECT_FALSE(QFile::exists(SchedulerData() + "/amirunning.dat"));

  QFile::remove(program + "/UserAppData/amirunning.dat");
  ASSERT_TRUE(RunToEnd({"-R", "local"}, program + "/bks2013"));
  EXPECT_EQ(testsupport::ReadBytes(SchedulerData() + "/amirunning.dat"), "N\r\n");
  EXPECT_FALSE(QFile::exists(program + "/UserAppData/amirunning.dat"));
}

// Where the answer cannot be written the check shows nothing: it says why on the error
// stream and ends at once with a failure status.
TEST_F(SchedulerProcessTest, ARunningCheckThatCannotWriteEndsWithAFailureAndNoBox) {
  const QString program = PortableInstallation();
  ASSERT_TRUE(QDir(program + "/UserAppData").removeRecursively());
  testsupport::WriteBytes(program + "/UserAppData", "not a folder");  // unwritable, even for root
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", home);
  env.insert("QT_QPA_PLATFORM", "offscreen");
  process.setProcessEnvironment(env);
  process.start(program + "/bks2013", {"-R", "LOCAL"});
  ASSERT_TRUE(process.waitForFinished(15000)) << "the check waits on a box";
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 1);
  EXPECT_TRUE(process.readAllStandardError().contains("unable to log messages"));
}

// A running check on a full disk, or with any one of its file steps failing, costs that probe
// its answer and nothing more: no temporary answer and no empty error log are left behind for
// every later start to trip over, and the next probe answers.
TEST_F(SchedulerProcessTest, ARunningCheckThatCannotWriteLeavesNothingALaterStartTripsOver) {
  const QString check = SchedulerData() + "/amirunning.dat";
  const QString errors = SchedulerData() + "/scheduleerr.txt";
  const QString stepsLog = work.file(QStringLiteral("filesteps.log"));
  // The probe, its file steps in the data folder failed at stop (0 none), or on a full disk.
  const auto probe = [&](int stop, bool fullDisk, const QString& log = QString()) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("XDG_DATA_HOME", home + "/.local/share");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(
        testsupport::WithFileSteps(env, SchedulerData(), stop, testsupport::FileStepAction::Fail, log));
    if (fullDisk) {
      process.setChildProcessModifier([] {
        // A file past nothing fails with EFBIG, as a write to a full disk fails.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &none);
      });
    }
    process.start(kBin + "/bks2013", {"-R"});
    EXPECT_TRUE(process.waitForFinished(15000)) << "the check waits";
    return process.exitCode();
  };
  ASSERT_EQ(probe(0, false, stepsLog), 0);
  ASSERT_EQ(testsupport::ReadBytes(check), "N\r\n");
  const QStringList steps = testsupport::FileStepsLogged(stepsLog);
  ASSERT_FALSE(steps.filter(QStringLiteral("write ")).isEmpty()) << steps.join('\n').toStdString();

  struct Case {
    QString name;
    int stop;
    bool fullDisk;
  };
  std::vector<Case> cases = {{QStringLiteral("a full disk"), 0, true}};
  for (int stop = 1; stop <= steps.size(); ++stop) cases.push_back({QStringLiteral("failed at ") + steps[stop - 1], stop, false});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    QFile::remove(check);
    QFile::remove(errors);
    const int exit = probe(c.stop, c.fullDisk);
    EXPECT_FALSE(QFile::exists(check + ".tmp")) << "a temporary answer was left";
    EXPECT_TRUE(!QFile::exists(check) || testsupport::ReadBytes(check) == "N\r\n");
    // An error log stands only with the error it logs.
    EXPECT_TRUE(!QFile::exists(errors) || testsupport::ReadBytes(errors).contains("AmIRunning"))
        << testsupport::ReadBytes(errors).toStdString();
    if (c.fullDisk) {
      EXPECT_EQ(exit, 1);
      EXPECT_FALSE(QFile::exists(check));
      EXPECT_FALSE(QFile::exists(errors)) << "an empty error log was left";
    }
    ASSERT_EQ(probe(0, false), 0);
    EXPECT_EQ(testsupport::ReadBytes(check), "N\r\n") << "the next probe does not answer";
  }
}

// The pool manager's own check, against the real scheduler in its program folder.
TEST_F(SchedulerProcessTest, PoolManagerOffersToStartOnlyAMissingScheduler) {
  home = qEnvironmentVariable("HOME");  // the pool manager's check runs in this process
  core::state().ProgramFolder = kBin;
  core::InitAppFolders();
  ASSERT_EQ(core::state().ScheduleDataFolder, SchedulerData());
  core::schedule().ScheduleSettings.Enabled = true;
  answerer().ExpectQuestion(core::IDNO);
  core::CheckSchedulerRunning(true);
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_TRUE(answerer().Boxes()[0].prompt.endsWith("Start the scheduler now?"));

  WriteSchedule(SchedulerData());
  StartResident({}, kBin + "/bks2013", QString(), TodayAt("10:00:00"));
  answerer().Clear();
  core::CheckSchedulerRunning(true);
  EXPECT_TRUE(answerer().Boxes().empty()) << answerer().Prompts().join('\n').toStdString();
}

TEST_F(SchedulerProcessTest, PoolManagerIsStartedAtTheScheduledMinute) {
  WriteSchedule(SchedulerData());
  StartResident({}, kBin + "/bks2013", QString(), TodayAt("14:29:57"));
  ExpectOneTriggeredRun(SchedulerData() + "/schedulelog.txt", "Calling: " + kBin + "/bkpro2013 -S* -SS*");
}

TEST_F(SchedulerProcessTest, StoredCommandStartsNothingButThePoolManager) {
  const QString marker = work.file(QStringLiteral("marker"));
  testsupport::WriteBytes(SchedulerData() + "/schedule.dat",
                          core::ToAnsi("True,2:30 PM,False,D,2,12:00 AM,12:00 PM,False,YYYYYYY,/bin/sh -c touch " +
                                       marker + " -S* -SS*\r\n"));
  StartResident({}, kBin + "/bks2013", QString(), TodayAt("14:29:57"));
  ExpectOneTriggeredRun(SchedulerData() + "/schedulelog.txt", "Calling: " + kBin + "/bkpro2013 -S* -SS*");
  EXPECT_FALSE(QFile::exists(marker));
}

TEST_F(SchedulerProcessTest, PortableInstallationRunsItsPoolManagerInItsFolders) {
  const QString program = PortableInstallation();
  WriteSchedule(program + "/UserAppData", program);
  StartResident({"LOCAL"}, program + "/bks2013", program + "/UserAppData", TodayAt("14:29:57"));
  ExpectOneTriggeredRun(program + "/UserAppData/schedulelog.txt",
                        "Calling: " + program + "/bkpro2013 -S* -SS* LOCAL");
  EXPECT_FALSE(QFile::exists(SchedulerData() + "/schedulelog.txt"));
}

}  // namespace
