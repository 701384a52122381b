#pragma once
// Which hosted-service account, pool id and data source apply to the open pool, and the
// one call into the hosted contest database. A pool may carry its own account; without
// one the account of the preferences applies.
#include <QString>

#include "core/status.h"

namespace core {

// The account for which page writers produce their variant pages (compared in capitals).
inline const QString kHostedVariantAccount = QStringLiteral("QMHUB");
// Contests whose pages use tables 90 per cent wide.
inline constexpr qint32 kWideLayoutContests[] = {123476, 123477, 123482, 123487, 123489};
// The data source of the hosted contest database.
inline const QString kContestConnection = QStringLiteral("FileDSN=ContestServer");

// The pool's members these rules read (SetupRecord) and the pool's contest-server mode.
struct PoolAccount {
  QString AccountOverride;  // "Y": the pool's own account applies
  QString AccountEmail;
  QString AccountPassword;
  QString AccountVerified;
  qint32 ContestID = 0;
  qint32 DBPoolID = 0;
  QString WebDeployDSN;
  QString DatabaseDSN;
  bool ContestServerMode = false;
};

// The open pool's values, read through the pool hook ("" and 0 without a pool).
PoolAccount OpenPoolAccount();

QString GetAccountUserName(const PoolAccount& pool);
QString GetAccountPassword(const PoolAccount& pool);
QString AccountOptionVerified(const PoolAccount& pool);
bool IsHostedVariantAccount(const PoolAccount& pool);
bool IsWideLayoutContest(const PoolAccount& pool);
qint32 ContestId(const PoolAccount& pool);
// 250 characters, padding kept.
QString ContestPath(const PoolAccount& pool);

// The same for the open pool.
QString GetAccountUserName();
QString GetAccountPassword();
QString AccountOptionVerified();
bool IsHostedVariantAccount();
bool IsWideLayoutContest();
qint32 ContestId();
QString ContestPath();

// What a stored procedure of the hosted contest database gave back.
struct ProcResult {
  qint32 Value = 0;
  Status Error;    // not ok when the call failed
  QString Source;  // where it failed, "Error in ProcToLong" first
};

// The hosted contest database. The default reports that it is not available.
class ContestDatabase {
 public:
  virtual ~ContestDatabase() = default;
  // Runs the procedure with its parameter text over the connection.
  virtual ProcResult ProcToLong(const QString& connection, const QString& procedure, const QString& parameters) = 0;
};

// Installs the database (not owned); nullptr restores the default.
void InstallContestDatabase(ContestDatabase* database);

// Runs a stored procedure; a failure keeps its number and text, and its source becomes
// "Error in ProcToLong" followed by the source it had.
ProcResult ProcToLong(const QString& procedure, const QString& parameters);

// One element of a parameter text: "<param type='int'>" value "</param>", the value
// XML-escaped so that no value can change the text's structure.
QString ProcParameter(const QString& type, const QString& value);

}  // namespace core
