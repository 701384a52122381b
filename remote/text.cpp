/*
 * Reverses, searches from the end, replaces and splits QStrings, with search positions counted
 * from 1 and 0 for not found. The backward search runs forward over reversed copies of both
 * strings and turns the position found back. Search and replace share one helper for case, which
 * treats every value but kCompareCaseBlind as exact.
 */
#include "remote/text.h"

#include <algorithm>

namespace remote {
namespace {

Qt::CaseSensitivity Sensitivity(int compare) {
  return compare == kCompareCaseBlind ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

}  // namespace

QString RemoteStrReverse(const QString& text) {
  QString reversed = text;
  std::reverse(reversed.begin(), reversed.end());
  return reversed;
}

int RemoteInStrRev(const QString& text, const QString& search, int start, int compare) {
  const int length = static_cast<int>(text.size());
  if (start > length) return 0;
  const int from = start < 0 ? 1 : length - start + 1;
  const qsizetype found = RemoteStrReverse(text).indexOf(RemoteStrReverse(search), from - 1, Sensitivity(compare));
  if (found < 0) return 0;
  // For bc in abcabc from the end, cb is found at 0 in cbacba: 6 - 1 - 2 + 2 = 5.
  return length - static_cast<int>(found + 1) - static_cast<int>(search.size()) + 2;
}

QString RemoteReplace(const QString& text, const QString& search, const QString& replacement, int compare) {
  if (search.isEmpty()) return {};
  QString result = text;
  return result.replace(search, replacement, Sensitivity(compare));
}

QStringList RemoteSplit(const QString& text, const QString& delimiter) {
  if (delimiter.size() != 1) return {text};
  QStringList pieces = text.split(delimiter.at(0), Qt::SkipEmptyParts);
  if (pieces.isEmpty()) pieces << QString();
  return pieces;
}

}  // namespace remote
