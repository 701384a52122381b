/*
 * Keeps the single page state, created on first use and shared by all callers.
 */
#include "print/state.h"

namespace print {

State& state() {
  static State s;
  return s;
}

}  // namespace print
