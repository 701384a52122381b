// A 64-team pool with players of random brackets and its standings saved to a database
// through the pool manager's save path ("Save" with the Database Connector on): the seconds
// of each save and the peak memory the save added to the open pool, for SQLite and, when a
// MariaDB server is named, for it.
//
//   database_bench [--mysql CONNECTION] [PLAYERS ...]     (default 1000 5000)
//
// CONNECTION names a database on which create_mysql_database.sql has been run.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "bench/benchpool.h"
#include "collect/db/mapping.h"
#include "core/feedback.h"
#include "core/paths.h"
#include "core/services.h"
#include "core/state.h"
#include "platform/db.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "scoring/services.h"

namespace {

using bench::Out;

// Says nothing and answers every question with its default.
class Quiet : public core::WindowlessFeedbackUi {
 public:
  int MessageBox(const QString& prompt, int, const QString&) override {
    if (prompt.contains(QLatin1String("error"), Qt::CaseInsensitive)) Out() << "  message: " << prompt.left(200) << "\n";
    return core::IDYES;
  }
};

bool Run(const char* name, int type, const QString& dsn, const QString& poolPath) {
  poolops::OpenPool(poolPath);
  pool::State& p = pool::state();
  if (core::state().StepFailed == QLatin1String("Y")) return false;
  p.Setup.SetText(u"DatabaseConnector", QStringLiteral("Y"));
  p.Setup.SetInt(u"DatabaseType", type);
  p.Setup.SetText(u"DatabaseDSN", dsn);
  p.Setup.SetInt(u"DBPrompt", 0);
  for (const char16_t* on : {u"DBConfig", u"DBPairings", u"DBReports", u"DBPlayers", u"DBStandings"}) {
    p.Setup.SetText(on, QStringLiteral("Y"));
  }
  for (int run = 1; run <= 2; ++run) {  // the first save initialises the pool's rows
    const qint64 before = bench::StatusKb("VmRSS:");
    bench::ResetPeak();
    QElapsedTimer clock;
    clock.start();
    poolops::SavePool(QStringLiteral("NORMAL"));
    const qint64 ms = clock.elapsed();
    const qint64 peak = bench::StatusKb("VmHWM:") - before;
    Out() << "  " << name << " save " << run << ": " << QString::number(ms / 1000.0, 'f', 3) << " s, peak "
          << QString::number(peak / 1024.0, 'f', 1) << " MB above the open pool"
          << (p.DatabaseFailed ? "  (FAILED)" : "") << "\n";
    Out().flush();
    if (p.DatabaseFailed) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  QString mysql;
  const qsizetype at = args.indexOf(QStringLiteral("--mysql"));
  if (at >= 0 && at + 1 < args.size()) {
    mysql = args[at + 1];
    args.remove(at, 2);
  }
  QList<int> counts;
  for (const QString& a : args) counts << a.toInt();
  if (counts.isEmpty()) counts = {1000, 5000};

  QTemporaryDir dir;
  Quiet quiet;
  core::InstallFeedbackUi(&quiet);
  core::state().LocalMode = true;
  core::state().ProgramFolder = dir.filePath(QStringLiteral("program"));
  // The build lays the shared data folder out beside bench/ as an installation has it.
  core::state().SharedDataFolder = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                                   QStringLiteral("/../share/Quillmark/Brackora Pro/2013"));
  core::state().UserDataFolder = dir.filePath(QStringLiteral("user"));
  QDir().mkpath(core::state().UserDataFolder);
  pool::InstallPoolServices();
  poolops::InstallPoolOpsServices();
  scoring::InstallScoringServices();
  core::services().SavePoolToDatabase = &collect::SaveDatabaseCopy;
  QFile script(core::AppFolderPath(core::FOLDER_DB) + QStringLiteral("create_sqlite_database.sql"));
  if (!script.open(QIODevice::ReadOnly)) {
    Out() << "database_bench: no creation script at " << script.fileName() << "\n";
    return 1;
  }
  const QString sqliteScript = QString::fromLatin1(script.readAll());

  bool ok = true;
  for (int players : counts) {
    Out() << players << " players\n";
    const QString poolPath = dir.filePath(QStringLiteral("pool%1.bk").arg(players));
    if (!bench::MakePool("database_bench", poolPath, players)) return 1;
    const QString sqlite = dir.filePath(QStringLiteral("pool%1.db").arg(players));
    QFile(sqlite).open(QIODevice::WriteOnly);
    {
      platform::DbConnection db;
      platform::DbOpenOptions options;
      options.Type = platform::DB_SQLITE;
      options.ConnectionString = sqlite;
      if (!db.Open(options).ok() || !db.RunScript(sqliteScript).ok()) {
        Out() << "database_bench: cannot make the SQLite database\n";
        return 1;
      }
    }
    ok = Run("SQLite ", platform::DB_SQLITE, sqlite, poolPath) && ok;
    if (mysql.isEmpty()) {
      Out() << "  MariaDB: not measured (give --mysql CONNECTION)\n";
    } else {
      ok = Run("MariaDB", platform::DB_MYSQL, mysql, poolPath) && ok;
    }
  }
  return ok ? 0 : 1;
}
