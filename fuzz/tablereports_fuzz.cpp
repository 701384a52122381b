// The table reports over a pool file from outside: the pool opened as the manager opens
// it, then one of the standings of every kind, the Player Listing, the Tournament Summary
// and the Champions Summary written as a page. Layouts, widths and names are whatever the file
// holds; every page written whole must end its document.
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "core/state.h"
#include "fuzz/fuzzing.h"
#include "fuzz/poolinput.h"
#include "pool/state.h"
#include "reports/run/generation.h"
#include "reports/run/linefile.h"
#include "reports/services.h"
#include "reports/state.h"
#include "scoring/pickstats.h"
#include "scoring/rules.h"
#include "scoring/standingssteps.h"
#include "scoring/state.h"

namespace {

struct Page {
  const char* Code;
  const char* Kind;
};

constexpr Page kPages[] = {{"ST", "C"}, {"ST", "P"}, {"ST", "A"}, {"ST", "S"}, {"PL", ""}, {"TS", ""}, {"SU", ""}};

// Copied from states made once, as ResetPool copies the pool: a fresh report state makes its
// list of export fields and a thousand texts again, only to be moved from.
void Reset() {
  fuzzing::ResetPool();
  static const scoring::State emptyScoring;
  static const reports::State emptyReports;
  scoring::state() = emptyScoring;
  reports::state() = emptyReports;
  scoring::ForgetDecodedRules();
}

}  // namespace

const fuzzing::Reader kGenerate("reports::GenerateReports");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The target's state is reset when an input ends, before the core's; an input starts from
  // what the one before left (the open resets the pool; the open leaves the scoring and the
  // reports alone, and the page is the input's only one).
  const fuzzing::Input scope;
  const auto leave = qScopeGuard(Reset);
  if (!fuzzing::OpenInputAsPool(data, size)) return 0;
  scoring::InstallStandingsSteps();
  reports::InstallReportServices();
  pool::State& pool = pool::state();
  const QString folder = QDir(fuzzing::Root()).filePath(QStringLiteral("pages"));
  pool.Setup.SetText(u"ReportDefaultDir", folder);
  pool.Setup.SetText(u"FilePrefix", QString());
  pool.Setup.SetText(u"FilePostfix", QString());
  pool.Setup.SetText(u"HTMLExtension", QStringLiteral(".html"));
  pool.Report.SetInt(u"WebStyle", 0);
  // One page per input, chosen by its length: the open is the same for each, and every
  // page is written by mutations of another length.
  for (const Page& page : {kPages[size % std::size(kPages)]}) {
    std::error_code removed;  // a page left by the input before must not pass for this one's
    std::filesystem::remove_all(QFile::encodeName(folder).toStdString(), removed);
    reports::State& r = reports::state();
    r.ReportCode = QString::fromLatin1(page.Code);
    r.StandingsKind() = QString::fromLatin1(page.Kind);
    r.ReportTitle = QStringLiteral("REPORT");
    if (r.ReportCode == QLatin1String("SU")) scoring::CountChampionPicks(pool, scoring::state());
    kGenerate.Reached();
    reports::GenerateReports();
    (void)reports::pageFile().Close();
    if (core::state().AbortRequested != QLatin1String("W") || fuzzing::Complaints() > 0) continue;
    const QByteArray written = fuzzing::FileBytes(r.PagePath);
    fuzzing::Expect(written.endsWith("</html>\r\n"), "a written page does not end its document");
  }
  return 0;
}
