#include "reports/html/stylerules.h"

#include <optional>

#include "core/numbers.h"
#include "core/text.h"
#include "pool/state.h"
#include "reports/html/colors.h"
#include "reports/html/webhooks.h"
#include "reports/state.h"

namespace reports {
namespace {

QString Member(const QString& group, const char* part) { return group + QLatin1String(part); }

// Where the themed rules find their images: the advanced entry page's own image folder.
QString ThemeImagePath() {
  const WebEntryState& entry = webEntry();
  return state().ReportCode == QLatin1String("TE") && entry.Advanced ? entry.ImagePath.trimmed() : QString();
}

class RuleBuilder {
 public:
  explicit RuleBuilder(const pool::State& pool) : pool_(pool), report_(pool.Report) {}

  int Int(const QString& name) const { return report_.Int(name); }
  QString Text(const QString& name) const { return report_.Text(name); }

  // The HTML colour of a colour setting and its custom member.
  QString Colour(const QString& member, int test = 0) const {
    return HtmlColorValue(pool_, Int(member), Int(member + QStringLiteral("Custom")), test).trimmed();
  }
  QString CustomColour(const QString& member) const { return HtmlColorValue(pool_, 20, Int(member)).trimmed(); }

  QString Family(const QString& fontName) const {
    return core::CssFontFamily(core::QuoteIfSpaced(fontName).trimmed(), Text(QStringLiteral("SecondaryFont")));
  }
  QString Size(const QString& group) const { return FontSizeToPixels(Int(Member(group, "FontSize"))); }

  // The declarations every font rule begins with, through the FONT-STYLE value. A group's
  // font declarations are made once a build: most groups give several rules.
  QString Block(const QString& group, const QString& colour) const {
    auto font = fonts_.constFind(group);
    if (font == fonts_.cend()) {
      font = fonts_.insert(group, {QStringLiteral("{FONT-SIZE: ") + Size(group) + QStringLiteral(";COLOR: "),
                                   QStringLiteral(";FONT-FAMILY: ") + Family(Text(Member(group, "FontName"))) +
                                       QStringLiteral(";FONT-WEIGHT: ") +
                                       core::CssBoldWord(Text(Member(group, "FontBold"))) +
                                       QStringLiteral(";FONT-STYLE: ") +
                                       core::CssItalicWord(Text(Member(group, "FontItalic")))});
    }
    return font->Before + colour + font->After;
  }
  // A group's block in the group's own colour.
  QString OwnBlock(const QString& group) const { return Block(group, Colour(Member(group, "ForeColor"))); }

 private:
  const pool::State& pool_;
  const pool::ReportRecord& report_;
  // A group's declarations before and after its colour.
  struct Font {
    QString Before, After;
  };
  mutable QHash<QString, Font> fonts_;
};

void Put(QHash<QString, QString>& rules, const QString& selector, const QString& block, const QString& tail) {
  rules.insert(selector, selector + QLatin1Char(' ') + block + tail);
}

void BuildTextRules(const RuleBuilder& b, QHash<QString, QString>& rules, const QString& titleBackground) {
  const bool styled = b.Int(QStringLiteral("WebStyle")) != 0;
  const QString semi = QStringLiteral(";}");
  const QString left = QStringLiteral(";TEXT-ALIGN: left;}");
  const QString titleColour = b.Colour(QStringLiteral("TitleForeColor"), -1);
  Put(rules, QStringLiteral(".title"), b.Block(QStringLiteral("Title"), titleColour),
      QStringLiteral(";TEXT-ALIGN: center;") + titleBackground + QLatin1Char('}'));
  for (const char* link : {".title:link", ".title:hover", ".title:visited"}) {
    Put(rules, QString::fromLatin1(link), b.Block(QStringLiteral("Hoverlink"), titleColour), semi);
  }
  Put(rules, QStringLiteral(".subtitle"), b.OwnBlock(QStringLiteral("SubTitle")),
      QStringLiteral(";TEXT-ALIGN: ") + (styled ? QStringLiteral("Right") : QStringLiteral("Center")) + semi);
  Put(rules, QStringLiteral(".asoftitle"), b.OwnBlock(QStringLiteral("AsOfTitle")), semi);
  const QString headingTail = QStringLiteral(";TEXT-ALIGN: ") + core::CssAlignWord(b.Int(QStringLiteral("HeadingAlign"))) +
                              QStringLiteral(";BACKGROUND-COLOR: ") + b.Colour(QStringLiteral("HeadingBackColor")) + semi;
  Put(rules, QStringLiteral("TH"), b.OwnBlock(QStringLiteral("Heading")), headingTail);
  Put(rules, QStringLiteral(".btn"), b.OwnBlock(QStringLiteral("Heading")), headingTail);
  Put(rules, QStringLiteral(".footer"), b.OwnBlock(QStringLiteral("Footer")),
      QStringLiteral(";TEXT-ALIGN: ") + (styled ? QStringLiteral("Center") : QStringLiteral("Left")) + semi);
  Put(rules, QStringLiteral(".instructions"), b.OwnBlock(QStringLiteral("Instructions")), left);
  Put(rules, QStringLiteral(".tiebreak"), b.OwnBlock(QStringLiteral("TieBreak")), left);
  Put(rules, QStringLiteral(".scoring"), b.OwnBlock(QStringLiteral("Scoring")), left);
  Put(rules, QStringLiteral(".comments"), b.OwnBlock(QStringLiteral("Comments")),
      QStringLiteral(";TEXT-ALIGN: left;BORDER-STYLE: solid;BORDER-WIDTH: 1;BORDER-COLOR: #000000;}"));
  Put(rules, QStringLiteral(".playerheading"), b.OwnBlock(QStringLiteral("PlayerHeading")),
      QStringLiteral(";TEXT-ALIGN: right;}"));
  Put(rules, QStringLiteral(".playerdata"), b.OwnBlock(QStringLiteral("PlayerData")), left);
  Put(rules, QStringLiteral(".links"), b.OwnBlock(QStringLiteral("Hyperlink")), semi);
  Put(rules, QStringLiteral("A:link"), b.OwnBlock(QStringLiteral("Hyperlink")), semi);
  Put(rules, QStringLiteral("A:hover"), b.OwnBlock(QStringLiteral("Hoverlink")), semi);
  Put(rules, QStringLiteral("A:visited"), b.OwnBlock(QStringLiteral("Visitedlink")), semi);
  const QString centre = QStringLiteral(";TEXT-ALIGN: center;}");
  Put(rules, QStringLiteral(".message"), b.OwnBlock(QStringLiteral("PlayerHeading")), centre);
  Put(rules, QStringLiteral(".error"), b.Block(QStringLiteral("PlayerHeading"), QStringLiteral("#ff0000")), centre);
}

void BuildInputAndMenuRules(const RuleBuilder& b, QHash<QString, QString>& rules, const QString& border,
                            const QString& menuHover) {
  const bool styled = b.Int(QStringLiteral("WebStyle")) != 0;
  QString input = QStringLiteral(";TEXT-ALIGN: left;");
  for (const char* side : {"RIGHT", "TOP", "LEFT", "BOTTOM"}) {
    input += QStringLiteral(" BORDER-") + QLatin1String(side) + QStringLiteral(": ") + border +
             QStringLiteral(" 1px solid;");
  }
  if (webEntry().ShadedInputs) {
    input += QStringLiteral(" BACKGROUND-COLOR: ") + b.Colour(QStringLiteral("HeadingBackColor")) + QLatin1Char(';');
  }
  const QString inputColour =
      b.Colour(styled ? QStringLiteral("HeadingForeColor") : QStringLiteral("PlayerDataForeColor"));
  Put(rules, QStringLiteral(".playerdatainput"), b.Block(QStringLiteral("PlayerData"), inputColour),
      input + QLatin1Char('}'));

  const QString underline = b.Text(QStringLiteral("MenuHoverLinkUnderline")) == QLatin1String("Y")
                                ? QStringLiteral("TEXT-DECORATION: UNDERLINE;")
                                : QString();
  Put(rules, QStringLiteral("A.topnav:hover"), b.Block(QStringLiteral("MenuHoverlink"), menuHover),
      QLatin1Char(';') + underline + QLatin1Char('}'));

  // Five selectors share one block; the text keeps its own line breaks.
  const QString d = b.OwnBlock(QStringLiteral("MenuHyperlink")) + QStringLiteral(";TEXT-DECORATION: NONE;}");
  const QString crlf = QStringLiteral("\r\n");
  rules.insert(QStringLiteral(".topnav"), QStringLiteral(".topnav ") + d + crlf + QStringLiteral("TD.topnav ") + d + crlf +
                                              QStringLiteral("A.topnav ") + d + crlf +
                                              QStringLiteral("A.topnav:visited ") + crlf + d +
                                              QStringLiteral("A.topnav:active ") + crlf + d);
}

void BuildRowRules(const RuleBuilder& b, QHash<QString, QString>& rules) {
  const QString data = QStringLiteral("Data");
  const QString strike = b.Text(QStringLiteral("Strikeout")) == QLatin1String("Y")
                             ? QStringLiteral("TEXT-DECORATION: line-through")
                             : QString();
  for (const char* parity : {"odd", "even"}) {
    const QString side = QString::fromLatin1(parity);
    const QString Side = side.left(1).toUpper() + side.mid(1);
    const QString back = b.Colour(data + Side + QStringLiteral("BackColor"));
    const QString backTail = QStringLiteral(";BACKGROUND-COLOR: ") + back + QLatin1Char(';');
    Put(rules, QLatin1Char('.') + side + QStringLiteral("row"), b.Block(data, b.Colour(data + Side + QStringLiteral("ForeColor"))),
        backTail + QLatin1Char('}'));
    const struct {
      const char* Name;
      const char* Colour;
    } kPicks[] = {{"correctpick", "CorrectPickForeColor"},
                  {"wrongpick", "WrongPickForeColor"},
                  {"notplayed", "NotPlayedForeColor"},
                  {"tie", "TieForeColor"}};
    for (const auto& pick : kPicks) {
      const bool wrong = QLatin1String(pick.Name) == QLatin1String("wrongpick");
      Put(rules, QLatin1Char('.') + side + QLatin1String(pick.Name), b.Block(data, b.Colour(QLatin1String(pick.Colour))),
          backTail + (wrong ? strike : QString()) + QLatin1Char('}'));
    }
    // The movers: no blank after "COLOR:" and no ";" before the brace.
    const struct {
      const char* Name;
      const char* Colour;
    } kMovers[] = {{"up", "#008000"}, {"down", "#FF0000"}};
    for (const auto& mover : kMovers) {
      const QString selector = QLatin1Char('.') + side + QLatin1String(mover.Name);
      rules.insert(selector, selector + QStringLiteral(" {FONT-SIZE: ") + b.Size(data) + QStringLiteral(";COLOR:") +
                                 QLatin1String(mover.Colour) + QStringLiteral(";FONT-FAMILY: ") +
                                 b.Family(b.Text(QStringLiteral("DataFontName"))) + QStringLiteral(";FONT-WEIGHT: ") +
                                 core::CssBoldWord(b.Text(QStringLiteral("DataFontBold"))) +
                                 QStringLiteral(";FONT-STYLE: ") +
                                 core::CssItalicWord(b.Text(QStringLiteral("DataFontItalic"))) +
                                 QStringLiteral(";BACKGROUND-COLOR: ") + back + QLatin1Char('}'));
    }
  }
}

// The themed rules, the header rule and the body rule.
void BuildPageRules(const RuleBuilder& b, QHash<QString, QString>& rules) {
  const int style = b.Int(QStringLiteral("WebStyle"));
  const QString n = QString::number(b.Int(QStringLiteral("ThemeColor")));
  const QString p = ThemeImagePath();
  QString body;
  if (style == 2) {
    rules.insert(QStringLiteral(".flex"), QStringLiteral(".flex {background-repeat: repeat-x; }"));
    rules.insert(QStringLiteral(".flexright"), QStringLiteral(".flexright {background-image: url(") + p +
                                                   QStringLiteral("right") + n +
                                                   QStringLiteral(".gif); background-repeat: repeat-x;}"));
    rules.insert(QStringLiteral(".flextop"), QStringLiteral(".flextop {background-image: url(") + p + QStringLiteral("flex") +
                                                 n + QStringLiteral(".gif); background-repeat: repeat-x;}"));
    body = b.Int(QStringLiteral("WebThemedStyle")) == 1
               ? QStringLiteral("body {background-image: url(") + p + QStringLiteral("bg") + n +
                     QStringLiteral(".gif); background-color: ") + b.CustomColour(QStringLiteral("WebFillerPageColor")) +
                     QStringLiteral("; background-repeat: repeat-x; margin-top: 0px; }")
               : QStringLiteral("body {margin: 10px; }");
    rules.insert(QStringLiteral(".filler"), QStringLiteral(".filler {background-color: ") +
                                                b.CustomColour(QStringLiteral("WebFillerColor")) +
                                                QStringLiteral("; border: ") +
                                                b.CustomColour(QStringLiteral("WebFillerBorderColor")) + QLatin1Char(' ') +
                                                QString::number(b.Int(QStringLiteral("WebFillerBorderWidth"))) +
                                                QStringLiteral("px solid;}"));
    const auto pad = [&](const char* member) { return QString::number(b.Int(QLatin1String(member))); };
    rules.insert(QStringLiteral(".fillerpaddingstyle"),
                 QStringLiteral(".fillerpaddingstyle {padding-left: ") + pad("WebFillerPaddingLeft") +
                     QStringLiteral("px; padding-right: ") + pad("WebFillerPaddingRight") +
                     QStringLiteral("px; padding-top: ") + pad("WebFillerPaddingTop") +
                     QStringLiteral("px; padding-bottom: ") + pad("WebFillerPaddingBottom") + QStringLiteral("px;}"));
  } else {
    QString declarations;
    if (b.Int(QStringLiteral("BodyBackgroundColor")) != 19) {
      declarations = QStringLiteral("background-color: ") + b.Colour(QStringLiteral("BodyBackgroundColor")) +
                     QLatin1Char(';');
    }
    const QString image = b.Text(QStringLiteral("BackImage")).trimmed();
    if (!image.isEmpty()) declarations += QStringLiteral(" background-image: url(") + image + QStringLiteral(");");
    if (!declarations.isEmpty()) body = QStringLiteral("body {") + declarations + QLatin1Char('}');
  }
  rules.insert(QStringLiteral("body"), body);
  if (style != 0 && b.Text(QStringLiteral("WebUseBGImage")) == QLatin1String("Y")) {
    rules.insert(QStringLiteral(".header"), QStringLiteral(".header {background-image: url(") + p + QStringLiteral("header") +
                                                n + QStringLiteral(".gif); height: 29px; background-repeat: repeat-x;}"));
  }
}

}  // namespace

StyleRules& styleRules() {
  static StyleRules rules;
  return rules;
}

QString FontSizeToPixels(int points) {
  qint64 n = core::RoundHalfEven(points * 1.25);
  if (n <= 9) n = 9;
  return QString::number(n + 1) + QStringLiteral("px");
}

void BuildStyleRules() {
  const pool::State& pool = pool::state();
  // The rules are made from the report record and the entry page's image path and input
  // shading alone: a page whose are the same as the last page's keeps the last page's rules.
  struct Inputs {
    QByteArray Report;
    QString ImagePath;
    bool Shaded = false;
    bool operator==(const Inputs&) const = default;
  };
  static std::optional<Inputs> built;
  Inputs now{pool.Report.Image(), ThemeImagePath(), webEntry().ShadedInputs};
  state().RowCount = 0;
  if (built == now) return;
  built.reset();
  const RuleBuilder b(pool);
  const bool themed = b.Int(QStringLiteral("WebStyle")) != 0 && b.Int(QStringLiteral("ThemeColor")) != 0;
  // A theme colours the menu's hover links, the input borders and, without header
  // images, the title's background.
  const QString themeColour = b.CustomColour(QStringLiteral("ThemeColorCustom"));
  const QString menuHover = themed ? themeColour : b.Colour(QStringLiteral("MenuHoverlinkForeColor"));
  const QString border = themed ? themeColour : b.Colour(QStringLiteral("BorderBackgroundColor"));
  const QString titleBackground = themed && b.Text(QStringLiteral("WebUseBGImage")) != QLatin1String("Y")
                                      ? QStringLiteral("BACKGROUND-COLOR: ") + themeColour
                                      : QString();
  QHash<QString, QString> rules;
  BuildTextRules(b, rules, titleBackground);
  BuildInputAndMenuRules(b, rules, border, menuHover);
  BuildRowRules(b, rules);
  rules.insert(QStringLiteral(".datatable"), QStringLiteral(".datatable {BACKGROUND-COLOR: ") +
                                                 b.Colour(QStringLiteral("BorderBackgroundColor")) + QStringLiteral(";}"));
  BuildPageRules(b, rules);
  styleRules().Rules = std::move(rules);
  built = std::move(now);
}

QStringList StyleSheet(bool contestServer) {
  static const char* const kOrder[] = {
      ".title", ".title:link", ".title:hover", ".title:visited", ".subtitle", ".asoftitle", "TH", ".oddrow",
      ".evenrow", ".datatable", ".footer", ".links", "A:visited", "A:hover", "A:link", ".topnav",
      "A.topnav:hover", ".scoring", ".oddup", ".odddown", ".evenup", ".evendown", "body", ".instructions",
      ".tiebreak", ".playerheading", ".playerdata", ".playerdatainput", ".comments", ".btn", ".oddcorrectpick",
      ".oddwrongpick", ".oddnotplayed", ".oddtie", ".evencorrectpick", ".evenwrongpick", ".evennotplayed",
      ".eventie"};
  const pool::ReportRecord& report = pool::state().Report;
  const StyleRules& built = styleRules();
  const int style = report.Int(u"WebStyle");
  const bool header = style != 0 && report.Text(u"WebUseBGImage") == QLatin1String("Y");
  // Every page of a run asks for the same sheet: it is made again only when the rules were
  // built or changed since (the kept copy then no longer shares their data) or the asking
  // differs.
  struct Made {
    QHash<QString, QString> From;
    bool ContestServer, Header;
    int Style;
    QStringList Sheet;
  };
  static std::optional<Made> made;
  if (made && made->From.isSharedWith(built.Rules) && made->ContestServer == contestServer && made->Style == style &&
      made->Header == header) {
    return made->Sheet;
  }
  QStringList sheet;
  const auto add = [&](const char* selector) { sheet << core::TrimRight(built.Rule(QLatin1String(selector))); };
  if (contestServer) {
    add(".message");
    add(".error");
  }
  for (const char* selector : kOrder) add(selector);
  if (style == 2) {
    for (const char* selector : {".flex", ".flexright", ".flextop", ".filler", ".fillerpaddingstyle"}) add(selector);
  }
  if (header) add(".header");
  made = Made{built.Rules, contestServer, header, style, sheet};
  return sheet;
}

}  // namespace reports
