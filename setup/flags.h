#pragma once
// The one-character flags that the pool and tournament kinds set in the setup record.
#include <QChar>
#include <QString>

#include "pool/record.h"

namespace setup {

inline const QString kYes = QStringLiteral("Y");
inline const QString kNo = QStringLiteral("N");

// Sets the n-th character (from 1) of the member's text, padding the text with blanks to it.
inline void SetFlag(pool::Record& record, const QString& member, int n, QChar flag) {
  QString text = record.Text(member);
  if (text.size() < n) text = text.leftJustified(n);
  text[n - 1] = flag;
  record.SetText(member, text);
}

}  // namespace setup
