/*
 * Refuses team counts no pool can have, as a Status whose text names the first rule broken: the
 * bracket size, then the range of teams playing, then the ban on 3, then the even number a
 * head-to-head pool needs.
 */
#include "pool/bounds.h"

#include "pool/records.h"

namespace pool {
namespace {

core::Status Invalid(const QString& why) {
  return core::Status::Error(kErrInvalidFileFormat, QStringLiteral("Invalid file format: ") + why);
}

bool IsBracketSlots(int size) {
  for (int n = 2; n <= 64; n *= 2) {
    if (size == n) return true;
  }
  return false;
}

}  // namespace

core::Status CheckTeamCounts(int bracketSize, int teamsPlaying, const QString& format) {
  if (!IsBracketSlots(bracketSize)) {
    return Invalid(QStringLiteral("a bracket of %1 teams (it must be 2, 4, 8, 16, 32 or 64)").arg(bracketSize));
  }
  const bool headToHead = format.trimmed() == QLatin1String("H");
  const QString playing = QStringLiteral("%1 teams playing").arg(teamsPlaying);
  if (teamsPlaying < 2 || teamsPlaying > bracketSize) {
    return Invalid(playing + QStringLiteral(" in a bracket of %1 (it must be 2 to %1)").arg(bracketSize));
  }
  // Checked for both formats and before the even rule, so 3 head-to-head teams get this text; in a
  // bracket of 2 the range check has already refused 3.
  if (teamsPlaying == 3) return Invalid(playing + QStringLiteral(" (byes are not allowed on 4 team tournaments)"));
  if (headToHead && teamsPlaying % 2 != 0) {
    return Invalid(playing + QStringLiteral(" head-to-head (it must be an even number)"));
  }
  return core::Status::Ok();
}

core::Status CheckPoolSizes(const SetupRecord& setup) {
  return CheckTeamCounts(setup.NumberOfTeams(), setup.NumberOfTeamsPlaying(), setup.BracketOrHeadToHead());
}

}  // namespace pool
