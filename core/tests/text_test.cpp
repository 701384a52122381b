/*
 * Pins down the text, number and colour helpers, mostly with tables whose rows pair an input with
 * the exact result wanted. SCOPED_TRACE names the row, so a failure inside a loop can be traced to
 * its case. Most helpers depend on their arguments alone; the exceptions read the clock that
 * SetNow sets or the open pool through the PoolValue hook, and their tests set these up before the
 * call.
 */
#include <gtest/gtest.h>

#include "core/color.h"
#include "core/numbers.h"
#include "core/services.h"
#include "core/text.h"
#include "tests/support/support.h"

namespace {

// The flag rules are lopsided. YNToBool is false for a capital N, blanks around it allowed, while
// an empty text and a small n are true. BoolToYN gives Y for -1 but N for 1, so a C++ bool must
// not be passed straight in: true would arrive as 1 and come out as N. That is why the first rows
// turn it into -1 or 0.
TEST(TextHelpers, FlagsAndWords) {
  const struct {
    const char* name;
    // Filled in while the table is built, so these calls have all run before the first comparison
    // and outside any SCOPED_TRACE.
    QString got;
    // RangeText(10, 3) gives the second number, a dash, then the first less the second: 3 and 10 -
    // 3 = 7. Nothing is clamped, so (2, 5) gives 5 and -3, written "5--3". A path with no
    // separator yields an empty text for both parts, not the whole name as the file part.
    QString want;
  } kCases[] = {
      {"N with blanks is false", core::BoolToYN(core::YNToBool(QStringLiteral("  N ")) ? -1 : 0), QStringLiteral("N")},
      {"empty is true", core::BoolToYN(core::YNToBool(QString()) ? -1 : 0), QStringLiteral("Y")},
      {"lower-case n is true", core::BoolToYN(core::YNToBool(QStringLiteral("n")) ? -1 : 0), QStringLiteral("Y")},
      {"-1 is Y", core::BoolToYN(-1), QStringLiteral("Y")},
      {"1 is N", core::BoolToYN(1), QStringLiteral("N")},
      {"bold", core::CssBoldWord(QStringLiteral("Y")), QStringLiteral("bold")},
      {"bold only for capital Y", core::CssBoldWord(QStringLiteral("y")), QStringLiteral("normal")},
      {"italic", core::CssItalicWord(QStringLiteral("Y")), QStringLiteral("italic")},
      {"not italic", core::CssItalicWord(QStringLiteral("N")), QStringLiteral("normal")},
      {"align 0", core::CssAlignWord(0), QStringLiteral("Left")},
      {"align 1", core::CssAlignWord(1), QStringLiteral("Right")},
      {"align 2", core::CssAlignWord(2), QStringLiteral("Center")},
      {"align 3", core::CssAlignWord(3), QString()},
      {"two-word font", core::QuoteIfSpaced(QStringLiteral("Times New Roman   ")), QStringLiteral("'Times New Roman'")},
      {"one-word font kept with its blanks", core::QuoteIfSpaced(QStringLiteral("Arial  ")), QStringLiteral("Arial  ")},
      {"plural 2", core::PluralS(2), QStringLiteral("s")},
      {"plural 1", core::PluralS(1), QString()},
      {"plural 0", core::PluralS(0), QString()},
      {"plural -3", core::PluralS(-3), QString()},
      {"int -1", core::IntToTextOrBlank(-1), QString()},
      {"int 0", core::IntToTextOrBlank(0), QStringLiteral("0")},
      {"int 42", core::IntToTextOrBlank(42), QStringLiteral("42")},
      {"trim right keeps leading blanks", core::TrimRight(QStringLiteral("  ab c     ")), QStringLiteral("  ab c")},
      {"trim right of blanks only", core::TrimRight(QString(9, QLatin1Char(' '))), QString()},
      {"trim right, a blank short of four", core::TrimRight(QStringLiteral("x   ")), QStringLiteral("x")},
      {"trim right, letter between fours", core::TrimRight(QStringLiteral("    x    ")), QStringLiteral("    x")},
      {"trim right keeps a tab", core::TrimRight(QStringLiteral("x\t    ")), QStringLiteral("x\t")},
      {"chopped in place", [] {
         // ChopTrailingBlanks changes its argument, so the row needs a variable of its own to hand
         // over and return.
         QString text = QStringLiteral("  ab c     ");
         core::ChopTrailingBlanks(text);
         return text;
       }(),
       QStringLiteral("  ab c")},
      {"range", core::RangeText(10, 3), QStringLiteral("3-7")},
      {"range below", core::RangeText(2, 5), QStringLiteral("5--3")},
      {"key name", core::MakeKeyName(QStringLiteral("Player Name  ")), QStringLiteral("PLAYER_NAME__")},
      {"ampersand", core::EscapeAmpersands(QStringLiteral("Rock & Roll   ")), QStringLiteral("Rock && Roll")},
      {"ampersand leading blanks trimmed", core::EscapeAmpersands(QStringLiteral("  A&B")), QStringLiteral("A&&B")},
      {"split file part", core::SplitPathAtLastSlash(QStringLiteral("C:\\Pools\\2013\\office.bk"), true),
       QStringLiteral("office.bk")},
      {"split folder part", core::SplitPathAtLastSlash(QStringLiteral("C:\\Pools\\2013\\office.bk"), false),
       QStringLiteral("C:\\Pools\\2013\\")},
      {"split slash path", core::SplitPathAtLastSlash(QStringLiteral("/home/a/office.bk"), true),
       QStringLiteral("office.bk")},
      {"split no separator, file part", core::SplitPathAtLastSlash(QStringLiteral("office.bk"), true), QString()},
      {"split no separator, folder part", core::SplitPathAtLastSlash(QStringLiteral("office.bk"), false), QString()},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.got, c.want);
  }
}

// The line end goes after the added text, not before it: "a" and "b" join up as "ab". An empty
// text still adds its own CR LF.
TEST(TextHelpers, AppendLineAddsCrLf) {
  QString text = QStringLiteral("a");
  core::AppendLine(text, QStringLiteral("b"));
  core::AppendLine(text, QString());
  EXPECT_EQ(text, QStringLiteral("ab\r\n\r\n"));
}

// True for exactly one character from the ASCII letters and digits, so two letters, an empty text
// and an accented letter all fail.
TEST(TextHelpers, IsLetterOrDigit) {
  const struct {
    const char* text;
    bool want;
  } kCases[] = {{"a", true}, {"Z", true}, {"7", true}, {"ab", false}, {"_", false}, {"", false}, {" ", false}, {"é", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    // Read as UTF-8 so that é arrives as one character; as Latin-1 its two bytes would make two,
    // and the row would only repeat the "ab" case.
    EXPECT_EQ(core::IsLetterOrDigit(QString::fromUtf8(c.text)), c.want);
  }
}

TEST(TextHelpers, TodayTextWithAndWithoutTime) {
  // The seconds are there to be dropped: 15:04:09 must come out as 3:04 PM.
  testsupport::SetNow(testsupport::At(QStringLiteral("2013-03-05T15:04:09")));
  EXPECT_EQ(core::TodayText(QStringLiteral("N")), QStringLiteral("3/5/2013"));
  EXPECT_EQ(core::TodayText(QStringLiteral("Y")), QStringLiteral("3/5/2013 at 3:04 PM"));
  testsupport::SetNow(testsupport::At(QStringLiteral("2013-12-25T00:30:00")));
  EXPECT_EQ(core::TodayText(QStringLiteral("Y")), QStringLiteral("12/25/2013 at 12:30 AM"));
  // The open pool's report option decides.
  core::services().PoolValue = [](const QString& name) {
    // Only this one name gets a value, so asking the pool for any other option would give an empty
    // text and fail the check below.
    return name == QLatin1String("IncludeTime") ? QStringLiteral("Y") : QString();
  };
  // Without an argument the choice comes from the pool. The clock still stands at 00:30, so the
  // text must equal the one asked for with "Y" above.
  EXPECT_EQ(core::TodayText(), QStringLiteral("12/25/2013 at 12:30 AM"));
}

// The month comes first and a missing time means midnight. With AM or PM the hour is on the
// twelve-hour clock: 12:00 am is 00:00, 12:30:01PM stays 12:30:01, and 13:00 PM is refused. Days
// that do not exist, hour 24 and other date layouts give an invalid value rather than a near
// guess.
TEST(TextHelpers, DateTimeTextsReadInFixedForms) {
  const struct Case {
    const char* text;
    const char* iso;  // "" when the text is no date-time
  } kCases[] = {
      {"3/7/2013 9:05:07", "2013-03-07T09:05:07"},       // as the pick scripts write it
      {"03/07/2013 09:05:07", "2013-03-07T09:05:07"},    // leading zeros
      {"3/7/2013 21:5:7", "2013-03-07T21:05:07"},
      {" 3/7/2013 9:05 PM ", "2013-03-07T21:05:00"},     // a deadline: date and "h:mm AMPM"
      {"3/7/2013 12:00 am", "2013-03-07T00:00:00"},
      {"3/7/2013 12:30:01PM", "2013-03-07T12:30:01"},
      {"3/7/2013", "2013-03-07T00:00:00"},
      {"3/7/2013 13:00 PM", ""},
      {"2/30/2013 1:00:00", ""},
      {"3/7/2013 24:00:00", ""},
      {"7.3.2013 9:05:07", ""},
      {"Thu Mar  7 09:05:07 2013", ""},
      {"", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    const QDateTime when = core::ReadDateTimeText(QString::fromLatin1(c.text));
    // An empty iso marks a row whose text must be refused.
    if (*c.iso) {
      EXPECT_EQ(when, testsupport::At(QString::fromLatin1(c.iso)));
    } else {
      EXPECT_FALSE(when.isValid());
    }
  }
  // The way back always writes AM or PM and the seconds. Month, day and hour have no leading zero,
  // minutes and seconds have two digits, and midnight is written out as 12:00:00 AM.
  EXPECT_EQ(core::DateTimeText(testsupport::At(QStringLiteral("2013-03-07T21:05:07"))), QStringLiteral("3/7/2013 9:05:07 PM"));
  EXPECT_EQ(core::DateTimeText(testsupport::At(QStringLiteral("2013-12-25T00:00:00"))), QStringLiteral("12/25/2013 12:00:00 AM"));
}

// The chosen font is trimmed, taken out of the fallback list and put in front, and the result is
// in lower case. Removal compares case before the lowering, so "arial" does not match "Arial" and
// ends up listed twice. A list that holds nothing but the font keeps it too, giving "arial,
// arial". With a blank list the trimmed font comes back alone in its own case.
TEST(TextHelpers, CssFontFamily) {
  const QString kDefault = QStringLiteral("Verdana, Arial, Helvetica, Sans-Serif");
  const struct {
    const char* name;
    QString font;
    QString list;
    QString want;
  } kCases[] = {
      {"font inside the list", QStringLiteral("Arial"), kDefault, QStringLiteral("arial, verdana, helvetica, sans-serif")},
      {"font first in the list", QStringLiteral("Verdana"), kDefault, QStringLiteral("verdana, arial, helvetica, sans-serif")},
      {"font last in the list", QStringLiteral("Sans-Serif"), kDefault, QStringLiteral("sans-serif, verdana, arial, helvetica")},
      {"font not in the list", QStringLiteral(" Tahoma "), kDefault,
       QStringLiteral("tahoma, verdana, arial, helvetica, sans-serif")},
      {"blank list", QStringLiteral(" Tahoma "), QStringLiteral("   "), QStringLiteral("Tahoma")},
      {"list of the font alone", QStringLiteral("Arial"), QStringLiteral("Arial"), QStringLiteral("arial, arial")},
      {"case matters when removing", QStringLiteral("arial"), kDefault,
       QStringLiteral("arial, verdana, arial, helvetica, sans-serif")},
      {"comma without blank", QStringLiteral("Arial"), QStringLiteral("Verdana,Arial,Helvetica"),
       QStringLiteral("arial, verdana,helvetica")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(core::CssFontFamily(c.font, c.list), c.want);
  }
}

TEST(TextHelpers, CssFontFamilyReadsTheOpenPool) {
  core::services().PoolValue = [](const QString& name) {
    return name == QLatin1String("SecondaryFont") ? QStringLiteral("Verdana, Arial, Helvetica, Sans-Serif")
                                                  : QString();
  };
  // The list comes from the pool's SecondaryFont here, and the result must match the first row of
  // the table above.
  EXPECT_EQ(core::CssFontFamily(QStringLiteral("Arial")), QStringLiteral("arial, verdana, helvetica, sans-serif"));
}

// Zero gives an empty text whatever the other arguments. Framed, a positive spread takes the
// underdog label and a negative one the favourite label, followed by the size without its sign: -7
// with "Fav~" gives "[Fav 7]". Unframed, the labels are ignored and the sign is written instead.
TEST(TextHelpers, FormatSpreadText) {
  const QString plus = QStringLiteral("+         ");  // ten-character record fields
  const QString minus = QStringLiteral("-         ");
  const struct {
    const char* name;
    double spread;
    bool framed;
    // Blanks that pad a label are trimmed, so a tilde at its end stands for a blank to keep:
    // "Dog~" with 3 gives "[Dog 3]".
    QString underdog;
    QString favorite;
    // Half a point loses its leading zero only when positive: 0.5 is "+.5", but -0.5 is "-0.5".
    QString want;
  } kCases[] = {
      {"zero", 0, true, plus, minus, QString()},
      {"zero whatever the labels", 0, false, QStringLiteral("Dog"), QStringLiteral("Fav"), QString()},
      {"3.5 framed", 3.5, true, plus, minus, QStringLiteral("[+3.5]")},
      {"-7 framed", -7, true, plus, minus, QStringLiteral("[-7]")},
      {"3.5 unframed", 3.5, false, plus, minus, QStringLiteral("+3.5")},
      {"-7 unframed", -7, false, plus, minus, QStringLiteral("-7")},
      {"half point unframed", 0.5, false, plus, minus, QStringLiteral("+.5")},
      {"half point framed", 0.5, true, plus, minus, QStringLiteral("[+.5]")},
      {"negative half point unframed", -0.5, false, plus, minus, QStringLiteral("-0.5")},
      {"negative half point framed", -0.5, true, plus, minus, QStringLiteral("[-0.5]")},
      {"ten", 10, false, plus, minus, QStringLiteral("+10")},
      {"favourite label ending in a tilde", -7, true, plus, QStringLiteral("Fav~      "), QStringLiteral("[Fav 7]")},
      {"underdog label", 3, true, QStringLiteral("Dog~"), minus, QStringLiteral("[Dog 3]")},
      {"unframed ignores labels", 3, false, QStringLiteral("Dog~"), minus, QStringLiteral("+3")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(core::FormatSpreadText(c.spread, c.framed, c.underdog, c.favorite), c.want);
  }
}

// A tie goes to the even neighbour on both sides of zero: 2.5 and 1.5 both give 2, and -2.5 gives
// -2. std::round would move ties away from zero and give 3 for 2.5. The last row shows that the
// result is not held to 16 bits.
TEST(NumberHelpers, RoundHalfEven) {
  const struct {
    double value;
    qint64 want;
  } kCases[] = {{2.5, 2},  {3.5, 4},   {0.5, 0},   {1.5, 2},   {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
                {2.4, 2},  {2.6, 3},   {-2.6, -3}, {-2.4, -2}, {7, 7},    {0, 0},     {32767.5, 32768}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(core::RoundHalfEven(c.value), c.want);
  }
}

// Commas and outer blanks are ignored, an exponent is accepted, and a fraction is rounded half to
// even, so "2.5" gives 2 and "3.5" gives 4. The bounds 32767 and -32768 are still inside the
// range.
TEST(NumberHelpers, ParseIntOrMinusOne) {
  const struct {
    const char* text;
    int want;
  } kCases[] = {{" 12 ", 12}, {"", -1},     {"   ", -1},    {"abc", -1},   {"12a", -1},  {"2.5", 2},
                {"3.5", 4},   {"-4", -4},   {"+4", 4},      {"1,250", 1250}, {".5", 0},  {"1e2", 100},
                {"32767", 32767}, {"-32768", -32768}, {"-1", -1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    core::Status error;
    EXPECT_EQ(core::ParseIntOrMinusOne(QString::fromLatin1(c.text), &error), c.want);
    // Text that is no number is not an error. A result of -1 with an ok status can therefore mean
    // bad text, empty text or a real "-1".
    EXPECT_TRUE(error.ok());
  }
}

// The range applies to the rounded value: "32767.5" is a tie that goes to the even 32768, one too
// many. Overflow also returns -1, so only the status tells it from text that is no number.
TEST(NumberHelpers, ParseIntOrMinusOneOverflowIsReported) {
  for (const char* text : {"32768", "-32769", "1e9", "32767.5"}) {
    SCOPED_TRACE(text);
    core::Status error;
    EXPECT_EQ(core::ParseIntOrMinusOne(QString::fromLatin1(text), &error), -1);
    EXPECT_EQ(error.Number, 6);
    EXPECT_EQ(error.Text, QStringLiteral("Overflow"));
  }
}

// Commas and blanks are accepted between digits, but a lone sign, an exponent with no digits
// before it and a second decimal point are not.
TEST(NumberHelpers, IsNumberTextAndIsEven) {
  const struct {
    const char* text;
    bool want;
  } kCases[] = {{"1,250", true}, {"1 250", true}, {"", false},   {" ", false},  {"-3.5", true}, {"1e5", true},
                {"1.2.3", false}, {"abc", false}, {"+.5", true}, {"e5", false}, {" 42 ", true}, {"-", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(core::IsNumberText(QString::fromLatin1(c.text)), c.want);
  }
  EXPECT_TRUE(core::IsEven(0));
  EXPECT_TRUE(core::IsEven(-4));
  // In C++ -3 % 2 is -1, so a test for a remainder of 1 would take this number for even.
  EXPECT_FALSE(core::IsEven(-3));
  EXPECT_FALSE(core::IsEven(7));
}

// The -1 in slot 0 is smaller than every other key, so it must still be first after the sort, with
// its companion.
TEST(NumberHelpers, ShellSortParallelKeepsTheSentinelAndMovesCompanions) {
  std::vector<double> keys = {-1, 30, 10, 50, 20, 40, 10, 0, 70, 60, 5, 15, 25, 35};
  // Each companion starts as the index of its own key, which lets the check below look up the key
  // it came with.
  std::vector<int> players = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
  // The sort works in place, so the starting order has to be copied first.
  const std::vector<double> original = keys;
  core::ShellSortParallel(keys, players);
  EXPECT_EQ(keys[0], -1);
  EXPECT_EQ(players[0], 0);
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  for (size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(i);
    // The key 10 occurs twice, at 2 and 6. Either companion passes for either place, so no order
    // among equal keys is promised.
    EXPECT_EQ(original[players[i]], keys[i]);  // each companion still belongs to its key
  }
}

// Slot 0 is sorted like any other: the 9 moves out of it and takes its companion 1 along. A first
// entry keeps its place only if no smaller key follows.
TEST(NumberHelpers, ShellSortParallelSmallArrays) {
  std::vector<int> one = {5}, companionOne = {1};
  core::ShellSortParallel(one, companionOne);
  EXPECT_EQ(one, std::vector<int>{5});
  std::vector<int> two = {9, 3}, companionTwo = {1, 2};
  core::ShellSortParallel(two, companionTwo);
  EXPECT_EQ(two, (std::vector<int>{3, 9}));
  EXPECT_EQ(companionTwo, (std::vector<int>{2, 1}));
}

// The number holds red in its lowest byte and blue in its third, the reverse of the HTML order:
// 13801824 is hex D29960 and becomes #6099D2. Bits above the third byte are ignored, so 0x1000000
// + 255 is still plain red.
TEST(ColorHelpers, ColorToHtml) {
  const struct {
    qint64 color;
    const char* want;
  } kCases[] = {{13801824, "#6099D2"}, {6930940, "#FCC169"}, {0, "#000000"},       {255, "#FF0000"},
                {16711680, "#0000FF"}, {65280, "#00FF00"},   {16777215, "#FFFFFF"}, {0x1000000 + 255, "#FF0000"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.color);
    EXPECT_EQ(core::ColorToHtml(c.color), QString::fromLatin1(c.want));
  }
}

// The part numbers do not follow the byte order: 1 is red, 2 is blue and 3 is green. Any other
// part asked for here, and text that is no number, gives 0, which a caller cannot tell from a part
// that really is 0.
TEST(ColorHelpers, ColorComponent) {
  const QString color = QStringLiteral("13801824");  // BBGGRR = D2 99 60
  EXPECT_EQ(core::ColorComponent(color, 1), 0x60);
  EXPECT_EQ(core::ColorComponent(color, 3), 0x99);
  EXPECT_EQ(core::ColorComponent(color, 2), 0xD2);
  EXPECT_EQ(core::ColorComponent(color, 4), 0);
  EXPECT_EQ(core::ColorComponent(color, 0), 0);
  EXPECT_EQ(core::ColorComponent(QStringLiteral("red"), 1), 0);
}

// The apostrophe is what sets the two apart: HtmlEscape leaves it alone, XmlEscape writes &apos;.
// Both keep the accented letter as it is.
TEST(TextHelpers, EscapingForPagesDocumentsAndAddresses) {
  const QString text = QStringLiteral("A&M <b>\"Bo's\"</b> caf\u00e9");
  EXPECT_EQ(core::HtmlEscape(text), QStringLiteral("A&amp;M &lt;b&gt;&quot;Bo's&quot;&lt;/b&gt; caf\u00e9"));
  EXPECT_EQ(core::XmlEscape(text), QStringLiteral("A&amp;M &lt;b&gt;&quot;Bo&apos;s&quot;&lt;/b&gt; caf\u00e9"));
  // A blank becomes %20, not a plus sign, and é is escaped as its two UTF-8 bytes, C3 and A9. The
  // marks - _ . ~ pass through.
  EXPECT_EQ(core::UrlQueryEscape(QStringLiteral("a b&c=d/\u00e9-_.~")), QStringLiteral("a%20b%26c%3Dd%2F%C3%A9-_.~"));
  // QString compares null and empty as equal, so this does not settle which of the two comes back.
  EXPECT_EQ(core::HtmlEscape(QString()), QString());
}

// 999 and 1000 stand on either side of the first comma. A minus sign is not counted as a digit, so
// -1500 gives "-1,500".
TEST(TextHelpers, CountsWithThousandsSeparators) {
  const struct {
    qint64 value;
    const char* text;
  } kCases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {32768, "32,768"}, {10000, "10,000"},
                {1234567, "1,234,567"}, {-1500, "-1,500"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(core::FormatThousands(c.value), QString::fromLatin1(c.text));
  }
}

}  // namespace
