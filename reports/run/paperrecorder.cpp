/*
 * Gives report writers a page engine that draws nothing: calls that act on the page go into calls_
 * as one line of text, and the measures writers ask back come from character counts. Position,
 * font and box fields are kept up to date beside the log, so a writer that reads them after a call
 * gets an answer consistent with what it just did. PaperNextLine drives the paging and calls the
 * footer, new page and header methods itself, so their lines appear in the log between those of
 * the writer. Some methods also read or set the shared report state, such as ReportCode, OddRow
 * and the chosen file paths.
 */
#include "reports/run/paperrecorder.h"

#include <algorithm>
#include <cmath>

#include "core/state.h"
#include "reports/state.h"

namespace reports {
namespace {

// Twelve significant digits without trailing zeros keep the log steady against rounding noise:
// 1440.0 logs as 1440, and 0.1 + 0.2 as 0.3.
QString Number(double value) { return QString::number(value, 'g', 12); }

QString Quoted(const QString& text) {
  QString shown = text;
  // Backslashes are doubled first; done later, this step would also double the ones the other
  // replacements put in. With CR and LF escaped, a text of several lines still takes one log
  // entry.
  shown.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  shown.replace(QStringLiteral("\r"), QStringLiteral("\\r"));
  shown.replace(QStringLiteral("\n"), QStringLiteral("\\n"));
  shown.replace(QLatin1Char('"'), QStringLiteral("\\\""));
  return QLatin1Char('"') + shown + QLatin1Char('"');
}

QString YesNo(bool on) { return on ? QStringLiteral("yes") : QStringLiteral("no"); }

}  // namespace

// Compares the whole first word of the entry, so "SetFont" does not find "SetFontName" lines. The
// matches keep the order in which they were called.
QStringList PaperRecorder::CallsNamed(const QStringList& names) const {
  QStringList found;
  for (const QString& call : calls_) {
    const QString name = call.section(QLatin1Char(' '), 0, 0);
    if (names.contains(name)) found << call;
  }
  return found;
}

// Wraps by character count, not at word ends. A width of 1200 holds 10 characters, so a paragraph
// of 25 takes (25 + 9) / 10 = 3 lines.
int PaperRecorder::WrappedLines(const QString& text, double width) {
  // A width below one character still counts as one per line, which keeps the division below from
  // dividing by zero.
  const int perLine = std::max(1, static_cast<int>(width / kCharacter));
  QString plain = text;
  plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  int lines = 0;
  for (const QString& paragraph : plain.split(QLatin1Char('\n'))) {
    // An empty paragraph gives 0 here and is raised to 1, so blank lines take up height and an
    // empty text is one line high.
    lines += std::max(1, static_cast<int>((paragraph.size() + perLine - 1) / perLine));
  }
  return lines;
}

void PaperRecorder::StartPaperReport() { Log(QStringLiteral("StartPaperReport")); }

void PaperRecorder::PaperDocument(const QString& step) {
  // Closing the document while AbortRequested is "Y" is marked in the log, so an abandoned report
  // can be told from a finished one.
  const bool discarded = step.trimmed() == QLatin1String("CLOSE") && core::state().AbortRequested == QLatin1String("Y");
  Log(QStringLiteral("PaperDocument ") + step + (discarded ? QStringLiteral(" discarded") : QString()));
}

void PaperRecorder::PrintPaperReport() { Log(QStringLiteral("PrintPaperReport")); }
void PaperRecorder::EnterPreviewMode() { Log(QStringLiteral("EnterPreviewMode")); }

void PaperRecorder::SaveReportPdf(const QString& path, bool deliver) {
  Log(QStringLiteral("SaveReportPdf ") + Quoted(path) + QLatin1Char(' ') + YesNo(deliver));
}

void PaperRecorder::ChoosePdfFile() {
  Log(QStringLiteral("ChoosePdfFile"));
  State& r = state();
  // An empty choice plays the dialog's Cancel: the failure flag is set and both paths keep their
  // old values.
  if (PdfChoice.isEmpty()) {
    r.FileDialogFailed = QStringLiteral("Y");
    return;
  }
  r.ChosenFilePath = PdfChoice;
  r.ReportOutputPath = PdfChoice;
}

void PaperRecorder::SetDataRowColors() {
  // Logs OddRow as it stands and does not flip it; WritePaperHeader sets it back to true.
  Log(QStringLiteral("SetDataRowColors ") + (state().OddRow ? QStringLiteral("odd") : QStringLiteral("even")));
}

void PaperRecorder::NewPaperPage() { Log(QStringLiteral("NewPaperPage")); }

// Moves down one row and breaks the page when two lines from there no longer fit. With the default
// sizes, a row moved to 13920 ends at 14400 and stays, while one moved to 14160 would end at 14640
// and goes to a new page. The header then puts lineY_ back to HeaderBottom.
void PaperRecorder::PaperNextLine() {
  Log(QStringLiteral("PaperNextLine"));
  lineY_ += rowHeight_;
  const double h = kLine;
  lastLine_ = h;
  lineBottom_ = lineY_ + 2 * h;
  const QString& code = state().ReportCode;
  // Report BF keeps two more lines free, so by default it breaks once lineBottom_ passes 13920
  // instead of 14400.
  const double reserve = code == QLatin1String("BF") ? 2 * h : 0;
  if (BodyBottom < lineBottom_ + reserve) {
    lineBottom_ = lineY_ + h;
    WritePaperFooter(code);
    NewPaperPage();
    WritePaperHeader(code);
  }
}

// Moves down one and a half lines, 360 twips, without testing for the page's end; only
// PaperNextLine breaks pages.
void PaperRecorder::PrintSectionHeading(const QString& text) {
  Log(QStringLiteral("PrintSectionHeading ") + Quoted(text));
  lineY_ += 1.5 * kLine;
  lastLine_ = kLine;
  lineBottom_ = lineY_ + kLine;
}

// Every page starts its rows at HeaderBottom with the odd color, whatever row the page before
// ended on.
void PaperRecorder::WritePaperHeader(const QString& reportCode) {
  Log(QStringLiteral("WritePaperHeader ") + reportCode);
  lineY_ = HeaderBottom;
  state().OddRow = true;
}

void PaperRecorder::WritePaperFooter(const QString& reportCode) { Log(QStringLiteral("WritePaperFooter ") + reportCode); }

void PaperRecorder::PrintTextCell(const QString& text, double x, double y, double width, double height,
                                  bool wordWrap, bool measureOnly, bool shaded, const QString& picturePath) {
  Log(QStringLiteral("PrintTextCell ") + Quoted(text) + QLatin1Char(' ') + Number(x) + QLatin1Char(' ') + Number(y) +
      QLatin1Char(' ') + Number(width) + QLatin1Char(' ') + Number(height) + QStringLiteral(" wrap ") + YesNo(wordWrap) +
      QStringLiteral(" measure ") + YesNo(measureOnly) + QStringLiteral(" shaded ") + YesNo(shaded) +
      (picturePath.isEmpty() ? QString() : QStringLiteral(" picture ") + Quoted(picturePath)));
  // The height comes from wrapping the text whatever wordWrap and measureOnly say; those are only
  // logged. Unlike TextBox, the current position does not move.
  boxHeight_ = WrappedLines(text, width) * kLine;
}

void PaperRecorder::SetPaperTextAlign(const QString& alignment) {
  Log(QStringLiteral("SetPaperTextAlign ") + Quoted(alignment));
  // Only these three words, in this case and with outer blanks ignored, change the alignment;
  // another text leaves the one before in force.
  const QString a = alignment.trimmed();
  if (a == QLatin1String("Left")) align_ = 6;
  if (a == QLatin1String("Center")) align_ = 7;
  if (a == QLatin1String("Right")) align_ = 8;
}

void PaperRecorder::SetPickFont(const QString& cellPrefix, const QString& colorText) {
  Log(QStringLiteral("SetPickFont ") + Quoted(cellPrefix) + QLatin1Char(' ') + Quoted(colorText));
  // Strikes out only for the exact prefix "<strike>"; another prefix turns it off again. A color
  // text that is not a number becomes 0.
  strike_ = cellPrefix.trimmed() == QLatin1String("<strike>");
  textColor_ = colorText.trimmed().toInt();
}

void PaperRecorder::ClearStrikeThrough() {
  Log(QStringLiteral("ClearStrikeThrough"));
  strike_ = false;
}

void PaperRecorder::SetBracketGeometry() { Log(QStringLiteral("SetBracketGeometry")); }
void PaperRecorder::PrintBracket() { Log(QStringLiteral("PrintBracket")); }
void PaperRecorder::WritePlayerSummaryHeadings() { Log(QStringLiteral("WritePlayerSummaryHeadings")); }

void PaperRecorder::SetFontName(const QString& name) {
  Log(QStringLiteral("SetFontName ") + Quoted(name));
  fontName_ = name;
}
void PaperRecorder::SetFontSize(double points) {
  Log(QStringLiteral("SetFontSize ") + Number(points));
  fontSize_ = points;
}
void PaperRecorder::SetFontBold(bool on) {
  Log(QStringLiteral("SetFontBold ") + YesNo(on));
  bold_ = on;
}
void PaperRecorder::SetFontItalic(bool on) {
  Log(QStringLiteral("SetFontItalic ") + YesNo(on));
  italic_ = on;
}
void PaperRecorder::SetFontStrikethru(bool on) {
  Log(QStringLiteral("SetFontStrikethru ") + YesNo(on));
  strike_ = on;
}
void PaperRecorder::SetTextColor(qint32 color) {
  Log(QStringLiteral("SetTextColor ") + QString::number(color));
  textColor_ = color;
}
void PaperRecorder::SetBrushColor(qint32 color) {
  Log(QStringLiteral("SetBrushColor ") + QString::number(color));
  brushColor_ = color;
}
void PaperRecorder::SetPenStyle(int style) {
  Log(QStringLiteral("SetPenStyle ") + QString::number(style));
  penStyle_ = style;
}
void PaperRecorder::SetTextAlign(int code) {
  Log(QStringLiteral("SetTextAlign ") + QString::number(code));
  align_ = code;
}

void PaperRecorder::PrintText(const QString& text) {
  Log(QStringLiteral("PrintText ") + Quoted(text) + QLatin1Char(' ') + Number(currentX_) + QLatin1Char(' ') +
      Number(currentY_));
  // Moves on by the text's width so that the next PrintText continues on the same line: five
  // characters add 600. The entry above holds the position before the move.
  currentX_ += TextWidth(text);
}

// Counts line breaks only and does not wrap, as no width is given: two lines parted by CR LF
// measure 480.
double PaperRecorder::TextHeight(const QString& sample) {
  QString plain = sample;
  plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return (plain.count(QLatin1Char('\n')) + 1) * kLine;
}

double PaperRecorder::TextWidth(const QString& sample) { return sample.size() * kCharacter; }

void PaperRecorder::TextBox(const QString& text, double x, double y, double width, double height, bool wordWrap,
                            bool measureOnly, bool fill) {
  boxHeight_ = WrappedLines(text, width) * kLine;
  Log(QStringLiteral("TextBox ") + Quoted(text) + QLatin1Char(' ') + Number(x) + QLatin1Char(' ') + Number(y) +
      QLatin1Char(' ') + Number(width) + QLatin1Char(' ') + Number(height) + QStringLiteral(" wrap ") +
      YesNo(wordWrap) + QStringLiteral(" fill ") + YesNo(fill) + (measureOnly ? QStringLiteral(" measure") : QString()));
  // Measuring sets the box height but leaves the current position, so a writer can size a row
  // before drawing it.
  if (measureOnly) return;
  currentX_ = x;
  // A given height wins over the measured one; zero or less means the box is as high as its
  // wrapped text.
  currentY_ = y + (height > 0 ? height : boxHeight_);
}

void PaperRecorder::DrawRectangle(double x1, double y1, double x2, double y2) {
  Log(QStringLiteral("DrawRectangle ") + Number(x1) + QLatin1Char(' ') + Number(y1) + QLatin1Char(' ') + Number(x2) +
      QLatin1Char(' ') + Number(y2));
}

}  // namespace reports
