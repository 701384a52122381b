/*
 * Runs a private MariaDB server on a loopback port and makes databases on it. The constructor does
 * the work in order: it checks for the server and Qt's driver, gets a folder of system tables from
 * MariaDbTemplate, copies it into the object's temporary folder, then starts the server and tries
 * to log in until that succeeds. port_ is set only after such a login, so a positive port means a
 * server that has answered. CreateDatabase and RunScript each open an administrator's connection
 * of their own to that port and drop it on return.
 */
#include "tests/support/dbpeer.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/db.h"

namespace testsupport {
namespace {

const QString kMariaDbServer = QStringLiteral("/usr/sbin/mariadbd");

}  // namespace

int FreeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof(address);
  int port = 0;
  // The port in the zeroed address is 0, which makes the kernel pick a free one; getsockname then
  // reads back which. The socket is closed before the return so that a server can bind the port,
  // but so can another process in between: a caller has to cope with losing it.
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    port = ntohs(address.sin_port);
  }
  close(fd);
  return port;
}

bool LoopbackPortListens(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  // The kernel completes the connection for a listening socket even before its program accepts it,
  // so true means that something listens, not that it is ready to serve.
  const bool listens = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  close(fd);
  return listens;
}

namespace {

// Small buffers and logs: a test server holds a few tables. Each server has a temporary
// folder of its own: servers sharing one (the system's) trip over each other's temporary
// tables, so that a bootstrap beside another one fails now and then.
QStringList ServerOptions(const QString& data, const QString& temporary) {
  QDir().mkpath(temporary);
  // --no-defaults has to stay the first argument, or the server rejects it; callers append their
  // own options at the end.
  QStringList options{QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + data,
                      QStringLiteral("--tmpdir=") + temporary,
                      QStringLiteral("--innodb-log-file-size=4M"), QStringLiteral("--innodb-buffer-pool-size=16M"),
                      QStringLiteral("--innodb-data-file-path=ibdata1:4M:autoextend"), QStringLiteral("--skip-log-bin"),
                      QStringLiteral("--log-warnings=0")};
  // The server refuses to run as root unless it is told to by name.
  if (geteuid() == 0) options << QStringLiteral("--user=root");
  return options;
}

// The system tables in a data folder made once per build and copied for every server.
QString MariaDbTemplate(QString* why) {
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/mariadb-template");
  // The folder gets its name only by the rename below, after a bootstrap that succeeded, so
  // finding it means that it is complete.
  if (QFileInfo::exists(folder + QStringLiteral("/mysql"))) return folder;
  QByteArray sql = "create database if not exists mysql;\nuse mysql;\nSET @auth_root_socket=NULL;\n";
  for (const char* name : {"mysql_system_tables.sql", "mysql_system_tables_data.sql"}) {
    QFile f(QStringLiteral("/usr/share/mysql/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly)) {
      *why = QStringLiteral("cannot read ") + f.fileName();
      return {};
    }
    sql += f.readAll() + "\n";
  }
  // Made beside the template and renamed into place: tests running at once never see half of one.
  const QString making = folder + QStringLiteral(".") + QString::number(QCoreApplication::applicationPid());
  const QString temporary = making + QStringLiteral(".tmp");  // beside: a folder in the data is a database
  QDir(making).removeRecursively();
  QDir(temporary).removeRecursively();
  QDir().mkpath(making);
  QProcess boot;
  boot.setProcessChannelMode(QProcess::MergedChannels);
  boot.start(kMariaDbServer, ServerOptions(making, temporary) << QStringLiteral("--bootstrap"));
  if (!boot.waitForStarted(10000)) {
    *why = QStringLiteral("cannot start ") + kMariaDbServer;
    return {};
  }
  boot.write(sql);
  // The end of the input tells the bootstrap that the SQL is over; without it the server would go
  // on reading and the wait below would run out.
  boot.closeWriteChannel();
  const bool booted = boot.waitForFinished(120000) && boot.exitCode() == 0;
  QDir(temporary).removeRecursively();
  if (!booted) {
    *why = QStringLiteral("the bootstrap of the system tables failed: ") + QString::fromLocal8Bit(boot.readAll()).right(300);
    QDir(making).removeRecursively();
    return {};
  }
  if (!QDir().rename(making, folder)) QDir(making).removeRecursively();  // another test made it first
  return folder;
}

// Copies the tree by relative path: with from "/a" and to "/b", "/a/mysql/x" becomes "/b/mysql/x".
// Folders are made from their own entries, so empty ones arrive too. QFile::copy does not
// overwrite, so a file already in the target makes the copy fail; what was copied until then
// stays.
bool CopyFolder(const QString& from, const QString& to) {
  QDir().mkpath(to);
  QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(path);
    if (it.fileInfo().isDir()) {
      QDir().mkpath(target);
    } else if (!QFile::copy(path, target)) {
      return false;
    }
  }
  return true;
}

// Logs in as root with an empty password. The holder owns the connection and the returned pointer
// is only borrowed from it, so the holder must outlive its use. On failure the result is null, and
// the reason goes to why unless that is null.
platform::DbConnection* Administrator(int port, std::unique_ptr<platform::DbConnection>& holder, QString* why) {
  holder = std::make_unique<platform::DbConnection>();
  platform::DbOpenOptions options;
  options.Type = platform::DB_MYSQL;
  options.ConnectionString = QStringLiteral("Server=127.0.0.1;Port=%1;Uid=root;Pwd=").arg(port);
  options.ConnectionTimeout = 5;
  const platform::DbError e = holder->Open(options);
  if (!e.ok()) {
    if (why) *why = e.Description;
    return nullptr;
  }
  return holder.get();
}

}  // namespace

MariaDbPeer::MariaDbPeer() {
  if (!QFileInfo(kMariaDbServer).isExecutable()) {
    why_ = kMariaDbServer + QStringLiteral(" is not installed (scripts/deps.sh installs mariadb-server-core)");
    return;
  }
  if (!platform::DbDriverAvailable(platform::DB_MYSQL)) {
    why_ = QStringLiteral("Qt's MySQL driver is not installed (libqt6sql6-mysql)");
    return;
  }
  // From here on a failure is one of starting, not of a missing installation: Installed() stays
  // true while Started() is false.
  installed_ = true;
  const QString templ = MariaDbTemplate(&why_);
  if (templ.isEmpty()) return;
  const QString data = File(QStringLiteral("data"));
  if (!CopyFolder(templ, data)) {
    why_ = QStringLiteral("cannot copy the template data folder");
    return;
  }
  // Another process may take the port between FreeLoopbackPort and the server's bind, so a failed
  // start is tried again with a new port, three attempts in all.
  for (int attempt = 0; attempt < 3 && port_ == 0; ++attempt) {
    const int port = FreeLoopbackPort();
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::MergedChannels);
    // The output goes to a file, not a pipe, since nobody reads it while the server runs and a
    // full pipe would block it. Appending keeps the earlier attempts' output, with the latest at
    // the end.
    process_->setStandardOutputFile(File(QStringLiteral("server.log")), QIODevice::Append);
    process_->start(kMariaDbServer, ServerOptions(data, File(QStringLiteral("tmp")))
                                        << QStringLiteral("--port=%1").arg(port)
                                        << QStringLiteral("--bind-address=127.0.0.1")
                                        << QStringLiteral("--skip-name-resolve")
                                        << QStringLiteral("--socket=") + File(QStringLiteral("sock"))
                                        << QStringLiteral("--pid-file=") + File(QStringLiteral("pid")));
    if (!process_->waitForStarted(10000)) {
      why_ = QStringLiteral("cannot start ") + kMariaDbServer;
      return;
    }
    QElapsedTimer clock;
    clock.start();
    // A running process does not take logins yet, so a successful login is the sign of readiness.
    // It is tried with a pause of 50 ms for up to a minute; the reason of a failed try is dropped,
    // as failures are expected here.
    while (clock.elapsed() < 60000 && process_->state() == QProcess::Running) {
      std::unique_ptr<platform::DbConnection> admin;
      if (Administrator(port, admin, nullptr)) {
        port_ = port;
        break;
      }
      QThread::msleep(50);
    }
    if (port_ == 0) {
      process_->kill();
      // The next attempt uses the same data folder, so this server has to be gone first.
      process_->waitForFinished(5000);
      QFile log(File(QStringLiteral("server.log")));
      why_ = QStringLiteral("the server did not start");
      if (log.open(QIODevice::ReadOnly)) why_ += QStringLiteral(": ") + QString::fromLocal8Bit(log.readAll()).right(300).simplified();
    }
  }
}

MariaDbPeer::~MariaDbPeer() {
  if (process_) {
    // The data folder goes with the test: nothing of it needs a clean shutdown.
    process_->kill();
    // dir_ is removed after this body has run, so the server must have ended by then or it would
    // still be writing into the folder.
    process_->waitForFinished(10000);
  }
}

// The name goes into the SQL unquoted, so it must be a plain identifier. For "shop" the user is
// "shop_user", the password "pw;shop", and the string ends in
// "Database=shop;Uid=shop_user;Pwd={pw;shop}". Names must differ within their first 20 characters,
// since only those go into the user's name.
QString MariaDbPeer::CreateDatabase(const QString& name) {
  std::unique_ptr<platform::DbConnection> holder;
  platform::DbConnection* admin = Administrator(port_, holder, nullptr);
  if (!admin) return {};
  const QString user = name.left(20) + QStringLiteral("_user");
  const QString password = QStringLiteral("pw;") + name;  // a ";" that the braces keep
  const QString script = QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4;\n"
                                        "CREATE USER '%2'@'127.0.0.1' IDENTIFIED BY '%3';\n"
                                        "GRANT ALL ON %1.* TO '%2'@'127.0.0.1';\n")
                             .arg(name, user, password);
  if (!admin->RunScript(script).ok()) return {};
  // The port fills %1 first; the call with three strings then fills %2 to %4 in one pass.
  return QStringLiteral("Server=127.0.0.1;Port=%1;Database=%2;Uid=%3;Pwd={%4}").arg(port_).arg(name, user, password);
}

// The administrator's connection names no database, so the USE in front selects the one in which
// the script's unqualified names are looked up.
bool MariaDbPeer::RunScript(const QString& database, const QString& script) {
  std::unique_ptr<platform::DbConnection> holder;
  platform::DbConnection* admin = Administrator(port_, holder, nullptr);
  return admin && admin->RunScript(QStringLiteral("USE ") + database + QStringLiteral(";\n") + script).ok();
}

}  // namespace testsupport
