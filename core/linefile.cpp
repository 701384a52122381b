/*
 * Line ends are found in the raw bytes and each piece between them is decoded on its own.
 */
#include "core/linefile.h"

#include <QFile>

#include "core/codec.h"

namespace core {

QStringList SplitAnsiLines(const QByteArray& bytes) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c != '\r' && c != '\n') continue;
    lines << FromAnsi(bytes.constData() + start, i - start);
    // Takes the LF of a pair along, so "a\r\nb" gives two lines with no empty one between.
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < bytes.size()) lines << FromAnsi(bytes.constData() + start, bytes.size() - start);
  return lines;
}

Status ReadAnsiLines(const QString& path, QStringList* lines) {
  lines->clear();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return FileErrorStatus(file);
  const QByteArray bytes = file.readAll();
  // readAll also returns what it got before a failure; the test keeps a partial file out of lines.
  if (file.error() != QFileDevice::NoError) return FileErrorStatus(file);
  *lines = SplitAnsiLines(bytes);
  return Status::Ok();
}

}  // namespace core
