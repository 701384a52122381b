// The pick sheet's heading through the program's windows: a heavy instruction font chosen in
// Report Setup, then the Tournament Pick Sheet previewed and written as a PDF. The heading
// makes room for the font it was given: no text of the page overlaps another.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontDialog>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QRectF>
#include <QTimer>

#include "core/services.h"
#include "core/settings.h"
#include "core/text.h"
#include "platform/pagedoc.h"
#include "print/paperpage.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "tests/support/answerer.h"
#include "tests/support/pagecheck.h"
#include "tests/support/support.h"
#include "ui/main/previewmode.h"

namespace {

using bkpro2013test::Wiring;
using testsupport::answerer;

// The pairs of texts on a page whose boxes overlap (touching is no overlap). A text's box ends
// with its last character: the blanks a stored line is padded with show nothing.
QStringList Overlaps(const platform::Page& page) {
  constexpr double kSlack = 0.5;
  QVector<platform::PageItem> texts;
  for (platform::PageItem item : page.Items) {
    if (item.Kind != platform::PageItemKind::Text || item.Text.trimmed().isEmpty()) continue;
    if (!item.Clipped) item.X2 = item.X + print::control().Metrics().Width(item.Font, core::TrimRight(item.Text));
    texts << item;
  }
  QStringList found;
  for (qsizetype i = 0; i < texts.size(); ++i) {
    for (qsizetype j = i + 1; j < texts.size(); ++j) {
      const platform::PageItem& a = texts[i];
      const platform::PageItem& b = texts[j];
      if (a.X < b.X2 - kSlack && b.X < a.X2 - kSlack && a.Y < b.Y2 - kSlack && b.Y < a.Y2 - kSlack) {
        found << QStringLiteral("\"%1\" and \"%2\"").arg(a.Text, b.Text);
      }
    }
  }
  return found;
}

TEST_F(Wiring, AHeavyInstructionFontFromReportSetupGetsRoomOnThePickSheet) {
  OpenNewPool(QStringLiteral("office.bk"));
  pool::state().Setup.SetText(u"Tourney_Name", QStringLiteral("Office Pool 2026"));
  const QString family = QFontDatabase::hasFamily(QStringLiteral("Lato")) ? QStringLiteral("Lato")
                                                                           : QStringLiteral("Liberation Sans");

  // Report Setup: the instructions in a 14-point heavy italic.
  bool chosen = false;
  QTimer::singleShot(0, [&] {
    QWidget* setup = QApplication::activeModalWidget();
    ASSERT_NE(setup, nullptr);
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      QFont heavy(family, 14);
      heavy.setWeight(QFont::Black);
      heavy.setItalic(true);
      dialog->setCurrentFont(heavy);
      chosen = true;
      dialog->accept();
    });
    testsupport::Click(setup, QStringLiteral("BUT_InstructionsFont"));
    testsupport::Click(setup, QStringLiteral("BUT_Ok"));
  });
  Trigger("MNU_Report_Setup");
  ASSERT_TRUE(chosen);
  const pool::ReportRecord& report = pool::state().Report;
  ASSERT_EQ(report.Int(u"InstructionsFontSize"), 14);
  ASSERT_EQ(report.Text(u"InstructionsFontBold"), QStringLiteral("Y"));
  ASSERT_EQ(report.Text(u"InstructionsFontItalic"), QStringLiteral("Y"));

  // Reports > Tournament Pick Sheet, previewed.
  core::AppSettings().SetValue(QStringLiteral("Display Report Selection"), QStringLiteral("N"));
  core::AppSettings().SetValue(QStringLiteral("Report Default"), QStringLiteral("4"));
  answerer().Clear();
  Trigger("MNU_Tourney_Pick_Sheet");
  ASSERT_TRUE(ui_main::PreviewShown()) << answerer().Prompts().join(QLatin1Char('\n')).toStdString();
  const platform::PageDocument* previewed = print::control().Document();
  ASSERT_NE(previewed, nullptr);
  testsupport::SavePagePicture(*previewed, previewed->Pages.front(), QStringLiteral("picksheet_heavy_instructions_page"));
  testsupport::Screenshot(&Window(), QStringLiteral("picksheet_heavy_instructions_preview"));
  const QStringList overlaps = Overlaps(previewed->Pages.front());
  EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join(QLatin1Char('\n')).toStdString();
  Window().BUT_Close_Click();

  // The same sheet as a PDF: the instruction words stand clear of the pool's name and title.
  const QString pdf = dir_.file(QStringLiteral("picksheet.pdf"));
  core::services().RunFileDialog = [pdf](const core::FileDialogRequest&) -> std::optional<QString> { return pdf; };
  core::AppSettings().SetValue(QStringLiteral("Report Default"), QStringLiteral("5"));
  Trigger("MNU_Tourney_Pick_Sheet");
  ASSERT_TRUE(QFileInfo::exists(pdf)) << answerer().Prompts().join(QLatin1Char('\n')).toStdString();
  const QStringList instructionWords = QStringLiteral("Return to me when done before the tourney begins").split(' ');
  const QStringList headingWords = QStringLiteral("Office Pool 2026 Tournament Pick Sheet").split(' ');
  const QVector<testsupport::PdfWord> words = testsupport::FirstPdfPage(pdf).Words;
  int instructions = 0, heading = 0;
  for (const auto& [a, boxA] : words) {
    if (!instructionWords.contains(a)) continue;
    ++instructions;
    for (const auto& [b, boxB] : words) {
      if (!headingWords.contains(b)) continue;
      ++heading;
      EXPECT_FALSE(boxA.intersects(boxB)) << a.toStdString() << " runs into " << b.toStdString();
    }
  }
  EXPECT_GE(instructions, instructionWords.size());
  EXPECT_GT(heading, 0);
}

}  // namespace
