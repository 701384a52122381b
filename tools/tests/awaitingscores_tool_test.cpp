// A week judged against the spread whose games were played with scores, some of them then
// loaded back without their scores: those games await their scores. The standings leave them
// open, and so must the report headings' count of games, the player scenarios' gate and the
// games they play out, and the Player Scenarios report.
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>

#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

using tooltest::Pooltool;
using tooltest::ToolRun;

// A player's points as the standings give them, and his best and worst as the scenarios do.
struct Points {
  int Total = 0;
  int Possible = 0;
  int Best = -1;
  int Worst = -1;
};

class AwaitingScoresTool : public ::testing::Test {
 protected:
  // A week of the gridiron season (games 33..48) against the spread, four players with picks
  // of their own, played with scores through its one round.
  void SetUp() override {
    file_ = dir_.file(QStringLiteral("week.bk"));
    for (const QStringList& args : {QStringList{"new", file_, "--template", "401"},
                                    QStringList{"add-players", file_, "4", "--seed", "3"}}) {
      const ToolRun run = Pooltool(args);
      ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    pool::PoolImage image = tooltest::ReadPoolFile(file_);
    image.Setup.SetText(u"UsePointSpreads", QStringLiteral("Y"));
    for (int k = 1; k <= 16; ++k) image.Pairings.SetSpread(k % 2 == 0 ? 2 * k : 2 * k - 1, -0.5 - k % 7);
    ASSERT_NO_FATAL_FAILURE(tooltest::WritePoolFile(file_, image));
    const ToolRun play = Pooltool({"play", file_, "--through-round", "1", "--seed", "5"});
    ASSERT_EQ(play.exitCode, 0) << play.err.toStdString();
  }

  // The week's results loaded from a copy of the pool in which the games given lost their
  // scores and the games unplayed lost their results too, as the organiser's Update does.
  void LoadResults(std::initializer_list<int> withoutScores, std::initializer_list<int> unplayed = {}) {
    pool::PoolImage image = tooltest::ReadPoolFile(file_);
    for (const int game : withoutScores) image.Pairings.SetGameScores(game, QString(), QString());
    for (const int game : unplayed) {
      image.Pairings.SetGameScores(game, QString(), QString());
      image.Pairings.SetWinner(game, 16);
      image.Pairings.SetWinnerSpread(game, 16);
    }
    const QString source = dir_.file(QStringLiteral("source.bk"));
    ASSERT_NO_FATAL_FAILURE(tooltest::WritePoolFile(source, image));
    const ToolRun run = Pooltool({"load-pairings", file_, source, "--results"});
    ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    const pool::PairingsRecord loaded = tooltest::ReadPoolFile(file_).Pairings;
    for (const int game : withoutScores) {
      ASSERT_NE(loaded.Winner(game), 16) << game;
      ASSERT_EQ(loaded.WinnerSpread(game), 16) << game;
    }
  }

  // Each player's standings, by id.
  QMap<QString, Points> Standings() const {
    const ToolRun run = Pooltool({"standings", file_});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QMap<QString, Points> points;
    for (const QString& line : run.lines.mid(1)) {
      const QStringList cells = line.split(QLatin1Char('|'));
      if (cells.size() > 7) points[cells[1].trimmed()] = {cells[6].trimmed().toInt(), cells[7].trimmed().toInt()};
    }
    return points;
  }

  // The scenarios' count line, each player's best and worst points put beside his standings.
  QString Scenarios(QMap<QString, Points>& points) const {
    const ToolRun run = Pooltool({"scenarios", file_});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    for (const QString& line : run.lines.mid(3)) {
      const QStringList cells = line.split(QLatin1Char('|'));
      if (cells.size() < 8 || !points.contains(cells[1].trimmed())) continue;
      Points& p = points[cells[1].trimmed()];
      p.Best = cells[5].trimmed().toInt();
      p.Worst = cells[7].trimmed().toInt();
    }
    return run.lines.value(0);
  }

  // The status after the title of the Current Standings page.
  QString StandingsHeading() const {
    const ToolRun run = Pooltool({"report", file_, "ST", "--kind", "C", "-o", dir_.file(QStringLiteral("out"))});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString page =
        QString::fromLatin1(testsupport::ReadBytes(dir_.file(QStringLiteral("out/currentstandings.html"))));
    const qsizetype at = page.indexOf(QStringLiteral("(Week 1 - "));
    return at < 0 ? page : page.mid(at, page.indexOf(QLatin1Char(')'), at) - at + 1);
  }

  // The open games each player picked are his only points still to come: the scenarios of
  // those games give his best when he wins them all, his worst when he loses them all.
  static void ExpectEveryOpenGamePlayedOut(const QMap<QString, Points>& points, int open) {
    ASSERT_EQ(points.size(), 4);
    for (auto it = points.begin(); it != points.end(); ++it) {
      SCOPED_TRACE(it.key().toStdString());
      EXPECT_EQ(it->Possible, it->Total + open);
      EXPECT_EQ(it->Best, it->Possible);
      EXPECT_EQ(it->Worst, it->Total);
    }
  }

  testsupport::TempDir dir_;
  QString file_;
};

TEST_F(AwaitingScoresTool, GamesAwaitingTheirScoresAreOpenInTheHeadingsAndTheScenarios) {
  ASSERT_NO_FATAL_FAILURE(LoadResults({35, 40, 46}));
  QMap<QString, Points> points = Standings();
  EXPECT_EQ(StandingsHeading(), QStringLiteral("(Week 1 - 13 of 16 Games Complete)"));
  EXPECT_EQ(Scenarios(points), QStringLiteral("scenarios: 8"));
  ExpectEveryOpenGamePlayedOut(points, 3);

  const QString out = dir_.file(QStringLiteral("scenarios"));
  const ToolRun report = Pooltool({"report", file_, "BF", "-o", out});
  EXPECT_EQ(report.exitCode, 0) << report.err.toStdString();
  EXPECT_TRUE(QFile::exists(out + QStringLiteral("/playerscenarios.html")));
}

// One game not played beside one played without its scores: both are open.
TEST_F(AwaitingScoresTool, AnUnplayedGameAndOneAwaitingItsScoresArePlayedOutTogether) {
  ASSERT_NO_FATAL_FAILURE(LoadResults({44}, {38}));
  QMap<QString, Points> points = Standings();
  EXPECT_EQ(StandingsHeading(), QStringLiteral("(Week 1 - 14 of 16 Games Complete)"));
  EXPECT_EQ(Scenarios(points), QStringLiteral("scenarios: 4"));
  ExpectEveryOpenGamePlayedOut(points, 2);
}

// Every game awaiting its scores: none is complete, and the Player Scenarios report says why
// it cannot be made and ends in failure, its page not written.
TEST_F(AwaitingScoresTool, AWeekWhoseGamesAllAwaitTheirScoresHasNotStarted) {
  ASSERT_NO_FATAL_FAILURE(LoadResults({33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48}));
  EXPECT_EQ(StandingsHeading(), QStringLiteral("(Week 1 - No Games Played)"));
  QMap<QString, Points> points = Standings();
  EXPECT_EQ(Scenarios(points), QStringLiteral("scenarios: unavailable (more than 15 games left in the round, or none)"));

  const QString out = dir_.file(QStringLiteral("scenarios"));
  const ToolRun report = Pooltool({"report", file_, "BF", "-o", out});
  EXPECT_EQ(report.exitCode, 1);
  EXPECT_EQ(report.err.trimmed(), QStringLiteral("The Player Scenarios report is not available until there are 15 "
                                                 "games or less remaining to be played.."));
  EXPECT_FALSE(QFile::exists(out + QStringLiteral("/playerscenarios.html")));
}

}  // namespace
