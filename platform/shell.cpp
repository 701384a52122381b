/*
 * Starts programs through QProcess and translates between Qt's file permissions and Windows
 * attribute bits. Failures come back in the result: an error text, -1 or false.
 */
#include "platform/shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace platform {

ProgramStart StartProgram(const QString& program, const QStringList& arguments, bool wait) {
  ProgramStart result;
  if (!wait) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    result.Started = process.startDetached(&result.ProcessId);
    if (!result.Started) result.Error = process.errorString();
    return result;
  }
  QProcess process;
  // The child writes straight to this process's own output and error streams; otherwise QProcess
  // would hold its output in memory.
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.start(program, arguments);
  // The -1 lifts the default limit of 30 seconds, here and in the wait for the end.
  if (!process.waitForStarted(-1)) {
    result.Error = process.errorString();
    return result;
  }
  result.Started = true;
  result.ProcessId = process.processId();
  process.waitForFinished(-1);
  result.ExitCode = process.exitCode();
  return result;
}

int FileAttributeBits(const QString& path) {
  const QFileInfo info(path);
  if (path.isEmpty() || !info.exists()) return -1;
  int bits = 0;
  if (info.isDir()) bits |= FILE_ATTRIBUTE_DIRECTORY;
  // The owner's write permission is the file's own mark (as the attribute is), not
  // whether this process could write (which is always so for the superuser).
  if (!(info.permissions() & QFile::WriteOwner)) bits |= FILE_ATTRIBUTE_READONLY;
  if (info.fileName().startsWith(QLatin1Char('.'))) bits |= FILE_ATTRIBUTE_HIDDEN;
  // A read-only folder named ".old" gives 16 + 1 + 2 = 19; NORMAL stands only alone.
  return bits == 0 ? FILE_ATTRIBUTE_NORMAL : bits;
}

bool SetFileAttributeBits(const QString& path, int bits) {
  if (path.isEmpty() || !QFileInfo::exists(path)) return false;
  QFile::Permissions permissions = QFile::permissions(path);
  const QFile::Permissions writable = QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
  if (bits != FILE_ATTRIBUTE_NORMAL && (bits & FILE_ATTRIBUTE_READONLY)) {
    // Qt on Unix takes either Owner or User as the owner's write bit, so both must go. Mode 0664
    // becomes 0444, and clearing the bit later gives 0644.
    permissions &= ~writable;
  } else {
    permissions |= QFile::WriteOwner | QFile::WriteUser;
  }
  return QFile::setPermissions(path, permissions);
}

}  // namespace platform
