// The pool manager as its main() wires it against the hosted-service stand-in on loopback:
// the template check that installs only a file the template reader reads whole, the
// scheduled results download only where the pool's template offers it, the Schedule
// Organizer's test run that names a failed pool, the control panel's delete question and
// its download marked as the panel says, and the words of a failed HTTP transfer.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimer>
#include <functional>
#include <map>

#include "core/codec.h"
#include "core/paths.h"
#include "core/schedule.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "programs/bkpro2013/tests/modalacts.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "setup/applytemplate.h"
#include "setup/templates.h"
#include "tests/support/answerer.h"
#include "tests/support/bytes.h"
#include "tests/support/desktop.h"
#include "tests/support/entryfiles.h"
#include "tests/support/peers.h"
#include "tests/support/support.h"
#include "web/scripts/entryfile.h"

namespace {

using bkpro2013test::ModalActs;
using bkpro2013test::Press;
using bkpro2013test::Wiring;
using testsupport::answerer;

// ---- Help > Check for Template Setup Changes ----------------------------------------------

TEST_F(Wiring, TheTemplateCheckInstallsOnlyAFileTheTemplateReaderReadsWhole) {
  const QString file = OpenNewPool(QStringLiteral("office.bk"));
  const QString templates = core::AppFilePath(core::FILE_TEMPLATES);
  const QByteArray shipped = testsupport::ReadBytes(templates);
  testsupport::HostedPeer site;
  ASSERT_TRUE(site.Started());
  const QByteArray maintenance = "2013.00.02\r\nThe template service is down for maintenance.\r\n";
  site.PutSiteFile(QStringLiteral("/download/bk2013/template.dat"), maintenance);
  answerer().Clear();
  Trigger("MNU_Help_Template");
  ASSERT_EQ(answerer().Prompts().size(), 1) << answerer().Prompts().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(answerer().Prompts()[0],
            QStringLiteral("The template configuration file that was just downloaded could not be read, so it was not "
                           "installed and your template file is unchanged.\n\nError: 13/Line 2: the template id \"The "
                           "template service is down for maintenance.\" is not a number"));
  EXPECT_EQ(testsupport::ReadBytes(templates), shipped);
  EXPECT_TRUE(setup::TemplateBackupFiles().isEmpty());

  // Where an earlier update did install such a file, opening a pool names the copy it kept.
  const QString kept = core::AppFilePath(core::FILE_TEMPLATES_BACKUP) + QStringLiteral("0.1");
  testsupport::WriteBytes(kept, shipped);
  testsupport::WriteBytes(templates, maintenance);
  answerer().Clear();
  poolops::OpenPool(file);
  ASSERT_EQ(answerer().Prompts().size(), 1) << answerer().Prompts().join(QLatin1Char('\n')).toStdString();
  const QString shown = answerer().Prompts()[0];
  EXPECT_TRUE(shown.startsWith(QStringLiteral("The template definition file (template.dat) could not be read")))
      << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(QStringLiteral("kept in:\n\n") + kept + QStringLiteral("\n\nCopy it over template.dat to use it again.")))
      << shown.toStdString();
}

// ---- The scheduled results download -------------------------------------------------------

TEST_F(Wiring, ANewPoolDownloadsResultsFirstOnlyWhereItsTemplateNamesTheFile) {
  const struct {
    const char* Name;
    const char* Offered;
    const char* DownloadName;
    const char* GetResults;
  } kCases[] = {
      {"the shipped templates offer none", "N", "", "N"},
      {"offered under a name", "Y", "meridian", "Y"},
      {"offered without a name", "Y", "", "N"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    testsupport::OfferTemplateOneResults(c.Offered, c.DownloadName);
    OpenNewPool(QStringLiteral("office.bk"));
    EXPECT_EQ(pool::state().Setup.Text(u"ScheduleGetResults"), QString::fromLatin1(c.GetResults));
  }
}

// A pool that kept "Download Results First" from before while its template offers no results
// download: the run asks the service for nothing and does the pool's job.
TEST_F(Wiring, AScheduledPoolWhoseTemplateOffersNoResultsIsNotAskedForThem) {
  testsupport::HostedPeer site;
  ASSERT_TRUE(site.Started());
  const QString file = OpenNewPool(QStringLiteral("office.bk"));
  ScheduleJob("N", true);
  ScheduleEveryDay({file});
  const QStringList log = RunSilently();
  EXPECT_FALSE(core::state().ScheduledRunFailed) << log.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(site.Requests().empty());
  EXPECT_TRUE(log.contains(QStringLiteral("The template of ") + file +
                           QStringLiteral(" offers no results download, so none was asked for.")))
      << log.join(QLatin1Char('\n')).toStdString();
  EXPECT_FALSE(QFile::exists(core::AppFilePath(core::FILE_SCHEDULE_ERRORS)));
}

// A test run from the Schedule Organizer that ends with a failed pool names it and what went
// wrong, after the run's own boxes.
TEST_F(Wiring, AScheduleTestRunSaysWhichPoolFailedAndWhy) {
  core::AppSettings().SetValue(QStringLiteral("Check Connection"), QStringLiteral("N"));
  testsupport::HostedPeer site;
  ASSERT_TRUE(site.Started());
  testsupport::OfferTemplateOneResults("Y", "meridian");
  const QString done = OpenNewPool(QStringLiteral("done.bk"));
  ScheduleJob("N", false);
  const QString failing = OpenNewPool(QStringLiteral("failing.bk"));
  ScheduleJob("N", true);
  ScheduleEveryDay({done, failing});
  // The results download ends after ten of its bytes.
  site.Script({QJsonObject{{"kind", "stall"}, {"length", 100000}, {"text", "0123456789"}, {"seconds", 0}}});
  answerer().Clear();
  ModalActs acts({{QStringLiteral("frmScheduler"), [](QDialog* d) { Press(d, "btnTest"); }}});
  Trigger("MNU_Tools_Scheduler");
  EXPECT_EQ(acts.Opened, QStringList{QStringLiteral("frmScheduler")});
  ASSERT_FALSE(answerer().Prompts().isEmpty());
  const QString last = answerer().Prompts().back();
  const QString expected = QStringLiteral("Schedule complete.\n\nThe schedule job failed for 1 of 2 pools:\n\n"
                                          "The schedule job failed in loading the results from the web for ") +
                           failing + QStringLiteral("\nError: The transfer from ") + site.HostAndPort() +
                           QStringLiteral(" stopped after 10 of 100000 bytes: the connection closed.");
  EXPECT_TRUE(last.startsWith(expected)) << last.toStdString();
  EXPECT_FALSE(last.contains(done)) << last.toStdString();
}

// ---- The control panel -----------------------------------------------------------------------

// The panel's Delete under "Retrieved Entry Details" says what goes with the last status's
// counts; its Download, with "Always Mark As Retrieved" chosen there, loads the entries and
// the save marks them, so the service has none pending afterwards.
TEST_F(Wiring, ThePanelSaysWhatADeleteTakesAndMarksWhatItsDownloadLoaded) {
  core::AppSettings().SetValue(QStringLiteral("Check Connection"), QStringLiteral("N"));
  core::AppSettings().SetValue(QStringLiteral("Account EMail"), QStringLiteral("pat@pool.example"));
  core::AppSettings().SetValue(QStringLiteral("Account Password"), QStringLiteral("pw"));
  testsupport::HostedPeer site;
  ASSERT_TRUE(site.Started());
  OpenNewPool(QStringLiteral("office.bk"));
  pool::State& p = pool::state();
  for (int slot = 1; slot <= p.Setup.NumberOfTeams(); ++slot) p.Pairings.SetSlotName(slot, QStringLiteral("Team%1").arg(slot));
  p.Setup.SetText(u"WebDeployType", QStringLiteral("S"));
  p.Setup.SetText(u"WebReceiptMode", QStringLiteral("F"));
  p.Setup.SetInt(u"WebPoolID", 42);
  p.Setup.SetInt(u"WebDeployRetrieved", 0);
  const QByteArray pending = webscripts::FileBytes(testsupport::EntryFileLines(
      testsupport::EntryHeaderOf(p),
      {webscripts::EntryLine(testsupport::UpperTeamEntry(p, QStringLiteral("Ann"))),
       webscripts::EntryLine(testsupport::UpperTeamEntry(p, QStringLiteral("Bo")))}));
  site.PutEntries({{"pending", QJsonArray{QString::fromLatin1(pending)}},
                   {"pending2", QJsonArray{QString()}},
                   {"retrieved", QJsonArray{"r1", "r2", "r3", "r4", "r5"}},
                   {"last_date", "3/14/2013 9:15 PM"}});
  const QString chosen = dir_.file(QStringLiteral("entries.bkw"));
  core::services().RunFileDialog = [chosen](const core::FileDialogRequest&) -> std::optional<QString> { return chosen; };

  answerer().Clear();
  answerer().ExpectQuestion(core::IDNO);   // the delete
  answerer().ExpectQuestion(core::IDYES);  // "Load Entries?"
  ModalActs acts({
      {QStringLiteral("frmMyQuillmark"),
       [](QDialog* d) {
         Press(d, "cmdCheckStatus");
         Press(d, "cmdDeleteRetrieved");
         testsupport::ControlAs<QComboBox>(d, QStringLiteral("cbAutoRetrieved"))->setCurrentIndex(2);
         Press(d, "cmdDownloadPending");
       }},
      {QStringLiteral("WebIn"),
       [](QDialog* d) {
         Press(d, "BUT_Analyze");
         Press(d, "BUT_Import");
         d->reject();
       }},
  });
  Trigger("MNU_Web_Site_Panel");
  core::services().RunFileDialog = {};
  EXPECT_EQ(site.Entries().value("pending").toArray().size(), 1) << "nothing marked before the save";
  Trigger("MNU_Game_Save");
  EXPECT_EQ(acts.Opened, (QStringList{QStringLiteral("frmMyQuillmark"), QStringLiteral("WebIn")}));
  EXPECT_EQ(answerer().PendingAnswers(), 0u);
  const QStringList prompts = answerer().Prompts();
  ASSERT_FALSE(prompts.isEmpty());
  EXPECT_EQ(prompts[0], QStringLiteral("Are you sure you want to delete these entries from Netvora?\n\nThis deletes all "
                                       "7 entries, 2 of them pending, not yet loaded.\n\nNOTE: If the entries are "
                                       "deleted, they can no longer be retrieved from Netvora.\n"));
  EXPECT_EQ(p.PlayerCount, 4) << prompts.join(QLatin1Char('\n')).toStdString();
  const QJsonObject store = site.Entries();
  EXPECT_TRUE(store.value("pending").toArray().isEmpty());
  EXPECT_TRUE(store.value("pending2").toArray().isEmpty());
  EXPECT_EQ(store.value("retrieved").toArray().size(), 7);
  EXPECT_EQ(p.Setup.Int(u"WebDeployRetrieved"), 2);
}

// ---- The words of a failed HTTP transfer -----------------------------------------------------

// The program's sentence, the server and libcurl's text once, without libcurl's number.
TEST_F(Wiring, AFailedHttpTransferSaysWhatHappenedWithoutTheLibrarysNumber) {
  core::AppSettings().SetValue(QStringLiteral("Check Connection"), QStringLiteral("N"));
  core::AppSettings().SetValue(QStringLiteral("Timeout"), QStringLiteral("1"));
  testsupport::HostedPeer site(false);
  ASSERT_TRUE(site.Started());
  const struct {
    const char* Name;
    QString Host;
    QJsonArray Script;
    QString Box;    // the box, or its start
    QString Once;   // libcurl's text, which the box holds once
  } kCases[] = {
      {"accepts and never answers", site.Address(), {QJsonObject{{"kind", "silent"}, {"seconds", 30}}},
       QStringLiteral("Error: The server ") + site.HostAndPort() + QStringLiteral(" did not answer within 1 seconds."),
       QString()},
      {"ends the reply early", site.Address(),
       {QJsonObject{{"kind", "stall"}, {"length", 100000}, {"text", "0123456789"}, {"seconds", 0}}},
       QStringLiteral("Error: The transfer from ") + site.HostAndPort() +
           QStringLiteral(" stopped after 10 of 100000 bytes: the connection closed.\n\nTransferred a partial file"),
       QStringLiteral("Transferred a partial file")},
      {"nothing listening", QStringLiteral("http://127.0.0.1:1"), {},
       QStringLiteral("Error: Unable to connect to the internet.\n\nServer: 127.0.0.1, port 1\n\n"),
       QStringLiteral("Couldn't connect to server")},
  };
  const QRegularExpression number(QStringLiteral("Error: [0-9]"));
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    qputenv("BRACKORA_TEST_WEB_HOST", c.Host.toLatin1());
    site.Script(c.Script);
    answerer().Clear();
    Trigger("MNU_Help_Announcements");
    ASSERT_FALSE(answerer().Prompts().isEmpty());
    const QString box = answerer().Prompts()[0];
    EXPECT_TRUE(c.Once.isEmpty() ? box == c.Box : box.startsWith(c.Box)) << box.toStdString();
    EXPECT_FALSE(box.contains(number)) << box.toStdString();
    if (!c.Once.isEmpty()) { EXPECT_EQ(box.count(c.Once, Qt::CaseInsensitive), 1) << box.toStdString(); }
  }
}

}  // namespace
