#pragma once
// How the players picked: team names by bracket slot with a tally of every lookup, the
// pick distribution per team and round, the champion counts, and the pick texts of the
// standings (champion, regional-final and semifinal picks).
#include <QString>
#include <array>

#include "pool/state.h"
#include "scoring/state.h"

namespace scoring {

// The 64 slot names of a pool, trailing blanks removed ([1..64]; [0] unused), taken once
// so that loops over players decode no record.
class SlotNames {
 public:
  explicit SlotNames(const pool::PairingsRecord& pairings);
  explicit SlotNames(const std::array<QString, 65>& names) : names_(names) {}
  // The name of slot 1..64; "" for any other slot.
  QString operator()(int slot) const { return slot >= 1 && slot <= 64 ? names_[slot] : QString(); }

 private:
  std::array<QString, 65> names_;
};

// Makes sure the tally has slots 0..64, keeping the counts it holds.
void EnsureTeamPickTally(State& out);

// The name a pick of a game of region 1..4 names: a position 0..15 gives its slot's team
// (and counts one lookup of that slot), 17 gives "Tie", anything else the empty name.
QString PickedTeamName(int region, int code, const SlotNames& names, State& out);

// The texts of a player's picks (picks of games 1..63 at [game]). Each looks its names up
// through PickedTeamName, so each lookup is tallied.
QString PickedChampionName(const qint16* picks, const SlotNames& names, State& out);  // "None" without a final pick
QString FinalFourPicksText(const qint16* picks, const SlotNames& names, State& out);   // "No Picks" without any
QString FinalistPicksText(const qint16* picks, const SlotNames& names, State& out);    // "No Picks" without any

// TeamPickCounts afresh: every slot's name and, for each round, how many players picked
// its team to win a game of that round.
void CountTeamPicksByRound(const pool::State& pool, State& out);
// Orders TeamPickCounts by the report's SummarySort (0 slot order, 1/2 name, 3..14 a
// round's count ascending/descending with equal counts by name).
void SortTeamPickCounts(int summarySort, State& out);
// ChampionPickList afresh: each team picked to win the final once, most picked first,
// slot order among equal counts.
void CountChampionPicks(const pool::State& pool, State& out);

}  // namespace scoring
