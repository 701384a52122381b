/*
 * Writes a contents page: first, where the setup asks for it, a link to the pick-entry page, then
 * one item for each marked report in order of report number. The package list is a string of marks
 * indexed by report number, and the catalogue turns a number into a title and a file name. OddRow
 * in the shared report state is flipped after each item, so the alternation runs on from the entry
 * link into the reports.
 */
#include "reports/writers/packagepage.h"

#include <optional>

#include "core/state.h"
#include "core/text.h"
#include "pool/state.h"
#include "reports/html/pagelines.h"
#include "reports/run/catalogue.h"
#include "reports/run/folders.h"
#include "reports/run/generation.h"
#include "reports/run/rows.h"
#include "reports/services.h"
#include "reports/state.h"
#include "reports/writers/tablereport.h"

namespace reports {
namespace {

const QString kPackageFailure = QStringLiteral("An error occurred trying to print the Report Package.");
// The number of positions looked at in the package list; marks beyond it have no effect.
constexpr int kPackageReports = 17;

// One linked row of the table; the target and text are pool texts, so both are escaped.
void WriteLinkRow(const QString& target, const QString& text) {
  State& r = state();
  // This comes before both reads of RowClass, so that the row and its cell carry the same class.
  NextRowClass();
  pagelines::Write(QStringLiteral("  <tr ") + RowAttributes(QStringLiteral("tr"), r.RowClass, false) + QLatin1Char('>'));
  pagelines::Write(QStringLiteral("    <td ") + RowAttributes(QStringLiteral("td"), r.RowClass, false) +
                   FirstRowWidth(QStringLiteral("100")) + QStringLiteral("><a href=\"") + core::HtmlEscape(target) +
                   QStringLiteral("\">") + core::HtmlEscape(text) + QStringLiteral("</a></td>"));
  pagelines::Write(QStringLiteral("  </tr>"));
}

// The pick-entry page's address: the pool's own page (named without prefix and postfix),
// or the hosted one once the account verifies; nothing when it does not.
std::optional<QString> EntryPageTarget() {
  const pool::State& pool = pool::state();
  const QString type = pool.Setup.Text(u"WebDeployType");
  // These two types use the pool's own page and need no account check. A stored name "entry  "
  // loses its trailing blanks before the extension is added.
  if (type == QLatin1String("A") || type == QLatin1String("B")) {
    return core::TrimRight(pool.Setup.Text(u"TourneyEntryFile")) + HtmlExtension(pool);
  }
  const RunHooks& hooks = runHooks();
  // A hook that is not set counts as a refusal. The tests run from left to right, so a hook is
  // called after it is known to be set, and the hosted address is asked for after the account has
  // been accepted.
  if (!hooks.RequireAccount || !hooks.RequireAccount() || !hooks.HostedEntryUrl) return std::nullopt;
  return hooks.HostedEntryUrl(QString::number(pool.Setup.Int(u"WebPoolID")));
}

}  // namespace

void WriteReportPackagePage() {
  State& r = state();
  const pool::State& pool = pool::state();
  if (!StartSinglePage(QStringLiteral("RP"))) return;
  const RowWriteCheck pageCheck;
  const pool::SetupRecord& setup = pool.Setup;
  // The link is for pages and not for paper, and it needs both settings at "Y" as well as
  // EntryPageLeftOut unset. If one of these fails, the page begins with the reports.
  if (!r.PaperMode && setup.Text(u"WebDeployIncludeOnPackage") == QLatin1String("Y") &&
      setup.Text(u"WebDeployIncludeOnPackageReady") == QLatin1String("Y") && !r.EntryPageLeftOut) {
    const std::optional<QString> target = EntryPageTarget();
    // A missing target stops the run instead of giving a page without the link.
    if (!target) {
      core::state().AbortRequested = QStringLiteral("Y");
      return;
    }
    WriteLinkRow(*target, setup.Text(u"WebDeployTitle").trimmed());
    r.OddRow = !r.OddRow;
  }
  const QString list = pool.Report.Text(u"PackageList");
  for (int n = 1; n <= kPackageReports; ++n) {
    // Report numbers count from 1 and the string from 0, so report 6 reads list[5]. A list that is
    // too short yields a null character, which matches neither mark, and the report is left out.
    const QChar mark = n <= list.size() ? list[n - 1] : QChar();
    if (mark != QLatin1Char('Y') && mark != QLatin1Char('*')) continue;
    const CatalogueEntry* entry = FindReportNumber(n);
    // A number without a catalogue entry is passed over before OddRow is flipped, so it leaves no
    // gap in the alternation.
    if (!entry) continue;
    const QString title = StoredReportTitle(pool, *entry);
    if (r.PaperMode) {
      PaperSectionHeadingHook(title);
    } else {
      WriteLinkRow(ReportFileName(pool, PageBaseName(pool, *entry)) + HtmlExtension(pool), title);
    }
    r.OddRow = !r.OddRow;
  }
  if (!pageCheck.Passed(kPackageFailure)) return;
  EndPage(QStringLiteral("RP"));
}

void RegisterPackagePageWriter() { RegisterReportWriter(QStringLiteral("RP"), &WriteReportPackagePage); }

}  // namespace reports
