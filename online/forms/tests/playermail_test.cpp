// Mailings to players through the real SMTP leg to the loopback sink: where "Mail Send"
// puts the players' addresses in the envelope and the headers, the sender's name, a pool
// name that tries to add a header, and the sending window naming the addresses left out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QListWidget>
#include <QTimer>

#include "core/log.h"
#include "core/paths.h"

#include "core/settings.h"
#include "core/state.h"
#include "online/forms/frmInet.h"
#include "online/mail.h"
#include "online/maildriver.h"
#include "pool/state.h"
#include "reports/state.h"
#include "tests/support/answerer.h"
#include "tests/support/lookpool.h"
#include "tests/support/onlinefixture.h"
#include "tests/support/peers.h"
#include "tests/support/support.h"

namespace {

using testsupport::SmtpPeer;

// What the sending window's status list held when it went away (it closes itself after a
// send that went); the compose window is sent as it opens.
class SendingWindowWatch : public QObject {
 public:
  SendingWindowWatch() {
    // The sending window is created inside the code being tested, so the test holds no pointer to
    // it. A filter on the application sees the events of every widget and picks the window out by
    // its object name.
    qApp->installEventFilter(this);
    QObject::connect(&poll_, &QTimer::timeout, [] {
      auto* compose = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      // The compose window blocks MailGeneral until it is answered, so the timer has to press
      // Send. Other modal windows are left alone.
      if (compose && compose->objectName() == QLatin1String("frmSMTP")) testsupport::Click(compose, QStringLiteral("cmdSend"));
    });
    poll_.start(5);
  }
  ~SendingWindowWatch() override { qApp->removeEventFilter(this); }
  QStringList Lines;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The list is read on Hide because its lines can still be reached then; after the mailing the
    // window may be gone.
    if (event->type() == QEvent::Hide && watched->objectName() == QLatin1String("frmSMTPSend")) {
      auto* list = watched->findChild<QListWidget*>(QStringLiteral("lstStatus"));
      for (int i = 0; list && i < list->count(); ++i) Lines << list->item(i)->text();
      testsupport::Screenshot(static_cast<QWidget*>(watched), QStringLiteral("frmSMTPSend-left-out"));
    }
    // False passes the event on, so watching does not change how any window behaves.
    return false;
  }

 private:
  QTimer poll_;
};

class PlayerMailTest : public online_test::OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    online_forms::InstallOnlineWindows();
    // The mail and report states are shared by the whole process and are reset so that no failure
    // flag or recipient comes over from an earlier test.
    online::mail() = online::MailState{};
    reports::state() = reports::State{};
    Set("Mail Type", QStringLiteral("3"));
    Set("SMTP Server", QStringLiteral("127.0.0.1"));
    Set("SMTP Connect Retries", QStringLiteral("1"));
    testsupport::ShapeLookPool(pool::state(), 16, "B");
    SetPool(u"Contact_EMail", QStringLiteral("boss@pool.example"));
    SetPool(u"SMTPFromDisplay", QStringLiteral("Pool Desk"));
    pool::state().Setup.SetInt(u"RouteUsing", 1);
    // The middle address starts with a hyphen and is the one that must be left out, between two
    // that must still get their mail.
    for (const char* address : {"ann@pool.example", "-x@y.z", "bob@pool.example"}) {
      const int n = testsupport::AddLookPlayer(pool::state(), QString::fromLatin1(address).section('@', 0, 0),
                                               &testsupport::NoPick);
      pool::state().Players.PlayersInfo1.Set(n, QString::fromLatin1(address));
      pool::state().Players.PlayersRoute.Set(n, QStringLiteral("Y"));
    }
    // A scheduled run sends at once, with no window.
    core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  }
  void TearDown() override {
    // Without this, later tests would run as a silent scheduled run. The installed windows are
    // removed for the same reason.
    core::state().RunMode = core::RUN_NORMAL;
    online::SetWindows({});
  }
};

TEST_F(PlayerMailTest, MailSendPutsThePlayersWhereItSays) {
  // Copied as it stands into a header, the line break would end that line and turn the rest of the
  // name into a Bcc line of its own.
  SetPool(u"Tourney_Name", QStringLiteral("Office Pool\r\nBcc: spy@evil.example"));
  SetPool(u"ScheduleMailMessage", QStringLiteral("Standings are in."));
  struct Case {
    const char* Send;
    const char* ToHeader;  // "" none
    const char* CcHeader;
  };
  // With "0" the players are in To and the sender gets no copy. With "1" To holds the sender and
  // Cc the players. With "2" To holds the sender and no header names the players, who are reached
  // through the envelope alone.
  const Case kCases[] = {
      {"0", "ann@pool.example, bob@pool.example", ""},
      {"1", "boss@pool.example", "ann@pool.example, bob@pool.example"},
      {"2", "boss@pool.example", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Send);
    // A new peer for each case, so that its mails are from this case only. Its port is known once
    // it has started and must be set before the mailing.
    SmtpPeer peer;
    ASSERT_TRUE(peer.Started());
    Set("SMTP Port", QString::number(peer.Port()));
    Set("Mail Send", QString::fromLatin1(c.Send));
    online::MailGeneral();
    EXPECT_EQ(reports::state().MailSmtpFailed, QStringLiteral("N"));
    const auto mails = peer.Mails();
    // The next line reads the first mail, so the test must stop here if there is none.
    ASSERT_EQ(mails.size(), 1u);
    const SmtpPeer::Mail& m = mails[0];
    QStringList envelope = m.To;
    // Sorted on both sides, since the order of the recipients does not matter.
    envelope.sort();
    EXPECT_EQ(envelope, (QStringList{"ann@pool.example", "bob@pool.example"} +
                         (*c.Send == '0' ? QStringList() : QStringList{"boss@pool.example"})));
    // The header lines, folded lines joined.
    const QString headers =
        m.Data.section(QStringLiteral("\r\n\r\n"), 0, 0).replace(QStringLiteral("\r\n "), QStringLiteral(" ")) +
        QStringLiteral("\r\n");
    // Gives the text after the header's name, or an empty string if there is no such line. Several
    // lines of the same name are joined with "|", so a doubled header fails the comparison.
    const auto header = [&](const char* name) {
      const QStringList lines = headers.split(QStringLiteral("\r\n")).filter(
          QRegularExpression(QStringLiteral("^") + QLatin1String(name) + QStringLiteral(": ")));
      return lines.isEmpty() ? QString() : lines.join(QLatin1Char('|')).section(QStringLiteral(": "), 1);
    };
    EXPECT_EQ(header("To"), QString::fromLatin1(c.ToHeader)) << qPrintable(headers);
    EXPECT_EQ(header("Cc"), QString::fromLatin1(c.CcHeader)) << qPrintable(headers);
    EXPECT_EQ(header("Bcc"), QString());
    EXPECT_EQ(header("From"), QStringLiteral("Pool Desk <boss@pool.example>"));
    // The search counts lines that follow a line break, and the very first line has none before
    // it. The second term adds 1 if Subject is that line, so the sum must be exactly 1.
    EXPECT_EQ(headers.count(QStringLiteral("\r\nSubject: ")) + headers.startsWith(QStringLiteral("Subject: ")), 1);
    // The address from the pool name may appear in the mail only if it has stayed part of the
    // Subject's text.
    EXPECT_FALSE(m.Data.contains(QStringLiteral("spy@evil.example")) && !header("Subject").contains("spy"));
    EXPECT_FALSE(m.Data.contains(QStringLiteral("-x@y.z")));
    if (*c.Send == '2') {
      EXPECT_FALSE(headers.contains(QStringLiteral("ann@"))) << qPrintable(headers);
    }
  }
}

// An address that is not plain is left out of the mailing and named, with the reason, in the
// sending window's status list (and in a scheduled run the schedule log), whether the mail
// goes as one message or one per player; the others still get theirs.
TEST_F(PlayerMailTest, TheSendingWindowNamesEachAddressLeftOut) {
  const QString named = QStringLiteral("Address left out (not a plain e-mail address): -x@y.z");
  struct Case {
    const char* Name;
    int RunMode;
    const char* Split;
  };
  // An interactive run reports in the sending window, a scheduled one in the schedule log. Both
  // ways of sending are covered, as each must leave the address out.
  const Case kCases[] = {
      {"interactive, one message", core::RUN_NORMAL, "N"},
      {"interactive, split sending", core::RUN_NORMAL, "Y"},
      {"scheduled, split sending", core::RUN_SCHEDULE_SILENT, "Y"},
  };
  Set("Mail Log", QStringLiteral("Y"));
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    SmtpPeer peer;
    ASSERT_TRUE(peer.Started());
    Set("SMTP Port", QString::number(peer.Port()));
    Set("Split SMTP", QString::fromLatin1(c.Split));
    core::state().RunMode = c.RunMode;
    // Both logs are removed first, so that what is found in them below was written by this case.
    QFile::remove(core::ScheduleLogPath());
    QFile::remove(core::AppFilePath(core::FILE_SMTP_LOG));
    // Built before the mailing, because MailGeneral opens and closes its windows before it
    // returns.
    SendingWindowWatch window;
    online::MailGeneral();
    EXPECT_EQ(reports::state().MailSmtpFailed, QStringLiteral("N"));
    QStringList sentTo;
    // One message has both addresses in its envelope and split sending makes one message for each.
    // Collecting them all gives the same expected list either way.
    for (const SmtpPeer::Mail& m : peer.Mails()) sentTo += m.To;
    sentTo.sort();
    EXPECT_EQ(sentTo, (QStringList{"ann@pool.example", "bob@pool.example"}));
    const QString smtpLog = QString::fromLatin1(testsupport::ReadBytes(core::AppFilePath(core::FILE_SMTP_LOG)));
    // Exactly once, so split sending must not repeat the notice for every message.
    EXPECT_EQ(smtpLog.count(QStringLiteral("SMTP Mail Status: ") + named), 1) << qPrintable(smtpLog);
    if (c.RunMode == core::RUN_NORMAL) {
      EXPECT_EQ(window.Lines.filter(QStringLiteral("-x@y.z")), QStringList{named}) << qPrintable(window.Lines.join('\n'));
    } else {
      // A scheduled run shows no sending window, so the watch has nothing to collect and the
      // schedule log must name the address instead.
      EXPECT_TRUE(window.Lines.isEmpty());
      const QString scheduleLog = QString::fromLatin1(testsupport::ReadBytes(core::ScheduleLogPath()));
      EXPECT_TRUE(scheduleLog.contains(QStringLiteral("SMTP Mail Status: ") + named)) << qPrintable(scheduleLog);
    }
  }
}

}  // namespace
