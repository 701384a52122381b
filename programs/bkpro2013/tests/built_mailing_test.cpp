// A Player Picks mailing to each player alone in the built pool manager, stopped by a kill
// as the program brings the record beside the pool up to date after a message, and resumed
// in the program started again, against a real SMTP server: nobody is mailed twice but the
// one player whose message was in doubt, and the open names him. The same of a mailing
// stopped at a refused address whose one waiting player is mailed in a message of his own.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>

#include "core/settings.h"
#include "core/sidefile.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "poolops/mailresume.h"
#include "programs/bkpro2013/tests/builtmanager.h"
#include "programs/bkpro2013/tests/permailing.h"
#include "tests/support/peers.h"
#include "tests/support/support.h"

namespace {

using bkpro2013test::ManagerRun;
using bkpro2013test::RunBuiltManager;

const QStringList kEightPlayers = {QStringLiteral("Able"), QStringLiteral("Baker"), QStringLiteral("Cole"),
                              QStringLiteral("Dent"), QStringLiteral("Eton"),  QStringLiteral("Ford"),
                              QStringLiteral("Gray"), QStringLiteral("Hale")};

class KilledMailing : public bkpro2013test::PerPlayerMailing {
 protected:
  // The eight players, each with an address, in a pool saved in a folder of its own; mail goes
  // by SMTP to the server, in the settings the built program starts with.
  QString MakePool(int port) {
    QDir().mkpath(dir_.file(QStringLiteral("pools")));
    const QString file = OpenThreePlayerPool(QStringLiteral("pools/office.bk"), port);
    pool::State& p = pool::state();
    for (qsizetype n = p.PlayerCount; n < kEightPlayers.size(); ++n) {
      EXPECT_TRUE(pool::AddPlayerRow(p));
      p.Players.PlayersID.Set(p.PlayerCount, kEightPlayers[n]);
    }
    GiveAddresses();
    poolops::SavePool(QStringLiteral("NORMAL"));
    EXPECT_EQ(core::state().StepFailed, QStringLiteral("N"));
    bkpro2013test::StoreSettingsForBuiltManager();
    return file;
  }

  // Player Picks mailed, each player only his own: the players the list chose (all of them
  // when all is true), the message left as it stands.
  static QStringList MailingSteps(bool all) {
    QStringList steps = {QStringLiteral("menu MNU_Print_Player_Picks")};
    if (all) steps << QStringLiteral("click BUT_All");
    steps << QStringLiteral("selected PrintPicks") << QStringLiteral("click BUT_Ok") << QStringLiteral("click optOwnPicks")
          << QStringLiteral("click BUT_Ok") << QStringLiteral("text txtText Your picks.") << QStringLiteral("click BUT_Ok");
    return steps;
  }

  // How many messages each player had from the server's mails since the first-th.
  static QMap<QString, int> MailsEach(const testsupport::SmtpPeer& peer, size_t first) {
    QMap<QString, int> each;
    const std::vector<testsupport::SmtpPeer::Mail> mails = peer.Mails();
    for (size_t i = first; i < mails.size(); ++i) {
      for (const QString& player : kEightPlayers) {
        if (mails[i].To.contains(player.toLower() + QStringLiteral("@pool.example"))) ++each[player];
      }
    }
    return each;
  }
};

TEST_F(KilledMailing, OnlyThePlayerInDoubtIsMailedAgainAndTheOpenNamesHim) {
  testsupport::SmtpPeer peer;
  ASSERT_TRUE(peer.Started());
  const QString file = MakePool(peer.Port());
  const QString record = poolops::StoppedMailingPath(file);
  const QString log = dir_.file(QStringLiteral("filesteps.log"));
  // The mailing marks the pool changed (its Player Picks choice): closed without saving.
  const QStringList finish = {QStringLiteral("close frmMain"), QStringLiteral("box No"), QStringLiteral("closed")};

  // A whole mailing, its file steps in the pool's folder listed: the record is in place
  // before the first message, names the player whose message goes out, no longer waits for
  // him once it went, and is gone when the mailing ends.
  const QString pools = dir_.file(QStringLiteral("pools/"));
  const ManagerRun whole = RunBuiltManager(
      dir_.path(), file, MailingSteps(true) + QStringList{QStringLiteral("shows StatusPanel1 Player Picks sent to 8 players.")} + finish,
      bkpro2013test::FileSteps{pools, 0, testsupport::FileStepAction::Kill, log});
  ASSERT_EQ(whole.ExitCode, 0) << qPrintable(whole.Log.join('\n'));
  ASSERT_EQ(peer.Mails().size(), 8u);
  EXPECT_FALSE(QFile::exists(record));
  // Each write of the record puts its bytes on the disk before they take the old ones' place.
  QList<int> written;
  const QStringList steps = testsupport::FileStepsLogged(log);
  for (qsizetype n = 0; n < steps.size(); ++n) {
    if (steps[n].startsWith(QLatin1String("sync "))) written << static_cast<int>(n + 1);
  }
  ASSERT_EQ(written.size(), 2 * 8) << qPrintable(steps.join('\n'));
  EXPECT_EQ(steps.last(), QStringLiteral("unlink ") + record);

  // Killed as the record was to say that Baker's message went (its fifth write): the server
  // has it.
  const size_t before = peer.Mails().size();
  const ManagerRun killed = RunBuiltManager(dir_.path(), file, MailingSteps(true),
                                            bkpro2013test::FileSteps{pools, written[4], testsupport::FileStepAction::Kill, QString()});
  ASSERT_TRUE(killed.Killed) << qPrintable(killed.Log.join('\n'));
  ASSERT_EQ(peer.Mails().size() - before, 2u);

  // Started again: the open names Baker, the list chooses him and the six not yet mailed,
  // and the mailing reaches each of them once.
  const ManagerRun resumed = RunBuiltManager(
      dir_.path(), file,
      QStringList{QStringLiteral("box OK")} + MailingSteps(false) +
          QStringList{QStringLiteral("shows StatusPanel1 Player Picks sent to 7 players, 8 in all with the 1 mailed "
                                     "before the stop.")} +
          finish);
  EXPECT_EQ(resumed.ExitCode, 0) << qPrintable(resumed.Log.join('\n'));
  EXPECT_EQ(resumed.Log.filter(QStringLiteral("mailing")),
            QStringList{QStringLiteral("box Brackora Pro Message|The Player Picks mailing to each player alone ended with "
                                       "the program while the message to Baker was being sent, so Baker may have had it "
                                       "already.  Baker is chosen with the 6 players still to be mailed when the Player "
                                       "Picks list opens next.")});
  EXPECT_TRUE(resumed.Log.contains(QStringLiteral("selected PrintPicks Baker|Cole|Dent|Eton|Ford|Gray|Hale")))
      << qPrintable(resumed.Log.join('\n'));
  QMap<QString, int> expected;
  for (const QString& player : kEightPlayers) expected[player] = player == QLatin1String("Baker") ? 2 : 1;
  EXPECT_EQ(MailsEach(peer, before), expected);
  EXPECT_FALSE(QFile::exists(record));
}

}  // namespace

namespace {

// A mailing stopped at Cole's refused address, resumed by the built program with the server
// mended.
class RefusedAddressMailing : public KilledMailing {
 protected:
  // The stopped mailing's pool and record, kept so that each run starts from them; mail then
  // goes to the server at port.
  void StopAtCole(int port) {
    QDir().mkpath(dir_.file(QStringLiteral("pools")));
    file_ = StopAtRefusedCole(QStringLiteral("pools/office.bk"));
    ASSERT_EQ(Record().NotYetMailed, QStringList{QStringLiteral("Cole")});
    ASSERT_EQ(Record().MailedBefore, 2);
    core::AppSettings().SetValue(QStringLiteral("SMTP Port"), QString::number(port));
    bkpro2013test::StoreSettingsForBuiltManager();
    QDir().mkpath(dir_.file(QStringLiteral("kept")));
    for (const QString& path : {file_, poolops::StoppedMailingPath(file_)}) {
      ASSERT_TRUE(QFile::copy(path, dir_.file(QStringLiteral("kept/")) + QFileInfo(path).fileName()));
    }
  }
  // The pools' folder as the mailing stopped.
  void PutBackTheStop() {
    QDir pools(dir_.file(QStringLiteral("pools")));
    ASSERT_TRUE(pools.removeRecursively());
    QDir().mkpath(pools.path());
    for (const QString& name : QDir(dir_.file(QStringLiteral("kept"))).entryList(QDir::Files)) {
      ASSERT_TRUE(QFile::copy(dir_.file(QStringLiteral("kept/")) + name, pools.filePath(name)));
    }
  }
  // The record beside the pool as the built program left it (nothing waits when it is gone).
  poolops::StoppedMailing Record() const {
    const std::optional<QByteArray> body =
        core::UnsealSideFile(testsupport::ReadBytes(poolops::StoppedMailingPath(file_)));
    return body ? poolops::ParseStoppedMailing(*body) : poolops::StoppedMailing{};
  }
  // Player Picks mailed to the players the list chose, one of them: no choice of picks and no
  // message window, the compose window sent as it stands. The list is then opened once more,
  // its choice logged, and cancelled. With inDoubt the open's word on the message in doubt is
  // answered first.
  ManagerRun Resume(bool inDoubt, const std::optional<bkpro2013test::FileSteps>& steps = std::nullopt) {
    QStringList script;
    if (inDoubt) script << QStringLiteral("box OK");
    script << QStringLiteral("menu MNU_Print_Player_Picks") << QStringLiteral("selected PrintPicks")
           << QStringLiteral("click BUT_Ok") << QStringLiteral("click cmdSend")
           << QStringLiteral("menu MNU_Print_Player_Picks") << QStringLiteral("selected PrintPicks")
           << QStringLiteral("click BUT_Cancel") << QStringLiteral("close frmMain") << QStringLiteral("box No")
           << QStringLiteral("closed");
    return RunBuiltManager(dir_.path(), file_, script, steps);
  }
  QString file_;
};

// The one waiting player, mailed in a message of his own, is taken off the record once his
// message went: the record goes and the list chooses nobody again. Killed at each step of that
// resume's file work, the program started again mails him once more at most, and only when
// the record names his message as in doubt.
TEST_F(RefusedAddressMailing, TheOneWaitingPlayerMailedAloneIsTakenOffAlsoAfterAKill) {
  testsupport::SmtpPeer peer;
  ASSERT_TRUE(peer.Started());
  StopAtCole(peer.Port());
  const QString record = poolops::StoppedMailingPath(file_);
  const QByteArray stopped = testsupport::ReadBytes(record);
  const QString log = dir_.file(QStringLiteral("filesteps.log"));
  const QString pools = dir_.file(QStringLiteral("pools/"));

  const ManagerRun whole = Resume(false, bkpro2013test::FileSteps{pools, 0, testsupport::FileStepAction::Kill, log});
  ASSERT_EQ(whole.ExitCode, 0) << qPrintable(whole.Log.join('\n'));
  EXPECT_EQ(whole.Log.filter(QStringLiteral("selected PrintPicks")),
            (QStringList{QStringLiteral("selected PrintPicks Cole"), QStringLiteral("selected PrintPicks ")}));
  EXPECT_EQ(MailsEach(peer, 0), (QMap<QString, int>{{QStringLiteral("Cole"), 1}}));
  EXPECT_FALSE(QFile::exists(record)) << "Cole is still waiting after his message went";
  const QStringList steps = testsupport::FileStepsLogged(log);
  ASSERT_FALSE(steps.isEmpty());
  EXPECT_EQ(steps.last(), QStringLiteral("unlink ") + record);

  int inDoubtAfterAKill = 0;
  for (int stop = 1; stop <= steps.size(); ++stop) {
    SCOPED_TRACE(qPrintable(QStringLiteral("killed at %1").arg(steps[stop - 1])));
    PutBackTheStop();
    const size_t before = peer.Mails().size();
    const ManagerRun killed =
        Resume(false, bkpro2013test::FileSteps{pools, stop, testsupport::FileStepAction::Kill, {}});
    ASSERT_TRUE(killed.Killed) << qPrintable(killed.Log.join('\n'));
    const int mailedThen = MailsEach(peer, before).value(QStringLiteral("Cole"));
    EXPECT_LE(mailedThen, 1);
    if (!QFile::exists(record)) {
      EXPECT_EQ(mailedThen, 1);
      continue;
    }
    // Killed before the record changed: started again, the program resumes as above.
    if (mailedThen == 0 && testsupport::ReadBytes(record) == stopped) continue;
    const poolops::StoppedMailing left = Record();
    EXPECT_EQ(left.NotYetMailed, QStringList{QStringLiteral("Cole")});
    const bool inDoubt = left.Sending == QLatin1String("Cole");
    inDoubtAfterAKill += inDoubt ? 1 : 0;
    EXPECT_TRUE(inDoubt || mailedThen == 0) << "Cole had his message and still waits without a word";

    const size_t again = peer.Mails().size();
    const ManagerRun resumed = Resume(inDoubt);
    EXPECT_EQ(resumed.ExitCode, 0) << qPrintable(resumed.Log.join('\n'));
    EXPECT_EQ(resumed.Log.filter(QStringLiteral("may have had it")).size(), inDoubt ? 1 : 0);
    EXPECT_EQ(MailsEach(peer, again), (QMap<QString, int>{{QStringLiteral("Cole"), 1}}));
    EXPECT_FALSE(QFile::exists(record));
  }
  // Killed once his message went and before the record forgot him, he was named.
  EXPECT_GT(inDoubtAfterAKill, 0);
}

}  // namespace
