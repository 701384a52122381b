#pragma once
// Program-wide state of the online subsystem: the queued Internet request and the
// transport's flags and handles (one request at a time), the FTP transfer-type table,
// and the values the hosted service's replies leave for the rest of the run.
#include <QString>
#include <QStringList>
#include <memory>

namespace platform {
class NetConnection;
}

namespace online {

// The thirteen arguments of InternetRequest, kept while the status window runs them.
struct QueuedRequest {
  int op = 1;
  bool runInline = false;
  QString caption;
  QString path;
  QString body;
  QString transferMode;
  QString localFile;
  QString remoteName;
  qint32 chunkSize = 1;
  qint32 poolId = 1;
  QString user;
  QString password;
  QString host;
  // Files a many-file upload leaves out (full paths): the reports the manager bypassed.
  QStringList excluded;
};

// What the hosted mail type needs from the hosting login.
struct HostedMailSettings {
  QString Server;
  QString Port;
  QString User;
  QString Password;
  QString Sender;
  bool PerRecipientAllowed = true;
  QString NotAllowedMessage;
};

// The last transport failure: libcurl's number and text, and an FTP server's reply; the
// server ("host, port n") where reaching it failed, and the file whose transfer failed.
struct NetError {
  int Number = 0;
  QString SystemText;
  QString ServerReply;
  QString Server;
  QString File;
  bool LoginRefused = false;  // the FTP server refused the user name or password
};

struct State {
  State();
  ~State();
  State(State&&) noexcept;
  State& operator=(State&&) noexcept;

  QueuedRequest Queued;
  QString StoredReply;  // the windowed request's reply until InternetRequest takes it

  bool RequestCancelled = false;
  bool NoStatusWindow = true;
  bool SendingData = false;
  bool KeepStatusText = false;

  // The open session (connection settings) and connection; at most one of each.
  bool SessionOpen = false;
  std::unique_ptr<platform::NetConnection> ConnectionHandle;
  bool ServerConnected = false;
  QString ConnectionKind;  // "http" or "ftp"
  QString ConnectionHost;  // "http": scheme://host[:port]
  qint64 ReplyLength = 0;
  bool FtpFileOpen = false;  // FtpFileHandle
  NetError LastError;
  // FTP and mail servers ("host, port n") that let an exchange time out during this
  // unattended run: no later exchange of the run waits on them again.
  QStringList SilentServers;

  QStringList FtpTransferTypeTable;
  bool FtpTransferTypesLoaded = false;

  qint32 HostedCustomerID = 0;
  QString PoolWebAddress;
  QString FtpServletHost;
  qint16 QueuedRequestCode = 0;
  HostedMailSettings HostedMail;
  QString ZipResubmitFlag = QStringLiteral("N");
  QString HostedZipName;
  qint32 ZipQueueId = 0;
  qint32 ZipQueuePosition = 0;
  qint32 ZipPreviousPosition = 0;
  qint32 ZipPollSeconds = 0;
  bool ZipWaitStopped = false;

  // The zip step of a hosted upload: the list to zip in, the package's path out; the files
  // the report bypass leaves out (full paths, kept in memory); how the zipping ended.
  QString ZipFileList;
  QStringList ZipExcluded;
  bool ZipSucceeded = false;
  bool ZipCancelled = false;
  bool ZipCancelRequested = false;  // the zip window's Cancel

  // The files the last many-file upload sent.
  int UploadedFiles = 0;

  // Set by DownloadFromSite when the download failed.
  bool DownloadFailed = false;
  // Set by the delete of an unchanged file when the server's file had changed (and was kept).
  bool RemoteFileChanged = false;

  // The hosted entries panel's result for its opener ("P", "L", "M", "R", "D" or blank)
  // and the entry file it downloaded.
  QString HostedPanelAction;
  QString EntryFilePath;
};

State& state();

}  // namespace online
