// A player's confidence points entered in the built pool manager as an organiser enters them:
// a value another game holds typed into a Points cell, committed by Return or by a click on
// another cell, and the question about it answered Yes (corrected) or No (kept). The question
// comes once an edit, the window and the program stay up, and what was entered is saved.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

#include "core/state.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "programs/bkpro2013/tests/builtmanager.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "tests/support/support.h"

namespace {

constexpr int kGames = 16;  // a head-to-head week of 32 teams
constexpr int kPlayers = 10;

// Player p's points on game g: 1 to 16, each once, turned by p so that each player's are his own.
int PointsOf(int player, int game) { return (game - 1 + 3 * player) % kGames + 1; }

class BuiltConfidence : public bkpro2013test::Wiring {
 protected:
  void SetUp() override {
    Wiring::SetUp();
    bkpro2013test::StoreSettingsForBuiltManager();
    pool_ = dir_.file(QStringLiteral("h.bk"));
    for (const QStringList& args :
         {QStringList{"new", pool_, "--template", "401"}, QStringList{"add-players", pool_, "10", "--seed", "9"},
          QStringList{"play", pool_, "--through-round", "1", "--seed", "4"}}) {
      QProcess tool;
      tool.start(testsupport::PoolToolPath(), args);
      ASSERT_TRUE(tool.waitForFinished(60000) && tool.exitCode() == 0)
          << args.join(' ').toStdString() << ": " << tool.readAllStandardError().toStdString();
    }
    // Confidence on, as the new pool wizard sets it, and each player's points his own.
    poolops::OpenPool(pool_);
    ASSERT_EQ(core::state().StepFailed, QStringLiteral("N"));
    pool::State& p = pool::state();
    ASSERT_EQ(p.PlayerCount, kPlayers);
    ASSERT_EQ(p.Setup.NumberOfTeamsPlaying() / 2, kGames);
    p.Setup.SetText(u"ConfidenceScoring", QStringLiteral("Y"));
    for (int player = 1; player <= kPlayers; ++player) {
      for (int game = 1; game <= kGames; ++game) {
        pool::SetConfidencePoints(p, QStringLiteral("ARRAY"), game, PointsOf(player, game), player);
      }
    }
    poolops::SavePool(QStringLiteral("NORMAL"));
    ASSERT_EQ(core::state().StepFailed, QStringLiteral("N"));
  }

  static QString Shot(const QString& name) {
    const QString folder = testsupport::BuildDir() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    return QStringLiteral("shot FlexList %1/%2.png").arg(folder, name);
  }

  QString pool_;
};

const QString kRepeat =
    QStringLiteral("box Confidence Error|You have entered a point that is already being used.  Would you like to correct "
                   "it now?");

TEST_F(BuiltConfidence, ARepeatedValueIsAskedAboutOnceAndEitherAnswerKeepsTheWork) {
  // Game 3 is given game 1's points, answered Yes and corrected back to its own; game 5 is
  // given the points of a later game, answered No and kept.
  const QString first = QString::number(PointsOf(1, 1));
  const QString own = QString::number(PointsOf(1, 3));
  const int kept = PointsOf(1, 10);
  const struct Case {
    const char* Name;
    // How an edit is committed: the key, or a click on the cell of another game (its row).
    QStringList (*Commit)(int otherRow);
  } kCases[] = {
      {"by keys", [](int) { return QStringList{QStringLiteral("press FlexList Return")}; }},
      {"by clicks", [](int otherRow) { return QStringList{QStringLiteral("cell FlexList %1 1").arg(otherRow)}; }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    const QString name = QString::fromLatin1(c.Name).replace(' ', '_');
    QStringList steps = {QStringLiteral("node tvPlayerView Player 0001"), QStringLiteral("click BUT_Confidence"),
                         QStringLiteral("wait FlexList"), QStringLiteral("cell FlexList 2 1"),
                         QStringLiteral("type FlexList ") + first};
    steps << c.Commit(7) << QStringLiteral("box Yes") << QStringLiteral("press FlexList Backspace")
          << QStringLiteral("type FlexList ") + own << c.Commit(8)
          << QStringLiteral("cell FlexList 4 1") << QStringLiteral("type FlexList %1").arg(kept) << c.Commit(11)
          << QStringLiteral("box No") << QStringLiteral("cells FlexList 1")
          << Shot(QStringLiteral("confidence_repeat_kept_") + name) << QStringLiteral("click BUT_Ok")
          << QStringLiteral("box No")  // the range question: game 5's own points are now used by none
          << QStringLiteral("wait frmMain") << QStringLiteral("menu MNU_Game_Save") << QStringLiteral("wait frmMain")
          << QStringLiteral("close frmMain") << QStringLiteral("closed");
    const bkpro2013test::ManagerRun run = bkpro2013test::RunBuiltManager(dir_.path(), pool_, steps);
    const std::string log = run.Log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(run.ExitCode, 0) << log;
    if (run.ExitCode != 0) continue;
    EXPECT_EQ(run.Log.filter(QStringLiteral("box ")).size(), 3) << log;
    EXPECT_EQ(run.Log.filter(kRepeat).size(), 2) << "one question an edit\n" << log;

    QStringList shown;
    for (int game = 1; game <= kGames; ++game) shown << QString::number(game == 5 ? kept : PointsOf(1, game));
    EXPECT_TRUE(run.Log.contains(QStringLiteral("cells FlexList ") + shown.join('|'))) << log;

    // Saved: game 5 holds what was typed, every other value as it was, every other player's too.
    poolops::OpenPool(pool_);
    ASSERT_EQ(core::state().StepFailed, QStringLiteral("N"));
    const pool::State& p = pool::state();
    for (int player = 1; player <= kPlayers; ++player) {
      for (int game = 1; game <= kGames; ++game) {
        const int expected = player == 1 && game == 5 ? kept : PointsOf(player, game);
        EXPECT_EQ(pool::GetConfidencePoints(p, QStringLiteral("ARRAY"), game, player), expected)
            << "player " << player << ", game " << game;
      }
    }
    // The next case starts from the points as they were.
    pool::SetConfidencePoints(pool::state(), QStringLiteral("ARRAY"), 5, PointsOf(1, 5), 1);
    poolops::SavePool(QStringLiteral("NORMAL"));
  }
}

}  // namespace
