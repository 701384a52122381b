// The database link against a real MariaDB server on 127.0.0.1: the fixture pool saved
// through the save path, MySQL's count of changed rows, and the ODBC path of types 3 to 5.
#include "collect/db/tests/savefixture.h"
#include "tests/support/peers.h"

namespace {

using testsupport::answerer;

class ServerSave : public dbtest::SaveFixture {};

TEST_F(ServerSave, MariaDbTakesTheFixturePoolAndOdbcHandsTheStringOver) {
  testsupport::MariaDbPeer server;
  if (!server.Started()) GTEST_SKIP() << "MariaDB server could not start: " << server.Why().toStdString();
  dsn = server.CreateDatabase(QStringLiteral("brackora"));
  ASSERT_FALSE(dsn.isEmpty());
  ASSERT_TRUE(server.RunScript(QStringLiteral("brackora"), dbtest::ShippedFile(QStringLiteral("create_mysql_database.sql"))));
  type = platform::DB_MYSQL;
  MakePool();
  UseDatabase(type, dsn);
  Save();
  CheckFixtureSaved();
  // The server takes the players' rows many to a statement: one INSERT per player table
  // for the 20 players, not one per row.
  const auto inserts = [&] {
    return dbtest::Scalar(type, dsn, QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS "
                                                    "WHERE VARIABLE_NAME = 'COM_INSERT'")).toLongLong();
  };
  const qint64 before = inserts();
  Save();
  CheckFixtureSaved();
  EXPECT_EQ(inserts() - before, 3);

  // MySQL counts only changed rows: an update that changes nothing is no failure there.
  collect::OpenDatabase(QString(), 0, 0, true);
  collect::ColumnItems items;
  items.Add(QStringLiteral("WebDeployDeadline"), QStringLiteral("N"));
  items.Add(QStringLiteral("WebDeployDeadlineDate"), QString());
  items.Add(QStringLiteral("WebDeployDeadlineTime"), QString());
  WriteDefinition("TABLE: OPTWEBDEPLOY\r\nOWNER: SetupRecord [1]\r\nPoolID [INT]\r\nWebDeployDeadline [CHAR]\r\n"
                  "WebDeployDeadlineDate [VARCHAR]\r\nWebDeployDeadlineTime [VARCHAR]\r\n");
  collect::RunDatabaseAction(QStringLiteral("UPDATEMAIN"), items);
  collect::RunDatabaseAction(QStringLiteral("UPDATEMAIN"), items);
  EXPECT_FALSE(pool::state().DatabaseFailed);
  EXPECT_EQ(collect::databaseLink().RowsAffected, 0);
  collect::CloseDatabase();

  // ODBC: the string goes to the driver as it stands, values are bound, a missing table is known.
  const QString odbc = QStringLiteral("Driver={MariaDB Unicode};") + dsn;
  for (int odbcType : {platform::DB_SQLSERVER2000, platform::DB_SQLSERVER2005, platform::DB_SQLSERVER2008}) {
    SCOPED_TRACE(odbcType);
    platform::DbConnection db;
    platform::DbOpenOptions options;
    options.Type = odbcType;
    options.ConnectionString = odbc;
    const platform::DbError opened = db.Open(options);
    ASSERT_TRUE(opened.ok()) << opened.Description.toStdString();
    const QString insert = QStringLiteral("INSERT INTO webdeployData (PoolID, PlayerID, Processed) VALUES (?, ?, ?)");
    for (const QString& name : {QStringLiteral("O'Brien"), dbtest::PlayerName(6)}) {
      const platform::DbResult inserted = db.Run(insert, {odbcType, name, QStringLiteral("N")});
      ASSERT_TRUE(inserted.ok()) << inserted.Error.Description.toStdString();
      EXPECT_EQ(inserted.RowsAffected, 1);
    }
    const platform::DbResult read = db.Run(
        QStringLiteral("SELECT PlayerID, CHAR_LENGTH(PlayerID), Processed FROM webdeployData WHERE PoolID = ? ORDER BY PlayerID"),
        {odbcType}, true);
    ASSERT_EQ(read.Rows.size(), 2u);
    EXPECT_EQ(read.Rows[0][0].toString(), QStringLiteral("O'Brien"));
    EXPECT_EQ(read.Rows[0][1].toInt(), 7);  // no terminator stored with it
    EXPECT_EQ(read.Rows[0][2].toString(), QStringLiteral("N"));
    EXPECT_EQ(read.Rows[1][0].toString(), dbtest::PlayerName(6));
    const platform::DbResult missing = db.Run(QStringLiteral("SELECT PoolID FROM nosuchtable"));
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.Error.TableNotFound) << missing.Error.Description.toStdString();
  }
  // Through the link, a pool of type 3 reaches the same server.
  UseDatabase(platform::DB_SQLSERVER2005, odbc);
  answerer().Clear();
  collect::OpenDatabase(QString(), 0, 0, true);
  EXPECT_FALSE(pool::state().DatabaseFailed) << answerer().Prompts().join(QLatin1Char('\n')).toStdString();
  collect::CloseDatabase();
}

}  // namespace
