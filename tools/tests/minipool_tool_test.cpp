// pooltool minipool: the wizard's mini pool written from a pool file, which stays as it was.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "bracket/geometry.h"
#include "pool/poolfile.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

using tooltest::Pooltool;
using tooltest::ReadPoolFile;
using tooltest::ToolRun;

class MiniPoolToolTest : public ::testing::Test {
 protected:
  // The pool of three players with that many rounds played, made once for every case.
  void Make(int rounds) {
    QList<QStringList> steps;
    for (const int played : {0, 2}) {
      const QString file = QStringLiteral("round%1.bk").arg(played);
      steps << QStringList{"new", file, "--template", "1", "--name", "Office"}
            << QStringList{"add-players", file, "3", "--seed", "2"}
            << QStringList{"play", file, "--through-round", QString::number(played), "--seed", "1"};
    }
    path = dir.file(QStringLiteral("round%1.bk").arg(rounds));
    ASSERT_TRUE(tooltest::SharedPoolsFrom("minipool tool", steps, {QFileInfo(path).fileName()}, dir.path()));
    before = testsupport::ReadBytes(path);
  }

  testsupport::TempDir dir;
  QString path;
  const QString out = dir.file(QStringLiteral("mini.bk"));
  QByteArray before;
};

TEST_F(MiniPoolToolTest, SecondChanceAfterTwoRounds) {
  Make(2);
  const ToolRun run = Pooltool({"minipool", path, out});
  ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
  EXPECT_EQ(QFileInfo(out).size(), 45000);
  EXPECT_EQ(testsupport::ReadBytes(path), before);
  const pool::PoolImage image = ReadPoolFile(out);
  EXPECT_EQ(image.Setup.Int(u"TemplateType"), 3);
  EXPECT_EQ(image.Setup.Int(u"NumberOfTeams"), 16);
  EXPECT_TRUE(image.Setup.Text(u"Round2_Name").trimmed().isEmpty());
  EXPECT_EQ(image.Setup.Text(u"Round3_Name").trimmed(), "Round of 16");
  EXPECT_EQ(image.Setup.Int(u"DBPoolID"), 0);
  EXPECT_TRUE(image.Setup.Text(u"ReportDefaultDir").trimmed().endsWith("/16"));
  EXPECT_TRUE(image.Players.isEmpty());
}

TEST_F(MiniPoolToolTest, RepickCarriesEveryPlayer) {
  Make(2);
  const ToolRun run = Pooltool({"minipool", path, out, "--repick"});
  ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
  EXPECT_EQ(QFileInfo(out).size(), 45000 + 3 * 3000);
  EXPECT_EQ(testsupport::ReadBytes(path), before);
  const pool::PoolImage image = ReadPoolFile(out);
  EXPECT_EQ(image.Players.size(), 3);
  EXPECT_EQ(image.Setup.Int(u"GamesPlayedSoFar"), 48);
}

TEST_F(MiniPoolToolTest, NothingDecidedWritesNothing) {
  Make(0);
  const ToolRun run = Pooltool({"minipool", path, out});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.out.contains("is only available after the completion of a full round.")) << run.out.toStdString();
  EXPECT_FALSE(QFileInfo::exists(out));
  EXPECT_EQ(testsupport::ReadBytes(path), before);
}

// Four players of a bracket pool two rounds in, and of a head-to-head season's week just
// played, each with picks, a tie breaker, confidence values, survivor picks, totals and
// information of his own.
class CarriedPlayersTest : public ::testing::Test {
 protected:
  static constexpr int kPlayers = 4;

  // The bracket pool two rounds in and the season's week just played, made once for every
  // case.
  void SetUp() override {
    QList<QStringList> steps;
    const struct {
      const char* file;
      const char* id;
      const char* rounds;
    } kPools[] = {{"bracket.bk", "1", "2"}, {"week.bk", "405", "1"}};
    for (const auto& made : kPools) {
      steps << QStringList{"new", made.file, "--template", made.id, "--name", "Office"}
            << QStringList{"add-players", made.file, "4", "--seed", "3"}
            << QStringList{"play", made.file, "--through-round", made.rounds, "--seed", "1"};
    }
    ASSERT_TRUE(tooltest::SharedPoolsFrom("minipool carried players", steps, {"bracket.bk", "week.bk"}, dir.path()));
  }

  // The pool file name.bk, its players given values of their own, made a survivor pool where
  // asked.
  QString Make(const QString& name, bool survivor) {
    const QString path = dir.file(name + QStringLiteral(".bk"));
    pool::PoolImage image = ReadPoolFile(path);
    EXPECT_EQ(image.Players.size(), kPlayers);
    if (survivor) {
      // As the tournament type window makes it one: standard scoring, ties left standing; a
      // survivor's team is named by its short name.
      for (int slot = 1; slot <= 64; ++slot) image.Pairings.SetShortName(slot, QStringLiteral("T%1").arg(slot));
      image.Setup.SetText(u"SurvivorPool", QStringLiteral("Y"));
      for (const char16_t* off : {u"SeedScoring", u"ConfidenceScoring", u"UnderdogScoring"}) image.Setup.SetText(off, QStringLiteral("N"));
      image.Setup.SetInt(u"BreakTies", 1);
      for (const char16_t* breaker : {u"TieBreak1", u"TieBreak2", u"TieBreak3"}) image.Setup.SetInt(breaker, 0);
    }
    const int weeksDone = image.Setup.Int(u"SeasonCounter");
    const auto [weekFirst, weekLast] = WeekGames(image.Setup);
    for (int n = 1; n <= image.Players.size(); ++n) {
      pool::PlayerRecord& r = image.Players[n - 1];
      r.SetText(u"PlayerInfo1", QStringLiteral("Dept %1").arg(n));
      r.SetText(u"PlayerComment", QStringLiteral("Comment %1").arg(n));
      r.SetInt(u"Tie_Breaker", 120 + 11 * n);
      for (int slot = 1; slot <= 32; ++slot) r.SetInt(QStringLiteral("Confidence%1").arg(slot), (slot + n) % 32 + 1);
      r.SetInt(u"StandardPointAdjust", 5 * n);
      r.SetInt(u"SeasonStandardPoints", 30 + n, 1);
      for (int period = 1; period <= weeksDone; ++period) {
        r.SetText(u"SurvivorPicks", QStringLiteral("%1%2").arg(QChar(u'A' + n)).arg(period), period);
        r.SetText(u"SurvivorWinLoss", QStringLiteral("W"), period);
      }
      // A survivor takes one team a week: each player another game's upper team.
      if (survivor) {
        for (int game = weekFirst; game <= weekLast; ++game) r.SetPick(game, bracket::NotPlayedCode(game));
        r.SetPick(weekFirst + n - 1, bracket::PositionsCovered(weekFirst + n - 1).first);
      }
    }
    tooltest::WritePoolFile(path, image);
    return path;
  }

  // The first and last game of the head-to-head week; player n took a team in the n-th.
  static std::pair<int, int> WeekGames(const pool::SetupRecord& setup) {
    return bracket::HeadToHeadSummaryGames(setup.NumberOfTeams(), setup.NumberOfTeamsPlaying());
  }

  testsupport::TempDir dir;
};

TEST_F(CarriedPlayersTest, EachStartsFromTheMiniPoolsResultsWithTotalsOfHisOwn) {
  const struct {
    const char* name;
    const char* pool;
    bool survivor;
    bool roundsCarried;  // a bracket repick: each player's correct picks of the rounds played
    QStringList flags;
  } kCases[] = {
      {"2nd chance", "bracket", false, false, {"--carry"}},
      {"bracket repick", "bracket", false, true, {"--repick", "--carry"}},
      {"head-to-head survivor week", "week", true, false, {"--repick", "--carry"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const QString path = Make(QLatin1String(c.pool), c.survivor);
    const pool::PoolImage open = ReadPoolFile(path);
    const QByteArray before = testsupport::ReadBytes(path);
    const QString out = dir.file(QStringLiteral("mini.bk"));
    QFile::remove(out);
    const ToolRun run = Pooltool(QStringList{"minipool", path, out} + c.flags);
    ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_EQ(testsupport::ReadBytes(path), before);
    const pool::PoolImage mini = ReadPoolFile(out);
    ASSERT_EQ(mini.Players.size(), kPlayers);
    int openGames = 0;
    for (int game = 1; game <= 63; ++game) openGames += mini.Pairings.Winner(game) == bracket::NotPlayedCode(game);
    EXPECT_GT(openGames, 0);
    for (int n = 1; n <= kPlayers; ++n) {
      SCOPED_TRACE(n);
      const pool::PlayerRecord& was = open.Players[n - 1];
      const pool::PlayerRecord& r = mini.Players[n - 1];
      int differing = 0;
      for (int game = 1; game <= 63; ++game) differing += r.Pick(game) != mini.Pairings.Winner(game);
      EXPECT_EQ(differing, 0);
      EXPECT_EQ(r.Tie_Breaker(), mini.Pairings.Int(u"Championship_Points"));
      for (int slot = 1; slot <= 32; ++slot) EXPECT_EQ(r.Int(QStringLiteral("Confidence%1").arg(slot)), 0);
      EXPECT_TRUE(r.Text(u"PlayerComment").trimmed().isEmpty());
      for (const char16_t* own : {u"PlayerID", u"PlayerInfo1", u"StandardPointAdjust"}) {
        EXPECT_EQ(r.Value(own), was.Value(own)) << QString::fromUtf16(own).toStdString();
      }
      EXPECT_EQ(r.Int(u"SeasonStandardPoints", 1), was.Int(u"SeasonStandardPoints", 1));
      for (int period = 1; period <= open.Setup.Int(u"SeasonCounter"); ++period) {
        EXPECT_EQ(r.Text(u"SurvivorPicks", period), was.Text(u"SurvivorPicks", period));
      }
      if (c.roundsCarried) {
        int correct[2] = {0, 0};
        for (int game = 1; game <= 48; ++game) correct[game > 32] += was.Pick(game) == open.Pairings.Winner(game);
        EXPECT_EQ(r.Int(u"RBRRound1Correct"), correct[0]);
        EXPECT_EQ(r.Int(u"RBRRound2Correct"), correct[1]);
      }
      // The week just played adds the team he took that week.
      if (c.survivor) {
        const int game = WeekGames(open.Setup).first + n - 1;
        const QString taken = open.Pairings.ShortName(16 * (bracket::GameRegion(game) - 1) + was.Pick(game) + 1);
        EXPECT_EQ(r.Text(u"SurvivorPicks", mini.Setup.Int(u"SeasonCounter")), taken);
      }
    }
    // Next week's pool holds no picks of anyone's, so it takes its pairings.
    if (c.survivor) {
      const ToolRun load = Pooltool({"load-pairings", out, path});
      EXPECT_EQ(load.exitCode, 0) << load.out.toStdString() << load.err.toStdString();
    }
  }
}

}  // namespace
