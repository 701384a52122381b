// pooltool dbsave: a pool saved with the Database Connector on into a copy of the template
// SQLite database that the build makes, and the rows the database then holds.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "pool/poolfile.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

using tooltest::Pooltool;
using tooltest::ToolRun;

QString TemplateDatabase() {
  return QFileInfo(testsupport::PoolToolPath()).dir().absoluteFilePath(
      QStringLiteral("../share/Quillmark/Brackora Pro/2013/db/Brackora.db"));
}

TEST(DbSaveTool, SavesThePoolIntoTheTemplateDatabase) {
  testsupport::TempDir dir;
  const QString poolPath = dir.file(QStringLiteral("pool.bk"));
  const QString database = dir.file(QStringLiteral("pool.db"));
  ASSERT_TRUE(QFile::copy(TemplateDatabase(), database)) << TemplateDatabase().toStdString();
  ASSERT_TRUE(tooltest::SharedPoolsFrom(
      QStringLiteral("database save"),
      {{QStringLiteral("new"), QStringLiteral("pool.bk")}, {QStringLiteral("add-players"), QStringLiteral("pool.bk"), QStringLiteral("5")}},
      {QStringLiteral("pool.bk")}, dir.path()));
  for (int save = 1; save <= 2; ++save) {
    SCOPED_TRACE(save);
    const ToolRun run = Pooltool({QStringLiteral("dbsave"), poolPath, QStringLiteral("--type"), QStringLiteral("1"),
                                  QStringLiteral("--dsn"), database});
    ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_EQ(run.lines.contains(QStringLiteral(
                  "box: Brackora Pro Message: This appears to be the first time that you have saved this pool to the "
                  "database.  The database will now be initialized for use with this pool.")),
              save == 1)
        << run.out.toStdString();
    for (const char* line : {"pool id 1", "optPool 1", "PAIRBRACKET 64", "rptColumns 75", "playerInfo 5",
                             "playerStandings 5", "playerSeasonDetails 0"}) {
      EXPECT_TRUE(run.lines.contains(QLatin1String(line))) << line << "\n" << run.out.toStdString();
    }
  }
  const pool::PoolImage image = tooltest::ReadPoolFile(poolPath);
  EXPECT_EQ(image.Setup.Int(u"DBPoolID"), 1);
  EXPECT_EQ(image.Setup.Text(u"DBUpdateFailed"), QStringLiteral("N"));
}

}  // namespace
