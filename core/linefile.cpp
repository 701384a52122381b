#include "core/linefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "core/codec.h"

namespace core {

Status FileErrorStatus(const QFileDevice& file) {
  // The numbers the messages have always carried for these failures.
  switch (file.error()) {
    case QFileDevice::NoError: return Status::Ok();
    case QFileDevice::OpenError: {
      const QFileInfo info(file.fileName());
      if (!info.dir().exists()) return Status::Error(76, QStringLiteral("Path not found"));
      return info.exists() ? Status::Error(75, QStringLiteral("Path/File access error"))
                    : Status::Error(53, QStringLiteral("File not found"));
    }
    case QFileDevice::PermissionsError: return Status::Error(70, QStringLiteral("Permission denied"));
    case QFileDevice::ResourceError: return Status::Error(61, QStringLiteral("Disk full"));
    case QFileDevice::ReadError:
    case QFileDevice::WriteError: return Status::Error(57, QStringLiteral("Device I/O error"));
    default: return Status::Error(75, file.errorString());
  }
}

QStringList SplitAnsiLines(const QByteArray& bytes) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c != '\r' && c != '\n') continue;
    lines << FromAnsi(bytes.constData() + start, i - start);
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
  if (file.error() != QFileDevice::NoError) return FileErrorStatus(file);
  *lines = SplitAnsiLines(bytes);
  return Status::Ok();
}

Status WriteAll(QIODevice& out, const QByteArray& bytes) {
  if (out.write(bytes) == bytes.size()) return Status::Ok();
  if (auto* file = qobject_cast<QFileDevice*>(&out)) {
    const Status failed = FileErrorStatus(*file);
    if (!failed.ok()) return failed;
  }
  return Status::Error(57, out.errorString().isEmpty() ? QStringLiteral("Device I/O error") : out.errorString());
}

Status WriteFileSafely(const QString& path, const std::function<Status(QIODevice&)>& writer) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return FileErrorStatus(file);
  const Status written = writer(file);
  if (!written.ok()) {
    file.cancelWriting();
    return written;
  }
  if (!file.commit()) {
    const Status failed = FileErrorStatus(file);
    return failed.ok() ? Status::Error(75, QStringLiteral("Path/File access error")) : failed;
  }
  return Status::Ok();
}

}  // namespace core
