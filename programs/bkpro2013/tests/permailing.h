#pragma once
// Driving a Player Picks mailing to each player alone through the pool manager's windows: the
// sending windows' status lines, the modal windows answered as a manager does, the program
// started again, the players the Player Picks list chooses as it opens, and a fixture with a
// pool of three players to mail.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>
#include <QFile>
#include <QMessageBox>
#include <functional>
#include <memory>
#include <vector>

#include "core/forms/qtfeedback.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/state.h"
#include "online/mail.h"
#include "pool/playertable.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "poolops/mailresume.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "programs/bkpro2013/wiring.h"
#include "reports/state.h"
#include "tests/support/answerer.h"
#include "tests/support/peers.h"
#include "tests/support/support.h"
#include "ui/main/frmMain.h"

namespace bkpro2013test {

// The status lines of every sending window as it went away, and a hook run then.
class SendingWindows : public QObject {
 public:
  SendingWindows() { qApp->installEventFilter(this); }
  ~SendingWindows() override { qApp->removeEventFilter(this); }
  std::vector<QStringList> Lines;
  // Runs as the HookAt-th window goes away.
  std::function<void()> Hook;
  size_t HookAt = 1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Hide || watched->objectName() != QLatin1String("frmSMTPSend")) return false;
    QStringList lines;
    auto* list = static_cast<QWidget*>(watched)->findChild<QListWidget*>(QStringLiteral("lstStatus"));
    for (int i = 0; list && i < list->count(); ++i) lines << list->item(i)->text();
    Lines.push_back(lines);
    testsupport::Screenshot(static_cast<QWidget*>(watched), QStringLiteral("frmSMTPSend-each-player-%1").arg(Lines.size()));
    if (Lines.size() == HookAt && Hook) Hook();
    return false;
  }
};

// Runs the command that mails the Player Picks, the modal windows answered as a manager does:
// the players (all of them, or those the list chose), each player only his picks, the
// message, and Close on a sending window that failed.
inline void MailEachPlayerHisPicks(const std::function<void()>& command, bool all, QStringList* chosen) {
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [all, chosen] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (modal->objectName() == QLatin1String("PrtPicks")) {
      if (all) testsupport::Click(modal, QStringLiteral("BUT_All"));
      const QList<QListWidgetItem*> selected =
          testsupport::ControlAs<QListWidget>(modal, QStringLiteral("PrintPicks"))->selectedItems();
      for (const QListWidgetItem* item : selected) *chosen << item->text();
      // A list that chose nobody is cancelled: its OK would only ask for a choice.
      testsupport::Click(modal, selected.isEmpty() ? QStringLiteral("BUT_Cancel") : QStringLiteral("BUT_Ok"));
    } else if (modal->objectName() == QLatin1String("frmMailPicks")) {
      testsupport::ControlAs<QAbstractButton>(modal, QStringLiteral("optOwnPicks"))->click();
      testsupport::Click(modal, QStringLiteral("BUT_Ok"));
    } else if (modal->objectName() == QLatin1String("frmMessage")) {
      EXPECT_EQ(testsupport::ControlAs<QLabel>(modal, QStringLiteral("LAB_Message"))->text(),
                QStringLiteral("This text goes into every player's message, together with the player's own picks."));
      testsupport::ControlAs<QPlainTextEdit>(modal, QStringLiteral("txtText"))->setPlainText(QStringLiteral("Your picks."));
      testsupport::Click(modal, QStringLiteral("BUT_Ok"));
    } else if (modal->objectName() == QLatin1String("frmSMTPSend")) {
      auto* button = testsupport::ControlAs<QAbstractButton>(modal, QStringLiteral("butCancel"));
      if (button->text() == QLatin1String("Close")) button->click();
    }
  });
  poll.start(5);
  command();
}
// The program closed (File > Exit, saving) and started again as its main() starts it: a fresh
// state, the settings read back from the key store, the main window opening the last pool.
inline void StartProgramAgain(const QString& programFolder) {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  delete ui_main::MainWindow();
  pool::AbandonPoolFile();
  pool::state() = pool::State{};
  reports::state() = reports::State{};
  online::mail() = online::MailState{};
  core::state() = core::State{};
  core::AppSettings().Clear();
  core::services() = core::Services{};
  core::state().LocalMode = true;
  testsupport::UseProgramFolder(programFolder);
  bkpro2013::InstallPoolManagerServices();
  core::ContinueStartup();
  ASSERT_NE(ui_main::MainWindow(), nullptr);
}

// The players the Player Picks list chooses as it opens by the command; the list is then
// cancelled.
inline QStringList ChosenWhenTheListOpens(const std::function<void()>& command) {
  QStringList chosen;
  QTimer::singleShot(0, [&chosen] {
    QWidget* list = QApplication::activeModalWidget();
    ASSERT_NE(list, nullptr);
    for (const QListWidgetItem* item : testsupport::ControlAs<QListWidget>(list, QStringLiteral("PrintPicks"))->selectedItems()) {
      chosen << item->text();
    }
    testsupport::Click(list, QStringLiteral("BUT_Cancel"));
  });
  command();
  return chosen;
}

// The pool manager's wiring with a pool of three players mailed their picks one at a time by
// SMTP, and a few steps a manager takes around such a mailing.
class PerPlayerMailing : public Wiring {
 protected:
  // Able, Baker and Cole, each with an address, in a pool opened from the file; mail goes to
  // the server by SMTP, and the Player Picks report is mailed.
  QString OpenThreePlayerPool(const QString& fileName, int port) {
    const QString file = OpenNewPool(fileName);
    pool::State& p = pool::state();
    EXPECT_TRUE(pool::AddPlayerRow(p));
    p.Players.PlayersID.Set(3, QStringLiteral("Cole"));
    GiveAddresses();
    p.Setup.SetText(u"Contact_EMail", QStringLiteral("boss@pool.example"));
    MailBySmtp(static_cast<quint16>(port));
    core::Settings& s = core::AppSettings();
    s.SetValue(QStringLiteral("SMTP Connect Timeout"), QStringLiteral("30"));
    s.SetValue(QStringLiteral("Display Report Selection"), QStringLiteral("N"));
    s.SetValue(QStringLiteral("Report Default"), QStringLiteral("2"));
    return file;
  }

  // A mailing to all three whose server stops once Able's message went: Baker and Cole wait.
  QString StopAfterAble(const QString& fileName) {
    testsupport::SmtpPeer peer;
    EXPECT_TRUE(peer.Started());
    const QString file = OpenThreePlayerPool(fileName, peer.Port());
    SendingWindows windows;
    windows.Hook = [&peer] { peer.Stop(); };
    QStringList chosen;
    MailEachPlayerHisPicks(ListCommand, true, &chosen);
    EXPECT_EQ(peer.Mails().size(), 1u);
    EXPECT_TRUE(QFile::exists(poolops::StoppedMailingPath(file)));
    return file;
  }

  // Able, Baker and Cole, saved, mailed each alone by a server that refuses Cole's address: the
  // mailing stops with Able and Baker mailed and Cole waiting.
  QString StopAtRefusedCole(const QString& fileName) {
    testsupport::SmtpPeer::Options options;
    options.Refuse = QStringLiteral("cole@pool.example");
    testsupport::SmtpPeer refusing(options);
    EXPECT_TRUE(refusing.Started());
    const QString file = OpenThreePlayerPool(fileName, refusing.Port());
    poolops::SavePool(QStringLiteral("NORMAL"));
    QStringList chosen;
    MailEachPlayerHisPicks(ListCommand, true, &chosen);
    EXPECT_EQ(refusing.Mails().size(), 2u);
    EXPECT_EQ(poolops::stoppedMailing().NotYetMailed, QStringList{QStringLiteral("Cole")});
    EXPECT_EQ(poolops::stoppedMailing().MailedBefore, 2);
    return file;
  }

  // Opens the file as the manager does, through File Open, the open pool's changes not saved.
  static void Open(const QString& path) {
    if (pool::state().PoolChanged == QLatin1String("Y")) testsupport::answerer().ExpectQuestion(core::IDNO);
    core::services().RunFileDialog = [path](const core::FileDialogRequest&) -> std::optional<QString> { return path; };
    Trigger("MNU_Game_Open");
    core::services().RunFileDialog = {};
    ASSERT_EQ(pool::state().PoolFilePath, path);
  }

  static void ListCommand() { Trigger("MNU_Print_Player_Picks"); }

  // The players a mailing StopAfterAble stopped has still to mail.
  inline static const QStringList kWaiting{QStringLiteral("Baker"), QStringLiteral("Cole")};
};

}  // namespace bkpro2013test
