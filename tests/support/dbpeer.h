#pragma once
// A MariaDB server of its own on 127.0.0.1 (Debian's mariadbd), in a temporary data folder
// made from a template that the first use in a build bootstraps; stopped when destroyed.
// Where the server cannot start, Started() is false and Why() says why in one line;
// Installed() tells a machine without the server or Qt's driver from a start that failed.
// Qt Core only, so that the benchmarks use it too.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testsupport {

// A port of 127.0.0.1 that was free a moment ago; 0 when none could be had.
int FreeLoopbackPort();
// Whether something takes connections on the port of 127.0.0.1.
bool LoopbackPortListens(int port);

class MariaDbPeer {
 public:
  MariaDbPeer();
  ~MariaDbPeer();
  bool Started() const { return port_ > 0; }
  bool Installed() const { return installed_; }
  const QString& Why() const { return why_; }
  int Port() const { return port_; }
  // A new empty database with a user of its own; the connection string for type 2
  // ("Server=127.0.0.1;Port=...;Database=...;Uid=...;Pwd={...}"), "" on failure.
  QString CreateDatabase(const QString& name);
  // Runs a creation script in a database as the server's administrator; false on failure.
  bool RunScript(const QString& database, const QString& script);

 private:
  QString File(const QString& name) const { return dir_.filePath(name); }

  QTemporaryDir dir_;
  std::unique_ptr<QProcess> process_;
  int port_ = 0;
  bool installed_ = false;
  QString why_;
};

}  // namespace testsupport
