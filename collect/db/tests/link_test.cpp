// Opening the link for a pool (its checks, INIT and the pool's id) and the actions' row checks.
#include "collect/db/tests/dbfixture.h"

namespace {

using testsupport::answerer;
using dbtest::Scalar;
constexpr int kSqlite = platform::DB_SQLITE;

// The fixture supplies the database path, the tables and the definition writer, while the link and
// pool::state() are globals that the calls under test change. A case that needs a schema calls
// CreateTables() before OpenDatabase(), then judges the outcome by Failed(), Connected() and the
// prompts the scripted answerer recorded.
class LinkTest : public dbtest::DbFixture {};

TEST_F(LinkTest, WithoutOptPoolItAdvisesTheTemplateDatabase) {
  // CreateTables() is left out on purpose, so the open meets a database without optPool. Cases
  // that expect the version check or a pool id pass true as the last argument; those that need
  // just a connection, or a failure to connect, pass false.
  collect::OpenDatabase(QString(), 0, 0, true);
  EXPECT_TRUE(Failed());
  // A failed check has to drop the connection as well as set the flag, because a later
  // OpenDatabase() keeps whatever link it finds open.
  EXPECT_FALSE(Connected());
  EXPECT_TRUE(answerer().Showed(QStringLiteral("The main table [optPool] was not found in this database.")));
  EXPECT_TRUE(answerer().Showed(QStringLiteral("For SQLite databases, you must first copy the [Brackora.db] database found at ") +
                                collect::DatabaseFolderText() + QStringLiteral(" to the location")));
}

TEST_F(LinkTest, AnotherVersionLeavesNoConnection) {
  CreateTables();
  // The row is changed before the open, since the open is what compares the version.
  ASSERT_TRUE(dbtest::RunScript(kSqlite, sqlite, QStringLiteral("UPDATE sysVersion SET Version = 2012;")));
  collect::OpenDatabase(QString(), 0, 0, true);
  EXPECT_TRUE(Failed());
  EXPECT_FALSE(Connected());
  EXPECT_TRUE(answerer().Showed(QStringLiteral("The version of Brackora Pro you are using does not match")));
}

TEST_F(LinkTest, AFirstSaveTakesTheLowestFreeIdWithDefaultRows) {
  CreateTables();
  // Ids 1, 2 and 4 leave a gap at 3, which separates the lowest free id from other rules: the
  // highest id plus one would give 5, and the row count plus one would give 4, which is taken.
  ASSERT_TRUE(dbtest::RunScript(kSqlite, sqlite, QStringLiteral("INSERT INTO optPool (PoolID) VALUES (1);\nINSERT INTO optPool (PoolID) VALUES (2);\n"
                                                                "INSERT INTO optPool (PoolID) VALUES (4);")));
  collect::OpenDatabase(QString(), 0, 0, true);
  EXPECT_FALSE(Failed()) << answerer().Prompts().join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(answerer().Showed(QStringLiteral("This appears to be the first time that you have saved this pool to the database.")));
  EXPECT_EQ(pool::state().Setup.Int(u"DBPoolID"), 3);
  // Scalar gets the path and not the link, so the link is closed first and the reads below see
  // what INIT left in the database itself.
  collect::CloseDatabase();
  EXPECT_EQ(Scalar(kSqlite, sqlite, QStringLiteral("SELECT COUNT(*) FROM optPool WHERE PoolID = 3")), QStringLiteral("1"));
  EXPECT_EQ(Scalar(kSqlite, sqlite, QStringLiteral("SELECT COUNT(*) FROM PAIRBRACKET WHERE PoolID = 3")), QStringLiteral("64"));
  // The highest ChildID is read here and not a count, so this shows that the numbering of the
  // child rows reaches 75, not that it has no gaps.
  EXPECT_EQ(Scalar(kSqlite, sqlite, QStringLiteral("SELECT MAX(ChildID) FROM rptColumns WHERE PoolID = 3")), QStringLiteral("75"));
  // Joining both columns tests them in one read. An empty name and a zero give "|0", while a NULL
  // in either would make the whole SQL expression NULL, so the default row must hold real values.
  EXPECT_EQ(Scalar(kSqlite, sqlite, QStringLiteral("SELECT Tourney_Name || '|' || NumberOfTeams FROM optPool WHERE PoolID = 3")),
            QStringLiteral("|0"));
  EXPECT_EQ(Scalar(kSqlite, sqlite, QStringLiteral("SELECT COUNT(*) FROM playerInfo")), QStringLiteral("0"));
}

TEST_F(LinkTest, AnIdMissingFromOptPoolIsInitialisedAgain) {
  CreateTables();
  // The setup claims id 7 while optPool is empty, so the lookup finds nothing. The new id is
  // picked afresh and not taken from the setup: with no id in use, the lowest free one is 1.
  pool::state().Setup.SetInt(u"DBPoolID", 7);
  collect::OpenDatabase(QString(), 0, 0, true);
  EXPECT_FALSE(Failed());
  EXPECT_TRUE(answerer().Showed(QStringLiteral("This pool was not found in the database.")));
  EXPECT_TRUE(answerer().Showed(QStringLiteral("The pool will now be re-initialized for this database.")));
  EXPECT_EQ(pool::state().Setup.Int(u"DBPoolID"), 1);
  // Without this close the next OpenDatabase() would keep the open link, and the test would no
  // longer show that a fresh open finds id 1.
  collect::CloseDatabase();
  // The id is kept now: the next open finds it and says nothing.
  answerer().Clear();
  collect::OpenDatabase(QString(), 0, 0, true);
  EXPECT_TRUE(answerer().Prompts().isEmpty()) << answerer().Prompts().join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(Connected());
}

TEST_F(LinkTest, ASecondOpenUsesTheOpenConnection) {
  CreateTables();
  collect::OpenDatabase(QString(), 0, 0, false);
  ASSERT_TRUE(Connected());
  // The raw pointer serves only to compare addresses; the link goes on owning the object.
  const platform::DbConnection* first = collect::databaseLink().DatabaseConnection.get();
  // This path does not exist and the other arguments differ from the first call, so acting on them
  // would fail or replace the object. The same address and a clear flag show that they are ignored
  // while a link is open.
  collect::OpenDatabase(QStringLiteral("/nowhere/else.db"), 1, 1, true);
  EXPECT_EQ(collect::databaseLink().DatabaseConnection.get(), first);
  EXPECT_FALSE(Failed());
}

TEST_F(LinkTest, AnUpdateOfNoRowFailsOnSqlite) {
  CreateTables();
  // One table with PoolID and a single data column keeps the statement predictable: one column in
  // SET and PoolID in WHERE, as the log line below expects.
  WriteDefinition("TABLE: OPTWEBDEPLOY\r\nOWNER: SetupRecord [1]\r\nPoolID [INT]\r\nWebDeployDeadline [CHAR]\r\n");
  collect::OpenDatabase(QString(), 0, 0, true);
  ASSERT_FALSE(Failed());
  // With the table emptied after the open, the UPDATE matches no row. SQL itself counts that as
  // success, so the failure has to come from the action's own comparison of the affected rows with
  // 1.
  ASSERT_TRUE(collect::RunLinkStatement(QStringLiteral("DELETE FROM OPTWEBDEPLOY"), {}, false).ok());
  collect::ColumnItems items;
  items.Add(QStringLiteral("webdeploydeadline"), QStringLiteral("Y"));  // keys ignore letter case
  collect::RunDatabaseAction(QStringLiteral("UPDATEMAIN"), items);
  EXPECT_TRUE(Failed());
  EXPECT_TRUE(answerer().Showed(QStringLiteral("There was a problem updating the OPTWEBDEPLOY table.  Expecting 1 row to "
                                               "be updated but instead 0 row(s) were affected.")));
  EXPECT_TRUE(DebugLog().contains(QStringLiteral(
      "SQL1001 - UPDATE OPTWEBDEPLOY SET WebDeployDeadline = ? WHERE PoolID = ? - Rows Affected: 0")));
}

TEST_F(LinkTest, ActionFaultsSayWhatIsWrong) {
  CreateTables();
  collect::OpenDatabase(QString(), 0, 0, false);
  ASSERT_TRUE(Connected());
  // Each row pairs a definition with an action that must reject it. The items passed are empty in
  // every case, which is why Tourney_Name has no value to collect. A child count of "x" is a type
  // mismatch, while 100 is a number but lies outside the range. The last row expects a complaint
  // about the column's name, although its value is missing too.
  const struct Case {
    const char* name;
    const char* definition;
    const char* action;
    const char* message;
  } kCases[] = {
      {"no owner", "TABLE: optPool\r\nOWNER: SetupRecord\r\n", "INIT",
       "Could not find the table owner in the definition file [OWNER: SetupRecord]."},
      {"no table name", "TABLE: \r\nOWNER: SetupRecord [1]\r\n", "INIT", "Could not find the table name in the definition file [TABLE: ]."},
      {"a child count x", "TABLE: pairGames\r\nOWNER: PairingsRecordChild [x]\r\nChildID [INT]\r\n", "INIT",
       "A database error has occurred on table: pairGames.\n\nError: 13/Type mismatch"},
      {"a child count over 99", "TABLE: pairGames\r\nOWNER: PairingsRecordChild [100]\r\nChildID [INT]\r\n", "UPDATEMAIN",
       "A database error has occurred on table: pairGames.\n\nError: 9/Subscript out of range"},
      {"a missing item", "TABLE: optPool\r\nOWNER: SetupRecord [1]\r\nTourney_Name [VARCHAR]\r\n", "UPDATEMAIN",
       "Error trying to collect database data for: Tourney_Name."},
      {"a missing table", "TABLE: nosuch\r\nOWNER: PlayerRecord [1]\r\nX [INT]\r\n", "RESETPLAYERSDATA",
       "A database error has occurred on table: nosuch."},
      {"a column with a blank", "TABLE: optPool\r\nOWNER: SetupRecord [1]\r\nTourney Name [VARCHAR]\r\n", "UPDATEMAIN",
       "not a plain SQL name"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Prompts and the failure flag outlive a case. Unless both are reset, a fault of the previous
    // case could satisfy the expectations of this one.
    answerer().Clear();
    pool::state().DatabaseFailed = false;
    WriteDefinition(c.definition);
    collect::RunDatabaseAction(QLatin1String(c.action), collect::ColumnItems());
    EXPECT_TRUE(Failed());
    EXPECT_TRUE(answerer().Showed(QString::fromUtf8(c.message))) << answerer().Prompts().join(QLatin1Char('\n')).toStdString();
  }
  // The link is still open here, so the message shows that the action looks for the definition
  // file itself and does not live on one read earlier.
  QFile::remove(core::AppFilePath(core::FILE_DATABASE_DEFINITION));
  answerer().Clear();
  collect::RunDatabaseAction(QStringLiteral("UPDATEMAIN"), collect::ColumnItems());
  EXPECT_TRUE(answerer().Showed(QStringLiteral("No database definition file was found.")));
}

// Every player is mapped under the first one's keys in its order; a mapping that strays from
// them keeps its own keys and still refuses a key it already has.
TEST(ColumnItemsTest, ALaterMappingFollowsTheFirstUntilAKeyDiffers) {
  collect::ColumnItems first;
  for (const char* key : {"PlayerID", "Pick-1", "Pick-2", "Place"}) ASSERT_TRUE(first.Add(QLatin1String(key), QLatin1String(key)));
  // The layout is shared and const, so a mapping that follows it can use it as it is, while one
  // that strays needs a layout of its own.
  const std::shared_ptr<const collect::ColumnLayout> layout = first.Layout();
  ASSERT_EQ(layout->Keys.size(), 4u);
  const struct Case {
    const char* name;
    std::vector<const char*> keys;
    // This compares the layout object, not its contents. "fewer keys" ends unshared although its
    // two keys begin the first mapping's list, because its layout must report two keys and not
    // four.
    bool shared;                      // the mapping ends on the first one's layout
    std::vector<const char*> found;   // keys it has (in another letter case too)
    std::vector<const char*> missing;
  } kCases[] = {
      {"the same keys", {"PlayerID", "Pick-1", "Pick-2", "Place"}, true, {"playerid", "PLACE"}, {"Tie"}},
      {"a key of its own", {"PlayerID", "Tie", "Pick-2", "Place"}, false, {"Tie", "Pick-2", "Place"}, {"Pick-1"}},
      {"fewer keys", {"PlayerID", "Pick-1"}, false, {"Pick-1"}, {"Pick-2", "Place"}},
      {"one more key", {"PlayerID", "Pick-1", "Pick-2", "Place", "Tie"}, false, {"Tie", "Place"}, {"Champion"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    collect::ColumnItems items(layout);
    // Values number the keys in the order they are added, so a value shifted while leaving the
    // shared layout is noticed. In "a key of its own", PlayerID gets 1, Tie leaves the layout with
    // 2, and Pick-2 and Place must still hold 3 and 4.
    int n = 0;
    for (const char* key : c.keys) ASSERT_TRUE(items.Add(QLatin1String(key), ++n));
    // A key it has, in any letter case, is refused whether or not the layout is shared.
    EXPECT_FALSE(items.Add(QStringLiteral("PLAYERID"), 0));
    EXPECT_EQ(items.Count(), static_cast<int>(c.keys.size()));
    EXPECT_EQ(items.Layout() == layout, c.shared);
    EXPECT_EQ(items.Layout()->Keys.size(), c.keys.size());
    for (const char* key : c.found) ASSERT_NE(items.Find(QLatin1String(key)), nullptr) << key;
    for (const char* key : c.missing) EXPECT_EQ(items.Find(QLatin1String(key)), nullptr) << key;
    for (size_t i = 0; i < c.keys.size(); ++i) {
      const QVariant* value = items.Find(QLatin1String(c.keys[i]));
      ASSERT_NE(value, nullptr);
      EXPECT_EQ(value->toInt(), static_cast<int>(i) + 1);
      // The position the layout gives for a key must be the index At() takes, so both routes
      // agree: for the second key, Find() and At() yield 2.
      EXPECT_EQ(items.At(items.Layout()->Positions.value(collect::ColumnKey{QLatin1String(c.keys[i])})).toInt(),
                static_cast<int>(i) + 1);
    }
  }
}

// The rows a statement changes take their values as Qt's driver would have bound them: the
// type SQLite stores and the value, NULL only for a null text.
TEST_F(LinkTest, EveryValueReachesSqliteWithItsType) {
  platform::DbConnection db;
  platform::DbOpenOptions options;
  options.Type = kSqlite;
  options.ConnectionString = sqlite;
  ASSERT_TRUE(db.Open(options).ok());
  // Column x has no declared type, so SQLite stores what was bound without converting it. A column
  // declared INTEGER would turn a text such as '12' into a number and hide a wrong binding.
  ASSERT_TRUE(db.RunScript(QStringLiteral("CREATE TABLE v (n INTEGER, x);")).ok());
  const struct Case {
    const char* name;
    QVariant value;
    // quote() writes an SQL literal, which is why the apostrophe is doubled and the bytes appear
    // in hex. The long is 2 to the power 40, too large for 32 bits, so a binding that cut it short
    // would show.
    const char* stored;  // typeof(x) || ' ' || quote(x)
  } kCases[] = {
      {"a null text", QVariant(QString()), "null NULL"},
      {"an empty text", QVariant(QStringLiteral("")), "text ''"},
      {"a text beyond ASCII", QVariant(QString::fromUtf8("O'Brien Zo\u00eb")), "text 'O''Brien Zo\u00eb'"},
      {"a text of digits", QVariant(QStringLiteral(" 12")), "text ' 12'"},
      {"an int", QVariant(-7), "integer -7"},
      {"a long", QVariant(qlonglong(1) << 40), "integer 1099511627776"},
      {"a double", QVariant(2.5), "real 2.5"},
      {"a bool", QVariant(true), "integer 1"},
      {"bytes", QVariant(QByteArray("\x01\x02", 2)), "blob X'0102'"},
      {"an invalid value", QVariant(), "null NULL"},
  };
  int n = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ++n;
    const platform::DbResult inserted = db.Run(QStringLiteral("INSERT INTO v (n, x) VALUES (?, ?)"), {n, c.value});
    ASSERT_TRUE(inserted.ok()) << inserted.Error.Description.toStdString();
    EXPECT_EQ(inserted.RowsAffected, 1);
    // Calls that read rows pass true as the third argument of Run(); those that change rows leave
    // it out and use RowsAffected.
    const platform::DbResult read = db.Run(QStringLiteral("SELECT typeof(x) || ' ' || quote(x) FROM v WHERE n = ?"), {n}, true);
    ASSERT_EQ(read.Rows.size(), 1u);
    EXPECT_EQ(read.Rows[0][0].toString(), QString::fromUtf8(c.stored));
  }
  // Three of the ten rows have n up to 3, so the count must reflect the matched rows and not the
  // statement or the whole table.
  const platform::DbResult changed = db.Run(QStringLiteral("UPDATE v SET x = ? WHERE n <= ?"), {QStringLiteral("y"), 3});
  EXPECT_EQ(changed.RowsAffected, 3);
  // A statement SQLite refuses says so as Qt's driver does, and the connection goes on.
  ASSERT_TRUE(db.RunScript(QStringLiteral("CREATE TABLE u (k INTEGER PRIMARY KEY);")).ok());
  ASSERT_TRUE(db.Run(QStringLiteral("INSERT INTO u (k) VALUES (?)"), {1}).ok());
  const platform::DbResult twice = db.Run(QStringLiteral("INSERT INTO u (k) VALUES (?)"), {1});
  EXPECT_FALSE(twice.ok());
  EXPECT_EQ(twice.Error.Number, 1555);  // SQLite's code of a primary key already there
  EXPECT_TRUE(twice.Error.Description.startsWith(QStringLiteral("Unable to fetch row: UNIQUE constraint failed")))
      << twice.Error.Description.toStdString();
  // A count of 1 shows that the refused insert added nothing and that the connection still
  // answers.
  const platform::DbResult counted = db.Run(QStringLiteral("SELECT COUNT(*) FROM u"), {}, true);
  ASSERT_EQ(counted.Rows.size(), 1u);
  EXPECT_EQ(counted.Rows[0][0].toInt(), 1);
  EXPECT_FALSE(db.Run(QStringLiteral("INSERT INTO u (k) VALUES (?)"), {1, 2}).ok()) << "a value too many";
}

TEST_F(LinkTest, ConnectionStringsAreReadForSqliteAndMysql) {
  // A key's meaning depends on the type: Data Source is the file for type 1 and the host for type
  // 2. Type 1 also takes a bare path as the whole string. Keys have synonyms, such as SERVER and
  // host, blanks after a semicolon are dropped, and braces keep a semicolon inside a value.
  const struct Case {
    int type;
    const char* text;
    const char* host;
    int port;
    const char* database;
    const char* user;
    const char* password;
    // An error does not clear the parts already read: with "Port=x" the host is still h and the
    // port stays 0. For type 1, a string that names no database is an error in itself.
    bool error;
  } kCases[] = {
      {1, "/data/pool.db", "", 0, "/data/pool.db", "", "", false},
      {1, "Data Source=/data/pool.db;", "", 0, "/data/pool.db", "", "", false},
      {1, "Driver=x;", "", 0, "", "", "", true},
      {2, "SERVER=db.example;PORT=3307;DATABASE=pools;UID=me;PWD=secret", "db.example", 3307, "pools", "me", "secret", false},
      {2, "host=h; initial catalog=c; user id=u; password={a;b}", "h", 0, "c", "u", "a;b", false},
      {2, "Data Source=h;Port=x", "h", 0, "", "", "", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    const platform::DbConnectionParts parts = platform::ParseConnectionString(c.type, QString::fromUtf8(c.text));
    EXPECT_EQ(parts.Host, QString::fromUtf8(c.host));
    EXPECT_EQ(parts.Port, c.port);
    EXPECT_EQ(parts.Database, QString::fromUtf8(c.database));
    EXPECT_EQ(parts.User, QString::fromUtf8(c.user));
    EXPECT_EQ(parts.Password, QString::fromUtf8(c.password));
    EXPECT_EQ(!parts.Error.isEmpty(), c.error);
  }
}

TEST_F(LinkTest, AMissingDriverOrFileSaysWhat) {
  UseDatabase(0, sqlite);
  collect::OpenDatabase(QString(), 0, 0, false);
  EXPECT_TRUE(answerer().Showed(QStringLiteral("No database type is selected.")));
  answerer().Clear();
  UseDatabase(kSqlite, dir.file(QStringLiteral("none.db")));
  collect::OpenDatabase(QString(), 0, 0, false);
  EXPECT_FALSE(Connected());
  EXPECT_TRUE(answerer().Showed(QStringLiteral("An error has occurred trying to open the database.")));
  EXPECT_TRUE(answerer().Showed(QStringLiteral("was not found.")));
  // SQLite by default creates a missing file when it opens one. The failed open must leave none
  // behind, or the next try would find an empty database and report another fault.
  EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("none.db"))));
}

}  // namespace
