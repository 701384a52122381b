// A report document (".bkd") as the preview's Open Report File loads it, then every page
// drawn as the preview draws it: a document that loads must draw, whatever its values.
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "fuzz/fuzzing.h"
#include "platform/pagedoc.h"
#include "platform/printcontrol.h"

namespace {

// Pages drawn per input: each is drawn by the same code.
constexpr int kPagesDrawn = 3;

void StartGui() {
  static QGuiApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_loaddoc";
    static char* argv[] = {name, nullptr};
    auto* gui = new QGuiApplication(argc, argv);
    // The font library fills its caches on the first text drawn: here, not in an input.
    QImage warm(8, 8, QImage::Format_ARGB32_Premultiplied);
    QPainter(&warm).drawText(0, 8, QStringLiteral("W"));
    return gui;
  }();
  (void)app;
}

}  // namespace

const fuzzing::Reader kLoad("platform::PrintControl::LoadDoc");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StartGui();
  fuzzing::FreshState();
  const QString path = fuzzing::Root() + QStringLiteral("/report.bkd");
  fuzzing::PutFile(path, fuzzing::Bytes(data, size));
  platform::PrintControl control;
  kLoad.Reached();
  control.LoadDoc(path);
  if (!control.DocumentFinished()) {
    fuzzing::Expect(control.Error() != 0, "a document that did not load gave no error");
    return 0;
  }
  fuzzing::Expect(control.Error() == 0, "a loaded document reported an error");
  const platform::PageDocument& doc = *control.Document();
  // A small picture of each page: the preview's scale of the whole page, whatever its size.
  QImage image(85, 110, QImage::Format_ARGB32_Premultiplied);
  for (int page = 0; page < doc.Pages.size() && page < kPagesDrawn; ++page) {
    const platform::Page& p = doc.Pages[page];
    image.fill(Qt::white);
    QPainter painter(&image);
    const double sx = p.Width > 1 ? image.width() / p.Width : 1;
    const double sy = p.Height > 1 ? image.height() / p.Height : 1;
    painter.scale(sx, sy);
    platform::ReplayPage(painter, doc, page);
  }
  // The same pages written as a PDF, as Save As PDF writes them.
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  platform::PdfPageWriter writer(pdf, doc.Name, doc.Created);
  for (int page = 0; page < doc.Pages.size() && page < kPagesDrawn; ++page) {
    fuzzing::Expect(writer.Add(doc, page, nullptr), "a page could not be written as a PDF");
  }
  fuzzing::Expect(doc.Pages.isEmpty() || writer.Finish(nullptr), "a loaded document's PDF could not be finished");
  return 0;
}
