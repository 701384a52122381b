#pragma once
// What several setup windows share: the information box and their help topic and sizes.
#include <QString>

#include "core/feedback.h"
#include "pool/state.h"

namespace setup_forms {

// The help topic of the scoring windows.
inline constexpr int kScoringTopic = 14;
// The grids' height when their rows do not fit.
inline constexpr int kDesignedGridTwips = 4800;

// The open pool's setup record.
inline pool::SetupRecord& PoolSetup() { return pool::state().Setup; }

// An information box, with the normal pointer back first.
inline void ShowInfo(const QString& text) {
  core::SetMousePointer(core::POINTER_DEFAULT);
  core::ShowMessage(text, core::MB_ICONINFORMATION, core::kMessageTitle);
}

}  // namespace setup_forms
