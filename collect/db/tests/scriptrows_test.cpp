// Rows the Perl script stores in the pool's SQLite database load through Load Web Picks
// From A Database (source "D") into the players the posts named, with their picks.
#include <gtest/gtest.h>

#include <memory>

#include "bracket/bracketsize.h"
#include "collect/db/tests/dbfixture.h"
#include "collect/fetched.h"
#include "collect/webin.h"
#include "core/settings.h"
#include "poolops/incoming.h"
#include "tests/support/entryfiles.h"
#include "tests/support/lookpool.h"
#include "tests/support/pickscripts.h"

namespace {

using testsupport::answerer;

// Runs the generated Perl script as a CGI program against the fixture's SQLite file, then imports
// from that same file. Pool, incoming state and source hooks are shared by the whole process, so
// SetUp sets them up afresh and TearDown clears the hooks.
class ScriptRowsLoad : public dbtest::DbFixture {
 protected:
  void SetUp() override {
    DbFixture::SetUp();
    core::AppSettings().SetDefaults();
    testsupport::ShapeLookPool(pool::state(), 16, "B");
    bracket::ApplyBracketSize(16, 64, -1, 16, 16, pool::state());
    P().Setup.SetInt(u"TemplateType", 1);
    P().Setup.SetInt(u"NoDuplicateAction", 2);
    // Has to match PoolId in WriteScript: the script stores its rows under 7, and the import goes
    // by the pool's own number.
    P().Setup.SetInt(u"DBPoolID", 7);
    P().Setup.SetText(u"WebInComments", "N");
    P().Setup.SetText(u"WebDeployViewListOnImport", "N");
    P().Setup.SetText(u"WebDeployDeadlineOnImport", "N");
    core::AppSettings().SetValue("Import Stats Warning", "N");
    poolops::incoming() = poolops::Incoming{};
    // Set after the reset above, which would wipe it.
    poolops::incoming().PickSourceMode = "D";
    collect::entrySourceHooks().FetchEntries = collect::FetchDatabaseEntries;
    collect::entrySourceHooks().FinishEntrySource = collect::FinishDatabaseEntries;
    CreateTables();
    UseDatabase(platform::DB_SQLITE, sqlite);
  }
  void TearDown() override {
    collect::entrySourceHooks() = {};
    DbFixture::TearDown();
  }
  static pool::State& P() { return pool::state(); }

  // The script of this pool: its header values those of the pool, storing into its database.
  QString WriteScript() {
    webscripts::PickScriptSettings s = scripttest::Settings(16, QString());
    // The header is read from the pool, so the pool has to be shaped first. Values typed in here
    // could drift from the pool the entries are loaded into.
    const webscripts::EntryHeader h = testsupport::EntryHeaderOf(P());
    scripttest::Set(s.Constants, "POOLTYPE", h.PoolType);
    scripttest::Set(s.Constants, "TEAMSIZE", h.TeamSize);
    // The names count from 1 and the array from 0, so QUADRANT1 takes Quadrant[0].
    for (int r = 1; r <= 4; ++r) scripttest::Set(s.Constants, QString("QUADRANT%1").arg(r), h.Quadrant[r - 1]);
    scripttest::Set(s.Constants, "INCLUDETIES", h.IncludeTies);
    for (int n = 1; n <= 5; ++n) {
      scripttest::Set(s.Constants, QString("PLAYERINFO%1INC").arg(n), h.InfoIncluded[n - 1]);
      scripttest::Set(s.Constants, QString("PLAYERINFO%1REQ").arg(n), h.InfoRequired[n - 1]);
    }
    s.Database = true;
    s.DbiDriver = "SQLite";
    s.DataSource = "dbname=" + sqlite;
    s.PoolId = 7;
    const QString script = dir.file("cgi-bin/pickentry.pl");
    QDir().mkpath(dir.file("cgi-bin"));
    EXPECT_TRUE(webscripts::WritePerlPickScript(script, s).ok());
    return script;
  }
  // An entry picking the pool's upper team in every game.
  scripttest::Post Entry(const QString& id) {
    scripttest::Post p = scripttest::EntryPost(16, id);
    // A bracket of 16 teams has 15 games, and they take the last of the 63 game numbers, 49 to 63.
    for (int g = 49; g <= 63; ++g) p.Set(QString("PICK%1").arg(g), QString::number(testsupport::UpperTeamOf(P(), g)));
    return p.Set("PLAYERINFO4", "N").Set("PLAYERINFO5", "N");
  }
};

TEST_F(ScriptRowsLoad, EntriesTheScriptStoredLoadAsPlayers) {
  const QString script = WriteScript();
  const QString name = QString::fromUtf8("Bj\u00f8rn O'Hara");
  for (const QString& id : {QString("Al"), name}) {
    const scripttest::CgiReply reply = scripttest::RunCgi(script, Entry(id).Body());
    ASSERT_EQ(reply.Exit, 0) << reply.Err.constData() << reply.Body().left(300).constData();
  }
  collect::WebInSession session;
  session.Load();
  ASSERT_TRUE(session.Analyze()) << qPrintable(answerer().Prompts().join("\n"));
  // The answer is queued before StartImport, which asks its question while it runs.
  answerer().ExpectQuestion(core::IDYES);
  session.StartImport();
  ASSERT_EQ(P().PlayerCount, 2);
  EXPECT_EQ(P().Players.PlayersID[1].trimmed(), "Al");
  EXPECT_EQ(P().Players.PlayersID[2].trimmed(), name);
  // Both posts carried the same picks, so the two players must agree in all 15 games.
  for (int g = 49; g <= 63; ++g) {
    EXPECT_EQ(P().Players.PlayersPicks(2, g), P().Players.PlayersPicks(1, g)) << g;
  }
  // Entry sets no tie breaker itself, so the 140 comes from EntryPost.
  EXPECT_EQ(P().Players.PlayersTieBreaker[2], 140);
  EXPECT_EQ(dbtest::Scalar(platform::DB_SQLITE, sqlite, "SELECT COUNT(*) FROM webdeployHeader"), "0")
      << "nothing waits: the header rows go";
  // Unlike the header rows, the data rows stay after the import and are only marked as processed.
  EXPECT_EQ(dbtest::Scalar(platform::DB_SQLITE, sqlite, "SELECT COUNT(*) FROM webdeployData WHERE Processed = 'Y'"), "2");
}

}  // namespace
