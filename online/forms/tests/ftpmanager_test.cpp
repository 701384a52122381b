// The FTP Manager driven by its controls: what a hosted and an own-server pool open with,
// the hosting switch and the login it keeps, the checks of chunk size and port, what OK
// stores and when it marks the pool as changed.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/settings.h"
#include "online/forms/frmFTP.h"
#include "tests/support/answerer.h"
#include "tests/support/onlinefixture.h"
#include "tests/support/support.h"

namespace {

using testsupport::answerer;
using testsupport::Click;
using testsupport::Control;
using testsupport::ControlAs;

// Drives the frmFTP dialog through its widgets and checks both what it shows and what its OK
// button writes to the pool settings. SetUp seeds an own-server pool in the shared pool::state()
// with PoolChanged at "N", so a test that needs another starting point changes a member before it
// constructs the dialog. The small helpers find controls by name, enter text by key events and
// read stored members back. Messages raised by the dialog are collected by answerer(), and the
// tests compare them after the click that caused them.
class FtpManagerTest : public online_test::OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    // The account login and the stored FTP login below differ on purpose, so a test can tell from
    // the text in the boxes which of the two the dialog is showing.
    Set("Account EMail", QStringLiteral("pat@pool.example"));
    Set("Account Password", QStringLiteral("acct-pw"));
    SetPool(u"FTPBKHoster", QStringLiteral("N"));
    SetPool(u"FTPHostName", QStringLiteral("ftp.pool.example"));
    SetPool(u"FTPUserName", QStringLiteral("stored-user"));
    SetPool(u"FTPPassword", QStringLiteral("stored-pw"));
    SetPool(u"FTPPort", QStringLiteral("2121"));
    SetPool(u"FTPRemoteDir", QStringLiteral("pools/office"));
    SetPool(u"FTPRelatedURL", QStringLiteral("http://pool.example/office"));
    SetPool(u"FTPLaunchIt", QStringLiteral("N"));
    // A stored 2 appears in the list as "Always Use FTP"; the hosted test expects OK to turn it
    // into 1, which goes with "Always Prompt FTP".
    SetPool(u"FTPPrompt", QStringLiteral("2"));
    SetPool(u"FTPUploadImages", QStringLiteral("0"));
    // "C" opens the dialog with rbInChunks checked; choosing rbAllAtOnce is stored as "A".
    SetPool(u"FTPUploadType", QStringLiteral("C"));
    SetPool(u"FTPChunkSize", QStringLiteral("4096"));
    SetPool(u"FTPWebReports", QStringLiteral("Y"));
    SetPool(u"FTPPDFReports", QStringLiteral("Y"));
    SetPool(u"FTPExportFiles", QStringLiteral("Y"));
    SetPool(u"FTPWebSite", QStringLiteral("N"));
    SetPool(u"FTPWebDeploy", QStringLiteral("N"));
    // Starts as ".html" so that the ".htm" a hosted OK stores shows up as a change.
    pool::state().Report.SetText(u"HTMLExtension", QStringLiteral(".html"));
    pool::state().PoolChanged = QStringLiteral("N");
  }
  QLineEdit* Box(QWidget* w, const char* name) { return ControlAs<QLineEdit>(w, QString::fromLatin1(name)); }
  QCheckBox* Check(QWidget* w, const char* name) { return ControlAs<QCheckBox>(w, QString::fromLatin1(name)); }
  QComboBox* List(QWidget* w, const char* name) { return ControlAs<QComboBox>(w, QString::fromLatin1(name)); }
  // Replaces the text by key events instead of setText, so the box reacts as it does to a user: a
  // validator can reject keys and textEdited is emitted. Selecting all first lets one Delete empty
  // the box.
  void Type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
  }
  // Trims both ends, so a comparison made through this helper does not notice padding around a
  // stored value.
  QString Pool(const char16_t* member) { return pool::state().Setup.Text(member).trimmed(); }
};

TEST_F(FtpManagerTest, AnOwnServerPoolShowsItsSettingsAndOkWithoutAChangeLeavesThePoolAlone) {
  online_forms::frmFTP dialog;
  dialog.show();
  testsupport::Screenshot(&dialog, QStringLiteral("frmFTP_own_server"));
  EXPECT_EQ(Box(&dialog, "txtHostName")->text(), QStringLiteral("ftp.pool.example"));
  EXPECT_EQ(Box(&dialog, "txtUserName")->text(), QStringLiteral("stored-user"));
  EXPECT_EQ(Box(&dialog, "txtPassword")->echoMode(), QLineEdit::Password);
  EXPECT_EQ(Box(&dialog, "txtPort")->text(), QStringLiteral("2121"));
  EXPECT_EQ(List(&dialog, "lbFTPAction")->currentText(), QStringLiteral("Always Use FTP"));
  // The list index is also the stored number: choosing index 3, "Always Prompt Me", is expected
  // below as FTPUploadImages 3.
  EXPECT_EQ(List(&dialog, "lbUploadImages")->count(), 4);
  EXPECT_EQ(List(&dialog, "lbUploadImages")->itemText(3), QStringLiteral("Always Prompt Me"));
  EXPECT_TRUE(ControlAs<QRadioButton>(&dialog, QStringLiteral("rbInChunks"))->isChecked());
  // The address box follows cbLaunchIt, which is seeded "N", so it opens disabled until that box
  // is clicked in the second dialog.
  EXPECT_FALSE(Box(&dialog, "txtRelatedURL")->isEnabled());
  EXPECT_FALSE(Control(&dialog, QStringLiteral("cmdAddOn"))->isVisible());
  EXPECT_EQ(Check(&dialog, "cbHosted")->text(), QStringLiteral("Host My Pool On MyQuillmark"));
  Click(&dialog, QStringLiteral("BUT_Ok"));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // What OK reads back from untouched controls has to count as equal to what was loaded, otherwise
  // merely opening and accepting the dialog would mark the pool.
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("N"));
  EXPECT_EQ(Pool(u"FTPUserName"), QStringLiteral("stored-user"));
  EXPECT_EQ(pool::state().Setup.Int(u"FTPChunkSize"), 4096);

  // Launch enables the report address; a change marks the pool.
  online_forms::frmFTP again;
  again.show();
  Check(&again, "cbLaunchIt")->click();
  EXPECT_TRUE(Box(&again, "txtRelatedURL")->isEnabled());
  ControlAs<QRadioButton>(&again, QStringLiteral("rbAllAtOnce"))->click();
  List(&again, "lbUploadImages")->setCurrentIndex(3);
  Click(&again, QStringLiteral("BUT_Ok"));
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("Y"));
  EXPECT_EQ(Pool(u"FTPLaunchIt"), QStringLiteral("Y"));
  EXPECT_EQ(Pool(u"FTPUploadType"), QStringLiteral("A"));
  EXPECT_EQ(pool::state().Setup.Int(u"FTPUploadImages"), 3);
}

TEST_F(FtpManagerTest, AHostedPoolShowsTheAccountAndOkKeepsTheStoredLogin) {
  // Has to come before the dialog is built: the constructor already loads the settings, as the
  // last test shows by reading a box without calling show().
  SetPool(u"FTPBKHoster", QStringLiteral("Y"));
  online_forms::frmFTP dialog;
  dialog.show();
  testsupport::Screenshot(&dialog, QStringLiteral("frmFTP_hosted"));
  EXPECT_EQ(ControlAs<QLabel>(&dialog, QStringLiteral("lblUserName"))->text(), QStringLiteral("EMail Address:"));
  EXPECT_EQ(Box(&dialog, "txtUserName")->text(), QStringLiteral("pat@pool.example"));
  EXPECT_EQ(Box(&dialog, "txtPassword")->text(), QStringLiteral("acct-pw"));
  EXPECT_FALSE(Box(&dialog, "txtUserName")->isEnabled());
  // The fixed hosted port replaces the stored 2121 in the box.
  EXPECT_EQ(Box(&dialog, "txtPort")->text(), QStringLiteral("21"));
  EXPECT_EQ(List(&dialog, "lbFTPAction")->currentText(), QStringLiteral("Always Prompt FTP"));
  EXPECT_TRUE(Check(&dialog, "cbLaunchIt")->isChecked());
  // PDF output is off and cannot be chosen while hosted, even though SetUp seeded FTPPDFReports as
  // "Y".
  EXPECT_FALSE(Check(&dialog, "AppliesPDF")->isEnabled());
  EXPECT_FALSE(Check(&dialog, "AppliesPDF")->isChecked());
  EXPECT_TRUE(Control(&dialog, QStringLiteral("cmdAddOn"))->isVisible());
  // The port is not checked while hosted.
  Box(&dialog, "txtPort")->setText(QStringLiteral("not a port"));
  Click(&dialog, QStringLiteral("BUT_Ok"));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // With an own-server pool the same port text would raise "Connection port must be numeric" and
  // keep the dialog open.
  EXPECT_TRUE(answerer().Boxes().empty());
  EXPECT_EQ(pool::state().Setup.Int(u"FTPPrompt"), 1);
  EXPECT_EQ(pool::state().Report.Text(u"HTMLExtension").trimmed(), QStringLiteral(".htm"));
  // The boxes hold the account's e-mail and password at this point. OK must not copy them over the
  // stored login, or a later return to the own server would lose it.
  EXPECT_EQ(Pool(u"FTPUserName"), QStringLiteral("stored-user"));
  EXPECT_EQ(Pool(u"FTPPassword"), QStringLiteral("stored-pw"));
  EXPECT_EQ(Pool(u"FTPBKHoster"), QStringLiteral("Y"));
  // This save alters stored values, such as the prompt from 2 to 1 and the extension from ".html"
  // to ".htm", so the pool has to be marked.
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("Y"));
}

TEST_F(FtpManagerTest, TheHostingSwitchKeepsTheTypedLoginAndSetsTheKindsOfOutput) {
  online_forms::frmFTP dialog;
  dialog.show();
  // Typing gives a third login, different from both the stored and the account one, so the checks
  // below can tell a restored entry from a reload of the pool.
  Type(Box(&dialog, "txtUserName"), QStringLiteral("typed-user"));
  Type(Box(&dialog, "txtPassword"), QStringLiteral("typed-pw"));
  Check(&dialog, "cbHosted")->click();
  EXPECT_EQ(Box(&dialog, "txtUserName")->text(), QStringLiteral("pat@pool.example"));
  // The seeds were "Y" for reports and export and "N" for site and deploy. Each expectation is the
  // opposite of its seed, so a switch that did nothing would fail here.
  EXPECT_FALSE(Check(&dialog, "AppliesWeb")->isChecked());
  EXPECT_TRUE(Check(&dialog, "AppliesWebSite")->isChecked());
  EXPECT_TRUE(Check(&dialog, "AppliesWebDeploy")->isChecked());
  EXPECT_FALSE(Check(&dialog, "AppliesExport")->isChecked());
  EXPECT_EQ(Box(&dialog, "txtPort")->text(), QStringLiteral("21"));
  // The second click turns hosting off again and brings back the login as typed, not as stored.
  Check(&dialog, "cbHosted")->click();
  EXPECT_EQ(Box(&dialog, "txtUserName")->text(), QStringLiteral("typed-user"));
  EXPECT_EQ(Box(&dialog, "txtPassword")->text(), QStringLiteral("typed-pw"));
  EXPECT_TRUE(Box(&dialog, "txtHostName")->isEnabled());
  EXPECT_TRUE(Check(&dialog, "AppliesExport")->isEnabled());
  Click(&dialog, QStringLiteral("BUT_Ok"));
  EXPECT_EQ(Pool(u"FTPUserName"), QStringLiteral("typed-user"));
  // Only the login comes back when hosting is turned off. The port stays at the 21 that hosting
  // put in the box, and OK stores that in place of 2121.
  EXPECT_EQ(pool::state().Setup.Int(u"FTPPort"), 21);
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("Y"));
  EXPECT_TRUE(answerer().Boxes().empty());

  // Without an account, switching on says where to enter it.
  Set("Account EMail", QString());
  online_forms::frmFTP noAccount;
  noAccount.show();
  Check(&noAccount, "cbHosted")->click();
  // No box was raised earlier in this test, so the warning has to be the first and only prompt.
  // ASSERT stops the test before an empty list is indexed.
  ASSERT_EQ(answerer().Prompts().size(), 1);
  EXPECT_TRUE(answerer().Prompts()[0].startsWith(
      QStringLiteral("Before you can use the MyQuillmark hosting option you must first enter your account information "
                     "for the Netvora.")));
  // The warning alone does not block anything; OK is what refuses, and it leaves the window open
  // with a second message.
  Click(&noAccount, QStringLiteral("BUT_Ok"));
  EXPECT_TRUE(noAccount.isVisible());
  EXPECT_EQ(answerer().Prompts().last(),
            QStringLiteral("You must supply your Netvora account information to use the MyQuillmark hosting option."));
}

TEST_F(FtpManagerTest, ChunkSizeAndPortAreCheckedBeforeAnythingIsStored) {
  struct Case {
    const char* name;
    const char* chunk;
    const char* port;
    // Empty means that OK must accept the row; focused is then null and is not read. Each refused
    // row has just one bad value, so the message shows which check caught it.
    QString refusal;
    const char* focused;
  } const kCases[] = {
      {"chunk 1023", "1023", "21", "Chunk Size must be at least 1024 bytes.", "txtChunkSize"},
      {"chunk not a number", "2k", "21", "Chunk Size must be numeric", "txtChunkSize"},
      {"chunk past 32 bits", "2147483648", "21", "Chunk Size must be numeric", "txtChunkSize"},
      {"port not a number", "1024", "ftp", "Connection port must be numeric", "txtPort"},
      {"port 0", "1024", "0", "Connection port must be numeric", "txtPort"},
      {"port past 16 bits", "1024", "65536", "Connection port must be numeric", "txtPort"},
      {"chunk 1024, port 65535", "1024", "65535", {}, nullptr},
      {"the largest chunk", "2147483647", "21", {}, nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    // Accepted rows store their own chunk size, so the seed is renewed for each row; refused rows
    // rely on finding 4096 unchanged.
    SetPool(u"FTPChunkSize", QStringLiteral("4096"));
    online_forms::frmFTP dialog;
    dialog.show();
    // Qt gives keyboard focus to a widget only in the active window, and both typing and the
    // focused box depend on it.
    dialog.activateWindow();
    Type(Box(&dialog, "txtChunkSize"), QString::fromLatin1(c.chunk));
    Type(Box(&dialog, "txtPort"), QString::fromLatin1(c.port));
    Click(&dialog, QStringLiteral("BUT_Ok"));
    if (c.refusal.isEmpty()) {
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
      // The upper limit is that of a signed 32-bit number: 2147483647 is stored, while 2147483648
      // no longer converts and is refused as not numeric.
      EXPECT_EQ(pool::state().Setup.Int(u"FTPChunkSize"), QString::fromLatin1(c.chunk).toInt());
      // The cast accepts a port held as a signed 16-bit number: 65535 may be stored as -1, and
      // quint16(-1) is 65535 again.
      EXPECT_EQ(quint16(pool::state().Setup.Int(u"FTPPort")), QString::fromLatin1(c.port).toUInt());
    } else {
      EXPECT_EQ(answerer().Prompts(), QStringList{c.refusal});
      EXPECT_TRUE(dialog.isVisible());
      EXPECT_EQ(pool::state().Setup.Int(u"FTPChunkSize"), 4096);
      // After a refusal the whole text of the offending box is selected, so the next key typed
      // replaces it.
      EXPECT_EQ(Box(&dialog, c.focused)->selectedText(), Box(&dialog, c.focused)->text());
    }
  }
  // A port above 32767 comes back as typed.
  online_forms::frmFTP reopened;
  // The last row was accepted with port 21, and a dialog built afterwards reads it from the pool.
  EXPECT_EQ(Box(&reopened, "txtPort")->text(), QStringLiteral("21"));
  // As a signed 16-bit number 65535 is 65535 - 65536 = -1. The box has to show the unsigned value,
  // because typing "-1" back would not be a valid port.
  SetPool(u"FTPPort", QStringLiteral("-1"));
  online_forms::frmFTP high;
  EXPECT_EQ(Box(&high, "txtPort")->text(), QStringLiteral("65535"));
}

}  // namespace
