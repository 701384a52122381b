/*
 * Keeps pages one after another in a temporary file and gives them back by index. Append packs a
 * page and notes where it starts; Read uses those offsets to cut out its bytes and rebuild it.
 * PageSource takes an index below the spool's count from the spool and any other from the
 * document, so the spooled pages must be the document's first ones, in order.
 */
#include "platform/pagespool.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>

namespace platform {
namespace {

// A page's items as the spool keeps them: compressed, since a report's pages repeat their
// faces and texts.
QByteArray SpooledPage(const Page& page) {
  // The stream carries no field names, so UnspooledPage must read the same fields in the same
  // order and widths. A change here needs the same change there.
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out << page.Width << page.Height << page.Landscape << page.Margins.Left << page.Margins.Top << page.Margins.Right
      << page.Margins.Bottom << qint32(page.Items.size());
  for (const PageItem& i : page.Items) {
    out << quint8(i.Kind) << i.X << i.Y << i.X2 << i.Y2 << i.Text << i.Font.Family << i.Font.Size << i.Font.Bold
        << i.Font.Italic << i.Font.Strike << i.Color << i.Filled << i.FillColor << i.PenWidth << i.Clipped;
    // Written only for clipped items; the reader decides by the Clipped flag it has just read.
    if (i.Clipped) out << i.ClipX << i.ClipY << i.ClipX2 << i.ClipY2;
    out << qint32(i.Picture);
  }
  return qCompress(bytes, 1);
}

bool UnspooledPage(const QByteArray& spooled, Page* page) {
  // Damaged data uncompresses to an empty array, and the reads that follow then leave the stream's
  // status not Ok.
  const QByteArray bytes = qUncompress(spooled);
  QDataStream in(bytes);
  qint32 count = 0;
  in >> page->Width >> page->Height >> page->Landscape >> page->Margins.Left >> page->Margins.Top >>
      page->Margins.Right >> page->Margins.Bottom >> count;
  if (in.status() != QDataStream::Ok || count < 0) return false;
  page->Items.clear();
  page->Items.reserve(count);
  for (qint32 n = 0; n < count; ++n) {
    PageItem i;
    quint8 kind = 0;
    qint32 picture = -1;
    in >> kind >> i.X >> i.Y >> i.X2 >> i.Y2 >> i.Text >> i.Font.Family >> i.Font.Size >> i.Font.Bold >> i.Font.Italic >>
        i.Font.Strike >> i.Color >> i.Filled >> i.FillColor >> i.PenWidth >> i.Clipped;
    if (i.Clipped) in >> i.ClipX >> i.ClipY >> i.ClipX2 >> i.ClipY2;
    in >> picture;
    if (in.status() != QDataStream::Ok || kind > quint8(PageItemKind::Picture)) return false;
    i.Kind = PageItemKind(kind);
    i.Picture = picture;
    page->Items.append(std::move(i));
  }
  return true;
}

}  // namespace

// Sets only the name pattern; the file is created when the first Append opens it.
PageSpool::PageSpool() { file_.setFileTemplate(QDir::temp().filePath(QStringLiteral("print-XXXXXX.spool"))); }

PageSpool::~PageSpool() = default;

bool PageSpool::Append(const Page& page, QString* error) {
  if (!file_.isOpen() && !file_.open()) {
    if (error) *error = QStringLiteral("The pages for the printer could not be kept: ") + file_.errorString();
    return false;
  }
  const QByteArray bytes = SpooledPage(page);
  // Read moves the file position, so each write seeks to the end first. A failed write leaves end_
  // and offsets_ as they were, and the next page goes over the partial bytes.
  if (!file_.seek(end_) || file_.write(bytes) != bytes.size()) {
    if (error) *error = QStringLiteral("The pages for the printer could not be kept: ") + file_.errorString();
    return false;
  }
  offsets_.push_back(end_);
  end_ += bytes.size();
  return true;
}

bool PageSpool::Read(int index, Page* page, QString* error) {
  if (index < 0 || index >= Count()) return false;
  const qint64 start = offsets_[index];
  // With pages starting at 0 and 400 and end_ at 950, page 0 is 400 bytes long and page 1 is 550.
  const qint64 end = index + 1 < Count() ? offsets_[index + 1] : end_;
  QByteArray bytes;
  if (file_.flush() && file_.seek(start)) bytes = file_.read(end - start);
  if (bytes.size() != end - start || !UnspooledPage(bytes, page)) {
    if (error) *error = QStringLiteral("A page for the printer could not be read back: ") + file_.errorString();
    return false;
  }
  return true;
}

const Page* PageSource::PageAt(int index, QString* error) {
  if (index < 0 || index >= PageCount()) {
    if (error) *error = QStringLiteral("The document has no page %1.").arg(index + 1);
    return nullptr;
  }
  if (!spool_ || index >= spool_->Count()) return &document_.Pages[index];
  return spool_->Read(index, &read_, error) ? &read_ : nullptr;
}

}  // namespace platform
