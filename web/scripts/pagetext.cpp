#include "web/scripts/pagetext.h"

#include "core/codec.h"

namespace webscripts {

namespace {

enum class Place { Markup, Comment, Script, Style, Server };

bool At(QStringView text, qsizetype at, QLatin1StringView word) {
  return text.sliced(at).startsWith(word, Qt::CaseInsensitive);
}

// The start tag of the element at the position ("<script" followed by a blank, ">" or "/").
bool StartTag(QStringView text, qsizetype at, QLatin1StringView name) {
  if (!At(text, at, name)) return false;
  const qsizetype after = at + name.size();
  if (after >= text.size()) return false;
  const QChar c = text[after];
  return c.isSpace() || c == u'>' || c == u'/';
}

// The character at the position, a surrogate pair whole; *length gets its UTF-16 length.
char32_t CodePointAt(QStringView text, qsizetype at, qsizetype* length) {
  const QChar c = text[at];
  if (c.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
    *length = 2;
    return QChar::surrogateToUcs4(c, text[at + 1]);
  }
  *length = 1;
  return c.unicode();
}

int DigitValue(QChar c, bool hex) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (hex && u >= u'a' && u <= u'f') return u - u'a' + 10;
  if (hex && u >= u'A' && u <= u'F') return u - u'A' + 10;
  return -1;
}

QString Hex(char32_t c, int width) { return QStringLiteral("%1").arg(static_cast<uint>(c), width, 16, QLatin1Char('0')); }

// Six digits end the escape without a blank after it.
QString StyleEscape(char32_t c) { return QLatin1Char('\\') + Hex(c, 6); }

}  // namespace

QString AsciiPageText(const QString& page) {
  const QStringView text(page);
  QString out;
  out.reserve(page.size() + page.size() / 16);
  Place place = Place::Markup;
  Place opened = Place::Markup;  // the place a script or style start tag opens at its ">"
  Place resume = Place::Markup;  // the place server code returns to
  qsizetype i = 0;
  while (i < text.size()) {
    if (place != Place::Server && At(text, i, QLatin1StringView("<%"))) {
      resume = place;
      place = Place::Server;
      out += QLatin1StringView("<%");
      i += 2;
      continue;
    }
    switch (place) {
      case Place::Server:
        if (At(text, i, QLatin1StringView("%>"))) {
          out += QLatin1StringView("%>");
          i += 2;
          place = resume;
          continue;
        }
        out += text[i++];
        continue;
      case Place::Markup:
        if (At(text, i, QLatin1StringView("<!--"))) {
          out += QLatin1StringView("<!--");
          i += 4;
          place = Place::Comment;
          continue;
        }
        if (StartTag(text, i, QLatin1StringView("<script"))) opened = Place::Script;
        if (StartTag(text, i, QLatin1StringView("<style"))) opened = Place::Style;
        if (text[i] == u'>' && opened != Place::Markup) {
          place = opened;
          opened = Place::Markup;
        }
        break;
      case Place::Comment:
        if (At(text, i, QLatin1StringView("-->"))) {
          out += QLatin1StringView("-->");
          i += 3;
          place = Place::Markup;
          continue;
        }
        break;
      case Place::Script:
        if (At(text, i, QLatin1StringView("</script"))) place = Place::Markup;
        break;
      case Place::Style:
        if (At(text, i, QLatin1StringView("</style"))) place = Place::Markup;
        break;
    }
    if (text[i].unicode() < 0x80) {
      out += text[i++];
      continue;
    }
    qsizetype length = 1;
    const char32_t c = CodePointAt(text, i, &length);
    if (place == Place::Script) {
      for (qsizetype k = 0; k < length; ++k) out += QStringLiteral("\\u") + Hex(text[i + k].unicode(), 4);
    } else if (place == Place::Style) {
      out += StyleEscape(c);
    } else {
      out += QStringLiteral("&#") + QString::number(static_cast<uint>(c)) + QLatin1Char(';');
    }
    i += length;
  }
  return out;
}

QString AsciiStyleText(const QString& sheet) {
  const QStringView text(sheet);
  QString out;
  out.reserve(sheet.size());
  for (qsizetype i = 0; i < text.size();) {
    if (text[i].unicode() < 0x80) {
      out += text[i++];
      continue;
    }
    qsizetype length = 1;
    out += StyleEscape(CodePointAt(text, i, &length));
    i += length;
  }
  return out;
}

QString UnescapedPageText(const QString& text) {
  static const struct {
    QLatin1StringView name;
    char16_t c;
  } kNamed[] = {{QLatin1StringView("&amp;"), u'&'},
                {QLatin1StringView("&lt;"), u'<'},
                {QLatin1StringView("&gt;"), u'>'},
                {QLatin1StringView("&quot;"), u'"'},
                {QLatin1StringView("&#39;"), u'\''}};
  const QStringView view(text);
  QString out;
  out.reserve(text.size());
  qsizetype i = 0;
  while (i < view.size()) {
    if (view[i] != u'&') {
      out += view[i++];
      continue;
    }
    bool named = false;
    for (const auto& n : kNamed) {
      if (view.sliced(i).startsWith(n.name)) {
        out += QChar(n.c);
        i += n.name.size();
        named = true;
        break;
      }
    }
    if (named) continue;
    char32_t c = 0;
    const qsizetype length = NumericReferenceAt(view, i, &c);
    if (length == 0 || c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out += view[i++];
      continue;
    }
    // A browser reads 128..159 as the code page's letters of those bytes.
    if (c >= 0x80 && c <= 0x9F) {
      const char byte = static_cast<char>(c);
      c = core::FromAnsi(&byte, 1).at(0).unicode();
    }
    out += QString::fromUcs4(&c, 1);
    i += length;
  }
  return out;
}

qsizetype NumericReferenceAt(QStringView text, qsizetype at, char32_t* number) {
  if (text.size() - at < 4 || text[at] != u'&' || text[at + 1] != u'#') return 0;
  qsizetype pos = at + 2;
  const bool hex = text[pos] == u'x' || text[pos] == u'X';
  if (hex) ++pos;
  const qsizetype first = pos;
  char32_t value = 0;
  for (int digit; pos < text.size() && pos - first < (hex ? 6 : 7) && (digit = DigitValue(text[pos], hex)) >= 0; ++pos) {
    value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
  }
  if (pos == first || pos >= text.size() || text[pos] != u';') return 0;
  *number = value;
  return pos + 1 - at;
}

}  // namespace webscripts
