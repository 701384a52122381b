// The pick-entry page of a large pool: pooltool makes a 64-team pool with that many
// players; the page is written in the drop-down style with the player list (every player's
// ID an option, sorted) and the e-mail list beside it, as the Deploy via Web wizard writes
// it. Prints the wall time of each of five runs, the page's size and the peak memory above
// the open pool. Goal: 1,000 players in 0.1 s or less, 10 MB or less above the pool.
//
//   entrypage_bench [PLAYERS...]      (default 1000 5000)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "bench/benchpool.h"
#include "core/feedback.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/state.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "reports/html/webhooks.h"
#include "reports/picksheet/pickreport.h"
#include "reports/services.h"
#include "reports/state.h"
#include "scoring/standingssteps.h"
#include "web/entrypage/entrypage.h"

namespace {

using bench::Out;

bool Bench(const QString& dir, int players) {
  const QString path = QDir(dir).filePath(QStringLiteral("entry%1.bk").arg(players));
  if (!bench::MakePool("entrypage_bench", path, players)) return false;
  poolops::OpenPool(path);
  if (core::state().StepFailed == QLatin1String("Y")) {
    Out() << "entrypage_bench: " << path << " could not be opened\n";
    return false;
  }
  pool::State& p = pool::state();
  p.Setup.SetInt(u"RouteUsing", 1);
  p.Setup.SetText(u"TourneyEntryFile", QStringLiteral("tournamententry"));
  reports::WebEntryState& e = reports::webEntry();
  e = reports::WebEntryState{};
  e.OutputFolder = QDir(dir).filePath(QStringLiteral("entry%1").arg(players));
  QDir().mkpath(e.OutputFolder);
  e.EntryStyle = QStringLiteral("D");
  e.UsePlayerList = true;
  e.EmailCopy = true;
  e.IncludePlayerInfo[1] = true;
  const QString page = QDir(e.OutputFolder).filePath(QStringLiteral("tournamententry.html"));
  std::vector<double> times;
  qint64 peakAbove = 0;
  for (int run = 0; run < 5; ++run) {
    reports::State& r = reports::state();
    r.ReportCode = QStringLiteral("TE");
    r.ReportOutputMode = reports::OUTPUT_BROWSER;
    r.PaperMode = false;
    r.ReportTitle = QStringLiteral("Tournament Entry");
    core::state().AbortRequested = QStringLiteral("N");
    bench::ResetPeak();
    const qint64 resident = bench::StatusKb("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    reports::WritePickSheetReport();
    times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    peakAbove = std::max(peakAbove, bench::StatusKb("VmHWM:") - resident);
    if (core::state().AbortRequested == QLatin1String("Y")) {
      Out() << "entrypage_bench: the page was not written\n";
      return false;
    }
  }
  std::sort(times.begin(), times.end());
  QFile written(page);
  const qint64 size = written.size();
  const QByteArray text = written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
  Out() << QStringLiteral("%1 players: page %2 bytes, %3 options; fastest %4 ms, median %5 ms, slowest %6 ms; "
                          "peak %7 MB above the open pool\n")
               .arg(players)
               .arg(size)
               .arg(text.count("<option value=\""))
               .arg(times.front(), 0, 'f', 1)
               .arg(times[times.size() / 2], 0, 'f', 1)
               .arg(times.back(), 0, 'f', 1)
               .arg(static_cast<double>(peakAbove) / 1024.0, 0, 'f', 1);
  Out().flush();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QList<int> counts;
  for (int i = 1; i < argc; ++i) counts << QString::fromLocal8Bit(argv[i]).toInt();
  if (counts.isEmpty()) counts = {1000, 5000};
  QTemporaryDir dir;
  // The folders of an installed program beside pooltool, so the pool opens as it would there.
  core::state().ProgramFolder = QFileInfo(bench::PoolToolPath()).absolutePath();
  core::InitAppFolders();
  core::AppSettings().SetDefaults();
  pool::InstallPoolServices();
  pool::state().StartupPhase = QStringLiteral("S");
  scoring::InstallStandingsSteps();
  reports::InstallReportServices();
  entrypage::InstallEntryPageHooks();
  bool ok = true;
  for (int players : counts) ok = Bench(dir.path(), players) && ok;
  return ok ? 0 : 1;
}
