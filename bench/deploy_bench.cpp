// Deploy via Web on a 64-team pool whose entry page lists every player (the player list of
// "Let Players Choose From List"): the Advanced components (the page with its images, a
// Perl pick script storing entries in a file, the send-mail script), and the Simple page
// written into its private folder and posted to the hosting-service stand-in on loopback.
// Prints the wall time of five runs of each and the peak memory above the open pool.
// Goals: at 1,000 players Advanced in 1 s or less, Simple with its post in 2 s or less, the
// peak at most 20 MB above that at 10 players.
//
//   deploy_bench [PLAYERS...]      (default 10 1000)
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <vector>

#include "bench/benchpool.h"
#include "core/feedback.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/state.h"
#include "online/entrypage.h"
#include "online/state.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "reports/html/webhooks.h"
#include "reports/services.h"
#include "scoring/standingssteps.h"
#include "web/deploy/generate.h"
#include "web/entrypage/entrypage.h"

namespace {

using bench::Out;

// Takes the folders and pages the generation opens, so that no file manager starts.
class Desktop : public QObject {
  Q_OBJECT
 public slots:
  void Open(const QUrl&) {}
};

// The source tree of this build, from the build folder's cache (build/bench/deploy_bench).
QString SourceDir() {
  const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
  QFile cache(QFileInfo(self).absolutePath() + QStringLiteral("/../CMakeCache.txt"));
  if (!cache.open(QIODevice::ReadOnly)) return {};
  for (const QByteArray& line : cache.readAll().split('\n')) {
    if (line.startsWith("CMAKE_HOME_DIRECTORY:INTERNAL=")) return QString::fromLocal8Bit(line.mid(line.indexOf('=') + 1)).trimmed();
  }
  return {};
}

// The hosting-service stand-in of the tests, its closing upload reply naming customer 555.
class HostedService {
 public:
  bool Start(const QString& folder) {
    QFile config(folder + QStringLiteral("/config.json"));
    if (!config.open(QIODevice::WriteOnly)) return false;
    config.write(R"({"replies": {"httpUploadFileInChunks": {"code": 0, "records": [[555]]}}})");
    config.close();
    process_.setStandardErrorFile(QProcess::nullDevice());
    process_.start(QStringLiteral("/usr/bin/python3"),
                   {SourceDir() + QStringLiteral("/tests/support/peers/hosted.py"), QStringLiteral("--dir"), folder});
    if (!process_.waitForStarted(10000)) return false;
    while (process_.waitForReadyRead(10000)) {
      const QByteArray line = process_.readLine().trimmed();
      if (line.startsWith("PORT ")) {
        const QString address = QStringLiteral("http://127.0.0.1:") + QString::fromLatin1(line.mid(5));
        qputenv("BRACKORA_TEST_WEB_HOST", address.toLatin1());
        qputenv("BRACKORA_TEST_CONNECTION_CHECK", (address + QStringLiteral("/")).toLatin1());
        return true;
      }
    }
    return false;
  }
  ~HostedService() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) process_.kill();
    process_.waitForFinished(5000);
  }

 private:
  QProcess process_;
};

struct Figures {
  std::vector<double> Times;  // ms
  qint64 PeakKb = 0;          // above the resident size before the run
  qint64 ProcessPeakKb = 0;   // the whole process, open pool included
};

// Five runs of the step; false when one fails.
bool Measure(const std::function<bool()>& step, Figures* f) {
  for (int run = 0; run < 5; ++run) {
    bench::ResetPeak();
    const qint64 resident = bench::StatusKb("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    if (!step()) return false;
    f->Times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    const qint64 peak = bench::StatusKb("VmHWM:");
    f->PeakKb = std::max(f->PeakKb, peak - resident);
    f->ProcessPeakKb = std::max(f->ProcessPeakKb, peak);
  }
  std::sort(f->Times.begin(), f->Times.end());
  return true;
}

void Print(const char* what, int players, const Figures& f) {
  Out() << QStringLiteral("%1 players, %2: fastest %3 ms, median %4 ms, slowest %5 ms; peak %6 MB above the open pool, "
                          "process peak %7 MB\n")
               .arg(players)
               .arg(QLatin1String(what))
               .arg(f.Times.front(), 0, 'f', 1)
               .arg(f.Times[f.Times.size() / 2], 0, 'f', 1)
               .arg(f.Times.back(), 0, 'f', 1)
               .arg(static_cast<double>(f.PeakKb) / 1024.0, 0, 'f', 1)
               .arg(static_cast<double>(f.ProcessPeakKb) / 1024.0, 0, 'f', 1);
  Out().flush();
}

// The entry page settings a wizard run fills: the drop-down style with the player list.
void FillEntrySettings() {
  reports::WebEntryState& e = reports::webEntry();
  e = reports::WebEntryState{};
  e.EntryStyle = QStringLiteral("D");
  e.UsePlayerList = true;
  e.AllowNewPlayers = true;
  e.IncludePlayerInfo[1] = true;
}

// *peakKb: the process's peak over both.
bool Bench(const QString& dir, int players, const bench::SayingFeedback& quiet, qint64* peakKb) {
  const QString path = QDir(dir).filePath(QStringLiteral("deploy%1.bk").arg(players));
  if (!bench::MakePool("deploy_bench", path, players)) return false;
  poolops::OpenPool(path);
  if (core::state().StepFailed == QLatin1String("Y")) {
    Out() << "deploy_bench: " << path << " could not be opened\n";
    return false;
  }
  pool::State& p = pool::state();
  p.Setup.SetText(u"WebDeployPlayerList", QStringLiteral("Y"));
  p.Setup.SetInt(u"RouteUsing", 1);
  p.Report.SetInt(u"WebStyle", 1);
  const int said = quiet.said;

  webdeploy::DeployRun advanced;
  advanced.Method = QStringLiteral("A");
  advanced.DestinationFolder = QDir(dir).filePath(QStringLiteral("www%1").arg(players));
  QDir().mkpath(advanced.DestinationFolder);
  advanced.PageTitle = QStringLiteral("Enter Your Picks");
  advanced.PerlBin = QStringLiteral("#!/usr/bin/perl");
  advanced.ScriptPath = QStringLiteral("/cgi-bin/");
  advanced.ScriptFile = QStringLiteral("pickentry.pl");
  advanced.DataPath = QStringLiteral("/data/");
  advanced.DataFile = QStringLiteral("playerpicks.bkw");
  advanced.SendMail = true;
  Figures a;
  const bool advancedOk = Measure([&] { FillEntrySettings(); return webdeploy::GenerateWebComponents(advanced); }, &a);
  if (!advancedOk || quiet.said != said) {
    Out() << "deploy_bench: the Advanced components were not written\n";
    return false;
  }
  Print("Advanced, Perl, file", players, a);
  *peakKb = a.ProcessPeakKb;

  webdeploy::DeployRun simple;
  simple.Method = QStringLiteral("S");
  simple.PageTitle = QStringLiteral("Enter Your Picks");
  Figures s;
  const bool simpleOk = Measure(
      [&] {
        FillEntrySettings();
        online::state().HostedCustomerID = 0;
        return webdeploy::GenerateWebComponents(simple) &&
               online::PostEntryPage(webdeploy::EntryPagePath(webdeploy::SimpleDir()), QString()) &&
               online::state().HostedCustomerID == 555;
      },
      &s);
  if (!simpleOk || quiet.said != said) {
    Out() << "deploy_bench: the Simple page was not written and posted\n";
    return false;
  }
  Print("Simple with its post", players, s);
  *peakKb = std::max(*peakKb, s.ProcessPeakKb);
  Out() << QStringLiteral("  the page: %1 bytes\n").arg(QFileInfo(webdeploy::EntryPagePath(webdeploy::SimpleDir())).size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QList<int> counts;
  for (int i = 1; i < argc; ++i) counts << QString::fromLocal8Bit(argv[i]).toInt();
  if (counts.isEmpty()) counts = {10, 1000};
  bench::SayingFeedback quiet(core::IDNO);
  core::InstallFeedbackUi(&quiet);
  Desktop desktop;
  for (const char* scheme : {"file", "http", "https"}) QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &desktop, "Open");
  QTemporaryDir dir;
  // The folders of an installed program beside pooltool, so the pool opens as it would there.
  core::state().ProgramFolder = QFileInfo(bench::PoolToolPath()).absolutePath();
  core::InitAppFolders();
  core::state().UserDataFolder = dir.filePath(QStringLiteral("user"));
  core::AppSettings().SetDefaults();
  core::AppSettings().SetValue(QStringLiteral("Account EMail"), QStringLiteral("pat@pool.example"));
  core::AppSettings().SetValue(QStringLiteral("Account Password"), QStringLiteral("pw"));
  pool::InstallPoolServices();
  pool::state().StartupPhase = QStringLiteral("S");
  scoring::InstallStandingsSteps();
  reports::InstallReportServices();
  entrypage::InstallEntryPageHooks();
  HostedService service;
  if (!service.Start(dir.path())) {
    Out() << "deploy_bench: the hosting-service stand-in did not start\n";
    return 1;
  }
  bool ok = true;
  qint64 first = -1;
  for (int players : counts) {
    qint64 peak = 0;
    ok = Bench(dir.path(), players, quiet, &peak) && ok;
    if (first < 0) {
      first = peak;
    } else {
      Out() << QStringLiteral("  process peak %1 MB above that at %2 players\n")
                   .arg(static_cast<double>(peak - first) / 1024.0, 0, 'f', 1)
                   .arg(counts.front());
    }
  }
  for (const char* scheme : {"file", "http", "https"}) QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  return ok ? 0 : 1;
}

#include "deploy_bench.moc"
