#include "collect/db/link.h"

#include <QFile>
#include <QFileInfo>

#include "collect/db/definition.h"
#include "core/codec.h"
#include "core/feedback.h"
#include "core/log.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/status.h"
#include "core/text.h"
#include "pool/state.h"

namespace collect {
namespace {

const QString kCrLf2 = QStringLiteral("\r\n\r\n");
constexpr int kVersion = 2013;
// VB's run-time errors that the Part's messages carry.
constexpr int kErrSubscript = 9;

pool::State& P() { return pool::state(); }

qint32 PoolId() {
  const pool::State& p = P();
  return p.ContestServerMode ? p.Setup.Int(u"ContestID") : p.Setup.Int(u"DBPoolID");
}

QString PoolConnectionString() {
  const pool::State& p = P();
  return p.Setup.Text(p.ContestServerMode ? u"WebDeployDSN" : u"DatabaseDSN");
}

int PoolType() { return P().Setup.Int(u"DatabaseType"); }

// Progress texts stop once the working window's Cancel was pressed.
void Progress(const QString& text) {
  if (!DatabaseCancelled()) core::ShowProgressText(text);
}

void ReleaseConnection() {
  DatabaseLink& link = databaseLink();
  link.DatabaseConnection.reset();
  link.DatabaseRecordset = {};
  link.SaveTransaction = false;
}

QString ErrorNumberText(const platform::DbError& e) {
  return QString::number(e.Number) + QLatin1Char('/') + e.Description;
}

// "A database error has occurred on table: ..." with the statement in the debug log.
void ShowTableError(const QString& table, const QString& numberText) {
  core::SetStatusReady();
  core::ShowMessage(QStringLiteral("A database error has occurred on table: ") + table + QStringLiteral(".\n\nError: ") +
                        numberText,
                    core::kInfo, core::kMessageTitle);
  core::WriteLog(core::LOG_DEBUG, QStringLiteral("DB SQL Error: ") + databaseLink().LastSql);
  SetDatabaseError();
}

void ShowOpenError(const platform::DbError& error) {
  core::SetStatusReady();
  core::ShowError(QStringLiteral("An error has occurred trying to open the database.  Please double-check your "
                                 "Connection String and make sure you have followed the prerequisites for using the "
                                 "Database Connector.") +
                  kCrLf2 + AdoErrorText(error) + QStringLiteral("\r\n"));
  SetDatabaseError();
}

QString AdviceFor(int type) {
  const QString folder = DatabaseFolderText();
  const QString tail = QStringLiteral(
      " against the database specified in your Connection String.  This script file will create all the necesary core "
      "tables that are needed to begin using the Database Connector.");
  switch (type) {
    case 1:
      return QStringLiteral("For SQLite databases, you must first copy the [Brackora.db] database found at ") + folder +
             QStringLiteral(" to the location specified in your Connection String.  This 'template' database has all the "
                            "necesary core tables that are needed to begin using the Database Connector.");
    case 2:
      return QStringLiteral("For mySQL databases, you must first run the script file [create_mysql_database.sql] found at ") +
             folder + tail;
    case 3:
      return QStringLiteral("For SQL Server 2000 databases, you must first run the script file "
                            "[create_sqlserver2000_database.sql] found at ") +
             folder + tail;
    case 4:
      return QStringLiteral("For SQL Server 2005 databases, you must first run the script file "
                            "[create_sqlserver2005_database.sql] found at ") +
             folder + tail;
    case 5:
      return QStringLiteral("For SQL Server 2008 databases, you must first run the script file "
                            "[create_sqlserver2008_database.sql] found at ") +
             folder + tail;
    default: return {};
  }
}

// Runs one statement of an action: LastSql, the run and the database-error message.
bool RunStatement(const QString& table, const QString& sql, const QVariantList& values, platform::DbResult* out) {
  DatabaseLink& link = databaseLink();
  link.LastSql = sql;
  *out = link.DatabaseConnection->Run(sql, values, false);
  if (!out->ok()) {
    ShowTableError(table, ErrorNumberText(out->Error));
    return false;
  }
  link.RowsAffected = out->RowsAffected;
  return true;
}

bool CheckOneRow(const QString& sql, const QString& message, const char* code) {
  const int n = databaseLink().RowsAffected;
  if (n == 1) return true;
  core::ShowError(message + QString::number(n) + QStringLiteral(" row(s) were affected."));
  core::WriteLog(core::LOG_DEBUG, QLatin1String(code) + QStringLiteral(" - ") + sql + QStringLiteral(" - Rows Affected: ") +
                                      QString::number(n));
  SetDatabaseError();
  return false;
}

// A value as a statement binds it: texts right-trimmed (a first character of code 0 is an
// empty text); numbers into number columns as numbers, texts of digits read in the C locale.
QVariant Bound(const QVariant& item, bool textColumn) {
  const bool isText = item.typeId() == QMetaType::QString;
  if (textColumn) {
    if (!isText) {
      if (item.typeId() == QMetaType::Double || item.typeId() == QMetaType::Float) {
        return QString::number(item.toDouble(), 'g', 15);
      }
      return item.toString();
    }
    QString text = item.toString();
    if (!text.isEmpty() && text[0].unicode() == 0) text.clear();
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' ')) --end;
    text.truncate(end);
    // An empty text is written as one: a null string would be bound as NULL.
    return text.isEmpty() ? QStringLiteral("") : text;
  }
  if (!isText) return item;
  QString text = item.toString();
  if (!text.isEmpty() && text[0].unicode() == 0) text.clear();
  text = text.trimmed();
  bool ok = false;
  const qlonglong whole = text.toLongLong(&ok);
  if (ok) return whole;
  const double number = text.toDouble(&ok);
  if (ok) return number;
  return text;
}

struct ActionContext {
  QString action;
  const ColumnItems* items = nullptr;
  std::vector<ReplaceRule> rules;
};

// The item a column needs; a missing one is reported and ends the action.
std::optional<QVariant> Item(const ActionContext& c, const QString& column, const QString& key) {
  const QVariant* value = c.items->Find(key);
  if (value) return *value;
  core::ShowMessage(QStringLiteral("Error trying to collect database data for: ") + column + QStringLiteral(".\n\nError: ") +
                        QString::number(core::kErrInvalidCall) + QStringLiteral("/Invalid procedure call or argument"),
                    core::kInfo, core::kMessageTitle);
  SetDatabaseError();
  return std::nullopt;
}

// A list column's items 1..n, each right-trimmed and followed by ";".
std::optional<QVariant> ListItem(const ActionContext& c, const DbColumn& column) {
  QString joined;
  for (int i = 1; i <= column.ListCount; ++i) {
    const std::optional<QVariant> v = Item(c, column.Name, column.Name + QLatin1Char('-') + QString::number(i));
    if (!v) return std::nullopt;
    joined += Bound(*v, true).toString() + QLatin1Char(';');
  }
  return joined;
}

QString Placeholders(qsizetype n) {
  QString text;
  for (qsizetype i = 0; i < n; ++i) text += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
  return text;
}

bool InitTable(ActionContext& c, const DbTable& t, int rows) {
  DatabaseLink& link = databaseLink();
  pool::State& p = P();
  if (PoolId() == 0 && !p.ContestServerMode) {
    Progress(QStringLiteral("Getting next pool id..."));
    const QString select = QStringLiteral("SELECT PoolID FROM ") + t.Name + QStringLiteral(" WHERE PoolID = ?");
    qint32 id = 1;
    for (;;) {
      link.LastSql = select;
      const platform::DbResult r = link.DatabaseConnection->Run(select, {id}, false);
      if (!r.ok()) {
        ShowTableError(t.Name, ErrorNumberText(r.Error));
        return false;
      }
      if (r.Rows.empty()) break;
      ++id;
    }
    p.Setup.SetInt(u"DBPoolID", id);
    link.PoolInitialised = true;
  }
  Progress(QStringLiteral("Initializing ") + t.Name + QStringLiteral(" table..."));
  QStringList names;
  QVariantList defaults{PoolId()};
  std::vector<int> childColumns;
  for (const DbColumn& column : t.Columns) {
    if (column.IsPoolId()) continue;
    if (column.IsChildId()) childColumns.push_back(static_cast<int>(defaults.size()));
    names << column.Name;
    defaults << (column.IsChildId() ? QVariant(1) : column.IsText() ? QVariant(QStringLiteral("")) : QVariant(0));
  }
  const QString sql = ApplyReplaceRules(QStringLiteral("INSERT INTO ") + t.Name + QStringLiteral(" (PoolID, ") +
                                            names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                            Placeholders(defaults.size()) + QLatin1Char(')'),
                                        c.rules);
  for (int k = 1; k <= rows; ++k) {
    for (int at : childColumns) defaults[at] = k;
    platform::DbResult r;
    if (!RunStatement(t.Name, sql, defaults, &r)) return false;
    if (!CheckOneRow(sql,
                     QStringLiteral("There was a problem inserting the initial row into the ") + t.Name +
                         QStringLiteral(" table.  Expecting 1 row to be inserted but instead "),
                     "SQL1000")) {
      return false;
    }
  }
  return true;
}

bool UpdateMainTable(const ActionContext& c, const DbTable& t, int rows) {
  QStringList assignments;
  std::vector<const DbColumn*> columns;
  for (const DbColumn& column : t.Columns) {
    if (column.IsPoolId() || column.IsChildId()) continue;
    assignments << column.Name + QStringLiteral(" = ?");
    columns.push_back(&column);
  }
  QString text = QStringLiteral("UPDATE ") + t.Name + QStringLiteral(" SET ") + assignments.join(QStringLiteral(", ")) +
                 QStringLiteral(" WHERE PoolID = ?");
  if (t.Child) text += QStringLiteral(" And ChildID = ?");
  const QString sql = ApplyReplaceRules(text, c.rules);
  for (int k = 1; k <= rows; ++k) {
    QVariantList values;
    values.reserve(static_cast<qsizetype>(columns.size()) + 2);
    for (const DbColumn* column : columns) {
      const QString key = t.Child ? column->Name + QLatin1Char('-') + QString::number(k) : column->Name;
      const std::optional<QVariant> v = Item(c, column->Name, key);
      if (!v) return false;
      values << Bound(*v, column->IsText());
    }
    values << PoolId();
    if (t.Child) values << k;
    platform::DbResult r;
    if (!RunStatement(t.Name, sql, values, &r)) return false;
    // MySQL counts only the rows whose values changed.
    if (PoolType() != platform::DB_MYSQL &&
        !CheckOneRow(sql,
                     QStringLiteral("There was a problem updating the ") + t.Name +
                         QStringLiteral(" table.  Expecting 1 row to be updated but instead "),
                     "SQL1001")) {
      return false;
    }
  }
  return true;
}

bool UpdatePlayerTable(const ActionContext& c, const DbTable& t, int rows) {
  QStringList names;
  std::vector<const DbColumn*> columns;
  for (const DbColumn& column : t.Columns) {
    if (column.IsPoolId()) continue;
    names << column.Name;
    columns.push_back(&column);
  }
  const QString sql = ApplyReplaceRules(QStringLiteral("INSERT INTO ") + t.Name + QStringLiteral(" (PoolID, ") +
                                            names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                            Placeholders(static_cast<qsizetype>(columns.size()) + 1) + QLatin1Char(')'),
                                        c.rules);
  // Season details are built but never written: that table keeps no rows.
  const bool written = t.Name != QLatin1String("playerSeasonDetails");
  for (int j = 1; j <= rows; ++j) {
    QVariantList values{PoolId()};
    values.reserve(static_cast<qsizetype>(columns.size()) + 1);
    for (const DbColumn* column : columns) {
      const bool playerId = column->Name.contains(QLatin1String("PlayerID"));
      if (column->IsChildId()) {
        values << j;
        continue;
      }
      std::optional<QVariant> v;
      if (column->ListCount > 0 && (!t.Child || playerId)) {
        v = ListItem(c, *column);
        if (!v) return false;
        values << Bound(*v, column->IsText());
        continue;
      }
      const QString key = t.Child && !playerId ? column->Name + QLatin1Char('-') + QString::number(j) : column->Name;
      v = Item(c, column->Name, key);
      if (!v) return false;
      values << Bound(*v, column->IsText());
    }
    if (!written) continue;
    platform::DbResult r;
    if (!RunStatement(t.Name, sql, values, &r)) return false;
    if (!CheckOneRow(sql,
                     QStringLiteral("There was a problem inserting the player row into the ") + t.Name +
                         QStringLiteral(" table.  Expecting 1 row to be inserted but instead "),
                     "SQL1002")) {
      return false;
    }
  }
  return true;
}

bool ResetTable(const ActionContext& c, const DbTable& t) {
  const bool info = t.Name == QLatin1String("playerInfo");
  if ((c.action == QLatin1String("RESETPLAYERSINFO")) != info) return true;
  const QString sql = ApplyReplaceRules(QStringLiteral("DELETE FROM ") + t.Name + QStringLiteral(" WHERE PoolID = ?"), c.rules);
  platform::DbResult r;
  return RunStatement(t.Name, sql, {PoolId()}, &r);
}

// The content switch of a table for the two updates: false when it is "N"; else its
// progress text is shown.
bool SwitchedOn(const DbTable& t) {
  struct Switch {
    const char* owner;
    const char16_t* member;
    const char* progress;
  };
  static const Switch kSwitches[] = {
      {"SetupRecord", u"DBConfig", "Updating configuration data to database..."},
      {"PairingsRecord", u"DBPairings", "Updating pairings data to database..."},
      {"ReportRecord", u"DBReports", "Updating report data to database..."},
      {"PlayerRecord", u"DBPlayers", ""},
      {"Standings", u"DBStandings", "Updating standings data to database..."},
  };
  const QString owner = t.SwitchOwner();
  for (const Switch& s : kSwitches) {
    if (owner != QLatin1String(s.owner)) continue;
    if (P().Setup.Text(s.member) == QLatin1String("N")) return false;
    if (*s.progress) Progress(QString::fromLatin1(s.progress));
    return true;
  }
  return true;
}

bool RunTable(ActionContext& c, const DbTable& t) {
  const bool mainAction = c.action == QLatin1String("INIT") || c.action == QLatin1String("UPDATEMAIN");
  if (t.PlayerSide == mainAction) return true;
  const bool update = c.action == QLatin1String("UPDATEMAIN") || c.action == QLatin1String("UPDATEPLAYER");
  if (update && !SwitchedOn(t)) return true;
  int rows = 1;
  if (t.Child) {
    const std::optional<int> count = t.ChildCount();
    if (!count) {
      ShowTableError(t.Name, QString::number(core::kErrTypeMismatch) + QStringLiteral("/Type mismatch"));
      return false;
    }
    if (update && *count > 99) {
      ShowTableError(t.Name, QString::number(kErrSubscript) + QStringLiteral("/Subscript out of range"));
      return false;
    }
    rows = *count;
  }
  if (c.action == QLatin1String("INIT")) return InitTable(c, t, rows);
  if (c.action == QLatin1String("UPDATEMAIN")) return UpdateMainTable(c, t, rows);
  if (c.action == QLatin1String("UPDATEPLAYER")) return UpdatePlayerTable(c, t, rows);
  return ResetTable(c, t);
}

void ReportFault(const DefinitionRead& read) {
  switch (read.Fault) {
    case DefinitionFault::None: return;
    case DefinitionFault::NoTableName:
      core::ShowError(QStringLiteral("Could not find the table name in the definition file [") + read.FaultLine +
                      QStringLiteral("]."));
      break;
    case DefinitionFault::NoOwner:
      core::ShowError(QStringLiteral("Could not find the table owner in the definition file [") + read.FaultLine +
                      QStringLiteral("]."));
      break;
    case DefinitionFault::BadName:
      core::ShowError(QStringLiteral("A table or column name in the definition file is not a plain SQL name (letters, "
                                     "digits and \"_\") [") +
                      read.FaultLine + QStringLiteral("]."));
      break;
    case DefinitionFault::Malformed:
      ShowTableError(read.FaultTable, QString::number(read.Number) + QLatin1Char('/') + read.Description);
      return;
  }
  SetDatabaseError();
}

}  // namespace

size_t qHash(const ColumnKey& key, size_t seed) {
  // The hash of the case-folded text: folded here for the usual ASCII key, by Qt otherwise.
  const auto mix = [](size_t h, char16_t unit) { return (h ^ unit) * 1099511628211ull; };
  size_t h = 14695981039346656037ull ^ seed;
  for (const QChar c : key.Text) {
    if (c.unicode() >= 0x80) {
      h = 14695981039346656037ull ^ seed;
      for (const QChar f : key.Text.toCaseFolded()) h = mix(h, f.unicode());
      return h;
    }
    const char16_t u = c.unicode();
    h = mix(h, u >= u'A' && u <= u'Z' ? static_cast<char16_t>(u + 32) : u);
  }
  return h;
}

bool ColumnItems::Add(const QString& key, const QVariant& value) {
  ColumnKey k{key};
  if (items_.contains(k)) return false;
  items_.emplace(std::move(k), value);
  return true;
}

const QVariant* ColumnItems::Find(const QString& key) const {
  const auto found = items_.constFind(ColumnKey{key});
  return found == items_.constEnd() ? nullptr : &*found;
}

DatabaseLink& databaseLink() {
  static DatabaseLink link;
  return link;
}

bool DatabaseError() { return P().DatabaseFailed; }
void SetDatabaseError() { P().DatabaseFailed = true; }
bool DatabaseCancelled() { return core::state().DatabaseCancelled; }

QString DatabaseFolderText() {
  QString folder = core::AppFolderPath(core::FOLDER_DB);
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

QString AdoErrorText(const platform::DbError& error) {
  if (!error.Failed) return {};
  const QString crlf = QStringLiteral("\r\n");
  const QString tab = QStringLiteral("\t");
  return QStringLiteral("Errors reported by the database driver") + crlf + QStringLiteral("(1) Error#: ") +
         QString::number(error.Number) + crlf + tab + QStringLiteral("Desc. : ") + error.Description + crlf + tab +
         QStringLiteral("Source: ") + error.Source + crlf + tab + QStringLiteral("Native Error: ") + error.NativeError +
         crlf + tab + QStringLiteral("SQL State: ") + error.SqlState + crlf + tab + QStringLiteral("Help Context: 0") +
         crlf + tab + QStringLiteral("Help File: ") + crlf;
}

void OpenDatabase(const QString& connectionString, int connectionTimeout, int commandTimeout, bool checkPool) {
  DatabaseLink& link = databaseLink();
  pool::State& p = P();
  Progress(QStringLiteral("Attempting connection to database..."));
  const QString text = connectionString.trimmed().isEmpty() ? PoolConnectionString() : connectionString;
  if (connectionTimeout == 0) connectionTimeout = p.Setup.Int(u"ConnectionTimeout");
  if (commandTimeout == 0) commandTimeout = p.Setup.Int(u"CommandTimeout");
  if (link.DatabaseConnection) return;

  const int type = link.OpenType > 0 ? link.OpenType : PoolType();
  if (!platform::DbDriverAvailable(type)) {
    core::SetStatusReady();
    const QString driver = platform::DbDriverName(type);
    QString message = QStringLiteral("Brackora Pro was unable to create the database connection object.") + kCrLf2 +
                      QStringLiteral("Error: -1/") +
                      (driver.isEmpty() ? QStringLiteral("No database type is selected.")
                                        : QStringLiteral("The Qt SQL driver ") + driver + QStringLiteral(" is not installed."));
    if (!driver.isEmpty()) {
      message += kCrLf2 + QStringLiteral("This is probably because you do not have the necessary Qt SQL driver package [") +
                 platform::DbDriverPackage(type) +
                 QStringLiteral("] installed.  Please install it with your system's package manager.");
    }
    core::ShowError(message);
    SetDatabaseError();
    return;
  }

  // "DB Cursor Location" and "DB Mode" mean nothing to these drivers; they are only read.
  const core::Settings& settings = core::AppSettings();
  (void)settings.Value(QStringLiteral("DB Cursor Location"));
  (void)settings.Value(QStringLiteral("DB Mode"));
  platform::DbOpenOptions options;
  options.Type = type;
  options.ConnectionString = core::TrimRight(text);
  options.ConnectionTimeout = connectionTimeout;
  options.CommandTimeout = commandTimeout;
  options.ReadCommitted = settings.Value(QStringLiteral("DB Isolation Level")).trimmed() == QLatin1String("4096");
  auto connection = std::make_unique<platform::DbConnection>();
  const platform::DbError opened = connection->Open(options);
  if (!opened.ok()) {
    ShowOpenError(opened);
    return;
  }
  link.DatabaseConnection = std::move(connection);
  link.PoolInitialised = false;
  if (!checkPool) {
    core::SetStatusReady();
    return;
  }
  platform::DbConnection& db = *link.DatabaseConnection;
  link.LastSql = QStringLiteral("SELECT PoolID FROM optPool");
  const platform::DbResult main = db.Run(link.LastSql, {}, false);
  if (!main.ok() && main.Error.TableNotFound) {
    core::ShowError(QStringLiteral("The main table [optPool] was not found in this database.  This is most likely because "
                                   "you have not performed the pre-requisite tasks necessary to enable the Database "
                                   "Connector.") +
                    kCrLf2 + AdviceFor(type));
    ReleaseConnection();
    SetDatabaseError();
    return;
  }
  link.LastSql = QStringLiteral("SELECT Version FROM sysVersion");
  const platform::DbResult version = db.Run(link.LastSql, {}, true);
  bool versionOk = false;
  if (version.ok() && !version.Rows.empty() && !version.Rows.front().isEmpty()) {
    bool number = false;
    versionOk = version.Rows.front().front().toString().trimmed().toInt(&number) == kVersion && number;
  }
  if (!versionOk) {
    core::ShowError(QStringLiteral("The version of Brackora Pro you are using does not match the version number that was "
                                   "used to create the database.") +
                    kCrLf2 +
                    QStringLiteral("Please create a new database for this version using the supplied script files and "
                                   "change the connection string to use that new database."));
    ReleaseConnection();
    SetDatabaseError();
    return;
  }
  if (p.ContestServerMode && PoolId() == 0) {
    // The contest's id names the pool's rows; without one there is nothing to write under.
    core::ShowError(QStringLiteral("This pool has no contest id, so it cannot be saved to the contest database."));
    ReleaseConnection();
    SetDatabaseError();
    return;
  }
  const platform::DbError begun = db.Begin();
  if (!begun.ok()) {
    ReleaseConnection();
    ShowOpenError(begun);
    return;
  }
  link.SaveTransaction = true;
  if (PoolId() != 0) {
    link.LastSql = QStringLiteral("SELECT PoolID FROM optPool WHERE PoolID = ?");
    const platform::DbResult found = db.Run(link.LastSql, {PoolId()}, false);
    if (!found.ok()) {
      ShowTableError(QStringLiteral("optPool"), ErrorNumberText(found.Error));
      return;
    }
    if (!found.Rows.empty()) {
      core::SetStatusReady();
      return;
    }
    p.Setup.SetInt(u"DBPoolID", 0);
    core::ShowError(QStringLiteral("This pool was not found in the database.  The most likely reason for this is that you "
                                   "have changed your Connection String to point to a different database OR you have "
                                   "deleted information from the database outside of Brackora Pro.") +
                    kCrLf2 + QStringLiteral("The pool will now be re-initialized for this database."));
  } else {
    core::ShowMessage(QStringLiteral("This appears to be the first time that you have saved this pool to the database.  "
                                     "The database will now be initialized for use with this pool."),
                      core::kInfo, core::kMessageTitle);
  }
  RunDatabaseAction(QStringLiteral("INIT"), ColumnItems());
  core::SetStatusReady();
}

void CloseDatabase() {
  DatabaseLink& link = databaseLink();
  Progress(QStringLiteral("Attempting to close database..."));
  if (link.DatabaseConnection) {
    platform::DbConnection& db = *link.DatabaseConnection;
    if (link.SaveTransaction) {
      bool keep = !DatabaseError() && !DatabaseCancelled();
      if (keep) {
        const platform::DbError committed = db.Commit();
        if (!committed.ok()) {
          core::SetStatusReady();
          core::ShowMessage(QStringLiteral("An error has occurred trying to close the database.") + kCrLf2 +
                                AdoErrorText(committed) + QStringLiteral("\r\n"),
                            core::kInfo, core::kMessageTitle);
          SetDatabaseError();
          keep = false;
        }
      }
      if (!keep) {
        db.Rollback();
        // The rows of a first save are gone again: the next save starts the pool afresh.
        if (link.PoolInitialised) P().Setup.SetInt(u"DBPoolID", 0);
      }
    }
    ReleaseConnection();
  }
  link.PoolInitialised = false;
  core::SetStatusReady();
}

void RunDatabaseAction(const QString& action, const ColumnItems& items) {
  const QString path = core::AppFilePath(core::FILE_DATABASE_DEFINITION);
  if (!QFileInfo(path).isFile()) {
    core::ShowError(QStringLiteral("No database definition file was found.") + kCrLf2 +
                    QStringLiteral("Please re-install Brackora Pro."));
    SetDatabaseError();
    return;
  }
  DatabaseLink& link = databaseLink();
  if (!link.DatabaseConnection) {
    ShowTableError(QString(), QStringLiteral("91/The database is not open."));
    return;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    ShowTableError(QString(), QString::number(static_cast<int>(file.error())) + QLatin1Char('/') + file.errorString());
    return;
  }
  // The file is read for every action; its blocks are taken apart again only when its bytes
  // changed (a save reads it once per player).
  static QByteArray lastBytes;
  static DefinitionRead lastRead;
  const QByteArray bytes = file.readAll();
  file.close();
  if (bytes != lastBytes || lastBytes.isNull()) {
    lastRead = ReadDefinitionText(core::FromAnsi(bytes));
    lastBytes = bytes.isNull() ? QByteArray("") : bytes;
  }
  const DefinitionRead& read = lastRead;
  ActionContext context;
  context.action = action;
  context.items = &items;
  // The rules are read once for the action's statements.
  QString error;
  if (!ReadReplaceRules(ReplaceCharsPath(PoolType()), context.rules, &error)) {
    ShowReplaceCharsError(error);
    SetDatabaseError();
    return;
  }
  for (const DbTable& table : read.Tables) {
    if (!RunTable(context, table)) return;
  }
  ReportFault(read);
}

platform::DbResult RunLinkStatement(const QString& sql, const QVariantList& values, bool withRows) {
  DatabaseLink& link = databaseLink();
  link.LastSql = sql;
  if (!link.DatabaseConnection) {
    platform::DbResult none;
    none.Error.Failed = true;
    none.Error.Number = 91;
    none.Error.Description = QStringLiteral("The database is not open.");
    return none;
  }
  link.DatabaseRecordset = link.DatabaseConnection->Run(sql, values, withRows);
  if (link.DatabaseRecordset.RowsAffected >= 0) link.RowsAffected = link.DatabaseRecordset.RowsAffected;
  return link.DatabaseRecordset;
}

}  // namespace collect
