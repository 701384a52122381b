#pragma once
// The open pool's report record, which the report settings windows edit in place.
#include "pool/state.h"

namespace reportsettings_forms {

inline pool::ReportRecord& Rec() { return pool::state().Report; }

}  // namespace reportsettings_forms
