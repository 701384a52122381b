#pragma once
// A page engine that records every call, one line each, and measures with fixed metrics
// instead of drawing: a line of text is 240 twips high, a character 120 wide, a text box
// as many lines high as its text wraps to. Paging follows the page engine's rule: the next
// line breaks the page (footer, new page, heading) when it would pass the body's bottom.
// The developers' tool logs a run's paper with it; tests read what the writers drew.
#include <QString>
#include <QStringList>

#include "reports/paper.h"

namespace reports {

class PaperRecorder : public PaperEngine {
 public:
  static constexpr double kLine = 240;
  static constexpr double kCharacter = 120;

  // The recorded calls, in order.
  const QStringList& Calls() const { return calls_; }
  // The calls whose line starts with one of the names.
  QStringList CallsNamed(const QStringList& names) const;
  void Clear() { calls_.clear(); }

  // The page: where a heading leaves the first body line, the body's bottom, the table.
  double HeaderBottom = 1440;
  double BodyBottom = 14400;
  double BodyStartX = 720;
  double BodyWidth = 10800;
  // What the PDF file dialog answers: a path, or "" for Cancel.
  QString PdfChoice;

  void StartPaperReport() override;
  void PaperDocument(const QString& step) override;
  void PrintPaperReport() override;
  void EnterPreviewMode() override;
  void SaveReportPdf(const QString& path, bool deliver) override;
  void ChoosePdfFile() override;

  void SetDataRowColors() override;
  void NewPaperPage() override;
  void PaperNextLine() override;
  void PrintSectionHeading(const QString& text) override;
  void WritePaperHeader(const QString& reportCode) override;
  void WritePaperFooter(const QString& reportCode) override;
  double PaperBodyBottom() override { return BodyBottom; }
  void PrintTextCell(const QString& text, double x, double y, double width, double height, bool wordWrap,
                     bool measureOnly, bool shaded, const QString& picturePath) override;
  void SetPaperTextAlign(const QString& alignment) override;
  void SetPickFont(const QString& cellPrefix, const QString& colorText) override;
  void ClearStrikeThrough() override;
  void SetBracketGeometry() override;
  void PrintBracket() override;
  void WritePlayerSummaryHeadings() override;

  double PaperBodyLeft() const override { return BodyStartX; }
  double PaperBodyStartX() const override { return BodyStartX; }
  double PaperBodyWidth() const override { return BodyWidth; }
  double PaperLineY() const override { return lineY_; }
  void SetPaperLineY(double y) override { lineY_ = y; }
  double PaperLineBottom() const override { return lineBottom_; }
  double PaperRowHeight() const override { return rowHeight_; }
  void SetPaperRowHeight(double height) override { rowHeight_ = height; }
  double PaperLastLineHeight() const override { return lastLine_; }

  QString FontName() const override { return fontName_; }
  void SetFontName(const QString& name) override;
  double FontSize() const override { return fontSize_; }
  void SetFontSize(double points) override;
  bool FontBold() const override { return bold_; }
  void SetFontBold(bool on) override;
  bool FontItalic() const override { return italic_; }
  void SetFontItalic(bool on) override;
  bool FontStrikethru() const override { return strike_; }
  void SetFontStrikethru(bool on) override;
  qint32 TextColor() const override { return textColor_; }
  void SetTextColor(qint32 color) override;
  qint32 BrushColor() const override { return brushColor_; }
  void SetBrushColor(qint32 color) override;
  int PenStyle() const override { return penStyle_; }
  void SetPenStyle(int style) override;
  int TextAlign() const override { return align_; }
  void SetTextAlign(int code) override;
  double CurrentX() const override { return currentX_; }
  void SetCurrentX(double x) override { currentX_ = x; }
  double CurrentY() const override { return currentY_; }
  void SetCurrentY(double y) override { currentY_ = y; }
  void PrintText(const QString& text) override;
  double TextHeight(const QString& sample) override;
  double TextWidth(const QString& sample) override;
  void TextBox(const QString& text, double x, double y, double width, double height, bool wordWrap, bool measureOnly,
               bool fill) override;
  double TextBoxHeight() const override { return boxHeight_; }
  void DrawRectangle(double x1, double y1, double x2, double y2) override;

  // The lines a text wraps to in a width (at least one).
  static int WrappedLines(const QString& text, double width);

 private:
  void Log(const QString& line) { calls_ << line; }

  QStringList calls_;
  double lineY_ = 0;
  double lineBottom_ = 0;
  double rowHeight_ = kLine;
  double lastLine_ = kLine;
  double boxHeight_ = 0;
  double currentX_ = 0;
  double currentY_ = 0;
  QString fontName_;
  double fontSize_ = 10;
  bool bold_ = false;
  bool italic_ = false;
  bool strike_ = false;
  qint32 textColor_ = 0;
  qint32 brushColor_ = 0;
  int penStyle_ = PEN_SOLID;
  int align_ = ALIGN_LEFT_TOP;
};

}  // namespace reports
