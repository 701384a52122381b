// The pick-entry page over texts from outside: the input is the manager's own style sheet
// that the Simple page holds inline, and its first lines are a player's ID, the ID label
// and a team name; after a form feed (a page break, which no sheet needs) it is the
// organiser's header HTML, which the page holds as it stands. The page holds nothing
// beyond ASCII. The sheet reads the same to a CSS parser as the manager wrote it, inside
// the page before and after its rewrite in ASCII, and as a sheet of its own: a tokenizer of
// the CSS syntax's rules reads the same tokens from each. Without a header, each text comes
// back unchanged from its field and the page has the same elements as a page of plain
// texts (but where the team is named "BYE", which makes its game a fixed pick). With one,
// each piece of it between script tags, read as a script, reads the same to a JavaScript
// parser before and after the rewrite, and read as the text of a CDATA section in svg
// it comes back whole.
#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <functional>

#include "bracket/byes.h"
#include "bracket/defaults.h"
#include "core/codec.h"
#include "core/state.h"
#include "core/text.h"
#include "fuzz/fuzzing.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "reports/html/webhooks.h"
#include "reports/picksheet/pickreport.h"
#include "reports/services.h"
#include "reports/state.h"
#include "web/entrypage/entrypage.h"
#include "web/scripts/pagetext.h"

namespace {

// ---- a CSS tokenizer's reading of a sheet: its tokens with their escapes read, its
// comments left out ----

class CssTokens {
 public:
  explicit CssTokens(const QString& sheet) {
    // The input's preprocessing: line ends as line feeds, NUL as U+FFFD.
    for (qsizetype i = 0; i < sheet.size(); ++i) {
      const QChar c = sheet[i];
      if (c == u'\r' && i + 1 < sheet.size() && sheet[i + 1] == u'\n') continue;
      text_ += c == u'\r' || c == u'\f' ? QChar(u'\n') : c == QChar(0) ? QChar(0xFFFD) : c;
    }
  }

  QStringList Read() {
    QStringList tokens;
    while (i_ < text_.size()) {
      if (At(0) == u'/' && At(1) == u'*') {
        const qsizetype end = text_.indexOf(QStringLiteral("*/"), i_ + 2);
        i_ = end < 0 ? text_.size() : end + 2;
        continue;
      }
      tokens << Token();
    }
    return tokens;
  }

 private:
  QChar At(qsizetype k) const { return i_ + k < text_.size() ? text_[i_ + k] : QChar(); }
  static bool Blank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; }
  static bool Digit(QChar c) { return c >= u'0' && c <= u'9'; }
  static bool HexDigit(QChar c) { return Digit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }
  static bool NameStart(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c.unicode() >= 0x80;
  }
  static bool Name(QChar c) { return NameStart(c) || Digit(c) || c == u'-'; }
  // A backslash and what it escapes: anything but a line end (the end of the sheet too).
  bool Escape(qsizetype k) const { return At(k) == u'\\' && At(k + 1) != u'\n'; }
  bool IdentStarts(qsizetype k) const {
    if (At(k) == u'-') return NameStart(At(k + 1)) || At(k + 1) == u'-' || Escape(k + 1);
    return NameStart(At(k)) || Escape(k);
  }
  bool NumberStarts() const {
    if (At(0) == u'+' || At(0) == u'-') return Digit(At(1)) || (At(1) == u'.' && Digit(At(2)));
    return Digit(At(0)) || (At(0) == u'.' && Digit(At(1)));
  }

  // After a backslash: the escaped character, its blank taken by a hexadecimal escape.
  QString Escaped() {
    if (i_ >= text_.size()) return QString(QChar(0xFFFD));
    if (!HexDigit(At(0))) return QString(text_[i_++]);
    char32_t value = 0;
    for (int n = 0; n < 6 && HexDigit(At(0)); ++n, ++i_) {
      const char16_t d = At(0).unicode();
      value = value * 16 + (d <= u'9' ? d - u'0' : (d | 0x20) - u'a' + 10);
    }
    if (Blank(At(0))) ++i_;
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) value = 0xFFFD;
    return QStringView(QChar::fromUcs4(value)).toString();
  }
  QString NameRun() {
    QString name;
    for (;;) {
      if (Name(At(0)) && i_ < text_.size()) {
        name += text_[i_++];
      } else if (Escape(0)) {
        ++i_;
        name += Escaped();
      } else {
        return name;
      }
    }
  }
  QString Quoted(QChar quote) {
    QString value;
    while (i_ < text_.size()) {
      const QChar c = text_[i_];
      if (c == quote) {
        ++i_;
        return QStringLiteral("string:") + value;
      }
      if (c == u'\n') return QStringLiteral("bad-string:") + value;
      ++i_;
      if (c != u'\\') {
        value += c;
      } else if (At(0) == u'\n') {
        ++i_;
      } else if (i_ < text_.size()) {
        value += Escaped();
      }
    }
    return QStringLiteral("string:") + value;
  }
  QString Url() {
    QString value;
    while (Blank(At(0))) ++i_;
    while (i_ < text_.size()) {
      const QChar c = text_[i_++];
      if (c == u')') return QStringLiteral("url:") + value;
      if (Blank(c)) {
        while (Blank(At(0))) ++i_;
        if (i_ >= text_.size() || At(0) == u')') continue;
      } else if (c == u'\\' && At(0) != u'\n') {
        value += Escaped();
        continue;
      } else if (c != u'"' && c != u'\'' && c != u'(' && c.unicode() >= 0x20 && c.unicode() != 0x7F) {
        value += c;
        continue;
      }
      // A bad address: what is left of it up to its ")", escapes read.
      while (i_ < text_.size() && text_[i_] != u')') {
        const bool escape = Escape(0);
        ++i_;
        if (escape) Escaped();
      }
      if (i_ < text_.size()) ++i_;
      return QStringLiteral("bad-url");
    }
    return QStringLiteral("url:") + value;
  }
  QString IdentLike() {
    const QString name = NameRun();
    if (At(0) != u'(') return QStringLiteral("ident:") + name;
    ++i_;
    if (name.compare(QLatin1String("url"), Qt::CaseInsensitive) != 0) return QStringLiteral("function:") + name;
    qsizetype k = 0;
    while (Blank(At(k)) && Blank(At(k + 1))) ++k;
    const QChar next = Blank(At(k)) ? At(k + 1) : At(k);
    if (next == u'"' || next == u'\'') return QStringLiteral("function:") + name;
    return Url();
  }
  QString Numeric() {
    QString number;
    const auto digits = [&] {
      while (Digit(At(0))) number += text_[i_++];
    };
    if (At(0) == u'+' || At(0) == u'-') number += text_[i_++];
    digits();
    if (At(0) == u'.' && Digit(At(1))) {
      number += text_[i_++];
      digits();
    }
    if ((At(0) == u'e' || At(0) == u'E') && (Digit(At(1)) || ((At(1) == u'+' || At(1) == u'-') && Digit(At(2))))) {
      number += text_[i_++];
      number += text_[i_++];
      digits();
    }
    if (IdentStarts(0)) return QStringLiteral("dimension:") + number + QLatin1Char(' ') + NameRun();
    if (At(0) == u'%') {
      ++i_;
      return QStringLiteral("percentage:") + number;
    }
    return QStringLiteral("number:") + number;
  }
  QString Token() {
    const QChar c = text_[i_];
    if (Blank(c)) {
      while (Blank(At(0))) ++i_;
      return QStringLiteral("blank");
    }
    if (c == u'"' || c == u'\'') {
      ++i_;
      return Quoted(c);
    }
    if (c == u'#' && (Name(At(1)) || Escape(1))) {
      ++i_;
      return QStringLiteral("hash:") + NameRun();
    }
    if (NumberStarts()) return Numeric();
    if (c == u'-' && At(1) == u'-' && At(2) == u'>') {
      i_ += 3;
      return QStringLiteral("CDC");
    }
    if (c == u'<' && At(1) == u'!' && At(2) == u'-' && At(3) == u'-') {
      i_ += 4;
      return QStringLiteral("CDO");
    }
    if (c == u'@' && IdentStarts(1)) {
      ++i_;
      return QStringLiteral("at:") + NameRun();
    }
    if (IdentStarts(0)) return IdentLike();
    ++i_;
    return QStringLiteral("delim:") + c;
  }

  QString text_;
  qsizetype i_ = 0;
};

QStringList CssRead(const QString& sheet) { return CssTokens(sheet).Read(); }

// ---- a JavaScript parser's reading of a script: its tokens with the escapes read that the
// rewrite writes or drops, blanks and comments left out but for their line ends (which may
// end a statement), up to the first token at which the script fails to parse (after which
// nothing of it runs) ----

bool JsLineEnd(QChar c) { return c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029); }
bool JsBlank(QChar c) {
  return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f' || c == QChar(0xFEFF) || c.category() == QChar::Separator_Space;
}
// A "\u" escape at the position ("\u" and four hexadecimal digits, or "\u{" and digits
// up to "}"): its character in *c and its length, or 0 when none stands there.
qsizetype UnicodeEscapeAt(QStringView text, qsizetype at, char32_t* c) {
  const auto hex = [&text](qsizetype k) -> int {
    if (k >= text.size()) return -1;
    const char16_t u = text[k].unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if ((u | 0x20) >= u'a' && (u | 0x20) <= u'f') return (u | 0x20) - u'a' + 10;
    return -1;
  };
  if (at + 1 >= text.size() || text[at] != u'\\' || text[at + 1] != u'u') return 0;
  char32_t value = 0;
  if (at + 2 < text.size() && text[at + 2] == u'{') {
    qsizetype k = at + 3;
    for (; hex(k) >= 0 && value <= 0x10FFFF; ++k) value = value * 16 + static_cast<char32_t>(hex(k));
    if (k == at + 3 || k >= text.size() || text[k] != u'}' || value > 0x10FFFF) return 0;
    *c = value;
    return k + 1 - at;
  }
  for (qsizetype k = at + 2; k < at + 6; ++k) {
    if (hex(k) < 0) return 0;
    value = value * 16 + static_cast<char32_t>(hex(k));
  }
  *c = value;
  return 6;
}

// The text of a string, template or regular expression with "\u" escapes read, and a
// backslash before a character beyond ASCII dropped (before a line end beyond ASCII, with
// it); every other escape stays as written.
QString JsUnescaped(QStringView body) {
  QString out;
  for (qsizetype k = 0; k < body.size(); ++k) {
    char32_t c = 0;
    if (const qsizetype length = UnicodeEscapeAt(body, k, &c)) {
      out += QChar::fromUcs4(c);
      k += length - 1;
    } else if (body[k] != u'\\' || k + 1 >= body.size()) {
      out += body[k];
    } else if (body[++k].unicode() < 0x80) {
      out += body[k - 1];
      out += body[k];
    } else if (body[k] != QChar(0x2028) && body[k] != QChar(0x2029)) {
      out += body[k];
    }
  }
  return out;
}

// A name with its "\u" escapes read; false when a backslash in it starts none, which no
// name may hold.
bool JsName(QStringView name, QString* read) {
  for (qsizetype k = 0; k < name.size(); ++k) {
    char32_t c = 0;
    const qsizetype length = UnicodeEscapeAt(name, k, &c);
    if (length == 0 && name[k] == u'\\') return false;
    if (length == 0) {
      *read += name[k];
    } else {
      *read += QChar::fromUcs4(c);
      k += length - 1;
    }
  }
  return true;
}

// The script as a parser of the language's grammar reads it: the parser, not the token
// before, tells where an expression starts, and only there is a "/" read as the start of a
// regular expression (and a "}" that ends a template's substitution as the template's
// text going on), as an engine reads a script. A statement ends at ";" or where a line end
// lets it end. It knows nothing of the page rewrite's own reading.
class JsReading {
 public:
  explicit JsReading(const QString& script) : text_(script) {}

  QStringList Read() {
    try {
      cur_ = Scan(0);
      while (cur_.kind != Kind::End) Statement();
    } catch (const Failed& failed) {
      tokens_ << failed.What;
    }
    return tokens_;
  }

 private:
  enum class Kind { End, Name, Private, Number, String, Template, Punctuator, Regex };
  struct Token {
    Kind kind = Kind::End;
    qsizetype start = 0;
    qsizetype end = 0;
    QString text;  // a name as read, a punctuator as written
    QString record;
    bool lineBefore = false;
    bool escaped = false;  // a name holding an escape, which is never a keyword
    bool tail = true;      // a template's part ending it, rather than at "${"
  };
  struct Failed {
    QString What;
  };
  // The shape of what an expression's parse read: one that may be an arrow's parameters.
  enum class Shape { Other, Identifier, Parens, Async, AsyncCall };

  [[noreturn]] void Fail(const QString& what) { throw Failed{what}; }
  [[noreturn]] void Unexpected() { Fail(QStringLiteral("unexpected ") + cur_.record); }
  QChar At(qsizetype k) const { return k < text_.size() ? text_[k] : QChar(); }
  static bool NameChar(QChar c) {
    const char16_t u = c.unicode();
    if (u >= 0x80) return !JsBlank(c) && !JsLineEnd(c);
    return (u >= u'0' && u <= u'9') || ((u | 0x20) >= u'a' && (u | 0x20) <= u'z') || u == u'_' || u == u'$' || u == u'\\';
  }
  static bool Digit(QChar c) { return c >= u'0' && c <= u'9'; }

  // ---- its tokens ----

  // Blanks, line ends and comments from the position on; *line tells whether a line end
  // stood among them.
  qsizetype SkipBlanks(qsizetype k, bool* line) {
    bool lineStart = k == 0;
    for (;;) {
      const QChar c = At(k);
      if (k >= text_.size()) return k;
      if (JsLineEnd(c)) {
        *line = lineStart = true;
        ++k;
      } else if (JsBlank(c)) {
        ++k;
      } else if (text_.sliced(k).startsWith(QStringLiteral("//")) || text_.sliced(k).startsWith(QStringLiteral("<!--")) ||
                 (lineStart && text_.sliced(k).startsWith(QStringLiteral("-->")))) {
        while (k < text_.size() && !JsLineEnd(text_[k])) ++k;
      } else if (text_.sliced(k).startsWith(QStringLiteral("/*"))) {
        const qsizetype close = text_.indexOf(QStringLiteral("*/"), k + 2);
        if (close < 0) Fail(QStringLiteral("unclosed comment"));
        if (std::any_of(text_.begin() + k, text_.begin() + close, JsLineEnd)) *line = lineStart = true;
        k = close + 2;
      } else {
        return k;
      }
    }
  }

  // The token after the position, a "/" read as a division's.
  Token Scan(qsizetype from) {
    Token t;
    t.start = SkipBlanks(from, &t.lineBefore);
    qsizetype k = t.start;
    if (k >= text_.size()) {
      t.start = t.end = text_.size();
      t.record = QStringLiteral("end");
      return t;
    }
    const QChar c = text_[k];
    if (Digit(c) || (c == u'.' && Digit(At(k + 1)))) {
      t.kind = Kind::Number;
      // Digits, a point, an exponent with its sign; a letter or digit right after one is
      // the literal's too (which makes it no number).
      const bool radix = c == u'0' && QStringLiteral("xXoObB").contains(At(k + 1));
      bool point = false;
      while (k < text_.size()) {
        const QChar d = text_[k];
        if (d == u'.' && !point && !radix) {
          point = true;
          ++k;
        } else if ((d == u'e' || d == u'E') && (At(k + 1) == u'+' || At(k + 1) == u'-') && !radix) {
          k += 2;
        } else if (NameChar(d) && d != u'\\' && d.unicode() < 0x80) {
          ++k;
        } else {
          break;
        }
      }
      t.text = text_.sliced(t.start, k - t.start);
      t.record = QStringLiteral("number:") + t.text;
    } else if (c == u'#' || NameChar(c)) {
      t.kind = c == u'#' ? Kind::Private : Kind::Name;
      if (c == u'#') ++k;
      const qsizetype nameAt = k;
      char32_t escaped = 0;
      while (k < text_.size() && NameChar(text_[k])) k += std::max<qsizetype>(1, UnicodeEscapeAt(text_, k, &escaped));
      if (k == nameAt) Fail(QStringLiteral("a # without its name"));
      const QString name = text_.sliced(nameAt, k - nameAt);
      t.escaped = name.contains(u'\\');
      if (!JsName(name, &t.text)) Fail(QStringLiteral("a backslash in a name"));
      t.record = (c == u'#' ? QStringLiteral("private:") : QStringLiteral("name:")) + t.text;
    } else if (c == u'"' || c == u'\'') {
      t.kind = Kind::String;
      for (++k; k < text_.size() && text_[k] != c; ++k) {
        if (text_[k] == u'\n' || text_[k] == u'\r') break;
        if (text_[k] == u'\\') k += At(k + 1) == u'\r' && At(k + 2) == u'\n' ? 2 : 1;
      }
      if (k >= text_.size() || text_[k] != c) Fail(QStringLiteral("unclosed string"));
      t.record = QStringLiteral("string:") + JsUnescaped(text_.sliced(t.start + 1, k - t.start - 1));
      ++k;
    } else if (c == u'`') {
      return TemplatePart(t, k + 1);
    } else {
      // The longest punctuator that stands there ("?." but before a digit).
      static const char* const kPunctuators[] = {">>>=", "...", "===", "!==", "**=", "<<=", ">>=", ">>>", "&&=", "||=",
                                                 "?\?=", "=>",  "==",  "!=",  "<=",  ">=",  "&&",  "||",  "??",  "?.",
                                                 "++",   "--",  "+=",  "-=",  "*=",  "/=",  "%=",  "&=",  "|=",  "^=",
                                                 "**",   "<<",  ">>"};
      for (const char* p : kPunctuators) {
        const QLatin1StringView punctuator(p);
        if (text_.sliced(k).startsWith(punctuator) && !(punctuator == QLatin1StringView("?.") && Digit(At(k + 2)))) {
          t.text = punctuator;
          break;
        }
      }
      if (t.text.isEmpty() && QStringLiteral("{}()[];,<>+-*/%&|^!~?:=.@").contains(c)) t.text = c;
      if (t.text.isEmpty()) Fail(QStringLiteral("unexpected character ") + c);
      t.kind = Kind::Punctuator;
      t.record = QStringLiteral("punct:") + t.text;
      k += t.text.size();
    }
    t.end = k;
    return t;
  }

  // A template's text from the position to its end or its next "${".
  Token TemplatePart(Token t, qsizetype k) {
    t.kind = Kind::Template;
    const qsizetype from = k;
    while (k < text_.size() && text_[k] != u'`' && !(text_[k] == u'$' && At(k + 1) == u'{')) {
      k += text_[k] == u'\\' ? (At(k + 1) == u'\r' && At(k + 2) == u'\n' ? 3 : 2) : 1;
    }
    if (k >= text_.size()) Fail(QStringLiteral("unclosed template"));
    t.tail = text_[k] == u'`';
    t.record = QStringLiteral("template:") + JsUnescaped(text_.sliced(from, k - from)) + (t.tail ? QStringLiteral("`") : QStringLiteral("${"));
    t.end = k + (t.tail ? 1 : 2);
    return t;
  }

  // The "/" (or "/=") read again as a regular expression's start, with its flags.
  Token Regex(Token t) {
    qsizetype k = t.start + 1;
    bool inClass = false;
    for (;; ++k) {
      if (k >= text_.size() || JsLineEnd(text_[k])) Fail(QStringLiteral("unclosed regular expression"));
      const QChar c = text_[k];
      if (c == u'\\') {
        if (k + 1 >= text_.size() || JsLineEnd(text_[k + 1])) Fail(QStringLiteral("unclosed regular expression"));
        ++k;
      } else if (c == u'[') {
        inClass = true;
      } else if (c == u']') {
        inClass = false;
      } else if (c == u'/' && !inClass) {
        break;
      }
    }
    const QString body = JsUnescaped(text_.sliced(t.start + 1, k - t.start - 1));
    // Its flags: the characters of a name (escapes read, which make no flags either).
    const qsizetype flags = ++k;
    char32_t escaped = 0;
    while (k < text_.size() && NameChar(text_[k])) k += std::max<qsizetype>(1, UnicodeEscapeAt(text_, k, &escaped));
    QString read;
    if (!JsName(text_.sliced(flags, k - flags), &read)) Fail(QStringLiteral("a backslash in a regular expression's flags"));
    t.kind = Kind::Regex;
    t.record = QStringLiteral("regex:") + body + QLatin1Char('/') + read;
    t.end = k;
    return t;
  }

  // ---- the parser's steps ----

  // The current token read: its record kept, the next one scanned.
  void Next() {
    if (cur_.lineBefore && (tokens_.isEmpty() || tokens_.back() != QLatin1String("line end"))) tokens_ << QStringLiteral("line end");
    tokens_ << cur_.record;
    cur_ = Scan(cur_.end);
  }
  Token Peek() { return Scan(cur_.end); }
  bool Is(const char* punctuator) const { return cur_.kind == Kind::Punctuator && cur_.text == QLatin1StringView(punctuator); }
  static bool IsWord(const Token& t, const char* word) {
    return t.kind == Kind::Name && !t.escaped && t.text == QLatin1StringView(word);
  }
  bool IsWord(const char* word) const { return IsWord(cur_, word); }
  void Expect(const char* punctuator) {
    if (!Is(punctuator)) Unexpected();
    Next();
  }
  // The end of a statement: ";", or where a line end, a "}" or the script's end lets it end.
  void Semicolon() {
    if (Is(";")) return Next();
    if (!cur_.lineBefore && !Is("}") && cur_.kind != Kind::End) Unexpected();
  }
  // Keeps deeply nested input from exhausting the stack.
  struct Deeper {
    explicit Deeper(JsReading& reading) : r(reading) {
      if (++r.depth_ > 200) r.Fail(QStringLiteral("too deep"));
    }
    ~Deeper() { --r.depth_; }
    JsReading& r;
  };
  // A function's body, or a class field's initializer, reads yield and await by its own kind.
  struct Within {
    Within(JsReading& reading, bool yield, bool await) : r(reading), yield(reading.yield_), await(reading.await_) {
      r.yield_ = yield;
      r.await_ = await;
    }
    ~Within() {
      r.yield_ = yield;
      r.await_ = await;
    }
    JsReading& r;
    bool yield;
    bool await;
  };

  static bool Reserved(const QString& word) {
    static const QStringList kReserved = QStringLiteral(
        "break case catch class const continue debugger default delete do else enum export extends false finally for "
        "function if import in instanceof new null return super switch this throw true try typeof var void while with")
                                             .split(QLatin1Char(' '));
    return kReserved.contains(word);
  }

  void Statement() {
    Deeper deeper(*this);
    if (Is("{")) return Block();
    if (Is(";")) return Next();
    if (IsWord("var") || IsWord("const")) {
      Next();
      Declarations(false);
      return Semicolon();
    }
    if (IsWord("let")) {
      const Token after = Peek();
      if (after.kind == Kind::Name || (after.kind == Kind::Punctuator && (after.text == u"[" || after.text == u"{"))) {
        Next();
        Declarations(false);
        return Semicolon();
      }
    }
    if (IsWord("function")) return Function();
    if (IsWord("async")) {
      const Token after = Peek();
      if (IsWord(after, "function") && !after.lineBefore) {
        Next();
        return Function(true);
      }
    }
    if (IsWord("class")) return Class();
    if (IsWord("if")) {
      Next();
      Head();
      Statement();
      if (IsWord("else")) {
        Next();
        Statement();
      }
      return;
    }
    if (IsWord("while") || IsWord("with")) {
      Next();
      Head();
      return Statement();
    }
    if (IsWord("do")) {
      Next();
      Statement();
      if (!IsWord("while")) Unexpected();
      Next();
      Head();
      if (Is(";")) Next();  // (a do's while ends with or without one)
      return;
    }
    if (IsWord("for")) return For();
    if (IsWord("return") || IsWord("throw")) {
      Next();
      if (!cur_.lineBefore && !Is(";") && !Is("}") && cur_.kind != Kind::End) Expression(false);
      return Semicolon();
    }
    if (IsWord("break") || IsWord("continue")) {
      Next();
      if (cur_.kind == Kind::Name && !cur_.lineBefore && !Reserved(cur_.text)) Next();
      return Semicolon();
    }
    if (IsWord("switch")) {
      Next();
      Head();
      Expect("{");
      while (!Is("}")) {
        if (IsWord("case") || IsWord("default")) {
          const bool value = IsWord("case");
          Next();
          if (value) Expression(false);
          Expect(":");
        } else {
          Statement();
        }
      }
      return Next();
    }
    if (IsWord("try")) {
      Next();
      Block();
      const bool caught = IsWord("catch");
      if (caught) {
        Next();
        if (Is("(")) {
          Next();
          Binding();
          Expect(")");
        }
        Block();
      }
      if (!caught && !IsWord("finally")) Unexpected();
      if (IsWord("finally")) {
        Next();
        Block();
      }
      return;
    }
    if (IsWord("debugger")) {
      Next();
      return Semicolon();
    }
    if (IsWord("export")) Unexpected();
    if (IsWord("import")) {
      const Token after = Peek();
      if (after.kind != Kind::Punctuator || (after.text != u"(" && after.text != u".")) Unexpected();
    }
    // A label.
    if (cur_.kind == Kind::Name && (cur_.escaped || !Reserved(cur_.text))) {
      const Token after = Peek();
      if (after.kind == Kind::Punctuator && after.text == u":") {
        Next();
        Next();
        return Statement();
      }
    }
    Expression(false);
    Semicolon();
  }

  void Block() {
    Expect("{");
    while (!Is("}")) Statement();
    Next();
  }
  // "(" expression ")" after if, while, with, switch.
  void Head() {
    Expect("(");
    Expression(false);
    Expect(")");
  }
  // A binding's name or pattern.
  void Binding() {
    if (Is("[") || Is("{")) {
      Primary();
    } else if (cur_.kind == Kind::Name) {
      Next();
    } else {
      Unexpected();
    }
  }
  void Declarations(bool noIn) {
    for (;;) {
      Binding();
      if (Is("=")) {
        Next();
        Assignment(noIn);
      }
      if (!Is(",")) return;
      Next();
    }
  }
  void For() {
    Next();
    if (await_ && IsWord("await")) Next();
    Expect("(");
    if (!Is(";")) {
      const bool declares = IsWord("var") || IsWord("const") ||
                            (IsWord("let") && [this] {
                              const Token after = Peek();
                              return after.kind == Kind::Name ||
                                     (after.kind == Kind::Punctuator && (after.text == u"[" || after.text == u"{"));
                            }());
      if (declares) {
        Next();
        Declarations(true);
      } else {
        Expression(true);
      }
      if (IsWord("of") || IsWord("in")) {
        const bool of = IsWord("of");
        Next();
        if (of) {
          Assignment(false);
        } else {
          Expression(false);
        }
        Expect(")");
        return Statement();
      }
    }
    Expect(";");
    if (!Is(";")) Expression(false);
    Expect(";");
    if (!Is(")")) Expression(false);
    Expect(")");
    Statement();
  }

  // "function", its name, parameters and body; on an async one, after "async".
  void Function(bool async = false) {
    Next();
    bool generator = false;
    if (Is("*")) {
      generator = true;
      Next();
    }
    if (cur_.kind == Kind::Name) Next();
    FunctionRest(generator, async);
  }
  void FunctionRest(bool generator, bool async) {
    Within within(*this, generator, async);
    Parenthesized();
    Block();
  }
  void Class() {
    Next();
    if (cur_.kind == Kind::Name && !IsWord("extends")) Next();
    if (IsWord("extends")) {
      Next();
      LeftHandSide();
    }
    Expect("{");
    while (!Is("}")) {
      if (Is(";")) {
        Next();
      } else {
        Member(true);
      }
    }
    Next();
  }
  // Whether the name here is a member's modifier (static, async, get, set) rather than its name.
  bool Modifier(const char* word) {
    if (!IsWord(word)) return false;
    const Token after = Peek();
    if (after.kind == Kind::Punctuator &&
        (after.text == u"(" || after.text == u"=" || after.text == u";" || after.text == u"}" || after.text == u"," ||
         after.text == u":")) {
      return false;
    }
    return after.kind != Kind::End && !(QLatin1StringView(word) == QLatin1StringView("async") && after.lineBefore);
  }
  // A member of an object literal or a class.
  void Member(bool inClass) {
    Deeper deeper(*this);
    if (inClass && IsWord("static") && Peek().kind == Kind::Punctuator && Peek().text == u"{") {
      Next();
      Within within(*this, false, false);
      return Block();
    }
    if (inClass && Modifier("static")) Next();
    bool async = false;
    bool generator = false;
    if (Modifier("async")) {
      async = true;
      Next();
    }
    if (Is("*")) {
      generator = true;
      Next();
    }
    if (!async && !generator && (Modifier("get") || Modifier("set"))) Next();
    if (Is("[")) {
      Next();
      Assignment(false);
      Expect("]");
    } else if (cur_.kind == Kind::Name || cur_.kind == Kind::String || cur_.kind == Kind::Number ||
               (inClass && cur_.kind == Kind::Private)) {
      Next();
    } else {
      Unexpected();
    }
    if (Is("(")) return FunctionRest(generator, async);
    if (inClass) {
      if (Is("=")) {
        Next();
        Within within(*this, false, false);
        Assignment(false);
      }
      return Semicolon();
    }
    if (Is(":") || Is("=")) {
      Next();
      Assignment(false);
    }
  }

  void Expression(bool noIn) {
    for (;;) {
      Assignment(noIn);
      if (!Is(",")) return;
      Next();
    }
  }
  void Assignment(bool noIn) {
    Deeper deeper(*this);
    if (yield_ && IsWord("yield")) {
      Next();
      if (!cur_.lineBefore && Is("*")) {
        Next();
        return Assignment(noIn);
      }
      const bool ends = cur_.lineBefore || cur_.kind == Kind::End || Is(")") || Is("]") || Is("}") || Is(",") || Is(";") ||
                        Is(":") || (noIn && IsWord("in"));
      if (!ends) Assignment(noIn);
      return;
    }
    // async x => ...
    if (IsWord("async")) {
      const Token after = Peek();
      if (after.kind == Kind::Name && !after.lineBefore && !IsWord(after, "function")) {
        Next();
        Next();
        if (cur_.lineBefore || !Is("=>")) Unexpected();
        return Arrow(true, noIn);
      }
    }
    const Shape shape = Conditional(noIn);
    if (Is("=>") && !cur_.lineBefore && (shape == Shape::Identifier || shape == Shape::Parens || shape == Shape::AsyncCall)) {
      return Arrow(shape == Shape::AsyncCall, noIn);
    }
    static const QStringList kAssignments = QStringLiteral("= += -= *= /= %= **= <<= >>= >>>= &= |= ^= &&= ||= ?\?=").split(QLatin1Char(' '));
    if (cur_.kind == Kind::Punctuator && kAssignments.contains(cur_.text)) {
      Next();
      Assignment(noIn);
    }
  }
  // An arrow's "=>" and body: no operator may follow it.
  void Arrow(bool async, bool noIn) {
    Next();
    Within within(*this, false, async);
    if (Is("{")) return Block();
    Assignment(noIn);
  }
  Shape Conditional(bool noIn) {
    const Shape shape = Binary(noIn, 0);
    if (!Is("?")) return shape;
    Next();
    Assignment(false);
    Expect(":");
    Assignment(noIn);
    return Shape::Other;
  }
  int Precedence(bool noIn) const {
    if (cur_.kind == Kind::Name && !cur_.escaped) {
      if (cur_.text == u"instanceof" || (cur_.text == u"in" && !noIn)) return 7;
      return 0;
    }
    if (cur_.kind != Kind::Punctuator) return 0;
    static const struct {
      const char* op;
      int precedence;
    } kBinary[] = {{"??", 1}, {"||", 1}, {"&&", 2}, {"|", 3},   {"^", 4},   {"&", 5},   {"==", 6},  {"!=", 6},
                   {"===", 6}, {"!==", 6}, {"<", 7},  {">", 7},  {"<=", 7}, {">=", 7}, {"<<", 8}, {">>", 8},
                   {">>>", 8}, {"+", 9},   {"-", 9},  {"*", 10}, {"/", 10}, {"%", 10}, {"**", 11}};
    for (const auto& b : kBinary) {
      if (cur_.text == QLatin1StringView(b.op)) return b.precedence;
    }
    return 0;
  }
  Shape Binary(bool noIn, int above) {
    Shape shape = Unary();
    for (int precedence; (precedence = Precedence(noIn)) > above;) {
      const bool right = precedence == 11;  // "**" groups to the right
      Next();
      Binary(noIn, right ? precedence - 1 : precedence);
      shape = Shape::Other;
    }
    return shape;
  }
  Shape Unary() {
    Deeper deeper(*this);
    if (IsWord("delete") || IsWord("void") || IsWord("typeof") || Is("+") || Is("-") || Is("~") || Is("!") || Is("++") ||
        Is("--") || (await_ && IsWord("await"))) {
      Next();
      Unary();
      return Shape::Other;
    }
    const Shape shape = LeftHandSide();
    if ((Is("++") || Is("--")) && !cur_.lineBefore) {
      Next();
      return Shape::Other;
    }
    return shape;
  }
  Shape LeftHandSide() {
    Shape shape = IsWord("new") ? New() : Primary();
    for (;;) {
      if (Is(".") || Is("?.")) {
        const bool optional = Is("?.");
        Next();
        if (optional && Is("(")) {
          Parenthesized();
        } else if (optional && Is("[")) {
          Next();
          Expression(false);
          Expect("]");
        } else if (cur_.kind == Kind::Name || cur_.kind == Kind::Private) {
          Next();
        } else {
          Unexpected();
        }
      } else if (Is("[")) {
        Next();
        Expression(false);
        Expect("]");
      } else if (Is("(")) {
        Parenthesized();
        shape = shape == Shape::Async ? Shape::AsyncCall : Shape::Other;
        continue;
      } else if (cur_.kind == Kind::Template) {
        TemplateLiteral();
      } else {
        return shape == Shape::Async ? Shape::Identifier : shape;
      }
      shape = Shape::Other;
    }
  }
  Shape New() {
    Deeper deeper(*this);
    Next();
    if (Is(".")) {  // new.target
      Next();
      if (cur_.kind != Kind::Name) Unexpected();
      Next();
      return Shape::Other;
    }
    if (IsWord("new")) {
      New();
    } else {
      Primary();
    }
    for (;;) {
      if (Is(".")) {
        Next();
        if (cur_.kind != Kind::Name && cur_.kind != Kind::Private) Unexpected();
        Next();
      } else if (Is("[")) {
        Next();
        Expression(false);
        Expect("]");
      } else if (cur_.kind == Kind::Template) {
        TemplateLiteral();
      } else {
        break;
      }
    }
    if (Is("(")) Parenthesized();
    return Shape::Other;
  }
  void TemplateLiteral() {
    for (;;) {
      const bool tail = cur_.tail;
      Next();
      if (tail) return;
      Expression(false);
      if (!Is("}")) Unexpected();
      cur_ = TemplatePart(cur_, cur_.start + 1);
    }
  }
  Shape Primary() {
    Deeper deeper(*this);
    switch (cur_.kind) {
      case Kind::Number:
      case Kind::String:
      case Kind::Private:  // #name in ...
        Next();
        return Shape::Other;
      case Kind::Template:
        TemplateLiteral();
        return Shape::Other;
      case Kind::Punctuator:
        if (Is("/") || Is("/=")) {
          cur_ = Regex(cur_);
          Next();
          return Shape::Other;
        }
        if (Is("(")) return Parenthesized();
        if (Is("[")) {
          Next();
          while (!Is("]")) {
            if (Is(",")) {
              Next();
              continue;
            }
            if (Is("...")) Next();
            Assignment(false);
            if (!Is("]")) Expect(",");
          }
          Next();
          return Shape::Other;
        }
        if (Is("{")) {
          Next();
          while (!Is("}")) {
            if (Is("...")) {
              Next();
              Assignment(false);
            } else {
              Member(false);
            }
            if (!Is("}")) Expect(",");
          }
          Next();
          return Shape::Other;
        }
        Unexpected();
      case Kind::Name:
        if (cur_.escaped) break;
        if (IsWord("function")) {
          Function();
          return Shape::Other;
        }
        if (IsWord("async")) {
          const Token after = Peek();
          if (IsWord(after, "function") && !after.lineBefore) {
            Next();
            Function(true);
            return Shape::Other;
          }
          Next();
          return Shape::Async;
        }
        if (IsWord("class")) {
          Class();
          return Shape::Other;
        }
        if (IsWord("this") || IsWord("null") || IsWord("true") || IsWord("false") || IsWord("super") || IsWord("import")) {
          Next();
          return Shape::Other;
        }
        if (Reserved(cur_.text) || (yield_ && IsWord("yield")) || (await_ && IsWord("await"))) Unexpected();
        break;
      default:
        Unexpected();
    }
    Next();
    return Shape::Identifier;
  }
  // "(" ... ")": a call's arguments, a function's parameters, an expression or an arrow's
  // parameters (read alike: "()", a rest, a last ",").
  Shape Parenthesized() {
    Expect("(");
    while (!Is(")")) {
      if (Is("...")) Next();
      Assignment(false);
      if (!Is(")")) Expect(",");
    }
    Next();
    return Shape::Parens;
  }

  const QString text_;
  Token cur_;
  QStringList tokens_;
  int depth_ = 0;
  bool yield_ = false;  // in a generator's body: yield is a keyword
  bool await_ = false;  // in an async function's body
};

QStringList JsRead(const QString& script) { return JsReading(script).Read(); }

// The organiser's header cut at every "<script" and "</script" (with the rest of the tag):
// each piece by itself is a script from its start tag to its end tag, whatever it holds.
void ExpectScriptsReadAlike(const QString& header) {
  static const QRegularExpression tag(QStringLiteral("</?script[^>]*>?"), QRegularExpression::CaseInsensitiveOption);
  const QString open = QStringLiteral("<script>");
  const QString close = QStringLiteral("</script>");
  for (const QString& script : header.split(tag)) {
    const QString page = webscripts::AsciiPageText(open + script + close, webscripts::PageKind::Html);
    fuzzing::Expect(page.startsWith(open) && page.endsWith(close), "the script ends elsewhere after its rewrite");
    fuzzing::Expect(JsRead(page.mid(open.size(), page.size() - open.size() - close.size())) == JsRead(script),
                    "the script reads otherwise in ASCII");
  }
}

// The organiser's header as the text of a CDATA section in svg: its rewrite is sections of
// the text with references between them, which read back as the text. (A reference to
// 128..159 reads as the code page's letter of that byte: the controls there, which no
// page in the code page holds, have none, and are left out.)
void ExpectCdataReadsAlike(const QString& header) {
  static const QRegularExpression end(QStringLiteral("\\]\\]>"));
  static const QRegularExpression controls(QStringLiteral("[\\x{80}-\\x{9f}]"));
  QString text = QString(header).remove(controls);
  while (text.contains(end)) text.remove(end);
  const QString open = QStringLiteral("<svg><![CDATA[");
  const QString close = QStringLiteral("]]></svg>");
  const QString page = webscripts::AsciiPageText(open + text + close, webscripts::PageKind::Html);
  fuzzing::Expect(page.startsWith(open) && page.endsWith(close), "the CDATA section ends elsewhere after its rewrite");
  const QStringView inside = QStringView(page).sliced(open.size(), page.size() - open.size() - close.size());
  QString read;
  for (qsizetype k = 0; k < inside.size();) {
    const qsizetype sectionEnd = inside.indexOf(u"]]>", k);
    if (sectionEnd < 0) {
      read += inside.sliced(k);
      break;
    }
    read += inside.sliced(k, sectionEnd - k);
    const qsizetype next = inside.indexOf(u"<![CDATA[", sectionEnd + 3);
    fuzzing::Expect(next >= 0, "a CDATA section is not opened again after its references");
    read += webscripts::UnescapedPageText(inside.sliced(sectionEnd + 3, next - sectionEnd - 3).toString());
    k = next + 9;
  }
  fuzzing::Expect(read == text, "the CDATA section reads otherwise in ASCII");
}

// The text of the page's one style element.
QString StyleText(const QString& page) {
  const QString open = QStringLiteral("<style type=text/css>");
  const qsizetype start = page.indexOf(open);
  const qsizetype end = page.indexOf(QStringLiteral("</style"), start);
  return start < 0 || end < 0 ? QString() : page.mid(start + open.size(), end - start - open.size());
}

// The page as written before its rewrite in ASCII.
QString gPageBefore;

struct Texts {
  QString PlayerId;
  QString Label;
  QString Team;
};

QString PageOf(const Texts& texts, const QString& sheet, const QString& header = QString()) {
  const QString folder = QDir(fuzzing::Root()).filePath(QStringLiteral("entry"));
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  pool::state() = pool::State{};
  pool::State& pool = pool::state();
  bracket::NewPoolDefaults(bracket::kPoolManagerCaller, pool);
  pool::DimPlayerTables(pool);
  for (int slot = 1; slot <= 64; ++slot) pool.Pairings.SetSlotName(slot, QStringLiteral("T%1").arg(slot));
  pool.Pairings.SetSlotName(1, texts.Team);
  pool.Setup.SetText(u"PlayerIDLAB", texts.Label);
  pool.Setup.SetText(u"TourneyEntryFile", QStringLiteral("entry"));
  pool.Report.SetInt(u"CSSStyle", 3);
  pool.Report.SetText(u"CSSFile", sheet);
  // The plain style: the banner's images are not there to copy.
  pool.Report.SetInt(u"WebStyle", 0);
  pool.Report.SetText(u"HeaderHTMLFile", header);
  pool::AddPlayerRow(pool);
  pool.Players.PlayersID.Set(pool.PlayerCount, texts.PlayerId);
  reports::webEntry() = reports::WebEntryState{};
  reports::WebEntryState& entry = reports::webEntry();
  entry.OutputFolder = folder;
  entry.SimplePage = true;
  entry.UsePlayerList = true;
  entry.EntryStyle = QStringLiteral("D");
  reports::state() = reports::State{};
  reports::state().ReportCode = QStringLiteral("TE");
  reports::state().ReportTitle = QStringLiteral("Tournament Entry");
  core::state().AbortRequested = QStringLiteral("N");
  reports::WritePickSheetReport();
  if (core::state().AbortRequested == QLatin1String("Y")) return {};
  return core::FromAnsi(fuzzing::FileBytes(QDir(folder).filePath(QStringLiteral("entry.html"))));
}

// The page's elements in order, the inline sheet's text left out.
QStringList Elements(const QString& page) {
  QString text = page;
  const qsizetype start = text.indexOf(QStringLiteral("<style type=text/css>"));
  const qsizetype end = text.indexOf(QStringLiteral("</style>"), start);
  if (start >= 0 && end > start) text.remove(start, end - start);
  static const QRegularExpression tag(QStringLiteral("<(/?[A-Za-z][A-Za-z0-9]*)"));
  QStringList names;
  for (auto it = tag.globalMatch(text); it.hasNext();) names << it.next().captured(1).toLower();
  return names;
}

// The value of the hidden field of that name.
QString HiddenValue(const QString& page, const QString& name) {
  const QRegularExpression field(QStringLiteral("<input type=hidden name=") + name + QStringLiteral(" value=\"([^\"]*)\">"));
  return webscripts::UnescapedPageText(field.match(page).captured(1));
}

}  // namespace

const fuzzing::Reader kWrite("reports::WritePickSheetReport");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FreshState();
  reports::InstallReportServices();
  entrypage::InstallEntryPageHooks();
  gPageBefore.clear();
  const std::function<void()> rewrite = reports::webHooks().WriteEntryPageAscii;
  reports::webHooks().WriteEntryPageAscii = [rewrite] {
    gPageBefore = core::FromAnsi(fuzzing::FileBytes(QDir(fuzzing::Root()).filePath(QStringLiteral("entry/entry.html"))));
    rewrite();
  };
  const QByteArray input = fuzzing::Bytes(data, size);
  const qsizetype feed = input.indexOf('\f');
  const QByteArray bytes = feed < 0 ? input : input.left(feed);
  // The sheet on its own, as it is written beside a page.
  bool utf8 = false;
  const QString sheetText = core::FromAnsiOrUtf8(bytes, &utf8);
  const QString asciiSheet = webscripts::AsciiStyleText(sheetText);
  fuzzing::Expect(std::all_of(asciiSheet.cbegin(), asciiSheet.cend(), [](QChar c) { return c.unicode() < 0x80; }),
                  "a character beyond ASCII in the sheet");
  fuzzing::Expect(CssRead(asciiSheet) == CssRead(sheetText), "the sheet reads otherwise in ASCII");
  const QString sheet = QDir(fuzzing::Root()).filePath(QStringLiteral("input/mine.css"));
  fuzzing::PutFile(sheet, bytes);
  QString header;
  if (feed >= 0) {
    header = QDir(fuzzing::Root()).filePath(QStringLiteral("input/header.html"));
    fuzzing::PutFile(header, input.mid(feed + 1));
    // Read as the page reads it, or in UTF-8 where its bytes are that: as a script by
    // itself it may hold any character.
    const QString headerText = core::FromAnsiOrUtf8(input.mid(feed + 1), &utf8);
    ExpectScriptsReadAlike(headerText);
    ExpectCdataReadsAlike(headerText);
  }
  const QStringList lines = core::FromAnsi(bytes).split(QLatin1Char('\n'));
  // Each text as its field keeps it: the record's width, trimmed.
  Texts texts{lines.value(0), lines.value(1), lines.value(2)};
  kWrite.Reached();
  const QString page = PageOf(texts, sheet, header);
  if (page.isEmpty() || fuzzing::Complaints() > 0) return 0;
  fuzzing::Expect(std::all_of(page.cbegin(), page.cend(), [](QChar c) { return c.unicode() < 0x80; }),
                  "a character beyond ASCII in the page");
  const QString head = page.left(page.indexOf(QStringLiteral("</head>")));
  fuzzing::Expect(head.count(QStringLiteral("</style")) == 1, "the inline sheet ends only where the page ends it");
  fuzzing::Expect(CssRead(StyleText(page)) == CssRead(StyleText(gPageBefore)), "the inline sheet reads otherwise in ASCII");
  // The page holds the sheet whole, each line end once, between its comment marks ("</"
  // in it is written otherwise, so that it cannot end the style element; a sheet with a
  // byte-order mark is read by it).
  if (!sheetText.contains(QStringLiteral("</")) && !bytes.startsWith("\xEF\xBB\xBF") && !bytes.startsWith("\xFE\xFF") &&
      !bytes.startsWith("\xFF\xFE")) {
    QString whole = sheetText;
    if (whole.endsWith(QLatin1Char('\n'))) whole.chop(1);
    if (whole.endsWith(QLatin1Char('\r'))) whole.chop(1);
    const QString lineEnd = whole.isEmpty() ? QString() : QStringLiteral("\r\n");
    fuzzing::Expect(CssRead(StyleText(gPageBefore)) == CssRead(QStringLiteral("\r\n<!--\r\n") + whole + lineEnd + QStringLiteral("-->\r\n")),
                    "the inline sheet reads otherwise than the manager's sheet");
  }
  // The organiser's header may hold what reads the rest of the page otherwise (an
  // element whose text is read raw, left open): the page's texts are checked without one.
  if (feed >= 0) return 0;
  const pool::State& pool = pool::state();
  const QString team = core::FromAnsi(core::ToAnsi(pool.Pairings.SlotName(1))).left(20).trimmed();
  const QString label = core::FromAnsi(core::ToAnsi(pool.Setup.Text(u"PlayerIDLAB"))).trimmed();
  const QString id = core::FromAnsi(core::ToAnsi(pool.Players.PlayersID[1])).trimmed();
  fuzzing::Expect(HiddenValue(page, QStringLiteral("TEAM1")) == team, "the team name comes back from TEAM1");
  fuzzing::Expect(HiddenValue(page, QStringLiteral("PLAYERIDLAB")) == label, "the label comes back from PLAYERIDLAB");
  const QString option = QStringLiteral("<option value=\"") +
                         webscripts::AsciiPageText(core::HtmlEscape(id), webscripts::PageKind::Html) + QStringLiteral("\">");
  fuzzing::Expect(id.isEmpty() || page.contains(option), "the player's ID comes back as his option");
  // A team named "BYE" makes its game a fixed pick: another page, rightly.
  if (bracket::IsByeName(texts.Team)) return 0;

  const QString plain = PageOf(Texts{QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x")},
                               QDir(fuzzing::Root()).filePath(QStringLiteral("input/none.css")));
  fuzzing::Expect(Elements(page) == Elements(plain), "no other element appears");
  return 0;
}
