// The database link against a real MariaDB server on 127.0.0.1: the fixture pool saved
// through the save path, MySQL's count of changed rows, and the ODBC path of types 3 to 5.
#include "collect/db/tests/savefixture.h"
#include "tests/support/peers.h"

namespace {

using testsupport::answerer;

class ServerSave : public dbtest::SaveFixture {};

TEST_F(ServerSave, MariaDbTakesTheFixturePoolAndOdbcHandsTheStringOver) {
  testsupport::MariaDbPeer server;
  DBTEST_REQUIRE_STARTED(server);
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

// The values a statement binds reach the server with their types, each statement with its
// own values however often it runs, and a refused statement leaves the connection usable.
TEST(ServerValues, EveryValueReachesMariaDbWithItsType) {
  testsupport::MariaDbPeer server;
  DBTEST_REQUIRE_STARTED(server);
  const QString dsn = server.CreateDatabase(QStringLiteral("bound"));
  ASSERT_FALSE(dsn.isEmpty());
  platform::DbConnection db;
  platform::DbOpenOptions options;
  options.Type = platform::DB_MYSQL;
  options.ConnectionString = dsn;
  ASSERT_TRUE(db.Open(options).ok());
  ASSERT_TRUE(db.RunScript(QStringLiteral("CREATE TABLE v (n INT PRIMARY KEY, t VARCHAR(40), i BIGINT, d DOUBLE, "
                                          "b VARBINARY(8));"))
                  .ok());
  const struct Case {
    const char* name;
    const char* column;
    QVariant value;
    const char* stored;  // the column as text, "NULL" for NULL; bytes in hex
  } kCases[] = {
      {"a null text", "t", QVariant(QString()), "NULL"},
      {"an empty text", "t", QVariant(QStringLiteral("")), ""},
      {"a text beyond ASCII", "t", QVariant(QString::fromUtf8("O'Brien Zo\u00eb")), "O'Brien Zo\u00eb"},
      {"a text of digits", "t", QVariant(QStringLiteral(" 12")), " 12"},
      {"an int", "i", QVariant(-7), "-7"},
      {"a long", "i", QVariant(qlonglong(1) << 40), "1099511627776"},
      {"a double", "d", QVariant(2.5), "2.5"},
      {"a bool", "i", QVariant(true), "1"},
      {"bytes", "b", QVariant(QByteArray("\x01\x02", 2)), "0102"},
      {"an invalid value", "t", QVariant(), "NULL"},
  };
  int n = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ++n;
    const QString column = QString::fromLatin1(c.column);
    const platform::DbResult inserted =
        db.Run(QStringLiteral("INSERT INTO v (n, %1) VALUES (?, ?)").arg(column), {n, c.value});
    ASSERT_TRUE(inserted.ok()) << inserted.Error.Description.toStdString();
    EXPECT_EQ(inserted.RowsAffected, 1);
    const QString shown = column == QLatin1String("b") ? QStringLiteral("HEX(b)") : column;
    const platform::DbResult read =
        db.Run(QStringLiteral("SELECT IFNULL(CAST(%1 AS CHAR), 'NULL') FROM v WHERE n = ?").arg(shown), {n}, true);
    ASSERT_EQ(read.Rows.size(), 1u);
    EXPECT_EQ(read.Rows[0][0].toString(), QString::fromUtf8(c.stored));
  }
  // One statement of many rows, run again with other values: each run writes its own.
  const QString two = QStringLiteral("INSERT INTO v (n, t) VALUES (?, ?), (?, ?)");
  ASSERT_TRUE(db.Run(two, {101, QStringLiteral("a"), 102, QStringLiteral("b")}).ok());
  const platform::DbResult again = db.Run(two, {103, QString(), 104, QStringLiteral("d")});
  ASSERT_TRUE(again.ok()) << again.Error.Description.toStdString();
  EXPECT_EQ(again.RowsAffected, 2);
  const platform::DbResult rows = db.Run(
      QStringLiteral("SELECT n, IFNULL(t, 'NULL') FROM v WHERE n > ? ORDER BY n"), {100}, true);
  ASSERT_EQ(rows.Rows.size(), 4u);
  const char* const kTexts[] = {"a", "b", "NULL", "d"};
  for (size_t r = 0; r < 4; ++r) {
    EXPECT_EQ(rows.Rows[r][0].toInt(), 101 + static_cast<int>(r));
    EXPECT_EQ(rows.Rows[r][1].toString(), QLatin1String(kTexts[r]));
  }
  // A statement the server refuses says so as Qt's driver does, and the connection goes on.
  const platform::DbResult twice = db.Run(two, {101, QStringLiteral("x"), 105, QStringLiteral("y")});
  EXPECT_FALSE(twice.ok());
  EXPECT_EQ(twice.Error.Number, 1062);  // a key already there
  EXPECT_TRUE(twice.Error.Description.startsWith(QStringLiteral("QMYSQL: Unable to execute statement: Duplicate entry")))
      << twice.Error.Description.toStdString();
  EXPECT_EQ(dbtest::Scalar(platform::DB_MYSQL, dsn, QStringLiteral("SELECT COUNT(*) FROM v")).toInt(), 14);
}

}  // namespace
