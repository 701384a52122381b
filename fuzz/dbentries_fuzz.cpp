// Entries stored in a database (the "D" source of Load Web/Text Picks), fetched from an
// SQLite database as the pick scripts or the contest server left them. The first byte
// chooses the layout (bit 0: the contest server's tables) and the number of header rows
// (bits 1-2); the rest, split at each NUL, are the rows' texts: the header rows, then one
// row per entry. A fetch that succeeds writes the header, then each stored entry as exactly
// one line, and marks every row it took as taken ("P").
#include <QCoreApplication>
#include <QFileInfo>

#include "collect/db/link.h"
#include "collect/fetched.h"
#include "collect/webin.h"
#include "core/codec.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/state.h"
#include "fuzz/fuzzing.h"
#include "platform/db.h"
#include "pool/state.h"
#include "poolops/incoming.h"

namespace {

constexpr qint32 kPoolId = 7;

const fuzzing::Reader kFetch("collect::FetchDatabaseEntries");

// The Qt SQL driver is a plugin, which only an application object loads.
void StartApplication() {
  static QCoreApplication* app = [] {
    static int argc = 1;
    static char name[] = "fuzz_dbentries";
    static char* argv[] = {name, nullptr};
    return new QCoreApplication(argc, argv);
  }();
  (void)app;
}

QString DatabaseFile() { return fuzzing::Root() + QStringLiteral("/entries.db"); }

// The tables, emptied, and the input's rows stored; false when the database refused. The
// database file is made empty where it is missing: an SQLite open takes no file that is
// not there.
bool Store(bool contest, const QStringList& header, const QStringList& entries) {
  if (!QFileInfo::exists(DatabaseFile())) fuzzing::PutFile(DatabaseFile(), QByteArray());
  platform::DbConnection db;
  platform::DbOpenOptions options;
  options.Type = platform::DB_SQLITE;
  options.ConnectionString = DatabaseFile();
  if (!db.Open(options).ok()) return false;
  const auto run = [&db](const QString& sql, const QVariantList& values = {}) { return db.Run(sql, values, false).ok(); };
  bool ok = run(QStringLiteral("CREATE TABLE IF NOT EXISTS webdeployHeader (PoolID INT, SequenceNo INT, HeaderLine TEXT)")) &&
            run(QStringLiteral("CREATE TABLE IF NOT EXISTS webdeployData (PoolID INT, PlayerID TEXT, PickData TEXT, "
                               "Processed CHAR(1), EntryDate TEXT)")) &&
            run(QStringLiteral("CREATE TABLE IF NOT EXISTS CONTESTPLAYER (CONTESTPLAYERID INT, CONTESTID INT, "
                               "HEADERDATA TEXT)")) &&
            run(QStringLiteral("CREATE TABLE IF NOT EXISTS CONTESTPLAYERPICKS (CONTESTPLAYERID INT, PICKDATA TEXT, "
                               "PROCESSED CHAR(1), LASTUPDATEDATE TEXT)"));
  for (const char* table : {"webdeployHeader", "webdeployData", "CONTESTPLAYER", "CONTESTPLAYERPICKS"}) {
    ok = ok && run(QStringLiteral("DELETE FROM ") + QLatin1String(table));
  }
  if (contest) {
    // Each player's row carries the whole header, one text of lines.
    const QString block = header.join(QStringLiteral("\r\n"));
    for (int i = 0; ok && i < entries.size(); ++i) {
      ok = run(QStringLiteral("INSERT INTO CONTESTPLAYER VALUES (?, ?, ?)"), {i + 1, kPoolId, block}) &&
           run(QStringLiteral("INSERT INTO CONTESTPLAYERPICKS VALUES (?, ?, 'N', ?)"),
               {i + 1, entries[i], QStringLiteral("2013-03-%1").arg(i + 10)});
    }
  } else {
    for (int i = 0; ok && i < header.size(); ++i) {
      ok = run(QStringLiteral("INSERT INTO webdeployHeader VALUES (?, ?, ?)"), {kPoolId, i + 1, header[i]});
    }
    for (int i = 0; ok && i < entries.size(); ++i) {
      ok = run(QStringLiteral("INSERT INTO webdeployData VALUES (?, ?, ?, 'N', ?)"),
               {kPoolId, QStringLiteral("P%1").arg(i), entries[i], QStringLiteral("2013-03-%1").arg(i + 10)});
    }
  }
  return ok;
}

QString TakenMarks(bool contest) {
  platform::DbConnection db;
  platform::DbOpenOptions options;
  options.Type = platform::DB_SQLITE;
  options.ConnectionString = DatabaseFile();
  if (!db.Open(options).ok()) return QStringLiteral("?");
  const platform::DbResult r =
      db.Run(contest ? QStringLiteral("SELECT PROCESSED FROM CONTESTPLAYERPICKS") : QStringLiteral("SELECT Processed FROM webdeployData"),
             {}, true);
  QString marks;
  for (const QVariantList& row : r.Rows) marks += row.value(0).toString();
  return marks;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  StartApplication();
  fuzzing::FreshState();
  core::AppSettings().SetDefaults();
  core::AppSettings().SetValue(QStringLiteral("Import Stats Warning"), QStringLiteral("N"));
  const bool contest = data[0] & 1;
  const int headerRows = 1 + ((data[0] >> 1) & 3);
  QStringList rows = core::FromAnsi(fuzzing::Bytes(data + 1, size - 1)).split(QChar(0));
  // A few rows show every path; more only make an input slower.
  if (rows.size() > 12) return 0;
  const QStringList header = rows.mid(0, headerRows);
  const QStringList entries = rows.mid(headerRows);
  fuzzing::Expect(Store(contest, header, entries), "the database did not take the input's rows");

  pool::State& p = pool::state();
  p = pool::State{};
  p.Setup.SetInt(u"DatabaseType", platform::DB_SQLITE);
  p.Setup.SetText(u"DatabaseDSN", DatabaseFile());
  p.Setup.SetText(u"WebDeployDSN", DatabaseFile());
  p.Setup.SetInt(u"ConnectionTimeout", 5);
  p.Setup.SetInt(u"CommandTimeout", 5);
  p.Setup.SetInt(u"DBPoolID", kPoolId);
  p.Setup.SetInt(u"ContestID", kPoolId);
  p.ContestServerMode = contest;
  poolops::incoming() = poolops::Incoming{};
  collect::WebInSession session;
  kFetch.Reached();
  collect::FetchDatabaseEntries(session);
  collect::CloseDatabase();
  fuzzing::Expect(!collect::databaseLink().DatabaseConnection, "the fetch left the database open");
  p.DatabaseFailed = false;
  const QString path = core::AppFilePath(core::FILE_TEMP_ENTRIES);
  if (session.FetchFailed) return 0;
  fuzzing::Expect(poolops::incoming().ImportFilePath == path, "the fetched entries are not where the analysis reads");
  const QByteArray text = fuzzing::FileBytes(path);
  fuzzing::Expect(!entries.isEmpty(), "entries were fetched where none was stored");
  fuzzing::Expect(TakenMarks(contest) == QString(entries.size(), QLatin1Char('P')), "a fetched row is not marked taken");
  fuzzing::Expect(text.endsWith("\r\n"), "the fetched entries do not end their last line");
  // The contest's header comes first as stored, one block of lines; then a line a row.
  QByteArray rest = text;
  qsizetype lineCount = entries.size();
  if (contest) {
    const QByteArray block = core::ToAnsi(header.join(QStringLiteral("\r\n"))) + "\r\n";
    fuzzing::Expect(text.startsWith(block), "the contest's header is not the stored block");
    rest = text.mid(block.size());
  } else {
    lineCount += header.size();
  }
  const QList<QByteArray> lines = rest.split('\n');
  fuzzing::Expect(lines.size() == lineCount + 1 && lines.back().isEmpty(), "a stored row is not exactly one line");
  for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
    fuzzing::Expect(lines[i].endsWith('\r') && lines[i].count('\r') == 1, "a stored row holds a line break");
  }
  return 0;
}
