// The General mailing of a pool of PLAYERS players through the mail driver (the Remote menu's
// General E-Mail Message), with split sending ("Split SMTP" "Y"), as a scheduled run sends
// it: the driver gathers the players' addresses, then one message a player goes over one
// connection to an SMTP server on loopback (aiosmtpd). Prints the seconds and the peak memory
// the mailing added, for each size given: the peak is to stay the same from 100 to 1,000
// players, since one message is built at a time.
//
//   mail_bench [PLAYERS ...]      (default 100 1000)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "bench/benchpool.h"
#include "bench/loopback.h"
#include "core/feedback.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/state.h"
#include "online/mail.h"
#include "online/maildriver.h"
#include "online/request.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "reports/state.h"

namespace {

using bench::Out;

// aiosmtpd keeping, for each message, the number of the connection it came on (one line each).
const char* const kServer = R"(
import sys, time
from aiosmtpd.controller import Controller
class Counter:
    def __init__(self, path):
        self.servers = []
        self.out = open(path, "a")
    async def handle_DATA(self, server, session, envelope):
        if not any(known is server for known in self.servers):
            self.servers.append(server)
        self.out.write("%d\n" % len(self.servers))
        self.out.flush()
        return "250 OK"
controller = Controller(Counter(sys.argv[2]), hostname="127.0.0.1", port=int(sys.argv[1]))
controller.start()
while True:
    time.sleep(3600)
)";

class SmtpServer {
 public:
  bool Start(const QString& log) {
    log_ = log;
    return server_.Start({QStringLiteral("-c"), QString::fromLatin1(kServer), QString::number(server_.Port()), log},
                         QString());
  }
  int Port() const { return server_.Port(); }
  // The messages received and the connections they came on.
  std::pair<int, int> Received() const {
    QFile f(log_);
    if (!f.open(QIODevice::ReadOnly)) return {0, 0};
    int messages = 0, connections = 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
      if (line.isEmpty()) continue;
      ++messages;
      connections = qMax(connections, line.toInt());
    }
    return {messages, connections};
  }

 private:
  bench::LoopbackServer server_;
  QString log_;
};

// A pool whose players each have an address in their first information field, routed.
void MakeMailPool(int players) {
  pool::State& p = pool::state();
  p = pool::State{};
  pool::EmptyPlayerTables(p);
  p.Setup.SetText(u"Tourney_Name", QStringLiteral("Spring Pool"));
  p.Setup.SetText(u"Contact_EMail", QStringLiteral("boss@pool.example"));
  p.Setup.SetText(u"Contact_Name", QStringLiteral("Pool Boss"));
  p.Setup.SetText(u"ScheduleMailMessage",
                  QString(40, QLatin1Char(' ')).replace(QLatin1Char(' '), QStringLiteral("Picks are due. ")));
  p.Setup.SetInt(u"RouteUsing", 1);
  for (int i = 1; i <= players; ++i) {
    if (!pool::AddPlayerRow(p)) break;
    const int row = p.CurrentPlayer;
    p.Players.PlayersID.Set(row, QStringLiteral("Player %1").arg(i));
    p.Players.PlayersInfo1.Set(row, QStringLiteral("player%1@pool.example").arg(i));
    p.Players.PlayersRoute.Set(row, QStringLiteral("Y"));
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QList<int> sizes;
  for (int i = 1; i < argc; ++i) sizes << QString::fromLocal8Bit(argv[i]).toInt();
  if (sizes.isEmpty()) sizes = {100, 1000};
  bench::SayingFeedback quiet(core::IDYES);
  core::InstallFeedbackUi(&quiet);
  QTemporaryDir dir;
  core::state().UserDataFolder = dir.filePath(QStringLiteral("user"));
  core::state().ScheduleDataFolder = dir.filePath(QStringLiteral("schedule"));
  QDir().mkpath(core::state().UserDataFolder);
  QDir().mkpath(core::state().ScheduleDataFolder);
  core::AppSettings().SetDefaults();
  core::AppSettings().SetValue(QStringLiteral("Mail Type"), QStringLiteral("3"));
  core::AppSettings().SetValue(QStringLiteral("Split SMTP"), QStringLiteral("Y"));
  core::AppSettings().SetValue(QStringLiteral("SMTP Server"), QStringLiteral("127.0.0.1"));
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  online::Windows windows;
  windows.ShowSmtpCompose = [] {};
  windows.ShowSmtpSend = [](bool silent) {
    online::UnseenSendView view;
    online::SmtpSend send(&view, silent);
    send.SendSmtpMessage();
  };
  online::SetWindows(windows);
  bool allSent = true;
  // A first small mailing loads what every send shares (libcurl, TLS), so the peaks compare.
  sizes.prepend(10);
  for (qsizetype round = 0; round < sizes.size(); ++round) {
    const int players = sizes[round];
    const bool warmUp = round == 0;
    SmtpServer server;
    if (!server.Start(dir.filePath(QStringLiteral("received-%1.txt").arg(players)))) {
      Out() << "mail_bench: the SMTP server (python3-aiosmtpd) did not start\n";
      return 1;
    }
    core::AppSettings().SetValue(QStringLiteral("SMTP Port"), QString::number(server.Port()));
    MakeMailPool(players);
    reports::state() = reports::State{};
    const qint64 before = bench::StatusKb("VmRSS:");
    bench::ResetPeak();
    QElapsedTimer clock;
    clock.start();
    online::MailGeneral();
    const bool sent = online::mail().SmtpSendSucceeded && reports::state().MailSmtpFailed != QLatin1String("Y");
    const qint64 ms = clock.elapsed();
    const qint64 peak = bench::StatusKb("VmHWM:") - before;
    QThread::msleep(200);  // the server's last line
    const auto [messages, connections] = server.Received();
    if (warmUp) continue;
    Out() << players << " players: " << QString::number(ms / 1000.0, 'f', 3) << " s, peak "
          << QString::number(peak / 1024.0, 'f', 1) << " MB above the start, " << messages << " messages over "
          << connections << " connection(s)" << (sent ? "" : "  (FAILED)") << "\n";
    Out().flush();
    allSent = allSent && sent && messages == players && connections == 1;
  }
  return allSent ? 0 : 1;
}
