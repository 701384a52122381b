/*
 * Handles the pool entries held by the hosted service and the pick files on the pool's FTP server.
 * Status, download, mail and delete requests are built as forms, sent with SendServiceForm and
 * judged by their reply code; the pick file functions all go through WebPickTransfer.
 * CheckEntriesStatus stores the HostedCustomerID that the other three forms send, so it has to run
 * before them for a current id. A finished download, mailing or deletion leaves a letter in
 * HostedPanelAction, blank if the user declines to load the download.
 */
#include "online/entries.h"

#include <QFile>
#include <limits>

#include "core/account.h"
#include "core/codec.h"
#include "core/feedback.h"
#include "core/paths.h"
#include "core/safefile.h"
#include "core/services.h"
#include "core/shell.h"
#include "core/state.h"
#include "core/text.h"
#include "online/formbody.h"
#include "online/replies.h"
#include "online/request.h"
#include "online/state.h"
#include "online/transport.h"
#include "poolops/lifecycle.h"
#include "pool/state.h"

namespace online {
namespace {



// The status check passes false, which keeps leading blanks; the download, mail and delete forms
// pass true and send the password trimmed at both ends.
QString Password(bool trimmed) {
  const QString password = core::GetAccountPassword();
  return trimmed ? password.trimmed() : core::TrimRight(password);
}
// The id that the last readable status record put into the state, as decimal text for the forms.
QString CustomerId() { return QString::number(state().HostedCustomerID); }
QString Flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }


// These three codes are treated as the service not having been reached. Callers then offer the web
// site through OfferSite, which resets the pointer itself.
bool NoService(int code) { return code == RC_EXCEPTION || code == RC_NO_CONNECTION || code == RC_NO_TAG; }

// After a request that could not reach the service: the web site can do it instead.
void OfferSite(const QString& what, const QString& title) {
  core::SetMousePointer(core::POINTER_DEFAULT);
  const QString question = QStringLiteral("Would you like to visit the ") + core::kHostedSiteName + QStringLiteral(" to ") +
                           what + QLatin1Char('?');
  if (core::AskQuestion(question, core::MB_YESNO + core::MB_ICONQUESTION, title, 0) == core::IDYES) {
    core::OpenSiteLink(QStringLiteral("POOLS"));
  }
}

void EntriesFailed(const QString& sentence, const core::Status& status) {
  core::SetMousePointer(core::POINTER_DEFAULT);
  core::ShowError(sentence + core::kTwoBreaks + core::ErrorTail(status));
}

// A count of the reply: 0 for a blank field (or one that is no number), nothing for a
// number outside 0..2^31-1.
std::optional<qint32> Count(const QString& field) {
  bool numeric = false;
  // Parsed with 64 bits so that 2147483648 is seen as a number out of range and gives nothing,
  // instead of failing to parse and passing for 0.
  const qint64 value = field.trimmed().toLongLong(&numeric);
  if (!numeric) return 0;
  if (value < 0 || value > std::numeric_limits<qint32>::max()) return std::nullopt;
  return static_cast<qint32>(value);
}

// The settings a transfer of the entry file needs; false after saying which is missing.
bool WebPickSettingsComplete() {
  // Stops at the first missing setting, so the user gets one message per attempt. The host name is
  // needed in either case; after that a hosted pool needs the account's email and password, and
  // any other pool its own FTP user and password. WebPickTransfer picks its login by the same
  // test, so the two must change together.
  const pool::SetupRecord& s = pool::state().Setup;
  const QString ftpAdvice = core::kTwoBreaks + QStringLiteral("Please go to the FTP Manager and enter your FTP connection information.");
  const QString accountAdvice = core::kTwoBreaks + QStringLiteral("Please go to the ") + core::kHostedSiteName +
                                QStringLiteral(" (under the Web menu) and enter your account information.");
  if (s.Text(u"FTPHostName").trimmed().isEmpty()) {
    Tell(QStringLiteral("FTP Host Name has not been configured.") + ftpAdvice);
    return false;
  }
  if (s.Text(u"FTPBKHoster").trimmed() != QLatin1String("Y")) {
    if (s.Text(u"FTPUserName").trimmed().isEmpty()) {
      Tell(QStringLiteral("FTP User Name has not been configured.") + ftpAdvice);
      return false;
    }
    if (s.Text(u"FTPPassword").trimmed().isEmpty()) {
      Tell(QStringLiteral("FTP Password has not been configured.") + ftpAdvice);
      return false;
    }
    return true;
  }
  if (core::GetAccountUserName().trimmed().isEmpty()) {
    Tell(QStringLiteral("Your ") + core::kHostedSiteName + QStringLiteral(" Email address has not been configured.") +
         accountAdvice);
    return false;
  }
  if (core::GetAccountPassword().trimmed().isEmpty()) {
    Tell(QStringLiteral("Your ") + core::kHostedSiteName + QStringLiteral(" password has not been configured.") +
         accountAdvice);
    return false;
  }
  return true;
}

// Op 8 or 9 on the pool's FTP server with its login (the account's when hosted).
bool WebPickTransfer(int op, const QString& localFile, const QString& remoteName, const QString& caption,
                     const QString& remoteFolder, const QString& body = QString()) {
  // Checked before anything is sent; a missing setting therefore looks like a failed transfer to
  // the callers, after its own message.
  if (!WebPickSettingsComplete()) return false;
  pool::SetupRecord& s = pool::state().Setup;
  const bool hosted = s.Text(u"FTPBKHoster").trimmed() == QLatin1String("Y");
  const QString user = hosted ? core::GetAccountUserName().trimmed() : s.Text(u"FTPUserName").trimmed();
  const QString password = hosted ? core::GetAccountPassword().trimmed() : s.Text(u"FTPPassword").trimmed();
  QString mode = s.Text(u"FTPUploadType").trimmed();
  const QString reply = InternetRequest(op, false, caption, remoteFolder.trimmed(), body, mode, localFile,
                                        remoteName, s.Int(u"FTPChunkSize"), 0, user, password,
                                        s.Text(u"FTPHostName").trimmed());
  // Written back before the reply is judged, so the mode held after the request is kept in the
  // setup even when the transfer failed.
  s.SetText(u"FTPUploadType", mode);
  return CheckReplyCode(reply, false) == RC_OK;
}

// The download's reply made into the entry file at EntryFilePath; NotDone when the reply is
// empty or a web page (which is shown), or a file could not be written.
EntriesOutcome StoreEntries(const QString& reply, bool pendingOnly) {
  State& s = state();
  // The return tag is the reply's last: an entry may hold such a tag in its own text.
  const qsizetype tag = reply.lastIndexOf(QStringLiteral("<BKRC="), -1, Qt::CaseInsensitive);
  // Cuts the tag off, so that only entry text reaches the file: in "A,B<BKRC=" the tag starts at 3
  // and "A,B" remains. A reply without a tag is taken whole.
  const QByteArray bytes = core::ToAnsi(tag < 0 ? reply : reply.left(tag));
  const QString temp = core::AppFilePath(core::FILE_TEMP_FTP);
  const QString downloadFailed = QStringLiteral("An error has occurred trying to download the entry file.");
  // Removed up front, so that a failed write cannot leave an older download behind to be taken for
  // this one.
  QFile::remove(temp);
  if (const core::Status written =
          core::WriteFileSafely(temp, [&](QIODevice& out) { return core::WriteAll(out, bytes); });
      !written.ok()) {
    EntriesFailed(downloadFailed, written);
    return EntriesOutcome::NotDone;
  }
  if (bytes.isEmpty()) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    Tell(downloadFailed + QStringLiteral("  Make sure your computer is connected to the internet and try again."));
    return EntriesOutcome::NotDone;
  }
  // Tested before the chosen file is touched, so an error page never ends up as the entry file.
  if (bytes.startsWith("<HTML>") || bytes.startsWith("<html>") || bytes.startsWith("<!")) {
    const QString page = temp + QStringLiteral(".html");
    QFile::remove(page);
    core::SafeCopy(temp, page);
    core::OpenInBrowser(page);
    core::SetMousePointer(core::POINTER_DEFAULT);
    return EntriesOutcome::NotDone;
  }
  // Reached only with a reply that is neither empty nor a web page, so those two failures leave a
  // file already at the chosen path as it was.
  QFile::remove(s.EntryFilePath);
  if (const core::Status copied = core::SafeCopy(temp, s.EntryFilePath); !copied.ok()) {
    EntriesFailed(downloadFailed, copied);
    return EntriesOutcome::NotDone;
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
  const int answer = core::AskQuestion(
      QStringLiteral("Your entries have been downloaded.  Would you like to load them now?"),
      core::MB_YESNO + core::MB_ICONQUESTION, QStringLiteral("Load Entries?"), 0);
  core::SetMousePointer(core::POINTER_HOURGLASS);
  // "No" leaves the action blank, and any other answer asks for a load: "P" for pending entries
  // only, "L" for all. The outcome is Done either way, since the file itself has been saved.
  s.HostedPanelAction = answer == core::IDNO ? QString() : pendingOnly ? QStringLiteral("P") : QStringLiteral("L");
  return EntriesOutcome::Done;
}

}  // namespace

std::optional<EntriesStatus> ReadStatusRecord(const QString& record) {
  bool numeric = false;
  ReplyField(record, 1).trimmed().toLongLong(&numeric);
  // The first field must be a number, while Count lets the later ones be blank and reads them as
  // 0. This keeps a record of some other text from passing as a status with no entries.
  if (!numeric) return std::nullopt;
  const std::optional<qint32> pending1 = Count(ReplyField(record, 1));
  const std::optional<qint32> pending2 = Count(ReplyField(record, 2));
  const std::optional<qint32> retrieved = Count(ReplyField(record, 3));
  const std::optional<qint32> customer = Count(ReplyField(record, 5));
  if (!pending1 || !pending2 || !retrieved || !customer) return std::nullopt;
  // Each count may fit while their sum does not, as with 2147483647 and 1, so the sum is formed in
  // 64 bits and the record is refused if it passes the 32-bit limit.
  if (qint64(*pending1) + *pending2 > std::numeric_limits<qint32>::max()) return std::nullopt;
  EntriesStatus status;
  status.Pending1 = *pending1;
  status.Pending2 = *pending2;
  status.Retrieved = *retrieved;
  status.CustomerID = *customer;
  // The date is kept only while entries are pending; otherwise it stays empty.
  if (status.Pending() != 0) status.LastEntryDate = ReplyField(record, 4);
  return status;
}

// Failures other than an unreachable service are reported only through Code, and an unreadable
// record through RecordUnread. Both have to be looked at before the counts are used, as they are
// not filled in on failure.
EntriesStatus CheckEntriesStatus() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  QString body = HostedFormBody(QStringLiteral("GetEntriesStatus"));
  AddFormField(body, QStringLiteral("Password"), Password(false));
  AddFormField(body, QStringLiteral("VersionLetter"), QString());
  const QString reply = SendServiceForm(QStringLiteral("Checking Entry Status"), body);
  EntriesStatus status;
  status.Code = CheckReplyCode(reply, false);
  if (NoService(status.Code)) {
    OfferSite(QStringLiteral("check your pool status"), QStringLiteral("Check Status"));
  } else if (status.Code == RC_OK) {
    QStringList records = SplitReplyRecords(reply);
    // The first record holds the tag; "EOF" alone: no record at all.
    if (!records.isEmpty()) records.removeFirst();
    for (const QString& record : records) {
      const std::optional<EntriesStatus> read = ReadStatusRecord(record);
      if (!read) {
        Tell(InvalidResponseText());
        // Remembered for the caller, while the loop goes on with the remaining records.
        status.RecordUnread = true;
        continue;
      }
      // Values are replaced and not added up, so with several readable records the last one
      // counts, for the customer id as well.
      status.Pending1 = read->Pending1;
      status.Pending2 = read->Pending2;
      status.Retrieved = read->Retrieved;
      status.LastEntryDate = read->LastEntryDate;
      state().HostedCustomerID = read->CustomerID;
    }
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
  return status;
}

EntriesOutcome DownloadEntries(bool pendingOnly) {
  State& s = state();
  core::SetMousePointer(core::POINTER_HOURGLASS);
  // The file is chosen before the request, so a cancelled dialog costs no download. StoreEntries
  // takes the path from the state.
  s.EntryFilePath = ChooseEntriesFile();
  if (s.EntryFilePath.trimmed().isEmpty()) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    return EntriesOutcome::NotDone;
  }
  QString body = HostedFormBody(QStringLiteral("DownloadEntries"));
  AddFormField(body, QStringLiteral("PendingOnly"), Flag(pendingOnly));
  AddFormField(body, QStringLiteral("Password"), Password(true));
  AddFormField(body, QStringLiteral("VersionLetter"), QString());
  AddFormField(body, QStringLiteral("CustomerID"), CustomerId());
  const QString reply = SendServiceForm(QStringLiteral("Downloading Entries"), body);
  // Uses CheckLastReplyCode, unlike the other forms, because this reply carries entry text ahead
  // of its return tag and that text may contain something that looks like a tag.
  if (CheckLastReplyCode(reply) != RC_OK) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    return EntriesOutcome::NotDone;
  }
  return StoreEntries(reply, pendingOnly);
}

EntriesOutcome MailEntries(bool pendingOnly) {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  QString body = HostedFormBody(QStringLiteral("MailEntries"));
  AddFormField(body, QStringLiteral("Password"), Password(true));
  AddFormField(body, QStringLiteral("VersionLetter"), QString());
  AddFormField(body, QStringLiteral("PendingOnly"), Flag(pendingOnly));
  AddFormField(body, QStringLiteral("CustomerID"), CustomerId());
  const int code = CheckReplyCode(SendServiceForm(QStringLiteral("Mailing Entries"), body), false);
  if (code == RC_OK) {
    // Set only on success; after a failure the action from before is left in place.
    state().HostedPanelAction = QStringLiteral("M");
    return EntriesOutcome::Done;
  }
  if (NoService(code)) {
    OfferSite(QStringLiteral("have your entries mailed to you"), QStringLiteral("Mail Entries"));
  } else {
    core::SetMousePointer(core::POINTER_DEFAULT);
  }
  return EntriesOutcome::NotDone;
}

// With 2 pending and 3 retrieved entries the full delete reads "all 5 entries, 2 of them pending,
// not yet loaded", and the pending delete "the 2 pending entries, not yet loaded". A single entry
// gets its own wording so that the sentence stays grammatical.
QString EntriesToDeleteText(bool pendingOnly, const EntriesStatus& last) {
  const qint64 pending = last.Pending();
  if (pendingOnly) {
    return pending == 1 ? QStringLiteral("the 1 pending entry, not yet loaded")
                        : QStringLiteral("the %1 pending entries, not yet loaded").arg(pending);
  }
  // The service deletes every entry it holds, the pending ones with the retrieved.
  const qint64 all = pending + last.Retrieved;
  if (all == 1) return pending == 1 ? QStringLiteral("the 1 entry, pending, not yet loaded") : QStringLiteral("the 1 entry");
  if (pending == 0) return QStringLiteral("all %1 entries").arg(all);
  return QStringLiteral("all %1 entries, %2 of them pending, not yet loaded").arg(all).arg(pending);
}

EntriesOutcome DeleteEntries(bool pendingOnly, const EntriesStatus& last) {
  const QString title = QStringLiteral("Delete Entries");
  const QString sure = QStringLiteral("Are you sure you want to delete these entries from ") + core::kHostedSiteName +
                       QStringLiteral("?") + core::kTwoBreaks + QStringLiteral("This deletes ") +
                       EntriesToDeleteText(pendingOnly, last) + QLatin1Char('.') + core::kTwoBreaks +
                       QStringLiteral("NOTE: If the entries are deleted, they can no longer be retrieved from ") +
                       core::kHostedSiteName + QStringLiteral(".\n");
  // MB_DEFBUTTON2 makes No the default button, so pressing Enter by habit does not delete
  // anything. Only an explicit Yes goes on.
  if (core::AskQuestion(sure, core::MB_YESNO + core::MB_ICONQUESTION + core::MB_DEFBUTTON2, title, 0) != core::IDYES) {
    return EntriesOutcome::NotDone;
  }
  // Asked after the deletion is confirmed: any answer but Yes just means no copy, and the deletion
  // still goes ahead. The answer is sent as DeleteCopy and later selects "R" or "D" as the panel
  // action.
  const bool copy =
      core::AskQuestion(QStringLiteral("Would you like a copy of the entries to be sent to your email address?\n"),
                        core::MB_YESNO + core::MB_ICONQUESTION, title, 0) == core::IDYES;
  core::SetMousePointer(core::POINTER_HOURGLASS);
  QString body = HostedFormBody(QStringLiteral("DeleteEntries"));
  AddFormField(body, QStringLiteral("Password"), Password(true));
  AddFormField(body, QStringLiteral("VersionLetter"), QString());
  AddFormField(body, QStringLiteral("PendingOnly"), Flag(pendingOnly));
  AddFormField(body, QStringLiteral("CustomerID"), CustomerId());
  AddFormField(body, QStringLiteral("DeleteCopy"), Flag(copy));
  const int code = CheckReplyCode(SendServiceForm(QStringLiteral("Deleting Entries"), body), false);
  if (code == RC_OK) {
    state().HostedPanelAction = copy ? QStringLiteral("R") : QStringLiteral("D");
    return EntriesOutcome::Done;
  }
  if (NoService(code)) {
    OfferSite(QStringLiteral("delete your entries"), title);
  } else {
    core::SetMousePointer(core::POINTER_DEFAULT);
  }
  return EntriesOutcome::NotDone;
}

EntriesOutcome DeleteEntriesOnFreshStatus(bool pendingOnly, const EntriesStatus& fresh) {
  // The failed check has said why; the counts it leaves are no one's.
  if (fresh.Code != RC_OK || fresh.RecordUnread) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    Tell(QStringLiteral("The entry status could not be checked again, so no entries were deleted."));
    return EntriesOutcome::NotDone;
  }
  // Counts just what the request would delete. With 0 pending and 4 retrieved entries, a pending
  // delete stops here while a full delete goes on to the confirmation. The sum is taken in 64 bits
  // because both parts can be near the 32-bit limit.
  if ((pendingOnly ? fresh.Pending() : fresh.Pending() + qint64(fresh.Retrieved)) == 0) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    Tell(pendingOnly ? QStringLiteral("No pending entries were found, so none were deleted.")
                     : QStringLiteral("No entries were found, so none were deleted."));
    return EntriesOutcome::NotDone;
  }
  return DeleteEntries(pendingOnly, fresh);
}

// Gives an empty string when the dialog is cancelled, which DownloadEntries takes as the signal to
// stop.
QString ChooseEntriesFile() {
  core::FileDialogRequest request;
  request.Title = QStringLiteral("Save Entries As");
  request.Filter = QStringLiteral("Entry Files (*.") + QStringLiteral("bkw") + QStringLiteral(")|*.") +
                   QStringLiteral("bkw") + QStringLiteral("|All Files (*.*)|*.*");
  request.FilterIndex = 1;
  request.DefaultExtension = QStringLiteral(".bkw");
  request.FileName = QStringLiteral("entries.bkw");
  // The user has to agree to an existing file here, because StoreEntries removes it without asking
  // again.
  request.OverwritePrompt = true;
  const std::optional<QString> chosen = poolops::ShowFileDialog(request, 6, 2);
  return chosen ? chosen->trimmed() : QString();
}

// The remote name is passed empty, so which file is fetched depends on remoteFolder.
bool FetchWebPickFile(const QString& localFile, const QString& caption, const QString& remoteFolder) {
  return WebPickTransfer(OP_FTP_GET, localFile, QString(), caption, remoteFolder);
}

bool DeleteWebPickFile(const QString& fileName, const QString& caption, const QString& remoteFolder) {
  return WebPickTransfer(OP_FTP_DELETE, QString(), fileName, caption, remoteFolder);
}

PickFileDelete DeleteUnchangedWebPickFile(const QString& localFile, const QString& fileName, const QByteArray& digest,
                                          const QString& caption, const QString& remoteFolder) {
  // Cleared before the request, since a value left from an earlier delete would turn this result
  // into Kept. WebPickTransfer reports only success or failure; after a success this flag tells
  // whether the file was deleted or left because it had changed.
  state().RemoteFileChanged = false;
  // The digest travels as hex text in the request body: the bytes 0A FF become "0aff". Missing
  // settings also end as Failed.
  if (!WebPickTransfer(OP_FTP_DELETE_UNCHANGED, localFile, fileName, caption, remoteFolder,
                       QString::fromLatin1(digest.toHex()))) {
    return PickFileDelete::Failed;
  }
  return state().RemoteFileChanged ? PickFileDelete::Kept : PickFileDelete::Deleted;
}

}  // namespace online
