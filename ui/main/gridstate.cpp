/*
 * One program-wide bracket display state and hook set, each created on first use.
 */
#include "ui/main/gridstate.h"

namespace ui_main {

GridState& state() {
  static GridState s;
  return s;
}

GridHooks& hooks() {
  static GridHooks h;
  return h;
}

}  // namespace ui_main
