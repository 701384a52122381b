/*
 * Copies the scenario reports' settings out of the pool's report record by field name into a plain
 * struct.
 */
#include "scoring/scenariosettings.h"

namespace scoring {

ScenarioReportSettings ScenarioReportSettings::Of(const pool::ReportRecord& report) {
  ScenarioReportSettings s;
  // Entry 0 is never read from the record and stays 0.
  for (int f = 1; f <= 13; ++f) {
    s.Report13Fields[static_cast<size_t>(f)] = report.Int(u"Report13Fields", f);
    s.Report13FieldWidth[static_cast<size_t>(f)] = report.Int(u"Report13FieldWidth", f);
  }
  s.MaxScenarios = report.Int(u"MaxScenarios");
  s.ScenarioSort = report.Int(u"ScenarioSort");
  s.Report5PrintType = report.Text(u"Report5PrintType").trimmed();
  s.Report5Info4YN = report.Int(u"Report5Info4YN");
  s.Report5Info5YN = report.Int(u"Report5Info5YN");
  // Kept untrimmed, since its characters are read by position.
  s.PackageList = report.Text(u"PackageList");
  s.HTMLExtension = report.Text(u"HTMLExtension");
  return s;
}

}  // namespace scoring
