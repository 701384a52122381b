#pragma once
// The open pool's setup flags, as the site's pages read them.
#include <QString>

#include "pool/state.h"

namespace website {

// True when the setup member holds "Y".
inline bool IsYes(const char16_t* member) { return pool::state().Setup.Text(member) == QLatin1String("Y"); }

}  // namespace website
