#pragma once
// The paper page engine: opens, pages, closes or discards the paper document on the
// print-preview control, keeps the page state (print::state()), draws text cells, advances
// line by line with page breaks, prints section headings, and delivers the finished
// document to the printer or a PDF file. Routines with a sentence of their own report a
// failure with it and stop the run (AbortRequested "Y"); the others leave the control's
// error to their caller.
#include <QString>
#include <functional>

#include "platform/printcontrol.h"
#include "reports/paper.h"

namespace print {

// The program's one print-preview control (`vp`).
platform::PrintControl& control();

// What the windows floor adds to paper delivery.
struct PaperHooks {
  // Shows the finished document in the main window's preview pane.
  std::function<void()> EnterPreviewMode;
};

// The slots above by name, for the seam census (core/seams.h).
template <class Visit>
void ForEachSlot(const PaperHooks& h, Visit&& visit) {
  visit("EnterPreviewMode", h.EnterPreviewMode);
}
PaperHooks& paperHooks();

// While one lives, a failure of the control is told by the routine that holds it in its own
// sentence, so the window's handler of the control's errors stays quiet.
class OwnErrorReport {
 public:
  OwnErrorReport();
  ~OwnErrorReport();
  OwnErrorReport(const OwnErrorReport&) = delete;
  OwnErrorReport& operator=(const OwnErrorReport&) = delete;
};
bool ErrorsReportedByCaller();

class PaperPage : public reports::PaperEngine {
 public:
  // The document.
  void StartPaperReport() override;
  void PaperDocument(const QString& step) override;
  void PrintPaperReport() override;
  void EnterPreviewMode() override;
  void SaveReportPdf(const QString& path, bool offerUpload) override;
  void SaveReportPdfLater(const QString& path) override;
  void FinishReportPdfs() override;
  void ChoosePdfFile() override;

  // The page engine.
  void PaperFooterHeight();
  double PaperBodyBottom() override;
  void PaperNextLine() override;
  void NewPaperPage() override;
  void PrintSectionHeading(const QString& text) override;
  void PrintTextCell(const QString& text, double x, double y, double width, double height, bool option1,
                     bool option2, bool option3, const QString& picturePath) override;
  double CellPaddingTwips() const;
  // A heading cell (filled, no wrap): a heading too wide for its column is set smaller, down
  // to kHeadingFitMinimum points, before it is cut.
  static constexpr double kHeadingFitMinimum = 6;
  void PrintHeadingCell(const QString& text, double x, double y, double width, double height);
  void SetPaperTextAlign(const QString& alignment) override;
  void SetDataRowColors() override;
  void SetPickFont(const QString& cellPrefix, const QString& colorText) override;
  void ClearStrikeThrough() override;
  void WritePaperHeader(const QString& reportCode) override;
  void WritePaperFooter(const QString& reportCode) override;
  void WritePlayerSummaryHeadings() override;
  // The measures of the bracket style, once per run; the bracket on the current page.
  void SetBracketGeometry() override;
  void PrintBracket() override;

  double PaperBodyLeft() const override;
  double PaperBodyStartX() const override;
  double PaperBodyWidth() const override;
  double PaperLineY() const override;
  void SetPaperLineY(double y) override;
  double PaperLineBottom() const override;
  double PaperRowHeight() const override;
  void SetPaperRowHeight(double height) override;
  double PaperLastLineHeight() const override;

  QString FontName() const override { return control().FontName(); }
  void SetFontName(const QString& name) override { control().SetFontName(name); }
  double FontSize() const override { return control().FontSize(); }
  void SetFontSize(double points) override { control().SetFontSize(points); }
  bool FontBold() const override { return control().FontBold(); }
  void SetFontBold(bool on) override { control().SetFontBold(on); }
  bool FontItalic() const override { return control().FontItalic(); }
  void SetFontItalic(bool on) override { control().SetFontItalic(on); }
  bool FontStrikethru() const override { return control().FontStrikethru(); }
  void SetFontStrikethru(bool on) override { control().SetFontStrikethru(on); }
  qint32 TextColor() const override { return control().TextColor(); }
  void SetTextColor(qint32 color) override { control().SetTextColor(color); }
  qint32 BrushColor() const override { return control().BrushColor(); }
  void SetBrushColor(qint32 color) override { control().SetBrushColor(color); }
  int PenStyle() const override { return control().PenStyle(); }
  void SetPenStyle(int style) override { control().SetPenStyle(style); }
  int TextAlign() const override { return control().TextAlign(); }
  void SetTextAlign(int code) override { control().SetTextAlign(code); }
  double CurrentX() const override { return control().CurrentX(); }
  void SetCurrentX(double x) override { control().SetCurrentX(x); }
  double CurrentY() const override { return control().CurrentY(); }
  void SetCurrentY(double y) override { control().SetCurrentY(y); }
  void PrintText(const QString& text) override { control().PrintText(text); }
  double TextHeight(const QString& sample) override { return control().TextHeight(sample); }
  double TextWidth(const QString& sample) override { return control().TextWidth(sample); }
  void TextBox(const QString& text, double x, double y, double width, double height, bool wordWrap, bool measureOnly,
               bool fill) override {
    control().TextBox(text, x, y, width, height, wordWrap, measureOnly, fill);
  }
  double TextBoxHeight() const override { return control().TextBoxHeight(); }
  // The writers' filled rectangle: filled with the brush colour whatever the brush style.
  void DrawRectangle(double x1, double y1, double x2, double y2) override;

  // The orientation the control had before the run.
  void ApplyPaperOrientation();
  bool ReportPdfFailed();
  // The option set whenever a pool is opened, created or reset.
  void SetPrinterOptions();
  // The "Save Report As" chooser of report documents: fills ChosenFilePath, or sets
  // FileDialogFailed "Y"; the run's ReportOutputPath stays as it was.
  void ChooseReportDocumentFile();

 private:
  void StartDocument();
  void NewSection();
  void BreakPage();
};

// The engine the writers draw through.
PaperPage& paperPage();
// Installs the engine as the report runs' paper engine and the core's printer options,
// and gives the control the program's safe file writing.
void InstallPaperPage();

}  // namespace print
