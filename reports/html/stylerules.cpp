/*
 * Turns the font, colour and theme settings of the report record into CSS rules, kept as text
 * under their selectors, and gives them out as an ordered style sheet. BuildStyleRules reads the
 * record through a RuleBuilder, has the helper functions fill a fresh map, and moves that map into
 * the one styleRules() holds. StyleSheet then picks rules from that map, so a build for the
 * current record has to come first. Both functions keep their last result in a static and reuse it
 * while their inputs are unchanged, which is why each input of a rule has to be recorded or
 * compared.
 */
#include "reports/html/stylerules.h"

#include <QStringBuilder>
#include <cstring>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "core/numbers.h"
#include "core/text.h"
#include "pool/state.h"
#include "reports/html/colors.h"
#include "reports/html/webhooks.h"
#include "reports/state.h"

namespace reports {
namespace {

using Name = pool::MemberName;

// Where the themed rules find their images: the advanced entry page's own image folder.
QString ThemeImagePath() {
  // The path is joined straight to file names such as "right3.gif", so it has to bring its own
  // trailing separator. An empty path leaves the bare file name in the rule.
  const WebEntryState& entry = webEntry();
  return state().ReportCode == QLatin1String("TE") && entry.Advanced ? entry.ImagePath.trimmed() : QString();
}

// A font group's declarations: those before its colour (through "COLOR: ") and those after
// it (from ";FONT-FAMILY: " through the FONT-STYLE value).
struct Font {
  // Size is kept apart from Before because the mover rules write their colour differently and
  // can't use Before.
  QString Size, Before, After;
};

// A font rule's block: the group's declarations around a colour.
struct Block {
  // Refers to a font in the builder's cache, so a block must not outlive the RuleBuilder it came
  // from.
  const Font& Of;
  QString Colour;
};

// Reads the settings for one build and caches the fonts made from them. A member read past Note()
// goes unrecorded, and a later change to it would not cause a rebuild; new reads therefore belong
// in Int() or Text(), or in the constructor's list.
class RuleBuilder {
 public:
  // `read` gathers the place and length of every member the build reads.
  RuleBuilder(const pool::State& pool, std::vector<std::pair<int, int>>& read)
      : pool_(pool), report_(pool.Report), read_(read) {
    // The colour values read these themselves.
    for (const char16_t* name : {u"WebStyle", u"BodyBackgroundColor", u"ThemeColor", u"ThemeColorCustom"}) {
      // HtmlColorValue gets the pool itself and bypasses Note(), so these are recorded up front,
      // whether or not a colour turns out to need them.
      Note(report_.Find(name));
    }
  }

  // As the record's Int(name) and Text(name) read the member: its only or first element.
  int Int(QStringView name) const {
    // A member the record does not have reads as 0 and is not recorded.
    const pool::Field* field = Note(report_.Find(name));
    return field ? report_.IntOf(*field, 0) : 0;
  }
  QString Text(QStringView name) const {
    // A member of another kind gives an empty string, but it is recorded all the same.
    const pool::Field* field = Note(report_.Find(name));
    return field && field->Kind == pool::FieldKind::Text ? report_.TextOf(*field, 0) : QString();
  }

  // The HTML colour of a colour setting and its custom member.
  QString Colour(QStringView member, int test = 0) const {
    // The setting and its custom value are both read whatever the setting is, so a change to
    // either one leads to a rebuild.
    return HtmlColorValue(pool_, Int(member), Int(Name(member, "Custom")), test).trimmed();
  }
  // Here the member is itself the custom value, so the fixed setting 20 takes the place of one
  // read from the record.
  QString CustomColour(QStringView member) const { return HtmlColorValue(pool_, 20, Int(member)).trimmed(); }

  // The CSS family of a font name; most groups share a font, so each name's family is made
  // once a build.
  const QString& Family(const QString& fontName) const {
    for (const auto& [name, family] : families_) {
      if (name == fontName) return family;
    }
    // An optional rather than a plain string, so that an empty secondary font also counts as
    // already read.
    if (!secondary_) secondary_ = Text(u"SecondaryFont");
    // The key is the font name as stored, before quoting and trimming, because the search above
    // compares it with the raw name.
    return families_.emplace_back(fontName, core::CssFontFamily(core::QuoteIfSpaced(fontName).trimmed(), *secondary_))
        .second;
  }

  // A group's font declarations, made once a build: most groups give several rules.
  const Font& FontOf(QStringView group) const {
    for (const auto& [name, font] : fonts_) {
      if (name == group) return font;
    }
    QString size = FontSizeToPixels(Int(Name(group, "FontSize")));
    // The brace opened here is closed by the tail that each rule adds.
    QString before = QStringLiteral("{FONT-SIZE: ") % size % QStringLiteral(";COLOR: ");
    // Ends after the FONT-STYLE value without a semicolon, so whatever follows has to begin with
    // one.
    QString after = QStringLiteral(";FONT-FAMILY: ") % Family(Text(Name(group, "FontName"))) %
                    QStringLiteral(";FONT-WEIGHT: ") % core::CssBoldWord(Text(Name(group, "FontBold"))) %
                    QStringLiteral(";FONT-STYLE: ") % core::CssItalicWord(Text(Name(group, "FontItalic")));
    // The group name is copied into the cache because the view passed in may point to a temporary.
    return fonts_.emplace_back(group.toString(), Font{std::move(size), std::move(before), std::move(after)}).second;
  }

  // The return type is qualified because inside the class the name Block means this method.
  reports::Block Block(QStringView group, QString colour) const { return {FontOf(group), std::move(colour)}; }
  // A group's block in the group's own colour.
  reports::Block OwnBlock(QStringView group) const { return Block(group, Colour(Name(group, "ForeColor"))); }

 private:
  const pool::Field* Note(const pool::Field* field) const {
    // Offsets count from the start of the record's image, where BuildStyleRules later compares the
    // bytes. A member read several times is listed several times, which only repeats its
    // comparison.
    if (field) read_.emplace_back(report_.Layout().OffsetOf(*field), field->Length);
    return field;
  }

  const pool::State& pool_;
  const pool::ReportRecord& report_;
  // Owned by the caller, so the list outlives the builder and can be kept with the finished rules.
  std::vector<std::pair<int, int>>& read_;
  // Deques: a font or family handed out stays where it is while others are added.
  mutable std::deque<std::pair<QString, Font>> fonts_;
  mutable std::deque<std::pair<QString, QString>> families_;
  mutable std::optional<QString> secondary_;
};

// Writes one rule as selector, font, colour, rest of font, tail. The tail must start with ";" and
// end with "}": for ".links" it is just ";}". A rule already stored under the selector is
// replaced. Tail is a template parameter so that a string builder expression is joined in a single
// step with the rest.
template <typename Tail>
void Put(QHash<QString, QString>& rules, const QString& selector, const Block& block, const Tail& tail) {
  rules.insert(selector, selector % QLatin1Char(' ') % block.Of.Before % block.Colour % block.Of.After % tail);
}

// Adds the rules for titles, headings, text blocks, links and messages. titleBackground is either
// empty or one declaration without its semicolon; both fit between "center;" and the closing
// brace.
void BuildTextRules(const RuleBuilder& b, QHash<QString, QString>& rules, const QString& titleBackground) {
  const bool styled = b.Int(u"WebStyle") != 0;
  const QString semi = QStringLiteral(";}");
  const QString left = QStringLiteral(";TEXT-ALIGN: left;}");
  const QString titleColour = b.Colour(u"TitleForeColor", -1);
  Put(rules, QStringLiteral(".title"), b.Block(u"Title", titleColour),
      QStringLiteral(";TEXT-ALIGN: center;") % titleBackground % QLatin1Char('}'));
  // A title that is a link takes the Hoverlink font but keeps the title's colour in all three
  // states.
  for (const QString& link :
       {QStringLiteral(".title:link"), QStringLiteral(".title:hover"), QStringLiteral(".title:visited")}) {
    Put(rules, link, b.Block(u"Hoverlink", titleColour), semi);
  }
  Put(rules, QStringLiteral(".subtitle"), b.OwnBlock(u"SubTitle"),
      QStringLiteral(";TEXT-ALIGN: ") % (styled ? QStringLiteral("Right") : QStringLiteral("Center")) % semi);
  Put(rules, QStringLiteral(".asoftitle"), b.OwnBlock(u"AsOfTitle"), semi);
  // Table headings and buttons share this tail as well as the Heading font, so a change here
  // alters both.
  const QString headingTail = QStringLiteral(";TEXT-ALIGN: ") % core::CssAlignWord(b.Int(u"HeadingAlign")) %
                              QStringLiteral(";BACKGROUND-COLOR: ") % b.Colour(u"HeadingBackColor") % semi;
  Put(rules, QStringLiteral("TH"), b.OwnBlock(u"Heading"), headingTail);
  Put(rules, QStringLiteral(".btn"), b.OwnBlock(u"Heading"), headingTail);
  Put(rules, QStringLiteral(".footer"), b.OwnBlock(u"Footer"),
      QStringLiteral(";TEXT-ALIGN: ") % (styled ? QStringLiteral("Center") : QStringLiteral("Left")) % semi);
  Put(rules, QStringLiteral(".instructions"), b.OwnBlock(u"Instructions"), left);
  Put(rules, QStringLiteral(".tiebreak"), b.OwnBlock(u"TieBreak"), left);
  Put(rules, QStringLiteral(".scoring"), b.OwnBlock(u"Scoring"), left);
  Put(rules, QStringLiteral(".comments"), b.OwnBlock(u"Comments"),
      QStringLiteral(";TEXT-ALIGN: left;BORDER-STYLE: solid;BORDER-WIDTH: 1;BORDER-COLOR: #000000;}"));
  Put(rules, QStringLiteral(".playerheading"), b.OwnBlock(u"PlayerHeading"), QStringLiteral(";TEXT-ALIGN: right;}"));
  Put(rules, QStringLiteral(".playerdata"), b.OwnBlock(u"PlayerData"), left);
  Put(rules, QStringLiteral(".links"), b.OwnBlock(u"Hyperlink"), semi);
  Put(rules, QStringLiteral("A:link"), b.OwnBlock(u"Hyperlink"), semi);
  Put(rules, QStringLiteral("A:hover"), b.OwnBlock(u"Hoverlink"), semi);
  Put(rules, QStringLiteral("A:visited"), b.OwnBlock(u"Visitedlink"), semi);
  const QString centre = QStringLiteral(";TEXT-ALIGN: center;}");
  Put(rules, QStringLiteral(".message"), b.OwnBlock(u"PlayerHeading"), centre);
  // Same font and alignment as .message; only the fixed red sets it apart.
  Put(rules, QStringLiteral(".error"), b.Block(u"PlayerHeading", QStringLiteral("#ff0000")), centre);
}

// Adds the rules for input fields and the menu. The border and hover colours come from the caller,
// which has already chosen between the theme's colour and the report's own.
void BuildInputAndMenuRules(const RuleBuilder& b, QHash<QString, QString>& rules, const QString& border,
                            const QString& menuHover) {
  const bool styled = b.Int(u"WebStyle") != 0;
  QString input = QStringLiteral(";TEXT-ALIGN: left;");
  // Each pass adds one side; with the border colour #000000 the first adds " BORDER-RIGHT: #000000
  // 1px solid;".
  for (const char* side : {"RIGHT", "TOP", "LEFT", "BOTTOM"}) {
    input += QStringLiteral(" BORDER-") % QLatin1String(side) % QStringLiteral(": ") % border %
             QStringLiteral(" 1px solid;");
  }
  // This switch is not a record member, so Note() can't record it; BuildStyleRules compares it
  // separately.
  if (webEntry().ShadedInputs) {
    input += QStringLiteral(" BACKGROUND-COLOR: ") % b.Colour(u"HeadingBackColor") % QLatin1Char(';');
  }
  input += QLatin1Char('}');
  const QString inputColour = b.Colour(styled ? u"HeadingForeColor" : u"PlayerDataForeColor");
  Put(rules, QStringLiteral(".playerdatainput"), b.Block(u"PlayerData", inputColour), input);

  // Only "Y" underlines; with any other value the tail is just ";}".
  const QString underline =
      b.Text(u"MenuHoverLinkUnderline") == QLatin1String("Y") ? QStringLiteral("TEXT-DECORATION: UNDERLINE;") : QString();
  Put(rules, QStringLiteral("A.topnav:hover"), b.Block(u"MenuHoverlink", menuHover),
      QLatin1Char(';') % underline % QLatin1Char('}'));

  // Five selectors share one block; the text keeps its own line breaks.
  const Block menu = b.OwnBlock(u"MenuHyperlink");
  const QString d = menu.Of.Before % menu.Colour % menu.Of.After % QStringLiteral(";TEXT-DECORATION: NONE;}");
  const QLatin1String crlf("\r\n");
  // All five rules are stored as one text under ".topnav", so that single entry in StyleSheet's
  // order brings them all. "TD.topnav" and the others have no key of their own.
  rules.insert(QStringLiteral(".topnav"), QStringLiteral(".topnav ") % d % crlf % QStringLiteral("TD.topnav ") % d % crlf %
                                              QStringLiteral("A.topnav ") % d % crlf %
                                              QStringLiteral("A.topnav:visited ") % crlf % d %
                                              QStringLiteral("A.topnav:active ") % crlf % d);
}

// Adds seven rules for odd rows and seven for even rows: the plain row, four pick results and two
// movers. Within a parity they share the Data font and the background; only the text colour
// differs, and a wrong pick may be struck through.
void BuildRowRules(const RuleBuilder& b, QHash<QString, QString>& rules) {
  const QString strike =
      b.Text(u"Strikeout") == QLatin1String("Y") ? QStringLiteral("TEXT-DECORATION: line-through") : QString();
  const Font& data = b.FontOf(u"Data");
  const struct {
    QLatin1String Side, Member;
  } kParities[] = {{QLatin1String("odd"), QLatin1String("Odd")}, {QLatin1String("even"), QLatin1String("Even")}};
  for (const auto& parity : kParities) {
    const QLatin1String side = parity.Side;
    // For the odd side this reads DataOddBackColor; the colour then serves all seven rules of that
    // side.
    const QString back = b.Colour(Name(u"Data", parity.Member, "BackColor"));
    const QString backTail = QStringLiteral(";BACKGROUND-COLOR: ") % back % QLatin1Char(';');
    Put(rules, QLatin1Char('.') % side % QLatin1String("row"),
        b.Block(u"Data", b.Colour(Name(u"Data", parity.Member, "ForeColor"))), backTail % QLatin1Char('}'));
    const struct {
      const char* Name;
      const char16_t* Colour;
    } kPicks[] = {{"correctpick", u"CorrectPickForeColor"},
                  {"wrongpick", u"WrongPickForeColor"},
                  {"notplayed", u"NotPlayedForeColor"},
                  {"tie", u"TieForeColor"}};
    // The pick colours are the same for both parities, so "tie" gives .oddtie and .eventie with
    // one text colour on two backgrounds.
    for (const auto& pick : kPicks) {
      const bool wrong = QLatin1String(pick.Name) == QLatin1String("wrongpick");
      Put(rules, QLatin1Char('.') % side % QLatin1String(pick.Name), b.Block(u"Data", b.Colour(pick.Colour)),
          backTail % (wrong ? strike : QString()) % QLatin1Char('}'));
    }
    // The movers: no blank after "COLOR:" and no ";" before the brace.
    const struct {
      const char* Name;
      const char* Colour;
    } kMovers[] = {{"up", "#008000"}, {"down", "#FF0000"}};
    for (const auto& mover : kMovers) {
      // Built from Size and After directly, since Before already ends in "COLOR: " with its blank.
      const QString selector = QLatin1Char('.') % side % QLatin1String(mover.Name);
      rules.insert(selector, selector % QStringLiteral(" {FONT-SIZE: ") % data.Size % QStringLiteral(";COLOR:") %
                                 QLatin1String(mover.Colour) % data.After % QStringLiteral(";BACKGROUND-COLOR: ") % back %
                                 QLatin1Char('}'));
    }
  }
}

// The themed rules, the header rule and the body rule.
void BuildPageRules(const RuleBuilder& b, QHash<QString, QString>& rules) {
  // WebStyle 2 gives the image-based page with filler rules; every other value gives a plain body
  // rule. The header rule at the end depends on its own test and can go with either.
  const int style = b.Int(QStringLiteral("WebStyle"));
  // The theme number becomes part of the image names: ThemeColor 3 asks for right3.gif, flex3.gif,
  // bg3.gif and header3.gif.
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
    const auto pad = [&](const char* member) { return QString::number(b.Int(Name(member))); };
    rules.insert(QStringLiteral(".fillerpaddingstyle"),
                 QStringLiteral(".fillerpaddingstyle {padding-left: ") + pad("WebFillerPaddingLeft") +
                     QStringLiteral("px; padding-right: ") + pad("WebFillerPaddingRight") +
                     QStringLiteral("px; padding-top: ") + pad("WebFillerPaddingTop") +
                     QStringLiteral("px; padding-bottom: ") + pad("WebFillerPaddingBottom") + QStringLiteral("px;}"));
  } else {
    QString declarations;
    // The value 19 leaves the background colour out of the rule altogether.
    if (b.Int(QStringLiteral("BodyBackgroundColor")) != 19) {
      declarations = QStringLiteral("background-color: ") + b.Colour(QStringLiteral("BodyBackgroundColor")) +
                     QLatin1Char(';');
    }
    const QString image = b.Text(QStringLiteral("BackImage")).trimmed();
    if (!image.isEmpty()) declarations += QStringLiteral(" background-image: url(") + image + QStringLiteral(");");
    // With neither a colour nor an image, body stays empty, and so does the rule stored for it
    // below.
    if (!declarations.isEmpty()) body = QStringLiteral("body {") + declarations + QLatin1Char('}');
  }
  rules.insert(QStringLiteral("body"), body);
  // StyleSheet repeats this test to decide whether to ask for .header; the two have to stay alike.
  if (style != 0 && b.Text(QStringLiteral("WebUseBGImage")) == QLatin1String("Y")) {
    rules.insert(QStringLiteral(".header"), QStringLiteral(".header {background-image: url(") + p + QStringLiteral("header") +
                                                n + QStringLiteral(".gif); height: 29px; background-repeat: repeat-x;}"));
  }
}

}  // namespace

// The one set of rules that BuildStyleRules fills and StyleSheet reads, made on first use. The
// reference is not const, so a caller can also change rules after a build.
StyleRules& styleRules() {
  static StyleRules rules;
  return rules;
}

// Scales by 1.25, raises anything lower to 9, then adds 1, so the result is never below 10px. 12
// points give 15 and then 16px; 4 points give 5, which is raised to 9 and comes out as 10px.
QString FontSizeToPixels(int points) {
  qint64 n = core::RoundHalfEven(points * 1.25);
  if (n <= 9) n = 9;
  return QString::number(n + 1) + QStringLiteral("px");
}

// Rebuilds the shared rules from the current record, or leaves them as they stand when nothing
// they were made from has changed.
void BuildStyleRules() {
  const pool::State& pool = pool::state();
  // The rules are made from the report members the build reads, the entry page's image path
  // and its input shading alone: a page whose are the same as the last build's keeps its
  // rules. Those members hold the same values, so a build would read the same ones again.
  struct Inputs {
    std::vector<std::pair<int, int>> Read;  // place and length of each member read
    QByteArray Stored;                      // their bytes then, one after another
    QString ImagePath;
    bool Shaded = false;
  };
  static std::optional<Inputs> built;
  const QString imagePath = ThemeImagePath();
  const bool shaded = webEntry().ShadedInputs;
  const QByteArray& image = pool.Report.Image();
  // Placed before the early return so that the row count starts again at zero even when the rules
  // are kept.
  state().RowCount = 0;
  if (built && built->ImagePath == imagePath && built->Shaded == shaded) {
    const char* stored = built->Stored.constData();
    bool same = true;
    // Stored holds the members back to back in the order of Read. With Read as (40,2) and (96,4),
    // stored bytes 0 to 1 are compared with image bytes 40 to 41, then 2 to 5 with 96 to 99.
    for (const auto& [at, length] : built->Read) {
      same = std::memcmp(image.constData() + at, stored, static_cast<size_t>(length)) == 0;
      if (!same) break;
      stored += length;
    }
    if (same) return;
  }
  // Forgotten before the work starts, so a build that ends early by an exception can't pass for a
  // finished one on the next call.
  built.reset();
  Inputs now{{}, {}, imagePath, shaded};
  // The builder writes into now.Read while the rules are made, so now must stay in place until the
  // last read is done.
  const RuleBuilder b(pool, now.Read);
  // Both settings must be nonzero: a style without a theme colour still uses the report's own
  // colours.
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
  rules.reserve(64);
  BuildTextRules(b, rules, titleBackground);
  BuildInputAndMenuRules(b, rules, border, menuHover);
  BuildRowRules(b, rules);
  rules.insert(QStringLiteral(".datatable"), QStringLiteral(".datatable {BACKGROUND-COLOR: ") +
                                                 b.Colour(QStringLiteral("BorderBackgroundColor")) + QStringLiteral(";}"));
  BuildPageRules(b, rules);
  // Replacing the whole map also drops rules that only the former style had, such as .flex, and
  // gives the map new data, by which StyleSheet notices the build.
  styleRules().Rules = std::move(rules);
  // Summed first so that the stored bytes need only one allocation.
  qsizetype length = 0;
  for (const auto& read : now.Read) length += read.second;
  now.Stored.reserve(length);
  // Copies in the order of Read, which the comparison at the next call relies on.
  for (const auto& [at, size] : now.Read) now.Stored.append(image.constData() + at, size);
  built = std::move(now);
}

// Gives the rules one per entry in a fixed order. The message and error rules come first for the
// contest server; the rules for style 2 and the header come last.
QStringList StyleSheet(bool contestServer) {
  // This is also the order in the finished sheet. In CSS the later of two equally specific rules
  // wins, so moving an entry can change how a page looks.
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
    // Sharing the map's data costs no deep copy, and it makes Qt detach the live map when a rule
    // is changed in place, so such a change is noticed too.
    QHash<QString, QString> From;
    bool ContestServer, Header;
    int Style;
    QStringList Sheet;
  };
  // Holds only the latest sheet, so a call with a different contestServer value makes the sheet
  // again.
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
  // BuildPageRules makes these five under the same condition, so they are asked for only when they
  // were built.
  if (style == 2) {
    for (const char* selector : {".flex", ".flexright", ".flextop", ".filler", ".fillerpaddingstyle"}) add(selector);
  }
  if (header) add(".header");
  made = Made{built.Rules, contestServer, header, style, sheet};
  return sheet;
}

}  // namespace reports
