#pragma once
// What a printed page shows, for the tests that check where its words land: a page of the
// page engine drawn to a picture to look at, and the words pdftotext finds on a PDF.
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

#include "platform/pagedoc.h"

namespace testsupport {

struct PdfWord {
  QString Text;
  QRectF Box;  // in points, from the page's top left
};
struct PdfPage {
  QSizeF Size;
  QVector<PdfWord> Words;
};

// The PDF's pages as pdftotext -bbox finds them: each one's size (its media box, before any
// turn the page asks of a viewer) and each word with its box.
QVector<PdfPage> PdfPages(const QString& pdf);
// The first page alone.
PdfPage FirstPdfPage(const QString& pdf);
// A page's words, one blank between each two.
QString PageText(const PdfPage& page);

// The PDF's page (from 1) drawn at 50 dots an inch, as a viewer shows it, into the build's
// screenshots folder as name.png; the picture's path.
QString SavePdfPagePicture(const QString& pdf, int page, const QString& name);

// The page drawn at 96 dots an inch into the build's screenshots folder as name.png; the
// picture's path.
QString SavePagePicture(const platform::PageDocument& document, const platform::Page& page, const QString& name);

}  // namespace testsupport
