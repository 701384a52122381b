// pooltool's windows into a pool from outside: a game's summary texts and the pick
// verification, on pools made with pooltool new and add-players.
#include <gtest/gtest.h>

#include <QFile>

#include "pool/poolfile.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

using tooltest::Pooltool;
using tooltest::ToolRun;

// Runs pooltool's verify and game commands on a pool file and compares their printed lines with
// texts worked out from the same pool in memory. SetUp copies a six-player pool to path and reads
// it into image, so the two agree when a test starts. A test that changes image must call Write
// before it starts pooltool, since the subprocess sees only the file.
class PoolViewsToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = dir.file(QStringLiteral("look.bk"));
    // A fatal failure here keeps gtest from running the test body, so no test works on an unread
    // image.
    ASSERT_TRUE(tooltest::SharedPoolsFrom(
        QStringLiteral("pool views"),
        {{QStringLiteral("new"), QStringLiteral("look.bk")},
         {QStringLiteral("add-players"), QStringLiteral("look.bk"), QStringLiteral("6"), QStringLiteral("--seed"),
          QStringLiteral("3")}},
        {QStringLiteral("look.bk")}, dir.path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(pool::ReadPoolImage(file, image).ok());
  }
  void Write() {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(pool::WritePoolImage(file, image).ok());
  }
  QString Setup(const char16_t* member) const { return image.Setup.Text(member).trimmed(); }

  testsupport::TempDir dir;
  QString path;
  pool::PoolImage image;
};

TEST_F(PoolViewsToolTest, VerifyListsTheGapsTheFileHolds) {
  const ToolRun clean = Pooltool({QStringLiteral("verify"), path});
  ASSERT_EQ(clean.exitCode, 0) << clean.err.toStdString();
  EXPECT_EQ(clean.out, QStringLiteral("No errors were found\n"));

  image.Setup.SetInt(u"TieBreak1", 1);
  // Players is indexed from 0 and the output counts from 0001, so index 1 is Player 0002. Player
  // 0001 is left unchanged and must not be listed.
  image.Players[1].SetPick(9, 16);
  image.Players[1].SetPick(10, 16);
  // Game 62 comes out as game 2 of round 5: rounds 1 to 4 take 32 + 16 + 8 + 4 = 60 games.
  image.Players[2].SetPick(62, 2);
  image.Players[3].SetInt(u"Tie_Breaker", 0);
  Write();
  const QString region2 = Setup(u"Region2");
  const QString semifinal = Setup(u"Round5_Name");
  const ToolRun all = Pooltool({QStringLiteral("verify"), path});
  EXPECT_EQ(all.out, QStringLiteral("Player 0002-No pick Round1/Game9/%1\t19\n"
                                    "Player 0002-No pick Round1/Game10/%1\t110\n"
                                    "Player 0003-No %2/Game2 pick \t52\n"
                                    "Player 0004-No Tie Breaker pts.\t62\n")
                         .arg(region2, semifinal));
  const ToolRun one = Pooltool({QStringLiteral("verify"), path, QStringLiteral("--only1")});
  // One line each for players 0002, 0003 and 0004; the second gap of 0002, Game10, is dropped.
  EXPECT_EQ(one.out.count(QLatin1Char('\n')), 3);
  EXPECT_FALSE(one.out.contains(QStringLiteral("Game10")));
}

TEST_F(PoolViewsToolTest, GameTellsWhoPickedEachTeam) {
  QStringList side[2];
  for (const pool::PlayerRecord& player : image.Players) side[player.Pick(1)] << player.PlayerID().trimmed();
  const ToolRun run = Pooltool({QStringLiteral("game"), path, QStringLiteral("1")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QString team1 = image.Pairings.SlotName(1).trimmed();
  const QString team2 = image.Pairings.SlotName(2).trimmed();
  QStringList expected = {
      QStringLiteral("GameInfo\t") + team1 + QStringLiteral(" vs. ") + team2,
      QStringLiteral("Team1_Name\t") + team1,
      QStringLiteral("Team2_Name\t") + team2,
  };
  const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_GE(lines.size(), 8);
  EXPECT_EQ(lines.mid(0, 3), expected);
  EXPECT_EQ(lines[6], QStringLiteral("Team1_Picked\tPicked by  %1").arg(side[0].size()));
  EXPECT_EQ(lines[7], QStringLiteral("Team2_Picked\tPicked by  %1").arg(side[1].size()));
  QStringList lists;
  for (int s = 0; s < 2; ++s) {
    // Must come after the count checks above: a team nobody picked is counted as 0 yet listed with
    // one line, None.
    if (side[s].isEmpty()) side[s] << QStringLiteral("None");
    for (const QString& name : side[s]) lists << QStringLiteral("Team%1_List\t").arg(s + 1) + name;
  }
  // mid(8) runs to the end, so extra lines after the lists fail too.
  EXPECT_EQ(lines.mid(8), lists);

  EXPECT_EQ(Pooltool({QStringLiteral("game"), path, QStringLiteral("64")}).exitCode, 2);
}

}  // namespace
