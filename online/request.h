#pragma once
// The Internet request dispatcher: every network operation of the pool manager goes
// through InternetRequest. Interactively the status window runs it from its timer (so it
// is painted first and Cancel works); in a silent scheduled run the unattended
// operations run inline.
#include <QString>
#include <QStringList>
#include <functional>

namespace online {

enum InternetOp : int {
  OP_HTTP_POST = 1,
  OP_HTTP_UPLOAD_CHUNKS = 2,
  OP_HTTP_GET = 3,
  OP_FTP_UPLOAD = 4,
  OP_FTP_UPLOAD_MANY = 5,
  OP_HTTP_UPLOAD_MANY = 6,
  OP_POST_FILE_BY_ID = 7,
  OP_FTP_GET = 8,
  OP_FTP_DELETE = 9,
  // Deletes remoteName only when it still holds the bytes whose SHA-256 digest the body gives
  // in hexadecimal (fetched again as localFile's type); RemoteFileChanged says when it was kept.
  OP_FTP_DELETE_UNCHANGED = 10,
};

QString InternetRequest(int op, bool runInline, const QString& caption, const QString& path, const QString& body,
                        const QString& transferMode, const QString& localFile, const QString& remoteName,
                        qint32 chunkSize, qint32 poolId, const QString& user, const QString& password,
                        const QString& host, const QStringList& excluded = {});
// The op of the hosted-service requests: the "Post or Get" setting (1 or 3).
int HostedRequestOp();
// A form to the hosted service's servlet, shown in the status window under the caption; the reply.
QString SendServiceForm(const QString& caption, const QString& body);
// The fields every hosted request about the pool's entries starts with: the action, the
// account's address, the template and the pool.
QString HostedFormBody(const QString& action);

// The status window's job: runs the queued request and stores its reply.
void RunInternetJob();
void RunHttpJob(const QString& path, const QString& body, const QString& verb);
void RunHttpUploadJob();
void RunFtpUploadJob();
void RunFtpGetJob();

// What the status window shows; installed by the window while it is loaded.
class StatusView {
 public:
  virtual ~StatusView() = default;
  virtual QString StatusText() const = 0;
  virtual void SetStatus(const QString& text) = 0;
  virtual void SetOverall(const QString& text) = 0;
  virtual void SetProgressRange(qint64 maximum) = 0;
  virtual void SetProgress(qint64 value) = 0;
  virtual void SetOverallRange(int maximum) = 0;
  virtual void SetOverallValue(int value) = 0;
  virtual void ProcessEvents() = 0;
};
void SetStatusView(StatusView* view);
StatusView* statusView();

// The windows of the subsystem, installed by its forms library: the modal status window
// (its timer runs RunInternetJob), the extended error window, the unzip wait and the
// account dialog.
struct Windows {
  std::function<void()> ShowInet;
  std::function<void(const QString& text)> ShowInetError;
  std::function<void()> ShowWaitForZip;
  // The account settings dialog, opened once by RequireAccount.
  std::function<void()> ShowAccountSettings;
  // The zip window of a hosted upload, modal: zips ZipFileList (its timer runs
  // ZipUploadFiles). Not installed: the zipping runs without a window.
  std::function<void()> ShowZip;
  // The dialog that chooses the reports an upload leaves out, modal.
  std::function<void()> ShowFtpBypass;
  // The Send SMTP Mail window, modal, on mail().Outgoing.
  std::function<void()> ShowSmtpCompose;
  // The Sending Message window; silent: loaded unseen, it sends at load.
  std::function<void(bool silent)> ShowSmtpSend;
};

// The slots above by name, for the seam census (core/seams.h).
template <class Visit>
void ForEachSlot(const Windows& h, Visit&& visit) {
  visit("ShowInet", h.ShowInet);
  visit("ShowInetError", h.ShowInetError);
  visit("ShowWaitForZip", h.ShowWaitForZip);
  visit("ShowAccountSettings", h.ShowAccountSettings);
  visit("ShowZip", h.ShowZip);
  visit("ShowFtpBypass", h.ShowFtpBypass);
  visit("ShowSmtpCompose", h.ShowSmtpCompose);
  visit("ShowSmtpSend", h.ShowSmtpSend);
}
void SetWindows(Windows windows);
const Windows& windows();
void ShowInetError(const QString& text);

// Lets window events run (the status window's, or the feedback service's).
void DoEvents();

void SetTransferStatus(const QString& text, const QString& overall = QString());
void SetTransferProgress(qint64 value);
void StartTransferProgress(qint64 maximum, const QString& text);
void ResetTransferStatus();
// The overall line of a many-file upload.
void SetOverallProgress(int maximum, int value);

}  // namespace online
