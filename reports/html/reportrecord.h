#pragma once
// The running report's record, as the page header, footer and banners read it.
#include "pool/state.h"

namespace reports {

inline const pool::ReportRecord& Report() { return pool::state().Report; }

}  // namespace reports
