// "Build Web Site": what it shows, its checks, the content order list, the entry page box,
// what each closing button tells its caller and stores, and the timer of scheduled runs.
#include "web/forms/frmWebSite.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "bracket/defaults.h"
#include "core/settings.h"
#include "core/state.h"
#include "online/request.h"
#include "pool/state.h"
#include "reports/services.h"
#include "tests/support/standardpool.h"
#include "tests/support/support.h"

using testsupport::answerer;
using testsupport::Click;
using testsupport::ControlAs;

namespace {

class WebSiteDialogTest : public ::testing::Test {
 protected:
  // The run mode and the two build flags are shared state that these tests change, so they are put
  // back first. The folder is set after the pool is rebuilt, which would otherwise discard it, and
  // PoolChanged is cleared last so that the setup's own edits do not count.
  void SetUp() override {
    core::AppSettings().SetDefaults();
    core::state().RunMode = core::RUN_NORMAL;
    core::state().BuildingWebSite = false;
    core::state().SiteUploadOnly = false;
    pool::state() = pool::State{};
    bracket::NewPoolDefaults(bracket::kPoolManagerCaller, pool::state());
    testsupport::ShapeStandardPool(pool::state().Setup, pool::state().Pairings, 64, "B");
    SetupRec().SetText(u"WebFolderDir", dir.path());
    pool::state().PoolChanged = "N";
  }
  // The hooks and windows are shared by the whole process. Left in place, they would offer the FTP
  // buttons in later tests and could call a lambda whose captured counter no longer exists.
  void TearDown() override {
    reports::runHooks() = reports::RunHooks{};
    online::SetWindows({});
  }

  pool::SetupRecord& SetupRec() { return pool::state().Setup; }
  // Returns the content blocks from top to bottom, as the home page order list shows them.
  static QStringList Order(QWidget* d) {
    QStringList items;
    auto* list = ControlAs<QListWidget>(d, "lstHomePageOrder");
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
  }
  static void Press(QDialog* d, const char* button) {
    testsupport::DriveModal(d, [d, button] { Click(d, button); });
  }

  testsupport::TempDir dir;
};

TEST_F(WebSiteDialogTest, ItShowsThePoolsOptions) {
  SetupRec().SetInt(u"WebSiteHome", 1);
  SetupRec().SetText(u"HomePageTitle", "Start");
  // Each letter stands for one block: L for Report Links, T for Top Players, N for Tournament
  // News. Top Players is switched off below, so the T is passed over and only two rows are
  // expected.
  SetupRec().SetText(u"HomePageOrder", "LTN");
  SetupRec().SetText(u"WebSiteIncludeTopPlayers", "N");
  SetupRec().SetText(u"PlayerInfo2LAB", "Office");
  web_forms::frmWebSite dialog;
  dialog.show();
  testsupport::Screenshot(&dialog, "frmWebSite");
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Build Web Site"));
  EXPECT_EQ(ControlAs<QComboBox>(&dialog, "lstWebSiteHome")->currentText(), QStringLiteral("Index"));
  EXPECT_EQ(ControlAs<QLineEdit>(&dialog, "txt_HomeLink")->text(), QStringLiteral("Start"));
  EXPECT_EQ(ControlAs<QLineEdit>(&dialog, "TXT_WebSiteUsage")->text(), QStringLiteral("100"));
  EXPECT_EQ(ControlAs<QLineEdit>(&dialog, "txtTopPlayerCount")->text(), QStringLiteral("10"));
  EXPECT_EQ(Order(&dialog), (QStringList{"Report Links", "Tournament News"}));
  EXPECT_FALSE(ControlAs<QCheckBox>(&dialog, "CB_IncludeTopPlayers")->isChecked());
  auto* colours = ControlAs<QComboBox>(&dialog, "HyperlinkForeColor");
  // The count is asserted first because the reads below use fixed rows; row 20 is the last one,
  // which makes Custom the final entry.
  ASSERT_EQ(colours->count(), 21);
  EXPECT_EQ(colours->itemText(4), QStringLiteral("Fuschia"));
  EXPECT_EQ(colours->itemText(20), QStringLiteral("Custom"));
  // The pool's own label for the second player field replaces a fixed caption, so the list shows
  // "Office", as set above.
  EXPECT_EQ(ControlAs<QComboBox>(&dialog, "cbTopPlayerField")->itemText(2), QStringLiteral("Office"));
  EXPECT_EQ(ControlAs<QPushButton>(&dialog, "BUT_Ok")->text(), QStringLiteral("Build Site..."));
  // The upload and its bypass wait for the FTP service.
  EXPECT_FALSE(ControlAs<QPushButton>(&dialog, "BUT_FTP")->isEnabled());
  EXPECT_FALSE(ControlAs<QPushButton>(&dialog, "cmdFTPBypass")->isEnabled());
  // The entry page cannot be offered before Deploy via Web has made it.
  EXPECT_FALSE(ControlAs<QCheckBox>(&dialog, "cbIncludeEntryPage")->isChecked());
}

TEST_F(WebSiteDialogTest, WithTheFtpServiceTheUploadAndItsBypassAreOffered) {
  // The hook answers true whatever it is asked, which is what enables BUT_FTP here; the previous
  // test sets no hook and finds the button disabled.
  reports::runHooks().OfferFtpUpload = [](int) { return true; };
  int bypassShown = 0;
  online::Windows w;
  w.ShowFtpBypass = [&bypassShown] { ++bypassShown; };
  // Installed before the dialog is built, so the bypass window is already known when the dialog
  // decides which buttons to enable.
  online::SetWindows(w);
  web_forms::frmWebSite dialog;
  EXPECT_TRUE(ControlAs<QPushButton>(&dialog, "BUT_FTP")->isEnabled());
  auto* bypass = ControlAs<QPushButton>(&dialog, "cmdFTPBypass");
  // Asserted rather than expected, because click() does nothing on a disabled button and the count
  // below would then fail for a misleading reason.
  ASSERT_TRUE(bypass->isEnabled());
  bypass->click();
  EXPECT_EQ(bypassShown, 1);
}

TEST_F(WebSiteDialogTest, TheChecksKeepTheDialogOpenWithTheirMessage) {
  // 0 and 101 lie just outside the allowed 1 to 100. The eleven-digit count is made of digits only
  // but does not fit a 32-bit integer, and it must get the "must be numeric" message instead of
  // being cut down to some other number.
  const struct {
    const char* box;
    const char* text;
    const char* message;
  } kCases[] = {
      {"txt_HomeLink", "   ", "Home link is required."},
      {"TXT_WebSiteUsage", "abc", "Page usage % must be numeric."},
      {"TXT_WebSiteUsage", "0", "Page usage % must be between 1 and 100."},
      {"TXT_WebSiteUsage", "101", "Page usage % must be between 1 and 100."},
      {"txtTopPlayerCount", "x", "Number of players to include must be numeric."},
      {"txtTopPlayerCount", "0", "Number of players to include must be greater than 0."},
      {"txtTopPlayerCount", "99999999999", "Number of players to include must be numeric."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.box) + " " + c.text);
    answerer().Clear();
    web_forms::frmWebSite dialog;
    dialog.show();
    ControlAs<QLineEdit>(&dialog, c.box)->setText(c.text);
    // Close stores the options without building, so it has to run the same checks as a build
    // would.
    Click(&dialog, "cmdClose");
    EXPECT_EQ(answerer().Prompts(), QStringList{c.message});
    EXPECT_TRUE(dialog.isVisible());
    // This matters most for the first case: if the options were stored before the checks ran, the
    // blank link would have replaced "Home".
    EXPECT_EQ(SetupRec().Text(u"HomePageTitle").trimmed(), QStringLiteral("Home"));
  }
}

TEST_F(WebSiteDialogTest, AContentBlockCheckedAgainGoesToTheEndOfTheOrder) {
  web_forms::frmWebSite dialog;
  dialog.show();
  EXPECT_EQ(Order(&dialog), (QStringList{"Tournament News", "Top Players", "Tournament Rules", "Tournament Prizes",
                                         "Report Links", "Custom Site Links"}));
  // The first click unchecks the block and takes its row out, leaving five. The second click
  // checks it again and appends it, so its old place, second, is lost.
  Click(&dialog, "CB_IncludeTopPlayers");
  EXPECT_EQ(Order(&dialog).size(), 5);
  Click(&dialog, "CB_IncludeTopPlayers");
  EXPECT_EQ(Order(&dialog).last(), QStringLiteral("Top Players"));
  // Up and Down move the selected block, which stays selected.
  auto* list = ControlAs<QListWidget>(&dialog, "lstHomePageOrder");
  // The order is now News, Rules, Prizes, Report Links, Custom Site Links, Top Players, so row 1
  // is Tournament Rules.
  list->setCurrentRow(1);
  Click(&dialog, "cmdUp");
  // The first click already brought the block to row 0. This one must do nothing, rather than move
  // it out of the list or lose the selection.
  Click(&dialog, "cmdUp");
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_EQ(Order(&dialog).first(), QStringLiteral("Tournament Rules"));
  Press(&dialog, "cmdClose");
  // One letter per row from the top: Rules, News, Prizes, Report Links, Custom Site Links, Top
  // Players.
  EXPECT_EQ(SetupRec().Text(u"HomePageOrder").trimmed(), QStringLiteral("RNPLCT"));
  EXPECT_EQ(SetupRec().Text(u"WebSiteIncludeTopPlayers"), QStringLiteral("Y"));
  // Top Players ends up checked, as it began, so the new order is the difference that marks the
  // pool changed.
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("Y"));
  EXPECT_FALSE(core::state().BuildingWebSite);
}

TEST_F(WebSiteDialogTest, WithNoBlockCheckedTheOrderIsBlankAndCannotMove) {
  web_forms::frmWebSite dialog;
  dialog.show();
  // The six boxes cover every block that is in the default order, so the list has to end up empty.
  for (const char* box : {"CB_IncludeNews", "CB_IncludeTopPlayers", "CB_IncludeRules", "CB_IncludePrizes",
                          "CB_IncludeReports", "CB_CustomSites"}) {
    Click(&dialog, box);
  }
  EXPECT_TRUE(Order(&dialog).isEmpty());
  EXPECT_FALSE(testsupport::Control(&dialog, "cmdUp")->isEnabled());
  EXPECT_FALSE(testsupport::Control(&dialog, "cmdDown")->isEnabled());
  testsupport::Screenshot(&dialog, "frmWebSite_NoContent");
  Press(&dialog, "cmdClose");
  // An empty list is stored as a blank order and not replaced by the default one.
  EXPECT_EQ(SetupRec().Text(u"HomePageOrder").trimmed(), QString());
  EXPECT_EQ(SetupRec().Text(u"WebSiteIncludeNews"), QStringLiteral("N"));
}

TEST_F(WebSiteDialogTest, AMissingEntryPageCannotBeIncluded) {
  SetupRec().SetText(u"WebDeployType", "B");
  SetupRec().SetText(u"WebDeployIncludeOnPackageReady", "Y");
  SetupRec().SetText(u"WebDeployIncludeOnPackage", "Y");
  {
    // The record claims the page is ready, but the folder holds no such file. Constructing the
    // dialog is enough to disable the box and set the ready flag back to N; no button is pressed.
    web_forms::frmWebSite dialog;
    EXPECT_FALSE(testsupport::Control(&dialog, "cbIncludeEntryPage")->isEnabled());
    EXPECT_EQ(SetupRec().Text(u"WebDeployIncludeOnPackageReady"), QStringLiteral("N"));
  }
  // Not ready: the box may be clicked, and says why it cannot be checked.
  web_forms::frmWebSite dialog;
  dialog.show();
  auto* box = ControlAs<QCheckBox>(&dialog, "cbIncludeEntryPage");
  EXPECT_TRUE(box->isEnabled());
  EXPECT_FALSE(box->isChecked());
  Click(&dialog, "cbIncludeEntryPage");
  EXPECT_FALSE(box->isChecked());
  ASSERT_EQ(answerer().Prompts().size(), 1);
  EXPECT_TRUE(answerer().Prompts()[0].startsWith("You cannot include the Tournament Entry page on the web site"));

  // With the wizard's page in its folder the box is offered.
  SetupRec().SetText(u"WebDeployIncludeOnPackageReady", "Y");
  // Both conditions are needed: the ready flag, set again above because the first dialog cleared
  // it, and the file itself in the pool's web folder.
  testsupport::WriteBytes(dir.file("tournamententry.html"), "<p>");
  web_forms::frmWebSite ready;
  EXPECT_TRUE(ControlAs<QCheckBox>(&ready, "cbIncludeEntryPage")->isEnabled());
  EXPECT_TRUE(ControlAs<QCheckBox>(&ready, "cbIncludeEntryPage")->isChecked());
}

TEST_F(WebSiteDialogTest, AnEntryPageNoAddressFromTheSiteReachesIsSaidToBeLeftOut) {
  // The page is ready, wanted and present on disk, so the box can be checked in each case. What
  // varies is whether the finished site has a web address for the page.
  SetupRec().SetText(u"WebDeployType", "A");
  SetupRec().SetText(u"WebDeployIncludeOnPackageReady", "Y");
  SetupRec().SetText(u"WebDeployIncludeOnPackage", "Y");
  SetupRec().SetText(u"WebScriptFile", "pickentry.pl");
  SetupRec().SetText(u"FTPHostName", "ftp.pool.example");
  SetupRec().SetText(u"FTPWebDeploy", "N");
  testsupport::WriteBytes(dir.file("tournamententry.html"), "<p>");
  struct Case {
    const char* scriptPath;
    const char* siteUploaded;
    const char* says;  // how the note begins; "" no note
    const char* shot;
  };
  // In the first case the site goes up by FTP and no script path tells where the hand-placed files
  // are. In the second the path /cgi-bin/ gives an address, so no note is due. In the third
  // neither side is uploaded and no path is given.
  const Case kCases[] = {
      {"", "Y",
       "The entry page is left out of the web site: the site is uploaded by FTP, but the Deploy via Web files were placed "
       "by hand",
       "frmWebSite_entrypage_left_out"},
      {"/cgi-bin/", "Y", "", ""},
      // Both placed by hand in folders of their own: where they lie on this disk is no web address.
      {"", "N", "The entry page is left out of the web site: the site and the Deploy via Web files are placed by hand",
       "frmWebSite_entrypage_left_out_by_hand"},
  };
  // The site gets a subfolder of its own, apart from the folder that holds the entry page, so the
  // two do not lie side by side.
  SetupRec().SetText(u"ReportWebDefaultDir", dir.file("site"));
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.scriptPath) + " " + c.siteUploaded);
    SetupRec().SetText(u"WebScriptPath", c.scriptPath);
    SetupRec().SetText(u"FTPWebSite", c.siteUploaded);
    web_forms::frmWebSite dialog;
    dialog.show();
    auto* note = ControlAs<QLabel>(&dialog, "lblEntryPageNote");
    // Compares the first character of the expected text with the terminator, so an empty string
    // means that no note is expected. isVisible() can only be true once the dialog itself is
    // shown, hence the show() above.
    EXPECT_EQ(note->isVisible(), *c.says != 0);
    if (!*c.says) continue;
    EXPECT_TRUE(note->text().startsWith(QString::fromLatin1(c.says))) << qPrintable(note->text());
    testsupport::Screenshot(&dialog, QString::fromLatin1(c.shot));
    // Not wanted on the site: nothing to say.
    Click(&dialog, "cbIncludeEntryPage");
    EXPECT_FALSE(note->isVisible());
  }
}

TEST_F(WebSiteDialogTest, SeasonStandingsAreOfferedOnlyToSeasonalHeadToHeadPools) {
  const struct {
    const char* format;
    int seasons;
    int items;
  } kCases[] = {{"B", 5, 2}, {"H", 1, 2}, {"H", 17, 3}};
  // Several seasons are not enough in a bracket pool, and head-to-head is not enough with one
  // season; only the case with both gets a third entry.
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.seasons));
    SetupRec().SetText(u"BracketOrHeadToHead", c.format);
    SetupRec().SetInt(u"SeasonTimes", c.seasons);
    // Index 2 is the third entry. Where the list has only two, the stored choice does not exist
    // and the dialog has to fall back to the first entry.
    SetupRec().SetInt(u"HomePageStandings", 2);
    web_forms::frmWebSite dialog;
    auto* list = ControlAs<QComboBox>(&dialog, "cbHomePageStandings");
    EXPECT_EQ(list->count(), c.items);
    EXPECT_EQ(list->currentIndex(), c.items == 3 ? 2 : 0);
  }
}

TEST_F(WebSiteDialogTest, WhatEachButtonTellsAndStores) {
  // Without this hook BUT_FTP would be disabled and its case could not be clicked.
  reports::runHooks().OfferFtpUpload = [](int) { return true; };
  const struct {
    const char* button;
    bool build;
    bool uploadOnly;
    bool stored;
  } kCases[] = {
      {"BUT_Ok", true, false, true},
      {"BUT_FTP", true, true, true},
      {"cmdClose", false, false, true},
      {"BUT_Cancel", false, false, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.button);
    // The earlier cases store "Front Page", so the title is put back each time; otherwise the
    // Cancel case would find the new title and fail.
    SetupRec().SetText(u"HomePageTitle", "Home");
    core::state().BuildingWebSite = false;
    core::state().SiteUploadOnly = false;
    web_forms::frmWebSite dialog;
    dialog.show();
    ControlAs<QLineEdit>(&dialog, "txt_HomeLink")->setText("Front Page");
    Press(&dialog, c.button);
    // The caller learns the outcome from two flags: a build sets the first, and an upload sets
    // both. Close and Cancel leave both off and differ only in whether the edited title is stored.
    EXPECT_EQ(core::state().BuildingWebSite, c.build);
    EXPECT_EQ(core::state().SiteUploadOnly, c.uploadOnly);
    EXPECT_EQ(SetupRec().Text(u"HomePageTitle").trimmed(), c.stored ? QStringLiteral("Front Page") : QStringLiteral("Home"));
  }
}

TEST_F(WebSiteDialogTest, TheSwitchesOfThePagesMarkThePoolChangedWhenTheirValueChanges) {
  // The Deploy via Web page is there, so the entry page box may be switched too.
  SetupRec().SetText(u"WebDeployType", "B");
  SetupRec().SetText(u"WebDeployIncludeOnPackageReady", "Y");
  testsupport::WriteBytes(dir.file("tournamententry.html"), "<p>");
  const char* const kBoxes[] = {"CB_IncludeMenu", "CB_TimeStamp", "cbUpperCase", "cbUnderline", "cbIncludeEntryPage"};
  // The record is not reset between boxes, so each round starts from the options the previous one
  // saved. Only PoolChanged is cleared.
  for (const char* box : kBoxes) {
    SCOPED_TRACE(box);
    pool::state().PoolChanged = "N";
    {
      // An untouched dialog is closed first and must leave the flag at N. That shows the Y after
      // the second dialog comes from the switched box and not from storing the options as such.
      web_forms::frmWebSite dialog;
      dialog.show();
      Press(&dialog, "cmdClose");
      EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("N"));
    }
    web_forms::frmWebSite dialog;
    dialog.show();
    // Flips whatever state the box has, so the test does not depend on the default of each option.
    ControlAs<QCheckBox>(&dialog, box)->setChecked(!ControlAs<QCheckBox>(&dialog, box)->isChecked());
    Press(&dialog, "cmdClose");
    EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("Y"));
  }
  // Each box is flipped once, so cbUpperCase began checked and its new value must have reached
  // this field.
  EXPECT_EQ(SetupRec().Text(u"WebSiteUpper"), QStringLiteral("N"));
}

TEST_F(WebSiteDialogTest, InTheSchedulesTestModeTheButtonCountsDownThenBuilds) {
  core::state().RunMode = core::RUN_SCHEDULE_TEST;
  // A short interval keeps the test quick; it is set before the dialog is built so that the
  // countdown uses it from its first step.
  web_forms::frmWebSite::CountdownIntervalMs() = 40;
  web_forms::frmWebSite dialog;
  auto* build = ControlAs<QPushButton>(&dialog, "BUT_Ok");
  // During the countdown the options and Cancel are out of reach, so the build runs with the
  // options as they stand.
  EXPECT_FALSE(testsupport::Control(&dialog, "frameBuild")->isEnabled());
  EXPECT_FALSE(testsupport::Control(&dialog, "BUT_Cancel")->isEnabled());
  QStringList captions = {build->text()};
  // Looks at the caption every 2 ms while a countdown step lasts 40 ms, so no step should slip by.
  // A caption is recorded only when it differs from the last one.
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (captions.last() != build->text()) captions << build->text();
    if (captions.size() == 2) testsupport::Screenshot(&dialog, "frmWebSite_Countdown");
  });
  watch.start(2);
  // Nothing in the test clicks a button: exec() returns because the dialog presses Build itself
  // when the countdown runs out.
  dialog.exec();
  // The usual caption is followed by four steps, from 4 down to 1; the build starts without a step
  // for 0.
  EXPECT_EQ(captions, (QStringList{"Build Site...", "Building In 4", "Building In 3", "Building In 2", "Building In 1"}));
  EXPECT_TRUE(build->font().bold());
  EXPECT_TRUE(core::state().BuildingWebSite);
  EXPECT_FALSE(core::state().SiteUploadOnly);
}

TEST_F(WebSiteDialogTest, AnUnattendedRunPressesBuildAtOnce) {
  core::state().RunMode = core::RUN_SCHEDULE_WATCH;
  web_forms::frmWebSite dialog;
  dialog.exec();
  // The caption is still the usual one after the run, so this mode has no countdown, and exec()
  // returns without any click from the test.
  EXPECT_EQ(ControlAs<QPushButton>(&dialog, "BUT_Ok")->text(), QStringLiteral("Build Site..."));
  EXPECT_TRUE(core::state().BuildingWebSite);
}

}  // namespace
