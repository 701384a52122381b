#include "core/services.h"

namespace core {

Services& services() {
  static Services s;
  return s;
}

QString PoolValue(const QString& name) {
  return services().PoolValue ? services().PoolValue(name) : QString();
}

}  // namespace core
