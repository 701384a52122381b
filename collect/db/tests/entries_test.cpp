// Web entries stored in a database (source "D"), fetched and finished through the Load
// Web/Text Picks steps against SQLite and a real MariaDB server on 127.0.0.1: rows marked
// "P" when fetched and "Y" when confirmed and the pool saved with them, the header rows
// deleted only when nothing waits; and the rows a generated Perl pick script stores, loaded
// the same way.
#include <QRegularExpression>
#include <functional>
#include <memory>

#include "bracket/bracketsize.h"
#include "collect/db/tests/dbfixture.h"
#include "collect/db/mapping.h"
#include "collect/fetched.h"
#include "collect/webin.h"
#include "core/settings.h"
#include "poolops/incoming.h"
#include "poolops/lifecycle.h"
#include "tests/support/dbpeer.h"
#include "tests/support/entryfiles.h"
#include "tests/support/lookpool.h"
#include "tests/support/pickscripts.h"
#include "web/scripts/pickscript.h"

namespace {

using testsupport::answerer;

constexpr qint32 kPoolId = 7;

class DatabaseEntries : public dbtest::DbFixture {
 protected:

  void SetUp() override {
    DbFixture::SetUp();
    core::AppSettings().SetDefaults();
    ShapePool();
    poolops::incoming() = poolops::Incoming{};
    poolops::incoming().PickSourceMode = QStringLiteral("D");
    collect::entrySourceHooks().FetchEntries = collect::FetchDatabaseEntries;
    collect::entrySourceHooks().FinishEntrySource = collect::FinishDatabaseEntries;
    CreateTables();
    Use(platform::DB_SQLITE, sqlite);
    P().PoolFilePath = dir.file(QStringLiteral("pool.bk"));
  }
  // The open pool: sixteen teams, its entries in the database under kPoolId.
  void ShapePool() {
    testsupport::ShapeLookPool(pool::state(), 16, "B");
    bracket::ApplyBracketSize(16, 64, -1, 16, 16, pool::state());
    P().Setup.SetInt(u"TemplateType", 1);
    P().Setup.SetInt(u"NoDuplicateAction", 2);
    P().Setup.SetInt(u"RouteUsing", 3);  // as in a new pool: mail goes to the third information field
    P().Setup.SetInt(u"DBPoolID", kPoolId);
    P().Setup.SetText(u"WebInComments", QStringLiteral("N"));
    P().Setup.SetText(u"WebDeployViewListOnImport", QStringLiteral("N"));
    P().Setup.SetText(u"WebDeployDeadlineOnImport", QStringLiteral("N"));
    core::AppSettings().SetValue(QStringLiteral("Import Stats Warning"), QStringLiteral("N"));
  }
  void Use(int databaseType, const QString& connection) {
    type = databaseType;
    dsn = connection;
    UseDatabase(type, dsn);
  }
  // A fresh start on the server's database for the next scenario.
  void UseServer(const QString& connection) {
    Use(platform::DB_MYSQL, connection);
    Exec("DELETE FROM webdeployHeader");
    Exec("DELETE FROM webdeployData");
    // Each scenario starts from an empty pool that has processed nothing.
    pool::EmptyPlayerTables(P());
    P().LoadedEntries.Clear();
    P().ContestServerMode = false;
    answerer().Clear();
  }
  void TearDown() override {
    collect::entrySourceHooks() = {};
    DbFixture::TearDown();
  }

  static pool::State& P() { return pool::state(); }
  void Exec(const QString& sql, const QVariantList& values = {}) {
    platform::DbConnection db;
    platform::DbOpenOptions options;
    options.Type = type;
    options.ConnectionString = dsn;
    ASSERT_TRUE(db.Open(options).ok());
    const platform::DbResult r = db.Run(sql, values, false);
    ASSERT_TRUE(r.ok()) << sql.toStdString() << ": " << r.Error.Description.toStdString();
  }
  // What a pick script stores: the header rows (when missing) and the entry row.
  void StoreHeader() {
    const QStringList lines = webscripts::HeaderLines(testsupport::EntryHeaderOf(P()));
    for (int i = 0; i < lines.size(); ++i) {
      Exec("INSERT INTO webdeployHeader (PoolID, SequenceNo, HeaderLine) VALUES (?, ?, ?)", {kPoolId, i + 1, lines[i]});
    }
  }
  void StoreEntry(const QString& id, const QString& date) {
    Exec("INSERT INTO webdeployData (PoolID, PlayerID, PickData, Processed, EntryDate) VALUES (?, ?, ?, 'N', ?)",
         {kPoolId, id, webscripts::EntryLine(testsupport::UpperTeamEntry(P(), id)), date});
  }
  QString Marks() {
    QStringList marks;
    for (const QVariantList& row :
         dbtest::Rows(type, dsn, "SELECT PlayerID, Processed FROM webdeployData ORDER BY PlayerID")) {
      marks << row[0].toString() + "=" + row[1].toString();
    }
    return marks.join(' ');
  }
  QString HeaderRows() { return dbtest::Scalar(type, dsn, "SELECT COUNT(*) FROM webdeployHeader"); }
  QStringList Players() {
    QStringList ids;
    for (int row = 1; row <= P().PlayerCount; ++row) ids << P().Players.PlayersID[row].trimmed();
    return ids;
  }
  // Load Entries, then Start Import when it passed, and the pool saved as the manager saves
  // it (unless save is false); between runs in the middle.
  bool Load(int finishAnswer, const std::function<void()>& between = {}, bool save = true) {
    session = std::make_unique<collect::WebInSession>();
    session->Load();
    if (!session->Analyze()) return false;
    if (between) between();
    answerer().ExpectQuestion(finishAnswer);
    session->StartImport();
    if (save) poolops::SavePool(QStringLiteral("NORMAL"));
    return true;
  }

  // The script of this pool: its header values those of the pool, storing into its database.
  QString WritePerlScript() {
    webscripts::PickScriptSettings s = scripttest::Settings(16, QString());
    const webscripts::EntryHeader h = testsupport::EntryHeaderOf(P());
    scripttest::Set(s.Constants, "POOLTYPE", h.PoolType);
    scripttest::Set(s.Constants, "TEAMSIZE", h.TeamSize);
    for (int r = 1; r <= 4; ++r) scripttest::Set(s.Constants, QString("QUADRANT%1").arg(r), h.Quadrant[r - 1]);
    scripttest::Set(s.Constants, "INCLUDETIES", h.IncludeTies);
    for (int n = 1; n <= 5; ++n) {
      scripttest::Set(s.Constants, QString("PLAYERINFO%1INC").arg(n), h.InfoIncluded[n - 1]);
      scripttest::Set(s.Constants, QString("PLAYERINFO%1REQ").arg(n), h.InfoRequired[n - 1]);
    }
    s.Database = true;
    s.DbiDriver = "SQLite";
    s.DataSource = "dbname=" + sqlite;
    s.PoolId = kPoolId;
    const QString script = dir.file("cgi-bin/pickentry.pl");
    QDir().mkpath(dir.file("cgi-bin"));
    EXPECT_TRUE(webscripts::WritePerlPickScript(script, s).ok());
    return script;
  }
  // An entry picking the pool's upper team in every game.
  scripttest::Post PerlEntry(const QString& id) {
    scripttest::Post p = scripttest::EntryPost(16, id);
    for (int g = 49; g <= 63; ++g) p.Set(QString("PICK%1").arg(g), QString::number(testsupport::UpperTeamOf(P(), g)));
    return p.Set("PLAYERINFO4", "N").Set("PLAYERINFO5", "N");
  }
  void ConfirmedEntriesAreMarkedAndTheHeaderGoesWhenNothingWaits() {
    StoreHeader();
    StoreEntry("Carol", "2013-03-07 09:30:00");
    StoreEntry("Alice", "2013-03-07 09:10:00");
    StoreEntry("Bob", "2013-03-07 09:20:00");

    ASSERT_TRUE(Load(core::IDYES, [&] { EXPECT_EQ(Marks(), "Alice=P Bob=P Carol=P"); }));
    EXPECT_EQ(Players(), QStringList({"Alice", "Bob", "Carol"})) << "in EntryDate order";
    const auto& boxes = answerer().Boxes();
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(boxes[boxes.size() - 2].title, "Mark Entries As Processed");
    EXPECT_EQ(boxes.back().prompt, "The entries will be marked as processed when the pool is saved.");
    EXPECT_EQ(Marks(), "Alice=Y Bob=Y Carol=Y");
    EXPECT_EQ(HeaderRows(), "0");

    answerer().Clear();
    session = std::make_unique<collect::WebInSession>();
    session->Load();
    EXPECT_FALSE(session->Analyze());
    EXPECT_EQ(answerer().Prompts(), QStringList({"No entries were found."}));
    EXPECT_TRUE(session->FetchFailed);
  }
  void UnconfirmedEntriesComeAgainWithTheNewOnes() {
    StoreHeader();
    StoreEntry("Alice", "2013-03-07 09:10:00");
    ASSERT_TRUE(Load(core::IDNO));
    EXPECT_EQ(Marks(), "Alice=P");
    EXPECT_NE(HeaderRows(), "0");

    StoreEntry("Bob", "2013-03-08 10:00:00");
    ASSERT_TRUE(Load(core::IDYES));
    EXPECT_EQ(Players(), QStringList({"Alice", "Bob"}));
    EXPECT_EQ(session->AlreadyLoadedCount, 1) << "Alice comes again, and the pool has her already";
    EXPECT_EQ(Marks(), "Alice=Y Bob=Y");
  }
  void AnEntryStoredDuringTheImportKeepsItsHeaderRows() {
    StoreHeader();
    StoreEntry("Alice", "2013-03-07 09:10:00");
    ASSERT_TRUE(Load(core::IDYES, [&] { StoreEntry("Late", "2013-03-07 09:11:00"); }));
    EXPECT_EQ(Players(), QStringList({"Alice"}));
    EXPECT_EQ(Marks(), "Alice=Y Late=N");
    EXPECT_NE(HeaderRows(), "0");

    // The next download finds it.
    pool::EmptyPlayerTables(P());
    ASSERT_TRUE(Load(core::IDYES));
    EXPECT_EQ(Players(), QStringList({"Late"}));
    EXPECT_EQ(HeaderRows(), "0");
  }
  // An entry in error is not marked: it stays "P" (and so do the header rows), and the next
  // load takes it again and names it again, in its list and its error file.
  void AnEntryInErrorStaysAtItsSourceAndIsNamedAgain() {
    StoreHeader();
    StoreEntry("Alice", "2013-03-07 09:10:00");
    QString bad = webscripts::EntryLine(testsupport::UpperTeamEntry(P(), "Bad"));
    bad.replace(",TIEBREAKER=", ",TIEBRAKER=");
    Exec("INSERT INTO webdeployData (PoolID, PlayerID, PickData, Processed, EntryDate) VALUES (?, 'Bad', ?, 'N', ?)",
         {kPoolId, bad, "2013-03-07 09:20:00"});
    for (const char* later : {"", "Carol"}) {
      SCOPED_TRACE(*later ? "the next load" : "the first load");
      if (*later) StoreEntry(later, "2013-03-08 10:00:00");
      ASSERT_TRUE(Load(core::IDYES));
      EXPECT_EQ(session->BadEntryCount, 1);
      const QByteArray errors = testsupport::ReadBytes(session->ErrorFilePath());
      EXPECT_TRUE(errors.contains(bad.toLatin1())) << errors.constData();
      EXPECT_NE(HeaderRows(), "0") << "an entry still waits";
    }
    EXPECT_EQ(Players(), QStringList({"Alice", "Carol"}));
    EXPECT_EQ(Marks(), "Alice=Y Bad=P Carol=Y");
  }
  // A pool given up unsaved after the import (a new pool in its place) takes its marks with
  // it: the rows stay "P", and the next load stores them.
  void RowsOfAnUnsavedImportComeAgain() {
    StoreHeader();
    StoreEntry("Alice", "2013-03-07 09:10:00");
    ASSERT_TRUE(Load(core::IDYES, {}, false));
    EXPECT_EQ(Players(), QStringList({"Alice"}));
    poolops::NewPool();
    ShapePool();
    Use(type, dsn);
    P().PoolFilePath = dir.file(QStringLiteral("pool.bk"));
    EXPECT_EQ(Players(), QStringList());
    EXPECT_EQ(Marks(), "Alice=P");

    ASSERT_TRUE(Load(core::IDYES)) << qPrintable(answerer().Prompts().join('\n'));
    EXPECT_EQ(Players(), QStringList({"Alice"}));
    EXPECT_EQ(Marks(), "Alice=Y");
  }
  void TheContestServerGivesTheHeaderOnceAndOneLineAPlayer() {
    Exec("CREATE TABLE CONTESTPLAYER (CONTESTPLAYERID INT, CONTESTID INT, HEADERDATA TEXT)");
    Exec("CREATE TABLE CONTESTPLAYERPICKS (CONTESTPLAYERID INT, PICKDATA TEXT, PROCESSED CHAR(1), LASTUPDATEDATE "
         "VARCHAR(20))");
    const QString header = webscripts::HeaderLines(testsupport::EntryHeaderOf(P())).join("\r\n");
    const QStringList names = {"Cy", "Ann", "Bo"};
    for (int i = 0; i < 3; ++i) {
      Exec("INSERT INTO CONTESTPLAYER VALUES (?, 55, ?)", {i + 1, header});
      Exec("INSERT INTO CONTESTPLAYERPICKS VALUES (?, ?, 'N', ?)",
           {i + 1, webscripts::EntryLine(testsupport::UpperTeamEntry(P(), names[i])), QString("2013-03-0%1").arg(i + 1)});
    }
    Exec("INSERT INTO CONTESTPLAYER VALUES (9, 56, ?)", {header});  // another contest
    Exec("INSERT INTO CONTESTPLAYERPICKS VALUES (9, 'other', 'N', '2013-03-01')");
    P().ContestServerMode = true;
    P().Setup.SetInt(u"ContestID", 55);
    P().Setup.SetText(u"WebDeployDSN", dsn);

    ASSERT_TRUE(Load(core::IDYES));
    const QByteArray fetched = testsupport::ReadBytes(poolops::incoming().ImportFilePath);
    EXPECT_EQ(fetched.count("SECTION=HEADER"), 1);
    EXPECT_EQ(fetched.count("PLAYERID="), 3);
    EXPECT_EQ(Players(), QStringList({"Cy", "Ann", "Bo"}));
    EXPECT_EQ(dbtest::Scalar(type, dsn, "SELECT COUNT(*) FROM CONTESTPLAYERPICKS WHERE PROCESSED = 'Y'"), "3");
    EXPECT_EQ(dbtest::Scalar(type, dsn, "SELECT PROCESSED FROM CONTESTPLAYERPICKS WHERE CONTESTPLAYERID = 9"), "N");
    Exec("DROP TABLE CONTESTPLAYERPICKS");
    Exec("DROP TABLE CONTESTPLAYER");
  }

  // A failed save or a failed marking of the entries (the database taken away by takeAway,
  // given back by giveBack) leaves its error behind; the next Load Entries starts clean all the
  // same: it reads the rows, or says why it did not, and never leaves its connection open for
  // the next save.
  void EachLoadStartsCleanAfterAFailedStep(const std::function<void()>& takeAway, const std::function<void()>& giveBack,
                                           const QString& openFailed) {
    enum class Failing { Save, Marking, Load };
    const struct {
      const char* name;
      Failing failing;
    } kCases[] = {
        {"after a failed save", Failing::Save},
        {"after a failed marking", Failing::Marking},
        {"while the database is away", Failing::Load},
    };
    for (const auto& c : kCases) {
      SCOPED_TRACE(c.name);
      Exec("DELETE FROM webdeployHeader");
      Exec("DELETE FROM webdeployData");
      pool::EmptyPlayerTables(P());
      P().LoadedEntries.Clear();
      P().DatabaseFailed = false;
      StoreHeader();
      StoreEntry("Alice", "2013-03-07 09:10:00");
      answerer().Clear();
      if (c.failing == Failing::Save) {
        takeAway();
        collect::SaveDatabaseCopy();
        ASSERT_TRUE(Failed());
        giveBack();
      } else if (c.failing == Failing::Marking) {
        ASSERT_TRUE(Load(core::IDYES, takeAway));
        EXPECT_TRUE(answerer().Showed(openFailed));
        EXPECT_EQ(Players(), QStringList({"Alice"}));
        giveBack();
        EXPECT_EQ(Marks(), "Alice=P") << "the marking failed";
        pool::EmptyPlayerTables(P());
        P().LoadedEntries.Clear();
      } else {
        takeAway();
        session = std::make_unique<collect::WebInSession>();
        session->Load();
        EXPECT_FALSE(session->Analyze());
        EXPECT_TRUE(session->FetchFailed);
        EXPECT_TRUE(answerer().Showed(openFailed)) << "it did nothing without a word";
        giveBack();
      }
      EXPECT_FALSE(Connected());
      const bool saveFailed = Failed();

      answerer().Clear();
      ASSERT_TRUE(Load(core::IDYES)) << qPrintable(answerer().Prompts().join('\n'));
      EXPECT_EQ(Players(), QStringList({"Alice"}));
      EXPECT_EQ(Marks(), "Alice=Y");
      EXPECT_FALSE(Connected()) << "the load left its connection open";
      EXPECT_EQ(Failed(), saveFailed) << "the flag is the last save's again";
    }
  }

  int type = 0;
  QString dsn;
  std::unique_ptr<collect::WebInSession> session;
};





TEST_F(DatabaseEntries, ConfirmedEntriesAreMarkedAndTheHeaderGoesWhenNothingWaits) {
  ConfirmedEntriesAreMarkedAndTheHeaderGoesWhenNothingWaits();
}
TEST_F(DatabaseEntries, UnconfirmedEntriesComeAgainWithTheNewOnes) {
  UnconfirmedEntriesComeAgainWithTheNewOnes();
}
TEST_F(DatabaseEntries, AnEntryStoredDuringTheImportKeepsItsHeaderRows) {
  AnEntryStoredDuringTheImportKeepsItsHeaderRows();
}
TEST_F(DatabaseEntries, AnEntryInErrorStaysAtItsSourceAndIsNamedAgain) { AnEntryInErrorStaysAtItsSourceAndIsNamedAgain(); }
TEST_F(DatabaseEntries, RowsOfAnUnsavedImportComeAgain) { RowsOfAnUnsavedImportComeAgain(); }
TEST_F(DatabaseEntries, TheContestServerGivesTheHeaderOnceAndOneLineAPlayer) {
  TheContestServerGivesTheHeaderOnceAndOneLineAPlayer();
}

// The SQLite file moved away, then put back.
TEST_F(DatabaseEntries, EachLoadStartsCleanAfterAFailedStepAndSaysWhyItDidNothing) {
  const QString away = sqlite + ".away";
  EachLoadStartsCleanAfterAFailedStep([&] { ASSERT_TRUE(QFile::rename(sqlite, away)); },
                                      [&] { ASSERT_TRUE(QFile::rename(away, sqlite)); },
                                      "An error has occurred trying to open the database.");
}

// Each stored row is one line of the entries: a line break inside an entry cannot bring in
// what follows it as an entry of its own.
TEST_F(DatabaseEntries, AStoredLineBreakDoesNotMakeASecondLine) {
  StoreHeader();
  const QString bob = webscripts::EntryLine(testsupport::UpperTeamEntry(P(), "Bob"));
  const QString mallory = webscripts::EntryLine(testsupport::UpperTeamEntry(P(), "Mallory"));
  const char* const breaks[] = {"\r\n", "\n", "\r"};
  QStringList first;
  for (int i = 0; i < 3; ++i) {
    first << webscripts::EntryLine(testsupport::UpperTeamEntry(P(), QString("Ann%1").arg(i)));
    Exec("INSERT INTO webdeployData (PoolID, PlayerID, PickData, Processed, EntryDate) VALUES (?, ?, ?, 'N', ?)",
         {kPoolId, QString("Ann%1").arg(i), first[i] + QLatin1String(breaks[i]) + mallory, QString("2013-03-0%1").arg(i + 1)});
  }
  StoreEntry("Bob", "2013-03-09 09:00:00");
  ASSERT_TRUE(Load(core::IDNO));
  const QStringList lines = QString::fromLatin1(testsupport::ReadBytes(poolops::incoming().ImportFilePath)).split("\r\n");
  const qsizetype header = webscripts::HeaderLines(testsupport::EntryHeaderOf(P())).size();
  QStringList expected;
  for (const QString& line : first) expected << line + " " + mallory;
  expected << bob;
  EXPECT_EQ(lines.mid(header, 5), expected + QStringList{"PROCESSED=Y"}) << "a line a row, then the file's mark";
  EXPECT_FALSE(Players().contains("Mallory"));
  EXPECT_TRUE(Players().contains("Bob"));
}

// The same round trips through a MariaDB server of the test's own, started once.
TEST_F(DatabaseEntries, MariaDbTakesTheSameRoundTrips) {
  testsupport::MariaDbPeer server;
  DBTEST_REQUIRE_STARTED(server);
  const QString connection = server.CreateDatabase(QStringLiteral("entries"));
  ASSERT_FALSE(connection.isEmpty());
  ASSERT_TRUE(server.RunScript(QStringLiteral("entries"), dbtest::ShippedFile("create_mysql_database.sql")));
  const std::pair<const char*, std::function<void()>> kScenarios[] = {
      {"ConfirmedEntriesAreMarkedAndTheHeaderGoesWhenNothingWaits", [this] { ConfirmedEntriesAreMarkedAndTheHeaderGoesWhenNothingWaits(); }},
      {"UnconfirmedEntriesComeAgainWithTheNewOnes", [this] { UnconfirmedEntriesComeAgainWithTheNewOnes(); }},
      {"AnEntryStoredDuringTheImportKeepsItsHeaderRows", [this] { AnEntryStoredDuringTheImportKeepsItsHeaderRows(); }},
      {"AnEntryInErrorStaysAtItsSourceAndIsNamedAgain", [this] { AnEntryInErrorStaysAtItsSourceAndIsNamedAgain(); }},
      {"RowsOfAnUnsavedImportComeAgain", [this] { RowsOfAnUnsavedImportComeAgain(); }},
      {"TheContestServerGivesTheHeaderOnceAndOneLineAPlayer", [this] { TheContestServerGivesTheHeaderOnceAndOneLineAPlayer(); }},
      // The server down: the pool points at a port nobody listens on.
      {"EachLoadStartsCleanAfterAFailedStep", [this, &connection] {
         QString down = connection;
         down.replace(QRegularExpression(QStringLiteral("Port=\\d+")), QStringLiteral("Port=%1").arg(testsupport::FreeLoopbackPort()));
         EachLoadStartsCleanAfterAFailedStep([&] { UseDatabase(type, down); }, [&] { UseDatabase(type, connection); },
                                             "An error has occurred trying to open the database.");
       }},
  };
  for (const auto& [name, scenario] : kScenarios) {
    SCOPED_TRACE(name);
    UseServer(connection);
    scenario();
  }
}

// Rows the generated Perl script stores load into the players the posts named, with their picks.
TEST_F(DatabaseEntries, RowsThePerlScriptStoredLoadAsPlayers) {
  const QString script = WritePerlScript();
  const QString name = QString::fromUtf8("Bj\u00f8rn O'Hara");
  for (const QString& id : {QString("Al"), name}) {
    const scripttest::CgiReply reply = scripttest::RunCgi(script, PerlEntry(id).Body());
    ASSERT_EQ(reply.Exit, 0) << reply.Err.constData() << reply.Body().left(300).constData();
  }
  collect::WebInSession session;
  session.Load();
  ASSERT_TRUE(session.Analyze()) << qPrintable(answerer().Prompts().join("\n"));
  answerer().ExpectQuestion(core::IDYES);
  session.StartImport();
  poolops::SavePool(QStringLiteral("NORMAL"));
  ASSERT_EQ(P().PlayerCount, 2);
  EXPECT_EQ(P().Players.PlayersID[1].trimmed(), "Al");
  EXPECT_EQ(P().Players.PlayersID[2].trimmed(), name);
  for (int g = 49; g <= 63; ++g) {
    EXPECT_EQ(P().Players.PlayersPicks(2, g), P().Players.PlayersPicks(1, g)) << g;
  }
  EXPECT_EQ(P().Players.PlayersTieBreaker[2], 140);
  EXPECT_EQ(dbtest::Scalar(platform::DB_SQLITE, sqlite, "SELECT COUNT(*) FROM webdeployHeader"), "0")
      << "nothing waits: the header rows go";
  EXPECT_EQ(dbtest::Scalar(platform::DB_SQLITE, sqlite, "SELECT COUNT(*) FROM webdeployData WHERE Processed = 'Y'"), "2");
}

}  // namespace
