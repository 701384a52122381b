#pragma once
// Helpers every window uses when it loads.
class QWidget;

namespace core_forms {

// Gives a window and its controls the preferred form font.
void ApplyFormFontDefaults(QWidget* form);

}  // namespace core_forms
