// A Rules page built from outside files: the linked rules text and the manager's custom
// header and footer fragments, each the input, through the writer the program runs.
#include <QDir>

#include "bracket/defaults.h"
#include "core/safefile.h"
#include "core/state.h"
#include "fuzz/fuzzing.h"
#include "pool/state.h"
#include "reports/run/linefile.h"
#include "reports/services.h"
#include "reports/state.h"
#include "reports/writers/textreport.h"

namespace {

// A new pool with the manager's defaults. They depend on nothing an input changes, so they
// are made once, under the settings and folders every input starts with; each input takes
// a copy, which shares the records' bytes until it writes them.
const pool::State& DefaultPool() {
  static const pool::State defaulted = [] {
    pool::State pool;
    bracket::NewPoolDefaults(bracket::kPoolManagerCaller, pool);
    return pool;
  }();
  return defaulted;
}

void Reset() {
  static const pool::State empty;
  pool::state() = empty;
  reports::state() = reports::State{};
}

}  // namespace

const fuzzing::Reader kWrite("reports::WriteTextReport");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzzing::Input scope(&Reset);
  const QString input = QDir(fuzzing::Root()).filePath(QStringLiteral("input/rules.txt"));
  fuzzing::PutFile(input, fuzzing::Bytes(data, size));
  const QString folder = QDir(fuzzing::Root()).filePath(QStringLiteral("pages"));
  QDir(folder).removeRecursively();

  pool::state() = DefaultPool();
  pool::State& pool = pool::state();
  pool.Setup.SetText(u"ReportDefaultDir", folder);
  pool.Setup.SetText(u"RulesType", QStringLiteral("F"));
  pool.Setup.SetText(u"RulesFile", input);
  pool.Report.SetText(u"HeaderHTMLFile", input);
  pool.Report.SetText(u"FooterHTMLFile", input);
  pool.Report.SetInt(u"WebStyle", 0);
  reports::state().ReportCode = QStringLiteral("RU");
  reports::state().ReportTitle = QStringLiteral("TOURNAMENT RULES");
  core::state().AbortRequested = QStringLiteral("N");

  kWrite.Reached();
  reports::WriteTextReport();
  (void)reports::pageFile().Close();
  // As at the end of the program's report run: the page is put on the disk, and the list
  // of pages written since the last such point is emptied (it would grow with every input).
  (void)core::SyncUnsyncedFiles();
  if (core::state().AbortRequested == QLatin1String("Y") || fuzzing::Complaints() > 0) return 0;
  const QByteArray page = fuzzing::FileBytes(QDir(folder).filePath(QStringLiteral("tournamentrules.html")));
  fuzzing::Expect(page.endsWith("</html>\r\n"), "the page ends with </html>");
  return 0;
}
