/*
 * Opens files, folders, web addresses and the product site's pages, and turns failed opens into
 * messages. OpenWithShell sorts a target by its scheme and returns a result number;
 * OpenWithAssociatedProgram reports the failures among them with ShellErrorText. OpenInBrowser
 * first filters its address through BrowserAddress, then hands it either to that same path or to
 * the custom browser named in AppSettings. The site links and video tutorials only build an
 * address and pass it to OpenInBrowser, so its run-mode check covers them as well.
 */
#include "core/shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include "core/feedback.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/text.h"
#include "platform/shell.h"

namespace core {
namespace {


// "http:", "mailto:" ... but not a drive letter ("C:"), which is a path.
QString SchemeOf(const QString& text) {
  // At least two characters must stand before the colon, which is what keeps "C:" out. The result
  // is lower-cased because callers compare it with lower-case literals: "HTTP:" gives "http".
  static const QRegularExpression kScheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
  const QRegularExpressionMatch m = kScheme.match(text);
  return m.hasMatch() ? m.captured(1).toLower() : QString();
}

bool IsWebScheme(const QString& scheme) {
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// Anything but a file address comes back unchanged, so callers rule out the other schemes before
// they treat the result as a path.
QString LocalPathOf(const QString& target) {
  return SchemeOf(target) == QLatin1String("file") ? QUrl(target).toLocalFile() : target;
}

// Opened is the only outcome that gives a number above 32, the limit callers test for success. The
// return after the switch catches a value outside the four cases.
int ResultOf(platform::OpenOutcome outcome) {
  switch (outcome) {
    case platform::OpenOutcome::Opened: return SE_OPENED;
    case platform::OpenOutcome::FileNotFound: return SE_ERR_FNF;
    case platform::OpenOutcome::PathNotFound: return SE_ERR_PNF;
    case platform::OpenOutcome::NoProgram: return SE_ERR_NOASSOC;
  }
  return SE_ERR_NOASSOC;
}

// The result of a local path that is not there: its folder decides which.
int MissingResult(const QString& path) {
  // For "/a/b/c.txt" the result is 2 when "/a/b" exists and 3 when it does not. A relative path is
  // judged from the current folder.
  return QFileInfo(path).absoluteDir().exists() ? SE_ERR_FNF : SE_ERR_PNF;
}

// The parameters are one text and are split here, so a quoted part with blanks stays a single
// argument. The start does not wait for the program to end.
int StartScheduler(const QString& path, const QString& parameters) {
  if (!QFileInfo::exists(path)) return MissingResult(path);
  const platform::ProgramStart start = platform::StartProgram(path, QProcess::splitCommand(parameters), false);
  // The path is known to exist here, so a failed start is not reported as a missing file.
  return start.Started ? SE_OPENED : 11;  // "Invalid Program File."
}

// The isFile test is needed because folders carry execute bits too. One execute bit of the four is
// enough to count as a program.
bool IsProgramFile(const QFileInfo& info) {
  return info.isFile() &&
         (info.permissions() & (QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther));
}

// The address a browser is given, or "" when it may not be given this one. An address
// without a scheme that names no local file but starts with "www." is a web address.
QString BrowserAddress(const QString& address) {
  const QString target = address.trimmed();
  if (target.isEmpty()) return {};
  const QString scheme = SchemeOf(target);
  // A web address without a host is refused; an accepted one is returned as typed, only trimmed.
  if (IsWebScheme(scheme)) return QUrl(target).host().isEmpty() ? QString() : target;
  if (!scheme.isEmpty() && scheme != QLatin1String("file")) return {};
  const QFileInfo info(LocalPathOf(target));
  if (!info.exists()) {
    if (scheme.isEmpty() && target.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) {
      return QStringLiteral("http://") + target;
    }
    return {};
  }
  if (info.isDir() || IsProgramFile(info)) return {};
  return target;
}

// Why a browser was not given the address.
int RefusedBrowserResult(const QString& address) {
  // Called after BrowserAddress gave "". Only a missing local target gets a number of its own, 2
  // or 3 by its folder; an empty address, a folder, a program or another scheme all end in 3.
  const QString target = address.trimmed();
  const QString scheme = SchemeOf(target);
  if (scheme.isEmpty() || scheme == QLatin1String("file")) {
    const QString path = LocalPathOf(target);
    if (!target.isEmpty() && !QFileInfo::exists(path)) return MissingResult(path);
  }
  return SE_ERR_PNF;
}

}  // namespace

// The caller must have ruled out success first, since 42 would read "Unknown error." OpenWithShell
// itself yields only 2, 3, 11 and 31 as failures; 31 is the one number whose main text depends on
// the kind.
QString ShellErrorText(int result, const QString& path, const QString& kind) {
  const QString trimmed = path.trimmed();
  QString m;
  switch (result) {
    case 0: m = QStringLiteral("The file could not be run due to insufficient system memory or a corrupt program file."); break;
    case 2: m = trimmed + kLf + kLf + QStringLiteral("File Not Found."); break;
    case 3: m = QStringLiteral("Invalid path was encountered as follows:") + kLf + kLf + trimmed; break;
    case 5: m = QStringLiteral("Sharing or protection error."); break;
    case 6: m = QStringLiteral("Separate data segments are required for each task."); break;
    case 8: m = QStringLiteral("Insufficient memory to run the program."); break;
    case 10: m = QStringLiteral("Incorrect Windows version."); break;
    case 11: m = QStringLiteral("Invalid Program File."); break;
    case 12: m = QStringLiteral("Program file requires a different operating System."); break;
    case 13: m = QStringLiteral("Program requires MS-DOS 4.0."); break;
    case 14: m = QStringLiteral("Unknown program file type."); break;
    case 15: m = QStringLiteral("Windows prgram does not support protected memory mode."); break;
    case 16: m = QStringLiteral("Invalid use of data segments when loading a second instance of a program."); break;
    case 19: m = QStringLiteral("Attempt to run a compressed program file."); break;
    case 20: m = QStringLiteral("Invalid dynamic link library."); break;
    case 21: m = QStringLiteral("Program requires Windows 32-bit extensions."); break;
    case 26: m = QStringLiteral("A sharing violation occurred."); break;
    case 27: m = QStringLiteral("Incomplete or invalid file association found for:") + kLf + kLf + trimmed; break;
    case 28: m = QStringLiteral("DDE Time out."); break;
    case 29: m = QStringLiteral("DDE transaction failed."); break;
    case 30: m = QStringLiteral("DDE busy."); break;
    case 31:
      if (kind == kKindPdf) {
        m = QStringLiteral("No application association was found for this PDF file:") + kLf + kLf + trimmed + kLf + kLf +
            QStringLiteral("You must first download and install a PDF reader (") + kPdfReaderWebSite +
            QStringLiteral(") in order to view this type of file.");
      } else if (kind == kKindHtml) {
        m = QStringLiteral("No application association was found for this HTML file:") + kLf + kLf + trimmed + kLf +
            kLf +
            QStringLiteral("It appears that you do not have a web browser installed on your computer which is "
                           "necessary in order to display the report.");
      } else if (kind == kKindHelp) {
        m = QStringLiteral("No application association was found for this HTML file:") + kLf + kLf + trimmed + kLf +
            kLf + QStringLiteral("No browser was found to display the help.");
      } else {
        m = QStringLiteral("No application association was found for this file:") + kLf + kLf + trimmed + kLf + kLf +
            QStringLiteral("An application must be associated with this file type before it can be displayed.");
      }
      break;
    case 32: m = QStringLiteral("DLL not found."); break;
    default: m = QStringLiteral("Unknown error."); break;
  }
  // The note is added whatever the number, so a missing HTML file gets it as well as one without a
  // program.
  if (kind == kKindHtml || kind == kKindHelp) {
    m += kLf + kLf +
         QStringLiteral("NOTE: You may select a custom application to be used for HTML files from the Preferences/Tools tab.");
  } else if (kind == kKindExport) {
    m += kLf + kLf +
         QStringLiteral("NOTE: You may select a custom application to be used for text files from the Preferences/Tools tab.");
  }
  return m;
}

int OpenWithShell(const QString& path, const QString& kind, const QString& parameters) {
  const QString target = path.trimmed();
  if (target.isEmpty()) return SE_ERR_PNF;
  // The scheduler is handled before any scheme is looked at: its target is taken as a program
  // path. The parameters are used for this kind only.
  if (kind == kKindScheduler) return StartScheduler(target, parameters);
  const QString scheme = SchemeOf(target);
  if (IsWebScheme(scheme)) return ResultOf(platform::OpenUrl(QUrl(target)));
  if (scheme == QLatin1String("mailto")) {
    // A mail link is opened only when the caller asked for one by kind; met under another kind it
    // counts as an invalid path.
    return kind == kKindMailTo ? ResultOf(platform::OpenUrl(QUrl(target))) : SE_ERR_PNF;
  }
  // Only files and folders beyond this point: other schemes could start anything.
  if (!scheme.isEmpty() && scheme != QLatin1String("file")) return SE_ERR_PNF;
  // Building the address from a path keeps characters such as "#" or "%" in a file name as part of
  // the name, where parsing the text as an address would give them a meaning. The path is made
  // absolute first.
  return ResultOf(platform::OpenUrl(QUrl::fromLocalFile(QFileInfo(LocalPathOf(target)).absoluteFilePath())));
}

void OpenWithAssociatedProgram(const QString& path, int windowStyle, const QString& kind, const QString& parameters) {
  const int result = OpenWithShell(path, kind, parameters);
  if (result > 32) return;
  ShowError(ShellErrorText(result, path, kind));
}

// Uses the same filter as OpenInBrowser, so both agree on what is accepted. The run mode and the
// browser settings are not consulted.
bool IsBrowserTarget(const QString& address) { return !BrowserAddress(address).isEmpty(); }

void OpenInBrowser(const QString& address, const QString& kind) {
  // Comes before everything else, so outside a normal run there is no message either.
  if (state().RunMode != RUN_NORMAL) return;
  const QString target = BrowserAddress(address);
  // The message is built from the original address, because target is empty whenever this is
  // called.
  const auto refuse = [&address, &kind] { ShowError(ShellErrorText(RefusedBrowserResult(address), address, kind)); };
  // Every value but "C", an empty one included, means the desktop's own choice of program.
  if (AppSettings().Value(QStringLiteral("Browser Type")) != QLatin1String("C")) {
    if (target.isEmpty()) return refuse();
    OpenWithAssociatedProgram(target, 1, kind);
    return;
  }
  const QString browser = AppSettings().Value(QStringLiteral("Custom Browser")).trimmed();
  if (browser.isEmpty()) {
    // With no custom browser named, nothing is opened either way; the setting only decides whether
    // the user is told.
    if (AppSettings().Value(QStringLiteral("No Browser Warning")) == QLatin1String("Y")) {
      ShowWarning(QStringLiteral("NOBROWSER"));
    }
    return;
  }
  // The browser is checked before the address, so when both are bad the user hears about the
  // browser.
  if (!QFileInfo::exists(browser)) {
    ShowError(QStringLiteral("The following file, specified in the preferences as your browser, could not be found.") +
              kLf + kLf + browser);
    return;
  }
  if (target.isEmpty()) return refuse();
  // The address is the browser's one argument, whatever it holds.
  const Status started = RunProgram(browser, {target}, false, 1);
  // The start does not wait, so an error here means the browser did not start, not that a page
  // failed to load.
  if (!started.ok()) {
    ShowError(QStringLiteral("An error occurred trying to start the browser ") + browser + QStringLiteral(".") + kLf +
              kLf + ErrorTail(started));
  }
}

QString SiteLinkAddress(const QString& keyword) {
  static const struct {
    const char* keyword;
    const char* path;
  } kLinks[] = {
      {"HOME", ""},
      {"TEMPLATES", "/templates.html"},
      {"SUPPORT", "/support.html"},
      {"TUTORIALS", "/tutorials.html"},
      {"UPDATES", "/getupdate.html?v=pro"},
      {"POOLS", "/mypools.html"},
      {"HOSTED", "/hosting.html"},
      {"REGISTER", "/register.html"},
  };
  // Blanks around the keyword are ignored, but letter case counts: " HOME " gives the site's base
  // address, "home" gives "".
  const QString key = keyword.trimmed();
  for (const auto& link : kLinks) {
    if (key == QLatin1String(link.keyword)) return kProductWebSite + QLatin1String(link.path);
  }
  return {};
}

// An unknown keyword becomes an empty address, which OpenInBrowser does not open.
void OpenSiteLink(const QString& keyword) { OpenInBrowser(SiteLinkAddress(keyword)); }

QString VideoTutorialAddress(int number) {
  return kProductWebSite + QStringLiteral("/tutorials/") + kVersionYear + QStringLiteral("/playtutorial.html?id=") +
         QString::number(number);
}

void ShowVideoTutorial(int number) { OpenInBrowser(VideoTutorialAddress(number)); }

}  // namespace core
