#pragma once
// The pick-entry page's text in plain ASCII, so that a browser reads the same page (and its
// form posts the same bytes) whatever character set the web server names for it; and the
// values read back from such a page.
#include <QString>

namespace webscripts {

// Whether the page's "<%" opens server code, which the server runs before a browser reads
// the page (an ASP page), or is text like any other.
enum class PageKind { Html, Asp };

// The page with every character beyond ASCII written so that the browser's parser reads the
// page as before: "&#225;" in markup, in the text of title and textarea, and in that of the
// elements a browser without their feature reads as markup (iframe, noembed, noframes,
// noscript); "\u00e1" in a script; "\0000e1 " in a style element; in a CDATA section of
// svg or math, which reads no escape, as a reference between the section and another. No
// escape is read inside xmp or plaintext either: such an element holding a character beyond
// ASCII is written as a pre with its text escaped, which shows alike. On an ASP page server
// code ("<% ... %>") is the server's own and stays as it is.
QString AsciiPageText(const QString& page, PageKind kind);
// A style sheet's text the same way: every character beyond ASCII as "\0000e1 ".
QString AsciiStyleText(const QString& sheet);

// A text of the page as the browser reads it: the named references the page writers write
// ("&amp;", "&lt;", "&gt;", "&quot;", "&#39;") and numeric references, decimal or hex, in one
// pass. A reference to no character (a surrogate, beyond U+10FFFF, NUL) stays as written.
QString UnescapedPageText(const QString& text);

// The numeric character reference at `at` ("&#" and at most 7 digits, or "&#x" and at most 6
// hexadecimal digits, then ";"): its number in *number and its length, or 0 when none
// stands there. Whether the number is a character to read is the caller's to judge.
qsizetype NumericReferenceAt(QStringView text, qsizetype at, char32_t* number);

}  // namespace webscripts
