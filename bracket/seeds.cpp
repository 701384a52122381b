/*
 * Reads a slot's stored seed, where 0 means none, as a number or as display text; a missing seed
 * becomes 999 as a number but an empty string as text.
 */
#include "bracket/seeds.h"

namespace bracket {

int SeedNumber(int slot, const pool::PairingsRecord& pairings) {
  const int seed = pairings.TeamSeed(slot);  // 0 outside 1..64
  return seed == 0 ? kNoSeed : seed;
}

QString SeedText(int slot, bool bracketed, bool trailingBlank, const pool::PairingsRecord& pairings) {
  if (slot == 65 || slot == 66) return QString::number(kNoSeed);
  const int seed = pairings.TeamSeed(slot);
  if (seed == 0) return {};
  const QString text = QString::number(seed);
  if (!bracketed) return text;
  return QLatin1Char('(') + text + QLatin1Char(')') + (trailingBlank ? QStringLiteral(" ") : QString());
}

QVariant SeedLabel(int slot, bool bracketed, bool trailingBlank, bool asText, const pool::PairingsRecord& pairings) {
  // The variant holds an int on this path and a QString on the other, so slots 65 and 66 stay
  // numeric even when text is asked for.
  if (slot == 65 || slot == 66 || !asText) return SeedNumber(slot, pairings);
  return SeedText(slot, bracketed, trailingBlank, pairings);
}

}  // namespace bracket
