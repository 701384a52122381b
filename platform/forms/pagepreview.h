#pragma once
// The print-preview control's windows: the preview pane that shows the held document, the
// printer output and the page setup dialog. InstallPrintSupport lends the control the
// printer, so the logic floors never need widgets.
#include <QScrollArea>

#include "platform/printcontrol.h"

class QPrinter;

namespace platform_forms {

// The control's document, pages one under the other at the control's zoom, with dotted
// margin guides when the document asks for them. It follows the control's changes; a new
// document opens at its first page's top left corner.
class PagePreview : public QScrollArea {
  Q_OBJECT
 public:
  explicit PagePreview(platform::PrintControl* control, QWidget* parent = nullptr);
  // By the control's zoom step, within its range.
  void ZoomIn();
  void ZoomOut();

 private:
  class Canvas;
  void Refresh();

  platform::PrintControl* control_;
  Canvas* canvas_;
  quint64 shownSerial_ = 0;
};

// Prints the document as the printer is set up: the pages of its page range in its page
// order, each in its own paper and orientation (smaller where its paper is smaller, never cut),
// positions from the paper's edge or, when the document does not ask for the physical page,
// from the corner of the area the printer prints; the job named after the document. A printer
// queue's job goes to the print system as a PDF, and one the print system does not take (a
// queue that refuses jobs or is gone) is PRINT_PRINTER with its answer. A printer that prints
// into a file (its output file name set) replaces that file only once the new one is written
// whole; a file that could not be written is PRINT_FILE_ACCESS, and the old one stays.
int PrintDocument(platform::PageSource& pages, QPrinter& printer, QString* error);
int PrintDocument(const platform::PageDocument& document, QPrinter& printer, QString* error);

// The default printer's paper, printing through the printer dialog when asked: the dialog
// opens on the document's paper and orientation, and a paper or orientation chosen there
// applies to every page.
void InstallPrintSupport();

// The page setup dialog over margins (twips) and orientation (0 portrait, 1 landscape);
// false when it was cancelled.
bool ShowPageSetup(QWidget* owner, platform::PageMargins* margins, int* orientation);

}  // namespace platform_forms
