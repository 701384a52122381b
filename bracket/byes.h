#pragma once
// BYE slots: a slot named "BYE" is an empty place of a bracket with fewer teams than
// places, and the team paired with it wins its first-round game without playing. Which
// slots are byes, the presetting of bye games, and how completely the teams are entered.
#include <QString>
#include <array>
#include <vector>

#include "pool/state.h"

namespace bracket {

// The one test of a bye name used everywhere (advancing, entry status, results against
// the spread, clearing): "BYE" with blanks around it ignored, in any letter case. One
// rule keeps those steps from disagreeing about a slot typed "Bye" or " BYE".
bool IsByeName(const QString& name);

// True when the slot (1..64) belongs to a first-round game of the bracket size and one of
// that game's two slots is a bye. Brackets of 4 and 2 teams have no bye games.
bool IsByeSlot(int slot, const pool::State& pool);
// The same for every slot 1..64 of an N-team bracket at once, from its slot names already
// read ([1..64], [0] unused).
std::array<bool, 65> ByeSlots(int size, const std::array<QString, 65>& slotNames);

// The first-round game of an N-team bracket (N = 64, 32, 16 or 8): game number and the
// slots of its upper and lower team.
struct FirstRoundGame {
  int Game;
  int UpperSlot;
  int LowerSlot;
  int UpperPosition;  // position of the upper team within its region
  int Step;           // 64 / N: positions between the two teams
};
// The first-round games in game-number order; none for sizes 4, 2 and any other.
std::vector<FirstRoundGame> ByeRoundGames(int size);

// Stores a code for every first-round game of the bracket size through SetGameResult with
// the same target and player: the lower position when the upper slot is a bye (so both
// byes: the lower wins), the upper position when the lower slot is, else not played.
// Sizes 4 and 2 change nothing.
void AdvanceByeTeams(int target, int player, pool::State& pool);

// Over the slots the bracket size uses: "ALL" (every used slot named; byes count),
// "SOME" (some real team), "NONE-BYES" (only byes and empty slots) or "NONE".
QString TeamEntryStatus(const pool::State& pool);

// True when any of the 64 short names is entered, whatever the bracket size.
bool AnyShortNameEntered(const pool::PairingsRecord& pairings);

}  // namespace bracket
