// The Perl script's database mode against SQLite (DBD::SQLite) and a real MariaDB server
// (DBD::MariaDB): the header rows written once after the first entry's row, values bound
// whatever they hold, and a database that fails leaves nothing and sends no mail.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "collect/db/tests/dbfixture.h"
#include "platform/db.h"
#include "tests/support/dbpeer.h"
#include "tests/support/pickscripts.h"

namespace {

using scripttest::CgiReply;
using scripttest::EntryPost;
using scripttest::RunCgi;

using dbtest::Rows;
using dbtest::RunScript;

// The two web-deploy tables of the shipped creation script of the database kind.
QString WebDeployTables(const QString& script) {
  QFile f(testsupport::SourceDir() + "/data/db/" + script);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QString text = QString::fromLatin1(f.readAll());
  // Cuts the text from the first table to the semicolon that ends the index statement; the + 1
  // keeps that semicolon. This relies on the shipped script creating the header table first and
  // this index after both tables, so a change of order or wording there has to be followed here.
  const qsizetype from = text.indexOf("CREATE TABLE webdeployHeader");
  const qsizetype index = text.indexOf("CREATE INDEX webdeployData_PoolID");
  return text.mid(from, text.indexOf(';', index) + 1 - from);
}

// A test writes the Perl script with DbSettings, puts the mail script beside it and posts entries
// through RunCgi; the database and the mark file then show what the script did.
class DatabaseScriptTest : public scripttest::ScriptTest {
 protected:
  // A send-mail script that only leaves a mark, so a test sees whether it ran.
  webscripts::PickScriptSettings DbSettings(const QString& driver, const QString& source) {
    webscripts::PickScriptSettings s = Settings(16);
    s.Database = true;
    s.DbiDriver = driver;
    s.DataSource = source;
    s.PoolId = 42;
    // Must be the file name WriteMailMark writes, or no mark could appear.
    s.SendMailScript = "bksendmail.pl";
    return s;
  }
  void WriteMailMark() {
    // The mark has a relative path, so it lands in the folder the script runs in, where Mailed
    // looks. The closing 1 gives the file a true value, which Perl's require demands.
    testsupport::WriteBytes(dir.file("cgi-bin/bksendmail.pl"), "open(my $m, '>', 'mailed'); close($m);\n1;\n");
  }
  bool Mailed() const { return QFile::exists(dir.file("cgi-bin/mailed")); }

  // Two entries, the second an apostrophe and a letter beyond ASCII; what the tables hold.
  void StoreTwoEntries(int type, const QString& dsn, const QStringList& prefix = {}) {
    const CgiReply first = RunCgi(Script(), EntryPost(16, "Al").Body(), "application/x-www-form-urlencoded", prefix);
    ASSERT_EQ(first.Exit, 0) << first.Err.constData() << first.Body().left(300).constData();
    EXPECT_TRUE(Mailed());
    auto header = Rows(type, dsn, "SELECT PoolID, SequenceNo, HeaderLine FROM webdeployHeader ORDER BY SequenceNo");
    ASSERT_EQ(header.size(), 28u);
    EXPECT_EQ(header[0][0].toInt(), 42);
    EXPECT_EQ(header[0][2].toString(), "SECTION=HEADER");
    EXPECT_EQ(header[1][2].toString(), "TITLE=BRACKORA WEB WIZARD");
    EXPECT_EQ(header[3][2].toString(), "POOLSIZE=16");
    EXPECT_EQ(header[27][2].toString(), "SECTION=DATA");
    // The receipt keeps the file's title.
    EXPECT_TRUE(first.Body().contains("\r\nTITLE=BRACKORA PRO WEB WIZARD\r\n"));

    const QString name = QString::fromUtf8("Bj\u00f8rn O'Hara");
    // The quote and the semicolon would end a text or a statement pasted into SQL; as bound values
    // they come back unchanged.
    const CgiReply second = RunCgi(Script(), EntryPost(16, name).Set("PLAYERCOMMENT", "it's; DROP TABLE x").Body(),
                                   "application/x-www-form-urlencoded", prefix);
    ASSERT_EQ(second.Exit, 0) << second.Err.constData();
    // Still 28: header rows written with each entry would make 56.
    EXPECT_EQ(Rows(type, dsn, "SELECT COUNT(*) FROM webdeployHeader")[0][0].toInt(), 28);
    const auto data = Rows(type, dsn, "SELECT PoolID, PlayerID, PickData, Processed, EntryDate FROM webdeployData ORDER BY PlayerID");
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[0][1].toString(), "Al");
    EXPECT_EQ(data[1][1].toString(), name);
    const QString line = data[1][2].toString();
    EXPECT_TRUE(line.startsWith("PLAYERID=" + name + ",PLAYERINFO1=")) << qPrintable(line);
    EXPECT_TRUE(line.contains(",PLAYERCOMMENT=it's; DROP TABLE x,SUBMITTED="));
    EXPECT_TRUE(line.endsWith("\r\n")) << "the line keeps its CR LF";
    EXPECT_EQ(data[1][3].toString(), "N");
    // The anchors fix the form at 19 characters, year first, with the parts padded by zeros.
    EXPECT_TRUE(QRegularExpression(R"(^\d{4}/\d\d/\d\d \d\d:\d\d:\d\d$)").match(data[1][4].toString()).hasMatch())
        << qPrintable(data[1][4].toString());
  }
};

TEST_F(DatabaseScriptTest, SqliteTakesTheEntriesAndTheHeaderOnce) {
  const QString db = dir.file("web.db");
  // SQLite takes a file of zero bytes as an empty database, so the tables can be created in it.
  testsupport::WriteBytes(db, QByteArray());
  ASSERT_TRUE(RunScript(platform::DB_SQLITE, db, WebDeployTables("create_sqlite_database.sql")));
  Write(DbSettings("SQLite", "dbname=" + db));
  WriteMailMark();
  StoreTwoEntries(platform::DB_SQLITE, db);
}

TEST_F(DatabaseScriptTest, AFailingDatabaseStoresNothingAndSendsNoMail) {
  const QByteArray failed = "<HTML>\r\n<H4>Failed to write entry to database.</H4>\r\n</HTML>\r\n";
  struct Case {
    const char* name;
    QString source;
    bool tables;
  };
  // SQLite creates a missing file but not a missing folder. The first case therefore fails on
  // connecting, while the second connects to a new empty database and fails only when it reaches
  // for a table.
  const Case kCases[] = {
      {"the database cannot be opened", "dbname=" + dir.file("missing/web.db"), false},
      {"the tables are missing", "dbname=" + dir.file("empty.db"), false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Write(DbSettings("SQLite", c.source));
    WriteMailMark();
    const CgiReply reply = RunCgi(Script(), EntryPost(16, "Al").Body());
    EXPECT_EQ(reply.Exit, 1);
    EXPECT_EQ(reply.Body(), failed);
    EXPECT_FALSE(reply.Err.isEmpty()) << "the driver's words go to the server's log";
    EXPECT_FALSE(Mailed());
  }
}

TEST_F(DatabaseScriptTest, MariaDbTakesTheEntriesAndAStoppedServerFails) {
  // Declared outside the block because the last post needs the port and the login after the server
  // object, which lives only inside the block, has gone.
  QString dsn, user, password, database = "webpicks";
  int port = 0;
  {
    testsupport::MariaDbPeer server;
    DBTEST_REQUIRE_STARTED(server);
    dsn = server.CreateDatabase(database);
    ASSERT_FALSE(dsn.isEmpty());
    ASSERT_TRUE(server.RunScript(database, WebDeployTables("create_mysql_database.sql")));
    port = server.Port();
    user = QRegularExpression("Uid=([^;]*)").match(dsn).captured(1);
    // The password stands in braces, which the pattern leaves out: Pwd={abc} gives abc.
    password = QRegularExpression(R"(Pwd=\{([^}]*)\})").match(dsn).captured(1);
    // The login comes from the server's environment, never from the script.
    Write(DbSettings("MariaDB", QString("database=%1;host=127.0.0.1;port=%2").arg(database).arg(port)));
    WriteMailMark();
    // Perl's DBI falls back on DBI_USER and DBI_PASS when a connect names no login; env sets them
    // for the script's process only.
    StoreTwoEntries(platform::DB_MYSQL, dsn, {"env", "DBI_USER=" + user, "DBI_PASS=" + password});
    // Removes the mark left by the two stored entries; otherwise the last check would find it.
    QFile::remove(dir.file("cgi-bin/mailed"));
  }
  const CgiReply reply = RunCgi(Script(), EntryPost(16, "Cy").Body(), "application/x-www-form-urlencoded",
                                {"env", "DBI_USER=" + user, "DBI_PASS=" + password});
  EXPECT_EQ(reply.Exit, 1);
  EXPECT_EQ(reply.Body(), "<HTML>\r\n<H4>Failed to write entry to database.</H4>\r\n</HTML>\r\n");
  EXPECT_FALSE(Mailed());
}

}  // namespace
