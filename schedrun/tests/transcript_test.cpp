// The pool manager started by the scheduler for a silent run: the schedule log it leaves,
// the schedule it moves on, the pools it saves (only those its job changed), and its end
// without any window.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>

#include "core/codec.h"
#include "core/paths.h"
#include "core/schedule.h"
#include "core/state.h"
#include "poolops/lifecycle.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "tests/support/support.h"
#include "setup/templates.h"

namespace {

const QDateTime kOldStamp = QDateTime(QDate(2001, 1, 1), QTime(12, 0));

class TranscriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pool::state() = pool::State{};
    setup::templateRecord() = setup::TemplateRecord{};
    // This process makes the pool files with its own folders; the run has the private HOME.
    core::state().LocalMode = true;
    testsupport::UseProgramFolder(work.file(QStringLiteral("program")));
    QDir().mkpath(core::state().SharedDataFolder);
    QFile::copy(testsupport::SourceDir() + "/data/template.dat", core::AppFilePath(core::FILE_TEMPLATES));
    QDir().mkpath(UserData());
    QDir().mkpath(ScheduleData());
    QDir().mkpath(home.file(QStringLiteral("pools")));
    testsupport::WriteBytes(UserData() + "/splash.fast", "");
  }
  void TearDown() override {
    pool::AbandonPoolFile();
    pool::state() = pool::State{};
  }

  QString UserData() const { return home.file(".local/share/Quillmark/Brackora Pro/2013"); }
  QString ScheduleData() const { return home.file(".local/share/Quillmark/Brackora Scheduler/2013"); }

  // A pool whose job downloads results (the default) or builds the web site straight away;
  // its file carries an old time so a save shows.
  QString MakePool(const QString& name, bool getResults) {
    poolops::NewPool();
    pool::state().Setup.SetText(u"ScheduleGetResults", getResults ? QStringLiteral("Y") : QStringLiteral("N"));
    pool::state().Setup.SetText(u"ScheduleWhatToDo", QStringLiteral("W"));
    pool::state().PoolFilePath = home.file("pools/" + name);
    poolops::SavePool(QStringLiteral("NORMAL"));
    EXPECT_EQ(core::state().StepFailed, QStringLiteral("N"));
    pool::state() = pool::State{};
    QFile file(home.file("pools/" + name));
    EXPECT_TRUE(file.open(QIODevice::ReadWrite));
    EXPECT_TRUE(file.setFileTime(kOldStamp, QFileDevice::FileModificationTime));
    return file.fileName();
  }

  void WriteSchedule(const QString& runDays, const QStringList& pools) {
    core::ScheduleSettingsRecord s;
    s.Enabled = true;
    s.ScheduleTime = QStringLiteral("11:00 PM");
    s.RunVisible = false;
    s.Recurrence = QStringLiteral("R");
    s.Hours = 2;
    s.RunDays = runDays;
    QFile file(ScheduleData() + "/schedule.dat");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(core::WriteSchedule(file, s, pools).ok());
  }

  // Runs the pool manager as the scheduler starts it for a silent run; it ends with the
  // status: a failure when any job failed.
  void RunSilently(int status) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.file(".local/share"));
    env.insert("XDG_CONFIG_HOME", home.file(".config"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // No server answers there: a results download fails at once, and never reaches out.
    env.insert("BRACKORA_TEST_WEB_HOST", "http://127.0.0.1:1");
    env.insert("BRACKORA_TEST_CONNECTION_CHECK", "http://127.0.0.1:1/");
    process.setProcessEnvironment(env);
    process.start(testsupport::BinDir() + "/bkpro2013", {"-S*", "-SS*"});
    ASSERT_TRUE(process.waitForFinished(30000)) << "the silent run did not end by itself";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), status) << process.readAllStandardError().toStdString();
  }

  QStringList LogLines() const {
    static const QRegularExpression stamp(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d (AM|PM) - "));
    QStringList lines =
        core::FromAnsi(testsupport::ReadBytes(ScheduleData() + "/schedulelog.txt")).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines) {
      EXPECT_TRUE(stamp.match(line).hasMatch()) << line.toStdString();
      line.remove(stamp);
    }
    // How long a refused connection took is the machine's.
    static const QRegularExpression took(QStringLiteral("after \\d+ ms"));
    for (QString& line : lines) line.replace(took, QStringLiteral("after N ms"));
    // Whether a preferred font is installed depends on the machine, not on the run.
    lines.removeIf([](const QString& line) {
      return line.startsWith(QLatin1String("The following message was displayed: A font used by the program ["));
    });
    return lines;
  }
  QStringList ScheduleFileLines() const {
    QStringList lines = core::FromAnsi(testsupport::ReadBytes(ScheduleData() + "/schedule.dat")).split("\r\n");
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }
  static bool Saved(const QString& path) { return QFileInfo(path).lastModified() != kOldStamp; }

  testsupport::TempDir work;
  testsupport::TempDir home;
};

TEST_F(TranscriptTest, ASilentRunWorksThroughTheScheduleAndMovesItOn) {
  const QString results = MakePool(QStringLiteral("results.bk"), true);
  const QString missing = home.file(QStringLiteral("pools/missing.bk"));
  const QString corrupt = home.file(QStringLiteral("pools/corrupt.bk"));
  testsupport::WriteBytes(corrupt, QByteArray(100, 'x'));
  const QString webSite = MakePool(QStringLiteral("website.bk"), false);
  const QByteArray webSiteBefore = testsupport::ReadBytes(webSite);
  WriteSchedule(QStringLiteral("YYYYYYY"), {results, missing, corrupt, webSite});

  // A job fails, the others are done: the run's status tells of the failure.
  RunSilently(1);

  // The shipped templates offer no results download: the pool that kept "Download Results
  // First" asks for none and is done. The pool that cannot be read says so and goes no further.
  // The web-site job builds the site; its pool, unchanged, is not written again.
  EXPECT_EQ(LogLines(),
            (QStringList{
                "Brackora Pro has been triggered in Schedule Silent mode.",
                "ERROR: The following scheduled file (" + missing +
                    ") no does not exist so will be removed from the schedule.",
                "Schedule Job Initiated On: " + results,
                "The template of " + results + " offers no results download, so none was asked for.",
                "The pool file of " + results + " was not saved because the job changed nothing in it.",
                "Schedule Job Initiated On: " + corrupt,
                "The following message was displayed: Data file is not in Brackora Pro format.",
                "ERROR: The schedule job failed in loading the pool file of " + corrupt,
                "Schedule Job Initiated On: " + webSite,
                "The pool file of " + webSite + " was not saved because the job changed nothing in it.",
                // "Auto Hangup" is "Y" by default: the check for dial-up connections.
                "Checking for any open internet connections.",
                "Scheduled Jobs Complete",
                "Found recurring option of every 2 hours.",
                "Schedule time has been reset for 1:00 AM.",
            }));
  const QStringList schedule = ScheduleFileLines();
  ASSERT_EQ(schedule.size(), 4);
  EXPECT_EQ(schedule[0].section(',', 1, 1), QStringLiteral("1:00 AM"));
  EXPECT_EQ(schedule.mid(1), (QStringList{results, corrupt, webSite}));
  // Neither job changed its pool: neither file is written, so a save made meanwhile elsewhere
  // would stand.
  EXPECT_FALSE(Saved(results));
  EXPECT_EQ(testsupport::ReadBytes(corrupt), QByteArray(100, 'x'));
  EXPECT_FALSE(Saved(webSite));
  EXPECT_EQ(testsupport::ReadBytes(webSite), webSiteBefore);
}

TEST_F(TranscriptTest, OnADayThatIsNotARunDayNoPoolIsTouched) {
  const QString pool = MakePool(QStringLiteral("pool.bk"), false);
  WriteSchedule(QStringLiteral("NNNNNNN"), {pool});
  const QString before = QLocale::c().dayName(QDate::currentDate().dayOfWeek());

  RunSilently(0);

  const QString after = QLocale::c().dayName(QDate::currentDate().dayOfWeek());
  const QStringList lines = LogLines();
  ASSERT_EQ(lines.size(), 5) << lines.join('\n').toStdString();
  EXPECT_EQ(lines[0], QStringLiteral("Brackora Pro has been triggered in Schedule Silent mode."));
  // A run that passes midnight names the day it looked at.
  EXPECT_TRUE(lines[1] == "Today is " + before + " which is not a run day so will skip processing." ||
              lines[1] == "Today is " + after + " which is not a run day so will skip processing.")
      << lines[1].toStdString();
  EXPECT_EQ(lines.mid(2), (QStringList{"Scheduled Jobs Complete", "Found recurring option of every 2 hours.",
                                       "Schedule time has been reset for 1:00 AM."}));
  EXPECT_FALSE(Saved(pool));
}

}  // namespace
