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
// tokenizer before and after the rewrite, and read as the text of a CDATA section in svg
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

// ---- a JavaScript tokenizer's reading of a script: its tokens with the escapes read that
// the rewrite writes or drops, blanks and comments left out but for their line ends (which
// end a statement). It stops at the first token that makes the script fail to parse, after
// which nothing is run. A "/" is a division or a regular expression by the token before it,
// with the rewrite's guess where only the parser could tell ----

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

class JsTokens {
 public:
  explicit JsTokens(const QString& script) : text_(script) {}

  QStringList Read() {
    while (i_ < text_.size() && !failed_) {
      const QChar c = text_[i_];
      if (JsLineEnd(c)) {
        LineEnd();
        ++i_;
      } else if (JsBlank(c)) {
        ++i_;
      } else if (At("<!--") || (lineStart_ && At("-->"))) {
        SkipLine();
      } else if (At("/*")) {
        BlockComment();
      } else {
        lineStart_ = false;
        Token(c);
      }
    }
    return tokens_;
  }

 private:
  using Last = webscripts::ScriptToken;

  bool At(const char* word) const { return text_.sliced(i_).startsWith(QLatin1StringView(word)); }
  bool NameChar(QChar c) const {
    const char16_t u = c.unicode();
    if (u >= 0x80) return !JsBlank(c) && !JsLineEnd(c);
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'_' || u == u'$' ||
           u == u'\\';
  }
  // A token, and what of it tells what a "/" after it is: a name or punctuator as written.
  void Add(Last last, const QString& text, const QString& token) {
    last_ = last;
    lastText_ = text;
    tokens_ << token;
  }
  void Fail(const QString& token) {
    tokens_ << token;
    failed_ = true;
  }
  void LineEnd() {
    if (tokens_.isEmpty() || tokens_.back() != QLatin1String("line end")) tokens_ << QStringLiteral("line end");
    lineStart_ = true;
  }
  void SkipLine() {
    while (i_ < text_.size() && !JsLineEnd(text_[i_])) ++i_;
  }
  void BlockComment() {
    const qsizetype end = text_.indexOf(QStringLiteral("*/"), i_ + 2);
    if (end < 0) return Fail(QStringLiteral("unclosed comment"));
    if (std::any_of(text_.begin() + i_, text_.begin() + end, JsLineEnd)) LineEnd();
    i_ = end + 2;
  }
  // After a backslash: the escaped character, a CR LF whole.
  void SkipEscaped() {
    i_ += i_ + 2 < text_.size() && text_[i_ + 1] == u'\r' && text_[i_ + 2] == u'\n' ? 3 : 2;
    i_ = std::min(i_, text_.size());
  }

  void Token(QChar c) {
    if (At("//")) return SkipLine();
    if (c == u'"' || c == u'\'') return Quoted(c);
    if (c == u'`') {
      ++i_;
      return Template();
    }
    if (c == u'/' && webscripts::RegexMayFollow(last_, lastText_)) return Regex();
    if (NameChar(c)) {
      const qsizetype start = i_;
      char32_t escaped = 0;
      while (i_ < text_.size() && NameChar(text_[i_])) i_ += std::max<qsizetype>(1, UnicodeEscapeAt(text_, i_, &escaped));
      const bool number = c >= u'0' && c <= u'9';
      // A keyword's letters are ASCII, and a name with an escape is none: the name as
      // written tells it.
      QString read;
      const QString name = text_.sliced(start, i_ - start);
      if (!JsName(name, &read)) return Fail(QStringLiteral("a backslash in a name"));
      return Add(number ? Last::Value : Last::Name, name, (number ? QStringLiteral("number:") : QStringLiteral("name:")) + read);
    }
    ++i_;
    if (c == u'{' && !braces_.empty()) ++braces_.back();
    if (c == u'}' && !braces_.empty()) {
      if (braces_.back() == 0) {
        braces_.pop_back();
        return Template();
      }
      --braces_.back();
    }
    Add(Last::Punctuator, QString(c), QStringLiteral("punct:") + c);
  }
  void Quoted(QChar quote) {
    const qsizetype start = ++i_;
    while (i_ < text_.size() && text_[i_] != quote) {
      if (text_[i_] == u'\n' || text_[i_] == u'\r') break;
      if (text_[i_] == u'\\') {
        SkipEscaped();
      } else {
        ++i_;
      }
    }
    if (i_ >= text_.size() || text_[i_] != quote) return Fail(QStringLiteral("unclosed string"));
    Add(Last::Value, {}, QStringLiteral("string:") + JsUnescaped(text_.sliced(start, i_ - start)));
    ++i_;
  }
  // A template's text up to its end or to the next "${".
  void Template() {
    const qsizetype start = i_;
    while (i_ < text_.size()) {
      const QChar c = text_[i_];
      if (c == u'`') {
        Add(Last::Value, {}, QStringLiteral("template:") + JsUnescaped(text_.sliced(start, i_ - start)));
        ++i_;
        return;
      }
      if (c == u'$' && i_ + 1 < text_.size() && text_[i_ + 1] == u'{') {
        Add(Last::None, {}, QStringLiteral("template head:") + JsUnescaped(text_.sliced(start, i_ - start)));
        i_ += 2;
        braces_.push_back(0);
        return;
      }
      if (c == u'\\') {
        SkipEscaped();
      } else {
        ++i_;
      }
    }
    Fail(QStringLiteral("unclosed template"));
  }
  // A regular expression's body; its flags follow as a name.
  void Regex() {
    const qsizetype start = ++i_;
    bool inClass = false;
    while (i_ < text_.size()) {
      const QChar c = text_[i_];
      if (JsLineEnd(c)) break;
      if (c == u'\\') {
        if (i_ + 1 >= text_.size() || JsLineEnd(text_[i_ + 1])) break;
        i_ += 2;
        continue;
      }
      if (c == u'/' && !inClass) {
        Add(Last::Value, {}, QStringLiteral("regex:") + JsUnescaped(text_.sliced(start, i_ - start)));
        ++i_;
        return;
      }
      if (c == u'[') inClass = true;
      if (c == u']') inClass = false;
      ++i_;
    }
    Fail(QStringLiteral("unclosed regular expression"));
  }

  QString text_;
  qsizetype i_ = 0;
  QStringList tokens_;
  Last last_ = Last::None;
  QString lastText_;
  bool lineStart_ = true;  // only blanks and comments since the line began ("-->" is a comment there)
  bool failed_ = false;
  std::vector<int> braces_;  // for each open "${" of a template, the braces opened since
};

QStringList JsRead(const QString& script) { return JsTokens(script).Read(); }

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
