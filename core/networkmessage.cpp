#include "core/networkmessage.h"

#include <QFile>
#include <QFileInfo>

#include "core/codec.h"
#include "core/linefile.h"
#include "core/paths.h"
#include "core/text.h"

namespace core {
namespace {

// Blanks only: the message keeps leading and trailing line breaks.
}  // namespace

QString NetworkMessagePath(const QString& networkerPath) {
  return JoinPath(networkerPath.trimmed(), kNetworkMessageFileName);
}

int NetworkMessageFileLength(const QString& text) {
  return static_cast<int>(text.size() + text.count(QLatin1Char('\n')));
}

QByteArray EncodeNetworkMessage(const QString& text) {
  QString crlf = TrimRight(text);
  crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return ToAnsiFixed(crlf, kNetworkMessageLength);
}

QString DecodeNetworkMessage(const QByteArray& bytes) {
  QString text = FromAnsi(bytes.left(kNetworkMessageLength));
  // A file that was created but never written holds zero bytes where the blanks belong.
  text.replace(QChar(0), QLatin1Char(' '));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return TrimBlanks(text);
}

Status ReadNetworkMessage(const QString& path, QString* text) {
  text->clear();
  if (!QFileInfo::exists(path)) return Status::Ok();
  QFile file(path);
  const bool opened = file.open(QIODevice::ReadOnly);
  const QByteArray bytes = opened ? file.read(kNetworkMessageLength) : QByteArray();
  if (!opened || file.error() != QFileDevice::NoError) {
    const Status failed = FileErrorStatus(file);
    MarkUnreadFile(path, QStringLiteral("Error trying to read ") + path + QStringLiteral(".\n\n") + ErrorTail(failed));
    return failed;
  }
  MarkFileRead(path);
  *text = DecodeNetworkMessage(bytes);
  return Status::Ok();
}

Status WriteNetworkMessage(QIODevice& out, const QString& text) {
  return WriteAll(out, EncodeNetworkMessage(text));
}

Status WriteNetworkMessage(const QString& path, const QString& text) {
  const Status status = WriteFileSafely(path, [&text](QIODevice& out) { return WriteNetworkMessage(out, text); });
  // A file being created is "not found" only when its folder (read-only) refused it.
  if (status.Number == 53) return Status::Error(75, QStringLiteral("Path/File access error"));
  return status;
}

}  // namespace core
