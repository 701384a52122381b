/*
 * Reads a printed place as a number, so "3t" gives 3, and reports whatever will not convert.
 */
#include "scoring/places.h"

#include "core/feedback.h"
#include "core/status.h"

namespace scoring {

int PlaceValue(const QString& text) {
  QString t = text.trimmed();
  if (t.contains(QLatin1String("--"))) return 0;
  // The size test leaves a lone "t" whole, so it fails the conversion and reads 1.
  if (t.size() > 1 && t.endsWith(QLatin1Char('t'))) t.chop(1);
  bool ok = false;
  const qlonglong value = t.toLongLong(&ok);
  core::Status error;
  if (!ok) {
    error = core::Status::Error(13, QStringLiteral("Type mismatch"));
  } else if (value < -32768 || value > 32767) {
    error = core::Status::Error(6, QStringLiteral("Overflow"));
  }
  if (!error.ok()) {
    core::ShowError(QStringLiteral("Error trying to get the actual place value.\n\n") + core::ErrorTail(error));
    return 1;
  }
  return static_cast<int>(value);
}

}  // namespace scoring
