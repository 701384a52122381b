#include "reports/run/rows.h"

#include <QStringList>
#include <array>
#include <vector>

#include "pool/state.h"
#include "reports/html/colors.h"
#include "reports/html/texttohtml.h"
#include "reports/paper.h"
#include "reports/run/linefile.h"
#include "reports/state.h"

namespace reports {
namespace {

core::Status WriteHtmlBlock(const QString& text, int columnSpan) {
  State& r = state();
  NextRowClass();
  LineFile& page = pageFile();
  core::Status written = page.WriteLine(QStringLiteral("<tr>"));
  r.CellText = text + QStringLiteral("\r\n");
  if (written.ok()) {
    written = page.WriteLine(QStringLiteral("     <td colspan=\"") + QString::number(columnSpan) +
                             QStringLiteral("\" class=\"") + r.RowClass + QStringLiteral("\"") +
                             FirstRowWidth(QStringLiteral("100")) + QStringLiteral(" align=\"Left\">") +
                             // Without the line break CellText ends in: an empty text shows "&nbsp;" and
                             // the lines are separated by "<br>", not followed by one.
                             TextToHtml(text).trimmed() + QStringLiteral("</td>"));
  }
  if (written.ok()) written = page.WriteLine(QStringLiteral("  </tr>"));
  return written;
}

// Draws the gathered lines as one box in the row colours, without a frame.
void DrawBox(PaperEngine& paper, const QString& text, double top, double height) {
  const double left = paper.PaperBodyStartX();
  const double width = paper.PaperBodyWidth();
  PaperRowColorsHook();
  paper.DrawRectangle(left, top, left + width, top + height);
  paper.SetTextAlign(ALIGN_LEFT_TOP);
  paper.SetPenStyle(PEN_NONE);
  paper.TextBox(text, left, top, width, height, true, false, false);
  paper.SetPenStyle(PEN_SOLID);
}

// The lines are gathered into a box until the next line, with room for one more line of
// text, would pass the body's bottom; the box is drawn and the page broken, and the line
// opens the next box. Each box is as tall as the lines it holds.
void WritePaperBlock(const QString& text) {
  State& r = state();
  PaperEngine& paper = reports::paper();
  PaperRowColorsHook();
  r.CellText = text + QStringLiteral("\r\n");
  const QStringList lines = r.CellText.split(QStringLiteral("\r\n"));
  const double line = paper.TextHeight(QStringLiteral("X"));
  double top = paper.PaperLineY();
  double gathered = 0;
  QString box;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString piece = lines[i] + QLatin1Char(' ');
    paper.TextBox(piece, paper.PaperBodyStartX(), top, paper.PaperBodyWidth(), 0, true, true, false);
    const double height = paper.TextBoxHeight();
    if (i > 0 && top + gathered + 2 * height + line > paper.PaperBodyBottom()) {
      DrawBox(paper, box, top, gathered);
      paper.SetPaperLineY(top + gathered);
      PaperFooterHook(r.ReportCode);
      PaperNewPageHook();
      PaperHeaderHook(r.ReportCode);
      top = paper.PaperLineY();
      gathered = 0;
      box.clear();
    }
    if (!box.isEmpty()) box += QStringLiteral("\r\n");
    box += piece;
    gathered += height;
    if (i + 1 == lines.size()) {
      DrawBox(paper, box, top, gathered);
      paper.SetPaperLineY(top + gathered + height);
    }
  }
}

}  // namespace

void PaperRowColorsHook() { paper().SetDataRowColors(); }
void PaperNewPageHook() { paper().NewPaperPage(); }
void PaperNextLineHook() { paper().PaperNextLine(); }
void PaperSectionHeadingHook(const QString& heading) { paper().PrintSectionHeading(heading); }
void PaperFooterHook(const QString& reportCode) { paper().WritePaperFooter(reportCode); }
void PaperHeaderHook(const QString& reportCode) { paper().WritePaperHeader(reportCode); }

void NextRowClass() {
  State& r = state();
  ++r.RowCount;
  r.RowClass = r.OddRow ? QStringLiteral("oddrow") : QStringLiteral("evenrow");
  r.CellClass = r.OddRow ? QStringLiteral("odd") : QStringLiteral("even");
}

QString FirstRowWidth(const QString& widthPercent) {
  if (state().RowCount != 1) return {};
  return QStringLiteral(" width=\"") + widthPercent.trimmed() + QStringLiteral("%\"");
}

QString RowAttributes(const QString& elementKind, const QString& rowClass, bool noHover) {
  const pool::ReportRecord& report = pool::state().Report;
  const int classOn = report.Int(u"Class");
  const bool row = elementKind == QLatin1String("tr");
  const bool classed = (row && classOn == 1) || (elementKind == QLatin1String("td") && classOn == 0);
  const bool hovered = row && !noHover && report.Text(u"UseHover") == QLatin1String("Y");
  const bool odd = rowClass.contains(QLatin1String("odd"));
  // Every cell of a table asks for the same few texts: the last ones made are kept with
  // the colour settings they were made from.
  struct Made {
    bool Classed, Hovered;
    QString RowClass;
    std::array<int, 4> Colours;
    QString Text;
  };
  static std::vector<Made> made;
  std::array<int, 4> colours{};
  if (hovered) {
    colours = {report.Int(u"HoverForeColor"), report.Int(u"HoverForeColorCustom"),
               report.Int(odd ? u"DataOddBackColor" : u"DataEvenBackColor"),
               report.Int(odd ? u"DataOddBackColorCustom" : u"DataEvenBackColorCustom")};
  }
  for (const Made& m : made) {
    if (m.Classed == classed && m.Hovered == hovered && m.Colours == colours && m.RowClass == rowClass) return m.Text;
  }
  QString text;
  if (classed) text = QStringLiteral("class=\"") + rowClass + QStringLiteral("\"");
  if (hovered) {
    const QString hover = HtmlColorValue(colours[0], colours[1]).trimmed();
    const QString back = HtmlColorValue(colours[2], colours[3]).trimmed();
    if (!text.isEmpty()) text += QLatin1Char(' ');
    text += QStringLiteral("onMouseover=\"this.style.backgroundColor='") + hover +
            QStringLiteral("';\" onMouseout=\"this.style.backgroundColor='") + back + QStringLiteral("';\"");
  }
  if (made.size() >= 8) made.erase(made.begin());
  made.push_back({classed, hovered, rowClass, colours, text});
  return text;
}

core::Status WriteTextBlockRow(const QString& text, int columnSpan) {
  if (!state().PaperMode) return WriteHtmlBlock(text, columnSpan);
  WritePaperBlock(text);
  return core::Status::Ok();
}

core::Status WriteNotReadyBlock(int columnSpan) {
  return WriteTextBlockRow(pool::state().Report.Text(u"NotReadyText").trimmed(), columnSpan);
}

}  // namespace reports
