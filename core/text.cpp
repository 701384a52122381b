/*
 * Turns flags, numbers, dates, paths and outside text into the strings that pages, files and
 * captions carry. Both right trims rest on one length count, and both markup escapes on one loop
 * with a switch for the apostrophe. The short overloads fetch a setting with PoolValue and pass it
 * to the full ones, which can therefore be used with no pool value at hand. Numbers and dates are
 * written in C-locale forms, so the results do not vary with the machine's regional settings.
 */
#include "core/text.h"

#include <QLocale>
#include <QRegularExpression>
#include <QUrl>
#include <cstring>

#include "core/clock.h"
#include "core/services.h"

namespace core {

namespace {

// The length of the text without its trailing blanks.
qsizetype TrimmedRightSize(const QString& text) {
  const char16_t* chars = QStringView(text).utf16();
  qsizetype end = text.size();
  // A stored text is mostly blank padding: four blanks are passed over at a time.
  constexpr quint64 kFourBlanks = 0x0020002000200020ULL;
  // With "abc" and six blanks, end goes from 9 to 5. The next four characters include letters, so
  // the loop stops and the single steps below bring end to 3.
  while (end >= 4) {
    quint64 four;
    // The copy avoids reading a quint64 from an address that may not be aligned for one. All four
    // units are equal, so byte order does not affect the comparison.
    std::memcpy(&four, chars + end - 4, sizeof four);
    if (four != kFourBlanks) break;
    end -= 4;
  }
  while (end > 0 && chars[end - 1] == u' ') --end;
  return end;
}

}  // namespace

QString TrimRight(const QString& text) { return text.left(TrimmedRightSize(text)); }

void ChopTrailingBlanks(QString& text) { text.truncate(TrimmedRightSize(text)); }

bool YNToBool(const QString& flag) { return flag.trimmed() != QLatin1String("N"); }

QString BoolToYN(int value) { return value == -1 ? QStringLiteral("Y") : QStringLiteral("N"); }

QString CssBoldWord(const QString& flag) {
  return flag == QLatin1String("Y") ? QStringLiteral("bold") : QStringLiteral("normal");
}

QString CssItalicWord(const QString& flag) {
  return flag == QLatin1String("Y") ? QStringLiteral("italic") : QStringLiteral("normal");
}

QString CssAlignWord(int alignment) {
  switch (alignment) {
    case 0: return QStringLiteral("Left");
    case 1: return QStringLiteral("Right");
    case 2: return QStringLiteral("Center");
    default: return {};
  }
}

QString QuoteIfSpaced(const QString& text) {
  const QString trimmed = TrimRight(text);
  if (trimmed.contains(QLatin1Char(' '))) return QLatin1Char('\'') + trimmed + QLatin1Char('\'');
  // The trimmed copy serves only the test and the quoted form, so "Arial" with two trailing blanks
  // comes back with both of them.
  return text;
}

QString PluralS(int count) { return count > 1 ? QStringLiteral("s") : QString(); }

QString IntToTextOrBlank(int value) { return value < 0 ? QString() : QString::number(value); }

QString RangeText(qint32 a, qint32 b) {
  // The subtraction is done in 64 bits because two qint32 values can differ by more than 32 bits
  // hold. RangeText(10, 3) gives "3-7".
  return QString::number(b) + QLatin1Char('-') + QString::number(static_cast<qint64>(a) - b);
}

void AppendLine(QString& text, const QString& line) { text += line + QStringLiteral("\r\n"); }

QString MakeKeyName(const QString& text) {
  QString key = text;
  key.replace(QLatin1Char(' '), QLatin1Char('_'));
  return key.toUpper();
}

namespace {

QString Escaped(const QString& text, bool apostrophe) {
  QString out;
  out.reserve(text.size());
  // The source is read once and the output is never scanned again, so the "&" of an inserted
  // "&lt;" is not escaped a second time.
  for (const QChar c : text) {
    switch (c.unicode()) {
      case u'&': out += QStringLiteral("&amp;"); break;
      case u'<': out += QStringLiteral("&lt;"); break;
      case u'>': out += QStringLiteral("&gt;"); break;
      case u'"': out += QStringLiteral("&quot;"); break;
      case u'\'':
        if (apostrophe) {
          out += QStringLiteral("&apos;");
          break;
        }
        // Without the flag an apostrophe is copied like any ordinary character.
        [[fallthrough]];
      default: out += c;
    }
  }
  return out;
}

}  // namespace

QString HtmlEscape(const QString& text) { return Escaped(text, false); }

QString XmlEscape(const QString& text) { return Escaped(text, true); }

// Percent-encoded output is plain ASCII, so the Latin-1 conversion loses nothing.
QString UrlQueryEscape(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

QString FormatThousands(qint64 value) {
  const QString digits = QString::number(value < 0 ? -value : value);
  QString out;
  for (qsizetype i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever a multiple of three digits is left. For 1234567 that is at i = 1
    // with six left and at i = 4 with three. The test i > 0 keeps 123 from starting with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += QLatin1Char(',');
    out += digits[i];
  }
  return value < 0 ? QLatin1Char('-') + out : out;
}

QString EscapeAmpersands(const QString& text) {
  const QString visible = TrimRight(text);
  QString out;
  out.reserve(visible.size() + 4);
  for (const QChar c : visible) {
    out += c;
    if (c == QLatin1Char('&')) out += c;
  }
  // This removes the leading blanks, and also white space such as a tab at the end, which
  // TrimRight leaves in place.
  return out.trimmed();
}

QString SplitPathAtLastSlash(const QString& path, bool part) {
  // A missing separator gives -1, so the larger value is the last one of either kind, and it is
  // negative only when both are missing.
  const qsizetype at = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
  if (at < 0) return {};
  return part ? path.mid(at + 1) : path.left(at + 1);
}

bool IsLetterOrDigit(const QString& text) {
  // This also turns away the empty text before its first character is read.
  if (text.size() != 1) return false;
  const char16_t c = text[0].toUpper().unicode();
  return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

QDateTime ReadDateTimeText(const QString& text) {
  // The groups are month, day, year, hour, minute, second and half of the day. The pattern limits
  // only the number of digits, so the ranges are checked below.
  static const QRegularExpression kForm(QStringLiteral(
      R"(^(\d{1,2})/(\d{1,2})/(\d{4})(?: +(\d{1,2}):(\d{1,2})(?::(\d{1,2}))? *([AaPp][Mm])?)?$)"));
  const QRegularExpressionMatch m = kForm.match(text.trimmed());
  if (!m.hasMatch()) return {};
  const QDate date(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
  // A date that fits the pattern but not the calendar, such as 2/30/2024, is refused here.
  if (!date.isValid()) return {};
  if (m.captured(4).isEmpty()) return QDateTime(date, QTime(0, 0));
  int hour = m.captured(4).toInt();
  const QString half = m.captured(7).toUpper();
  if (!half.isEmpty()) {
    if (hour < 1 || hour > 12) return {};
    // The remainder turns 12 into 0 before the half day is added: 12 AM becomes 0, 12 PM becomes
    // 12 and 5 PM becomes 17.
    hour = hour % 12 + (half == QLatin1String("PM") ? 12 : 0);
  }
  const QTime time(hour, m.captured(5).toInt(), m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
  if (!time.isValid()) return {};
  return QDateTime(date, time);
}

QString DateTimeText(const QDateTime& when) {
  return QLocale::c().toString(when, QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

QString TodayText(const QString& includeTime) {
  // The clock is read once, so the date and the time belong to the same moment even around
  // midnight.
  const QDateTime now = Now();
  const QLocale c = QLocale::c();
  QString text = c.toString(now.date(), QStringLiteral("M/d/yyyy"));
  if (includeTime == QLatin1String("Y")) {
    text += QStringLiteral(" at ") + c.toString(now.time(), QStringLiteral("h:mm AP"));
  }
  return text;
}

QString TodayText() { return TodayText(PoolValue(QStringLiteral("IncludeTime"))); }

QString CssFontFamily(const QString& font, const QString& secondaryFont) {
  const QString name = font.trimmed();
  if (secondaryFont.trimmed().isEmpty()) return name;
  QString list = secondaryFont.trimmed();
  const QString sep = QStringLiteral(", ");
  const QString comma = QStringLiteral(",");
  // The forms with a blank go first, or removing "Arial," from "Arial, Helvetica" would leave a
  // blank at the front. The last two forms catch the font at the end of the list.
  for (const QString& piece : {name + sep, name + comma, sep + name, comma + name}) {
    list.remove(piece, Qt::CaseSensitive);
  }
  // Lower case comes last because the removal above compares letter case.
  return (name + sep + list).toLower();
}

QString CssFontFamily(const QString& font) { return CssFontFamily(font, PoolValue(QStringLiteral("SecondaryFont"))); }

namespace {

QString SpreadLabel(const QString& label) {
  // Trimming comes before the "~" is replaced, so a label ending in "~" keeps a blank between
  // itself and the number.
  QString text = TrimRight(label);
  text.replace(QLatin1Char('~'), QLatin1Char(' '));
  return text;
}

// The shortest decimal text of a number, with a point.
QString PlainNumber(double value) { return QString::number(value, 'g', 15); }

}  // namespace

QString FormatSpreadText(double spread, bool framed, const QString& underdogLabel, const QString& favoriteLabel) {
  if (spread == 0) return {};
  if (spread > 0) {
    QString number = PlainNumber(spread);
    // Only a leading "0." is shortened: 0.5 becomes .5, while 10.5 stays whole.
    if (number.startsWith(QLatin1String("0."))) number.remove(0, 1);  // a half point reads .5
    return framed ? QLatin1Char('[') + SpreadLabel(underdogLabel) + number + QLatin1Char(']')
                  : QLatin1Char('+') + number;
  }
  // The framed text drops the minus because the label already names the side. A spread of -3 gives
  // the favorite's label and 3 in brackets, or plain -3 without the frame.
  return framed ? QLatin1Char('[') + SpreadLabel(favoriteLabel) + PlainNumber(-spread) + QLatin1Char(']')
                : PlainNumber(spread);
}

QString FormatSpreadText(double spread, bool framed) {
  return FormatSpreadText(spread, framed, PoolValue(QStringLiteral("UnderdogLabel")),
                          PoolValue(QStringLiteral("FavoriteLabel")));
}

}  // namespace core
