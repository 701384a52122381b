#pragma once
// One check that a pool's stored results agree with one another, for any test that saves a
// pool through the windows or the tool. It reads the records as the file holds them and
// knows the rules apart from the code that stores them:
//   - a game's straight result is not played, or names one of its two teams (a round-1
//     game's positions, a later game's the winners of the games that feed it), or is a tie
//     of two known teams;
//   - entered scores belong to a game whose two teams are known and tell its straight result
//     (equal scores: a tie in a head-to-head pool, not played in a bracket pool);
//   - the result against the spread is not played without scores or without a straight
//     result, the straight result in a bye game of the bracket's first round, and otherwise
//     what the scores plus the round's spreads give (equal: a push, 17).
// The rounds before the bracket's first hold presets and are left out.
#include <QString>
#include <QStringList>

#include "pool/records.h"

namespace testsupport {

// The faults, one line a game ("game 34: ..."); empty when the results agree.
QStringList CheckStoredResults(const pool::SetupRecord& setup, const pool::PairingsRecord& pairings);

// The same over a pool file's records; a line saying so when they cannot be read.
QStringList CheckStoredResults(const QString& poolFile);

}  // namespace testsupport
