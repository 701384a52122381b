/*
 * Holds the one shared State, built when state() is first called.
 */
#include "ui/entry/state.h"

namespace ui_entry {

State& state() {
  static State s;
  return s;
}

}  // namespace ui_entry
