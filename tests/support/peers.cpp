#include "tests/support/peers.h"
#include "tests/support/support.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>
#include <dlfcn.h>
#include <sys/prctl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

namespace testsupport {
namespace {

QString PeerScript(const QString& name) {
  return testsupport::SourceDir() + QStringLiteral("/tests/support/peers/") + name;
}

// Runs in the given folder, so the bare file names in the arguments land there. A program that
// can't be started, runs past 30 seconds, crashes or exits with a nonzero code counts as failed.
bool RunOpenssl(const QString& folder, const QStringList& arguments) {
  QProcess p;
  p.setWorkingDirectory(folder);
  p.start(QStringLiteral("openssl"), arguments);
  return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The text is written beside the target and then renamed onto it, so a running peer doesn't read a
// half-written file. The old file has to be removed first because QFile::rename refuses to
// overwrite; for that moment the file is absent.
void WriteJson(const QString& path, const QJsonDocument& doc) {
  QFile f(path + QStringLiteral(".tmp"));
  if (f.open(QIODevice::WriteOnly)) f.write(doc.toJson(QJsonDocument::Compact));
  f.close();
  QFile::remove(path);
  QFile::rename(path + QStringLiteral(".tmp"), path);
}

// libcurl and other clients take their proxy from these variables, in lower or upper case, and a
// proxy would draw requests away from the loopback peer. The change holds for the whole test
// program and isn't undone.
void ClearProxies() {
  for (const char* name : {"http_proxy", "https_proxy", "ftp_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY",
                           "FTP_PROXY", "ALL_PROXY"}) {
    qunsetenv(name);
  }
}

}  // namespace

TestCa MakeTestCa(const QString& folder) {
  const QString curve = QStringLiteral("ec_paramgen_curve:prime256v1");
  TestCa ca;
  QFile ext(folder + QStringLiteral("/server.ext"));
  if (!ext.open(QIODevice::WriteOnly)) return ca;
  ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
            "keyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n");
  ext.close();
  // The order matters: the authority's key and certificate come first, then the server's key and
  // signing request, then the signing that needs both. The chain stops at the first step that
  // fails, and the caller then gets three empty paths. Both certificates last two days, and -nodes
  // leaves the keys without a passphrase so that a server can load them unattended.
  const bool made =
      RunOpenssl(folder, {"req", "-x509", "-newkey", "ec", "-pkeyopt", curve, "-nodes", "-keyout", "ca.key", "-out",
                          "ca.pem", "-days", "2", "-subj", "/CN=Brackora Test CA"}) &&
      RunOpenssl(folder, {"req", "-newkey", "ec", "-pkeyopt", curve, "-nodes", "-keyout", "server.key", "-out",
                          "server.csr", "-subj", "/CN=127.0.0.1"}) &&
      RunOpenssl(folder, {"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                          "-out", "server.pem", "-days", "2", "-extfile", "server.ext"});
  if (!made) return ca;
  ca.CaFile = folder + QStringLiteral("/ca.pem");
  ca.CertFile = folder + QStringLiteral("/server.pem");
  ca.KeyFile = folder + QStringLiteral("/server.key");
  return ca;
}

PeerProcess::~PeerProcess() { Stop(); }

// May be called again, or before a start, because the process pointer is empty then. The program
// is killed rather than asked to end, which also works on a server that has stopped answering.
// port_ keeps its value, so Started() tells that the peer came up, not that it still runs.
void PeerProcess::Stop() {
  if (process_) {
    process_->kill();
    process_->waitForFinished(5000);
    process_.reset();
  }
}

// Standard error goes straight through to the test's own output, while standard output stays a
// pipe for the port line. Success needs a number above zero: "PORT 40123" gives 40123, and text
// that isn't a number gives 0 and so false.
bool PeerProcess::Start(const QString& script, const QStringList& arguments) {
  process_ = std::make_unique<QProcess>();
  process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_->start(QStringLiteral("/usr/bin/python3"), QStringList{PeerScript(script)} + arguments);
  if (!process_->waitForStarted(10000)) return false;
  // The line may arrive in pieces, so output is gathered until it holds a line end. Each wait
  // lasts at most 30 seconds, and a script that ends early closes the pipe and ends the loop too.
  QByteArray out;
  while (!out.contains('\n') && process_->waitForReadyRead(30000)) out += process_->readAllStandardOutput();
  const QByteArray line = out.left(out.indexOf('\n')).trimmed();
  if (!line.startsWith("PORT ")) return false;
  port_ = line.mid(5).toInt();
  return port_ > 0;
}

// The certificate is made before the start because its paths are arguments of the script. The
// variables are set after it because the address needs the port the script reported. When the
// start fails they keep whatever values they had.
HostedPeer::HostedPeer(bool tls) : tls_(tls) {
  ClearProxies();
  QStringList args{QStringLiteral("--dir"), dir_.path()};
  if (tls) {
    ca_ = MakeTestCa(dir_.path());
    args << QStringLiteral("--cert") << ca_.CertFile << QStringLiteral("--key") << ca_.KeyFile;
  }
  if (!process_.Start(QStringLiteral("hosted.py"), args)) return;
  qputenv("BRACKORA_TEST_WEB_HOST", Address().toLatin1());
  qputenv("BRACKORA_TEST_CONNECTION_CHECK", (Address() + QStringLiteral("/")).toLatin1());
  if (tls) qputenv("BRACKORA_TEST_CA_FILE", ca_.CaFile.toLocal8Bit());
}

QString HostedPeer::Address() const {
  return (tls_ ? QStringLiteral("https://") : QStringLiteral("http://")) + HostAndPort();
}

QString HostedPeer::HostAndPort() const { return QStringLiteral("127.0.0.1:%1").arg(Port()); }

void HostedPeer::Configure(const QJsonObject& config) {
  WriteJson(dir_.file(QStringLiteral("config.json")), QJsonDocument(config));
}

void HostedPeer::Script(const QJsonArray& replies) {
  WriteJson(dir_.file(QStringLiteral("script.json")), QJsonDocument(replies));
}

// The log holds one JSON object a line, in the order written. A log that can't be opened gives an
// empty list, and the blank piece after the last line end is skipped.
std::vector<LoggedRequest> HostedPeer::Requests() const {
  std::vector<LoggedRequest> out;
  QFile f(dir_.file(QStringLiteral("requests.log")));
  if (!f.open(QIODevice::ReadOnly)) return out;
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (line.trimmed().isEmpty()) continue;
    const QJsonObject o = QJsonDocument::fromJson(line).object();
    out.push_back({o.value(QStringLiteral("verb")).toString(), o.value(QStringLiteral("path")).toString(),
                   o.value(QStringLiteral("raw")).toString(), o.value(QStringLiteral("body")).toString(),
                   o.value(QStringLiteral("headers")).toObject()});
  }
  return out;
}

QByteArray HostedPeer::Uploaded(const QString& name) const {
  return ReadBytes(dir_.file(QStringLiteral("uploads/") + name));
}

// The path must begin with a slash, since it is joined directly to the folder name:
// "/download/a.zip" becomes "site/download/a.zip".
void HostedPeer::PutSiteFile(const QString& path, const QByteArray& bytes) {
  WriteBytes(dir_.file(QStringLiteral("site") + path), bytes);
}

void HostedPeer::PutEntries(const QJsonObject& store) {
  WriteJson(dir_.file(QStringLiteral("entries.json")), QJsonDocument(store));
}

QJsonObject HostedPeer::Entries() const {
  return QJsonDocument::fromJson(ReadBytes(dir_.file(QStringLiteral("entries.json")))).object();
}

QStringList HostedPeer::Unzipped() const {
  QStringList names;
  for (const QJsonValue& name : QJsonDocument::fromJson(ReadBytes(dir_.file(QStringLiteral("unzipped.json")))).array()) {
    names << name.toString();
  }
  return names;
}

// The root folder is made before the server starts on it. A given ca is read during construction
// alone, but what is copied is its file paths, so the folder holding those files must last as long
// as this peer. Sharing one lets two TLS peers run side by side, as BRACKORA_TEST_CA_FILE names a
// single authority.
FtpPeer::FtpPeer(const QString& user, const QString& password, bool tls, const QString& refuse, const TestCa* ca,
                 const QString& freeze) {
  ClearProxies();
  QDir().mkpath(Root());
  QStringList args{QStringLiteral("--dir"), dir_.path(), QStringLiteral("--root"), Root(),
                   QStringLiteral("--user"), user, QStringLiteral("--password"), password};
  if (tls) {
    ca_ = ca ? *ca : MakeTestCa(dir_.path());
    args << QStringLiteral("--cert") << ca_.CertFile << QStringLiteral("--key") << ca_.KeyFile;
    qputenv("BRACKORA_TEST_CA_FILE", ca_.CaFile.toLocal8Bit());
  }
  if (!refuse.isEmpty()) args << QStringLiteral("--refuse") << refuse;
  if (!freeze.isEmpty()) args << QStringLiteral("--freeze") << freeze;
  process_.Start(QStringLiteral("ftp.py"), args);
}

// The time is the marker file's last modification; without a marker the result is an invalid
// QDateTime.
QDateTime FtpPeer::FrozenAt() const {
  const QFileInfo marker(dir_.file(QStringLiteral("frozen")));
  return marker.exists() ? marker.lastModified() : QDateTime();
}

QStringList FtpPeer::Commands() const {
  QFile f(dir_.file(QStringLiteral("commands.log")));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Hidden files and subfolders are included. The files are joined in whatever order the iterator
// finds them, so the result suits searching for a text, not comparing.
QByteArray AllFileBytes(const QString& folder) {
  QByteArray all;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) all += ReadBytes(it.next());
  return all;
}

}  // namespace testsupport

namespace testsupport {

SmtpPeer::SmtpPeer() : SmtpPeer(Options{}) {}

// Turns each option that is set into a flag for the script and leaves the others out, so default
// options give a plain server without login. Both TLS kinds pass a certificate; --implicit-tls
// alone tells them apart. As with the FTP peer, a borrowed authority's files must outlive this
// object.
SmtpPeer::SmtpPeer(const Options& options) {
  ClearProxies();
  QStringList args{QStringLiteral("--dir"), dir_.path()};
  if (!options.User.isEmpty()) args << QStringLiteral("--user") << options.User << QStringLiteral("--password") << options.Password;
  if (options.Tls != Options::NoTls) {
    ca_ = options.Ca ? *options.Ca : MakeTestCa(dir_.path());
    args << QStringLiteral("--cert") << ca_.CertFile << QStringLiteral("--key") << ca_.KeyFile;
    if (options.Tls == Options::ImplicitTls) args << QStringLiteral("--implicit-tls");
    qputenv("BRACKORA_TEST_CA_FILE", ca_.CaFile.toLocal8Bit());
  }
  if (!options.Refuse.isEmpty()) args << QStringLiteral("--refuse") << options.Refuse;
  if (!options.PopAccount.isEmpty()) args << QStringLiteral("--pop") << options.PopAccount;
  if (options.FreezeAfter > 0) args << QStringLiteral("--freeze-after") << QString::number(options.FreezeAfter);
  if (options.DropInMessage > 0) args << QStringLiteral("--drop-in-message") << QString::number(options.DropInMessage);
  process_.Start(QStringLiteral("smtp.py"), args);
}

QDateTime SmtpPeer::FrozenAt() const {
  const QFileInfo marker(dir_.file(QStringLiteral("frozen")));
  return marker.exists() ? marker.lastModified() : QDateTime();
}

int SmtpPeer::PopPort() const { return QString::fromLatin1(ReadBytes(dir_.file(QStringLiteral("pop-port")))).toInt(); }

std::vector<SmtpPeer::Mail> SmtpPeer::Mails() const {
  std::vector<Mail> mails;
  // Messages are numbered from 1 and the first missing number ends the list: with mail-1.json and
  // mail-2.json present, opening the third fails and two messages are returned in order.
  for (int n = 1;; ++n) {
    QFile f(dir_.file(QStringLiteral("mail-%1.json").arg(n)));
    if (!f.open(QIODevice::ReadOnly)) break;
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    Mail m;
    m.From = o.value(QStringLiteral("from")).toString();
    for (const QJsonValue& to : o.value(QStringLiteral("to")).toArray()) m.To << to.toString();
    m.Data = o.value(QStringLiteral("data")).toString();
    m.Connection = o.value(QStringLiteral("conn")).toInt();
    m.Tls = o.value(QStringLiteral("tls")).toBool();
    mails.push_back(m);
  }
  return mails;
}

std::vector<SmtpPeer::Connection> SmtpPeer::Connections() const {
  std::vector<Connection> connections;
  const QJsonArray all = QJsonDocument::fromJson(ReadBytes(dir_.file(QStringLiteral("connections.json")))).array();
  for (const QJsonValue& value : all) {
    Connection c;
    c.Tls = value.toObject().value(QStringLiteral("tls")).toBool();
    for (const QJsonValue& login : value.toObject().value(QStringLiteral("auth")).toArray()) {
      const QJsonObject o = login.toObject();
      c.Logins.push_back({o.value(QStringLiteral("user")).toString(), o.value(QStringLiteral("tls")).toBool(),
                          o.value(QStringLiteral("ok")).toBool()});
    }
    connections.push_back(c);
  }
  return connections;
}

QStringList SmtpPeer::PopLogins() const {
  QStringList logins;
  for (const QJsonValue& value : QJsonDocument::fromJson(ReadBytes(dir_.file(QStringLiteral("pop.json")))).array()) {
    const QJsonObject o = value.toObject();
    logins << o.value(QStringLiteral("user")).toString() +
                  (o.value(QStringLiteral("ok")).toBool() ? QStringLiteral(" ok") : QStringLiteral(" refused"));
  }
  return logins;
}

// Each way of failing leaves port_ at 0 and a reason in why_, so a test can tell a missing
// lighttpd from one that didn't come up.
WebServerPeer::WebServerPeer(const QString& documentRoot, const QStringList& environment, const QString& settings) {
  const QString server = QStringLiteral("/usr/sbin/lighttpd");
  if (!QFileInfo::exists(server)) {
    why_ = QStringLiteral("lighttpd is not installed (scripts/deps.sh installs it)");
    return;
  }
  const int port = FreeLoopbackPort();
  if (port == 0) {
    why_ = QStringLiteral("no free port on 127.0.0.1");
    return;
  }
  QStringList env;
  for (const QString& pair : environment) {
    // Splits at the first equals sign, so a value may hold more of them: MODE=a=b becomes "MODE"
    // => "a=b".
    const qsizetype at = pair.indexOf(QLatin1Char('='));
    env << QStringLiteral("\"%1\" => \"%2\"").arg(pair.left(at), pair.mid(at + 1));
  }
  QString conf = QStringLiteral(
                     "server.document-root = \"%1\"\nserver.port = %2\nserver.bind = \"127.0.0.1\"\n"
                     "server.modules = (\"mod_access\", \"mod_cgi\", \"mod_setenv\")\ncgi.assign = (\".pl\" => \"/usr/bin/perl\")\n"
                     "server.errorlog = \"%3\"\nindex-file.names = (\"index.html\")\n"
                     // A page a test rewrites while the server runs is served as it now is, not
                     // from the open file the server keeps for a second.
                     "server.stat-cache-engine = \"disable\"\n"
                     "mimetype.assign = (\".html\" => \"text/html\", \".htm\" => \"text/html\", \".css\" => \"text/css\", "
                     "\".gif\" => \"image/gif\", \".png\" => \"image/png\", \".jpg\" => \"image/jpeg\")\n")
                     .arg(QDir(documentRoot).absolutePath())
                     .arg(port)
                     .arg(dir_.file(QStringLiteral("error.log")));
  if (!env.isEmpty()) conf += QStringLiteral("setenv.add-environment = (") + env.join(QStringLiteral(", ")) + QStringLiteral(")\n");
  if (!settings.isEmpty()) conf += settings + QLatin1Char('\n');
  WriteBytes(dir_.file(QStringLiteral("lighttpd.conf")), conf.toUtf8());
  process_ = std::make_unique<QProcess>();
  process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // -D keeps lighttpd in the foreground. Without it the server would detach, and process_ would no
  // longer stand for the process that the destructor has to end.
  process_->start(server, {QStringLiteral("-D"), QStringLiteral("-f"), dir_.file(QStringLiteral("lighttpd.conf"))});
  if (!process_->waitForStarted(10000)) {
    why_ = QStringLiteral("lighttpd did not start");
    return;
  }
  // Ready once it takes a connection.
  for (int i = 0; i < 500; ++i) {
    if (LoopbackPortListens(port)) {
      port_ = port;
      return;
    }
    if (process_->state() == QProcess::NotRunning) break;
    QThread::msleep(20);
  }
  why_ = QStringLiteral("lighttpd did not listen: ") + ErrorLog();
}

WebServerPeer::~WebServerPeer() {
  // Asks the server to end and kills it if it hasn't within five seconds. The last wait collects a
  // killed process; for one that has already ended it returns at once.
  if (process_ && process_->state() != QProcess::NotRunning) {
    process_->terminate();
    if (!process_->waitForFinished(5000)) process_->kill();
    process_->waitForFinished(5000);
  }
}

QString WebServerPeer::Url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1").arg(port_) + path; }

// The body is gathered piece by piece, and both callbacks return true to let the exchange go on.
// When the outcome isn't ok the status is -1, yet the body may hold pieces that came before the
// failure.
std::pair<int, QByteArray> HttpReply(const platform::HttpExchange& exchange) {
  platform::NetOptions options;
  options.Access = platform::NetAccess::Direct;
  options.TimeoutSeconds = 10;
  platform::NetConnection net(options);
  QByteArray body;
  const platform::HttpResult r = net.Http(exchange, {}, [&](const QByteArray& piece) {
    body += piece;
    return true;
  }, [] { return true; });
  return {r.Outcome.ok() ? r.Status : -1, body};
}

std::pair<int, QByteArray> WebServerPeer::Get(const QString& path) const {
  platform::HttpExchange get;
  get.Url = Url(path);
  return HttpReply(get);
}

QString WebServerPeer::ErrorLog() const { return QString::fromUtf8(ReadBytes(dir_.file(QStringLiteral("error.log")))); }

}  // namespace testsupport

namespace testsupport {
namespace {

const char* const kCupsd = "/usr/sbin/cupsd";
const char* const kGenericPdfDriver = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";

// The CUPS library keeps the server it first reached, and its connection there, for the
// thread; a test program that printed before the peer started would go on asking there.
void ForgetCupsServer() {
  // RTLD_NOLOAD yields a handle only if the library is already in the process, so nothing is
  // loaded just to be reset. dlclose then gives back the reference taken here.
  void* cups = dlopen("libcups.so.2", RTLD_NOW | RTLD_NOLOAD);
  if (!cups) return;  // not loaded: the server is read from CUPS_SERVER when it is
  using SetServer = void (*)(const char*);
  if (auto set = reinterpret_cast<SetServer>(dlsym(cups, "cupsSetServer"))) set(nullptr);
  dlclose(cups);
}

}  // namespace

// The static is built at the first call and destroyed when the program exits, so the tests of one
// program share a scheduler, its queues and its job numbers.
PrintServerPeer& PrintServerPeer::Shared() {
  static PrintServerPeer peer;
  return peer;
}

PrintServerPeer::~PrintServerPeer() {
  // The guard matters beyond saving work: kill with 0 signals the whole process group, and with
  // -1, which a failed fork leaves here, every process the user may signal.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

PrintServerPeer::PrintServerPeer() {
  for (const char* needed : {kCupsd, "/usr/sbin/lpadmin", "/usr/sbin/cupsreject", "/usr/bin/lpstat", "/usr/bin/ipptool",
                             kGenericPdfDriver, "/usr/lib/cups/filter/pdftopdf"}) {
    if (QFileInfo::exists(QString::fromLatin1(needed))) continue;
    why_ = QString::fromLatin1(needed) +
           QStringLiteral(" is not installed (scripts/deps.sh installs cups-daemon, cups-client, cups-filters and "
                          "cups-ipp-utils)");
    return;
  }
  const int port = FreeLoopbackPort();
  if (port == 0) {
    why_ = QStringLiteral("no free port on 127.0.0.1");
    return;
  }
  // Run as root, cupsd runs its filters as lp, which must reach the spool and its own
  // temporary folder.
  QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                         QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                         QFileDevice::ExeOther);
  for (const char* folder : {"spool", "cache", "state", "tmp", "log", "out"}) QDir(dir_.path()).mkdir(QString::fromLatin1(folder));
  // mkdir's permissions are cut by the umask, and Qt's permission flags have no sticky bit, so the
  // mode is set with chmod: anyone may create files here but remove only their own.
  chmod(dir_.file(QStringLiteral("tmp")).toLocal8Bit().constData(), 01777);
  const QString root = dir_.path();
  WriteBytes(dir_.file(QStringLiteral("cups-files.conf")),
             QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                            "TempDir %1/tmp\nAccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                            "PageLog %1/log/page_log\nFileDevice Yes\n")
                 .arg(root)
                 .toUtf8());
  // Anyone on the loopback may print and administer: the queues are the test's own.
  WriteBytes(dir_.file(QStringLiteral("cupsd.conf")),
             QStringLiteral("Listen 127.0.0.1:%1\nLogLevel info\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                            "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                 .arg(port)
                 .toUtf8());
  // Started by hand, not by QProcess: the peer lives until the program's statics end, after
  // the application object. Everything exec needs is made before the fork.
  const QByteArray program(kCupsd);
  const QByteArray conf = QFile::encodeName(dir_.file(QStringLiteral("cupsd.conf")));
  const QByteArray files = QFile::encodeName(dir_.file(QStringLiteral("cups-files.conf")));
  const QByteArray out = QFile::encodeName(dir_.file(QStringLiteral("log/cupsd.out")));
  pid_ = fork();
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // the scheduler ends with the test program, however it ends
    const int fd = open(out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      dup2(fd, STDOUT_FILENO);
      dup2(fd, STDERR_FILENO);
    }
    // -f keeps cupsd in the foreground, so pid_ remains the scheduler's own process. If exec
    // fails, _exit leaves the child without running the test program's exit handlers or flushing
    // its copied output buffers.
    execl(program.constData(), "cupsd", "-f", "-c", conf.constData(), "-s", files.constData(), static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid_ < 0) {
    why_ = QStringLiteral("cupsd could not be started");
    return;
  }
  for (int i = 0; i < 500; ++i) {
    // Once waitpid has collected the child, its number may be given to another process; setting
    // pid_ to 0 keeps the destructor from signalling that one. If the loop instead runs out after
    // about ten seconds, pid_ stays set and the destructor still ends the scheduler.
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = 0;  // it ended: its log says why
      break;
    }
    if (LoopbackPortListens(port)) {
      port_ = port;
      break;
    }
    QThread::msleep(20);
  }
  if (!port_) {
    why_ = QStringLiteral("cupsd did not listen: ") +
           QString::fromUtf8(ReadBytes(dir_.file(QStringLiteral("log/cupsd.out")))) + Log();
    return;
  }
  // The variable comes first: the reset makes the CUPS library look up its server anew, and it
  // must find this one. The commands started by Run inherit the variable as well.
  qputenv("CUPS_SERVER", QStringLiteral("127.0.0.1:%1").arg(port_).toLocal8Bit());
  ForgetCupsServer();
}

// Returns an empty string on success, otherwise the command line followed by what it wrote to
// standard error. The output is handed over in both cases.
QString PrintServerPeer::Run(const QString& program, const QStringList& arguments, QString* output) const {
  QProcess p;
  p.start(program, arguments);
  const bool ended = p.waitForFinished(30000);
  if (output) *output = QString::fromUtf8(p.readAllStandardOutput());
  if (ended && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return {};
  return program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ") +
         QString::fromUtf8(p.readAllStandardError()).trimmed();
}

QString PrintServerPeer::AddQueue(const QString& name, bool genericPdf) {
  if (!Started()) return why_;
  // The result is ignored, since deleting fails when there is no such queue yet. Removing the
  // output file as well keeps an earlier test's print from being taken for the new one.
  Run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name});
  QFile::remove(OutputFile(name));
  // Placed after -p, -E enables the queue and makes it accept jobs; before it, lpadmin would read
  // it as a request for encryption. The file: address works because cups-files.conf sets
  // FileDevice to Yes.
  QStringList args{QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                   QUrl::fromLocalFile(OutputFile(name)).toString()};
  if (genericPdf) args << QStringLiteral("-P") << QString::fromLatin1(kGenericPdfDriver);
  return Run(QStringLiteral("lpadmin"), args);
}

QString PrintServerPeer::SetDefault(const QString& name) { return Run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name}); }
QString PrintServerPeer::AddDefaultQueue(const QString& name) {
  const QString added = AddQueue(name);
  return added.isEmpty() ? SetDefault(name) : added;
}

QString PrintServerPeer::Reject(const QString& name) { return Run(QStringLiteral("cupsreject"), {name}); }
QString PrintServerPeer::Delete(const QString& name) { return Run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name}); }

QString PrintServerPeer::OutputFile(const QString& name) const {
  return dir_.file(QStringLiteral("out/") + name + QStringLiteral(".out"));
}

QList<int> PrintServerPeer::Jobs(const QString& name) const {
  QString listed;
  // lpstat lists unfinished jobs by default; "-W all" adds the finished ones, which a fast queue
  // may already have.
  Run(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), name}, &listed);
  QList<int> jobs;
  // The name is escaped and the number must be followed by a blank: for the queue Office,
  // "Office-12 " gives 12, while "Office-2-7 ", job 7 of a queue Office-2, doesn't match. Job
  // numbers rise, so sorting them puts the oldest first.
  const QRegularExpression line(QStringLiteral("^") + QRegularExpression::escape(name) + QStringLiteral("-(\\d+)\\s"));
  for (const QString& text : listed.split(QLatin1Char('\n'))) {
    if (const QRegularExpressionMatch m = line.match(text); m.hasMatch()) jobs << m.captured(1).toInt();
  }
  std::sort(jobs.begin(), jobs.end());
  return jobs;
}

// Asks ipptool again every 50 ms, up to 600 times, until the state is one of the four below. The
// pattern turns an indented line such as "job-state (enum) = completed" into a name and a value.
// The map is emptied before each reading so that no old value lingers. When the tries run out, the
// last reading is returned, so callers should check job-state.
QMap<QString, QString> PrintServerPeer::EndedJob(int job) const {
  static const QRegularExpression attribute(QStringLiteral("^\\s+(\\S+) \\([^)]*\\) = (.*)$"));
  QMap<QString, QString> attributes;
  for (int i = 0; i < 600; ++i) {
    QString shown;
    Run(QStringLiteral("ipptool"), {QStringLiteral("-tv"), QStringLiteral("ipp://127.0.0.1:%1/jobs/%2").arg(port_).arg(job),
                                    QStringLiteral("/usr/share/cups/ipptool/get-job-attributes.test")},
        &shown);
    attributes.clear();
    for (const QString& text : shown.split(QLatin1Char('\n'))) {
      if (const QRegularExpressionMatch m = attribute.match(text); m.hasMatch()) attributes.insert(m.captured(1), m.captured(2));
    }
    const QString state = attributes.value(QStringLiteral("job-state"));
    if (state == QLatin1String("completed") || state == QLatin1String("aborted") || state == QLatin1String("canceled") ||
        state == QLatin1String("stopped")) {
      break;
    }
    QThread::msleep(50);
  }
  return attributes;
}

QMap<QString, QString> PrintServerPeer::OnlyJob(const QString& name) const {
  const QList<int> jobs = Jobs(name);
  // With no job or several there is no single answer, and the empty map comes back without
  // waiting.
  return jobs.size() == 1 ? EndedJob(jobs.front()) : QMap<QString, QString>{};
}

QString PrintServerPeer::Log() const { return QString::fromUtf8(ReadBytes(dir_.file(QStringLiteral("log/error_log")))); }

}  // namespace testsupport
