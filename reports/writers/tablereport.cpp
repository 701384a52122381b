/*
 * Lays out, writes and pages the reports that are plain tables. A ColumnLayout turns a report
 * record's stored positions, widths and alignments into lookups, and WritePlainRow uses them to
 * draw a row on paper or write it as HTML, depending on PaperMode. StartSinglePage and RunPageLoop
 * open a page and write its header before any row, and EndPage closes it. Failures pass through
 * ReportFailure, which sets AbortRequested; the page routines test that flag between steps and
 * stop without a footer.
 */
#include "reports/writers/tablereport.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/codec.h"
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

namespace {

// A stored alignment as the record reads and trims it; the three words a layout holds are
// made once.
QString AlignText(const char* bytes, int length) {
  static const QString kWords[] = {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")};
  int end = length;
  while (end > 0 && bytes[end - 1] == ' ') --end;
  for (const QString& word : kWords) {
    // The match is exact, so a value with leading spaces or other letter case takes the conversion
    // below.
    if (word.size() == end && QLatin1String(bytes, end) == word) return word;
  }
  return core::FromAnsi(bytes, length).trimmed();
}

}  // namespace

ColumnLayout::ColumnLayout(const pool::ReportRecord& report, int number, int columns) : columns_(columns) {
  const pool::Field* members[3] = {};
  const char* const kTails[] = {"Fields", "FieldWidth", "Align"};
  for (int m = 0; m < 3; ++m) members[m] = report.Find(pool::MemberName("Report", number, kTails[m]));
  const pool::Field* fields = members[0];
  const pool::Field* widths = members[1];
  const pool::Field* aligns = members[2];

  // The layout is made from these members' stored bytes alone; the last few made are kept
  // by those bytes.
  struct Made {
    const pool::RecordLayout* Layout = nullptr;
    int Number = 0, Columns = 0;
    std::string Stored;
    // Shared ownership lets layouts already handed out keep their data after this slot is
    // overwritten.
    std::shared_ptr<const Columns_> Data;
  };
  // Each thread has its own slots, so no lock is needed.
  thread_local std::array<Made, 4> made;
  thread_local size_t next = 0;
  thread_local std::string stored;
  stored.clear();
  for (const pool::Field* member : members) {
    if (!member) {
      // A missing member leaves a 0 mark and a present one a 1 mark before its bytes, so the key
      // also tells which members exist.
      stored.push_back('\0');
      continue;
    }
    stored.push_back('\1');
    const char* bytes = report.Image().constData() + report.Layout().OffsetOf(*member);
    // A count of 0 is taken as one element.
    stored.append(bytes, static_cast<size_t>(member->Length) * static_cast<size_t>(std::max(member->Count, 1)));
  }
  for (const Made& m : made) {
    // The bytes alone do not decide a match: the same bytes with another column count would need
    // arrays of another size.
    if (m.Data && m.Layout == &report.Layout() && m.Number == number && m.Columns == columns && m.Stored == stored) {
      data_ = m.Data;
      return;
    }
  }

  auto data = std::make_shared<Columns_>();
  // One slot more than the columns, so that columns and positions index directly from 1; slot 0
  // stays unused.
  const size_t size = static_cast<size_t>(std::max(columns, 0)) + 1;
  data->Position.assign(size, 0);
  data->Width.assign(size, 0);
  data->ColumnAt.assign(size, 0);
  if (aligns && aligns->Kind == pool::FieldKind::Text) {
    data->Aligns = aligns;
    // The alignment bytes are copied, so later changes to the record do not reach this layout.
    // Aligns remains a pointer to the field's description, which must outlive the layout.
    data->AlignBytes.assign(report.Image().constData() + report.Layout().OffsetOf(*aligns),
                            static_cast<size_t>(aligns->Length) * static_cast<size_t>(std::max(aligns->Count, 1)));
  }
  for (int c = 1; c <= columns; ++c) {
    const size_t i = static_cast<size_t>(c);
    if (fields) {
      // A column with no stored element keeps position 0, which means it is not shown.
      if (const int e = pool::Record::ElementOf(*fields, c); e >= 0) data->Position[i] = report.IntOf(*fields, e);
    }
    if (widths) {
      if (const int e = pool::Record::ElementOf(*widths, c); e >= 0) data->Width[i] = report.IntOf(*widths, e);
    }
  }
  // Scanned from the highest column down, so the lowest column on a position stays.
  for (int c = columns; c >= 1; --c) {
    const int p = data->Position[static_cast<size_t>(c)];
    // Positions outside 1 to columns leave the column off the report. If columns 2 and 5 both
    // claim position 3, 5 is entered first and 2 then replaces it.
    if (p >= 1 && p <= columns) data->ColumnAt[static_cast<size_t>(p)] = c;
  }
  data_ = std::move(data);
  // Slots are reused in turn, so a fifth different layout replaces the oldest of the four.
  made[next] = Made{&report.Layout(), number, columns, stored, data_};
  next = (next + 1) % made.size();
}

// Returns 0 for a position that is out of range or that no column holds; row writers take 0 as
// "skip this position".
int ColumnLayout::ColumnAt(int position) const {
  return position >= 1 && position <= columns_ ? data_->ColumnAt[static_cast<size_t>(position)] : 0;
}
int ColumnLayout::Position(int column) const {
  return column >= 1 && column <= columns_ ? data_->Position[static_cast<size_t>(column)] : 0;
}
int ColumnLayout::Width(int column) const {
  return column >= 1 && column <= columns_ ? data_->Width[static_cast<size_t>(column)] : 0;
}
QString ColumnLayout::Align(int column) const {
  if (column < 1 || column > columns_ || !data_->Aligns) return {};
  const pool::Field& aligns = *data_->Aligns;
  const int e = pool::Record::ElementOf(aligns, column);
  return e < 0 ? QString() : AlignText(data_->AlignBytes.data() + static_cast<size_t>(e) * aligns.Length, aligns.Length);
}

// A cell with Column 0 has no width or alignment set, so callers test Column first.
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

// Goes over the columns twice: first to measure all the cells, then to draw them at one common
// height, since the tallest cell is not known until all are measured.
void WritePaperRow(const ColumnLayout& layout, const std::vector<QString>& texts, const PlainRowStyle& style) {
  PaperEngine& paper = reports::paper();
  PaperRowColorsHook();
  const double left = paper.PaperBodyStartX();
  const double tableWidth = paper.PaperBodyWidth();
  const double top = paper.PaperLineY();
  std::vector<PaperCell> cells;
  for (int position = 1; position <= layout.Columns(); ++position) {
    const int c = layout.ColumnAt(position);
    // Widths are percentages of the body width: 25 on a body 600 wide gives 150.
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

// The row starts at one and a half text lines, and a taller cell raises it to its own height plus
// tallerBy. With a text height of 10 the start is 15; a cell of 30 with 2 extra makes it 32. Rows
// that stay at the minimum get no extra.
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

// Finds the report's base page name and, for HTML with clearOld, prepares its folder. An unknown
// report gives an empty name. Folder trouble does not show in the return value, so callers check
// RunStopped.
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
  // Texts are indexed by position, not column, with slot 0 unused. They are gathered before the
  // output splits, so cellText runs once per shown column for paper and HTML alike.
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
  // Flipped once per written row in both outputs; callers that skip an entry before calling keep
  // the alternation intact.
  r.OddRow = !r.OddRow;
}

RowWriteCheck::RowWriteCheck() : wasOk_(pageFile().WriteStatus().ok()) {}

bool RowWriteCheck::Passed(const QString& message, const core::Status& extra) const {
  const core::Status& page = pageFile().WriteStatus();
  // A page failure that arose after construction comes before the caller's extra status. If the
  // page had already failed by then, only extra counts, so the old failure is not reported again.
  const core::Status& failed = wasOk_ && !page.ok() ? page : extra;
  if (failed.ok()) return true;
  ReportFailure(message, failed);
  return false;
}

void ReportFailure(const QString& message, const core::Status& failed) {
  core::ShowMessage(message + QStringLiteral("\n\n") + core::ErrorTail(failed), core::MB_ICONINFORMATION);
  // This flag is what RunStopped reads, so every page routine that checks it stops after a
  // reported failure.
  core::state().AbortRequested = QStringLiteral("Y");
}

bool RunStopped() { return core::state().AbortRequested == QLatin1String("Y"); }

int FirstPageNumber(const QString& breakFlag, const QString& breakKind, int rowsPerPage, int rows) {
  State& r = state();
  r.ReportPageBreak = breakFlag;
  r.ReportBreakKind = breakKind;
  r.ReportRowsPerPage = rowsPerPage;
  // Pages are used only when the rows do not fit on one: with 50 per page, 50 rows stay on a
  // single page and 51 start at page 1. The settings are stored above because RunPageLoop reads
  // the rows per page from the state.
  const bool paged = breakFlag == QLatin1String("Y") && breakKind == QLatin1String("C") && rowsPerPage >= 1 &&
                     rowsPerPage < rows;
  return paged ? 1 : kSinglePage;
}

// False means the caller must write no rows and no footer. The folder comes first, then the file,
// then the header, each step needing the one before.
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

// The file name is built from the current ReportPageNumber, so that must be set before the call.
// Unlike StartSinglePage, it neither sets the number nor prepares the folder.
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

// Expects ReportPageNumber and ReportRowsPerPage to be set already, as FirstPageNumber's result
// and side effects provide. A report that is not ready gets one page with the not-ready block, and
// no rows are written.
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
      // With 120 rows at 50 per page, page 2 runs from 51 to 100 and page 3 from 101 to the last
      // row, 120.
      first = (r.ReportPageNumber - 1) * r.ReportRowsPerPage + 1;
      // Strictly less, so 100 rows at 50 per page finish on page 2 and no empty third page
      // follows.
      if (r.ReportPageNumber * r.ReportRowsPerPage < loop.Rows) {
        last = r.ReportPageNumber * r.ReportRowsPerPage;
      } else {
        done = true;
      }
    }
    for (int row = first; row <= last; ++row) loop.WriteRow(row);
    // An abort raised while rows were written leaves this page without its footer.
    if (RunStopped()) return;
    if (loop.Rows == 0 && !r.PaperMode && loop.NoRowsOnPage) loop.NoRowsOnPage();
    EndPage(r.ReportCode);
    if (paged) {
      ++r.ReportPageNumber;
      // A new sheet is started only between pages, so none follows the last one.
      if (r.PaperMode && !done) PaperNewPageHook();
    } else {
      done = true;
    }
  }
}

}  // namespace reports
