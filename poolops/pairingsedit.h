#pragma once
// The Pairings window's working copy of the 64 team slots and the rules its OK applies:
// which slots may be byes, and the copy back into the pool records. Nothing here reaches
// the records before SavePairings.
#include <QString>
#include <array>
#include <utility>
#include <vector>

namespace pool {
struct State;
class PairingsRecord;
}  // namespace pool

namespace poolops {

// One slot as the window edits it: texts as typed; blank record and seed texts mean none.
struct WorkingSlot {
  QString Name;
  QString ShortName;
  QString Wins;
  QString Losses;
  QString Ties;
  QString Seed;
};
using WorkingCopy = std::array<WorkingSlot, 64>;  // slot s at [s - 1]

WorkingCopy FillWorkingCopy(const pool::PairingsRecord& pairings);

// The working copy into the records: a name reading "BYE" in any letter case is stored
// "BYE", a blank record -1, a blank seed 0. With advanceByes (nothing had been entered when
// the window opened), every first-round game against a bye is won by the other team in the
// results, the default picks and every player's picks.
void SavePairings(const WorkingCopy& copy, bool advanceByes, pool::State& pool);

// The first-round games of a region as pairs of its rows 0..15, for a bracket of 64, 32,
// 16 or 8 teams; none for other sizes.
std::vector<std::pair<int, int>> RegionGameRows(int bracketSize);

// The notice on leaving a region: one message per game of the region's rows whose two
// names are both byes.
void CheckRegionByes(const std::array<QString, 16>& rowNames, int bracketSize);

enum class ByeCheck { GoOn, Stay, Cancel };

// The bye rules of OK, in a bracket pool of more than four teams: a game of two byes, a
// bye in every game, a change of which slots are byes once results or picks exist
// (freeEdit false), and a bye count other than expected (a custom tournament may take the
// count as its new size). Only that last Yes changes the pool (NumberOfTeamsPlaying).
ByeCheck CheckByeRules(const WorkingCopy& copy, int expectedByes, bool freeEdit, pool::State& pool);

// The bye rule of OK in a head-to-head pool: a game of the week that holds a result (a
// winner, a tie, scores) keeps which of its slots are byes, since the result would stay with
// a game that is no longer played. Stay, with the changed-byes message, when one changed.
ByeCheck CheckHeadToHeadByes(const WorkingCopy& copy, const pool::State& pool);

}  // namespace poolops
