#pragma once
// Program-wide state of the application core: run mode, start-up values, folders and
// the job flags that every long job tests.
#include <QMap>
#include <QString>

namespace core {

enum RunModeValue : int {
  RUN_NORMAL = 0,
  RUN_SCHEDULE_SILENT = 1,
  RUN_SCHEDULE_WATCH = 2,
  RUN_SCHEDULE_TEST = 3,
};

// Screen pointer values.
enum PointerValue : int { POINTER_DEFAULT = 0, POINTER_HOURGLASS = 11, POINTER_ARROW_HOURGLASS = 13 };

inline const QString kProgramTitle = QStringLiteral("Brackora Pro");
inline const QString kApplicationTitle = QStringLiteral("Brackora Pro 2013");
inline const QString kVersionYear = QStringLiteral("2013");

// A file whose last read failed: what the manager is asked before it is replaced.
struct UnreadFile {
  QString Question;
  QString Title;
};

struct State {
  int RunMode = RUN_NORMAL;
  QString StartupCommandLine;
  QString OriginalCommandLine;  // as received at start; "-LD*" is judged on it
  bool LocalMode = false;

  QString ProgramFolder;
  QString MyDocumentsFolder;
  QString MyPicturesFolder;
  QString UserDataFolder;
  QString SharedDataFolder;
  QString ScheduleDataFolder;
  QString WindowsFolder;
  QString SystemFolder;

  QString StepFailed = QStringLiteral("N");
  QString AbortRequested = QStringLiteral("N");
  bool WorkingWindowActive = false;
  bool WorkingCancelled = false;
  bool BuildingWebSite = false;
  bool SiteUploadOnly = false;  // the web site's files are uploaded as they are, not built
  // The working window's caption and its job selectors (a database save goes first).
  QString StatusWindowCaption;
  bool DatabaseSaveJob = false;
  bool DatabaseCancelled = false;
  // "Y" while the progress window is loaded: the standings code then moves its bars.
  QString StandingsProgressShown = QStringLiteral("N");

  // Set while the mail compose window asks for the mail settings: the Preferences dialog
  // then opens on its Mail page.
  bool MailSettingsRequested = false;

  int LastMessageAnswer = 0;
  // The automatic answer of the question being shown (0 while none is), for a user
  // interface that answers on its own (the developers' command-line tool).
  int QuestionAutomaticAnswer = 0;
  bool ScheduledJobFailed = false;
  // The last error ShowError or ShowNotYetAvailable reported, so that a scheduled run can
  // say why a pool's job failed.
  QString LastErrorText;
  // A job of the scheduled run failed (ScheduledJobFailed is the job in hand's): the
  // program then ends with a failure status.
  bool ScheduledRunFailed = false;
  QString WarningKey;  // 20 characters, blank-padded
  QString ImportStatsText;
  int MousePointer = POINTER_DEFAULT;
  bool LogFailureShown = false;

  // Key paths of the settings (this version's, or an earlier one's during the migration)
  // and the store's failure flags: reads and writes apart, so a value missing at start-up
  // does not silence a later write failure.
  QString SettingsKey;
  QString ProductKey;
  bool RegistryReadFailed = false;
  bool RegistryWriteFailed = false;

  // Files whose last read failed, by absolute path, with the question asked before one of
  // them is replaced (see core/safefile.h).
  QMap<QString, UnreadFile> UnreadFiles;

  // The help topic that ShowHelp("Sensative") opens; a window sets it before asking.
  int HelpContextId = 0;
  // The folder-name dialog's mode: "A" create, "E" rename; "Y" once it created a folder.
  QString FolderDialogMode;
  // The site dialog's mode: "A" add, "U" update.
  QString SiteEditMode;
};

State& state();

// StepFailed as a truth: a step that reported its failure sets it to "Y".
inline bool Failed() { return state().StepFailed == QLatin1String("Y"); }
inline void SetFailed() { state().StepFailed = QStringLiteral("Y"); }
// A long job was told to stop (AbortRequested is "Y").
inline bool Stopped() { return state().AbortRequested == QLatin1String("Y"); }

// The status the program ends with: a failure when a job of its scheduled run failed, so
// that whoever started the run can tell.
inline int ProgramExitStatus() { return state().ScheduledRunFailed ? 1 : 0; }

inline bool IsUnattended() {
  return state().RunMode == RUN_SCHEDULE_SILENT || state().RunMode == RUN_SCHEDULE_WATCH;
}

}  // namespace core
