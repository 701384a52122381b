// pooltool standings and picks on pools made by the test, against text worked out by hand.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <vector>

#include "bracket/geometry.h"
#include "bracket/scores.h"
#include "pool/poolfile.h"
#include "tests/support/standardpool.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

using tooltest::Pooltool;
using tooltest::ToolRun;

const QString kHeader = QStringLiteral(
    "place  | id | seed | underdog | standard | confidence | total | possible | pick % | W-L | champion | finalists | "
    "tie 1 | tie 2 | tie 3");

// The standard test pool as a file image, named "Office pool".
class Fixture {
 public:
  Fixture(int size, const char* format) {
    testsupport::ShapeStandardPool(image.Setup, image.Pairings, size, format);
    image.Setup.SetText(u"Version_Number", pool::kDataFileVersion);
    image.Setup.SetText(u"Tourney_Name", QStringLiteral("Office pool"));
  }
  void Result(int game, int code) {
    image.Pairings.SetWinner(game, code);
    image.Pairings.SetWinnerSpread(game, code);
  }
  // Results of consecutive games from `first`.
  void Results(int first, const std::vector<int>& codes) {
    for (size_t i = 0; i < codes.size(); ++i) Result(first + static_cast<int>(i), codes[i]);
  }
  pool::PlayerRecord& AddPlayer(const QString& id, int guess = 0) {
    pool::PlayerRecord player;
    player.SetText(u"PlayerID", id);
    player.SetInt(u"Tie_Breaker", guess);
    for (int game = 1; game <= 63; ++game) player.SetPick(game, bracket::NotPlayedCode(game));
    image.Players.append(player);
    return image.Players.last();
  }
  static void Picks(pool::PlayerRecord& player, int first, const std::vector<int>& codes) {
    for (size_t i = 0; i < codes.size(); ++i) player.SetPick(first + static_cast<int>(i), codes[i]);
  }
  QString Write(const testsupport::TempDir& dir, const QString& name) {
    const QString path = dir.file(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(pool::WritePoolImage(file, image).ok());
    return path;
  }
  pool::PoolImage image;
};

// Every region's favourites: round 1 the even positions, round 2 the 1, 4, 3 and 2 seeds,
// round 3 the 1 and 2 seeds, the 1 seed in the regional final.
const std::vector<int> kChalkRound1 = {0, 2, 4, 6, 8, 10, 12, 14};
const std::vector<int> kChalkRound2 = {0, 6, 10, 14};
const std::vector<int> kChalkRound3 = {0, 14};

void ChalkRegion(pool::PlayerRecord& player, int region) {
  Fixture::Picks(player, bracket::GameNumber(1, region, 1), kChalkRound1);
  Fixture::Picks(player, bracket::GameNumber(2, region, 1), kChalkRound2);
  Fixture::Picks(player, bracket::GameNumber(3, region, 1), kChalkRound3);
  player.SetPick(56 + region, 0);
}

// A 64-team bracket pool in round 2: favourites win round 1 except the 9 and the 12 of
// region 1; region 1's round-2 games are over (the 12 beats the 4). Standard points and
// seed points (the seed of each correct pick); tie breakers: the tie-breaker game's total
// (not entered yet), pick percentage, round-1 picks, breaking whatever is possible.
class BracketInRoundTwo : public ::testing::Test {
 protected:
  void SetUp() override {
    Fixture f(64, "B");
    pool::SetupRecord& s = f.image.Setup;
    s.SetText(u"SeedScoring", QStringLiteral("Y"));
    s.SetInt(u"SeedScoringType", 0);
    s.SetInt(u"BreakTies", 0);
    s.SetInt(u"BreakTiesType", 1);
    s.SetInt(u"BreakTiesIfBreakerUnknown", 2);
    s.SetInt(u"TieBreak1", 1);
    s.SetInt(u"TieBreak2", 8);
    s.SetInt(u"TieBreak3", 7);
    for (int region = 1; region <= 4; ++region) f.Results(bracket::GameNumber(1, region, 1), kChalkRound1);
    f.Results(1, {0, 3, 5, 6, 8, 10, 12, 14});
    f.Results(33, {0, 5, 10, 14});

    pool::PlayerRecord& chalk = f.AddPlayer(QStringLiteral("Chalk"), 140);
    for (int region = 1; region <= 4; ++region) ChalkRegion(chalk, region);
    Fixture::Picks(chalk, 61, {0, 0, 0});

    pool::PlayerRecord& upsets = f.AddPlayer(QStringLiteral("Upsets"), 150);
    for (int region = 2; region <= 4; ++region) ChalkRegion(upsets, region);
    Fixture::Picks(upsets, 1, {0, 3, 5, 6, 8, 10, 12, 14});
    Fixture::Picks(upsets, 33, {0, 5, 10, 14});
    Fixture::Picks(upsets, 49, {5, 14});
    upsets.SetPick(57, 14);
    Fixture::Picks(upsets, 61, {1, 1, 1});

    pool::PlayerRecord& busted = f.AddPlayer(QStringLiteral("Busted"), 120);
    for (int region = 2; region <= 4; ++region) ChalkRegion(busted, region);
    Fixture::Picks(busted, 1, {1, 2, 4, 6, 8, 10, 12, 14});
    Fixture::Picks(busted, 33, {1, 6, 10, 14});
    Fixture::Picks(busted, 49, {1, 14});
    busted.SetPick(57, 1);
    Fixture::Picks(busted, 61, {0, 0, 0});

    f.AddPlayer(QStringLiteral("Late Entry"));
    path = f.Write(dir, QStringLiteral("round2.bk"));
  }
  testsupport::TempDir dir;
  QString path;
};

TEST_F(BracketInRoundTwo, CurrentStandings) {
  const ToolRun run = Pooltool({QStringLiteral("standings"), path});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.lines, QStringList({
                           kHeader,
                           " 1     | Upsets | 170 | 0 | 40 | 0 | 210 | 423 | 100.0 | 36-0 | Team49 | Team17 Team49 | 0 | 1 | 32",
                           " 2     | Chalk | 137 | 0 | 36 | 0 | 173 | 374 | 91.7 | 33-3 | Team01 | Team01 Team33 | 0 | "
                           "0.916667 | 30",
                           " 3     | Busted | 135 | 0 | 33 | 0 | 168 | 305 | 86.1 | 31-5 | Team02 | Team02 Team33 | 0 | "
                           "0.861111 | 29",
                           " 4     | Late Entry | 0 | 0 | 0 | 0 | 0 | 0 | 0.0 | 0-36 | None | No Picks | 0 | 0 | 0",
                       }));
}

TEST_F(BracketInRoundTwo, ProjectedStandingsRankByPossiblePoints) {
  const ToolRun run = Pooltool({QStringLiteral("standings"), path, QStringLiteral("--kind"), QStringLiteral("P")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  ASSERT_EQ(run.lines.size(), 5);
  EXPECT_TRUE(run.lines[1].startsWith(QStringLiteral(" 1     | Upsets | 170 | 0 | 40 | 0 | 423 | 210 |")));
  EXPECT_TRUE(run.lines[2].startsWith(QStringLiteral(" 2     | Chalk | 137 | 0 | 36 | 0 | 374 | 173 |")));
  EXPECT_TRUE(run.lines[3].startsWith(QStringLiteral(" 3     | Busted | 135 | 0 | 33 | 0 | 305 | 168 |")));
}

TEST_F(BracketInRoundTwo, OnePlayersGames) {
  const ToolRun run = Pooltool({QStringLiteral("standings"), path, QStringLiteral("--player"), QStringLiteral("2")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  ASSERT_GE(run.lines.size(), 3);
  EXPECT_EQ(run.lines[1], QStringLiteral("2 | Upsets | 170 | 0 | 40 | 0 | 210 | 423 | 100.0 | 36-0"));
  EXPECT_EQ(run.lines[2], QStringLiteral("game 1 | standard 1 | seed 1 | underdog 0 | confidence 0"));
  EXPECT_TRUE(run.lines.contains(QStringLiteral("game 34 | standard 2 | seed 12 | underdog 0 | confidence 0")));
  EXPECT_EQ(run.lines.size(), 2 + 36);  // one line per correct pick
}

TEST_F(BracketInRoundTwo, PickDistributionAndChampions) {
  const ToolRun rounds = Pooltool({QStringLiteral("picks"), path, QStringLiteral("--by-round")});
  ASSERT_EQ(rounds.exitCode, 0) << rounds.err.toStdString();
  EXPECT_EQ(rounds.lines[0], QStringLiteral("slot | team | round 1 | round 2 | round 3 | round 4 | round 5 | round 6"));
  EXPECT_EQ(rounds.lines[1], QStringLiteral("1 | Team01 | 2 | 2 | 1 | 1 | 1 | 1"));
  EXPECT_EQ(rounds.lines[2], QStringLiteral("2 | Team02 | 1 | 1 | 1 | 1 | 1 | 1"));
  EXPECT_EQ(rounds.lines[6], QStringLiteral("6 | Team06 | 1 | 1 | 1 | 0 | 0 | 0"));
  EXPECT_EQ(rounds.lines[49], QStringLiteral("49 | Team49 | 3 | 3 | 3 | 3 | 1 | 1"));

  const ToolRun champions = Pooltool({QStringLiteral("picks"), path, QStringLiteral("--champions")});
  ASSERT_EQ(champions.exitCode, 0) << champions.err.toStdString();
  EXPECT_EQ(champions.lines, QStringList({"count | champion", "    1 | Team01", "    1 | Team02", "    1 | Team49"}));
}

// A 16-team bracket with BYEs at slots 5 and 61: games before the bracket's first round
// hold preset winners (copied into the picks); standard and confidence points.
TEST(PooltoolStandings, SixteenTeamBracketWithByes) {
  Fixture f(16, "B");
  f.image.Setup.SetInt(u"NumberOfTeamsPlaying", 14);
  f.image.Setup.SetText(u"ConfidenceScoring", QStringLiteral("Y"));
  f.image.Pairings.SetSlotName(5, QStringLiteral("BYE"));
  f.image.Pairings.SetSlotName(61, QStringLiteral("BYE"));
  // Preset: each team (positions 0, 4, 8, 12) wins its games of rounds 1 and 2.
  std::vector<std::pair<int, int>> preset;
  for (int region = 1; region <= 4; ++region) {
    for (const int position : {0, 4, 8, 12}) {
      preset.push_back({bracket::GameNumber(1, region, position / 2 + 1), position});
      preset.push_back({bracket::GameNumber(2, region, position / 4 + 1), position});
    }
  }
  for (const auto& [game, code] : preset) f.Result(game, code);
  f.Results(49, {0, 8, 4, 8, 0, 12, 0, 8});  // games 49 and 56 are the bye games
  f.Result(57, 8);

  const auto player = [&](const QString& id, const std::vector<int>& round3, const std::vector<int>& late,
                          const std::vector<int>& confidence) {
    pool::PlayerRecord& p = f.AddPlayer(id);
    for (const auto& [game, code] : preset) p.SetPick(game, code);
    Fixture::Picks(p, 49, round3);
    Fixture::Picks(p, 57, late);
    for (size_t slot = 1; slot <= confidence.size(); ++slot) {
      p.SetInt(QStringLiteral("Confidence%1").arg(slot), confidence[slot - 1]);
    }
  };
  const std::vector<int> bySlot = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  const std::vector<int> ones(15, 1);
  player(QStringLiteral("Alpha"), {0, 8, 0, 8, 0, 8, 0, 8}, {8, 0, 0, 0, 0, 0, 0}, bySlot);
  player(QStringLiteral("Bravo"), {0, 8, 4, 8, 0, 12, 0, 8}, {0, 4, 0, 0, 1, 0, 1}, ones);
  player(QStringLiteral("Charlie"), {16, 16, 16, 16, 16, 16, 16, 16}, {16, 16, 16, 16, 2, 2, 2}, {});
  player(QStringLiteral("Delta"), {0, 8, 4, 8, 0, 12, 0, 8}, {0, 4, 0, 0, 1, 0, 1}, ones);
  testsupport::TempDir dir;
  const ToolRun run = Pooltool({QStringLiteral("standings"), f.Write(dir, QStringLiteral("byes.bk"))});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.lines, QStringList({
                           kHeader,
                           " 1     | Alpha | 0 | 0 | 24 | 27 | 51 | 196 | 71.4 | 5-2 | Team09 | Team09 Team33 | 0 | 0 | 0",
                           " 2t    | Bravo | 0 | 0 | 24 | 6 | 30 | 124 | 85.7 | 6-1 | Team33 | Team21 Team33 | 0 | 0 | 0",
                           " 2t    | Delta | 0 | 0 | 24 | 6 | 30 | 124 | 85.7 | 6-1 | Team33 | Team21 Team33 | 0 | 0 | 0",
                           " 4     | Charlie | 0 | 0 | 0 | 0 | 0 | 0 | 0.0 | 0-7 | None | No Picks | 0 | 0 | 0",
                       }));
}

// One week of a 32-team head-to-head pool judged against the spread, with confidence
// points and the tie-breaker game's total. Games 33-36 are final:
//   33: 24-21 at -3.5/+3.5, the underdog (lower side) covers;
//   34: 24-18 at -3/+3, a push, which credits nobody and is not a decided game;
//   35: 30-10 at -7/+7, the favourite covers;
//   36: 17-20 at +2.5/-2.5, the upper side covers although it lost.
TEST(PooltoolStandings, HeadToHeadWeekAgainstTheSpread) {
  Fixture f(32, "H");
  pool::SetupRecord& s = f.image.Setup;
  s.SetText(u"UsePointSpreads", QStringLiteral("Y"));
  s.SetText(u"ConfidenceScoring", QStringLiteral("Y"));
  s.SetInt(u"Second_Round_Points", 1);
  s.SetInt(u"BreakTies", 0);
  s.SetInt(u"BreakTiesType", 1);
  s.SetInt(u"TieBreak1", 1);
  f.image.Pairings.SetInt(u"Championship_Points", 45);
  // The week's games are the 32-team round: games 1-32 hold each team's preset win.
  for (int game = 1; game <= 32; ++game) f.Result(game, 2 * ((game - 1) % 8));
  const struct {
    int game;
    const char *score1, *score2;
    double spread1, spread2;
  } kFinals[] = {
      {33, "24", "21", -3.5, 3.5}, {34, "24", "18", -3, 3}, {35, "30", "10", -7, 7}, {36, "17", "20", 2.5, -2.5}};
  pool::State scored;
  scored.Setup = f.image.Setup;
  for (const auto& g : kFinals) {
    const int upper = 4 * ((g.game - 33) % 4);
    const int straight = bracket::WinnerFromScores(16, upper, upper + 2, QLatin1String(g.score1),
                                                   QLatin1String(g.score2), f.image.Setup);
    f.image.Pairings.SetWinner(g.game, straight);
    f.image.Pairings.SetWinnerSpread(
        g.game, bracket::WinnerAgainstSpread(straight, 16, upper, upper + 2, QLatin1String(g.score1),
                                             QLatin1String(g.score2), g.spread1, g.spread2, false, 0, scored));
  }
  ASSERT_EQ(f.image.Pairings.WinnerSpread(33), 2);
  ASSERT_EQ(f.image.Pairings.WinnerSpread(34), 17);
  ASSERT_EQ(f.image.Pairings.WinnerSpread(36), 12);

  const auto player = [&](const QString& id, int guess, const std::vector<int>& picks, const std::vector<int>& points) {
    pool::PlayerRecord& p = f.AddPlayer(id, guess);
    for (int game = 1; game <= 32; ++game) p.SetPick(game, 2 * ((game - 1) % 8));
    Fixture::Picks(p, 33, picks);
    for (size_t slot = 1; slot <= points.size(); ++slot) p.SetInt(QStringLiteral("Confidence%1").arg(slot), points[slot - 1]);
  };
  std::vector<int> upperSides, lowerSides, descending, ascending;
  for (int k = 0; k < 16; ++k) {
    upperSides.push_back(4 * (k % 4));
    lowerSides.push_back(4 * (k % 4) + 2);
    descending.push_back(16 - k);
    ascending.push_back(k + 1);
  }
  std::vector<int> mixed = upperSides;
  mixed[0] = 2;
  mixed[3] = 14;
  const std::vector<int> mixedPoints = {10, 16, 5, 1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 15};
  player(QStringLiteral("Favorites"), 50, upperSides, descending);
  player(QStringLiteral("Dogs"), 0, lowerSides, ascending);
  player(QStringLiteral("Mixed"), 40, mixed, mixedPoints);
  player(QStringLiteral("Twin"), 47, mixed, mixedPoints);
  testsupport::TempDir dir;
  const ToolRun run = Pooltool({QStringLiteral("standings"), f.Write(dir, QStringLiteral("week.bk"))});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.lines, QStringList({
                           kHeader,
                           " 1     | Favorites | 0 | 0 | 2 | 27 | 29 | 119 | 66.7 | 2-1 | None | No Picks | 995 | 0 | 0",
                           " 2     | Twin | 0 | 0 | 2 | 15 | 17 | 133 | 66.7 | 2-1 | None | No Picks | 998 | 0 | 0",
                           " 3     | Mixed | 0 | 0 | 2 | 15 | 17 | 133 | 66.7 | 2-1 | None | No Picks | 995 | 0 | 0",
                           " 4     | Dogs | 0 | 0 | 1 | 1 | 2 | 140 | 33.3 | 1-2 | None | No Picks | 955 | 0 | 0",
                       }));
}

// The shared objects a pooltool run asked the dynamic loader for, every name the loader's
// log gives (the front's and, when it hands the command on, the full tool's).
QString LoaderLog(const QStringList& args) {
  testsupport::TempDir logs;
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
  env.insert(QStringLiteral("LD_DEBUG_OUTPUT"), logs.file(QStringLiteral("loader")));
  process.setProcessEnvironment(env);
  process.start(testsupport::PoolToolPath(), args);
  EXPECT_TRUE(process.waitForFinished(30000));
  EXPECT_EQ(process.exitCode(), 0) << qPrintable(args.join(QLatin1Char(' '))) << ": "
                                   << process.readAllStandardError().constData();
  QString log;
  for (const QString& name : QDir(logs.path()).entryList(QDir::Files)) {
    QFile file(QDir(logs.path()).filePath(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    log += QString::fromLocal8Bit(file.readAll());
  }
  return log;
}

// A command that only prints text never loads what lays out or draws a page: without Qt Gui
// and fontconfig no font database can be built. A report run, which chooses the program's
// fonts at open, shows the log names them when they are loaded.
TEST_F(BracketInRoundTwo, TextCommandsLoadNoFontsOrPaper) {
  const char* const kDrawing[] = {"libQt6Gui", "libfontconfig", "libfreetype", "libQt6PrintSupport"};
  const QStringList kTextCommands[] = {
      {"standings", path},
      {"standings", path, "--kind", "P"},
      {"standings", path, "--player", "2"},
      {"dump", path},
      {"dump", path, "--record", "report"},
      {"dump", path, "--record", "player", "1"},
  };
  for (const QStringList& args : kTextCommands) {
    const QString log = LoaderLog(args);
    ASSERT_TRUE(log.contains(QLatin1String("libQt6Core"))) << qPrintable(args.join(QLatin1Char(' ')));
    for (const char* library : kDrawing) {
      EXPECT_FALSE(log.contains(QLatin1String(library))) << qPrintable(args.join(QLatin1Char(' '))) << " loads " << library;
    }
  }
  const QString made = dir.file(QStringLiteral("made.bk"));
  ASSERT_EQ(Pooltool({"new", made}).exitCode, 0);
  const QString report = LoaderLog({"report", made, "RU", "-o", dir.file(QStringLiteral("pages"))});
  EXPECT_TRUE(report.contains(QLatin1String("libfontconfig")));
}

// A text page asks fontconfig after the program's few families and draws nothing, so Qt's
// font database, which enters every face installed and then its own Monospace, is never
// built. Qt's log names each face it enters: the Wine faces the run registers show it is on.
TEST_F(BracketInRoundTwo, ATextPageBuildsNoFontDatabase) {
  const QString made = dir.file(QStringLiteral("made.bk"));
  ASSERT_EQ(Pooltool({"new", made}).exitCode, 0);
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.text.font.db.debug=true"));
  process.setProcessEnvironment(env);
  process.start(testsupport::PoolToolPath(), {"report", made, "RU", "-o", dir.file(QStringLiteral("pages"))});
  ASSERT_TRUE(process.waitForFinished(30000));
  const QString log = QString::fromUtf8(process.readAllStandardError());
  EXPECT_EQ(process.exitCode(), 0) << log.toStdString();
  EXPECT_TRUE(log.contains(QLatin1String("Adding font: familyName \"Tahoma\"")));
  EXPECT_FALSE(log.contains(QLatin1String("Adding font: familyName \"Monospace\"")));
}

TEST(PooltoolStandings, RefusesWhatItCannotRead) {
  testsupport::TempDir dir;
  const ToolRun missing = Pooltool({QStringLiteral("standings"), dir.file(QStringLiteral("none.bk"))});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(Pooltool({QStringLiteral("standings"), dir.file(QStringLiteral("x.bk")), QStringLiteral("--kind"),
                      QStringLiteral("Q")})
                .exitCode,
            2);
  EXPECT_EQ(Pooltool({QStringLiteral("picks"), dir.file(QStringLiteral("x.bk"))}).exitCode, 2);
}

}  // namespace
