// The account dialog and the contest server dialog, driven by their controls: the
// account checked against the stand-in, stored program-wide or for the pool, the e-mail
// checks, the customer number kept for the same address, and the contest id's digits.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/settings.h"
#include "online/forms/frmAccountSettings.h"
#include "online/state.h"
#include "tests/support/answerer.h"
#include "tests/support/onlinefixture.h"
#include "tests/support/peers.h"
#include "tests/support/support.h"

namespace {

using testsupport::answerer;
using testsupport::Click;
using testsupport::Control;
using testsupport::ControlAs;

// Starts each test with two different accounts, one program-wide and one in the pool, so that an
// assertion can tell which of them the dialog showed or stored. The override is "N", which means
// the program-wide account is in use, and that account is not yet verified.
class AccountDialogTest : public online_test::OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    Set("Account EMail", QStringLiteral("pat@pool.example"));
    Set("Account Password", QStringLiteral("global-pw"));
    Set("Account Verified", QStringLiteral("N"));
    SetPool(u"AccountOverride", QStringLiteral("N"));
    SetPool(u"AccountEmail", QStringLiteral("pool@pool.example"));
    SetPool(u"AccountPassword", QStringLiteral("pool-pw"));
    // Cleared after the pool values are written, so that a "Y" found later comes from the dialog
    // under test.
    pool::state().PoolChanged = QStringLiteral("N");
  }
  QLineEdit* Box(QWidget* w, const char* name) { return ControlAs<QLineEdit>(w, QString::fromLatin1(name)); }
  // Types over the box's text as the manager does.
  void Type(QLineEdit* box, const QString& text) {
    // Goes through key events instead of setText(), so the box's input limits and its edit
    // handling take part. An empty text just clears the box.
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
  }
  QString Setting(const char* name) { return core::AppSettings().Value(QString::fromLatin1(name)); }
  // Trimmed, so padding around a stored pool value does not decide a comparison. Setting() above
  // compares the value as it is stored.
  QString Pool(const char16_t* member) { return pool::state().Setup.Text(member).trimmed(); }
};

// Follows the verified mark through three stages: the peer's answer sets the customer number, OK
// stores "Y" or "N", and a blank password stops the check before a request is made.
TEST_F(AccountDialogTest, VerifyMarksTheAccountUntilItIsTypedOver) {
  testsupport::HostedPeer peer(false);
  ASSERT_TRUE(peer.Started());
  // The peer answers code 0 with one record whose first field is "555"; that field is the customer
  // number expected in online::state() below.
  peer.Configure({{"replies", QJsonObject{{"VerifyAccount", QJsonObject{{"code", 0},
                                                                        {"records", QJsonArray{QJsonArray{"555"}}}}}}}});
  online_forms::frmAccountSettings dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Netvora Account Settings"));
  EXPECT_TRUE(ControlAs<QCheckBox>(&dialog, QStringLiteral("cbGlobally"))->isChecked());
  EXPECT_EQ(Box(&dialog, "txtUserName")->text(), QStringLiteral("pat@pool.example"));
  EXPECT_EQ(Box(&dialog, "txtPassword")->echoMode(), QLineEdit::Password);
  dialog.show();
  testsupport::Screenshot(&dialog, QStringLiteral("frmAccountSettings"));
  Click(&dialog, QStringLiteral("BUT_Verify"));
  EXPECT_EQ(answerer().Prompts(), QStringList{QStringLiteral("Your account information has been verified.")});
  EXPECT_FALSE(Control(&dialog, QStringLiteral("LabRegister"))->isVisible());
  EXPECT_EQ(online::state().HostedCustomerID, 555);

  // Verified, then OK: "Y"; verified, typed over, then OK: "N".
  for (const bool typeAfter : {false, true}) {
    SCOPED_TRACE(typeAfter);
    online_forms::frmAccountSettings again;
    again.show();
    Click(&again, QStringLiteral("BUT_Verify"));
    // Types the very password that was there already, so it is the act of editing, and not a
    // different value, that takes the mark away.
    if (typeAfter) Type(Box(&again, "txtPassword"), QStringLiteral("global-pw"));
    Click(&again, QStringLiteral("BUT_Ok"));
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_EQ(Setting("Account Verified"), typeAfter ? QStringLiteral("N") : QStringLiteral("Y"));
  }

  // Blank boxes are named before anything is sent.
  const size_t sent = peer.Requests().size();
  // The prompts add up over the test, and the verifications above have left theirs; without this
  // the exact comparison below would fail.
  answerer().Clear();
  online_forms::frmAccountSettings blank;
  blank.show();
  Type(Box(&blank, "txtPassword"), QString());
  Click(&blank, QStringLiteral("BUT_Verify"));
  EXPECT_EQ(answerer().Prompts(),
            QStringList{QStringLiteral("You must enter the Password that you use to login to the Netvora web site.")});
  // The number of requests is the same as before the click, so the blank box was caught without
  // asking the peer.
  EXPECT_EQ(peer.Requests().size(), sent);
}

// Works through three dialogs in a row, each starting from what the one before stored: OK with the
// box checked, OK with it cleared, and Cancel.
TEST_F(AccountDialogTest, OkStoresTheAccountWhereTheCheckBoxSays) {
  {
    online_forms::frmAccountSettings dialog;
    dialog.show();
    // The trailing blank is deliberate: the setting is expected without it.
    Type(Box(&dialog, "txtUserName"), QStringLiteral("new@pool.example "));
    ControlAs<QRadioButton>(&dialog, QStringLiteral("optWait"))->click();
    ControlAs<QComboBox>(&dialog, QStringLiteral("cbZipNotify"))->setCurrentIndex(2);
    Click(&dialog, QStringLiteral("BUT_Ok"));
  }
  EXPECT_EQ(Setting("Account EMail"), QStringLiteral("new@pool.example"));
  EXPECT_EQ(Pool(u"AccountOverride"), QStringLiteral("N"));
  // The pool's own address must survive an OK that stores the account program-wide.
  EXPECT_EQ(Pool(u"AccountEmail"), QStringLiteral("pool@pool.example"));
  EXPECT_EQ(Setting("Zip Wait"), QStringLiteral("Y"));
  // The combo box is stored as its index, so the third entry, chosen above with
  // setCurrentIndex(2), reads back as "2".
  EXPECT_EQ(Setting("Zip Notify"), QStringLiteral("2"));
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("Y"));

  // Cleared: the pool's own account shows, is stored for the pool, and the program-wide stays.
  {
    online_forms::frmAccountSettings dialog;
    dialog.show();
    // The box starts checked because the override is "N", so one click clears it and the dialog
    // swaps in the pool's account.
    Click(&dialog, QStringLiteral("cbGlobally"));
    EXPECT_EQ(Box(&dialog, "txtUserName")->text(), QStringLiteral("pool@pool.example"));
    EXPECT_EQ(Box(&dialog, "txtPassword")->text(), QStringLiteral("pool-pw"));
    Type(Box(&dialog, "txtPassword"), QStringLiteral("changed-pw"));
    // This click turns zipping off, as the "N" checked further down shows, and the panel of zip
    // modes must be disabled with it.
    ControlAs<QCheckBox>(&dialog, QStringLiteral("cbZipFiles"))->click();
    EXPECT_FALSE(Control(&dialog, QStringLiteral("pnlMode"))->isEnabled());
    Click(&dialog, QStringLiteral("BUT_Ok"));
  }
  EXPECT_EQ(Pool(u"AccountOverride"), QStringLiteral("Y"));
  EXPECT_EQ(Pool(u"AccountPassword"), QStringLiteral("changed-pw"));
  // The new password was never verified, so the pool's mark has to be "N".
  EXPECT_EQ(Pool(u"AccountVerified"), QStringLiteral("N"));
  EXPECT_EQ(Setting("Account EMail"), QStringLiteral("new@pool.example"));
  // Still the password from SetUp(), although the second dialog stored another one: "changed-pw"
  // went to the pool alone.
  EXPECT_EQ(Setting("Account Password"), QStringLiteral("global-pw"));
  EXPECT_EQ(Setting("Zip Files"), QStringLiteral("N"));

  // Cancel keeps nothing.
  online_forms::frmAccountSettings dialog;
  dialog.show();
  Type(Box(&dialog, "txtUserName"), QStringLiteral("other@pool.example"));
  Click(&dialog, QStringLiteral("BUT_Cancel"));
  // The pool's address is the one to look at, because the override left by the second dialog is
  // "Y" and the typed name would have gone there.
  EXPECT_EQ(Pool(u"AccountEmail"), QStringLiteral("pool@pool.example"));
}

// Covers the two kinds of refusal, a wrong form and a forbidden character, and the entries that
// pass. "pat@poolexample" lacks the dot and "pat.pool.example" lacks the @. "QMHUB" and an empty
// box are accepted although neither has the form of an address.
TEST_F(AccountDialogTest, AnAddressIsCheckedBeforeItIsStored) {
  const QString invalid = QStringLiteral("E-mail address for picks to be sent to is invalid.\n\n");
  struct Case {
    const char* address;
    QString refusal;
  } const kCases[] = {
      {"pat@poolexample", invalid + "An address has the form 'yourname@example.com'."},
      {"pat.pool.example", invalid + "An address has the form 'yourname@example.com'."},
      {"a|b@c.d", invalid + "An invalid character of '|' was found."},
      {"a/b@c.d:x", invalid + "An invalid character of '/' was found."},
      {"a>b@c.d*", invalid + "An invalid character of '*' was found."},
      {"QMHUB", {}},
      {"", {}},
      {"pat@pool.example", {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.address);
    answerer().Clear();
    online_forms::frmAccountSettings dialog;
    dialog.show();
    Type(Box(&dialog, "txtUserName"), QString::fromLatin1(c.address));
    Click(&dialog, QStringLiteral("BUT_Ok"));
    if (c.refusal.isEmpty()) {
      EXPECT_TRUE(answerer().Boxes().empty());
      EXPECT_EQ(Setting("Account EMail"), QString::fromLatin1(c.address));
    } else {
      EXPECT_EQ(answerer().Prompts(), QStringList{c.refusal});
      // A refused OK leaves the dialog open with the whole address selected, ready to be typed
      // over.
      EXPECT_TRUE(dialog.isVisible());
      EXPECT_EQ(Box(&dialog, "txtUserName")->selectedText(), QString::fromLatin1(c.address));
    }
  }
}

// The customer number belongs to an address: 555 is kept when the same address is typed in other
// letter case and becomes 0 when a different one is stored.
TEST_F(AccountDialogTest, TheCustomerNumberStaysForTheSameAddressInAnyLetterCase) {
  struct Case {
    const char* typed;
    qint32 kept;
  } const kCases[] = {{"PAT@Pool.Example", 555}, {"pat@pool.example", 555}, {"lee@pool.example", 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.typed);
    // Each pass stores what it typed, so the address and the number are both put back before the
    // next one.
    Set("Account EMail", QStringLiteral("pat@pool.example"));
    online::state().HostedCustomerID = 555;
    online_forms::frmAccountSettings dialog;
    dialog.show();
    Type(Box(&dialog, "txtUserName"), QString::fromLatin1(c.typed));
    Click(&dialog, QStringLiteral("BUT_Ok"));
    EXPECT_EQ(online::state().HostedCustomerID, c.kept);
  }
}

// Checks what the two boxes show, accept and store: the id is limited to digits, while the key may
// contain blanks and is trimmed at its ends.
TEST_F(AccountDialogTest, TheContestIdTakesDigitsOnly) {
  SetPool(u"ContestID", QStringLiteral("4711"));
  SetPool(u"ContestKey", QStringLiteral("  key  "));
  online_forms::frmContestServer dialog;
  dialog.show();
  testsupport::Screenshot(&dialog, QStringLiteral("frmContestServer"));
  QLineEdit* id = Box(&dialog, "txtContestID");
  EXPECT_EQ(id->text(), QStringLiteral("4711"));
  EXPECT_EQ(Box(&dialog, "txtContestKey")->text(), QStringLiteral("key"));
  // The letters, the hyphen and the blank are dropped as they are typed, and the box is full after
  // six digits: of 1 to 9, the digits 7, 8 and 9 no longer fit.
  Type(id, QStringLiteral("12ab3-4 56789"));
  EXPECT_EQ(id->text(), QStringLiteral("123456"));
  Type(Box(&dialog, "txtContestKey"), QStringLiteral("  secret key "));
  Click(&dialog, QStringLiteral("BUT_Ok"));
  EXPECT_EQ(pool::state().Setup.Int(u"ContestID"), 123456);
  EXPECT_EQ(Pool(u"ContestKey"), QStringLiteral("secret key"));
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("Y"));

  // Empty reads 0.
  online_forms::frmContestServer empty;
  empty.show();
  Type(Box(&empty, "txtContestID"), QString());
  Click(&empty, QStringLiteral("BUT_Ok"));
  EXPECT_EQ(pool::state().Setup.Int(u"ContestID"), 0);
}

}  // namespace
