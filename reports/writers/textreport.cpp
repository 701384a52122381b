/*
 * Produces the Rules, Prizes and News reports from a single writer, driven by a small table that
 * is searched by the current ReportCode. The table row names the heading, the setup members to
 * read and the contest server's expression, so the rest of the code has no branch per report.
 * WriteTextReport opens the page if there is one, writes the header, fetches the text through
 * TournamentTextContent, writes it as one block, exports it when asked and ends with the footer.
 * Codes, headings, page file and cell text travel through the shared report state, so these steps
 * depend on their order.
 */
#include "reports/writers/textreport.h"

#include <QFileInfo>

#include "core/feedback.h"
#include "core/linefile.h"
#include "core/state.h"
#include "pool/state.h"
#include "reports/html/footer.h"
#include "reports/html/header.h"
#include "reports/run/catalogue.h"
#include "reports/run/export.h"
#include "reports/run/folders.h"
#include "reports/run/generation.h"
#include "reports/run/linefile.h"
#include "reports/run/rows.h"
#include "reports/state.h"
#include "scoring/runcontrol.h"

namespace reports {
namespace {

// One row per report. The member names are plain literals that are turned into strings when the
// setup record is asked, so a misspelt name is not caught by the compiler.
struct TextKind {
  const char* Code;
  const char* Word;        // the heading, the export row element and field caption
  const char* Type;        // the source type member
  const char* Stored;      // the stored text member
  const char* File;        // the linked file member
  const char* Expression;  // the contest server's expression
};

// KindOf searches this table and RegisterTextReportWriters walks it, so a new row is both found
// and registered without further code. The texts are read as Latin-1.
constexpr TextKind kKinds[] = {
    {"RU", "Rules", "RulesType", "Rules", "RulesFile", "<%=BRParse(GetContestRules)%>"},
    {"PZ", "Prizes", "PrizesType", "Prizes", "PrizesFile", "<%=BRParse(GetContestPrizes)%>"},
    {"NW", "News", "NewsType", "News", "NewsFile", "<%=BRParse(GetContestNews)%>"},
};

// Compares the code exactly, case included, and returns null for a code outside the table. Both
// callers test for null and then do nothing. The pointer stays valid because the table is static.
const TextKind* KindOf(const QString& code) {
  for (const TextKind& kind : kKinds) {
    if (code == QLatin1String(kind.Code)) return &kind;
  }
  return nullptr;
}


// The file's lines (any line end) joined by CR LF, as the pool's stored texts hold them;
// the end of the last line starts no empty line.
core::Status ReadLinkedText(const QString& path, QString* text) {
  QStringList lines;
  const core::Status read = core::ReadAnsiLines(path, &lines);
  // The caller's text is touched only after a successful read, so a failed one leaves it as it
  // was.
  if (read.ok()) *text = lines.join(QStringLiteral("\r\n"));
  return read;
}

// WriteTextReport returns nothing, so the "Y" set here is how a failed write becomes known to the
// rest of the run. The message comes first and names the report by its heading word.
void ReportWriteFailure(const TextKind& kind, const core::Status& failed) {
  core::ShowMessage(QStringLiteral("An error occurred trying to print the Tournament ") + QLatin1String(kind.Word) +
                        QStringLiteral(".\n\n") + core::ErrorTail(failed),
                    core::MB_ICONINFORMATION);
  core::state().AbortRequested = QStringLiteral("Y");
}

// Opens the report's one page; false when the run stops.
bool OpenPage() {
  State& r = state();
  const pool::State& pool = pool::state();
  const CatalogueEntry* entry = FindReport(r.ReportCode);
  // A code that the catalogue does not know gives an empty page base name here instead of a null
  // access.
  const QString base = ReportFileName(pool, entry ? PageBaseName(pool, *entry) : QString());
  PrepareReportFolder(base, false);
  // Preparing the folder can stop the run, so this is tested before ReportPageFile is set and a
  // file is opened.
  if (core::Stopped()) return false;
  r.ReportPageFile = base + HtmlExtension(pool);
  // Success needs both an opened file and a run that still goes on, since a stop can arrive during
  // the opening.
  return OpenReportFile(r.ReportPageFile, false) && !core::Stopped();
}

}  // namespace

QString TournamentTextContent() {
  const TextKind* kind = KindOf(state().ReportCode);
  if (!kind) return {};
  const pool::State& pool = pool::state();
  // On a contest server the expression itself becomes the report text. It is tested first, so the
  // source type, the stored text and the linked file play no part in that mode.
  if (pool.ContestServerMode) return QLatin1String(kind->Expression);
  // Only "T" selects the stored text. With any other value, an empty one included, the linked file
  // is used.
  if (pool.Setup.Text(QString::fromLatin1(kind->Type)) == QLatin1String("T")) return pool.Setup.Text(QString::fromLatin1(kind->Stored));
  // Trimmed because blanks around the stored name would make the existence test fail. An empty
  // name also ends in the "could not be found" message.
  const QString path = pool.Setup.Text(QString::fromLatin1(kind->File)).trimmed();
  if (!QFileInfo::exists(path)) {
    core::ShowMessage(QStringLiteral("Your Tournament ") + QLatin1String(kind->Word) +
                          QStringLiteral(" file could not be found.\n\n") + path +
                          QStringLiteral("\n\nThe report will not be displayed."),
                      core::MB_ICONINFORMATION);
    return {};
  }
  QString text;
  const core::Status read = ReadLinkedText(path, &text);
  if (read.ok()) return text;
  core::ShowMessage(QStringLiteral("An error occurred trying to retrieve the information from the Tournament ") +
                        QLatin1String(kind->Word) + QStringLiteral(" file.\n\n") + core::ErrorTail(read),
                    core::MB_ICONINFORMATION);
  return {};
}

// Each early return leaves the page without a footer: an unknown code, a stopped run or a failed
// write. Failures of the block or of the export go through ReportWriteFailure, stops return
// silently.
void WriteTextReport() {
  State& r = state();
  const TextKind* kind = KindOf(r.ReportCode);
  if (!kind) return;
  const QString word = QLatin1String(kind->Word);
  r.ReportHeadings[1] = word;
  r.ReportPageNumber = kSinglePage;
  // Paper output has no page file, so the opening is skipped there.
  if (!r.PaperMode && !OpenPage()) return;
  if (scoring::RunControl().YieldPoint() || core::Stopped()) return;
  if (r.PaperMode) {
    PaperHeaderHook(r.ReportCode);
  } else {
    WritePageHeader(r.ReportCode, QString(), false);
    if (core::Stopped()) return;
  }
  if (const core::Status written = WriteTextBlockRow(TournamentTextContent(), 1); !written.ok()) {
    return ReportWriteFailure(*kind, written);
  }
  if (r.ReportOutputMode == OUTPUT_EXPORT) {
    const ExportLayout layout({word});
    // Copied after WriteTextBlockRow has run, so the export takes the cell text as it stands once
    // the block is written.
    const QString cell = r.CellText;
    // The layout has a single column, so the callback ignores the column number. For "RU" the
    // heading is "Rules" and the last member is "RULES".
    const core::Status exported = layout.WriteRow(word, [&](int) {
      return ExportValue{cell, true, 1000, word.toUpper()};
    });
    if (!exported.ok()) return ReportWriteFailure(*kind, exported);
  }
  if (r.PaperMode) {
    PaperFooterHook(r.ReportCode);
  } else {
    WritePageFooter(r.ReportCode);
  }
}

void RegisterTextReportWriters() {
  // All codes get the same function. It finds out which report is meant from ReportCode when it
  // runs, not from the registration.
  for (const TextKind& kind : kKinds) RegisterReportWriter(QLatin1String(kind.Code), &WriteTextReport);
}

}  // namespace reports
