#pragma once
// The HTTP side of the transport: the session from the connection settings, the
// connection to one server, one HTTP/1.0 request and its reply. One request at a time;
// the handles live in online::state().
#include <QString>

#include "core/status.h"

namespace platform {
struct NetOutcome;
}

namespace online {

// The system's numbers for "no connection at all" and "the server's own text follows".
inline constexpr int kNoInternetError = 87;
inline constexpr int kExtendedError = 12003;
// libcurl's number for a time-out.
inline constexpr int kTimedOutError = 28;

inline const QString kServicePath = QStringLiteral("/v2013/servlet2013.asp");
inline const QString kFtpServletPath = QStringLiteral("/v2013/ftpservlet2013.asp");

// An information box with the text.
void Tell(const QString& text);
// The connection setting of that name, as stored.
QString Setting(const char* name);
// Runs between the pieces of a transfer: window events, then false once Cancel was pressed.
bool Tick();

// The address the connection check asks for.
QString ConnectionCheckAddress();
// The FTP-servlet host as an address of the web host's scheme.
QString FtpServletAddress();
// True for a host name or address with an optional numeric port, nothing else.
bool IsHostAndPort(const QString& text);

// Opens the session (after the connection check when "Check Connection" is "Y").
void CheckInternetConnection();
// Opens the connection to the host: kind "http" (host scheme://host[:port]) or "ftp"
// (host name, the pool's FTP port, logged in with user and password).
void ConnectInternet(const QString& user, const QString& password, const QString& host, const QString& kind);
void CloseInternetHandles();

QString HttpRequestInline(const QString& path, const QString& body, const QString& verb);
QString HttpRequest(const QString& path, const QString& body, const QString& verb);
// A request on the open connection (the chunked upload's).
QString HttpRequestOnConnection(const QString& path, const QString& body, const QString& verb);
QString execHttpPost(const QString& verb, const QString& path, const QString& body);

// "<BKRC=9996>" and the message, with every handle closed.
QString ExceptionReply(const QString& message);
// The message of a local failure: the sentence, two line breaks and the error tail.
QString FailureText(const QString& sentence, const core::Status& status);

// A server as the messages name it: "host, port n".
QString ServerText(const QString& host, int port);
// An unattended run waits on a server that was reached and then kept quiet only once: the
// run's later exchanges with it are not tried. NoteSilentServer records such a server (outside
// an unattended run it does nothing), IsSilentServer tells a later exchange, and
// NotTriedAgainText is what that exchange reports (server "" when the message names it apart).
void NoteSilentServer(const QString& server);
bool IsSilentServer(const QString& server);
QString NotTriedAgainText(const QString& server, int seconds);

// Remembers a transport failure's number and texts for LogInternetError.
void SetLastNetError(int number, const QString& systemText, const QString& serverReply = QString());
// Remembers a failed FTP exchange with the server (host, the pool's FTP port) for
// LogInternetError, under 87 when no server was reached, 12003 when it refused a command,
// else libcurl's number; in an unattended run a server that let it time out is not waited
// on again.
void SetLastFtpError(const platform::NetOutcome& out, const QString& host, const QString& file = QString());
// Reports the last FTP failure (SetLastFtpError) as LogInternetError does, in the words of
// its box: a server that could not be reached, or whose connection broke off, is named in the
// program's sentence with what happened; any other failure keeps the step's text. libcurl's
// text follows once, never its number; a command the server refused keeps its window.
void LogFtpError(const QString& stepText);

}  // namespace online
