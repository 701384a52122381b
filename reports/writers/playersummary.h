#pragma once
// The Player Summary: every player's picks side by side. In a bracket or head-to-head pool
// one row per game and one column per player, the players spread over pages of a set
// number of columns; in a survivor pool one row per player and one column per period, on
// one page. Drawn on paper or written as pages; an export run writes one record per player.
#include <QString>
#include <QStringList>
#include <array>

namespace reports {

// The report of the run (ReportCode "PX"); a failure shows its message and sets
// AbortRequested "Y".
void WritePlayerSummaryReport();

// The body of one page (columns SummaryFirstColumn..SummaryLastColumn): the survivor table
// or the pick table, then in an export run the page's export records.
void WritePlayerSummaryPage();

// The first cell of a row: position is the game (1..64) in the pick table, the player's
// list position in the survivor table. A row switched off in the report settings is not
// written unless forced.
void StartSummaryRow(int position, bool forced);
// Ends the row (row: the game, 1 in the survivor table); on paper a row that would pass
// the body's bottom starts a new page with the heading row, except after the tie row.
void EndSummaryRow(int row, bool forced);

// One pick cell: the short name of pick code 0..15 in the region's list (with the
// confidence points unless -1), empty above 15; the mark is the player's sheet's for the
// row's game.
void WriteSummaryPickCell(int pickCode, int region, int row, int confidence, int player);
// One survivor period cell, marked by its outcome letter ("W", "L", "?", else plain).
void WriteSurvivorPickCell(const QString& text, const QString& outcome);

// The region lists TeamNameByCode with the teams' short names: codes 0..15 the region's
// teams, 16 empty, 17 "Tie".
void BuildRegionShortNames();

// One player's export values (index: player number - 1): the ID, the tie-breaker guess
// ("0" without a total-points tie breaker) and each game's picked short name, 3
// characters; the semifinals and the final name the team of the picked feeding game.
struct PlayerExportPicks {
  QString Id;
  QString TieBreaker;
  std::array<QString, 64> Picks;  // games 1..63
};
PlayerExportPicks BuildPlayerExportPicks(int index);

// The export tag of game g of a bracket of the size: "REGION1_ROUND2_GAME1_PICK", the
// semifinals "REGION1_REGION2_ROUND4_PICK" (no round in a 64-team bracket), the final
// "ROUND5_PICK".
QString PlayerSummaryGameTag(int size, int game);

// The captions the export matches the chosen fields to: the player-ID label, "Tie
// Breaker", then the bracket's games in order, or in a survivor pool "<period label> n".
QStringList PlayerSummaryExportCaptions();

// Registers the writer for "PX".
void RegisterPlayerSummaryWriter();

}  // namespace reports
