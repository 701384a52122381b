#pragma once
// The configurable standings' three sort keys (`ReportSort<k>Listindex`, a column number
// as text, "0" for none) kept valid when a column stops existing.
#include "pool/records.h"

namespace bracket {

// Drops every key on that column; the keys after it move up and the last becomes "0".
// Each key keeps its own direction flag.
void RemoveStandingsSortColumn(int column, pool::ReportRecord& report);

}  // namespace bracket
