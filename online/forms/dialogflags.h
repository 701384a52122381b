#pragma once
// The window flags of the online windows: fixed-size dialogs, and the busy boxes with no
// system box.
#include <Qt>

namespace online_forms {

inline constexpr Qt::WindowFlags kFixedDialog =
    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
inline constexpr Qt::WindowFlags kDialogNoBox = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

}  // namespace online_forms
