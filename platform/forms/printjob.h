#pragma once
// A print job as the printer was set up for it: which pages go on which paper, and the job
// handed to the printer's queue. Qt's own printer hands its file to the print system and never
// looks at the answer, and where the printer cannot take a page layout it keeps its own paper,
// so a refused job was lost and a landscape page cut without a word; here the document is
// painted into a PDF of the planned sheets and the queue's answer is read.
#include <QList>
#include <QPageLayout>
#include <QPointF>
#include <QString>
#include <optional>

#include "platform/pagedoc.h"

class QPrinter;

namespace platform_forms {

// One sheet of a job: the document's page printed on it, on what paper, and how it lies there.
struct PrintSheet {
  int Page = 0;         // index into the document
  QPageLayout Layout;   // the paper, upright or turned, without margins
  QString Media;        // the printer's own name of that paper
  QPointF Origin;       // points: where the page's top left corner lands
  double Scale = 1;     // below 1 where the page is larger than the paper
};

// The sheets of a job: the pages of the printer's page range in its page order, each on the
// paper and in the orientation it was drawn for, except where the printer was set to another
// paper or orientation than the document offered it (offered: that layout; none: each page its
// own). A page larger than its paper is made smaller to fit, never cut; a document that asks
// for it is laid from the corner of the area the printer can print. Empty, with why, when
// nothing can be printed: no page in the range, or a paper the printer cannot take.
QList<PrintSheet> PlanSheets(const platform::PageDocument& document, int pageCount, QPrinter& printer,
                             const std::optional<QPageLayout>& offered, QString* error);

// The sheets as many times as the copies: the whole run again for collated copies, else each
// sheet again before the next. A printer's queue makes the copies itself; a file has them drawn.
QList<PrintSheet> CopiesOf(const QList<PrintSheet>& sheets, int copies, bool collate);

// The document's first page offered to the printer, so that its window opens on the paper and
// orientation the document was drawn for (as far as the printer takes them); the offer, for
// PlanSheets.
QPageLayout OfferDocument(QPrinter& printer, const platform::PageDocument& document);

// Hands the PDF of the sheets to the printer's queue as one job, with the printer's copies,
// collation, sides and colour, the sheets' paper and orientation and the print system's options
// of the printer window. PRINT_OK, or PRINT_PRINTER with the print system's answer.
int SubmitToQueue(const QString& pdf, const QPrinter& printer, const QList<PrintSheet>& sheets, QString* error);

}  // namespace platform_forms
