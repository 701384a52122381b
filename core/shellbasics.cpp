// The shell's parts that need no desktop: file attributes and names, and starting a
// program. Kept apart from the rest of the shell, which opens documents through the
// desktop, so that programs which never open a document link without the Gui libraries.
#include "core/shell.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

#include "platform/shell.h"

namespace core {

Status RunProgram(const QString& program, const QStringList& arguments, bool wait, int windowStyle,
                  qint64* processId, int* exitCode) {
  const platform::ProgramStart start = platform::StartProgram(program, arguments, wait);
  if (processId) *processId = start.ProcessId;
  if (exitCode) *exitCode = start.ExitCode;
  if (!start.Started) {
    const bool found = program.contains(QLatin1Char('/')) ? QFileInfo::exists(program)
                                                          : !QStandardPaths::findExecutable(program).isEmpty();
    if (!found) return Status::Error(53, QStringLiteral("File not found"));
    return Status::Error(5, start.Error);
  }
  return Status::Ok();
}

qint32 FileAttributes(const QString& path) { return platform::FileAttributeBits(path); }

bool ChangeFileAttributes(const QString& path, qint32 bits) { return platform::SetFileAttributeBits(path, bits); }

bool IsPlainFile(const QString& path) {
  const qint32 bits = FileAttributes(path);
  if (bits == -1) return false;
  return (bits & (platform::FILE_ATTRIBUTE_READONLY | platform::FILE_ATTRIBUTE_HIDDEN |
                  platform::FILE_ATTRIBUTE_SYSTEM)) == 0;
}

QString HtmlFileFilter() { return QStringLiteral("HTML Files (*.htm;*.html;*.shtml)|*.htm;*.html;*.shtml"); }

QString CssFileFilter() { return QStringLiteral("CSS Files (*.css)|*.css;"); }

QString FileNameOf(const QString& path) {
  const qsizetype at = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
  return at < 0 ? path : path.mid(at + 1);
}

QString FileNamePart(const QString& path) { return FileNameOf(path).trimmed(); }

bool IsValidFileName(const QString& name) {
  for (const QChar c : kInvalidFileNameCharacters) {
    if (name.contains(c)) return false;
  }
  return true;
}

}  // namespace core
