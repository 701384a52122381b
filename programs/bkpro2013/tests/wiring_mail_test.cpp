// SMTP mail through the pool manager's own wiring: the sending window installed there sends to
// a real SMTP server, shown in a normal run and unseen in a silent one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QTimer>

#include "core/settings.h"
#include "core/state.h"
#include "online/mail.h"
#include "online/maildriver.h"
#include "programs/bkpro2013/wiring.h"
#include "tests/support/answerer.h"
#include "tests/support/peers.h"
#include "tests/support/support.h"

namespace {

// Points the mail settings at a loopback SMTP server, sends through online::SendSmtpMail and
// checks what that server received. SetUp installs the manager's services and stores the server's
// port, so a test can send at once. One test repeats the send in two run modes; the other first
// replaces the stored port through the Preferences window.
class WiringMail : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseProgramFolder(dir.file(QStringLiteral("program")));
    QDir().mkpath(core::state().UserDataFolder);
    QDir().mkpath(core::state().ScheduleDataFolder);
    core::AppSettings().SetDefaults();
    bkpro2013::InstallPoolManagerServices();
    // A failed assertion here ends SetUp, and gtest then skips the test body, so no test runs
    // without a server.
    ASSERT_TRUE(peer.Started());
    core::AppSettings().SetValue(QStringLiteral("Mail Type"), QStringLiteral("3"));
    core::AppSettings().SetValue(QStringLiteral("SMTP Server"), QStringLiteral("127.0.0.1"));
    core::AppSettings().SetValue(QStringLiteral("SMTP Port"), QString::number(peer.Port()));
    testsupport::answerer().Clear();
  }

  testsupport::TempDir dir;
  testsupport::SmtpPeer peer;
};

TEST_F(WiringMail, SmtpMailGoesThroughTheInstalledSendingWindow) {
  for (const int mode : {core::RUN_NORMAL, core::RUN_SCHEDULE_SILENT}) {
    SCOPED_TRACE(mode);
    core::state().RunMode = mode;
    // The mode is part of the address, so the last mail received cannot be mistaken for the one
    // from the previous pass.
    const QString to = QStringLiteral("run%1@example.com").arg(mode);
    EXPECT_TRUE(online::SendSmtpMail(to, QStringLiteral("boss@pool.example"), QString(), QStringLiteral("Pool"),
                                     QStringLiteral("Hi"), QString(), QString(), QString()));
    ASSERT_FALSE(peer.Mails().empty());
    EXPECT_EQ(peer.Mails().back().To, QStringList{to});
  }
  // One mail for each mode: a message delivered twice would pass the check of the last mail but
  // not this count.
  EXPECT_EQ(peer.Mails().size(), 2u);
  EXPECT_TRUE(testsupport::answerer().Boxes().empty()) << qPrintable(testsupport::answerer().Prompts().join('\n'));
}

// The loopback server listens on a five-digit port, as most servers' ports above 9999 are:
// typed into the Preferences whole, it is the port the mail goes to.
TEST_F(WiringMail, AFiveDigitPortTypedInThePreferencesIsThePortTheMailGoesTo) {
  ASSERT_GT(peer.Port(), 9999);
  // Overwrites the port from SetUp, so the server's port can come back only through the typed
  // text.
  core::AppSettings().SetValue(QStringLiteral("SMTP Port"), QStringLiteral("25"));
  core::state().MailSettingsRequested = true;
  // Queued before the window opens because ShowPreferences blocks while it is modal; its event
  // loop runs this lambda, whose click on Ok lets the call return.
  QTimer::singleShot(0, [this] {
    auto* prefs = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(prefs, nullptr);
    testsupport::ControlAs<QLineEdit>(prefs, QStringLiteral("txtPort"))->setText(QString::number(peer.Port()));
    testsupport::Click(prefs, QStringLiteral("BUT_Ok"));
  });
  online::mailWindows().ShowPreferences();
  core::state().MailSettingsRequested = false;
  // A field cutting 54321 to 5432 would fail here.
  EXPECT_EQ(core::AppSettings().Value(QStringLiteral("SMTP Port")), QString::number(peer.Port()));
  EXPECT_TRUE(online::SendSmtpMail(QStringLiteral("ann@example.com"), QStringLiteral("boss@pool.example"), QString(),
                                   QStringLiteral("Pool"), QStringLiteral("Hi"), QString(), QString(), QString()));
  ASSERT_EQ(peer.Mails().size(), 1u);
  EXPECT_EQ(peer.Mails()[0].To, QStringList{QStringLiteral("ann@example.com")});
}

}  // namespace
