#pragma once
// Three ways of sending a local file to the hosted service's script: one post per chunk
// (Start, In-progress, Done), all chunks as numbered fields of one post, and by FTP
// under a name the service hands out. Each returns the reply of its last request.
#include <QString>

namespace online {

QString httpUploadFileInChunks(const QString& localFile, const QString& remoteName, qint32 chunkSize, qint32 poolId,
                               const QString& email, const QString& password);
QString httpUploadFileAll(const QString& localFile, const QString& remoteName, qint32 chunkSize);
// The FTP login is the settings' "PostFile User" / "PostFile Password"; without a
// password the post is refused as not configured.
QString PostFileById(const QString& transferMode, const QString& localFile, const QString& remoteName,
                     qint32 chunkSize, qint32 poolId, const QString& userName, const QString& password);

}  // namespace online
