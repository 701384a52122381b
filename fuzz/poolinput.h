#pragma once
// For the targets over a whole pool file from outside (they link poolops): the input laid
// down as a pool file and opened as the manager opens a pool.
#include "core/state.h"
#include "fuzz/fuzzing.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "setup/templates.h"

namespace fuzzing {

// The open pool, and the template it took, back to none, at both ends of an input (see Input).
// The empty pool is copied from one made once: the copy shares its records' bytes until
// they are written, where a new one fills every record afresh.
inline void ResetPool() {
  static const pool::State empty;
  pool::state() = empty;
  setup::templateRecord() = setup::TemplateRecord{};
}

// False when the input holds more players than a target takes, or the open refused it. The
// caller holds the input's Input (with ResetPool) while the pool is in use.
inline bool OpenInputAsPool(const uint8_t* data, size_t size) {
  if (TooManyPlayers(size)) return false;
  const QString input = core::state().MyDocumentsFolder + QStringLiteral("/input.bk");
  PutFile(input, QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  ResetPool();
  core::state().StepFailed = QStringLiteral("N");
  poolops::OpenPool(input);
  return core::state().StepFailed != QLatin1String("Y");
}

}  // namespace fuzzing
