#pragma once
// The administrator's message to the players who enter picks from the pool's network
// folder: the file "NETWORK.MSG", exactly 5000 bytes of blank-padded Windows-1252 text
// with CR LF line breaks, no header and no terminator. In memory the text breaks its
// lines with "\n".
#include <QByteArray>
#include <QIODevice>
#include <QString>

#include "core/status.h"

namespace core {

inline constexpr int kNetworkMessageLength = 5000;
inline const QString kNetworkMessageFileName = QStringLiteral("NETWORK.MSG");

// The trimmed network folder followed by "NETWORK.MSG".
QString NetworkMessagePath(const QString& networkerPath);

// The file's 5000 bytes: the text without trailing blanks, CR LF line breaks, cut or
// blank-padded to 5000.
QByteArray EncodeNetworkMessage(const QString& text);
// The text of the file's bytes (at most the first 5000), blanks trimmed at both ends.
QString DecodeNetworkMessage(const QByteArray& bytes);

// The length the message takes in the file: each line break counts twice (CR LF).
int NetworkMessageFileLength(const QString& text);

// A missing file is an empty message.
Status ReadNetworkMessage(const QString& path, QString* text);
// Replaces the file whole; a failure leaves the old file as it was.
Status WriteNetworkMessage(const QString& path, const QString& text);
Status WriteNetworkMessage(QIODevice& out, const QString& text);

}  // namespace core
