#pragma once
// The names every bracket-shaped report prints from: the region lists that turn a result
// or pick code into a team, the slots' display names, the winners known from the pairings
// alone, the separator of two teams in one cell and the HTML bracket's row spans. They read
// the open pool and fill reports::state(); the pairings record is never written.
#include <QString>

namespace reports {

// The region lists TeamNameByCode: entries 0..15 the region's slot names, 16 empty (not
// played, no pick), 17 "Tie".
void BuildRegionTeamLists();

// "|" + text + "|" while the entry page takes its names from the database and the trimmed
// text is not empty: the bars make each name findable in the written page.
QString MarkTeamForDatabase(const QString& text);

// On: the builders read "Team#" + slot instead of the slot names, from a copy; off drops the
// copy. The pool's own names are never touched, so no way out of a run can lose them.
void SwapTeamPlaceholders(bool on);

// The slot name the builders read (the placeholder while one is set).
QString SheetSlotName(int slot);

// TeamFullNames (plain), TeamDisplayNames (their HTML-escaped form) and TeamPairSeparator.
// A failure shows "An error occurred loading the print teams." and stops the run.
void BuildTeamDisplayNames();

// PickSheetTeams from the pairings alone: the bye winners, then the preset winners.
void BuildWinnerNameList();
void MarkByeWinners();
void FillPresetWinnerNames();

void SetBracketRowSpans();

// True while the run writes a web page: the fillers then escape the names they print.
bool SheetWritesHtml();
// The name as the run's sheet tables hold it: escaped in an HTML run, else plain.
QString SheetName(const QString& plain);

}  // namespace reports
