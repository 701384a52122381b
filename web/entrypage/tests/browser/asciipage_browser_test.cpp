// The entry page's rewrite in plain ASCII read in a real browser against the page before
// it: the organiser's header and footer (comments, scripts, the elements whose text the
// parser reads raw, "<%" on a page that is not ASP) and the manager's own style sheet,
// beside the page and inside it. The page before is read as written, in its code page;
// the page after under a web server that names UTF-8 for pages and sheets. Text, attribute
// values and computed styles must be the same.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "core/codec.h"
#include "tests/support/browsersession.h"
#include "tests/support/entrypagefixture.h"
#include "tests/support/peers.h"

namespace {

using testsupport::BrowserSession;

const char* const kUtf8Server =
    "mimetype.assign := (\".html\" => \"text/html; charset=utf-8\", \".css\" => \"text/css; charset=utf-8\")";

// The manager's sheet: a generated text, a font name, and a selector whose last class
// ends its line.
const char* const kSheet =
    ".motto::before {content: \"Tournoi d'\u00e9t\u00e9 2013 \u2013 Bonne chance\"}\n"
    "#font {font-family: \"Caf\u00e9 Cr\u00e8me Sans\", serif}\n"
    ".Z\u00fcrich .\u20ac\n"
    "TD {color: rgb(0, 128, 0)}\n"
    ".t\u00e9 {font-family: \u00c9l\u00e9gante}\n"
    "#k5::after {content: \" \\\u00e0 bient\u00f4t\"} /* \\\u00e9 */\n";

// The organiser's header: each case followed by text beyond ASCII that the page must
// still show as written.
const char* const kHeader =
    "<p class=\"motto\" id=\"motto\">Motto</p>\n"
    "<p id=\"font\" class=\"t\u00e9\">Schrift</p><p id=\"font2\" class=\"t\u00e9\">Schrift</p>\n"
    "<div class=\"Z\u00fcrich\"><div class=\"\u20ac\"><table><tr><td id=\"zurich\">Z\u00fcrich</td></tr></table></div></div>\n"
    "<p id=\"k1\"></p><!--><script>document.getElementById(\"k1\").textContent = \"\u00c9t\u00e9 \u00e0 Gen\u00e8ve\";</script>\n"
    "<p id=\"k2\"></p><script>document.getElementById(\"k2\").textContent = \"</scripts> f\u00fcr B\u00fcro\";</script>\n"
    "<p id=\"k3\"></p><script>document.getElementById(\"k3\").textContent = \"Caf\\\u00e9 cr\\\u00e8me\";</script>\n"
    "<script id=\"k4\" title=\"a>Z\u00fcrich\">document.getElementById(\"k3\").title = \"\u00fc\";</script>\n"
    "<xmp id=\"x1\">Caf\u00e9 <b>\u20ac</b> & co</xmp>\n"
    "<textarea id=\"t1\"><script>T\u00fcr</textarea><p>nach der T\u00fcr</p>\n"
    "<title><style></title><p>Gr\u00fc\u00dfe</p>\n"
    "<iframe><script></iframe><p>Stra\u00dfe</p>\n"
    "<noembed><style></noembed><p>Gr\u00f6\u00dfe</p>\n"
    "<noframes><script></noframes><p>L\u00f6we</p>\n"
    "<noscript><script></noscript><p>B\u00e4r</p>\n"
    "<p id=\"asp\">50 <% f\u00fcr B\u00fcro %> 2013</p>\n"
    "<p id=\"k5\"></p><script>var\u00a0k5 = `${\"T\u00fcr\"} \u00e0`;\n"
    "document.getElementById(\"k5\").textContent = k5 + (/\\\u00e9/.test(\"\u00e9\") ? \" \u00e9\" : \" -\");</script>\n";
const char* const kFooter = "<p>Ende</p>\n<plaintext>Fin \u2014 merci, \u00e0 bient\u00f4t\n";

// What the page shows: the title, the body's text, and for every element with an id its
// text where shown, its title and value, font, colour and generated content.
const char* const kReading = R"js((() => {
  const seen = {title: document.title, text: document.body.innerText};
  for (const e of document.querySelectorAll('[id]')) {
    const s = getComputedStyle(e);
    seen['#' + e.id] = [e.getClientRects().length ? e.innerText : '', e.getAttribute('title'),
                        'value' in e ? String(e.value) : '', s.fontFamily, s.color,
                        getComputedStyle(e, '::before').content, getComputedStyle(e, '::after').content].join(' | ');
  }
  return seen;
})())js";

class AsciiPageBrowserTest : public entrytest::EntryPageTest {
 protected:
  void SetUp() override {
    EntryPageTest::SetUp();
    if (!session().Unavailable().isEmpty()) GTEST_SKIP() << qPrintable(session().Unavailable());
    Shape(4);
    entry().Advanced = true;
    entry().ScriptPath = "http://127.0.0.1:9/cgi-bin/";
    entry().ScriptFile = "pickentry.pl";
    const auto put = [this](const char* name, const char* text) {
      const QString path = QDir(Dir()).filePath(QString::fromLatin1(name));
      testsupport::WriteBytes(path, core::ToAnsi(QString::fromUtf8(text)));
      return path;
    };
    sheet_ = put("mine.css", kSheet);
    pool().Report.SetText(u"HeaderHTMLFile", put("header.html", kHeader));
    pool().Report.SetText(u"FooterHTMLFile", put("footer.html", kFooter));
    pool().Report.SetInt(u"CSSStyle", 3);
    pool().Report.SetText(u"CSSFile", sheet_);
    // The page as written keeps a copy of itself before its rewrite, beside the
    // manager's sheet as he wrote it.
    before_ = QDir(Dir()).filePath("before");
    QDir().mkpath(before_);
    ASSERT_TRUE(QFile::copy(sheet_, QDir(before_).filePath("mine.css")));
    const std::function<void()> rewrite = reports::webHooks().WriteEntryPageAscii;
    reports::webHooks().WriteEntryPageAscii = [this, rewrite] {
      QFile::remove(BeforePage());
      QFile::copy(PageFile(), BeforePage());
      rewrite();
    };
  }
  BrowserSession& session() { return BrowserSession::Shared(); }
  QString BeforePage() const { return QDir(before_).filePath("tournamententry.html"); }

  QJsonObject Reading(const QString& page) {
    EXPECT_TRUE(session().Open(page)) << qPrintable(session().LastError());
    return session().Eval(QString::fromLatin1(kReading)).toObject();
  }

  QString sheet_;
  QString before_;
};

TEST_F(AsciiPageBrowserTest, ThePageReadsAsBeforeItsRewriteUnderAServerNamingUtf8) {
  const struct Case {
    const char* name;
    bool simple;  // the sheet inside the page rather than copied beside it
  } kCases[] = {{"the sheet beside the page", false}, {"the sheet inside the page", true}};
  testsupport::WebServerPeer server(entry().OutputFolder, {}, QString::fromLatin1(kUtf8Server));
  ASSERT_TRUE(server.Started()) << qPrintable(server.Why());
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    entry().SimplePage = c.simple;
    WritePage(QString::fromUtf8("Pronostics d'\u00e9t\u00e9"));
    const QByteArray after = testsupport::ReadBytes(PageFile());
    EXPECT_FALSE(std::any_of(after.cbegin(), after.cend(), [](char b) { return (b & 0x80) != 0; }));
    EXPECT_EQ(after.contains("<link href=\"mine.css\""), !c.simple);

    const QJsonObject was = Reading(BeforePage());
    // The page before reads as the organiser meant it.
    EXPECT_EQ(was["#font"].toString().section(" | ", 3, 3), QString::fromUtf8("\"Caf\u00e9 Cr\u00e8me Sans\", serif"));
    EXPECT_EQ(was["#motto"].toString().section(" | ", 5, 5),
              QString::fromUtf8("\"Tournoi d'\u00e9t\u00e9 2013 \u2013 Bonne chance\""));
    EXPECT_EQ(was["#zurich"].toString().section(" | ", 4, 4), "rgb(0, 128, 0)");
    EXPECT_EQ(was["#font2"].toString().section(" | ", 3, 3), QString::fromUtf8("\u00c9l\u00e9gante"));
    for (const char* shown : {"\u00c9t\u00e9 \u00e0 Gen\u00e8ve", "</scripts> f\u00fcr B\u00fcro", "Caf\u00e9 cr\u00e8me",
                              "Caf\u00e9 <b>\u20ac</b> & co", "nach der T\u00fcr", "Gr\u00fc\u00dfe", "Stra\u00dfe",
                              "Gr\u00f6\u00dfe", "L\u00f6we", "B\u00e4r", "50 <% f\u00fcr B\u00fcro %> 2013",
                              "Fin \u2014 merci, \u00e0 bient\u00f4t", "T\u00fcr \u00e0 \u00e9"}) {
      EXPECT_TRUE(was["text"].toString().contains(QString::fromUtf8(shown))) << shown;
    }
    EXPECT_EQ(was["#k5"].toString().section(" | ", 6, 6), QString::fromUtf8("\" \u00e0 bient\u00f4t\""));
    EXPECT_EQ(was["#k4"].toString().section(" | ", 1, 1), QString::fromUtf8("a>Z\u00fcrich"));
    EXPECT_EQ(was["#t1"].toString().section(" | ", 2, 2), QString::fromUtf8("<script>T\u00fcr"));

    const QJsonObject is = Reading(server.Url("/tournamententry.html"));
    EXPECT_EQ(session().EvalText("document.characterSet"), "UTF-8");
    EXPECT_FALSE(session().Screenshot(QStringLiteral("entrypage-ascii-") + (c.simple ? "inline" : "linked"), 1000, 900).isEmpty());
    EXPECT_EQ(is.keys(), was.keys());
    for (auto it = was.begin(); it != was.end(); ++it) {
      EXPECT_EQ(is[it.key()].toString(), it.value().toString()) << qPrintable(it.key());
    }
  }
}

// The Simple page holds the manager's sheet in its head: each rule reads as it does from the
// sheet beside a Basic page, a string continued over a line end and the rule after it too,
// whatever line ends and character set the sheet has.
TEST_F(AsciiPageBrowserTest, TheSimplePageHoldsTheManagersSheetAsItReadsBesideThePage) {
  const struct Case {
    const char* name;
    QByteArray sheet;
  } kCases[] = {
      {"in the code page, lines ending in CR LF",
       core::ToAnsi(QString::fromUtf8(".t1::after { content: \"a\\\r\nb\"; }\r\n.t2 { color: red; }\r\n"
                                      ".t3::before { content: \"\u00e9t\u00e9\"; }\r\n"))},
      {"in UTF-8, lines ending in LF, a character beyond the code page",
       QString::fromUtf8(".t1::after { content: \"a\\\nb\"; }\n.t2 { color: red; }\n.t3::before { content: \"\u00e9t\u00e9\"; }\n"
                         ".t4::before { content: \"\u2192\"; }")
           .toUtf8()},
  };
  testsupport::WriteBytes(QDir(Dir()).filePath("header.html"),
                          "<p id=\"t1\" class=\"t1\">1</p><p id=\"t2\" class=\"t2\">2</p><p id=\"t3\" class=\"t3\">3</p>"
                          "<p id=\"t4\" class=\"t4\">4</p>\r\n");
  pool().Report.SetText(u"FooterHTMLFile", QString());
  const QString reading = QStringLiteral(
      "['t1', 't2', 't3', 't4'].map(id => { const e = document.getElementById(id);"
      " return [getComputedStyle(e, '::before').content, getComputedStyle(e, '::after').content, getComputedStyle(e).color]"
      ".join(' '); }).join(' | ')");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    testsupport::WriteBytes(sheet_, c.sheet);
    const bool utf8 = c.sheet.contains("\xE2\x86\x92");
    QStringList seen;
    for (const bool simple : {false, true}) {
      entry().SimplePage = simple;
      WritePage();
      EXPECT_EQ(testsupport::ReadBytes(PageFile()).contains("<link href=\"mine.css\""), !simple);
      ASSERT_TRUE(session().Open(PageFile())) << qPrintable(session().LastError());
      seen << session().EvalText(reading);
    }
    EXPECT_EQ(seen[0], QString::fromUtf8("none \"ab\" rgb(0, 0, 0) | none none rgb(255, 0, 0) | \"\u00e9t\u00e9\" none rgb(0, 0, 0) | ") +
                           (utf8 ? QString::fromUtf8("\"\u2192\" none rgb(0, 0, 0)") : QStringLiteral("none none rgb(0, 0, 0)")));
    EXPECT_EQ(seen[1], seen[0]) << "the Simple page reads the sheet as the page beside it does";
  }
}

// The organiser's scripts and the text of his svg and math read the same before and after
// the rewrite: a division is no regular expression, and a CDATA section keeps its text.
TEST_F(AsciiPageBrowserTest, TheOrganisersScriptsAndSvgReadAsBeforeTheRewrite) {
  const char* const header =
      "<script>var total = 10; var half = total / 2;\u00a0var ok = \"yes\";</script>\n"
      "<script>var t = 10; var h = t / 2 + \"/\"; var s = \"x\u00a0y\";</script>\n"
      "<script>var a = 10; a /= 2;\u00a0var u = a + \"/\\\u00e9\";</script>\n"
      "<svg width=\"300\" height=\"40\"><text id=\"svg\" x=\"0\" y=\"20\"><![CDATA[Caf\u00e9 cr\u00e8me]]></text></svg>\n"
      "<math><mi id=\"mi\"><![CDATA[\u00e9t\u00e9]]></mi></math><p id=\"after\"><![CDATA[\u00e9]]>Fin</p>\n";
  testsupport::WriteBytes(QDir(Dir()).filePath("header.html"), core::ToAnsi(QString::fromUtf8(header)));
  pool().Report.SetText(u"FooterHTMLFile", QString());
  testsupport::WebServerPeer server(entry().OutputFolder, {}, QString::fromLatin1(kUtf8Server));
  ASSERT_TRUE(server.Started()) << qPrintable(server.Why());
  WritePage();
  const QString reading = QStringLiteral(
      "JSON.stringify([typeof ok === 'undefined' ? 'undefined' : ok, typeof s === 'undefined' ? 'undefined' : s,"
      " typeof u === 'undefined' ? 'undefined' : u, document.getElementById('svg').textContent,"
      " document.getElementById('mi').textContent, document.getElementById('after').textContent])");
  ASSERT_TRUE(session().Open(BeforePage())) << qPrintable(session().LastError());
  const QString was = session().EvalText(reading);
  EXPECT_EQ(was, QString::fromUtf8("[\"yes\",\"x\u00a0y\",\"5/\u00e9\",\"Caf\u00e9 cr\u00e8me\",\"\u00e9t\u00e9\",\"Fin\"]"));
  ASSERT_TRUE(session().Open(server.Url("/tournamententry.html"))) << qPrintable(session().LastError());
  EXPECT_EQ(session().EvalText("document.characterSet"), "UTF-8");
  EXPECT_EQ(session().EvalText(reading), was);
  EXPECT_FALSE(session().Screenshot(QStringLiteral("entrypage-ascii-svg"), 1000, 600).isEmpty());
}

// Each "/" of the organiser's scripts divides or opens a regular expression after the
// rewrite as it did before it, whatever token stands before it. Every case is a script of
// its own, its "/" followed on its line by a character beyond ASCII and an NBSP: a division
// taken for a regular expression writes the NBSP after it as an escape in code (a
// SyntaxError); a regular expression taken for a division reads its quote as a string's
// start, after which the string holding the NBSP is taken for code and the NBSP becomes a
// blank. The value each script leaves in r and s is read after each.
TEST_F(AsciiPageBrowserTest, EachSlashInTheOrganisersScriptsReadsAsBeforeTheRewrite) {
  const struct Case {
    const char* name;
    const char* script;  // %D: a division by 2; %E: a regular expression, %R: its match; %S: s given a value
  } kCases[] = {
      // A division after an operand.
      {"a name", "var n = 6; r = n %D;"},
      {"a name beyond ASCII", "var n\u00e9 = 6; r = n\u00e9 %D;"},
      {"a name with an escape", "var \\u0061b = 6; r = \\u0061b %D;"},
      {"a number", "r = 6 %D;"},
      {"a number ending in its point", "r = 6. %D;"},
      {"a number with a fraction and an exponent", "r = 6.5e1 %D;"},
      {"a hexadecimal number", "r = 0x6 %D;"},
      {"a big integer", "r = String(6n /\u00a02n) + \"\u00e9\u00a0\";"},
      {"a string", "r = \"6\" %D;"},
      {"a regular expression and its flags", "r = /6/g %D;"},
      {"a template", "r = `6` %D;"},
      {"a template's end after its substitution", "r = `${6}` %D;"},
      {"the ) of a call", "r = Math.abs(6) %D;"},
      {"the ) of a grouping", "r = (6) %D;"},
      {"the ) of a call in an if's head", "if (Math.abs(6)) r = Math.abs(6) %D;"},
      {"]", "r = [6][0] %D;"},
      {"the } of an object literal", "r = {valueOf() { return 6; }} %D;"},
      {"the } of an object literal in a block", "{ r = {valueOf: () => 6} %D; }"},
      {"the } of a function expression", "r = function () { return 6; } %D;"},
      {"the } of a class expression", "r = class {} %D;"},
      {"this", "r = function () { return this %D; }.call(6);"},
      {"null", "r = null %D;"},
      {"true", "r = true %D;"},
      {"new.target", "r = (function () { return new.target %D; })();"},
      {"a private name", "r = new (class { #six = 6; half() { return this.#six %D; } })().half();"},
      {"a postfix ++", "var i = 6; r = i++ %D + i;"},
      {"a postfix --", "var i = 6; r = i-- %D + i;"},
      {"a postfix ++ after ]", "var a = [6]; r = a[0]++ %D + a;"},
      {"a postfix ++ after )", "var i = 6; r = (i)++ %D + i;"},
      {"a keyword as a property after ?.", "var o = {return: 6}; r = o?.return %D;"},
      {"a keyword as a property on the next line", "var o = {delete: 6}; r = o.\ndelete %D;"},
      {"of as a name", "var of = 6; r = of %D;"},
      {"of as a name in a for head", "for (var of = 6, k = of %D; ;) break; r = k;"},
      {"yield as a name", "var yield = 6; r = yield %D;"},
      {"yield as a name in a function", "r = (function () { var yield = 6; return yield %D; })();"},
      {"yield as a name in an arrow inside a generator",
       "var yield = 6; r = (function* () { yield (() => yield %D)(); })().next().value;"},
      {"await as a name", "var await = 6; r = await %D;"},
      {"await as a name in a function inside an async one",
       "var await = 6, g; (async function () { g = function () { return await %D; }; })(); r = g();"},
      {"let as a name", "var let = 6; r = let %D;"},
      {"async as a name", "var async = 6; r = async %D;"},
      {"a block comment", "var n = 6; r = n /* \u00e9 */ %D;"},
      {"a line end", "var n = 6; r = n\n%D;"},
      {"a line comment", "var n = 6; r = n // \u00e9\n%D;"},
      {"an HTML-like comment", "var n = 6; r = n\n--> \u00e9\n%D;"},
      // A regular expression where an expression starts.
      {"the script's start", "%R, %S;"},
      {"(", "r = (%R), %S;"},
      {"[", "r = [%R, %S];"},
      {"{ of a block", "{ %R, %S; }"},
      {";", "r = 1; %R, %S;"},
      {"? and :", "r = [1 ? %R : 0, 0 ? 0 : %R, %S];"},
      {"=>", "r = (() => %R)(), %S;"},
      {"...", "r = [...String(%R), %S];"},
      {"${", "r = `${%R}`, %S;"},
      {"a prefix ++", "++%E.lastIndex, %S;"},
      {"a prefix -- after a line end", "var i = 6\n--%E.lastIndex, %S;"},
      {"a label", "here: %R, %S;"},
      {"a case", "switch (1) { case 1: %R, %S; }"},
      {"a case's value", "switch (1) { case %R, 1: %S; }"},
      {"default", "switch (1) { default: %R, %S; }"},
      {"the ) of if", "if (true) %R, %S;"},
      {"the ) of if after a call in its head", "if (Math.abs(1)) %R, %S;"},
      {"the ) of while", "while (!s) %R, %S;"},
      {"the ) of for", "for (var k = 0; k < 1; k++) %R, %S;"},
      {"the ) of with", "with ({}) %R, %S;"},
      {"the ) of a do's while", "do ; while (0) %R, %S;"},
      {"the } of a block", "{} %R, %S;"},
      {"the } of a block that reads like an object", "{r: 1} %R, %S;"},
      {"the } of a block on its own line", "{}\n%R, %S;"},
      {"the } of if's block", "if (true) {} %R, %S;"},
      {"the } of a try", "try {} finally {} %R, %S;"},
      {"the } of a switch", "switch (1) {} %R, %S;"},
      {"the } of a function declaration", "function fn() {} %R, %S;"},
      {"the } of a class declaration", "{ class C {} %R, %S; }"},
      {"the } of an arrow's body, on the next line", "var f = () => {}\n%R, %S;"},
      {"return", "r = (function () { return %R, %S; })();"},
      {"typeof", "r = typeof %R, %S;"},
      {"instanceof", "r = {} instanceof %E.constructor, %S;"},
      {"in", "r = \"x\" in %E, %S;"},
      {"new", "r = new %E.constructor(\"a\"), %S;"},
      {"delete", "r = delete %E.lastIndex, %S;"},
      {"void", "r = void %R, %S;"},
      {"throw", "try { throw %R, %S; } catch (e) { r = e; }"},
      {"do", "do %R, %S; while (0);"},
      {"else", "if (0) ; else %R, %S;"},
      {"extends", "r = typeof class extends %E.constructor {}, %S;"},
      {"break, before a line end", "for (;;) { if (s) break\n%R, %S; }"},
      {"of in a for head", "for (var c of String(%R)) %S;"},
      {"yield in a generator", "r = (function* () { yield %R + (%S); })().next().value;"},
      {"yield in a generator method", "r = {*g() { yield %E.test(t) + (%S); }}.g().next().value;"},
      {"await in an async function", "(async function () { await %R, %S; })();"},
      {"await in an async arrow", "var f = async x => await %R, %S; f();"},
      {"await in an async method", "({async m() { await %R, %S; }}).m();"},
  };
  std::vector<std::pair<QString, QString>> cases;
  for (const Case& c : kCases) cases.emplace_back(QString::fromUtf8(c.name), QString::fromUtf8(c.script));
  // Every operator, and every assignment, before a regular expression.
  for (const char* op : {"+", "-", "*", "/", "%", "**", "<", ">", "<=", ">=", "==", "!=", "===", "!==", "&", "|", "^",
                         "<<", ">>", ">>>", "&&", "||", "??", ","}) {
    cases.emplace_back(op, QStringLiteral("r = [1 %1 %R, %S];").arg(QLatin1StringView(op)));
  }
  for (const char* op : {"!", "~"}) cases.emplace_back(op, QStringLiteral("r = [%1%R, %S];").arg(QLatin1StringView(op)));
  for (const char* op : {"=", "+=", "-=", "*=", "/=", "%=", "**=", "<<=", ">>=", ">>>=", "&=", "|=", "^=", "&&=", "||=",
                         "?\?="}) {
    cases.emplace_back(op, QStringLiteral("var v = 6; v %1 %R, %S; r = v;").arg(QLatin1StringView(op)));
  }
  // A keyword after "." is a property's name.
  for (const QString& word : QStringLiteral("new return delete in typeof instanceof of yield await void throw case do "
                                            "else if let this default extends")
                                 .split(QLatin1Char(' '))) {
    cases.emplace_back(QStringLiteral(".") + word, QStringLiteral("var o = {%1: 6}; r = o.%1 %D;").arg(word));
  }
  const auto expanded = [](QString script) {
    return script.replace(QStringLiteral("%D"), QString::fromUtf8("/\u00a02 + \" \u00e9\u00a0\""))
        .replace(QStringLiteral("%R"), QStringLiteral("%E.test(t)"))
        .replace(QStringLiteral("%E"), QString::fromUtf8("/\"\u00e9/"))
        .replace(QStringLiteral("%S"), QString::fromUtf8("s = \"\u00a0\u00e9\""));
  };
  // After each case its values, and none for the next; a regular expression by its match
  // (its source is written otherwise), of a text with no quote.
  QString header = QString::fromUtf8(
      "<script>var seen = [], errors = [], t = '\"\u00e9';\n"
      "addEventListener('error', e => errors.push(e.message));\n"
      "function value(x) { return x === undefined ? '(none)' : x instanceof RegExp ? 'RegExp ' + x.test(t) : String(x); }"
      "</script>\n");
  for (const auto& [name, script] : cases) {
    header += QStringLiteral("<script>") + expanded(script) +
              QStringLiteral("</script><script>seen.push(JSON.stringify([value(window.r), value(window.s)]));"
                             " r = undefined; s = undefined;</script>\n");
  }
  testsupport::WriteBytes(QDir(Dir()).filePath("header.html"), core::ToAnsi(header));
  pool().Report.SetText(u"FooterHTMLFile", QString());
  testsupport::WebServerPeer server(entry().OutputFolder, {}, QString::fromLatin1(kUtf8Server));
  ASSERT_TRUE(server.Started()) << qPrintable(server.Why());
  WritePage();
  const QString reading = QStringLiteral("({seen: seen, errors: errors.join('\\n')})");
  ASSERT_TRUE(session().Open(BeforePage())) << qPrintable(session().LastError());
  const QJsonObject was = session().Eval(reading).toObject();
  ASSERT_TRUE(session().Open(server.Url("/tournamententry.html"))) << qPrintable(session().LastError());
  const QJsonObject is = session().Eval(reading).toObject();
  // Each script runs as written before the rewrite (one that did not would test nothing).
  EXPECT_EQ(was["errors"].toString(), "");
  ASSERT_EQ(was["seen"].toArray().size(), static_cast<qsizetype>(cases.size()));
  EXPECT_EQ(is["errors"].toString(), "");
  for (size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(qPrintable(cases[k].first + QStringLiteral(": ") + expanded(cases[k].second)));
    const QString before = was["seen"].toArray().at(k).toString();
    EXPECT_FALSE(before.contains(QStringLiteral("(none)\",\"(none)"))) << qPrintable(before);
    EXPECT_EQ(is["seen"].toArray().at(k).toString(), before);
  }
}

}  // namespace
