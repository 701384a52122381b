// The preview pane and the printer replay the control's document as the PDF does.
#include <gtest/gtest.h>

#include <QImage>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QScrollBar>
#include <functional>

#include "platform/forms/pagepreview.h"
#include "tests/support/support.h"

namespace {

// Portrait, landscape, portrait: a heading, a wrapped paragraph and a shaded cell each.
void DrawMixed(platform::PrintControl& vp) {
  vp.SetGuides(true);
  vp.SetDocName(QStringLiteral("Mixed Sample"));
  const int orientations[] = {platform::PRINT_PORTRAIT, platform::PRINT_LANDSCAPE, platform::PRINT_PORTRAIT};
  for (int i = 0; i < 3; ++i) {
    // Set before StartDoc or NewPage, because a page takes the orientation in force when it
    // begins.
    vp.SetOrientation(orientations[i]);
    if (i == 0) {
      vp.StartDoc();
    } else {
      vp.NewPage();
    }
    vp.SetFontName(QStringLiteral("Arial"));
    vp.SetFontSize(14);
    vp.SetFontBold(true);
    // Positions are in twips, 1440 to the inch, so the heading starts one inch from the left and
    // top.
    vp.TextBox(QStringLiteral("Page %1").arg(i + 1), 1440, 1440, vp.PrintableRight() - 1440, 0, false, false, false);
    vp.SetFontSize(10);
    vp.SetFontBold(false);
    vp.TextBox(QStringLiteral("Every report is drawn once and replayed on the preview, the printer and the PDF, "
                              "so the three show the same lines in the same places."),
               1440, 2000, 5000, 0, true, false, false);
    // Red sits in the low byte of a colour number, so 255 is pure red; the text on it is white.
    vp.SetBrushColor(255);
    vp.SetTextColor(0xffffff);
    // The cell spans 1440 to 4440 across and 3500 to 3900 down. Two tests below pick pixels by
    // these numbers, so moving the cell means moving their sample points.
    vp.TextBox(QStringLiteral("Shaded cell"), 1440, 3500, 3000, 400, false, false, true);
    // Back to black, or the heading of the next page would be drawn in white.
    vp.SetTextColor(0);
  }
  vp.EndDoc();
}

QString Output(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  // A program that cannot start, runs past 20 seconds or exits with an error gives a marker text
  // with its name in place of its output.
  if (!p.waitForFinished(20000) || p.exitCode() != 0) return QStringLiteral("<%1 failed>").arg(program);
  return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList PageSizes(const QString& pdf) {
  QStringList sizes;
  for (const QString& line : Output(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                             QStringLiteral("-l"), QStringLiteral("9"), pdf})
                                 .split(QLatin1Char('\n'))) {
    // pdfinfo writes one size line a page when given a range. The text after the colon is cut to
    // its first three words, such as "612 x 792", dropping the unit and paper name.
    if (line.startsWith(QLatin1String("Page")) && line.contains(QLatin1String(" size:"))) sizes << line.section(QLatin1Char(':'), 1).simplified().section(QLatin1Char(' '), 0, 2);
  }
  return sizes;
}

TEST(PagePreviewTest, ThePaneShowsThePagesAtTheZoomWithGuides) {
  platform::PrintControl vp;
  DrawMixed(vp);
  platform_forms::PagePreview pane(&vp);
  pane.resize(900, 700);
  pane.show();
  const QSize full = pane.widget()->size();
  testsupport::Screenshot(&pane, QStringLiteral("preview_mixed_100"));
  EXPECT_EQ(vp.Zoom(), 100);
  // Each step takes off ten points, so five go from 100 to 50.
  for (int i = 0; i < 5; ++i) pane.ZoomOut();
  EXPECT_EQ(vp.Zoom(), 50);
  const QSize half = pane.widget()->size();
  // The allowance covers parts of the pane that do not shrink with the zoom, such as the 16 pixels
  // above the first page used below.
  EXPECT_NEAR(half.height() * 2.0, full.height(), 80);
  const QString shot = testsupport::Screenshot(&pane, QStringLiteral("preview_mixed_50"));
  // The shaded cell of the first page is red on the screen too.
  const QImage image(shot);
  // Pixels for a twip at half size: 96 dpi gives 96 / 1440 * 0.5, or one pixel for 30 twips.
  const double scale = pane.logicalDpiX() / 1440.0 * 0.5;
  // The page is centred in the widget. 12240 twips is the 8.5 inch width of a portrait Letter
  // page, 408 pixels at 96 dpi.
  const int pageLeft = (pane.widget()->width() - qRound(12240 * scale)) / 2;
  // The point (4200, 3850) lies near the cell's lower right corner, away from its text. At 96 dpi
  // it falls 140 pixels into the page and 144 down the widget.
  const QPoint cell(pageLeft + qRound(4200 * scale), 16 + qRound(3850 * scale));
  EXPECT_EQ(image.pixelColor(cell).name(), QStringLiteral("#ff0000"));
  // Far more steps than are needed to reach the lowest zoom, which has to hold at 10.
  for (int i = 0; i < 50; ++i) pane.ZoomOut();
  EXPECT_EQ(vp.Zoom(), 10);
}

TEST(PagePreviewTest, PrintingToAFileGivesThePdfsTextAndPageSizes) {
  testsupport::TempDir dir;
  platform::PrintControl vp;
  DrawMixed(vp);
  const QString direct = dir.file(QStringLiteral("direct.pdf"));
  vp.WritePdf(direct);
  ASSERT_EQ(vp.Error(), 0) << vp.ErrorDescription().toStdString();
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString printed = dir.file(QStringLiteral("printed.pdf"));
  printer.setOutputFileName(printed);
  QString error;
  // Both files come from the one stored document, so differences in pages or text can arise only
  // in the replay.
  ASSERT_EQ(platform_forms::PrintDocument(*vp.Document(), printer, &error), platform::PRINT_OK) << error.toStdString();
  EXPECT_EQ(PageSizes(printed), PageSizes(direct));
  // Letter paper in points, with the second page turned to landscape.
  EXPECT_EQ(PageSizes(direct), QStringList({"612 x 792", "792 x 612", "612 x 792"}));
  const QString text = Output(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), direct, QStringLiteral("-")});
  EXPECT_TRUE(text.contains(QLatin1String("Shaded cell")));
  EXPECT_EQ(Output(QStringLiteral("pdftotext"), {printed, QStringLiteral("-")}),
            Output(QStringLiteral("pdftotext"), {direct, QStringLiteral("-")}));
}

// The printer dialog's colour mode holds for a printer file as well: the shaded cell of the
// first page is red in colour and the grey a printer shows for red in greyscale.
TEST(PagePreviewTest, APrinterFileTakesThePrintersColourMode) {
  testsupport::TempDir dir;
  platform::PrintControl vp;
  DrawMixed(vp);
  struct Case {
    const char* name;
    QPrinter::ColorMode mode;
    const char* cell;
  };
  const Case kCases[] = {{"colour", QPrinter::Color, "#ff0000"}, {"greyscale", QPrinter::GrayScale, "#575757"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setColorMode(c.mode);
    const QString pdf = dir.file(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
    printer.setOutputFileName(pdf);
    QString error;
    ASSERT_EQ(platform_forms::PrintDocument(*vp.Document(), printer, &error), platform::PRINT_OK) << error.toStdString();
    // Given without an extension, because pdftoppm adds ".png" to the name itself.
    const QString png = dir.file(QString::fromLatin1(c.name));
    Output(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                        QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"),
                                        QStringLiteral("-l"), QStringLiteral("1"), pdf, png});
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    // The cell's lower right corner, clear of its text (twips / 20 = points at 72 dpi).
    EXPECT_EQ(page.pixelColor(QPoint(4440 / 20 - 4, 3900 / 20 - 4)).name(), QLatin1String(c.cell));
  }
}

TEST(PagePreviewTest, WithoutAPrinterPrintingFailsWithItsOwnCode) {
  platform_forms::InstallPrintSupport();
  platform::PrintControl vp;
  DrawMixed(vp);
  vp.PrintDoc(false);
  // The failure codes are checked where the machine has no default printer. The error must differ
  // from a cancelled print and from a missing document, so that a caller can tell the three apart.
  if (QPrinterInfo::defaultPrinter().isNull()) {
    EXPECT_NE(vp.Error(), 0);
    EXPECT_NE(vp.Error(), platform::PRINT_CANCELLED);
    EXPECT_NE(vp.Error(), platform::PRINT_NO_DOCUMENT);
  }
  // The support object is shared by the whole process, so it is emptied for the tests that follow.
  platform::printSupport() = {};
}

}  // namespace

namespace {

TEST(PagePreviewTest, ANewDocumentOpensAtTheTopLeftWhileAZoomKeepsThePlace) {
  platform::PrintControl vp;
  DrawMixed(vp);
  platform_forms::PagePreview pane(&vp);
  pane.resize(500, 400);
  pane.show();
  QScrollBar* down = pane.verticalScrollBar();
  QScrollBar* across = pane.horizontalScrollBar();
  // The document must be taller than the pane by more than 600 pixels, or setting the bar to 600
  // would be clamped.
  ASSERT_GT(down->maximum(), 600);
  struct Case {
    const char* name;
    std::function<void()> change;
    bool toTop;
  };
  // The cases run in order on one pane and one document, so the zoom and the guides carry over to
  // the next case.
  const Case kCases[] = {
      {"a zoom keeps the place", [&] { pane.ZoomIn(); }, false},
      {"guides keep the place", [&] { vp.SetGuides(false); }, false},
      {"a new document", [&] { DrawMixed(vp); }, true},
      {"a document opened again", [&] {
         // The folder lives until the end of this function, which is long enough for the file to
         // be saved and read back.
         testsupport::TempDir dir;
         vp.SaveDoc(dir.file(QStringLiteral("mixed.bkd")));
         vp.LoadDoc(dir.file(QStringLiteral("mixed.bkd")));
       }, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    down->setValue(600);
    across->setValue(across->maximum() / 2);
    // Read back in each case, since the horizontal range changes with the zoom.
    const int across0 = across->value();
    c.change();
    EXPECT_EQ(vp.Error(), 0);
    // A zoom keeps the bar's value itself and does not scale it: 600 stays 600 although the pages
    // have grown.
    EXPECT_EQ(down->value(), c.toTop ? 0 : 600);
    EXPECT_EQ(across->value(), c.toTop ? 0 : across0);
  }
}

}  // namespace
