/*
 * Holds the one set-up State, built on the first call.
 */
#include "setup/state.h"

namespace setup {

State& state() {
  static State s;
  return s;
}

}  // namespace setup
