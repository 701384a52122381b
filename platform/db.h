#pragma once
// The relational database link over Qt Sql: one named connection with its prepared
// statements, for the embedded SQLite file database, MySQL / MariaDB and, through ODBC,
// SQL Server. Statements carry "?" placeholders and every value is bound, so no value
// ever changes what a statement does. Plain results only; the callers above turn them into
// the program's messages. Nothing here logs, and no value or password leaves this layer.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace platform {

// The stored database types (a pool keeps the number).
enum DbType : int {
  DB_NONE = 0,
  DB_SQLITE = 1,
  DB_MYSQL = 2,
  DB_SQLSERVER2000 = 3,
  DB_SQLSERVER2005 = 4,
  DB_SQLSERVER2008 = 5,
};

// The parts of a connection string for the drivers that take them one by one (SQLite,
// MySQL / MariaDB): "key=value" pairs separated by ";", keys in any letter case
// (Data Source / Server / Host, Port, Database / Initial Catalog, Uid / User Id, Pwd /
// Password); for SQLite also a bare path. Error is set when the text names no database.
struct DbConnectionParts {
  QString Host;
  int Port = 0;
  QString Database;
  QString User;
  QString Password;
  QString Error;
};
DbConnectionParts ParseConnectionString(int type, const QString& text);

// Qt's driver for a type ("QSQLITE", "QMYSQL", "QODBC"; "" for none) and the Debian
// package that brings it.
QString DbDriverName(int type);
QString DbDriverPackage(int type);
bool DbDriverAvailable(int type);

// What went wrong, as the driver said it.
struct DbError {
  bool Failed = false;
  qint64 Number = 0;      // the driver's native code when it is a number, else -1
  QString Description;
  QString Source;         // the driver
  QString NativeError;    // as the driver gives it
  QString SqlState;       // ODBC's five characters, where the driver has them
  bool TableNotFound = false;
  bool ok() const { return !Failed; }
};

struct DbResult {
  DbError Error;
  int RowsAffected = -1;             // statements that change rows
  std::vector<QVariantList> Rows;    // queries, when rows were asked for
  bool ok() const { return Error.ok(); }
};

struct DbOpenOptions {
  int Type = DB_NONE;
  QString ConnectionString;
  int ConnectionTimeout = 15;  // seconds
  int CommandTimeout = 30;     // seconds
  bool ReadCommitted = false;  // read-committed isolation where the driver has levels
};

// A creation script's statements: split after each ";" that ends a line, without "--"
// comment lines and "GO" separator lines.
QStringList SplitSqlScript(const QString& script);

// One connection under a name of its own. Closed and released when destroyed.
class DbConnection {
 public:
  DbConnection();
  ~DbConnection();
  DbConnection(const DbConnection&) = delete;
  DbConnection& operator=(const DbConnection&) = delete;

  DbError Open(const DbOpenOptions& options);
  bool IsOpen() const;
  int Type() const;
  // Releases the statements and closes; false (with the error) when the driver refused.
  DbError Close();

  DbError Begin();
  DbError Commit();
  DbError Rollback();
  bool InTransaction() const;

  // Prepares (once per statement text) and runs a statement with its values bound in
  // order. withRows: a query's rows are read into the result.
  DbResult Run(const QString& sql, const QVariantList& values = {}, bool withRows = false);
  // The statement prepared once, as a number for RunPrepared, valid until the connection
  // closes; -1 (with the error) when the driver refused it. A caller that runs one
  // statement for many rows keeps the number and saves finding the text again.
  int Prepare(const QString& sql, DbError* error);
  DbResult RunPrepared(int statement, const QVariantList& values, bool withRows = false);
  // Runs the statements of a creation script one after the other, unprepared (a script
  // holds no values); stops at the first failure.
  DbError RunScript(const QString& script);

 private:
  QVariant Bindable(const QVariant& value) const;
  // Runs a statement that changes rows through SQLite itself; false for values it leaves to Qt.
  bool RunLite(sqlite3_stmt* statement, const QVariantList& values, DbResult* result);

  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace platform
