// Saving and opening the pool file through the program's own wiring: a save that cannot be
// written says which save and which folder, and a database copy that fell behind the file is
// named when the pool opens, with the save offered again; web picks loaded from the database
// after a failed save, or a failed load, are read all the same.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/paths.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/db.h"
#include "pool/poolfile.h"
#include "pool/poolio.h"
#include "pool/records.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "programs/bkpro2013/tests/browser/loadwebpicks.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "tests/support/answerer.h"
#include "tests/support/bytes.h"
#include "tests/support/entryfiles.h"
#include "tests/support/support.h"

namespace {

using testsupport::answerer;
using bkpro2013test::Wiring;

TEST_F(Wiring, ASaveIntoAFolderThatTakesNoFileNamesTheSaveAndTheFolder) {
  const QString folder = dir_.file(QStringLiteral("locked"));
  QDir().mkpath(folder);
  const QString file = OpenNewPool(QStringLiteral("locked/office.bk"));
  const QByteArray before = testsupport::ReadBytes(file);
  pool::state().PoolChanged = QStringLiteral("Y");
  answerer().Clear();
  {
    testsupport::ReadOnlyFolder locked(folder);
    Trigger("MNU_Game_Save");
  }
  ASSERT_EQ(answerer().Prompts().size(), 1) << answerer().Prompts().join(QLatin1Char('\n')).toStdString();
  const QString shown = answerer().Prompts().front();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("Error trying to save office.bk to the folder ") +
                               QDir::toNativeSeparators(folder) + QStringLiteral(".\n\nError: ")))
      << shown.toStdString();
  EXPECT_FALSE(shown.contains(QStringLiteral("Error trying to open"))) << shown.toStdString();
  EXPECT_EQ(testsupport::ReadBytes(file), before);
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("Y"));
  EXPECT_EQ(core::state().StepFailed, QStringLiteral("Y"));
}

// The pool's database: an SQLite file beside the pool, the shipped definition files where
// the setup package puts them.
class DatabaseWiring : public Wiring {
 protected:
  void SetUp() override {
    Wiring::SetUp();
    const QDir shipped(testsupport::SourceDir() + QStringLiteral("/data/db"));
    QDir().mkpath(core::AppFolderPath(core::FOLDER_DB));
    for (const QString& name : shipped.entryList(QDir::Files)) {
      QFile::copy(shipped.filePath(name), core::AppFolderPath(core::FOLDER_DB) + name);
    }
    database_ = dir_.file(QStringLiteral("pool.db"));
    testsupport::WriteBytes(database_, QByteArray());
  }

  // The database's tables made by the shipped creation script.
  void CreateTables() {
    platform::DbConnection db;
    platform::DbOpenOptions options;
    options.Type = platform::DB_SQLITE;
    options.ConnectionString = database_;
    ASSERT_TRUE(db.Open(options).ok());
    const QByteArray script = testsupport::ReadBytes(core::AppFolderPath(core::FOLDER_DB) +
                                                     QStringLiteral("create_sqlite_database.sql"));
    ASSERT_TRUE(db.RunScript(QString::fromLatin1(script)).ok());
  }
  int PoolRows() {
    platform::DbConnection db;
    platform::DbOpenOptions options;
    options.Type = platform::DB_SQLITE;
    options.ConnectionString = database_;
    if (!db.Open(options).ok()) return -1;
    const platform::DbResult r = db.Run(QStringLiteral("SELECT COUNT(*) FROM playerInfo"), {}, true);
    return r.ok() && !r.Rows.empty() ? r.Rows.front().front().toInt() : -1;
  }
  QString FileFlag(const QString& file) const {
    pool::SetupRecord setup;
    EXPECT_TRUE(setup.SetImage(testsupport::ReadBytes(file).left(static_cast<qsizetype>(setup.Size()))).ok());
    return setup.Text(u"DBUpdateFailed");
  }

  QString database_;
};

TEST_F(DatabaseWiring, APoolWhoseDatabaseSaveFailedSaysSoWhenItOpensAndSavesAgainOnYes) {
  const QString file = OpenNewPool(QStringLiteral("office.bk"));
  pool::SetupRecord& s = pool::state().Setup;
  s.SetText(u"DatabaseConnector", QStringLiteral("Y"));
  s.SetInt(u"DBPrompt", 0);
  s.SetInt(u"DatabaseType", platform::DB_SQLITE);
  s.SetText(u"DatabaseDSN", database_);
  // The database has no tables yet: the save to it fails and the file records that.
  answerer().Clear();
  Trigger("MNU_Game_Save");
  ASSERT_TRUE(answerer().Showed(QStringLiteral("The database was not successfully updated.")));
  ASSERT_EQ(FileFlag(file), QStringLiteral("Y"));

  const QString notice = QStringLiteral("The database was not successfully updated the last time OFFICE.BK was saved.");
  const struct {
    const char* Name;
    int Answer;
    bool Saved;
  } kCases[] = {
      {"no keeps the flag", core::IDNO, false},
      {"yes saves to the database", core::IDYES, true},
  };
  CreateTables();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    answerer().Clear();
    answerer().ExpectQuestion(c.Answer);
    poolops::OpenPool(file);
    EXPECT_EQ(core::state().StepFailed, QStringLiteral("N"));
    // The notice comes once, first; a save on Yes may add the database's own first-save note.
    const QStringList shown = answerer().Prompts();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.front().startsWith(notice)) << shown.front().toStdString();
    EXPECT_EQ(shown.filter(QStringLiteral("not successfully updated")).size(), 1)
        << shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(FileFlag(file), c.Saved ? QStringLiteral("N") : QStringLiteral("Y"));
    EXPECT_EQ(PoolRows(), c.Saved ? 2 : 0);
  }
  // Once the database holds the pool, opening it says nothing.
  answerer().Clear();
  poolops::OpenPool(file);
  EXPECT_TRUE(answerer().Prompts().isEmpty()) << answerer().Prompts().join(QLatin1Char('\n')).toStdString();
}

// Remote > Load Web Picks From A Database > Load Entries after a save to the database failed
// (its file moved away, then put back), and after a load that could not reach it: each load
// reads the stored entry, or says why it did not, and the save after it marks the entry
// processed; and the save to the database finds no connection left open.
TEST_F(DatabaseWiring, LoadingEntriesFromTheDatabaseStartsCleanAfterAFailedSaveOrLoad) {
  wiredtest::NewSixteenTeamWebPool(false);
  pool::State& p = pool::state();
  p.PoolFilePath = dir_.file(QStringLiteral("office.bk"));
  pool::SetupRecord& s = p.Setup;
  s.SetText(u"DatabaseConnector", QStringLiteral("Y"));
  s.SetInt(u"DBPrompt", 0);
  s.SetInt(u"DatabaseType", platform::DB_SQLITE);
  s.SetText(u"DatabaseDSN", database_);
  s.SetText(u"WebDeployType", QStringLiteral("A"));
  s.SetText(u"WebDeployDSN", database_);
  CreateTables();
  answerer().Clear();
  poolops::SavePool(QStringLiteral("NORMAL"));
  ASSERT_FALSE(p.DatabaseFailed) << answerer().Prompts().join(QLatin1Char('\n')).toStdString();
  const qint32 id = s.Int(u"DBPoolID");
  ASSERT_GT(id, 0);

  const QString away = database_ + QStringLiteral(".away");
  const QString openFailed = QStringLiteral("An error has occurred trying to open the database.");
  const auto run = [this](const QString& sql, const QVariantList& values) {
    platform::DbConnection db;
    platform::DbOpenOptions options;
    options.Type = platform::DB_SQLITE;
    options.ConnectionString = database_;
    EXPECT_TRUE(db.Open(options).ok());
    const platform::DbResult r = db.Run(sql, values, true);
    EXPECT_TRUE(r.ok()) << sql.toStdString();
    return r.Rows;
  };
  const QStringList header = webscripts::HeaderLines(testsupport::EntryHeaderOf(p));
  const struct {
    const char* name;
    const char* player;
    bool failedSave;  // else a load that could not reach the database
  } kCases[] = {{"after a failed save", "Alice", true}, {"after a failed load", "Bruno", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const QString player = QString::fromLatin1(c.player);
    // What the pick script stores: the header rows (a confirmed load took them), the entry.
    for (int i = 0; i < header.size(); ++i) {
      run(QStringLiteral("INSERT INTO webdeployHeader (PoolID, SequenceNo, HeaderLine) VALUES (?, ?, ?)"), {id, i + 1, header[i]});
    }
    run(QStringLiteral("INSERT INTO webdeployData (PoolID, PlayerID, PickData, Processed, EntryDate) VALUES (?, ?, ?, 'N', ?)"),
        {id, player, webscripts::EntryLine(testsupport::UpperTeamEntry(p, player)), QStringLiteral("2013-03-07 09:10:00")});
    ASSERT_TRUE(QFile::rename(database_, away));
    answerer().Clear();
    if (c.failedSave) {
      p.PoolChanged = QStringLiteral("Y");
      Trigger("MNU_Game_Save");
      EXPECT_TRUE(answerer().Showed(QStringLiteral("The database was not successfully updated.")));
    } else {
      EXPECT_TRUE(wiredtest::LoadWebPicksBy(QStringLiteral("MNU_Load_Web_Database")).Opened);
      EXPECT_TRUE(answerer().Showed(openFailed)) << "the load did nothing without a word";
    }
    ASSERT_TRUE(QFile::rename(away, database_));

    answerer().Clear();
    answerer().ExpectQuestion(core::IDYES);  // mark the entries as processed
    const wiredtest::WebPicksLoad load = wiredtest::LoadWebPicksBy(QStringLiteral("MNU_Load_Web_Database"));
    EXPECT_TRUE(load.Opened);
    EXPECT_EQ(load.Counts.value(QStringLiteral("GoodCount")), QStringLiteral("1"))
        << answerer().Prompts().join(QLatin1Char('\n')).toStdString();
    bool loaded = false;
    for (int row = 1; row <= p.PlayerCount; ++row) loaded = loaded || p.Players.PlayersID[row].trimmed() == player;
    EXPECT_TRUE(loaded) << c.player << " was not loaded";

    // The save marks the entry it holds.
    answerer().Clear();
    p.PoolChanged = QStringLiteral("Y");
    Trigger("MNU_Game_Save");
    EXPECT_FALSE(p.DatabaseFailed) << answerer().Prompts().join(QLatin1Char('\n')).toStdString();
    const auto marks = run(QStringLiteral("SELECT Processed FROM webdeployData WHERE PlayerID = ?"), {player});
    EXPECT_TRUE(!marks.empty() && marks.front().front().toString() == QStringLiteral("Y"));
  }
}

}  // namespace
