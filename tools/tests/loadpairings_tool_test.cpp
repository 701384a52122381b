// pooltool load-pairings: the loader without a window, seen from outside through dump.
#include <gtest/gtest.h>

#include <QMap>
#include <QProcess>
#include <QRegularExpression>

#include "bracket/geometry.h"
#include "tests/support/bytes.h"
#include "tests/support/pairingssource.h"
#include "tests/support/support.h"

namespace {

struct LoadToolRun {
  int exitCode;
  QString out;
};

LoadToolRun RunPooltool(const QStringList& args) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(testsupport::PoolToolPath(), args);
  EXPECT_TRUE(process.waitForFinished(20000));
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput())};
}

// The members of a dump by name (array elements as "Name(i)"), values as dump shows them.
QMap<QString, QString> Dump(const QString& path) {
  static const QRegularExpression line(QStringLiteral("^\\s*\\d+\\s+(\\S+)\\s+(?:Text \\d+|Integer|Long|Double)\\s+(.*)$"));
  const LoadToolRun run = RunPooltool({QStringLiteral("dump"), path});
  EXPECT_EQ(run.exitCode, 0);
  QMap<QString, QString> values;
  for (const QString& text : run.out.split(QLatin1Char('\n'))) {
    const QRegularExpressionMatch m = line.match(text);
    if (m.hasMatch()) values.insert(m.captured(1), m.captured(2));
  }
  return values;
}

// Every regional game of the source won by its upper team but where one is already decided,
// each later game by the team that came through: semifinals may then be decided.
void DecideRegions(pool::PairingsRecord& p) {
  for (int game = 1; game <= 60; ++game) {
    if (game > 32) {
      const auto [upper, lower] = bracket::FeedingGames(game);
      (void)lower;
      p.SetWinner(game, p.Winner(upper));
    } else if (p.Winner(game) == bracket::GAME_NOT_PLAYED) {
      p.SetWinner(game, 2 * ((game - 1) % 8));
    }
  }
}

class LoadPairingsToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pool: other team names, every load choice remembered as ticked.
    testsupport::ShapeStandardPool(pool.Setup, pool.Pairings, 64, "B");
    for (int game = 1; game <= 63; ++game) pool.Setup.SetDefaultPick(game, bracket::NotPlayedCode(game));
    pool.Setup.SetText(u"Version_Number", QStringLiteral("18"));
    pool.Setup.SetInt(u"TemplateType", 1000);
    pool.Setup.SetText(u"Use65Teams", QStringLiteral("0"));
    for (const char16_t* choice : {u"LoadSeeds", u"LoadTeamsLong", u"LoadTeamsShort", u"LoadRecords", u"LoadLocsDates",
                                   u"LoadMatchups", u"Load6465Info"}) {
      pool.Setup.SetInt(choice, 1);
    }
    testsupport::ShapeSourceBracket(source.Setup, source.Pairings);
    source.Setup.SetText(u"Use65Teams", QStringLiteral("3"));
  }
  QString Write(const char* name, const pool::SetupRecord& s, const pool::PairingsRecord& q) {
    const QString path = dir.file(QLatin1String(name));
    EXPECT_TRUE(testsupport::WriteSourceFile(path, s, q));
    return path;
  }

  testsupport::TempDir dir;
  struct {
    pool::SetupRecord Setup;
    pool::PairingsRecord Pairings;
  } pool, source;
};

TEST_F(LoadPairingsToolTest, PairingsThenResultsFollowTheMap) {
  const QString poolPath = Write("office.bk", pool.Setup, pool.Pairings);
  // Results of the source: a first game of region 4 won by its lower team, both
  // semifinals and the final decided by scores.
  const int game = bracket::GameNumber(1, 4, 1);
  source.Pairings.SetWinner(game, 1);
  source.Pairings.SetGameScores(game, QStringLiteral("60"), QStringLiteral("70"));
  DecideRegions(source.Pairings);
  source.Pairings.SetWinner(61, 0);
  source.Pairings.SetGameScores(61, QStringLiteral("80"), QStringLiteral("75"));
  source.Pairings.SetWinner(62, 1);
  source.Pairings.SetGameScores(62, QStringLiteral("64"), QStringLiteral("66"));
  source.Pairings.SetWinner(63, 1);
  source.Pairings.SetGameScores(63, QStringLiteral("90"), QStringLiteral("91"));
  const QString sourcePath = Write("season.bkb", source.Setup, source.Pairings);

  LoadToolRun run = RunPooltool({QStringLiteral("load-pairings"), poolPath, sourcePath, QStringLiteral("--map"),
                          QStringLiteral("4,3,1,2")});
  ASSERT_EQ(run.exitCode, 0) << run.out.toStdString();
  QMap<QString, QString> d = Dump(poolPath);
  const struct {
    const char* member;
    const char* value;
  } kPairings[] = {
      {"Region1_Round1_Game1_Team1", "\"R4 Team 01\""},
      {"Region2_Round1_Game1_Team1", "\"R3 Team 01\""},
      {"PairingsShortName(0)", "\"401\""},
      {"TeamSeed(2)", "16"},
      {"Region1_Round1_Game1_Team1_Wins", "4"},
      {"Region1_Round1_Game8_Team2_Losses", "16"},
      {"Region1_Location", "\"Site 4\""},
      {"Region1_Date", "\"March 4\""},
      {"Region1", "\"West\""},
      {"Use65Teams", "\"2\""},
      {"PairingsFromTemplate", "\"Y\""},
      {"LoadRegion1", "4"},
  };
  for (const auto& c : kPairings) {
    SCOPED_TRACE(c.member);
    EXPECT_EQ(d.value(QLatin1String(c.member)), QLatin1String(c.value));
  }

  run = RunPooltool({QStringLiteral("load-pairings"), poolPath, sourcePath, QStringLiteral("--results"),
                  QStringLiteral("--map"), QStringLiteral("4,3,1,2")});
  ASSERT_EQ(run.exitCode, 0) << run.out.toStdString();
  d = Dump(poolPath);
  const struct {
    const char* member;
    const char* value;
  } kResults[] = {
      {"Region1_Round1_Game1_Winner", "1"},            // region 4's first game
      {"Region1_Round1_Game1_WinnerSpread", "1"},      // from the scores
      {"GameScoreTeam2(0)", "\"70\""},
      {"Final4_Game1_Winner", "0"},                    // the source's second semifinal, turned
      {"GameScoreTeam1(60)", "\"66\""},
      {"Final4_Game2_Winner", "0"},                    // the source's first, as it stands
      {"Championship_Winner", "0"},                    // the halves exchanged
      {"GameScoreTeam1(62)", "\"91\""},
  };
  for (const auto& c : kResults) {
    SCOPED_TRACE(c.member);
    EXPECT_EQ(d.value(QLatin1String(c.member)), QLatin1String(c.value));
  }
}

// A source whose semifinal is decided while the regional finals feeding it are not names a
// winner who plays no part in it: the load says so and leaves the pool as it was (the
// source's first semifinal is the pool's second under the map).
TEST_F(LoadPairingsToolTest, ResultsWhoseLaterWinnersPlayNoPartInTheirGamesAreRefused) {
  const QString poolPath = Write("office.bk", pool.Setup, pool.Pairings);
  source.Pairings.SetWinner(61, 0);
  source.Pairings.SetGameScores(61, QStringLiteral("80"), QStringLiteral("75"));
  const QString sourcePath = Write("season.bkb", source.Setup, source.Pairings);
  const QStringList map = {QStringLiteral("--map"), QStringLiteral("4,3,1,2")};
  ASSERT_EQ(RunPooltool(QStringList{QStringLiteral("load-pairings"), poolPath, sourcePath} + map).exitCode, 0);
  const QByteArray before = testsupport::ReadBytes(poolPath);
  const LoadToolRun run =
      RunPooltool(QStringList{QStringLiteral("load-pairings"), poolPath, sourcePath, QStringLiteral("--results")} + map);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.out.contains(QStringLiteral("An error has occurred trying to load the results."))) << run.out.toStdString();
  EXPECT_TRUE(run.out.contains(QStringLiteral("result 0 of game 62"))) << run.out.toStdString();
  EXPECT_EQ(testsupport::ReadBytes(poolPath), before);
}

TEST_F(LoadPairingsToolTest, ASourceThatCannotBeLoadedLeavesThePoolAsItWas) {
  const QString poolPath = Write("office.bk", pool.Setup, pool.Pairings);
  source.Setup.SetText(u"Use65Teams", QStringLiteral("7"));
  const QString sourcePath = Write("season.bkb", source.Setup, source.Pairings);
  const QByteArray before = testsupport::ReadBytes(poolPath);
  const LoadToolRun run = RunPooltool({QStringLiteral("load-pairings"), poolPath, sourcePath});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.out.contains(QStringLiteral("An error has occurred trying to load the Seed #64/#65 information.")))
      << run.out.toStdString();
  EXPECT_EQ(testsupport::ReadBytes(poolPath), before);
}

}  // namespace
