// Whole report runs that go through the Report Selection and Export Properties windows as
// the program installs them: each window answered the moment it is shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "bracket/defaults.h"
#include "core/settings.h"
#include "core/state.h"
#include "pool/state.h"
#include "print/forms/Export.h"
#include "print/forms/PrintIt.h"
#include "reports/run/export.h"
#include "reports/run/reportrun.h"
#include "reports/services.h"
#include "reports/state.h"
#include "scoring/standingssteps.h"
#include "scoring/state.h"
#include "tests/support/desktop.h"
#include "tests/support/reportfakes.h"
#include "tests/support/standardpool.h"
#include "tests/support/support.h"

namespace {

// Runs whole report commands while a timer answers the modal windows they open. SetUp rebuilds the
// global states, writes a small rules file, points the pool at it and hooks in the real selection
// and export windows. RunAnswering starts the timer, then the report, and hands the windows to the
// test's callback. The outcome is read from AbortRequested, the pool's report record and
// export.txt in the temporary folder.
class ReportRunWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::AppSettings().SetDefaults();
    core::State& c = core::state();
    c.MyDocumentsFolder = dir.path();
    c.AbortRequested = QStringLiteral("N");
    c.RunMode = core::RUN_NORMAL;
    reports::state() = reports::State{};
    scoring::state() = scoring::State{};
    pool::state() = pool::State{};
    bracket::NewPoolDefaults(bracket::kPoolManagerCaller, pool());
    testsupport::ShapeStandardPool(pool().Setup, pool().Pairings, 64, "B");
    pool::DimPlayerTables(pool());
    scoring::InstallStandingsSteps();
    reports::InstallReportServices();
    reports::runHooks().StartExportFile = &reports::StartExportFile;
    // Takes the place of asking for a file: the extension txt gives export.txt in the test's own
    // folder, which is where the tests look.
    reports::runHooks().ChooseExportFile = [this](const QString& extension) {
      reports::state().ChosenFilePath = QDir(Dir()).filePath("export." + extension);
    };
    core::AppSettings().SetValue("Text Editor Type", "D");
    core::AppSettings().SetValue("Display Report Selection", "Y");
    core::AppSettings().SetValue("Export Type", "D");
    // The fakes member is constructed before SetUp runs, so these assignments come after it and
    // the real windows are the ones shown.
    reports::runHooks().ShowReportSelection = &print_forms::ShowReportSelection;
    reports::runHooks().ShowExportProperties = &print_forms::ShowExportProperties;
    rules = QDir(Dir()).filePath("rules.txt");
    testsupport::WriteBytes(rules, "Rule one\nRule two\n");
    pool().Setup.SetText(u"RulesType", "F");
    pool().Setup.SetText(u"RulesFile", rules);
  }
  // Runs the report while answer acts on every modal window shown, by its name.
  void RunAnswering(const QString& code, const std::function<void(QWidget* window)>& answer) {
    QTimer timer;
    // The timer goes on firing while a window stays open; remembering the last one handled keeps
    // answer from acting on it twice in a row.
    QWidget* handled = nullptr;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      QWidget* window = QApplication::activeModalWidget();
      if (!window || window == handled) return;
      handled = window;
      answer(window);
    });
    // Must start before the report: RunReportCommand returns only when the run is over, and until
    // then the ticks arrive through the event loops of the modal windows.
    timer.start(5);
    reports::RunReportCommand(code);
  }
  static void Press(QWidget* window, const char* name) {
    window->findChild<QAbstractButton*>(QString::fromLatin1(name))->click();
  }
  QString Dir() const { return dir.path(); }
  pool::State& pool() { return pool::state(); }
  reports::State& run() { return reports::state(); }

  testsupport::TempDir dir;
  testsupport::ReportRunFakes fakes;
  testsupport::DesktopRecorder desktop;
  QString rules;
};

TEST_F(ReportRunWindowsTest, ExportChosenInTheWindowsWritesTheChosenFields) {
  QStringList shown;
  RunAnswering("RU", [&](QWidget* window) {
    shown << window->objectName();
    if (window->objectName() == "PrintIt") {
      window->findChild<QLineEdit*>("TXT_ReportTitle")->setText("House Rules");
      Press(window, "BUT_Export");
    } else if (window->objectName() == "Export") {
      Press(window, "BUT_All");
      Press(window, "BUT_Ok");
    }
  });
  EXPECT_EQ(shown, (QStringList{"PrintIt", "Export"}));
  ASSERT_EQ(core::state().AbortRequested, "W");
  EXPECT_EQ(run().ReportTitle, "House Rules");
  EXPECT_EQ(pool().Report.Text(u"Report14Title").trimmed(), "House Rules");
  // The two rules form one quoted field: each line feed of the rules file has become a carriage
  // return and line feed, and one more such pair after the closing quote ends the record.
  EXPECT_EQ(testsupport::ReadBytes(QDir(Dir()).filePath("export.txt")), QByteArray("\"Rule one\r\nRule two\r\n\"\r\n"));
}

TEST_F(ReportRunWindowsTest, CancelInEitherWindowWritesNothing) {
  for (const char* cancelIn : {"PrintIt", "Export"}) {
    SCOPED_TRACE(cancelIn);
    QFile::remove(QDir(Dir()).filePath("export.txt"));
    RunAnswering("RU", [&](QWidget* window) {
      // On the Export pass, PrintIt is not the window to cancel, so its BUT_Export is pressed to
      // bring up the second window, which is then closed.
      if (window->objectName() == cancelIn) {
        window->close();
      } else if (window->objectName() == "PrintIt") {
        Press(window, "BUT_Export");
      }
    });
    EXPECT_NE(core::state().AbortRequested, "W");
    EXPECT_FALSE(QFileInfo::exists(QDir(Dir()).filePath("export.txt")));
  }
}

}  // namespace
