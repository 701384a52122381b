#pragma once
// The Reports menu's report items: each checks, in its order, that its report can be made
// for the open pool and says why not in one message; otherwise it names the report
// (ReportCode, and the standings kind for "ST"), shows the busy pointer and runs it.
#include <QString>
#include <functional>
#include <vector>

namespace reports {

struct ReportCommandHooks {
  // Runs the report named by ReportCode and the standings kind (RunReport).
  std::function<void()> RunReport;
  // The Select Players To Print dialog, modal: marks the chosen players and sets the
  // pool's PlayersChosen "Y" on OK. Not installed: nothing is chosen.
  std::function<void()> ShowPrintSelection;
};

// The slots above by name, for the seam census (core/seams.h).
template <class Visit>
void ForEachSlot(const ReportCommandHooks& h, Visit&& visit) {
  visit("RunReport", h.RunReport);
  visit("ShowPrintSelection", h.ShowPrintSelection);
}
// RunReport is installed from the start.
ReportCommandHooks& reportCommandHooks();

struct ReportMenuItem {
  const char* Control;  // the menu item's object name
  const char* Caption;
  const char* Code;     // the report code it runs
  const char* Kind;     // the standings kind, "" for none
  void (*Run)();
};

// The sixteen report items in the menu's order.
const std::vector<ReportMenuItem>& ReportMenuItems();
// The item of a menu control, or of a report code and kind ("" matches any kind).
const ReportMenuItem* FindReportMenuItem(const QString& control);
const ReportMenuItem* FindReportMenuItem(const QString& code, const QString& kind);

// Tournament Results, also the tree pop-up's "Print..." on the Results node.
void PrintTournamentResults();

}  // namespace reports
