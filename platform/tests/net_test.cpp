// The Internet functions' time-out once connected: a server that goes quiet ends the
// exchange after the set seconds, one that is slow but keeps sending does not. The server is
// a scripted socket on loopback, so the test controls every byte and every pause.
#include "platform/net.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// One step of the server's script: waits for the client's next request (HTTP: up to the
// blank line; otherwise one line), then pauses and sends the bytes.
struct Step {
  enum Await { Nothing, HttpRequest, Line } await = Nothing;
  int pauseMs = 0;
  QByteArray bytes;
};

// Takes one connection and plays the script on it, then stays silent until stopped.
class ScriptedServer {
 public:
  explicit ScriptedServer(std::vector<Step> script) : script_(std::move(script)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&a), size) != 0 || listen(listener_, 1) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &size) != 0) {
      return;
    }
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~ScriptedServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) close(listener_);
  }
  int Port() const { return port_; }

 private:
  // Waits up to ms for the socket to be readable; false once stopped.
  bool Readable(int fd, int ms) {
    for (int waited = 0; !stop_; waited += 20) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 20) > 0) return true;
      if (ms >= 0 && waited >= ms) return false;
    }
    return false;
  }
  bool ReadUntil(int fd, const QByteArray& end) {
    while (!pending_.contains(end)) {
      char buffer[512];
      if (!Readable(fd, -1)) return false;
      const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) return false;
      pending_.append(buffer, n);
    }
    pending_.remove(0, pending_.indexOf(end) + end.size());
    return true;
  }
  void Serve() {
    if (!Readable(listener_, -1)) return;
    const int fd = accept(listener_, nullptr, nullptr);
    if (fd < 0) return;
    for (const Step& step : script_) {
      if (step.await == Step::HttpRequest && !ReadUntil(fd, "\r\n\r\n")) break;
      if (step.await == Step::Line && !ReadUntil(fd, "\r\n")) break;
      if (step.pauseMs > 0) Readable(-1, step.pauseMs);
      if (stop_ || send(fd, step.bytes.constData(), size_t(step.bytes.size()), MSG_NOSIGNAL) < 0) break;
    }
    // Silent from here on: reads nothing more and never closes before the test ends.
    while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    close(fd);
  }

  std::vector<Step> script_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  QByteArray pending_;
};

platform::NetOptions OneSecond() {
  platform::NetOptions o;
  o.Access = platform::NetAccess::Direct;
  o.TimeoutSeconds = 1;
  return o;
}

// Cancels an exchange that outlived the time-out by far, so that a fault ends the test
// (as a cancel) instead of hanging it.
platform::NetTick GiveUpLate(const QElapsedTimer& clock) {
  return [&clock] { return clock.elapsed() < 5000; };
}

constexpr int kTimedOut = 28;  // libcurl's code for a time-out, as its own time-outs report it

TEST(NetTimeoutTest, AnHttpExchangeEndsAfterTheSetSecondsOfSilenceOnly) {
  const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n";
  const struct {
    const char* name;
    QByteArray post;
    std::vector<Step> script;
    bool timesOut;
    QByteArray body;
  } cases[] = {
      {"silent after the request", {}, {{Step::HttpRequest, 0, {}}}, true, {}},
      // The bytes it sent itself do not count as the server's answer.
      {"silent after a posted form", QByteArray(400, 'x'), {{Step::HttpRequest, 0, {}}}, true, {}},
      {"stalls after some bytes", {}, {{Step::HttpRequest, 0, head + "ab"}}, true, "ab"},
      {"a byte every 0.3 s",
       {},
       {{Step::HttpRequest, 0, head},
        {Step::Nothing, 300, "a"},
        {Step::Nothing, 300, "b"},
        {Step::Nothing, 300, "c"},
        {Step::Nothing, 300, "d"},
        {Step::Nothing, 300, "e"}},
       false,
       "abcde"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedServer server(c.script);
    ASSERT_GT(server.Port(), 0);
    platform::NetConnection connection(OneSecond());
    platform::HttpExchange e;
    e.Url = QStringLiteral("http://127.0.0.1:%1/x").arg(server.Port());
    if (!c.post.isEmpty()) {
      e.Verb = "POST";
      e.Body = c.post;
    }
    QByteArray body;
    QElapsedTimer clock;
    clock.start();
    const platform::HttpResult r = connection.Http(
        e, {}, [&body](const QByteArray& piece) { return body += piece, true; }, GiveUpLate(clock));
    const qint64 ms = clock.elapsed();
    EXPECT_EQ(body, c.body);
    EXPECT_FALSE(r.Outcome.Cancelled);
    EXPECT_TRUE(r.Outcome.Reached);
    if (c.timesOut) {
      EXPECT_EQ(r.Outcome.Code, kTimedOut) << r.Outcome.Text.toStdString();
      EXPECT_TRUE(r.Outcome.Text.startsWith(QStringLiteral("Timeout was reached"))) << r.Outcome.Text.toStdString();
      EXPECT_GE(ms, 900);
      EXPECT_LT(ms, 2500);
    } else {
      EXPECT_TRUE(r.Outcome.ok()) << r.Outcome.Text.toStdString();
    }
  }
}

// An FTP server that answers the login and then keeps quiet on a command.
TEST(NetTimeoutTest, AnFtpCommandWithoutAReplyEndsAfterTheSetSeconds) {
  ScriptedServer server({{Step::Nothing, 0, "220 ready\r\n"},
                         {Step::Line, 0, "500 no TLS\r\n"},  // AUTH TLS
                         {Step::Line, 0, "500 no SSL\r\n"},  // AUTH SSL
                         {Step::Line, 0, "331 password\r\n"},
                         {Step::Line, 0, "230 in\r\n"},
                         {Step::Line, 0, "257 \"/\"\r\n"},  // PWD
                         {Step::Line, 0, {}}});
  ASSERT_GT(server.Port(), 0);
  platform::NetConnection connection(OneSecond());
  connection.SetFtpServer(QStringLiteral("127.0.0.1"), server.Port(), QStringLiteral("u"), QStringLiteral("p"), true);
  QElapsedTimer clock;
  clock.start();
  const platform::NetOutcome login = connection.FtpLogin(GiveUpLate(clock));
  ASSERT_TRUE(login.ok()) << login.Text.toStdString();
  clock.restart();
  // libcurl alone would wait for the reply as long as its FTP reply time-out (a minute or more).
  const platform::NetOutcome out = connection.FtpCommand(QStringLiteral("MKD x"), GiveUpLate(clock));
  const qint64 ms = clock.elapsed();
  EXPECT_EQ(out.Code, kTimedOut) << out.Text.toStdString();
  EXPECT_FALSE(out.Cancelled);
  EXPECT_TRUE(out.Reached);
  EXPECT_GE(ms, 900);
  EXPECT_LT(ms, 2500);
}

}  // namespace
