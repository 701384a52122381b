#pragma once
// Program-wide state of the scheduler tray program: its switches and folders, the copy of
// the schedule header it watches, and the flags of the minute watch.
#include <QDate>
#include <QString>
#include <functional>
#include <memory>

#include "core/schedule.h"

class QLockFile;

namespace scheduler {

inline const QString kSchedulerTitle = QStringLiteral("Brackora Scheduler");
// The program's major, minor and revision numbers, shown by the About window.
inline const QString kSchedulerVersion = QStringLiteral("1.0.0");

// The sources that error lines name.
inline const QString kTraySource = QStringLiteral("Scheduler.frmScheduleTray");
inline const QString kSysTraySource = QStringLiteral("Scheduler.frmSysTray");
inline const QString kFilesSource = QStringLiteral("Scheduler.modScheduleFiles");
inline const QString kGlobalSource = QStringLiteral("Scheduler.Global");

// What the windows do for the logic; empty hooks do nothing (a test without windows).
struct Hooks {
  // Shows or clears "Processing..." in the Monitor window.
  std::function<void(bool on)> ShowProcessing;
  // Closes the Monitor window with the closing flag set, which ends the program.
  std::function<void()> CloseMonitorWindow;
};

// The slots above by name, for the seam census (core/seams.h).
template <class Visit>
void ForEachSlot(const Hooks& h, Visit&& visit) {
  visit("ShowProcessing", h.ShowProcessing);
  visit("CloseMonitorWindow", h.CloseMonitorWindow);
}

struct State {
  QString CommandLine;  // as received, every "LOCAL" removed
  bool LocalMode = false;
  QString ProgramFolder;
  QString ScheduleDataFolder;
  bool DebugLogging = false;

  // The schedule header as last loaded, and the command it holds.
  core::ScheduleSettingsRecord ScheduleSettings;
  QString CommandLineToRun;

  // The watch.
  QString LastScheduleChange;   // the file's modification time when last loaded; "" before
  QString PreviousTriggerTime;  // ScheduleTime of the last load
  bool ProcessingFlag = false;
  bool ClosingFlag = false;
  // The minute of the last start, so one minute never starts the pool manager twice.
  QDate LastStartDate;
  int LastStartMinute = -1;

  bool LogFailureShown = false;
  // "-R" could not write its answer: the process ends with a failure status.
  bool RunningCheckFailed = false;
  // Held while this instance runs; another instance finds it locked.
  std::shared_ptr<QLockFile> InstanceLock;
  Hooks hooks;
};

State& state();

}  // namespace scheduler
