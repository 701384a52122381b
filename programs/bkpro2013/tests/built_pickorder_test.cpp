// Remote > Load Remote Picks in the built pool manager with several pick files chosen at once,
// each saved by the built players' program at a time of its own: a player's files are taken
// in the order he saved them, whatever order they are chosen in, so that under every
// duplicate setting his newest entry is the one on file (a skip setting keeps his first).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "collect/pickfiles.h"
#include "pool/pickfile.h"
#include "pool/poolfile.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "programs/bkpro2013/tests/builtmanager.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "tests/support/support.h"

namespace {

using bkpro2013test::ManagerRun;
using bkpro2013test::RunBuiltManager;

// One entry a player saves in his program: who, when its clock says it is, the file's name
// in the manager's documents folder, and what tells it apart.
struct Saved {
  const char* Player;
  const char* At;  // "yyyy-MM-dd hh:mm:ss"
  const char* File;
  int TieBreaker;
};

// Dana's newer entry under the lower name and chosen first; Eli's chosen in the order saved.
const Saved kSaved[] = {{"Dana", "2026-12-18 09:17:14", "dana1.bkp", 152},
                        {"Dana", "2026-12-18 09:15:53", "dana2.bkp", 131},
                        {"Eli", "2026-12-18 09:16:20", "eli1.bkp", 97},
                        {"Eli", "2026-12-18 09:18:05", "eli2.bkp", 118}};

class BuiltPickOrder : public bkpro2013test::Wiring {
 protected:
  // A 64-team pool, every pairing entered, its copy in a players' folder beside the built
  // players' program.
  void SetUp() override {
    Wiring::SetUp();
    if (testsupport::FakeTimePath().isEmpty()) GTEST_SKIP() << "faketime is not installed";
    pool_ = OpenNewPool(QStringLiteral("office.bk"));
    pool::State& p = pool::state();
    p.Setup.SetText(u"Contact_Name", QStringLiteral("Pat Admin"));
    p.Setup.SetText(u"Tourney_Name", QStringLiteral("Office Pool"));
    p.Setup.SetInt(u"TieBreak1", 1);
    p.Setup.SetInt(u"BreakTies", 0);
    for (int slot = 1; slot <= 64; ++slot) {
      p.Pairings.SetSlotName(slot, QStringLiteral("Team %1").arg(slot, 2, 10, QLatin1Char('0')));
    }
    poolops::SavePool(QStringLiteral("NORMAL"));
    ASSERT_EQ(core::state().StepFailed, QStringLiteral("N"));
    players_ = dir_.file(QStringLiteral("players"));
    ASSERT_TRUE(QDir().mkpath(players_));
    const QString built = testsupport::BinDir() + QStringLiteral("/remote/");
    ASSERT_TRUE(QFile::copy(built + QStringLiteral("bkremote"), players_ + QStringLiteral("/bkremote")));
    ASSERT_TRUE(QFile::link(built + QStringLiteral("images"), players_ + QStringLiteral("/images")));
    ASSERT_TRUE(QFile::copy(pool_, players_ + QStringLiteral("/tourney.bkr")));
    documents_ = qEnvironmentVariable("HOME") + QStringLiteral("/Documents");
    ASSERT_TRUE(QDir().mkpath(documents_));
    bkpro2013test::StoreSettingsForBuiltManager();
  }

  // The players' program on the pool copy with its clock stopped at the entry's time: the
  // wizard walked from the welcome page to Save Entry, the file named, the program left.
  void SaveEntry(const Saved& s) {
    QStringList steps = {QStringLiteral("release GoName(2)"), QStringLiteral("wait PickWiz"),
                         QStringLiteral("click BUT_Next"), QStringLiteral("text PlayerID ") + QLatin1String(s.Player),
                         QStringLiteral("click BUT_Next")};
    for (int page = 3; page <= 14; ++page) steps << QStringLiteral("picks") << QStringLiteral("click BUT_Next");
    steps << QStringLiteral("text TotalPoints %1").arg(s.TieBreaker) << QStringLiteral("click BUT_Next")
          << QStringLiteral("shows BUT_Next Save Entry")
          << QStringLiteral("text TXT_SaveFile ") + documents_ + QLatin1Char('/') + QLatin1String(s.File)
          << QStringLiteral("click BUT_Next") << QStringLiteral("box OK")  // saved
          << QStringLiteral("box OK")                                       // no browser offscreen
          << QStringLiteral("wait BKNET") << QStringLiteral("release GoName(9)") << QStringLiteral("closed");
    const bkpro2013test::PlayersRun run = bkpro2013test::RunPlayersProgram(
        dir_.path(), players_, {players_ + QStringLiteral("/tourney.bkr")}, steps, QLatin1String(s.At));
    ASSERT_EQ(run.Error, QProcess::UnknownError) << "the players' program did not start";
    ASSERT_EQ(run.ExitCode, 0) << qPrintable(run.Log.join('\n'));
  }

  QString pool_;
  QString players_;
  QString documents_;
};

TEST_F(BuiltPickOrder, APlayersNewestEntryStaysOnFileUnderEveryDuplicateSetting) {
  QMap<QString, QByteArray> saved;
  for (const Saved& s : kSaved) {
    ASSERT_NO_FATAL_FAILURE(SaveEntry(s));
    const QString path = documents_ + QLatin1Char('/') + QLatin1String(s.File);
    saved[path] = testsupport::ReadBytes(path);
    // The time the players' program saved it, as its header holds it.
    pool::PickFileHeader header;
    ASSERT_TRUE(collect::ReadPickHeader(saved[path], header).ok()) << s.File;
    const QDateTime at = QDateTime::fromString(QLatin1String(s.At), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    EXPECT_EQ(collect::PickSavedAt(header), at) << s.File;
  }
  const QByteArray opened = testsupport::ReadBytes(pool_);

  const struct Case {
    const char* name;
    int duplicateAction;
    int asked;      // Duplicate Found, once for each player's second file, answered Update
    int danas, elis;  // the tie breakers on file at the end
    int loaded;
  } kCases[] = {
      {"0 only warn if picks exist, if not update", 0, 2, 152, 118, 4},
      {"1 only warn if picks exist, if not skip", 1, 2, 152, 118, 4},
      {"2 always warn", 2, 2, 152, 118, 4},
      {"3 always skip: each player's first entry stays", 3, 0, 131, 97, 2},
      {"4 always update", 4, 0, 152, 118, 4},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    testsupport::WriteBytes(pool_, opened);
    for (auto it = saved.cbegin(); it != saved.cend(); ++it) testsupport::WriteBytes(it.key(), it.value());
    pool::state().PoolChanged = QStringLiteral("N");
    poolops::OpenPool(pool_);
    pool::state().Setup.SetInt(u"DuplicateAction", c.duplicateAction);
    poolops::SavePool(QStringLiteral("NORMAL"));
    ASSERT_EQ(core::state().StepFailed, QStringLiteral("N"));

    QStringList steps = {QStringLiteral("menu Deploy_Load_Picks"), QStringLiteral("filled treeView"),
                         QStringLiteral("text fileNameEdit \"dana1.bkp\" \"dana2.bkp\" \"eli1.bkp\" \"eli2.bkp\""),
                         QStringLiteral("key fileNameEdit Return")};
    for (int n = 0; n < c.asked; ++n) {
      steps << QStringLiteral("title LAB_Submitted") << QStringLiteral("label LAB_Submitted")
            << QStringLiteral("click BUT_AddUpdate");
    }
    steps << QStringLiteral("box OK") << QStringLiteral("menu MNU_Game_Save") << QStringLiteral("close frmMain")
          << QStringLiteral("closed");
    const ManagerRun run = RunBuiltManager(dir_.path(), pool_, steps);
    const QString said = run.Log.join('\n');
    ASSERT_EQ(run.ExitCode, 0) << qPrintable(said);
    EXPECT_EQ(run.Log.filter(QStringLiteral("title Duplicate Found")).size(), c.asked) << qPrintable(said);
    EXPECT_EQ(said.count(QStringLiteral("This entry is newer than the player on file.")), c.asked) << qPrintable(said);
    EXPECT_FALSE(said.contains(QStringLiteral("older"))) << qPrintable(said);
    EXPECT_TRUE(said.contains(QStringLiteral("box Brackora Pro Message|The picks for %1 remote players have been "
                                             "successfully loaded.")
                                  .arg(c.loaded)))
        << qPrintable(said);

    pool::state().PoolChanged = QStringLiteral("N");
    poolops::OpenPool(pool_);
    ASSERT_EQ(core::state().StepFailed, QStringLiteral("N"));
    QMap<QString, int> onFile;
    const pool::State& p = pool::state();
    for (int row = 1; row <= p.PlayerCount; ++row) {
      onFile[p.Players.PlayersID[row].trimmed()] = p.Players.PlayersTieBreaker[row];
    }
    EXPECT_EQ(onFile, (QMap<QString, int>{{"Able", 0}, {"Baker", 0}, {"Dana", c.danas}, {"Eli", c.elis}}));
  }
}

}  // namespace
