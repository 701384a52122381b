#include "bracket/byes.h"

#include "core/text.h"

namespace bracket {

bool IsByeSlot(int slot, const pool::State& pool) {
  const int size = pool.Setup.NumberOfTeams();
  if (size != 64 && size != 32 && size != 16 && size != 8) return false;
  if (slot < 1 || slot > 64) return false;
  const int step = 64 / size;
  const int offset = (slot - 1) % (2 * step);
  if (offset != 0 && offset != step) return false;
  const int upper = slot - offset;
  const auto isBye = [&pool](int s) { return core::TrimRight(pool.Pairings.SlotName(s)) == QLatin1String("BYE"); };
  return isBye(upper) || isBye(upper + step);
}

}  // namespace bracket
