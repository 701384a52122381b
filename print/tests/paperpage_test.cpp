// The paper page engine measured with fixed metrics: a line is 240 twips, a character 120.
#include <gtest/gtest.h>

#include <QImage>

#include "print/paperpage.h"
#include "print/state.h"
#include "print/tests/printfixture.h"
#include "tests/support/answerer.h"

namespace {

using platform::PageItem;
using platform::PageItemKind;

// Expected heights and positions are written as multiples of this, so they follow the metrics
// class instead of repeating its number.
constexpr double kPageLine = platform::FixedPageMetrics::kLine;

// Puts the page engine on a control with fixed metrics, so positions can be compared exactly. A
// test usually fills the run state and the report members, opens a document with Start, calls one
// engine method, then reads the last page's items or the shared print state. That state outlives a
// case, so most loops drop the document themselves.
class PaperPageTest : public printtest::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    // The base TearDown puts a null metrics pointer back, so the fixed metrics last for one test.
    vp().SetMetrics(std::make_unique<platform::FixedPageMetrics>());
    run().ReportCode = QStringLiteral("PL");
    run().ReportOrientation = QStringLiteral("P");
  }

  // ASSERT_TRUE in a void helper leaves only the helper: an unknown member name fails the test,
  // but the lines after the call still run.
  void SetReport(const char16_t* member, const QString& value) { ASSERT_TRUE(pool().Report.SetValue(member, value)); }

  // Report members that shape the document or its footer reserve have to be set before this call,
  // because they are read while the document opens.
  void Start() {
    engine().StartPaperReport();
    ASSERT_TRUE(vp().DocumentOpen());
  }
  // Needs an open document, as the pointer is not checked. The reference is into the page that is
  // last now, so fetch it again after a page break or KillDoc.
  const QVector<PageItem>& Items() { return vp().Document()->Pages.last().Items; }
  // Hides the base helper of the same name. The result is a copy in drawing order, so it stays
  // valid when more is drawn.
  QVector<PageItem> ItemsOf(PageItemKind kind) {
    QVector<PageItem> found;
    for (const PageItem& item : Items()) {
      if (item.Kind == kind) found << item;
    }
    return found;
  }
};

// Letter 15840 high, bottom margin 1440, footer 250 + 15 + one line.
constexpr double kBodyBottom = 15840 - 1440 - (250 + 15 + kPageLine);

// The row height is added to the line first, and the test for room looks at that new line. Landing
// exactly on the body bottom still fits. BF needs two lines more than PL: with a reach of -480 its
// new line is 12935, and four lines of 240 end exactly at 13895.
TEST_F(PaperPageTest, NextLineBreaksOnlyWhenTheLineWouldPassTheBodyBottom) {
  struct Case {
    const char* name;
    const char* code;
    double reach;  // the advanced line + 2 lines, against the body bottom
    bool breaks;
  };
  const Case kCases[] = {
      {"exactly at the bottom goes on", "PL", 0, false},
      {"one twip past breaks", "PL", 1, true},
      {"BF two lines above goes on", "BF", -2 * kPageLine, false},
      {"BF one twip later breaks", "BF", -2 * kPageLine + 1, true},
      {"BF breaks where PL goes on", "BF", 0, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    run().ReportCode = QString::fromLatin1(c.code);
    Start();
    EXPECT_EQ(engine().PaperBodyBottom(), kBodyBottom);
    const double rowHeight = 300;
    // Works backwards from the reach. With reach 0 the line is 13895 - 480 - 300 = 13115; adding
    // the row height gives 13415, and two more lines end at 13895, the body bottom.
    const double lineY = kBodyBottom + c.reach - 2 * kPageLine - rowHeight;
    engine().SetPaperLineY(lineY);
    engine().SetPaperRowHeight(rowHeight);
    engine().PaperNextLine();
    EXPECT_EQ(vp().PageCount(), c.breaks ? 2 : 1);
    if (c.breaks) {
      // The new page's heading placed the first line below itself.
      EXPECT_GT(print::state().PaperLineY, 1440 + 3 * kPageLine);
      EXPECT_FALSE(Items().isEmpty());
    } else {
      EXPECT_EQ(engine().PaperLastLineHeight(), kPageLine);
      // Going on to the next line also leaves the alignment at 6, the code that the word Left
      // selects.
      EXPECT_EQ(vp().TextAlign(), 6);
      EXPECT_EQ(print::state().PaperLineY, qint64(lineY + rowHeight));
      EXPECT_EQ(print::state().PaperLineBottom, qint64(lineY + rowHeight + 2 * kPageLine));
    }
    EXPECT_EQ(core::state().AbortRequested, QStringLiteral("N"));
    // Without this the next case would not start from a page count of one.
    vp().KillDoc();
  }
}

// Half to even takes 1000.5 down to 1000, where rounding half up would give 1001. The row height
// keeps its fraction; only the line position it is added to gets rounded.
TEST_F(PaperPageTest, TheLineStateIsRoundedHalfToEvenAtEachStep) {
  Start();
  engine().SetPaperLineY(1000.5);
  EXPECT_EQ(print::state().PaperLineY, 1000);
  engine().SetPaperRowHeight(1.5);
  engine().PaperNextLine();  // 1000 + 1.5 = 1001.5 -> 1002
  EXPECT_EQ(print::state().PaperLineY, 1002);
  EXPECT_EQ(engine().PaperRowHeight(), 1.5);
}

TEST_F(PaperPageTest, FooterReserveCountsTheRuleAndTheEliminatedLegend) {
  struct Case {
    const char* name;
    const char* code;
    const char* kind;
    const char* showEliminated;
    const char* line;
    // Adds 250, the legend at one and a half lines, 15 for the rule and one footer line, with the
    // legend and the rule counted only when they are shown. Current standings with both give 250 +
    // 360 + 15 + 240 = 865.
    double reserve;
  };
  const Case kCases[] = {
      {"plain report", "PL", "C", "Y", "Y", 250 + 15 + kPageLine},
      {"rule off", "PL", "C", "N", "N", 250 + kPageLine},
      {"current standings with the legend", "ST", "C", "Y", "Y", 250 + 1.5 * kPageLine + 15 + kPageLine},
      {"configurable standings with the legend", "ST", "A", "Y", "N", 250 + 1.5 * kPageLine + kPageLine},
      {"projected standings have no legend", "ST", "P", "Y", "Y", 250 + 15 + kPageLine},
      {"legend switched off", "ST", "C", "N", "Y", 250 + 15 + kPageLine},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    run().ReportCode = QString::fromLatin1(c.code);
    run().StandingsKind() = QString::fromLatin1(c.kind);
    // Asks for the legend, which takes effect only for ST with kind C or A; a plain report or
    // projected standings ignore a Y here.
    SetReport(u"Report2ShowEliminated", QString::fromLatin1(c.showEliminated));
    SetReport(u"LineOnOff", QString::fromLatin1(c.line));
    SetReport(u"FooterFontName", QStringLiteral("Arial"));
    Start();
    EXPECT_EQ(print::state().FooterReserve, c.reserve);
    // The footer font stays selected.
    EXPECT_EQ(vp().FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(vp().FontSize(), pool().Report.Int(u"FooterFontSize"));
    vp().KillDoc();
  }
}

// A font size of 0 makes the height calculation fail. The fallback of 720 twips is half an inch,
// and the failure costs the user one message box, not the report.
TEST_F(PaperPageTest, AFooterHeightErrorLeaves720AndTheRunGoesOn) {
  SetReport(u"FooterFontSize", QStringLiteral("0"));
  Start();
  EXPECT_EQ(print::state().FooterReserve, 720);
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("N"));
  ASSERT_EQ(testsupport::answerer().Boxes().size(), 1u);
  EXPECT_TRUE(testsupport::answerer().Showed(
      QStringLiteral("An error occurred trying to calculate the paper footer height.\n\nError: 380/")));
}

TEST_F(PaperPageTest, ACellWithPenWidthZeroHasNoBorderAndKeepsThePenStyle) {
  Start();
  vp().SetPenStyle(2);
  vp().SetPenWidth(0);
  engine().PrintTextCell(QStringLiteral("Cell"), 1000, 2000, 1500, 300, false, false, true, QString());
  // The last of the three flags is the one set here, and the rectangle comes back filled: the
  // shading is still drawn when the pen has no width.
  EXPECT_TRUE(ItemsOf(PageItemKind::Rectangle).size() == 1 && ItemsOf(PageItemKind::Rectangle)[0].Filled);
  EXPECT_EQ(ItemsOf(PageItemKind::Rectangle)[0].PenWidth, 0);
  EXPECT_EQ(vp().PenStyle(), 2);
  // Both indents have to be zero again after a cell, or its padding would shift whatever is
  // printed next.
  EXPECT_EQ(vp().IndentLeft(), 0);
  EXPECT_EQ(vp().IndentRight(), 0);
}

// Only the left codes 0, 3 and 6 get blanks in front of the text, four of them, to make room for a
// picture that really loaded. Padding moves left text to 1060 and right text to 1780, while
// centred text ignores it and starts at 1420.
TEST_F(PaperPageTest, CellPaddingAndPictureFollowTheAlignment) {
  testsupport::TempDir dir;
  const QString picture = dir.file(QStringLiteral("mover.png"));
  QImage image(16, 12, QImage::Format_RGB32);
  image.fill(Qt::green);
  ASSERT_TRUE(image.save(picture));
  SetReport(u"CellPadding", QStringLiteral("3"));  // 60 twips
  struct Case {
    const char* name;
    int align;
    bool picture;
    bool missing;
    const char* text;
    double textX;  // where the line starts
  };
  // A 1200-wide cell at x 1000: the box is the cell, the padding inside it; "Abc" is 360 wide.
  const Case kCases[] = {
      {"left code 6 with a picture", 6, true, false, "    Abc", 1060},
      {"left code 0 with a picture", 0, true, false, "    Abc", 1060},
      {"left code 3 with a missing picture", 3, true, true, "Abc", 1060},
      {"left without a picture", 6, false, false, "Abc", 1060},
      {"centre gets no indent or blanks", 7, true, false, "Abc", 1000 + (1200 - 360) / 2.0},
      {"right code 8 gets the right indent", 8, true, false, "Abc", 1000 + 1200 - 60 - 360},
      {"right code 2", 2, false, false, "Abc", 1000 + 1200 - 60 - 360},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Start();
    vp().SetTextAlign(c.align);
    // Three situations: an empty path for no picture, a name that was never written for a missing
    // one, and the saved image.
    const QString path = c.picture ? (c.missing ? dir.file(QStringLiteral("gone.png")) : picture) : QString();
    engine().PrintTextCell(QStringLiteral("Abc"), 1000, 2000, 1200, 240, false, false, false, path);
    const QVector<PageItem> texts = ItemsOf(PageItemKind::Text);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0].Text, QString::fromLatin1(c.text));
    EXPECT_EQ(texts[0].X, c.textX);
    const QVector<PageItem> borders = ItemsOf(PageItemKind::Rectangle);
    ASSERT_EQ(borders.size(), 1);
    EXPECT_EQ(borders[0].X2 - borders[0].X, 1200);
    const QVector<PageItem> pictures = ItemsOf(PageItemKind::Picture);
    EXPECT_EQ(pictures.size(), c.picture && !c.missing ? 1 : 0);
    if (!pictures.isEmpty()) {
      EXPECT_EQ(pictures[0].X, 1000);
      EXPECT_EQ(pictures[0].Y, 2000);
      // A pixel at 96 dots an inch is 1440 / 96 = 15 twips, so the 16-pixel image is 240 wide and
      // ends at 1240.
      EXPECT_EQ(pictures[0].X2, 1000 + 16 * 15);
    }
    EXPECT_EQ(vp().IndentLeft(), 0);
    EXPECT_EQ(vp().IndentRight(), 0);
    vp().KillDoc();
  }
}

// Blanks around the word are dropped but its case counts, so "center" and "RIGHT" match nothing.
TEST_F(PaperPageTest, AlignmentWordsAreComparedExactlyAfterTrimming) {
  struct Case {
    const char* word;
    int align;
  };
  const Case kCases[] = {{"Left", 6}, {" Center ", 7}, {"Right", 8}, {"center", 3}, {"RIGHT", 3}, {"", 3}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.word);
    // Starts from a code that none of the three words selects, so a word that matches nothing
    // shows up as an unchanged 3.
    vp().SetTextAlign(3);
    engine().SetPaperTextAlign(QString::fromLatin1(c.word));
    EXPECT_EQ(vp().TextAlign(), c.align);
  }
}

// The whole trimmed prefix has to equal the mark, so "<strike>x" does not strike. The colour text
// may have blanks around it, and an empty one gives 0.
TEST_F(PaperPageTest, PickFontStrikesOnlyTheTrimmedStrikeMarkAndReadsTheColourNumber) {
  struct Case {
    const char* prefix;
    const char* color;
    bool strike;
    qint32 value;
  };
  const Case kCases[] = {{" <strike> ", "255", true, 255},
                         {"<strike>x", "65280", false, 65280},
                         {"", " 16711680 ", false, 16711680},
                         {"<strike>", "", true, 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.prefix);
    // No document is open in this loop; the font and colour settings live on the control itself.
    engine().SetPickFont(QString::fromLatin1(c.prefix), QString::fromLatin1(c.color));
    EXPECT_EQ(vp().FontStrikethru(), c.strike);
    EXPECT_EQ(vp().TextColor(), c.value);
  }
  // 255 is red: a Windows value has red in its low byte.
  Start();
  engine().SetPickFont(QString(), QStringLiteral("255"));
  engine().TextBox(QStringLiteral("Pick"), 1000, 1000, 2000, 0, false, false, false);
  EXPECT_EQ(platform::ColorOfValue(ItemsOf(PageItemKind::Text)[0].Color), QColor(Qt::red));
  engine().ClearStrikeThrough();
  EXPECT_FALSE(vp().FontStrikethru());
}

// Only Y throws the document away; W finishes it just as N does.
TEST_F(PaperPageTest, CloseEndsTheDocumentUnlessTheRunWasAborted) {
  struct Case {
    const char* abort;
    bool kept;
  };
  const Case kCases[] = {{"N", true}, {"W", true}, {"Y", false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.abort);
    // The case before may have left another value in the shared state. The case's own value is set
    // after Start, so that only the closing sees it.
    core::state().AbortRequested = QStringLiteral("N");
    Start();
    core::state().AbortRequested = QString::fromLatin1(c.abort);
    // The trailing blank is deliberate: the command word is accepted with it.
    engine().PaperDocument(QStringLiteral("CLOSE "));
    EXPECT_EQ(vp().DocumentFinished(), c.kept);
    EXPECT_EQ(vp().Document() != nullptr, c.kept);
  }
}

// With type R a new page takes the run's orientation. With P it keeps the control's, so the L set
// below changes nothing.
TEST_F(PaperPageTest, OrientationFollowsTheReportOnlyByReport) {
  struct Case {
    const char* type;
    bool landscape;
  };
  const Case kCases[] = {{"R", true}, {"P", false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.type);
    SetReport(u"OrientationType", QString::fromLatin1(c.type));
    // The landscape case leaves the control turned, so the next case has to put it upright again.
    vp().SetOrientation(platform::PRINT_PORTRAIT);
    Start();
    // Set after Start, so page one is upright in both cases and only the page added by NEW can
    // turn.
    run().ReportOrientation = QStringLiteral("L");
    engine().PaperDocument(QStringLiteral("NEW"));
    const platform::Page& page = vp().Document()->Pages.last();
    EXPECT_EQ(vp().PageCount(), 2);
    EXPECT_EQ(page.Landscape, c.landscape);
    EXPECT_EQ(page.Width > page.Height, c.landscape);
    EXPECT_EQ(vp().PageWidth(), c.landscape ? 15840 : 12240);
    vp().KillDoc();
  }
}

TEST_F(PaperPageTest, ANewDocumentTakesTheReportSettings) {
  SetReport(u"ShowGuides", QStringLiteral("Y"));
  pool().Setup.SetInt(u"MarginLeft", 720);
  run().ReportTitle = QStringLiteral("  Player Listing  ");
  // These values are meant to be replaced: opening the document resets the pen and the brush,
  // whatever was drawn before.
  vp().SetPenWidth(7);
  vp().SetPenColor(255);
  vp().SetPenStyle(5);
  vp().SetBrushStyle(0);
  Start();
  EXPECT_TRUE(vp().Document()->Guides);
  EXPECT_EQ(vp().Document()->Name, QStringLiteral("Player Listing"));
  EXPECT_EQ(vp().Document()->Pages[0].Margins.Left, 720);
  EXPECT_EQ(vp().BrushStyle(), platform::PRINT_BRUSH_NONE);
  EXPECT_EQ(vp().PenStyle(), platform::PRINT_PEN_SOLID);
  EXPECT_EQ(vp().PenWidth(), 1);
  EXPECT_EQ(vp().PenColor(), 0);
  vp().KillDoc();
  // ShowGuides is still Y here; the report code RP alone keeps the guides off.
  run().ReportCode = QStringLiteral("RP");
  Start();
  EXPECT_FALSE(vp().Document()->Guides);
}

TEST_F(PaperPageTest, ABrokenSettingStopsTheDocumentWithItsSentence) {
  pool().Setup.SetInt(u"MarginTop", -5);
  // Called directly because Start would fail the test when no document opens.
  engine().StartPaperReport();
  EXPECT_FALSE(vp().DocumentOpen());
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("Y"));
  EXPECT_TRUE(testsupport::answerer().Showed(QStringLiteral("An error occurred trying to initialize the paper report.")));
  // Closing the aborted run leaves no document.
  engine().PaperDocument(QStringLiteral("CLOSE"));
  EXPECT_EQ(vp().Document(), nullptr);
}

TEST_F(PaperPageTest, SectionHeadingsAreShadedLinesAndBreakThePage) {
  Start();
  // Changed only after Start, so the document was opened as PL and the heading is then written for
  // RP.
  run().ReportCode = QStringLiteral("RP");
  engine().WritePaperHeader(QStringLiteral("RP"));
  const qint64 top = print::state().PaperLineY;
  // Remembers how much the page header drew, so that the items after this count belong to the
  // section heading.
  const int drawn = Items().size();
  engine().PrintSectionHeading(QStringLiteral("  Player Listing "));
  const QVector<PageItem> items = Items().mid(drawn);
  ASSERT_FALSE(items.isEmpty());
  EXPECT_TRUE(items[0].Kind == PageItemKind::Rectangle && items[0].Filled);
  EXPECT_EQ(items[1].Text, QStringLiteral("Player Listing"));
  // A heading moves the line down by 360, one and a half lines, and the line bottom is one line of
  // 240 below that.
  EXPECT_EQ(print::state().PaperLineY, top + 360);
  EXPECT_EQ(print::state().PaperLineBottom, top + 360 + 240);
  // Puts the line at 13296: the heading's 360 and one more line of 240 end at 13896, one twip past
  // the body bottom, so a second page is needed.
  engine().SetPaperLineY(kBodyBottom - 360 - 240 + 1);
  engine().PrintSectionHeading(QStringLiteral("Standings"));
  EXPECT_EQ(vp().PageCount(), 2);
}

// Start is left out on purpose. Asking for a page without a document sets the control's error and
// aborts the run.
TEST_F(PaperPageTest, NoDocumentMeansNoPageAndAnAbort) {
  engine().NewPaperPage();
  EXPECT_EQ(vp().Error(), platform::PRINT_NO_DOCUMENT);
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("Y"));
}

}  // namespace
