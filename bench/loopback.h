#pragma once
// What the benchmarks with a server on loopback share: a free port, and whether a server
// listens on one yet.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QProcess>
#include <QStringList>
#include <QThread>
#include <QtGlobal>

namespace bench {

// A TCP port on loopback that nothing listens on now (0 when there is none).
inline int FreeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    port = ntohs(address.sin_port);
  }
  close(fd);
  return port;
}

inline bool Accepts(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<quint16>(port));
  const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return connected;
}

// A Python server on a free loopback port, stopped when destroyed.
class LoopbackServer {
 public:
  LoopbackServer() : port_(FreeLoopbackPort()) {}
  ~LoopbackServer() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) process_.kill();
    process_.waitForFinished(5000);
  }
  int Port() const { return port_; }
  // Starts python3 with the arguments (which name Port()), its error output to the file
  // (never a pipe it could wait on), and waits until it listens.
  bool Start(const QStringList& arguments, const QString& errorFile) {
    if (port_ == 0) return false;
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(errorFile.isEmpty() ? QProcess::nullDevice() : errorFile);
    process_.start(QStringLiteral("/usr/bin/python3"), arguments);
    if (!process_.waitForStarted(10000)) return false;
    for (int i = 0; i < 200; ++i) {
      if (Accepts(port_)) return true;
      if (process_.state() != QProcess::Running) return false;
      QThread::msleep(50);
    }
    return false;
  }

 private:
  QProcess process_;
  int port_;
};

}  // namespace bench
