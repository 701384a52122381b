// pooltool minipool: the wizard's mini pool written from a pool file, which stays as it was.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <algorithm>
#include <array>
#include <vector>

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

// Points of each kind by pool::PointKind: standard, seed, underdog, confidence.
using Kinds = std::array<int, 4>;
const char16_t* const kAdjust[] = {u"StandardPointAdjust", u"SeedPointAdjust", u"UnderdogPointAdjust",
                                   u"ConfidencePointAdjust"};
const char16_t* const kSoFar[] = {u"RBRStandardPointsSoFar", u"RBRSeedPointsSoFar", u"RBRUnderdogPointsSoFar",
                                  u"RBRConfidencePointsSoFar"};
const char16_t* const kSeason[] = {u"SeasonStandardPoints", u"SeasonSeedPoints", u"SeasonUnderdogPoints",
                                   u"SeasonConfidencePoints"};

// Each player's points of each kind as `pooltool standings` lists them, by player id.
QMap<QString, Kinds> StandingsPoints(const QString& path, const char* kind) {
  const ToolRun run = Pooltool({"standings", path, "--kind", kind});
  EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
  QMap<QString, Kinds> points;
  for (const QString& line : run.lines.mid(1)) {
    // place | id | seed | underdog | standard | confidence | ...
    const QStringList cells = line.split(QLatin1Char('|'));
    if (cells.size() < 6) continue;
    const auto at = [&cells](int i) { return cells[i].trimmed().toInt(); };
    points[cells[1].trimmed()] = {at(4), at(2), at(3), at(5)};
  }
  return points;
}

// Four players, each with an adjustment of his own for each kind of points (some below
// zero), confidence values and picks of his own, in pools that score all four kinds: a
// bracket pool two rounds in and the first week of a head-to-head season.
class CarriedPointsTest : public ::testing::Test {
 protected:
  static constexpr int kPlayers = 4;
  static constexpr int kAdjustments[kPlayers][4] = {{11, 3, 7, 2}, {5, 13, -1, 9}, {-4, 6, 12, 4}, {8, -2, 3, 15}};

  void SetUp() override {
    const QList<QStringList> steps = {
        {"new", "bracket.bk", "--template", "1", "--name", "Office"},
        {"add-players", "bracket.bk", "4", "--seed", "5"},
        {"play", "bracket.bk", "--through-round", "2", "--seed", "4"},
        {"new", "week1.bk", "--template", "401", "--name", "Office"},
        {"add-players", "week1.bk", "4", "--seed", "6"}};
    ASSERT_TRUE(tooltest::SharedPoolsFrom("minipool carried points", steps, {"bracket.bk", "week1.bk"}, dir.path()));
  }

  // Every kind of points scored; seeds that make underdogs of the lower half of each region.
  static void ScoreEveryKind(pool::PoolImage& image) {
    for (const char16_t* on : {u"StandardScoring", u"SeedScoring", u"UnderdogScoring", u"ConfidenceScoring"}) {
      image.Setup.SetText(on, QStringLiteral("Y"));
    }
    for (int slot = 1; slot <= 64; ++slot) {
      if (image.Pairings.TeamSeed(slot) == 0) image.Pairings.SetTeamSeed(slot, (slot - 1) % 16 + 1);
    }
  }

  // The players' adjustments and confidence values; in a head-to-head week also picks of
  // their own for that week's games, from its teams.
  static void GivePlayersTheirValues(const QString& path, int week) {
    pool::PoolImage image = ReadPoolFile(path);
    ASSERT_EQ(image.Players.size(), kPlayers);
    ScoreEveryKind(image);
    const bool headToHead = image.Setup.BracketOrHeadToHead() != QLatin1String("B");
    const auto [first, last] =
        bracket::HeadToHeadSummaryGames(image.Setup.NumberOfTeams(), image.Setup.NumberOfTeamsPlaying());
    for (int n = 1; n <= kPlayers; ++n) {
      pool::PlayerRecord& r = image.Players[n - 1];
      for (int k = 0; k < 4; ++k) r.SetInt(kAdjust[k], kAdjustments[n - 1][k]);
      for (int slot = 1; slot <= 32; ++slot) {
        r.SetInt(QStringLiteral("Confidence%1").arg(slot), (3 * slot + 5 * n + week) % 16 + 1);
      }
      if (!headToHead) continue;
      for (int game = first; game <= last; ++game) {
        const auto [upper, lower] = bracket::FeedingGames(game);
        const bool takesUpper = (game * (n + 1) + week) % 3 != 0;
        r.SetPick(game, image.Pairings.Winner(takesUpper ? upper : lower));
      }
    }
    tooltest::WritePoolFile(path, image);
  }

  // What each player earned in the pool: its standings with every adjustment taken out.
  QMap<QString, Kinds> EarnedIn(const QString& path) {
    const QString bare = dir.file(QStringLiteral("bare.bk"));
    QFile::remove(bare);
    EXPECT_TRUE(QFile::copy(path, bare));
    pool::PoolImage image = ReadPoolFile(bare);
    for (pool::PlayerRecord& r : image.Players) {
      for (const char16_t* adjust : kAdjust) r.SetInt(adjust, 0);
    }
    tooltest::WritePoolFile(bare, image);
    return StandingsPoints(bare, "C");
  }

  static ToolRun Repick(const QString& from, const QString& to) {
    QFile::remove(to);
    return Pooltool({"minipool", from, to, "--repick", "--carry"});
  }

  // Each player's season as the standings should give it: what he earned, and his
  // adjustment once; a kind below zero counts as zero.
  static Kinds Expected(const Kinds& earned, int n) {
    Kinds total{};
    for (int k = 0; k < 4; ++k) total[k] = std::max(earned[k] + kAdjustments[n - 1][k], 0);
    return total;
  }

  testsupport::TempDir dir;
};

TEST_F(CarriedPointsTest, ABracketRepickCarriesWhatEachEarnedAndCountsHisAdjustmentOnce) {
  const QString path = dir.file(QStringLiteral("bracket.bk"));
  GivePlayersTheirValues(path, 0);
  const QMap<QString, Kinds> earned = EarnedIn(path);
  const ToolRun run = Repick(path, dir.file(QStringLiteral("repick.bk")));
  ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
  const pool::PoolImage mini = ReadPoolFile(dir.file(QStringLiteral("repick.bk")));
  ASSERT_EQ(mini.Players.size(), kPlayers);
  Kinds anyEarned{};
  for (int n = 1; n <= kPlayers; ++n) {
    const pool::PlayerRecord& r = mini.Players[n - 1];
    const QString id = r.PlayerID().trimmed();
    SCOPED_TRACE(id.toStdString());
    ASSERT_TRUE(earned.contains(id));
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(r.Int(kSoFar[k]), earned[id][k]);
      EXPECT_EQ(r.Int(kAdjust[k]), kAdjustments[n - 1][k]);
      anyEarned[k] += earned[id][k];
    }
  }
  // Before any game of the repick pool, each stands at what he earned and his adjustment.
  const QMap<QString, Kinds> standings = StandingsPoints(dir.file(QStringLiteral("repick.bk")), "C");
  for (int n = 1; n <= kPlayers; ++n) {
    const QString id = mini.Players[n - 1].PlayerID().trimmed();
    EXPECT_EQ(standings[id], Expected(earned[id], n)) << id.toStdString();
  }
  for (int k = 0; k < 4; ++k) EXPECT_GT(anyEarned[k], 0) << "no points of kind " << k;
}

// A season of three weeks, each week's pool made from the last with its players: every
// week's points are what each earned, his adjustment counted once in the season.
TEST_F(CarriedPointsTest, ASeasonOfThreeWeeksCountsEachAdjustmentOnce) {
  QString week = dir.file(QStringLiteral("week1.bk"));
  QMap<QString, Kinds> sum;  // earned over the weeks played
  std::vector<QMap<QString, Kinds>> earnedIn;
  for (int w = 1; w <= 3; ++w) {
    SCOPED_TRACE(w);
    GivePlayersTheirValues(week, w);
    const ToolRun play = Pooltool({"play", week, "--through-round", "1", "--seed", QString::number(w)});
    ASSERT_EQ(play.exitCode, 0) << play.err.toStdString();
    earnedIn.push_back(EarnedIn(week));
    // The week's own season standings: the weeks before it, this one and the adjustment.
    const QMap<QString, Kinds> season = StandingsPoints(week, "S");
    const pool::PoolImage image = ReadPoolFile(week);
    for (int n = 1; n <= kPlayers; ++n) {
      const QString id = image.Players[n - 1].PlayerID().trimmed();
      for (int k = 0; k < 4; ++k) sum[id][k] += earnedIn.back()[id][k];
      EXPECT_EQ(season[id], Expected(sum[id], n)) << id.toStdString();
    }
    const QString next = dir.file(QStringLiteral("week%1.bk").arg(w + 1));
    const ToolRun run = Repick(week, next);
    ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    week = next;
  }
  // Week 4, before its games: each week as he earned it, the running totals their sum.
  const pool::PoolImage image = ReadPoolFile(week);
  ASSERT_EQ(image.Setup.Int(u"SeasonCounter"), 3);
  const QMap<QString, Kinds> season = StandingsPoints(week, "S");
  Kinds anyEarned{};
  for (int n = 1; n <= kPlayers; ++n) {
    const pool::PlayerRecord& r = image.Players[n - 1];
    const QString id = r.PlayerID().trimmed();
    SCOPED_TRACE(id.toStdString());
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      for (int w = 1; w <= 3; ++w) EXPECT_EQ(r.Int(kSeason[k], w), earnedIn[w - 1][id][k]) << "week " << w;
      EXPECT_EQ(r.Int(kSoFar[k]), sum[id][k]);
      EXPECT_EQ(r.Int(kAdjust[k]), kAdjustments[n - 1][k]);
      anyEarned[k] += sum[id][k];
    }
    EXPECT_EQ(season[id], Expected(sum[id], n));
  }
  for (int k = 0; k < 4; ++k) EXPECT_GT(anyEarned[k], 0) << "no points of kind " << k;
}

// A week's pool whose standings are refused is not written: the points and games played it
// would carry are not known (a repick always carries its players). The tool says why and
// fails.
TEST_F(CarriedPointsTest, AWeekWhoseStandingsAreRefusedIsNotWritten) {
  const struct {
    const char* name;
    bool shortNames;
    bool twoPicks;  // the second player took two teams
    const char* why;
  } kCases[] = {
      {"no short names", false, false, "Survivor pools require that you enter team short names"},
      {"two picks", true, true, "Player 0002 has made more than 1 pick."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.file(QStringLiteral("survivor.bk"));
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(dir.file(QStringLiteral("week1.bk")), path));
    GivePlayersTheirValues(path, 1);
    // As the tournament type window makes it a survivor pool: standard scoring, no tie breakers.
    pool::PoolImage image = ReadPoolFile(path);
    image.Setup.SetText(u"SurvivorPool", QStringLiteral("Y"));
    for (const char16_t* off : {u"SeedScoring", u"ConfidenceScoring", u"UnderdogScoring"}) image.Setup.SetText(off, QStringLiteral("N"));
    image.Setup.SetInt(u"BreakTies", 1);
    for (const char16_t* breaker : {u"TieBreak1", u"TieBreak2", u"TieBreak3"}) image.Setup.SetInt(breaker, 0);
    for (int slot = 1; slot <= 64; ++slot) image.Pairings.SetShortName(slot, c.shortNames ? QStringLiteral("T%1").arg(slot) : QString());
    const auto [first, last] =
        bracket::HeadToHeadSummaryGames(image.Setup.NumberOfTeams(), image.Setup.NumberOfTeamsPlaying());
    for (int n = 1; n <= kPlayers; ++n) {
      pool::PlayerRecord& r = image.Players[n - 1];
      for (int game = first; game <= last; ++game) {
        const bool taken = game == first + n || (c.twoPicks && n == 2 && game == first + 5);
        if (!taken) r.SetPick(game, bracket::NotPlayedCode(game));
      }
    }
    tooltest::WritePoolFile(path, image);
    ASSERT_EQ(Pooltool({"play", path, "--through-round", "1", "--seed", "1"}).exitCode, 0);
    const QByteArray before = testsupport::ReadBytes(path);
    const QString out = dir.file(QStringLiteral("week2.bk"));
    QFile::remove(out);
    const ToolRun run = Pooltool({"minipool", path, out, "--repick", "--carry"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains("Week 2 Pool was not created because the standings could not be calculated"))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String(c.why))) << run.err.toStdString();
    EXPECT_FALSE(run.out.contains("pool written")) << run.out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));
    EXPECT_EQ(testsupport::ReadBytes(path), before);
  }
}

// A mini pool written onto the pool it is made from, by any name of that file, is refused
// with a word; the pool stays as it was.
TEST(MiniPoolOntoItsPool, IsRefusedByEveryNameOfTheFile) {
  testsupport::TempDir dir;
  const QList<QStringList> steps = {{"new", "office.bk", "--template", "1", "--name", "Office"},
                                    {"add-players", "office.bk", "3", "--seed", "2"},
                                    {"play", "office.bk", "--through-round", "1", "--seed", "1"}};
  ASSERT_TRUE(tooltest::SharedPoolsFrom("minipool onto its pool", steps, {"office.bk"}, dir.path()));
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
  ASSERT_TRUE(QFile::link(dir.path(), dir.file(QStringLiteral("linked"))));
  const QString path = dir.file(QStringLiteral("office.bk"));
  const QByteArray before = testsupport::ReadBytes(path);
  const struct {
    const char* name;
    QString out;
    QStringList flags;
  } kCases[] = {
      {"the same path, 2nd chance", path, {"--carry"}},
      {"another spelling, repick", dir.file(QStringLiteral("sub/../office.bk")), {"--repick", "--carry"}},
      {"a linked folder, repick", dir.file(QStringLiteral("linked/office.bk")), {"--repick"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const ToolRun run = Pooltool(QStringList{"minipool", path, c.out} + c.flags);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(c.out + QStringLiteral(" is the open pool's own file, so the "))) << run.err.toStdString();
    EXPECT_FALSE(run.out.contains("Do you want to replace it?")) << run.out.toStdString();
    EXPECT_EQ(testsupport::ReadBytes(path), before);
  }
}

}  // namespace
