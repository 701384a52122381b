#pragma once
// The per-game tables and header fields of reports::State that every pick-sheet writer
// prints from (teams, colours, class words, markup, points, confidence; the ID, info,
// instruction and tie-breaker fields), filled here for the blank pick sheet ("PS") and the
// results sheet ("TR"). The name tables of teamnames.h must be built first.
#include <QString>

namespace reports {

// What a pick-sheet run builds once before its fillers: the region lists, the display
// names, the colours (InitPickSheetColors) and the row spans.
void StartPickSheetRun();
// Every game's colour the odd-row data colour, markup and points empty; once per run.
void InitPickSheetColors();
// Empties the instructions and the ID and info fields; comments and tie breaker stay.
void ClearPickSheetHeader();
void BuildBlankPickSheet();
// withSummaryLinks: a link to each game's summary page that exists in the report folder.
void BuildResultsPickSheet(bool withSummaryLinks);
// The class word of every game's cell on a web page; a Player Picks page then drops the
// strike markup, the class marks the pick.
void SetPickCellClasses();

// "&nbsp;" on a page, empty on paper.
QString SheetBlank();
// A colour choice of the report settings as PickSheetColors holds it.
QString SheetColor(int choice, qint32 custom);
// The colour of a report-record colour member and its "Custom" companion.
QString SheetColorOf(const QString& member);
// The name of a result or pick code in a game of rounds 1..4 as the sheet holds it: the
// region list's entry (empty for no pick or not played, "Tie" for a tie), none outside it.
QString RegionCodeName(int game, int code);
// A semifinal's or the final's side code as a name: the entry of the first or the second
// feeding game; the tie code (or a stored 17) "Tie" when asked, else nothing.
QString FinalRoundName(int game, int code, bool tieReadsTie);
// One of TieBreak1..3 is the total-points tie breaker.
bool UsesTotalPointsTieBreaker();

}  // namespace reports
