// The fetched entry sources over the network, and the slot installer that adds the
// database source.
#include "online/entrysources.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLocale>

#include "collect/fetched.h"
#include "collect/webin.h"
#include "core/account.h"
#include "core/clock.h"
#include "core/codec.h"
#include "core/feedback.h"
#include "core/paths.h"
#include "core/safefile.h"
#include "core/shell.h"
#include "core/state.h"
#include "core/text.h"
#include "online/entries.h"
#include "online/formbody.h"
#include "online/replies.h"
#include "online/request.h"
#include "online/state.h"
#include "online/transport.h"
#include "pool/state.h"
#include "poolops/incoming.h"
#include "poolops/lifecycle.h"

namespace online {

namespace {

void Inform(const QString& text) { core::ShowMessage(text, core::MB_ICONINFORMATION); }

// Ends a fetch that cannot go on. It shows no message itself, so a caller with a reason to give
// says it first, as FetchHostedEntries does when nothing is waiting.
void Fail(collect::WebInSession& session) {
  core::SetMousePointer(core::POINTER_DEFAULT);
  session.FetchFailed = true;
}



QString RemoteDataFolder() { return pool::state().Setup.Text(u"FTPRemoteDataDir").trimmed(); }

// "RetrievedEntries" naming the entries, a hundred a request so that a request by GET stays
// short; the service marks only those, and an entry posted since stays pending.
void MarkHostedEntriesRetrieved(const QStringList& names, qint32 customer) {
  constexpr qsizetype kNamesARequest = 100;
  // mid() returns what is left when fewer than a hundred remain, so 250 names go out as 100, 100
  // and 50.
  for (qsizetype from = 0; from < names.size(); from += kNamesARequest) {
    QString body = HostedFormBody(QStringLiteral("RetrievedEntries"));
    AddFormField(body, QStringLiteral("Password"), core::GetAccountPassword().trimmed());
    AddFormField(body, QStringLiteral("VersionLetter"), QString());
    AddFormField(body, QStringLiteral("CustomerID"), QString::number(customer));
    AddFormField(body, QStringLiteral("Entries"), names.mid(from, kNamesARequest).join(QLatin1Char(',')));
    const QString reply = SendServiceForm(QStringLiteral("Marking Entries As Retrieved"), body);
    // A refused request ends the loop: the batches sent before it are not taken back, and the
    // later ones are not sent.
    if (CheckReplyCode(reply, false) != RC_OK) {
      core::SetMousePointer(core::POINTER_DEFAULT);
      return;
    }
  }
}

// An entry as the service knows it: the start of the digest of its line's bytes, in hexadecimal.
QString HostedEntryName(const QByteArray& digest) { return QString::fromLatin1(digest.left(8).toHex()); }

// Only entries the pool holds are named, so one that was not imported is not marked. With none
// held, nothing is registered and the note is left alone.
void MarkHostedEntriesAfterSave(collect::WebInSession& session) {
  QStringList names;
  for (const QByteArray& digest : session.HeldEntries) names << HostedEntryName(digest);
  if (names.isEmpty()) return;
  // Sorted so that the batches do not depend on the order in which HeldEntries is walked.
  names.sort();
  const qint32 customer = state().HostedCustomerID;
  // Names and customer number are captured by value because the marking runs later, at the save,
  // when the session may be gone and HostedCustomerID may have changed.
  poolops::MarkSourceAfterSave(QString(), [names, customer] { MarkHostedEntriesRetrieved(names, customer); });
  session.SourceNote = QStringLiteral("The entries will be marked as retrieved when the pool is saved.");
}

// The server's entry file goes only when the pool holds every entry it held, and only as it
// was read: one a player added to since is kept, to be read again.
void DeleteFtpEntriesAfterSave(collect::WebInSession& session) {
  const QString name = core::FileNamePart(pool::state().Setup.Text(u"WebDataFile").trimmed());
  const QString folder = RemoteDataFolder();
  // Folder and name together identify the server file, so a later import of the same file meets
  // the same key: "picks" and "web.txt" give "ftp picks/web.txt".
  const QString key = QStringLiteral("ftp ") + folder + QLatin1Char('/') + name;
  // An empty digest means there is nothing to compare the server's file with, so it is kept just
  // as when entries were left out.
  if (!session.EveryEntryHeld() || session.FetchedDigest.isEmpty()) {
    // A later download of the file covers what an earlier one was to delete.
    poolops::MarkSourceAfterSave(key, {});
    session.SourceNote = QStringLiteral(
        "The entry file stays on the server because it holds entries that were not imported.  The next time you "
        "download entries you will get them again.");
    return;
  }
  // The path and digest are copied now, since both ImportFilePath and the session can change
  // before the save runs the deletion.
  const QString local = poolops::incoming().ImportFilePath;
  const QByteArray digest = session.FetchedDigest;
  poolops::MarkSourceAfterSave(key, [local, name, digest, folder] {
    const PickFileDelete done = DeleteUnchangedWebPickFile(local, name, digest, QStringLiteral("Deleting Entries"), folder);
    if (done != PickFileDelete::Deleted) core::SetMousePointer(core::POINTER_DEFAULT);
    // Only Kept needs a message here: DeleteUnchangedWebPickFile has already said why when it
    // returns Failed.
    if (done == PickFileDelete::Kept) {
      Inform(QStringLiteral("The entry file was not deleted from the server because entries were added to it after it "
                            "was downloaded.  The next time you download entries you will get them."));
    }
  });
  session.SourceNote = QStringLiteral("The entry file will be deleted from the server when the pool is saved.");
}

}  // namespace

QString FtpEntryCopyPath() {
  const QString name = core::SafeFileComponent(core::FileNamePart(pool::state().Setup.Text(u"WebDataFile").trimmed()));
  return core::JoinPath(core::state().UserDataFolder, name);
}

// Makes two requests in a fixed order: the status reply gives the count waiting and the customer
// number, and the download request then sends that number. A refused reply or a count of 0 ends
// the fetch before the entry file is written.
void FetchHostedEntries(collect::WebInSession& session) {
  QString body = HostedFormBody(QStringLiteral("GetEntriesStatus"));
  AddFormField(body, QStringLiteral("Password"), core::GetAccountPassword().trimmed());
  AddFormField(body, QStringLiteral("VersionLetter"), QString());
  QString reply = SendServiceForm(QStringLiteral("Checking Entry Status"), body);
  if (CheckReplyCode(reply, false) != RC_OK) return Fail(session);
  qint32 waiting = 0;
  const QStringList records = SplitReplyRecords(reply);
  // A lone "EOF" record carries no status, so waiting stays 0 and the user is told that no entries
  // were found.
  if (!(records.size() == 1 && records.front() == QLatin1String("EOF"))) {
    // Statuses are read from the second record on. An unreadable one is reported and passed over,
    // and the last readable one sets both the count and the customer number.
    for (qsizetype i = 1; i < records.size(); ++i) {
      const std::optional<EntriesStatus> read = ReadStatusRecord(records[i]);
      if (!read) {
        Inform(InvalidResponseText());
        continue;
      }
      waiting = read->Pending();
      state().HostedCustomerID = read->CustomerID;
    }
  }
  if (waiting == 0) {
    Inform(QStringLiteral("No entries were found."));
    return Fail(session);
  }
  body = HostedFormBody(QStringLiteral("DownloadEntries"));
  AddFormField(body, QStringLiteral("PendingOnly"), QStringLiteral("1"));
  AddFormField(body, QStringLiteral("Password"), core::GetAccountPassword().trimmed());
  AddFormField(body, QStringLiteral("VersionLetter"), QString());
  AddFormField(body, QStringLiteral("CustomerID"), QString::number(state().HostedCustomerID));
  reply = SendServiceForm(QStringLiteral("Downloading Entries"), body);
  if (CheckReplyCode(reply, false) != RC_OK) return Fail(session);
  // The tag ends the reply: an entry may carry such a tag in its own text.
  const qsizetype tag = reply.lastIndexOf(QStringLiteral("<BKRC=0>"), -1, Qt::CaseInsensitive);
  // Cutting at the last tag keeps an earlier one as entry text: "a<BKRC=0>b<BKRC=0>" leaves
  // "a<BKRC=0>b". Without a tag the whole reply is kept.
  const QByteArray bytes = core::ToAnsi(tag < 0 ? reply : reply.left(tag));
  // CheckFetchedEntries runs only once the new bytes are written; a failed write leaves through
  // FetchError.
  if (const core::Status written = collect::WriteFetchedEntries(bytes); !written.ok()) {
    return collect::FetchError(session, written);
  }
  collect::CheckFetchedEntries(session);
}

void FetchFtpEntries(collect::WebInSession& session) {
  const QString path = FtpEntryCopyPath();
  // Recorded here because DeleteFtpEntriesAfterSave later takes the local file's path from it.
  poolops::incoming().ImportFilePath = path;
  if (QFile::exists(path)) {
    const QString backup = path + QStringLiteral(".backup") +
                           QLocale::c().toString(core::Now(), QStringLiteral("yyyyMMddHHmmss"));
    // QFile::rename does not overwrite, so a backup made within the same second has to go first.
    // Usually there is none, and the result of remove is not needed.
    QFile::remove(backup);
    // When the older copy cannot be moved aside, the fetch stops before the download, so that copy
    // is not overwritten.
    if (!QFile::rename(path, backup)) {
      return collect::FetchError(session, core::Status::Error(75, QStringLiteral("Path/File access error")));
    }
  }
  if (!FetchWebPickFile(path, QStringLiteral("Downloading Pick File"), RemoteDataFolder())) return Fail(session);
  // What the server's file held when it was read: the file is deleted only while it still does.
  QFile copy(path);
  if (copy.open(QIODevice::ReadOnly)) session.FetchedDigest = QCryptographicHash::hash(copy.readAll(), QCryptographicHash::Sha256);
  collect::CheckFetchedEntries(session);
}

void FetchEntries(collect::WebInSession& session) {
  const QString mode = poolops::incoming().PickSourceMode;
  if (mode == QLatin1String("X")) return FetchHostedEntries(session);
  if (mode == QLatin1String("A")) return FetchFtpEntries(session);
  if (mode == QLatin1String("D")) return collect::FetchDatabaseEntries(session);
  // With any other mode no request was begun, so only the flag is set and the pointer is left
  // alone.
  session.FetchFailed = true;
}

void FinishEntrySource(collect::WebInSession& session) {
  const QString mode = poolops::incoming().PickSourceMode;
  // The panel's download is tested together with "X", ahead of the other modes, so it is finished
  // as hosted whatever PickSourceMode says.
  if (mode == QLatin1String("X") || poolops::incoming().HostedPanelDownload) {
    MarkHostedEntriesAfterSave(session);
  } else if (mode == QLatin1String("A")) {
    DeleteFtpEntriesAfterSave(session);
  } else if (mode == QLatin1String("D")) {
    collect::FinishDatabaseEntries(session);
  }
}

void InstallEntrySources() {
  // Held by reference: filling a copy would leave the shared hooks unset.
  collect::EntrySourceHooks& hooks = collect::entrySourceHooks();
  hooks.FetchEntries = &FetchEntries;
  hooks.FinishEntrySource = &FinishEntrySource;
}

}  // namespace online
