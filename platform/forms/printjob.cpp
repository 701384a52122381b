// The CUPS library the job goes through is loaded at the first job (it is Qt's printer's own):
// a program that never prints never loads it, and where it cannot be loaded the job is refused
// with the reason.
#include "platform/forms/printjob.h"

#include <cups/cups.h>

#include <QHash>
#include <QPageRanges>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/lazylibrary.h"
#include "platform/printcontrol.h"

namespace {

const platform::LazyLibrary& CupsLibrary() {
  static const platform::LazyLibrary library("libcups.so.2");
  return library;
}

}  // namespace

PLATFORM_LAZY_FUNCTION(CupsLibrary, numOptions, int, cupsAddOption,
                       (const char* name, const char* value, int numOptions, cups_option_t** options),
                       (name, value, numOptions, options))
PLATFORM_LAZY_FUNCTION(CupsLibrary, void(), void, cupsFreeOptions, (int numOptions, cups_option_t* options),
                       (numOptions, options))
PLATFORM_LAZY_FUNCTION(CupsLibrary, 0, int, cupsPrintFile,
                       (const char* name, const char* filename, const char* title, int numOptions,
                        cups_option_t* options),
                       (name, filename, title, numOptions, options))
PLATFORM_LAZY_FUNCTION(CupsLibrary, CupsLibrary().LoadError().c_str(), const char*, cupsLastErrorString, (void), ())
PLATFORM_LAZY_FUNCTION(CupsLibrary, IPP_STATUS_ERROR_INTERNAL, ipp_status_t, cupsLastError, (void), ())
PLATFORM_LAZY_FUNCTION(CupsLibrary, nullptr, cups_dest_t*, cupsGetNamedDest,
                       (http_t * http, const char* name, const char* instance), (http, name, instance))
PLATFORM_LAZY_FUNCTION(CupsLibrary, void(), void, cupsFreeDests, (int numDests, cups_dest_t* dests), (numDests, dests))

namespace platform_forms {
namespace {

// The options the printer window hands the print system itself (pages per sheet, banners, the
// printer's own settings), name and value in turn, kept by Qt's printer under this key.
const auto kPrintSystemOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
// Of those, the ones the job sets from the sheets and the printer.
const char* const kSetHere[] = {"media", "PageSize", "PageRegion", "orientation-requested", "landscape",
                                "copies", "Collate", "sides", "Duplex"};

// What the printer says of a paper in an orientation.
struct PaperFacts {
  bool Taken = false;
  QPageSize Size;      // the printer's own paper of that size
  QMarginsF Minimum;   // points: the border it cannot print on
};

PaperFacts AskPrinter(QPrinter& printer, const QPageSize& size, QPageLayout::Orientation orientation) {
  PaperFacts facts;
  // Qt's printer takes any size for a queue and lets the print system lay it on another, so the
  // queue's own list of papers is asked.
  if (const QPrinterInfo queue(printer); !queue.isNull() && !queue.supportsCustomPageSizes()) {
    const QList<QPageSize> papers = queue.supportedPageSizes();
    if (!papers.isEmpty() &&
        std::none_of(papers.begin(), papers.end(), [&](const QPageSize& p) { return p.isEquivalentTo(size); })) {
      return facts;
    }
  }
  printer.setPageOrientation(orientation);
  if (!printer.setPageSize(size)) return facts;
  QPageLayout now = printer.pageLayout();
  now.setUnits(QPageLayout::Point);
  facts.Taken = true;
  facts.Size = now.pageSize();
  facts.Minimum = now.minimumMargins();
  return facts;
}

// "Letter / ANSI A paper", or the size of a paper without a name ("5 x 5 in paper").
QString PaperName(const QPageSize& size) {
  if (size.id() != QPageSize::Custom) return size.name() + QStringLiteral(" paper");
  const QSizeF inches = size.size(QPageSize::Inch);
  return QStringLiteral("%1 x %2 in paper").arg(inches.width(), 0, 'g', 3).arg(inches.height(), 0, 'g', 3);
}

// The printer's page range, "" for every page.
QPageRanges ChosenRanges(const QPrinter& printer) {
  if (printer.printRange() != QPrinter::PageRange) return {};
  QPageRanges ranges = printer.pageRanges();
  if (ranges.isEmpty() && printer.fromPage() > 0) {
    ranges.addRange(printer.fromPage(), std::max(printer.fromPage(), printer.toPage()));
  }
  return ranges;
}

QByteArray SidesOf(const QPrinter& printer, QPageLayout::Orientation orientation) {
  switch (printer.duplex()) {
    case QPrinter::DuplexNone: return "one-sided";
    case QPrinter::DuplexLongSide: return "two-sided-long-edge";
    case QPrinter::DuplexShortSide: return "two-sided-short-edge";
    case QPrinter::DuplexAuto: break;
  }
  return orientation == QPageLayout::Landscape ? "two-sided-short-edge" : "two-sided-long-edge";
}

}  // namespace

QPageLayout OfferDocument(QPrinter& printer, const platform::PageDocument& document) {
  const QPageLayout wanted = platform::PageLayoutOf(document.Pages[0]);
  printer.setPageOrientation(wanted.orientation());
  printer.setPageSize(wanted.pageSize());
  return wanted;
}

QList<PrintSheet> PlanSheets(const platform::PageDocument& document, int pageCount, QPrinter& printer,
                             const std::optional<QPageLayout>& offered, QString* error) {
  const QPageRanges ranges = ChosenRanges(printer);
  QList<int> order;
  for (int i = 0; i < pageCount; ++i) {
    if (ranges.isEmpty() || ranges.contains(i + 1)) order << i;
  }
  if (order.isEmpty()) {
    *error = QStringLiteral("The document has %1 page(s); none of the pages chosen (%2) is among them.")
                 .arg(pageCount)
                 .arg(ranges.toString());
    return {};
  }
  if (printer.pageOrder() == QPrinter::LastPageFirst) std::reverse(order.begin(), order.end());

  const QPageLayout chosen = printer.pageLayout();
  const bool paperChosen = offered && !chosen.pageSize().isEquivalentTo(offered->pageSize());
  const bool orientationChosen = offered && chosen.orientation() != offered->orientation();
  QHash<QString, PaperFacts> asked;  // by paper and orientation
  QList<PrintSheet> sheets;
  for (const int i : order) {
    const platform::Page& page = document.Pages[i];
    const QPageLayout own = platform::PageLayoutOf(page);
    const QPageSize size = paperChosen ? chosen.pageSize() : own.pageSize();
    const QPageLayout::Orientation orientation = orientationChosen ? chosen.orientation() : own.orientation();
    const QSizeF points = size.size(QPageSize::Point);
    const QString key = QStringLiteral("%1x%2/%3").arg(points.width()).arg(points.height()).arg(orientation);
    if (!asked.contains(key)) asked.insert(key, AskPrinter(printer, size, orientation));
    const PaperFacts& facts = asked[key];
    if (!facts.Taken) {
      *error = QStringLiteral("The printer \"%1\" cannot take %2.").arg(printer.printerName(), PaperName(size));
      return {};
    }
    PrintSheet sheet;
    sheet.Page = i;
    sheet.Layout = QPageLayout(facts.Size, orientation, QMarginsF(), QPageLayout::Point);
    sheet.Media = facts.Size.key();
    const QRectF paper = sheet.Layout.fullRect(QPageLayout::Point);
    const QRectF area = document.PhysicalPage ? paper : paper.marginsRemoved(facts.Minimum);
    sheet.Origin = area.topLeft();
    const QSizeF drawn(page.Width / platform::kTwipsPerPoint, page.Height / platform::kTwipsPerPoint);
    // Half a point spares a paper whose size rounds to the page's the smallest shrinking.
    if (drawn.width() > area.width() + 0.5 || drawn.height() > area.height() + 0.5) {
      sheet.Scale = std::min(area.width() / drawn.width(), area.height() / drawn.height());
    }
    sheets << sheet;
  }
  return sheets;
}

QList<PrintSheet> CopiesOf(const QList<PrintSheet>& sheets, int copies, bool collate) {
  QList<PrintSheet> all;
  for (int run = 0; run < (collate ? copies : 1); ++run) {
    for (const PrintSheet& sheet : sheets) {
      for (int again = 0; again < (collate ? 1 : copies); ++again) all << sheet;
    }
  }
  return all;
}

int SubmitToQueue(const QString& pdf, const QPrinter& printer, const QList<PrintSheet>& sheets, QString* error) {
  const QPageLayout::Orientation first = sheets.front().Layout.orientation();
  const bool oneOrientation = std::all_of(sheets.begin(), sheets.end(),
                                          [&](const PrintSheet& s) { return s.Layout.orientation() == first; });
  std::vector<std::pair<QByteArray, QByteArray>> options{{"media", sheets.front().Media.toUtf8()},
                                                         {"sides", SidesOf(printer, first)}};
  // A job of pages in both orientations lets the print system turn each page to the paper.
  if (oneOrientation) options.push_back({"orientation-requested", first == QPageLayout::Landscape ? "4" : "3"});
  if (printer.copyCount() > 1) {
    options.push_back({"copies", QByteArray::number(printer.copyCount())});
    options.push_back({"Collate", printer.collateCopies() ? "True" : "False"});
  }
  if (printer.colorMode() == QPrinter::GrayScale) options.push_back({"print-color-mode", "monochrome"});
  const QStringList own = printer.printEngine()->property(kPrintSystemOptions).toStringList();
  for (qsizetype i = 0; i + 1 < own.size(); i += 2) {
    const QByteArray name = own[i].toUtf8();
    if (std::none_of(std::begin(kSetHere), std::end(kSetHere), [&](const char* set) { return name == set; })) {
      options.push_back({name, own[i + 1].toUtf8()});
    }
  }
  cups_option_t* list = nullptr;
  int count = 0;
  for (const auto& [name, value] : options) count = cupsAddOption(name.constData(), value.constData(), count, &list);
  // An instance ("Office/draft") is a set of options on its queue.
  const QString queue = printer.printerName().section(QLatin1Char('/'), 0, 0);
  const int job = cupsPrintFile(queue.toLocal8Bit().constData(), QFile::encodeName(pdf).constData(),
                                printer.docName().toUtf8().constData(), count, list);
  cupsFreeOptions(count, list);
  if (job > 0) return platform::PRINT_OK;
  QString why = QString::fromUtf8(cupsLastErrorString());
  // A queue deleted since it was chosen fails before the print system is asked, with the
  // error of a missing file: the print system is asked whether it still has the queue.
  if (cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.toLocal8Bit().constData(), nullptr)) {
    cupsFreeDests(1, dest);
  } else if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) {
    why = QStringLiteral("there is no such printer.");
  }
  if (error) *error = QStringLiteral("The printer \"%1\" did not take the job: %2").arg(queue, why);
  return platform::PRINT_PRINTER;
}

}  // namespace platform_forms
