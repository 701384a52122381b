/*
 * Decides whether freshly made output is uploaded, gathers the files that belong with it, and
 * sends them to the pool's own FTP server or to the hosted service. Requests arrive through the
 * hooks set by InstallPublishingServices and meet in OfferFtpUpload, which reads what to send from
 * reports::state(), builds a list of paths and masks joined by "|", and passes it to
 * UploadWebFiles. The hosted route logs in, may pack the list into one zip, transfers and logs
 * out. Zip input and result travel through online::state(), so its flags must be set in order. The
 * pool's bypass marks name reports to leave out.
 */
#include "online/publish.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <optional>
#include <utility>

#include "core/account.h"
#include "core/feedback.h"
#include "core/log.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shell.h"
#include "core/state.h"
#include "core/services.h"
#include "core/text.h"
#include "online/account.h"
#include "online/downloads.h"
#include "online/ftp.h"
#include "online/replies.h"
#include "online/request.h"
#include "online/state.h"
#include "online/transport.h"
#include "platform/zipwriter.h"
#include "pool/state.h"
#include "reports/services.h"
#include "reports/state.h"
#include "setup/tournamenttype.h"

namespace online {
namespace {

const QString kCrLf2 = QStringLiteral("\r\n\r\n");
const QString kPrepareFailed = QStringLiteral("An error has occurred trying to prepare your file(s) for uploading.");

// The base-name members of the reports in FTPBypass order (positions 1 to 17).
constexpr const char16_t* kBypassMembers[17] = {
    u"TourneyPickSheetFile",  u"CurrentStandingsFile",   u"ProjectedStandingsFile", u"ConfigurableStandingsFile",
    u"PlayerListFile",        u"PlayerPickSheetFile",    u"TourneyResultsFile",     u"ChampionsSummaryFile",
    u"ScenariosFile",         u"TournamentHistoryFile",  u"TournamentSummaryFile",  u"PlayerSummaryFile",
    u"PlayerScenariosFile",   u"TournamentRulesFile",    u"TournamentPrizesFile",   u"TournamentNewsFile",
    u"SeasonStandingsFile",
};

QString SetupText(const char16_t* member) { return pool::state().Setup.Text(member).trimmed(); }
QString ReportText(const char16_t* member) { return pool::state().Report.Text(member).trimmed(); }
bool Hosted() { return SetupText(u"FTPBKHoster") == QLatin1String("Y"); }
QString Setting(const char* name) { return core::AppSettings().Value(QString::fromLatin1(name)); }


// The folder part of a path, up to and including its last separator.
QString FolderOf(const QString& path) {
  // Both kinds of separator count. Without one, lastIndexOf gives -1 and left(0) an empty folder,
  // which OfferFtpUpload tests before it looks for bypassed files.
  const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
  return path.left(cut + 1);
}
// The text after the last separator; "" when there is none.
QString NameAfterSeparator(const QString& path) {
  const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
  return cut < 0 ? QString() : path.mid(cut + 1);
}

// The status bar's text, also logged in a scheduled run (where no one sees the bar).
void ShowStatus(const QString& text) {
  core::SetStatusPanel(1, text);
  if (core::IsUnattended()) core::WriteLog(core::LOG_SCHEDULE, text);
}

// The server and folder of an upload: "host:port" and ", folder name" when there is one.
QString UploadPlace(const QString& host, const QString& folder) {
  // The cast shows a port held as a negative 16-bit number by its unsigned value: -15536 becomes
  // 50000.
  QString place = QStringLiteral("%1:%2").arg(host.trimmed()).arg(quint16(pool::state().Setup.Int(u"FTPPort")));
  if (!folder.trimmed().isEmpty()) place += QStringLiteral(", folder ") + folder.trimmed();
  return place;
}

// Where the last upload's files went: no browser may open to show it.
void TellUploaded(const QString& host, const QString& folder) {
  const int n = state().UploadedFiles;
  ShowStatus(QStringLiteral("%1 file%2 uploaded to ").arg(n).arg(n == 1 ? "" : "s") + UploadPlace(host, folder) +
             QLatin1Char('.'));
}

// The status bar no longer tells of an earlier upload once one failed.
void TellUploadFailed(const QString& folder) {
  QString place = Hosted() ? core::kHostedSiteName : UploadPlace(SetupText(u"FTPHostName"), folder);
  // Closes the folder phrase inside the sentence, as in "The upload to host:21, folder pool,
  // failed."
  if (!Hosted() && !folder.trimmed().isEmpty()) place += QLatin1Char(',');
  ShowStatus(QStringLiteral("The upload to ") + place + QStringLiteral(" failed."));
}

// The "applies to" flag of the output, or nothing for a mode without one.
std::optional<QString> AppliesTo(const reports::State& r) {
  // A web site build is tested first because it has its own flag, whatever the output mode says.
  // An empty optional means the mode has no flag at all, which UploadWanted treats differently
  // from a flag that is blank.
  if (r.WebSiteBuild) return SetupText(u"FTPWebSite");
  switch (r.ReportOutputMode) {
    case 1:
    case 4: return SetupText(u"FTPWebReports");
    case 2: return SetupText(u"FTPExportFiles");
    case 7: return SetupText(u"FTPPDFReports");
    case 99:
    case 100: return SetupText(u"FTPWebDeploy");
    default: return std::nullopt;
  }
}

// The question of FTPPrompt 1; "" when the output is not asked about.
QString UploadQuestion(const reports::State& r) {
  const QString t = r.ReportTitle;
  if (r.WebSiteBuild) {
    return QStringLiteral("The web site has been created.  Would you like to FTP upload the ") + t +
           QStringLiteral(" web site?");
  }
  switch (r.ReportOutputMode) {
    case 1:
    case 2:
    case 4:
    case 7:
      return QStringLiteral("The report has been created.  Would you like to FTP upload the ") + t +
             QStringLiteral(" report?");
    case 99:
      return QStringLiteral("The entry page has been created.  Would you like to FTP upload the ") + t +
             QStringLiteral(" entry page?");
    default: return QString();
  }
}

// Step 1: whether the upload goes on at all.
bool UploadWanted(bool force) {
  const reports::State& r = reports::state();
  const pool::SetupRecord& s = pool::state().Setup;
  // Outside a normal run ScheduleFTP alone decides: FTPPrompt and the applies-to flags are not
  // read, and no question can hold up the run.
  if (core::state().RunMode != core::RUN_NORMAL) return s.Text(u"ScheduleFTP").trimmed() == QLatin1String("Y");
  const int prompt = s.Int(u"FTPPrompt");
  // FTPPrompt 0 turns uploading off before force is looked at, so force does not override it.
  if (prompt == 0) return false;
  const std::optional<QString> applies = AppliesTo(r);
  // Force lets a mode without a flag go on, such as the mode 0 that OfferFileUpload sets; without
  // force the same mode is reported as an invalid destination.
  if (!applies && !force) {
    core::ShowError(QStringLiteral("An invalid report destination of ") + QString::number(r.ReportOutputMode) +
                    QStringLiteral(" was encountered during the FTP process."));
    return false;
  }
  if (applies && *applies == QLatin1String("N")) return false;
  if (prompt != 1) return true;
  const QString question = UploadQuestion(r);
  // No question text means there is nothing to ask, so the upload goes on. Script output (mode
  // 100) outside a site build takes this way.
  if (question.isEmpty()) return true;
  core::SetMousePointer(core::POINTER_DEFAULT);
  const int answer =
      core::AskQuestion(question, core::MB_YESNO + core::MB_ICONQUESTION, QStringLiteral("FTP Upload"), 0);
  core::SetMousePointer(core::POINTER_HOURGLASS);
  return answer == core::IDYES;
}

// Step 7: whether the supporting images go with this upload; sets what the images rule
// changes. *firstTime: FTPImagesUploaded was set here (undone when the upload fails).
bool WithImages(int mode, const QString& remoteFolder, bool* firstTime) {
  reports::State& r = reports::state();
  pool::State& p = pool::state();
  if (mode == 100) {
    // Scripts need the images only when an earlier upload of this run put them in a different
    // folder. Pages sent to "web" with scripts going to "cgi" send them again; with equal folders
    // they are already there.
    return r.ImagesUploadedThisRun && r.ImagesUploadFolder.trimmed() != remoteFolder.trimmed();
  }
  switch (p.Setup.Int(u"FTPUploadImages")) {
    case 0:
      // Images go up once per pool: only an "N" lets them through, and the flag turns to "Y"
      // before the transfer has run. That is why the caller is told through firstTime and puts "N"
      // back when the upload fails.
      if (p.Setup.Text(u"FTPImagesUploaded").trimmed() != QLatin1String("N")) return false;
      p.Setup.SetText(u"FTPImagesUploaded", QStringLiteral("Y"));
      p.PoolChanged = QStringLiteral("Y");
      *firstTime = true;
      return true;
    case 1: return true;
    case 3:
      return core::AskQuestion(QStringLiteral("Would you like to FTP upload the supporting images?"),
                               core::MB_YESNO + core::MB_ICONQUESTION, QStringLiteral("FTP Supporting Images"),
                               0) == core::IDYES;
    default: return false;
  }
}

// The settings an upload needs; false after saying which one is missing.
bool UploadSettingsComplete() {
  const QString ftpAdvice = QStringLiteral("Please go to the FTP Manager and enter your FTP connection information.");
  const QString accountAdvice = QStringLiteral("Please go to the ") + core::kHostedSiteName +
                                QStringLiteral(" (under the Web menu) and enter your account information.");
  QString missing;
  QString advice = ftpAdvice;
  // The checks form a chain, so the user hears of one missing setting at a time, the first in this
  // order. A hosted pool is checked for the account's address and password instead, because its
  // server details come from HostLogin.
  if (!Hosted()) {
    if (SetupText(u"FTPHostName").isEmpty()) {
      missing = QStringLiteral("FTP Host Name has not been configured.");
    } else if (SetupText(u"FTPUserName").isEmpty()) {
      missing = QStringLiteral("FTP User Name has not been configured.");
    } else if (SetupText(u"FTPPassword").isEmpty()) {
      missing = QStringLiteral("FTP Password has not been configured.");
    }
  } else {
    advice = accountAdvice;
    if (core::GetAccountUserName().trimmed().isEmpty()) {
      missing = QStringLiteral("Your ") + core::kHostedSiteName + QStringLiteral(" Email address has not been configured.");
    } else if (core::GetAccountPassword().trimmed().isEmpty()) {
      missing = QStringLiteral("Your ") + core::kHostedSiteName + QStringLiteral(" password has not been configured.");
    }
  }
  if (missing.isEmpty()) return true;
  Tell(missing + core::kTwoBreaks + advice);
  return false;
}

// Op 5 with the pool's transfer mode, which the transport may change and hands back.
QString SendFiles(const QString& caption, const QString& remoteFolder, const QString& files, const QString& remoteName,
                  const QString& user, const QString& password, const QString& host, const QStringList& excluded) {
  pool::SetupRecord& s = pool::state().Setup;
  // The mode is passed as a local copy that the request may change, and it is written back
  // whatever the reply says, before the caller looks at the reply.
  QString mode = s.Text(u"FTPUploadType").trimmed();
  const QString reply =
      InternetRequest(OP_FTP_UPLOAD_MANY, false, caption, remoteFolder.trimmed(), QString(), mode, files, remoteName,
                      s.Int(u"FTPChunkSize"), 0, user.trimmed(), password.trimmed(), host.trimmed(), excluded);
  s.SetText(u"FTPUploadType", mode);
  return reply;
}

// The hosted upload: login, the package (or the files), logout with the unzip.
bool UploadToHost(QString& files, const QString& statusTitle, const QStringList& excluded) {
  pool::State& p = pool::state();
  // An extension other than .htm, in upper or lower case, stops the upload before the login. The
  // setting is corrected on the way out, so the next try passes this check.
  if (p.Report.Text(u"HTMLExtension").trimmed().toUpper() != QLatin1String(".HTM")) {
    Tell(QStringLiteral("Your HTML file extensions must be set to '.htm' only.") + core::kTwoBreaks +
         QStringLiteral("This setting has now been reset so please try again."));
    p.Report.SetText(u"HTMLExtension", QStringLiteral(".htm"));
    return false;
  }
  const QString email = core::GetAccountUserName().trimmed();
  const QString password = core::GetAccountPassword().trimmed();
  HostedUpload login;
  // The login fills in the folder, user, password and host that the transfer below uses. The
  // pool's own FTP settings play no part here except transfer mode and chunk size.
  if (!HostLogin(email, password, 2, &login)) return false;
  State& s = state();
  // files is the caller's own list and is swapped for the package path during the transfer. The
  // copy puts it back, so the caller never sees the package.
  const QString kept = files;
  QString remoteName;
  if (Setting("Zip Files") == QLatin1String("Y")) {
    // ZipFileList carries the masks in and, on success, the path of the finished package out. The
    // cancel request is cleared here because ZipUploadFiles only reads it, and a leftover one
    // would stop the new package at its first progress call.
    s.ZipFileList = files;
    s.ZipExcluded = excluded;
    s.ZipCancelRequested = false;
    // A silent scheduled run, or a program without a zip window, packs directly. Either way the
    // result is read from ZipSucceeded, so the window must leave it set just as ZipUploadFiles
    // does.
    if (core::state().RunMode == core::RUN_SCHEDULE_SILENT || !windows().ShowZip) {
      ZipUploadFiles();
    } else {
      windows().ShowZip();
    }
    if (!s.ZipSucceeded) return false;
    files = s.ZipFileList;
    remoteName = s.HostedZipName;
  }
  const QString reply =
      SendFiles(statusTitle, login.Folder, files, remoteName, login.User, login.Password, login.Host, excluded);
  files = kept;
  if (CheckReplyCode(reply, false) != RC_OK) return false;
  // Comes after the transfer, since the logout has the server unpack what was sent. A failed
  // logout therefore counts as a failed upload, even though the files arrived.
  if (!HostLogout(email, password, login.Folder.trimmed())) return false;
  TellUploaded(login.Host, login.Folder);
  return true;
}

}  // namespace

bool OfferFtpUpload(bool force) {
  reports::State& r = reports::state();
  pool::State& p = pool::state();
  r.ReportTitle = r.ReportTitle.trimmed();
  // FtpFilesOnly skips the whole decision, including the FTPPrompt setting and the question.
  if (!r.FtpFilesOnly && !UploadWanted(force)) return false;
  const int mode = r.ReportOutputMode;
  if (mode == 100 && Hosted()) {
    Tell(QStringLiteral("You cannot upload script files using the ") + core::kProgramTitle +
         QStringLiteral(" hosting solution.") + kCrLf2 +
         QStringLiteral("You will need to use either Simple or Basic web deployment for this feature."));
    return false;
  }
  const QString remoteFolder = mode == 100 ? SetupText(u"FTPRemoteScriptDir") : SetupText(u"FTPRemoteDir");
  const QString uploadPath = r.UploadFileSpec;
  // The style sheets and the search for bypassed files use the folder of the output itself, so the
  // sheets must lie beside the pages.
  const QString folder = FolderOf(uploadPath);
  QString list = uploadPath;
  const int css = p.Report.Int(u"CSSStyle");
  if (css == 2) {
    list += QLatin1Char('|') + folder + QStringLiteral("brackora.css");
    list += QLatin1Char('|') + folder + QStringLiteral("tournamententry.css");
  } else if (css == 3) {
    list += QLatin1Char('|') + folder + NameAfterSeparator(ReportText(u"CSSFile"));
  }
  const QString extension = ReportText(u"HTMLExtension");
  // The printable copy has the page's path with the extension exchanged: "out/list.htm" adds
  // "out/list.pdf". The test for an empty extension matters, because QString::replace with an
  // empty search text would insert ".pdf" around every character.
  if ((mode == 1 || mode == 4) && ReportText(u"WebPrintable") == QLatin1String("Y") && !extension.isEmpty()) {
    list += QLatin1Char('|') + QString(uploadPath).replace(extension, QStringLiteral(".pdf"));
  }
  bool firstImages = false;
  // WithImages stands last because it may ask the user and change the pool's flag, which must not
  // happen for a mode that takes no images.
  if ((mode == 1 || mode == 4 || mode == 99 || mode == 100) && WithImages(mode, remoteFolder, &firstImages)) {
    list += QLatin1Char('|') + core::AppFolderPath(core::FOLDER_IMAGES) + QStringLiteral("*.*");
    r.ImagesUploadFolder = remoteFolder;
    r.ImagesUploadedThisRun = true;
  }
  // Without a folder the search mask would be a bare "*.*" and pick up files of the current
  // directory, so nothing is looked up then.
  QStringList bypassed = folder.isEmpty() ? QStringList() : FtpBypassedFiles(folder, p);
  bypassed += r.UploadLeftOut;
  const bool ok = UploadWebFiles(list, QStringLiteral("Uploading ") + r.ReportTitle, remoteFolder, false, bypassed);
  // A package the user cancelled is not a failure to report, so it returns true without a message.
  // True therefore does not prove that files were sent.
  if (ok || state().ZipCancelled) return true;
  if (firstImages) p.Setup.SetText(u"FTPImagesUploaded", QStringLiteral("N"));
  TellUploadFailed(remoteFolder);
  Tell(QStringLiteral("Your FTP file upload did not complete successfully."));
  return false;
}

bool OfferReportUpload(int kind) {
  reports::State& r = reports::state();
  // Exports and PDFs are single files at a path the user chose, so that path becomes the upload.
  // For other modes UploadFileSpec must already be set by whoever made the pages.
  if (r.ReportOutputMode == reports::OUTPUT_EXPORT || r.ReportOutputMode == reports::OUTPUT_PDF) {
    r.UploadFileSpec = r.ChosenFilePath.trimmed();
  }
  return OfferFtpUpload(kind != 0);
}

bool OfferFileUpload(const QString& title, const QString& path, bool always) {
  reports::State& r = reports::state();
  // OfferFtpUpload takes its input from the shared report state, so each value is swapped for this
  // one file's and put back after the call. A new way out of this function must restore them too,
  // or the next report would be uploaded under this title and path.
  const int mode = std::exchange(r.ReportOutputMode, 0);
  const QString reportTitle = std::exchange(r.ReportTitle, title);
  const QString uploadMask = std::exchange(r.UploadFileSpec, path);
  const bool site = std::exchange(r.WebSiteBuild, false);
  const bool filesOnly = std::exchange(r.FtpFilesOnly, false);
  const QStringList leftOut = std::exchange(r.UploadLeftOut, {});
  // No output mode: the file goes up without the pages' style sheets, copies and images.
  const bool uploaded = OfferFtpUpload(always);
  r.UploadLeftOut = leftOut;
  r.ReportOutputMode = mode;
  r.ReportTitle = reportTitle;
  r.UploadFileSpec = uploadMask;
  r.WebSiteBuild = site;
  r.FtpFilesOnly = filesOnly;
  return uploaded;
}

void InstallPublishingServices() {
  // The report, core and setup code reach the upload through these pointers and so need not depend
  // on this code. They lead here only once this has run.
  reports::runHooks().OfferFtpUpload = &OfferReportUpload;
  core::services().OfferFtpUpload = &OfferFileUpload;
  core::services().DownloadFromSite = &DownloadFromSite;
  setup::tournamentTypeServices().CheckTemplateConfig = [] { return CheckTemplateConfig(false); };
}

// files must be a variable of the caller, because the hosted route changes it for a while.
// remoteFolder is used only for the pool's own server; the hosted route takes the folder from its
// login.
bool UploadWebFiles(QString& files, const QString& statusTitle, const QString& remoteFolder, bool quietWhenMissing,
                    const QStringList& excluded) {
  if (!UploadSettingsComplete()) return false;
  const QString first = files.section(QLatin1Char('|'), 0, 0);
  // Only the first entry, the output itself, has to exist. Style sheets, copies and images later
  // in the list are not checked here.
  if (MatchingFiles(first).isEmpty()) {
    if (quietWhenMissing) return true;
    Tell(QStringLiteral("Local file or folder does not exist.") + core::kTwoBreaks + first.trimmed());
    return false;
  }
  // Cleared before the transfer, so that a package cancelled earlier does not make OfferFtpUpload
  // take a failure of this transfer for a cancel.
  state().ZipCancelled = false;
  if (Hosted()) return UploadToHost(files, statusTitle, excluded);
  const pool::SetupRecord& s = pool::state().Setup;
  const QString reply = SendFiles(statusTitle, remoteFolder, files, QString(), s.Text(u"FTPUserName"),
                                  s.Text(u"FTPPassword"), s.Text(u"FTPHostName"), excluded);
  if (CheckReplyCode(reply, false) != RC_OK) return false;
  TellUploaded(s.Text(u"FTPHostName"), remoteFolder);
  return true;
}

QStringList FtpBypassNames(const pool::State& pool) {
  const QString marks = pool.Report.Text(u"FTPBypass");
  QStringList names;
  for (int i = 0; i < 17; ++i) {
    if (marks.mid(i, 1) == QLatin1String("Y")) names << pool.Setup.Text(kBypassMembers[i]).trimmed();
  }
  QStringList parts;
  // One base-name setting may itself hold several names with semicolons between them, so the names
  // are joined and split again: "Stand;Proj" and "Rules" become "stand", "proj" and "rules".
  for (const QString& name : names.join(QLatin1Char(';')).split(QLatin1Char(';'))) {
    // An empty name would be found in every file name.
    if (!name.isEmpty()) parts << name.toLower();
  }
  return parts;
}

QStringList FtpBypassedFiles(const QString& folder, const pool::State& pool) {
  const QStringList names = FtpBypassNames(pool);
  QStringList files;
  if (names.isEmpty()) return files;
  for (const QString& path : MatchingFiles(folder + QStringLiteral("*.*"))) {
    const QString file = QFileInfo(path).fileName().trimmed().toLower();
    for (const QString& name : names) {
      // The name may stand anywhere in the file name: "stand" leaves out both "standings.htm" and
      // "mystand2.pdf". Both sides are in lower case, so case does not matter, and the break lists
      // a file once even if several names fit.
      if (file.contains(name)) {
        files << path;
        break;
      }
    }
  }
  return files;
}

std::array<QString, 17> FtpBypassTitles(const pool::State& pool) {
  std::array<QString, 17> titles;
  // Array index 0 holds Report1Title and index 16 Report17Title.
  for (int i = 0; i < 17; ++i) titles[size_t(i)] = pool.Report.Text(QStringLiteral("Report%1Title").arg(i + 1)).trimmed();
  return titles;
}

std::array<bool, 17> FtpBypassMarks(const pool::State& pool) {
  const QString marks = pool.Report.Text(u"FTPBypass");
  std::array<bool, 17> on{};
  // Past the end of a short or blank text mid() is empty, so a missing mark reads as off, like
  // every letter but "Y".
  for (int i = 0; i < 17; ++i) on[size_t(i)] = marks.mid(i, 1) == QLatin1String("Y");
  return on;
}

void StoreFtpBypass(const std::array<bool, 17>& marks, pool::State& pool) {
  QString text;
  for (bool on : marks) text += on ? QLatin1Char('Y') : QLatin1Char('N');
  // The seventeen letters are filled up with three blanks to a width of 20. The letter's position
  // is the only link to its report, so the order must stay that of kBypassMembers.
  pool.Report.SetText(u"FTPBypass", text.leftJustified(20, QLatin1Char(' ')));
  pool.PoolChanged = QStringLiteral("Y");
}

void ZipUploadFiles(const std::function<void()>& processEvents) {
  State& s = state();
  // Starts as failed and turns true only when the package is complete, so a cancel or an error
  // needs no reset of its own.
  s.ZipSucceeded = false;
  ShowStatus(kZipStatusText);
  const QString hoster = SetupText(u"FTPBKHoster");
  QSet<QString> excluded;
  // Both the excluded paths and the found ones go through ComparablePath, so that the same file is
  // compared in the same form.
  for (const QString& path : s.ZipExcluded) excluded.insert(ComparablePath(path));
  QList<platform::ZipFileEntry> entries;
  for (const QString& mask : s.ZipFileList.split(QLatin1Char('|'))) {
    if (mask.trimmed().isEmpty()) continue;
    // A whole folder goes in as it is.
    const bool whole = mask.endsWith(QLatin1String("*.*"));
    for (const QString& path : MatchingFiles(mask)) {
      const QString name = QFileInfo(path).fileName();
      // These tests apply to single files and narrower masks; a mask ending in "*.*", such as the
      // images folder, skips them, the exclusion list included.
      if (!whole) {
        if (core::FileAttributes(path) == 1) continue;
        // With the hosting flag "Y", names containing ".html" stay out: "index.html" is skipped
        // and "index.htm" goes in. With "N" this test drops nothing, and with another value it
        // drops every file that reaches it.
        if (hoster != QLatin1String("N") && (name.contains(QLatin1String(".html")) || hoster != QLatin1String("Y"))) {
          continue;
        }
        if (excluded.contains(ComparablePath(path))) continue;
      }
      // An entry is named by the bare file name, so files from different folders lie side by side
      // in the package.
      entries.append({name, path});
    }
  }
  const QString package = core::AppFilePath(core::FILE_HOSTED_ZIP);
  // The progress call keeps events running while the package is written, which gives a cancel the
  // chance to set ZipCancelRequested. Returning false then makes the writer stop.
  const platform::ZipOutcome outcome = platform::ZipFiles(package, entries, [&](double) {
    if (processEvents) {
      processEvents();
    } else {
      DoEvents();
    }
    return !s.ZipCancelRequested;
  });
  switch (outcome.Result) {
    case platform::ZipResult::Done:
      s.ZipSucceeded = true;
      // UploadToHost picks up the package path here in place of the masks it put in.
      s.ZipFileList = package;
      core::SetStatusReady();
      return;
    case platform::ZipResult::Aborted:
      // Lets OfferFtpUpload tell a cancel from a failure, as ZipSucceeded is false for both.
      s.ZipCancelled = true;
      break;
    case platform::ZipResult::Failed: {
      QString text = kPrepareFailed + core::kTwoBreaks;
      for (const QString& error : outcome.Errors) text += error + QLatin1Char('\n');
      Tell(text);
      break;
    }
  }
  core::SetStatusReady();
  core::SetMousePointer(core::POINTER_HOURGLASS);
}

}  // namespace online
