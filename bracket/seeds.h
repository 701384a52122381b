#pragma once
// Seeds of the teams in the bracket slots.
#include <QString>
#include <QVariant>

#include "pool/records.h"

namespace bracket {

inline constexpr int kNoSeed = 999;

// The seed of slot 1..64 (a team number plus one; 65 and 66 stand for no team and a tie).
// As text: "" without a seed, else the seed, put in parentheses (and followed by a blank
// when trailingBlank) when bracketed. As a number (asText false): the seed, or 999 for a
// slot without one. Slots 65 and 66 give the number 999 either way.
QVariant SeedLabel(int slot, bool bracketed, bool trailingBlank, bool asText, const pool::PairingsRecord& pairings);

// The two forms on their own, for callers that know which they want.
QString SeedText(int slot, bool bracketed, bool trailingBlank, const pool::PairingsRecord& pairings);
int SeedNumber(int slot, const pool::PairingsRecord& pairings);

}  // namespace bracket
