#pragma once
// What the table reports share: the manager's column layout of a report (which column
// stands at each table position, its width and alignment), one plain row written on
// paper or as a page row, the check that tells a row whose writing failed, and the page
// loop that splits a list into pages of a set number of rows.
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/status.h"
#include "pool/state.h"

namespace reports {

// One column looked up at a table position.
struct ColumnCell {
  int Column = 0;  // 0: no column stands at the position
  QString Text;    // heading or cell
  QString Align;   // "Left", "Center", "Right"
  QString Width;   // percent of the table width, as text
};

// The layout of report `number` in the report settings (Report<n>Fields, FieldWidth,
// Align) over columns 1..columns. The position of each column is read once: two columns
// on one position show the lower-numbered one.
class ColumnLayout {
 public:
  ColumnLayout(const pool::ReportRecord& report, int number, int columns);

  int Columns() const { return columns_; }
  // The column at a table position; 0 when none.
  int ColumnAt(int position) const;
  int Position(int column) const;
  int Width(int column) const;
  QString Align(int column) const;  // trimmed
  // Column, width and alignment of the position (the text left empty).
  ColumnCell At(int position) const;

  // The columns read from the settings. The alignments stay as stored, read when asked:
  // the columns then take the same number of blocks whatever their settings hold.
  struct Columns_ {
    std::vector<int> Position, Width;
    std::vector<int> ColumnAt;  // by position
    const pool::Field* Aligns = nullptr;
    std::string AlignBytes;  // every element of the alignment member
  };

 private:
  int columns_;
  // Shared with the layouts made from the same stored settings: a report looks its layout
  // up for every cell it writes.
  std::shared_ptr<const Columns_> data_;
};

// The run's line break inside headings: a line feed on paper, "<br>" on a page.
QString HeadingBreak();
// A text from the pool or a player as page text: escaped on a page, plain on paper.
QString PageText(const QString& text);
// "<a href=\"mailto:V\">V</a>" with V attribute-escaped in the address and escaped as text.
QString MailtoLink(const QString& address);

// The page base name of a report (its page file member); on a page run the report's folder
// is made ready first, and with clearOld the pages an earlier run left are deleted.
QString PrepareReportPages(const QString& code, const QString& kind = QString(), bool clearOld = true);

// The height of a paper row: 1.5 lines, raised to the tallest cell (text, width in twips)
// wrapped in its width; a taller cell adds tallerBy.
struct PaperCell {
  QString Text;
  double Width = 0;
};
double MeasuredRowHeight(const std::vector<PaperCell>& cells, double tallerBy);

// How a plain list report writes its rows.
struct PlainRowStyle {
  const char* RowStart = "<tr ";  // the row's opening before its attributes
  bool EmptyAsSpace = false;      // an empty cell is "&nbsp;" on a page
  double TallerBy = 0;            // paper: added to a measured cell taller than the row
};

// One row of a list report over the layout's positions: on paper the row colours, the
// row height (1.5 lines raised to the tallest wrapped cell), each cell drawn shaded in
// its column's width and alignment, the next line; on a page the row and its cells. The
// cell of a column comes from cellText. OddRow is flipped after the row.
void WritePlainRow(const ColumnLayout& layout, const std::function<QString(int column)>& cellText,
                   const PlainRowStyle& style);

// Tells whether the page file failed while one row was written: the first row whose
// writes failed reports it (a failed page file fails every later write too).
class RowWriteCheck {
 public:
  RowWriteCheck();
  // Shows "<message>\n\nError: n/text", sets AbortRequested "Y" and returns false when
  // the row's writes failed (or `extra`, the row's export, did).
  bool Passed(const QString& message, const core::Status& extra = core::Status::Ok()) const;

 private:
  bool wasOk_;
};

// Shows "<message>\n\nError: n/text" and sets AbortRequested "Y".
void ReportFailure(const QString& message, const core::Status& failed);

bool RunStopped();

// Opens the one page of a one-page report (kSinglePage) and writes its header; false when
// the run stops.
bool StartSinglePage(const QString& code);
// The page's footer, on paper or on the page; an empty code for a not-ready placeholder.
void EndPage(const QString& code);

// The pages of a report. The caller sets ReportPageNumber first: kSinglePage for one
// page holding every row, else the first page number.
struct PageLoop {
  QString Base;                                  // the page base name (before prefix and postfix)
  int Rows = 0;                                  // rows 1..Rows
  bool PagedByCount = true;                      // pages step through the rows by ReportRowsPerPage
  QString FailureMessage;                        // the report's error message
  std::function<void(int row)> WriteRow;
  std::function<void()> NoRowsOnPage;            // a page without rows (HTML), or nothing
};

// The start of page ReportPageNumber: the yield, on a page run the page file opened, and
// the page header; false when the run stops.
bool StartReportPage(const QString& base);

// Runs the loop: per page the yield, the page file, the header, the not-ready text or the
// rows, the footer. Returns at once when AbortRequested becomes "Y"; a page whose rows
// failed gets no footer.
void RunPageLoop(const PageLoop& loop);

// ReportPageNumber for a report with the break flag, the break kind and the rows per page
// of its settings: 1 when it pages by count, kSinglePage otherwise (rows per page below 1
// never page). Also sets the paging values the navigation reads.
int FirstPageNumber(const QString& breakFlag, const QString& breakKind, int rowsPerPage, int rows);

}  // namespace reports
