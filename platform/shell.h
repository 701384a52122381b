#pragma once
// The desktop's shell: opening a document, folder or address with the program the
// desktop associates with it, starting a program (never through a command interpreter)
// and the Windows-style attribute bits of a file. Plain results only; the callers above
// turn them into the program's messages.
#include <QString>
#include <QStringList>
#include <QUrl>

namespace platform {

// What became of a request to open something with its associated program.
enum class OpenOutcome {
  Opened,        // handed to the desktop
  FileNotFound,  // a local file that does not exist, in a folder that does
  PathNotFound,  // a local path whose folder does not exist
  NoProgram,     // nothing on the desktop opens it
};

// Opens a URL (a local file's URL or a web or mail address) with the desktop's
// associated program. A local target is checked for existence first.
OpenOutcome OpenUrl(const QUrl& url);

struct ProgramStart {
  bool Started = false;
  qint64 ProcessId = 0;
  int ExitCode = 0;  // with wait only
  QString Error;     // why the start failed
};

// Starts the program with the arguments, each handed over as it is. With wait, returns
// after the process has ended (no time limit); otherwise the process runs on its own.
ProgramStart StartProgram(const QString& program, const QStringList& arguments, bool wait);

// Windows attribute bits, as far as they mean something here: read-only (no write
// permission), hidden (a name that starts with a dot), directory, and normal for a
// plain file that has none of them. There is no archive or system bit.
enum FileAttributeBit : int {
  FILE_ATTRIBUTE_READONLY = 1,
  FILE_ATTRIBUTE_HIDDEN = 2,
  FILE_ATTRIBUTE_SYSTEM = 4,
  FILE_ATTRIBUTE_DIRECTORY = 16,
  FILE_ATTRIBUTE_ARCHIVE = 32,
  FILE_ATTRIBUTE_NORMAL = 128,
};

// The bits of an existing file or folder; -1 when there is none.
int FileAttributeBits(const QString& path);
// Applies the read-only bit (set: no one may write; clear: the owner may write). Bits
// that have no meaning here are ignored. False when the file does not exist or its
// permissions cannot be changed.
bool SetFileAttributeBits(const QString& path, int bits);

}  // namespace platform
