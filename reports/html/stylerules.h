#pragma once
// The style rules of every HTML page, built afresh from the report settings of the open
// pool each time a page header is written, so a page shows the settings as they are when
// it is written. The rules are held by selector; the page head joins them in sheet order.
#include <QHash>
#include <QString>
#include <QStringList>

namespace reports {

// The text of each built rule by its selector (".title", "TH", "A:hover" ...). The
// top-navigation rule stands under ".topnav", the body rule under "body" (it may be empty).
struct StyleRules {
  QHash<QString, QString> Rules;

  QString Rule(const QString& selector) const { return Rules.value(selector); }
};

StyleRules& styleRules();

// Rebuilds every rule from the open pool's report settings and the run's report code, and
// starts the next table's row count at 0.
void BuildStyleRules();

// Points to the CSS size of the fonts: 1.25 pixels a point rounded half to even, at least
// 9, plus one ("8" -> "11px", "10" -> "13px").
QString FontSizeToPixels(int points);

// The built rules in sheet order, each without trailing blanks (an empty body rule stays as
// an empty entry): the contest-server rules first when asked, then the themed and header
// rules under the conditions that build them.
QStringList StyleSheet(bool contestServer);

}  // namespace reports
