#pragma once
// Taking one field out of a report's column layout when the field stops existing for the
// pool: the columns right of it close the gap and its width goes to another column, so
// the table still adds up to 100 percent.
#include "pool/state.h"

namespace reports {

// Removes field `field` from the layout of report `report` (Report<n>Fields and
// Report<n>FieldWidth): its position and width become 0, the fields shown right of it move
// one position left, and its width goes to the lowest-numbered other shown field. Only the
// fields the report lets take part are touched (the standings-type reports 2, 3, 4, 9 and
// 17 keep field 1 as it is); a field outside them, one not shown, or a report without a
// configurable layout is left alone.
void UpdateColumnOrder(int report, int field, pool::ReportRecord& record);

}  // namespace reports
