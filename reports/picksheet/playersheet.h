#pragma once
// One player's pick sheet: the header fields from the player's record, the picked team of
// every game, and for each decided game a mark (colour, strike markup) saying whether the
// pick was right, with the confidence points and the points each correct pick earned.
namespace reports {

// row = player number - 1. Fills the tables of sheetrows.h; returns early, without the
// points texts, when the user stops the run while the points are calculated.
void BuildPlayerPickSheet(int row);

// Marks game g from its result r and the pick q; games must be marked in ascending order,
// since games 33..63 read the marks of the games that feed them.
void SetPickMark(int result, int pick, int game);

// Games 33..63: the pick is wrong already when the game that brings the picked team in is
// marked wrong.
void CarryForwardWrongPick(int game, int pick);

}  // namespace reports
