// pooltool site: the web site of a pool file built into a folder as a silent scheduled run
// builds it, the files listed as they are written.
#include "tools/sitetool.h"

#include <QDir>

#include "core/clock.h"
#include "core/safefile.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/state.h"
#include "programs/bkpro2013/wiring.h"
#include "reports/run/generation.h"
#include "reports/state.h"
#include "tools/toolstreams.h"

namespace pooltool {

const char* const kSiteArguments = "POOL -o DIR [--now \"M/D/YYYY h:mm:ss AM\"] [--fail-writes-after BYTES]";

namespace {

int SiteUsageError(const QString& why) {
  Err() << "pooltool: " << why << "\nusage: pooltool site " << kSiteArguments << "\n";
  return 2;
}

int BuildSite(const QString& path, const QString& folder, const QDateTime& now, qint64 failWritesAfter,
              const ToolSteps& steps) {
  if (!steps.OpenPoolFile(path)) return 1;
  bkpro2013::InstallPoolManagerEngine();
  if (now.isValid()) core::SetClock([now] { return now; });
  // The site goes into DIR, its pages made for the browser; the pool file is never written.
  pool::state().Setup.SetText(u"ReportWebDefaultDir", QDir(folder).absolutePath());
  core::AppSettings().SetValue(QStringLiteral("Web Display"), QStringLiteral("0"));
  core::SetWrittenFileObserver([](const QString& written) { Out() << written << "\n"; });
  core::State& c = core::state();
  c.BuildingWebSite = true;
  c.AbortRequested = QStringLiteral("N");
  if (failWritesAfter >= 0) LimitFileSizes(failWritesAfter);
  // The command's job; without the working window it runs at once.
  reports::StartReportGeneration(QStringLiteral("Building Web Site"));
  c.BuildingWebSite = false;
  reports::state().ReportPackageMode = QStringLiteral("N");
  core::SetWrittenFileObserver({});
  if (c.AbortRequested == QLatin1String("W")) return 0;
  Err() << "pooltool: the web site was not built\n";
  return 1;
}

}  // namespace

int Site(const QStringList& args, const ToolSteps& steps) {
  QString path;
  QString folder;
  QDateTime now;
  qint64 failWritesAfter = -1;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    const bool value = i + 1 < args.size();
    if (a == QLatin1String("-o") && value) {
      folder = args[++i];
    } else if (a == QLatin1String("--now") && value) {
      now = core::ReadDateTimeText(args[++i]);
      if (!now.isValid()) return SiteUsageError(QStringLiteral("--now takes \"M/D/YYYY h:mm:ss AM\", not ") + args[i]);
    } else if (a == QLatin1String("--fail-writes-after") && value) {
      bool ok = false;
      failWritesAfter = args[++i].toLongLong(&ok);
      if (!ok || failWritesAfter < 0) return SiteUsageError(QStringLiteral("--fail-writes-after takes a byte count"));
    } else if (path.isEmpty() && !a.startsWith(QLatin1Char('-'))) {
      path = a;
    } else {
      return SiteUsageError(QStringLiteral("unknown argument ") + a);
    }
  }
  if (path.isEmpty() || folder.isEmpty()) return SiteUsageError(QStringLiteral("site needs a pool file and -o DIR"));
  return RunWithToolFeedback([&] { return BuildSite(path, folder, now, failWritesAfter, steps); });
}

}  // namespace pooltool
