/*
 * Carries the program's HTTP requests, and opens its FTP logins, over one connection kept in the
 * shared state(). HttpRequest runs the full sequence: CheckInternetConnection opens the session,
 * ConnectInternet needs that session, execHttpPost does the exchange and CloseInternetHandles ends
 * it. Code that sends several requests on one connection calls the opening and closing steps
 * itself. A transport failure is stored in LastError, logged, and returned as a tagged reply in
 * place of the server's text, so callers look at the return code. Cancel is noticed through
 * RequestCancelled, between the pieces of a transfer and once more at the end.
 */
#include "online/transport.h"

#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <iterator>
#include <utility>

#include "core/codec.h"
#include "core/feedback.h"
#include "core/settings.h"
#include "core/state.h"
#include "online/formbody.h"
#include "online/replies.h"
#include "online/request.h"
#include "online/state.h"
#include "platform/net.h"
#include "pool/state.h"

namespace online {
namespace {

const QString kFirewallText = QStringLiteral(
    "Could not connect to server.  Please make sure you do not have an internet firewall program that blocking "
    "access to the internet.");
const QString kNoConnectionText = QStringLiteral("Internet connection not found.  Connect to the Internet and try again.");

QString SessionProxyUser() { return Setting("ProxyUserName").trimmed(); }

// The cast keeps the low 16 bits, so the result lies between 0 and 65535 whatever the pool has
// stored.
int FtpPort() { return quint16(pool::state().Setup.Int(u"FTPPort")); }

// The server of an address ("scheme://host[:port]") as the messages name it.
QString ServerOfAddress(const QString& address) {
  const QUrl url(address);
  return ServerText(url.host(), url.port(url.scheme() == QLatin1String("http") ? 80 : 443));
}

// "host:port" of an address, as it is written in one.
QString Authority(const QString& address) { return QUrl(address).authority(); }

// The settings are read afresh on each call, so a changed preference applies from the next
// connection on.
platform::NetOptions SessionOptions() {
  platform::NetOptions o;
  const QString access = Setting("Access Type");
  // Any stored value other than "1" or "2", a blank included, means the system's own proxy
  // settings.
  o.Access = access == QLatin1String("1")   ? platform::NetAccess::Direct
             : access == QLatin1String("2") ? platform::NetAccess::Proxy
                                             : platform::NetAccess::System;
  o.Proxy = Setting("Proxy").trimmed();
  o.ProxyUserName = Setting("ProxyUserName").trimmed();
  o.ProxyPassword = Setting("ProxyPassword").trimmed();
  bool ok = false;
  const int timeout = Setting("Timeout").trimmed().toInt(&ok);
  // Text that is not a number, or a number below 1, gives 60 seconds, and large values stop at
  // 999: "0" becomes 60 and "5000" becomes 999.
  o.TimeoutSeconds = ok && timeout >= 1 ? std::min(timeout, 999) : 60;
  o.CaFile = qEnvironmentVariable("BRACKORA_TEST_CA_FILE");
  return o;
}

int TimeoutSeconds() { return SessionOptions().TimeoutSeconds; }

// libcurl's text once: a detail that only repeats it with the server (which the box names
// on its own line) is left out ("Couldn't connect to server (Failed to connect to ...:
// Couldn't connect to server)").
QString LibraryText(const QString& text) {
  const qsizetype open = text.indexOf(QStringLiteral(" ("));
  // Zero is refused along with "not found": a text that starts with the bracket has an empty
  // summary, which every detail would contain, and the whole text would be lost.
  if (open <= 0 || !text.endsWith(QLatin1Char(')'))) return text;
  const QString summary = text.left(open);
  return text.mid(open + 2).contains(summary, Qt::CaseInsensitive) ? summary : text;
}

// Reached is tested first, so a failure before any server was reached becomes 87 whatever Code
// holds. Only a failure that is not a refusal keeps libcurl's number.
int NetNumber(const platform::NetOutcome& out) {
  if (!out.Reached) return kNoInternetError;
  return out.Refused() ? kExtendedError : out.Code;
}

// The sentence for a reply that stopped before its end.
QString UnfinishedReplyText(const QString& address, const platform::NetOutcome& out, qint64 received, qint64 length) {
  // A length of 0 means the server announced none, so the text reads "512 bytes" rather than "512
  // of 2048 bytes".
  const QString got = length > 0 ? QStringLiteral("%1 of %2 bytes").arg(received).arg(length)
                                 : QStringLiteral("%1 bytes").arg(received);
  const QString why = out.Code == kTimedOutError
                          ? QStringLiteral("nothing more arrived within %1 seconds").arg(TimeoutSeconds())
                          : QStringLiteral("the connection closed");
  return QStringLiteral("The transfer from ") + Authority(address) + QStringLiteral(" stopped after ") + got +
         QStringLiteral(": ") + why + QLatin1Char('.');
}

// A web host written without "://" counts as https. Send also passes this scheme as the one that
// redirects may use, so a GET to an https site is not led on to plain http.
QString Scheme() {
  const QString host = core::ProductWebHost();
  const qsizetype at = host.indexOf(QStringLiteral("://"));
  return at < 0 ? QStringLiteral("https") : host.left(at);
}

// Nothing is put between the prefix and the body, so the separator must come with the body.
QString WithPrefix(const QString& body) { return QStringLiteral("Valid=TRUE&Version=2013") + body; }

// The pointer is made normal while the box waits and goes back to the hourglass after either
// answer, because the request is still running. Only Yes returns true.
bool AskToContinue() {
  core::SetMousePointer(core::POINTER_DEFAULT);
  const int answer = core::AskQuestion(
      QStringLiteral("We failed trying to attempt an internet connection.  Make sure you are connected to the internet."
                     "\n\nContinue anyway?\n\n(If you prefer to not have the program check your connection first, "
                     "you can turn this option off by selecting the View menu, then Preferences.  On the Preferences "
                     "window select the Connection tab and uncheck the Check For Connection property.)"),
      core::MB_YESNO + core::MB_ICONQUESTION, QStringLiteral("Internet Connection"), 0);
  core::SetMousePointer(core::POINTER_HOURGLASS);
  return answer == core::IDYES;
}

// One exchange on the open connection; the reply text, or an empty optional and the
// outcome on a failure before the reply's headers came in.
struct Exchange {
  platform::HttpResult Result;
  QByteArray Body;
  bool Discarded = false;
};

// The headers callback stores the status that the sink reads later, which is how the sink knows
// whether the pieces belong to a real reply or to a proxy's 407 page. Both callbacks refer to
// locals of this function, so they must not be kept beyond the Http call.
Exchange Send(const QString& verb, const QString& url, const QByteArray& data) {
  State& s = state();
  platform::HttpExchange e;
  e.Verb = verb.toLatin1();
  e.Url = url;
  e.Body = data;
  e.Headers = {"Accept-Language: en", "Connection: Keep-Alive", "Pragma: no-cache"};
  if (verb == QLatin1String("POST")) e.Headers << "Content-Type: application/x-www-form-urlencoded";
  // Only a GET follows redirects. A POST may carry a password in its body and stays with the
  // address it was sent to.
  e.FollowRedirects = verb == QLatin1String("GET");
  e.RedirectProtocols = Scheme();
  Exchange x;
  int status = 0;
  const auto headers = [&](int code, qint64 length) {
    status = code;
    // An unknown length arrives as a negative number and is stored as 0, which the progress code
    // below and UnfinishedReplyText read as "not known".
    s.ReplyLength = std::max<qint64>(0, length);
    // A 407 is the proxy asking for credentials. The status text is left alone, because
    // execHttpPost may send the request again.
    if (code == 407) return;
    SetTransferStatus(QStringLiteral("Ready"));
    // The reply body's read: progress by the bytes read when the length is known.
    if (!s.SendingData && !s.NoStatusWindow) {
      if (s.ReplyLength > 0) StartTransferProgress(s.ReplyLength, QStringLiteral("Retrieving..."));
      else SetTransferStatus(QStringLiteral("Retrieving..."));
    }
  };
  qint64 read = 0;
  const auto sink = [&](const QByteArray& piece) {
    // The proxy's page must not end up in Body, where it would pass for the server's reply.
    // Returning true lets the exchange run to its end.
    if (status == 407) {
      x.Discarded = true;
      return true;
    }
    x.Body += piece;
    read += piece.size();
    // The count is capped because more bytes may arrive than the server announced.
    if (!s.SendingData && !s.NoStatusWindow && s.ReplyLength > 0) SetTransferProgress(std::min(read, s.ReplyLength));
    DoEvents();
    // False stops the transfer. DoEvents comes first so that a Cancel pressed during this piece is
    // already seen here.
    return !s.RequestCancelled;
  };
  x.Result = s.ConnectionHandle->Http(e, headers, sink, &Tick);
  return x;
}

}  // namespace

void Tell(const QString& text) { core::ShowMessage(text, core::kInfo, core::kMessageTitle); }

QString Setting(const char* name) { return core::AppSettings().Value(QString::fromLatin1(name)); }

bool Tick() {
  DoEvents();
  return !state().RequestCancelled;
}

QString ConnectionCheckAddress() {
  const QString test = qEnvironmentVariable("BRACKORA_TEST_CONNECTION_CHECK");
  return test.isEmpty() ? core::kMakerWebSite + QLatin1Char('/') : test;
}

QString FtpServletAddress() { return Scheme() + QStringLiteral("://") + state().FtpServletHost.trimmed(); }

bool IsHostAndPort(const QString& text) {
  // Each name part has 1 to 63 characters (1 + 61 + 1) and neither starts nor ends with a hyphen;
  // the other branch takes an IPv6 address in square brackets. The port is the only capturing
  // group, hence captured(1) below.
  static const QRegularExpression kHost(QStringLiteral(
      "^(?:[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*"
      "|\\[[0-9A-Fa-f:.]+\\])(?::([0-9]{1,5}))?$"));
  const QRegularExpressionMatch m = kHost.match(text.trimmed());
  if (!m.hasMatch()) return false;
  // The pattern lets five digits through, so "host:70000" matches and is refused only here. An
  // empty capture means that no port was given.
  return m.captured(1).isEmpty() || m.captured(1).toInt() <= 65535;
}

QString ServerText(const QString& host, int port) {
  return host.trimmed() + QStringLiteral(", port ") + QString::number(port);
}

// Servers are compared by their exact text, so callers of this and of IsSilentServer must both
// build it with ServerText.
void NoteSilentServer(const QString& server) {
  QStringList& silent = state().SilentServers;
  if (core::IsUnattended() && !silent.contains(server)) silent << server;
}

bool IsSilentServer(const QString& server) { return core::IsUnattended() && state().SilentServers.contains(server); }

QString NotTriedAgainText(const QString& server, int seconds) {
  return QStringLiteral("Not tried again: the server%1 did not answer within %2 seconds earlier in this run.")
      .arg(server.isEmpty() ? QString() : QLatin1Char(' ') + server)
      .arg(seconds);
}

void SetLastNetError(int number, const QString& systemText, const QString& serverReply) {
  // The whole record is replaced, so nothing of an earlier failure survives. Server, File and
  // LoginRefused must therefore be set after this call, as the callers here do.
  state().LastError = {number, systemText, serverReply, QString(), QString()};
}

void SetLastFtpError(const platform::NetOutcome& out, const QString& host, const QString& file) {
  State& s = state();
  SetLastNetError(NetNumber(out), LibraryText(out.Text), out.ServerReply);
  s.LastError.Server = ServerText(host, FtpPort());
  s.LastError.File = file;
  // A server that was never reached is not recorded; only one that accepted the connection and
  // then timed out is.
  if (out.Reached && out.Code == kTimedOutError) NoteSilentServer(s.LastError.Server);
}

void LogFtpError(const QString& stepText) {
  NetError& e = state().LastError;
  // libcurl's numbers for a connection that closed in the middle of an exchange.
  static constexpr int kConnectionLost[] = {18, 52, 55, 56};
  const bool lost = std::find(std::begin(kConnectionLost), std::end(kConnectionLost), e.Number) != std::end(kConnectionLost);
  const bool unreachable = e.Number == kNoInternetError && !e.SystemText.isEmpty();
  // A time-out (28) is in neither group, so it keeps the step's text. Only 12003 and 87 are passed
  // on as numbers; for the others 0 stands in, which keeps libcurl's numbers out of the box.
  if (e.Server.isEmpty() || (!unreachable && !lost)) {
    LogInternetError(e.Number == kExtendedError || e.Number == kNoInternetError ? e.Number : 0, stepText);
    return;
  }
  // The sentence names the server; the particulars keep the file and libcurl's text.
  const QString server = std::exchange(e.Server, QString());
  LogInternetError(0, unreachable
                          ? QStringLiteral("The FTP server ") + server + QStringLiteral(" could not be reached.")
                          : QStringLiteral("The connection to the FTP server ") + server + QStringLiteral(" broke off."));
}

void CheckInternetConnection() {
  State& s = state();
  // Clearing both first ties whatever is in LastError afterwards to this request. If the user
  // declines to continue, SessionOpen stays false, ConnectInternet does nothing, and execHttpPost
  // reports the number stored here.
  s.SessionOpen = false;
  s.LastError = {};
  if (core::AppSettings().Value(QStringLiteral("Check Connection")) == QLatin1String("Y")) {
    // Dial-up has no meaning here: the attempt to connect always succeeds.
    SetTransferStatus(QStringLiteral("Attempting connection..."));
    SetTransferStatus(QStringLiteral("Checking connection..."));
    platform::NetConnection probe(SessionOptions());
    const platform::NetOutcome out = probe.Probe(ConnectionCheckAddress(), &Tick);
    // A cancelled check asks no question and goes on; execHttpPost turns the cancel into its
    // reply.
    if (!out.ok() && !out.Cancelled && !AskToContinue()) {
      SetLastNetError(kNoInternetError, out.Text);
      return;
    }
  }
  SetTransferStatus(QStringLiteral("Opening connection..."));
  s.SessionOpen = true;
}

void ConnectInternet(const QString& user, const QString& password, const QString& host, const QString& kind) {
  State& s = state();
  // Without a session, or with a connection already open, nothing happens and LastError is kept.
  // An open connection is not exchanged for one to another host; it has to be closed first.
  if (!s.SessionOpen || s.ServerConnected) return;
  SetTransferStatus(QStringLiteral("Connecting to server..."));
  auto connection = std::make_unique<platform::NetConnection>(SessionOptions());
  if (kind == QLatin1String("ftp")) {
    const int port = FtpPort();
    // Asked before the login, because the login is what would wait out the time-out again. The
    // text leaves the server's name out, since LastError.Server supplies it.
    if (IsSilentServer(ServerText(host, port))) {
      SetLastNetError(kTimedOutError, NotTriedAgainText(QString(), TimeoutSeconds()));
      s.LastError.Server = ServerText(host, port);
      return;
    }
    // Every value but "A" selects passive mode.
    const bool passive = core::AppSettings().Value(QStringLiteral("FTP Session")) != QLatin1String("A");
    connection->SetFtpServer(host, port, user, password, passive);
    const platform::NetOutcome out = connection->FtpLogin(&Tick);
    // Returning here destroys the new connection and leaves ServerConnected false. LoginRefused is
    // set last because SetLastFtpError replaces the record.
    if (!out.ok()) {
      SetLastFtpError(out, host);
      s.LastError.LoginRefused = out.LoginDenied;
      return;
    }
  }
  // The state changes only once the connection is ready, so ServerConnected means that the handle
  // is there. For "http" the host has not been contacted yet; a dead server first shows in Send.
  s.ConnectionHandle = std::move(connection);
  s.ConnectionKind = kind;
  s.ConnectionHost = host;
  s.ServerConnected = true;
}

// LastError and the list of silent servers are left alone, so a failure can still be reported
// after closing. ConnectionKind and ConnectionHost also keep their old values and count only while
// ServerConnected is true.
void CloseInternetHandles() {
  State& s = state();
  s.ConnectionHandle.reset();
  s.ServerConnected = false;
  s.SessionOpen = false;
  s.FtpFileOpen = false;
}

QString HttpRequestInline(const QString& path, const QString& body, const QString& verb) {
  State& s = state();
  // These flags are not put back afterwards, so code that wants the status window must set its
  // own, as PostFileById does.
  s.NoStatusWindow = true;
  s.SendingData = false;
  s.KeepStatusText = false;
  return HttpRequest(path, body, verb);
}

// To be called with no connection open: ConnectInternet would keep the existing one, and the
// closing step would then end it for its owner.
QString HttpRequest(const QString& path, const QString& body, const QString& verb) {
  const bool servlet = path == kFtpServletPath;
  const QString sent = path == kServicePath || servlet ? WithPrefix(body) : body;
  CheckInternetConnection();
  ConnectInternet(QString(), QString(), servlet ? FtpServletAddress() : core::ProductWebHost(), QStringLiteral("http"));
  // The connection is not checked first, because execHttpPost notices a missing one and builds the
  // failure reply itself.
  const QString reply = execHttpPost(verb, path, sent);
  CloseInternetHandles();
  return reply;
}

QString HttpRequestOnConnection(const QString& path, const QString& body, const QString& verb) {
  // The caller opens the connection before and closes it after; without one the reply is the
  // RC_NO_CONNECTION tag.
  return execHttpPost(verb, path, path == kServicePath ? WithPrefix(body) : body);
}

// Despite its name it sends whichever verb it is given. Its result is either the server's text or
// a tag for cancel or failure.
QString execHttpPost(const QString& verb, const QString& path, const QString& body) {
  State& s = state();
  QString reply;
  if (!s.ServerConnected || s.ConnectionKind != QLatin1String("http")) {
    LogInternetError(s.LastError.Number ? s.LastError.Number : kNoInternetError, kNoConnectionText);
    reply = Tag(RC_NO_CONNECTION);
  } else {
    // A password never travels in an address.
    const QString how = verb == QLatin1String("GET") && BodyHasPassword(body) ? QStringLiteral("POST") : verb;
    const QByteArray data = core::ToAnsi(body);
    QString url = s.ConnectionHost + QString::fromLatin1(platform::UrlPath(path));
    if (how == QLatin1String("GET")) url += QLatin1Char('?') + QString::fromLatin1(data.trimmed());
    SetTransferStatus(s.SendingData ? QStringLiteral("Sending...") : QStringLiteral("Requesting page..."));
    Exchange x = Send(how, url, how == QLatin1String("POST") ? data : QByteArray());
    const auto& r = x.Result;
    // The proxy's demand can show up as the status of the reply or as the proxy's own status, so
    // both are looked at.
    const bool askedForCredentials = r.Status == 407 || r.ProxyStatus == 407;
    // The request is repeated once, and only when a proxy user is configured, so wrong credentials
    // cannot cause a loop.
    if (askedForCredentials && !SessionProxyUser().isEmpty() && s.ConnectionHandle) {
      s.ConnectionHandle->SetProxyCredentials(true);
      x = Send(how, url, how == QLatin1String("POST") ? data : QByteArray());
    }
    // Taken after the possible repeat, so the checks below judge the last exchange.
    const platform::NetOutcome& out = x.Result.Outcome;
    // Cancel is tested before the failures, since a transfer stopped by the user would otherwise
    // be reported as a broken connection.
    if (out.Cancelled || s.RequestCancelled) {
      reply = Tag(RC_CANCELLED);
    } else if (!out.ok() && (!x.Result.HeadersReceived || (x.Result.Status >= 300 && x.Result.Status < 400))) {
      // Nothing came back, or a redirect that may not be followed.
      // The boxes give the program's sentence, the server and libcurl's text, never its number.
      if (out.Reached && out.Code == kTimedOutError) {
        // Connected, and then the server kept quiet: no firewall is to blame, and the sentence
        // says all the system would.
        SetLastNetError(out.Code, QString());
        LogInternetError(0, QStringLiteral("The server ") + Authority(s.ConnectionHost) +
                                QStringLiteral(" did not answer within %1 seconds.").arg(TimeoutSeconds()));
      } else {
        // SetLastNetError wipes the server's name, so the name is filled in on the next line,
        // before the report is made.
        SetLastNetError(out.Reached ? out.Code : kNoInternetError, LibraryText(out.Text));
        s.LastError.Server = ServerOfAddress(s.ConnectionHost);
        LogInternetError(out.Reached ? 0 : kNoInternetError, kFirewallText);
      }
      reply = Tag(RC_NO_CONNECTION);
    } else if (!out.ok()) {
      // A reply that stopped short is no reply: what came of it is never taken for the whole.
      SetLastNetError(out.Code, out.Code == kTimedOutError ? QString() : LibraryText(out.Text));
      LogInternetError(0, UnfinishedReplyText(s.ConnectionHost, out, x.Body.size(), s.ReplyLength));
      reply = Tag(RC_NO_CONNECTION);
    } else {
      // The HTTP status is not examined here, so callers have to judge the reply by its content.
      reply = core::FromAnsi(x.Body);
    }
  }
  DoEvents();
  // DoEvents may just have handled a late Cancel, which then replaces even a complete reply.
  if (s.RequestCancelled) reply = Tag(RC_CANCELLED);
  return reply;
}

QString ExceptionReply(const QString& message) {
  CloseInternetHandles();
  return Tag(RC_EXCEPTION) + message;
}

QString FailureText(const QString& sentence, const core::Status& status) {
  return sentence + QStringLiteral("\n\n") + core::ErrorTail(status);
}

}  // namespace online
