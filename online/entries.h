#pragma once
// The players' entries the hosting service collected: their status, the download into an
// entry file, the mailing and the deleting of pending or all entries (the control panel's
// requests), and the entry file on the manager's own FTP server that the web-pick import
// fetches and deletes.
#include <QByteArray>
#include <QString>
#include <optional>

namespace online {

// What "Check Status" learnt: two pending counts, the retrieved count, the last entry's date.
struct EntriesStatus {
  int Code = 0;  // the reply's return code
  qint32 Pending1 = 0;
  qint32 Pending2 = 0;
  qint32 Retrieved = 0;
  QString LastEntryDate;
  qint32 CustomerID = 0;
  bool RecordUnread = false;  // a record of the reply was no status (and was passed over)
  qint32 Pending() const { return Pending1 + Pending2; }
};
// One record of the status reply, fields 1 to 5: nothing when field 1 is no number, or when a
// count is below 0 or past 32 bits (the two pending counts together too), or the customer
// number is; a blank field counts 0. The date is kept only when something is pending.
std::optional<EntriesStatus> ReadStatusRecord(const QString& record);
// Sends the status request and reads its records (HostedCustomerID too); on 9996, 9998 and
// 9999 offers the product web site instead.
EntriesStatus CheckEntriesStatus();

// How a download, mail or delete request of the panel ended.
enum class EntriesOutcome { Done, NotDone };

// Downloads the pending (pendingOnly) or all entries into a file the manager chooses
// (EntryFilePath) and asks whether to load them: HostedPanelAction "P" / "L", or blank on
// No. NotDone when nothing was downloaded (cancelled, refused, a web page instead).
EntriesOutcome DownloadEntries(bool pendingOnly);
// Has the service mail the entries: HostedPanelAction "M".
EntriesOutcome MailEntries(bool pendingOnly);
// Deletes the entries on the service after two questions, the first of which says what goes
// by the counts of the last status check: HostedPanelAction "R" (a copy mailed) or "D".
EntriesOutcome DeleteEntries(bool pendingOnly, const EntriesStatus& last);
// The panel's Delete, on the status checked again just before it so that the question counts
// what the service holds now: a check that failed, or that finds nothing to delete, says so
// and deletes nothing; otherwise DeleteEntries on its counts.
EntriesOutcome DeleteEntriesOnFreshStatus(bool pendingOnly, const EntriesStatus& fresh);
// What a delete takes, by those counts: "the 2 pending entries, not yet loaded" or "all 7
// entries, 2 of them pending, not yet loaded".
QString EntriesToDeleteText(bool pendingOnly, const EntriesStatus& last);

// The "Save Entries As" dialog in the remembered entry-file folder; "" when cancelled.
QString ChooseEntriesFile();

// The entry file on the pool's FTP server (the hosting service's with FTPBKHoster "Y"):
// fetched into localFile (the remote file has its name), or deleted. False after saying why.
bool FetchWebPickFile(const QString& localFile, const QString& caption, const QString& remoteFolder);
bool DeleteWebPickFile(const QString& fileName, const QString& caption, const QString& remoteFolder);
// The entry file deleted only while it holds the bytes downloaded as localFile (digest: their
// SHA-256): entries a player added since stay on the server. Kept when it changed; Failed
// after saying why.
enum class PickFileDelete { Deleted, Kept, Failed };
PickFileDelete DeleteUnchangedWebPickFile(const QString& localFile, const QString& fileName, const QByteArray& digest,
                                          const QString& caption, const QString& remoteFolder);

}  // namespace online
