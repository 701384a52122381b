#include "core/account.h"

#include <algorithm>

#include "core/services.h"
#include "core/settings.h"
#include "core/text.h"

namespace core {
namespace {

class UnavailableDatabase : public ContestDatabase {
 public:
  ProcResult ProcToLong(const QString&, const QString&, const QString&) override {
    ProcResult result;
    result.Error = Status::Error(429, QStringLiteral("The hosted contest database is not available."));
    result.Source = QStringLiteral("ContestDatabase");
    return result;
  }
};

// Returns the pointer by reference, so InstallContestDatabase can assign through it. The object is
// not owned and must outlive its installation.
ContestDatabase*& Installed() {
  static ContestDatabase* database = nullptr;
  return database;
}

ContestDatabase& Database() {
  static UnavailableDatabase unavailable;
  return Installed() ? *Installed() : unavailable;
}

// Surrounding blanks are ignored, but only "True" matches in any case: " true " and "-1" count as
// true, "y" and "1" as false.
bool IsTrue(const QString& text) {
  const QString t = text.trimmed();
  return t == QLatin1String("Y") || t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
         t == QLatin1String("-1");
}

// An exact match, without the trimming IsTrue does: "y" or "Y " leaves the preferences in force.
bool OwnAccount(const PoolAccount& pool) { return pool.AccountOverride == QLatin1String("Y"); }

}  // namespace

PoolAccount OpenPoolAccount() {
  PoolAccount pool;
  pool.AccountOverride = PoolValue(QStringLiteral("AccountOverride"));
  pool.AccountEmail = PoolValue(QStringLiteral("AccountEmail"));
  pool.AccountPassword = PoolValue(QStringLiteral("AccountPassword"));
  pool.AccountVerified = PoolValue(QStringLiteral("AccountVerified"));
  // toInt gives 0 for empty or non-numeric text, so a bad id reads the same as none.
  pool.ContestID = PoolValue(QStringLiteral("ContestID")).trimmed().toInt();
  pool.DBPoolID = PoolValue(QStringLiteral("DBPoolID")).trimmed().toInt();
  pool.WebDeployDSN = PoolValue(QStringLiteral("WebDeployDSN"));
  pool.DatabaseDSN = PoolValue(QStringLiteral("DatabaseDSN"));
  pool.ContestServerMode = IsTrue(PoolValue(QStringLiteral("ContestServerMode")));
  return pool;
}

QString GetAccountUserName(const PoolAccount& pool) {
  // The override alone decides; an empty pool e-mail is not filled in from the preferences.
  return TrimRight(OwnAccount(pool) ? pool.AccountEmail : AppSettings().Value(QStringLiteral("Account EMail")));
}

QString GetAccountPassword(const PoolAccount& pool) {
  return TrimRight(OwnAccount(pool) ? pool.AccountPassword : AppSettings().Value(QStringLiteral("Account Password")));
}

QString AccountOptionVerified(const PoolAccount& pool) {
  return TrimRight(OwnAccount(pool) ? pool.AccountVerified : AppSettings().Value(QStringLiteral("Account Verified")));
}

bool IsHostedVariantAccount(const PoolAccount& pool) {
  return GetAccountUserName(pool).trimmed().toUpper() == kHostedVariantAccount;
}

bool IsWideLayoutContest(const PoolAccount& pool) {
  return std::find(std::begin(kWideLayoutContests), std::end(kWideLayoutContests), pool.ContestID) !=
         std::end(kWideLayoutContests);
}

qint32 ContestId(const PoolAccount& pool) { return pool.ContestServerMode ? pool.ContestID : pool.DBPoolID; }

QString ContestPath(const PoolAccount& pool) {
  // The final true also cuts a longer path, so the result is exactly 250 characters.
  return (pool.ContestServerMode ? pool.WebDeployDSN : pool.DatabaseDSN).leftJustified(250, QLatin1Char(' '), true);
}

QString GetAccountUserName() { return GetAccountUserName(OpenPoolAccount()); }
QString GetAccountPassword() { return GetAccountPassword(OpenPoolAccount()); }
QString AccountOptionVerified() { return AccountOptionVerified(OpenPoolAccount()); }
bool IsHostedVariantAccount() { return IsHostedVariantAccount(OpenPoolAccount()); }
bool IsWideLayoutContest() { return IsWideLayoutContest(OpenPoolAccount()); }
qint32 ContestId() { return ContestId(OpenPoolAccount()); }
QString ContestPath() { return ContestPath(OpenPoolAccount()); }

void InstallContestDatabase(ContestDatabase* database) { Installed() = database; }

ProcResult ProcToLong(const QString& procedure, const QString& parameters) {
  ProcResult result = Database().ProcToLong(kContestConnection, procedure, parameters);
  if (!result.Error.ok()) {
    // Whatever value came with a failure is dropped, so callers must check Error to tell it from a
    // real 0.
    result.Value = 0;
    result.Source = QStringLiteral("Error in ProcToLong") + result.Source;
  }
  return result;
}

QString ProcParameter(const QString& type, const QString& value) {
  // The parts are escaped before joining, since escaping the finished element would destroy its
  // own tags.
  return QStringLiteral("<param type='") + XmlEscape(type) + QStringLiteral("'>") + XmlEscape(value) +
         QStringLiteral("</param>");
}

}  // namespace core
