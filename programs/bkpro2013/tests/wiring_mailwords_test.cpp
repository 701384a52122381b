// What the manager is told about mailings to players, through the pool manager's own wiring and
// a real SMTP server: a Player Picks mailing to each player alone cancelled part way, a Reminder
// nobody needs, and a server that drops the connection in the middle of a message.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTimer>

#include "bracket/clearing.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "poolops/mailresume.h"
#include "programs/bkpro2013/tests/permailing.h"
#include "tests/support/answerer.h"
#include "tests/support/peers.h"
#include "tests/support/support.h"

namespace {

using bkpro2013test::ChosenWhenTheListOpens;
using bkpro2013test::MailEachPlayerHisPicks;
using bkpro2013test::SendingWindows;
using testsupport::answerer;

class MailWords : public bkpro2013test::PerPlayerMailing {};

// Cancel in the sending window stops the mailing as a failure does, and says so as a failure
// does: how many were mailed and that the rest are chosen the next time.
TEST_F(MailWords, CancelSaysHowManyWereMailedAndThatTheRestComeNext) {
  testsupport::SmtpPeer::Options freezing;
  freezing.FreezeAfter = 1;  // Baker's message waits on a server that never answers
  testsupport::SmtpPeer peer(freezing);
  ASSERT_TRUE(peer.Started());
  const QString file = OpenThreePlayerPool(QStringLiteral("office.bk"), peer.Port());
  SendingWindows windows;
  bool ableSent = false;
  windows.Hook = [&ableSent] { ableSent = true; };
  QTimer cancel;
  QObject::connect(&cancel, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!ableSent || !peer.FrozenAt().isValid() || !modal || modal->objectName() != QLatin1String("frmSMTPSend")) return;
    auto* button = testsupport::ControlAs<QAbstractButton>(modal, QStringLiteral("butCancel"));
    if (!button->isEnabled() || button->text() != QLatin1String("Cancel")) return;
    testsupport::Screenshot(modal, QStringLiteral("frmSMTPSend-cancelled"));
    button->click();
  });
  cancel.start(5);
  answerer().Clear();
  QStringList chosen;
  MailEachPlayerHisPicks(ListCommand, true, &chosen);
  cancel.stop();
  ASSERT_EQ(peer.Mails().size(), 1u);
  ASSERT_EQ(windows.Lines.size(), 2u);
  EXPECT_FALSE(windows.Lines[1].filter(QStringLiteral("cancelling")).isEmpty()) << qPrintable(windows.Lines[1].join('\n'));
  const QString box = answerer().Prompts().filter(QStringLiteral("cancelled")).value(0);
  for (const char* part : {"The Player Picks mailing was cancelled at the message to Baker (baker@pool.example); 1 of 3 "
                           "players had been mailed.",
                           "The 2 players not yet mailed are chosen when the Player Picks list opens next: mail the "
                           "Player Picks again to reach only them:\r\nBaker\r\nCole"}) {
    EXPECT_TRUE(box.contains(QString::fromLatin1(part))) << part << "\n" << qPrintable(answerer().Prompts().join('\n'));
  }
  ShootBox(QStringLiteral("cancelled"), QStringLiteral("box-mailing-cancelled"));
  EXPECT_TRUE(QFile::exists(poolops::StoppedMailingPath(file)));
  EXPECT_EQ(ChosenWhenTheListOpens(ListCommand), kWaiting);
}

// A Reminder when every player marked for mail already has picks is not opened as an empty
// message: the manager is told that nobody needs one.
TEST_F(MailWords, AReminderNobodyNeedsSaysSo) {
  testsupport::SmtpPeer peer;
  ASSERT_TRUE(peer.Started());
  OpenThreePlayerPool(QStringLiteral("office.bk"), peer.Port());
  pool::State& p = pool::state();
  for (int n = 1; n <= p.PlayerCount; ++n) ASSERT_TRUE(bracket::PlayerHasAnyPick(n, p)) << n;
  answerer().Clear();
  QString opened;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&opened] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      opened = modal->objectName();
      testsupport::Screenshot(modal, QStringLiteral("reminder-nobody-needs"));
      modal->close();
    }
  });
  watch.start(5);
  Trigger("MNU_Mail_Reminder");
  watch.stop();
  EXPECT_EQ(opened, QString()) << "a window opened";
  EXPECT_EQ(answerer().Prompts(),
            QStringList{QStringLiteral("No player needs a reminder: every player marked for mail already has picks.")});
  EXPECT_EQ(answerer().StatusPanel(1).trimmed(), QStringLiteral("Reminder E-Mail Message not sent."));
  ShootBox(QStringLiteral("reminder"), QStringLiteral("box-reminder-nobody"));
  EXPECT_TRUE(peer.Mails().empty());
}

// A server that drops the connection in the middle of a message did not refuse the mail: the
// sending window and the box say that the connection was lost.
TEST_F(MailWords, AConnectionDroppedInTheMiddleOfAMessageIsSaidToBeLost) {
  testsupport::SmtpPeer::Options dropping;
  dropping.DropInMessage = 2;  // Baker's
  testsupport::SmtpPeer peer(dropping);
  ASSERT_TRUE(peer.Started());
  OpenThreePlayerPool(QStringLiteral("office.bk"), peer.Port());
  SendingWindows windows;
  answerer().Clear();
  QStringList chosen;
  MailEachPlayerHisPicks(ListCommand, true, &chosen);
  ASSERT_EQ(peer.Mails().size(), 1u);
  ASSERT_EQ(windows.Lines.size(), 2u);
  const QString lost = QStringLiteral("The connection to the server 127.0.0.1 was lost.");
  EXPECT_FALSE(windows.Lines[1].filter(lost).isEmpty()) << qPrintable(windows.Lines[1].join('\n'));
  const QString box = answerer().Prompts().filter(QStringLiteral("Your attempt to send mail failed")).value(0);
  EXPECT_TRUE(box.contains(lost)) << qPrintable(box);
  EXPECT_FALSE(box.contains(QStringLiteral("refused"))) << qPrintable(box);
  ShootBox(lost, QStringLiteral("box-connection-lost"));
}

// A mailing that reached everybody but whose record beside the pool file cannot be removed
// (a folder stands in its place here) says so: opened again, the pool would choose players
// already mailed.
TEST_F(MailWords, AFinishedMailingWhoseRecordCannotGoSaysSo) {
  testsupport::SmtpPeer peer;
  ASSERT_TRUE(peer.Started());
  const QString file = OpenThreePlayerPool(QStringLiteral("office.bk"), peer.Port());
  ASSERT_TRUE(QDir().mkpath(poolops::StoppedMailingPath(file)));
  answerer().Clear();
  QStringList chosen;
  MailEachPlayerHisPicks(ListCommand, true, &chosen);
  ASSERT_EQ(peer.Mails().size(), 3u);
  const QString word = QStringLiteral("The Player Picks mailing is finished, but the file that kept it beside the pool file "
                                      "could not be removed: delete it before the Player Picks are mailed again, or the "
                                      "players it names are chosen again.");
  EXPECT_EQ(answerer().Prompts().filter(QStringLiteral("finished")).size(), 1) << qPrintable(answerer().Prompts().join('\n'));
  EXPECT_TRUE(answerer().Prompts().filter(QStringLiteral("finished")).value(0).startsWith(word));
  ShootBox(word, QStringLiteral("box-mailing-record-left"));
}

}  // namespace
