// Pictures from outside, chosen by the first byte: a custom mouse pointer (a cursor or icon
// file, or any picture) as Preferences loads it, the bracket's background picture as the
// bracket display loads it, and a report picture (a cell's picture file) drawn into a paper
// document, which is then saved as a ".bkd" file, opened again and drawn.
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>

#include "core/forms/pointers.h"
#include "fuzz/fuzzing.h"
#include "platform/pagedoc.h"
#include "platform/printcontrol.h"

namespace {

void StartGui() {
  static QGuiApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_pictures";
    static char* argv[] = {name, nullptr};
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
}

// The most pixels a picture may claim: a few bytes can claim a picture of many millions,
// whose decoding and saving only take longer through the same code.
constexpr qint64 kMostPixels = 1000000;

void Pointer(const QString& path) {
  const std::optional<QPixmap> picture = core_forms::LoadPointerPicture(path);
  const std::optional<QCursor> pointer = core_forms::LoadPointerFile(path);
  fuzzing::Expect(picture.has_value() == pointer.has_value(), "a pointer file read as a picture but not as a pointer");
  if (!pointer) return;
  fuzzing::Expect(!picture->isNull(), "a pointer file gave an empty picture");
  const QPoint hot = pointer->hotSpot();
  fuzzing::Expect(hot.x() < picture->width() && hot.y() < picture->height(), "a hot spot outside its picture");
}

void Background(const QString& path) {
  const std::optional<QPixmap> picture = core_forms::LoadBackgroundPicture(path);
  // A loaded file is kept in Qt's picture cache under its name and time, and each input's
  // file has the same name: the cache would fill to its limit over the first inputs, which
  // the memory check reads as growth.
  QPixmapCache::clear();
  if (!picture) return;
  fuzzing::Expect(!picture->isNull() && picture->width() > 0 && picture->height() > 0, "an empty background was loaded");
  // The bracket's container draws it at its corner.
  QImage image(64, 48, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.drawPixmap(0, 0, *picture);
}

void ReportPicture(const QString& path) {
  platform::PrintControl control;
  control.StartDoc();
  control.DrawPicture(path, 1440, 1440);
  const bool drawn = control.Error() == 0;
  control.EndDoc();
  fuzzing::Expect(control.DocumentFinished(), "a document with a picture did not finish");
  const platform::PageDocument& doc = *control.Document();
  fuzzing::Expect(doc.Pictures.size() == (drawn ? 1 : 0), "a picture was kept that could not be drawn, or lost");
  if (!drawn) return;
  const QString saved = fuzzing::Root() + QStringLiteral("/report.bkd");
  control.SaveDoc(saved);
  fuzzing::Expect(control.Error() == 0, "a document with a picture could not be saved");
  platform::PrintControl again;
  again.LoadDoc(saved);
  fuzzing::Expect(again.DocumentFinished() && again.Error() == 0, "a saved document with a picture did not open");
  fuzzing::Expect(again.Document()->Pictures.size() == 1 && again.Document()->Pictures[0].size() == doc.Pictures[0].size(),
                  "a picture changed its size through the saved document");
  // The preview's small picture of the page.
  QImage image(85, 110, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  const platform::Page& page = again.Document()->Pages[0];
  painter.scale(page.Width > 1 ? image.width() / page.Width : 1, page.Height > 1 ? image.height() / page.Height : 1);
  platform::ReplayPage(painter, *again.Document(), 0);
}

}  // namespace

const fuzzing::Reader kPointer("core_forms::LoadPointerFile");
const fuzzing::Reader kReport("platform::PrintControl::DrawPicture");
const fuzzing::Reader kBackground("core_forms::LoadBackgroundPicture");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  StartGui();
  fuzzing::FreshState();
  const QString path = fuzzing::Root() + QStringLiteral("/picture");
  fuzzing::PutFile(path, fuzzing::Bytes(data + 1, size - 1));
  if (const QSize claimed = QImageReader(path).size(); qint64(claimed.width()) * claimed.height() > kMostPixels) return 0;
  switch (data[0] % 3) {
    case 0: kPointer.Reached(); Pointer(path); break;
    case 1: kReport.Reached(); ReportPicture(path); break;
    default: kBackground.Reached(); Background(path); break;
  }
  return 0;
}
