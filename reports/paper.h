#pragma once
// The paper seam: everything the report writers and the report run ask of the page
// engine, which draws reports on the print-preview control for print, preview, PDF and
// export runs. The engine lives on a higher floor and installs itself; the default engine
// does nothing, as the players' pick-entry program (HTML only) needs it. Lengths are
// twips, colours Windows RGB values (red + 256 green + 65536 blue), font sizes points.
#include <QString>

namespace reports {

// Alignment codes of the print control: left 0, 3, 6; centre 1, 4, 7; right 2, 5, 8.
enum PaperAlign : int { ALIGN_LEFT_TOP = 0, ALIGN_LEFT_MIDDLE = 6, ALIGN_CENTER_MIDDLE = 7, ALIGN_RIGHT_MIDDLE = 8 };
// Pen styles of the print control.
enum PaperPenStyle : int { PEN_SOLID = 0, PEN_NONE = 5 };

class PaperEngine {
 public:
  virtual ~PaperEngine() = default;

  // The paper document of a run and its delivery.
  // Remembers the control's orientation and opens a new document ("START").
  virtual void StartPaperReport() {}
  // "START" opens the document, "NEW" starts a report section on a new page, "CLOSE" ends
  // the document, or discards it when AbortRequested is "Y".
  virtual void PaperDocument(const QString& step) {}
  virtual void PrintPaperReport() {}
  virtual void EnterPreviewMode() {}
  // Writes the document as a PDF file; with deliver, offers the upload and opens the file.
  virtual void SaveReportPdf(const QString& path, bool deliver) {}
  // The same without delivery, the file made while the next document is drawn: it is in
  // place, or its failure said, after the next SaveReportPdfLater or FinishReportPdfs.
  virtual void SaveReportPdfLater(const QString& path) { SaveReportPdf(path, false); }
  virtual void FinishReportPdfs() {}
  // The "Save PDF File As" dialog: ChosenFilePath and ReportOutputPath, or FileDialogFailed "Y".
  virtual void ChoosePdfFile() {}

  // The page engine.
  // Text and brush colour of the next data row (odd or even by reports::state().OddRow).
  virtual void SetDataRowColors() {}
  virtual void NewPaperPage() {}
  // Moves the row top down by the row height; a line that would not fit breaks the page
  // (footer, new page, heading).
  virtual void PaperNextLine() {}
  virtual void PrintSectionHeading(const QString& text) {}
  // Page heading with the column headings of the report code; sets PaperLineY.
  virtual void WritePaperHeader(const QString& reportCode) {}
  // Footnotes, rule and credit line; an empty code for a not-ready placeholder.
  virtual void WritePaperFooter(const QString& reportCode) {}
  // The lowest Y body lines may reach on the page.
  virtual double PaperBodyBottom() { return 0; }
  // One cell as a text box at x, y (plus the cell padding on the side of the alignment);
  // a picture that exists is drawn at x, y after the text.
  virtual void PrintTextCell(const QString& text, double x, double y, double width, double height, bool wordWrap,
                             bool measureOnly, bool shaded, const QString& picturePath) {}
  // "Left", "Center" or "Right" (trimmed, exact); any other text leaves the alignment.
  virtual void SetPaperTextAlign(const QString& alignment) {}
  // Strike-through on exactly when the trimmed prefix is "<strike>"; the text colour from
  // the colour value text.
  virtual void SetPickFont(const QString& cellPrefix, const QString& colorText) {}
  virtual void ClearStrikeThrough() {}
  virtual void SetBracketGeometry() {}
  virtual void PrintBracket() {}
  // The Player Summary's heading row (players or periods written downwards).
  virtual void WritePlayerSummaryHeadings() {}

  // The paper cursor of the page being drawn.
  virtual double PaperBodyLeft() const { return 0; }
  virtual double PaperBodyStartX() const { return 0; }  // first report column
  virtual double PaperBodyWidth() const { return 0; }   // the table's width
  virtual double PaperLineY() const { return 0; }       // top of the line being written
  virtual void SetPaperLineY(double y) {}
  virtual double PaperLineBottom() const { return 0; }  // how far the next line reaches
  virtual double PaperRowHeight() const { return 0; }
  virtual void SetPaperRowHeight(double height) {}
  virtual double PaperLastLineHeight() const { return 0; }

  // Members of the print control the writers use directly.
  virtual QString FontName() const { return {}; }
  virtual void SetFontName(const QString& name) {}
  virtual double FontSize() const { return 0; }
  virtual void SetFontSize(double points) {}
  virtual bool FontBold() const { return false; }
  virtual void SetFontBold(bool on) {}
  virtual bool FontItalic() const { return false; }
  virtual void SetFontItalic(bool on) {}
  virtual bool FontStrikethru() const { return false; }
  virtual void SetFontStrikethru(bool on) {}
  virtual qint32 TextColor() const { return 0; }
  virtual void SetTextColor(qint32 color) {}
  virtual qint32 BrushColor() const { return 0; }
  virtual void SetBrushColor(qint32 color) {}
  virtual int PenStyle() const { return PEN_SOLID; }
  virtual void SetPenStyle(int style) {}
  virtual int TextAlign() const { return ALIGN_LEFT_TOP; }
  virtual void SetTextAlign(int code) {}
  virtual double CurrentX() const { return 0; }
  virtual void SetCurrentX(double x) {}
  virtual double CurrentY() const { return 0; }
  virtual void SetCurrentY(double y) {}
  // Draws the text at CurrentX, CurrentY.
  virtual void PrintText(const QString& text) {}
  virtual double TextHeight(const QString& sample) { return 0; }
  virtual double TextWidth(const QString& sample) { return 0; }
  // A text box, drawn, or only measured; the height of the last one is TextBoxHeight.
  virtual void TextBox(const QString& text, double x, double y, double width, double height, bool wordWrap,
                       bool measureOnly, bool fill) {}
  virtual double TextBoxHeight() const { return 0; }
  // A rectangle filled with the brush colour.
  virtual void DrawRectangle(double x1, double y1, double x2, double y2) {}
};

// The installed engine, or the one that does nothing.
PaperEngine& paper();
// Installs the engine (not owned); nullptr puts the do-nothing engine back.
void InstallPaperEngine(PaperEngine* engine);

}  // namespace reports
