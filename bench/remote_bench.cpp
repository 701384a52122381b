// The players' program on a network pool copy: the reload every data command starts with,
// and two data commands as the player runs them (Current Standings and Player Summary:
// reload, report written, page handed to the browser). pooltool makes the copy, a 64-team
// pool of players with random brackets. Prints each one's best wall time of five and how
// far its peak memory rose above what was resident before it.
//
//   remote_bench [PLAYERS...]      (default 100 1000)
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <functional>

#include "bench/benchpool.h"
#include "core/feedback.h"
#include "core/state.h"
#include "pool/state.h"
#include "remote/commands.h"
#include "remote/feedback.h"
#include "remote/poolload.h"
#include "remote/state.h"
#include "reports/services.h"
#include "scoring/standingssteps.h"

namespace {

using bench::Out;

long StatusKilobytes(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(field)) return line.mid(static_cast<qsizetype>(qstrlen(field))).trimmed().split(' ').value(0).toLong();
  }
  return 0;
}

void ResetPeak() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

// Boxes would stop a command: each one is counted and answered with its first button.
class CountingUi : public core::WindowlessFeedbackUi {
 public:
  int shown = 0;
  int MessageBox(const QString& prompt, int, const QString&) override {
    ++shown;
    Out() << "remote_bench: a box was shown: " << prompt << "\n";
    return core::IDOK;
  }
};

// The browser: the page is counted, not opened.
class Browser : public QObject {
  Q_OBJECT
 public:
  int pages = 0;
 public slots:
  void Open(const QUrl&) { ++pages; }
};

// The images beside the built program (build/bin/remote/images, build/bench/ holding this).
QString ShippedImages() {
  const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
  return QDir::cleanPath(QFileInfo(self).absolutePath() + QStringLiteral("/../bin/remote/images"));
}

struct Measure {
  double Seconds = 0;
  long PeakRiseKb = 0;
};

Measure Run(const std::function<void()>& step) {
  Measure m{1e9, 0};
  for (int i = 0; i < 5; ++i) {
    const long before = StatusKilobytes("VmRSS:");
    ResetPeak();
    QElapsedTimer timer;
    timer.start();
    step();
    m.Seconds = std::min(m.Seconds, timer.nsecsElapsed() / 1e9);
    m.PeakRiseKb = std::max(m.PeakRiseKb, StatusKilobytes("VmHWM:") - before);
  }
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QList<int> counts;
  for (const QString& a : app.arguments().mid(1)) counts << a.toInt();
  if (counts.isEmpty()) counts = {100, 1000};

  QTemporaryDir home;
  qputenv("HOME", home.path().toLocal8Bit());
  Browser browser;
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &browser, "Open");
  CountingUi boxes;
  core::InstallFeedbackUi(&boxes);
  remote::InstallRemoteFeedback();
  pool::InstallPoolServices();
  scoring::InstallStandingsSteps();
  reports::InstallReportServices();

  for (int players : counts) {
    QTemporaryDir program;
    if (!bench::MakePool("remote_bench", program.filePath(QStringLiteral("network.dat")), players)) return 1;
    QDir(program.path()).mkpath(QStringLiteral("images"));
    const QDir images(ShippedImages());
    for (const QString& name : images.entryList(QDir::Files)) {
      QFile::copy(images.filePath(name), program.filePath(QStringLiteral("images/") + name));
    }
    core::state().ProgramFolder = program.path();
    remote::state() = remote::State{};
    if (!remote::StartRemoteProgram({}) || !remote::state().PoolLoaded) {
      Out() << "remote_bench: the pool copy did not load\n";
      return 1;
    }
    const Measure reload = Run([] { remote::LoadRemotePool(); });
    const Measure standings = Run([] { remote::RunToolItem(remote::TOOL_CURRENT_STANDINGS); });
    const Measure summary = Run([] { remote::RunToolItem(remote::TOOL_PLAYER_SUMMARY); });
    Out() << "remote " << players << " players: reload " << QString::number(reload.Seconds, 'f', 3) << " s (+"
          << reload.PeakRiseKb / 1024 << " MB peak); current standings " << QString::number(standings.Seconds, 'f', 3)
          << " s (+" << standings.PeakRiseKb / 1024 << " MB); player summary " << QString::number(summary.Seconds, 'f', 3)
          << " s (+" << summary.PeakRiseKb / 1024 << " MB); " << browser.pages << " pages handed to the browser\n";
    Out().flush();
    browser.pages = 0;
  }
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  return boxes.shown == 0 ? 0 : 1;
}

#include "remote_bench.moc"
