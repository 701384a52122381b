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

}  // namespace
