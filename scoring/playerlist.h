#pragma once
// The player-based reports' list: the players a report prints, one row each, in the
// report's order. Built and sorted by name, then sorted again by a second key when a
// report asks; every sort keeps the order of equal rows.
#include <QString>

#include "pool/state.h"
#include "scoring/state.h"

namespace scoring {

// With all flags false: builds PlayerReportList from the player table (the players the
// player filter selects: "A" every player, "4" / "5" by the info-4 / info-5 flag as the
// report settings' Report5Info4YN / Report5Info5YN ask) and sorts it by name. With one flag: sorts the list built
// before by survivor out period (players still in first), by best finish, or by survivor
// misses (fewest first). For the player scenarios report ("BF") the rows of
// BestFinishTable move with their players.
void BuildPlayerReportList(const pool::State& pool, State& out, bool byOutPeriod, bool byBestFinish, bool byMisses,
                           const QString& reportCode, const QString& playerFilter);

}  // namespace scoring
