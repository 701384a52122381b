#pragma once
// Text helpers shared by every library: flags, the words of style-sheet rules, number
// and date texts, path pieces, and the texts that read the open pool's wording.
#include <QDateTime>
#include <QString>

namespace core {

// Line ends as files and messages hold them.
inline const QString kLf = QStringLiteral("\n");
inline const QString kCrLf = QStringLiteral("\r\n");
// The blank line between a message's paragraphs.
inline const QString kTwoBreaks = QStringLiteral("\n\n");

// The text without its trailing blanks (fixed-width fields are blank-padded).
QString TrimRight(const QString& text);
// The same in place, for a text that is added to.
void ChopTrailingBlanks(QString& text);
// The text without its leading and trailing blanks (spaces only: a tab stays).
inline QString TrimBlanks(const QString& text) {
  qsizetype start = 0;
  while (start < text.size() && text[start] == u' ') ++start;
  return TrimRight(text.mid(start));
}

// "N" (blanks around it allowed) is false; anything else, the empty text too, is true.
bool YNToBool(const QString& flag);
// "Y" only for -1 (the language's true); "N" for every other value.
QString BoolToYN(int value);

QString CssBoldWord(const QString& flag);    // "bold" for "Y", else "normal"
QString CssItalicWord(const QString& flag);  // "italic" for "Y", else "normal"
QString CssAlignWord(int alignment);         // 0 "Left", 1 "Right", 2 "Center", else ""
// A right-trimmed text holding a blank comes back between apostrophes (a two-word font
// family in a style sheet); any other text comes back unchanged.
QString QuoteIfSpaced(const QString& text);

QString PluralS(int count);           // "s" above 1, else ""
QString IntToTextOrBlank(int value);  // "" for a negative number (not entered)
// b, "-", then a minus b.
QString RangeText(qint32 a, qint32 b);
// Appends the line and CR LF.
void AppendLine(QString& text, const QString& line);
// An XML tag name: blanks become "_", letters capitals.
QString MakeKeyName(const QString& text);

// Text from outside (players, teams, templates) made safe where a page or a document
// holds it. HtmlEscape: "&", "<", ">" and the double quote, for element text and quoted
// attribute values. XmlEscape: the same and the apostrophe. UrlQueryEscape: every byte of
// the UTF-8 text but the unreserved characters percent-encoded, for a query value or a
// file name inside an address.
QString HtmlEscape(const QString& text);
QString XmlEscape(const QString& text);
QString UrlQueryEscape(const QString& text);

// A count with a comma between thousands ("##,##0"): 32768 -> "32,768", -1500 -> "-1,500".
QString FormatThousands(qint64 value);
// Doubles every "&" (a caption then shows the character, not an access key); trailing
// blanks go first and the result is trimmed.
QString EscapeAmpersands(const QString& text);
// The part after (part true) or up to and including (part false) the last path
// separator; "" when there is none. Both "\" and "/" separate, so stored Windows paths
// still split.
QString SplitPathAtLastSlash(const QString& path, bool part);
// True for one character "A".."Z", "a".."z" or "0".."9".
bool IsLetterOrDigit(const QString& text);

// The date-time texts that entries, receipts and deadlines carry, read in fixed forms and
// never by the machine's locale: "M/D/YYYY", optionally followed by a blank and "H:M" or
// "H:M:S" on the 24-hour clock or with "AM" / "PM" (either letter case, blank before it
// optional); leading zeros and blanks around the whole are accepted. An invalid text gives
// an invalid QDateTime.
QDateTime ReadDateTimeText(const QString& text);
// "M/D/YYYY h:mm:ss AM" (C locale), the form a stamp is stored in.
QString DateTimeText(const QDateTime& when);

// Today as "M/D/YYYY", with " at h:mm AM" added when includeTime is "Y".
QString TodayText(const QString& includeTime);
// The same, reading the open pool's report option IncludeTime.
QString TodayText();

// A style sheet's font-family list: the font, then the secondary list without it.
QString CssFontFamily(const QString& font, const QString& secondaryFont);
// The same with the open pool's SecondaryFont.
QString CssFontFamily(const QString& font);

// A game's point-spread text; the spread is stored from the underdog's side (positive
// for the underdog). Framed texts carry the pool's labels ("~" in a label is a blank).
QString FormatSpreadText(double spread, bool framed, const QString& underdogLabel, const QString& favoriteLabel);
// The same with the open pool's UnderdogLabel and FavoriteLabel.
QString FormatSpreadText(double spread, bool framed);

}  // namespace core
