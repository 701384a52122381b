/*
 * Keeps one State for the whole program, built on first use.
 */
#include "scoring/state.h"

namespace scoring {

State& state() {
  static State live;
  return live;
}

}  // namespace scoring
