// A pool saved to an SQLite database through the save path: its rows, a second save, the
// rollback of a cancelled or failed save, and the standings and pool variants.
#include <QRegularExpression>
#include <QSet>

#include "collect/db/definition.h"
#include "collect/db/tests/savefixture.h"

namespace {

using testsupport::answerer;

// Cases build a pool in memory with MakePool(), write it with Save(), and judge the result in
// three places: the rows in the database, the setup file read by FileSetup(), and the prompts
// shown. This class points the inherited dsn at the SQLite file.
class SqliteSave : public dbtest::SaveFixture {
 protected:
  // An override replaces the base's SetUp(), so it has to be called here, and it comes first
  // because the steps after it build on the fixture.
  void SetUp() override {
    SaveFixture::SetUp();
    CreateTables();
    dsn = sqlite;
  }
};

TEST_F(SqliteSave, TheFixturePoolIsWrittenAndASecondSaveKeepsTheCounts) {
  MakePool();
  Save();
  CheckFixtureSaved();
  EXPECT_TRUE(answerer().Showed(QStringLiteral("This appears to be the first time")));
  answerer().Clear();
  // The pool in memory still carries the id from the first save, so this one must replace its
  // rows. Rows added beside the old ones would break the counts.
  Save();
  CheckFixtureSaved();
  EXPECT_FALSE(answerer().Showed(QStringLiteral("This appears to be the first time")));
}

// Cancels the save once the first player has been written.
class CancellingAnswerer : public testsupport::ScriptedAnswerer {
 public:
  void SetWorkingLabel(const QString& text) override { last = text; }
  void SetStatusPanel(int panel, const QString& text) override {
    if (panel == 1) last = text;
    ScriptedAnswerer::SetStatusPanel(panel, text);
  }
  // The cancel is raised from inside the save, when it lets events run. The bracket in "(1 of"
  // matters: without it, the text for player 11 or 21 would match too.
  void ProcessEvents() override {
    if (armed && last.contains(QLatin1String("Updating Players to database (1 of"))) core::CancelWorkingJob();
    ScriptedAnswerer::ProcessEvents();
  }
  bool armed = false;
  // Holds the newest progress text from either the label or panel 1, so the cancel fires only
  // while the first player's text is the latest one.
  QString last;
};

TEST_F(SqliteSave, ACancelOrAFailureLeavesThePreviousCopy) {
  MakePool();
  Save();
  ASSERT_EQ(Count(QStringLiteral("playerInfo")), QStringLiteral("20"));
  pool::State& p = pool::state();
  // Both saves hold 20 players, so counts alone could not tell the old copy from the new. The
  // changed name can: the database must still say "Player 01" afterwards.
  p.Players.PlayersID.Set(1, QStringLiteral("Renamed"));

  CancellingAnswerer cancelling;
  cancelling.armed = true;
  core::InstallFeedbackUi(&cancelling);
  Save();
  // The installed pointer refers to a local object, so the shared answerer is put back right after
  // the save, before any further step reports to it.
  core::InstallFeedbackUi(&answerer());
  EXPECT_TRUE(cancelling.Showed(QStringLiteral("The database was not successfully updated.")));
  // The failure mark is kept in the setup file, outside the database, so the rollback does not
  // undo it.
  EXPECT_EQ(FileSetup().Text(u"DBUpdateFailed"), QStringLiteral("Y"));
  EXPECT_EQ(Count(QStringLiteral("playerInfo")), QStringLiteral("20"));
  EXPECT_EQ(PlayerValue(QStringLiteral("playerInfo"), QStringLiteral("PlayerID"), 1), QStringLiteral("Player 01"));

  // A failure after the players were reset: a column whose value the pool does not have.
  QString definition = dbtest::ShippedFile(QStringLiteral("database.txt"));
  // The added column becomes the first one of the standings block. The definition is still well
  // formed, so the fault shows only when the value is collected, in the middle of the save.
  definition.replace(QStringLiteral("OWNER: StandingsRecord [1]\r\n"), QStringLiteral("OWNER: StandingsRecord [1]\r\nNoSuchKey [INT]\r\n"));
  WriteDefinition(definition.toLatin1());
  answerer().Clear();
  Save();
  EXPECT_TRUE(answerer().Showed(QStringLiteral("Error trying to collect database data for: NoSuchKey.")));
  EXPECT_EQ(FileSetup().Text(u"DBUpdateFailed"), QStringLiteral("Y"));
  EXPECT_EQ(Count(QStringLiteral("playerInfo")), QStringLiteral("20"));
  EXPECT_EQ(Count(QStringLiteral("playerStandings")), QStringLiteral("20"));
  EXPECT_EQ(PlayerValue(QStringLiteral("playerInfo"), QStringLiteral("PlayerID"), 1), QStringLiteral("Player 01"));
  // The id stays, because the copy from the first save is still in the database.
  // AFailedFirstSaveForgetsItsId covers the opposite case.
  EXPECT_EQ(p.Setup.Int(u"DBPoolID"), 1);
}

TEST_F(SqliteSave, AFailedFirstSaveForgetsItsId) {
  MakePool();
  QString definition = dbtest::ShippedFile(QStringLiteral("database.txt"));
  definition.replace(QStringLiteral("OWNER: StandingsRecord [1]\r\n"), QStringLiteral("OWNER: StandingsRecord [1]\r\nNoSuchKey [INT]\r\n"));
  WriteDefinition(definition.toLatin1());
  Save();
  // The id belonged to a row that was rolled back. If memory or the setup file kept it, the next
  // open would look for a pool that is not there.
  EXPECT_EQ(pool::state().Setup.Int(u"DBPoolID"), 0);
  EXPECT_EQ(FileSetup().Int(u"DBPoolID"), 0);
  EXPECT_EQ(Count(QStringLiteral("optPool")), QStringLiteral("0"));
}

// A definition file cut short lacks tables or columns the pool's data needs: the save is
// refused before a row is written, names what is missing and is reported as failed.
TEST_F(SqliteSave, ADefinitionCutShortIsRefusedBeforeAnythingIsWritten) {
  const QByteArray shipped = dbtest::ShippedFile(QStringLiteral("database.txt")).toLatin1();
  // Both helpers return byte offsets of the first match, valid as lengths because Latin-1 has one
  // byte per character. Adding 7 to the start of "PlayerInfo3 " cuts the name after "PlayerI".
  const auto before = [&](const char* text) { return static_cast<int>(shipped.indexOf(text)); };
  const auto after = [&](const char* text) { return static_cast<int>(shipped.indexOf(text) + qstrlen(text)); };
  // The place of the cut decides what is named. Between blocks, whole tables are gone. Behind the
  // last owner line the table is known but has no columns, so PoolID is missing; with PoolID kept,
  // ChildID is the next one missing.
  struct Case {
    const char* name;
    int length;
    const char* named;  // part of what the message names
  } const kCases[] = {
      {"a third of the file", 27224, "table PAIRBRACKET"},
      {"at a block's end", before("TABLE: rptPool"), "a table of the report record"},
      {"inside a column name", before("PlayerInfo3 ") + 7, "table playerSeasonDetails"},
      {"before the last block", before("TABLE: playerSeasonDetails"), "table playerSeasonDetails"},
      {"after the last block's owner", after("OWNER: PlayerRecordChild [99]\r\n"), "column PoolID of table playerSeasonDetails"},
      {"before the last block's child number", after("OWNER: PlayerRecordChild [99]\r\nPoolID                                  [INT]\r\n"),
       "column ChildID of table playerSeasonDetails"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_GT(c.length, 0);
    // A fresh database each time: a save that wrote anything leaves nothing for the next.
    testsupport::WriteBytes(sqlite, QByteArray());
    CreateTables();
    MakePool();
    // The pool state outlives the emptied database, so the id goes back to 0 and each pass is a
    // first save again.
    pool::state().Setup.SetInt(u"DBPoolID", 0);
    WriteDefinition(shipped.left(c.length));
    answerer().Clear();
    Save();
    EXPECT_TRUE(answerer().Showed(QStringLiteral("The database definition file lacks what the pool's data needs: ")));
    EXPECT_TRUE(answerer().Showed(QLatin1String(c.named)));
    EXPECT_TRUE(answerer().Showed(QStringLiteral("The database was not successfully updated.")));
    EXPECT_EQ(FileSetup().Text(u"DBUpdateFailed"), QStringLiteral("Y"));
    // An empty optPool shows that the refusal comes even before the pool's own first row is made.
    for (const char* table : {"optPool", "optPoolOptions", "playerInfo"}) EXPECT_EQ(Count(QLatin1String(table)), "0") << table;
  }
  // The whole file saves.
  MakePool();
  WriteDefinition(shipped);
  Save();
  CheckFixtureSaved();
}

// The names a message holds: its words of letters, digits and "_".
QSet<QString> NamesIn(const QString& text) {
  static const QRegularExpression word(QStringLiteral("\\w+"));
  QSet<QString> names;
  for (auto it = word.globalMatch(text); it.hasNext();) names << it.next().captured();
  return names;
}

// The shipped definition without one table line: its block is read as comment lines, so
// the table and what only it writes are left out. Every such file is refused before the
// database is so much as opened, naming the table or columns of it.
TEST_F(SqliteSave, ADefinitionWithoutAnyOneTableIsRefusedAndNothingIsWritten) {
  const QByteArray shipped = dbtest::ShippedFile(QStringLiteral("database.txt")).toLatin1();
  const std::vector<collect::DbTable> tables = collect::ReadDefinitionText(QString::fromLatin1(shipped)).Tables;
  // The number guards the loop: a definition read only in part would leave tables untested without
  // any failure.
  ASSERT_EQ(tables.size(), 25u);
  for (const collect::DbTable& table : tables) {
    SCOPED_TRACE(table.Name.toStdString());
    const QByteArray line = "TABLE: " + table.Name.toLatin1() + "\r\n";
    // The line break at the end keeps "TABLE: optPool" from matching longer names, and a count of
    // one ensures that exactly one block loses its heading.
    ASSERT_EQ(shipped.count(line), 1);
    testsupport::WriteBytes(sqlite, QByteArray());
    CreateTables();
    // The snapshot is taken after the tables exist and before the save. Comparing bytes is
    // stricter than counting rows, as it also notices a write that leaves the counts alone.
    const QByteArray database = testsupport::ReadBytes(sqlite);
    MakePool(64, "B", 2);
    pool::state().Setup.SetInt(u"DBPoolID", 0);
    // replace() changes its object, so it works on a copy and the shipped text stays whole for the
    // next table.
    WriteDefinition(QByteArray(shipped).replace(line, ""));
    answerer().Clear();
    Save();
    EXPECT_EQ(testsupport::ReadBytes(sqlite), database) << "the database was written";
    EXPECT_EQ(FileSetup().Text(u"DBUpdateFailed"), QStringLiteral("Y"));
    EXPECT_TRUE(answerer().Showed(QStringLiteral("The database was not successfully updated.")));
    const QStringList refusals = answerer().Prompts().filter(QStringLiteral("The database definition file lacks"));
    EXPECT_EQ(refusals.size(), 1) << "shown: " << answerer().Prompts().join(QStringLiteral("\n")).toStdString();
    // The expectation above does not stop the test, so an empty list must be skipped before
    // front() is called.
    if (refusals.isEmpty()) continue;
    QSet<QString> own{table.Name};
    for (const collect::DbColumn& c : table.Columns) own << c.Name;
    // Key names that tables share are taken out, since a message about some other table could
    // contain PoolID and pass. What is left has to point to the removed table.
    for (const char* key : {"PoolID", "ChildID", "PlayerID", "SequenceNo"}) own.remove(QLatin1String(key));
    EXPECT_TRUE(NamesIn(refusals.front()).intersects(own)) << refusals.front().toStdString();
  }
}

TEST_F(SqliteSave, WithoutStandingsTheColumnsAreEmptyAndZero) {
  MakePool();
  pool::state().Setup.SetText(u"DBStandings", QStringLiteral("N"));
  Save();
  EXPECT_EQ(Count(QStringLiteral("playerStandings")), QStringLiteral("20"));
  // A NULL would fail these comparisons, so all 20 rows counted means the columns hold real empty
  // texts and zeros.
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM playerStandings WHERE Place = '' AND PlaceNumber = 0 AND "
                                 "TotalPoints = '0' AND Round1Picks = '0' AND Champion = '' AND RootFor = ''")),
            QStringLiteral("20"));
}

TEST_F(SqliteSave, PasswordsFollowTheEncryptOption) {
  MakePool(64, "B", 1);
  pool::state().Setup.SetText(u"DBEncrypt", QStringLiteral("N"));
  Save();
  EXPECT_EQ(Value(QStringLiteral("SELECT EntryPassword FROM optPoolMore")), QStringLiteral("Let me in"));
}

TEST_F(SqliteSave, PoolShapesGiveTheirRoundCountsAndNames) {
  MakePool(16, "B", 2);
  Save();
  EXPECT_EQ(PlayerValue(QStringLiteral("playerStandings"), QStringLiteral("Round1Picks"), 1), QStringLiteral("0"));
  EXPECT_EQ(PlayerValue(QStringLiteral("playerStandings"), QStringLiteral("Round2Picks"), 1), QStringLiteral("0"));
  // The blank before the 0 counts: round 3 holds " 0" while rounds 1 and 2 hold a bare "0", so the
  // texts are compared untrimmed.
  EXPECT_EQ(PlayerValue(QStringLiteral("playerStandings"), QStringLiteral("Round3Picks"), 1), QStringLiteral(" 0"));
}

TEST_F(SqliteSave, AHeadToHeadPoolWithSeasonsFillsTheSeasonColumns) {
  MakePool(64, "H", 3);
  pool::State& p = pool::state();
  p.Setup.SetInt(u"SeasonTimes", 2);
  p.Pairings.SetWinner(1, 17);  // a tie
  // The tied pick is in game 2 and the tied result in game 1, so each column shows "Tie" on its
  // own account.
  p.Players.PlayersPicks(1, 2) = 17;
  // The points are 10, 20 and 30, so no two players are level. The array counts from 0, while the
  // players inside it count from 1.
  for (int i = 1; i <= 3; ++i) p.Players.PlayersSeasonPoints[0](i, 1) = 10 * i;
  Save();
  EXPECT_FALSE(p.DatabaseFailed);
  EXPECT_EQ(Value(QStringLiteral("SELECT Region1_Round1_Game1_WinnerTeam FROM pairWinnerTeams")), QStringLiteral("Tie"));
  EXPECT_EQ(PlayerValue(QStringLiteral("playerPicks"), QStringLiteral("Region1_Round1_Game2_PickTeam"), 1), QStringLiteral("Tie"));
  EXPECT_EQ(PlayerValue(QStringLiteral("playerStandings"), QStringLiteral("Champion"), 1), QString());
  EXPECT_EQ(PlayerValue(QStringLiteral("playerStandings"), QStringLiteral("PickedChampion"), 1), QString());
  for (int i = 1; i <= 3; ++i) {
    // Trimming matters because a place made of blanks alone would otherwise pass as filled.
    EXPECT_FALSE(PlayerValue(QStringLiteral("playerStandings"), QStringLiteral("SeasonPlace"), i).trimmed().isEmpty()) << i;
    EXPECT_NE(PlayerValue(QStringLiteral("playerStandings"), QStringLiteral("SeasonPlaceNumber"), i), QStringLiteral("0")) << i;
  }
  EXPECT_EQ(Count(QStringLiteral("playerSeasonDetails")), QStringLiteral("0"));
}

}  // namespace
