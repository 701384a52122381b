/*
 * One program-wide main window state and hook set, created on first use.
 */
#include "ui/main/mainhooks.h"

namespace ui_main {

MainState& mainState() {
  static MainState s;
  return s;
}

MainHooks& mainHooks() {
  static MainHooks h;
  return h;
}

}  // namespace ui_main
