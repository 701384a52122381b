/*
 * Saves a pool to its database over one shared connection. OpenDatabase connects, checks the
 * database, begins a transaction and creates the pool's rows if they are absent; RunDatabaseAction
 * then takes an action through the definition's tables, and CloseDatabase commits or rolls back.
 * The link, the save cache and the pool's failure flag are shared by all of these, and one set
 * flag turns the close into a rollback. ColumnItems carries values with a layout of keys that
 * players can share, so statements and item positions are worked out once. Player rows may be held
 * back for batching and must be sent before other statements run.
 */
#include "collect/db/link.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <sys/stat.h>
#include <map>
#include <unordered_map>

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
// The number that the database's sysVersion table must hold; OpenDatabase refuses any other.
constexpr int kVersion = 2013;
// VB's run-time errors that the Part's messages carry.
constexpr int kErrSubscript = 9;

pool::State& P() { return pool::state(); }

// The id that the pool's rows are stored under. Zero means the pool has no rows yet, except in
// contest mode, where it means that nothing can be saved.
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

void ForgetSaveCache();

void ReleaseConnection() {
  // The cache goes together with the connection because the statement numbers in its plans were
  // prepared on it. Any open transaction must be committed or rolled back before this call.
  ForgetSaveCache();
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
  // The log shows LastSql, so each caller has to set it before running its statement; otherwise an
  // earlier statement would be blamed.
  core::WriteLog(core::LOG_DEBUG, QStringLiteral("DB SQL Error: ") + databaseLink().LastSql);
  // Besides stopping the action, the flag makes CloseDatabase roll the whole save back.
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

bool CheckOneRow(const QString& sql, const QString& message, const char* code, int expected = 1) {
  // Reads the count that the latest statement left in the link, so this must directly follow that
  // statement. The code goes to the log only, not into the message.
  const int n = databaseLink().RowsAffected;
  if (n == expected) return true;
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
      // Fifteen digits hide the noise of binary fractions: 0.1 + 0.2 is written as "0.3", and 2.0
      // as "2".
      if (item.typeId() == QMetaType::Double || item.typeId() == QMetaType::Float) {
        return QString::number(item.toDouble(), 'g', 15);
      }
      return item.toString();
    }
    QString text = item.toString();
    if (!text.isEmpty() && text[0].unicode() == 0) text.clear();
    // Only blanks at the end go. Leading blanks, tabs and line breaks are part of the stored text.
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
  // Whole numbers are tried first so that "12" is bound as an integer; "2.5" fails here and is
  // bound as a double.
  const qlonglong whole = text.toLongLong(&ok);
  if (ok) return whole;
  const double number = text.toDouble(&ok);
  if (ok) return number;
  // A text that is no number, the empty one included, is passed on as it is and left for the
  // database to accept or refuse.
  return text;
}

// Where a player table's values come from, found once for a mapping layout: per row, per
// column after PoolID, the position of its item, kRowNumber for a ChildID column, or
// kMissing; a list column (kList) keeps its items' positions.
constexpr int kRowNumber = -1;
// The three marks are negative so that they cannot be mistaken for positions, which start at 0;
// MarkUnbound relies on that.
constexpr int kMissing = -2;
constexpr int kList = -3;

struct PlayerTablePlan {
  // The layout that Rows was worked out for. Holding it keeps it alive, so no later layout can get
  // the same address and pass for this one.
  std::shared_ptr<const ColumnLayout> Layout;
  QString Sql;
  int Statement = -1;  // prepared on the first row written
  // Point into the cache's definition, so a plan must not outlive the tables it was made from.
  std::vector<const DbColumn*> Columns;
  struct Source {
    int Position = kMissing;
    std::vector<int> List;
  };
  std::vector<std::vector<Source>> Rows;
  // Set when at least one item has no position. The plan is still completed, and UpdatePlayerTable
  // reports the column when it gets there.
  bool Missing = false;
  QVariantList Values;  // one row's values, reused
  // A server takes many rows to a statement: "INSERT INTO ... VALUES " and one row's "(?, ...)".
  QString Head;
  // Head and Tuple are kept without the replacement rules, which SendPlayerRows applies once to
  // the joined text; applying them twice could change a replacement again.
  QString Tuple;
  int BatchRows = 1;
  QVariantList Pending;  // the values of the rows not yet sent
  int PendingRows = 0;
  // Keyed by the number of rows, since a batch that is not full needs fewer placeholders and so a
  // statement of its own.
  std::map<int, int> BatchStatements;  // rows -> prepared statement
};

// What the actions of one save share: the definition and replacement rules read once, and
// the player tables' statements with their items' positions.
struct SaveCache {
  bool Filled = false;
  // The files' sizes and times when they were read: a file changed since is read again.
  QString Stamp;
  DefinitionRead Read;
  std::vector<ReplaceRule> Rules;
  // Keyed by the addresses of the tables in Read, so it must be emptied whenever Read is filled
  // anew.
  std::unordered_map<const DbTable*, PlayerTablePlan> Player;
};

SaveCache& saveCache() {
  static SaveCache cache;
  return cache;
}

// Lives for one action. The items and the plans belong to others and have to last until the action
// ends.
struct ActionContext {
  QString action;
  const ColumnItems* items = nullptr;
  std::vector<ReplaceRule> rules;
  SaveCache* plans = nullptr;
};

void ShowMissingItem(const QString& column) {
  core::ShowMessage(QStringLiteral("Error trying to collect database data for: ") + column + QStringLiteral(".\n\nError: ") +
                        QString::number(core::kErrInvalidCall) + QStringLiteral("/Invalid procedure call or argument"),
                    core::kInfo, core::kMessageTitle);
  SetDatabaseError();
}

// The item a column needs; a missing one is reported and ends the action.
std::optional<QVariant> Item(const ActionContext& c, const QString& column, const QString& key) {
  // The key may carry a row number, while the message names the plain column.
  const QVariant* value = c.items->Find(key);
  if (value) return *value;
  ShowMissingItem(column);
  return std::nullopt;
}

QString Placeholders(qsizetype n) {
  QString text;
  // Three values give "?, ?, ?".
  for (qsizetype i = 0; i < n; ++i) text += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
  return text;
}

bool InitTable(ActionContext& c, const DbTable& t, int rows) {
  DatabaseLink& link = databaseLink();
  pool::State& p = P();
  // Only the first table to come here searches for an id, since DBPoolID is no longer 0 afterwards
  // and the other tables use the same one. The contest sets its own id, so nothing is searched for
  // then.
  if (PoolId() == 0 && !p.ContestServerMode) {
    Progress(QStringLiteral("Getting next pool id..."));
    const QString select = QStringLiteral("SELECT PoolID FROM ") + t.Name + QStringLiteral(" WHERE PoolID = ?");
    qint32 id = 1;
    // Tries 1, 2, 3 and so on until the table has no row with that id, so gaps are filled: with 1,
    // 2 and 4 taken, the pool gets 3.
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
    // Lets CloseDatabase set the id back to 0 if these rows are rolled back.
    link.PoolInitialised = true;
  }
  Progress(QStringLiteral("Initializing ") + t.Name + QStringLiteral(" table..."));
  QStringList names;
  QVariantList defaults{PoolId()};
  std::vector<int> childColumns;
  for (const DbColumn& column : t.Columns) {
    if (column.IsPoolId()) continue;
    // The position is noted before the value is added, so it is the ChildID's own index. PoolID
    // holds index 0, and a ChildID straight after it gets 1.
    if (column.IsChildId()) childColumns.push_back(static_cast<int>(defaults.size()));
    names << column.Name;
    // The rows are created with empty texts and zeros; UpdateMainTable changes existing rows only
    // and depends on these being there.
    defaults << (column.IsChildId() ? QVariant(1) : column.IsText() ? QVariant(QStringLiteral("")) : QVariant(0));
  }
  const QString sql = ApplyReplaceRules(QStringLiteral("INSERT INTO ") + t.Name + QStringLiteral(" (PoolID, ") +
                                            names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                            Placeholders(defaults.size()) + QLatin1Char(')'),
                                        c.rules);
  // Writes one row per child, numbered from 1; a count of 0 writes none.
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
    // Grows in step with the assignments, since the placeholders have no names and the values must
    // follow in the same order.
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
      // Row 3 of a child table takes Team from the item "Team-3"; a table without children takes
      // it from "Team".
      const QString key = t.Child ? column->Name + QLatin1Char('-') + QString::number(k) : column->Name;
      const std::optional<QVariant> v = Item(c, column->Name, key);
      // Rows already updated stay so within the transaction; the flag set by Item makes the close
      // undo them.
      if (!v) return false;
      values << Bound(*v, column->IsText());
    }
    // The WHERE values come last and in this order, as the statement's text has PoolID before
    // ChildID.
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

// The statement and the items' positions of a player table: the text once per save, the
// positions again only for a mapping of other keys.
void PlanPlayerTable(const ActionContext& c, const DbTable& t, int rows, const std::shared_ptr<const ColumnLayout>& layout,
                     PlayerTablePlan& plan) {
  // The text and the column list depend on the table alone and are made once per plan. Everything
  // below needs Columns to be filled.
  if (plan.Sql.isEmpty()) {
    QStringList names;
    for (const DbColumn& column : t.Columns) {
      if (column.IsPoolId()) continue;
      names << column.Name;
      plan.Columns.push_back(&column);
    }
    plan.Head = QStringLiteral("INSERT INTO ") + t.Name + QStringLiteral(" (PoolID, ") + names.join(QStringLiteral(", ")) +
                QStringLiteral(") VALUES ");
    plan.Tuple = QLatin1Char('(') + Placeholders(static_cast<qsizetype>(plan.Columns.size()) + 1) + QLatin1Char(')');
    plan.Sql = ApplyReplaceRules(plan.Head + plan.Tuple, c.rules);
    plan.Values.resize(static_cast<qsizetype>(plan.Columns.size()) + 1);
    // A MySQL server takes up to 65,535 values to a statement; a round trip per row costs
    // more than the row.
    if (databaseLink().SaveTransaction && databaseLink().DatabaseConnection->Type() == platform::DB_MYSQL) {
      // With 11 values to a row, 30000 / 11 = 2727 is cut to 100 rows; with 500 values it is 60;
      // beyond 30000 values the division gives 0, which is raised to 1. Rows are held back only
      // within a transaction, because CloseDatabase sends the remaining ones just before its
      // commit.
      plan.BatchRows = std::clamp(30000 / static_cast<int>(plan.Values.size()), 1, 100);
    }
  }
  // The same layout object means the same keys at the same positions, so comparing pointers
  // replaces looking up every key again for each player.
  if (plan.Layout == layout && plan.Layout) return;
  plan.Layout = layout;
  plan.Missing = false;
  // Clears the former positions as well; otherwise the lists of a list column would grow with each
  // new layout.
  plan.Rows.assign(static_cast<size_t>(rows), {});
  const auto position = [&](const QString& key) {
    const auto found = layout->Positions.constFind(ColumnKey{key});
    if (found != layout->Positions.constEnd()) return *found;
    plan.Missing = true;
    return kMissing;
  };
  for (int j = 1; j <= rows; ++j) {
    std::vector<PlayerTablePlan::Source>& row = plan.Rows[static_cast<size_t>(j - 1)];
    row.resize(plan.Columns.size());
    for (size_t i = 0; i < plan.Columns.size(); ++i) {
      const DbColumn& column = *plan.Columns[i];
      PlayerTablePlan::Source& source = row[i];
      const bool playerId = column.Name.contains(QLatin1String("PlayerID"));
      // The order of these tests matters: a ChildID takes the row's number and needs no item, then
      // come the list columns, and what is left takes a single item.
      if (column.IsChildId()) {
        source.Position = kRowNumber;
      } else if (column.ListCount > 0 && (!t.Child || playerId)) {
        source.Position = kList;
        for (int k = 1; k <= column.ListCount; ++k) {
          source.List.push_back(position(column.Name + QLatin1Char('-') + QString::number(k)));
        }
      } else {
        // In a child table the PlayerID is the same on each row and so has no row number in its
        // key; the other columns use "Name-j".
        source.Position = position(t.Child && !playerId ? column.Name + QLatin1Char('-') + QString::number(j) : column.Name);
      }
    }
  }
}

// Season details are built but never written: that table keeps no rows.
bool Written(const DbTable& t) { return t.Name != QLatin1String("playerSeasonDetails"); }

// A player table's statement prepared; -1 when the driver refused it (said as a table error).
int PreparePlayerRows(const DbTable& t, const QString& sql) {
  DatabaseLink& link = databaseLink();
  link.LastSql = sql;
  platform::DbError error;
  const int statement = link.DatabaseConnection->Prepare(sql, &error);
  if (statement < 0) ShowTableError(t.Name, ErrorNumberText(error));
  return statement;
}

// Inserts rows of a player table with their values; false after a failure, which it reports.
bool RunPlayerRows(const DbTable& t, const QString& sql, int statement, const QVariantList& values, int rows) {
  DatabaseLink& link = databaseLink();
  // Set again although preparing set it too, since a reused statement may run after those of other
  // tables.
  link.LastSql = sql;
  const platform::DbResult r = link.DatabaseConnection->RunPrepared(statement, values);
  if (!r.ok()) {
    ShowTableError(t.Name, ErrorNumberText(r.Error));
    return false;
  }
  link.RowsAffected = r.RowsAffected;
  // A single row and a batch differ only in the message's wording; both must affect exactly as
  // many rows as were sent.
  if (rows == 1) {
    return CheckOneRow(sql,
                       QStringLiteral("There was a problem inserting the player row into the ") + t.Name +
                           QStringLiteral(" table.  Expecting 1 row to be inserted but instead "),
                       "SQL1002");
  }
  return CheckOneRow(sql,
                     QStringLiteral("There was a problem inserting the player rows into the ") + t.Name +
                         QStringLiteral(" table.  Expecting ") + QString::number(rows) +
                         QStringLiteral(" rows to be inserted but instead "),
                     "SQL1002", rows);
}

// Sends the rows a table holds back in one statement.
bool SendPlayerRows(const std::vector<ReplaceRule>& rules, const DbTable& t, PlayerTablePlan& plan) {
  const int rows = plan.PendingRows;
  if (rows == 0) return true;
  QString text = plan.Head;
  text.reserve(plan.Head.size() + rows * (plan.Tuple.size() + 2));
  // Three rows give the head followed by "(?, ?), (?, ?), (?, ?)" for a table of two values.
  for (int k = 0; k < rows; ++k) {
    if (k > 0) text += QStringLiteral(", ");
    text += plan.Tuple;
  }
  const QString sql = ApplyReplaceRules(text, rules);
  // Full batches share one prepared statement. With batches of 100, 250 rows go as 100, 100 and
  // 50, and only two statements are prepared.
  auto found = plan.BatchStatements.find(rows);
  if (found == plan.BatchStatements.end()) {
    const int statement = PreparePlayerRows(t, sql);
    if (statement < 0) return false;
    found = plan.BatchStatements.emplace(rows, statement).first;
  }
  const bool sent = RunPlayerRows(t, sql, found->second, plan.Pending, rows);
  // Emptied even if the run failed, so that the same rows are not sent a second time by a later
  // SendHeldRows.
  plan.Pending.clear();
  plan.PendingRows = 0;
  return sent;
}

bool UpdatePlayerTable(const ActionContext& c, const DbTable& t, int rows) {
  // The first player creates the plan and later ones find it again. Without a transaction the
  // plans last for one action only.
  PlayerTablePlan& plan = c.plans->Player[&t];
  PlanPlayerTable(c, t, rows, c.items->Layout(), plan);
  const ColumnItems& items = *c.items;
  const bool written = Written(t);
  // With no item missing there is nothing to do for a table that is not written. Otherwise the
  // loop still runs, so that the missing column is reported as for the other tables.
  if (!written && !plan.Missing) return true;
  QVariantList& values = plan.Values;
  for (int j = 1; j <= rows; ++j) {
    const std::vector<PlayerTablePlan::Source>& row = plan.Rows[static_cast<size_t>(j - 1)];
    // The same value list serves all rows, so each place must be set anew on every pass or it
    // would keep the previous row's value.
    values[0] = PoolId();
    for (size_t i = 0; i < row.size(); ++i) {
      const DbColumn& column = *plan.Columns[i];
      const PlayerTablePlan::Source& source = row[i];
      QVariant& value = values[static_cast<qsizetype>(i) + 1];
      if (source.Position == kRowNumber) {
        value = j;
      } else if (source.Position == kList) {
        // Each entry is followed by a semicolon, the last and the empty ones too: 5, 7 and a blank
        // become "5;7;;", so the number of entries can still be told.
        QString joined;
        for (int at : source.List) {
          if (at == kMissing) {
            ShowMissingItem(column.Name);
            return false;
          }
          joined += Bound(items.At(at), true).toString() + QLatin1Char(';');
        }
        value = Bound(joined, column.IsText());
      } else if (source.Position == kMissing) {
        ShowMissingItem(column.Name);
        return false;
      } else {
        value = Bound(items.At(source.Position), column.IsText());
      }
    }
    if (!written) continue;
    if (plan.BatchRows > 1) {
      // The row's values are added one after another to a flat list, in the order of the joined
      // placeholders. Rows short of a full batch wait for a later player or for SendHeldRows.
      plan.Pending.append(values);
      if (++plan.PendingRows == plan.BatchRows && !SendPlayerRows(c.plans->Rules, t, plan)) return false;
      continue;
    }
    // Prepared with the first row, so a child table with a count of 0 never prepares a statement.
    if (plan.Statement < 0) plan.Statement = PreparePlayerRows(t, plan.Sql);
    if (plan.Statement < 0 || !RunPlayerRows(t, plan.Sql, plan.Statement, values, 1)) return false;
  }
  return true;
}

// Once every player table has found its items' positions in a layout, the positions none of
// the written ones binds: later players' mappings leave those values out.
void MarkUnbound(const SaveCache& cache, const std::shared_ptr<const ColumnLayout>& layout) {
  // An item list filled from this layout may already rely on the marks, so they are set once and
  // then left alone.
  if (!layout || !layout->Unbound.empty()) return;
  // Starts with all positions unused and clears those that some written table takes.
  std::vector<bool> unbound(layout->Keys.size(), true);
  for (const DbTable& t : cache.Read.Tables) {
    if (!t.PlayerSide) continue;
    const auto found = cache.Player.find(&t);
    // A table without a plan for this layout might need any of the items, so nothing is marked.
    // This is also the case when a player table is switched off and so is never planned.
    if (found == cache.Player.end() || found->second.Layout != layout) return;  // a table not planned yet
    // Items used only by the table that is not written stay marked as unbound.
    if (!Written(t)) continue;
    for (const std::vector<PlayerTablePlan::Source>& row : found->second.Rows) {
      for (const PlayerTablePlan::Source& source : row) {
        // Row numbers and lists have negative positions and are passed over here; a list's own
        // items are handled by the loop below.
        if (source.Position >= 0) unbound[static_cast<size_t>(source.Position)] = false;
        for (int at : source.List) {
          if (at >= 0) unbound[static_cast<size_t>(at)] = false;
        }
      }
    }
  }
  layout->Unbound = std::move(unbound);
}

// Sends every player table's rows held back, in the definition's order; false after a failure.
bool SendHeldRows() {
  // Does nothing when no rows wait, so it can be called before any statement.
  SaveCache& cache = saveCache();
  for (const DbTable& t : cache.Read.Tables) {
    const auto found = cache.Player.find(&t);
    if (found != cache.Player.end() && found->second.PendingRows > 0 && !SendPlayerRows(cache.Rules, t, found->second)) {
      return false;
    }
  }
  return true;
}

bool ResetTable(const ActionContext& c, const DbTable& t) {
  const bool info = t.Name == QLatin1String("playerInfo");
  // The action RESETPLAYERSINFO empties playerInfo alone, while the other resets empty every
  // player table but that one. A table that is not concerned counts as a success so that the
  // action goes on.
  if ((c.action == QLatin1String("RESETPLAYERSINFO")) != info) return true;
  const QString sql = ApplyReplaceRules(QStringLiteral("DELETE FROM ") + t.Name + QStringLiteral(" WHERE PoolID = ?"), c.rules);
  platform::DbResult r;
  // The number of deleted rows is not checked, since a pool without players has none to delete.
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
  // Child tables follow the switch of their parent, because "Child" is taken out of the owner
  // first.
  const QString owner = t.SwitchOwner();
  for (const Switch& s : kSwitches) {
    if (owner != QLatin1String(s.owner)) continue;
    // Only an exact "N" switches a table off; a blank or any other text leaves it on, as does an
    // owner that is not in the list.
    if (P().Setup.Text(s.member) == QLatin1String("N")) return false;
    if (*s.progress) Progress(QString::fromLatin1(s.progress));
    return true;
  }
  return true;
}

// Rows still held back are lost with the cache, so whoever needs them has to send them first.
void ForgetSaveCache() { saveCache() = SaveCache(); }

bool RunTable(ActionContext& c, const DbTable& t) {
  const bool mainAction = c.action == QLatin1String("INIT") || c.action == QLatin1String("UPDATEMAIN");
  // The equal sign skips the wrong side: INIT and UPDATEMAIN pass over player tables, the other
  // actions pass over the rest. Skipping returns true, because false would end the whole action.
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
    // Item keys are looked up only by the updates, so the limit of 99 rows applies to them and not
    // to INIT or a reset.
    if (update && *count > 99) {
      ShowTableError(t.Name, QString::number(kErrSubscript) + QStringLiteral("/Subscript out of range"));
      return false;
    }
    rows = *count;
  }
  if (c.action == QLatin1String("INIT")) return InitTable(c, t, rows);
  if (c.action == QLatin1String("UPDATEMAIN")) return UpdateMainTable(c, t, rows);
  if (c.action == QLatin1String("UPDATEPLAYER")) return UpdatePlayerTable(c, t, rows);
  // Any action that is not one of the three above is run as a reset, so a new action name needs
  // its own branch before this line.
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
      // Returns early because ShowTableError has already set the failure flag.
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
    // One character outside ASCII starts the hash again over the folded text. Both ways have to
    // agree, since such a character can fold to an ASCII one: the Kelvin sign folds to "k", and
    // equal keys must have equal hashes.
    if (c.unicode() >= 0x80) {
      h = 14695981039346656037ull ^ seed;
      for (const QChar f : key.Text.toCaseFolded()) h = mix(h, f.unicode());
      return h;
    }
    const char16_t u = c.unicode();
    // Adding 32 turns a capital into its small letter: "A" is 65, "a" is 97.
    h = mix(h, u >= u'A' && u <= u'Z' ? static_cast<char16_t>(u + 32) : u);
  }
  return h;
}

void ColumnItems::Diverge() {
  auto own = std::make_shared<ColumnLayout>();
  const size_t n = values_.size();
  if (shared_) {
    // Takes over just the keys that already have values: leaving a layout of 100 keys after 40
    // values copies keys 0 to 39. Values are not touched, since their positions stay the same.
    own->Keys.assign(shared_->Keys.begin(), shared_->Keys.begin() + static_cast<std::ptrdiff_t>(n));
    own->Positions.reserve(static_cast<qsizetype>(shared_->Keys.size()));
    for (size_t i = 0; i < n; ++i) own->Positions.insert(ColumnKey{own->Keys[i]}, static_cast<int>(i));
  }
  // From here on the list has a layout of its own, and other lists that use the shared one are not
  // affected.
  shared_.reset();
  own_ = std::move(own);
}

// Stores the value and returns true, or returns false for a key that is already present, whose
// first value then stays. Lists filled in the usual order compare one key per value and never
// build a layout.
bool ColumnItems::Add(const QString& key, const QVariant& value) {
  const size_t n = values_.size();
  if (!own_) {
    // The same key at the same place: unique, as every key before it is another one.
    if (shared_ && n < shared_->Keys.size() && shared_->Keys[n] == key) {
      values_.push_back(value);
      return true;
    }
    if (shared_) {
      // The shared layout also knows keys that have no value here yet. Only a position below n is
      // a duplicate; a later one just means that the order differs, which calls for a layout of
      // its own.
      const auto found = shared_->Positions.constFind(ColumnKey{key});
      if (found != shared_->Positions.constEnd() && static_cast<size_t>(*found) < n) return false;
    }
    Diverge();
  }
  ColumnKey k{key};
  if (own_->Positions.contains(k)) return false;
  own_->Positions.insert(std::move(k), static_cast<int>(n));
  own_->Keys.push_back(key);
  values_.push_back(value);
  return true;
}

bool ColumnItems::SkipUnbound(const QString& key) {
  if (own_ || !shared_) return false;
  const size_t n = values_.size();
  // Applies only when the key is exactly the one expected at this place. On false nothing was
  // stored, and the value has to be given to Add.
  if (n >= shared_->Unbound.size() || !shared_->Unbound[n] || shared_->Keys[n] != key) return false;
  // An empty value holds the place, so that the positions of the items after it still fit the
  // shared layout.
  values_.emplace_back();
  return true;
}

const QVariant* ColumnItems::Find(const QString& key) const {
  const ColumnLayout* layout = own_ ? own_.get() : shared_.get();
  if (!layout) return nullptr;
  const auto found = layout->Positions.constFind(ColumnKey{key});
  // A shared layout may list keys that this list has not reached, so a position beyond the values
  // counts as not found.
  if (found == layout->Positions.constEnd() || static_cast<size_t>(*found) >= values_.size()) return nullptr;
  return &values_[static_cast<size_t>(*found)];
}

std::shared_ptr<const ColumnLayout> ColumnItems::Layout() const {
  if (own_) return own_;
  // The shared layout is handed out only when it is filled completely, as its keys would otherwise
  // promise items that are not there.
  if (shared_ && values_.size() == shared_->Keys.size()) return shared_;
  // Fewer keys than the layout it started from, or none: a layout of its own.
  ColumnItems copy = *this;
  // The copy diverges so that this list stays unchanged. Each call makes a new object here, so a
  // plan compared with it is worked out again.
  copy.Diverge();
  return copy.own_;
}

DatabaseLink& databaseLink() {
  static DatabaseLink link;
  return link;
}

bool DatabaseError() { return P().DatabaseFailed; }
void SetDatabaseError() { P().DatabaseFailed = true; }
bool DatabaseCancelled() { return core::state().DatabaseCancelled; }

// Puts an earlier failure aside for the life of this object so that the work inside starts with a
// clear flag; the destructor restores the earlier state, whatever happened in between.
DatabaseAction::DatabaseAction() : saveFailed_(P().DatabaseFailed) { P().DatabaseFailed = false; }

DatabaseAction::~DatabaseAction() { P().DatabaseFailed = saveFailed_; }

QString DatabaseFolderText() {
  QString folder = core::AppFolderPath(core::FOLDER_DB);
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

QString AdoErrorText(const platform::DbError& error) {
  // Empty when nothing failed, so the text can be added to a message without asking first.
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
  // A given connection string or timeout wins; a blank string or a zero stands for the pool's own
  // setting.
  const QString text = connectionString.trimmed().isEmpty() ? PoolConnectionString() : connectionString;
  if (connectionTimeout == 0) connectionTimeout = p.Setup.Int(u"ConnectionTimeout");
  if (commandTimeout == 0) commandTimeout = p.Setup.Int(u"CommandTimeout");
  // An open connection is kept as it is, without new checks, even if another connection string was
  // given.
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
  // The link gets the connection only after a successful open, so other functions can take its
  // presence as proof of an open database.
  link.DatabaseConnection = std::move(connection);
  link.PoolInitialised = false;
  if (!checkPool) {
    core::SetStatusReady();
    // Without the pool check no transaction begins, so actions on such a connection read their
    // files each time and hold no rows back.
    return;
  }
  platform::DbConnection& db = *link.DatabaseConnection;
  link.LastSql = QStringLiteral("SELECT PoolID FROM optPool");
  const platform::DbResult main = db.Run(link.LastSql, {}, false);
  // Only a missing table is dealt with here, before the version is read, so that an unprepared
  // database gets the setup advice instead of a version message.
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
    // The conversion must succeed as well as match: "2013" passes, while a text such as "2013a"
    // does not.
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
    // Released before the message, so the link is already closed while the user reads it.
    ReleaseConnection();
    ShowOpenError(begun);
    return;
  }
  link.SaveTransaction = true;
  // Plans made before this transaction are dropped, since whether rows are batched is decided when
  // a plan is made.
  ForgetSaveCache();
  if (PoolId() != 0) {
    link.LastSql = QStringLiteral("SELECT PoolID FROM optPool WHERE PoolID = ?");
    const platform::DbResult found = db.Run(link.LastSql, {PoolId()}, false);
    if (!found.ok()) {
      ShowTableError(QStringLiteral("optPool"), ErrorNumberText(found.Error));
      // The connection stays open with its transaction; the flag set by the message makes
      // CloseDatabase roll it back.
      return;
    }
    if (!found.Rows.empty()) {
      core::SetStatusReady();
      return;
    }
    // Zero makes InitTable search for a new id. In contest mode PoolId reads the contest's id
    // instead, so the rows are created under that one.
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
  // INIT takes its values from defaults, so it gets an empty item list.
  RunDatabaseAction(QStringLiteral("INIT"), ColumnItems());
  core::SetStatusReady();
}

void CloseDatabase() {
  DatabaseLink& link = databaseLink();
  Progress(QStringLiteral("Attempting to close database..."));
  if (link.DatabaseConnection) {
    platform::DbConnection& db = *link.DatabaseConnection;
    if (link.SaveTransaction) {
      // The order matters: held rows are sent only if nothing failed and the user did not cancel,
      // and a failure while sending them leads to the rollback too.
      bool keep = !DatabaseError() && !DatabaseCancelled() && SendHeldRows();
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
  DatabaseLink& link = databaseLink();
  SaveCache& cache = saveCache();
  ActionContext context;
  context.action = action;
  context.items = &items;
  // Stands in for the shared cache outside a transaction and is gone when the action ends.
  SaveCache unsaved;
  // A save's thousands of actions read the files again only when they changed.
  const QString path = core::AppFilePath(core::FILE_DATABASE_DEFINITION);
  const QString rulesPath = ReplaceCharsPath(PoolType());
  // One stat call per file: a file's times as local dates would look the time zone up again
  // for every player.
  const auto stamp = [](const QString& file) {
    struct stat info {};
    // A missing file has a stamp of its own, so a file that appears or vanishes during a save is
    // noticed as a change.
    if (file.isEmpty() || ::stat(QFile::encodeName(file).constData(), &info) != 0) return QStringLiteral("-");
    return QString::number(info.st_size) + QLatin1Char('/') + QString::number(info.st_mtim.tv_sec) + QLatin1Char('.') +
           QString::number(info.st_mtim.tv_nsec) + QLatin1Char('/') + QString::number(info.st_ctim.tv_sec) +
           QLatin1Char('.') + QString::number(info.st_ctim.tv_nsec);
  };
  // The rules' path is part of the stamp because another database type can select another file.
  // Outside a transaction nothing is cached and no stamp is needed.
  const QString now = link.SaveTransaction ? stamp(path) + QLatin1Char('|') + rulesPath + QLatin1Char('|') + stamp(rulesPath)
                                           : QString();
  const bool cached = link.SaveTransaction && link.DatabaseConnection && cache.Filled && cache.Stamp == now;
  // Rows held back go first: before another action's statements and before the files are read again.
  if ((!cached || action != QLatin1String("UPDATEPLAYER")) && !SendHeldRows()) return;
  if (!cached) {
    if (!QFileInfo(path).isFile()) {
      core::ShowError(QStringLiteral("No database definition file was found.") + kCrLf2 +
                      QStringLiteral("Please re-install Brackora Pro."));
      SetDatabaseError();
      return;
    }
    if (!link.DatabaseConnection) {
      ShowTableError(QString(), QStringLiteral("91/The database is not open."));
      return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      ShowTableError(QString(), QString::number(static_cast<int>(file.error())) + QLatin1Char('/') + file.errorString());
      return;
    }
    SaveCache& fill = link.SaveTransaction ? cache : unsaved;
    // Cleared before the refill, so that a failure halfway leaves a cache that the next action
    // reads again.
    fill.Filled = false;
    // The plans point into the old definition and have to go before Read is replaced. Their held
    // rows were sent above.
    fill.Player.clear();
    fill.Read = ReadDefinitionText(core::FromAnsi(file.readAll()));
    file.close();
    QString error;
    if (!ReadReplaceRules(rulesPath, fill.Rules, &error)) {
      ShowReplaceCharsError(error);
      SetDatabaseError();
      return;
    }
    fill.Filled = true;
    fill.Stamp = now;
  }
  SaveCache& use = link.SaveTransaction ? cache : unsaved;
  context.rules = use.Rules;
  context.plans = &use;
  for (const DbTable& table : use.Read.Tables) {
    // The first table that fails ends the action; it has already been reported and the flag set.
    if (!RunTable(context, table)) return;
  }
  // Tables read before a fault have been run by now. The fault then sets the failure flag, so
  // within a transaction their changes are rolled back at the close.
  ReportFault(use.Read);
  if (action == QLatin1String("UPDATEPLAYER") && link.SaveTransaction) MarkUnbound(use, items.Layout());
}

platform::DbResult RunLinkStatement(const QString& sql, const QVariantList& values, bool withRows) {
  DatabaseLink& link = databaseLink();
  // Held rows go first so that this statement finds them in the database.
  if (link.DatabaseConnection) SendHeldRows();
  link.LastSql = sql;
  if (!link.DatabaseConnection) {
    platform::DbResult none;
    // A closed database gives a failed result and no message, so the caller decides what to show.
    none.Error.Failed = true;
    none.Error.Number = 91;
    none.Error.Description = QStringLiteral("The database is not open.");
    return none;
  }
  link.DatabaseRecordset = link.DatabaseConnection->Run(sql, values, withRows);
  // A negative count is not taken over, and the link keeps the last known number. The returned
  // result still has the count as the driver gave it.
  if (link.DatabaseRecordset.RowsAffected >= 0) link.RowsAffected = link.DatabaseRecordset.RowsAffected;
  return link.DatabaseRecordset;
}

}  // namespace collect
