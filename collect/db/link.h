#pragma once
// The database link: the one shared connection, the checks made when it is opened for a
// pool, and the five actions that turn the definition file into statements and run them.
// Every statement carries "?" in place of its values, which are bound; table and column
// names come only from the definition file. A pool save runs in one transaction from
// after the pool checks to CloseDatabase, which commits it, or rolls it back after a
// failure or Cancel, so the database keeps its previous copy of the pool.
//
// DatabaseError is the open pool's DatabaseFailed; DatabaseCancelled is the core's.
#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "platform/db.h"

namespace collect {

// A column key as written, hashed and compared without regard to case, so that a save's
// thousands of lookups fold no copy of the key.
struct ColumnKey {
  QString Text;
  friend bool operator==(const ColumnKey& a, const ColumnKey& b) {
    return a.Text.compare(b.Text, Qt::CaseInsensitive) == 0;
  }
};
size_t qHash(const ColumnKey& key, size_t seed = 0);

// The keys of a mapping in the order it added them. Every player is mapped under the same
// keys in the same order, so the rows after the first share the first one's layout: a
// value takes its position without hashing its key, and a statement finds its columns'
// positions once.
struct ColumnLayout {
  std::vector<QString> Keys;
  QHash<ColumnKey, int> Positions;
  // The positions no statement binds, once the statements of every player table have found
  // theirs (empty until then): a later mapping keeps their places without making the values.
  mutable std::vector<bool> Unbound;
};

// A keyed collection of column values (text or number); keys compare without regard to case.
class ColumnItems {
 public:
  ColumnItems() = default;
  // Starts from an earlier mapping's layout: keys added as that mapping added them are
  // placed by position; the first key that differs gives this mapping a layout of its own.
  explicit ColumnItems(std::shared_ptr<const ColumnLayout> layout) : shared_(std::move(layout)) {}
  // False when the key is already there (the value is not added).
  bool Add(const QString& key, const QVariant& value);
  // True when the key comes next in the shared layout at a position no statement binds: its
  // place is kept with no value, and the caller need not make one.
  bool SkipUnbound(const QString& key);
  const QVariant* Find(const QString& key) const;
  int Count() const { return static_cast<int>(values_.size()); }
  void Reserve(int n) { values_.reserve(static_cast<size_t>(n)); }
  // The layout of exactly this mapping's keys, taken once the mapping is done.
  std::shared_ptr<const ColumnLayout> Layout() const;
  // The value at a position of Layout().
  const QVariant& At(int position) const { return values_[static_cast<size_t>(position)]; }

 private:
  // Leaves the shared layout: its first n keys become this mapping's own.
  void Diverge();
  std::shared_ptr<const ColumnLayout> shared_;
  std::shared_ptr<ColumnLayout> own_;
  std::vector<QVariant> values_;
};

struct DatabaseLink {
  std::unique_ptr<platform::DbConnection> DatabaseConnection;  // none while closed
  platform::DbResult DatabaseRecordset;                        // the last query's rows
  QString LastSql;
  int RowsAffected = 0;
  // The database type of the next OpenDatabase when not 0 (Test Connection); else the pool's.
  int OpenType = 0;
  // A pool save's transaction is open; INIT gave the pool its id in it.
  bool SaveTransaction = false;
  bool PoolInitialised = false;
};
DatabaseLink& databaseLink();

bool DatabaseError();
void SetDatabaseError();
bool DatabaseCancelled();

// While one lives, a database action other than a pool save (loading or marking web entries,
// testing the connection) starts clean: the error a failed step left no longer stops it in
// silence, and only its own failures set DatabaseError. When it ends, DatabaseError is again
// what the pool's last save left, which that save's record keeps.
class DatabaseAction {
 public:
  DatabaseAction();
  ~DatabaseAction();
  DatabaseAction(const DatabaseAction&) = delete;
  DatabaseAction& operator=(const DatabaseAction&) = delete;

 private:
  bool saveFailed_;
};

// Opens the connection (an empty string: the pool's ContestPath; a timeout of 0: the pool's)
// and, with checkPool, checks optPool, the version and the pool's id, initialising it when
// needed. Result only through the connection and DatabaseError.
void OpenDatabase(const QString& connectionString, int connectionTimeout, int commandTimeout, bool checkPool);
// Ends a save's transaction (commit, or roll back after a failure or Cancel) and closes.
void CloseDatabase();
// "INIT", "UPDATEMAIN", "UPDATEPLAYER", "RESETPLAYERSINFO" or "RESETPLAYERSDATA" over the
// definition file; items hold the column values of the two updates.
void RunDatabaseAction(const QString& action, const ColumnItems& items);
// Runs a statement of the caller's own over the open connection (values bound); its rows
// stay in DatabaseRecordset. A failure is returned, not shown.
platform::DbResult RunLinkStatement(const QString& sql, const QVariantList& values, bool withRows);

// "Errors reported by the database driver", then each error's fields; "" when none.
QString AdoErrorText(const platform::DbError& error);

// The database folder, ending with a separator, as the messages name it.
QString DatabaseFolderText();

}  // namespace collect
