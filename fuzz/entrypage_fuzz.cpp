// The pick-entry page over texts from outside: the input is the manager's own style sheet
// that the Simple page holds inline (the one file the page writer reads), and its first
// lines are a player's ID, the ID label and a team name. Each text comes back unchanged
// from its field, the page holds nothing beyond ASCII, and it has the same elements as a
// page of plain texts (but where the team is named "BYE", which makes its game a fixed
// pick). The sheet reads the same to a CSS parser before and after its rewrite in ASCII,
// inside the page and as a sheet of its own: a tokenizer of the CSS syntax's rules reads
// the same tokens from both.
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
    return QString::fromUcs4(&value, 1);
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

QString PageOf(const Texts& texts, const QString& sheet) {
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
  const QByteArray bytes = fuzzing::Bytes(data, size);
  // The sheet on its own, as it is written beside a page.
  bool utf8 = false;
  const QString sheetText = core::FromAnsiOrUtf8(bytes, &utf8);
  const QString asciiSheet = webscripts::AsciiStyleText(sheetText);
  fuzzing::Expect(std::all_of(asciiSheet.cbegin(), asciiSheet.cend(), [](QChar c) { return c.unicode() < 0x80; }),
                  "a character beyond ASCII in the sheet");
  fuzzing::Expect(CssRead(asciiSheet) == CssRead(sheetText), "the sheet reads otherwise in ASCII");
  const QString sheet = QDir(fuzzing::Root()).filePath(QStringLiteral("input/mine.css"));
  fuzzing::PutFile(sheet, bytes);
  const QStringList lines = core::FromAnsi(bytes).split(QLatin1Char('\n'));
  // Each text as its field keeps it: the record's width, trimmed.
  Texts texts{lines.value(0), lines.value(1), lines.value(2)};
  kWrite.Reached();
  const QString page = PageOf(texts, sheet);
  if (page.isEmpty() || fuzzing::Complaints() > 0) return 0;
  const pool::State& pool = pool::state();
  const QString team = core::FromAnsi(core::ToAnsi(pool.Pairings.SlotName(1))).left(20).trimmed();
  const QString label = core::FromAnsi(core::ToAnsi(pool.Setup.Text(u"PlayerIDLAB"))).trimmed();
  const QString id = core::FromAnsi(core::ToAnsi(pool.Players.PlayersID[1])).trimmed();
  fuzzing::Expect(HiddenValue(page, QStringLiteral("TEAM1")) == team, "the team name comes back from TEAM1");
  fuzzing::Expect(HiddenValue(page, QStringLiteral("PLAYERIDLAB")) == label, "the label comes back from PLAYERIDLAB");
  const QString option = QStringLiteral("<option value=\"") +
                         webscripts::AsciiPageText(core::HtmlEscape(id), webscripts::PageKind::Html) + QStringLiteral("\">");
  fuzzing::Expect(id.isEmpty() || page.contains(option), "the player's ID comes back as his option");
  fuzzing::Expect(page.count(QStringLiteral("</style")) == 1, "the inline sheet ends only where the page ends it");
  fuzzing::Expect(CssRead(StyleText(page)) == CssRead(StyleText(gPageBefore)), "the inline sheet reads otherwise in ASCII");
  fuzzing::Expect(std::all_of(page.cbegin(), page.cend(), [](QChar c) { return c.unicode() < 0x80; }),
                  "a character beyond ASCII in the page");
  // A team named "BYE" makes its game a fixed pick: another page, rightly.
  if (bracket::IsByeName(texts.Team)) return 0;

  const QString plain = PageOf(Texts{QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x")},
                               QDir(fuzzing::Root()).filePath(QStringLiteral("input/none.css")));
  fuzzing::Expect(Elements(page) == Elements(plain), "no other element appears");
  return 0;
}
