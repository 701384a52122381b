#pragma once
// The page-frame pool with whole report runs: no selection dialog, pages not shown, the
// export dialogs answered with `fields` and a file in the test folder, every run hook a
// recording fake, the Basic web style.
#include <QDir>
#include <QStringList>

#include "core/settings.h"
#include "reports/run/catalogue.h"
#include "reports/run/export.h"
#include "reports/run/linefile.h"
#include "reports/services.h"
#include "tests/support/framefixture.h"
#include "tests/support/desktop.h"
#include "tests/support/reportfakes.h"

namespace reporttest {

class ReportRunTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    core::Settings& settings = core::AppSettings();
    settings.SetValue("Display Report Selection", "N");
    settings.SetValue("Web Display", "0");
    settings.SetValue("Text Editor Type", "D");
    reports::runHooks().StartExportFile = &reports::StartExportFile;
    reports::runHooks().ShowExportProperties = [this] {
      reports::State& r = reports::state();
      r.ExportFields.assign(static_cast<size_t>(reports::kExportFieldCount) + 1, QString());
      for (qsizetype i = 0; i < fields.size(); ++i) r.ExportFields[static_cast<size_t>(i + 1)] = fields[i];
      const reports::CatalogueEntry* entry = reports::FindReport(r.ExportReportCode, r.StandingsKind());
      r.ExportObjectName = entry ? entry->exportObject() : QString();
      r.ExportAborted = "N";
    };
    reports::runHooks().ChooseExportFile = [this](const QString& extension) {
      reports::state().ChosenFilePath = QDir(Dir()).filePath("export." + extension);
    };
    pool().Report.SetInt(u"WebStyle", 0);
  }

  // A writer run straight into an export file: the format with "," and '"', the chosen
  // fields, the file opened; returns its path.
  QString OpenExport(const char* format, const QStringList& chosen) {
    core::Settings& settings = core::AppSettings();
    settings.SetValue("Export Type", format);
    settings.SetValue("Export Field Delimiter", ",");
    settings.SetValue("Export Text Separator", "\"");
    reports::State& r = reports::state();
    r.ExportFields.assign(static_cast<size_t>(reports::kExportFieldCount) + 1, QString());
    for (qsizetype i = 0; i < chosen.size(); ++i) r.ExportFields[static_cast<size_t>(i + 1)] = chosen[i];
    const QString path = QDir(Dir()).filePath("export.txt");
    EXPECT_TRUE(reports::exportFile().Open(path).ok());
    return path;
  }

  testsupport::ReportRunFakes fakes;
  testsupport::DesktopRecorder desktop;
  QStringList fields;
};

}  // namespace reporttest
