/*
 * Holds the setup records of the older versions and maps a version number to its record, whether
 * that lies among the old ones or is the current one. A version without a record, or without
 * variable text, is a caller's error and ends the program through qFatal.
 */
#include "upgrade/state.h"

#include <utility>

#include "upgrade/carry.h"
#include "upgrade/layouts.h"

namespace upgrade {

OldSetupRecords::OldSetupRecords() {
  records_.reserve(kCurrentVersion - kOldestVersion);
  // Versions 2 to 17 give 16 records, so version v lies at index v - 2, which Of relies on.
  for (int v = kOldestVersion; v < kCurrentVersion; ++v) records_.emplace_back(SetupLayoutOfVersion(v));
  ZeroFill();
}

const pool::Record& OldSetupRecords::Of(int version) const {
  if (version < kOldestVersion || version >= kCurrentVersion) qFatal("no old setup record of version %d", version);
  return records_[static_cast<size_t>(version - kOldestVersion)];
}

// as_const picks the const overload, without which this would call itself; the cast is sound
// because this object is not const.
pool::Record& OldSetupRecords::Of(int version) { return const_cast<pool::Record&>(std::as_const(*this).Of(version)); }

QByteArray& OldSetupRecords::VariableText(int version) {
  if (!IsVariableTextVersion(version)) qFatal("version %d has no variable text", version);
  // Versions 9 and 10 take entries 0 and 1.
  return variableText_[version - 9];
}

void OldSetupRecords::ZeroFill() {
  // Qualified because the member of the same name hides the free function.
  for (pool::Record& r : records_) upgrade::ZeroFill(r);
  variableText_[0].clear();
  variableText_[1].clear();
}

State& state() {
  static State s;
  return s;
}

pool::Record& SetupRecordOf(State& s, int version) {
  return version == kCurrentVersion ? s.Records.Setup : s.OldSetup.Of(version);
}

void SetUpgradeKind(int index, State& s) {
  if (index < 0 || index >= static_cast<int>(std::size(kUpgradeKinds))) return;
  s.ConvertPlayers = kUpgradeKinds[index].ConvertPlayers;
  s.ConvertPicks = kUpgradeKinds[index].ConvertPicks;
  s.ResetTournament = kUpgradeKinds[index].ResetTournament;
}

}  // namespace upgrade
