#include "core/forms/pointers.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QString>
#include <QtEndian>

namespace core_forms {
namespace {

// The header of an icon or cursor resource file: reserved 0, type (1 icon, 2 cursor),
// count, then 16-byte entries whose cursor form holds the hot spot at bytes 4..7.
constexpr int kHeaderSize = 6;
constexpr int kEntrySize = 16;

struct PointerFile {
  QPixmap Picture;
  QPoint HotSpot{-1, -1};
};

std::optional<PointerFile> Read(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray bytes = file.readAll();
  PointerFile out;
  const auto* raw = reinterpret_cast<const uchar*>(bytes.constData());
  const bool cursor = bytes.size() >= kHeaderSize + kEntrySize && qFromLittleEndian<quint16>(raw) == 0 &&
                      qFromLittleEndian<quint16>(raw + 2) == 2 && qFromLittleEndian<quint16>(raw + 4) >= 1;
  if (cursor) {
    out.HotSpot = QPoint(qFromLittleEndian<quint16>(raw + kHeaderSize + 4),
                         qFromLittleEndian<quint16>(raw + kHeaderSize + 6));
    // A cursor file is an icon file with hot spots where an icon keeps its plane and bit
    // counts; as an icon, the picture reader takes it.
    // The bit count comes from the picture's own header (0, unknown, for other forms).
    const quint32 offset = qFromLittleEndian<quint32>(raw + kHeaderSize + 12);
    quint16 bits = 0;
    if (qsizetype(offset) + 16 <= bytes.size() && qFromLittleEndian<quint32>(raw + offset) == 40) {
      bits = qFromLittleEndian<quint16>(raw + offset + 14);
    }
    bytes[2] = 1;
    bytes[kHeaderSize + 4] = 1;
    bytes[kHeaderSize + 5] = 0;
    bytes[kHeaderSize + 6] = char(bits & 0xFF);
    bytes[kHeaderSize + 7] = char(bits >> 8);
  }
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, cursor ? QByteArrayLiteral("ico") : QByteArray());
  const QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  out.Picture = QPixmap::fromImage(image);
  if (out.HotSpot.x() >= out.Picture.width() || out.HotSpot.y() >= out.Picture.height()) out.HotSpot = {-1, -1};
  return out;
}

}  // namespace

QCursor StandardPointer(int code) {
  switch (code) {
    case POINTER_CODE_CROSS: return QCursor(Qt::CrossCursor);
    case POINTER_CODE_IBEAM: return QCursor(Qt::IBeamCursor);
    case POINTER_CODE_SIZE: return QCursor(Qt::SizeAllCursor);
    case POINTER_CODE_UPARROW: return QCursor(Qt::UpArrowCursor);
    default: return QCursor(Qt::ArrowCursor);
  }
}

std::optional<QPixmap> LoadPointerPicture(const QString& path) {
  const std::optional<PointerFile> file = Read(path);
  if (!file) return std::nullopt;
  return file->Picture;
}

std::optional<QCursor> LoadPointerFile(const QString& path) {
  const std::optional<PointerFile> file = Read(path);
  if (!file) return std::nullopt;
  return QCursor(file->Picture, file->HotSpot.x(), file->HotSpot.y());
}

std::optional<QPixmap> LoadBackgroundPicture(const QString& path) {
  QPixmap picture;
  if (!picture.load(path) || picture.isNull()) return std::nullopt;
  return picture;
}

}  // namespace core_forms
