// Build Web Site and Export E-Mail ID's: the dialog's answer followed (build, upload only,
// nothing), a silent scheduled build, what is shown afterwards, and the e-mail address line,
// its file and the editor that opens it.
#include "ui/main/sitecommands.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QUrl>

#include "core/state.h"
#include "tests/support/runfixture.h"
#include "tests/support/support.h"
#include "web/site/website.h"

namespace {

using testsupport::answerer;

class SiteCommandsTest : public reporttest::ReportRunTest {
 protected:
  // The base set-up runs first because the settings below are written into the pool it prepares.
  // Only the first position of PackageList is Y, so a test can change what is built by moving that
  // letter.
  void SetUp() override {
    ReportRunTest::SetUp();
    website::InstallWebSiteServices();
    pool().Report.SetText(u"PackageList", "YNNNNNNNNNNNNNNNN");
    pool().Setup.SetText(u"HomePageOrder", "L");
  }
  QString SiteDir() const { return pool::state().Setup.Text(u"ReportWebDefaultDir").trimmed(); }
  // Presses a button of the Build Web Site dialog once it is shown.
  static void Answer(const char* button) {
    // The zero timer fires only when events are processed, which happens inside the modal dialog's
    // own loop. Answer must therefore be called before BuildWebSite, and once for each dialog,
    // since a timer serves a single press.
    QTimer::singleShot(0, [button] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      ASSERT_EQ(dialog->objectName(), QStringLiteral("frmWebSite"));
      testsupport::Click(dialog, button);
    });
  }
  // Records what the upload offer sees of the site flags in offerFlags_: "site files-only".
  void WatchOffer() {
    // The hook already in place is copied and called from the new one, so the fake still records
    // the call and decides the result. The flags are read during the offer because the command
    // clears them before it returns.
    auto offer = reports::runHooks().OfferFtpUpload;
    reports::runHooks().OfferFtpUpload = [this, offer](int kind) {
      offerFlags_ << QStringLiteral("%1 %2").arg(run().WebSiteBuild).arg(run().FtpFilesOnly);
      return offer(kind);
    };
  }
  QStringList offerFlags_;
  QStringList Opened() const {
    QStringList opened;
    for (const QUrl& url : desktop.Opened) opened << url.toString();
    return opened;
  }
};

// No answer is queued here, since the silent mode must get through without showing the dialog.
TEST_F(SiteCommandsTest, ASilentScheduledRunBuildsWithoutTheDialogAndOpensNothing) {
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  ui_main::BuildWebSite();
  EXPECT_TRUE(QFile::exists(QDir(SiteDir()).filePath("default.html")));
  EXPECT_TRUE(QFile::exists(QDir(SiteDir()).filePath("tournamentpicksheet.html")));
  EXPECT_TRUE(Opened().isEmpty());
  EXPECT_TRUE(answerer().Boxes().empty()) << answerer().Prompts().join("\n").toStdString();
  EXPECT_FALSE(core::state().ScheduledJobFailed);
  EXPECT_FALSE(core::state().BuildingWebSite);
  // The report package mode has to be back at N once the build is over.
  EXPECT_EQ(run().ReportPackageMode, QStringLiteral("N"));
}

TEST_F(SiteCommandsTest, AnUnattendedBuildThatMakesNothingFailsTheJob) {
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  pool().Report.SetText(u"PackageList", "NYNNNNNNNNNNNNNNN");  // no players for the standings
  ui_main::BuildWebSite();
  // With nobody there to read a message, this flag is how the run reports that no page was made.
  EXPECT_TRUE(core::state().ScheduledJobFailed);
  EXPECT_FALSE(QFile::exists(QDir(SiteDir()).filePath("default.html")));
}

TEST_F(SiteCommandsTest, AfterABuildTheBrowserShowsTheHomePage) {
  WatchOffer();
  Answer("BUT_Ok");
  ui_main::BuildWebSite();
  // The offer asks by the site's own setting; the flag ends with the command.
  EXPECT_EQ(offerFlags_, QStringList{"1 0"});
  EXPECT_FALSE(run().WebSiteBuild);
  // The desktop fake holds URLs, so the expected path goes through the same local-file conversion
  // before the texts are compared.
  EXPECT_EQ(Opened(), QStringList{QUrl::fromLocalFile(QDir(SiteDir()).filePath("default.html")).toString()});
  EXPECT_EQ(fakes.Calls.filter("OfferFtpUpload"), QStringList{"OfferFtpUpload 0"});
  EXPECT_TRUE(fakes.Calls.contains("RefreshReportWindows"));
  EXPECT_FALSE(core::state().BuildingWebSite);
}

TEST_F(SiteCommandsTest, AnUploadedSiteIsShownAtItsWebAddress) {
  fakes.UploadCompletes = true;
  pool().Setup.SetText(u"FTPLaunchIt", "Y");
  pool().Setup.SetText(u"FTPRelatedURL", "https://pool.example/site ");
  // With 1 the home page is index.html instead of the default.html the other tests look for.
  pool().Setup.SetInt(u"WebSiteHome", 1);
  Answer("BUT_Ok");
  ui_main::BuildWebSite();
  EXPECT_EQ(Opened(), QStringList{"https://pool.example/site/index.html"});

  // Uploaded but not to be shown there: the local home page.
  desktop.Opened.clear();
  // The upload still completes in this second run, so the launch setting alone decides between the
  // web address and the local page.
  pool().Setup.SetText(u"FTPLaunchIt", "N");
  Answer("BUT_Ok");
  ui_main::BuildWebSite();
  EXPECT_EQ(Opened(), QStringList{QUrl::fromLocalFile(QDir(SiteDir()).filePath("index.html")).toString()});
}

// The first press finds no site folder and gets the message without any upload being offered; the
// second finds the folder and gets the offer.
TEST_F(SiteCommandsTest, UploadOnlySendsTheSiteFolderOrSaysItIsNotThere) {
  Answer("BUT_FTP");
  ui_main::BuildWebSite();
  EXPECT_EQ(answerer().Prompts(),
            QStringList{"The web site folder location could not be found which means you probably have not created "
                        "the web site yet.  You must do this first before you can upload the files."});
  EXPECT_TRUE(fakes.Calls.filter("OfferFtpUpload").isEmpty());

  // An empty folder is enough, because upload only checks that the folder is there and not what it
  // holds.
  QDir().mkpath(SiteDir());
  WatchOffer();
  Answer("BUT_FTP");
  ui_main::BuildWebSite();
  // The list covers both presses, so a single entry also shows that the first one offered nothing.
  EXPECT_EQ(fakes.Calls.filter("OfferFtpUpload"), QStringList{"OfferFtpUpload 0"});
  // Asked for by the manager: the offer consults no setting.
  EXPECT_EQ(offerFlags_, QStringList{"1 1"});
  EXPECT_FALSE(run().WebSiteBuild || run().FtpFilesOnly);
  EXPECT_EQ(run().UploadFileSpec, QDir(SiteDir()).filePath("*.html"));
  EXPECT_EQ(run().ReportTitle, QStringLiteral("Web Site Files"));
  // The folder was created empty, so a missing home page proves that this path did not build the
  // site.
  EXPECT_FALSE(QFile::exists(QDir(SiteDir()).filePath("default.html")));
  EXPECT_FALSE(core::state().SiteUploadOnly);
}

// Both ways out of the dialog run against the same folder, which must still have no home page
// after each.
TEST_F(SiteCommandsTest, CloseAndCancelBuildNothing) {
  for (const char* button : {"cmdClose", "BUT_Cancel"}) {
    SCOPED_TRACE(button);
    Answer(button);
    ui_main::BuildWebSite();
    EXPECT_FALSE(QFile::exists(QDir(SiteDir()).filePath("default.html")));
    EXPECT_TRUE(Opened().isEmpty());
  }
}

class EmailExportTest : public reporttest::ReportRunTest {
 protected:
  void SetUp() override {
    ReportRunTest::SetUp();
    core::AppSettings().SetValue("Mail Char", ";");
    // RouteUsing chooses where an address comes from: 1 reads the first information field, 0 uses
    // the player's ID, and 4 yields no addresses.
    pool().Setup.SetInt(u"RouteUsing", 1);
  }
  // The row returned by AddPlayer ties the columns together, so the route and the address belong
  // to the player just added. A route of Y puts the player on the mailing.
  void Player(const char* id, const char* route, const char* address) {
    const int row = AddPlayer(id);
    pool().Players.PlayersRoute.Set(row, route);
    pool().Players.PlayersInfo1.Set(row, address);
  }
};

TEST_F(EmailExportTest, TheAddressLineJoinsTheMailedPlayersAddresses) {
  Player("Ann", "Y", " ann@office.example ");
  Player("Bob", "N", "bob@office.example");
  Player("Cy", "Y", "   ");
  Player("Di", "Y", "di@office.example");
  Player("Ed", "Y", "ed@office.example");
  // Ann's address loses its outer blanks, Bob is left out by his route, and Cy's blank address is
  // skipped without leaving an empty place between separators. The separator is followed by one
  // blank.
  EXPECT_EQ(ui_main::EmailAddressLine(pool(), ";"), QStringLiteral("ann@office.example; di@office.example; ed@office.example"));
  pool().Setup.SetInt(u"RouteUsing", 0);
  // By ID, Cy is back because the blank address no longer matters, while Bob stays out because the
  // route still applies.
  EXPECT_EQ(ui_main::EmailAddressLine(pool(), ","), QStringLiteral("Ann, Cy, Di, Ed"));
  pool().Setup.SetInt(u"RouteUsing", 4);
  EXPECT_EQ(ui_main::EmailAddressLine(pool(), ","), QString());
}

TEST_F(EmailExportTest, WithoutAnAddressFieldOrAddressesNothingIsWritten) {
  Player("Ann", "Y", "ann@office.example");
  pool().Setup.SetInt(u"RouteUsing", 4);
  ui_main::ExportEmailAddresses();
  // Field 2 is a valid choice, but Ann's address stands in field 1, so this call gets past the
  // first message and finds nobody to write.
  pool().Setup.SetInt(u"RouteUsing", 2);
  ui_main::ExportEmailAddresses();
  EXPECT_EQ(answerer().Prompts(),
            (QStringList{"You have not specified which player information field represents E-mail ID's.\n\nYou can set "
                         "this up from the Players tab of the Options window.",
                         "There are no players with E-Mail ID's."}));
  EXPECT_FALSE(QFile::exists(QDir(Dir()).filePath("export.txt")));
}

TEST_F(EmailExportTest, TheFileHoldsOneLineAndTheCustomEditorGetsItAsOneArgument) {
  Player("Ann", "Y", "ann@office.example");
  Player("Di", "Y", "di@office.example");
  // A file name with a blank and a quote: one argument all the same.
  const QString file = QDir(Dir()).filePath("my \"mail\" list.txt");
  // The hook returns nothing; the chosen path travels through the shared report state, where the
  // export picks it up.
  reports::runHooks().ChooseExportFile = [file](const QString& extension) {
    EXPECT_EQ(extension, QStringLiteral("txt"));
    reports::state().ChosenFilePath = file;
  };
  const QString received = QDir(Dir()).filePath("received.txt");
  const QString editor = QDir(Dir()).filePath("editor.sh");
  testsupport::WriteBytes(editor, ("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + received + "'\n").toUtf8());
  QFile::setPermissions(editor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  core::AppSettings().SetValue("Text Editor Type", "C");
  core::AppSettings().SetValue("Custom Text Editor", editor);
  ui_main::ExportEmailAddresses();
  // The separator comes from the Mail Char setting made in SetUp, and the line ends in a carriage
  // return and line feed.
  EXPECT_EQ(testsupport::ReadBytes(file), QByteArray("ann@office.example; di@office.example\r\n"));
  // The editor is a separate process, and the shell creates the output file before printf fills
  // it. Waiting for a size above zero avoids reading it while still empty.
  ASSERT_TRUE(testsupport::WaitFor([&] { return QFile::exists(received) && QFile(received).size() > 0; }, 5000));
  EXPECT_EQ(QString::fromUtf8(testsupport::ReadBytes(received)), "1\n" + file + "\n");
  EXPECT_TRUE(answerer().Boxes().empty());
}

}  // namespace
