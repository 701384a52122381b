#pragma once
// Which reports a pool can produce, and what the manager is told about the others: the
// Report Package refuses them, and selecting them in Report Setup gives a notice.
#include <QString>

#include "pool/state.h"

namespace reportsettings {

// Why report `report` (1..17) cannot be produced for the pool; "" when it can.
// historyFile: the tournament template's history file ("" when it names none).
QString UnavailableMessage(const pool::State& pool, const QString& historyFile, int report);

// The notice for Report Setup's list item (1..18) when it is selected; "" for none.
QString AvailabilityNotice(const pool::State& pool, const QString& historyFile, int item);

}  // namespace reportsettings
