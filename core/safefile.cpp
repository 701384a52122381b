#include "core/safefile.h"

#include <QFile>

namespace core {
namespace {

// Error numbers as the program's messages report them.
constexpr int kErrPathNotFound = 76;
constexpr int kErrPermissionDenied = 70;
constexpr int kErrDeviceIo = 57;

int NumberOf(QFileDevice::FileError error) {
  switch (error) {
    case QFileDevice::OpenError: return kErrPathNotFound;
    case QFileDevice::PermissionsError: return kErrPermissionDenied;
    default: return kErrDeviceIo;
  }
}

Status Failure(const QFileDevice& file) {
  return Status::Error(NumberOf(file.error()), file.errorString());
}

}  // namespace

SafeFile::SafeFile(const QString& path, Fallback fallback) : file_(path) {
  file_.setDirectWriteFallback(fallback == Fallback::DirectWrite);
}

SafeFile::~SafeFile() { Cancel(); }

Status SafeFile::Open(QIODevice::OpenMode extra) {
  if (!file_.open(QIODevice::WriteOnly | extra)) return Failure(file_);
  return Status::Ok();
}

Status SafeFile::Commit() {
  if (!file_.isOpen()) return Status::Error(kErrDeviceIo, QStringLiteral("The file is not open"));
  if (!file_.commit()) return Failure(file_);
  return Status::Ok();
}

void SafeFile::Cancel() {
  if (file_.isOpen()) file_.cancelWriting(), file_.commit();
}

Status SafeCopy(const QString& source, const QString& target) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return Failure(in);
  SafeFile out(target);
  if (Status s = out.Open(); !s.ok()) return s;
  char buffer[65536];
  for (;;) {
    const qint64 n = in.read(buffer, sizeof buffer);
    if (n < 0) return Failure(in);
    if (n == 0) break;
    if (out.device().write(buffer, n) != n) {
      return Status::Error(kErrDeviceIo, out.device().errorString());
    }
  }
  return out.Commit();
}

}  // namespace core
