// The text routines the players' program carries for the common code.
#include <gtest/gtest.h>

#include "remote/text.h"
#include "tests/support/support.h"

namespace {

using remote::kCompareCaseBlind;
using remote::kCompareExact;

TEST(RemoteText, InStrRevReplaceAndSplitKeepTheirEdgeCases) {
  EXPECT_EQ(remote::RemoteStrReverse(QStringLiteral("abc")), QStringLiteral("cba"));
  EXPECT_EQ(remote::RemoteStrReverse(QString()), QString());

  struct Search {
    const char* name;
    const char* text;
    const char* search;
    int start;
    int compare;
    int expected;
  };
  // Positions count from 1, and 0 means not found. A start of -1 searches from the end; a positive
  // one limits the search to that many characters from the front: in abcabc with 4 the match must
  // lie in abca, so it is at 2.
  const Search kSearches[] = {
      {"last of two", "abcabc", "bc", -1, kCompareExact, 5},
      {"within the first four", "abcabc", "bc", 4, kCompareExact, 2},
      {"none", "abcabc", "x", -1, kCompareExact, 0},
      {"case-blind", "abcABC", "bc", -1, kCompareCaseBlind, 5},
      {"exact misses capitals", "abcABC", "bc", -1, kCompareExact, 2},
      {"start past the end", "abc", "c", 9, kCompareExact, 0},
  };
  for (const Search& c : kSearches) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(remote::RemoteInStrRev(QString::fromLatin1(c.text), QString::fromLatin1(c.search), c.start, c.compare),
              c.expected);
  }

  struct Replace {
    const char* name;
    const char* text;
    const char* search;
    const char* replacement;
    int compare;
    const char* expected;
  };
  // An empty search gives an empty result, not the text unchanged. The last case turns aa into
  // aaaa: each a is replaced once, and the new letters are passed over.
  const Replace kReplaces[] = {
      {"exact", "7t", "t", ".5", kCompareExact, "7.5"},
      {"case-blind", "7T", "t", ".5", kCompareCaseBlind, "7.5"},
      {"exact leaves capitals", "7T", "t", ".5", kCompareExact, "7T"},
      {"to nothing", "a,b", ",", "", kCompareExact, "ab"},
      {"empty search", "a,b", "", "x", kCompareExact, ""},
      {"a replacement is not searched again", "aa", "a", "aa", kCompareExact, "aaaa"},
  };
  for (const Replace& c : kReplaces) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(remote::RemoteReplace(QString::fromLatin1(c.text), QString::fromLatin1(c.search),
                                    QString::fromLatin1(c.replacement), c.compare),
              QString::fromLatin1(c.expected));
  }

  struct Split {
    const char* name;
    const char* text;
    const char* delimiter;
    QStringList expected;
  };
  // Runs of the delimiter count as one, and leading and trailing ones yield nothing. The list
  // still holds at least one entry: empty text and ^^^ both give a single empty string. A
  // delimiter of two characters returns the text whole.
  const Split kSplits[] = {
      {"runs of blanks", "  a  b ", " ", {"a", "b"}},
      {"a run of carets", "a^^b", "^", {"a", "b"}},
      {"empty", "", " ", {""}},
      {"delimiters only", "^^^", "^", {""}},
      {"a longer delimiter never matches", "a, b", ", ", {"a, b"}},
  };
  for (const Split& c : kSplits) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(remote::RemoteSplit(QString::fromLatin1(c.text), QString::fromLatin1(c.delimiter)), c.expected);
  }
}

}  // namespace
