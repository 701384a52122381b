// The entry page's text in plain ASCII, each character beyond it written as the place it
// stands in reads it, and the page's values read back.
#include <gtest/gtest.h>

#include "core/codec.h"
#include "web/scripts/pagetext.h"

namespace {

// Checks the rewrite of a page into plain ASCII that a browser still reads as the same text, and
// the reading of page values back into characters. The rewrite has to know where each character
// stands: markup takes decimal references, scripts take JavaScript escapes and styles take CSS
// escapes. Most tests are tables of a page and its expected result, run as an ASP page in this
// test and as plain HTML through ExpectAscii in the later ones. The final test sends the letters
// of the code page through the rewrite and back.
TEST(PageText, EachCharacterBeyondAsciiIsWrittenAsItsPlaceReadsIt) {
  // A character beyond the first plane shows the three forms side by side. U+1F600 is the single
  // reference 128512 in markup, the two surrogates d83d and de00 in a script string, and one
  // six-digit escape with a closing blank in a style.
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
       "<style type=text/css>\r\nTD {FONT-FAMILY: \"Schrift \\0000c4 \"}\r\n</style>&#196;"},
      {"an element only named like one", "<scripted>\u00e9</scripted><styles>\u00e9", "<scripted>&#233;</scripted><styles>&#233;"},
      {"server code stays the server's", "<% x = \"\u00e9\" %>\u00e9<input value=\"<%=v%>\u00e9\">",
       "<% x = \"\u00e9\" %>&#233;<input value=\"<%=v%>&#233;\">"},
      {"server code inside a script", "<script>var a = \"<%=\u00e9%>\u00e9\";</script>",
       "<script>var a = \"<%=\u00e9%>\\u00e9\";</script>"},
      {"beyond the first plane", "\U0001F600<script>\"\U0001F600\"</script><style>\U0001F600</style>",
       "&#128512;<script>\"\\ud83d\\ude00\"</script><style>\\01f600 </style>"},
      {"plain ASCII as it stands", "<p>&amp; &#233; \\u00e9</p>", "<p>&amp; &#233; \\u00e9</p>"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The ASP kind matters here: text between the server code marks must come through untouched,
    // accents included, even inside an attribute or a script.
    EXPECT_EQ(webscripts::AsciiPageText(QString::fromUtf8(c.page), webscripts::PageKind::Asp), QString::fromUtf8(c.ascii));
  }
}

// Declared outside the tests so that their tables share one type and can be passed to ExpectAscii.
struct PageCase {
  const char* name;
  const char* page;  // UTF-8
  const char* ascii;
};

// The table arrives as a bare pointer, so count must be its true length; the callers take it from
// std::size.
void ExpectAscii(const PageCase* cases, size_t count, webscripts::PageKind kind) {
  for (size_t k = 0; k < count; ++k) {
    SCOPED_TRACE(cases[k].name);
    EXPECT_EQ(webscripts::AsciiPageText(QString::fromUtf8(cases[k].page), kind), QString::fromUtf8(cases[k].ascii));
  }
}

// Where a script, a style or another element whose text the parser reads as it stands ends,
// as the HTML tokenizer finds it.
TEST(PageText, EachPartEndsWhereTheHtmlParserEndsIt) {
  // Losing track of where an element ends would put the wrong kind of escape into all that
  // follows. In a script, an opening comment mark and a nested script tag make the first end tag
  // part of the text, so the accent after it is still written as a script escape. The text of an
  // xmp or plaintext element does not read references, so such an element becomes a pre with its
  // markup characters escaped. The line feed added after the pre tag is one the parser drops. An
  // xmp that is already ASCII is left alone.
  const PageCase kCases[] = {
      {"comments closed at once", "<!--><script>\"\u00e9\"</script><!---><script>\"\u00e9\"</script>",
       "<!--><script>\"\\u00e9\"</script><!---><script>\"\\u00e9\"</script>"},
      {"a comment closed by --!>", "<!-- \u00e9 --!><script>\"\u00e9\"</script>",
       "<!-- &#233; --!><script>\"\\u00e9\"</script>"},
      {"a script ends at its own end tag only", "<script>\"</scripts>\u00e9\"</script >\u00e9",
       "<script>\"</scripts>\\u00e9\"</script >&#233;"},
      {"a script's escaped text holds its end tag", "<script><!--\n\"<script>\" </script> \"\u00e9\"\n--></script>\u00e9",
       "<script><!--\n\"<script>\" </script> \"\\u00e9\"\n--></script>&#233;"},
      {"a quoted attribute holds >", "<script title=\"a>\u00e9\">\"\u00e9\"</script><style title='>\u00e9' media=all>p{x:\"\u00e9\"}</style>",
       "<script title=\"a>&#233;\">\"\\u00e9\"</script><style title='>&#233;' media=all>p{x:\"\\0000e9 \"}</style>"},
      {"a style element ends at its own end tag only", "<style>a{} </styles> \u00e9</style>\u00e9",
       "<style>a{} </styles> \\0000e9 </style>&#233;"},
      {"title and textarea read references", "<textarea><script>\u00e9</textarea>\u00e9<title><style>\u00e9</title>\u00e9",
       "<textarea><script>&#233;</textarea>&#233;<title><style>&#233;</title>&#233;"},
      {"elements read as markup where their feature is missing",
       "<iframe><style>\u00e9</iframe>\u00e9<noembed><script>\u00e9</noembed><noframes>\u00e9</noframes><noscript><style>\u00e9</noscript>\u00e9",
       "<iframe><style>&#233;</iframe>&#233;<noembed><script>&#233;</noembed><noframes>&#233;</noframes><noscript><style>&#233;</noscript>&#233;"},
      {"an xmp beyond ASCII becomes a pre", "<xmp class=a>Caf\u00e9 <b>&</b></XMP >\u00e9<xmp><b>&</b></xmp>",
       "<pre class=a>\nCaf&#233; &lt;b>&amp;&lt;/b></pre >&#233;<xmp><b>&</b></xmp>"},
      {"plaintext beyond ASCII becomes a pre", "<PLAINTEXT>\u00e9</plaintext><p>", "<pre>\n&#233;&lt;/plaintext>&lt;p>"},
      {"<% is text on a page that is not ASP", "<p>50 <% f\u00fcr %> \u00e9</p><script>\"<%\u00e9%>\"</script>",
       "<p>50 <% f&#252;r %> &#233;</p><script>\"<%\\u00e9%>\"</script>"},
  };
  // As HTML the server code marks mean nothing, so the accents between them are escaped like the
  // text around them, unlike in the ASP test.
  ExpectAscii(kCases, std::size(kCases), webscripts::PageKind::Html);
}

// Each escape the rewrite writes reads back whole: a CSS escape ends with a blank that the
// parser takes as its own, so the text after it stays as it was; a backslash before the
// character is the page's own escape of it.
TEST(PageText, EveryEscapeReadsBackWholeInItsPlace) {
  // Two blanks after a CSS escape are intended where the page had one: the parser takes the first
  // as the end of the escape and the second is the page's own. An odd backslash before the
  // character merges into the new escape, while a pair is a backslash of its own and stays. In
  // script code an escape cannot stand for a blank or a line end, so U+00A0 becomes a plain blank
  // and U+2028 a line feed; in a string both are written as escapes.
  const PageCase kCases[] = {
      {"a style's string and names", "<style>p::before{content:\"d'\u00e9t\u00e9 2013 \u2013 x\"} p{font-family:Caf\u00e9 Cr\u00e8me}</style>",
       "<style>p::before{content:\"d'\\0000e9 t\\0000e9  2013 \\002013  x\"} p{font-family:Caf\\0000e9  Cr\\0000e8 me}</style>"},
      {"a selector ending its line", "<style>.\u20ac\r\nTD{}</style>", "<style>.\\0020ac \r\nTD{}</style>"},
      {"a style's own escape", "<style>.a\\\u00e9, .b\\\\\u00e9 {} /* \\\u00e9 */</style>",
       "<style>.a\\0000e9 , .b\\\\\\0000e9  {} /* \\0000e9  */</style>"},
      {"a script's own escape", "<script>\"\\\u00e9\" + '\\\\\u00e9' + /\\\u00e9/</script>",
       "<script>\"\\u00e9\" + '\\\\\\u00e9' + /\\u00e9/</script>"},
      {"blanks and line ends of a script", "<script>var\u00a0x = \"\u00a0\"; // a\u2028x = 1</script>",
       "<script>var x = \"\\u00a0\"; // a\nx = 1</script>"},
      {"a line end beyond ASCII ends a regular expression, escaped or not",
       "<script>r = /a\u2028b/; q = /c\\\u2029d/; s = \"e\u2028\";</script>",
       "<script>r = /a\nb/; q = /c\\\nd/; s = \"e\\u2028\";</script>"},
      {"a name beyond the first plane", "<script>var \U0001D49C = \"\U0001D49C\";</script>",
       "<script>var \\u{1d49c} = \"\\ud835\\udc9c\";</script>"},
      {"a template", "<script>`\u00e9 ${\"\u00e9\"} \u00e9`</script>", "<script>`\\u00e9 ${\"\\u00e9\"} \\u00e9`</script>"},
      {"a blank after <script in a script's escaped text",
       "<script><!--\nif (a <script\u00a0&& b) {}\n// <script\u2028x\n--></script>\u00e9",
       "<script><!--\nif (a <scrip\\u0074 && b) {}\n// <\\script\nx\n--></script>&#233;"},
  };
  // The last case guards the script's end. A plain blank right after the word script would
  // complete a nested tag in the escaped text, and the real end tag would no longer close the
  // element. So the word is broken up, by an escaped letter in code and by a backslash in a
  // comment.
  ExpectAscii(kCases, std::size(kCases), webscripts::PageKind::Html);
  // The same CSS escapes for style text on its own, with no style element around it to mark where
  // it begins.
  EXPECT_EQ(webscripts::AsciiStyleText(QString::fromUtf8("#f {font-family: \"Caf\u00e9 Cr\u00e8me Sans\"}\n.\u20ac\nTD {}")),
            QString::fromUtf8("#f {font-family: \"Caf\\0000e9  Cr\\0000e8 me Sans\"}\n.\\0020ac \nTD {}"));
}

// A "/" is a division where an expression ends (after a value, a name or property, a
// postfix "++", the ")" of a call, "]", the "}" of an object or a function expression), and
// a regular expression where one may start (after an operator, an opening bracket, a
// keyword an expression follows, the ")" of an if's head, the "}" of a block): what follows
// it is written as code, as the start of a string, or as the text of the expression it opens.
TEST(PageText, AScriptsSlashIsADivisionOrARegularExpressionByWhatCameBefore) {
  // The no-break space serves as the probe. Read as code it turns into a plain blank, and inside a
  // string or regular expression it becomes an escape, so the output shows how each slash was
  // taken. After "total / 2;" a plain blank proves a division; had the slash opened a regular
  // expression, an escape would stand there instead.
  const PageCase kCases[] = {
      {"a division after a name", "<script>var half = total / 2;\u00a0var ok = \"yes\";</script>",
       "<script>var half = total / 2; var ok = \"yes\";</script>"},
      {"a string holding a slash after a division", "<script>var h = t / 2 + \"/\"; var s = \"x\u00a0y\";</script>",
       "<script>var h = t / 2 + \"/\"; var s = \"x\\u00a0y\";</script>"},
      {"a division and assignment", "<script>a /= 2;\u00a0b = 1;</script>", "<script>a /= 2; b = 1;</script>"},
      {"the string's own escape after a division", "<script>var h = t / 2 + \"/\\\u00e9\";</script>",
       "<script>var h = t / 2 + \"/\\u00e9\";</script>"},
      {"a division after a number, ) and ]", "<script>x = 1 / f(2) / a[0] / 2;\u00a0y = \"\u00e9\";</script>",
       "<script>x = 1 / f(2) / a[0] / 2; y = \"\\u00e9\";</script>"},
      {"a division after a string and a regular expression", "<script>x = \"a\" / /b/g / 2;\u00a0y = 1;</script>",
       "<script>x = \"a\" / /b/g / 2; y = 1;</script>"},
      {"a regular expression after an operator and a keyword",
       "<script>r = /\u00a0\u00e9/; f(/\u00e9/); if (x) { return /[\u00e9/]/; }</script>",
       "<script>r = /\\u00a0\\u00e9/; f(/\\u00e9/); if (x) { return /[\\u00e9/]/; }</script>"},
      {"a division after a postfix ++ and a keyword as a property",
       "<script>x = i++ / n +\u00a0o.return / 2 + \"\u00a0\";</script>",
       "<script>x = i++ / n + o.return / 2 + \"\\u00a0\";</script>"},
      {"a regular expression after the ) of an if, and after a prefix ++",
       "<script>if (f(a)) /\u00a0\"/.test(s);\u00a0++/\u00a0/.lastIndex;</script>",
       "<script>if (f(a)) /\\u00a0\"/.test(s); ++/\\u00a0/.lastIndex;</script>"},
      {"a division after the } of a function expression, a regular expression after a declaration's",
       "<script>x = function () {} / 2;\u00a0function g() {} /\u00a0/;</script>",
       "<script>x = function () {} / 2; function g() {} /\\u00a0/;</script>"},
      {"of, yield and await as names", "<script>x = of / 2 + yield / 2 + await / 2;\u00a0</script>",
       "<script>x = of / 2 + yield / 2 + await / 2; </script>"},
      {"await a keyword in a module", "<script type=module>await /\u00a0/;</script><script>await /\u00a0/;</script>",
       "<script type=module>await /\\u00a0/;</script><script>await / /;</script>"},
  };
  // The await case depends on the script's type. In a module it is a keyword, so the slash opens a
  // regular expression and the blank is escaped; in a classic script it is a name, so both slashes
  // divide.
  ExpectAscii(kCases, std::size(kCases), webscripts::PageKind::Html);
}

// Inside svg or math (but where their content is read as HTML), "<![CDATA[" opens a section
// whose text the parser reads as it stands up to "]]>": a character beyond ASCII is written
// between two sections, as a reference. Elsewhere it is a comment up to the next ">".
TEST(PageText, ACdataSectionInSvgOrMathReadsAsBefore) {
  // A reference is not read inside a section, so the section is closed, the reference written and
  // a new section opened. Neighbouring characters share one gap, and empty sections may remain at
  // the edges. Whether a section exists at all depends on the open elements: a self-closed svg
  // holds nothing, and a p or b tag inside svg or math drops back to HTML, where the same text is
  // a comment.
  const PageCase kCases[] = {
      {"in svg", "<svg><text><![CDATA[Caf\u00e9 cr\u00e8me]]></text></svg>\u00e9",
       "<svg><text><![CDATA[Caf]]>&#233;<![CDATA[ cr]]>&#232;<![CDATA[me]]></text></svg>&#233;"},
      {"in math", "<math><mi><![CDATA[\u00e9\u20ac]]]></mi></math>",
       "<math><mi><![CDATA[]]>&#233;&#8364;<![CDATA[]]]></mi></math>"},
      {"markup and a bracket in a section", "<svg><![CDATA[<script>]\u00e9]]></svg><script>\"\u00e9\"</script>",
       "<svg><![CDATA[<script>]]]>&#233;<![CDATA[]]></svg><script>\"\\u00e9\"</script>"},
      {"a section up to the end of the page", "<svg><![CDATA[a > \u00e9", "<svg><![CDATA[a > ]]>&#233;<![CDATA["},
      {"the text of svg's script and style elements is markup",
       "<svg><script>\"\u00e9\"</script><style><![CDATA[p{x:\"\u00e9\"}]]></style></svg>",
       "<svg><script>\"&#233;\"</script><style><![CDATA[p{x:\"]]>&#233;<![CDATA[\"}]]></style></svg>"},
      {"a comment in HTML", "<p><![CDATA[\u00e9]]><svg/><![CDATA[\u00e9]]><svg></svg><![CDATA[\u00e9]]>",
       "<p><![CDATA[&#233;]]><svg/><![CDATA[&#233;]]><svg></svg><![CDATA[&#233;]]>"},
      {"HTML that leaves svg", "<svg><g><p><![CDATA[\u00e9]]><math><b>\u00e9</b><![CDATA[\u00e9]]>",
       "<svg><g><p><![CDATA[&#233;]]><math><b>&#233;</b><![CDATA[&#233;]]>"},
      {"HTML inside svg, and a script there",
       "<svg><foreignObject><div><![CDATA[\u00e9]]><script>\"\u00e9\"</script></div><![CDATA[\u00e9]]></foreignObject></svg>",
       "<svg><foreignObject><div><![CDATA[&#233;]]><script>\"\\u00e9\"</script></div><![CDATA[]]>&#233;<![CDATA[]]></foreignObject></svg>"},
      {"an end tag closing the HTML around svg", "<div><svg><g></div><![CDATA[\u00e9]]>", "<div><svg><g></div><![CDATA[&#233;]]>"},
  };
  // Script text directly in svg does read references and so gets one, but a script within the HTML
  // of a foreignObject is an ordinary one and gets the JavaScript escape.
  ExpectAscii(kCases, std::size(kCases), webscripts::PageKind::Html);
}

// Numbers 128 to 159 are read through the code page, so 128 gives the Euro sign and 150 a dash,
// while 129 has no letter there and stays U+0081. ReadLetterReferences differs: it leaves 150 as
// text. Each value is read once, so an escaped ampersand before "#233;" yields the reference's
// text and not the letter.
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
      {"a zero-width no-break space (no byte-order mark here)", "x&#65279;a&#xFEFF;", "x\ufeffa\ufeff"},
      {"no character", "&#0; &#xD800; &#1114112; &#12345678; &#x; &#233 & &x;", "&#0; &#xD800; &#1114112; &#12345678; &#x; &#233 & &x;"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(webscripts::UnescapedPageText(QString::fromLatin1(c.value)), QString::fromUtf8(c.text));
  }
  // Every letter of the code page goes to the page and back.
  QByteArray bytes;
  // The counter is an int because a char could not pass 0xFF to end the loop. Starting at 0x20
  // leaves the control characters out.
  for (int b = 0x20; b <= 0xFF; ++b) bytes += static_cast<char>(b);
  // The rewrite leaves ASCII as it stands, so an ampersand or an opening angle bracket among the
  // letters could be taken for the start of a reference or a tag.
  const QString letters = core::FromAnsi(bytes).remove(QLatin1Char('&')).remove(QLatin1Char('<'));
  const QString ascii = webscripts::AsciiPageText(letters, webscripts::PageKind::Html);
  // Stops at the first character beyond ASCII and prints the whole text, since the comparison
  // after it would say little by then.
  for (const QChar ch : ascii) ASSERT_LT(ch.unicode(), 0x80) << qPrintable(ascii);
  EXPECT_EQ(webscripts::UnescapedPageText(ascii), letters);
}

}  // namespace
