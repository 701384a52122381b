#pragma once
// What the page writers share: whole lines into the page file, and a report code among
// several.
#include <QString>
#include <initializer_list>

#include "reports/run/linefile.h"

namespace reports::pagelines {

inline void Write(const QString& line) { pageFile().WriteLine(line); }
// One line from parts (QString, QStringView, u"..." literals), encoded as they stand.
inline void WriteParts(std::initializer_list<QStringView> parts) { pageFile().WriteLineParts(parts); }
// The text without its trailing blanks, as core::TrimRight, without a copy.
inline QStringView TrimRightView(QStringView text) {
  qsizetype end = text.size();
  while (end > 0 && text[end - 1] == u' ') --end;
  return text.first(end);
}
inline void Write(std::initializer_list<const char*> lines) {
  for (const char* line : lines) Write(QString::fromLatin1(line));
}

inline bool Is(const QString& code, std::initializer_list<const char*> codes) {
  for (const char* c : codes) {
    if (code == QLatin1String(c)) return true;
  }
  return false;
}

}  // namespace reports::pagelines
