// The pick sheet's page heading laid out with the faces themselves: whatever size the report
// windows give one of its texts, no two texts of the page overlap.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include "bracket/wording.h"
#include "core/text.h"
#include "print/headings.h"
#include "platform/pagedoc.h"
#include "print/tests/printfixture.h"
#include "tests/support/support.h"

namespace {

using platform::PageItem;
using platform::PageItemKind;

// Every font of the heading, as the Report Setup (instructions) and Report Options windows
// set them.
const char* const kHeadingFonts[] = {"Instructions", "TieBreak", "Scoring", "Comments",
                                     "PlayerHeading", "PlayerData", "SubTitle", "Title"};

// Fills the heading's text sources with sample data and installs no fixed metrics, so the widths
// come from the real fonts. The test draws a heading, Overlaps compares the text boxes on the last
// page, and SaveHeading keeps a picture of it for the eye.
class PickSheetFontsTest : public printtest::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    // The heading alone: neither fit question is asked.
    core::AppSettings().SetValue(QStringLiteral("Bracket Does Not Fit"), QStringLiteral("N"));
    run().ReportCode = QStringLiteral("PP");
    run().ReportOutputMode = reports::OUTPUT_PREVIEW;
    run().PaperMode = true;
    run().ReportTitle = QStringLiteral("Tournament Pick Sheet");
    Setup(u"Tourney_Name", "Office Pool 2026");
    Setup(u"BracketOrHeadToHead", "B");
    Setup(u"TieBreak1", "1");
    Setup(u"TieBreak2", "2");
    Setup(u"TieBreak3", "3");
    Setup(u"SeedScoring", "Y");
    Setup(u"UnderdogScoring", "Y");
    ASSERT_TRUE(pool().Setup.SetText(u"Print_Comments",
                                     QStringLiteral("Entry fee $10, paid to Pat\r\nDue by Thursday noon\r\nGood luck!")));
    // The wording is shared state filled from the pool's settings, so it is emptied here and built
    // only after the Setup calls above.
    bracket::wording() = {};
    bracket::TieBreakText(QStringLiteral("PS"), pool(), bracket::wording());
    bracket::PoolRulesText(QStringLiteral("PS"), pool(), bracket::wording());
    run().SheetInstructions[1] = QStringLiteral("Return to me when done");
    run().SheetInstructions[2] = QStringLiteral("before the tourney begins");
    run().SheetIdLabel = QStringLiteral("Name:");
    run().SheetIdValue = QStringLiteral("Pat Smith");
    // The run's label and value arrays are used from 1 to 5, so entry 0 is only a filler.
    const char* const labels[] = {"", "E-mail:", "Phone:", "Department:", "Paid:", "Office:"};
    const char* const values[] = {"", "pat@pool.example", "555-0100", "Accounts", "Y", "B"};
    for (int k = 1; k <= 5; ++k) {
      run().SheetInfoLabels[k] = QString::fromLatin1(labels[k]);
      run().SheetInfoValues[k] = QString::fromLatin1(values[k]);
    }
    run().SheetShowComments = true;
    for (int s = 1; s <= 64; ++s) run().TeamFullNames[s] = QStringLiteral("Team %1").arg(s);
  }

  // The top of the page, drawn at 96 dots an inch, for a look at it.
  void SaveHeading(const QString& name) {
    const platform::Page& page = vp().Document()->Pages.last();
    // Turns twips into pixels: 96 / 1440 is 1/15, so an upright Letter page 12240 wide becomes 816
    // pixels, and a third of its height of 15840 becomes 352.
    const double scale = 96.0 / platform::kTwipsPerInch;
    QImage image(qRound(page.Width * scale), qRound(page.Height * scale / 3), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    platform::ReplayPage(painter, *vp().Document(), page);
    // The painter has to let go of the image before it is saved.
    painter.end();
    const QString folder = testsupport::BuildDir() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
  }

  // The pairs of texts on the page whose boxes overlap (touching is no overlap). A text's box
  // ends with its last character: the blanks a stored line is padded with show nothing.
  QStringList Overlaps() {
    // Half a twip of tolerance, so that rounding in the measured widths does not count as an
    // overlap.
    constexpr double kSlack = 0.5;
    QVector<PageItem> texts;
    // Taken by value because the right edge is changed below; the page itself keeps its items as
    // drawn.
    for (PageItem item : ItemsOf(PageItemKind::Text)) {
      if (item.Text.trimmed().isEmpty()) continue;
      // A clipped text cannot show beyond its box, so that box stands. Any other text is measured
      // again: one at 1000 with a box to 3000 but only 600 wide ends at 1600.
      if (!item.Clipped) item.X2 = item.X + vp().Metrics().Width(item.Font, core::TrimRight(item.Text));
      texts << item;
    }
    QStringList found;
    for (qsizetype i = 0; i < texts.size(); ++i) {
      for (qsizetype j = i + 1; j < texts.size(); ++j) {
        const PageItem& a = texts[i];
        const PageItem& b = texts[j];
        // The boxes must cross on both axes by more than the slack. Boxes 100..200 and 200..300
        // only touch, since 200 is not less than 199.5.
        if (a.X < b.X2 - kSlack && b.X < a.X2 - kSlack && a.Y < b.Y2 - kSlack && b.Y < a.Y2 - kSlack) {
          found << QStringLiteral("\"%1\" (%2..%3, %4..%5) and \"%6\" (%7..%8, %9..%10)")
                       .arg(a.Text).arg(a.X).arg(a.X2).arg(a.Y).arg(a.Y2)
                       .arg(b.Text).arg(b.X).arg(b.X2).arg(b.Y).arg(b.Y2);
        }
      }
    }
    return found;
  }
};

// Draws 2 layouts with 8 fonts at 17 sizes each, 272 headings in all, and changes one font at a
// time while the others stay at their defaults.
TEST_F(PickSheetFontsTest, NoTwoTextsOverlapAtAnySizeOfAnyHeadingFont) {
  const struct {
    const char* name;
    const char* style;  // single-sided pages are upright, dual-sided ones across
  } kLayouts[] = {{"single-sided", "S"}, {"dual-sided", "D"}};
  // A copy of the record, put back at the start of each round; without it the fonts enlarged
  // earlier would stay large and blur which element causes an overlap.
  const pool::ReportRecord defaults = pool().Report;
  for (const auto& layout : kLayouts) {
    for (const char* element : kHeadingFonts) {
      for (int size = 8; size <= 24; ++size) {
        SCOPED_TRACE(QStringLiteral("%1, %2 at %3 points bold italic")
                         .arg(QLatin1String(layout.name), QLatin1String(element))
                         .arg(size)
                         .toStdString());
        pool().Report = defaults;
        Report(u"PaperBracketStyle", layout.style);
        // Member names are put together from the element, for example TieBreak gives
        // TieBreakFontName, TieBreakFontSize and so on.
        const QString font = QString::fromLatin1(element) + QStringLiteral("Font");
        ASSERT_TRUE(pool().Report.SetText(font + QStringLiteral("Name"), QStringLiteral("DejaVu Sans")));
        ASSERT_TRUE(pool().Report.SetInt(font + QStringLiteral("Size"), size));
        ASSERT_TRUE(pool().Report.SetText(font + QStringLiteral("Bold"), QStringLiteral("Y")));
        ASSERT_TRUE(pool().Report.SetText(font + QStringLiteral("Italic"), QStringLiteral("Y")));
        // The run state is not rebuilt between rounds, so this flag, like the old document, has to
        // be cleared by hand before the next heading.
        run().PaperHeaderChecked = false;
        vp().KillDoc();
        engine().StartPaperReport();
        ASSERT_TRUE(vp().DocumentOpen());
        engine().WritePaperHeader(QStringLiteral("PP"));
        // An aborted heading might leave a nearly empty page, on which no overlap could be found,
        // so the round stops here.
        ASSERT_EQ(core::state().AbortRequested, QStringLiteral("N"));
        const QStringList overlaps = Overlaps();
        EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join(QLatin1Char('\n')).toStdString();
        // Only the largest size is saved, which makes 16 pictures, one for each layout and font.
        if (size == 24) {
          SaveHeading(QStringLiteral("picksheet_heading_%1_%2_24").arg(QLatin1String(layout.style), QLatin1String(element)));
        }
      }
    }
  }
}

}  // namespace
