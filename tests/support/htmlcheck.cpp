/*
 * Checks tag nesting with a stack of open element names, stopping at the first closing tag that
 * does not fit.
 */
#include "tests/support/htmlcheck.h"

#include <QRegularExpression>
#include <QStringList>

namespace testsupport {

QString TagBalanceProblem(const QString& html) {
  // Comments and scripts are matched whole, so tags inside them are never seen as tags.
  static const QRegularExpression tag(
      QStringLiteral(R"(<!--.*?-->|<script\b.*?</script\s*>|<(/?)(table|tr|td|th|form)\b[^>]*>)"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  QStringList open;
  auto it = tag.globalMatch(html);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    const QString name = m.captured(2).toLower();
    if (name.isEmpty()) continue;  // a comment or a script
    const qsizetype line = html.left(m.capturedStart()).count(QLatin1Char('\n')) + 1;
    if (m.captured(1).isEmpty()) {
      open << name;
    } else if (open.isEmpty() || open.last() != name) {
      return QStringLiteral("line %1: </%2> closes %3").arg(line).arg(name, open.isEmpty() ? QStringLiteral("nothing") : QLatin1Char('<') + open.last() + QLatin1Char('>'));
    } else {
      open.removeLast();
    }
  }
  // Lists what is still open, outermost first.
  if (!open.isEmpty()) return QStringLiteral("left open: <") + open.join(QStringLiteral("> <")) + QLatin1Char('>');
  return {};
}

}  // namespace testsupport
