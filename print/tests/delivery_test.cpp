// Delivering the finished document: the PDF file chooser, the PDF itself and the printer.
#include <gtest/gtest.h>

#include "core/services.h"
#include "core/settings.h"
#include "print/paperpage.h"
#include "print/state.h"
#include "print/tests/printfixture.h"
#include "tests/support/answerer.h"

namespace {

class DeliveryTest : public printtest::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    run().ReportCode = QStringLiteral("RU");
    run().ReportTitle = QStringLiteral("TOURNAMENT RULES");
  }

  // A finished one-page document of a landscape report run while the control was upright.
  void FinishLandscapeDocument() {
    pool().Report.SetValue(u"OrientationType", QStringLiteral("R"));
    run().ReportOrientation = QStringLiteral("L");
    engine().StartPaperReport();
    engine().WritePaperHeader(run().ReportCode);
    engine().TextBox(QStringLiteral("Rule one"), 1440, 1440, 5000, 0, false, false, false);
    core::state().AbortRequested = QStringLiteral("W");
    engine().PaperDocument(QStringLiteral("CLOSE"));
    ASSERT_TRUE(vp().DocumentFinished());
    ASSERT_EQ(vp().Orientation(), platform::PRINT_LANDSCAPE);
  }

  testsupport::TempDir dir;
};

TEST_F(DeliveryTest, ThePdfChooserFillsBothPathsOrFailsSilently) {
  core::FileDialogRequest asked;
  std::optional<QString> answer = dir.file(QStringLiteral("rules.pdf"));
  core::services().RunFileDialog = [&](const core::FileDialogRequest& request) {
    asked = request;
    return answer;
  };
  core::AppSettings().SetValue(QStringLiteral("Default Report File Folder"), dir.path());
  engine().ChoosePdfFile();
  EXPECT_EQ(asked.Title, QStringLiteral("Save PDF File As"));
  EXPECT_EQ(asked.Filter, QStringLiteral("PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*"));
  EXPECT_EQ(asked.DefaultExtension, QStringLiteral(".pdf"));
  EXPECT_EQ(asked.Action, 2);
  EXPECT_EQ(asked.Folder, dir.path());
  EXPECT_TRUE(asked.OverwritePrompt);
  EXPECT_EQ(run().ChosenFilePath, *answer);
  EXPECT_EQ(run().ReportOutputPath, *answer);
  EXPECT_EQ(run().FileDialogFailed, QStringLiteral("N"));

  answer.reset();  // Cancel
  engine().ChoosePdfFile();
  EXPECT_EQ(run().FileDialogFailed, QStringLiteral("Y"));
  EXPECT_EQ(run().ChosenFilePath, dir.file(QStringLiteral("rules.pdf")));
  EXPECT_EQ(run().ReportOutputPath, dir.file(QStringLiteral("rules.pdf")));
  EXPECT_TRUE(testsupport::answerer().Boxes().empty());
}

TEST_F(DeliveryTest, APdfIsWrittenTheOrientationRestoredAndOnlyThenDelivered) {
  FinishLandscapeDocument();
  QStringList delivered;
  print::paperHooks().DeliverPdf = [&](const QString& path) { delivered << path; };
  const QString pdf = dir.file(QStringLiteral("rules.pdf"));
  engine().SaveReportPdf(QStringLiteral("  ") + pdf + QStringLiteral("  "), false);
  EXPECT_TRUE(QFileInfo(pdf).size() > 0);
  EXPECT_EQ(vp().Orientation(), platform::PRINT_PORTRAIT);
  EXPECT_TRUE(delivered.isEmpty());
  engine().SaveReportPdf(pdf, true);
  EXPECT_EQ(delivered, QStringList({pdf}));
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("W"));
}

TEST_F(DeliveryTest, APdfThatCannotBeWrittenStopsTheRunAndKeepsTheOldFile) {
  FinishLandscapeDocument();
  bool delivered = false;
  print::paperHooks().DeliverPdf = [&](const QString&) { delivered = true; };
  engine().SaveReportPdf(dir.file(QStringLiteral("missing/rules.pdf")), true);
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("Y"));
  EXPECT_FALSE(delivered);
  ASSERT_EQ(testsupport::answerer().Boxes().size(), 1u);
  EXPECT_TRUE(testsupport::answerer().Boxes()[0].prompt.startsWith(
      QStringLiteral("An error occurred trying to create the PDF document.\n\nError: 75/")));

  // Nothing held: code 7, and the failure is still reported.
  core::state().AbortRequested = QStringLiteral("W");
  const QString old = dir.file(QStringLiteral("old.pdf"));
  testsupport::WriteBytes(old, "old");
  vp().KillDoc();
  engine().SaveReportPdf(old, false);
  EXPECT_EQ(vp().Error(), platform::PRINT_NO_DOCUMENT);
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("Y"));
  EXPECT_EQ(testsupport::ReadBytes(old), QByteArray("old"));
}

TEST_F(DeliveryTest, PrintingAsksForThePrinterWhenTheSettingSaysSoAndRestoresTheOrientation) {
  FinishLandscapeDocument();
  QList<bool> dialogs;
  platform::printSupport().Print = [&](const platform::PageDocument& d, bool showDialog, QString*) {
    EXPECT_EQ(d.Name, QStringLiteral("TOURNAMENT RULES"));
    dialogs << showDialog;
    return static_cast<int>(platform::PRINT_OK);
  };
  core::AppSettings().SetValue(QStringLiteral("Display Printer Setup"), QStringLiteral("Y"));
  engine().PrintPaperReport();
  core::AppSettings().SetValue(QStringLiteral("Display Printer Setup"), QStringLiteral("N"));
  engine().PrintPaperReport();
  EXPECT_EQ(dialogs, QList<bool>({true, false}));
  EXPECT_EQ(vp().Orientation(), platform::PRINT_PORTRAIT);
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("W"));
}

}  // namespace
