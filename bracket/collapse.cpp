/*
 * Shrinks a bracket by moving the winners of the last round it drops into the slots the smaller
 * size keeps. CollapseBracket reads results and teams from a copy of the record, writes the moves
 * into the live one and then empties the unused slots. NormalizePicksForBracketSize makes the
 * matching change to a player's picks, so both are needed for picks to keep naming the right team.
 */
#include "bracket/collapse.h"

#include "bracket/geometry.h"

namespace bracket {

namespace {

QString Member(int slot, const char* suffix) { return pool::SlotStem(slot) + QLatin1String(suffix); }

// The regional round whose games decide a group of the size: 32 -> 1 ... 4 -> 4.
int DecidingRound(int size) {
  // Each regional round halves the field, so round 3 leaves 64 / 8 = 8 teams. Size 2 is settled by
  // the semifinals and handled apart.
  switch (size) {
    case 32: return 1;
    case 16: return 2;
    case 8: return 3;
    case 4: return 4;
    default: return 0;
  }
}

// A regional champion's position copied into a slot; an undecided region copies nothing.
void MoveChampion(int region, int target, const pool::PairingsRecord& saved, pool::PairingsRecord& pairings) {
  const int v = saved.Winner(GameNumber(4, region, 1));
  // Codes above 15, such as not played or a tie, name no position.
  if (v < 0 || v > 15) return;
  const int source = SlotOf(region, v);
  if (source != target) CopyTeamSlot(target, source, saved, pairings);
}

}  // namespace

void CopyTeamSlot(int target, int source, const pool::PairingsRecord& saved, pool::PairingsRecord& pairings) {
  // Both slots are checked before anything is written, so a bad number leaves the target whole.
  if (target < 1 || target > 64 || source < 1 || source > 64) return;
  pairings.SetSlotName(target, saved.SlotName(source));
  pairings.SetShortName(target, saved.ShortName(source));
  for (const char* suffix : {"_Wins", "_Losses", "_Ties"}) {
    pairings.SetInt(Member(target, suffix), saved.Int(Member(source, suffix)));
  }
  pairings.SetTeamSeed(target, saved.TeamSeed(source));
}

void EmptyTeamSlot(int slot, pool::PairingsRecord& pairings) {
  // These are the same empty values that a full ClearPairings gives a slot; the slot number is not
  // checked here.
  pairings.SetSlotName(slot, QString());
  pairings.SetShortName(slot, QString());
  for (const char* suffix : {"_Wins", "_Losses", "_Ties"}) pairings.SetInt(Member(slot, suffix), -1);
  pairings.SetTeamSeed(slot, 0);
}

void CollapseBracket(int size, pool::PairingsRecord& pairings) {
  if (size == 64 || !IsBracketSize(size)) return;
  const pool::PairingsRecord saved = pairings;
  const int group = 64 / size;

  if (size == 2) {
    // Each semifinal names the region whose champion goes to the top of the upper region;
    // an undecided semifinal moves nobody rather than pick a region at random.
    const auto side = [&](int semifinal, int upperRegion, int target) {
      const int code = saved.Winner(semifinal);
      if (code == 0) MoveChampion(upperRegion, target, saved, pairings);
      if (code == 1) MoveChampion(upperRegion + 1, target, saved, pairings);
    };
    side(61, 1, 1);
    side(62, 3, 33);
  } else {
    const int round = DecidingRound(size);
    for (int region = 1; region <= 4; ++region) {
      for (int g = 1; g <= 16 / group; ++g) {
        const int top = group * (g - 1);
        const int v = saved.Winner(GameNumber(round, region, g));
        // With 16 teams the second game of a region covers positions 4 to 7: winner 6 moves to 4,
        // winner 4 is already there, and 16 (not played) falls outside. An undecided group
        // therefore keeps the team in its top slot.
        if (v > top && v < top + group) CopyTeamSlot(SlotOf(region, top), SlotOf(region, v), saved, pairings);
      }
    }
  }

  for (int slot = 1; slot <= 64; ++slot) {
    // With 16 teams the group is 4, so slots 1, 5, 9 and so on stay.
    if ((slot - 1) % group != 0) EmptyTeamSlot(slot, pairings);
  }
}

void NormalizePicksForBracketSize(int size, pool::PlayerRecord& player) {
  int first = 0;
  switch (size) {
    case 32: first = 33; break;
    case 16: first = 49; break;
    case 8: first = 57; break;
    default: return;
  }
  // Picks from game 61 on name a side rather than a position in a region, so they need no change.
  // With 16 teams a pick of position 6 becomes 4, where CollapseBracket puts that team.
  for (int game = first; game <= 60; ++game) player.SetPick(game, TopPositionForBracketSize(player.Pick(game), size));
}

}  // namespace bracket
