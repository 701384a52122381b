// SMTP mail through the sending and compose windows against a real SMTP server on loopback:
// split sending with its logs, TLS and AUTH kept out of every log, failures in the window and
// in a silent run, the hosted mail leg, and the compose window's buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/log.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/state.h"
#include "online/forms/frmInet.h"
#include "online/forms/frmSMTP.h"
#include "online/mail.h"
#include "online/state.h"
#include "pool/state.h"
#include "tests/support/answerer.h"
#include "tests/support/onlinefixture.h"
#include "tests/support/peers.h"
#include "tests/support/support.h"

namespace {

using testsupport::answerer;
using testsupport::SmtpPeer;

const QString kSmtpUser = QStringLiteral("pooluser");
const QString kSmtpPassword = QStringLiteral("Pw-9f3k");

// Sends through the real windows to an SMTP peer on loopback. Settings choose the server, so a
// test starts its peer first, calls UsePeer, and only then sends.
class SmtpWindowTest : public online_test::OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    online_forms::InstallOnlineWindows();
    // The mail state is global, so results and the outgoing mail of an earlier test are wiped
    // here.
    online::mail() = online::MailState{};
    Set("Mail Type", QStringLiteral("3"));
    Set("SMTP Server", QStringLiteral("127.0.0.1"));
    Set("SMTP Connect Retries", QStringLiteral("1"));
    // Several tests read the SMTP log file to check what was written.
    Set("Mail Log", QStringLiteral("Y"));
    answerer().Clear();
  }
  // The port is known only once the peer has started, so call this after Started() has been
  // checked.
  void UsePeer(const SmtpPeer& peer) { Set("SMTP Port", QString::number(peer.Port())); }
  void UseLogin() {
    Set("SMTP Login", QStringLiteral("Y"));
    Set("SMTP Username", kSmtpUser);
    Set("SMTP Password", kSmtpPassword);
  }
  // Latin-1 turns every byte into one character, so nothing in a log is lost or rejected while
  // decoding.
  static QString Log(const QString& path) { return QString::fromLatin1(testsupport::ReadBytes(path)); }
  static QString SmtpLog() { return Log(core::AppFilePath(core::FILE_SMTP_LOG)); }
  static QString ScheduleLog() { return Log(core::ScheduleLogPath()); }
  // Drops what stands before the first " - " of each line and keeps later separators: "x - ERROR:
  // a - b" gives "ERROR: a - b". A line without a separator gives an empty text.
  static QStringList LogTexts(const QString& log) {
    QStringList texts;
    for (const QString& line : log.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
      texts << line.section(QStringLiteral(" - "), 1);
    }
    return texts;
  }
  static bool Send(const QString& to, const QString& cc = QString(), const QString& bcc = QString(),
                   const QString& attachments = QString()) {
    return online::SendSmtpMail(to, QStringLiteral("boss@pool.example"), QStringLiteral("Pool Boss"),
                                QStringLiteral("Spring Pool"), QStringLiteral("Enter your message here.\r\n\r\nHi"),
                                cc, bcc, attachments);
  }
  // Runs act on the sending window once it shows a failure (its button reads "Close").
  static void WhenFailed(const std::function<void(online_forms::frmSMTPSend*)>& act) {
    // Must be armed before the send, which blocks in the window's modal loop until someone closes
    // it. The timer then fires inside that loop every 10 ms.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
      // The cast gives null when no window is modal or when another kind is, such as a message
      // box, so polling simply goes on until the sending window is in front.
      auto* w = qobject_cast<online_forms::frmSMTPSend*>(QApplication::activeModalWidget());
      if (!w || testsupport::ControlAs<QPushButton>(w, QStringLiteral("butCancel"))->text() != QLatin1String("Close")) {
        return;
      }
      // Stopping first keeps act from being entered a second time if its clicks run the event
      // loop.
      poll->stop();
      poll->deleteLater();
      act(w);
    });
    poll->start(10);
  }
};

// Covers the envelope, the headers, the reuse of the connection and the contents of the logs in
// one split send.
TEST_F(SmtpWindowTest, SplitSendingGoesOverOneTlsConnectionAndTheLogsHoldNoSecret) {
  SmtpPeer::Options o;
  o.User = kSmtpUser;
  o.Password = kSmtpPassword;
  o.Tls = SmtpPeer::Options::StartTls;
  SmtpPeer peer(o);
  ASSERT_TRUE(peer.Started());
  UsePeer(peer);
  UseLogin();
  // Splitting makes one message for each To address instead of one message for them all.
  Set("Split SMTP", QStringLiteral("Y"));
  core::state().RunMode = core::RUN_NORMAL;
  // The doubled semicolon leaves an empty entry among the addresses. It must give no message, so
  // four entries make three mails.
  EXPECT_TRUE(Send(QStringLiteral("a@example.com;b@example.com;;c@example.com"), QStringLiteral("cc@example.com"),
                   QStringLiteral("bcc@example.com")));
  EXPECT_TRUE(online::mail().SmtpSendSucceeded);
  EXPECT_TRUE(answerer().Boxes().empty()) << qPrintable(answerer().Prompts().join('\n'));

  const auto mails = peer.Mails();
  // Asserted, not just expected, because the number of mails is what the rest of the test is built
  // on.
  ASSERT_EQ(mails.size(), 3u);
  for (size_t i = 0; i < mails.size(); ++i) {
    SCOPED_TRACE(i);
    const QString to = QString(QChar('a' + int(i))) + QStringLiteral("@example.com");
    // The copy addresses go into the envelope of every split message, so cc and bcc each receive
    // three mails here.
    EXPECT_EQ(mails[i].To, QStringList({to, "cc@example.com", "bcc@example.com"}));
    // All three carry connection number 1: the link is kept open between messages and not dialled
    // anew for each.
    EXPECT_EQ(mails[i].Connection, 1);
    EXPECT_TRUE(mails[i].Tls);
    EXPECT_TRUE(mails[i].Data.contains(QStringLiteral("\r\nTo: ") + to + QStringLiteral("\r\n")));
    EXPECT_TRUE(mails[i].Data.contains(QStringLiteral("\r\nFrom: Pool Boss <boss@pool.example>\r\n")));
    // The blind copy appears in the envelope checked above but must not appear in the text, where
    // other recipients would see it.
    EXPECT_FALSE(mails[i].Data.contains(QStringLiteral("bcc@")));
  }
  ASSERT_EQ(peer.Connections().size(), 1u);
  // One login serves all three messages.
  ASSERT_EQ(peer.Connections()[0].Logins.size(), 1u);
  EXPECT_TRUE(peer.Connections()[0].Logins[0].Tls) << "the password went only after STARTTLS";

  const QStringList log = LogTexts(SmtpLog());
  EXPECT_EQ(log.filter(QRegularExpression(QStringLiteral("^Split sending to "))),
            QStringList({"Split sending to a@example.com", "Split sending to b@example.com",
                         "Split sending to c@example.com"}));
  EXPECT_FALSE(log.filter(QRegularExpression(QStringLiteral("^SMTP Mail Status: "))).isEmpty());
  // Success is logged once for the whole run, not once for each split message.
  EXPECT_EQ(log.filter(QStringLiteral("Message(s) sent successfully.")).size(), 1);
  // Every file under the test's folder is searched, not just the SMTP log, so a secret copied to
  // some other file fails the test too.
  const QByteArray everything = testsupport::AllFileBytes(Dir());
  // AUTH is searched for as well because SMTP sends credentials in Base64: a logged AUTH command
  // would give them away without containing the plain user name or password.
  for (const QString& secret : {kSmtpUser, kSmtpPassword, QStringLiteral("AUTH")}) {
    EXPECT_FALSE(everything.contains(secret.toLatin1())) << qPrintable(secret);
  }
}

// Needs WhenFailed, since a failed send leaves its window open and Send does not return until that
// window is closed.
TEST_F(SmtpWindowTest, AFailureKeepsTheWindowOpenWithCloseAndTheReasons) {
  SmtpPeer::Options o;
  o.Refuse = QStringLiteral("no@example.com");
  SmtpPeer peer(o);
  ASSERT_TRUE(peer.Started());
  UsePeer(peer);
  // The window's contents are copied out while it is still open, then checked after Send has
  // returned.
  QStringList statusLines;
  bool barHidden = false;
  WhenFailed([&](online_forms::frmSMTPSend* w) {
    auto* list = testsupport::ControlAs<QListWidget>(w, QStringLiteral("lstStatus"));
    for (int i = 0; i < list->count(); ++i) statusLines << list->item(i)->text();
    barHidden = !testsupport::Control(w, QStringLiteral("SendProgress"))->isVisible();
    testsupport::Screenshot(w, QStringLiteral("frmSMTPSend-failed"));
    // The same button that cancels a running send now reads "Close". Clicking it ends the modal
    // loop and lets Send return false.
    testsupport::Click(w, QStringLiteral("butCancel"));
  });
  EXPECT_FALSE(Send(QStringLiteral("al@example.com;no@example.com")));
  EXPECT_FALSE(online::mail().SmtpSendSucceeded);
  EXPECT_TRUE(barHidden);
  ASSERT_FALSE(statusLines.isEmpty());
  // The reason is the last status line, after the lines about progress.
  EXPECT_TRUE(statusLines.back().startsWith(QStringLiteral("ERROR: "))) << qPrintable(statusLines.join('\n'));
  // The failure is explained in exactly one box: the opening sentence, then the reasons, then the
  // advice. Only the fixed beginning and end are compared, because the middle holds the reasons.
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  const QString box = answerer().Boxes()[0].prompt;
  EXPECT_TRUE(box.startsWith(QStringLiteral("Your attempt to send mail failed for the following reason(s): \r\n\r\n")));
  EXPECT_TRUE(box.endsWith(QStringLiteral("\r\nPlease check your SMTP settings to make sure they are correct.  You should "
                                          "also verify that any antivirus or firewall software is not blocking the "
                                          "program from sending the mail.  If you are unsure how to resolve this "
                                          "problem, please contact your ISP for assistance.")));
  EXPECT_TRUE(peer.Mails().empty());
  EXPECT_EQ(LogTexts(SmtpLog()).filter(QRegularExpression(QStringLiteral("^ERROR: "))).size(), 1);
}

// Nobody can close a window in a silent run, so a failure has to show up in the schedule log and
// in ScheduledJobFailed instead.
TEST_F(SmtpWindowTest, ASilentRunShowsNoWindowAndLogsTheFailure) {
  struct Case {
    const char* name;
    bool split;
  } const kCases[] = {{"one message", false}, {"split sending", true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SmtpPeer peer;
    ASSERT_TRUE(peer.Started());
    UsePeer(peer);
    // Starting and then stopping the peer yields a port where nothing listens, so connecting fails
    // without a made-up port number.
    peer.Stop();
    Set("Split SMTP", QString::fromLatin1(c.split ? "Y" : "N"));
    core::state().RunMode = core::RUN_SCHEDULE_SILENT;
    // Both the flag and the log are reset for each case. Otherwise the second case could pass on
    // what the first left behind, and the count of ERROR lines would be too high.
    core::state().ScheduledJobFailed = false;
    QFile::remove(core::ScheduleLogPath());
    // Gives the name of the window that the call opened, or an empty string when none appeared.
    const QString opened = testsupport::ModalOpenedBy([&] {
      EXPECT_FALSE(Send(QStringLiteral("a@example.com;b@example.com")));
    });
    EXPECT_EQ(opened, QString()) << "a silent run shows no window";
    EXPECT_FALSE(online::mail().SmtpSendSucceeded);
    EXPECT_TRUE(core::state().ScheduledJobFailed);
    const QStringList log = LogTexts(ScheduleLog());
    EXPECT_FALSE(log.filter(QRegularExpression(QStringLiteral("^SMTP Mail Status: "))).isEmpty());
    // One error is expected in both cases: with two addresses and splitting on, the failed
    // connection is still reported once, not once for each address.
    EXPECT_EQ(log.filter(QRegularExpression(QStringLiteral("^ERROR: Could not connect"))).size(), 1)
        << qPrintable(log.join('\n'));
    // The connection is made before the first split message begins, so no such line may appear
    // when connecting fails.
    EXPECT_TRUE(log.filter(QStringLiteral("Split sending to")).isEmpty());
  }
}

// For this mail type the mail server, its login and the sender come from the service's login
// reply, not from the SMTP settings. The SMTP Port setting is left alone here, yet the mail must
// reach the peer.
TEST_F(SmtpWindowTest, HostedMailSendsThroughTheServicesServerInItsName) {
  testsupport::HostedPeer hosted;
  ASSERT_TRUE(hosted.Started());
  SmtpPeer::Options o;
  o.User = QStringLiteral("mailer");
  o.Password = QStringLiteral("mailpw");
  SmtpPeer peer(o);
  ASSERT_TRUE(peer.Started());
  Set("Mail Type", QStringLiteral("4"));
  Set("Account EMail", QStringLiteral("pat@pool.example"));
  Set("Account Password", QStringLiteral("acct"));
  Set("Split SMTP", QStringLiteral("Y"));
  SetPool(u"TemplateType", QStringLiteral("3"));
  SetPool(u"WebPoolID", QStringLiteral("42"));
  // Builds the login reply with its fields in fixed positions. The eighth decides whether
  // splitting is allowed, and the ninth is the text shown to the user when it is not.
  auto record = [&](const char* splitAllowed) {
    QJsonArray fields;
    for (const QString& f : {QStringLiteral("555"), QString(), hosted.HostAndPort(), QStringLiteral("0"), QString(),
                             QStringLiteral("mailer"), QStringLiteral("mailpw"), QString::fromLatin1(splitAllowed),
                             QStringLiteral("One message at a time, please."), QStringLiteral("127.0.0.1"),
                             QString::number(peer.Port()), QStringLiteral("pools@service.example")}) {
      fields.append(f);
    }
    return QJsonObject{{"code", 0}, {"records", QJsonArray{fields}}, {"text", ""}};
  };
  hosted.Configure({{"replies", QJsonObject{{"AddonLogin", record("N")}}}});
  // The user asked for splitting but the reply says N. The service's text is shown, the setting is
  // changed to N, and both addresses go into one message.
  EXPECT_TRUE(Send(QStringLiteral("a@example.com;b@example.com")));
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].prompt, QStringLiteral("One message at a time, please."));
  EXPECT_EQ(core::AppSettings().Value(QStringLiteral("Split SMTP")), QStringLiteral("N"));
  ASSERT_EQ(peer.Mails().size(), 1u);
  const auto mail = peer.Mails()[0];
  // The service's address becomes the sender in both the envelope and the From header, with the
  // user's display name kept. The user's own address moves to Reply-To, so answers still reach
  // them.
  EXPECT_EQ(mail.From, QStringLiteral("pools@service.example"));
  EXPECT_EQ(mail.To, QStringList({"a@example.com", "b@example.com"}));
  EXPECT_TRUE(mail.Data.contains(QStringLiteral("\r\nFrom: Pool Boss <pools@service.example>\r\n")));
  EXPECT_TRUE(mail.Data.contains(QStringLiteral("\r\nReply-To: boss@pool.example\r\n")));
  ASSERT_EQ(peer.Connections().size(), 1u);
  EXPECT_TRUE(peer.Connections()[0].Logins.at(0).Ok);
  const auto requests = hosted.Requests();
  // One login request is enough for the send; the mail itself goes straight to the SMTP server.
  ASSERT_EQ(requests.size(), 1u);
  // Accepts the value in the body or anywhere in the raw request, so the test does not depend on
  // how the parameters are sent.
  EXPECT_TRUE(requests[0].Body.contains(QStringLiteral("VerifyType=3")) ||
              requests[0].Raw.contains(QStringLiteral("VerifyType=3")));

  // A failed login sends nothing.
  answerer().Clear();
  hosted.Configure({{"replies", QJsonObject{{"AddonLogin", QJsonObject{{"code", 17}, {"records", QJsonArray{}},
                                                                      {"text", "Account not found"}}}}}});
  EXPECT_FALSE(Send(QStringLiteral("a@example.com")));
  // The count stays at 1, the mail of the first send. The peer is still running, so only the
  // failed login can have stopped the second.
  EXPECT_EQ(peer.Mails().size(), 1u);
  EXPECT_FALSE(answerer().Boxes().empty());
}

// Cancels before the send has begun, which makes the order of events certain: a cancel during a
// running transfer would depend on timing.
TEST_F(SmtpWindowTest, CancelStopsTheSendAndTheProgressBarTakesOnlyPercentages) {
  // The button, or Escape, the keyboard's Cancel.
  const struct {
    const char* name;
    std::function<void(QWidget*)> cancel;
  } kCases[] = {
      {"the button", [](QWidget* w) { testsupport::Click(w, QStringLiteral("butCancel")); }},
      {"Escape", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    QFile::remove(core::AppFilePath(core::FILE_SMTP_LOG));
    SmtpPeer peer;
    ASSERT_TRUE(peer.Started());
    UsePeer(peer);
    online::mail() = online::MailState{};
    // The window is built directly, without SendSmtpMail, so the test fills in the outgoing mail
    // itself.
    online::mail().Outgoing.To = QStringLiteral("al@example.com");
    online::mail().Outgoing.From = QStringLiteral("boss@pool.example");
    online_forms::frmSMTPSend window(false);
    // This timer launches the send. It is held back so that the progress and cancel checks run on
    // an idle window.
    window.TimerSend()->stop();
    auto* bar = testsupport::ControlAs<QProgressBar>(&window, QStringLiteral("SendProgress"));
    auto* label = testsupport::ControlAs<QLabel>(&window, QStringLiteral("lblProgress"));
    window.ShowProgress(40);
    // A value above 100 reaches the label but not the bar: after 40 and then 150 the bar stays at
    // 40 while the label reads 150%.
    window.ShowProgress(150);
    EXPECT_EQ(bar->value(), 40);
    EXPECT_EQ(label->text(), QStringLiteral("150%"));
    window.ShowProgress(60);
    window.show();
    testsupport::Screenshot(&window, QStringLiteral("frmSMTPSend"));

    c.cancel(&window);
    // Disabled after the first cancel, so the request cannot be made twice.
    EXPECT_FALSE(testsupport::Control(&window, QStringLiteral("butCancel"))->isEnabled());
    EXPECT_TRUE(window.isVisible()) << "only the send's end closes the window";
    auto* list = testsupport::ControlAs<QListWidget>(&window, QStringLiteral("lstStatus"));
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("User cancelling request...please wait"));
    // The send starts and ends at once with the cancel, which closes the window.
    window.TimerSend()->start();
    window.exec();
    EXPECT_FALSE(online::mail().SmtpSendSucceeded);
    EXPECT_TRUE(peer.Mails().empty());
    EXPECT_TRUE(answerer().Boxes().empty());
    // The cancel line comes first because the request was made before the timer let the send
    // begin.
    EXPECT_EQ(LogTexts(SmtpLog()), QStringList({"User cancelled send mail request.", "Split sending to al@example.com"}));
  }
}

// Adds the compose window to the mail fixture. Each Compose call builds a new window from the
// outgoing mail held in the global state, so that state is what links one call to the next.
class ComposeTest : public SmtpWindowTest {
 protected:
  // Opens the compose window on the outgoing mail and runs act while it is up.
  static void Compose(const std::function<void(QDialog*)>& act) {
    online_forms::frmSMTP window;
    // Blocks until the window is closed, so act has to end by clicking something that closes it.
    testsupport::DriveModal(&window, [&] { act(&window); });
  }
  static void Type(QWidget* w, const char* box, const QString& text) {
    // The boxes are of two kinds, single-line and multi-line. A failed cast selects the second,
    // and either way the old text is replaced, not added to.
    if (auto* line = qobject_cast<QLineEdit*>(testsupport::Control(w, QString::fromLatin1(box)))) {
      line->setText(text);
    } else {
      testsupport::ControlAs<QPlainTextEdit>(w, QString::fromLatin1(box))->setPlainText(text);
    }
  }
};

// Walks through three clicks on Send in one window: no To address, no From address, then a
// complete mail that no server accepts.
TEST_F(ComposeTest, BlankAddressesAreRefusedAndTheTypedSenderIsKeptEvenWhenSendingFails) {
  SmtpPeer peer;
  ASSERT_TRUE(peer.Started());
  UsePeer(peer);
  peer.Stop();
  // From is left empty in the outgoing mail, which is what brings up the second prompt.
  online::mail().Outgoing.To = QStringLiteral("a@example.com");
  online::mail().Outgoing.Subject = QStringLiteral("Spring Pool");
  // Stored with semicolons, but shown in the window one path to a line.
  online::mail().Outgoing.Attachments = QStringLiteral("/tmp/a.htm;/tmp/b.gif");
  pool::state().PoolChanged = QStringLiteral("N");
  bool stillOpen = false;
  Compose([&](QDialog* w) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Send SMTP Mail"));
    EXPECT_EQ(testsupport::ControlAs<QPlainTextEdit>(w, QStringLiteral("txtAttach"))->toPlainText(),
              QStringLiteral("/tmp/a.htm\n/tmp/b.gif"));
    testsupport::Screenshot(w, QStringLiteral("frmSMTP"));
    // Blanks alone count as no address. To is checked before From, so this click complains about
    // To although both are missing.
    Type(w, "txtTo", QStringLiteral("  "));
    testsupport::Click(w, QStringLiteral("cmdSend"));
    Type(w, "txtTo", QStringLiteral("a@example.com"));
    testsupport::Click(w, QStringLiteral("cmdSend"));
    Type(w, "txtFrom", QStringLiteral("new@pool.example"));
    // This test never creates the listed files. With the attachments cleared, the stopped peer is
    // the reason for the failure.
    Type(w, "txtAttach", QString());
    // Armed before the click, because the click does not return until the sending window has been
    // closed.
    WhenFailed([](online_forms::frmSMTPSend* s) { testsupport::Click(s, QStringLiteral("butCancel")); });
    testsupport::Click(w, QStringLiteral("cmdSend"));
    // Read inside act, before cmdExit closes the window for good.
    stillOpen = w->isVisible();
    testsupport::Click(w, QStringLiteral("cmdExit"));
  });
  const QStringList prompts = answerer().Prompts();
  ASSERT_GE(prompts.size(), 3);
  EXPECT_EQ(prompts[0], QStringLiteral("You must enter a To Email address."));
  EXPECT_EQ(prompts[1], QStringLiteral("You must enter a From Email address."));
  EXPECT_TRUE(prompts[2].startsWith(QStringLiteral("Your attempt to send mail failed")));
  EXPECT_TRUE(stillOpen) << "a failed send leaves the compose window open";
  // The typed sender is stored in the pool although the send failed, and the pool is marked as
  // changed so that it will be saved. The field may be padded, hence the trim.
  EXPECT_EQ(pool::state().Setup.Text(u"SMTPFromEmail").trimmed(), QStringLiteral("new@pool.example"));
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("Y"));
}

// Going to the settings in the middle of a mail must not lose what was typed, so the texts return
// to the outgoing mail and are flagged to be kept.
TEST_F(ComposeTest, SettingsKeepsTheTypedTextsAndAttachAddsALineAFile) {
  testsupport::TempDir files;
  for (const char* name : {"one.htm", "two.gif"}) testsupport::WriteBytes(files.file(QString::fromLatin1(name)), "x");
  Compose([&](QDialog* w) {
    Type(w, "txtAttach", QStringLiteral("/first/file.pdf"));
    // The file dialog, once it is up: two files chosen at once.
    QTimer poll;
    // The Browse click blocks in the file dialog, so the dialog has to be worked from a timer that
    // fires in its loop.
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      poll.stop();
      EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Select File Attachment(s)"));
      dialog->setDirectory(files.path());
      // This is the name box inside Qt's own file dialog. A native system dialog has no such
      // child, so the assertion stops the test clearly in that case.
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(name, nullptr);
      // Qt's dialog reads several quoted names as a selection of several files, looked up in the
      // directory set above.
      name->setText(QStringLiteral("\"one.htm\" \"two.gif\""));
      // Queued, so the dialog is accepted only after this slot has returned.
      QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    poll.start();
    testsupport::Click(w, QStringLiteral("cmdBrowse"));
    // A timer still running here means that no file dialog was ever seen.
    EXPECT_FALSE(poll.isActive()) << "no file dialog";
    Type(w, "txtTo", QStringLiteral("x@example.com"));
    Type(w, "txtSubject", QStringLiteral("Typed"));
    testsupport::Click(w, QStringLiteral("cmdSettings"));
  });
  const online::OutgoingMail& out = online::mail().Outgoing;
  EXPECT_TRUE(online::mail().KeepOutgoingMail);
  EXPECT_TRUE(core::state().MailSettingsRequested);
  EXPECT_EQ(out.To, QStringLiteral("x@example.com"));
  EXPECT_EQ(out.Subject, QStringLiteral("Typed"));
  // Chosen files are appended after the path typed earlier, each as a line of its own, and the
  // lines are joined with semicolons when stored.
  EXPECT_EQ(out.Attachments, QStringLiteral("/first/file.pdf;") + files.file(QStringLiteral("one.htm")) +
                                 QStringLiteral(";") + files.file(QStringLiteral("two.gif")));
  // Opening again clears the request to keep.
  Compose([](QDialog* w) {
    EXPECT_EQ(testsupport::ControlAs<QLineEdit>(w, QStringLiteral("txtTo"))->text(), QStringLiteral("x@example.com"));
    testsupport::Click(w, QStringLiteral("cmdExit"));
  });
  EXPECT_FALSE(online::mail().KeepOutgoingMail);
}

// The Settings button belongs to the user's own SMTP server, so it is hidden for hosted mail,
// where the service supplies the server.
TEST_F(ComposeTest, TheCaptionFollowsTheMailTypeAndSpellCheckQuestionsTheMessage) {
  struct Case {
    const char* mailType;
    const char* caption;
    bool settings;
  } const kCases[] = {{"3", "Send SMTP Mail", true}, {"4", "Send Netvora Mail", false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mailType);
    Set("Mail Type", QString::fromLatin1(c.mailType));
    Compose([&](QDialog* w) {
      EXPECT_EQ(w->windowTitle(), QString::fromLatin1(c.caption));
      // isHidden tells whether the button itself was hidden, whatever the state of its parent
      // window.
      EXPECT_EQ(!testsupport::Control(w, QStringLiteral("cmdSettings"))->isHidden(), c.settings);
      if (!c.settings) testsupport::Screenshot(w, QStringLiteral("frmSMTP-hosted"));
      Type(w, "txtMsg", QStringLiteral("Teh quick"));
      // The misspelt first word must open the spelling window for a single word.
      EXPECT_EQ(testsupport::ModalOpenedBy([&] { testsupport::Click(w, QStringLiteral("cmdSpell")); }),
                QStringLiteral("frmSpellWord"));
      testsupport::Click(w, QStringLiteral("cmdExit"));
    });
  }
}

TEST_F(SmtpWindowTest, AttachmentListsAreCleanedBeforeTheyGo) {
  struct Case {
    const char* in;
    const char* out;
  } const kCases[] = {
      {"a;;b;;;c;", "a;b;c"}, {";a;b", ";a;b"}, {"a;;;;", "a"}, {"  a;b  ", "a;b"}, {"", ""},
  };
  // Runs of separators shrink to one, those at the end go, and outer blanks are trimmed:
  // "a;;b;;;c;" becomes "a;b;c". A single leading separator stays, as ";a;b" shows.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(online::CleanAttachmentList(QString::fromLatin1(c.in), QLatin1Char(';')), QString::fromLatin1(c.out));
  }
}

}  // namespace
