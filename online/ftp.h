#pragma once
// The FTP side of the transport: steps on the open FTP connection, the single-file
// operations built from them, the upload of many files with its overall progress (which
// also drives the HTTP file uploads), and the table of binary transfer types.
#include <QString>
#include <QStringList>

namespace online {

enum FtpTransferKind : int { FTP_TRANSFER_ASCII = 1, FTP_TRANSFER_BINARY = 2 };

// One step: "SetDir", "Put", "GetFile", "DeleteFile" ("OpenFile" and "WriteFile" are the
// chunked upload's, see ftpUploadFileInChunks); any other name succeeds doing nothing.
QString execFTP(const QString& operation, const QString& localFile, const QString& remoteFile,
                const QString& remoteFolder, const QString& data, bool verbose);

QString ftpUploadFileAll(const QString& localFile, const QString& remoteName, qint32 chunkSize, const QString& user,
                         const QString& password, const QString& host, const QString& remoteFolder, bool verbose,
                         bool first, bool last);
// The file goes as one STOR whose data is handed over chunk by chunk, with progress,
// window events and the Cancel check between chunks.
QString ftpUploadFileInChunks(const QString& localFile, const QString& remoteName, qint32 chunkSize,
                              const QString& user, const QString& password, const QString& host,
                              const QString& remoteFolder, bool verbose, bool first, bool last, bool windowless);
QString ftpGetFileAll(const QString& localFile, const QString& remoteName, qint32 chunkSize, const QString& user,
                      const QString& password, const QString& host, const QString& remoteFolder, bool verbose,
                      bool first, bool last);
QString ftpDeleteSingleFile(const QString& remoteName, const QString& user, const QString& password,
                            const QString& host, const QString& remoteFolder);
// Deletes the remote file only when it still holds the bytes of the digest (SHA-256), fetched
// again in the same session just before (in localFile's transfer type): a file that changed
// since it was read is kept and *changed set. A file no longer there is left so. An empty
// digest deletes without the look.
QString ftpDeleteUnchangedFile(const QString& localFile, const QString& remoteName, const QByteArray& digest,
                               const QString& user, const QString& password, const QString& host,
                               const QString& remoteFolder, bool* changed);
// filePatterns: a folder and file name each (wildcards allowed), separated by "|". The files
// that go up are those the patterns name, less the excluded ones (full paths), the files
// without write permission and, for the hosting service, every name with ".html".
QString UploadManyFiles(const QString& kind, const QString& transferMode, const QString& filePatterns,
                        const QString& zipRemoteName, qint32 chunkSize, qint32 poolId, const QString& user,
                        const QString& password, const QString& host, const QString& remoteFolder, bool windowless,
                        const QStringList& excluded = {});
// The files a mask names ("folder/pattern"; "*.*" every file of the folder), in
// name order; folder "" is the working folder.
QStringList MatchingFiles(const QString& mask);
// A path as the upload compares it (absolute, cleaned).
QString ComparablePath(const QString& path);

int FtpTransferType(const QString& fileName);
void LoadFtpTransferTypes();
// No dial-up connections here: logs that it looked and hangs up nothing.
void HangUpConnections();

}  // namespace online
