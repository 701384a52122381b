#include "online/downloads.h"

#include <QFile>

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
const QString kYear = QStringLiteral("2013");
const QString kTemplateFailed = QStringLiteral(
    "An error has occurred trying to download the template file.  Make sure your computer is connected to the "
    "internet and try again.");

QString Product() { return core::kProgramTitle + QLatin1Char(' ') + kYear; }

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

bool IsWebPage(const QByteArray& bytes) {
  return bytes.startsWith("<HTML>") || bytes.startsWith("<html>") || bytes.startsWith("<!");
}

bool Failed() {
  state().DownloadFailed = true;
  return false;
}

// Keeps the replaced definitions file under its revision numbers, then puts the download
// in its place; either copy that fails leaves template.dat as it was.
bool InstallTemplateFile(int major, int minor) {
  const QString templates = core::AppFilePath(core::FILE_TEMPLATES);
  const QString backup =
      core::AppFilePath(core::FILE_TEMPLATES_BACKUP) + QString::number(major) + QLatin1Char('.') + QString::number(minor);
  core::Status status = core::SafeCopy(templates, backup);
  if (status.ok()) status = core::SafeCopy(core::AppFilePath(core::FILE_TEMP_FTP), templates);
  if (!status.ok()) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    core::ShowError(QStringLiteral("An error occurred trying to install the template configuration file.") + core::kTwoBreaks +
                    core::ErrorTail(status));
    return false;
  }
  setup::LoadPoolTemplate(pool::state());
  return true;
}

// The downloaded definitions file read whole by the template reader; false after saying
// why it is not installed (naming the copies earlier updates kept when the installed file
// does not read either).
bool DownloadReadsWhole() {
  QStringList lines;
  core::Status status = setup::ReadTemplateFileLines(core::AppFilePath(core::FILE_TEMP_FTP), lines);
  if (status.ok()) status = setup::CheckTemplateFileLines(lines);
  if (status.ok()) return true;
  QString text = QStringLiteral("The template configuration file that was just downloaded could not be read, so it "
                                "was not installed and your template file is unchanged.") +
                 core::kTwoBreaks + core::ErrorTail(status);
  QStringList installed;
  const bool installedReads = setup::ReadTemplateFileLines(core::AppFilePath(core::FILE_TEMPLATES), installed).ok() &&
                              setup::CheckTemplateFileLines(installed).ok();
  if (const QString backups = setup::TemplateBackupNote(); !installedReads && !backups.isEmpty()) {
    text += core::kTwoBreaks + QStringLiteral("Your template file (") + setup::kTemplateFileName +
            QStringLiteral(") does not read either.  ") + backups;
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
  Tell(text);
  return false;
}

}  // namespace

QString DownloadPath(const QString& kind, bool* noHomeVariant) {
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
  if (path.isEmpty()) {
    ReportEmptyDownload(kind, core::ErrorTail(core::Status::Error(52, QStringLiteral("Bad file name or number"))));
    return Failed();
  }
  const QString reply = InternetRequest(OP_HTTP_GET, false, Caption(kind), path, QString(), QString(), QString(),
                                        QString(), 1, 1, QString(), QString(), QString());
  if (CheckReplyCode(reply, true) != RC_OK) return Failed();
  const QByteArray bytes = core::ToAnsi(reply);
  const core::Status written = core::WriteFileSafely(temp, [&](QIODevice& out) { return core::WriteAll(out, bytes); });
  if (!written.ok()) {
    ReportEmptyDownload(kind, core::ErrorTail(written));
    return Failed();
  }
  if (IsWebPage(bytes)) {
    // Often the server's own error page: the manager sees it in the browser.
    const QString page = temp + QStringLiteral(".html");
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
  for (const char stop : {'\r', '\n'}) {
    const qsizetype at = bytes.indexOf(stop);
    if (at >= 0) end = std::min(end, at);
  }
  *firstLine = core::FromAnsi(bytes.left(end));
  return true;
}

QString TagValue(const QString& line, const QString& openTag, const QString& closeTag) {
  const qsizetype close = line.indexOf(closeTag);
  if (close < 0) return QStringLiteral("ERROR");
  const qsizetype open = line.indexOf(openTag);
  if (open < 0 || open + openTag.size() > close) return QString();
  return line.mid(open + openTag.size(), close - open - openTag.size());
}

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

void CheckForUpdates(bool quiet) {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  state().DownloadFailed = false;
  DownloadFromSite(QStringLiteral("UPDATE"));
  core::SetStatusReady();
  QString line;
  core::state().StepFailed = QStringLiteral("N");
  if (state().DownloadFailed || !ReadDownloadFile(&line)) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    return;
  }
  const QString version = TagValue(line, QStringLiteral("<VERSION>"), QStringLiteral("</VERSION>"));
  if (version == QLatin1String("ERROR")) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    Tell(QStringLiteral("Unable to retrieve product information."));
    return;
  }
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
  if (year != kYear) {
    Tell(QStringLiteral("Your program version (") + kYear +
         QStringLiteral(") does not match the version of the template file (") + year +
         QStringLiteral(") that was just downloaded."));
  }
  if (v.Year != loaded.FileYear) {
    Tell(QStringLiteral("Your program template version (") + kYear +
         QStringLiteral(") does not match the version of the template file (") + year +
         QStringLiteral(") that was just downloaded."));
  }
  const int m = loaded.RequiredRevision;
  const int n = loaded.FileRevision;
  const QString title = QStringLiteral("Update Available");
  bool installed = false;
  if (v.Major == m && v.Minor == n) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    if (!quiet) Tell(QStringLiteral("You are using the latest version of the template configuration file."));
  } else if (m < v.Major) {
    const QString question = QStringLiteral("There is an updated template configuration file available for your "
                                            "version of ") +
                             Product() + QStringLiteral(" but it requires that you update your software to use it.") +
                             core::kTwoBreaks + QStringLiteral("Would you like to check for the product update now?");
    if (Ask(question, title) == core::IDYES) CheckForUpdates(false);
  } else if (n < v.Minor && DownloadReadsWhole()) {
    const QString question = QStringLiteral("There is an updated template configuration file available for your "
                                            "version of ") +
                             Product() + QLatin1Char('.') + core::kTwoBreaks + QStringLiteral("Would you like to install it now?");
    if (Ask(question, title) == core::IDYES) {
      core::SetMousePointer(core::POINTER_HOURGLASS);
      installed = InstallTemplateFile(m, n);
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
    if (line.trimmed().toUpper() != QLatin1String("NO")) {
      Tell(line);
    } else if (!quiet) {
      Tell(QStringLiteral("There are no announcements at this time."));
    }
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
}

}  // namespace online
