#pragma once
// Every file and folder of the program, found by a small index. The folder variables
// are fixed once at start-up; the paths are computed at every call, so those that hold
// pool data follow the open pool.
#include <QString>

#include "core/status.h"

namespace core {

enum FilePathIndex : int {
  FILE_MAIL_MESSAGE = 1,
  FILE_TEMP_FTP = 2,
  FILE_SCHEDULE_ERRORS = 3,
  FILE_TEMPLATES = 4,
  FILE_ERROR_PAGE = 5,
  FILE_TEMPLATES_BACKUP = 6,
  FILE_MAIL_REMOTE_POOL = 7,
  FILE_ADMIN_FTP = 8,
  FILE_MAIL_POOL = 9,
  FILE_REMOTE_SETUP = 10,
  FILE_REMOTE_POOL = 11,
  FILE_REMOTE_ENTRY_PAGE = 12,
  FILE_REPORT_PDF = 13,
  FILE_CUSTOM_WEB_SITES = 14,
  FILE_HISTORY = 15,
  FILE_DEBUG_LOG = 17,
  FILE_SMTP_LOG = 18,
  FILE_SCHEDULE = 19,
  FILE_PERL_DBI = 20,
  FILE_SCHEDULER_CHECK = 21,
  FILE_SCHEDULER_PROGRAM = 22,
  FILE_FAST_SPLASH = 23,
  FILE_HELP = 24,
  FILE_SUMMARY_BITMAP = 25,
  FILE_REMOTE_PROGRAM = 27,
  FILE_COPY_ANIMATION = 28,
  FILE_POOL_ORGANIZER = 29,
  FILE_TEMP_HOLD = 30,
  FILE_DB_ADDON = 31,
  FILE_TEMP_ENTRIES = 32,
  FILE_EMAIL_LIST = 33,
  FILE_IMPORT_LIST = 34,
  FILE_HOSTED_ZIP = 35,
  FILE_UNZIP_MODE = 36,
  FILE_DATABASE_DEFINITION = 37,
  FILE_FTP_TRANSFER_TYPES = 39,
  FILE_UPLOAD_ANIMATION = 40,
  FILE_SPELL_DICTIONARY = 41,
  FILE_CUSTOM_DICTIONARY = 42,
};

enum FolderPathIndex : int {
  FOLDER_IMAGES = 1,
  FOLDER_TEAMS = 2,
  FOLDER_REMOTE_PROGRAM = 3,
  FOLDER_SHARED = 4,
  FOLDER_CURSORS = 5,
  FOLDER_TEMP = 6,
  FOLDER_SCRIPTS = 7,
  FOLDER_DB = 8,
  FOLDER_SAMPLES = 9,
};

// Shell special folders asked for by number.
enum SpecialFolder : int {
  CSIDL_PERSONAL = 5,
  CSIDL_APPDATA = 26,
  CSIDL_COMMON_APPDATA = 35,
  CSIDL_WINDOWS = 36,
  CSIDL_SYSTEM = 37,
  CSIDL_MYPICTURES = 39,
};

// The folder of the running program (tests may point it elsewhere).
QString DefaultProgramFolder();

void InitAppFolders();
QString GetSpecialFolder(int csidl, bool withProductFolders, bool schedulerProduct, bool create);
// The same folder without a report: a product folder that cannot be made is returned in
// *status, and fallback is used wherever GetSpecialFolder uses the program folder.
QString FindSpecialFolder(int csidl, bool withProductFolders, bool schedulerProduct, bool create,
                          const QString& fallback, Status* status);
void MakeFolder(const QString& path);
QString AppFilePath(int index);
QString AppFolderPath(int index);

// Joins path parts with "/"; a part may itself hold either separator.
QString JoinPath(const QString& folder, const QString& name);

// True when both paths exist and name one file (links followed, letter case as the file
// system has it).
bool IsSameFile(const QString& a, const QString& b);

// A text from the manager made fit to be one file or folder name inside a folder: each
// "/", "\" and control character becomes "_", and so does each ".." (no name can then
// climb out of its folder or split into folders).
QString SafeFileComponent(const QString& text);

}  // namespace core
