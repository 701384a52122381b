#pragma once
// The text routines the players' program carries for the common code: reverse, search
// from the end, replace-all and split.
#include <QString>
#include <QStringList>

namespace remote {

enum CompareMode : int { kCompareExact = 0, kCompareCaseBlind = 1 };

// The characters in reverse order.
QString RemoteStrReverse(const QString& text);
// The position (from 1) of the last occurrence of search that lies wholly within
// positions 1..start of text (the whole text when start is negative), or 0. A start past
// the text's end finds nothing.
int RemoteInStrRev(const QString& text, const QString& search, int start = -1, int compare = kCompareExact);
// Every occurrence of search replaced, left to right; a replacement is never searched
// again. An empty search gives an empty text.
QString RemoteReplace(const QString& text, const QString& search, const QString& replacement,
                      int compare = kCompareExact);
// The pieces between runs of the one-character delimiter; delimiters at either end make no
// piece, and a text without a piece gives one empty piece. A delimiter of any other length
// never matches: the text comes back whole.
QStringList RemoteSplit(const QString& text, const QString& delimiter = QStringLiteral(" "));

}  // namespace remote
