#pragma once
// The open pool, as the main window's commands reach it.
#include "pool/state.h"

namespace ui_main {

inline pool::State& P() { return pool::state(); }

}  // namespace ui_main
