#include "web/scripts/pickscript.h"

namespace webscripts {

QStringList AspPickScriptLines(const PickScriptSettings&) { return {}; }
core::Status WriteAspPickScript(const QString&, const PickScriptSettings&) {
  return core::Status::Error(1, QStringLiteral("not yet"));
}

}  // namespace webscripts
