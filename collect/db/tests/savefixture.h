/*
 * Fills the global pool state with a pool whose results can be worked out by hand, saves it, and
 * compares the tables and the pool file with those results. MakePool sets up players, picks and
 * winners, Save runs the save command on that state, and CheckFixtureSaved queries the database
 * and reads the setup back from the file. The pool must be made and its connection set before
 * Save, and the checks fit only the pool MakePool builds with its default arguments. State and
 * services are shared by the whole process, so TearDown resets the services.
 */
#pragma once
// A pool saved to a database through the real save path: a 64-team bracket pool of 20
// players with round 1 played, or the variants the cases ask for.
#include "collect/db/mapping.h"
#include "collect/db/tests/dbfixture.h"
#include "core/cipher.h"
#include "core/services.h"
#include "core/working.h"
#include "pool/playertable.h"
#include "pool/poolio.h"
#include "pool/records.h"
#include "poolops/lifecycle.h"
#include "scoring/services.h"
#include "tests/support/standardpool.h"

namespace dbtest {

// Correct round-1 picks of players 1..20: players 3 and 4 share third place.
inline constexpr int kCorrect[21] = {0, 32, 31, 30, 30, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 5};

// Names 5 and 6 hold a quote, a backslash and letters beyond ASCII, so a save that pasted names
// into its SQL or lost their encoding would show. The others are padded: 7 gives Player 07.
inline QString PlayerName(int i) {
  if (i == 5) return QStringLiteral("O'Brien");
  if (i == 6) return QString::fromUtf8("Zo\u00eb\\\u00f8");
  return QStringLiteral("Player %1").arg(i, 2, 10, QLatin1Char('0'));
}

class SaveFixture : public DbFixture {
 protected:
  void SetUp() override {
    DbFixture::SetUp();
    poolops::InstallPoolOpsServices();
    scoring::InstallScoringServices();
    pool::InstallPoolServices();
    core::services().SavePoolToDatabase = collect::SaveDatabaseCopy;
  }
  void TearDown() override {
    core::services() = core::Services{};
    DbFixture::TearDown();
  }

  // The pool: a bracket or head-to-head pool of a size with players and round 1 played.
  void MakePool(int size = 64, const char* format = "B", int players = 20) {
    pool::State& p = pool::state();
    pool::EmptyPlayerTables(p);
    testsupport::ShapeStandardPool(p.Setup, p.Pairings, size, format);
    p.Setup.SetText(u"Tourney_Name", QStringLiteral("Office Pool"));
    p.Setup.SetText(u"DatabaseConnector", QStringLiteral("Y"));
    p.Setup.SetInt(u"DBPrompt", 0);
    for (const char16_t* on : {u"DBConfig", u"DBPairings", u"DBReports", u"DBPlayers", u"DBStandings", u"DBEncrypt"}) {
      p.Setup.SetText(on, QStringLiteral("Y"));
    }
    p.Setup.SetInt(u"SeedFactor", 7, 99);
    p.Setup.SetText(u"EntryPassword", QStringLiteral("Let me in"));
    // Every secret holds something; the connection string is the real one.
    for (const char* secret : pool::kManagerSecrets) {
      // With text in the other secrets, an empty column after the save shows that the value was
      // held back and not merely missing.
      if (qstrcmp(secret, "DatabaseDSN") != 0) p.Setup.SetText(QString::fromLatin1(secret), QStringLiteral("secret"));
    }
    // Round 1 of a 64-team bracket is played: the top team of every game won.
    if (size == 64) {
      // Winners are 0-based places within a group of 16 teams, and the pattern repeats every 8
      // games: game 2 gives 2, the third team, game 8 gives 14, and game 9 starts again at 0.
      for (int game = 1; game <= 32; ++game) p.Pairings.SetWinner(game, 2 * ((game - 1) % 8));
    }
    for (int i = 1; i <= players; ++i) {
      ASSERT_TRUE(pool::AddPlayerRow(p));
      p.Players.PlayersID.Set(i, PlayerName(i));
      // Fills all 63 games first; the loop below then overwrites games 1 to 32 of a 64-team pool.
      // In the later rounds the fill stays, and CheckFixtureSaved expects a round 2 pick to be
      // stored empty.
      for (int game = 1; game <= 63; ++game) p.Players.PlayersPicks(i, game) = static_cast<qint16>(game <= 60 ? 16 : 2);
      if (size != 64) continue;
      for (int game = 1; game <= 32; ++game) {
        const int right = 2 * ((game - 1) % 8);
        // The first kCorrect[i] games are picked right, the rest name the lower team. Player 20
        // has 5: game 5 gets 8, the winner, while game 6 gets 11 instead of 10. The remainder
        // keeps the index inside the table, so player 21 uses entry 0.
        p.Players.PlayersPicks(i, game) = static_cast<qint16>(game - 1 < kCorrect[i % 21] ? right : right + 1);
      }
    }
    p.PoolFilePath = dir.file(QStringLiteral("office.bk"));
  }

  // A save as the manager's Save command makes it.
  void Save() {
    core::state().WorkingCancelled = false;
    poolops::SavePool(QStringLiteral("NORMAL"));
  }
  // The setup record as the pool file holds it.
  pool::SetupRecord FileSetup() const {
    pool::SetupRecord setup;
    // The setup image is the first 20000 bytes of the file. Reading it from disk shows what the
    // save wrote, not what memory holds.
    EXPECT_TRUE(setup.SetImage(testsupport::ReadBytes(pool::state().PoolFilePath).left(20000)).ok());
    return setup;
  }

  // The checks query this database, while the save uses the connection in the pool's setup, so a
  // test must point both to the same one and fill dsn first.
  int type = platform::DB_SQLITE;
  QString dsn;
  QString Value(const QString& sql, const QVariantList& values = {}) const { return Scalar(type, dsn, sql, values); }
  QString Count(const QString& table) const { return Value(QStringLiteral("SELECT COUNT(*) FROM ") + table); }
  // A player's column of a player-side table.
  QString PlayerValue(const QString& table, const QString& column, int sequence) const {
    return Value(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE SequenceNo = ?"),
                 {sequence});
  }

  // The checks of a saved fixture pool, shared by the SQLite and the MariaDB server runs.
  void CheckFixtureSaved() {
    const pool::State& p = pool::state();
    EXPECT_FALSE(p.DatabaseFailed);
    EXPECT_EQ(FileSetup().Text(u"DBUpdateFailed"), QStringLiteral("N"));
    const int id = p.Setup.Int(u"DBPoolID");
    EXPECT_EQ(id, 1);
    EXPECT_EQ(FileSetup().Int(u"DBPoolID"), 1);
    const struct {
      const char* table;
      const char* rows;
    } kRows[] = {{"optPool", "1"},          {"OPTWEBDEPLOY", "1"},    {"optSeedFactors", "99"}, {"PAIRBRACKET", "64"},
                 {"pairGames", "63"},       {"rptColumns", "75"},     {"playerInfo", "20"},     {"playerPicks", "20"},
                 {"playerStandings", "20"}, {"playerSeasonDetails", "0"}};
    // The counts must also hold after a second save, so a save has to replace the pool's rows and
    // not add to them. A bracket of 64 teams has 63 games.
    for (const auto& r : kRows) EXPECT_EQ(Count(QLatin1String(r.table)), QLatin1String(r.rows)) << r.table;
    EXPECT_EQ(Value(QStringLiteral("SELECT Tourney_Name FROM optPool")), QStringLiteral("Office Pool"));
    EXPECT_EQ(Value(QStringLiteral("SELECT Team FROM PAIRBRACKET WHERE ChildID = 1")), QStringLiteral("Team01"));
    EXPECT_TRUE(Value(QStringLiteral("SELECT TeamFull FROM PAIRBRACKET WHERE ChildID = 1")).contains(QStringLiteral("Team01")));
    EXPECT_EQ(Value(QStringLiteral("SELECT TeamPicked FROM PAIRBRACKET WHERE ChildID = 1")), QStringLiteral("Team01"));
    EXPECT_EQ(Value(QStringLiteral("SELECT TeamPicked FROM PAIRBRACKET WHERE ChildID = 64")), QString());
    EXPECT_EQ(Value(QStringLiteral("SELECT Region1_Round1_Game2_WinnerTeam FROM pairWinnerTeams")), QStringLiteral("Team03"));
    EXPECT_EQ(Value(QStringLiteral("SELECT Report12Fields FROM rptColumns WHERE ChildID = 75")), QStringLiteral("0"));
    EXPECT_EQ(Value(QStringLiteral("SELECT SeedFactor FROM optSeedFactors WHERE ChildID = 99")), QStringLiteral("7"));
    // Players, their names exactly as held, and the standings line.
    EXPECT_EQ(PlayerValue(QStringLiteral("playerInfo"), QStringLiteral("PlayerID"), 5), QStringLiteral("O'Brien"));
    EXPECT_EQ(PlayerValue(QStringLiteral("playerInfo"), QStringLiteral("PlayerID"), 6), PlayerName(6));
    // Numbers are stored as padded text: the place takes two characters, with a t after it for a
    // tie, and the points take six. Players 3 and 4 both have 30 right, so both are in place 3.
    EXPECT_EQ(PlayerValue(QStringLiteral("playerStandings"), QStringLiteral("Place"), 1), QStringLiteral(" 1"));
    EXPECT_EQ(PlayerValue(QStringLiteral("playerStandings"), QStringLiteral("Place"), 3), QStringLiteral(" 3t"));
    EXPECT_EQ(PlayerValue(QStringLiteral("playerStandings"), QStringLiteral("Tie"), 3), QStringLiteral("Y"));
    EXPECT_EQ(PlayerValue(QStringLiteral("playerStandings"), QStringLiteral("Tie"), 1), QStringLiteral("N"));
    EXPECT_EQ(PlayerValue(QStringLiteral("playerStandings"), QStringLiteral("PlaceNumber"), 4), QStringLiteral("3"));
    EXPECT_EQ(PlayerValue(QStringLiteral("playerStandings"), QStringLiteral("TotalPoints"), 1), QStringLiteral("    32"));
    EXPECT_EQ(PlayerValue(QStringLiteral("playerStandings"), QStringLiteral("Round1Picks"), 1), QStringLiteral("32"));
    EXPECT_EQ(PlayerValue(QStringLiteral("playerStandings"), QStringLiteral("Round1Picks"), 20), QStringLiteral(" 5"));
    EXPECT_EQ(PlayerValue(QStringLiteral("playerPicks"), QStringLiteral("Region1_Round1_Game1_PickTeam"), 1), QStringLiteral("Team01"));
    EXPECT_EQ(PlayerValue(QStringLiteral("playerPicks"), QStringLiteral("Region1_Round2_Game1_PickTeam"), 1), QString());
    // Secrets are written empty; the entry password enciphered.
    EXPECT_EQ(Value(QStringLiteral("SELECT ") + Concat({QStringLiteral("FTPPassword"), QStringLiteral("ContestKey")}) +
                    QStringLiteral(" FROM optPoolWeb")),
              QString());
    EXPECT_EQ(Value(QStringLiteral("SELECT ") + Concat({QStringLiteral("DatabaseDSN")}) + QStringLiteral(" FROM optPoolMail")), QString());
    EXPECT_EQ(Value(QStringLiteral("SELECT ") +
                    Concat({QStringLiteral("AccountEmail"), QStringLiteral("AccountPassword"), QStringLiteral("WebDeployDSN")}) +
                    QStringLiteral(" FROM optPoolMore")),
              QString());
    const QString entry = Value(QStringLiteral("SELECT EntryPassword FROM optPoolMore"));
    // The inequality is needed too: the comparison below would also pass if the cipher handed its
    // input back.
    EXPECT_NE(entry, QStringLiteral("Let me in"));
    EXPECT_EQ(entry, core::CipherText(p.Setup.Text(u"EntryPassword"), core::CIPHER_KEY_DATABASE));
  }
  // Texts joined in the server's own way.
  QString Concat(const QStringList& columns) const {
    // SQLite joins texts with ||, which MySQL reads by default as a logical OR, so the server gets
    // CONCAT. Columns a and b become a || b or CONCAT(a, b).
    if (type == platform::DB_SQLITE) return columns.join(QStringLiteral(" || "));
    return QStringLiteral("CONCAT(") + columns.join(QStringLiteral(", ")) + QLatin1Char(')');
  }
};

}  // namespace dbtest
