#pragma once
// Program-wide state of the open pool: its four records. The one PlayerRecord is also the
// buffer through which players pass between the file and the player table.
#include <QString>

#include "pool/records.h"

namespace pool {

struct State {
  SetupRecord Setup;
  PairingsRecord Pairings;
  ReportRecord Report;
  PlayerRecord Player;
};

State& state();

// A member of the setup, report or pairings record by its name, as stored (numbers in
// decimal); "" when no record has such a member.
QString MemberValue(const State& pool, const QString& name);

// Installs the core's hooks that this library serves: reading pool members by name and
// filling the colour tables.
void InstallPoolServices();

}  // namespace pool
