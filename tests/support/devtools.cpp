/*
 * Starts a headless Chromium and carries DevTools messages to and from it, as JSON texts that each
 * end in a zero byte. Start fills a Browser with the process, its profile folder and our end of a
 * socket pair; Stop undoes that. ConnectTo yields a connection to a listening Unix socket instead.
 * Send and Reader work on either descriptor, with Reader keeping the bytes that arrived beyond the
 * message taken.
 */
#include "tests/support/devtools.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QList>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "tests/support/htmlcheck.h"

extern char** environ;

namespace testsupport {

// The first of these names found on the PATH wins; an empty result means that no browser is
// installed.
QString ChromiumPath() {
  for (const char* name : {"chromium", "chromium-browser", "google-chrome"}) {
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (!path.isEmpty()) return path;
  }
  return {};
}

namespace devtools {

Browser::Browser() = default;
Browser::~Browser() { Stop(this, 5000); }

// Pid and Fd are set only once the browser has been spawned, so after a failure Stop finds no
// process to wait for and no descriptor to close.
QString Start(Browser* browser) {
  const QString program = ChromiumPath();
  if (program.isEmpty()) return QStringLiteral("Chromium is not installed");
  browser->Profile = std::make_unique<QTemporaryDir>();
  if (!browser->Profile->isValid()) return QStringLiteral("no folder for the browser's profile");
  browser->Log = browser->Profile->filePath(QStringLiteral("chromium.log"));
  // One socket pair stands in for the two pipes: the browser reads its end as fd 3 and
  // writes it as fd 4. Ours is close-on-exec, so that the browser sees the end of its
  // input, and quits, when the program holding it ends, however it ends.
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return QStringLiteral("no socket pair");
  // Above 4, so that putting the browser's end on 3 and 4 overwrites neither.
  const int theirs = fcntl(ends[1], F_DUPFD_CLOEXEC, 10);
  close(ends[1]);
  const QStringList arguments = {
      program,
      QStringLiteral("--headless"),
      QStringLiteral("--no-sandbox"),
      QStringLiteral("--disable-gpu"),
      QStringLiteral("--disable-quic"),
      QStringLiteral("--no-first-run"),
      QStringLiteral("--disable-background-networking"),
      QStringLiteral("--disable-component-update"),
      QStringLiteral("--disable-sync"),
      QStringLiteral("--hide-scrollbars"),
      // A page a test drives has a window of its own (devtools::Tab::Open), and a window
      // builds its address bar's popups as pages of their own: a second of the browser's time
      // each, for a bar no test uses.
      QStringLiteral("--disable-features=WebUIOmniboxPopup,WebUIOmniboxAimPopup"),
      // A page may frame the pages beside it and read them (the hostile-text harness).
      QStringLiteral("--allow-file-access-from-files"),
      QStringLiteral("--remote-debugging-pipe"),
      QStringLiteral("--user-data-dir=") + browser->Profile->filePath(QStringLiteral("profile")),
  };
  std::vector<QByteArray> bytes;
  for (const QString& a : arguments) bytes.push_back(QFile::encodeName(a));
  std::vector<char*> argv;
  // These pointers lead into the byte arrays above, so the arrays are complete before the first is
  // taken and must live until the spawn.
  for (QByteArray& b : bytes) argv.push_back(b.data());
  argv.push_back(nullptr);
  const QByteArray logName = QFile::encodeName(browser->Log);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, logName.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  // The copies on 3 and 4 lose the close-on-exec flag and so reach the browser, while the
  // descriptor they are made from closes there.
  posix_spawn_file_actions_adddup2(&actions, theirs, 3);
  posix_spawn_file_actions_adddup2(&actions, theirs, 4);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // If our process kept the browser's end open, a read on ours would never see the end of the
  // connection when the browser dies.
  close(theirs);
  if (spawned != 0) {
    close(ends[0]);
    // posix_spawn returns the error number itself and does not report it in errno.
    return QStringLiteral("Chromium did not start: ") + QString::fromLocal8Bit(strerror(spawned));
  }
  browser->Pid = pid;
  browser->Fd = ends[0];
  return {};
}

// Closing our end is the request to quit. The browser then has the given time to go before it is
// killed, and is reaped either way. The fields are reset, so a second call, such as the
// destructor's, does nothing.
void Stop(Browser* browser, int milliseconds) {
  if (browser->Fd >= 0) close(browser->Fd);
  browser->Fd = -1;
  if (browser->Pid > 0) {
    const QDeadlineTimer deadline(milliseconds);
    int status = 0;
    while (waitpid(browser->Pid, &status, WNOHANG) == 0) {
      if (deadline.hasExpired()) {
        kill(browser->Pid, SIGKILL);
        waitpid(browser->Pid, &status, 0);
        break;
      }
      QThread::msleep(10);
    }
  }
  browser->Pid = -1;
  // Last, as the browser uses the folder until it ends. The log lies in it too, so LastWords has
  // to be called before Stop.
  browser->Profile.reset();
}

QString LastWords(const Browser& browser) {
  QFile file(browser.Log);
  if (browser.Log.isEmpty() || !file.open(QIODevice::ReadOnly)) return {};
  const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
  QString tail;
  // At most the last five lines: of 12 lines those at 7 to 11, of 3 lines all, as the start is
  // held at 0.
  for (qsizetype i = std::max<qsizetype>(0, lines.size() - 5); i < lines.size(); ++i) {
    if (!lines[i].isEmpty()) tail += QStringLiteral("\n  ") + QString::fromLocal8Bit(lines[i]);
  }
  return tail;
}

bool SocketAddress(const char* socketPath, sockaddr_un* address) {
  *address = {};
  address->sun_family = AF_UNIX;
  // A path as long as the field is refused too, because the terminating zero needs a place.
  if (std::strlen(socketPath) >= sizeof address->sun_path) return false;
  std::strcpy(address->sun_path, socketPath);
  return true;
}

// The caller owns the descriptor returned and closes it; -1 stands for any failure.
int ConnectTo(const char* socketPath) {
  sockaddr_un address;
  if (!SocketAddress(socketPath, &address)) return -1;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
  if (fd >= 0) close(fd);
  return -1;
}

bool Send(int fd, const QByteArray& json) {
  const QByteArray bytes = json + '\0';
  for (qsizetype sent = 0; sent < bytes.size();) {
    // send may accept only part of the bytes, so the loop goes on from there. MSG_NOSIGNAL turns a
    // closed peer into a false result where SIGPIPE would end the program.
    const ssize_t n = send(fd, bytes.constData() + sent, static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += n;
  }
  return true;
}

// Blocks until some bytes arrive and adds them to the buffer, be it part of a message or several.
// False means that the connection ended or failed.
bool Reader::Fill(int fd) {
  for (;;) {
    char chunk[65536];
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    buffer_.append(chunk, n);
    return true;
  }
}

// With {"id":1}, a zero byte and {"id" in the buffer, this yields {"id":1} and keeps {"id" for the
// next Fill. Callers repeat it until false, since poll does not report messages already buffered.
bool Reader::Take(QByteArray* message) {
  const qsizetype end = buffer_.indexOf('\0');
  if (end < 0) return false;
  *message = buffer_.left(end);
  buffer_.remove(0, end + 1);
  return true;
}

QString Reader::Next(int fd, const QDeadlineTimer& deadline, QByteArray* message) {
  // Buffered messages come first, even past the deadline. The time left is worked out anew each
  // round, so interruptions and partial messages do not extend the wait.
  while (!Take(message)) {
    pollfd wait{fd, POLLIN, 0};
    const int ready = poll(&wait, 1, static_cast<int>(std::max<qint64>(0, deadline.remainingTime())));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) return QStringLiteral("no answer in time");
    if (!Fill(fd)) return QStringLiteral("the connection ended");
  }
  return {};
}

}  // namespace devtools
}  // namespace testsupport
