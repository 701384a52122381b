#pragma once
// Pick verification: one line per missing or invalid pick of every player of the open pool,
// each with the player it concerns and the bracket cell that takes the missing pick. Survivor
// pools are checked against the survivor rules instead. Nothing of the pool changes, except
// the survivor pick table, which is built once per run.
#include <QString>
#include <vector>

#include "pool/state.h"

namespace poolops {

// The list the lines are shown in holds at most this many.
inline constexpr int kVerifyListCapacity = 32767;

struct VerifyLine {
  QString Text;
  int Player = 0;    // row 1..PlayerCount
  QString CellCode;  // "11".."132", "21".."216", ..., "61", "62" the tie breaker; "" in survivor pools
};

struct VerifyRun {
  std::vector<VerifyLine> Lines;
  // The list filled up: the run stopped after the player being checked.
  bool ListFull = false;
};

// Checks every player; with the pool's PickVerifyOnly1 "Y" a player gets at most one
// missing-pick line (the tie-breaker line comes regardless). capacity bounds the lines.
VerifyRun VerifyPicks(pool::State& pool, int capacity = kVerifyListCapacity);

// The player label of a line: the right-trimmed identifier, cut to 17 characters and "..."
// when it is longer than 20.
QString VerifyPlayerLabel(const QString& playerId);

// What the manager is told when the list filled up after `listed` lines.
QString VerifyListFullMessage(int listed);

inline const QString kNoErrorsFound = QStringLiteral("No errors were found");

}  // namespace poolops
