// A Player Picks mailing to each player alone in the built pool manager, stopped by a kill
// as the program brings the record beside the pool up to date after a message, and resumed
// in the program started again, against a real SMTP server: nobody is mailed twice but the
// one player whose message was in doubt, and the open names him.
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>

#include "core/settings.h"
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
