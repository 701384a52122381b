// A reply of the hosted service: the tag, records and fields every request reads, the
// saved error page, the file ID a post by ID uploads under, then each account request
// reading it as if the service had sent it.
#include "core/codec.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/state.h"
#include "fuzz/fuzzing.h"
#include "online/account.h"
#include "online/entrypage.h"
#include "online/replies.h"
#include "online/request.h"
#include "online/state.h"
#include "online/transport.h"
#include "online/upload.h"
#include "pool/state.h"

namespace {

void ReadRecords(const QString& reply) {
  const QStringList records = online::SplitReplyRecords(reply);
  fuzzing::Expect(!records.isEmpty(), "a reply gave no record at all");
  if (records != QStringList{QStringLiteral("EOF")}) {
    fuzzing::Expect(reply.startsWith(records.join(QStringLiteral("^^^^"))), "the records are not the reply's");
  }
  for (const QString& record : records) {
    fuzzing::Expect(!record.contains(QStringLiteral("^^^^")), "a record holds a record end");
    for (int n = 1; n <= 13; ++n) {
      fuzzing::Expect(!online::ReplyField(record, n).contains(QStringLiteral("^{^{")), "a field holds a field end");
    }
  }
}

void ReadCode(const QString& reply, const QByteArray& bytes) {
  bool ok = true;
  const int code = online::ReadReturnCode(reply, false, &ok);
  const int tolerant = online::ReadReturnCode(reply, true);
  fuzzing::Expect(tolerant == code || (code == online::RC_NO_TAG && tolerant == online::RC_OK),
                  "tolerance changed a code that was read");
  const QString page = core::AppFilePath(core::FILE_ERROR_PAGE);
  if (online::CheckReplyCode(reply, false, 0, &ok) == online::RC_NO_TAG && ok) {
    fuzzing::Expect(fuzzing::FileBytes(page) == bytes, "the error page is not the reply byte for byte");
  }
}

// The file ID names a file on the service's FTP server: a plain name, field 1 of the first
// data record.
void ReadFileId(const QString& reply) {
  const std::optional<QString> id = online::ReplyFileId(reply);
  if (!id) return;
  fuzzing::Expect(!id->trimmed().isEmpty(), "a blank file ID");
  fuzzing::Expect(!id->contains(QLatin1Char('/')) && !id->contains(QLatin1Char('\\')) && !id->contains(QStringLiteral("..")),
                  "a file ID that names a folder");
  for (const QChar c : *id) fuzzing::Expect(c.unicode() >= 32 && c.unicode() != 127, "a file ID with a control character");
  const QStringList records = online::SplitReplyRecords(reply);
  fuzzing::Expect(records.size() > 1 && online::ReplyField(records[1], 1) == *id, "a file ID that is not the reply's");
}

// The records after the tag record; "EOF" alone is a reply with none.
bool HasDataRecords(const QString& reply) {
  const QStringList records = online::SplitReplyRecords(reply);
  return records.size() > 1 && records.value(0) != QLatin1String("EOF");
}

bool IsWebAddressOrBlank(const QString& text) {
  const QString t = text.trimmed();
  return t.isEmpty() || t.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
         t.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// The account requests over the reply; the status window hands it back at once.
void RunRequests(const QString& reply) {
  online::Windows w;
  w.ShowInet = [reply] { online::state().StoredReply = reply; };
  w.ShowWaitForZip = [] { online::state().ZipWaitStopped = true; };
  online::SetWindows(w);
  const QString email = QStringLiteral("pat@pool.example");
  const QString password = QStringLiteral("pw");
  pool::state().Setup.SetValue(u"FTPBKHoster", QStringLiteral("Y"));

  // A watched scheduled run: a page named by a login is never opened, a question is answered No.
  core::state().RunMode = core::RUN_SCHEDULE_WATCH;
  online::VerifyAccount(email, password);
  fuzzing::Expect(IsWebAddressOrBlank(pool::state().Setup.Text(u"FTPRelatedURL")), "a related URL that is no address");
  online::HostedUpload upload;
  if (online::HostLogin(email, password, 2, &upload)) {
    // A success with no record ("<BKRC=0>" alone) names nothing; one with records names the package.
    const QString zip = online::state().HostedZipName;
    if (HasDataRecords(reply)) {
      fuzzing::Expect(!zip.trimmed().isEmpty(), "a login with records left no zip name");
    } else {
      fuzzing::Expect(zip.isEmpty(), "a login with no record named a zip");
    }
  }
  const QString servlet = online::state().FtpServletHost;
  fuzzing::Expect(servlet.isEmpty() || online::IsHostAndPort(servlet), "a servlet host that is no host was kept");
  fuzzing::Expect(IsWebAddressOrBlank(pool::state().Setup.Text(u"FTPRelatedURL")), "a related URL that is no address");

  // The unzip queue in an interactive run, its wait stopped at once.
  core::state().RunMode = core::RUN_NORMAL;
  core::AppSettings().SetValue(QStringLiteral("Zip Files"), QStringLiteral("Y"));
  online::HostLogout(email, password, upload.Folder);
  core::AppSettings().SetValue(QStringLiteral("Zip Files"), QStringLiteral("N"));
  online::HostLogout(email, password, upload.Folder);

  // The Simple page's post (its file is never read: the status window answers at once) and
  // the server time: a customer number only from a post that succeeded.
  online::state().HostedCustomerID = 41;
  const bool posted = online::PostEntryPage(QStringLiteral("tournamententry.htm"), QStringLiteral("7"));
  fuzzing::Expect(posted || online::state().HostedCustomerID == 41, "a failed post changed the customer number");
  fuzzing::Expect(!posted || HasDataRecords(reply), "a post without a record succeeded");
  online::AskServerTime();
  online::SetWindows({});
}

}  // namespace

const fuzzing::Reader kReply("online::ReadReturnCode");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FreshState();
  core::AppSettings().SetDefaults();
  pool::state() = pool::State{};
  pool::InstallPoolServices();
  online::state() = online::State{};
  const QByteArray bytes = fuzzing::Bytes(data, size);
  const QString reply = core::FromAnsi(bytes);
  kReply.Reached();
  ReadCode(reply, bytes);
  ReadRecords(reply);
  online::TextAfterTag(reply);
  ReadFileId(reply);
  RunRequests(reply);
  return 0;
}
