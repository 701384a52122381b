/*
 * Builds the single shared State on first call; every caller gets that same object.
 */
#include "scheduler/state.h"

#include <QLockFile>

namespace scheduler {

State& state() {
  static State s;
  return s;
}

}  // namespace scheduler
