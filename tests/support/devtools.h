#pragma once
// A headless Chromium driven over its DevTools pipe: the protocol's JSON messages, each
// ended by a NUL byte. The page tests use it, and so does chromium_relay, which lends one
// browser to every page test of a ctest run.
#include <sys/types.h>
#include <sys/un.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <memory>

class QTemporaryDir;

namespace testsupport::devtools {

// A Chromium started with --remote-debugging-pipe.
struct Browser {
  Browser();
  ~Browser();
  pid_t Pid = -1;
  int Fd = -1;                             // our end of the pipe
  std::unique_ptr<QTemporaryDir> Profile;  // the empty profile; the browser's output beside it
  QString Log;
};

// Starts the browser; "" when it runs, otherwise why not.
QString Start(Browser* browser);
// Closes the pipe (the browser then quits), waits up to the time for it to end, then
// kills it.
void Stop(Browser* browser, int milliseconds);
// The last lines the browser wrote, for a failure's message; "" when it wrote none.
QString LastWords(const Browser& browser);

// A connection to the Unix socket, close-on-exec; -1 when nothing listens there.
int ConnectTo(const char* socketPath);
// Fills in the address of the socket; false when the path is too long for one.
bool SocketAddress(const char* socketPath, sockaddr_un* address);

// Sends one message; false when the other end is gone.
bool Send(int fd, const QByteArray& json);

// Splits what comes from a pipe or socket into messages.
class Reader {
 public:
  // Reads what the fd holds (once; it blocks when there is nothing); false when it ended.
  bool Fill(int fd);
  // A whole message already read; false when there is none.
  bool Take(QByteArray* message);
  // The next message, waiting for it until the deadline; "" when one came, otherwise why
  // not.
  QString Next(int fd, const QDeadlineTimer& deadline, QByteArray* message);

 private:
  QByteArray buffer_;
};

}  // namespace testsupport::devtools
