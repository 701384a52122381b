// Delivering the finished document: the PDF and report-document choosers, the PDF itself
// with its upload offer and viewer, the printer and the printer options.
#include <gtest/gtest.h>

#include "core/services.h"
#include "core/settings.h"
#include "print/paperpage.h"
#include "print/state.h"
#include "print/tests/printfixture.h"
#include "core/shell.h"
#include "tests/support/answerer.h"
#include "tests/support/desktop.h"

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
    // The stored control says upright while the run itself is landscape. Delivery is expected to
    // bring the viewer back to the control's setting, which the tests see as PRINT_PORTRAIT
    // afterwards.
    pool().Report.SetValue(u"OrientationType", QStringLiteral("R"));
    run().ReportOrientation = QStringLiteral("L");
    engine().StartPaperReport();
    engine().WritePaperHeader(run().ReportCode);
    engine().TextBox(QStringLiteral("Rule one"), 1440, 1440, 5000, 0, false, false, false);
    // A value that is neither "Y" nor "N": a delivery that succeeds must leave it alone, and one
    // that fails must replace it with "Y".
    core::state().AbortRequested = QStringLiteral("W");
    engine().PaperDocument(QStringLiteral("CLOSE"));
    ASSERT_TRUE(vp().DocumentFinished());
    ASSERT_EQ(vp().Orientation(), platform::PRINT_LANDSCAPE);
  }

  // The test framework builds a new fixture for each test, so no test finds files written by
  // another.
  testsupport::TempDir dir;
};

TEST_F(DeliveryTest, ThePdfChooserFillsBothPathsOrFailsSilently) {
  core::FileDialogRequest asked;
  // The callback captures this by reference, so resetting it later turns the same dialog into one
  // that was cancelled.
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
  // Cancelling is reported through this flag alone. Both paths keep the earlier choice, so a
  // caller has to look at the flag and not test for an empty path.
  EXPECT_EQ(run().FileDialogFailed, QStringLiteral("Y"));
  EXPECT_EQ(run().ChosenFilePath, dir.file(QStringLiteral("rules.pdf")));
  EXPECT_EQ(run().ReportOutputPath, dir.file(QStringLiteral("rules.pdf")));
  EXPECT_TRUE(testsupport::answerer().Boxes().empty());
}

TEST_F(DeliveryTest, TheReportDocumentChooserFillsOnlyTheChosenPath) {
  core::FileDialogRequest asked;
  std::optional<QString> answer = dir.file(QStringLiteral("rules.bkd"));
  core::services().RunFileDialog = [&](const core::FileDialogRequest& request) {
    asked = request;
    return answer;
  };
  // Filled beforehand to show that this chooser, unlike the PDF one, leaves the output path alone
  // both on a choice and on Cancel.
  run().ReportOutputPath = QStringLiteral("/kept/output.pdf");
  engine().ChooseReportDocumentFile();
  EXPECT_EQ(asked.Title, QStringLiteral("Save Report As"));
  EXPECT_EQ(asked.Filter, QStringLiteral("Report Files (*.bkd)|*.bkd|All Files (*.*)|*.*"));
  EXPECT_EQ(asked.DefaultExtension, QStringLiteral(".bkd"));
  EXPECT_EQ(asked.FilterIndex, 1);
  EXPECT_EQ(asked.Action, 2);
  EXPECT_TRUE(asked.OverwritePrompt);
  EXPECT_EQ(run().ChosenFilePath, *answer);
  EXPECT_EQ(run().FileDialogFailed, QStringLiteral("N"));

  answer.reset();  // Cancel
  engine().ChooseReportDocumentFile();
  EXPECT_EQ(run().FileDialogFailed, QStringLiteral("Y"));
  EXPECT_EQ(run().ChosenFilePath, dir.file(QStringLiteral("rules.bkd")));
  EXPECT_EQ(run().ReportOutputPath, QStringLiteral("/kept/output.pdf"));
  EXPECT_TRUE(testsupport::answerer().Boxes().empty());
}

TEST_F(DeliveryTest, AWrittenPdfIsUploadedOrOpenedByTheRunModeAndTheLaunchSetting) {
  const QString pdf = dir.file(QStringLiteral("rules.pdf"));
  const QString local = QUrl::fromLocalFile(pdf).toString();
  // With no offer nothing is uploaded or opened. An uploaded file with launching on opens at its
  // web address, even in a configuration where the local copy exists. In every other offered case
  // a normal run opens the local file and a scheduled one opens nothing.
  struct Case {
    const char* name;
    bool offer;
    int runMode;
    bool uploads;
    const char* launch;
    QStringList opened;
    int offers;
  } const kCases[] = {
      {"no offer", false, core::RUN_NORMAL, true, "Y", {}, 0},
      {"interactive, not uploaded", true, core::RUN_NORMAL, false, "Y", {local}, 1},
      {"scheduled, not uploaded", true, core::RUN_SCHEDULE_TEST, false, "Y", {}, 1},
      {"uploaded and launched", true, core::RUN_NORMAL, true, "Y", {"http://pool.example/a/rules.pdf"}, 1},
      {"uploaded, not launched", true, core::RUN_NORMAL, true, "N", {local}, 1},
      {"uploaded, not launched, scheduled", true, core::RUN_SCHEDULE_TEST, true, "N", {}, 1},
  };
  pool().Setup.SetText(u"FTPRelatedURL", QStringLiteral(" http://pool.example/a "));
  run().ChosenFilePath = pdf;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Saving turns the viewer back to portrait, so each case needs a new landscape document for
    // the orientation check to mean anything.
    FinishLandscapeDocument();
    testsupport::DesktopRecorder desktop;
    int offers = 0;
    reports::runHooks().OfferFtpUpload = [&](int kind) {
      EXPECT_EQ(kind, 0);
      ++offers;
      return c.uploads;
    };
    pool().Setup.SetText(u"FTPLaunchIt", QString::fromLatin1(c.launch));
    core::state().RunMode = c.runMode;
    // The path is padded on purpose: the size check below finds the file under the name without
    // spaces.
    engine().SaveReportPdf(QStringLiteral("  ") + pdf + QStringLiteral("  "), c.offer);
    // The run mode is global, so it is put back before the next case builds its document.
    core::state().RunMode = core::RUN_NORMAL;
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    EXPECT_EQ(vp().Orientation(), platform::PRINT_PORTRAIT);
    EXPECT_EQ(offers, c.offers);
    QStringList opened;
    for (const QUrl& url : desktop.Opened) opened << url.toString();
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(core::state().AbortRequested, QStringLiteral("W"));
    EXPECT_TRUE(testsupport::answerer().Boxes().empty());
  }
  // The hook refers to variables local to the loop, so it must not stay installed after them.
  reports::runHooks().OfferFtpUpload = nullptr;
}

TEST_F(DeliveryTest, APdfThatCannotBeWrittenStopsTheRunAndKeepsTheOldFile) {
  FinishLandscapeDocument();
  testsupport::DesktopRecorder desktop;
  bool offered = false;
  // Records the call and also answers that the upload was done. It should not be reached, because
  // a file that was not written must not be offered.
  reports::runHooks().OfferFtpUpload = [&](int) { return offered = true; };
  // The folder "missing" is not created, so writing the file has to fail.
  engine().SaveReportPdf(dir.file(QStringLiteral("missing/rules.pdf")), true);
  reports::runHooks().OfferFtpUpload = nullptr;
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("Y"));
  EXPECT_FALSE(offered);
  EXPECT_TRUE(desktop.Opened.isEmpty());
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
  // A failed save must not empty or replace a file that is already there.
  EXPECT_EQ(testsupport::ReadBytes(old), QByteArray("old"));
}

TEST_F(DeliveryTest, PrintingAsksForThePrinterWhenTheSettingSaysSoAndRestoresTheOrientation) {
  FinishLandscapeDocument();
  QList<bool> dialogs;
  // Takes the printer's place: it notes whether a dialog was asked for and reports success. The
  // document name it checks is the report title set in SetUp.
  platform::printSupport().Print = [&](platform::PageSource& pages, bool showDialog, QString*) {
    EXPECT_EQ(pages.Document().Name, QStringLiteral("TOURNAMENT RULES"));
    dialogs << showDialog;
    return static_cast<int>(platform::PRINT_OK);
  };
  core::AppSettings().SetValue(QStringLiteral("Display Printer Setup"), QStringLiteral("Y"));
  engine().PrintPaperReport();
  core::AppSettings().SetValue(QStringLiteral("Display Printer Setup"), QStringLiteral("N"));
  // Printing does not use the document up, so the same one can be sent again with the setting
  // turned off.
  engine().PrintPaperReport();
  EXPECT_EQ(dialogs, QList<bool>({true, false}));
  EXPECT_EQ(vp().Orientation(), platform::PRINT_PORTRAIT);
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("W"));
}

TEST_F(DeliveryTest, ThePrinterOptionsAreInstalledAsTheCores) {
  // The test installs nothing itself; the hook must already be in place, and the check ends the
  // test before an empty one could be called.
  ASSERT_TRUE(core::services().SetPrinterOptions);
  core::services().SetPrinterOptions();
  EXPECT_EQ(vp().Error(), 0);
  EXPECT_TRUE(testsupport::answerer().Boxes().empty());
}

}  // namespace
