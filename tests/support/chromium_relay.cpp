// chromium_relay start|stop SOCKET: one headless Chromium for every page test of a ctest
// run (a ctest fixture starts and stops it). "start" leaves the relay running in the
// background once the browser answers; each test program that connects to the socket
// speaks the DevTools protocol to the browser as if over its own pipe, in tabs of its own
// that the relay closes when the program goes. The relay and its browser end on "stop",
// or by themselves after some minutes without a program connected (a run broken off).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/support/devtools.h"
#include "tests/support/htmlcheck.h"

namespace {

using testsupport::devtools::Browser;
using testsupport::devtools::Reader;
using testsupport::devtools::Send;

constexpr int kIdleMilliseconds = 5 * 60 * 1000;
constexpr int kStartMilliseconds = 90 * 1000;

// Asks a relay listening on the socket to end, and waits until it has.
void StopRelay(const char* path) {
  const int fd = testsupport::devtools::ConnectTo(path);
  if (fd < 0) return;
  Send(fd, R"({"relay":"stop"})");
  Reader reader;
  QByteArray message;
  reader.Next(fd, QDeadlineTimer(10000), &message);  // the relay answers by going
  close(fd);
}

QByteArray Json(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

class Relay {
 public:
  // "" when the browser answers and the socket listens, otherwise why not.
  QString Open(const char* path) {
    path_ = path;
    QString problem = testsupport::devtools::Start(&browser_);
    if (!problem.isEmpty()) return problem;
    problem = WarmUp();
    if (!problem.isEmpty()) return QStringLiteral("Chromium did not answer: ") + problem + testsupport::devtools::LastWords(browser_);
    sockaddr_un address;
    if (!testsupport::devtools::SocketAddress(path, &address)) return QStringLiteral("the socket's path is too long");
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    unlink(path);
    if (listener_ < 0 || bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 64) != 0) {
      return QStringLiteral("cannot listen on ") + QFile::decodeName(path) + QStringLiteral(": ") +
             QString::fromLocal8Bit(strerror(errno));
    }
    return {};
  }

  // Relays until told to stop, until the browser ends, or until no program has come for a
  // while.
  void Run() {
    QDeadlineTimer idle(kIdleMilliseconds);
    while (!stopping_) {
      std::vector<pollfd> waits = {{browser_.Fd, POLLIN, 0}, {listener_, POLLIN, 0}};
      for (const auto& [fd, client] : clients_) waits.push_back({fd, POLLIN, 0});
      const int ready = poll(waits.data(), waits.size(), clients_.empty() ? static_cast<int>(idle.remainingTime()) : -1);
      if (ready < 0 && errno == EINTR) continue;
      if (ready < 0) break;
      if (ready == 0) break;  // idle
      if (waits[0].revents) {
        if (!browser_reader_.Fill(browser_.Fd)) break;
        QByteArray message;
        while (browser_reader_.Take(&message)) FromBrowser(message);
      }
      for (size_t i = 2; i < waits.size(); ++i) {
        const int fd = waits[i].fd;
        const auto client = clients_.find(fd);
        if (!waits[i].revents || client == clients_.end()) continue;  // dropped meanwhile
        bool open = client->second.reader.Fill(fd);
        QByteArray message;
        while (open && client->second.reader.Take(&message)) open = FromClient(fd, message);
        if (!open) Drop(fd);
      }
      // Last, so that no fd in this round's list is handed out again within the round.
      if (waits[1].revents & POLLIN) {
        const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) clients_[fd];
      }
      if (!clients_.empty()) idle = QDeadlineTimer(kIdleMilliseconds);
    }
    Close();
  }

 private:
  struct Client {
    Reader reader;
    QSet<QString> targets;  // its tabs, closed when it goes
  };
  struct Pending {
    int fd = -1;  // the client that asked; -1 for the relay's own commands
    int id = 0;   // the client's id of the command
    QString method;
  };

  // The browser's first tab takes seconds to come up, the next ones a tenth of that: the
  // fixture pays for the first one, not a test. In a window of its own, as a page a test
  // drives is (devtools::Tab::Open).
  QString WarmUp() {
    QJsonObject reply;
    QString problem = BrowserCall(QStringLiteral("Target.createTarget"), {{"url", "about:blank"}, {"newWindow", true}}, {}, &reply);
    const QString target = reply.value(QStringLiteral("targetId")).toString();
    if (problem.isEmpty()) {
      problem = BrowserCall(QStringLiteral("Target.attachToTarget"), {{"targetId", target}, {"flatten", true}}, {}, &reply);
    }
    if (problem.isEmpty()) problem = BrowserCall(QStringLiteral("Page.enable"), {}, reply.value(QStringLiteral("sessionId")).toString(), &reply);
    if (problem.isEmpty()) problem = BrowserCall(QStringLiteral("Target.closeTarget"), {{"targetId", target}}, {}, &reply);
    return problem;
  }

  // A command of the relay's own, while no program is connected.
  QString BrowserCall(const QString& method, const QJsonObject& params, const QString& session, QJsonObject* result) {
    const int id = ++lastId_;
    QJsonObject message{{"id", id}, {"method", method}, {"params", params}};
    if (!session.isEmpty()) message.insert(QStringLiteral("sessionId"), session);
    if (!Send(browser_.Fd, Json(message))) return QStringLiteral("the pipe is closed");
    const QDeadlineTimer deadline(kStartMilliseconds);
    for (;;) {
      QByteArray bytes;
      const QString problem = browser_reader_.Next(browser_.Fd, deadline, &bytes);
      if (!problem.isEmpty()) return problem;
      const QJsonObject answer = QJsonDocument::fromJson(bytes).object();
      if (answer.value(QStringLiteral("id")).toInt() != id) continue;
      if (answer.contains(QStringLiteral("error"))) return method + QStringLiteral(" failed");
      *result = answer.value(QStringLiteral("result")).toObject();
      return {};
    }
  }

  // A command of a client goes to the browser under an id of the relay's; the browser
  // itself stays the relay's to close.
  bool FromClient(int fd, const QByteArray& bytes) {
    QJsonObject message = QJsonDocument::fromJson(bytes).object();
    if (message.value(QStringLiteral("relay")) == QStringLiteral("stop")) {
      stopping_ = true;  // the asker learns of the end when its connection closes, last
      return true;
    }
    const QString method = message.value(QStringLiteral("method")).toString();
    const int id = message.value(QStringLiteral("id")).toInt();
    if (method.startsWith(QLatin1String("Browser."))) {
      return Send(fd, Json({{"id", id}, {"error", QJsonObject{{"message", "the relay keeps the browser"}}}}));
    }
    if (method == QLatin1String("Target.closeTarget")) {
      clients_[fd].targets.remove(message.value(QStringLiteral("params")).toObject().value(QStringLiteral("targetId")).toString());
    }
    const int ours = ++lastId_;
    pending_[ours] = {fd, id, method};
    message.insert(QStringLiteral("id"), ours);
    if (!Send(browser_.Fd, Json(message))) stopping_ = true;
    return true;
  }

  // An answer goes back to the client that asked, under its own id; an event of a tab to
  // the client that attached to it.
  void FromBrowser(const QByteArray& bytes) {
    QJsonObject message = QJsonDocument::fromJson(bytes).object();
    if (message.contains(QStringLiteral("id"))) {
      const auto it = pending_.find(message.value(QStringLiteral("id")).toInt());
      if (it == pending_.end()) return;
      const Pending pending = it->second;
      pending_.erase(it);
      const auto client = clients_.find(pending.fd);
      if (client == clients_.end()) return;
      const QJsonObject result = message.value(QStringLiteral("result")).toObject();
      if (pending.method == QLatin1String("Target.createTarget")) {
        client->second.targets.insert(result.value(QStringLiteral("targetId")).toString());
      } else if (pending.method == QLatin1String("Target.attachToTarget")) {
        sessions_.insert(result.value(QStringLiteral("sessionId")).toString(), pending.fd);
      }
      message.insert(QStringLiteral("id"), pending.id);
      if (!Send(pending.fd, Json(message))) Drop(pending.fd);
      return;
    }
    const int fd = sessions_.value(message.value(QStringLiteral("sessionId")).toString(), -1);
    if (fd >= 0 && clients_.count(fd) && !Send(fd, bytes)) Drop(fd);
  }

  void Drop(int fd) {
    const auto it = clients_.find(fd);
    if (it == clients_.end()) return;
    for (const QString& target : it->second.targets) {
      const int ours = ++lastId_;
      pending_[ours] = {};
      Send(browser_.Fd, Json({{"id", ours}, {"method", "Target.closeTarget"}, {"params", QJsonObject{{"targetId", target}}}}));
    }
    for (auto s = sessions_.begin(); s != sessions_.end();) s = s.value() == fd ? sessions_.erase(s) : std::next(s);
    clients_.erase(it);
    close(fd);
  }

  void Close() {
    if (listener_ >= 0) {
      close(listener_);
      unlink(path_.c_str());
    }
    Send(browser_.Fd, Json({{"id", ++lastId_}, {"method", "Browser.close"}}));
    testsupport::devtools::Stop(&browser_, 5000);
    for (const auto& [fd, client] : clients_) close(fd);
    clients_.clear();
  }

  std::string path_;
  Browser browser_;
  Reader browser_reader_;
  int listener_ = -1;
  bool stopping_ = false;
  int lastId_ = 0;
  std::map<int, Client> clients_;
  std::map<int, Pending> pending_;
  QHash<QString, int> sessions_;
};

// Starts the relay in the background and returns once it listens: 0, or 1 with the reason.
int StartRelay(const char* path) {
  if (testsupport::ChromiumPath().isEmpty()) {
    std::puts("Chromium is not installed: the page tests skip");
    return 0;
  }
  StopRelay(path);  // one left by a run broken off
  // The socket's folder is closed to others only when the relay makes it: a folder given to it
  // (say /tmp itself) keeps its mode, or every other user of it would be locked out.
  const QString folder = QFileInfo(QFile::decodeName(path)).absolutePath();
  const bool made = !QFileInfo::exists(folder);
  if (!QDir().mkpath(folder) || (made && chmod(QFile::encodeName(folder).constData(), 0700) != 0)) {
    std::fprintf(stderr, "cannot make %s\n", qPrintable(folder));
    return 1;
  }
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) return 1;
  const pid_t pid = fork();
  if (pid < 0) return 1;
  if (pid == 0) {
    // The relay: out of ctest's session and off its output, which ctest waits on.
    close(ready[0]);
    setsid();
    const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    const int log = open((std::string(path) + ".log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    dup2(null, 0);
    dup2(log >= 0 ? log : null, 1);
    dup2(log >= 0 ? log : null, 2);
    signal(SIGPIPE, SIG_IGN);
    Relay relay;
    const QByteArray problem = relay.Open(path).toLocal8Bit();
    (void)!write(ready[1], problem.constData(), problem.size());
    close(ready[1]);
    if (!problem.isEmpty()) _exit(1);
    relay.Run();
    _exit(0);
  }
  close(ready[1]);
  QByteArray said;
  const QDeadlineTimer deadline(kStartMilliseconds);
  for (;;) {
    pollfd wait{ready[0], POLLIN, 0};
    if (poll(&wait, 1, static_cast<int>(std::max<qint64>(0, deadline.remainingTime()))) <= 0) {
      std::fprintf(stderr, "the relay did not start in time\n");
      kill(pid, SIGKILL);
      return 1;
    }
    char chunk[4096];
    const ssize_t n = read(ready[0], chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    said.append(chunk, n);
  }
  close(ready[0]);
  if (!said.isEmpty()) {
    std::fprintf(stderr, "%s\n", said.constData());
    return 1;
  }
  std::printf("Chromium relay listening on %s\n", path);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc == 3 ? argv[1] : "";
  if (command == "start") return StartRelay(argv[2]);
  if (command == "stop") {
    StopRelay(argv[2]);
    return 0;
  }
  std::fprintf(stderr, "usage: chromium_relay start|stop SOCKET\n");
  return 2;
}
