#include "platform/mailaddress.h"

namespace platform {

bool IsValidEmailAddress(const QString& address) {
  // A leading "-" would read as an option to a mail program; angle brackets as a name part.
  if (address.isEmpty() || address.startsWith(QLatin1Char('-'))) return false;
  for (const QChar c : address) {
    // A blank or a separator would make it two addresses (or a header injection).
    if (c.isSpace() || c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('<') ||
        c == QLatin1Char('>') || c.category() == QChar::Other_Control) return false;
  }
  const qsizetype at = address.indexOf(QLatin1Char('@'));
  if (at <= 0 || at != address.lastIndexOf(QLatin1Char('@'))) return false;
  const QString domain = address.mid(at + 1);
  const qsizetype dot = domain.indexOf(QLatin1Char('.'));
  return dot > 0 && !domain.endsWith(QLatin1Char('.')) && !domain.contains(QLatin1String(".."));
}

}  // namespace platform
