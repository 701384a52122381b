#include "reports/writers/tablereport.h"

#include "core/feedback.h"
#include "core/state.h"
#include "core/text.h"
#include "reports/html/footer.h"
#include "reports/html/header.h"
#include "reports/html/pagelines.h"
#include "reports/paper.h"
#include "reports/run/catalogue.h"
#include "reports/run/folders.h"
#include "reports/run/linefile.h"
#include "reports/run/rows.h"
#include "reports/state.h"
#include "scoring/runcontrol.h"

namespace reports {

ColumnLayout::ColumnLayout(const pool::ReportRecord& report, int number, int columns)
    : columns_(columns),
      position_(static_cast<size_t>(columns) + 1),
      width_(static_cast<size_t>(columns) + 1),
      align_(static_cast<size_t>(columns) + 1),
      columnAt_(static_cast<size_t>(columns) + 1) {
  const QString stem = QStringLiteral("Report") + QString::number(number);
  const QString fields = stem + QStringLiteral("Fields");
  const QString widths = stem + QStringLiteral("FieldWidth");
  const QString aligns = stem + QStringLiteral("Align");
  for (int c = 1; c <= columns; ++c) {
    const size_t i = static_cast<size_t>(c);
    position_[i] = report.Int(fields, c);
    width_[i] = report.Int(widths, c);
    align_[i] = report.Text(aligns, c).trimmed();
  }
  // Scanned from the highest column down, so the lowest column on a position stays.
  for (int c = columns; c >= 1; --c) {
    const int p = position_[static_cast<size_t>(c)];
    if (p >= 1 && p <= columns) columnAt_[static_cast<size_t>(p)] = c;
  }
}

int ColumnLayout::ColumnAt(int position) const {
  return position >= 1 && position <= columns_ ? columnAt_[static_cast<size_t>(position)] : 0;
}
int ColumnLayout::Position(int column) const {
  return column >= 1 && column <= columns_ ? position_[static_cast<size_t>(column)] : 0;
}
int ColumnLayout::Width(int column) const {
  return column >= 1 && column <= columns_ ? width_[static_cast<size_t>(column)] : 0;
}
QString ColumnLayout::Align(int column) const {
  return column >= 1 && column <= columns_ ? align_[static_cast<size_t>(column)] : QString();
}

ColumnCell ColumnLayout::At(int position) const {
  ColumnCell cell;
  cell.Column = ColumnAt(position);
  if (cell.Column == 0) return cell;
  cell.Width = QString::number(Width(cell.Column));
  cell.Align = Align(cell.Column);
  return cell;
}

QString HeadingBreak() { return state().PaperMode ? QStringLiteral("\n") : QStringLiteral("<br>"); }

QString PageText(const QString& text) { return state().PaperMode ? text : core::HtmlEscape(text); }

QString MailtoLink(const QString& address) {
  const QString escaped = core::HtmlEscape(address);
  return QStringLiteral("<a href=\"mailto:") + escaped + QStringLiteral("\">") + escaped + QStringLiteral("</a>");
}

namespace {

void WritePaperRow(const ColumnLayout& layout, const std::vector<QString>& texts, const PlainRowStyle& style) {
  PaperEngine& paper = reports::paper();
  PaperRowColorsHook();
  const double left = paper.PaperBodyStartX();
  const double tableWidth = paper.PaperBodyWidth();
  const double top = paper.PaperLineY();
  std::vector<PaperCell> cells;
  for (int position = 1; position <= layout.Columns(); ++position) {
    const int c = layout.ColumnAt(position);
    if (c != 0) cells.push_back({texts[static_cast<size_t>(position)], layout.Width(c) * tableWidth / 100});
  }
  const double height = MeasuredRowHeight(cells, style.TallerBy);
  paper.SetPaperRowHeight(height);
  double x = left;
  for (int position = 1; position <= layout.Columns(); ++position) {
    const int c = layout.ColumnAt(position);
    if (c == 0) continue;
    const double w = layout.Width(c) * tableWidth / 100;
    paper.SetPaperTextAlign(layout.Align(c));
    paper.PrintTextCell(texts[static_cast<size_t>(position)], x, top, w, height, true, false, true, QString());
    x += w;
  }
  PaperNextLineHook();
}

}  // namespace

double MeasuredRowHeight(const std::vector<PaperCell>& cells, double tallerBy) {
  PaperEngine& paper = reports::paper();
  const double left = paper.PaperBodyStartX();
  const double top = paper.PaperLineY();
  double height = 1.5 * paper.TextHeight(QStringLiteral("X"));
  for (const PaperCell& cell : cells) {
    paper.TextBox(cell.Text, left, top, cell.Width, 0, true, true, false);
    if (paper.TextBoxHeight() > height) height = paper.TextBoxHeight() + tallerBy;
  }
  return height;
}

QString PrepareReportPages(const QString& code, const QString& kind, bool clearOld) {
  const pool::State& pool = pool::state();
  const CatalogueEntry* entry = FindReport(code, kind);
  const QString base = entry ? PageBaseName(pool, *entry) : QString();
  if (!state().PaperMode && clearOld) PrepareReportFolder(ReportFileName(pool, base), false);
  return base;
}

void WritePlainRow(const ColumnLayout& layout, const std::function<QString(int column)>& cellText,
                   const PlainRowStyle& style) {
  State& r = state();
  std::vector<QString> texts(static_cast<size_t>(layout.Columns()) + 1);
  for (int position = 1; position <= layout.Columns(); ++position) {
    const int c = layout.ColumnAt(position);
    if (c != 0) texts[static_cast<size_t>(position)] = cellText(c).trimmed();
  }
  if (r.PaperMode) {
    WritePaperRow(layout, texts, style);
  } else {
    NextRowClass();
    pagelines::Write(QLatin1String(style.RowStart) + RowAttributes(QStringLiteral("tr"), r.RowClass, false) +
                     QLatin1Char('>'));
    for (int position = 1; position <= layout.Columns(); ++position) {
      const int c = layout.ColumnAt(position);
      if (c == 0) continue;
      QString text = texts[static_cast<size_t>(position)];
      if (text.isEmpty() && style.EmptyAsSpace) text = QStringLiteral("&nbsp;");
      pagelines::Write(QStringLiteral("     <td ") + RowAttributes(QStringLiteral("td"), r.RowClass, false) +
                       FirstRowWidth(QString::number(layout.Width(c))) + QStringLiteral(" align=\"") + layout.Align(c) +
                       QStringLiteral("\">") + text + QStringLiteral("</td>"));
    }
    pagelines::Write(QStringLiteral("  </tr>"));
  }
  r.OddRow = !r.OddRow;
}

RowWriteCheck::RowWriteCheck() : wasOk_(pageFile().WriteStatus().ok()) {}

bool RowWriteCheck::Passed(const QString& message, const core::Status& extra) const {
  const core::Status& page = pageFile().WriteStatus();
  const core::Status& failed = wasOk_ && !page.ok() ? page : extra;
  if (failed.ok()) return true;
  ReportFailure(message, failed);
  return false;
}

void ReportFailure(const QString& message, const core::Status& failed) {
  core::ShowMessage(message + QStringLiteral("\n\n") + core::ErrorTail(failed), core::MB_ICONINFORMATION);
  core::state().AbortRequested = QStringLiteral("Y");
}

bool RunStopped() { return core::state().AbortRequested == QLatin1String("Y"); }

int FirstPageNumber(const QString& breakFlag, const QString& breakKind, int rowsPerPage, int rows) {
  State& r = state();
  r.ReportPageBreak = breakFlag;
  r.ReportBreakKind = breakKind;
  r.ReportRowsPerPage = rowsPerPage;
  const bool paged = breakFlag == QLatin1String("Y") && breakKind == QLatin1String("C") && rowsPerPage >= 1 &&
                     rowsPerPage < rows;
  return paged ? 1 : kSinglePage;
}

bool StartSinglePage(const QString& code) {
  State& r = state();
  pool::State& pool = pool::state();
  r.ReportPageNumber = kSinglePage;
  if (!r.PaperMode) {
    const QString base = PrepareReportPages(code);
    if (RunStopped()) return false;
    r.ReportPageFile = PageFileName(pool, base, kSinglePage);
    if (!OpenReportFile(r.ReportPageFile, false)) return false;
  }
  if (scoring::RunControl().YieldPoint() || RunStopped()) return false;
  if (r.PaperMode) {
    PaperHeaderHook(code);
  } else {
    WritePageHeader(code, QString(), false);
  }
  return !RunStopped();
}

void EndPage(const QString& code) {
  if (state().PaperMode) {
    PaperFooterHook(code);
  } else {
    WritePageFooter(code);
  }
}

bool StartReportPage(const QString& base) {
  State& r = state();
  if (scoring::RunControl().YieldPoint() || RunStopped()) return false;
  if (!r.PaperMode) {
    r.ReportPageFile = PageFileName(pool::state(), base, r.ReportPageNumber);
    if (!OpenReportFile(r.ReportPageFile, false) || RunStopped()) return false;
  }
  if (r.PaperMode) {
    PaperHeaderHook(r.ReportCode);
  } else {
    WritePageHeader(r.ReportCode, QString(), false);
  }
  return !RunStopped();
}

void RunPageLoop(const PageLoop& loop) {
  State& r = state();
  for (bool done = false; !done;) {
    if (!StartReportPage(loop.Base)) return;
    if (r.ReportNotReady) {
      const core::Status written = WriteNotReadyBlock(r.HeadingColumnCount);
      if (!written.ok()) return ReportFailure(loop.FailureMessage, written);
      EndPage(QString());
      return;
    }
    int first = 1;
    int last = loop.Rows;
    const bool paged = loop.PagedByCount && r.ReportPageNumber != kSinglePage;
    if (paged) {
      first = (r.ReportPageNumber - 1) * r.ReportRowsPerPage + 1;
      if (r.ReportPageNumber * r.ReportRowsPerPage < loop.Rows) {
        last = r.ReportPageNumber * r.ReportRowsPerPage;
      } else {
        done = true;
      }
    }
    for (int row = first; row <= last; ++row) loop.WriteRow(row);
    if (RunStopped()) return;
    if (loop.Rows == 0 && !r.PaperMode && loop.NoRowsOnPage) loop.NoRowsOnPage();
    EndPage(r.ReportCode);
    if (paged) {
      ++r.ReportPageNumber;
      if (r.PaperMode && !done) PaperNewPageHook();
    } else {
      done = true;
    }
  }
}

}  // namespace reports
