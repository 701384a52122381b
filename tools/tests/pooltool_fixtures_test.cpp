// pooltool's fixture commands: a new pool and random players added to it.
#include <gtest/gtest.h>

#include <QFile>

#include "pool/poolfile.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

using tooltest::Pooltool;
using tooltest::ReadPoolFile;
using tooltest::ToolRun;

// Runs pooltool new and pooltool add-players on files in a temporary folder and reads the results
// back through the pool library. A fresh pool must have the default template's size and marks.
// Added players must be the same for the same seed, and each bracket must follow from its own
// earlier picks. The second test builds on the first command, since add-players needs an existing
// pool.
TEST(PooltoolFixtures, NewMakesAPoolOfTheDefaultTemplate) {
  testsupport::TempDir dir;
  const QString path = dir.file(QStringLiteral("new.bk"));
  const ToolRun run = Pooltool({QStringLiteral("new"), path});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // The size of a pool without players; each player adds 3000 bytes after these.
  EXPECT_EQ(QFile(path).size(), 45000);
  const pool::PoolImage image = ReadPoolFile(path);
  EXPECT_EQ(image.Setup.Integrity_Stamp(), pool::kIntegrityStamp);
  // The text is compared untrimmed, so the trailing space belongs to the stored value.
  EXPECT_EQ(image.Setup.Version_Number(), QStringLiteral("18 "));
  EXPECT_EQ(image.Setup.Int(u"TemplateType"), 1);
  EXPECT_EQ(image.Setup.NumberOfTeams(), 64);
}

TEST(PooltoolFixtures, AddPlayersMakesTheSameConsistentBracketsForASeed) {
  testsupport::TempDir dir;
  QByteArray files[2];
  for (int i = 0; i < 2; ++i) {
    const QString path = dir.file(QStringLiteral("p%1.bk").arg(i));
    ASSERT_EQ(Pooltool({QStringLiteral("new"), path}).exitCode, 0);
    const ToolRun run = Pooltool({QStringLiteral("add-players"), path, QStringLiteral("12"), QStringLiteral("--seed"),
                              QStringLiteral("7")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    files[i] = testsupport::ReadBytes(path);
  }
  // The whole files are compared, so any byte that varied between two runs, and not just a pick,
  // would fail.
  EXPECT_TRUE(files[0] == files[1]);
  const pool::PoolImage image = ReadPoolFile(dir.file(QStringLiteral("p0.bk")));
  ASSERT_EQ(image.Players.size(), 12);
  EXPECT_EQ(image.Players[11].PlayerID().trimmed(), QStringLiteral("Player 0012"));
  for (const pool::PlayerRecord& player : image.Players) {
    // The champion is one of the two finalists, each finalist a semifinal winner.
    const int final = player.Pick(63);
    ASSERT_TRUE(final == 0 || final == 1);
    EXPECT_TRUE(player.Pick(61) == 0 || player.Pick(61) == 1);
    for (int game = 1; game <= 32; ++game) {
      const int pick = player.Pick(game);
      const int g = (game - 1) % 8;
      // Game 12 is the fourth of its region, so g = 3 and the pick must be offset 6 or 7.
      EXPECT_TRUE(pick == 2 * g || pick == 2 * g + 1) << game;
    }
    for (int game = 33; game <= 60; ++game) {
      const int pick = player.Pick(game);
      // An offset keeps its value on the way up to game 60, so it must equal one of the two
      // feeding picks: game 33 looks at games 1 and 2, game 60 at 55 and 56.
      EXPECT_TRUE(pick == player.Pick(2 * (game - 32) - 1) || pick == player.Pick(2 * (game - 32))) << game;
    }
  }

  // No seed this time; the three must be added to the twelve already there, not replace them.
  const ToolRun again = Pooltool({QStringLiteral("add-players"), dir.file(QStringLiteral("p0.bk")), QStringLiteral("3")});
  ASSERT_EQ(again.exitCode, 0);
  EXPECT_EQ(ReadPoolFile(dir.file(QStringLiteral("p0.bk"))).Players.size(), 15);
  EXPECT_NE(Pooltool({QStringLiteral("add-players"), dir.file(QStringLiteral("none.bk")), QStringLiteral("3")}).exitCode, 0);
}

}  // namespace
