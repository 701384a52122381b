#pragma once
// Long jobs: the one job the working window runs (also run directly in a silent run),
// and the standings progress bars of the progress window.
#include <QString>
#include <functional>

namespace core {

// Runs the queued job, chosen by the first selector that holds: DatabaseSaveJob (SavePool
// "DB"), BuildingWebSite (GenerateWebSite), ReportPackageMode not "Y" (GenerateReports),
// otherwise BuildPackageReports.
void RunQueuedJob();

// Runs the queued job in the working window, modally, or directly in a silent run.
void RunWorkingJob();

// The working window's Cancel: the job stops at its next yield and says nothing more.
void CancelWorkingJob();

// The progress window's four bars, moved by the standings code while
// StandingsProgressShown is "Y".
enum StandingsBar : int {
  BAR_POINTS = 0,          // Progress_Points
  BAR_SORT = 1,            // Progress_Sort
  BAR_TIEBREAK_CALC = 2,   // Progress_TieBreakCalc
  BAR_TIEBREAK_SORT = 3,   // Progress_TieBreakSort
};
// Sets a bar's range to 1..count.
void SetStandingsBarRange(int bar, int count);
void SetStandingsBarValue(int bar, int value);

// Installed by the progress window while it is loaded.
struct StandingsBarSink {
  std::function<void(int bar, int minimum, int maximum)> SetRange;
  std::function<void(int bar, int value)> SetValue;
};
void InstallStandingsBars(const StandingsBarSink& sink);

}  // namespace core
