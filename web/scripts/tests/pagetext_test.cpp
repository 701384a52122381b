// The entry page's text in plain ASCII, each character beyond it written as the place it
// stands in reads it, and the page's values read back.
#include <gtest/gtest.h>

#include "core/codec.h"
#include "web/scripts/pagetext.h"

namespace {

TEST(PageText, EachCharacterBeyondAsciiIsWrittenAsItsPlaceReadsIt) {
  const struct Case {
    const char* name;
    const char* page;  // UTF-8
    const char* ascii;
  } kCases[] = {
      {"markup and attributes", "<option value=\"Mar\u00eda\">Mar\u00eda</option> \u20ac",
       "<option value=\"Mar&#237;a\">Mar&#237;a</option> &#8364;"},
      {"a comment", "<!-- B\u00fcro <script> -->\u00e9", "<!-- B&#252;ro <script> -->&#233;"},
      {"a script, its start tag's attributes as markup",
       "<script title=\"\u00e9\">var s = \"\u00e9\u20ac\";</script>\u00e9",
       "<script title=\"&#233;\">var s = \"\\u00e9\\u20ac\";</script>&#233;"},
      {"a script named in capitals", "<SCRIPT>x='\u00e9'</SCRIPT >\u00e9", "<SCRIPT>x='\\u00e9'</SCRIPT >&#233;"},
      {"a style element", "<style type=text/css>\r\nTD {FONT-FAMILY: \"Schrift \u00c4\"}\r\n</style>\u00c4",
       "<style type=text/css>\r\nTD {FONT-FAMILY: \"Schrift \\0000c4\"}\r\n</style>&#196;"},
      {"an element only named like one", "<scripted>\u00e9</scripted><styles>\u00e9", "<scripted>&#233;</scripted><styles>&#233;"},
      {"server code stays the server's", "<% x = \"\u00e9\" %>\u00e9<input value=\"<%=v%>\u00e9\">",
       "<% x = \"\u00e9\" %>&#233;<input value=\"<%=v%>&#233;\">"},
      {"server code inside a script", "<script>var a = \"<%=\u00e9%>\u00e9\";</script>",
       "<script>var a = \"<%=\u00e9%>\\u00e9\";</script>"},
      {"beyond the first plane", "\U0001F600<script>\"\U0001F600\"</script><style>\U0001F600</style>",
       "&#128512;<script>\"\\ud83d\\ude00\"</script><style>\\01f600</style>"},
      {"plain ASCII as it stands", "<p>&amp; &#233; \\u00e9</p>", "<p>&amp; &#233; \\u00e9</p>"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(webscripts::AsciiPageText(QString::fromUtf8(c.page)), QString::fromUtf8(c.ascii));
  }
}

TEST(PageText, AValueReadsBackAsABrowserReadsIt) {
  const struct Case {
    const char* name;
    const char* value;
    const char* text;  // UTF-8
  } kCases[] = {
      {"named", "A&amp;M &lt;i&gt; &quot;x&quot; &#39;y&#39;", "A&M <i> \"x\" 'y'"},
      {"decimal and hex", "Mar&#237;a &#x3A8;&#X3c5; &#128512;", "Mar\u00eda \u03a8\u03c5 \U0001F600"},
      {"escaped once only", "&amp;#233; &amp;amp;", "&#233; &amp;"},
      {"the code page's letters at 128..159", "&#128;&#150;&#129;", "\u20ac\u2013\u0081"},
      {"no character", "&#0; &#xD800; &#1114112; &#12345678; &#x; &#233 & &x;", "&#0; &#xD800; &#1114112; &#12345678; &#x; &#233 & &x;"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(webscripts::UnescapedPageText(QString::fromLatin1(c.value)), QString::fromUtf8(c.text));
  }
  // Every letter of the code page goes to the page and back.
  QByteArray bytes;
  for (int b = 0x20; b <= 0xFF; ++b) bytes += static_cast<char>(b);
  const QString letters = core::FromAnsi(bytes).remove(QLatin1Char('&')).remove(QLatin1Char('<'));
  const QString ascii = webscripts::AsciiPageText(letters);
  for (const QChar ch : ascii) ASSERT_LT(ch.unicode(), 0x80) << qPrintable(ascii);
  EXPECT_EQ(webscripts::UnescapedPageText(ascii), letters);
}

}  // namespace
