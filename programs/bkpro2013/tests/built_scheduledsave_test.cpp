// A scheduled run of the built pool manager held (its site upload by a frozen FTP server, or
// its report at a file step) while the organiser sets a result in the open pool and saves:
// the run does not save over the organiser's save, and where it would have saved it says why
// in its logs and ends with a failure status.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "core/codec.h"
#include "core/schedule.h"
#include "core/settings.h"
#include "core/state.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "programs/bkpro2013/tests/builtmanager.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "tests/support/peers.h"
#include "tests/support/support.h"

namespace {

const QString kFtpUser = QStringLiteral("poolftp");
const QString kFtpPassword = QStringLiteral("ftp-Secret1");

class HeldScheduledRun : public bkpro2013test::Wiring {
 protected:
  void SetUp() override {
    Wiring::SetUp();
    core::AppSettings().SetValue(QStringLiteral("Check Connection"), QStringLiteral("N"));
    bkpro2013test::StoreSettingsForBuiltManager();
    QDir().mkpath(ScheduleData());
  }

  static QString Data(const char* program) {
    return qEnvironmentVariable("HOME") + QStringLiteral("/.local/share/Quillmark/") + QLatin1String(program) +
           QStringLiteral("/2013");
  }
  static QString ScheduleData() { return Data("Brackora Scheduler"); }

  // The pool's job: its site built and uploaded to the FTP server at the port ("W"), or its
  // report package written as a PDF ("R").
  QString MakePool(const char* job, int port) {
    const QString file = OpenNewPool(QStringLiteral("p.bk"));
    pool::SetupRecord& s = pool::state().Setup;
    s.SetText(u"ScheduleWhatToDo", QString::fromLatin1(job));
    s.SetText(u"ScheduleGetResults", QStringLiteral("N"));
    s.SetText(u"ScheduleMail", QStringLiteral("N"));
    s.SetInt(u"ScheduleReportAs", 1);
    if (QLatin1String(job) == QLatin1String("W")) UploadTo(port);
    poolops::SavePool(QStringLiteral("NORMAL"));
    EXPECT_EQ(core::state().StepFailed, QStringLiteral("N"));
    core::ScheduleSettingsRecord schedule;
    schedule.Enabled = true;
    schedule.ScheduleTime = QStringLiteral("11:00 PM");
    schedule.RunDays = QStringLiteral("YYYYYYY");
    QFile out(ScheduleData() + QStringLiteral("/schedule.dat"));
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    EXPECT_TRUE(core::WriteSchedule(out, schedule, {file}).ok());
    return file;
  }

  // The site goes to the FTP server at the port after the build.
  void UploadTo(int port) {
    pool::SetupRecord& s = pool::state().Setup;
    for (const auto& [member, value] : {std::pair{u"FTPBKHoster", QStringLiteral("N")},
                                        {u"FTPHostName", QStringLiteral("127.0.0.1")},
                                        {u"FTPUserName", kFtpUser},
                                        {u"FTPPassword", kFtpPassword},
                                        {u"FTPRemoteDir", QStringLiteral("site")},
                                        {u"FTPWebReports", QStringLiteral("Y")},
                                        {u"FTPWebSite", QStringLiteral("Y")},
                                        {u"FTPLaunchIt", QStringLiteral("N")},
                                        {u"ScheduleFTP", QStringLiteral("Y")},
                                        {u"ReportWebDefaultDir", dir_.file(QStringLiteral("site"))}}) {
      EXPECT_TRUE(s.SetText(member, value));
    }
    s.SetInt(u"FTPPrompt", 2);
    s.SetInt(u"FTPUploadImages", 2);
    s.SetInt(u"FTPPort", static_cast<qint16>(static_cast<quint16>(port)));
  }

  // The run started as the scheduler starts it.
  void Start(QProcess& run, const QProcessEnvironment& env) {
    QFile::remove(ScheduleData() + QStringLiteral("/schedulelog.txt"));
    QFile::remove(ScheduleData() + QStringLiteral("/scheduleerr.txt"));
    run.setProcessEnvironment(env);
    run.start(testsupport::BinDir() + QStringLiteral("/bkpro2013"), {QStringLiteral("-S*"), QStringLiteral("-SS*")});
  }

  // The run started and held at the first file step of its report's PDF while the organiser
  // sets a result and saves, then let go to its end; saved: the file as the organiser saved it.
  void OrganiserSavesWhileItsReportIsHeld(QProcess& run, const QString& file, QByteArray* saved) {
    const QString release = dir_.file(QStringLiteral("release"));
    const QString steps = dir_.file(QStringLiteral("steps.log"));
    QProcessEnvironment env = testsupport::WithFileSteps(Environment(), QStringLiteral(".pdf"), 1,
                                                         testsupport::FileStepAction::Hold, steps);
    env.insert(QStringLiteral("BRACKORA_FILESTEPS_RELEASE"), release);
    Start(run, env);
    for (int waited = 0; waited < 60000 && testsupport::FileStepsLogged(steps).isEmpty(); waited += 20) {
      if (run.waitForFinished(20)) break;
    }
    ASSERT_FALSE(testsupport::FileStepsLogged(steps).isEmpty()) << qPrintable(Log("schedulelog.txt"));
    OrganiserSetsAResult();
    *saved = testsupport::ReadBytes(file);
    testsupport::WriteBytes(release, "");
    ASSERT_TRUE(run.waitForFinished(60000));
  }

  static QProcessEnvironment Environment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("BRACKORA_TEST_WEB_HOST"), QStringLiteral("http://127.0.0.1:1"));
    env.insert(QStringLiteral("BRACKORA_TEST_CONNECTION_CHECK"), QStringLiteral("http://127.0.0.1:1/"));
    return env;
  }

  // The organiser's result, set and saved in the pool open here.
  static void OrganiserSetsAResult() {
    pool::State& p = pool::state();
    p.Pairings.SetWinner(1, 1);
    p.PoolChanged = QStringLiteral("Y");
    poolops::SavePool(QStringLiteral("NORMAL"));
    EXPECT_EQ(core::state().StepFailed, QStringLiteral("N"));
  }

  static QString Log(const char* name) {
    return core::FromAnsi(testsupport::ReadBytes(ScheduleData() + QLatin1Char('/') + QLatin1String(name)));
  }
};

TEST_F(HeldScheduledRun, ItsUploadHeldWhileTheOrganiserSavesTheRunLeavesTheOrganisersSave) {
  testsupport::FtpPeer ftp(kFtpUser, kFtpPassword, false, {}, nullptr, QStringLiteral("currentstandings.html"));
  ASSERT_TRUE(ftp.Started());
  const QString file = MakePool("W", ftp.Port());
  QProcess run;
  Start(run, Environment());
  for (int waited = 0; waited < 60000 && !ftp.FrozenAt().isValid(); waited += 20) {
    if (run.waitForFinished(20)) break;
  }
  ASSERT_TRUE(ftp.FrozenAt().isValid()) << qPrintable(Log("schedulelog.txt"));
  OrganiserSetsAResult();
  const QByteArray saved = testsupport::ReadBytes(file);
  ftp.Stop();
  ASSERT_TRUE(run.waitForFinished(60000));

  EXPECT_EQ(testsupport::ReadBytes(file), saved) << qPrintable(Log("schedulelog.txt"));
  EXPECT_NE(run.exitCode(), 0) << qPrintable(Log("schedulelog.txt"));
  // The upload's failure is the job's error; the pool the job left as read is not written.
  EXPECT_FALSE(Log("scheduleerr.txt").trimmed().isEmpty());
  EXPECT_TRUE(Log("schedulelog.txt").contains(QStringLiteral("The pool file of ") + file +
                                               QStringLiteral(" was not saved because the job changed nothing in it.")))
      << qPrintable(Log("schedulelog.txt"));
  poolops::OpenPool(file);
  EXPECT_EQ(pool::state().Pairings.Winner(1), 1);
}

TEST_F(HeldScheduledRun, ItsReportHeldWhileTheOrganiserSavesTheRunSavesNothing) {
  const QString file = MakePool("R", 1);
  QProcess run;
  QByteArray saved;
  ASSERT_NO_FATAL_FAILURE(OrganiserSavesWhileItsReportIsHeld(run, file, &saved));

  const QString log = Log("schedulelog.txt");
  EXPECT_EQ(testsupport::ReadBytes(file), saved) << qPrintable(log);
  EXPECT_EQ(run.exitCode(), 0) << qPrintable(log) << qPrintable(Log("scheduleerr.txt"));
  EXPECT_TRUE(log.contains(QStringLiteral("The pool file of ") + file +
                           QStringLiteral(" was not saved because the job changed nothing in it.")))
      << qPrintable(log);
}

// A job that changed the pool, held while the organiser saved: the run refuses to save over
// the organiser's save, says why in both logs and ends with a failure status.
TEST_F(HeldScheduledRun, AJobThatChangedThePoolRefusesToSaveOverTheOrganisersSave) {
  const QString file = MakePool("R", 1);
  // A value no pool can hold, repaired as the run opens it: the run's pool is changed.
  pool::state().Pairings.SetWinner(2, 999);
  poolops::SavePool(QStringLiteral("TEMP"));
  poolops::OpenPool(file);  // as the organiser opens it, the repair said and kept
  QProcess run;
  QByteArray saved;
  ASSERT_NO_FATAL_FAILURE(OrganiserSavesWhileItsReportIsHeld(run, file, &saved));

  const QString log = Log("schedulelog.txt");
  const QString errors = Log("scheduleerr.txt");
  EXPECT_EQ(testsupport::ReadBytes(file), saved) << qPrintable(log);
  EXPECT_NE(run.exitCode(), 0) << qPrintable(log);
  const QString why = file + QStringLiteral(" was changed by another program since this pool was read.");
  EXPECT_TRUE(log.contains(why)) << qPrintable(log);
  EXPECT_TRUE(errors.contains(why)) << qPrintable(errors);
  EXPECT_TRUE(errors.contains(QStringLiteral("The schedule job failed in saving the pool file of ") + file)) << qPrintable(errors);
}

}  // namespace
