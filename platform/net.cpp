#include "platform/net.h"

#include <curl/curl.h>

#include <sys/select.h>
#include <sys/socket.h>

#include <QUrl>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>

namespace platform {
namespace {

constexpr long kPieceSize = 2048;
// The longest wait for a socket or timer before the exchange runs again (as libcurl's own
// loop does): the progress callback, and with it Cancel, runs at least this often.
constexpr int kLongestWaitMs = 1000;

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsConnectFailure(CURLcode code) {
  return code == CURLE_COULDNT_RESOLVE_PROXY || code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_CONNECT;
}

}  // namespace

QByteArray UrlPath(const QString& path) { return QUrl::toPercentEncoding(path, "/"); }

struct NetConnection::Impl {
  NetOptions options;
  CURL* curl = nullptr;
  // The handle's stack: it holds the open connection (and the FTP login) between exchanges.
  CURLM* multi = nullptr;
  char error[CURL_ERROR_SIZE] = {};
  bool everConnected = false;

  // The running exchange.
  const NetTick* tick = nullptr;
  const NetSink* sink = nullptr;
  const NetSource* source = nullptr;
  const std::function<void(int, qint64)>* headers = nullptr;
  bool cancelled = false;
  // Silence once connected: no byte in either direction for the time-out ends the exchange
  // as a time-out. libcurl's low-speed check cannot do this: it averages the speed over the
  // last seconds, the request's own bytes included, so it fires seconds late after a posted
  // form, and early on a server that is slow but keeps sending.
  using Clock = std::chrono::steady_clock;
  Clock::time_point lastActivity;
  bool connected = false;
  bool idleTimedOut = false;
  curl_off_t seenDown = -1;
  curl_off_t seenUp = -1;
  bool headersReceived = false;
  int status = 0;
  QByteArray lastReply;
  bool ftp = false;

  // FTP server and the folder of the session.
  QByteArray ftpBase;  // "ftp://host:port/"
  QByteArray ftpDir;   // the current folder's path, ending in "/", or ""
  QString ftpUser;
  QString ftpPassword;
  bool passive = true;

  void Active() { lastActivity = Clock::now(); }

  Clock::duration IdleLimit() const { return std::chrono::seconds(std::max(1, options.TimeoutSeconds)); }

  // Whether the connection has been quiet too long. The silence counts from the connect
  // (until then the connect time-out rules), or from the start on a kept connection (a reused
  // connection shows no connect time).
  bool IdleTooLong(curl_off_t down, curl_off_t up) {
    if (!connected) {
      curl_off_t connectTime = 0;
      curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connectTime);
      if (connectTime <= 0) return false;
      connected = true;
      Active();
    }
    if (down != seenDown || up != seenUp) {
      seenDown = down;
      seenUp = up;
      Active();
    }
    return Clock::now() - lastActivity >= IdleLimit();
  }

  bool Tick() {
    if (cancelled) return false;
    if (tick && *tick && !(*tick)()) cancelled = true;
    return !cancelled;
  }

  static size_t OnWrite(char* data, size_t size, size_t count, void* self) {
    auto* d = static_cast<Impl*>(self);
    const size_t n = size * count;
    d->Active();
    if (d->sink && *d->sink && !(*d->sink)(QByteArray(data, qsizetype(n)))) {
      d->cancelled = true;
      return 0;
    }
    return n;
  }

  static size_t OnRead(char* buffer, size_t size, size_t count, void* self) {
    auto* d = static_cast<Impl*>(self);
    if (!d->source || !*d->source) return 0;
    const qint64 n = (*d->source)(buffer, qint64(size * count));
    if (n < 0) {
      d->cancelled = true;
      return CURL_READFUNC_ABORT;
    }
    return size_t(n);
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* d = static_cast<Impl*>(self);
    const size_t n = size * count;
    d->Active();
    const QByteArray line = QByteArray(data, qsizetype(n)).trimmed();
    if (d->ftp) {
      if (!line.isEmpty()) d->lastReply = line;
      return n;
    }
    if (line.startsWith("HTTP/")) {
      const QList<QByteArray> parts = line.split(' ');
      d->status = parts.size() > 1 ? parts[1].toInt() : 0;
    } else if (line.isEmpty() && d->status >= 200) {
      d->headersReceived = true;
      curl_off_t length = -1;
      curl_easy_getinfo(d->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
      if (d->headers && *d->headers) (*d->headers)(d->status, qint64(length));
    }
    return n;
  }

  static int OnProgress(void* self, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up) {
    auto* d = static_cast<Impl*>(self);
    if (!d->Tick()) return 1;
    if (d->IdleTooLong(down, up)) {
      d->idleTimedOut = true;
      return 1;
    }
    return 0;
  }

  // Options every exchange shares; the handle keeps its connection between exchanges.
  void Prepare(const NetTick& t) {
    curl_easy_reset(curl);
    error[0] = 0;
    tick = &t;
    sink = nullptr;
    source = nullptr;
    headers = nullptr;
    cancelled = false;
    connected = everConnected;
    idleTimedOut = false;
    seenDown = -1;
    seenUp = -1;
    Active();
    headersReceived = false;
    status = 0;
    lastReply.clear();
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Brackora Pro");
    const long seconds = std::max(1, options.TimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, seconds);
    // Also where libcurl waits for an FTP reply on its own (the goodbye of a closing session).
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
    curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, kPieceSize);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.CaFile.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, options.CaFile.toLocal8Bit().constData());
    switch (options.Access) {
      case NetAccess::System:
        break;
      case NetAccess::Direct:
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
        break;
      case NetAccess::Proxy:
        curl_easy_setopt(curl, CURLOPT_PROXY, options.Proxy.trimmed().toLocal8Bit().constData());
        break;
    }
    if (options.UseProxyCredentials) {
      curl_easy_setopt(curl, CURLOPT_PROXYAUTH, CURLAUTH_ANY);
      curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, options.ProxyUserName.trimmed().toLocal8Bit().constData());
      curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, options.ProxyPassword.trimmed().toLocal8Bit().constData());
    }
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Impl::OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Impl::OnWrite);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &Impl::OnRead);
    curl_easy_setopt(curl, CURLOPT_READDATA, this);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
  }

  void PrepareFtp(const NetTick& t) {
    Prepare(t);
    ftp = true;
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_USERNAME, ftpUser.toLocal8Bit().constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, ftpPassword.toLocal8Bit().constData());
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    curl_easy_setopt(curl, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
    if (!passive) curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
  }

  // Whether libcurl waits on one of its sockets now (false also for one past select's range).
  bool WaitsOnSocket() {
    fd_set read, write, except;
    FD_ZERO(&read);
    FD_ZERO(&write);
    FD_ZERO(&except);
    int highest = -1;
    return curl_multi_fdset(multi, &read, &write, &except, &highest) == CURLM_OK && highest >= 0;
  }

  // Runs the exchange to its end. Driven here rather than by curl_easy_perform: when a
  // passive-mode reply arrives together with the command that asked for it, libcurl is left
  // waiting on no socket (only on its far time-outs), and its own loop then sleeps a whole
  // second before it opens the data connection, in one file of every few of a run, or of
  // every one on a busy machine. Running again at once when it waits on no socket opens it
  // without that second.
  CURLcode Run() {
    if (!multi) return CURLE_FAILED_INIT;
    if (CURLMcode added = curl_multi_add_handle(multi, curl); added != CURLM_OK) {
      return added == CURLM_OUT_OF_MEMORY ? CURLE_OUT_OF_MEMORY : CURLE_FAILED_INIT;
    }
    CURLMcode problem = CURLM_OK;
    bool ranAgain = false;
    for (;;) {
      int running = 0;
      problem = curl_multi_perform(multi, &running);
      if (problem != CURLM_OK || running == 0) break;
      if (!ranAgain && !WaitsOnSocket()) {
        ranAgain = true;
        continue;
      }
      ranAgain = false;
      // Up to the sooner of libcurl's own timer, the end of the allowed silence and the
      // longest wait.
      int waitMs = kLongestWaitMs;
      if (connected) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(lastActivity + IdleLimit() - Clock::now());
        waitMs = int(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, kLongestWaitMs));
      }
      problem = curl_multi_poll(multi, nullptr, 0, waitMs, nullptr);
      if (problem != CURLM_OK) break;
    }
    CURLcode code = CURLE_OK;
    if (problem != CURLM_OK) {
      code = problem == CURLM_OUT_OF_MEMORY ? CURLE_OUT_OF_MEMORY : CURLE_BAD_FUNCTION_ARGUMENT;
    } else {
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == curl) code = message->data.result;
      }
    }
    // While the handle is on its stack, which knows its connection.
    if (ftp && (code == CURLE_OPERATION_TIMEDOUT || (idleTimedOut && !cancelled))) Drop();
    curl_multi_remove_handle(multi, curl);
    return code;
  }

  // A server that let an exchange time out is taken for gone: its connection is cut, so that
  // closing the session sends no goodbye and waits for no answer.
  void Drop() {
    curl_socket_t socket = CURL_SOCKET_BAD;
    if (curl_easy_getinfo(curl, CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK && socket != CURL_SOCKET_BAD) {
      shutdown(socket, SHUT_RDWR);
    }
  }

  NetOutcome Perform() {
    CURLcode code = Run();
    if (code == CURLE_ABORTED_BY_CALLBACK && idleTimedOut && !cancelled) {
      // Reported under libcurl's own number for a time-out, saying what was waited for.
      code = CURLE_OPERATION_TIMEDOUT;
      std::snprintf(error, sizeof error, "the server did not answer within %d seconds",
                    std::max(1, options.TimeoutSeconds));
    }
    NetOutcome out;
    out.Code = int(code);
    out.Cancelled = cancelled || code == CURLE_ABORTED_BY_CALLBACK;
    if (code != CURLE_OK) {
      out.Text = QString::fromLatin1(curl_easy_strerror(code));
      if (error[0]) out.Text += QStringLiteral(" (") + QString::fromLocal8Bit(error) + QLatin1Char(')');
    }
    long reply = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply);
    curl_off_t connectTime = 0;
    curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connectTime);
    if (connectTime > 0 || reply > 0) everConnected = true;
    out.Reached = !IsConnectFailure(code) && (everConnected || code != CURLE_OPERATION_TIMEDOUT);
    out.ServerCode = int(reply);
    out.ServerReply = QString::fromLatin1(lastReply);
    out.LoginDenied = code == CURLE_LOGIN_DENIED;
    return out;
  }
};

NetConnection::NetConnection(const NetOptions& options) : d_(std::make_unique<Impl>()) {
  GlobalInit();
  d_->options = options;
  d_->curl = curl_easy_init();
  d_->multi = curl_multi_init();
}

NetConnection::~NetConnection() {
  // The stack first: it closes the connection it keeps (an FTP session ends with QUIT).
  if (d_->multi) curl_multi_cleanup(d_->multi);
  if (d_->curl) curl_easy_cleanup(d_->curl);
}

void NetConnection::SetProxyCredentials(bool use) { d_->options.UseProxyCredentials = use; }

HttpResult NetConnection::Http(const HttpExchange& exchange, const std::function<void(int, qint64)>& headers,
                               const NetSink& sink, const NetTick& tick) {
  HttpResult result;
  if (!d_->curl || !d_->multi) {
    result.Outcome.Code = int(CURLE_FAILED_INIT);
    result.Outcome.Text = QString::fromLatin1(curl_easy_strerror(CURLE_FAILED_INIT));
    return result;
  }
  Impl& d = *d_;
  d.Prepare(tick);
  d.ftp = false;
  d.sink = &sink;
  d.headers = &headers;
  CURL* c = d.curl;
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  const QByteArray url = exchange.Url.toLatin1();
  curl_easy_setopt(c, CURLOPT_URL, url.constData());
  if (exchange.Http10) curl_easy_setopt(c, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0));
  if (exchange.Verb == "POST") {
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(exchange.Body.size()));
    curl_easy_setopt(c, CURLOPT_COPYPOSTFIELDS, exchange.Body.constData());
  } else if (exchange.Verb == "HEAD") {
    curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
  } else {
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  }
  curl_slist* list = nullptr;
  for (const QByteArray& h : exchange.Headers) list = curl_slist_append(list, h.constData());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, list);
  if (exchange.FollowRedirects) {
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, long(exchange.MaxRedirects));
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, exchange.RedirectProtocols.toLatin1().constData());
  }
  result.Outcome = d.Perform();
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, nullptr);
  curl_slist_free_all(list);
  long connectCode = 0;
  curl_easy_getinfo(c, CURLINFO_HTTP_CONNECTCODE, &connectCode);
  result.ProxyStatus = int(connectCode);
  result.Status = result.Outcome.ServerCode;
  result.HeadersReceived = d.headersReceived;
  return result;
}

NetOutcome NetConnection::Probe(const QString& url, const NetTick& tick) {
  HttpExchange e;
  e.Verb = "HEAD";
  e.Url = url;
  e.Http10 = false;
  return Http(e, {}, {}, tick).Outcome;
}

void NetConnection::SetFtpServer(const QString& host, int port, const QString& user, const QString& password,
                                 bool passive) {
  QString h = host.trimmed();
  if (h.contains(QLatin1Char(':')) && !h.startsWith(QLatin1Char('['))) h = QLatin1Char('[') + h + QLatin1Char(']');
  d_->ftpBase = "ftp://" + h.toLatin1() + ':' + QByteArray::number(port) + '/';
  d_->ftpDir.clear();
  d_->ftpUser = user;
  d_->ftpPassword = password;
  d_->passive = passive;
}

NetOutcome NetConnection::FtpLogin(const NetTick& tick) {
  d_->PrepareFtp(tick);
  curl_easy_setopt(d_->curl, CURLOPT_URL, d_->ftpBase.constData());
  curl_easy_setopt(d_->curl, CURLOPT_NOBODY, 1L);
  d_->ftpDir.clear();
  return d_->Perform();
}

NetOutcome NetConnection::FtpChangeDir(const QString& folder, const NetTick& tick) {
  const QByteArray dir = folder.isEmpty() ? QByteArray() : UrlPath(folder) + '/';
  d_->PrepareFtp(tick);
  const QByteArray url = d_->ftpBase + dir;
  curl_easy_setopt(d_->curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(d_->curl, CURLOPT_NOBODY, 1L);
  NetOutcome out = d_->Perform();
  if (out.ok()) d_->ftpDir = dir;
  return out;
}

NetOutcome NetConnection::FtpCommand(const QString& command, const NetTick& tick) {
  d_->PrepareFtp(tick);
  const QByteArray url = d_->ftpBase + d_->ftpDir;
  curl_easy_setopt(d_->curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(d_->curl, CURLOPT_NOBODY, 1L);
  curl_slist* quote = curl_slist_append(nullptr, command.toLatin1().constData());
  curl_easy_setopt(d_->curl, CURLOPT_QUOTE, quote);
  NetOutcome out = d_->Perform();
  curl_easy_setopt(d_->curl, CURLOPT_QUOTE, nullptr);
  curl_slist_free_all(quote);
  return out;
}

NetOutcome NetConnection::FtpPut(const QString& name, bool binary, const NetSource& source, const NetTick& tick) {
  d_->PrepareFtp(tick);
  d_->source = &source;
  const QByteArray url = d_->ftpBase + d_->ftpDir + UrlPath(name);
  curl_easy_setopt(d_->curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(d_->curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(d_->curl, CURLOPT_TRANSFERTEXT, binary ? 0L : 1L);
  return d_->Perform();
}

NetOutcome NetConnection::FtpGet(const QString& name, bool binary, const NetSink& sink, const NetTick& tick) {
  d_->PrepareFtp(tick);
  d_->sink = &sink;
  const QByteArray url = d_->ftpBase + d_->ftpDir + UrlPath(name);
  curl_easy_setopt(d_->curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(d_->curl, CURLOPT_TRANSFERTEXT, binary ? 0L : 1L);
  return d_->Perform();
}

}  // namespace platform
