// The fetched entry sources over the network, and the slot installer that adds the
// database source.
#include "online/entrysources.h"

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

namespace online {

namespace {

void Inform(const QString& text) { core::ShowMessage(text, core::MB_ICONINFORMATION); }

void Fail(collect::WebInSession& session) {
  core::SetMousePointer(core::POINTER_DEFAULT);
  session.FetchFailed = true;
}



QString RemoteDataFolder() { return pool::state().Setup.Text(u"FTPRemoteDataDir").trimmed(); }

}  // namespace

QString FtpEntryCopyPath() {
  const QString name = core::SafeFileComponent(core::FileNamePart(pool::state().Setup.Text(u"WebDataFile").trimmed()));
  return core::JoinPath(core::state().UserDataFolder, name);
}

void FetchHostedEntries(collect::WebInSession& session) {
  QString body = HostedFormBody(QStringLiteral("GetEntriesStatus"));
  AddFormField(body, QStringLiteral("Password"), core::GetAccountPassword().trimmed());
  AddFormField(body, QStringLiteral("VersionLetter"), QString());
  QString reply = SendServiceForm(QStringLiteral("Checking Entry Status"), body);
  if (CheckReplyCode(reply, false) != RC_OK) return Fail(session);
  qint32 waiting = 0;
  const QStringList records = SplitReplyRecords(reply);
  if (!(records.size() == 1 && records.front() == QLatin1String("EOF"))) {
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
  const QByteArray bytes = core::ToAnsi(tag < 0 ? reply : reply.left(tag));
  if (const core::Status written = collect::WriteFetchedEntries(bytes); !written.ok()) {
    return collect::FetchError(session, written);
  }
  collect::CheckFetchedEntries(session);
}

void FetchFtpEntries(collect::WebInSession& session) {
  const QString path = FtpEntryCopyPath();
  poolops::incoming().ImportFilePath = path;
  if (QFile::exists(path)) {
    const QString backup = path + QStringLiteral(".backup") +
                           QLocale::c().toString(core::Now(), QStringLiteral("yyyyMMddHHmmss"));
    QFile::remove(backup);
    if (!QFile::rename(path, backup)) {
      return collect::FetchError(session, core::Status::Error(75, QStringLiteral("Path/File access error")));
    }
  }
  if (!FetchWebPickFile(path, QStringLiteral("Downloading Pick File"), RemoteDataFolder())) return Fail(session);
  collect::CheckFetchedEntries(session);
}

void FetchEntries(collect::WebInSession& session) {
  const QString mode = poolops::incoming().PickSourceMode;
  if (mode == QLatin1String("X")) return FetchHostedEntries(session);
  if (mode == QLatin1String("A")) return FetchFtpEntries(session);
  if (mode == QLatin1String("D")) return collect::FetchDatabaseEntries(session);
  session.FetchFailed = true;
}

void FinishEntrySource(collect::WebInSession& session) {
  const QString mode = poolops::incoming().PickSourceMode;
  if (mode == QLatin1String("X") || poolops::incoming().HostedPanelDownload) {
    QString body = HostedFormBody(QStringLiteral("RetrievedEntries"));
    AddFormField(body, QStringLiteral("Password"), core::GetAccountPassword().trimmed());
    AddFormField(body, QStringLiteral("VersionLetter"), QString());
    AddFormField(body, QStringLiteral("CustomerID"), QString::number(state().HostedCustomerID));
    const QString reply = SendServiceForm(QStringLiteral("Marking Entries As Retrieved"), body);
    if (CheckReplyCode(reply, false) != RC_OK) core::SetMousePointer(core::POINTER_DEFAULT);
  } else if (mode == QLatin1String("A")) {
    if (!DeleteWebPickFile(core::FileNamePart(pool::state().Setup.Text(u"WebDataFile").trimmed()),
                           QStringLiteral("Deleting Entries"), RemoteDataFolder())) {
      core::SetMousePointer(core::POINTER_DEFAULT);
    }
  } else if (mode == QLatin1String("D")) {
    collect::FinishDatabaseEntries(session);
  }
}

void InstallEntrySources() {
  collect::EntrySourceHooks& hooks = collect::entrySourceHooks();
  hooks.FetchEntries = &FetchEntries;
  hooks.FinishEntrySource = &FinishEntrySource;
}

}  // namespace online
