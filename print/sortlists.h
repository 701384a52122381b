#pragma once
// The sort lists of the report choices: the configurable standings' sort fields, stored by
// their index in the full list of sort entries while a pool's list offers only the
// entries that apply to it, and the Tournament Summary's sort order (SummarySort), whose
// list lacks the rounds a smaller bracket does not play. The conversions go between a
// stored index and a position in this pool's list.
#include <QString>
#include <QStringList>
#include <vector>

#include "pool/state.h"

namespace print {

// One entry of a pool's configurable-standings sort list.
struct SortEntry {
  int Index = 0;  // its stored index, 0 ("None") to 26 ("Mover/Loser")
  QString Text;
};

// The entries the pool offers, in stored-index order.
std::vector<SortEntry> OfferedSortEntries(const pool::State& pool);
bool SortEntryOffered(const pool::State& pool, int index);

// Direction "I": a stored index into a list position of this pool; "O": a list position
// into a stored index; any other direction gives 0. A head-to-head value outside the
// ranges says "An invalid sort list conversion has occurred." and gives 0.
int ConvertSortListIndex(const pool::State& pool, int index, const QString& direction);
int ConvertSortListIndex(int index, const QString& direction);

// The Tournament Summary's sort list of the pool: "None", the team name both ways, then
// each round the pool plays both ways (a head-to-head pool: the first three only).
QStringList SummarySortEntries(const pool::State& pool);
// The same conversions for SummarySort.
int MapSortFieldIndex(const pool::State& pool, int index, const QString& direction);
int MapSortFieldIndex(int index, const QString& direction);

// The caption of a SummarySort value ("Unsorted", "Sorted by ..."); a value outside 0..14
// gives the caption it had.
QString SummarySortCaption(const pool::State& pool, int sort, const QString& current);

}  // namespace print
