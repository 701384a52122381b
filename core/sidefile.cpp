#include "core/sidefile.h"

#include <QCryptographicHash>
#include <QFile>

#include "core/safefile.h"

namespace core {
namespace {

const QByteArray kCheckMark = "Check: ";
constexpr qsizetype kHexDigits = 64;
constexpr qsizetype kCheckLine = 7 + kHexDigits + 2;  // mark, digest, CR LF

QByteArray HexDigest(QByteArrayView body) {
  return QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex();
}

}  // namespace

QByteArray SealSideFile(const QByteArray& body) {
  return body + kCheckMark + HexDigest(body) + "\r\n";
}

std::optional<QByteArray> UnsealSideFile(const QByteArray& bytes) {
  if (bytes.size() < kCheckLine || !bytes.endsWith("\r\n")) return std::nullopt;
  const qsizetype at = bytes.size() - kCheckLine;
  // The check line starts a line of its own (or the file).
  if (at > 0 && bytes[at - 1] != '\n') return std::nullopt;
  const QByteArrayView line(bytes.constData() + at, kCheckLine - 2);
  if (!line.startsWith(kCheckMark)) return std::nullopt;
  const QByteArrayView body(bytes.constData(), at);
  if (line.sliced(kCheckMark.size()) != HexDigest(body)) return std::nullopt;
  return body.toByteArray();
}

QString SetAsidePathOf(const QString& path) { return path + QStringLiteral(".damaged"); }

SideFileRead ReadSideFile(const QString& path, qint64 longest) {
  SideFileRead read;
  QFile file(path);
  if (!file.exists()) return read;
  std::optional<QByteArray> body;
  if (file.open(QIODevice::ReadOnly) && file.size() <= longest) {
    body = UnsealSideFile(file.readAll());
    if (file.error() != QFileDevice::NoError) body.reset();
  }
  file.close();
  if (body) {
    read.Outcome = SideFileRead::Result::Read;
    read.Body = *body;
    return read;
  }
  read.Outcome = SideFileRead::Result::SetAside;
  read.SetAsidePath = SetSideFileAside(path);
  return read;
}

QString SetSideFileAside(const QString& path) {
  const QString aside = SetAsidePathOf(path);
  QFile::remove(aside);
  return QFile::rename(path, aside) ? aside : QString();
}

QString SetAsideNotice(const QString& path, const QString& setAsidePath, const QString& meaning) {
  const QString where = setAsidePath.isEmpty()
                            ? QStringLiteral(", so it was not used.")
                            : QStringLiteral(", so it was set aside as ") + setAsidePath + QStringLiteral(" and not used.");
  return path + QStringLiteral(" is not as the program wrote it") + where + QStringLiteral("  ") + meaning;
}

Status WriteSideFile(const QString& path, const QByteArray& body) {
  const QByteArray bytes = SealSideFile(body);
  return WriteFileSafely(path, [&bytes](QIODevice& out) { return WriteAll(out, bytes); });
}

}  // namespace core
