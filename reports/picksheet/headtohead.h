#pragma once
// The pick sheet of a head-to-head pool: one row per game (the two teams, the pick and, in
// a confidence pool, the confidence), then the tie-breaker line; on a page or on paper.
namespace reports {

void WriteHeadToHeadPickSheet();
// team1, team2: slots (64 teams) or PickSheetTeams entries; row counts the games from 1.
void WriteHeadToHeadGameRow(int team1, int team2, int game, int row);

}  // namespace reports
