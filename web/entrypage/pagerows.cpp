// The pick-entry page's lines outside the form head and body: the hidden pairing texts,
// the row shown while the pairings are not ready, and the rewrite of a database-driven
// page's team names into server-side references.
#include <QRegularExpression>
#include <functional>
#include <exception>

#include "core/codec.h"
#include "core/feedback.h"
#include "core/state.h"
#include "core/status.h"
#include "reports/html/footer.h"
#include "reports/run/folders.h"
#include "reports/run/linefile.h"
#include "reports/state.h"
#include "web/entrypage/entrypage.h"
#include "web/entrypage/pagecommon.h"
#include "web/scripts/pagetext.h"

namespace entrypage {

using reports::pagelines::Write;

namespace {

void Fail(const QString& sentence, const core::Status& error) {
  core::ShowMessage(sentence + QStringLiteral("\n\n") + core::ErrorTail(error), core::MB_ICONINFORMATION);
  core::state().AbortRequested = QStringLiteral("Y");
}

void WriteVersus(int k, const QString& escapedValue) {
  Write(QStringLiteral("   <input type=hidden name=VERSUS") + QString::number(k) + QStringLiteral(" value=\"") +
        escapedValue + QStringLiteral("\">"));
}

}  // namespace

void WriteVersusFields() {
  const reports::State& r = reports::state();
  if (r.ReportCode != QLatin1String("TE") || !PairingsComplete()) return;
  try {
    const int size = Setup().NumberOfTeams();
    if (size == 64) {
      if (IsHeadToHead()) {
        for (int k = 1; k <= 64; ++k) WriteVersus(k, Esc(r.TeamFullNames[k].trimmed()));
      } else {
        for (int k = 1; k <= 32; ++k) {
          WriteVersus(k, Esc(r.TeamFullNames[2 * k - 1].trimmed() + r.TeamPairSeparator + r.TeamFullNames[2 * k].trimmed()));
        }
      }
      return;
    }
    // The games that feed the bracket, whose winners are the teams it opens with; the sheet
    // holds their names escaped already.
    const int from = size == 2 ? 61 : size == 4 ? 57 : size == 8 ? 49 : size == 16 ? 33 : size == 32 ? 1 : 0;
    if (from == 0) return;
    for (int k = 1; k <= size && from + k - 1 <= 63; ++k) WriteVersus(k, r.PickSheetTeams[from + k - 1].trimmed());
  } catch (const std::exception& e) {
    Fail(QStringLiteral("An error occurred moving the tourney data1."), core::Status::Error(-1, QString::fromLocal8Bit(e.what())));
  }
}

void WriteEntryNotReadyRow() {
  const QString title = Esc(reports::state().ReportTitle.trimmed());
  Write(QStringLiteral("  <tr><td class=\"oddrow\" align=\"Center\">"));
  if (!Report().Text(u"GenericEntry").trimmed().isEmpty()) {
    reports::IncludeCustomHtml(QStringLiteral("genericentry"), false);
  } else if (ContestServer()) {
    Write(QStringLiteral("The ") + title +
          QStringLiteral(" is not available yet as the pairings have not been established yet.<p>Please try back again later."));
  } else {
    Write(QStringLiteral("The ") + title + QStringLiteral(" is not available yet as the pairings for the ") +
          Esc(core::TrimRight(Setup().Text(u"Tourney_Name"))) +
          QStringLiteral(" have not been established yet.<p>Please try back again later."));
  }
  Write(QStringLiteral("    </td></tr>"));
}

QString ReplaceTeamPlaceholders(const QString& page) {
  const reports::State& r = reports::state();
  QString text = page;
  // Whole marked names first: a slot's full name (seed and record around the placeholder)
  // as written plain and escaped, then the names of the region lists.
  for (int k = 1; k <= 64; ++k) {
    const QString full = r.TeamFullNames[k].trimmed();
    if (full.isEmpty()) continue;
    const QString reference = QStringLiteral("<%=arrVersus(") + QString::number(k - 1) + QStringLiteral(")%>");
    text.replace(full, reference);
    text.replace(Esc(full), reference);
  }
  for (int k = 1; k <= 64; ++k) {
    const QString name = r.TeamNameByCode[(k - 1) / 16 + 1][(k - 1) % 16].trimmed();
    if (name.isEmpty()) continue;
    const QString reference = QStringLiteral("<%=arrBracketTeams(") + QString::number(k - 1) + QStringLiteral(")%>");
    text.replace(name, reference);
    text.replace(Esc(name), reference);
  }
  // A placeholder written without its marks, as a whole token: "Team#1" is never read
  // inside "Team#10".
  static const QRegularExpression bare(QStringLiteral("\\|?Team#([1-9][0-9]?)(?![0-9])\\|?"));
  QString out;
  out.reserve(text.size());
  qsizetype at = 0;
  for (auto it = bare.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const int slot = m.captured(1).toInt();
    if (slot < 1 || slot > 64) continue;
    out += text.mid(at, m.capturedStart() - at);
    out += QStringLiteral("<%=arrBracketTeams(") + QString::number(slot - 1) + QStringLiteral(")%>");
    at = m.capturedEnd();
  }
  out += text.mid(at);
  return out;
}

namespace {

// Rewrites the written page through the change; a failure is shown and stops the run.
void RewriteEntryPage(const std::function<QString(const QString&)>& change) {
  const reports::State& r = reports::state();
  QString text;
  if (!reports::OpenReportFile(r.ReportPageFile, true, nullptr, &text)) return;
  const QString page = change(text);
  if (!reports::OpenReportFile(r.ReportPageFile, false)) return;
  reports::LineFile& file = reports::pageFile();
  // The page's own line ends stay as they were written.
  file.WriteEncoded(core::ToAnsi(page));
  const core::Status written = file.WriteStatus();
  const core::Status closed = file.Close();
  if (!written.ok() || !closed.ok()) {
    Fail(QStringLiteral("An error occurred trying to print the pick sheet."), written.ok() ? closed : written);
  }
}

}  // namespace

void WriteBracketTeamRef() { RewriteEntryPage(&ReplaceTeamPlaceholders); }

void WriteEntryPageAscii() {
  const webscripts::PageKind kind = ServerCodePage() ? webscripts::PageKind::Asp : webscripts::PageKind::Html;
  RewriteEntryPage([kind](const QString& page) { return webscripts::AsciiPageText(page, kind); });
}

}  // namespace entrypage
