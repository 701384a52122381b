#pragma once
// Test peers on loopback, each started by the test that uses it and stopped at its end:
// the hosted-service stand-in (HTTP or HTTPS) and an FTP server (plain or offering TLS),
// both Python programs under tests/support/peers, a throw-away certificate authority, and
// the MariaDB server of tests/support/dbpeer.h.
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <sys/types.h>

#include <memory>
#include <vector>

#include "platform/net.h"
#include "tests/support/dbpeer.h"
#include "tests/support/support.h"

namespace testsupport {

// A certificate authority made for one test, and a server certificate it signed for
// 127.0.0.1 and localhost. Empty paths when openssl failed (the test then fails).
struct TestCa {
  QString CaFile;
  QString CertFile;
  QString KeyFile;
};
TestCa MakeTestCa(const QString& folder);

// A peer program; stopped when destroyed.
class PeerProcess {
 public:
  ~PeerProcess();
  // Starts the script with its arguments and waits for its "PORT n" line.
  bool Start(const QString& script, const QStringList& arguments);
  int Port() const { return port_; }
  // Ends the program now.
  void Stop();

 private:
  std::unique_ptr<QProcess> process_;
  int port_ = 0;
};

// One request as the stand-in logged it.
struct LoggedRequest {
  QString Verb;
  QString Path;
  QString Raw;   // the request line's target
  QString Body;  // POST: the body; GET: the query
  QJsonObject Headers;
};

// The hosted-service stand-in. With tls it serves HTTPS with a certificate of a fresh
// test CA. The program is pointed at it (BRACKORA_TEST_WEB_HOST, BRACKORA_TEST_CA_FILE,
// BRACKORA_TEST_CONNECTION_CHECK) and the environment's proxies are cleared.
class HostedPeer {
 public:
  explicit HostedPeer(bool tls = true);
  bool Started() const { return process_.Port() > 0; }
  int Port() const { return process_.Port(); }
  QString Address() const;      // scheme://127.0.0.1:port
  QString HostAndPort() const;  // 127.0.0.1:port
  QString Folder() const { return dir_.path(); }
  const TestCa& Ca() const { return ca_; }

  // Replaces config.json (the replies by Action and the service's state).
  void Configure(const QJsonObject& config);
  // Queues replies that go before everything else, one per request.
  void Script(const QJsonArray& replies);
  std::vector<LoggedRequest> Requests() const;
  // The file an upload assembled, "" when none.
  QByteArray Uploaded(const QString& name) const;
  // A file the stand-in serves by GET at the path ("/download/...").
  void PutSiteFile(const QString& path, const QByteArray& bytes);
  // The store of the players' entries (entries.json), and what the requests left in it.
  void PutEntries(const QJsonObject& store);
  QJsonObject Entries() const;
  // The entry names of the last package the stand-in unzipped.
  QStringList Unzipped() const;

 private:
  TempDir dir_;
  TestCa ca_;
  PeerProcess process_;
  bool tls_;
};

// The FTP server over a root folder of its own. refuse: a STOR of that file name is
// answered 550; freeze: a STOR of that name stops the whole server, unanswered, until the
// peer ends.
class FtpPeer {
 public:
  FtpPeer(const QString& user, const QString& password, bool tls = false, const QString& refuse = QString(),
          const TestCa* ca = nullptr, const QString& freeze = QString());
  bool Started() const { return process_.Port() > 0; }
  int Port() const { return process_.Port(); }
  QString Root() const { return dir_.file(QStringLiteral("root")); }
  QStringList Commands() const;
  const TestCa& Ca() const { return ca_; }
  // When the server froze; invalid while it has not.
  QDateTime FrozenAt() const;
  // Kills the server: its connections close, later ones are refused.
  void Stop() { process_.Stop(); }

 private:
  TempDir dir_;
  TestCa ca_;
  PeerProcess process_;
};

// The text of every file under the folder (logs the program wrote), for secret checks.
QByteArray AllFileBytes(const QString& folder);

}  // namespace testsupport

namespace testsupport {

// An SMTP server that keeps every message it receives (tests/support/peers/smtp.py). With
// TLS the program is pointed at its CA (BRACKORA_TEST_CA_FILE).
class SmtpPeer {
 public:
  struct Options {
    QString User, Password;  // AUTH required with this account
    enum Kind { NoTls, StartTls, ImplicitTls };
    Kind Tls = NoTls;
    const TestCa* Ca = nullptr;  // the certificate's CA (a fresh one when none)
    QString Refuse;              // a recipient answered with 550
    QString PopAccount;          // "user:password": POP-before-SMTP required
    int FreezeAfter = 0;         // the server stops answering once this message's QUIT is answered
    int DropInMessage = 0;       // the connection of this message is dropped after its first line
  };
  SmtpPeer();
  explicit SmtpPeer(const Options& options);
  bool Started() const { return process_.Port() > 0; }
  int Port() const { return process_.Port(); }
  int PopPort() const;
  const TestCa& Ca() const { return ca_; }
  // Stops the server: later connections are refused.
  void Stop() { process_.Stop(); }
  // When the server froze (Options::FreezeAfter); invalid while it has not.
  QDateTime FrozenAt() const;
  struct Mail {
    QString From;
    QStringList To;  // the envelope's recipients
    QString Data;    // headers and body as received
    int Connection = 0;  // 1 for the first connection, ...
    bool Tls = false;
  };
  // The messages received so far, in order.
  std::vector<Mail> Mails() const;
  struct Auth {
    QString User;
    bool Tls = false;
    bool Ok = false;
  };
  struct Connection {
    bool Tls = false;
    std::vector<Auth> Logins;
  };
  std::vector<Connection> Connections() const;
  // The POP logins: "user ok" or "user refused".
  QStringList PopLogins() const;

 private:
  TempDir dir_;
  TestCa ca_;
  PeerProcess process_;
};

// One HTTP exchange through libcurl, straight to the server: the reply's status (-1 when no
// reply came) and its body.
std::pair<int, QByteArray> HttpReply(const platform::HttpExchange& exchange);

// lighttpd on 127.0.0.1 serving a document root, running "*.pl" files through perl as CGI
// programs. Where lighttpd is not installed, Started() is false and Why() says so.
class WebServerPeer {
 public:
  // environment: NAME=VALUE pairs the CGI programs receive; settings: lines added to the
  // server's configuration as an organiser would add them.
  explicit WebServerPeer(const QString& documentRoot, const QStringList& environment = {}, const QString& settings = {});
  ~WebServerPeer();
  bool Started() const { return port_ > 0; }
  const QString& Why() const { return why_; }
  int Port() const { return port_; }
  // http://127.0.0.1:port + path ("/cgi-bin/pickentry.pl").
  QString Url(const QString& path) const;
  // What the server logged (CGI programs' error output among it).
  QString ErrorLog() const;
  // A GET of the path: the status (-1 when no reply came) and the body.
  std::pair<int, QByteArray> Get(const QString& path) const;

 private:
  TempDir dir_;
  std::unique_ptr<QProcess> process_;
  int port_ = 0;
  QString why_;
};

}  // namespace testsupport

namespace testsupport {

// A CUPS scheduler of the test program's own (Debian's cupsd, run as the test's user) on
// 127.0.0.1: its configuration, spool and logs in a temporary folder, each queue writing what
// it prints into a file there. Started at the first call and kept for the test program; the
// program's printing (and the CUPS commands) reach it through CUPS_SERVER. Where cupsd or
// its commands are not installed, Started() is false and Why() says so.
class PrintServerPeer {
 public:
  static PrintServerPeer& Shared();
  ~PrintServerPeer();
  bool Started() const { return port_ > 0; }
  const QString& Why() const { return why_; }

  // A queue, accepting jobs, whose jobs' output lands in OutputFile(name). genericPdf: the
  // Generic PDF Printer driver of cups-filters, whose printable area leaves a border and whose
  // filters lay each page on the job's paper; otherwise a raw queue that keeps the job's file
  // as it came. An earlier queue of the name and its output are replaced. "" or why not.
  QString AddQueue(const QString& name, bool genericPdf = true);
  QString SetDefault(const QString& name);
  // AddQueue, made the default printer.
  QString AddDefaultQueue(const QString& name);
  QString Reject(const QString& name);  // as cupsreject: the queue refuses new jobs
  QString Delete(const QString& name);
  QString OutputFile(const QString& name) const;
  // The numbers of the jobs the queue was given, oldest first.
  QList<int> Jobs(const QString& name) const;
  // The job's attributes (name = value, as ipptool shows them) once it has ended; "job-state"
  // is "completed" for a job printed whole.
  QMap<QString, QString> EndedJob(int job) const;
  // The queue's job once it ended, when it was given exactly one; nothing otherwise.
  QMap<QString, QString> OnlyJob(const QString& name) const;
  // The scheduler's log.
  QString Log() const;

 private:
  PrintServerPeer();
  QString Run(const QString& program, const QStringList& arguments, QString* output = nullptr) const;

  TempDir dir_;
  pid_t pid_ = 0;  // cupsd, a child of the test program's own that ends with it
  int port_ = 0;
  QString why_;
};

}  // namespace testsupport
