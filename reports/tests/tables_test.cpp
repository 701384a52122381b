// The lookups every writer uses: the catalogue, the colour tables and theme colours, the
// row attributes and the text of a pool text on a page.
#include <gtest/gtest.h>

#include "reports/html/colors.h"
#include "reports/html/texttohtml.h"
#include "reports/run/catalogue.h"
#include "reports/run/rows.h"
#include "reports/writers/tablereport.h"
#include "tests/support/reportfixture.h"

namespace {

using reporttest::ReportTest;

// Looks up catalogue entries, colours, row attributes, column layouts and page texts, and compares
// the results with literals or with a second way of reading the same data. The plain tests hand
// the lookup its input as arguments or in a local record. The fixture tests write settings into
// pool().Report first and then call, so a changed setting has to show in the next lookup. Row
// classes and widths also depend on the run() state, which makes the order of NextRowClass and
// FirstRowWidth matter.
TEST(Catalogue, CodesKindsNumbersAndTitlesFindTheirReport) {
  struct Case {
    const char* code;
    const char* kind;
    int number;
    const char* title;
  } const kCases[] = {
      {"ST", "C", 2, "CURRENT STANDINGS"},   {"ST", "P", 3, "PROJECTED STANDINGS"},
      {"ST", "S", 17, "SEASON STANDINGS"},   {"ST", "X", 4, "CONFIGURABLE STANDINGS"},
      {"ST", "", 4, "CONFIGURABLE STANDINGS"}, {"PS", "", 1, "TOURNAMENT PICK SHEET"},
      {"BF", "", 13, "PLAYER SCENARIOS"},    {"RP", "", 99, "REPORT PACKAGE"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.code) + c.kind);
    const reports::CatalogueEntry* e = reports::FindReport(QString::fromLatin1(c.code), QString::fromLatin1(c.kind));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Number, c.number);
    EXPECT_EQ(e->TitleMember(), QStringLiteral("Report%1Title").arg(c.number));
    EXPECT_EQ(reports::FindReportByTitle(QString::fromLatin1(c.title).toLower() + " "), reports::FindReportNumber(c.number));
  }
  EXPECT_EQ(reports::FindReport(QStringLiteral("ZZ")), nullptr);
  EXPECT_EQ(reports::FindReport(QStringLiteral("TE"))->Number, 0);
  EXPECT_EQ(reports::FindReport(QStringLiteral("RP"))->exportObject(), QString());
}

TEST_F(ReportTest, DefaultTitlesMatchTheNewPoolsTitleMembers) {
  for (const reports::CatalogueEntry& e : reports::ReportCatalogue()) {
    // Number 0, which TE has, stands outside the numbered title members, so such entries are
    // skipped here.
    if (e.Number == 0) continue;
    SCOPED_TRACE(e.Number);
    EXPECT_EQ(reports::StoredReportTitle(pool(), e), QString::fromLatin1(e.DefaultTitle));
    EXPECT_EQ(reports::PageBaseName(pool(), e), QString::fromLatin1(e.PageFileDefault));
  }
}

TEST_F(ReportTest, ColourLookupsCoverEveryChoice) {
  // The index is the colour choice. Choice 19 is a real choice whose page value is the empty
  // string, so a caller has to cope with having no colour text.
  const char* const kHtml[] = {"#00FFFF", "#000000", "#0000FF", "#660033", "#FF00FF", "#008000", "#808080",
                               "#00FF00", "#800000", "#000080", "#808000", "#800080", "#FF0000", "#C0C0C0",
                               "#008080", "#FFFFFF", "#FFFF00", "#F6E6AC", "#F2F2DB", ""};
  // Paper colours are integers with red in the lowest byte: choice 12 is #FF0000 and 255, choice 2
  // is #0000FF and 16711680. The two tables are not conversions of each other. Choice 8 is #800000
  // on a page, which would be 128, yet paper has 64, so a change to one table must not be derived
  // from the other.
  const qint32 kPaper[] = {16776960, 0,        16711680, 4210816,  16711935, 32768,    8421504,
                           65280,    64,       8388608,  32896,    4194368,  255,      12632256,
                           8421376,  16777215, 65535,    8438015,  12640511, 0};
  // The custom colour 123 is passed along with each listed choice and must not show up in any
  // result; only choice 20 below takes it.
  for (int choice = 0; choice <= 19; ++choice) {
    SCOPED_TRACE(choice);
    EXPECT_EQ(reports::HtmlColorValue(pool(), choice, 123), QString::fromLatin1(kHtml[choice]));
    EXPECT_EQ(reports::PaperColorValue(pool(), choice, 123), kPaper[choice]);
  }
  // Choice 20 returns the custom colour. 255 has only its lowest byte set, which is red, so the
  // page text is #FF0000 while paper gets the number unchanged.
  EXPECT_EQ(reports::HtmlColorValue(pool(), 20, 255), QStringLiteral("#FF0000"));
  EXPECT_EQ(reports::PaperColorValue(pool(), 20, 255), 255);
}

TEST_F(ReportTest, WhiteTitleTestDrawsWhiteOnWhiteInTheThemeColour) {
  pool::ReportRecord& r = pool().Report;
  // On a page, white gives way only when the background is white (15) or the default (19) and
  // WebStyle is 0. It then becomes the theme colour, or black when ThemeColor is 0. In these cases
  // paper follows the theme alone: the blue background still gives 0x563412.
  struct Case {
    const char* name;
    int background;
    int webStyle;
    int theme;
    const char* html;
    qint32 paper;
  } const kCases[] = {
      {"default background, basic, no theme", 19, 0, 0, "#000000", 0},
      {"white background, basic, theme", 15, 0, 3, "#123456", 0x563412},
      {"blue background keeps white on a page", 2, 0, 3, "#FFFFFF", 0x563412},
      {"enhanced style keeps white on a page", 19, 1, 0, "#FFFFFF", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    r.SetInt(u"BodyBackgroundColor", c.background);
    r.SetInt(u"WebStyle", c.webStyle);
    r.SetInt(u"ThemeColor", c.theme);
    // The low byte 0x12 is red, then 0x34 green and 0x56 blue, so the page shows #123456 for the
    // same number. The value is set in each case, which proves that it stays out of the result
    // while ThemeColor is 0.
    r.SetInt(u"ThemeColorCustom", 0x563412);
    EXPECT_EQ(reports::HtmlColorValue(pool(), 15, 0, -1), QString::fromLatin1(c.html));
    EXPECT_EQ(reports::PaperColorValue(pool(), 15, 0, -1), c.paper);
    // Only the white title is tested.
    EXPECT_EQ(reports::HtmlColorValue(pool(), 12, 0, -1), QStringLiteral("#FF0000"));
    // The empty choice stays empty under the title test too, even when the background would turn
    // white into another colour.
    EXPECT_EQ(reports::HtmlColorValue(pool(), 19, 0, -1), QString());
    EXPECT_EQ(reports::PaperColorValue(pool(), 19, 0, -1), 0);
  }
}

TEST(ThemeColors, ByThemeAndColourSet) {
  // Packs red into the lowest byte, as the paper colours do: rgb(17, 32, 69) is 17 + 8192 +
  // 4521984 = 4530193.
  const auto rgb = [](int red, int green, int blue) { return red + 256 * green + 65536 * blue; };
  // The index is the theme. Theme 6 hands back the custom colour passed in, here 4242, and 7 lies
  // past the known themes and gives 0.
  const qint32 kPlain[] = {12632256, rgb(17, 32, 69), rgb(202, 101, 0), rgb(128, 64, 0), rgb(39, 66, 0),
                           rgb(0, 100, 192), 4242, 0};
  const qint32 kThemed[] = {12632256, rgb(1, 95, 146), rgb(249, 116, 5), rgb(96, 47, 6), rgb(138, 202, 46),
                            rgb(2, 175, 254), 4242, 0};
  for (int theme = 0; theme <= 7; ++theme) {
    SCOPED_TRACE(theme);
    // Colour sets 0 and 1 share the plain table and set 2 has its own. For set 2 a last argument
    // of "Y" gives 0 whatever the theme, so even theme 6 loses its custom colour.
    EXPECT_EQ(reports::ThemeColorValue(theme, 4242, 0, QStringLiteral("N")), kPlain[theme]);
    EXPECT_EQ(reports::ThemeColorValue(theme, 4242, 1, QStringLiteral("N")), kPlain[theme]);
    EXPECT_EQ(reports::ThemeColorValue(theme, 4242, 2, QStringLiteral("N")), kThemed[theme]);
    EXPECT_EQ(reports::ThemeColorValue(theme, 4242, 2, QStringLiteral("Y")), 0);
  }
}

TEST_F(ReportTest, RowAttributesByClassHoverElementAndParity) {
  pool::ReportRecord& r = pool().Report;
  // These choices lead to the texts below: 16 is #FFFF00, 13 is #C0C0C0, and 20 takes the custom
  // 0x00FF00, which reads the same in either byte order.
  r.SetInt(u"HoverForeColor", 16);
  r.SetInt(u"DataOddBackColor", 13);
  r.SetInt(u"DataEvenBackColor", 20);
  r.SetInt(u"DataEvenBackColorCustom", 0x00FF00);
  // Leaving the row has to put back its own background, so the mouse-out part differs between odd
  // and even rows while the mouse-over part is shared.
  const QString hoverOdd = QStringLiteral(
      "onMouseover=\"this.style.backgroundColor='#FFFF00';\" onMouseout=\"this.style.backgroundColor='#C0C0C0';\"");
  const QString hoverEven = QStringLiteral(
      "onMouseover=\"this.style.backgroundColor='#FFFF00';\" onMouseout=\"this.style.backgroundColor='#00FF00';\"");
  // With Class 1 the class goes on the tr and cells get nothing; with 0 it goes on the td and rows
  // carry at most the hover; with 2 neither has a class. Hover code appears on tr only, whatever
  // UseHover says for a td.
  struct Case {
    int classOn;
    const char* hover;
    const char* element;
    const char* rowClass;
    QString expected;
  } const kCases[] = {
      {1, "Y", "tr", "oddrow", QStringLiteral("class=\"oddrow\" ") + hoverOdd},
      {1, "Y", "tr", "evenrow", QStringLiteral("class=\"evenrow\" ") + hoverEven},
      {1, "N", "tr", "oddrow", QStringLiteral("class=\"oddrow\"")},
      {1, "Y", "td", "odd", QString()},
      {0, "Y", "tr", "evenrow", hoverEven},
      {0, "N", "td", "even", QStringLiteral("class=\"even\"")},
      {0, "Y", "td", "odd", QStringLiteral("class=\"odd\"")},
      {2, "N", "tr", "oddrow", QString()},
      {2, "N", "td", "odd", QString()},
      {2, "Y", "tr", "oddrow", hoverOdd},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(QStringLiteral("Class %1 UseHover %2 %3 %4").arg(c.classOn).arg(c.hover, c.element, c.rowClass).toStdString());
    r.SetInt(u"Class", c.classOn);
    r.SetText(u"UseHover", QString::fromLatin1(c.hover));
    EXPECT_EQ(reports::RowAttributes(QString::fromLatin1(c.element), QString::fromLatin1(c.rowClass), false), c.expected);
  }
  r.SetInt(u"Class", 1);
  r.SetText(u"UseHover", QStringLiteral("Y"));
  // The last argument suppresses the hover code although UseHover is "Y"; the class stays.
  EXPECT_EQ(reports::RowAttributes(QStringLiteral("tr"), QStringLiteral("oddrow"), true), QStringLiteral("class=\"oddrow\""));
}

TEST_F(ReportTest, RowClassesAlternateAndOnlyTheFirstRowCarriesWidths) {
  // The flag is set by hand before each call, so the test shows which class it selects without
  // relying on how it changes between rows.
  run().OddRow = true;
  reports::NextRowClass();
  EXPECT_EQ(run().RowClass, QStringLiteral("oddrow"));
  EXPECT_EQ(run().CellClass, QStringLiteral("odd"));
  // Valid only after NextRowClass has counted the row: at the first row the width is trimmed and
  // gets its percent sign, and once RowCount is 2 the result is empty.
  EXPECT_EQ(reports::FirstRowWidth(QStringLiteral(" 25 ")), QStringLiteral(" width=\"25%\""));
  run().OddRow = false;
  reports::NextRowClass();
  EXPECT_EQ(run().RowClass, QStringLiteral("evenrow"));
  EXPECT_EQ(run().CellClass, QStringLiteral("even"));
  EXPECT_EQ(run().RowCount, 2);
  EXPECT_EQ(reports::FirstRowWidth(QStringLiteral("25")), QString());
}

// A layout reads each column as the by-name readers do, and a layout made after the
// settings changed shows the change (layouts made from the same settings share their columns).
TEST(ColumnLayoutTest, ColumnsAreReadAsTheirMembersHoldThem) {
  pool::ReportRecord report;
  const struct {
    int Number, Columns;
  } kCases[] = {{2, 32}, {4, 40}, {5, 7}, {8, 2}, {11, 7}, {99, 3}};
  // The odd entries check that alignment is trimmed but otherwise kept as typed: " Left" loses its
  // blank, while "Rights" and "L" stay. Qt counts U+0085 as white space too.
  const char* const kAligns[] = {"Left", "Center", "Right", " Left", "Rights", "L", " ", "\x85"};
  const auto expectRead = [&report](int number, int columns) {
    const QString stem = QStringLiteral("Report%1").arg(number);
    const reports::ColumnLayout layout(report, number, columns);
    for (int c = 1; c <= columns; ++c) {
      SCOPED_TRACE(c);
      EXPECT_EQ(layout.Position(c), report.Int(stem + QStringLiteral("Fields"), c));
      EXPECT_EQ(layout.Width(c), report.Int(stem + QStringLiteral("FieldWidth"), c));
      EXPECT_EQ(layout.Align(c), report.Text(stem + QStringLiteral("Align"), c).trimmed());
    }
    // ColumnAt is the inverse of Position. Scanning the columns downwards leaves the lowest one
    // when several share a position, and 0 when no column has it.
    for (int p = 1; p <= columns; ++p) {
      int lowest = 0;
      for (int c = columns; c >= 1; --c) {
        if (layout.Position(c) == p) lowest = c;
      }
      EXPECT_EQ(layout.ColumnAt(p), lowest) << p;
    }
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.Number);
    const QString stem = QStringLiteral("Report%1").arg(k.Number);
    for (int c = 1; c <= k.Columns; ++c) {
      // With 32 columns this spreads the positions without repeats: column 1 goes to 8, column 32
      // to 1. With 7 columns each lands on position 1, so ColumnAt(1) has to choose column 1 and
      // positions 2 to 7 are empty.
      report.SetInt(stem + QStringLiteral("Fields"), (c * 7) % k.Columns + 1, c);
      report.SetInt(stem + QStringLiteral("FieldWidth"), c * 3, c);
      report.SetText(stem + QStringLiteral("Align"), QString::fromLatin1(kAligns[c % std::size(kAligns)]), c);
    }
    expectRead(k.Number, k.Columns);
    // Position 0 takes column 1 out of the layout. In the 7-column reports ColumnAt(1) then moves
    // on to column 2. The earlier read came first on purpose, so that a stale shared layout would
    // be noticed.
    report.SetInt(stem + QStringLiteral("Fields"), 0, 1);
    report.SetInt(stem + QStringLiteral("FieldWidth"), 55, 2);
    report.SetText(stem + QStringLiteral("Align"), QStringLiteral("R"), 2);
    expectRead(k.Number, k.Columns);
    // The same settings read with one column fewer must not reuse the wider layout: for 32
    // columns, column 32 drops out and position 1 becomes empty.
    expectRead(k.Number, k.Columns - 1);
  }
}

TEST(TextToHtml, LineBreaksMarkedHtmlAndBlankTexts) {
  // Outside the markers each CR LF becomes a br and a lone line feed stays; inside them line
  // breaks pass unchanged and the markers vanish. Whether the text is blank is judged without the
  // markers, so an empty marked part also gives the non-breaking space.
  struct Case {
    const char* name;
    QString text;
    QString html;
  } const kCases[] = {
      {"two lines", QStringLiteral("one\r\ntwo"), QStringLiteral("one<br>two")},
      {"lone line feed stays", QStringLiteral("one\ntwo"), QStringLiteral("one\ntwo")},
      {"marked part in the middle",
       QStringLiteral("a\r\n<html><b>x</b>\r\ny</html>\r\nz"), QStringLiteral("a<br><b>x</b>\r\ny<br>z")},
      {"markers in any case", QStringLiteral("<HtMl>&<</HTML>"), QStringLiteral("&<")},
      {"open marker without a close runs to the end", QStringLiteral("a<HTML>b\r\nc"), QStringLiteral("ab\r\nc")},
      {"a marker inside the part goes", QStringLiteral("<HTML>x<html>y</HTML>"), QStringLiteral("xy")},
      {"two marked parts", QStringLiteral("<HTML>1</HTML>\r\n<HTML>2</HTML>"), QStringLiteral("1<br>2")},
      {"plain text is the manager's markup", QStringLiteral("<i>a</i> & b"), QStringLiteral("<i>a</i> & b")},
      {"blanks only", QStringLiteral("   "), QStringLiteral("&nbsp;")},
      {"empty", QString(), QStringLiteral("&nbsp;")},
      {"empty marked part", QStringLiteral("<HTML></HTML>"), QStringLiteral("&nbsp;")},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(reports::TextToHtml(c.text), c.html);
  }
}

}  // namespace
