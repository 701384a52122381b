// Results against the spread stored by the tool's roads: a results load and play. A game
// stored without scores is not played against the spread, and the standings count only the
// games whose scores and spreads decide them.
#include <gtest/gtest.h>

#include <QFile>

#include "tests/support/storedresults.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

using tooltest::Pooltool;

class SpreadResultsTool : public ::testing::Test {
 protected:
  // A week of the gridiron season (game 32+k pairs positions 4(k-1) and 4(k-1)+2) with four
  // players, each with seeded picks of his own.
  QString Played(const char* name) {
    const QString file = dir_.file(QLatin1String(name));
    for (const QStringList& args : {QStringList{"new", file, "--template", "401"},
                                    QStringList{"add-players", file, "4", "--seed", "3"}}) {
      const tooltest::ToolRun run = Pooltool(args);
      EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    return file;
  }

  // Each player's won-lost record as `pooltool standings` prints it, by player id.
  static QMap<QString, QString> WonLost(const QString& file) {
    const tooltest::ToolRun run = Pooltool({"standings", file});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QMap<QString, QString> records;
    for (const QString& line : run.lines.mid(1)) {
      const QStringList cells = line.split(QLatin1Char('|'));
      if (cells.size() > 9) records.insert(cells[1].trimmed(), cells[9].trimmed());
    }
    return records;
  }

  testsupport::TempDir dir_;
};

// Winners played without scores, then the pool turned against the spread, two games given
// scores, and its results loaded from a copy of itself (the organiser's Update).
TEST_F(SpreadResultsTool, AResultsLoadJudgesOnlyTheScoredGamesAgainstTheSpread) {
  const QString file = Played("week.bk");
  ASSERT_EQ(Pooltool({"play", file, "--through-round", "1", "--seed", "5"}).exitCode, 0);
  pool::PoolImage image = tooltest::ReadPoolFile(file);
  pool::PairingsRecord& p = image.Pairings;
  image.Setup.SetText(u"UsePointSpreads", QStringLiteral("Y"));
  // Game 33 (k = 1): its winner the favourite by 3. Game 34 (k = 2): won 24-20 as a
  // favourite by 7, so the underdog covers. Game 35 (k = 3): won 30-10 as a favourite by 3.5.
  const auto upperWon = [&](int game) { return p.Winner(game) == 4 * (game - 33); };
  const auto favourite = [&](int game, double spread) {
    const int k = game - 32;
    p.SetSpread(upperWon(game) ? 2 * k - 1 : 2 * k, spread);
  };
  const auto scores = [&](int game, const char* winner, const char* loser) {
    p.SetGameScores(game, QLatin1String(upperWon(game) ? winner : loser), QLatin1String(upperWon(game) ? loser : winner));
  };
  favourite(33, -3);
  favourite(34, -7);
  scores(34, "24", "20");
  favourite(35, -3.5);
  scores(35, "30", "10");
  ASSERT_NO_FATAL_FAILURE(tooltest::WritePoolFile(file, image));
  const QString source = dir_.file(QStringLiteral("source.bk"));
  ASSERT_TRUE(QFile::copy(file, source));

  const tooltest::ToolRun run = Pooltool({"load-pairings", file, source, "--results"});
  ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
  EXPECT_EQ(testsupport::CheckStoredResults(file), QStringList());

  const pool::PoolImage loaded = tooltest::ReadPoolFile(file);
  const pool::PairingsRecord& q = loaded.Pairings;
  const auto loser = [&](int game) { return q.Winner(game) == 4 * (game - 33) ? q.Winner(game) + 2 : q.Winner(game) - 2; };
  for (int game = 33; game <= 48; ++game) {
    SCOPED_TRACE(game);
    const int against = game == 34 ? loser(34) : game == 35 ? q.Winner(35) : 16;
    EXPECT_EQ(q.WinnerSpread(game), against);
  }
  // Two games decided against the spread: a player's record is what he picked in them.
  for (int player = 1; player <= 4; ++player) {
    const pool::PlayerRecord& r = loaded.Players[player - 1];
    const int right = (r.Pick(34) == loser(34) ? 1 : 0) + (r.Pick(35) == q.Winner(35) ? 1 : 0);
    const int wrong = (r.Pick(34) == q.Winner(34) ? 1 : 0) + (r.Pick(35) == loser(35) ? 1 : 0);
    const QString id = r.PlayerID().trimmed();
    EXPECT_EQ(WonLost(file).value(id), QStringLiteral("%1-%2").arg(right).arg(wrong)) << id.toStdString();
  }
}

// In a pool judged against the spread, play draws each game's scores; its results against
// the spread are what the scores and spreads give, and the standings count them.
TEST_F(SpreadResultsTool, PlayInASpreadPoolScoresEveryGameItDecides) {
  const QString file = Played("week.bk");
  pool::PoolImage image = tooltest::ReadPoolFile(file);
  image.Setup.SetText(u"UsePointSpreads", QStringLiteral("Y"));
  for (int k = 1; k <= 16; ++k) image.Pairings.SetSpread(k % 2 == 0 ? 2 * k : 2 * k - 1, -0.5 - k % 7);
  ASSERT_NO_FATAL_FAILURE(tooltest::WritePoolFile(file, image));
  ASSERT_EQ(Pooltool({"play", file, "--through-round", "1", "--seed", "5"}).exitCode, 0);

  EXPECT_EQ(testsupport::CheckStoredResults(file), QStringList());
  const pool::PoolImage played = tooltest::ReadPoolFile(file);
  int covered = 0;
  for (int game = 33; game <= 48; ++game) {
    SCOPED_TRACE(game);
    const pool::PairingsRecord& q = played.Pairings;
    EXPECT_NE(q.Winner(game), 16);
    EXPECT_FALSE(q.GameScoreTeam1(game).trimmed().isEmpty());
    EXPECT_NE(q.WinnerSpread(game), 16);
    if (q.WinnerSpread(game) == q.Winner(game)) ++covered;
  }
  // The spreads turn some winners into losers against the spread, not all of them.
  EXPECT_GT(covered, 0);
  EXPECT_LT(covered, 16);
  const QMap<QString, QString> records = WonLost(file);
  EXPECT_EQ(records.size(), 4);
  for (const QString& record : records) {
    const QStringList counts = record.split(QLatin1Char('-'));
    ASSERT_EQ(counts.size(), 2);
    EXPECT_EQ(counts[0].toInt() + counts[1].toInt(), 16) << record.toStdString();
  }
}

}  // namespace
