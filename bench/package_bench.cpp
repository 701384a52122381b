// The web site of a large pool: pooltool makes a 64-team pool whose regional finals are
// decided (so Tournament Scenarios has its scenarios and Player Scenarios runs) with
// players of random brackets, a new pool's report settings and the rules, prizes and news
// set. The site is built as the scheduled run builds it, through the real GenerateWebSite:
// the menu, the package run over every report of the default package, the index and the
// home page. Player Picks have page-number navigation. Then Player Picks with hyperlink
// navigation (at the first player count only) and the Current Standings, Player Summary
// and Player Picks exports in XML and delimited form. Prints for each its wall time, the
// bytes it wrote and its peak memory above what was resident before it.
//
//   package_bench [PLAYERS...]      (default 1000 5000)
#include <QCoreApplication>
#include <QHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <sys/stat.h>
#include <time.h>

#include "bench/benchpool.h"
#include "core/feedback.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/state.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "print/exportfields.h"
#include "reports/run/catalogue.h"
#include "reports/run/folders.h"
#include "reports/run/generation.h"
#include "reports/run/reportrun.h"
#include "reports/services.h"
#include "reports/state.h"
#include "scoring/standingssteps.h"
#include "web/site/website.h"

namespace {

using bench::Out;

// The peak resident memory of this process since the last reset, in kilobytes.
long PeakKilobytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  }
  return 0;
}

// The resident memory of this process now, in kilobytes.
long ResidentKilobytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  }
  return 0;
}

// The peak starts again from what is resident now.
void ResetPeak() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

// Each file of the folder: its inode and modification time, which a new or replaced file
// changes, and its size.
struct FileStamp {
  quint64 Inode = 0;
  qint64 Nanoseconds = 0;
  qint64 Size = 0;
  bool operator==(const FileStamp& o) const { return Inode == o.Inode && Nanoseconds == o.Nanoseconds && Size == o.Size; }
};

QHash<QString, FileStamp> Stamps(const QString& folder) {
  QHash<QString, FileStamp> stamps;
  QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) continue;
    stamps.insert(path, {static_cast<quint64>(st.st_ino),
                         static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                         static_cast<qint64>(st.st_size)});
  }
  return stamps;
}

// The bytes of the files that are new or were written again since the stamps were taken.
qint64 BytesWritten(const QString& folder, const QHash<QString, FileStamp>& before) {
  qint64 bytes = 0;
  const QHash<QString, FileStamp> after = Stamps(folder);
  for (auto it = after.cbegin(); it != after.cend(); ++it) {
    const auto old = before.constFind(it.key());
    if (old == before.cend() || !(*old == *it)) bytes += it->Size;
  }
  return bytes;
}

qint64 FolderBytes(const QString& folder) { return BytesWritten(folder, {}); }

double ProcessCpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One measured step: its line of the table (wall time, and processor time: the rest is
// spent waiting, mostly for each page's file to reach the disk).
bool Measure(const QString& name, const QString& folder, const std::function<bool()>& step) {
  const QHash<QString, FileStamp> before = Stamps(folder);
  ResetPeak();
  const long resident = ResidentKilobytes();
  QElapsedTimer timer;
  const double cpu = ProcessCpuMilliseconds();
  timer.start();
  const bool written = step();
  const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  const long peak = PeakKilobytes();
  Out() << QStringLiteral("  %1 %2 ms (cpu %3 ms) %4 bytes %5 MB peak above the start%6\n")
               .arg(name, -30)
               .arg(ms, 9, 'f', 1)
               .arg(ProcessCpuMilliseconds() - cpu, 8, 'f', 1)
               .arg(BytesWritten(folder, before), 11)
               .arg(static_cast<double>(peak - resident) / 1024.0, 7, 'f', 1)
               .arg(written ? QString() : QStringLiteral("  NOT WRITTEN"));
  Out().flush();
  return written;
}

bool Written() { return core::state().AbortRequested == QLatin1String("W"); }

// One report of the package, as the package builder generates it.
bool GeneratePackageReport(const reports::CatalogueEntry& e) {
  reports::State& r = reports::state();
  const pool::State& p = pool::state();
  r.ReportCode = e.code();
  if (*e.Kind) r.StandingsKind() = e.kind();
  r.ReportTitle = reports::StoredReportTitle(p, e);
  if (e.Orientation != reports::OrientationRule::None) r.ReportOrientation = reports::ReportOrientationOf(p, e, false);
  r.ReportOutputMode = reports::OUTPUT_BROWSER;
  r.PaperMode = false;
  if (!reports::PrepareReport(r.ReportCode)) return false;
  reports::GenerateReports();
  return Written();
}

// The export dialogs answered: every field of the report, the format, the file in folder.
void AnswerExport(const QString& format, const QString& folder) {
  reports::RunHooks& h = reports::runHooks();
  h.ShowExportProperties = [format] {
    reports::State& r = reports::state();
    const print::ExportFieldList list = print::ExportFieldsOf(pool::state(), r.ExportReportCode, r.StandingsKind());
    r.ExportFields.assign(1, QString());
    for (const QString& field : list.Fields) r.ExportFields.push_back(field.left(50));
    r.ExportFields.resize(std::max(r.ExportFields.size(), static_cast<size_t>(reports::kExportFieldCount) + 1));
    core::Settings& settings = core::AppSettings();
    settings.SetValue(QStringLiteral("Export Type"), format);
    settings.SetValue(QStringLiteral("Export Field Delimiter"), QStringLiteral(","));
    settings.SetValue(QStringLiteral("Export Text Separator"), QStringLiteral("\""));
    r.ExportObjectName = list.ObjectName;
    r.ExportAborted = QStringLiteral("N");
  };
  h.ChooseExportFile = [folder, format](const QString& extension) {
    reports::State& r = reports::state();
    r.ChosenFilePath = QDir(folder).filePath(r.ReportCode + format + QLatin1Char('.') + extension);
    r.ReportOutputPath = r.ChosenFilePath;
  };
}

bool RunExport(const QString& code, const QString& kind) {
  reports::state().ReportPackageMode = QStringLiteral("N");
  core::AppSettings().SetValue(QStringLiteral("Report Default"), QStringLiteral("1"));
  const bool ran = reports::RunReportCommand(code, kind);
  return ran && Written();
}

bool Bench(const QString& dir, int players) {
  const QString path = QDir(dir).filePath(QStringLiteral("bench%1.bk").arg(players));
  if (!bench::MakePool("package_bench", path, players) ||
      !bench::RunPooltool("package_bench", {QStringLiteral("play"), path, QStringLiteral("--through-round"),
                                            QStringLiteral("4"), QStringLiteral("--seed"), QStringLiteral("1")})) {
    return false;
  }
  poolops::OpenPool(path);
  if (core::state().StepFailed == QLatin1String("Y")) {
    Out() << "package_bench: " << path << " could not be opened\n";
    return false;
  }
  pool::State& p = pool::state();
  p.Setup.SetText(u"Rules", QStringLiteral("Pick every game before the first one starts."));
  p.Setup.SetText(u"Prizes", QStringLiteral("First place takes 70%, second 20%, third 10%."));
  p.Setup.SetText(u"News", QStringLiteral("The regional finals are over."));
  const QString out = QDir(dir).filePath(QStringLiteral("out%1").arg(players));
  for (const char16_t* member : {u"ReportDefaultDir", u"ReportPackageDefaultDir", u"ReportWebDefaultDir"}) {
    p.Setup.SetText(member, out);
  }
  Out() << players << " players, package list " << p.Report.Text(u"PackageList") << "\n";
  Measure(QStringLiteral("web site (GenerateWebSite)"), out, [] {
    core::state().BuildingWebSite = true;
    website::GenerateWebSite();
    core::state().BuildingWebSite = false;
    reports::state().ReportPackageMode = QStringLiteral("N");
    return Written();
  });
  Out() << QStringLiteral("  %1 %2 files %3 bytes\n")
               .arg(QStringLiteral("site folder"), -30)
               .arg(QDir(out).entryList(QDir::Files).size(), 9)
               .arg(FolderBytes(out), 11);

  // Player Picks and the exports below take every player.
  for (int row = 1; row <= p.PlayerCount; ++row) p.Players.PlayerSelected[row] = 1;
  p.SelectedPlayerCount = p.PlayerCount;
  if (players <= 1000) {
    reports::state().ReportPackageMode = QStringLiteral("Y");
    const int style = p.Report.Int(u"HyperlinkStyle");
    const int numbersTop = p.Report.Int(u"PageNumbersTop");
    // Page-number navigation: each page names a few pages around its own.
    p.Report.SetInt(u"HyperlinkStyle", 4);
    p.Report.SetInt(u"PageNumbersTop", 1);
    Measure(QStringLiteral(" 6 PP page-number navigation"), out,
            [] { return GeneratePackageReport(*reports::FindReport(QStringLiteral("PP"))); });
    p.Report.SetInt(u"HyperlinkStyle", 0);
    p.Report.SetInt(u"PageNumbersTop", 0);
    Measure(QStringLiteral(" 6 PP hyperlink navigation"), out,
            [] { return GeneratePackageReport(*reports::FindReport(QStringLiteral("PP"))); });
    p.Report.SetInt(u"HyperlinkStyle", style);
    p.Report.SetInt(u"PageNumbersTop", numbersTop);
  }
  const QString exports = QDir(dir).filePath(QStringLiteral("exports%1").arg(players));
  QDir().mkpath(exports);
  for (const char* format : {"X", "D"}) {
    AnswerExport(QString::fromLatin1(format), exports);
    for (const auto& entry : {std::pair{"ST", "C"}, std::pair{"PX", ""}, std::pair{"PP", ""}}) {
      const char* code = entry.first;
      const char* kind = entry.second;
      if (!reports::FindReportWriter(QString::fromLatin1(code))) {
        Out() << "  " << code << " has no writer yet\n";
        continue;
      }
      Measure(QStringLiteral("%1%2 export %3").arg(QLatin1String(code), QLatin1String(kind), QLatin1String(format)),
              exports, [code, kind] { return RunExport(QString::fromLatin1(code), QString::fromLatin1(kind)); });
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QList<int> counts;
  for (const QString& a : app.arguments().mid(1)) {
    bool ok = false;
    const int n = a.toInt(&ok);
    if (!ok || n < 1) {
      Out() << "usage: package_bench [PLAYERS...]\n";
      return 2;
    }
    counts << n;
  }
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
  website::InstallWebSiteServices();
  core::Settings& settings = core::AppSettings();
  settings.SetValue(QStringLiteral("Display Report Selection"), QStringLiteral("N"));
  settings.SetValue(QStringLiteral("Text Editor Type"), QStringLiteral("C"));
  settings.SetValue(QStringLiteral("Custom Text Editor"), QString());
  settings.SetValue(QStringLiteral("No Text Editor Warning"), QStringLiteral("N"));
  for (int players : counts) {
    if (!Bench(dir.path(), players)) return 1;
  }
  return 0;
}
