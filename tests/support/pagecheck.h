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

// The first page of the PDF as pdftotext -bbox finds it: its size and each word with its box.
PdfPage FirstPdfPage(const QString& pdf);

// The page drawn at 96 dots an inch into the build's screenshots folder as name.png; the
// picture's path.
QString SavePagePicture(const platform::PageDocument& document, const platform::Page& page, const QString& name);

}  // namespace testsupport
