/*
 * Defines State's special members where NetConnection is complete, and builds the shared State on
 * first use.
 */
#include "online/state.h"

#include "platform/net.h"

namespace online {

State::State() = default;
State::~State() = default;
State::State(State&&) noexcept = default;
State& State::operator=(State&&) noexcept = default;

State& state() {
  static State s;
  return s;
}

}  // namespace online
