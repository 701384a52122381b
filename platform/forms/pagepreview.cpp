/*
 * Shows a print control's document on screen and prints it, both by replaying its pages through a
 * QPainter scaled to twips. The preview reads the document and zoom from the control at each paint
 * and resizes its canvas when the control reports a change. A print job is first planned into
 * sheets, then painted into a PDF that either replaces the printer's output file or goes to its
 * queue. Failures travel up as print codes, with their text put in the caller's error string.
 * InstallPrintSupport plugs this path into the shared print support, where the printer dialog may
 * come first.
 */
#include "platform/forms/pagepreview.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPaintEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QTemporaryFile>

#include "core/safefile.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/printjob.h"

namespace platform_forms {
namespace {

constexpr int kGap = 16;  // pixels around and between pages

}  // namespace

// The widget inside the scroll area, as large as the whole run of pages. It keeps no copy of the
// document or of page positions, so Needed and paintEvent must lay the pages out by the same rule.
class PagePreview::Canvas : public QWidget {
 public:
  explicit Canvas(platform::PrintControl* control) : control_(control) {}

  // Pixels a twip at the control's zoom.
  double Scale() const { return logicalDpiX() / platform::kTwipsPerInch * control_->Zoom() / 100.0; }

  // Widest page plus a gap on both sides, and the heights with a gap before, between and after the
  // pages. At 0.1 pixels a twip, two pages of 12240 x 15840 twips need 1224 + 32 by 16 + 2 * (1584
  // + 16) pixels, so 1256 x 3216.
  QSize Needed() const {
    const platform::PageDocument* d = control_->Document();
    if (!d) return QSize(0, 0);
    double width = 0;
    double height = kGap;
    for (const platform::Page& page : d->Pages) {
      width = std::max(width, page.Width * Scale());
      height += page.Height * Scale() + kGap;
    }
    return QSize(qCeil(width) + 2 * kGap, qCeil(height));
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    const platform::PageDocument* d = control_->Document();
    if (!d) return;
    const double scale = Scale();
    double top = kGap;
    for (int i = 0; i < d->Pages.size(); ++i) {
      const platform::Page& page = d->Pages[i];
      const QRectF sheet((width() - page.Width * scale) / 2, top, page.Width * scale, page.Height * scale);
      // Moved on before the skip below, so that pages outside the repainted area still take up
      // their place.
      top += sheet.height() + kGap;
      if (!sheet.intersects(QRectF(event->rect()))) continue;
      painter.fillRect(sheet.translated(3, 3), QColor(0, 0, 0, 80));
      painter.fillRect(sheet, Qt::white);
      painter.save();
      // The clip is set while the painter still works in widget pixels; after the translate and
      // scale below, the same rectangle would mean twips on the page.
      painter.setClipRect(sheet);
      painter.translate(sheet.topLeft());
      painter.scale(scale, scale);
      platform::ReplayPage(painter, *d, i);
      if (d->Guides) {
        const platform::PageMargins& m = page.Margins;
        // Width 0 makes a cosmetic pen: the guides stay one pixel wide at any zoom, although the
        // painter is scaled.
        QPen dotted(QColor(128, 128, 128), 0, Qt::DotLine);
        painter.setPen(dotted);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(m.Left, m.Top, page.Width - m.Left - m.Right, page.Height - m.Top - m.Bottom));
      }
      painter.restore();
    }
  }

 private:
  platform::PrintControl* control_;
};

PagePreview::PagePreview(platform::PrintControl* control, QWidget* parent)
    : QScrollArea(parent), control_(control), canvas_(new Canvas(control)) {
  setObjectName(QStringLiteral("vp"));
  setWidget(canvas_);
  // Refresh sizes the canvas itself; a resizable widget would be fitted to the viewport by the
  // scroll area.
  setWidgetResizable(false);
  setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  connect(control_, &platform::PrintControl::DocumentChanged, this, &PagePreview::Refresh);
  Refresh();
}

void PagePreview::Refresh() {
  const QSize needed = canvas_->Needed();
  // At least as wide as the viewport, because paintEvent centres the sheets on the canvas's own
  // width.
  canvas_->resize(std::max(needed.width(), viewport()->width()), needed.height());
  canvas_->update();
  // The scroll position is reset only when the serial shows another document; a change to the one
  // already shown keeps the reader's place.
  if (control_->DocumentSerial() != shownSerial_) {
    shownSerial_ = control_->DocumentSerial();
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
  }
}

// Steps are cut off at the ends of the range 10 to 400: with a step of 25, 390 goes to 400, and 20
// goes down to 10.
void PagePreview::ZoomIn() { control_->SetZoom(std::min(400, control_->Zoom() + control_->ZoomStep())); }
void PagePreview::ZoomOut() { control_->SetZoom(std::max(10, control_->Zoom() - control_->ZoomStep())); }

namespace {

// Lets a caller store the reason and return the code in one statement; error may be null.
int Failed(QString* error, const QString& why, int code = platform::PRINT_PRINTER) {
  if (error) *error = why;
  return code;
}

// Paints the sheets' pages on the device at its resolution, each on its sheet, in greyscale
// when grey; the device's own settings are the caller's. A sheet the device cannot lay out
// fails the job rather than let a page land on other paper.
int PaintPages(platform::PageSource& pages, QPagedPaintDevice& device, int resolution, bool grey,
               const QList<PrintSheet>& sheets, QString* error) {
  const platform::PageDocument& document = pages.Document();
  const auto laidOut = [&](const PrintSheet& sheet) {
    if (device.setPageLayout(sheet.Layout)) return true;
    Failed(error, QStringLiteral("The printer could not lay out page %1 on %2 paper.")
                      .arg(sheet.Page + 1)
                      .arg(sheet.Layout.pageSize().name()));
    return false;
  };
  // The first sheet's layout has to be set before the painter begins, since beginning opens the
  // first page. The list must not be empty here; PrintPlanned turns an empty plan away.
  if (!laidOut(sheets.front())) return platform::PRINT_PRINTER;
  QPainter painter;
  if (!painter.begin(&device)) return Failed(error, QStringLiteral("The printer could not start the job."));
  // Each page is read (from the spool of a long report) only as it is printed.
  for (qsizetype k = 0; k < sheets.size(); ++k) {
    const PrintSheet& sheet = sheets[k];
    if (k > 0) {
      // A layout takes effect from the next page started, so it comes before newPage.
      if (!laidOut(sheet)) {
        painter.end();
        return platform::PRINT_PRINTER;
      }
      if (!device.newPage()) {
        painter.end();
        return Failed(error, QStringLiteral("The printer could not start a page."));
      }
    }
    QString why;
    const platform::Page* page = pages.PageAt(sheet.Page, &why);
    if (!page) {
      painter.end();
      return Failed(error, why);
    }
    // The painter lives through the whole job, so the last sheet's offset and scale would
    // otherwise add up with this one's.
    painter.resetTransform();
    const double dotsPerPoint = resolution / 72.0;
    // The origin is in points and is applied before the scaling, so a shrunken page still starts
    // at its planned corner. At 1200 dots an inch, an origin of 18 points lies 300 dots in.
    painter.translate(sheet.Origin * dotsPerPoint);
    // Dots a twip, times the sheet's shrinking: at 1200 dots an inch 1200 / 1440 = 0.83, and half
    // that for a sheet scale of 0.5.
    const double scale = resolution / platform::kTwipsPerInch * sheet.Scale;
    painter.scale(scale, scale);
    platform::ReplayPage(painter, document, *page, grey);
  }
  if (!painter.end()) return Failed(error, QStringLiteral("The printer could not finish the job."));
  return platform::PRINT_OK;
}

// The sheets painted into a PDF written to out, as the printer would print them.
int PaintPdf(platform::PageSource& pages, const QPrinter& printer, const QList<PrintSheet>& sheets, QIODevice& out,
             QString* error) {
  QPdfWriter pdf(&out);
  pdf.setTitle(printer.docName());
  pdf.setCreator(printer.creator());
  pdf.setPdfVersion(printer.pdfVersion());
  pdf.setResolution(printer.resolution());
  // The PDF writer has no colour mode of its own, so the printer dialog's is drawn here.
  return PaintPages(pages, pdf, pdf.resolution(), printer.colorMode() == QPrinter::GrayScale, sheets, error);
}

// The printer's file, as the printer would write it, put in place only once written whole:
// Qt's printer writes the file itself and never says when a write failed, so the PDF is
// written here, through a device that sees every failed write.
int PrintIntoFile(platform::PageSource& pages, const QPrinter& printer, const QList<PrintSheet>& sheets,
                  QString* error) {
  const QString path = printer.outputFileName();
  int painted = platform::PRINT_OK;
  QString why;
  bool paintFailed = false;
  const core::Status written = core::WriteFileSafely(path, [&](QIODevice& out) {
    core::CheckedWrites checked(out);
    painted = PaintPdf(pages, printer, sheets, checked, &why);
    // Asked before the painting's result: a failed write may spoil the painting too, and is then
    // reported as a file error, with paintFailed left false.
    if (!checked.Failure().ok()) return checked.Failure();
    // A job that could not be painted whole leaves the old file as well.
    paintFailed = painted != platform::PRINT_OK;
    return paintFailed ? core::Status::Error(painted, why) : core::Status::Ok();
  });
  // Comes before the file's status, which also carries an error when the painting failed; this way
  // the painting's own code and reason are kept.
  if (paintFailed) return Failed(error, why, painted);
  if (!written.ok()) return Failed(error, platform::FileNotWrittenText(path, written.Text), platform::PRINT_FILE_ACCESS);
  return platform::PRINT_OK;
}

// The job painted into a temporary PDF and handed to the printer's queue, which says whether
// it took it.
int PrintOnQueue(platform::PageSource& pages, const QPrinter& printer, const QList<PrintSheet>& sheets,
                 QString* error) {
  // The temporary file is deleted when this object goes out of scope, so the job has to be
  // submitted before the function returns.
  QTemporaryFile file(QDir::tempPath() + QStringLiteral("/brackora-print-XXXXXX.pdf"));
  if (!file.open()) return Failed(error, QStringLiteral("The job could not be made: ") + file.errorString());
  QString why;
  core::CheckedWrites checked(file);
  const int painted = PaintPdf(pages, printer, sheets, checked, &why);
  if (!checked.Failure().ok()) {
    return Failed(error, QStringLiteral("The job could not be made: ") + checked.Failure().Text);
  }
  if (painted != platform::PRINT_OK) return Failed(error, why, painted);
  // The queue is given the file by name, so bytes still buffered here must be written out first.
  if (!file.flush()) return Failed(error, QStringLiteral("The job could not be made: ") + file.errorString());
  return SubmitToQueue(file.fileName(), printer, sheets, error);
}

int PrintPlanned(platform::PageSource& pages, QPrinter& printer, const std::optional<QPageLayout>& offered,
                 QString* error) {
  const platform::PageDocument& document = pages.Document();
  if (pages.PageCount() == 0) return Failed(error, QStringLiteral("The document has no pages."));
  // Set before painting and submitting, which read it back as the PDF's title and the job's name.
  printer.setDocName(document.Name);
  QString why;
  // Planning tries papers on the printer and so changes its page size and orientation; afterwards
  // the printer's layout is no longer the one chosen by the user, and the sheets carry the layouts
  // instead.
  const QList<PrintSheet> sheets = PlanSheets(document, pages.PageCount(), printer, offered, &why);
  if (sheets.isEmpty()) return Failed(error, why);
  if (!printer.outputFileName().isEmpty()) {
    // A file gets its copies as repeated sheets: two copies of pages 1 and 2 become 1, 2, 1, 2
    // when collated, else 1, 1, 2, 2.
    return PrintIntoFile(pages, printer, CopiesOf(sheets, printer.copyCount(), printer.collateCopies()), error);
  }
  if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName().isEmpty()) {
    return Failed(error, QStringLiteral("No printer is available."));
  }
  return PrintOnQueue(pages, printer, sheets, error);
}

}  // namespace

int PrintDocument(platform::PageSource& pages, QPrinter& printer, QString* error) {
  // With no offer to compare against, the printer's current paper and orientation do not count as
  // a choice, and the pages keep their own.
  return PrintPlanned(pages, printer, std::nullopt, error);
}

int PrintDocument(const platform::PageDocument& document, QPrinter& printer, QString* error) {
  platform::PageSource pages(document);
  return PrintDocument(pages, printer, error);
}

void InstallPrintSupport() {
  platform::PrintSupport& support = platform::printSupport();
  support.DefaultPaper = []() -> std::optional<QSizeF> {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return std::nullopt;
    const QSizeF points = info.defaultPageSize().size(QPageSize::Point);
    if (points.isEmpty()) return std::nullopt;
    // A point is 20 twips: Letter paper of 612 x 792 points gives 12240 x 15840.
    return QSizeF(points.width() * platform::kTwipsPerPoint, points.height() * platform::kTwipsPerPoint);
  };
  support.Print = [](platform::PageSource& pages, bool showDialog, QString* error) {
    // Without a printer the printer dialog still offers to print into a file.
    if (!showDialog && QPrinterInfo::defaultPrinter().isNull()) {
      if (error) *error = QStringLiteral("No printer is available.");
      // The cast keeps the lambda's deduced return type at int, the type PrintPlanned returns.
      return static_cast<int>(platform::PRINT_PRINTER);
    }
    QPrinter printer(QPrinter::HighResolution);  // the default printer, or a file without one
    // Made before the dialog so that it opens on the document's paper; PlanSheets later compares
    // the printer's layout with this offer to see what was changed.
    const QPageLayout offered = OfferDocument(printer, pages.Document());
    if (showDialog && !ChoosePrinter(QApplication::activeWindow(), &printer)) {
      return static_cast<int>(platform::PRINT_CANCELLED);
    }
    return PrintPlanned(pages, printer, offered, error);
  };
}

bool ShowPageSetup(QWidget* owner, platform::PageMargins* margins, int* orientation) {
  QPrinter printer(QPrinter::HighResolution);
  // Twips to points and back below: a margin of 1440 twips is 72 points, one inch.
  const QMarginsF points(margins->Left / 20, margins->Top / 20, margins->Right / 20, margins->Bottom / 20);
  printer.setPageOrientation(*orientation == platform::PRINT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer.setPageMargins(points, QPageLayout::Point);
  QPageSetupDialog dialog(&printer, owner);
  // Margins and orientation are written back only past this point, so cancelling leaves the
  // caller's values as they were.
  if (dialog.exec() != QDialog::Accepted) return false;
  // Asked for in points, whatever unit the dialog left the layout in.
  const QMarginsF chosen = printer.pageLayout().margins(QPageLayout::Point);
  *margins = {chosen.left() * 20, chosen.top() * 20, chosen.right() * 20, chosen.bottom() * 20};
  *orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? platform::PRINT_LANDSCAPE
                                                                              : platform::PRINT_PORTRAIT;
  return true;
}

}  // namespace platform_forms
