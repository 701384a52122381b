// pooltool minipool: the wizard's mini pool written from a pool file, which stays as it was.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "pool/poolfile.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

using tooltest::Pooltool;
using tooltest::ReadPoolFile;
using tooltest::ToolRun;

class MiniPoolToolTest : public ::testing::Test {
 protected:
  void Make(int rounds) {
    for (const QStringList& step : {QStringList{"new", path, "--template", "1", "--name", "Office"},
                                    QStringList{"add-players", path, "3", "--seed", "2"},
                                    QStringList{"play", path, "--through-round", QString::number(rounds), "--seed", "1"}}) {
      const ToolRun run = Pooltool(step);
      ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    before = testsupport::ReadBytes(path);
  }

  testsupport::TempDir dir;
  const QString path = dir.file(QStringLiteral("pool.bk"));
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

}  // namespace
