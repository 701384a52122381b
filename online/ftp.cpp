/*
 * Uploads, fetches and deletes files over one shared FTP connection, and answers each step with a
 * tagged return code. UploadManyFiles turns masks into a list of files and passes each to a
 * whole-file or chunked routine, over FTP or HTTP. In an FTP run the first file opens the
 * connection and the last one closes it, so the first and last flags must match the real order.
 * The connection, the last error and the cancel flag live in state(), and transfers call Tick so
 * that a cancel can reach them. LoadFtpTransferTypes has to run before any transfer, because the
 * table it fills decides between binary and ASCII.
 */
#include "online/ftp.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cmath>

#include "core/feedback.h"
#include "core/linefile.h"
#include "core/log.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shell.h"
#include "core/state.h"
#include "online/replies.h"
#include "online/request.h"
#include "online/state.h"
#include "online/transport.h"
#include "online/upload.h"
#include "platform/net.h"
#include "pool/state.h"

namespace online {
namespace {

// The most bytes Put hands over in one call, and the chunk size used when a caller gives none.
constexpr qint64 kPiece = 2048;

// The step's failure, naming the file it was about: reported once (every handle closed),
// "<BKRC=9998>"; a cancel is no failure.
QString FtpFailed(const platform::NetOutcome& out, const QString& text, const QString& file = QString()) {
  // A cancel closes the handles without any message, and the caller learns of it through the
  // return code alone.
  if (out.Cancelled) {
    CloseInternetHandles();
    return Tag(RC_CANCELLED);
  }
  // The error is recorded before it is reported, because LogFtpError is given only the text.
  SetLastFtpError(out, state().ConnectionHost, file);
  LogFtpError(text);
  return Tag(RC_NO_CONNECTION);
}

// A refused login, said in words with the server's own reply: the system's number and the
// window for the server's text would add nothing. Reported as LogInternetError reports
// (logged in an unattended run without the status window) and every handle closed.
void ReportLoginRefused() {
  const NetError& e = state().LastError;
  QStringList parts = {QStringLiteral("The FTP server refused the user name or password.")};
  if (!e.Server.isEmpty()) parts << QStringLiteral("Server: ") + e.Server;
  if (!e.ServerReply.trimmed().isEmpty()) parts << QStringLiteral("The server's reply: ") + e.ServerReply.trimmed().left(2048);
  // There are three outcomes. With a status window the user sees a box. Without one, a scheduled
  // run logs the text and is marked as failed, while a normal run says nothing here and relies on
  // the return code.
  if (!state().NoStatusWindow) {
    core::ShowError(parts.join(QStringLiteral("\n\n")));
  } else if (core::state().RunMode != core::RUN_NORMAL) {
    core::WriteLog(core::LOG_ERROR, QStringLiteral("The following iNet error was encountered during the schedule: ") +
                                        parts.join(QStringLiteral("  ")));
    core::state().ScheduledRunFailed = true;
  }
  CloseInternetHandles();
}

// In verbose mode the status names the remote file, as in "Uploading a.htm"; otherwise it is the
// plain text.
QString Shown(bool verbose, const QString& verb, const QString& remote, const QString& plain) {
  return verbose ? verb + QLatin1Char(' ') + remote : plain;
}

// A name or folder that would end the command line early never reaches the server.
bool HoldsLineBreak(const QString& text) { return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')); }

// Dereferences the handle without a check, so callers must already know that the server is
// connected.
platform::NetConnection& Connection() { return *state().ConnectionHandle; }

// When the file cannot be opened, *bytes is left as it was. An empty file is no error and gives
// empty bytes.
core::Status ReadWhole(const QString& path, QByteArray* bytes) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return core::FileErrorStatus(f);
  *bytes = f.readAll();
  return core::Status::Ok();
}

// Makes folder the current one on the server, creating it if needed. An empty name means staying
// in the folder the login led to, so nothing is sent.
QString SetDir(const QString& folder) {
  if (folder.isEmpty()) return Tag(RC_OK);
  const QString notFound = QStringLiteral(
      "Remote location (FTP Site) not found.  Check the spelling of the remote location and make sure that the folder "
      "exists on the server.");
  if (HoldsLineBreak(folder)) return FtpFailed({}, notFound);
  SetTransferStatus(QStringLiteral("Setting current directory..."));
  platform::NetOutcome out = Connection().FtpChangeDir(folder, &Tick);
  // Success and cancel both end here. A cancel must not be taken for a missing folder, or the
  // folder would be created after the user had stopped.
  if (out.ok() || out.Cancelled) return out.ok() ? Tag(RC_OK) : FtpFailed(out, notFound);
  SetTransferStatus(QStringLiteral("Remote directory not found, trying to create directory..."));
  // MKD only creates the folder, so the change has to be tried again afterwards. If MKD fails,
  // that second try is skipped and MKD's own outcome is reported.
  out = Connection().FtpCommand(QStringLiteral("MKD ") + folder, &Tick);
  if (out.ok()) out = Connection().FtpChangeDir(folder, &Tick);
  return out.ok() ? Tag(RC_OK) : FtpFailed(out, notFound);
}

QString Put(const QString& localFile, const QString& remote, bool verbose) {
  SetTransferStatus(Shown(verbose, QStringLiteral("Uploading"), remote, QStringLiteral("Uploading file...")));
  QByteArray bytes;
  // The file is read in full before the server hears of it, so an unreadable file fails without
  // leaving anything behind remotely.
  if (const core::Status s = ReadWhole(localFile, &bytes); !s.ok()) {
    return ExceptionReply(FailureText(QStringLiteral("An error occurred in the execFTP."), s));
  }
  qint64 at = 0;
  const platform::NetSource source = [&](char* buffer, qint64 max) -> qint64 {
    // The first piece goes out without asking; before each later one Tick may stop the transfer,
    // and -1 aborts it.
    if (at > 0 && !Tick()) return -1;
    // Falls to 0 at the end of the data, which ends the upload. With a large enough buffer, 5000
    // bytes go as 2048, 2048, 904 and then 0.
    const qint64 n = std::min({max, kPiece, qint64(bytes.size()) - at});
    std::memcpy(buffer, bytes.constData() + at, size_t(n));
    at += n;
    return n;
  };
  // The transfer type comes from the local name, not the remote one, so a file sent under another
  // name is still treated as what it is.
  const platform::NetOutcome out =
      Connection().FtpPut(remote, FtpTransferType(localFile) == FTP_TRANSFER_BINARY, source, &Tick);
  return out.ok() ? Tag(RC_OK)
                  : FtpFailed(out, QStringLiteral("Error encountered trying to FTP put file on the server."), remote);
}

// The remote file's bytes, in localFile's transfer type.
platform::NetOutcome GetBytes(const QString& localFile, const QString& remote, QByteArray* bytes) {
  // Pieces are appended, so the caller must pass an empty array. After a failure or a cancel it
  // may hold part of the file.
  return Connection().FtpGet(
      remote, FtpTransferType(localFile) == FTP_TRANSFER_BINARY,
      [bytes](const QByteArray& piece) {
        *bytes += piece;
        return Tick();
      },
      &Tick);
}

QString GetFile(const QString& localFile, const QString& remote, bool verbose) {
  SetTransferStatus(Shown(verbose, QStringLiteral("Retrieving"), remote, QStringLiteral("Retrieving file...")));
  QByteArray bytes;
  const platform::NetOutcome out = GetBytes(localFile, remote, &bytes);
  // Nothing has been written locally yet, so a failed or cancelled download leaves an existing
  // local file untouched.
  if (!out.ok()) return FtpFailed(out, QStringLiteral("Error encountered trying to FTP get file from the server."), remote);
  const core::Status written =
      core::WriteFileSafely(localFile, [&](QIODevice& device) { return core::WriteAll(device, bytes); });
  if (!written.ok()) return ExceptionReply(FailureText(QStringLiteral("An error occurred in the execFTP."), written));
  return Tag(RC_OK);
}

QString DeleteFile(const QString& remote, bool verbose) {
  SetTransferStatus(Shown(verbose, QStringLiteral("Deleting"), remote, QStringLiteral("Deleting file...")));
  const QString text = QStringLiteral("Error encountered trying to delete the file on the server.");
  if (HoldsLineBreak(remote)) return FtpFailed({}, text);
  const platform::NetOutcome out = Connection().FtpCommand(QStringLiteral("DELE ") + remote, &Tick);
  return out.ok() ? Tag(RC_OK) : FtpFailed(out, text, remote);
}

// Session, connection and the remote folder for the first file of a run.
QString OpenFtp(const QString& user, const QString& password, const QString& host, const QString& folder) {
  // The outcome of connecting is not looked at here. The SetDir step that follows checks the
  // connection first and reports a failure, even when folder is empty.
  CheckInternetConnection();
  ConnectInternet(user, password, host, QStringLiteral("ftp"));
  return execFTP(QStringLiteral("SetDir"), QString(), QString(), folder, QString(), true);
}

// Between files the connection stays open for the next one; only the last file closes it and
// resets the status.
void CloseFile(bool last) {
  state().FtpFileOpen = false;
  if (last) {
    CloseInternetHandles();
    ResetTransferStatus();
  }
}

bool Ok(const QString& reply) { return ReadReturnCode(reply, false) == RC_OK; }

// The chunked STOR: the file is handed over chunk by chunk; between chunks the progress
// moves, window events run and Cancel is seen.
QString StoreInChunks(const QByteArray& bytes, const QString& localFile, const QString& remote, qint64 chunk,
                      bool verbose) {
  State& s = state();
  SetTransferStatus(Shown(verbose, QStringLiteral("Opening"), remote, QStringLiteral("Opening file...")));
  if (HoldsLineBreak(remote)) return FtpFailed({}, QStringLiteral("Error encountered trying to open the file on the server."));
  // Marks the file as open for the rest of the program. CloseFile clears the mark in the callers,
  // on success and on failure.
  s.FtpFileOpen = true;
  const qint64 length = bytes.size();
  qint64 k = 0;          // the chunk being written
  qint64 served = 0;     // bytes of it handed over
  bool started = false;  // the server took the STOR and asked for data
  // Called by the connection whenever it wants data. k and served keep the position between calls,
  // because one chunk may take several calls when max is smaller than the chunk.
  const platform::NetSource source = [&](char* buffer, qint64 max) -> qint64 {
    started = true;
    // True when the current chunk has been handed over in full. With 5000 bytes and chunks of 2048
    // the last chunk is only 904 long, hence the min.
    if (served == std::min(chunk, length - k * chunk)) {
      // An empty file arrives here with nothing served. It skips the progress step and returns 0
      // below, so it is stored as an empty file.
      if (served > 0) {
        // Progress moves only once a whole chunk is out: 2048, 4096, then 5000, where the min
        // keeps it from reaching 6144.
        SetTransferProgress(std::min((k + 1) * chunk, length));
        ++k;
        served = 0;
        if (!Tick()) return -1;
      }
      if (k * chunk >= length) return 0;
    }
    // The status is set at the start of a chunk, not for every piece of it.
    if (served == 0) {
      SetTransferStatus(Shown(verbose, QStringLiteral("Uploading"), remote, QStringLiteral("Uploading file...")));
    }
    const qint64 from = k * chunk + served;
    // Limited by the buffer and by what is left of this chunk, so a call never crosses into the
    // next chunk and the step above is not missed.
    const qint64 n = std::min(max, std::min(chunk, length - k * chunk) - served);
    std::memcpy(buffer, bytes.constData() + from, size_t(n));
    served += n;
    return n;
  };
  const platform::NetOutcome out =
      Connection().FtpPut(remote, FtpTransferType(localFile) == FTP_TRANSFER_BINARY, source, &Tick);
  if (out.ok()) return Tag(RC_OK);
  // If the server never asked for data, the open failed; otherwise the write did. An empty file
  // has nothing to write, so its failures count as open failures.
  return FtpFailed(out,
                   started && length > 0 ? QStringLiteral("Error encountered trying to write the file on the server.")
                                         : QStringLiteral("Error encountered trying to open the file on the server."),
                   remote);
}

// A file chosen for upload, with its size at that moment. The sizes serve only to work out the
// overall progress.
struct Selected {
  QString Path;
  qint64 Size = 0;
};

// The files the patterns name that go up, in order.
// bypassed: set when a file the patterns name was one of the excluded.
std::vector<Selected> SelectFiles(const QString& filePatterns, const QStringList& excluded, bool* bypassed) {
  const QString hoster = pool::state().Setup.Text(u"FTPBKHoster").trimmed();
  QSet<QString> left;
  // Both sides are brought to the same form, so an excluded file is recognised even when its path
  // is written differently.
  for (const QString& path : excluded) left.insert(ComparablePath(path));
  std::vector<Selected> files;
  // Patterns are separated by "|" and blank ones are skipped. Matches are not merged, so a file
  // named by two patterns is listed twice.
  for (const QString& filePattern : filePatterns.split(QLatin1Char('|'))) {
    if (filePattern.trimmed().isEmpty()) continue;
    for (const QString& path : MatchingFiles(filePattern)) {
      const QString name = QFileInfo(path).fileName();
      // The setting has to be Y or N; with any other value, blank included, no file is selected.
      if (hoster != QLatin1String("Y") && hoster != QLatin1String("N")) continue;
      // With Y, a name containing ".html" anywhere in lower case is left out, while "page1.htm"
      // passes.
      if (hoster == QLatin1String("Y") && name.contains(QLatin1String(".html"))) continue;
      if (core::FileAttributes(path) == 1) continue;  // no write permission: never sent
      // Comes after the other filters, so bypassed is set only for a file that would otherwise
      // have gone up.
      if (left.contains(ComparablePath(path))) {
        *bypassed = true;
        continue;
      }
      files.push_back({path, QFileInfo(path).size()});
    }
  }
  return files;
}

}  // namespace

// Runs one named step on the open connection after checking that it exists. A name that matches no
// step does nothing and returns RC_OK, provided the connection is there.
QString execFTP(const QString& operation, const QString& localFile, const QString& remoteFile,
                const QString& remoteFolder, const QString& /*data*/, bool verbose) {
  State& s = state();
  QString reply = Tag(RC_OK);
  if (!s.ServerConnected || s.ConnectionKind != QLatin1String("ftp")) {
    // A refused login gets its own wording. Any other missing connection keeps the error number it
    // already has and falls back to kNoInternetError only when there is none.
    if (s.LastError.LoginRefused) {
      ReportLoginRefused();
    } else {
      if (s.LastError.Number == 0) s.LastError.Number = kNoInternetError;
      LogFtpError(QStringLiteral("Unable to connect to the FTP server."));
    }
    reply = Tag(RC_NO_CONNECTION);
  } else if (operation == QLatin1String("SetDir")) {
    reply = SetDir(remoteFolder);
  } else if (operation == QLatin1String("Put")) {
    reply = Put(localFile, remoteFile, verbose);
  } else if (operation == QLatin1String("GetFile")) {
    reply = GetFile(localFile, remoteFile, verbose);
  } else if (operation == QLatin1String("DeleteFile")) {
    reply = DeleteFile(remoteFile, verbose);
  }
  DoEvents();
  // A Cancel clicked while the events ran replaces the result, even that of a step that succeeded.
  if (s.RequestCancelled) reply = Tag(RC_CANCELLED);
  return reply;
}

// Sends one file in a single step. Pass first for the file that opens the connection and last for
// the one that closes it; a single file needs both.
QString ftpUploadFileAll(const QString& localFile, const QString& remoteName, qint32 /*chunkSize*/,
                         const QString& user, const QString& password, const QString& host,
                         const QString& remoteFolder, bool verbose, bool first, bool last) {
  QString reply = Tag(RC_OK);
  if (first) {
    // The bar has just one step, because this routine moves it only when the file is done.
    if (!state().NoStatusWindow) StartTransferProgress(1, QStringLiteral("Starting upload..."));
    reply = OpenFtp(user, password, host, remoteFolder);
    // Forces CloseFile to close the handles. A failed Put does not do this, so UploadManyFiles
    // closes them for itself.
    if (!Ok(reply)) last = true;
  }
  if (Ok(reply)) {
    reply = execFTP(QStringLiteral("Put"), localFile, remoteName, remoteFolder, QString(), verbose);
    SetTransferProgress(1);
  }
  CloseFile(last);
  return reply;
}

QString ftpUploadFileInChunks(const QString& localFile, const QString& remoteName, qint32 chunkSize,
                              const QString& user, const QString& password, const QString& host,
                              const QString& remoteFolder, bool verbose, bool first, bool last, bool windowless) {
  QByteArray bytes;
  // Returns before anything is opened and without reaching CloseFile. For a later file of a run,
  // the caller has to close the connection.
  if (const core::Status s = ReadWhole(localFile, &bytes); !s.ok()) {
    return ExceptionReply(FailureText(QStringLiteral("An error occurred in the ftpUploadFileInChunks."), s));
  }
  // The range of the bar is the file's size in bytes, which is what StoreInChunks reports against.
  if (!windowless) StartTransferProgress(bytes.size(), QStringLiteral("Starting upload..."));
  QString reply = Tag(RC_OK);
  if (first) {
    reply = OpenFtp(user, password, host, remoteFolder);
    if (!Ok(reply)) last = true;
  }
  if (Ok(reply)) {
    if (!state().ServerConnected) {
      // "OpenFile" is not a step that execFTP knows. The call is made for its connection check,
      // which reports the lost connection and returns RC_NO_CONNECTION.
      reply = execFTP(QStringLiteral("OpenFile"), localFile, remoteName, remoteFolder, QString(), verbose);
    } else {
      reply = StoreInChunks(bytes, localFile, remoteName, chunkSize > 0 ? chunkSize : kPiece, verbose);
      // StoreInChunks does not go through execFTP, so the closing check for a cancel is repeated
      // here.
      DoEvents();
      if (state().RequestCancelled) reply = Tag(RC_CANCELLED);
    }
    if (!Ok(reply)) last = true;
  }
  CloseFile(last);
  return reply;
}

QString ftpGetFileAll(const QString& localFile, const QString& remoteName, qint32 /*chunkSize*/, const QString& user,
                      const QString& password, const QString& host, const QString& remoteFolder, bool verbose,
                      bool first, bool last) {
  QString reply = Tag(RC_OK);
  if (first) {
    StartTransferProgress(1, QStringLiteral("Starting download..."));
    reply = OpenFtp(user, password, host, remoteFolder);
    if (!Ok(reply)) last = true;
  }
  if (Ok(reply)) {
    // Follows the same pattern as the whole-file upload, with first and last playing the same
    // parts.
    reply = execFTP(QStringLiteral("GetFile"), localFile, remoteName, remoteFolder, QString(), verbose);
    SetTransferProgress(1);
  }
  CloseFile(last);
  return reply;
}

QString ftpDeleteSingleFile(const QString& remoteName, const QString& user, const QString& password,
                            const QString& host, const QString& remoteFolder) {
  bool changed = false;
  // An empty digest means deletion without comparing, so changed can never be set and is dropped.
  return ftpDeleteUnchangedFile(QString(), remoteName, QByteArray(), user, password, host, remoteFolder, &changed);
}

// Deletes the remote file only if its content still has the given SHA-256 digest. localFile is
// neither read nor written: its name merely picks the transfer type for the comparison, so the
// digest must be of the bytes as they arrive in that type.
QString ftpDeleteUnchangedFile(const QString& localFile, const QString& remoteName, const QByteArray& digest,
                               const QString& user, const QString& password, const QString& host,
                               const QString& remoteFolder, bool* changed) {
  State& s = state();
  *changed = false;
  s.SendingData = true;
  s.KeepStatusText = false;
  StartTransferProgress(1, QStringLiteral("Starting delete..."));
  QString reply = OpenFtp(user, password, host, remoteFolder);
  if (Ok(reply)) {
    bool remove = true;
    if (!digest.isEmpty()) {
      SetTransferStatus(QStringLiteral("Retrieving ") + remoteName);
      QByteArray bytes;
      const platform::NetOutcome out = GetBytes(localFile, remoteName, &bytes);
      // In FTP, 550 says that the file is unavailable. The reply stays RC_OK, since the aim, no
      // such file on the server, is already met.
      if (!out.ok() && !out.Cancelled && out.ServerCode == 550) {
        remove = false;  // gone already: nothing of it is left to delete
      } else if (!out.ok()) {
        reply = FtpFailed(out, QStringLiteral("Error encountered trying to FTP get file from the server."), remoteName);
        // If the content could not be fetched it cannot be compared, so the file is left in place.
        remove = false;
      } else if (QCryptographicHash::hash(bytes, QCryptographicHash::Sha256) != digest) {
        *changed = true;
        // The reply is still RC_OK here, so a caller must look at *changed to learn that the file
        // was kept.
        remove = false;
      }
    }
    if (remove) reply = execFTP(QStringLiteral("DeleteFile"), QString(), remoteName, remoteFolder, QString(), true);
    SetTransferProgress(1);
  }
  CloseFile(true);
  return reply;
}

QStringList MatchingFiles(const QString& mask) {
  // Either kind of slash may end the folder part. With none, cut is -1, so folder is empty and the
  // whole mask is the pattern.
  const qsizetype cut =
      std::max(mask.lastIndexOf(QLatin1Char('\\')), mask.lastIndexOf(QLatin1Char('/')));
  const QString folder = mask.left(cut + 1);
  QString pattern = mask.mid(cut + 1);
  // "*.*" is every file, also one without a dot.
  if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
  QStringList paths;
  // A mask that ends in a slash names a folder and no files, so it matches nothing.
  if (pattern.isEmpty()) return paths;
  const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
  // Sorted by name, which also fixes the order of upload. Subfolders are neither listed nor
  // searched.
  for (const QString& name : dir.entryList({pattern}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
    paths << dir.filePath(name);
  }
  return paths;
}

// Makes a relative path absolute and removes "." and ".." parts. It works on the text alone: links
// are not followed and case is kept.
QString ComparablePath(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// Sends the selected files one after another and stops at the first failure. An empty reply means
// that nothing was selected, so callers must tell it apart from a return code.
QString UploadManyFiles(const QString& kind, const QString& transferMode, const QString& filePatterns,
                        const QString& zipRemoteName, qint32 chunkSize, qint32 poolId, const QString& user,
                        const QString& password, const QString& host, const QString& remoteFolder, bool windowless,
                        const QStringList& excluded) {
  State& s = state();
  // Set before the first file, because the upload routines and the reporting of a refused login
  // both read it.
  s.NoStatusWindow = windowless;
  SetTransferStatus(QStringLiteral("Calculating upload size..."), QStringLiteral("Overall Progress"));
  s.SendingData = true;
  s.KeepStatusText = true;
  bool bypassed = false;
  const std::vector<Selected> files = SelectFiles(filePatterns, excluded, &bypassed);
  qint64 total = 0;
  for (const Selected& f : files) total += f.Size;
  if (!windowless) SetOverallProgress(100, 0);
  // With zipping on, every selected file is sent under zipRemoteName. The patterns should then
  // name just the one package, as several files would share one remote name.
  const bool zipped = pool::state().Setup.Text(u"FTPBKHoster").trimmed() == QLatin1String("Y") &&
                      core::AppSettings().Value(QStringLiteral("Zip Files")) == QLatin1String("Y");
  const int n = int(files.size());
  // No file selected gives no reply; every file left out by the manager is no failure.
  QString reply = bypassed ? Tag(RC_OK) : QString();
  qint64 sent = 0;
  s.UploadedFiles = 0;
  for (int k = 1; k <= n; ++k) {
    const Selected& file = files[size_t(k - 1)];
    SetTransferStatus(QStringLiteral("Preparing file..."),
                      QStringLiteral("Overall Progress (Uploading file %1 of %2)").arg(k).arg(n));
    const bool first = k == 1;
    const bool last = k == n;
    const QString remote = zipped ? zipRemoteName : QFileInfo(file.Path).fileName();
    const bool chunked = transferMode == QLatin1String("C");
    // Only the FTP routines are given first and last.
    if (kind == QLatin1String("ftp")) {
      reply = chunked ? ftpUploadFileInChunks(file.Path, remote, chunkSize, user, password, host, remoteFolder, true,
                                              first, last, windowless)
                      : ftpUploadFileAll(file.Path, remote, chunkSize, user, password, host, remoteFolder, true,
                                         first, last);
    } else {
      reply = chunked ? httpUploadFileInChunks(file.Path, remote, chunkSize, poolId, user, password)
                      : httpUploadFileAll(file.Path, remote, chunkSize);
    }
    if (ReadReturnCode(reply, false) != RC_OK) {
      // The file that failed need not be the last one, so the connection may still be open and is
      // closed here.
      if (kind == QLatin1String("ftp")) CloseInternetHandles();
      return reply;
    }
    sent += file.Size;
    // Counts completed files only, so after a failure it tells how many went up before it.
    ++s.UploadedFiles;
    // Empty files alone: count files, so the bar still reaches its end.
    const double part = total > 0 ? double(sent) / double(total) : double(k) / double(n);
    // Weighted by size: with files of 300 and 100 bytes the bar shows 75 after the first and 100
    // after the second.
    if (!windowless) SetOverallProgress(100, int(std::lround(part * 100)));
  }
  return reply;
}

int FtpTransferType(const QString& fileName) {
  const QStringList& table = state().FtpTransferTypeTable;
  // A table that was never loaded counts as an error: it is shown, the step is marked as failed,
  // and the file is treated as ASCII.
  if (table.isEmpty()) {
    core::ShowError(FailureText(QStringLiteral("An error occurred trying to get the FTP transfer type."),
                                core::Status::Error(9, QStringLiteral("Subscript out of range"))));
    core::state().StepFailed = QStringLiteral("Y");
    return FTP_TRANSFER_ASCII;
  }
  const QString name = core::FileNameOf(fileName);
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  // Takes the part from the last dot on, dot included, so "site.v2.ZIP" gives ".ZIP". A name
  // without a dot is compared as a whole.
  const QString extension = dot < 0 ? name.trimmed() : name.mid(dot);
  // Case and trailing blanks do not matter, so ".ZIP" matches an entry ".zip ". Leading blanks do
  // count.
  const auto rtrimUpper = [](QString t) {
    while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
    return t.toUpper();
  };
  const QString wanted = rtrimUpper(extension);
  for (const QString& entry : table) {
    if (rtrimUpper(entry) == wanted) return FTP_TRANSFER_BINARY;
  }
  return FTP_TRANSFER_ASCII;
}

void LoadFtpTransferTypes() {
  State& s = state();
  // Emptied first, so a missing or unreadable file leaves no entries from an earlier load.
  s.FtpTransferTypeTable.clear();
  const QString path = core::AppFilePath(core::FILE_FTP_TRANSFER_TYPES);
  if (!QFileInfo::exists(path)) {
    core::ShowMessage(QStringLiteral("Could not find the FTP Transfer Type library file."), core::MB_ICONINFORMATION,
                      core::kMessageTitle);
    return;
  }
  QStringList lines;
  if (const core::Status st = core::ReadAnsiLines(path, &lines); !st.ok()) {
    core::ShowError(FailureText(QStringLiteral("An error occurred trying to read the ftp transfer file."), st));
    core::state().StepFailed = QStringLiteral("Y");
    return;
  }
  QStringList kept;
  for (const QString& line : lines) {
    if (!line.trimmed().isEmpty()) kept << line.trimmed();
  }
  // A line may hold several entries: ".zip,.gif" becomes two. A file with nothing but blank lines
  // leaves the table empty, which FtpTransferType then reports as an error.
  if (!kept.isEmpty()) s.FtpTransferTypeTable = kept.join(QLatin1Char(',')).split(QLatin1Char(','));
}

void HangUpConnections() {
  core::WriteLog(core::LOG_SCHEDULE, QStringLiteral("Checking for any open internet connections."));
}

}  // namespace online
