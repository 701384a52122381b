#pragma once
// For the targets that load players into a pool: what a load stored must be what a pool
// can hold, so the next open has nothing to read as none.
#include <cstdio>

#include "bracket/damage.h"
#include "fuzz/fuzzing.h"
#include "pool/state.h"

namespace fuzzing {

inline void ExpectNothingToRepair() {
  pool::State copy = pool::state();
  const QStringList repaired = bracket::RepairDamagedValues(copy);
  if (!repaired.isEmpty()) std::fprintf(stderr, "fuzzing: %s\n", qPrintable(repaired.join(QLatin1Char(' '))));
  Expect(repaired.isEmpty(), "a load stored values the open would repair");
}

}  // namespace fuzzing
