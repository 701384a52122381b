#pragma once

#include <QTextStream>

namespace pooltool {

// One stream each for the whole tool: commands written in different files share its buffer,
// so what they print keeps its order.
inline QTextStream& Out() {
  static QTextStream out(stdout);
  return out;
}
inline QTextStream& Err() {
  static QTextStream err(stderr);
  return err;
}

}  // namespace pooltool
