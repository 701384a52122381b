/*
 * Runs the update, template and announcement checks. Each check clears DownloadFailed, has its
 * file fetched into the shared FILE_TEMP_FTP, reads the first line and decides what to tell or
 * offer. DownloadPath turns a kind into a server path and DownloadFromSite fetches and stores the
 * bytes; its failures set DownloadFailed, which the checks test before they read the file. A
 * definitions file is also read whole and compared with the installed one before it may replace
 * template.dat. With a single temp file, one check must be done with its download before the next
 * fetch starts.
 */
#include "online/downloads.h"

#include <QFile>
#include <QFileInfo>

#include "core/codec.h"
#include "core/feedback.h"
#include "core/paths.h"
#include "core/safefile.h"
#include "core/shell.h"
#include "core/state.h"
#include "core/text.h"
#include "online/replies.h"
#include "online/request.h"
#include "online/state.h"
#include "online/transport.h"
#include "pool/state.h"
#include "setup/applytemplate.h"
#include "setup/templates.h"

namespace online {
namespace {

constexpr int kYesNo = core::MB_YESNO + core::MB_ICONQUESTION;
// Part of the product name in messages, and the text that the LATESTVERSION tag and the year of a
// downloaded definitions file are compared with. The paths in DownloadPath spell out their own
// year, so a change here does not reach them.
const QString kYear = QStringLiteral("2013");
const QString kTemplateFailed = QStringLiteral(
    "An error has occurred trying to download the template file.  Make sure your computer is connected to the "
    "internet and try again.");

QString Product() { return core::kProgramTitle + QLatin1Char(' ') + kYear; }

// The checks run under the hourglass, so the pointer is reset before the question. A caller that
// goes on working after a Yes has to set the hourglass again.
int Ask(const QString& question, const QString& title) {
  core::SetMousePointer(core::POINTER_DEFAULT);
  return core::AskQuestion(question, kYesNo, title, 0);
}

QString Caption(const QString& kind) {
  if (kind == QLatin1String("UPDATE")) return QStringLiteral("Downloading Update Information...");
  if (kind == QLatin1String("TEMPLATECONFIG")) return QStringLiteral("Downloading Template Information...");
  if (kind == QLatin1String("ANNOUNCEMENTS")) return QStringLiteral("Downloading Announcement Information...");
  return QStringLiteral("Downloading Template...");
}

// A download that could not be made or came back empty.
void ReportEmptyDownload(const QString& kind, const QString& errorTail) {
  core::SetMousePointer(core::POINTER_DEFAULT);
  // Only a bracket template ends in a question, because it can also be fetched by hand; any answer
  // but No opens that page. An empty errorTail means the reply itself was empty and there is no
  // error to quote.
  if (kind == QLatin1String("TEMPLATE")) {
    const QString question =
        errorTail.isEmpty()
            ? kTemplateFailed + core::kTwoBreaks +
                  QStringLiteral("If the problem persists you can download the template file manually.  Would you "
                                 "like to download the template file manually?")
            : kTemplateFailed + core::kTwoBreaks + errorTail + core::kTwoBreaks +
                  QStringLiteral("Would you like to download the template file manually?");
    if (Ask(question, QStringLiteral("Download Template File")) != core::IDNO) core::OpenSiteLink(QStringLiteral("TEMPLATES"));
    return;
  }
  if (errorTail.isEmpty()) {
    Tell(QStringLiteral("An error has occurred trying to download the [") + kind.toLower() +
         QStringLiteral("] file.  Make sure your computer is connected to the internet and try again."));
  } else {
    Tell(QStringLiteral("An error has occurred trying to download the file.  Make sure your computer is connected to "
                        "the internet and try again.") +
         core::kTwoBreaks + errorTail);
  }
}

// Looks at the very first bytes only, and case counts. The "<!" opening takes in a doctype in
// either case as well as a leading comment.
bool IsWebPage(const QByteArray& bytes) {
  return bytes.startsWith("<HTML>") || bytes.startsWith("<html>") || bytes.startsWith("<!");
}

// Sets the flag and gives the false result in one step, so that no failure return of
// DownloadFromSite can forget the flag. The checks ignore that function's result and look at the
// flag alone.
bool Failed() {
  state().DownloadFailed = true;
  return false;
}

// The installed definitions file's lines, and whether the template reader reads it whole.
struct InstalledTemplates {
  // Compared or parsed only once Read is ok; after a failed read or check nothing may be concluded
  // from them.
  QStringList Lines;
  core::Status Read;
};

InstalledTemplates ReadInstalledTemplates() {
  InstalledTemplates installed;
  installed.Read = setup::ReadTemplateFileLines(core::AppFilePath(core::FILE_TEMPLATES), installed.Lines);
  // Checked only when the read succeeded, so Read keeps the first error, which CheckTemplateConfig
  // later quotes to the user.
  if (installed.Read.ok()) installed.Read = setup::CheckTemplateFileLines(installed.Lines);
  return installed;
}

// Keeps the replaced definitions file under its revision numbers, then puts the download
// in its place; either copy that fails leaves template.dat as it was. An installed file that
// does not read is not kept: a copy is offered to be put back, and it would restore nothing
// of use (nor may it take the place of a copy kept under that name, which may be the last
// good one).
bool InstallTemplateFile(int major, int minor, const InstalledTemplates& installed) {
  const QString templates = core::AppFilePath(core::FILE_TEMPLATES);
  // With revisions 3 and 12 the name of the copy ends in "3.12". The caller passes the revisions
  // of the loaded template record, not those of the download, because the copy holds the outgoing
  // file.
  const QString backup =
      core::AppFilePath(core::FILE_TEMPLATES_BACKUP) + QString::number(major) + QLatin1Char('.') + QString::number(minor);
  const bool keep = installed.Read.ok() && QFileInfo::exists(templates);
  // Having nothing to keep counts as success, so that the second copy still runs.
  core::Status status = keep ? core::SafeCopy(templates, backup) : core::Status::Ok();
  if (status.ok()) status = core::SafeCopy(core::AppFilePath(core::FILE_TEMP_FTP), templates);
  if (!status.ok()) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    core::ShowError(QStringLiteral("An error occurred trying to install the template configuration file.") + core::kTwoBreaks +
                    core::ErrorTail(status));
    return false;
  }
  // Must follow the copy, so that the open pool's template is loaded with the new definitions in
  // place and not the replaced ones.
  setup::LoadPoolTemplate(pool::state());
  return true;
}

// The refusal of a download that lacks templates of the installed file: their ids, with
// their names, a long list cut short.
QString MissingTemplatesText(const QList<setup::TemplateIdName>& missing) {
  constexpr qsizetype kListed = 20;
  // The arg() call applies to the first literal alone, before the pieces are joined, so a percent
  // sign in the file name could not be taken for a placeholder.
  QString text = QStringLiteral("The template configuration file that was just downloaded lacks %1 of the templates in "
                                "your template file (")
                     .arg(missing.size()) +
                 setup::kTemplateFileName +
                 QStringLiteral("), so it was not installed and your template file is unchanged.") + core::kTwoBreaks +
                 QStringLiteral("Missing templates:");
  for (qsizetype i = 0; i < std::min(missing.size(), kListed); ++i) {
    text += QLatin1Char('\n') + QString::number(missing[i].Id);
    if (!missing[i].Name.isEmpty()) text += QStringLiteral(": ") + missing[i].Name;
  }
  // With 23 missing templates, 20 are listed and the tail reads "and 3 more."; exactly 20 get no
  // tail.
  if (missing.size() > kListed) text += QStringLiteral("\nand %1 more.").arg(missing.size() - kListed);
  return text;
}

// The downloaded definitions file read whole by the template reader, holding every template
// the installed file holds (when that one reads); false after saying why it is not installed
// (naming the copies earlier updates kept when the installed file does not read either).
bool DownloadInstallable(const InstalledTemplates& installed) {
  QStringList lines;
  core::Status status = setup::ReadTemplateFileLines(core::AppFilePath(core::FILE_TEMP_FTP), lines);
  if (status.ok()) status = setup::CheckTemplateFileLines(lines);
  // Doubles as the verdict: it stays empty while nothing speaks against the download. When the
  // installed file does not read there is nothing to compare with, so a download that reads whole
  // passes.
  QString text;
  if (!status.ok()) {
    text = QStringLiteral("The template configuration file that was just downloaded could not be read, so it was not "
                          "installed and your template file is unchanged.") +
           core::kTwoBreaks + core::ErrorTail(status);
    if (const QString backups = setup::TemplateBackupNote(); !installed.Read.ok() && !backups.isEmpty()) {
      text += core::kTwoBreaks + QStringLiteral("Your template file (") + setup::kTemplateFileName +
              QStringLiteral(") does not read either.  ") + backups;
    }
  } else if (installed.Read.ok()) {
    // A file that reads whole may still be cut short at a line end: the pools on the templates
    // it lost would all turn custom.
    const QList<setup::TemplateIdName> missing = setup::TemplatesMissingFrom(installed.Lines, lines);
    if (!missing.isEmpty()) text = MissingTemplatesText(missing);
  }
  if (text.isEmpty()) return true;
  core::SetMousePointer(core::POINTER_DEFAULT);
  Tell(text);
  return false;
}

}  // namespace

QString DownloadPath(const QString& kind, bool* noHomeVariant) {
  // Cleared first, so the caller gets a definite answer on every return path.
  if (noHomeVariant) *noHomeVariant = false;
  if (kind == QLatin1String("UPDATE")) return QStringLiteral("/download/version2013pro.dat");
  if (kind == QLatin1String("TEMPLATECONFIG")) return QStringLiteral("/download/bk2013/template.dat");
  if (kind == QLatin1String("ANNOUNCEMENTS")) return QStringLiteral("/download/bk2013/announcement.dat");
  if (kind != QLatin1String("TEMPLATE")) return QString();
  const setup::TemplateRecord& t = setup::templateRecord();
  const pool::SetupRecord& s = pool::state().Setup;
  const QString year = s.Text(u"Year_Of_Tourney");
  QString name = t.DownloadFileBase.trimmed();
  // Without a download name there is no file to ask for ("_2013.bkb" is nobody's).
  if (name.isEmpty()) return QString();
  // The variant needs both the template's "Y" and the pool's "B". With the base name "abc", 2007
  // gives "abch_2007.bkb", while 2006 gives "abc_2006.bkb" and sets the flag. A year that is no
  // number converts to 0 and takes the second way.
  if (t.HomeOnBottomVariant.trimmed() == QLatin1String("Y") && s.Text(u"UseHomeAway").trimmed() == QLatin1String("B")) {
    if (year.trimmed().toInt() > 2006) {
      name += QLatin1Char('h');
    } else if (noHomeVariant) {
      *noHomeVariant = true;
    }
  }
  name += QLatin1Char('_') + year + QStringLiteral(".bkb");
  // The name comes from the template file and the pool: it may not reach another folder.
  if (!setup::IsPlainFileName(name)) return QString();
  return QStringLiteral("/download/bk2013/") + name;
}

bool DownloadFromSite(const QString& kind) {
  core::SetStatusPanel(1, QStringLiteral("Connecting to ") + core::kProgramTitle +
                              QStringLiteral(" download site, Please wait..."));
  // The last download stays until a whole new one replaces it (written beside it, then renamed).
  const QString temp = core::AppFilePath(core::FILE_TEMP_FTP);
  bool noHomeVariant = false;
  const QString path = DownloadPath(kind, &noHomeVariant);
  if (noHomeVariant) Tell(QStringLiteral("This prior year template did not support home teams on the bottom."));
  // Empty for an unknown kind, a template without a download name, or a name that IsPlainFileName
  // refuses. No request is sent then, and the user gets error 52 as the reason.
  if (path.isEmpty()) {
    ReportEmptyDownload(kind, core::ErrorTail(core::Status::Error(52, QStringLiteral("Bad file name or number"))));
    return Failed();
  }
  const QString reply = InternetRequest(OP_HTTP_GET, false, Caption(kind), path, QString(), QString(), QString(),
                                        QString(), 1, 1, QString(), QString(), QString());
  if (CheckReplyCode(reply, true) != RC_OK) return Failed();
  const QByteArray bytes = core::ToAnsi(reply);
  // Stored before it is judged, since the web page branch below copies this very file. After a
  // false return the temp file may therefore hold a page, nothing, or an earlier download, and
  // only DownloadFailed tells.
  const core::Status written = core::WriteFileSafely(temp, [&](QIODevice& out) { return core::WriteAll(out, bytes); });
  if (!written.ok()) {
    ReportEmptyDownload(kind, core::ErrorTail(written));
    return Failed();
  }
  if (IsWebPage(bytes)) {
    // Often the server's own error page: the manager sees it in the browser.
    const QString page = temp + QStringLiteral(".html");
    // The page of an earlier failure goes first, so that it cannot be shown for this one if the
    // copy fails.
    QFile::remove(page);
    core::SafeCopy(temp, page);
    core::OpenInBrowser(page);
    return Failed();
  }
  if (bytes.isEmpty()) {
    ReportEmptyDownload(kind, QString());
    return Failed();
  }
  return true;
}

bool ReadDownloadFile(QString* firstLine) {
  QFile in(core::AppFilePath(core::FILE_TEMP_FTP));
  if (!in.open(QIODevice::ReadOnly)) {
    core::ShowError(QStringLiteral("Error trying to open tempftp.dat.") + core::kTwoBreaks + core::ErrorTail(core::FileErrorStatus(in)));
    core::state().StepFailed = QStringLiteral("Y");
    return false;
  }
  const QByteArray bytes = in.readAll();
  qsizetype end = bytes.size();
  // Takes the earlier of the first CR and the first LF, so CRLF, LF and CR all end the line:
  // "NO\r\n" gives an end of 2. Without either, the whole file is the line, and an empty file
  // gives an empty one.
  for (const char stop : {'\r', '\n'}) {
    const qsizetype at = bytes.indexOf(stop);
    if (at >= 0) end = std::min(end, at);
  }
  *firstLine = core::FromAnsi(bytes.left(end));
  return true;
}

// Both tags are searched from the start of the line. For "<VERSION>5</VERSION>" the open tag is at
// 0 with 9 characters and the close tag at 10, so one character is taken from position 9. A close
// tag that starts before the open tag has ended also gives "".
QString TagValue(const QString& line, const QString& openTag, const QString& closeTag) {
  const qsizetype close = line.indexOf(closeTag);
  if (close < 0) return QStringLiteral("ERROR");
  const qsizetype open = line.indexOf(openTag);
  if (open < 0 || open + openTag.size() > close) return QString();
  return line.mid(open + openTag.size(), close - open - openTag.size());
}

// A line that does not parse leaves Readable false and the numbers 0, so Readable must be tested
// before the numbers are used. Major is the revision the file requires, Minor the file's own.
DownloadedTemplateVersion ReadTemplateVersionLine(const QString& line) {
  DownloadedTemplateVersion v;
  setup::TemplateFileVersion parsed;
  if (!setup::ParseTemplateVersion(line, parsed).ok()) return v;
  v.Readable = true;
  v.Year = parsed.FileYear;
  v.Major = parsed.RequiredRevision;
  v.Minor = parsed.FileRevision;
  return v;
}

// With quiet set, only the news that no update is waiting is held back; failures and a waiting
// update are still shown.
void CheckForUpdates(bool quiet) {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  state().DownloadFailed = false;
  DownloadFromSite(QStringLiteral("UPDATE"));
  core::SetStatusReady();
  QString line;
  core::state().StepFailed = QStringLiteral("N");
  // The flag is tested first, because after a failed request the temp file can still hold an
  // earlier download of another kind, which must not be read as this one.
  if (state().DownloadFailed || !ReadDownloadFile(&line)) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    return;
  }
  // The "<" in front of the name keeps this search from matching inside the LATESTVERSION tags on
  // the same line.
  const QString version = TagValue(line, QStringLiteral("<VERSION>"), QStringLiteral("</VERSION>"));
  if (version == QLatin1String("ERROR")) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    Tell(QStringLiteral("Unable to retrieve product information."));
    return;
  }
  // Any text between the tags means that an update is waiting; its value is not compared with
  // anything.
  const bool update = !version.trimmed().isEmpty();
  const bool latest =
      TagValue(line, QStringLiteral("<LATESTVERSION>"), QStringLiteral("</LATESTVERSION>")).trimmed() == kYear;
  const QString title = QStringLiteral("Check For Updates");
  const QString install = core::kTwoBreaks + QStringLiteral("Would you like to install the update now?");
  if (update) {
    const QString question =
        latest ? QStringLiteral("There is an update available for your version of ") + Product() + QLatin1Char('.')
               : QStringLiteral("There is an update available for your version of ") + Product() +
                     QStringLiteral(".  There is also a new version available if you would like to upgrade to the "
                                    "latest version.");
    if (Ask(question + install, title) == core::IDYES) core::OpenSiteLink(QStringLiteral("UPDATES"));
  } else if (!quiet && latest) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    Tell(QStringLiteral("You are using the latest version of ") + Product() + QStringLiteral(" available today."));
  } else if (!quiet) {
    const QString question =
        QStringLiteral("You are using the latest version of ") + Product() +
        QStringLiteral(".  However, there is a new version available if you would like to upgrade to the latest "
                       "version.") +
        core::kTwoBreaks + QStringLiteral("Would you like to visit the ") + core::kProgramTitle +
        QStringLiteral(" web page for details?");
    if (Ask(question, title) == core::IDYES) core::OpenSiteLink(QStringLiteral("HOME"));
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
}

bool CheckTemplateConfig(bool quiet) {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  state().DownloadFailed = false;
  DownloadFromSite(QStringLiteral("TEMPLATECONFIG"));
  core::SetStatusReady();
  QString line;
  core::state().StepFailed = QStringLiteral("N");
  if (state().DownloadFailed || !ReadDownloadFile(&line)) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    return false;
  }
  const DownloadedTemplateVersion v = ReadTemplateVersionLine(line);
  if (!v.Readable) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    Tell(QStringLiteral("The version information in the template file is corrupt."));
    return false;
  }
  const setup::TemplateRecord& loaded = setup::templateRecord();
  const QString year = QString::number(v.Year);
  // A different year is only reported; the comparison of the revisions below goes on all the same.
  if (year != kYear) {
    Tell(QStringLiteral("Your program version (") + kYear +
         QStringLiteral(") does not match the version of the template file (") + year +
         QStringLiteral(") that was just downloaded."));
  }
  const InstalledTemplates current = ReadInstalledTemplates();
  // Only a file that reads has a year to compare; one that does not is offered the download below.
  setup::TemplateFileVersion installedVersion;
  if (current.Read.ok() && setup::ParseTemplateVersion(current.Lines.value(0), installedVersion).ok() &&
      v.Year != installedVersion.FileYear) {
    Tell(QStringLiteral("Your program template version (") + kYear +
         QStringLiteral(") does not match the version of the template file (") + year +
         QStringLiteral(") that was just downloaded."));
  }
  // These come from the template record in memory, while the current lines were just read from
  // disk. With 3 and 12 loaded, a download of 3 and 12 is the latest, 4 and 0 leads to the product
  // update, and 3 and 13 is offered for installation.
  const int m = loaded.RequiredRevision;
  const int n = loaded.FileRevision;
  const QString title = QStringLiteral("Update Available");
  const QString installNow = core::kTwoBreaks + QStringLiteral("Would you like to install it now?");
  bool installed = false;
  if (!current.Read.ok()) {
    // The revision numbers of a file that does not read tell nothing: any download that reads
    // whole is better than it.
    if (DownloadInstallable(current)) {
      const QString question = QStringLiteral("Your template file (") + setup::kTemplateFileName +
                               QStringLiteral(") could not be read.") + core::kTwoBreaks +
                               core::ErrorTail(current.Read) + core::kTwoBreaks +
                               QStringLiteral("A template configuration file that reads correctly is available for "
                                              "your version of ") +
                               Product() + QLatin1Char('.') + installNow;
      if (Ask(question, title) == core::IDYES) {
        // The question has put the default pointer back, and the file copies and the template load
        // are still to come.
        core::SetMousePointer(core::POINTER_HOURGLASS);
        installed = InstallTemplateFile(m, n, current);
      }
    }
  } else if (v.Major == m && v.Minor == n) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    if (!quiet) Tell(QStringLiteral("You are using the latest version of the template configuration file."));
  } else if (m < v.Major) {
    const QString question = QStringLiteral("There is an updated template configuration file available for your "
                                            "version of ") +
                             Product() + QStringLiteral(" but it requires that you update your software to use it.") +
                             core::kTwoBreaks + QStringLiteral("Would you like to check for the product update now?");
    // This fetch uses the same temp file and may overwrite the template download, which does no
    // harm because this branch installs nothing. Passing false lets the user hear the answer even
    // when no update is waiting.
    if (Ask(question, title) == core::IDYES) CheckForUpdates(false);
  } else if (n < v.Minor && DownloadInstallable(current)) {
    // Asked only after DownloadInstallable has accepted the file. When it refuses, it has already
    // told the reason, and control falls through with nothing installed.
    const QString question = QStringLiteral("There is an updated template configuration file available for your "
                                            "version of ") +
                             Product() + QLatin1Char('.') + installNow;
    if (Ask(question, title) == core::IDYES) {
      core::SetMousePointer(core::POINTER_HOURGLASS);
      installed = InstallTemplateFile(m, n, current);
    }
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
  return installed;
}

void CheckAnnouncements(bool quiet) {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  state().DownloadFailed = false;
  DownloadFromSite(QStringLiteral("ANNOUNCEMENTS"));
  core::SetStatusReady();
  QString line;
  core::state().StepFailed = QStringLiteral("N");
  if (!state().DownloadFailed && ReadDownloadFile(&line)) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    // Case and surrounding blanks do not count, so " no" means no announcement. Any other first
    // line is itself the announcement and is shown even when quiet is set; the rest of the file is
    // not used.
    if (line.trimmed().toUpper() != QLatin1String("NO")) {
      Tell(line);
    } else if (!quiet) {
      Tell(QStringLiteral("There are no announcements at this time."));
    }
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
}

}  // namespace online
