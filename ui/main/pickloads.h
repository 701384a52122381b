#pragma once
// The pick loads of the File and Remote menus: a web entry file ("W") and any text file
// ("T") chosen in the import dialog and loaded in the Load Web/Text Picks window.
#include <QString>

namespace ui_main {

// Warns when not every pairing is entered (and goes on), sets PickSourceMode and runs the
// import dialog under the hourglass.
void PickLoadCommand(const QString& source);

}  // namespace ui_main
