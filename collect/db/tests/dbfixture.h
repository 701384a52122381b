#pragma once
// The database link's test folder: a program folder whose shared data folder holds the
// shipped database files, an SQLite database made by the shipped creation script, and the
// open pool pointed at it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "collect/db/link.h"
#include "core/paths.h"
#include "core/state.h"
#include "platform/db.h"
#include "pool/state.h"
#include "tests/support/answerer.h"
#include "tests/support/dbpeer.h"
#include "tests/support/support.h"

// The test's MariaDB server, started: skipped where the server or Qt's driver cannot be had
// on this machine, failed where it is installed and did not start (a skip would hide that).
#define DBTEST_REQUIRE_STARTED(server)                                                \
  do {                                                                                \
    if ((server).Started()) break;                                                    \
    const std::string why = (server).Why().toStdString();                             \
    if ((server).Installed()) FAIL() << "MariaDB server did not start: " << why;      \
    GTEST_SKIP() << "MariaDB server could not start: " << why;                        \
  } while (false)

namespace dbtest {

inline QString SourceData() { return testsupport::SourceDir() + QStringLiteral("/data"); }

inline QString ShippedFile(const QString& name) {
  QFile f(SourceData() + QStringLiteral("/db/") + name);
  return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// Every row of a query through a connection of the test's own.
inline std::vector<QVariantList> Rows(int type, const QString& dsn, const QString& sql, const QVariantList& values = {}) {
  platform::DbConnection db;
  platform::DbOpenOptions options;
  options.Type = type;
  options.ConnectionString = dsn;
  EXPECT_TRUE(db.Open(options).ok());
  const platform::DbResult r = db.Run(sql, values, true);
  EXPECT_TRUE(r.ok()) << sql.toStdString() << ": " << r.Error.Description.toStdString();
  return r.Rows;
}

inline QString Scalar(int type, const QString& dsn, const QString& sql, const QVariantList& values = {}) {
  const auto rows = Rows(type, dsn, sql, values);
  return rows.empty() || rows.front().isEmpty() ? QStringLiteral("<none>") : rows.front().front().toString();
}

inline bool RunScript(int type, const QString& dsn, const QString& script) {
  platform::DbConnection db;
  platform::DbOpenOptions options;
  options.Type = type;
  options.ConnectionString = dsn;
  if (!db.Open(options).ok()) return false;
  const platform::DbError e = db.RunScript(script);
  EXPECT_TRUE(e.ok()) << e.Description.toStdString();
  return e.ok();
}

class DbFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    pool::state() = pool::State{};
    core::state().LocalMode = true;
    testsupport::UseProgramFolder(dir.file(QStringLiteral("program")));
    QDir().mkpath(core::AppFolderPath(core::FOLDER_DB));
    QDir().mkpath(QFileInfo(core::AppFilePath(core::FILE_DEBUG_LOG)).absolutePath());
    for (const QString& name : QDir(SourceData() + QStringLiteral("/db")).entryList(QDir::Files)) {
      QFile::copy(SourceData() + QStringLiteral("/db/") + name, core::AppFolderPath(core::FOLDER_DB) + name);
    }
    sqlite = dir.file(QStringLiteral("pool.db"));
    testsupport::WriteBytes(sqlite, QByteArray());
    UseDatabase(platform::DB_SQLITE, sqlite);
  }
  void TearDown() override {
    // What the program said explains most failures.
    if (HasFailure()) ADD_FAILURE() << "shown: " << testsupport::answerer().Prompts().join(QStringLiteral("\n")).toStdString();
    collect::CloseDatabase();
    collect::databaseLink().OpenType = 0;
    pool::state() = pool::State{};
    core::state().DatabaseCancelled = false;
  }
  // The empty SQLite database gets the shipped tables.
  void CreateTables() { ASSERT_TRUE(RunScript(platform::DB_SQLITE, sqlite, ShippedFile(QStringLiteral("create_sqlite_database.sql")))); }
  void UseDatabase(int type, const QString& dsn) {
    pool::State& p = pool::state();
    p.Setup.SetInt(u"DatabaseType", type);
    p.Setup.SetText(u"DatabaseDSN", dsn);
    p.Setup.SetInt(u"ConnectionTimeout", 15);
    p.Setup.SetInt(u"CommandTimeout", 30);
  }
  void WriteDefinition(const QByteArray& text) {
    testsupport::WriteBytes(core::AppFilePath(core::FILE_DATABASE_DEFINITION), text);
  }
  QString DebugLog() const { return QString::fromLatin1(testsupport::ReadBytes(core::AppFilePath(core::FILE_DEBUG_LOG))); }
  static bool Failed() { return pool::state().DatabaseFailed; }
  static bool Connected() { return collect::databaseLink().DatabaseConnection != nullptr; }

  testsupport::TempDir dir;
  QString sqlite;
};

}  // namespace dbtest
