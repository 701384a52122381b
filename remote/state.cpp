/*
 * Keeps the one state object, built on first use, and ends folder names in a slash.
 */
#include "remote/state.h"

namespace remote {

State& state() {
  static State s;
  return s;
}

QString FolderWithSlash(const QString& folder) {
  const QString f = folder.trimmed();
  if (f.isEmpty() || f.endsWith(QLatin1Char('/'))) return f;
  return f + QLatin1Char('/');
}

}  // namespace remote
