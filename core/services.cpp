/*
 * One function-local static holds all hooks; through an empty one a read gives "", a write does
 * nothing.
 */
#include "core/services.h"

namespace core {

Services& services() {
  static Services s;
  return s;
}

QString PoolValue(const QString& name) {
  return services().PoolValue ? services().PoolValue(name) : QString();
}

void SetPoolValue(const QString& name, const QString& value) {
  if (services().SetPoolValue) services().SetPoolValue(name, value);
}

}  // namespace core
