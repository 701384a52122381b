// A Player Picks mailing to each player alone that stops short, through the pool manager's own
// wiring and a real SMTP server: the file beside the pool that keeps the players still to be
// mailed goes with the pool to a new name, one that was changed is set aside with a word, and
// a message with the picks of several players takes those it reached off it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>

#include "core/services.h"
#include "core/settings.h"
#include "core/sidefile.h"
#include "core/state.h"
#include "mainglue/mainglue.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "poolops/mailresume.h"
#include "programs/bkpro2013/tests/modalacts.h"
#include "programs/bkpro2013/tests/permailing.h"
#include "tests/support/answerer.h"
#include "tests/support/mailprogram.h"
#include "tests/support/peers.h"
#include "tests/support/support.h"

namespace {

using bkpro2013test::ChosenWhenTheListOpens;
using bkpro2013test::MailEachPlayerHisPicks;
using bkpro2013test::SendingWindows;
using testsupport::answerer;

class StoppedMailingFile : public bkpro2013test::PerPlayerMailing {
 protected:
  // The name edited in place in the player tree.
  static void RenameInTheTree(const QString& id, const QString& newId) {
    auto* tree = Window().findChild<QTreeWidget*>(QStringLiteral("tvPlayerView"));
    ASSERT_NE(tree, nullptr);
    const QList<QTreeWidgetItem*> found = tree->findItems(id, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    ASSERT_TRUE(Window().tvPlayerView_AfterLabelEdit(found[0], newId));
  }
  // Able, Baker, Cole and Dent mailed, the server stopped once Able's message went: Baker, Cole
  // and Dent wait.
  QString StopAfterAbleOfFour(const QString& fileName) {
    testsupport::SmtpPeer peer;
    EXPECT_TRUE(peer.Started());
    const QString file = OpenThreePlayerPool(fileName, peer.Port());
    pool::State& p = pool::state();
    EXPECT_TRUE(pool::AddPlayerRow(p));
    p.Players.PlayersID.Set(p.PlayerCount, QStringLiteral("Dent"));
    GiveAddresses();
    poolops::SavePool(QStringLiteral("NORMAL"));
    SendingWindows windows;
    windows.Hook = [&peer] { peer.Stop(); };
    QStringList chosen;
    MailEachPlayerHisPicks(ListCommand, true, &chosen);
    EXPECT_EQ(peer.Mails().size(), 1u);
    Open(file);  // the player tree shows the four
    return file;
  }
  static void DeleteWithTheMenu(const QString& id) {
    ClickPlayer(id);
    answerer().ExpectQuestion(core::IDYES);  // "Are you sure you want to delete ...?"
    Trigger("MNU_Players_Delete");
  }
  // The Player Picks mailed to the players the list chose as it opened, all picks in one
  // message where the mailing asks how: the compose window worked by compose (after the poll
  // returned, so that the sending window it opens can be worked too) and closed if it stays,
  // a sending window that failed closed.
  static void MailTheChosenInOneMessage(const std::function<void(QWidget*)>& compose) {
    QTimer poll;
    bool composed = false;
    QObject::connect(&poll, &QTimer::timeout, [&composed, &compose] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      const QString name = modal->objectName();
      if (name == QLatin1String("PrtPicks")) {
        testsupport::Click(modal, QStringLiteral("BUT_Ok"));
      } else if (name == QLatin1String("frmMailPicks")) {
        testsupport::ControlAs<QAbstractButton>(modal, QStringLiteral("optAllPicks"))->click();
        testsupport::Click(modal, QStringLiteral("BUT_Ok"));
      } else if (name == QLatin1String("frmSMTP") && !composed) {
        composed = true;
        QTimer::singleShot(0, modal, [modal, &compose] { compose(modal); });
      } else if (name == QLatin1String("frmSMTP")) {
        testsupport::Click(modal, QStringLiteral("cmdExit"));
      } else if (name == QLatin1String("frmSMTPSend")) {
        auto* button = testsupport::ControlAs<QAbstractButton>(modal, QStringLiteral("butCancel"));
        if (button->text() == QLatin1String("Close")) button->click();
      }
    });
    poll.start(5);
    ListCommand();
  }
  // The record beside the pool file (nothing waits when there is none).
  static poolops::StoppedMailing Record(const QString& file) {
    const std::optional<QByteArray> body =
        core::UnsealSideFile(testsupport::ReadBytes(poolops::StoppedMailingPath(file)));
    return body ? poolops::ParseStoppedMailing(*body) : poolops::StoppedMailing{};
  }
};

// A waiting player renamed before the mailing is taken up is mailed under the new name; one who
// is no longer in the pool is named when the list opens, not dropped without a word.
TEST_F(StoppedMailingFile, AWaitingPlayerRenamedIsMailedAndOneGoneIsNamed) {
  const struct {
    const char* name;
    std::function<void()> change;
    QStringList chosen;      // when the list opens
    QStringList mailed;      // the resumed mailing's players
    QString said;            // what the list said as it opened
  } kCases[] = {
      {"renamed with Update", [] { RenameWithTheDialog(QStringLiteral("Baker"), QStringLiteral("Barker")); },
       {QStringLiteral("Barker"), QStringLiteral("Cole"), QStringLiteral("Dent")},
       {QStringLiteral("baker"), QStringLiteral("cole"), QStringLiteral("dent")}, QString()},
      {"renamed in the tree", [] { RenameInTheTree(QStringLiteral("Cole"), QStringLiteral("Coles")); },
       {QStringLiteral("Baker"), QStringLiteral("Coles"), QStringLiteral("Dent")},
       {QStringLiteral("baker"), QStringLiteral("cole"), QStringLiteral("dent")}, QString()},
      {"deleted", [] { DeleteWithTheMenu(QStringLiteral("Cole")); }, {QStringLiteral("Baker"), QStringLiteral("Dent")},
       {QStringLiteral("baker"), QStringLiteral("dent")},
       QStringLiteral("The stopped Player Picks mailing had still to mail players who are not in the pool now, so "
                      "they are not chosen:\r\nCole")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const QString file = StopAfterAbleOfFour(QStringLiteral("office-%1.bk").arg(&c - kCases));
    c.change();
    answerer().Clear();
    testsupport::SmtpPeer again;
    ASSERT_TRUE(again.Started());
    core::AppSettings().SetValue(QStringLiteral("SMTP Port"), QString::number(again.Port()));
    QStringList chosen;
    MailEachPlayerHisPicks(ListCommand, false, &chosen);
    EXPECT_EQ(chosen, c.chosen);
    EXPECT_EQ(answerer().Prompts().filter(QStringLiteral("not in the pool")),
              c.said.isEmpty() ? QStringList() : QStringList{c.said});
    if (!c.said.isEmpty()) ShootBox(c.said, QStringLiteral("box-mailing-player-gone"));
    QStringList mailed;
    for (const testsupport::SmtpPeer::Mail& mail : again.Mails()) mailed << mail.To.filter(QStringLiteral("@pool.example"));
    QStringList expected;
    for (const QString& player : c.mailed) expected << player + QStringLiteral("@pool.example");
    EXPECT_EQ(mailed, expected);
    EXPECT_FALSE(QFile::exists(poolops::StoppedMailingPath(file)));
  }
}

// After Save As the players still to be mailed stand beside the new name only: resuming there
// mails each of them once, and the pool under its old name chooses nobody again.
TEST_F(StoppedMailingFile, GoesWithThePoolToItsNewNameOnly) {
  const QString old = StopAfterAble(QStringLiteral("office.bk"));
  const QString renamed = dir_.file(QStringLiteral("renamed.bk"));
  core::services().RunFileDialog = [renamed](const core::FileDialogRequest&) -> std::optional<QString> { return renamed; };
  Trigger("MNU_Game_SaveAs");
  core::services().RunFileDialog = {};
  ASSERT_EQ(pool::state().PoolFilePath, renamed);
  EXPECT_TRUE(QFile::exists(poolops::StoppedMailingPath(renamed)));
  EXPECT_FALSE(QFile::exists(poolops::StoppedMailingPath(old))) << "the stopped mailing stayed beside the old name";

  testsupport::SmtpPeer again;
  ASSERT_TRUE(again.Started());
  core::AppSettings().SetValue(QStringLiteral("SMTP Port"), QString::number(again.Port()));
  QStringList chosen;
  MailEachPlayerHisPicks(ListCommand, false, &chosen);
  EXPECT_EQ(chosen, kWaiting);
  ASSERT_EQ(again.Mails().size(), 2u);
  EXPECT_FALSE(QFile::exists(poolops::StoppedMailingPath(renamed)));

  Open(old);
  EXPECT_TRUE(ChosenWhenTheListOpens(ListCommand).isEmpty());
}

// One changed byte anywhere in the file that keeps a stopped mailing: the pool opens with both
// waiting players chosen, or the manager is told which file was set aside and what that means.
// Never is a waiting player dropped without a word; an unattended run logs the word.
TEST_F(StoppedMailingFile, AChangedFileIsSetAsideWithAWordAndNoPlayerIsDroppedSilently) {
  const QString file = StopAfterAble(QStringLiteral("office.bk"));
  poolops::SavePool(QStringLiteral("NORMAL"));
  const QString kept = poolops::StoppedMailingPath(file);
  const QString aside = core::SetAsidePathOf(kept);
  const QByteArray written = testsupport::ReadBytes(kept);
  ASSERT_FALSE(written.isEmpty());
  const QString word = kept + QStringLiteral(" is not as the program wrote it, so it was set aside as ") + aside +
                       QStringLiteral(" and not used.  The stopped Player Picks mailing it held cannot be resumed, "
                                      "and which players it had already mailed is not known.");
  Open(file);
  EXPECT_EQ(ChosenWhenTheListOpens(ListCommand), kWaiting) << "the file as written";

  int setAside = 0;
  for (qsizetype at = 0; at < written.size(); ++at) {
    // One bit flipped, or a letter's case.
    QByteArray changed = written;
    changed[at] = static_cast<char>(changed[at] ^ (at % 2 ? 0x20 : 0x01));
    testsupport::WriteBytes(kept, changed);
    QFile::remove(aside);
    answerer().Clear();
    Open(file);
    const QStringList chosen = ChosenWhenTheListOpens(ListCommand);
    if (chosen == kWaiting) continue;
    const bool told = answerer().Prompts().contains(word);
    EXPECT_TRUE(told) << "byte " << at << " changed: " << qPrintable(chosen.join(',')) << " chosen, nothing said: "
                      << qPrintable(answerer().Prompts().join('\n'));
    if (!told) continue;
    if (++setAside == 1) ShootBox(word, QStringLiteral("box-mailing-set-aside"));
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_EQ(testsupport::ReadBytes(aside), changed) << "byte " << at;
  }
  EXPECT_GT(setAside, 0);

  // The pool opened by a silent scheduled run.
  ScheduleJob("N", false);
  ScheduleEveryDay({file});
  QByteArray changed = written;
  changed[3] = 'x';
  testsupport::WriteBytes(kept, changed);
  QFile::remove(aside);
  answerer().Clear();
  const QStringList log = RunSilently();
  EXPECT_TRUE(log.contains(QStringLiteral("The following message was displayed: ") + word)) << qPrintable(log.join('\n'));
  EXPECT_TRUE(QFile::exists(aside));
  EXPECT_TRUE(answerer().Boxes().empty());
}

// Save As to a name beside which the mailing cannot be written (a folder stands where its file
// would) is refused with a word before the pool is written: the pool stays with its file and
// its mailing.
TEST_F(StoppedMailingFile, ASaveAsTheMailingCannotGoWithIsRefused) {
  const QString old = StopAfterAble(QStringLiteral("office.bk"));
  poolops::SavePool(QStringLiteral("NORMAL"));
  const QString renamed = dir_.file(QStringLiteral("renamed.bk"));
  ASSERT_TRUE(QDir().mkpath(poolops::StoppedMailingPath(renamed)));
  answerer().Clear();
  core::services().RunFileDialog = [renamed](const core::FileDialogRequest&) -> std::optional<QString> { return renamed; };
  Trigger("MNU_Game_SaveAs");
  core::services().RunFileDialog = {};
  EXPECT_EQ(pool::state().PoolFilePath, old);
  EXPECT_FALSE(QFile::exists(renamed));
  const QString refused = answerer().Prompts().filter(QStringLiteral("was not saved")).value(0);
  EXPECT_TRUE(refused.startsWith(QStringLiteral("Error trying to save ") + poolops::StoppedMailingPath(renamed) +
                                 QStringLiteral(".\n\n")))
      << qPrintable(refused);
  EXPECT_TRUE(refused.endsWith(QStringLiteral("The pool was not saved as ") + renamed +
                               QStringLiteral(": the players its stopped Player Picks mailing has still to mail must go "
                                              "with it.")))
      << qPrintable(refused);
  ShootBox(QStringLiteral("was not saved"), QStringLiteral("box-mailing-save-as-refused"));
  Open(old);
  EXPECT_EQ(ChosenWhenTheListOpens(ListCommand), kWaiting);
}

// A message that reaches players a stopped mailing waits for takes them off it once it went,
// whichever way it goes: one player chosen, or several with all picks in one message, by SMTP
// or the mail program. A message that did not go leaves the record as it was; one that went
// to some of them leaves the others waiting, and counts those it reached as mailed.
TEST_F(StoppedMailingFile, AMessageThatReachesWaitingPlayersTakesThemOff) {
  const auto send = [](QWidget* compose) { testsupport::Click(compose, QStringLiteral("cmdSend")); };
  const auto dropDent = [](QWidget* compose) {
    auto* to = testsupport::ControlAs<QLineEdit>(compose, QStringLiteral("txtTo"));
    to->setText(to->text().remove(QStringLiteral("dent@pool.example")));
    testsupport::Click(compose, QStringLiteral("cmdSend"));
  };
  const auto close = [](QWidget* compose) { testsupport::Click(compose, QStringLiteral("cmdExit")); };
  const QStringList three{QStringLiteral("Baker"), QStringLiteral("Cole"), QStringLiteral("Dent")};
  const QString notTakenOff = QStringLiteral(
      "The players this message reached could not be taken off the stopped Player Picks mailing noted beside the pool "
      "file, so they may be chosen again when the pool is opened next.");
  const QString notRemoved = QStringLiteral(
      "The Player Picks mailing is finished, but the file that kept it beside the pool file could not be removed: "
      "delete it before the Player Picks are mailed again, or the players it names are chosen again.");
  const struct {
    const char* name;
    bool coleAlone;        // Cole waits alone (his address was refused); else Baker, Cole and Dent
    const char* mailType;  // "3" SMTP, "2" the mail program
    int programExit;       // the mail program's
    bool stillRefused;     // the server still refuses Cole's address
    std::function<void(QWidget*)> compose;
    bool folderAtRecord;   // the record cannot be written or removed
    QStringList waiting;   // after the message
    int mailedBefore;
    QStringList mailed;    // the message's players
    QString said;
  } kCases[] = {
      {"Cole alone, the server still refusing", true, "3", 0, true, send, false, {QStringLiteral("Cole")}, 2, {}, {}},
      {"Cole alone, the compose window closed", true, "3", 0, false, close, false, {QStringLiteral("Cole")}, 2, {}, {}},
      {"three in one message", false, "3", 0, false, send, false, {}, 0, three, {}},
      {"Dent taken out of the message", false, "3", 0, false, dropDent, false, {QStringLiteral("Dent")}, 3,
       {QStringLiteral("Baker"), QStringLiteral("Cole")}, {}},
      {"three by the mail program", false, "2", 0, false, {}, false, {}, 0, three, {}},
      {"the mail program failing", false, "2", 4, false, {}, false, three, 1, {}, {}},
      {"Dent taken out, the record not written", false, "3", 0, false, dropDent, true, {QStringLiteral("Dent")}, 3,
       {QStringLiteral("Baker"), QStringLiteral("Cole")}, notTakenOff},
      {"three in one message, the record not removed", false, "3", 0, false, send, true, {}, 0, three, notRemoved},
  };
  // Each case opens a copy of one of the two stopped mailings' pool and record.
  const QString coleAlone = StopAtRefusedCole(QStringLiteral("cole.bk"));
  const QString threeWaiting = StopAfterAbleOfFour(QStringLiteral("three.bk"));
  testsupport::SmtpPeer mended;
  testsupport::SmtpPeer::Options options;
  options.Refuse = QStringLiteral("cole@pool.example");
  testsupport::SmtpPeer refusing(options);
  ASSERT_TRUE(mended.Started() && refusing.Started());
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const QString file = dir_.file(QStringLiteral("one-message-%1.bk").arg(&c - kCases));
    const QString record = poolops::StoppedMailingPath(file);
    const QString from = c.coleAlone ? coleAlone : threeWaiting;
    ASSERT_TRUE(QFile::copy(from, file));
    ASSERT_TRUE(QFile::copy(poolops::StoppedMailingPath(from), record));
    Open(file);
    const QByteArray stopped = testsupport::ReadBytes(record);
    if (c.folderAtRecord) {
      ASSERT_TRUE(QFile::remove(record));
      ASSERT_TRUE(QDir().mkpath(record));
    }
    const testsupport::SmtpPeer& server = c.stillRefused ? refusing : mended;
    const size_t before = server.Mails().size();
    testsupport::MailProgramRecorder program;
    program.SetExitCode(c.programExit);
    core::AppSettings().SetValue(QStringLiteral("SMTP Port"), QString::number(server.Port()));
    core::AppSettings().SetValue(QStringLiteral("Mail Type"), QString::fromLatin1(c.mailType));
    answerer().Clear();
    MailTheChosenInOneMessage(c.compose);

    QStringList mailed;
    const std::vector<testsupport::SmtpPeer::Mail> mails = server.Mails();
    for (size_t i = before; i < mails.size(); ++i) mailed << mails[i].To;
    for (const QStringList& call : program.Calls()) {
      if (c.programExit == 0) mailed << call.filter(QStringLiteral("@pool.example"));
    }
    QStringList expected;
    for (const QString& player : c.mailed) expected << player.toLower() + QStringLiteral("@pool.example");
    EXPECT_EQ(mailed, expected);
    EXPECT_EQ(poolops::stoppedMailing().NotYetMailed, c.waiting);
    EXPECT_TRUE(poolops::stoppedMailing().Sending.isEmpty());
    if (c.folderAtRecord) {
      EXPECT_EQ(answerer().Prompts().filter(c.said).size(), 1) << qPrintable(answerer().Prompts().join('\n'));
      ShootBox(c.said, QStringLiteral("box-mailing-not-taken-off-%1").arg(&c - kCases));
      continue;
    }
    if (c.mailed.isEmpty()) {
      EXPECT_EQ(testsupport::ReadBytes(record), stopped) << "the record changed though nobody was mailed";
      continue;
    }
    EXPECT_EQ(QFile::exists(record), !c.waiting.isEmpty());
    EXPECT_EQ(Record(file).NotYetMailed, c.waiting);
    EXPECT_EQ(Record(file).MailedBefore, c.mailedBefore);
    Open(file);
    EXPECT_EQ(ChosenWhenTheListOpens(ListCommand), c.waiting);
  }
}

}  // namespace
