#include "bracket/reseed.h"

#include <array>

#include "bracket/collapse.h"
#include "bracket/geometry.h"

namespace bracket {

namespace {
constexpr int kTaken = 100;  // a work seed that can no longer be chosen
}

std::vector<int> RankSlotsBySeed(int size, const pool::PairingsRecord& pairings) {
  if (size == 64 || !IsBracketSize(size)) return {};
  const int step = 64 / size;
  std::array<int, 65> seed{};
  std::array<bool, 65> placed{};
  for (int slot = 1; slot <= 64; ++slot) seed[slot] = pairings.TeamSeed(slot);

  std::vector<int> ranked(size + 1, 0);
  for (int rank = 1; rank <= size; ++rank) {
    const int start = rank <= size / 2 ? 1 : 33;
    int chosen = 0;
    for (int slot = start; slot <= start + 31; slot += step) {
      if (seed[slot] < kTaken && (chosen == 0 || seed[slot] < seed[chosen])) chosen = slot;
    }
    // No seeded slot left: the half's first used slot not yet ranked, so that every
    // rank still names a team of its own half and no team is placed twice.
    for (int slot = start; chosen == 0 && slot <= start + 31; slot += step) {
      if (!placed[slot]) chosen = slot;
    }
    if (chosen == 0) chosen = start;  // unreachable: a half has size/2 used slots
    ranked[rank] = chosen;
    seed[chosen] = kTaken;
    placed[chosen] = true;
  }
  return ranked;
}

void ReseedBracket(int size, pool::PairingsRecord& pairings) {
  const std::vector<int> ranked = RankSlotsBySeed(size, pairings);
  if (ranked.empty() || size < 4) return;

  const pool::PairingsRecord saved = pairings;
  const int step = 64 / size;
  const int half = size / 2;
  int slot = 1;
  for (int base : {0, half}) {
    for (int k = 1; k <= half / 2; ++k) {
      for (int rank : {base + k, base + half + 1 - k}) {
        CopyTeamSlot(slot, ranked[rank], saved, pairings);
        slot += step;
      }
    }
  }
}

}  // namespace bracket
