#pragma once
// The print-preview control: a drawing state (fonts, colours, pen, brush, alignment,
// indents, the current position) over one recorded page document, which it previews,
// prints, converts to PDF and saves or loads as a report document (".bkd"). Lengths are
// twips, colours Windows colour values, font sizes points.
//
// Every operation sets the error code (0 none) and its description; a failure also emits
// ErrorRaised. Code 5 is a cancelled printer dialog, 7 a request with no document held.
#include <QHash>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/pagedoc.h"
#include "platform/pagemetrics.h"
#include "platform/pagespool.h"

namespace platform {

enum PrintError : int {
  PRINT_OK = 0,
  PRINT_CANCELLED = 5,
  PRINT_NO_DOCUMENT = 7,
  PRINT_FILE_ACCESS = 75,
  PRINT_BAD_FILE = 321,
  PRINT_INVALID_VALUE = 380,
  PRINT_BAD_PICTURE = 481,
  PRINT_PRINTER = 482,
};

enum PrintPenStyle : int { PRINT_PEN_SOLID = 0, PRINT_PEN_NONE = 5 };
enum PrintBrushStyle : int { PRINT_BRUSH_FILL = 0, PRINT_BRUSH_NONE = 1 };
enum PrintOrientation : int { PRINT_PORTRAIT = 0, PRINT_LANDSCAPE = 1 };

// What the windows floor lends the control: the printer, its dialog and its paper. Left
// empty, the paper is Letter and printing fails with "No printer is available.".
struct PrintSupport {
  // The default printer's paper, upright, in twips; nothing when there is no printer.
  std::function<std::optional<QSizeF>()> DefaultPaper;
  // Prints the pages (the printer dialog first when asked), reading each as it is printed;
  // PRINT_OK, PRINT_CANCELLED or another code with the description in *error.
  std::function<int(PageSource& pages, bool showDialog, QString* error)> Print;
};

// The slots above by name, for the seam census (core/seams.h).
template <class Visit>
void ForEachSlot(const PrintSupport& h, Visit&& visit) {
  visit("DefaultPaper", h.DefaultPaper);
  visit("Print", h.Print);
}
PrintSupport& printSupport();

// The description of a file the control could not write, with why.
QString FileNotWrittenText(const QString& path, const QString& why);

class PrintControl : public QObject {
  Q_OBJECT
 public:
  PrintControl();
  ~PrintControl() override;

  // The measures texts are laid out with (the faces unless a test puts in others).
  void SetMetrics(std::unique_ptr<PageMetrics> metrics);
  PageMetrics& Metrics() { return *metrics_; }
  // How a finished file is written whole (the program installs its safe save); the
  // default writes through a temporary file renamed over the target.
  using FileWriter = std::function<bool(const QString& path, const QByteArray& bytes, QString* error)>;
  void SetFileWriter(FileWriter writer) { writer_ = std::move(writer); }
  // How a finished file made elsewhere (the PDF painted page by page) is copied into place.
  using FileCopier = std::function<bool(const QString& source, const QString& target, QString* error)>;
  void SetFileCopier(FileCopier copier) { copier_ = std::move(copier); }
  // A file of WritePdfLater that the PDF's thread writes itself: Write runs there, Finish
  // on this control's thread puts the written file in place. One let go unfinished leaves
  // nothing behind.
  class LaterFile {
   public:
    virtual ~LaterFile() = default;
    virtual bool Write(const QByteArray& bytes, QString* error) = 0;
    virtual bool Finish(QString* error) = 0;
  };
  // Called by WritePdfLater before the PDF is made: false (error said) when the file may
  // not be written; true and no file when it is written whole by the file writer.
  using LaterFileStarter = std::function<bool(const QString& path, std::unique_ptr<LaterFile>* file, QString* error)>;
  void SetLaterFileStarter(LaterFileStarter starter) { laterStarter_ = std::move(starter); }

  // A document started from now on goes to a PDF: each page is painted into it when the next
  // one starts or the document ends, then only its size and margins are held, so a long
  // document costs what one page costs. WritePdf then puts that PDF in place; the held pages
  // can no longer be previewed, printed or saved. keepPages holds every page as well (a
  // report document is saved from the same run). Off again after KillDoc or LoadDoc.
  void SetStreamedPdf(bool on, bool keepPages = false);
  bool StreamedPdf() const { return streamed_; }
  // A document started from now on goes to the printer: each finished page is handed to a
  // spool on disk and let go (unless pages are kept, as above), and PrintDoc reads them back
  // one at a time.
  void SetSpooledPrint(bool on);
  // For the program's end: removes the temporary files of the document drawn last (the PDF
  // it was painted into, the printer's pages), as a new document does.
  void DropTemporaryFiles();
  bool SpooledPrint() const { return spooledPrint_; }
  bool KeepsStreamedPages() const { return keepStreamedPages_; }

  // Font.
  QString FontName() const { return font_.Family; }
  void SetFontName(const QString& name);
  double FontSize() const { return font_.Size; }
  void SetFontSize(double points);
  bool FontBold() const { return font_.Bold; }
  void SetFontBold(bool on) { font_.Bold = on; Ok(); }
  bool FontItalic() const { return font_.Italic; }
  void SetFontItalic(bool on) { font_.Italic = on; Ok(); }
  bool FontStrikethru() const { return font_.Strike; }
  void SetFontStrikethru(bool on) { font_.Strike = on; Ok(); }
  // The face texts come out in now; valid until the font is next changed.
  const PageFont& DrawnFont() const;

  // Colours, pen and brush.
  qint32 TextColor() const { return textColor_; }
  void SetTextColor(qint32 value) { textColor_ = value; Ok(); }
  qint32 PenColor() const { return penColor_; }
  void SetPenColor(qint32 value) { penColor_ = value; Ok(); }
  qint32 BrushColor() const { return brushColor_; }
  void SetBrushColor(qint32 value) { brushColor_ = value; Ok(); }
  double PenWidth() const { return penWidth_; }
  void SetPenWidth(double twips);
  int PenStyle() const { return penStyle_; }
  void SetPenStyle(int style);
  int BrushStyle() const { return brushStyle_; }
  void SetBrushStyle(int style);

  // Page.
  int Orientation() const { return orientation_; }
  void SetOrientation(int orientation);  // applies to the page started next
  double PageWidth() const;   // the current page's while a document is open, else the default
  double PageHeight() const;
  double MarginLeft() const { return margins_.Left; }
  double MarginTop() const { return margins_.Top; }
  double MarginRight() const { return margins_.Right; }
  double MarginBottom() const { return margins_.Bottom; }
  void SetMarginLeft(double twips) { SetMargin(margins_.Left, twips); }
  void SetMarginTop(double twips) { SetMargin(margins_.Top, twips); }
  void SetMarginRight(double twips) { SetMargin(margins_.Right, twips); }
  void SetMarginBottom(double twips) { SetMargin(margins_.Bottom, twips); }
  double PrintableRight() const { return PageWidth() - margins_.Right; }
  double IndentLeft() const { return indentLeft_; }
  void SetIndentLeft(double twips) { SetMargin(indentLeft_, twips); }
  double IndentRight() const { return indentRight_; }
  void SetIndentRight(double twips) { SetMargin(indentRight_, twips); }
  bool PhysicalPage() const { return physicalPage_; }
  void SetPhysicalPage(bool on) { physicalPage_ = on; Ok(); }
  bool Guides() const { return guides_; }
  void SetGuides(bool on);
  QString DocName() const { return docName_; }
  void SetDocName(const QString& name) { docName_ = name; Ok(); }
  // When the next document is made, for its PDF; not valid, the wall clock when it is written.
  void SetDocTime(const QDateTime& time) { docTime_ = time; }

  // The three settings the program passes that change nothing here.
  void SetDocumentOption(int) { Ok(); }  // set to 1 before each document
  void SetPrinterOption(int) { Ok(); }   // set to 3 when a pool is opened, created or reset
  void PrepareRuleLine() { Ok(); }       // before each rule line

  // The document: none, open (being drawn) or finished.
  void StartDoc();   // replaces the held document by a new one of one page
  void NewPage();
  void EndDoc();
  void KillDoc();    // no document is held afterwards
  bool DocumentOpen() const { return state_ == DocState::Open; }
  bool DocumentFinished() const { return state_ == DocState::Finished; }
  // The held document (open or finished); nullptr when none.
  const PageDocument* Document() const { return state_ == DocState::None ? nullptr : &doc_; }
  int PageCount() const { return Document() ? static_cast<int>(doc_.Pages.size()) : 0; }
  // Counts the documents the control has held (started or loaded), so a view can tell a new
  // document from a change to the one it shows.
  quint64 DocumentSerial() const { return documentSerial_; }

  // Output of the finished document.
  void PrintDoc(bool showDialog);
  void WritePdf(const QString& path);
  // WritePdf with the PDF made on a thread of its own while the caller draws the next
  // document. Each file is put in place by the next WritePdfLater or by FinishPdfWrites, in
  // the order asked, and a failure is reported by the call that puts it in place (by this
  // call when the file may not be written at all); a failed file leaves the document after
  // it unwritten.
  void WritePdfLater(const QString& path);
  // Puts the last file asked for in place and lets the thread go.
  void FinishPdfWrites();
  void SaveDoc(const QString& path);
  // Replaces the held document by the file's, only when all of it was read.
  void LoadDoc(const QString& path);

  // Drawing.
  double CurrentX() const { return currentX_; }
  void SetCurrentX(double x);
  double CurrentY() const { return currentY_; }
  void SetCurrentY(double y);
  int TextAlign() const { return align_; }
  void SetTextAlign(int code);
  // The text at CurrentX, CurrentY on one line; CurrentX moves past it.
  void PrintText(const QString& text);
  // A text box: breaks at CR LF and LF (and, with wrap, at blanks) within the box less the
  // indents; fitted to the box (below) and clipped to it; height 0 = as tall as the text. fill paints the box with
  // the brush colour first; a border follows unless the pen is off. measureOnly draws
  // nothing. Both set TextBoxHeight; a drawn box leaves CurrentX = x, CurrentY = y + height.
  void TextBox(const QString& text, double x, double y, double width, double height, bool wordWrap, bool measureOnly,
               bool fill);
  double TextBoxHeight() const { return boxHeight_; }
  // A drawn text box keeps its text inside: a line too wide first makes the box's face
  // smaller in half points down to this size (the face's own size: no smaller), then what
  // still does not fit ends in "…"; lines past the box's height are left out, the last one
  // kept ending in "…".
  double FitMinimumSize() const { return fitMinimumSize_; }
  void SetFitMinimumSize(double points) { fitMinimumSize_ = points; Ok(); }
  double TextWidth(const QString& text);
  double TextHeight(const QString& text);  // lines x (ascent + descent)
  void DrawLine(double x1, double y1, double x2, double y2);
  // Filled with the brush colour unless the brush style is "no fill"; a border by the pen.
  void DrawRectangle(double x1, double y1, double x2, double y2);
  // A picture file at x, y: 15 twips a pixel unless the file gives its resolution.
  void DrawPicture(const QString& path, double x, double y);

  // The preview's zoom in percent (10 to 400) and its step.
  int Zoom() const { return zoom_; }
  void SetZoom(int percent);
  int ZoomStep() const { return 10; }

  int Error() const { return error_; }
  QString ErrorDescription() const { return errorText_; }
  // Failures so far: a routine compares it before and after its steps, and reports the
  // last one even when later operations succeeded.
  quint64 ErrorCount() const { return errorCount_; }
  int LastFailure() const { return lastFailure_; }
  QString LastFailureDescription() const { return lastFailureText_; }

 signals:
  void ErrorRaised(int code, const QString& description);
  // The held document, or how it is shown, changed.
  void DocumentChanged();

 private:
  enum class DocState { None, Open, Finished };

  void Ok() { error_ = PRINT_OK; errorText_.clear(); }
  void Fail(int code, const QString& description);
  bool NeedOpen();
  bool NeedFinished();
  void SetMargin(double& member, double twips);
  void AddPage();
  QSizeF DefaultPage() const;
  Page& CurrentPage() { return doc_.Pages.last(); }
  QStringList BoxLines(const QString& text, bool wordWrap, double width, const PageFont& font);
  bool Fits(const QStringList& lines, double width, double height, const PageFont& font);
  QStringList ElidedLines(QStringList lines, double width, double height, const PageFont& font);
  bool WriteBytes(const QString& path, const QByteArray& bytes);
  bool Written(const QString& path, bool ok, const QString& why);
  bool NeedPages();
  void OpenSpool();
  void SpoolFinishedPage();
  void CloseSpool();
  void DropSpool();

  struct Spool;
  class PdfMaker;
  bool PutMadePdf();

  std::unique_ptr<PageMetrics> metrics_;
  FileWriter writer_;
  FileCopier copier_;
  LaterFileStarter laterStarter_;
  bool streamed_ = false;
  bool keepStreamedPages_ = false;
  std::unique_ptr<Spool> spool_;  // the PDF of the document being drawn, when streamed
  std::unique_ptr<PdfMaker> pdfMaker_;  // the PDFs asked for with WritePdfLater
  bool spooledPrint_ = false;
  std::unique_ptr<PageSpool> printSpool_;  // its pages for the printer, when spooled
  QString printSpoolFailure_;
  bool pagesReleased_ = false;    // the held pages went to the spool and were let go
  qsizetype itemsOfLastPage_ = 0;
  PageFont font_;
  mutable std::optional<QString> drawnFamily_;  // the face font_.Family resolves to, once asked
  mutable PageFont drawn_;                      // font_ in that face, as DrawnFont gives it
  qint32 textColor_ = 0;
  qint32 penColor_ = 0;
  qint32 brushColor_ = 0xffffff;
  double penWidth_ = 1;
  int penStyle_ = PRINT_PEN_SOLID;
  int brushStyle_ = PRINT_BRUSH_NONE;
  int orientation_ = PRINT_PORTRAIT;
  PageMargins margins_;
  double indentLeft_ = 0;
  double indentRight_ = 0;
  bool physicalPage_ = true;
  bool guides_ = false;
  QString docName_;
  QDateTime docTime_;
  DocState state_ = DocState::None;
  PageDocument doc_;
  quint64 documentSerial_ = 0;
  QHash<QString, int> pictureIndex_;
  double currentX_ = 0;
  double currentY_ = 0;
  int align_ = 0;
  double boxHeight_ = 0;
  double fitMinimumSize_ = 1000;
  int zoom_ = 100;
  int error_ = PRINT_OK;
  QString errorText_;
  quint64 errorCount_ = 0;
  int lastFailure_ = PRINT_OK;
  QString lastFailureText_;
};

}  // namespace platform
