/*
 * Holds the program's one State object, built when state() is first called.
 */
#include "core/state.h"

namespace core {

State& state() {
  static State s;
  return s;
}

}  // namespace core
