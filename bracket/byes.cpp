/*
 * Finds the first-round games that contain a bye and records the opposing team as the winner.
 * ByeGameOf maps a single slot to its game and serves the slot tests, while ByeRoundGames lists
 * whole games for AdvanceByeTeams to store. Both rest on the spacing 64 / size, because a smaller
 * bracket uses evenly spaced slots of the same 64, so a change to one must be matched in the
 * other.
 */
#include "bracket/byes.h"

#include "bracket/geometry.h"
#include "bracket/results.h"

namespace bracket {

bool IsByeName(const QString& name) {
  return name.trimmed().compare(QLatin1String("BYE"), Qt::CaseInsensitive) == 0;
}

namespace {

bool HasByeGames(int size) { return size == 64 || size == 32 || size == 16 || size == 8; }

// The upper slot of the first-round game of an N-team bracket that the slot belongs to, and
// the slots between its two teams; false when the slot is in no such game.
bool ByeGameOf(int slot, int size, int* upper, int* step) {
  if (!HasByeGames(size)) return false;
  if (slot < 1 || slot > 64) return false;
  *step = 64 / size;
  // Opponents are step slots apart and a new game starts every 2 * step slots. With 16 teams the
  // step is 4: slot 13 has offset 12 % 8 = 4, so its upper slot is 9, while slot 11 has offset 2
  // and belongs to no game.
  const int offset = (slot - 1) % (2 * *step);
  if (offset != 0 && offset != *step) return false;
  *upper = slot - offset;
  return true;
}

}  // namespace

bool IsByeSlot(int slot, const pool::State& pool) {
  int upper = 0;
  int step = 0;
  if (!ByeGameOf(slot, pool.Setup.NumberOfTeams(), &upper, &step)) return false;
  // Both slots of the pair get the same answer, so a real team opposite a bye also yields true.
  return IsByeName(pool.Pairings.SlotName(upper)) || IsByeName(pool.Pairings.SlotName(upper + step));
}

std::array<bool, 65> ByeSlots(int size, const std::array<QString, 65>& slotNames) {
  std::array<bool, 65> byes{};
  for (int slot = 1; slot <= 64; ++slot) {
    int upper = 0;
    int step = 0;
    if (ByeGameOf(slot, size, &upper, &step)) {
      byes[static_cast<size_t>(slot)] = IsByeName(slotNames[static_cast<size_t>(upper)]) ||
                                        IsByeName(slotNames[static_cast<size_t>(upper + step)]);
    }
  }
  return byes;
}

std::vector<FirstRoundGame> ByeRoundGames(int size) {
  std::vector<FirstRoundGame> games;
  if (!HasByeGames(size)) return games;
  const int step = 64 / size;
  const int perRegion = size / 8;
  int game = FirstGameOfSize(size);
  for (int region = 1; region <= 4; ++region) {
    for (int g = 1; g <= perRegion; ++g) {
      // Positions count from 0 within the region: with 32 teams the third game has its upper team
      // at 2 * 2 * 2 = 8 and its lower team at 10.
      const int upper = 2 * step * (g - 1);
      games.push_back({game++, SlotOf(region, upper), SlotOf(region, upper + step), upper, step});
    }
  }
  return games;
}

void AdvanceByeTeams(int target, int player, pool::State& pool) {
  for (const FirstRoundGame& g : ByeRoundGames(pool.Setup.NumberOfTeams())) {
    // A game without a bye is stored too, as not played, so an automatic win does not outlast a
    // bye name that has since been replaced.
    int code = GAME_NOT_PLAYED;
    if (IsByeName(pool.Pairings.SlotName(g.UpperSlot))) {
      code = g.UpperPosition + g.Step;
    } else if (IsByeName(pool.Pairings.SlotName(g.LowerSlot))) {
      code = g.UpperPosition;
    }
    SetGameResult(target, player, g.Game, code, pool);
  }
}

QString TeamEntryStatus(const pool::State& pool) {
  const int size = pool.Setup.NumberOfTeams();
  bool all = true;
  bool some = false;
  bool bye = false;
  for (int slot = 1; slot <= pool::kSlots; ++slot) {
    if (!SlotInBracket(slot, size)) continue;
    const QString name = pool.Pairings.SlotName(slot).trimmed();
    if (name.isEmpty()) {
      all = false;
    } else if (IsByeName(name)) {
      bye = true;
    } else {
      some = true;
    }
  }
  // This test comes first, so a bracket filled with byes alone is ALL; NONE-BYES needs an empty
  // slot as well.
  if (all) return QStringLiteral("ALL");
  if (some) return QStringLiteral("SOME");
  if (bye) return QStringLiteral("NONE-BYES");
  return QStringLiteral("NONE");
}

bool AnyShortNameEntered(const pool::PairingsRecord& pairings) {
  for (int slot = 1; slot <= pool::kSlots; ++slot) {
    if (!pairings.ShortName(slot).trimmed().isEmpty()) return true;
  }
  return false;
}

}  // namespace bracket
