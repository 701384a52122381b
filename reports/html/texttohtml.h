#pragma once
// A pool text (rules, prizes, news, the not-ready text) as page text: line breaks become
// "<br>", while the parts the manager wrote as HTML, between "<HTML>" and "</HTML>"
// markers, pass unchanged without their markers. The manager's markup is his to write, so
// nothing is escaped.
#include <QString>

namespace reports {

// "&nbsp;" when the result is blank.
QString TextToHtml(const QString& text);

}  // namespace reports
