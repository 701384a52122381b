#pragma once
// What can still happen: the list of scenarios of the games left, one 30-character text
// per scenario made of 2-character result codes. Bracket pools from round 3 on enumerate
// the rest of the bracket by stage ("R3" the last 15 games, "R4" 7, "R5" 3, "R6" the
// final); head-to-head pools take the open games of the round in progress.
#include <QString>
#include <array>
#include <vector>

#include "pool/state.h"
#include "scoring/scenariotexts.h"
#include "scoring/state.h"

namespace scoring {

inline constexpr int kScenarioTextLength = 30;

// The games the items of a scenario set, in item order.
struct ScenarioGames {
  bool HeadToHead = false;
  int Stage = 0;           // bracket pools 3..6 (R3..R6); head-to-head pools the round 1..5
  std::vector<int> Games;  // game numbers 1..63
};

// The games of a bracket stage "R3".."R6" (empty for any other text).
std::vector<int> BracketStageGames(const QString& stage);

// A head-to-head round 1..5: its games in order, with the codes of a win by the first and
// by the second team, and the not-played code.
struct HeadToHeadGame {
  int Game = 0;
  int CodeA = 0;
  int CodeB = 0;
  int NotPlayed = 16;
};
const std::vector<HeadToHeadGame>& HeadToHeadRoundGames(int round);

// The list for a bracket stage: sized `size`, filled by the stage's enumerator, duplicates
// removed; ScenarioCount is the number of distinct scenarios. Reads the straight results
// of `pool`. An abort stops after the entry just added.
void CalculateScenarios(const QString& stage, qint32 size, const pool::State& pool, State& out);
void EnumerateScenariosFromRound3(const pool::State& pool, State& out);
void EnumerateScenariosFromRound4(const pool::State& pool, State& out);
void EnumerateScenariosFromRound5(const pool::State& pool, State& out);
void EnumerateScenariosRound6(State& out);
// Appends CurrentScenario; false (after saying so) when the list is full.
bool AddScenario(State& out);
// Empties every entry whose trimmed text (letter case ignored) was seen before and closes
// the gaps, keeping the first of each; returns how many went.
qint32 RemoveDuplicateScenarios(ScenarioTexts& list);

// A head-to-head round's scenario columns: one list of 2-character codes per open game,
// entries 1..count; Counter is the number of the next column to fill, from 1.
struct HeadToHeadColumns {
  std::array<std::vector<qint16>, 16> Column;  // [1..15]: the codes, entries 1..Count
  int Counter = 1;
  int GamesLeft = 0;
  qint32 Count = 0;
};
// Fills the next column with a game's codes when the game is open (its snapshot result is
// the not-played code): code A in the first half of each block, code B in the second, the
// blocks halving from column to column.
void FillScenarioColumn(int result, int notPlayed, int codeA, int codeB, HeadToHeadColumns& columns);
// Head-to-head round 1..5: entries 1..ScenarioCount of ScenarioList from the columns of the
// round's open games by the results snapshot of `pool`, the first open game changing
// slowest. When the open games are not GamesLeftInRound it says so once and returns false:
// such a round has no scenarios to play.
bool CalculateHeadToHeadScenarios(int round, const pool::State& pool, State& out);

// The 2-character items of a scenario text read as numbers; a blank or unreadable item
// reads as false in `ok`.
std::vector<int> ScenarioItems(const QString& text, int count, bool* ok = nullptr);
// The same into items[0..count), without a list of its own; false when one is unreadable.
bool ReadScenarioItems(const QString& text, int count, int* items);
// The same from the 30 Latin-1 bytes of a text.
bool ReadScenarioItems(const char* latin1, int count, int* items);
// A code as a 2-character item ("5 ", "12").
QString ScenarioItem(int code);

// Why scenarios cannot be had, or Available.
enum class ScenarioAvailability {
  Available,
  TooManyGamesLeft,   // a head-to-head round with more than 15 games left, or none
  NotYetRound3,       // a bracket before round 2 is complete
  ChampionDecided,    // every game decided
  AboveMaxScenarios,  // more scenarios than allowed
};
// The engine's side of the availability check: GamesLeftInRound, ScenarioCount and, for a
// bracket pool, ScenarioList, then ScenariosUnavailable. Shows nothing.
ScenarioAvailability PrepareScenarios(const pool::State& pool, State& out, qint32 maxScenarios);

}  // namespace scoring
