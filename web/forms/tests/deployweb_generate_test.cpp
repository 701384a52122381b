// The Deploy via Web wizard's end, run through its pages: the Advanced components written
// into the destination folder and the folder opened, the settings stored; the Simple page
// posted to the hosting-service stand-in, its address on the last page and on the
// clipboard, and the replies that keep the wizard on its summary.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>

#include "core/state.h"
#include "online/entrypage.h"
#include "online/request.h"
#include "online/state.h"
#include "tests/support/desktop.h"
#include "tests/support/peers.h"
#include "web/deploy/generate.h"
#include "tests/support/entrypagefixture.h"
#include "web/forms/Web.h"

namespace {

using testsupport::answerer;
using testsupport::Click;
using testsupport::ControlAs;

// Drives the wizard through its own buttons and reads the outcome from state the code under test
// shares: the pool's set-up record, the online state, the peer's uploads, the recorded desktop and
// the answerer's prompts. The fixture puts that state in order before a wizard exists and installs
// hooks that record instead of opening windows. Advanced pages through to step 10 and finishes
// there, while Simple stops at step 6, posts, and reaches step 7 if the reply is good. A test sets
// the peer's reply before the post and clears the answerer just before the step it judges.
class DeployWebRunTest : public entrytest::EntryPageTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, before the lines below use the test folder and the pool.
    EntryPageTest::SetUp();
    Shape(16);
    TotalPointsTieBreaker();
    core::state().UserDataFolder = QDir(Dir()).filePath(QStringLiteral("user"));
    pool().Setup.SetText(u"WebIncludeInfo1", QStringLiteral("Y"));
    // The destination folder exists before the wizard runs, so the components have somewhere to
    // go.
    QDir().mkpath(Www());
    // Returning false declines the offered upload. The file offered is noted first, so a test can
    // count the offers without any FTP transfer.
    reports::runHooks().OfferFtpUpload = [this](int) {
      offers_ << reports::state().UploadFileSpec;
      return false;
    };
    // The online state is global. A fresh one keeps a customer number from an earlier test out of
    // this one.
    online::state() = online::State{};
    online::Windows windows;
    windows.ShowAccountSettings = [this] { ++accountDialogs_; };
    online::SetWindows(windows);
  }
  void TearDown() override {
    // Both hooks capture this fixture, so they are taken out before it is destroyed; left in place
    // they would point at a dead object.
    reports::runHooks().OfferFtpUpload = nullptr;
    online::SetWindows({});
    EntryPageTest::TearDown();
  }

  QString Www() const { return QDir(Dir()).filePath(QStringLiteral("www")); }
  // Sets the text directly rather than by key strokes, so it does not show whether a box accepts
  // typing.
  static void Type(web_forms::Web& w, const char* box, const QString& text) {
    ControlAs<QLineEdit>(&w, QString::fromLatin1(box))->setText(text);
  }
  static void Next(web_forms::Web& w) { Click(&w, QStringLiteral("BUT_Next")); }

  // The Simple method up to its summary, with the account on the stand-in.
  std::unique_ptr<web_forms::Web> SimpleAtItsSummary() {
    // The account and the deploy type are stored before the wizard is built, so it opens with them
    // already in place.
    core::AppSettings().SetValue(QStringLiteral("Account EMail"), QStringLiteral("pat@pool.example"));
    core::AppSettings().SetValue(QStringLiteral("Account Password"), QStringLiteral("pw1"));
    pool().Setup.SetText(u"WebDeployType", QStringLiteral("S"));
    auto w = std::make_unique<web_forms::Web>();
    w->show();
    while (w->CurrentStep() < 6 && !HasFailure()) Next(*w);
    // The caption confirms that the paging stopped on the summary. It is an EXPECT because a fatal
    // ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(ControlAs<QPushButton>(w.get(), QStringLiteral("BUT_Next"))->text(), QStringLiteral("Post Page >"));
    return w;
  }
  void ReplyToThePost(const QJsonObject& reply) {
    // The reply is keyed by the request's method name, so it answers the page upload.
    peer_.Configure(QJsonObject{{"replies", QJsonObject{{"httpUploadFileInChunks", reply}}}});
  }

  testsupport::DesktopRecorder desktop_;
  testsupport::HostedPeer peer_{false};
  // One entry for each upload offered, holding the file specification at that moment.
  QStringList offers_;
  // Counts requests for the account settings window; the table of refused posts sets it back to 0
  // for each case.
  int accountDialogs_ = 0;
};

TEST_F(DeployWebRunTest, AdvancedFinishWritesTheComponentsOpensTheFolderAndStoresTheSettings) {
  web_forms::Web w;
  w.show();
  ControlAs<QRadioButton>(&w, QStringLiteral("RB_WebAdvanced"))->setChecked(true);
  ControlAs<QRadioButton>(&w, QStringLiteral("RB_ScriptPerl"))->setChecked(true);
  Type(w, "TXT_PerlBase", QStringLiteral("#!/usr/bin/perl"));
  Type(w, "TXT_ScriptFile", QStringLiteral("pickentry.pl"));
  Type(w, "TXT_DataFile", QStringLiteral("playerpicks.bkw"));
  ControlAs<QCheckBox>(&w, QStringLiteral("cbSendMail"))->setChecked(true);
  // A press must move the wizard exactly one step. If a page refuses, the ASSERT ends the test
  // instead of pressing Next for ever, and the prompts printed with it tell why.
  while (w.CurrentStep() < 10) {
    const int before = w.CurrentStep();
    Next(w);
    ASSERT_EQ(w.CurrentStep(), before + 1) << qPrintable(answerer().Prompts().join(" | "));
  }
  // The two extra slashes are there to be dropped: the folder opened and the folder stored are
  // both compared with the plain path below.
  Type(w, "TXT_WebFolderDir", Www() + QStringLiteral("//"));
  const QString reminder = ControlAs<QLabel>(&w, QStringLiteral("LAB_Reminder"))->text();
  EXPECT_TRUE(reminder.startsWith(QStringLiteral("After the components are created"))) << qPrintable(reminder);
  testsupport::Screenshot(&w, QStringLiteral("Web_Advanced_Generate"));
  // Next on step 10 is the finish: it writes the files, stores the settings and closes the dialog
  // as accepted.
  Next(w);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_TRUE(answerer().Boxes().empty()) << qPrintable(answerer().Prompts().join(" | "));
  for (const char* name : {"tournamententry.html", "pickentry.pl", "bksendmail.pl"}) {
    EXPECT_TRUE(QFileInfo::exists(QDir(Www()).filePath(QString::fromLatin1(name)))) << name;
  }
  // The page's upload was declined: nothing more offered, the folder opened.
  EXPECT_EQ(offers_.size(), 1);
  EXPECT_EQ(desktop_.Opened, QList<QUrl>{QUrl::fromLocalFile(Www())});
  EXPECT_EQ(pool().Setup.Text(u"WebFolderDir").trimmed(), Www());
  EXPECT_EQ(pool().Setup.Text(u"WebDeployType").trimmed(), QStringLiteral("A"));
  // Pending settings are cleared by the save, so this shows that the finish went through it.
  EXPECT_FALSE(w.SettingsPending());
}

TEST_F(DeployWebRunTest, SimplePostsItsPageAndShowsItsAddressToCopy) {
  ASSERT_TRUE(peer_.Started());
  // Code 0 is success, and the first cell of the first record is the customer number. The 4321
  // given here must turn up in the online state and then in the page's address.
  ReplyToThePost(QJsonObject{{"code", 0}, {"records", QJsonArray{QJsonArray{4321}}}});
  auto w = SimpleAtItsSummary();
  ASSERT_EQ(w->CurrentStep(), 6);
  // Drops whatever was prompted on the way to the summary, so the later check on prompts covers
  // the post and the copy alone.
  answerer().Clear();
  Next(*w);
  ASSERT_EQ(w->CurrentStep(), 7) << qPrintable(answerer().Prompts().join(" | "));
  const QString page = webdeploy::EntryPagePath(webdeploy::SimpleDir());
  ASSERT_TRUE(QFileInfo::exists(page));
  // The peer holds uploads by file name. The bytes must equal the file on disk, so a page altered
  // or cut short on its way would fail here.
  EXPECT_EQ(peer_.Uploaded(QFileInfo(page).fileName()), testsupport::ReadBytes(page));
  EXPECT_EQ(online::state().HostedCustomerID, 4321);
  // Worked out after the post, because the address carries the number which the reply has just
  // supplied.
  const QString address = online::HostedEntryUrl(QString());
  EXPECT_TRUE(address.contains(QStringLiteral("4321"))) << qPrintable(address);
  EXPECT_EQ(ControlAs<QLineEdit>(w.get(), QStringLiteral("TXT_SimpleURL"))->text(), address);
  EXPECT_FALSE(testsupport::Control(w.get(), QStringLiteral("TXT_WebFolderDir"))->isVisible());
  EXPECT_TRUE(testsupport::Control(w.get(), QStringLiteral("BUT_ViewPage"))->isVisible());
  EXPECT_EQ(ControlAs<QPushButton>(w.get(), QStringLiteral("BUT_Next"))->text(), QStringLiteral("Finish"));
  EXPECT_EQ(w->HelpTopic(), 284);
  testsupport::Screenshot(w.get(), QStringLiteral("Web_Simple_URL"));
  // The address takes no typing.
  auto* url = ControlAs<QLineEdit>(w.get(), QStringLiteral("TXT_SimpleURL"));
  QKeyEvent typed(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
  // The key event goes straight to the box, since setText would change even a read-only one.
  QApplication::sendEvent(url, &typed);
  EXPECT_EQ(url->text(), address);

  Click(w.get(), QStringLiteral("BUT_Copy"));
  EXPECT_EQ(QApplication::clipboard()->text(),
            QStringLiteral("To enter your picks, click on the following link or copy and paste the entire link into your "
                           "browser:\r\n\r\n") +
                address +
                QStringLiteral("\r\n\r\n*** IMPORTANT NOTE ***\r\nIf your email program has wrapped the link to multiple "
                               "lines, make absolutely sure that you enter the entire link EXACTLY as shown above or your "
                               "picks may not be registered correctly.\r\n"));
  // Comparing the whole list also proves that the post itself prompted nothing.
  EXPECT_EQ(answerer().Prompts(), QStringList{QStringLiteral("The URL has been copied to your clipboard so you can now "
                                                             "paste it into an email message.")});
  Click(w.get(), QStringLiteral("BUT_ViewPage"));
  // A list of one address: nothing was opened before View Page was clicked.
  EXPECT_EQ(desktop_.Opened, QList<QUrl>{QUrl(address)});
  Next(*w);
  EXPECT_EQ(w->result(), QDialog::Accepted);
  EXPECT_EQ(pool().Setup.Text(u"WebDeployType").trimmed(), QStringLiteral("S"));
}

TEST_F(DeployWebRunTest, APostTheServiceRefusesKeepsTheSummary) {
  ASSERT_TRUE(peer_.Started());
  const struct {
    const char* name;
    QJsonObject reply;
    // How many times the account settings window must be asked for; a refused login asks once, a
    // malformed reply not at all.
    int accountDialogs;
    // Whether the invalid response message must be shown. It belongs to a reply that reports
    // success but whose number cannot be read, such as "oops".
    bool invalid;
  } kCases[] = {
      {"account refused", QJsonObject{{"code", 1003}, {"text", "Invalid login."}}, 1, false},
      {"no number", QJsonObject{{"code", 0}, {"records", QJsonArray{QJsonArray{"oops"}}}}, 0, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    accountDialogs_ = 0;
    // A number unlike any in the replies. It must still be 77 afterwards, which shows that a
    // failed post leaves the known customer alone.
    online::state().HostedCustomerID = 77;
    ReplyToThePost(c.reply);
    // A new wizard for each case, so the stay on the summary comes from this reply and not from
    // the last one.
    auto w = SimpleAtItsSummary();
    answerer().Clear();
    Next(*w);
    EXPECT_EQ(w->CurrentStep(), 6);
    EXPECT_EQ(w->StayOnPage(), QStringLiteral("Y"));
    EXPECT_EQ(accountDialogs_, c.accountDialogs);
    EXPECT_EQ(online::state().HostedCustomerID, 77);
    EXPECT_EQ(answerer().Showed(QStringLiteral("An invalid response was returned from the server.")), c.invalid);
  }
}

}  // namespace
