#pragma once
// For the targets over a whole pool file from outside (they link poolops): the input,
// fresh state first, laid down as a pool file and opened as the manager opens a pool.
#include "core/state.h"
#include "fuzz/fuzzing.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"

namespace fuzzing {

// False when the input holds more players than a target takes, or the open refused it.
inline bool OpenInputAsPool(const uint8_t* data, size_t size) {
  if (TooManyPlayers(size)) return false;
  FreshState();
  const QString input = core::state().MyDocumentsFolder + QStringLiteral("/input.bk");
  PutFile(input, Bytes(data, size));
  pool::state() = pool::State{};
  core::state().StepFailed = QStringLiteral("N");
  poolops::OpenPool(input);
  return core::state().StepFailed != QLatin1String("Y");
}

}  // namespace fuzzing
