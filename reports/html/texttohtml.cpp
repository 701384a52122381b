/*
 * Walks the text once from marker to marker, converting what lies outside and copying what lies
 * inside, so "a\r\n<html><b>x</b></html>" gives "a<br><b>x</b>".
 */
#include "reports/html/texttohtml.h"

namespace reports {
namespace {

const QString kOpen = QStringLiteral("<HTML>");
const QString kClose = QStringLiteral("</HTML>");

QString Plain(QStringView text) {
  QString out = text.toString();
  // Only the pair is replaced; a lone line feed passes as it is.
  out.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
  return out;
}

}  // namespace

QString TextToHtml(const QString& text) {
  QString out;
  qsizetype at = 0;
  while (at < text.size()) {
    const qsizetype open = text.indexOf(kOpen, at, Qt::CaseInsensitive);
    if (open < 0) {
      out += Plain(QStringView(text).mid(at));
      break;
    }
    out += Plain(QStringView(text).mid(at, open - at));
    const qsizetype close = text.indexOf(kClose, open + kOpen.size(), Qt::CaseInsensitive);
    // Without a closing marker the rest of the text counts as HTML.
    const qsizetype end = close < 0 ? text.size() : close;
    QString part = text.mid(open + kOpen.size(), end - open - kOpen.size());
    // A second opening marker before the close would otherwise reach the page.
    part.remove(kOpen, Qt::CaseInsensitive);
    out += part;
    at = close < 0 ? text.size() : close + kClose.size();
  }
  return out.trimmed().isEmpty() ? QStringLiteral("&nbsp;") : out;
}

}  // namespace reports
