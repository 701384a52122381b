/*
 * Opens one database through Qt SQL and runs statements on it, for SQLite, MySQL and servers
 * reached over ODBC. Open drops the previous connection, turns the connection string into Qt's
 * settings and, for SQLite, also takes the native handle from Qt's driver. Prepare files each
 * statement under its text and returns an index, which RunPrepared takes; the index holds until
 * the connection is closed or opened again. A SQLite statement that changes rows is kept twice:
 * the native copy is tried first, and Qt's runs it when a value has a type the native path does
 * not bind. Failures come back as DbError values.
 */
#include "platform/db.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <sqlite3.h>

#include <atomic>
#include <type_traits>

#include "platform/lazylibrary.h"

namespace platform {
namespace {

// "key=value;key={value;with;semicolons};..." as (lower-case key, value) pairs.
std::vector<std::pair<QString, QString>> SplitPairs(const QString& text) {
  // "A=1;B={x;y};C" gives ("a", "1") and ("b", "x;y"). The last part has neither "=" nor ";",
  // which ends the loop.
  std::vector<std::pair<QString, QString>> pairs;
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n) {
    const qsizetype eq = text.indexOf(QLatin1Char('='), i);
    const qsizetype semi = text.indexOf(QLatin1Char(';'), i);
    if (eq < 0 || (semi >= 0 && semi < eq)) {  // a part without "=": skipped
      if (semi < 0) break;
      i = semi + 1;
      continue;
    }
    const QString key = text.mid(i, eq - i).trimmed().toLower();
    qsizetype v = eq + 1;
    while (v < n && text[v] == QLatin1Char(' ')) ++v;
    QString value;
    // Inside braces a ";" belongs to the value, so the end is looked for at "}" and not at semi.
    // The value is kept untrimmed, and without a closing brace it runs to the end of the text.
    if (v < n && text[v] == QLatin1Char('{')) {
      const qsizetype close = text.indexOf(QLatin1Char('}'), v + 1);
      const qsizetype end = close < 0 ? n : close;
      value = text.mid(v + 1, end - v - 1);
      // The search starts at the brace, past any ";" within the value; what stands between "}" and
      // the next ";" is dropped.
      const qsizetype next = text.indexOf(QLatin1Char(';'), end);
      i = next < 0 ? n : next + 1;
    } else {
      const qsizetype end = semi < 0 ? n : semi;
      value = text.mid(v, end - v).trimmed();
      // For the last pair end is n, so i becomes n + 1 and the loop stops.
      i = end + 1;
    }
    pairs.emplace_back(key, value);
  }
  return pairs;
}

// An empty name means that no driver serves the type; Open and DbDriverAvailable test for that.
QString DriverOf(int type) {
  switch (type) {
    case DB_SQLITE: return QStringLiteral("QSQLITE");
    case DB_MYSQL: return QStringLiteral("QMYSQL");
    case DB_SQLSERVER2000:
    case DB_SQLSERVER2005:
    case DB_SQLSERVER2008: return QStringLiteral("QODBC");
    default: return {};
  }
}

bool IsTableNotFound(int type, const QSqlError& e) {
  const QString native = e.nativeErrorCode();
  const QString text = e.databaseText();
  switch (type) {
    // SQLite reports a missing table under its general error code, so only the message tells it
    // apart.
    case DB_SQLITE: return text.contains(QLatin1String("no such table"), Qt::CaseInsensitive);
    case DB_MYSQL: return native == QLatin1String("1146");
    default:  // ODBC: SQL Server's 208, or a MySQL server's 1146 behind the ODBC driver
      return native == QLatin1String("208") || native == QLatin1String("1146") ||
             text.contains(QLatin1String("Invalid object name"), Qt::CaseInsensitive) ||
             text.contains(QLatin1String("doesn't exist"), Qt::CaseInsensitive) ||
             text.contains(QLatin1String("no such table"), Qt::CaseInsensitive);
  }
}

DbError ErrorOf(int type, const QSqlError& e) {
  DbError out;
  out.Failed = true;
  out.NativeError = e.nativeErrorCode();
  bool numeric = false;
  const qint64 n = out.NativeError.toLongLong(&numeric);
  // A native code that is empty or not a number gives -1; "1146" gives 1146.
  out.Number = numeric ? n : -1;
  out.Description = e.databaseText().isEmpty() ? e.text() : e.databaseText();
  // The driver's words go in front of the database's. With no database text the description is
  // already e.text(), which includes the driver's, so nothing is added.
  if (!e.driverText().isEmpty() && e.driverText() != out.Description && !e.databaseText().isEmpty()) {
    out.Description = e.driverText() + QStringLiteral(": ") + out.Description;
  }
  out.Source = DriverOf(type);
  // ODBC's state leads the text of some drivers ("[42S02] ..."); keep it apart when it does.
  static const QRegularExpression state(QStringLiteral("\\b([0-9A-Z]{2}[0-9A-Z]{3})\\b"));
  // This and the other ">=" tests rely on the SQL Server types having the highest values of the
  // type constants.
  if (type >= DB_SQLSERVER2000) {
    const auto m = state.match(e.databaseText());
    // In "[42S02] ..." the match starts at 1 and is taken. Further into the text, five capitals or
    // digits are just a word of the message.
    if (m.hasMatch() && m.capturedStart() < 3) out.SqlState = m.captured(1);
  }
  out.TableNotFound = IsTableNotFound(type, e);
  return out;
}

// For failures found here and not by the server: there is no native code, so Number is -1 and
// NativeError stays as it was constructed.
DbError Failure(int type, const QString& description) {
  DbError out;
  out.Failed = true;
  out.Number = -1;
  out.Description = description;
  out.Source = DriverOf(type);
  return out;
}

// Qt keeps connections in one register for the whole process, by name. The counter makes the names
// differ, and being atomic it does so for objects made on several threads too.
std::atomic<int> connectionCounter{0};

// SQLite's own calls for the statements that change rows. Qt's binding files every value
// under a text key it makes anew for each value, which costs a save of many players more
// than SQLite's own work; these bind by position, as Qt's driver does, in the library that
// driver has loaded.
struct LiteCalls {
  // The types are taken from sqlite3.h without calling it, so a pointer cannot drift from the
  // signature it is used with.
  decltype(&sqlite3_prepare16_v2) Prepare = nullptr;
  decltype(&sqlite3_finalize) Finalize = nullptr;
  decltype(&sqlite3_reset) Reset = nullptr;
  decltype(&sqlite3_clear_bindings) ClearBindings = nullptr;
  decltype(&sqlite3_bind_parameter_count) ParameterCount = nullptr;
  decltype(&sqlite3_bind_null) BindNull = nullptr;
  decltype(&sqlite3_bind_int) BindInt = nullptr;
  decltype(&sqlite3_bind_int64) BindInt64 = nullptr;
  decltype(&sqlite3_bind_double) BindDouble = nullptr;
  decltype(&sqlite3_bind_text16) BindText16 = nullptr;
  decltype(&sqlite3_bind_blob) BindBlob = nullptr;
  decltype(&sqlite3_step) Step = nullptr;
  decltype(&sqlite3_changes) Changes = nullptr;
  decltype(&sqlite3_errmsg16) ErrorMessage = nullptr;
  // Tells statements that only read from those that write; Prepare keeps a native copy of the
  // latter only.
  decltype(&sqlite3_stmt_readonly) ReadOnly = nullptr;
};

// nullptr when the library or one of its calls is missing: Qt's own path is taken then.
const LiteCalls* Lite() {
  // The initializer runs once, and a nullptr outcome is kept as well: a failed load is not tried
  // again.
  static const LiteCalls* const calls = []() -> const LiteCalls* {
    static const LazyLibrary library("libsqlite3.so.0");
    // Static, because its address outlives the lambda.
    static LiteCalls c;
    bool all = true;
    const auto get = [&](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.Symbol(name));
      // One missing call turns the whole table down, so callers need to test only the pointer from
      // Lite and not each function.
      all = all && function;
    };
    get(c.Prepare, "sqlite3_prepare16_v2");
    get(c.Finalize, "sqlite3_finalize");
    get(c.Reset, "sqlite3_reset");
    get(c.ClearBindings, "sqlite3_clear_bindings");
    get(c.ParameterCount, "sqlite3_bind_parameter_count");
    get(c.BindNull, "sqlite3_bind_null");
    get(c.BindInt, "sqlite3_bind_int");
    get(c.BindInt64, "sqlite3_bind_int64");
    get(c.BindDouble, "sqlite3_bind_double");
    get(c.BindText16, "sqlite3_bind_text16");
    get(c.BindBlob, "sqlite3_bind_blob");
    get(c.Step, "sqlite3_step");
    get(c.Changes, "sqlite3_changes");
    get(c.ErrorMessage, "sqlite3_errmsg16");
    get(c.ReadOnly, "sqlite3_stmt_readonly");
    return all ? &c : nullptr;
  }();
  return calls;
}

// Qt's driver's words for a failed call: its own text, then SQLite's message and code.
DbError LiteError(sqlite3* handle, const char* what, int code) {
  // Needs Lite() to be non-null, which holds wherever a native handle was taken. The message
  // belongs to the handle's latest failed call, so this must run before another call on it.
  DbError out;
  out.Failed = true;
  out.Number = code;
  out.NativeError = QString::number(code);
  // QString copies the text, as SQLite may overwrite its buffer at the next call.
  const QString text = QString(reinterpret_cast<const QChar*>(Lite()->ErrorMessage(handle)));
  out.Description = text.isEmpty() ? QString::fromLatin1(what) : QString::fromLatin1(what) + QStringLiteral(": ") + text;
  out.Source = DriverOf(DB_SQLITE);
  out.TableNotFound = text.contains(QLatin1String("no such table"), Qt::CaseInsensitive);
  return out;
}

// Whether a value goes to SQLite as NULL, as Qt's driver decides it.
bool NullValue(const QVariant& value) {
  // In Qt 6 a QVariant holding a null QString is not itself null, so the two types are asked
  // directly. An empty text that is not null is stored as an empty text.
  if (value.isNull()) return true;
  switch (value.typeId()) {
    case QMetaType::QString: return static_cast<const QString*>(value.constData())->isNull();
    case QMetaType::QByteArray: return static_cast<const QByteArray*>(value.constData())->isNull();
    default: return false;
  }
}

// Binds a value by position as Qt's driver does; false for a type this path leaves to Qt.
bool BindLite(const LiteCalls& lite, sqlite3_stmt* statement, int at, const QVariant& value, int* code) {
  // The code is written only when true is returned; parameter positions start at 1.
  if (NullValue(value)) {
    *code = lite.BindNull(statement, at);
    return true;
  }
  switch (value.typeId()) {
    case QMetaType::QString: {
      // The pointer goes into the variant's own string, and SQLITE_STATIC makes SQLite use it
      // without a copy. The values must therefore stay alive and unchanged until the bindings are
      // cleared. The length is in bytes: three QChars give 6.
      const QString* text = static_cast<const QString*>(value.constData());
      *code = lite.BindText16(statement, at, text->unicode(), static_cast<int>(text->size() * sizeof(QChar)), SQLITE_STATIC);
      return true;
    }
    case QMetaType::QByteArray: {
      // Bound without a copy too, under the same condition as a text.
      const QByteArray* bytes = static_cast<const QByteArray*>(value.constData());
      *code = lite.BindBlob(statement, at, bytes->constData(), static_cast<int>(bytes->size()), SQLITE_STATIC);
      return true;
    }
    case QMetaType::Int:
    case QMetaType::Bool: *code = lite.BindInt(statement, at, value.toInt()); return true;
    case QMetaType::Double: *code = lite.BindDouble(statement, at, value.toDouble()); return true;
    // Unsigned values take the 64-bit call because the upper half of their range, such as
    // 3000000000, does not fit a signed int.
    case QMetaType::UInt:
    case QMetaType::LongLong: *code = lite.BindInt64(statement, at, value.toLongLong()); return true;
    default: return false;
  }
}

}  // namespace

DbConnectionParts ParseConnectionString(int type, const QString& text) {
  DbConnectionParts parts;
  const QString trimmed = text.trimmed();
  // Without any "=" the whole text is the SQLite file path, as in "data/game.db"; otherwise it is
  // read as pairs.
  if (type == DB_SQLITE && !trimmed.contains(QLatin1Char('='))) {
    parts.Database = trimmed;
  } else {
    for (const auto& [key, value] : SplitPairs(trimmed)) {
      if (key == QLatin1String("data source") || key == QLatin1String("server") || key == QLatin1String("host")) {
        // The same keys name the file for SQLite and the server for the others. When a key is
        // repeated, the last one counts.
        if (type == DB_SQLITE) {
          parts.Database = value;
        } else {
          parts.Host = value;
        }
      } else if (key == QLatin1String("port")) {
        bool ok = false;
        const int port = value.toInt(&ok);
        // "70000" is a number but out of range, so it sets the error and leaves Port as it was.
        // Open refuses a SQLite or MySQL connection whose parts carry an error.
        if (ok && port > 0 && port < 65536) {
          parts.Port = port;
        } else {
          parts.Error = QStringLiteral("The port [") + value + QStringLiteral("] is not a number from 1 to 65535.");
        }
      } else if (key == QLatin1String("database") || key == QLatin1String("initial catalog")) {
        parts.Database = value;
      } else if (key == QLatin1String("uid") || key == QLatin1String("user id") || key == QLatin1String("user")) {
        parts.User = value;
      } else if (key == QLatin1String("pwd") || key == QLatin1String("password")) {
        parts.Password = value;
      }
    }
  }
  // An error found earlier is kept rather than replaced by this one.
  if (parts.Error.isEmpty() && type == DB_SQLITE && parts.Database.isEmpty()) {
    parts.Error = QStringLiteral("The connection string names no database file.");
  }
  return parts;
}

// Cuts only where a line ends in ";", so a ";" in the middle of a line stays in its statement. The
// lines "-- x", "A;" and "B" give "A" and "B".
QStringList SplitSqlScript(const QString& script) {
  QStringList statements;
  QString current;
  for (QString line : script.split(QLatin1Char('\n'))) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(QLatin1String("--")) || trimmed.compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0) continue;
    if (trimmed.isEmpty() && current.isEmpty()) continue;
    current += line + QLatin1Char('\n');
    if (trimmed.endsWith(QLatin1Char(';'))) {
      // Trimming first removes the newline added above, so that chop takes off the ";" itself.
      current = current.trimmed();
      current.chop(1);
      statements << current;
      current.clear();
    }
  }
  // The last statement needs no ";" to count.
  if (!current.trimmed().isEmpty()) statements << current.trimmed();
  return statements;
}

QString DbDriverName(int type) { return DriverOf(type); }

QString DbDriverPackage(int type) {
  switch (type) {
    case DB_SQLITE: return QStringLiteral("libqt6sql6-sqlite");
    case DB_MYSQL: return QStringLiteral("libqt6sql6-mysql");
    case DB_SQLSERVER2000:
    case DB_SQLSERVER2005:
    case DB_SQLSERVER2008: return QStringLiteral("libqt6sql6-odbc");
    default: return {};
  }
}

bool DbDriverAvailable(int type) {
  const QString driver = DriverOf(type);
  return !driver.isEmpty() && QSqlDatabase::isDriverAvailable(driver);
}

struct DbConnection::Impl {
  QString name;
  int type = DB_NONE;
  QSqlDatabase db;
  // Runs in step with liteStatements: the same index means the same statement in both, and it is
  // the number Prepare returns.
  std::vector<std::unique_ptr<QSqlQuery>> statements;
  // The SQLite statement of a statement that changes rows, beside Qt's; nullptr for others.
  std::vector<sqlite3_stmt*> liteStatements;
  QHash<QString, int> statementOfText;
  // Borrowed from Qt's driver, which closes it; set only for an open SQLite database whose native
  // calls were all found.
  sqlite3* lite = nullptr;
  bool inTransaction = false;
  bool wideText = false;  // ODBC to SQL Server: texts go as UTF-16

  // The order matters. Queries and native statements go before close, because SQLite does not
  // close a connection that still has unfinalized statements. The member is then emptied before
  // removeDatabase, since Qt wants no copy of the connection left in use at that point.
  void Release() {
    statements.clear();
    for (sqlite3_stmt* statement : liteStatements) {
      if (statement) Lite()->Finalize(statement);
    }
    liteStatements.clear();
    lite = nullptr;
    statementOfText.clear();
    inTransaction = false;
    wideText = false;
    if (db.isValid()) {
      db.close();
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(name);
    }
    type = DB_NONE;
  }
};

DbConnection::DbConnection() : d_(std::make_unique<Impl>()) {
  // The name stays for the object's life; each Open registers it again after Release has removed
  // it.
  d_->name = QStringLiteral("brackora-db-") + QString::number(++connectionCounter);
}

DbConnection::~DbConnection() { d_->Release(); }

DbError DbConnection::Open(const DbOpenOptions& options) {
  // A failed Open also ends the connection that was open before.
  d_->Release();
  const QString driver = DriverOf(options.Type);
  if (driver.isEmpty()) return Failure(options.Type, QStringLiteral("No database type is selected."));
  if (!QSqlDatabase::isDriverAvailable(driver)) {
    return Failure(options.Type, QStringLiteral("The Qt SQL driver ") + driver + QStringLiteral(" is not installed."));
  }
  // Timeouts are in seconds, and zero or less is raised to 1.
  const int connectSeconds = std::max(1, options.ConnectionTimeout);
  const int commandSeconds = std::max(1, options.CommandTimeout);
  // From here on the name is registered, so every failing return has to call Release first.
  d_->db = QSqlDatabase::addDatabase(driver, d_->name);
  d_->type = options.Type;
  QSqlDatabase& db = d_->db;
  if (options.Type == DB_SQLITE || options.Type == DB_MYSQL) {
    const DbConnectionParts parts = ParseConnectionString(options.Type, options.ConnectionString);
    if (!parts.Error.isEmpty()) {
      d_->Release();
      return Failure(options.Type, parts.Error);
    }
    if (options.Type == DB_SQLITE) {
      // An ADO provider opens only a database that is there; SQLite would make a new one.
      if (!QFileInfo(parts.Database).isFile()) {
        d_->Release();
        return Failure(options.Type, QStringLiteral("The database file [") + parts.Database +
                                         QStringLiteral("] was not found."));
      }
      db.setDatabaseName(parts.Database);
      // SQLite's limit is in milliseconds: 15 seconds become 15000. It is how long a statement
      // waits for another connection's lock.
      db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=") + QString::number(connectSeconds * 1000));
    } else {
      db.setHostName(parts.Host);
      if (parts.Port > 0) db.setPort(parts.Port);
      db.setDatabaseName(parts.Database);
      db.setUserName(parts.User);
      db.setPassword(parts.Password);
      // With 15 and 30 the connect limit is 15, and both the read and the write limit are 30, as
      // %2 is filled in twice.
      db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%2;MYSQL_OPT_WRITE_TIMEOUT=%2")
                               .arg(connectSeconds)
                               .arg(commandSeconds));
    }
  } else {
    // ODBC takes the connection string as it stands.
    db.setDatabaseName(options.ConnectionString.trimmed());
    db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1").arg(connectSeconds));
  }
  if (!db.open()) {
    // The error is copied before Release, which discards the connection it is read from.
    const DbError error = ErrorOf(options.Type, d_->db.lastError());
    d_->Release();
    return error;
  }
  if (options.Type == DB_SQLITE && Lite() && db.driver()) {
    const QVariant handle = db.driver()->handle();
    // The variant holds a sqlite3*, hence the pointer to a pointer. The type name is compared
    // first because the cast itself checks nothing.
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) d_->lite = *static_cast<sqlite3* const*>(handle.constData());
  }
  if (options.Type >= DB_SQLSERVER2000) {
    // Which server is behind the ODBC driver decides how a text's bytes are handed over.
    QSqlQuery version(db);
    // If the query fails or the answer lacks the word, wideText stays false and Bindable sends
    // UTF-8.
    d_->wideText = version.exec(QStringLiteral("SELECT @@version")) && version.next() &&
                   version.value(0).toString().contains(QLatin1String("Microsoft"), Qt::CaseInsensitive);
  }
  if (options.Type != DB_SQLITE && options.ReadCommitted) {
    // Where the server has no such level the statement fails and its default stays.
    QSqlQuery(db).exec(options.Type == DB_MYSQL ? QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED")
                                                : QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ COMMITTED"));
  }
  return {};
}

bool DbConnection::IsOpen() const { return d_->db.isValid() && d_->db.isOpen(); }

int DbConnection::Type() const { return d_->type; }

DbError DbConnection::Close() {
  d_->Release();
  return {};
}

DbError DbConnection::Begin() {
  if (!IsOpen()) return Failure(d_->type, QStringLiteral("The database is not open."));
  if (!d_->db.transaction()) return ErrorOf(d_->type, d_->db.lastError());
  d_->inTransaction = true;
  return {};
}

DbError DbConnection::Commit() {
  if (!IsOpen()) return Failure(d_->type, QStringLiteral("The database is not open."));
  // finish() ends open result sets but leaves the queries prepared, so their indexes remain usable
  // after the transaction.
  for (const auto& q : d_->statements) q->finish();
  d_->inTransaction = false;
  if (!d_->db.commit()) return ErrorOf(d_->type, d_->db.lastError());
  return {};
}

DbError DbConnection::Rollback() {
  if (!IsOpen()) return Failure(d_->type, QStringLiteral("The database is not open."));
  for (const auto& q : d_->statements) q->finish();
  d_->inTransaction = false;
  if (!d_->db.rollback()) return ErrorOf(d_->type, d_->db.lastError());
  return {};
}

// Knows only of transactions started by Begin, not of those started by a statement's own text.
bool DbConnection::InTransaction() const { return d_->inTransaction; }

// Stops at the first failure and opens no transaction itself: unless the caller has begun one, the
// statements before it are not undone here. They run directly and are not filed for reuse as in
// Prepare.
DbError DbConnection::RunScript(const QString& script) {
  if (!IsOpen()) return Failure(d_->type, QStringLiteral("The database is not open."));
  for (const QString& statement : SplitSqlScript(script)) {
    QSqlQuery q(d_->db);
    if (!q.exec(statement)) return ErrorOf(d_->type, q.lastError());
  }
  return {};
}

QVariant DbConnection::Bindable(const QVariant& value) const {
  if (d_->type < DB_SQLSERVER2000 || value.typeId() != QMetaType::QString) return value;
  // Qt's ODBC driver hands a text over with its terminating NUL counted, which the server
  // then stores. The text's own bytes, without a terminator, reach the column whole: UTF-8
  // for a MySQL server, UTF-16 for SQL Server's national columns.
  const QString text = value.toString();
  if (!d_->wideText) return text.toUtf8();
  // The size is in bytes, two for each UTF-16 unit, and the bytes are copied, so the result does
  // not depend on the local text.
  return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// True means the statement was dealt with, even when result holds an error. False means nothing
// was bound or run, so RunPrepared can still give it to Qt without running it twice.
bool DbConnection::RunLite(sqlite3_stmt* statement, const QVariantList& values, DbResult* result) {
  const LiteCalls& lite = *Lite();
  // All types are checked before the first bind, so the change to Qt's path cannot come halfway.
  // The list must match the types BindLite accepts, as its return value is not looked at below.
  for (const QVariant& value : values) {
    if (!NullValue(value)) {
      switch (value.typeId()) {
        case QMetaType::QString:
        case QMetaType::QByteArray:
        case QMetaType::Int:
        case QMetaType::Bool:
        case QMetaType::Double:
        case QMetaType::UInt:
        case QMetaType::LongLong: break;
        default: return false;  // Qt's own conversion of the type
      }
    }
  }
  if (lite.ParameterCount(statement) != values.size()) {
    result->Error = Failure(DB_SQLITE, QStringLiteral("Parameter count mismatch"));
    return true;
  }
  int code = lite.Reset(statement);
  // Stops at the first failed bind, whose code is then reported; values[0] goes to parameter 1.
  for (qsizetype i = 0; i < values.size() && code == SQLITE_OK; ++i) BindLite(lite, statement, static_cast<int>(i) + 1, values[i], &code);
  if (code != SQLITE_OK) {
    result->Error = LiteError(d_->lite, "Unable to bind parameters", code);
  } else {
    code = lite.Step(statement);
    if (code == SQLITE_DONE) {
      result->RowsAffected = lite.Changes(d_->lite);
    } else {
      if (code == SQLITE_ERROR) code = lite.Reset(statement);
      // Comes before the closing reset and clear, while the handle still holds this failure's
      // message.
      result->Error = LiteError(d_->lite, "Unable to fetch row", code);
    }
  }
  // The texts were bound where they stand: nothing keeps pointing at them.
  lite.Reset(statement);
  // Needed besides the reset, which leaves the bindings in place.
  lite.ClearBindings(statement);
  return true;
}

int DbConnection::Prepare(const QString& sql, DbError* error) {
  if (!IsOpen()) {
    if (error) *error = Failure(d_->type, QStringLiteral("The database is not open."));
    return -1;
  }
  // The text must match exactly; a repeated call gets the first call's index and prepares nothing.
  const auto found = d_->statementOfText.constFind(sql);
  if (found != d_->statementOfText.constEnd()) return *found;
  auto q = std::make_unique<QSqlQuery>(d_->db);
  // Rows are read once from first to last, so Qt need not keep those already passed.
  q->setForwardOnly(true);
  if (!q->prepare(sql)) {
    if (error) *error = ErrorOf(d_->type, q->lastError());
    return -1;
  }
  sqlite3_stmt* native = nullptr;
  if (d_->lite) {
    const LiteCalls& lite = *Lite();
    // Prepared on the handle Qt's driver uses, so both copies share one connection and its
    // transaction. A failure here is no error for the caller, as Qt has already accepted the text.
    if (lite.Prepare(d_->lite, sql.utf16(), static_cast<int>(sql.size() * sizeof(QChar)), &native, nullptr) != SQLITE_OK ||
        (native && lite.ReadOnly(native))) {
      if (native) lite.Finalize(native);
      native = nullptr;  // Qt's statement runs it
    }
  }
  const int n = static_cast<int>(d_->statements.size());
  d_->statements.push_back(std::move(q));
  // Pushed for each statement, nullptr included, or the two lists would fall out of step.
  d_->liteStatements.push_back(native);
  d_->statementOfText.insert(sql, n);
  return n;
}

DbResult DbConnection::Run(const QString& sql, const QVariantList& values, bool withRows) {
  DbResult result;
  const int statement = Prepare(sql, &result.Error);
  if (statement < 0) return result;
  return RunPrepared(statement, values, withRows);
}

DbResult DbConnection::RunPrepared(int statement, const QVariantList& values, bool withRows) {
  DbResult result;
  // Also catches an index that has become too high since a reopening emptied the lists.
  if (!IsOpen() || statement < 0 || static_cast<size_t>(statement) >= d_->statements.size()) {
    result.Error = Failure(d_->type, QStringLiteral("The database is not open."));
    return result;
  }
  if (sqlite3_stmt* native = d_->liteStatements[static_cast<size_t>(statement)]) {
    if (RunLite(native, values, &result)) return result;
  }
  QSqlQuery& q = *d_->statements[static_cast<size_t>(statement)];
  // Qt counts positions from 0, where SQLite's own calls count from 1.
  for (qsizetype i = 0; i < values.size(); ++i) q.bindValue(static_cast<int>(i), Bindable(values[i]));
  if (!q.exec()) {
    result.Error = ErrorOf(d_->type, q.lastError());
    q.finish();
    return result;
  }
  if (q.isSelect()) {
    if (withRows) {
      while (q.next()) {
        const QSqlRecord record = q.record();
        QVariantList row;
        row.reserve(record.count());
        for (int c = 0; c < record.count(); ++c) row << record.value(c);
        result.Rows.push_back(std::move(row));
      }
    } else if (q.next()) {
      // One empty row stands for "something was found", so a caller without need of the values can
      // test whether Rows is empty.
      result.Rows.push_back({});  // only that there was a row
    }
    // Ends the result set even when rows are left unread, so the kept query does not hold a cursor
    // open.
    q.finish();
  } else {
    result.RowsAffected = q.numRowsAffected();
  }
  return result;
}

}  // namespace platform
