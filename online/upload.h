#pragma once
// Three ways of sending a local file to the hosted service's script: one post per chunk
// (Start, In-progress, Done), all chunks as numbered fields of one post, and by FTP
// under a name the service hands out. Each returns the reply of its last request.
#include <QString>
#include <optional>

namespace online {

QString httpUploadFileInChunks(const QString& localFile, const QString& remoteName, qint32 chunkSize, qint32 poolId,
                               const QString& email, const QString& password);
QString httpUploadFileAll(const QString& localFile, const QString& remoteName, qint32 chunkSize);
// The FTP login is the settings' "PostFile User" / "PostFile Password"; without a
// password the post is refused as not configured.
// The file ID of a GetFileID reply: field 1 of its first data record, which names the file
// on the service's FTP server, so only a plain file name (no folder, no ".." and no
// control character) is one. Nothing when the reply holds none.
std::optional<QString> ReplyFileId(const QString& reply);
QString PostFileById(const QString& transferMode, const QString& localFile, const QString& remoteName,
                     qint32 chunkSize, qint32 poolId, const QString& userName, const QString& password);

}  // namespace online
