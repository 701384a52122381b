/*
 * Sends a local file to the pool's web site in one of three ways: piece by piece in separate POSTs
 * over one connection, as numbered fields of a single POST, or by FTP under a temporary name
 * between two HTTP requests. The functions that upload return a reply text whose return code tells
 * success, and ExceptionReply gives local failures the same form. The two HTTP ways read the whole
 * file into memory and cut it by characters.
 */
#include "online/upload.h"

#include <QFile>
#include <QUrl>

#include "core/feedback.h"
#include "core/account.h"
#include "core/codec.h"
#include "core/linefile.h"
#include "core/paths.h"
#include "core/settings.h"
#include "online/formbody.h"
#include "online/ftp.h"
#include "online/replies.h"
#include "online/request.h"
#include "online/state.h"
#include "online/transport.h"
#include "pool/state.h"

namespace online {
namespace {

// When the file cannot be opened, the text is left untouched and the status carries the reason.
core::Status ReadText(const QString& path, QString* text) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return core::FileErrorStatus(f);
  *text = core::FromAnsi(f.readAll());
  return core::Status::Ok();
}

QString Number(qint64 n) { return QString::number(n); }
QString TemplateId() { return Number(pool::state().Setup.Int(u"TemplateType")); }
// A size of zero or less becomes 2048. The upload loops advance by this amount and would never end
// with 0.
qint32 Chunk(qint32 size) { return size > 0 ? size : 2048; }

// Every request repeats the account, pool and file name along with its phase. A null line leaves
// the FileLine field out, as the closing "Done" request needs.
QString ChunkBody(const QString& email, const QString& password, qint32 poolId, const QString& remote,
                  const QString& phase, const QString* line) {
  QString body;
  ResetFormBody(body);
  AddFormField(body, QStringLiteral("Action"), QStringLiteral("httpUploadFileInChunks"), true);
  AddFormField(body, QStringLiteral("Email"), RightTrimmed(email), true);
  AddFormField(body, QStringLiteral("TemplateID"), TemplateId(), true);
  AddFormField(body, QStringLiteral("PoolID"), Number(poolId), true);
  AddFormField(body, QStringLiteral("Password"), password.trimmed(), true);
  AddFormField(body, QStringLiteral("FileName"), remote, true);
  AddFormField(body, QStringLiteral("UploadPhase"), phase, true);
  if (line) AddFormField(body, QStringLiteral("FileLine"), *line, true);
  AddFormField(body, QStringLiteral("VersionLetter"), QString());
  AddFormField(body, QStringLiteral("CustomerID"), Number(state().HostedCustomerID));
  return body;
}

}  // namespace

// With 5000 characters and a chunk of 2048 the pieces have 2048, 2048 and 904 characters. They go
// out as "Start", "In-progress" and "In-progress", followed by a "Done" without a piece. An empty
// file skips the loop and sends "Done" alone.
QString httpUploadFileInChunks(const QString& localFile, const QString& remoteName, qint32 chunkSize, qint32 poolId,
                               const QString& email, const QString& password) {
  QString text;
  if (const core::Status s = ReadText(localFile, &text); !s.ok()) {
    return ExceptionReply(FailureText(QStringLiteral("An error occurred in the httpUploadFileInChunks."), s));
  }
  const qint64 length = text.size();
  const qint64 chunk = Chunk(chunkSize);
  StartTransferProgress(length, QStringLiteral("Starting upload..."));
  QString phase = QStringLiteral("Start");
  CheckInternetConnection();
  // Success is not tested here: without a connection the first request returns a code other than
  // RC_OK, and the loop stops.
  ConnectInternet(QString(), QString(), core::ProductWebHost(), QStringLiteral("http"));
  QString reply;
  bool stopped = false;
  for (qint64 k = 0; k * chunk < length; ++k) {
    const QString line = text.mid(k * chunk, chunk);
    reply = HttpRequestOnConnection(kServicePath, ChunkBody(email, password, poolId, remoteName, phase, &line),
                                    QStringLiteral("POST"));
    // A refusal, a lost connection and a cancel all end the loop here. That reply is what the
    // caller gets, and "Done" is not sent.
    if (ReadReturnCode(reply, false) != RC_OK) {
      stopped = true;
      break;
    }
    // The last piece is usually short, so the product is capped: 3 * 2048 is 6144, but 5000 is
    // shown.
    SetTransferProgress(std::min((k + 1) * chunk, length));
    phase = QStringLiteral("In-progress");
  }
  if (!stopped) {
    SetTransferStatus(QStringLiteral("Completing upload..."));
    reply = HttpRequestOnConnection(
        kServicePath, ChunkBody(email, password, poolId, remoteName, QStringLiteral("Done"), nullptr),
        QStringLiteral("POST"));
  }
  // Reached after success and after a stop alike, since this function opened the connection
  // itself.
  CloseInternetHandles();
  ResetTransferStatus();
  return reply;
}

// Account and pool come from the stored account and the pool's setup, not from parameters as in
// the chunked upload.
QString httpUploadFileAll(const QString& localFile, const QString& remoteName, qint32 chunkSize) {
  QString text;
  if (const core::Status s = ReadText(localFile, &text); !s.ok()) {
    return ExceptionReply(FailureText(QStringLiteral("An error occurred in the httpUploadFileAll."), s));
  }
  const qint64 length = text.size();
  const qint64 chunk = Chunk(chunkSize);
  StartTransferProgress(length, QStringLiteral("Preparing upload..."));
  QString body;
  ResetFormBody(body);
  AddFormField(body, QStringLiteral("Action"), QStringLiteral("httpUploadFileAll"));
  AddFormField(body, QStringLiteral("Email"), RightTrimmed(core::GetAccountUserName()));
  AddFormField(body, QStringLiteral("TemplateID"), TemplateId());
  AddFormField(body, QStringLiteral("PoolID"), Number(pool::state().Setup.Int(u"WebPoolID")));
  AddFormField(body, QStringLiteral("Password"), core::GetAccountPassword().trimmed());
  AddFormField(body, QStringLiteral("FileName"), remoteName);
  AddFormField(body, QStringLiteral("VersionLetter"), QString());
  qint64 count = 0;
  // The fields are numbered from 1, so 5000 characters in chunks of 2048 give FileLine1 to
  // FileLine3 and a LineCount of 3. The progress shown here is that of building the body; nothing
  // has been sent yet.
  for (qint64 k = 0; k * chunk < length; ++k) {
    ++count;
    AddFormField(body, QStringLiteral("FileLine") + Number(count), text.mid(k * chunk, chunk));
    SetTransferProgress(std::min((k + 1) * chunk, length));
    DoEvents();
    // No connection has been opened at this point, so there is none to close.
    if (state().RequestCancelled) return Tag(RC_CANCELLED);
  }
  SetTransferStatus(QStringLiteral("Starting upload..."));
  AddFormField(body, QStringLiteral("LineCount"), Number(count));
  const QString reply = HttpRequest(kServicePath, body, QStringLiteral("POST"));
  ResetTransferStatus();
  return reply;
}

// The id is taken from field 1 of the reply's second record. It becomes a remote file name, so one
// that SafeFileComponent would alter is refused rather than corrected: the site must get back
// exactly the id it issued.
std::optional<QString> ReplyFileId(const QString& reply) {
  const QStringList records = SplitReplyRecords(reply);
  if (records.size() < 2) return std::nullopt;
  const QString id = ReplyField(records[1], 1);
  if (id.trimmed().isEmpty() || core::SafeFileComponent(id) != id) return std::nullopt;
  return id;
}

// Three steps, each needing the one before: GetFileID obtains a temporary name, FTP stores the
// file under it, and PostFileID ties that name to the real one. The user name and password given
// here serve the two HTTP requests, while the FTP login comes from the settings.
QString PostFileById(const QString& transferMode, const QString& localFile, const QString& remoteName,
                     qint32 chunkSize, qint32 poolId, const QString& userName, const QString& password) {
  State& s = state();
  const QString ftpUser = core::AppSettings().Value(QStringLiteral("PostFile User")).trimmed();
  const QString ftpPassword = core::AppSettings().Value(QStringLiteral("PostFile Password")).trimmed();
  // Checked before anything is sent, so that no file ID is requested for an upload that cannot log
  // in.
  if (ftpPassword.isEmpty()) {
    return ExceptionReply(FailureText(QStringLiteral("An error occurred trying to post your file."),
                                      core::Status::Error(5, QStringLiteral("The file posting login is not configured."))));
  }
  s.NoStatusWindow = false;
  SetTransferStatus(QStringLiteral("Getting File ID..."));
  // While this is set, Send leaves the progress display alone and execHttpPost shows "Sending...".
  s.SendingData = true;
  s.KeepStatusText = true;
  QString body;
  ResetFormBody(body);
  AddFormField(body, QStringLiteral("Action"), QStringLiteral("GetFileID"));
  AddFormField(body, QStringLiteral("UserName"), userName);
  AddFormField(body, QStringLiteral("Password"), password);
  AddFormField(body, QStringLiteral("PoolID"), Number(poolId));
  AddFormField(body, QStringLiteral("VersionLetter"), QString());
  QString reply = HttpRequest(kServicePath, body, QStringLiteral("POST"));
  // The site's own reply goes back unchanged, so the caller sees its return code.
  if (ReadReturnCode(reply, false) != RC_OK) return reply;
  const std::optional<QString> id = ReplyFileId(reply);
  if (!id) return ExceptionReply(QStringLiteral("Unable to retrieve a file ID.  Please try again later."));
  const QString tempName = *id;
  const QString host = QUrl(core::ProductWebHost()).host();
  // "C" selects the upload in chunks, and any other mode sends the file in one go. HttpRequest has
  // closed its connection by now, which leaves the way free for the FTP one.
  reply = transferMode == QLatin1String("C")
              ? ftpUploadFileInChunks(localFile, tempName, chunkSize, ftpUser, ftpPassword, host, QString(), false,
                                      true, true, false)
              : ftpUploadFileAll(localFile, tempName, chunkSize, ftpUser, ftpPassword, host, QString(), false, true,
                                 true);
  // After a failed transfer PostFileID is not sent, so the site is never told of a file that did
  // not arrive.
  if (ReadReturnCode(reply, false) != RC_OK) return reply;
  ResetFormBody(body);
  AddFormField(body, QStringLiteral("Action"), QStringLiteral("PostFileID"));
  AddFormField(body, QStringLiteral("UserName"), userName);
  AddFormField(body, QStringLiteral("Password"), password);
  AddFormField(body, QStringLiteral("PoolID"), Number(poolId));
  AddFormField(body, QStringLiteral("FileName"), remoteName);
  AddFormField(body, QStringLiteral("TempFileName"), tempName);
  AddFormField(body, QStringLiteral("VersionLetter"), QString());
  return HttpRequest(kServicePath, body, QStringLiteral("POST"));
}

}  // namespace online
