/*
 * Works out where the program's files and folders lie. InitAppFolders fills the folder fields of
 * the shared state, and AppFilePath and AppFolderPath join fixed names to those fields at each
 * call. In normal mode the fields come from GetSpecialFolder, which shows the error that
 * FindSpecialFolder only returns; in local mode they are plain sub-folders of the program folder.
 * InitAppFolders has to run first: with the fields still empty, JoinPath gives bare file names,
 * which the system takes relative to the current folder.
 */
#include "core/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>
#include <system_error>

#include "core/feedback.h"
#include "core/services.h"
#include "core/state.h"

namespace core {
namespace {

// These three texts are folder names on the disk, so changing one makes the program look in a new,
// empty folder instead of the one holding the user's data.
const QString kMaker = QStringLiteral("Quillmark");
const QString kProduct = QStringLiteral("Brackora Pro");
const QString kSchedulerProduct = QStringLiteral("Brackora Scheduler");

// Where each special folder lies on this system; "" when there is none.
QString SystemSpecialFolder(int csidl) {
  switch (csidl) {
    case CSIDL_PERSONAL:
      return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case CSIDL_MYPICTURES:
      return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The generic data location carries no application name; FindSpecialFolder adds the maker,
    // product and year folders itself.
    case CSIDL_APPDATA:
      return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    case CSIDL_COMMON_APPDATA:
      // All users share the data installed beside the program.
      return QDir::cleanPath(state().ProgramFolder + QStringLiteral("/../share"));
    case CSIDL_WINDOWS:
      // Old INI files of earlier versions are looked for in the user's config folder.
      return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    case CSIDL_SYSTEM:
      return QStringLiteral("/usr/lib");
    default:
      return {};
  }
}

// Makes one level only, because mkdir needs an existing parent, so callers go from the top folder
// down. A plain file of the same name counts as a failure. *error is written only when the result
// is false.
bool MakeFolderChecked(const QString& path, QString* error) {
  QFileInfo info(path);
  if (info.isDir()) return true;
  // Another of the programs starting at the same moment may make it first.
  if (QDir().mkdir(path) || QFileInfo(path).isDir()) return true;
  *error = QStringLiteral("Path/File access error (") + path + QLatin1Char(')');
  return false;
}

}  // namespace

QString DefaultProgramFolder() {
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
  // Without an application object the path comes from the system's link to the running program.
  // Taking sections 0 to -2 drops the file name: "/opt/bk/bin/prog" gives "/opt/bk/bin".
  return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

// The error_code overload reports a missing or unreadable path through error instead of throwing,
// so such a path simply gives false.
bool IsSameFile(const QString& a, const QString& b) {
  std::error_code error;
  return std::filesystem::equivalent(std::filesystem::path(QFile::encodeName(a).toStdString()),
                                     std::filesystem::path(QFile::encodeName(b).toStdString()), error) &&
         !error;
}

// An empty folder gives the name alone, since a "/" in front would point it at the root of the
// file system. A folder that already ends in either separator gets no second one.
QString JoinPath(const QString& folder, const QString& name) {
  if (folder.isEmpty()) return name;
  if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))) return folder + name;
  return folder + QLatin1Char('/') + name;
}

// Separators are replaced before the dots: "a/../b" first becomes "a_.._b" and then "a___b".
// Single dots stay, so "pool.bk" comes back unchanged. Different texts can end up as the same
// name.
QString SafeFileComponent(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32 || c.unicode() == 127) c = QLatin1Char('_');
  }
  while (out.contains(QStringLiteral(".."))) out.replace(QStringLiteral(".."), QStringLiteral("_"));
  return out;
}

// For folders the caller can do without: a failure is neither reported nor returned.
void MakeFolder(const QString& path) {
  QString ignored;
  MakeFolderChecked(path, &ignored);
}

// There are two kinds of failure. When the system folder is unknown or missing, the result is
// fallback and *status stays Ok; when a product folder cannot be made, the result is fallback and
// *status holds error 75. The create flag covers the system folder only; the product folders are
// made whenever withProductFolders is set.
QString FindSpecialFolder(int csidl, bool withProductFolders, bool schedulerProduct, bool create,
                          const QString& fallback, Status* status) {
  *status = Status::Ok();
  QString path = SystemSpecialFolder(csidl);
  if (path.isEmpty()) return fallback;
  if (create && !QFileInfo(path).isDir() && !QDir().mkpath(path)) return fallback;
  if (!QFileInfo(path).isDir()) return fallback;
  if (!withProductFolders) return path;

  const QString product = schedulerProduct ? kSchedulerProduct : kProduct;
  const QString maker = JoinPath(path, kMaker);
  // The folders nest as maker, product, year, so each version keeps its data apart, and the
  // scheduler's folder lies beside the main product's under the same maker.
  const QString productFolder = JoinPath(maker, product);
  const QString version = JoinPath(productFolder, kVersionYear);
  QString error;
  // The order matters, as each folder is the parent of the next. The && stops at the first
  // failure, so error names the folder that was refused.
  const bool ok = MakeFolderChecked(maker, &error) && MakeFolderChecked(productFolder, &error) &&
                  MakeFolderChecked(version, &error);
  // The remote sub-folder is wanted only when a remote program is copied there; a folder
  // we may not write in (an installed shared folder) keeps its data all the same.
  if (ok && !schedulerProduct) MakeFolder(JoinPath(version, QStringLiteral("remote")));
  if (!ok) {
    *status = Status::Error(75, error);
    return fallback;
  }
  return version;
}

// The program folder serves as fallback, so state().ProgramFolder must be set before the first
// call. A missing system folder is replaced by it without a message; only a refused product folder
// is shown.
QString GetSpecialFolder(int csidl, bool withProductFolders, bool schedulerProduct, bool create) {
  Status status;
  const QString path =
      FindSpecialFolder(csidl, withProductFolders, schedulerProduct, create, state().ProgramFolder, &status);
  if (!status.ok()) ShowError(QStringLiteral("Error trying to get Windows folder.\n\n") + ErrorTail(status));
  return path;
}

void InitAppFolders() {
  State& s = state();
  // This comes first because the local folders are built from the program folder and the special
  // folders fall back to it. A value set beforehand is kept.
  if (s.ProgramFolder.isEmpty()) s.ProgramFolder = DefaultProgramFolder();
  // Local mode keeps the data below the program folder and lets the scheduler share the user data
  // folder. These folders are only named here, not made.
  if (s.LocalMode) {
    s.MyDocumentsFolder = JoinPath(s.ProgramFolder, QStringLiteral("MyDocuments"));
    s.MyPicturesFolder = JoinPath(s.ProgramFolder, QStringLiteral("MyPictures"));
    s.UserDataFolder = JoinPath(s.ProgramFolder, QStringLiteral("UserAppData"));
    s.SharedDataFolder = JoinPath(s.ProgramFolder, QStringLiteral("SharedAppData"));
    s.ScheduleDataFolder = s.UserDataFolder;
  } else {
    s.MyDocumentsFolder = GetSpecialFolder(CSIDL_PERSONAL, false, false, true);
    s.MyPicturesFolder = GetSpecialFolder(CSIDL_MYPICTURES, false, false, true);
    s.UserDataFolder = GetSpecialFolder(CSIDL_APPDATA, true, false, true);
    s.SharedDataFolder = GetSpecialFolder(CSIDL_COMMON_APPDATA, true, false, true);
    // The third argument selects the scheduler's own product folder, so its files lie apart from
    // UserDataFolder in this mode.
    s.ScheduleDataFolder = GetSpecialFolder(CSIDL_APPDATA, true, true, true);
  }
  s.WindowsFolder = GetSpecialFolder(CSIDL_WINDOWS, false, false, true);
  s.SystemFolder = GetSpecialFolder(CSIDL_SYSTEM, false, false, true);
}

// The base folder decides who sees a file: user and schedule files belong to one user, shared
// files to all users, and program files lie beside the executable. Nothing is checked or created
// here, so a returned path may not exist. An index without a case gives "".
QString AppFilePath(int index) {
  const State& s = state();
  const auto user = [&](const QString& name) { return JoinPath(s.UserDataFolder, name); };
  const auto shared = [&](const QString& name) { return JoinPath(s.SharedDataFolder, name); };
  const auto program = [&](const QString& name) { return JoinPath(s.ProgramFolder, name); };
  const auto schedule = [&](const QString& name) { return JoinPath(s.ScheduleDataFolder, name); };
  switch (index) {
    case FILE_MAIL_MESSAGE: return user(QStringLiteral("mailmessage.txt"));
    case FILE_TEMP_FTP: return user(QStringLiteral("tempftp.dat"));
    case FILE_SCHEDULE_ERRORS: return schedule(QStringLiteral("scheduleerr.txt"));
    case FILE_TEMPLATES: return shared(QStringLiteral("template.dat"));
    case FILE_ERROR_PAGE: return user(QStringLiteral("bk_error.html"));
    // The dot at the end belongs to the file name.
    case FILE_TEMPLATES_BACKUP: return shared(QStringLiteral("template.dat_backup."));
    case FILE_MAIL_REMOTE_POOL: return user(QStringLiteral("mypool.bkr"));
    case FILE_ADMIN_FTP: return program(QStringLiteral("adminftp.txt"));
    case FILE_MAIL_POOL: return user(QStringLiteral("mypool.bk"));
    case FILE_REMOTE_SETUP: return program(QStringLiteral("remote/bkrsetup.zip"));
    case FILE_REMOTE_POOL: return user(QStringLiteral("remote/tourney.bkr"));
    case FILE_REMOTE_ENTRY_PAGE:
      // Name and extension are read from the pool at each call, so the path changes with them;
      // keep no copy of it. Both are trimmed because blanks around them would become part of the
      // file name.
      return user(QStringLiteral("remote/") + PoolValue(QStringLiteral("TourneyEntryFile")).trimmed() +
                  PoolValue(QStringLiteral("HTMLExtension")).trimmed());
    case FILE_REPORT_PDF: return user(QStringLiteral("report.pdf"));
    case FILE_CUSTOM_WEB_SITES: return user(QStringLiteral("websites.dat"));
    case FILE_HISTORY: {
      // The hook may be unset. The name is then empty and the path ends at "history/", so it names
      // the folder and not a file.
      const QString name = services().TemplateHistoryFileName ? services().TemplateHistoryFileName() : QString();
      return shared(QStringLiteral("history/") + name.trimmed());
    }
    case FILE_DEBUG_LOG: return user(QStringLiteral("debug.txt"));
    case FILE_SMTP_LOG: return user(QStringLiteral("SMTPLog.txt"));
    case FILE_SCHEDULE: return schedule(QStringLiteral("schedule.dat"));
    case FILE_PERL_DBI: return shared(QStringLiteral("scripts/perldbi.txt"));
    case FILE_SCHEDULER_CHECK: return schedule(QStringLiteral("amirunning.dat"));
    case FILE_SCHEDULER_PROGRAM: return program(QStringLiteral("bks2013"));
    case FILE_FAST_SPLASH: return user(QStringLiteral("splash.fast"));
    case FILE_HELP: return shared(QStringLiteral("help/index.html"));
    case FILE_SUMMARY_BITMAP: return user(QStringLiteral("summary.bmp"));
    case FILE_REMOTE_PROGRAM: return program(QStringLiteral("remote/bkremote"));
    case FILE_COPY_ANIMATION: return program(QStringLiteral("filecopy.avi"));
    case FILE_POOL_ORGANIZER: return user(QStringLiteral("folders.dat"));
    case FILE_TEMP_HOLD: return user(QStringLiteral("temphold.tmp"));
    case FILE_DB_ADDON: return user(QStringLiteral("dbaddon.txt"));
    case FILE_TEMP_ENTRIES: return user(QStringLiteral("tempentries.bkw"));
    case FILE_EMAIL_LIST: return user(QStringLiteral("email.dat"));
    case FILE_IMPORT_LIST: return user(QStringLiteral("importlist.txt"));
    case FILE_HOSTED_ZIP: return user(QStringLiteral("myQuillmark.zip"));
    case FILE_UNZIP_MODE: return shared(QStringLiteral("unzipmode.txt"));
    case FILE_DATABASE_DEFINITION: return shared(QStringLiteral("db/database.txt"));
    case FILE_FTP_TRANSFER_TYPES: return shared(QStringLiteral("ftptransfer.dat"));
    case FILE_UPLOAD_ANIMATION: return program(QStringLiteral("upload.avi"));
    case FILE_SPELL_DICTIONARY: return shared(QStringLiteral("spell.dct"));
    case FILE_CUSTOM_DICTIONARY: return user(QStringLiteral("custom.dct"));
    default: return {};
  }
}

// The paths end in "/" so that a file name can be appended directly. FOLDER_TEMP is the exception
// and comes without one, so add names to it with JoinPath. An unknown index gives "".
QString AppFolderPath(int index) {
  const State& s = state();
  const auto shared = [&](const QString& name) { return JoinPath(s.SharedDataFolder, name) + QLatin1Char('/'); };
  switch (index) {
    case FOLDER_IMAGES: return shared(QStringLiteral("images"));
    case FOLDER_TEAMS: return shared(QStringLiteral("teams"));
    case FOLDER_REMOTE_PROGRAM: return JoinPath(s.ProgramFolder, QStringLiteral("remote")) + QLatin1Char('/');
    case FOLDER_SHARED: return s.SharedDataFolder + QLatin1Char('/');
    case FOLDER_CURSORS: return shared(QStringLiteral("cursors"));
    case FOLDER_TEMP: return JoinPath(s.UserDataFolder, QStringLiteral("temp"));
    case FOLDER_SCRIPTS: return shared(QStringLiteral("scripts"));
    case FOLDER_DB: return shared(QStringLiteral("db"));
    case FOLDER_SAMPLES: return shared(QStringLiteral("samples"));
    default: return {};
  }
}

}  // namespace core
