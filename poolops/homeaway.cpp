/*
 * Works in place on the pool's pairings record: names and records go through a work table where
 * the slot pairs are exchanged, while scores and result codes are exchanged game by game. The save
 * reaches it through lifecycleSteps() and runs it before and after writing the copy.
 */
#include "poolops/homeaway.h"

#include <array>
#include <utility>

#include "core/text.h"
#include "poolops/lifecycle.h"

namespace poolops {

namespace {

struct SlotEntry {
  QString Name;
  QString ShortName;
  int Wins = -1;
  int Losses = -1;
  int Ties = -1;
};

const pool::Field& Family(const char* first) { return pool::PairingsLayout().Get(first); }

// A count as it passes through the template's text carrier: not entered (any negative
// number) comes back as -1, every other count as it was (counts above 999 too, which the
// three-character text could not hold).
int CarriedCount(int count) { return count < 0 ? -1 : count; }

}  // namespace

void SwapResultSide(int& code, int group) {
  if (group < 1 || group > 4) return;
  // Groups start four codes apart: for group 2 top is 4, so 4 becomes 6 and 6 becomes 4, while 5
  // and 7 stay.
  const int top = 4 * (group - 1);
  if (code == top) {
    code = top + 2;
  } else if (code == top + 2) {
    code = top;
  }
}

void BuildHomeAwayVariant(pool::State& pool) {
  pool::PairingsRecord& p = pool.Pairings;
  static const pool::Field& wins = Family("Region1_Round1_Game1_Team1_Wins");
  static const pool::Field& losses = Family("Region1_Round1_Game1_Team1_Losses");
  static const pool::Field& ties = Family("Region1_Round1_Game1_Team1_Ties");

  std::array<SlotEntry, pool::kSlots + 1> work;
  for (int slot = 1; slot <= pool::kSlots; ++slot) {
    SlotEntry& e = work[static_cast<size_t>(slot)];
    e.Name = core::TrimRight(p.SlotName(slot));
    e.ShortName = p.ShortName(slot);
    e.Wins = CarriedCount(p.IntOf(wins, slot - 1));
    e.Losses = CarriedCount(p.IntOf(losses, slot - 1));
    e.Ties = CarriedCount(p.IntOf(ties, slot - 1));
  }
  // Index 0 is unused so that indexes equal slot numbers; the last pass, k = 15, exchanges 61 and
  // 63.
  for (int k = 0; k < 16; ++k) std::swap(work[static_cast<size_t>(4 * k + 1)], work[static_cast<size_t>(4 * k + 3)]);

  for (int game = 33; game <= 48; ++game) {
    p.SetGameScores(game, p.GameScoreTeam2(game), p.GameScoreTeam1(game));
    int code = p.Winner(game);
    // The group restarts every four games: game 36 gives 4, game 37 gives 1 again.
    SwapResultSide(code, (game - 33) % 4 + 1);
    p.SetWinner(game, code);
  }

  for (int slot = 1; slot <= pool::kSlots; ++slot) {
    const SlotEntry& e = work[static_cast<size_t>(slot)];
    p.SetSlotName(slot, e.Name);
    p.SetShortName(slot, e.ShortName);
    p.SetIntOf(wins, e.Wins, slot - 1);
    p.SetIntOf(losses, e.Losses, slot - 1);
    p.SetIntOf(ties, e.Ties, slot - 1);
  }
}

// While this step is unset, the save writes no home-on-bottom copy.
void InstallHomeAwayStep() { lifecycleSteps().BuildHomeAwayVariant = BuildHomeAwayVariant; }

}  // namespace poolops
