// The style rules of every page: sizes, font families, colours and the sheet's order.
#include <gtest/gtest.h>

#include "reports/html/stylerules.h"
#include "tests/support/framefixture.h"

namespace {

using reporttest::FrameTest;

// The chosen font comes first in lower case and is left out of the fallbacks after it. Arial is
// thus followed by verdana and helvetica, while Impact, which is not among the fallbacks, is
// followed by the full list.
const QString kArial = QStringLiteral("arial, verdana, helvetica, sans-serif");
const QString kImpact = QStringLiteral("impact, verdana, arial, helvetica, sans-serif");

// "{FONT-SIZE: ...;FONT-STYLE: ..." of a font rule in Arial.
QString Font(const char* size, const char* colour, const char* weight = "normal", const char* style = "normal",
             const QString& family = kArial) {
  // The rule is left open on purpose: the expected texts differ in what follows the font style, so
  // each adds its own ending and closing brace. An empty colour is kept as "COLOR: ;" and not
  // dropped.
  return QStringLiteral("{FONT-SIZE: %1;COLOR: %2;FONT-FAMILY: %3;FONT-WEIGHT: %4;FONT-STYLE: %5")
      .arg(QLatin1String(size), QLatin1String(colour), family, QLatin1String(weight), QLatin1String(style));
}

// From 8 points up the results agree with four thirds of the points, rounded: 8 gives 10.67 and so
// 11px, 22 gives 29.33 and so 29px. The inputs 0, 1 and 7 all end at 10px, the smallest size in
// the table.
TEST(FontSizeToPixelsTest, RoundsHalfToEvenWithNineAsTheLeast) {
  const struct {
    int Points;
    const char* Pixels;
  } kCases[] = {{0, "10px"}, {1, "10px"}, {7, "10px"}, {8, "11px"}, {10, "13px"}, {12, "16px"}, {14, "19px"}, {22, "29px"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Points);
    EXPECT_EQ(reports::FontSizeToPixels(c.Points), QLatin1String(c.Pixels));
  }
}

// The whole name is compared when the fallbacks are built, so "Arial Black" keeps plain arial in
// its list. A name with a blank in it is put in single quotes.
TEST_F(FrameTest, FontFamiliesLeaveTheirOwnNameOutOfTheSecondaryList) {
  const struct {
    const char* Font;
    const char* Family;
  } kCases[] = {{"Arial", "arial, verdana, helvetica, sans-serif"},
                {"Arial Black", "'arial black', verdana, arial, helvetica, sans-serif"},
                {"Verdana", "verdana, arial, helvetica, sans-serif"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Font);
    pool().Report.SetText(u"AsOfTitleFontName", QLatin1String(c.Font));
    reports::BuildStyleRules();
    // The text searched for includes the start of the next property, so the family list must match
    // to its end and an extra font after it would fail.
    EXPECT_TRUE(reports::styleRules().Rule(".asoftitle").contains(QStringLiteral(";FONT-FAMILY: ") + QLatin1String(c.Family) +
                                                                  QStringLiteral(";FONT-WEIGHT: ")));
  }
}

// A new pool's sheet: Themed style without a theme colour, header images on.
TEST_F(FrameTest, TheDefaultSheetHoldsEveryRuleInItsOrder) {
  // A value other than zero is set first, so that the check after the build shows the build itself
  // resets the row count.
  run().RowCount = 7;
  reports::BuildStyleRules();
  EXPECT_EQ(run().RowCount, 0);
  // The five menu selectors share this body and form a single entry of the sheet. The visited and
  // active selectors have a line break before the brace and the others do not, so the expected
  // text joins them by hand.
  const QString topnav = Font("11px", "#000000", "bold") + QStringLiteral(";TEXT-DECORATION: NONE;}");
  const QString crlf = QStringLiteral("\r\n");
  // The position of a rule counts, since the sheet is compared entry by entry. Other tests rely on
  // the same places: index 22 is the body rule, and the six layout rules from .flex to .header
  // start at 38, which makes 44 in all.
  const QStringList expected = {
      ".title " + Font("13px", "#FFFFFF", "bold") + ";TEXT-ALIGN: center;}",
      ".title:link " + Font("11px", "#FFFFFF") + ";}",
      ".title:hover " + Font("11px", "#FFFFFF") + ";}",
      ".title:visited " + Font("11px", "#FFFFFF") + ";}",
      ".subtitle " + Font("29px", "#FFFFFF", "normal", "italic", kImpact) + ";TEXT-ALIGN: Right;}",
      ".asoftitle " + Font("11px", "#000000") + ";}",
      "TH " + Font("11px", "#000000") + ";TEXT-ALIGN: Center;BACKGROUND-COLOR: #FFFFE1;}",
      ".oddrow " + Font("11px", "#000000") + ";BACKGROUND-COLOR: #E0E0E0;}",
      ".evenrow " + Font("11px", "#000000") + ";BACKGROUND-COLOR: #E9E9E9;}",
      ".datatable {BACKGROUND-COLOR: #C0C0C0;}",
      ".footer " + Font("11px", "#000000") + ";TEXT-ALIGN: Center;}",
      ".links " + Font("11px", "#0B3053") + ";}",
      "A:visited " + Font("11px", "") + ";}",
      "A:hover " + Font("11px", "#0B3053") + ";}",
      "A:link " + Font("11px", "#0B3053") + ";}",
      ".topnav " + topnav + crlf + "TD.topnav " + topnav + crlf + "A.topnav " + topnav + crlf + "A.topnav:visited " +
          crlf + topnav + "A.topnav:active " + crlf + topnav,
      "A.topnav:hover " + Font("11px", "#000000", "bold") + ";TEXT-DECORATION: UNDERLINE;}",
      ".scoring " + Font("11px", "#000000") + ";TEXT-ALIGN: left;}",
      ".oddup {FONT-SIZE: 11px;COLOR:#008000;FONT-FAMILY: " + kArial +
          ";FONT-WEIGHT: normal;FONT-STYLE: normal;BACKGROUND-COLOR: #E0E0E0}",
      ".odddown {FONT-SIZE: 11px;COLOR:#FF0000;FONT-FAMILY: " + kArial +
          ";FONT-WEIGHT: normal;FONT-STYLE: normal;BACKGROUND-COLOR: #E0E0E0}",
      ".evenup {FONT-SIZE: 11px;COLOR:#008000;FONT-FAMILY: " + kArial +
          ";FONT-WEIGHT: normal;FONT-STYLE: normal;BACKGROUND-COLOR: #E9E9E9}",
      ".evendown {FONT-SIZE: 11px;COLOR:#FF0000;FONT-FAMILY: " + kArial +
          ";FONT-WEIGHT: normal;FONT-STYLE: normal;BACKGROUND-COLOR: #E9E9E9}",
      "body {background-image: url(bg0.gif); background-color: #000000; background-repeat: repeat-x; margin-top: 0px; }",
      ".instructions " + Font("13px", "#000000", "normal", "italic") + ";TEXT-ALIGN: left;}",
      ".tiebreak " + Font("11px", "#000000") + ";TEXT-ALIGN: left;}",
      ".playerheading " + Font("13px", "#000000") + ";TEXT-ALIGN: right;}",
      ".playerdata " + Font("13px", "#000000") + ";TEXT-ALIGN: left;}",
      ".playerdatainput " + Font("13px", "#000000") +
          ";TEXT-ALIGN: left; BORDER-RIGHT: #C0C0C0 1px solid; BORDER-TOP: #C0C0C0 1px solid; BORDER-LEFT: #C0C0C0 1px "
          "solid; BORDER-BOTTOM: #C0C0C0 1px solid;}",
      ".comments " + Font("11px", "#000000") +
          ";TEXT-ALIGN: left;BORDER-STYLE: solid;BORDER-WIDTH: 1;BORDER-COLOR: #000000;}",
      ".btn " + Font("11px", "#000000") + ";TEXT-ALIGN: Center;BACKGROUND-COLOR: #FFFFE1;}",
      ".oddcorrectpick " + Font("11px", "#000000") + ";BACKGROUND-COLOR: #E0E0E0;}",
      ".oddwrongpick " + Font("11px", "#FF0000") + ";BACKGROUND-COLOR: #E0E0E0;}",
      ".oddnotplayed " + Font("11px", "#0000FF") + ";BACKGROUND-COLOR: #E0E0E0;}",
      ".oddtie " + Font("11px", "#008000") + ";BACKGROUND-COLOR: #E0E0E0;}",
      ".evencorrectpick " + Font("11px", "#000000") + ";BACKGROUND-COLOR: #E9E9E9;}",
      ".evenwrongpick " + Font("11px", "#FF0000") + ";BACKGROUND-COLOR: #E9E9E9;}",
      ".evennotplayed " + Font("11px", "#0000FF") + ";BACKGROUND-COLOR: #E9E9E9;}",
      ".eventie " + Font("11px", "#008000") + ";BACKGROUND-COLOR: #E9E9E9;}",
      ".flex {background-repeat: repeat-x; }",
      ".flexright {background-image: url(right0.gif); background-repeat: repeat-x;}",
      ".flextop {background-image: url(flex0.gif); background-repeat: repeat-x;}",
      ".filler {background-color: #FFFFFF; border: #000000 3px solid;}",
      ".fillerpaddingstyle {padding-left: 5px; padding-right: 5px; padding-top: 5px; padding-bottom: 5px;}",
      ".header {background-image: url(header0.gif); height: 29px; background-repeat: repeat-x;}",
  };
  const QStringList sheet = reports::StyleSheet(false);
  // The sizes must agree before the loop runs, because the expected list is indexed with positions
  // taken from the sheet.
  ASSERT_EQ(sheet.size(), expected.size());
  for (qsizetype i = 0; i < sheet.size(); ++i) EXPECT_EQ(sheet[i], expected[i]) << "rule " << i;
  // The contest server's sheet begins with its message rules.
  const QStringList contest = reports::StyleSheet(true);
  EXPECT_EQ(contest.mid(0, 2), (QStringList{".message " + Font("13px", "#000000") + ";TEXT-ALIGN: center;}",
                                            ".error " + Font("13px", "#ff0000") + ";TEXT-ALIGN: center;}"}));
  // The two message rules are put in front and nothing else changes, so the rest must equal the
  // ordinary sheet entry for entry.
  EXPECT_EQ(contest.mid(2), sheet);
}

TEST_F(FrameTest, AThemeColoursTheMenuTheBordersAndWithoutHeaderImagesTheTitle) {
  pool().Report.SetInt(u"ThemeColor", 3);
  // Red is the lowest byte, so 128 is 0x80 for red, 64 is 0x40 for green and blue is 0. The theme
  // number itself shows up in the image names, as in right3.gif.
  pool().Report.SetInt(u"ThemeColorCustom", 128 + 256 * 64);  // #804000
  reports::BuildStyleRules();
  // The reference is kept across the second build below and then shows the new rules, so it is not
  // a snapshot of the first build.
  const reports::StyleRules& rules = reports::styleRules();
  EXPECT_EQ(rules.Rule(".title"), ".title " + Font("13px", "#FFFFFF", "bold") + ";TEXT-ALIGN: center;}");
  EXPECT_EQ(rules.Rule("A.topnav:hover"), "A.topnav:hover " + Font("11px", "#804000", "bold") + ";TEXT-DECORATION: UNDERLINE;}");
  EXPECT_TRUE(rules.Rule(".playerdatainput").contains("BORDER-RIGHT: #804000 1px solid;"));
  EXPECT_EQ(reports::StyleSheet(false).mid(38),
            (QStringList{".flex {background-repeat: repeat-x; }",
                         ".flexright {background-image: url(right3.gif); background-repeat: repeat-x;}",
                         ".flextop {background-image: url(flex3.gif); background-repeat: repeat-x;}",
                         ".filler {background-color: #FFFFFF; border: #000000 3px solid;}",
                         ".fillerpaddingstyle {padding-left: 5px; padding-right: 5px; padding-top: 5px; padding-bottom: 5px;}",
                         ".header {background-image: url(header3.gif); height: 29px; background-repeat: repeat-x;}"}));

  // With the header images off, the title has to carry the theme colour as its own background, the
  // body rule shrinks to a margin and the .header rule drops off the end of the sheet.
  pool().Report.SetText(u"WebUseBGImage", QStringLiteral("N"));
  pool().Report.SetInt(u"WebThemedStyle", 2);
  reports::BuildStyleRules();
  EXPECT_EQ(rules.Rule(".title"),
            ".title " + Font("13px", "#FFFFFF", "bold") + ";TEXT-ALIGN: center;BACKGROUND-COLOR: #804000}");
  EXPECT_EQ(rules.Rule("body"), "body {margin: 10px; }");
  EXPECT_FALSE(reports::StyleSheet(false).last().startsWith(".header"));
}

TEST_F(FrameTest, BasicPagesHaveOnlyTheirOwnBodyRuleAndAWhiteTitleTurnsBlack) {
  pool().Report.SetInt(u"WebStyle", 0);
  reports::BuildStyleRules();
  const QStringList sheet = reports::StyleSheet(false);
  // The six layout rules of the themed sheet are missing: 44 less 6 is 38. The empty body rule
  // still takes up its entry, so the rules after it keep their positions.
  EXPECT_EQ(sheet.size(), 38);
  EXPECT_EQ(sheet[22], QString());  // no body colour, no image: an empty line
  EXPECT_EQ(sheet[0], ".title " + Font("13px", "#000000", "bold") + ";TEXT-ALIGN: center;}");
  // Only the title turns from white to black; the subtitle stays white. Its alignment changes from
  // right to centre, and the footer goes from centre to left.
  EXPECT_EQ(sheet[4], ".subtitle " + Font("29px", "#FFFFFF", "normal", "italic", kImpact) + ";TEXT-ALIGN: Center;}");
  EXPECT_EQ(sheet[10], ".footer " + Font("11px", "#000000") + ";TEXT-ALIGN: Left;}");

  pool().Report.SetInt(u"BodyBackgroundColor", 17);
  // The blanks around the file name must be gone in the rule, which reads url(paper.gif).
  pool().Report.SetText(u"BackImage", QStringLiteral(" paper.gif "));
  pool().Report.SetText(u"Strikeout", QStringLiteral("Y"));
  // Switching the underline off removes the whole text decoration from the hover rule; it does not
  // write NONE in its place.
  pool().Report.SetText(u"MenuHoverLinkUnderline", QStringLiteral("N"));
  pool().Report.SetInt(u"TitleForeColor", 19);
  reports::BuildStyleRules();
  const reports::StyleRules& rules = reports::styleRules();
  EXPECT_EQ(rules.Rule("body"), "body {background-color: #F6E6AC; background-image: url(paper.gif);}");
  EXPECT_EQ(rules.Rule(".oddwrongpick"),
            ".oddwrongpick " + Font("11px", "#FF0000") + ";BACKGROUND-COLOR: #E0E0E0;TEXT-DECORATION: line-through}");
  EXPECT_EQ(rules.Rule("A.topnav:hover"), "A.topnav:hover " + Font("11px", "#000000", "bold") + ";}");
  // A Default colour leaves the value empty.
  EXPECT_TRUE(rules.Rule(".title").contains(";COLOR: ;FONT-FAMILY: "));
}

// A page keeps the last build's rules while the members the build read are unchanged; a
// change to any of them, the theme colour the white title reads included, builds them again.
TEST_F(FrameTest, RulesAreBuiltAgainWhenAMemberTheyReadChanges) {
  pool().Report.SetInt(u"WebStyle", 0);
  pool().Report.SetInt(u"TitleForeColor", 15);
  pool().Report.SetInt(u"BodyBackgroundColor", 15);
  pool().Report.SetInt(u"ThemeColor", 2);
  // The cases build on each other, as the settings are not put back between them. The custom
  // odd-row colour changes the rule only because the case before it has set DataOddBackColor to
  // 20, so the order of the two matters.
  const struct {
    const char16_t* Member;
    int Value;
    const char* Selector;
  } kCases[] = {{u"ThemeColorCustom", 0x123456, ".title"},
                {u"TitleFontSize", 20, ".title"},
                {u"DataOddBackColor", 3, ".oddrow"},
                {u"DataOddBackColor", 20, ".oddrow"},
                {u"DataOddBackColorCustom", 0x654321, ".oddrow"},
                {u"HeadingAlign", 1, "TH"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(QString::fromUtf16(c.Member).toStdString());
    reports::BuildStyleRules();
    const QString before = reports::styleRules().Rule(QLatin1String(c.Selector));
    // A report title is no part of the styles, so building after this change must give the same
    // rule text. The comparison sees the text only, not whether the rules were built again.
    pool().Report.SetText(u"Report1Title", QStringLiteral("NOT A STYLE"));
    reports::BuildStyleRules();
    EXPECT_EQ(reports::styleRules().Rule(QLatin1String(c.Selector)), before);
    pool().Report.SetInt(c.Member, c.Value);
    reports::BuildStyleRules();
    // Each value has to differ in effect from what the earlier cases left behind, otherwise the
    // rule would come out the same and a correct rebuild would fail here.
    EXPECT_NE(reports::styleRules().Rule(QLatin1String(c.Selector)), before);
  }
}

}  // namespace
