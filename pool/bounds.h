#pragma once
// What a pool may be. Every reader of pool files and template lines holds what it reads
// to these bounds before it trusts it, so a damaged count is refused where it is read
// rather than carried into the bracket, the scoring and every report.
#include <QString>

#include "core/status.h"

namespace pool {

class SetupRecord;

// The error number of a file that does not hold what its kind must.
inline constexpr int kErrInvalidFileFormat = 321;

// The team counts a pool may have: a bracket of 2, 4, 8, 16, 32 or 64 slots with from 2
// up to that many teams playing, never 3 (a 4-slot bracket takes no byes); a head-to-head
// pool ("H") plays an even number. Any other format counts as a bracket.
core::Status CheckTeamCounts(int bracketSize, int teamsPlaying, const QString& format);

// The check every reader of a pool file makes of its setup record before it takes the
// rest: team counts a pool can have.
core::Status CheckPoolSizes(const SetupRecord& setup);

}  // namespace pool
