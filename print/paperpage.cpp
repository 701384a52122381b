/*
 * Drives a paper report from opening the document to handing it over, with the control doing the
 * drawing and print::state() carrying the measures between calls. A run begins in
 * StartPaperReport, which saves the orientation and opens the document; once that is open,
 * PaperFooterHeight fixes the reserve that PaperBodyBottom subtracts. Writers then draw cells at
 * PaperLineY and call PaperNextLine, which moves down a row and, when room runs out, writes the
 * footer, turns the page and writes the header. Closing ends the document or discards it,
 * depending on AbortRequested. Printing or saving a PDF afterwards puts the saved orientation
 * back.
 */
#include "print/paperpage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <exception>

#include "core/clock.h"
#include "core/feedback.h"
#include "core/numbers.h"
#include "core/safefile.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/shell.h"
#include "core/state.h"
#include "core/status.h"
#include "core/text.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "print/headings.h"
#include "print/pagetools.h"
#include "print/state.h"
#include "print/trap.h"
#include "reports/html/colors.h"
#include "reports/run/reportrun.h"
#include "reports/state.h"

namespace print {
namespace {

const QString& ReportCode() { return reports::state().ReportCode; }

const QString kInitialize = QStringLiteral("An error occurred trying to initialize the paper report.");
const QString kFooterHeight = QStringLiteral("An error occurred trying to calculate the paper footer height.");
const QString kNextLine = QStringLiteral("An error occurred trying to adjust the bottom paper margins.");
const QString kNewPage = QStringLiteral("An error occurred trying to create a new page.");
const QString kSectionHeading = QStringLiteral("An error occurred trying to package the report heading.");
const QString kSelectFile = QStringLiteral("An error occurred trying to select file.");
const QString kCreatePdf = QStringLiteral("An error occurred trying to create the PDF document.");

// Codes 0, 3 and 6 count as left, codes 2, 5 and 8 as right. A code in neither group, such as 1,
// gets no padding in PrintTextCell.
bool IsLeftCode(int code) { return code == 0 || code == 3 || code == 6; }
bool IsRightCode(int code) { return code == 2 || code == 5 || code == 8; }

// A number the way a colour text is read: its leading whole number, 0 without one.
qint32 WholeNumber(const QString& text) {
  const QString t = text.trimmed();
  qsizetype end = 0;
  // One sign may lead the digits: "-12abc" gives -12, while "abc" or a lone sign gives 0 because
  // nothing convertible is left.
  if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+'))) ++end;
  while (end < t.size() && t[end].isDigit()) ++end;
  // Read as 64 bits and then narrowed, so 4294967295 becomes -1 instead of failing to convert.
  // Text too long for 64 bits gives 0.
  return static_cast<qint32>(t.left(end).toLongLong());
}

// Shared by StartDocument and NewSection, so a section starts with the same pen and brush whatever
// the previous one left set. With no brush, a shape that needs filling must switch the brush on
// itself, as PaperPage::DrawRectangle does.
void DrawingDefaults() {
  vp().SetBrushStyle(platform::PRINT_BRUSH_NONE);
  vp().SetPenStyle(platform::PRINT_PEN_SOLID);
  vp().SetPenWidth(1);
  vp().SetPenColor(0);
}

// The report decides the orientation when its OrientationType is "R"; otherwise the control keeps
// the one it has. Under "R", anything but "L" means portrait.
void OrientByReport() {
  if (ReportText(QStringLiteral("OrientationType")).trimmed() != QLatin1String("R")) return;
  vp().SetOrientation(reports::state().ReportOrientation == QLatin1String("L") ? platform::PRINT_LANDSCAPE
                                                                               : platform::PRINT_PORTRAIT);
}

// The print control's answer for a file: true, or false with why in error.
bool Said(const core::Status& status, QString* error) {
  // A caller that passes no error string loses the reason but still gets the false result.
  if (!status.ok() && error) *error = status.Text;
  return status.ok();
}

bool SafeWrite(const QString& path, const QByteArray& bytes, QString* error) {
  // A report run's PDFs (a printable copy of each player's page) reach the disk with its pages.
  const auto sync = core::InUnsyncedRun() ? core::SafeFile::Sync::Unsynced : core::SafeFile::Sync::Synced;
  return Said(core::WriteFileSafely(
                  path, [&bytes](QIODevice& out) { return core::WriteAll(out, bytes); }, core::SafeFile::Fallback::None, sync),
              error);
}

// A run's PDF (a player's printable copy) written on the thread that makes it: it reaches
// the disk with the run's pages, as SafeWrite's would.
class BesidePdf : public platform::PrintControl::LaterFile {
 public:
  explicit BesidePdf(const QString& path) : file_(path) {}
  core::Status Prepare() { return file_.Prepare(); }
  bool Write(const QByteArray& bytes, QString* error) override { return Said(file_.Write(bytes), error); }
  bool Finish(QString* error) override { return Said(file_.Commit(), error); }

 private:
  core::BesideFile file_;
};

// True with file left untouched means there is no later file to write, not that one was started,
// so callers must look at the pointer as well as the result.
bool StartLaterFile(const QString& path, std::unique_ptr<platform::PrintControl::LaterFile>* file, QString* error) {
  if (!core::InUnsyncedRun()) return true;  // outside a run each file is synced: SafeWrite writes it
  auto pdf = std::make_unique<BesidePdf>(path);
  // The file is handed over after Prepare succeeds. On failure the half-made object is destroyed
  // here and the caller's pointer stays as it was.
  if (!Said(pdf->Prepare(), error)) return false;
  *file = std::move(pdf);
  return true;
}

bool SafeCopyFile(const QString& source, const QString& target, QString* error) {
  return Said(core::SafeCopy(source, target), error);
}

}  // namespace

platform::PrintControl& control() {
  // The lambda runs once, on the first call. The routine it registers calls control() again at
  // shutdown and by then finds this pointer set, so no second control is made.
  static platform::PrintControl* control = [] {
    // The control is never destroyed; the temporary copy of the last PDF it made goes with
    // the application.
    qAddPostRoutine([] { print::control().DropTemporaryFiles(); });
    return new platform::PrintControl;
  }();
  return *control;
}

namespace {
// A depth count and not a flag, so scopes can nest: with two alive it is 2, and when the inner one
// ends it is 1, which still keeps ErrorsReportedByCaller true.
int& OwnErrorReports() {
  static int count = 0;
  return count;
}
}  // namespace

OwnErrorReport::OwnErrorReport() { ++OwnErrorReports(); }
OwnErrorReport::~OwnErrorReport() { --OwnErrorReports(); }
bool ErrorsReportedByCaller() { return OwnErrorReports() > 0; }

PaperHooks& paperHooks() {
  static PaperHooks hooks;
  return hooks;
}

PaperPage& paperPage() {
  static PaperPage engine;
  return engine;
}

// Must run before the first report, since it supplies the control's file functions and the engine
// that report runs draw through.
void InstallPaperPage() {
  control().SetFileWriter(&SafeWrite);
  control().SetLaterFileStarter(&StartLaterFile);
  control().SetFileCopier(&SafeCopyFile);
  reports::InstallPaperEngine(&paperPage());
  core::services().SetPrinterOptions = [] { paperPage().SetPrinterOptions(); };
}

void PaperPage::StartPaperReport() {
  // Saved before START, because StartDocument may turn the page for this report and
  // ApplyPaperOrientation later needs the earlier value.
  state().SavedOrientation = vp().Orientation() == platform::PRINT_LANDSCAPE ? QStringLiteral("L") : QStringLiteral("P");
  PaperDocument(QStringLiteral("START"));
}

void PaperPage::StartDocument() {
  const OwnErrorReport own;
  State& s = state();
  // Both fit checks start afresh with the document, so a result from the previous report does not
  // count for this one.
  s.TitleFitChecked = false;
  s.PickSheetFitChecked = false;
  // Created before the first setter, so one test further down covers the whole group of settings.
  const Watch settings;
  const pool::SetupRecord& setup = pool::state().Setup;
  vp().SetMarginLeft(setup.Int(u"MarginLeft"));
  vp().SetMarginRight(setup.Int(u"MarginRight"));
  vp().SetMarginTop(setup.Int(u"MarginTop"));
  vp().SetMarginBottom(setup.Int(u"MarginBottom"));
  OrientByReport();
  vp().SetPhysicalPage(ReportYes(QStringLiteral("PhysicalPage")));
  // Report code RP gets no guides even when its record asks for them.
  vp().SetGuides(ReportYes(QStringLiteral("ShowGuides")) && ReportCode() != QLatin1String("RP"));
  vp().SetDocName(reports::state().ReportTitle.trimmed());
  vp().SetDocTime(core::Now());
  DrawingDefaults();
  vp().SetDocumentOption(1);
  // A document for a PDF file is painted into it page by page, one for the printer spooled
  // page by page; the preview needs every page held.
  vp().SetStreamedPdf(reports::state().ReportOutputMode == reports::OUTPUT_PDF, vp().KeepsStreamedPages());
  vp().SetSpooledPrint(reports::state().ReportOutputMode == reports::OUTPUT_PRINT);
  // Tested before StartDoc: a failed setting stops the run without opening a document, and
  // PaperDocument's DocumentOpen test then passes over the footer measurement.
  if (settings.Failed()) {
    ShowTrapped(kInitialize, vp().LastFailure(), vp().LastFailureDescription());
    Abort();
    return;
  }
  vp().StartDoc();
}

// The orientation is set before NewPage so that the page being started takes it; the reports of a
// package may differ in orientation.
void PaperPage::NewSection() {
  OrientByReport();
  DrawingDefaults();
  vp().NewPage();
}

void PaperPage::PaperDocument(const QString& step) {
  // Trailing blanks are dropped before the comparison. A step other than START, NEW or CLOSE does
  // nothing.
  const QString action = core::TrimRight(step);
  const Watch watch;
  Trapped(kInitialize, true, [&] {
    if (action == QLatin1String("START")) {
      StartDocument();
    } else if (action == QLatin1String("NEW")) {
      NewSection();
    } else if (action == QLatin1String("CLOSE")) {
      // An aborted run still has to come here with CLOSE, since this is where its document is
      // discarded.
      if (core::state().AbortRequested != QLatin1String("Y")) {
        vp().EndDoc();
      } else {
        vp().KillDoc();
      }
    }
  });
  if (watch.Failed()) Abort();
  // The footer's own failure leaves its reserve at 720 and the run going.
  if (action == QLatin1String("START") && vp().DocumentOpen()) PaperFooterHeight();
}

void PaperPage::PaperFooterHeight() {
  const OwnErrorReport own;
  State& s = state();
  const Watch watch;
  // The reserve is a sum of parts. With the line switched on and a footer text height of 200 it is
  // 250 + 15 + 200 = 465; a standings report that also shows its eliminated note in a scoring font
  // 160 high adds 1.5 * 160 = 240, giving 705.
  double reserve = 250;
  const bool ran = Trapped(kFooterHeight, false, [&] {
    const QString& kind = reports::state().StandingsKind();
    if (ReportYes(QStringLiteral("Report2ShowEliminated")) && ReportCode() == QLatin1String("ST") &&
        (kind == QLatin1String("C") || kind == QLatin1String("A"))) {
      // TextHeight measures in the current font, so the font must be selected before its height is
      // added. The same holds for the footer font below, which stays selected on return.
      SelectReportFont(QStringLiteral("Scoring"));
      reserve += 1.5 * vp().TextHeight(QStringLiteral("X"));
    }
    if (ReportYes(QStringLiteral("LineOnOff"))) reserve += 15;
    SelectReportFont(QStringLiteral("Footer"));
    reserve += vp().TextHeight(QStringLiteral("X"));
  });
  if (!ran) {
    // A fixed reserve replaces the partial sum, so PaperBodyBottom has a usable value and the run
    // can go on.
    s.FooterReserve = 720;
    return;
  }
  if (watch.Failed()) {
    s.FooterReserve = 720;
    ShowTrapped(kFooterHeight, vp().LastFailure(), vp().LastFailureDescription());
    return;
  }
  s.FooterReserve = reserve;
}

double PaperPage::PaperBodyBottom() {
  // For a page 15840 high with a bottom margin of 720 and a reserve of 465, the body ends at
  // 14655.
  return static_cast<double>(Long(vp().PageHeight() - vp().MarginBottom() - state().FooterReserve));
}

void PaperPage::BreakPage() {
  // The footer has to come before the page turn, or it would land on the new page; the header
  // follows for the opposite reason.
  WritePaperFooter(ReportCode());
  NewPaperPage();
  WritePaperHeader(ReportCode());
}

void PaperPage::PaperNextLine() {
  const OwnErrorReport own;
  State& s = state();
  const Watch watch;
  // The lambda just records the decision. The page is turned after both failure tests, so a failed
  // measurement does not write a footer or start a page.
  bool breaks = false;
  const bool ran = Trapped(kNextLine, true, [&] {
    // With PaperLineY 1000, a row height of 300 and a text height of 240, the line moves to 1300
    // and its bottom to 1300 + 480 = 1780. The text height comes from the current font, so the
    // caller's row font must be selected.
    s.PaperLineY = Long(s.PaperLineY + s.PaperRowHeight);
    const double h = vp().TextHeight(QStringLiteral("X"));
    s.PaperLastLineHeight = h;
    s.PaperLineBottom = Long(s.PaperLineY + 2 * h);
    // Report code BF keeps two further lines free: in the example above, the body must reach 2260
    // instead of 1780.
    const double reserve = ReportCode() == QLatin1String("BF") ? static_cast<double>(Long(2 * h)) : 0;
    vp().SetTextAlign(reports::ALIGN_LEFT_MIDDLE);
    // A line that ends exactly at the body's bottom still fits.
    breaks = PaperBodyBottom() < s.PaperLineBottom + reserve;
    // When the page breaks, the bottom is drawn in to one text height below the line, 1540 in the
    // example, before the footer is written.
    if (breaks) s.PaperLineBottom = Long(s.PaperLineY + h);
  });
  if (!ran) return;
  if (watch.Failed()) {
    ShowTrapped(kNextLine, vp().LastFailure(), vp().LastFailureDescription());
    Abort();
    return;
  }
  if (breaks) BreakPage();
}

// A bare page turn with neither footer nor header; BreakPage wraps it with both.
void PaperPage::NewPaperPage() {
  const Watch watch;
  Trapped(kNewPage, true, [] { vp().NewPage(); });
  if (watch.Failed()) Abort();
}

void PaperPage::PrintSectionHeading(const QString& text) {
  const OwnErrorReport own;
  State& s = state();
  const Watch watch;
  const bool ran = Trapped(kSectionHeading, true, [&] {
    SetDataRowColors();
    const double h = vp().TextHeight(QStringLiteral("X"));
    // The box is 1.5 text heights tall and filled with the row colour just chosen. At PaperLineY
    // 1000 and height 240 it covers 360, so the next line starts at 1360 and its bottom is 1600.
    PrintTextCell(text.trimmed(), s.PaperBodyStartX, static_cast<double>(s.PaperLineY), s.PaperBodyWidth, 1.5 * h,
                  false, false, true, QString());
    s.PaperLineY = Long(s.PaperLineY + 1.5 * h);
    s.PaperLastLineHeight = h;
    s.PaperLineBottom = Long(s.PaperLineY + h);
  });
  if (!ran) return;
  if (watch.Failed()) {
    ShowTrapped(kSectionHeading, vp().LastFailure(), vp().LastFailureDescription());
    Abort();
    return;
  }
  // Checked after drawing: it asks whether one more line fits under the heading, and if not the
  // rows go on to the next page.
  if (PaperBodyBottom() < s.PaperLineBottom) BreakPage();
}

// A point is 20 twips, so a CellPadding of 4 gives 80.
double PaperPage::CellPaddingTwips() const { return 20.0 * pool::state().Report.Int(u"CellPadding"); }

// The three options go straight to TextBox as word wrap, measure only and fill. Pen style and
// indents are put back before returning, so a cell does not affect what is drawn next.
void PaperPage::PrintTextCell(const QString& text, double x, double y, double width, double height, bool option1,
                              bool option2, bool option3, const QString& picturePath) {
  QString picture = picturePath;
  // A path that names no existing file counts as no picture, so the text is not shifted for an
  // image that cannot be drawn.
  if (!picture.isEmpty() && !QFileInfo(picture).isFile()) picture.clear();
  const int savedPenStyle = vp().PenStyle();
  // A pen width of 0 means no border, so the pen is turned off for this box.
  if (vp().PenWidth() == 0) vp().SetPenStyle(platform::PRINT_PEN_NONE);
  const int align = vp().TextAlign();
  const double padding = CellPaddingTwips();
  QString shown = text;
  if (IsLeftCode(align)) {
    vp().SetIndentLeft(padding);
    // The leading blanks make room for the picture at the cell's left edge; centred and
    // right-aligned text is not moved.
    if (!picture.isEmpty()) shown = QStringLiteral("    ") + shown;
  } else if (IsRightCode(align)) {
    vp().SetIndentRight(padding);
  }
  // The box is the cell itself, so the padding never pushes it into the next column or past
  // the right margin.
  vp().TextBox(shown, x, y, width, height, option1, option2, option3);
  vp().SetIndentLeft(0);
  vp().SetIndentRight(0);
  vp().SetPenStyle(savedPenStyle);
  // Drawn after the box, because the box's fill would otherwise cover it.
  if (!picture.isEmpty()) vp().DrawPicture(picture, x, y);
}

void PaperPage::PrintHeadingCell(const QString& text, double x, double y, double width, double height) {
  const double saved = vp().FitMinimumSize();
  // The minimum must not exceed the current size: a 10 point heading may shrink to 6, while a 5
  // point one keeps 5 as its minimum.
  vp().SetFitMinimumSize(std::min(kHeadingFitMinimum, vp().FontSize()));
  PrintTextCell(text, x, y, width, height, false, false, true, QString());
  vp().SetFitMinimumSize(saved);
}

// Text other than these three words leaves the alignment unchanged.
void PaperPage::SetPaperTextAlign(const QString& alignment) {
  const QString a = alignment.trimmed();
  if (a == QLatin1String("Left")) vp().SetTextAlign(reports::ALIGN_LEFT_MIDDLE);
  if (a == QLatin1String("Center")) vp().SetTextAlign(reports::ALIGN_CENTER_MIDDLE);
  if (a == QLatin1String("Right")) vp().SetTextAlign(reports::ALIGN_RIGHT_MIDDLE);
}

void PaperPage::SetDataRowColors() {
  const pool::ReportRecord& report = pool::state().Report;
  // The row kind is built into the member names: an odd row reads DataOddForeColor together with
  // DataOddForeColorCustom. Callers must set OddRow before asking for the colours.
  const QString kind = reports::state().OddRow ? QStringLiteral("Odd") : QStringLiteral("Even");
  const auto color = [&](const QString& member) {
    return reports::PaperColorValue(report.Int(member), report.Int(member + QStringLiteral("Custom")));
  };
  vp().SetTextColor(color(QStringLiteral("Data") + kind + QStringLiteral("ForeColor")));
  vp().SetBrushColor(color(QStringLiteral("Data") + kind + QStringLiteral("BackColor")));
}

void PaperPage::SetPickFont(const QString& cellPrefix, const QString& colorText) {
  // Set on or off with each call, so a pick without the prefix also clears the strike left by the
  // one before. After the last pick ClearStrikeThrough is needed.
  vp().SetFontStrikethru(QStringView(cellPrefix).trimmed() == u"<strike>");
  vp().SetTextColor(WholeNumber(colorText));
}

void PaperPage::ClearStrikeThrough() { vp().SetFontStrikethru(false); }

// The print:: prefix is essential here and in the two methods below: without it the name would
// find the member itself and recurse without end.
void PaperPage::WritePaperHeader(const QString& reportCode) { print::WritePaperHeader(reportCode); }
void PaperPage::WritePaperFooter(const QString& reportCode) { print::WritePaperFooter(reportCode); }
void PaperPage::WritePlayerSummaryHeadings() { print::WritePlayerSummaryHeadings(); }

double PaperPage::PaperBodyLeft() const { return static_cast<double>(state().PaperBodyLeft); }
double PaperPage::PaperBodyStartX() const { return state().PaperBodyStartX; }
double PaperPage::PaperBodyWidth() const { return state().PaperBodyWidth; }
double PaperPage::PaperLineY() const { return static_cast<double>(state().PaperLineY); }
// The position is held as a whole number, so a fraction passed in does not come back from
// PaperLineY.
void PaperPage::SetPaperLineY(double y) { state().PaperLineY = Long(y); }
double PaperPage::PaperLineBottom() const { return static_cast<double>(state().PaperLineBottom); }
double PaperPage::PaperRowHeight() const { return state().PaperRowHeight; }
void PaperPage::SetPaperRowHeight(double height) { state().PaperRowHeight = height; }
double PaperPage::PaperLastLineHeight() const { return state().PaperLastLineHeight; }

void PaperPage::DrawRectangle(double x1, double y1, double x2, double y2) {
  // The document's default brush is none, which would leave just an outline, so the fill is
  // switched on for this call and the earlier style restored.
  const int style = vp().BrushStyle();
  vp().SetBrushStyle(platform::PRINT_BRUSH_FILL);
  vp().DrawRectangle(x1, y1, x2, y2);
  vp().SetBrushStyle(style);
}

void PaperPage::ApplyPaperOrientation() {
  vp().SetOrientation(state().SavedOrientation == QLatin1String("L") ? platform::PRINT_LANDSCAPE
                                                                     : platform::PRINT_PORTRAIT);
}

void PaperPage::SetPrinterOptions() {
  const OwnErrorReport own;
  vp().SetPrinterOption(3);
  if (vp().Error() != 0) ShowTrapped(QStringLiteral("An error occurred trying to set the printer options."), vp().Error(), vp().ErrorDescription());
}

void PaperPage::PrintPaperReport() {
  vp().PrintDoc(core::AppSettings().Value(QStringLiteral("Display Printer Setup")).trimmed() == QLatin1String("Y"));
  // Read before ApplyPaperOrientation uses the control again, so the test below judges the print
  // itself. The orientation is restored whether or not printing succeeded.
  const int error = vp().Error();
  ApplyPaperOrientation();
  if (error == 0) return;
  // A cancelled print also stops the run, but without the status message.
  Abort();
  // The control's own error event told why; the window is not left saying "Ready".
  if (error != platform::PRINT_CANCELLED) core::SetStatusPanel(1, QStringLiteral("The report was not printed."));
}

void PaperPage::EnterPreviewMode() {
  // The slot may be unfilled, and calling an empty std::function would throw.
  if (paperHooks().EnterPreviewMode) paperHooks().EnterPreviewMode();
}

void PaperPage::SaveReportPdf(const QString& path, bool offerUpload) {
  const OwnErrorReport own;
  const QString target = path.trimmed();
  vp().WritePdf(target);
  if (ReportPdfFailed()) return;
  ApplyPaperOrientation();
  if (!offerUpload) return;
  // A true result ends the delivery here. Otherwise the PDF just written is opened in its
  // associated program, in a normal run only.
  if (reports::UploadedAndLaunched(reports::state().ChosenFilePath)) return;
  if (core::state().RunMode == core::RUN_NORMAL) core::OpenWithAssociatedProgram(target, 1, core::kKindPdf);
}

void PaperPage::SaveReportPdfLater(const QString& path) {
  const OwnErrorReport own;
  // A failure already known at this point stops the run; one that comes up while the remaining
  // writing is completed is picked up by FinishReportPdfs.
  vp().WritePdfLater(path.trimmed());
  if (ReportPdfFailed()) return;
  ApplyPaperOrientation();
}

void PaperPage::FinishReportPdfs() {
  const OwnErrorReport own;
  // Needed after SaveReportPdfLater, whose files may still be unfinished. The result is dropped
  // because ReportPdfFailed has already shown the error and stopped the run.
  vp().FinishPdfWrites();
  (void)ReportPdfFailed();
}

// Says why the PDF could not be made and ends the run; false when nothing failed.
bool PaperPage::ReportPdfFailed() {
  if (vp().Error() == 0) return false;
  core::ShowError(kCreatePdf + QStringLiteral("\n\n") +
                  core::ErrorTail(core::Status::Error(vp().Error(), vp().ErrorDescription())));
  Abort();
  return true;
}

namespace {

// The save chooser of report files; the chosen path, or FileDialogFailed "Y" (a cancel
// says nothing; the dialog service reports no other failure).
std::optional<QString> ChooseReportFile(const QString& title, const QString& filter, const QString& extension) {
  core::FileDialogRequest request;
  request.Title = title;
  request.Filter = filter;
  request.FilterIndex = 1;
  request.DefaultExtension = extension;
  request.OverwritePrompt = true;
  core::SetMousePointer(0);
  std::optional<QString> chosen = poolops::ShowFileDialog(request, 3, 2);
  // Set before the answer is examined, so a cancel and a choice leave the same pointer.
  core::SetMousePointer(11);
  if (!chosen) reports::state().FileDialogFailed = QStringLiteral("Y");
  return chosen;
}

}  // namespace

void PaperPage::ChoosePdfFile() {
  const std::optional<QString> chosen = ChooseReportFile(
      QStringLiteral("Save PDF File As"), QStringLiteral("PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*"), QStringLiteral(".pdf"));
  if (!chosen) return;
  // Both paths change together, and a cancel has returned above with the earlier ones intact.
  reports::state().ChosenFilePath = *chosen;
  reports::state().ReportOutputPath = *chosen;
}

void PaperPage::ChooseReportDocumentFile() {
  const std::optional<QString> chosen =
      ChooseReportFile(QStringLiteral("Save Report As"), QStringLiteral("Report Files (*.bkd)|*.bkd|All Files (*.*)|*.*"),
                       QStringLiteral(".bkd"));
  if (chosen) reports::state().ChosenFilePath = *chosen;
}

}  // namespace print
