// pooltool scenarios on pools made by the test: the scenario count, each player's places
// and points and the teams to root for.
#include <gtest/gtest.h>

#include <QFile>

#include "bracket/geometry.h"
#include "pool/poolfile.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

using tooltest::Pooltool;
using tooltest::ToolRun;

// Slot s named "Team<ss>", standard points 1-2-4-8-16-32, no tie breaking; the upper
// team of every game through `decided` won.
class ScenariosTool : public ::testing::Test {
 protected:
  // Fills only the image in memory; the tool sees nothing of it until Write. Players already in
  // the image stay there, so a test that builds several pools must start each from a fresh image.
  void Pool(int decided) {
    pool::SetupRecord& s = image.Setup;
    s.SetNumberOfTeams(64);
    s.SetInt(u"NumberOfTeamsPlaying", 64);
    s.SetText(u"BracketOrHeadToHead", QStringLiteral("B"));
    s.SetText(u"Version_Number", pool::kDataFileVersion);
    s.SetText(u"StandardScoring", QStringLiteral("Y"));
    for (const char16_t* off : {u"SeedScoring", u"UnderdogScoring", u"ConfidenceScoring", u"UsePointSpreads",
                                u"UseTopPicks", u"SurvivorPool"}) {
      s.SetText(off, QStringLiteral("N"));
    }
    s.SetInt(u"BreakTies", 1);
    const char16_t* const rounds[] = {u"First_Round_Points", u"Second_Round_Points", u"Third_Round_Points",
                                      u"Fourth_Round_Points", u"Fifth_Round_Points", u"Sixth_Round_Points"};
    // The shift doubles the points from round to round, 1 << 0 = 1 up to 1 << 5 = 32. A player
    // right in one game of each of the first five rounds has 1+2+4+8+16 = 31, and a right final
    // makes it 63.
    for (int k = 0; k < 6; ++k) s.SetInt(rounds[k], 1 << k);
    image.Report.SetInt(u"MaxScenarios", 128);
    for (int slot = 1; slot <= 64; ++slot) {
      image.Pairings.SetSlotName(slot, QStringLiteral("Team%1").arg(slot, 2, 10, QLatin1Char('0')));
    }
    for (int game = 1; game <= 63; ++game) {
      // An open game needs the not-played code, because 0 is a real winner code.
      int code = bracket::NotPlayedCode(game);
      if (game <= decided) {
        // Games 33 to 60 copy the winner of their first feeding game, so the loop has to run
        // upwards: the feeding game must hold its winner already. From game 61 on the code is 0,
        // the upper side.
        code = game <= 32 ? bracket::PositionsCovered(game).first
               : game <= 60 ? image.Pairings.Winner(bracket::FeedingGames(game).first)
                            : 0;
      }
      image.Pairings.SetWinner(game, code);
      image.Pairings.SetWinnerSpread(game, code);
    }
  }
  // A player who moves the first team of region 1 or 3 on through the games given.
  void Player(const char* id, int region, int lastGame) {
    pool::PlayerRecord player;
    player.SetText(u"PlayerID", QLatin1String(id));
    for (int game = 1; game <= 63; ++game) player.SetPick(game, bracket::NotPlayedCode(game));
    // The five games the team plays up to the final, one a round: for region 3 the last two are 59
    // and 62. This local array hides the fixture's file path of the same name.
    const int path[] = {bracket::GameNumber(1, region, 1), bracket::GameNumber(2, region, 1),
                        bracket::GameNumber(3, region, 1), 56 + region, region == 1 ? 61 : 62};
    // Region 3 takes 0 as well as region 1, since these codes start again in each region.
    for (const int game : path) player.SetPick(game, 0);
    // In the final the code names the side, 0 for the winner of game 61 and 1 for that of game 62.
    // With any other lastGame the final stays unpicked and can earn nothing.
    if (lastGame == 63) player.SetPick(63, region == 1 ? 0 : 1);
    image.Players.append(player);
  }
  QString Write() {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(pool::WritePoolImage(file, image).ok());
    return path;
  }

  testsupport::TempDir dir;
  // Initialised from dir, so it must be declared after it.
  QString path = dir.file(QStringLiteral("office.bk"));
  pool::PoolImage image;
};

TEST_F(ScenariosTool, FinalLeftPrintsEveryPlayersBestAndWorst) {
  Pool(62);
  Player("Lions fan", 1, 63);
  Player("Tigers fan", 3, 63);
  Player("Either way", 1, 62);
  const ToolRun run = Pooltool({QStringLiteral("scenarios"), Write()});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  ASSERT_EQ(run.lines.size(), 6) << run.lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(run.lines[0], QStringLiteral("scenarios: 2"));
  EXPECT_TRUE(run.lines[1].startsWith(QStringLiteral("engine: fast")));
  EXPECT_EQ(run.lines[2], QStringLiteral("player | id | current | points | best | points | worst | points | root for"));
  // All three stand at 31 now. If Team01 wins, this player goes to 63 alone in first place; if
  // Team33 wins, he keeps 31 and shares second with the player who picked no final, who is at 31
  // and 2t either way.
  EXPECT_EQ(run.lines[3], QStringLiteral("1 | Lions fan | 1t | 31 | 1 | 63 | 2t | 31 | Team01"));
  EXPECT_EQ(run.lines[4], QStringLiteral("2 | Tigers fan | 1t | 31 | 1 | 63 | 2t | 31 | Team33"));
  EXPECT_EQ(run.lines[5], QStringLiteral("3 | Either way | 1t | 31 | 2t | 31 | 2t | 31 | Doesn't matter"));
}

TEST_F(ScenariosTool, SaysWhyThereAreNoScenarios) {
  // Each open game doubles the count. Through game 62 one is open, 2 scenarios against --max 1;
  // through game 48 fifteen are, 2^15 = 32768 against the MaxScenarios of 128 that Pool sets.
  // Through game 40 the second round, games 33 to 48, is only half played.
  const struct {
    const char* name;
    int decided;
    QStringList extra;
    const char* line;
  } kCases[] = {
      {"round 2 in progress", 40, {}, "scenarios: unavailable (round 2 is not complete)"},
      {"above the limit", 62, {QStringLiteral("--max"), QStringLiteral("1")},
       "scenarios: unavailable (more scenarios than allowed: 2 > 1)"},
      {"above the pool's own limit", 48, {}, "scenarios: unavailable (more scenarios than allowed: 32768 > 128)"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Without this the players of the earlier cases would pile up, as Player appends.
    image = pool::PoolImage{};
    Pool(c.decided);
    Player("Lions fan", 1, 63);
    const ToolRun run = Pooltool(QStringList{QStringLiteral("scenarios"), Write()} + c.extra);
    // Having no scenarios is an answer and not a failure, so the status stays 0.
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.lines.value(0), QLatin1String(c.line));
  }
}

}  // namespace
