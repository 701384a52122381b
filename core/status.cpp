/*
 * Builds the shared message tail: number 6, text "Overflow" gives "Error: 6/Overflow".
 */
#include "core/status.h"

namespace core {

QString ErrorTail(const Status& status) {
  return QStringLiteral("Error: ") + QString::number(status.Number) + QLatin1Char('/') + status.Text;
}

}  // namespace core
