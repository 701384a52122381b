#include "web/scripts/pagetext.h"

#include <algorithm>
#include <vector>

#include "core/codec.h"
#include "web/scripts/scriptgoal.h"

namespace webscripts {

namespace {

bool At(QStringView text, qsizetype at, QLatin1StringView word) {
  return text.sliced(at).startsWith(word, Qt::CaseInsensitive);
}

// A blank as the HTML tokenizer reads one (a CR reaches it as a line feed).
bool IsHtmlBlank(QChar c) {
  const char16_t u = c.unicode();
  return u == u' ' || u == u'\t' || u == u'\n' || u == u'\f' || u == u'\r';
}

bool IsAsciiLetter(QChar c) {
  const char16_t u = c.unicode() | 0x20;
  return u >= u'a' && u <= u'z';
}

// "<" + name (or "</" + name) at the position, followed by a blank, "/" or ">": the tag
// that starts or ends the element's raw text.
bool TagAt(QStringView text, qsizetype at, QLatin1StringView name, bool end) {
  const qsizetype open = end ? 2 : 1;
  if (text.size() - at <= open + name.size() || text[at] != u'<' || (end && text[at + 1] != u'/')) return false;
  if (!At(text, at + open, name)) return false;
  const QChar after = text[at + open + name.size()];
  return IsHtmlBlank(after) || after == u'/' || after == u'>';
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

void AppendReference(QString& out, char32_t c) {
  out += QStringLiteral("&#") + QString::number(static_cast<uint>(c)) + QLatin1Char(';');
}

// The parser takes one blank after a CSS escape's digits as part of it: the blank written
// after each keeps the sheet's own blank, line end or digit after the character.
void AppendStyleEscape(QString& out, char32_t c) { out += QLatin1Char('\\') + Hex(c, 6) + QLatin1Char(' '); }

// Each UTF-16 unit as "\uXXXX", as strings, templates and regular expressions read them.
void AppendScriptUnits(QString& out, QStringView units) {
  for (const QChar unit : units) out += QStringLiteral("\\u") + Hex(unit.unicode(), 4);
}

// The text being rewritten. On an ASP page "<%" up to the next "%>" (or the end) is server
// code, which the server runs before any browser reads the page: every part of the page
// passes it on as it stands and reads on after it as if it were not there.
struct Source {
  QStringView Text;
  bool Asp = false;

  // The length of the server code starting at the position, 0 when none starts there.
  qsizetype ServerCodeAt(qsizetype at) const {
    if (!Asp || Text.size() - at < 2 || Text[at] != u'<' || Text[at + 1] != u'%') return 0;
    const qsizetype end = Text.indexOf(QStringView(u"%>"), at + 2);
    return end < 0 ? Text.size() - at : end + 2 - at;
  }
  Source Part(qsizetype from, qsizetype to) const { return {Text.sliced(from, to - from), Asp}; }
};

// ---- style ----

// A sheet's text with an escape for each character beyond ASCII. A backslash escapes the
// next character everywhere but in a comment, where nothing of it is read: a backslash
// before such a character is dropped there too, and the count of backslashes is right again
// at the comment's closing "/".
void RewriteStyle(const Source& source, QString& out) {
  const QStringView text = source.Text;
  bool escaped = false;  // the last character was a backslash that escapes the next one
  for (qsizetype i = 0; i < text.size();) {
    if (const qsizetype length = source.ServerCodeAt(i)) {
      out += text.sliced(i, length);
      i += length;
      escaped = false;
      continue;
    }
    const QChar c = text[i];
    if (c.unicode() < 0x80) {
      escaped = !escaped && c == u'\\';
      out += c;
      ++i;
      continue;
    }
    // "\é" reads as "é" itself: the backslash goes, or it would escape the escape.
    if (escaped) out.chop(1);
    escaped = false;
    qsizetype length = 1;
    AppendStyleEscape(out, CodePointAt(text, i, &length));
    i += length;
  }
}

// ---- script ----

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsAsciiNameChar(QChar c) { return IsAsciiDigit(c) || IsAsciiLetter(c) || c == u'_' || c == u'$'; }
bool IsScriptBlank(char32_t c) { return c == 0xFEFF || QChar::category(c) == QChar::Separator_Space; }

// A script's text, read as a JavaScript parser reads it, so that each character beyond ASCII
// is written as what reads the same where it stands: an escape in a string, template,
// regular expression or name; an ASCII blank or line end for a blank or line end beyond
// ASCII, which no escape can stand for outside a string.
class ScriptRewrite {
 public:
  ScriptRewrite(const Source& source, QString& out, bool module)
      : source_(source), text_(source.Text), out_(out), goal_(module) {}
  void Run();

 private:
  enum class State { Code, LineComment, BlockComment, Single, Double, Template, Regex, RegexClass };

  void Copy(qsizetype length) {
    out_ += text_.sliced(i_, length);
    i_ += length;
  }
  bool Next(char16_t c) const { return i_ + 1 < text_.size() && text_[i_ + 1] == c; }
  bool InRegex() const { return state_ == State::Regex || state_ == State::RegexClass; }
  void Code();
  void CodeBeyondAscii();
  void Name();
  void Number();
  void Punctuator();
  void Comment();
  void Literal();
  void Escaped();
  void Break(QChar ascii, bool inComment);

  const Source source_;
  const QStringView text_;
  QString& out_;
  qsizetype i_ = 0;
  State state_ = State::Code;
  ScriptGoal goal_;        // what a "/" is where it stands
  bool lineStart_ = true;  // only blanks and comments since the line began ("-->" is a comment there)
};

void ScriptRewrite::Run() {
  while (i_ < text_.size()) {
    if (const qsizetype length = source_.ServerCodeAt(i_)) {
      Copy(length);
      if (state_ == State::Code) goal_.Value();
      continue;
    }
    switch (state_) {
      case State::Code:
        Code();
        break;
      case State::LineComment:
      case State::BlockComment:
        Comment();
        break;
      default:
        Literal();
        break;
    }
  }
}

void ScriptRewrite::Code() {
  const QChar c = text_[i_];
  const char16_t u = c.unicode();
  if (u >= 0x80) return CodeBeyondAscii();
  if (u == u'\n' || u == u'\r') {
    lineStart_ = true;
    goal_.LineEnd();
    return Copy(1);
  }
  if (u == u' ' || u == u'\t' || u == u'\v' || u == u'\f') return Copy(1);
  // The HTML-like comments a script in a page may hold.
  if (At(text_, i_, QLatin1StringView("<!--")) || (lineStart_ && At(text_, i_, QLatin1StringView("-->")))) {
    state_ = State::LineComment;
    return Copy(u == u'<' ? 4 : 3);
  }
  if (u == u'/' && Next(u'*')) {
    state_ = State::BlockComment;
    return Copy(2);
  }
  lineStart_ = false;
  if ((u == u'/' && Next(u'/')) || (i_ == 0 && u == u'#' && Next(u'!'))) {
    state_ = State::LineComment;
    return Copy(2);
  }
  if (IsAsciiDigit(c) || (u == u'.' && i_ + 1 < text_.size() && IsAsciiDigit(text_[i_ + 1]))) return Number();
  if (IsAsciiNameChar(c) || u == u'\\') return Name();
  if (u == u'/' && goal_.RegexMayStart()) {
    goal_.Value();
    state_ = State::Regex;
    return Copy(1);
  }
  if (u == u'"' || u == u'\'') {
    goal_.Value();
    state_ = u == u'"' ? State::Double : State::Single;
    return Copy(1);
  }
  if (u == u'`') {
    goal_.Template();
    state_ = State::Template;
    return Copy(1);
  }
  Punctuator();
}

void ScriptRewrite::CodeBeyondAscii() {
  qsizetype length = 1;
  const char32_t c = CodePointAt(text_, i_, &length);
  if (c == 0x2028 || c == 0x2029) {
    i_ += length;
    lineStart_ = true;
    goal_.LineEnd();
    return Break(QLatin1Char('\n'), false);
  }
  if (IsScriptBlank(c)) {
    i_ += length;
    return Break(QLatin1Char(' '), false);
  }
  lineStart_ = false;
  Name();
}

// A name: its ASCII as it stands, its escapes as written, each letter beyond ASCII as an
// escape; a name takes "\u{...}" for a character beyond the first plane, where a pair of
// escapes would be two halves that are no letters.
void ScriptRewrite::Name() {
  QString word;
  bool escaped = false;
  while (i_ < text_.size()) {
    const QChar c = text_[i_];
    if (c == u'\\') {
      escaped = true;
      qsizetype end = i_ + 1;
      if (At(text_, end, QLatin1StringView("u{"))) {
        end += 2;
        while (end < text_.size() && DigitValue(text_[end], true) >= 0) ++end;
        if (end < text_.size() && text_[end] == u'}') ++end;
      }
      Copy(end - i_);
      continue;
    }
    if (c.unicode() < 0x80) {
      if (!IsAsciiNameChar(c)) break;
      word += c;
      Copy(1);
      continue;
    }
    qsizetype length = 1;
    const char32_t letter = CodePointAt(text_, i_, &length);
    if (letter == 0x2028 || letter == 0x2029 || IsScriptBlank(letter)) break;
    word += QChar(letter > 0xFFFF ? 0xFFFD : letter);  // (no keyword holds one)
    out_ += letter > 0xFFFF ? QStringLiteral("\\u{") + Hex(letter, 1) + QLatin1Char('}') : QStringLiteral("\\u") + Hex(letter, 4);
    i_ += length;
  }
  goal_.Name(word, escaped);
}

// A number: "1./2" divides the number "1." by 2.
void ScriptRewrite::Number() {
  const bool radix = text_[i_] == u'0' && i_ + 1 < text_.size() && QStringLiteral("xXoObB").contains(text_[i_ + 1]);
  bool point = text_[i_] == u'.';
  bool exponent = false;
  Copy(1);
  while (i_ < text_.size()) {
    const QChar c = text_[i_];
    if (c == u'.' && !radix && !point && !exponent) {
      point = true;
      Copy(1);
    } else if (IsAsciiNameChar(c)) {
      const bool sign = !radix && (c == u'e' || c == u'E') && i_ + 1 < text_.size() && (text_[i_ + 1] == u'+' || text_[i_ + 1] == u'-');
      exponent = exponent || (!radix && (c == u'e' || c == u'E'));
      Copy(sign ? 2 : 1);
    } else {
      break;
    }
  }
  goal_.Value();
}

void ScriptRewrite::Punctuator() {
  static const QLatin1StringView kWhole[] = {QLatin1StringView("..."), QLatin1StringView("?\?="), QLatin1StringView("?\?"),
                                             QLatin1StringView("?."),  QLatin1StringView("++"),  QLatin1StringView("--"),
                                             QLatin1StringView("=>")};
  qsizetype length = 1;
  for (const QLatin1StringView& p : kWhole) {
    if (text_.sliced(i_).startsWith(p)) {
      length = p.size();
      break;
    }
  }
  // "?.5" is a "?" before the number ".5".
  if (text_.sliced(i_).startsWith(u"?.") && i_ + 2 < text_.size() && IsAsciiDigit(text_[i_ + 2])) length = 1;
  const QStringView token = text_.sliced(i_, length);
  Copy(length);
  if (goal_.Punctuator(token)) state_ = State::Template;
}

void ScriptRewrite::Comment() {
  const QChar c = text_[i_];
  if (state_ == State::LineComment && (c == u'\n' || c == u'\r')) {
    state_ = State::Code;
    return;
  }
  if (state_ == State::BlockComment && At(text_, i_, QLatin1StringView("*/"))) {
    state_ = State::Code;
    return Copy(2);
  }
  // A comment over a line end is a line end to the code around it.
  if (c == u'\n' || c == u'\r') {
    lineStart_ = true;
    goal_.LineEnd();
  }
  if (c.unicode() < 0x80) return Copy(1);
  qsizetype length = 1;
  const char32_t code = CodePointAt(text_, i_, &length);
  if (code == 0x2028 || code == 0x2029) {
    if (state_ == State::LineComment) state_ = State::Code;
    lineStart_ = true;
    goal_.LineEnd();
    i_ += length;
    return Break(QLatin1Char('\n'), true);
  }
  // Only read, never run: any ASCII stands for it.
  AppendScriptUnits(out_, text_.sliced(i_, length));
  i_ += length;
}

void ScriptRewrite::Literal() {
  const QChar c = text_[i_];
  const char16_t u = c.unicode();
  if (u == u'\\') {
    Copy(1);
    return Escaped();
  }
  // A line end beyond ASCII ends a regular expression unclosed, as an ASCII one does.
  if (InRegex() && (u == 0x2028 || u == 0x2029)) {
    state_ = State::Code;
    return;
  }
  if (u >= 0x80) {
    qsizetype length = 1;
    CodePointAt(text_, i_, &length);
    AppendScriptUnits(out_, text_.sliced(i_, length));
    i_ += length;
    return;
  }
  const bool lineEnd = u == u'\n' || u == u'\r';
  switch (state_) {
    case State::Single:
    case State::Double:
      if (u == (state_ == State::Single ? u'\'' : u'"')) {
        state_ = State::Code;
      } else if (lineEnd) {
        state_ = State::Code;
        return;
      }
      break;
    case State::Template:
      if (u == u'`') {
        state_ = State::Code;
        goal_.TemplateEnd();
      } else if (u == u'$' && Next(u'{')) {
        state_ = State::Code;
        goal_.Substitution();
        return Copy(2);
      }
      break;
    case State::Regex:
      if (u == u'/') {
        // The expression's flags with it.
        state_ = State::Code;
        Copy(1);
        while (i_ < text_.size() && IsAsciiNameChar(text_[i_])) Copy(1);
        return;
      } else if (u == u'[') {
        state_ = State::RegexClass;
      } else if (lineEnd) {
        state_ = State::Code;
        return;
      }
      break;
    default:  // a class of a regular expression
      if (u == u']') {
        state_ = State::Regex;
      } else if (lineEnd) {
        state_ = State::Code;
        return;
      }
      break;
  }
  Copy(1);
}

// After a backslash in a string, template or regular expression.
void ScriptRewrite::Escaped() {
  if (i_ >= text_.size() || source_.ServerCodeAt(i_) > 0) return;
  const QChar c = text_[i_];
  if (c.unicode() < 0x80) return Copy(c == u'\r' && Next(u'\n') ? 2 : 1);
  // A backslash before a line end beyond ASCII joins the lines of a string; in a regular
  // expression the line end ends it unclosed, after the backslash.
  const bool lineEnd = c == QChar(0x2028) || c == QChar(0x2029);
  if (lineEnd && InRegex()) {
    state_ = State::Code;
    return;
  }
  // "\é" reads as "é" itself: the backslash goes, or it would escape the escape.
  out_.chop(1);
  qsizetype length = 1;
  CodePointAt(text_, i_, &length);
  if (!lineEnd) AppendScriptUnits(out_, text_.sliced(i_, length));
  i_ += length;
}

// An ASCII blank or line end for one beyond ASCII. The page's parser reads "<script" or
// "</script" followed by either as a tag where it read none before; the word is kept from
// touching it: in a comment by a backslash in it, in code by escaping its last letter.
void ScriptRewrite::Break(QChar ascii, bool inComment) {
  for (const QLatin1StringView tag : {QLatin1StringView("<script"), QLatin1StringView("</script")}) {
    if (!out_.endsWith(tag, Qt::CaseInsensitive)) continue;
    if (inComment) {
      out_.insert(out_.size() - tag.size() + 1, QLatin1Char('\\'));
    } else {
      const QChar last = out_.back();
      out_.chop(1);
      out_ += QStringLiteral("\\u") + Hex(last.unicode(), 4);
    }
    break;
  }
  out_ += ascii;
}

// ---- the page ----

// A tag as read: its name in lower case, whether it ends in "/>", its attributes (names in
// lower case, values as written).
struct TagRead {
  QString Name;
  bool SelfClosing = false;
  QList<QPair<QString, QString>> Attributes;

  bool Has(QLatin1StringView name) const {
    return std::any_of(Attributes.cbegin(), Attributes.cend(), [name](const auto& a) { return a.first == name; });
  }
  QString Value(QLatin1StringView name) const {
    for (const auto& a : Attributes) {
      if (a.first == name) return a.second;
    }
    return {};
  }
};

bool OneOf(const QString& name, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&name](const char* n) { return name == QLatin1StringView(n); });
}

// A module script reads await as a keyword everywhere.
bool IsModule(const TagRead& tag) {
  return UnescapedPageText(tag.Value(QLatin1StringView("type"))).trimmed().compare(QLatin1String("module"), Qt::CaseInsensitive) == 0;
}

// An element open inside svg or math, as the tree builder keeps it: in which namespace it
// stands, and whether what it holds is read as HTML (its start tags and text; a MathML
// text element keeps mglyph and malignmark its own).
struct OpenElement {
  enum class Space { Html, Svg, Math };
  QString Name;
  Space In = Space::Html;
  bool HtmlInside = false;

  static OpenElement Of(const TagRead& tag, Space in) {
    OpenElement e{tag.Name, in, false};
    if (in == Space::Svg) e.HtmlInside = OneOf(tag.Name, {"foreignobject", "desc", "title"});
    if (in == Space::Math) {
      const QString encoding = tag.Value(QLatin1StringView("encoding")).toLower();
      e.HtmlInside = OneOf(tag.Name, {"mi", "mo", "mn", "ms", "mtext"}) ||
                     (tag.Name == QLatin1String("annotation-xml") &&
                      (encoding == QLatin1String("text/html") || encoding == QLatin1String("application/xhtml+xml")));
    }
    return e;
  }
  // Whether the start tag inside this element is read as HTML.
  bool ReadsAsHtml(const TagRead& tag) const {
    if (In == Space::Html) return true;
    // annotation-xml takes an svg start tag as HTML does, as the start of svg.
    if (In == Space::Math && Name == QLatin1String("annotation-xml") && tag.Name == QLatin1String("svg")) return true;
    return HtmlInside && !(In == Space::Math && Name != QLatin1String("annotation-xml") &&
                           OneOf(tag.Name, {"mglyph", "malignmark"}));
  }
};

// The page read as the HTML tokenizer reads it: markup, comments, tags with their
// attributes, the text of the elements that the tokenizer reads raw up to their end tag,
// and the CDATA sections of svg and math.
class PageRewrite {
 public:
  PageRewrite(QStringView text, PageKind kind) : source_{text, kind == PageKind::Asp}, text_(text) {}
  QString Run();

 private:
  qsizetype Size() const { return text_.size(); }
  void Copy(qsizetype length) {
    out_ += text_.sliced(i_, length);
    i_ += length;
  }
  bool ServerCode() {
    const qsizetype length = source_.ServerCodeAt(i_);
    if (length > 0) Copy(length);
    return length > 0;
  }
  // One character of markup: ASCII as it stands, any other as a reference.
  void Character();
  void Markup();
  void Comment();
  void UpTo(QChar end);
  TagRead Tag();
  void Attributes(TagRead& tag);
  void StartTag();
  bool ForeignStartTag(const TagRead& tag);
  void EndTag();
  void CData();
  qsizetype RawTextEnd(QLatin1StringView name) const;
  qsizetype ScriptEnd() const;
  void References(qsizetype end);
  void AsPre(qsizetype tagAt, QLatin1StringView name, qsizetype end);

  const Source source_;
  const QStringView text_;
  qsizetype i_ = 0;
  QString out_;
  bool preEnd_ = false;  // the next "</xmp" ends what was written as a pre
  // The elements open from the outermost svg or math on, where the tokenizer's reading
  // depends on them; empty in HTML. An element in HTML is kept only inside them.
  std::vector<OpenElement> open_;
};

QString PageRewrite::Run() {
  out_.reserve(Size() + Size() / 16);
  while (i_ < Size()) {
    if (ServerCode()) continue;
    if (text_[i_] == u'<') {
      Markup();
    } else {
      Character();
    }
  }
  return out_;
}

void PageRewrite::Character() {
  if (text_[i_].unicode() < 0x80) return Copy(1);
  qsizetype length = 1;
  AppendReference(out_, CodePointAt(text_, i_, &length));
  i_ += length;
}

void PageRewrite::Markup() {
  const QChar next = i_ + 1 < Size() ? text_[i_ + 1] : QChar();
  if (At(text_, i_, QLatin1StringView("<!--"))) return Comment();
  // In an element of svg or math (the tokenizer asks the element open last), a section
  // read as it stands.
  if (!open_.empty() && open_.back().In != OpenElement::Space::Html && text_.sliced(i_).startsWith(u"<![CDATA[")) {
    return CData();
  }
  // A doctype, or what the parser takes as a comment up to the next ">".
  if (next == u'!' || next == u'?') return UpTo(QLatin1Char('>'));
  if (next == u'/') {
    const QChar third = i_ + 2 < Size() ? text_[i_ + 2] : QChar();
    if (IsAsciiLetter(third)) return EndTag();
    if (i_ + 2 >= Size() || third == u'>') return Copy(std::min<qsizetype>(3, Size() - i_));
    return UpTo(QLatin1Char('>'));
  }
  if (IsAsciiLetter(next)) return StartTag();
  Copy(1);
}

// A comment: "<!-->" and "<!--->" end at once, any other at "-->" or "--!>".
void PageRewrite::Comment() {
  Copy(4);
  if (i_ < Size() && text_[i_] == u'>') return Copy(1);
  if (At(text_, i_, QLatin1StringView("->"))) return Copy(2);
  while (i_ < Size()) {
    if (ServerCode()) continue;
    if (At(text_, i_, QLatin1StringView("-->"))) return Copy(3);
    if (At(text_, i_, QLatin1StringView("--!>"))) return Copy(4);
    Character();
  }
}

void PageRewrite::UpTo(QChar end) {
  while (i_ < Size()) {
    if (ServerCode()) continue;
    const bool last = text_[i_] == end;
    Character();
    if (last) return;
  }
}

// A start or end tag, written up to its ">".
TagRead PageRewrite::Tag() {
  TagRead tag;
  Copy(text_[i_ + 1] == u'/' ? 2 : 1);
  while (i_ < Size() && !IsHtmlBlank(text_[i_]) && text_[i_] != u'/' && text_[i_] != u'>') {
    if (ServerCode()) continue;
    tag.Name += text_[i_].unicode() < 0x80 ? text_[i_].toLower() : text_[i_];
    Character();
  }
  Attributes(tag);
  return tag;
}

// The attributes up to the tag's ">", which a quoted value may hold.
void PageRewrite::Attributes(TagRead& tag) {
  const auto nameEnds = [this] {
    const QChar c = text_[i_];
    return IsHtmlBlank(c) || c == u'/' || c == u'>' || c == u'=';
  };
  const auto blanks = [this] {
    while (i_ < Size() && IsHtmlBlank(text_[i_])) Copy(1);
  };
  while (i_ < Size()) {
    if (ServerCode()) continue;
    const QChar c = text_[i_];
    if (c == u'>') return Copy(1);
    if (IsHtmlBlank(c) || c == u'/') {
      Copy(1);
      tag.SelfClosing = c == u'/' && i_ < Size() && text_[i_] == u'>';
      continue;
    }
    // The name: its first character whatever it is ("=" too), then up to a blank, "/",
    // ">" or "=".
    const qsizetype nameAt = i_;
    Character();
    while (i_ < Size() && !nameEnds()) {
      if (!ServerCode()) Character();
    }
    tag.Attributes.append({text_.sliced(nameAt, i_ - nameAt).toString().toLower(), QString()});
    blanks();
    if (i_ >= Size() || text_[i_] != u'=') continue;
    Copy(1);
    blanks();
    if (i_ >= Size()) return;
    const QChar quote = text_[i_];
    const bool quoted = quote == u'"' || quote == u'\'';
    if (quoted) Copy(1);
    const qsizetype valueAt = i_;
    while (i_ < Size() && (quoted ? text_[i_] != quote : !IsHtmlBlank(text_[i_]) && text_[i_] != u'>')) {
      if (!ServerCode()) Character();
    }
    tag.Attributes.back().second = text_.sliced(valueAt, i_ - valueAt).toString();
    if (quoted && i_ < Size()) Copy(1);
  }
}

void PageRewrite::StartTag() {
  // The elements whose text the tokenizer reads as it stands up to their end tag, and how
  // their text is written.
  enum class Raw { Script, Style, References, Pre };
  static const struct {
    QLatin1StringView Name;
    Raw Kind;
  } kRawText[] = {
      {QLatin1StringView("script"), Raw::Script},
      {QLatin1StringView("style"), Raw::Style},
      // Read with references, as markup is.
      {QLatin1StringView("textarea"), Raw::References},
      {QLatin1StringView("title"), Raw::References},
      // Read as it stands, and shown by no browser that reads it so: a browser without
      // the element's feature shows it, read as markup.
      {QLatin1StringView("iframe"), Raw::References},
      {QLatin1StringView("noembed"), Raw::References},
      {QLatin1StringView("noframes"), Raw::References},
      {QLatin1StringView("noscript"), Raw::References},
      // Read and shown as it stands.
      {QLatin1StringView("xmp"), Raw::Pre},
      {QLatin1StringView("plaintext"), Raw::Pre},
  };
  const qsizetype tagAt = out_.size();
  const TagRead tag = Tag();
  if (ForeignStartTag(tag)) return;
  // An element of HTML inside svg or math is kept until its end tag.
  static const std::initializer_list<const char*> kVoid = {"area",   "base", "basefont", "bgsound", "br",    "col",
                                                            "embed",  "frame", "hr",      "image",   "img",   "input",
                                                            "keygen", "link", "meta",     "param",   "source", "track", "wbr"};
  if (!open_.empty() && !OneOf(tag.Name, kVoid)) open_.push_back(OpenElement{tag.Name, OpenElement::Space::Html, false});
  for (const auto& raw : kRawText) {
    if (tag.Name != raw.Name) continue;
    // Plaintext has no end tag: the rest of the page is its text.
    const qsizetype end = raw.Name == QLatin1String("plaintext") ? Size()
                          : raw.Kind == Raw::Script                ? ScriptEnd()
                                                                   : RawTextEnd(raw.Name);
    switch (raw.Kind) {
      case Raw::Script:
        ScriptRewrite(source_.Part(i_, end), out_, IsModule(tag)).Run();
        i_ = end;
        break;
      case Raw::Style:
        RewriteStyle(source_.Part(i_, end), out_);
        i_ = end;
        break;
      case Raw::References:
        References(end);
        break;
      case Raw::Pre:
        AsPre(tagAt, raw.Name, end);
        break;
    }
    return;
  }
}

// A start tag as the tree builder takes it in svg and math, and svg and math themselves:
// true when the tag was one of theirs (and so opens no element that is read raw), false
// when it is read as HTML. An element of svg or math holds text like any other, read with
// references (script and style too), and CDATA sections; some tags of HTML end them.
bool PageRewrite::ForeignStartTag(const TagRead& tag) {
  using Space = OpenElement::Space;
  if (!open_.empty() && !open_.back().ReadsAsHtml(tag)) {
    const bool leaves = OneOf(tag.Name, {"b",  "big", "blockquote", "body",    "br",     "center", "code",  "dd",  "div",
                                         "dl", "dt",  "em",         "embed",   "h1",     "h2",     "h3",    "h4",  "h5",
                                         "h6", "head", "hr",        "i",       "img",    "li",     "listing", "menu", "meta",
                                         "nobr", "ol", "p",         "pre",     "ruby",   "s",      "small", "span", "strong",
                                         "strike", "sub", "sup",    "table",   "tt",     "u",      "ul",    "var"}) ||
                        (tag.Name == QLatin1String("font") &&
                         (tag.Has(QLatin1StringView("color")) || tag.Has(QLatin1StringView("face")) ||
                          tag.Has(QLatin1StringView("size"))));
    if (!leaves) {
      if (!tag.SelfClosing) open_.push_back(OpenElement::Of(tag, open_.back().In));
      return true;
    }
    while (!open_.empty() && open_.back().In != Space::Html && !open_.back().HtmlInside) open_.pop_back();
  }
  const Space in = tag.Name == QLatin1String("svg")    ? Space::Svg
                   : tag.Name == QLatin1String("math") ? Space::Math
                                                       : Space::Html;
  if (in == Space::Html) return false;
  if (!tag.SelfClosing) open_.push_back(OpenElement::Of(tag, in));
  return true;
}

void PageRewrite::EndTag() {
  const qsizetype tagAt = out_.size();
  const TagRead tag = Tag();
  if (preEnd_ && tag.Name == QLatin1String("xmp")) out_.replace(tagAt + 2, 3, QStringLiteral("pre"));
  preEnd_ = false;
  if (open_.empty()) return;
  // "</br>" and "</p>" end the elements of svg and math up to where HTML is read.
  if (open_.back().In != OpenElement::Space::Html && OneOf(tag.Name, {"br", "p"})) {
    while (!open_.empty() && open_.back().In != OpenElement::Space::Html && !open_.back().HtmlInside) open_.pop_back();
    if (tag.Name == QLatin1String("br")) return;
  }
  // The tag ends the element of its name open last, and all opened inside it; an element
  // whose content is read as HTML bounds the search. An end tag that names none of them
  // ends an element around the svg or math, and so them too.
  for (auto k = open_.size(); k-- > 0;) {
    if (open_[k].Name == tag.Name) {
      open_.resize(k);
      return;
    }
    if (open_[k].HtmlInside) return;
  }
  open_.clear();
}

// A CDATA section: its text as it stands up to "]]>", each run of characters beyond ASCII
// written as references between two sections.
void PageRewrite::CData() {
  Copy(9);
  while (i_ < Size()) {
    if (ServerCode()) continue;
    if (At(text_, i_, QLatin1StringView("]]>"))) return Copy(3);
    if (text_[i_].unicode() < 0x80) {
      Copy(1);
      continue;
    }
    out_ += QLatin1StringView("]]>");
    while (i_ < Size() && text_[i_].unicode() >= 0x80) Character();
    out_ += QLatin1StringView("<![CDATA[");
  }
}

void PageRewrite::References(qsizetype end) {
  while (i_ < end) {
    if (!ServerCode()) Character();
  }
}

// The text of an xmp or plaintext element, in which the parser reads no reference: with a
// character beyond ASCII the element is written as a pre, which shows its text alike,
// escaped as markup.
void PageRewrite::AsPre(qsizetype tagAt, QLatin1StringView name, qsizetype end) {
  bool beyond = false;
  for (qsizetype k = i_; k < end && !beyond;) {
    if (const qsizetype length = source_.ServerCodeAt(k)) {
      k += length;
      continue;
    }
    beyond = text_[k++].unicode() >= 0x80;
  }
  const qsizetype after = tagAt + 1 + name.size();
  const bool named =
      after < out_.size() && QStringView(out_).sliced(tagAt + 1, name.size()).compare(name, Qt::CaseInsensitive) == 0;
  if (!beyond || !named) return References(end);
  out_.replace(tagAt + 1, name.size(), QStringLiteral("pre"));
  // A pre drops a line feed right after its start tag, which xmp and plaintext keep.
  out_ += QLatin1Char('\n');
  while (i_ < end) {
    if (ServerCode()) continue;
    const QChar c = text_[i_];
    if (c == u'<' || c == u'&') {
      out_ += c == u'<' ? QLatin1StringView("&lt;") : QLatin1StringView("&amp;");
      ++i_;
    } else {
      Character();
    }
  }
  preEnd_ = end < Size();
}

// Where the raw text started at the position ends: at "</" + the element's name followed by
// a blank, "/" or ">", or at the end of the page.
qsizetype PageRewrite::RawTextEnd(QLatin1StringView name) const {
  for (qsizetype k = i_; k < Size();) {
    if (const qsizetype length = source_.ServerCodeAt(k)) {
      k += length;
      continue;
    }
    if (TagAt(text_, k, name, true)) return k;
    ++k;
  }
  return Size();
}

// Where a script's text ends, by the tokenizer's script states: "<!--" in it starts text in
// which "<script" opens a part that its end tag closes, not the script; "-->" ends both.
qsizetype PageRewrite::ScriptEnd() const {
  enum class In { Data, Escaped, EscapedDash, EscapedDashDash, Double, DoubleDash, DoubleDashDash } in = In::Data;
  const QLatin1StringView script("script");
  for (qsizetype k = i_; k < Size();) {
    if (const qsizetype length = source_.ServerCodeAt(k)) {
      k += length;
      continue;
    }
    const QChar c = text_[k];
    const bool escaped = in == In::Escaped || in == In::EscapedDash || in == In::EscapedDashDash;
    const bool doubled = in == In::Double || in == In::DoubleDash || in == In::DoubleDashDash;
    if (in == In::Data) {
      if (TagAt(text_, k, script, true)) return k;
      if (At(text_, k, QLatin1StringView("<!--"))) {
        in = In::EscapedDashDash;
        k += 4;
        continue;
      }
    } else if (c == u'-') {
      if (escaped) {
        in = in == In::Escaped ? In::EscapedDash : In::EscapedDashDash;
      } else {
        in = in == In::Double ? In::DoubleDash : In::DoubleDashDash;
      }
    } else if (c == u'>' && (in == In::EscapedDashDash || in == In::DoubleDashDash)) {
      in = In::Data;
    } else if (escaped && TagAt(text_, k, script, true)) {
      return k;
    } else if (escaped && TagAt(text_, k, script, false)) {
      in = In::Double;
      k += 1 + script.size();
      continue;
    } else if (doubled && TagAt(text_, k, script, true)) {
      in = In::Escaped;
      k += 2 + script.size();
      continue;
    } else {
      in = escaped ? In::Escaped : In::Double;
    }
    ++k;
  }
  return Size();
}

}  // namespace

QString AsciiPageText(const QString& page, PageKind kind) { return PageRewrite(page, kind).Run(); }

QString AsciiStyleText(const QString& sheet) {
  QString out;
  out.reserve(sheet.size());
  RewriteStyle(Source{sheet, false}, out);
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
    // (QString::fromUcs4 would take U+FEFF for a byte-order mark and drop it.)
    out += QChar::fromUcs4(c);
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
