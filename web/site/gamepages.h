#pragma once
// The game pages of the results sheet: one small page per game of the bracket whose two
// teams are known, with both teams, their seeds, how many players picked each and who.
// Written into the results sheet's folder before the sheet, which links the pages it finds.
namespace website {

// Writes tournamentresults<game> + extension (with the pool's prefix and postfix) for
// every such game; a failure sets AbortRequested "Y" after its message.
void WriteGameInfoPage();

// Whether game 1..63 lies within a bracket of that many teams.
bool GameInBracket(int game, int numberOfTeams);

}  // namespace website
