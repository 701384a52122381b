#pragma once
// The Internet functions over libcurl: HTTP requests and FTP sessions on one connection
// object each, with their time-outs, proxy, certificate checks and a callback between the
// pieces of every transfer (progress, window events, cancel). Plain results only; the
// callers above turn them into the program's messages. Nothing here logs: no address,
// body or credential leaves this layer except on the wire.
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace platform {

enum class NetAccess {
  System,  // the environment's proxy settings, if any
  Direct,  // no proxy
  Proxy,   // through the named proxy
};

struct NetOptions {
  NetAccess Access = NetAccess::System;
  QString Proxy;
  // Sent to the proxy only when UseProxyCredentials is set (after it asked for them).
  QString ProxyUserName;
  QString ProxyPassword;
  bool UseProxyCredentials = false;
  // Seconds allowed to connect, and of silence once connected.
  int TimeoutSeconds = 60;
  // Trust anchors to use instead of the system's (tests); empty: the system's.
  QString CaFile;
};

// What became of one exchange with a server.
struct NetOutcome {
  int Code = 0;        // libcurl's result code; 0 = done
  QString Text;        // libcurl's text for it, with its detail
  bool Cancelled = false;
  bool Reached = false;  // a connection to the server (or the proxy) was made
  int ServerCode = 0;    // last reply code: HTTP status, FTP reply
  QString ServerReply;   // FTP: the server's last reply line
  bool LoginDenied = false;  // the server refused the user name or password
  bool ok() const { return Code == 0 && !Cancelled; }
  // The server refused a command (an FTP reply of 400 or more).
  bool Refused() const { return ServerCode >= 400; }
};

// Runs between the pieces of a transfer and while it waits; false cancels it.
using NetTick = std::function<bool()>;
// Takes the next piece of a download; false cancels it.
using NetSink = std::function<bool(const QByteArray& piece)>;
// Fills the buffer with the next bytes of an upload (at most max): the count, 0 at the
// end, -1 to cancel.
using NetSource = std::function<qint64(char* buffer, qint64 max)>;

struct HttpExchange {
  QByteArray Verb = "GET";  // "GET", "POST" or "HEAD"
  QString Url;
  QByteArray Body;  // POST only
  QList<QByteArray> Headers;
  bool FollowRedirects = false;
  int MaxRedirects = 5;
  QString RedirectProtocols = QStringLiteral("https");
  bool Http10 = true;
};

struct HttpResult {
  NetOutcome Outcome;
  int Status = 0;
  int ProxyStatus = 0;  // the proxy's answer to a tunnel request
  bool HeadersReceived = false;
};

// One connection to one server, kept from the first request to the last (libcurl's easy
// handle on a stack of its own: a later request to the same server reuses the connection
// and, for FTP, the login).
class NetConnection {
 public:
  explicit NetConnection(const NetOptions& options);
  ~NetConnection();
  NetConnection(const NetConnection&) = delete;
  NetConnection& operator=(const NetConnection&) = delete;

  void SetProxyCredentials(bool use);

  // One HTTP request. headers runs once the reply's headers are in (status and
  // Content-Length, -1 when absent); sink takes the body in pieces of at most 2048 bytes.
  HttpResult Http(const HttpExchange& exchange, const std::function<void(int status, qint64 length)>& headers,
                  const NetSink& sink, const NetTick& tick);

  // FTP: the server's scheme is ftp; TLS is asked for and, when the server offers it,
  // verified; the login is sent as options, never in an address.
  void SetFtpServer(const QString& host, int port, const QString& user, const QString& password, bool passive);
  NetOutcome FtpLogin(const NetTick& tick);
  // Changes to the folder (one CWD with the whole text); "" is the login folder.
  NetOutcome FtpChangeDir(const QString& folder, const NetTick& tick);
  // One command on the control connection (MKD, DELE), relative to the current folder.
  NetOutcome FtpCommand(const QString& command, const NetTick& tick);
  // Stores a file in the current folder, binary (TYPE I) or ASCII (TYPE A).
  NetOutcome FtpPut(const QString& name, bool binary, const NetSource& source, const NetTick& tick);
  NetOutcome FtpGet(const QString& name, bool binary, const NetSink& sink, const NetTick& tick);

  // A HEAD request to the address: whether the server answered at all.
  NetOutcome Probe(const QString& url, const NetTick& tick);

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

// The percent-encoded form of a path for an address ("/" kept).
QByteArray UrlPath(const QString& path);

}  // namespace platform
