// Whole report runs that go through the Report Selection and Export Properties windows as
// the program installs them: each window answered the moment it is shown.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "core/settings.h"
#include "core/state.h"
#include "print/forms/Export.h"
#include "print/forms/PrintIt.h"
#include "reports/run/reportrun.h"
#include "reports/tests/runfixture.h"

namespace {

class ReportRunWindowsTest : public reporttest::ReportRunTest {
 protected:
  void SetUp() override {
    ReportRunTest::SetUp();
    core::AppSettings().SetValue("Display Report Selection", "Y");
    core::AppSettings().SetValue("Export Type", "D");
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
    QWidget* handled = nullptr;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      QWidget* window = QApplication::activeModalWidget();
      if (!window || window == handled) return;
      handled = window;
      answer(window);
    });
    timer.start(5);
    reports::RunReportCommand(code);
  }
  static void Press(QWidget* window, const char* name) {
    window->findChild<QAbstractButton*>(QString::fromLatin1(name))->click();
  }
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
  EXPECT_EQ(testsupport::ReadBytes(QDir(Dir()).filePath("export.txt")), QByteArray("\"Rule one\r\nRule two\r\n\"\r\n"));
}

TEST_F(ReportRunWindowsTest, CancelInEitherWindowWritesNothing) {
  for (const char* cancelIn : {"PrintIt", "Export"}) {
    SCOPED_TRACE(cancelIn);
    QFile::remove(QDir(Dir()).filePath("export.txt"));
    RunAnswering("RU", [&](QWidget* window) {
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
