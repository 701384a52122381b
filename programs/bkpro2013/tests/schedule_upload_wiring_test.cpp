// A Schedule Organizer test run whose pool's site upload failed: the pool failed, as it does
// in the unattended run of the same schedule, logged and named with its error at the end.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <memory>

#include "core/forms/qtfeedback.h"
#include "core/schedule.h"
#include "core/settings.h"
#include "core/state.h"
#include "pool/state.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "tests/support/answerer.h"
#include "tests/support/peers.h"
#include "web/forms/frmWebSite.h"

namespace {

using bkpro2013test::Wiring;
using testsupport::answerer;

// The pool's site goes to the FTP server at the port after every scheduled build.
void ScheduleSiteUpload(int port, const QString& password, const QString& site) {
  pool::SetupRecord& s = pool::state().Setup;
  for (const auto& [member, value] : {std::pair{u"FTPBKHoster", QStringLiteral("N")},
                                      {u"FTPHostName", QStringLiteral("127.0.0.1")},
                                      {u"FTPUserName", QStringLiteral("poolftp")},
                                      {u"FTPPassword", password},
                                      {u"FTPRemoteDir", QStringLiteral("site")},
                                      {u"FTPWebReports", QStringLiteral("Y")},
                                      {u"FTPWebSite", QStringLiteral("Y")},
                                      {u"FTPLaunchIt", QStringLiteral("N")},
                                      {u"ScheduleFTP", QStringLiteral("Y")},
                                      {u"ReportWebDefaultDir", site}}) {
    ASSERT_TRUE(s.SetText(member, value));
  }
  ASSERT_TRUE(s.SetInt(u"FTPPrompt", 2));
  ASSERT_TRUE(s.SetInt(u"FTPUploadImages", 2));
  s.SetInt(u"FTPPort", static_cast<qint16>(static_cast<quint16>(port)));
  core::AppSettings().SetValue(QStringLiteral("Check Connection"), QStringLiteral("N"));
}

// Presses "Run Schedule" on the Schedule Organizer once it shows.
void RunScheduleTestFromTheOrganizer() {
  QTimer::singleShot(0, [] {
    auto* organizer = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(organizer, nullptr);
    ASSERT_EQ(organizer->objectName(), QStringLiteral("frmScheduler"));
    testsupport::ControlAs<QAbstractButton>(organizer, QStringLiteral("btnTest"))->click();
  });
}

TEST_F(Wiring, AScheduleTestRunWhoseSiteUploadFailedNamesThePoolAsTheUnattendedRunDoes) {
  testsupport::FtpPeer ftp(QStringLiteral("poolftp"), QStringLiteral("ftp-Secret1"));
  ASSERT_TRUE(ftp.Started());
  // The site window's count-down before a test run's build, without its seconds.
  const int countdown = std::exchange(web_forms::frmWebSite::CountdownIntervalMs(), 1);
  const struct {
    const char* Name;
    int Port;
    QString Password;
    QString Why;  // the start of the error the end names
  } kCases[] = {
      {"login refused", ftp.Port(), QStringLiteral("not-the-Pw9"), QStringLiteral("The FTP server refused the user name or password.")},
      {"nothing listening", 1, QStringLiteral("ftp-Secret1"), QStringLiteral("Error: ")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    const QString done = OpenNewPool(QStringLiteral("done.bk"));
    ScheduleJob("N", false);
    const QString failing = OpenNewPool(QStringLiteral("failing.bk"));
    ScheduleSiteUpload(c.Port, c.Password, dir_.file(QStringLiteral("site")));
    ScheduleJob("W", false);
    ScheduleEveryDay({done, failing});
    QFile::remove(core::ScheduleLogPath());

    // The unattended run logs the failed upload and ends as a failure.
    const QStringList unattended = RunSilently();
    const QStringList errors = unattended.filter(QStringLiteral("ERROR: "));
    ASSERT_EQ(errors.size(), 1) << unattended.join('\n').toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("127.0.0.1, port %1").arg(c.Port))) << errors[0].toStdString();
    EXPECT_EQ(core::ProgramExitStatus(), 1);
    const QString failed = QStringLiteral("The schedule job failed in building the web site of ") + failing;

    // The test run of the same schedule.
    QFile::remove(core::ScheduleLogPath());
    answerer().Clear();
    RunScheduleTestFromTheOrganizer();
    Trigger("MNU_Tools_Scheduler");
    ASSERT_FALSE(answerer().Prompts().isEmpty());
    const QString last = answerer().Prompts().back();
    const auto& shown = answerer().Boxes().back();
    std::unique_ptr<QMessageBox> window(core_forms::BuildMessageBox(shown.prompt, shown.buttons, shown.title));
    window->show();
    testsupport::Screenshot(window.get(), QStringLiteral("schedule_test_run_end_%1").arg(c.Port == 1 ? 2 : 1));
    const QString expected = QStringLiteral("Schedule complete.\n\nThe schedule job failed for 1 of 2 pools:\n\n") + failed +
                             QLatin1Char('\n') + c.Why;
    EXPECT_TRUE(last.startsWith(expected)) << last.toStdString();
    EXPECT_TRUE(last.contains(QStringLiteral("127.0.0.1, port %1").arg(c.Port))) << last.toStdString();
    EXPECT_FALSE(last.contains(done)) << last.toStdString();
    EXPECT_FALSE(last.contains(c.Password)) << last.toStdString();
    const QStringList log = ScheduleLog();
    EXPECT_TRUE(log.contains(QStringLiteral("ERROR: ") + failed)) << log.join('\n').toStdString();
  }
  web_forms::frmWebSite::CountdownIntervalMs() = countdown;
}

}  // namespace
