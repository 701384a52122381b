/*
 * Carries one network operation from its caller to the transport functions and brings the reply
 * back. InternetRequest either calls the transport directly or puts the arguments into the shared
 * Queued record and opens the status window, whose job reads that record, runs the matching
 * transfer and leaves its answer in StoredReply. The status helpers at the end write to whichever
 * view is installed and stay quiet without one. The flags in the shared state link these parts, so
 * the order in which they are set and cleared matters.
 */
#include "online/request.h"

#include "core/account.h"
#include "core/feedback.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/text.h"
#include "online/formbody.h"
#include "online/ftp.h"
#include "online/state.h"
#include "online/transport.h"
#include "online/upload.h"
#include "pool/state.h"

namespace online {
namespace {

// Returns a reference so that SetStatusView can assign through it. The view is not owned or
// deleted here, so the window must set it back to null before it goes away.
StatusView*& View() {
  static StatusView* view = nullptr;
  return view;
}

Windows& InstalledWindows() {
  static Windows w;
  return w;
}

QString DefaultRemoteName(const QString& remote, const QString& local) {
  if (!remote.trimmed().isEmpty()) return remote;
  // For "C:\out\a.htm" this finds the backslash at 6 and returns "a.htm". Without a separator both
  // searches give -1, and the whole local name is used.
  const qsizetype at = std::max(local.lastIndexOf(QLatin1Char('\\')), local.lastIndexOf(QLatin1Char('/')));
  return local.mid(at + 1);
}

}  // namespace

void SetStatusView(StatusView* view) { View() = view; }
StatusView* statusView() { return View(); }
void SetWindows(Windows windows) { InstalledWindows() = std::move(windows); }
const Windows& windows() { return InstalledWindows(); }

void ShowInetError(const QString& text) {
  if (windows().ShowInetError) windows().ShowInetError(text);
}

void DoEvents() {
  if (StatusView* view = statusView()) {
    view->ProcessEvents();
  } else {
    core::feedbackUi().ProcessEvents();
  }
}

// Only the exact setting "1" selects POST; any other value selects GET.
int HostedRequestOp() {
  return core::AppSettings().Value(QStringLiteral("Post or Get")) == QLatin1String("1") ? OP_HTTP_POST : OP_HTTP_GET;
}

QString HostedFormBody(const QString& action) {
  const pool::SetupRecord& s = pool::state().Setup;
  QString body;
  ResetFormBody(body);
  AddFormField(body, QStringLiteral("Action"), action);
  AddFormField(body, QStringLiteral("Email"), core::TrimRight(core::GetAccountUserName()));
  AddFormField(body, QStringLiteral("TemplateID"), QString::number(s.Int(u"TemplateType")));
  AddFormField(body, QStringLiteral("PoolID"), QString::number(s.Int(u"WebPoolID")));
  return body;
}

// The empty strings and the two 1s fill transfer arguments that the HTTP operations do not read;
// only the path and the body reach the server call.
QString SendServiceForm(const QString& caption, const QString& body) {
  return InternetRequest(HostedRequestOp(), false, caption, kServicePath, body, QString(), QString(), QString(), 1, 1,
                         QString(), QString(), QString());
}

QString InternetRequest(int op, bool runInline, const QString& caption, const QString& path, const QString& body,
                        const QString& transferMode, const QString& localFile, const QString& remoteName,
                        qint32 chunkSize, qint32 poolId, const QString& user, const QString& password,
                        const QString& host, const QStringList& excluded) {
  State& s = state();
  // A cancel left over from the previous request would otherwise keep SetTransferStatus silent
  // during this one.
  s.RequestCancelled = false;
  QString reply;
  // Only three operations can run on this path. Any other op falls through and returns an empty
  // reply, with no error reported.
  if (runInline || core::state().RunMode == core::RUN_SCHEDULE_SILENT) {
    if (op == OP_HTTP_POST) {
      reply = HttpRequestInline(path, body, QStringLiteral("POST"));
    } else if (op == OP_HTTP_GET) {
      reply = HttpRequestInline(path, body, QStringLiteral("GET"));
    } else if (op == OP_FTP_UPLOAD_MANY) {
      reply = UploadManyFiles(QStringLiteral("ftp"), transferMode, localFile, remoteName, chunkSize, poolId, user,
                              password, host, path, true, excluded);
    }
  } else {
    // Must be filled before the window opens, because RunInternetJob takes no arguments and reads
    // everything from here. The values are matched by position, so their order has to follow the
    // members of QueuedRequest.
    s.Queued = {op,        runInline, caption, path, body,     transferMode, localFile,
                remoteName, chunkSize, poolId,  user, password, host,         excluded};
    // Cleared so that progress is displayed and LogInternetError shows its messages instead of
    // only logging them.
    s.NoStatusWindow = false;
    if (windows().ShowInet) {
      windows().ShowInet();
    } else {
      RunInternetJob();
    }
    // Relies on ShowInet returning only after the job has finished. The stored reply is emptied so
    // that a later request cannot pick up this answer.
    reply = s.StoredReply;
    s.StoredReply.clear();
  }
  // Drops the finished request, including its user name and password, from the shared state.
  s.Queued = QueuedRequest{};
  return reply;
}

void RunInternetJob() {
  State& s = state();
  // A reference, not a copy: Queued must stay unchanged until the job returns, so no other
  // InternetRequest may start while this one is running.
  const QueuedRequest& q = s.Queued;
  core::SetMousePointer(core::POINTER_ARROW_HOURGLASS);
  switch (q.op) {
    case OP_HTTP_POST:
      RunHttpJob(q.path, q.body, QStringLiteral("POST"));
      break;
    case OP_HTTP_UPLOAD_CHUNKS:
      RunHttpUploadJob();
      break;
    case OP_HTTP_GET:
      RunHttpJob(q.path, q.body, QStringLiteral("GET"));
      break;
    case OP_FTP_UPLOAD:
      RunFtpUploadJob();
      break;
    case OP_FTP_UPLOAD_MANY:
    case OP_HTTP_UPLOAD_MANY:
      s.StoredReply = UploadManyFiles(q.op == OP_FTP_UPLOAD_MANY ? QStringLiteral("ftp") : QStringLiteral("http"),
                                      q.transferMode, q.localFile, q.remoteName, q.chunkSize, q.poolId, q.user,
                                      q.password, q.host, q.path, false, q.excluded);
      break;
    case OP_POST_FILE_BY_ID:
      s.StoredReply = PostFileById(q.transferMode, q.localFile, q.remoteName, q.chunkSize, q.poolId, q.user, q.password);
      break;
    case OP_FTP_GET:
      RunFtpGetJob();
      break;
    case OP_FTP_DELETE:
      s.StoredReply = ftpDeleteSingleFile(q.remoteName, q.user, q.password, q.host, q.path);
      break;
    case OP_FTP_DELETE_UNCHANGED:
      // Here the body is not a form but the digest in hexadecimal; its 64 digits become the 32 raw
      // bytes of a SHA-256 value.
      s.StoredReply = ftpDeleteUnchangedFile(q.localFile, q.remoteName, QByteArray::fromHex(q.body.toLatin1()), q.user,
                                             q.password, q.host, q.path, &s.RemoteFileChanged);
      break;
    default:
      // An unknown op ends with an empty reply rather than whatever was stored before.
      s.StoredReply.clear();
      break;
  }
  core::SetMousePointer(core::POINTER_HOURGLASS);
}

void RunHttpJob(const QString& path, const QString& body, const QString& verb) {
  State& s = state();
  StartTransferProgress(0, QStringLiteral("Contacting server..."));
  s.SendingData = false;
  // Cleared before the request, so the closing ResetTransferStatus writes "Ready" unless the flag
  // is set again in the meantime.
  s.KeepStatusText = false;
  s.StoredReply = HttpRequest(path, body, verb);
  ResetTransferStatus();
}

void RunHttpUploadJob() {
  State& s = state();
  s.SendingData = true;
  s.KeepStatusText = false;
  const QueuedRequest& q = s.Queued;
  s.StoredReply = httpUploadFileInChunks(q.localFile, DefaultRemoteName(q.remoteName, q.localFile), q.chunkSize,
                                         q.poolId, q.user, q.password);
}

void RunFtpUploadJob() {
  State& s = state();
  s.SendingData = true;
  s.KeepStatusText = false;
  const QueuedRequest& q = s.Queued;
  const QString remote = DefaultRemoteName(q.remoteName, q.localFile);
  // Only an upper-case "C" sends the file in chunks; any other mode, including an empty one, uses
  // the whole-file upload.
  s.StoredReply = q.transferMode == QLatin1String("C")
                      ? ftpUploadFileInChunks(q.localFile, remote, q.chunkSize, q.user, q.password, q.host, q.path,
                                              true, true, true, false)
                      : ftpUploadFileAll(q.localFile, remote, q.chunkSize, q.user, q.password, q.host, q.path, true,
                                         true, true);
}

void RunFtpGetJob() {
  State& s = state();
  s.SendingData = true;
  s.KeepStatusText = false;
  const QueuedRequest& q = s.Queued;
  s.StoredReply = ftpGetFileAll(q.localFile, DefaultRemoteName(q.remoteName, q.localFile), q.chunkSize, q.user,
                                q.password, q.host, q.path, true, true, true);
}

// An unchanged text returns early, so a new overall text passed along with it is not shown either.
// After a real change the events run, which lets the window repaint and react to Cancel.
void SetTransferStatus(const QString& text, const QString& overall) {
  const State& s = state();
  StatusView* view = statusView();
  if (s.NoStatusWindow || s.RequestCancelled || !view || view->StatusText() == text) return;
  view->SetStatus(text);
  if (!overall.isEmpty()) view->SetOverall(overall);
  DoEvents();
}

void SetTransferProgress(qint64 value) {
  if (StatusView* view = statusView(); view && !state().NoStatusWindow) view->SetProgress(value);
}

// A maximum of 0 keeps the previous range and only moves the bar back to 0, as RunHttpJob does
// when it has no size to give.
void StartTransferProgress(qint64 maximum, const QString& text) {
  State& s = state();
  StatusView* view = statusView();
  if (view && !s.NoStatusWindow) {
    if (maximum > 0) view->SetProgressRange(maximum);
    view->SetProgress(0);
  }
  // Cleared after the bar was handled but before the text is set, since SetTransferStatus does
  // nothing while the flag is on. Later progress calls get through as well.
  s.NoStatusWindow = false;
  SetTransferStatus(text);
}

void ResetTransferStatus() {
  if (!state().KeepStatusText) SetTransferStatus(QStringLiteral("Ready"));
}

// The range is set before the value, so that a value such as 3 of 12 meets its own maximum and not
// the one from an earlier upload.
void SetOverallProgress(int maximum, int value) {
  if (StatusView* view = statusView(); view && !state().NoStatusWindow) {
    view->SetOverallRange(maximum);
    view->SetOverallValue(value);
  }
}

}  // namespace online
