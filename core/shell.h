#pragma once
// The program's one way to the desktop's shell: files, folders and addresses opened
// with their programs, programs started, pages shown in the preferred browser, the
// product web site's pages, file attributes and file-name helpers. Failures become the
// program's messages here; no browser ever opens in a scheduled run.
#include <QString>
#include <QStringList>

#include "core/status.h"

namespace core {

// The product web site: the base of OpenSiteLink and ShowVideoTutorial addresses and
// the key of the product's node in the main window's tree.
inline const QString kProductWebSite = QStringLiteral("https://www.quillmark.example/brackora");
// Where the PDF reader can be had, named when a PDF file has no program.
inline const QString kPdfReaderWebSite = QStringLiteral("https://www.pdfreaders.example");

// The result numbers of the shell's "Open": above 32 is success.
enum ShellResult : int {
  SE_ERR_OOM = 0,
  SE_ERR_FNF = 2,
  SE_ERR_PNF = 3,
  SE_ERR_NOASSOC = 31,
  SE_OPENED = 42,
};

// Kinds callers give OpenWithAssociatedProgram.
inline const QString kKindHtml = QStringLiteral("HTML");
inline const QString kKindPdf = QStringLiteral("PDF");
inline const QString kKindExport = QStringLiteral("EXPORT");
inline const QString kKindText = QStringLiteral("TEXT");
inline const QString kKindExplore = QStringLiteral("EXPLORE");
inline const QString kKindScheduler = QStringLiteral("SCHEDULER");
inline const QString kKindMailTo = QStringLiteral("MAILTO");
// A help page: an HTML page whose failure speaks of the help, not of a report.
inline const QString kKindHelp = QStringLiteral("HELP");

// The message for a failed open (result at most 32), with the kind's note.
QString ShellErrorText(int result, const QString& path, const QString& kind);

// Opens the path (a file, a folder, a web page or, for kind "MAILTO", a mail link) with
// its associated program; kind "SCHEDULER" starts the program itself. A failure is one
// error report; the caller goes on. The window style has no meaning here.
void OpenWithAssociatedProgram(const QString& path, int windowStyle, const QString& kind,
                               const QString& parameters = QString());
// The shell's result number for the same request, without a report.
int OpenWithShell(const QString& path, const QString& kind, const QString& parameters = QString());

// Starts the program with its arguments (never through a command interpreter). With
// wait, returns after the process has ended. The process id goes to processId; a start
// that fails is returned for the caller to report; with wait, the exit code goes to exitCode.
Status RunProgram(const QString& program, const QStringList& arguments, bool wait, int windowStyle,
                  qint64* processId = nullptr, int* exitCode = nullptr);

// True for what a browser may be given: an http or https address, or a local file
// (a path or a file address) that exists and is neither a folder nor a program.
bool IsBrowserTarget(const QString& address);

// Shows the page in the browser of the preferences ("Browser Type", "Custom Browser");
// nothing happens in a scheduled run. The kind ("HTML" or "HELP") words a failure.
void OpenInBrowser(const QString& address, const QString& kind = kKindHtml);
// The address of a product web-site page by keyword ("" for an unknown keyword).
QString SiteLinkAddress(const QString& keyword);
void OpenSiteLink(const QString& keyword);
QString VideoTutorialAddress(int number);
void ShowVideoTutorial(int number);

// Windows attribute bits of a file, -1 when it does not exist.
qint32 FileAttributes(const QString& path);
bool ChangeFileAttributes(const QString& path, qint32 bits);
// True when the file is neither read-only, hidden nor system; false for a missing file.
bool IsPlainFile(const QString& path);

QString HtmlFileFilter();
QString CssFileFilter();

// The text after the last path separator ("\" or "/"), the whole text without one.
QString FileNameOf(const QString& path);
// The same, trimmed.
QString FileNamePart(const QString& path);
// False when the name holds one of / \ : * ? " < > |.
bool IsValidFileName(const QString& name);
// The nine characters IsValidFileName refuses, in their order.
inline const QString kInvalidFileNameCharacters = QStringLiteral("/\\:*?\"<>|");

}  // namespace core
