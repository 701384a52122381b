// Fetched entry sources: the local entry file and its checks, and the database's web
// entries. Every database value is bound; the pool's id is never written into a statement.
#include "collect/fetched.h"

#include <QFile>
#include <algorithm>

#include "collect/db/link.h"
#include "collect/webin.h"
#include "core/codec.h"
#include "core/feedback.h"
#include "core/paths.h"
#include "core/safefile.h"
#include "core/shell.h"
#include "core/state.h"
#include "core/text.h"
#include "platform/db.h"
#include "pool/state.h"
#include "poolops/incoming.h"
#include "poolops/lifecycle.h"
#include "web/scripts/entryfile.h"

namespace collect {

namespace {

using core::kCrLf;

using core::Inform;

core::Status StatusOf(const platform::DbError& error) {
  return core::Status::Error(static_cast<int>(error.Number), error.Description);
}

bool IsSqlServer(int type) {
  return type == platform::DB_SQLSERVER2000 || type == platform::DB_SQLSERVER2005 ||
         type == platform::DB_SQLSERVER2008;
}

// "WITH(NOLOCK)" is a table hint of SQL Server alone.
QString NoLock() {
  return IsSqlServer(pool::state().Setup.Int(u"DatabaseType")) ? QStringLiteral(" WITH(NOLOCK)") : QString();
}

// The pool's id in the tables: the contest's on the contest server, else the pool's own.
qint32 EntryPoolId() {
  const pool::State& p = pool::state();
  return p.Setup.Int(p.ContestServerMode ? u"ContestID" : u"DBPoolID");
}

void NoEntries(WebInSession& session) {
  CloseDatabase();
  Inform(QStringLiteral("No entries were found."));
  core::SetMousePointer(core::POINTER_DEFAULT);
  session.FetchFailed = true;
}

// Runs a statement; a failure closes the connection and is reported as the caller says.
bool Run(const QString& sql, const QVariantList& values, bool rows, platform::DbResult* result,
         const std::function<void(const core::Status&)>& fail) {
  *result = RunLinkStatement(sql, values, rows);
  if (result->ok()) return true;
  CloseDatabase();
  fail(StatusOf(result->Error));
  return false;
}

// A stored row as one line of the entries (without its line end): a line break inside it
// would bring in what follows it as a line of its own (a second entry), so each is read as a
// blank.
QByteArray RowLine(const QVariant& value) {
  QString text = value.toString();
  text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return webscripts::EntryTextBytes(text);
}

// The row's line added to the entries, and the row kept by it for the marking.
void AddRow(WebInSession& session, QByteArray& text, const QVariant& pickData, QVariantList key) {
  const QByteArray line = RowLine(pickData);
  text += line + "\r\n";
  key << pickData;
  session.FetchedRows.push_back({WebInSession::LineDigest(line), std::move(key)});
}

// After the pool holding them was saved: the rows taken whose entries it holds marked "Y"
// (each by its PickData, so that a row the pick script stored again meanwhile, or one another
// load took, stays as it is); then the pool's header rows deleted when no row waits.
void MarkRowsProcessed(const std::vector<QVariantList>& keys, bool contest, qint32 id) {
  const DatabaseAction action;
  OpenDatabase(QString(), 0, 0, false);
  if (DatabaseError() || !databaseLink().DatabaseConnection) {
    CloseDatabase();
    return;
  }
  const auto fail = [](const core::Status& s) {
    Inform(QStringLiteral("An error has occurred trying to process your entries.\n\n") + core::ErrorTail(s));
  };
  platform::DbResult r;
  const QString mark = contest ? QStringLiteral("UPDATE CONTESTPLAYERPICKS SET PROCESSED = 'Y' WHERE PROCESSED = 'P' AND "
                                                "CONTESTPLAYERID = ? AND PICKDATA = ?")
                               : QStringLiteral("UPDATE webdeployData SET Processed = 'Y' WHERE Processed = 'P' AND PoolID = ? "
                                                "AND PickData = ?");
  for (const QVariantList& key : keys) {
    if (!Run(mark, contest ? key : QVariantList{id} + key, false, &r, fail)) return;
  }
  // One statement tests and deletes: an entry stored meanwhile keeps its header rows, and so
  // does one left "P" (in error, or taken by a load whose pool was not saved).
  if (!contest && !Run(QStringLiteral("DELETE FROM webdeployHeader WHERE PoolID = ? AND NOT EXISTS (SELECT PoolID FROM "
                                      "webdeployData WHERE Processed IN ('N', 'P') AND PoolID = ?)"),
                       {id, id}, false, &r, fail)) {
    return;
  }
  CloseDatabase();
}

}  // namespace

core::Status WriteFetchedEntries(const QByteArray& bytes) {
  const QString path = core::AppFilePath(core::FILE_TEMP_ENTRIES);
  poolops::incoming().ImportFilePath = path;
  return core::WriteFileSafely(path, [&bytes](QIODevice& out) { return core::WriteAll(out, bytes); });
}

void FetchError(WebInSession& session, const core::Status& status) {
  core::SetMousePointer(core::POINTER_DEFAULT);
  session.FetchFailed = true;
  Inform(QStringLiteral("An error has occurred trying to download the entry file.\n\n") + core::ErrorTail(status));
}

bool CheckFetchedEntries(WebInSession& session) {
  const QString path = poolops::incoming().ImportFilePath;
  QFile file(path);
  QByteArray head;
  if (file.open(QIODevice::ReadOnly)) head = file.read(6);
  file.close();
  if (head.isEmpty()) {
    Inform(QStringLiteral("An error has occurred trying to download the entry file.  Make sure your computer is "
                          "connected to the internet and try again."));
    session.FetchFailed = true;
    return false;
  }
  if (head == "<HTML>" || head == "<html>" || head.startsWith("<!")) {
    const QString page = path + QStringLiteral(".html");
    QFile::remove(page);
    const core::Status copied = core::SafeCopy(path, page);
    if (copied.ok()) core::OpenInBrowser(page);
    core::SetMousePointer(core::POINTER_DEFAULT);
    session.FetchFailed = true;
    if (!copied.ok()) FetchError(session, copied);
    return false;
  }
  return true;
}

void FetchDatabaseEntries(WebInSession& session) {
  const DatabaseAction action;
  OpenDatabase(QString(), 0, 0, false);
  if (DatabaseError() || !databaseLink().DatabaseConnection) {
    // The open said why; a connection it left goes with the failure.
    CloseDatabase();
    core::SetMousePointer(core::POINTER_DEFAULT);
    session.FetchFailed = true;
    return;
  }
  const qint32 id = EntryPoolId();
  const auto fail = [&session](const core::Status& s) { FetchError(session, s); };
  platform::DbResult r;
  QByteArray text;
  if (pool::state().ContestServerMode) {
    if (!Run(QStringLiteral("UPDATE CONTESTPLAYERPICKS SET PROCESSED = 'P' WHERE PROCESSED = 'N' AND CONTESTPLAYERID IN "
                            "(SELECT CONTESTPLAYERID FROM CONTESTPLAYER WHERE CONTESTID = ?)"),
             {id}, false, &r, fail)) {
      return;
    }
    if (!Run(QStringLiteral("SELECT HEADERDATA, PICKDATA, CPP.CONTESTPLAYERID FROM CONTESTPLAYER CP") + NoLock() +
                 QStringLiteral(" LEFT JOIN CONTESTPLAYERPICKS CPP") + NoLock() +
                 QStringLiteral(" ON CPP.CONTESTPLAYERID = CP.CONTESTPLAYERID WHERE CP.CONTESTID = ? AND PROCESSED = "
                                "'P' ORDER BY LASTUPDATEDATE ASC"),
             {id}, true, &r, fail)) {
      return;
    }
    if (r.Rows.empty()) return NoEntries(session);
    // The contest's header is the header block, its lines as they were stored.
    text += webscripts::EntryTextBytes(r.Rows.front().value(0).toString()) + "\r\n";
    for (const QVariantList& row : r.Rows) AddRow(session, text, row.value(1), {row.value(2)});
  } else {
    if (!Run(QStringLiteral("SELECT HeaderLine FROM webdeployHeader WHERE PoolID = ? ORDER BY SequenceNo ASC"), {id},
             true, &r, fail)) {
      return;
    }
    if (r.Rows.empty()) return NoEntries(session);
    for (const QVariantList& row : r.Rows) text += RowLine(row.value(0)) + "\r\n";
    if (!Run(QStringLiteral("UPDATE webdeployData SET Processed = 'P' WHERE Processed = 'N' AND PoolID = ?"), {id},
             false, &r, fail) ||
        !Run(QStringLiteral("SELECT PickData FROM webdeployData WHERE Processed = 'P' AND PoolID = ? ORDER BY EntryDate "
                            "ASC"),
             {id}, true, &r, fail)) {
      return;
    }
    if (r.Rows.empty()) return NoEntries(session);
    for (const QVariantList& row : r.Rows) AddRow(session, text, row.value(0), {});
  }
  CloseDatabase();
  if (const core::Status written = WriteFetchedEntries(text); !written.ok()) return FetchError(session, written);
  CheckFetchedEntries(session);
}

void FinishDatabaseEntries(WebInSession& session) {
  std::vector<QVariantList> keys;
  for (const WebInSession::FetchedRow& row : session.FetchedRows) {
    if (session.HeldEntries.contains(row.Line) && std::find(keys.begin(), keys.end(), row.Key) == keys.end()) {
      keys.push_back(row.Key);
    }
  }
  if (keys.empty()) return;
  const bool contest = pool::state().ContestServerMode;
  const qint32 id = EntryPoolId();
  poolops::MarkSourceAfterSave(QString(), [keys, contest, id] { MarkRowsProcessed(keys, contest, id); });
  session.SourceNote = QStringLiteral("The entries will be marked as processed when the pool is saved.");
}

}  // namespace collect
